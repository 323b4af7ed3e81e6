#pragma once

#include "ui/common/ConstrainedForm.h"

#include "grids/GridFilters.h"

#include <QStringList>

#include <optional>

class GridModel;
class GridView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The filter editor of a result grid: shows, edits, applies, saves and loads a grid's column filters
// as rows of Column / Compare Type / Value. Not modal; stays on top of the other windows. The rows
// and entries are converted by the windowless routines of grids/GridFilters.
class TFilterForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TFilterForm(QWidget* parent = nullptr);
    ~TFilterForm() override;

    // Resets the editor's grid: the three titles and one empty row.
    void SetFilterGrid();
    // Rebuilds TextCols, NumberCols and the rows from TheGrid's filter.
    void LoadFiltersToGrid();
    // Turns the rows into TheGrid's filter, applies it and empties the search box of TheGrid's
    // tab (the rows replaced its search).
    void SetGridFilters();
    // Removes every filter of TheGrid, empties its tab's search box and resets the editor (no
    // rebuild).
    void ClearAllFilters();
    // Appends an empty row when CanInsertData is set and the last row is complete.
    void InsertNewFilter();

    void AddBtnClick();
    void RemoveBtnClick();
    void ApplyBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void FilterSaveBtnClick();
    // True when a file was read into the editor.
    bool FilterOpenBtnClick();
    void RemoveSelectedFilterMIClick();
    void RemoveAllFiltersMIClick();

    QLabel* TitleLabel = nullptr;
    QPushButton* FilterSaveBtn = nullptr;
    QPushButton* FilterOpenBtn = nullptr;
    QLabel* StatusLabel1 = nullptr;
    GridView* FilterGrid = nullptr;
    QMenu* RemovePopup = nullptr;
    QAction* RemoveSelectedFilterMI = nullptr;
    QAction* RemoveAllFiltersMI = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The grid whose filter the editor shows and applies (not owned); the main window points it at
    // a result grid before LoadFiltersToGrid. nullptr: none.
    GridModel* TheGrid = nullptr;
    // TheGrid's filterable column titles, by kind, as LoadFiltersToGrid found them.
    QStringList TextCols;
    QStringList NumberCols;
    // The items of the last drop-down the editor offered.
    QStringList FilterCols;
    // An empty row may be appended (the rows were loaded or edited since).
    bool CanInsertData = false;
    // The editor is centred on screen the first time it shows.
    bool OnlyCenterOnce = true;

protected:
    void showEvent(QShowEvent* event) override;

private:
    GridModel& editorGrid() const;
    bool FilterGridCellReadOnly(int ACol, int ARow) const;
    QStringList FilterGridCellItems(int ACol, int ARow);
    void FilterGridCellComboCloseUp(int ACol, int ARow);
    bool FilterGridCellEditValidateData(int ACol, int ARow, QString& CellString);
    void FilterGridGetCellData();
    bool editorSingleEmptyRow() const;
    // The rows stand as LoadFiltersToGrid read them from TheGrid: nothing typed, chosen or opened
    // since changed what Apply would apply.
    bool rowsAsReadFromGrid() const;

    // What LoadFiltersToGrid read, and from which grid; none after a reset or a file opened.
    std::optional<QList<FilterRow>> m_rowsRead;
    const GridModel* m_rowsReadFrom = nullptr;
};

extern TFilterForm* FilterForm;
