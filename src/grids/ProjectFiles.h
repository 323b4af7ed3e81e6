#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class GridModel;

// Project files of the result tabs (".plbs", ".plpf", ".plkg"): the grid text file with one title
// line "c,0,title" per column with a title (ascending, column 0 none, unescaped) right after the
// width lines. Autosave files are the plain grid text file.

// The project file's bytes, built in memory (saved in one atomic write).
QByteArray ProjectFileBytes(const GridModel& grid);
// Writes the project file through a temporary file; the error text, empty when written.
QString SaveProjectFile(const GridModel& grid, const QString& path);

// What differs between the tabs' project loaders.
struct ProjectTabRules {
    QString extension;           // "plbs", "plpf", "plkg"
    QString filter;              // the open dialog's filter
    bool fillEmpty = true;       // empty cells arrive as "not-extracted" (not on the keyword tab)
    bool keywordResults = false; // the keyword tab's "Results" column rule
    // The tab's column count: cells past it are dropped while the file is read (-1: none).
    int tabColumns = -1;
};
// The rules of a grid by its name: "DataGrid", "KSGrid" / "FavsGrid", "KGGrid".
ProjectTabRules ProjectRulesFor(const QString& gridName);

// The progress step of a load: rowCount / 10 rounded to the nearest, halves to even (5 gives 0,
// 15 gives 2); at least 1 when atLeastOne.
int ProgressInterval(int rowCount, bool atLeastOne);

// An older keyword project without a "Results" column gets an empty one right after "Rank",
// 80 wide, "not-extracted" on every data row. A file without a "Rank" title (the autosave file,
// which has no titles) has the current layout and is left as it is.
void InsertKeywordResultsColumn(GridModel& temp);

// Where a load shows its progress; missing callbacks are skipped.
struct ProjectLoadResult {
    bool extensionRejected = false; // a file of another kind stopped the load (the window warns)
    QString error;                  // a file that could not be read; later files were not loaded
    int filesLoaded = 0;
    QStringList incompleteFiles; // loaded as far as they go: cut off, or a count beyond their rows
};

// Reads one project file into rows (a grid of its own, cleared first; no window needed, so a
// worker thread may do it) and readies its data rows for the tab: the keyword "Results" rule,
// the row cut to the tab's columns, empty cells as "not-extracted" where the rules say so, an
// unticked box on every row.
// "Loading j of n" every ProgressInterval rows; once stopRequested answers true the rows from
// there on are dropped. Returns the loader's error text (rows cleared), empty when read.
QString ReadProjectFileRows(GridModel& rows, const QString& file, const ProjectTabRules& rules,
                            const RunReporter& reporter, const std::function<bool()>& stopRequested,
                            bool* incomplete = nullptr);

// Moves the rows ReadProjectFileRows readied into tabGrid by column position, in one change: the
// first into the blank row of an empty grid (ChooseResultRow's rule), the others after the last row;
// an active filter then shows or hides them.
void AppendProjectRows(GridModel& tabGrid, GridModel& rows);

// Appends the rows of each file, in order, to tabGrid through tempGrid: per file the extension
// check, ReadProjectFileRows into tempGrid, AppendProjectRows. Stops taking rows while the run is
// asked to stop (later files are still read). After each file, fileLoaded
// gets its name (the window keeps its folder as the working folder).
ProjectLoadResult LoadProjectFiles(GridModel& tabGrid, GridModel& tempGrid, const ProjectTabRules& rules,
                                   const QStringList& files, const RunReporter& reporter,
                                   const RunControl& control,
                                   const std::function<void(const QString& file)>& fileLoaded = {});
