#pragma once

#include "search/ItemPageLoad.h"

#include <QList>
#include <QString>

#include <functional>

class GridModel;

// More Data: completes rows already in a product grid (KSGrid, DataGrid, FavsGrid). For each
// chosen row it loads the product's item page, parses it and fills the row's detail cells and
// video link. Rows are chosen by a mode word:
//   "NOT-EXTRACTED" one of its cells, column 0 included, is exactly "not-extracted"
//   "SELECTED"      its check box is ticked
//   "HIGHLIGHTED"   at least one of its cells from column 1 on is highlighted
//   any other word  every row ("ALL")
// The chosen rows are kept by their stable ids, so the run finds each one again after the user
// sorted or filtered the grid meanwhile, and skips a row the user deleted.
//
// While a row is worked on, each of its cells from column 1 on carries "Extracting..." and 45
// blanks in front of its text. The marker is gone again after the row and on every exit (the
// last row, abort, no rows, an exception).
class MoreDataRun {
public:
    MoreDataRun(RunControl& control, GridModel& grid, ItemPageLoad load, RunReporter reporter = {});

    // Default: FillRowFromPage.
    void setRowFiller(PageRowFiller filler) { m_fill = std::move(filler); }
    // Called after every listed row, found or not, and after the row a stop or an error ended
    // (the favorites grid saves its open group).
    void setAfterRow(std::function<void()> afterRow) { m_afterRow = std::move(afterRow); }

    // Runs on the user-interface thread until every chosen row is done or a stop is requested. Reports
    // its own messages to the reporter: the warning "The data grid is empty", the mode's no-rows
    // message as information. An exception from
    // a seam leaves the run after the end steps.
    LinkRunResult run(const QString& dtype);

    // The stable ids of the shown rows the mode chooses, in the order shown.
    static QList<quint64> chooseRows(const GridModel& grid, const QString& dtype);
    // The information shown when the mode chooses no row.
    static QString noRowsMessage(const QString& dtype);
    // A grid whose first stored data row (shown or hidden) is blank in columns 1 and 2 holds no
    // products.
    static bool holdsNoProducts(const GridModel& grid);
    // What goes in front of each cell of the working row: "Extracting..." and 45 blanks.
    static QString workingMarker();

private:
    void work(const QString& dtype, LinkRunResult& result);
    void markRow(int realRow);
    void unmarkWorkingRow();
    void endSteps(const QString& status);

    RunControl& m_control;
    GridModel& m_grid;
    ItemPageLoad m_load;
    RunReporter m_reporter;
    PageRowFiller m_fill;
    std::function<void()> m_afterRow;
    quint64 m_workingRow = 0;
};
