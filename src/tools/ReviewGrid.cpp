/*
 * Sets up the four-column review grid, appends reviews to it and turns it into bytes and back. A
 * review data file is the grid text file layout after a "productPrice:" line. LoadReviewDataBytes
 * splits that line off and hands the rest, as UTF-8 with a byte-order mark, to GridTextFile. Every
 * output is UTF-8 with a byte-order mark and LF line ends, while decoded reads whichever encoding
 * a file's mark names.
 */
#include "tools/ReviewGrid.h"

#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/GridWriters.h"
#include "platform/core/SaveFile.h"
#include "tools/ReviewCountries.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

namespace {
// The UTF-8 byte-order mark placed before every file built here.
const QByteArray kBom("\xEF\xBB\xBF");
const QString kPriceKey = QStringLiteral("productPrice:");

// Every line ends with LF, the last one too.
QByteArray utf8Lines(const QStringList& lines)
{
    QByteArray bytes = kBom;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

// Text of a file by its byte-order mark: UTF-16 LE or BE, UTF-8 with or without one.
QString decoded(const QByteArray& bytes)
{
    // Falls back to UTF-8 when encodingForData finds no byte-order mark; a mark that survives
    // decoding is removed below.
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
} // namespace

void SetReviewGrid(GridModel& grid)
{
    static const std::array<std::pair<const char*, int>, 4> columns = {
        {{"Date", 85}, {"Country", 60}, {"Rating", 60}, {"Feedback", 300}}};
    grid.beginUpdate();
    grid.removeFilter();
    grid.clearFilter();
    grid.clear();
    grid.setColumnCount(4);
    // Row 0 holds the titles; row 1 is the blank data row that AppendReviews fills first.
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int c = 0; c < 4; ++c) {
        grid.setCell(c, 0, QString::fromLatin1(columns[size_t(c)].first));
        grid.setColumnWidth(c, columns[size_t(c)].second);
    }
    grid.endUpdate();
}

void AppendReviews(GridModel& grid, const QList<ReviewEntry>& reviews)
{
    if (reviews.isEmpty())
        return;
    const int countryCol = GetColIndex(grid, QStringLiteral("Country"));
    const int ratingCol = GetColIndex(grid, QStringLiteral("Rating"));
    const int feedbackCol = GetColIndex(grid, QStringLiteral("Feedback"));
    grid.beginUpdate();
    // The blank row 1 of an empty grid takes the first review; judged on the whole row, so a
    // review without a rating does not leave row 1 open for the next one to overwrite.
    bool fillFirst = grid.rowCount() >= 2 && isGridEmpty(grid);
    if (grid.rowCount() < 2) {
        grid.setRowCount(2);
        fillFirst = true;
    }
    int row = fillFirst ? 1 : grid.rowCount();
    // All the rows are added at the end in one call, one fewer when row 1 is reused. E.g. an empty
    // grid (2 rows) and 3 reviews: 2 rows are inserted and the reviews go to rows 1, 2 and 3.
    grid.insertRows(grid.rowCount(), int(reviews.size()) - (fillFirst ? 1 : 0));
    for (const ReviewEntry& review : reviews) {
        const QString country = ReviewCountryCell(review.country);
        std::array<GridCellWrite, 4> cells = {{{0, review.date},
                                               {countryCol, country},
                                               {ratingCol, review.rating},
                                               {feedbackCol, review.feedback}}};
        grid.setRowCells(row, cells);
        ++row;
    }
    grid.endUpdate();
}

int ReviewCount(const GridModel& grid)
{
    // Row 0 holds the titles, so n rows hold n - 1 reviews; the empty grid's blank row counts as
    // none.
    return isGridEmpty(grid) ? 0 : grid.rowCount() - 1;
}

QByteArray ReviewDataFileBytes(const GridModel& grid, const QString& price)
{
    QString priceLine = kPriceKey + price;
    // Line breaks are removed so the price stays on the first line and the grid starts on the
    // second.
    priceLine.remove(QLatin1Char('\r'));
    priceLine.remove(QLatin1Char('\n'));
    QByteArray bytes = kBom + priceLine.toUtf8() + '\n';
    // The grid's own lines, each already ending in LF.
    bytes += decoded(GridTextFile::toBytes(grid)).toUtf8();
    return bytes;
}

QString SaveReviewDataFile(const GridModel& grid, const QString& price, const QString& path)
{
    return SaveFile::write(path, ReviewDataFileBytes(grid, price));
}

ReviewDataLoad LoadReviewDataFile(GridModel& grid, const QString& path)
{
    QFile file(path);
    // When the file does not open, the grid is still reset and GridTextFile's loader is called,
    // and its error text is what is returned.
    if (!file.open(QIODevice::ReadOnly)) {
        SetReviewGrid(grid);
        // The grid text file's reader words the error.
        return {GridTextFile::loadFromFile(grid, path), QString(), false, false};
    }
    return LoadReviewDataBytes(grid, file.readAll(), path);
}

ReviewDataLoad LoadReviewDataBytes(GridModel& grid, const QByteArray& bytes, const QString& fileName)
{
    SetReviewGrid(grid);
    ReviewDataLoad result;
    const QString text = decoded(bytes);
    // The first line ends at the earlier of the first LF and the first CR, so files with LF, CR or
    // CRLF line ends all split correctly.
    qsizetype end = text.indexOf(QLatin1Char('\n'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0 && (end < 0 || cr < end))
        end = cr;
    const QString first = text.left(end < 0 ? text.size() : end);
    // Only the first line is searched; a price key further down does not count.
    if (!first.trimmed().contains(kPriceKey)) {
        result.error = GridTextFile::loadFromBytes(grid, bytes, fileName, &result.incomplete);
        return result;
    }
    result.hasPrice = true;
    // The price is everything after the first colon, e.g. "productPrice:12.5" gives "12.5".
    result.price = first.mid(first.indexOf(QLatin1Char(':')) + 1);
    qsizetype rest = end < 0 ? text.size() : end + 1;
    // After a CRLF the LF is skipped too, so the grid text does not start with an empty line.
    if (end >= 0 && text.at(end) == QLatin1Char('\r') && rest < text.size() &&
        text.at(rest) == QLatin1Char('\n'))
        ++rest;
    result.error =
        GridTextFile::loadFromBytes(grid, kBom + text.mid(rest).toUtf8(), fileName, &result.incomplete);
    return result;
}

QByteArray ReviewCsvBytes(const GridModel& grid)
{
    return utf8Lines(GridWriters::csvLines(grid));
}

QByteArray ReviewTextBytes(const GridModel& grid)
{
    return utf8Lines(GridWriters::textLines(grid));
}
