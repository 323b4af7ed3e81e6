#pragma once

#include <QString>

#include <functional>

class GridModel;

// What the result-grid routines need of the main window: its grids by component name and the
// controls around them. The main window installs one when it is created; the routines work
// without one (tests, or before the window exists) and then touch only the grid they are given.
struct ResultGridHost {
    // The grid whose component name is `name` ("KGGrid", "DataGrid", "KSGrid", "FavsGrid"...);
    // null when the window has none.
    std::function<GridModel*(const QString& name)> findGrid;
    // Hides the named control (the instant-search bars "KGSearchLayout", "SearchLayout"...).
    std::function<void(const QString& controlName)> hideControl;
    // Empties the named edit box (the instant-search boxes "KGInstantSearchEdit"...).
    std::function<void(const QString& editName)> emptyEdit;
    // Empties StatusLabel1, StatusLabel2 and StatusLabel3.
    std::function<void()> clearStatusLabels;
    // Resets the filter editor's grid to its one empty row when the editor shows `grid`; an editor
    // on another grid keeps its rows.
    std::function<void(const GridModel& grid)> resetFilterEditor;
};

void setResultGridHost(ResultGridHost host);
// The installed host; one with no callbacks when none is.
const ResultGridHost& resultGridHost();
