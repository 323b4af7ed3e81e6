#pragma once

#include "tools/ReviewService.h"

#include <QByteArray>
#include <QList>
#include <QString>

class GridModel;

// The review analyzer's grid: "Date", "Country", "Rating", "Feedback", one row per review, and
// the files it is saved to.

// Empties the grid and sets it up: 4 columns, the title row and one blank row, the titles and
// their widths (85, 60, 60, 300).
void SetReviewGrid(GridModel& grid);

// Writes reviews below the ones already there: the first review of an empty grid fills the blank
// row 1, every other one gets a row of its own. The country goes in as its "Name (CODE)" text.
void AppendReviews(GridModel& grid, const QList<ReviewEntry>& reviews);

// The number of reviews the grid holds (0 for the empty grid).
int ReviewCount(const GridModel& grid);

// ---- Review data files (".plrd") ----------------------------------------------------------------
// UTF-8 with a byte-order mark, lines ending in LF: "productPrice:" + price, then the grid's lines
// in the grid text file layout.
QByteArray ReviewDataFileBytes(const GridModel& grid, const QString& price);
// Written through a temporary file and a rename; an error text, "" on success.
QString SaveReviewDataFile(const GridModel& grid, const QString& price, const QString& path);

struct ReviewDataLoad {
    QString error; // "" on success
    QString price; // the price the file holds, "" when its first line has none
    bool hasPrice = false;
    bool incomplete = false; // cut off, or a row count beyond its rows: loaded as far as it goes
};
// Sets the grid up afresh and reads the file into it. A first line holding "productPrice:" gives
// the price (the text after its first ":"); a file without it is read as a plain grid text file.
ReviewDataLoad LoadReviewDataFile(GridModel& grid, const QString& path);
ReviewDataLoad LoadReviewDataBytes(GridModel& grid, const QByteArray& bytes, const QString& fileName);

// ---- Exports ------------------------------------------------------------------------------------
// The data rows (no title row) as CSV or padded text, UTF-8 with a byte-order mark, LF line ends.
QByteArray ReviewCsvBytes(const GridModel& grid);
QByteArray ReviewTextBytes(const GridModel& grid);
