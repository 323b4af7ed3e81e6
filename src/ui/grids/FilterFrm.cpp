/*
 * Edits a result grid's filters as rows of column, compare type and value in an editor grid whose
 * row 0 holds the titles. LoadFiltersToGrid fills the rows from TheGrid and keeps a copy of its
 * complete rows, together with the grid they came from. Apply leaves TheGrid alone while the rows
 * still match that copy; otherwise it clears every filter for an empty editor or applies the rows.
 * Resetting the editor or opening a file drops the copy. CanInsertData, set by a load or an
 * accepted edit and cleared by the grid's cellEditGetData signal, decides whether Add may append a
 * row.
 */
#include "ui/grids/FilterFrm.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/text/TextHelpers.h"
#include "grids/GridChecks.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ResultGridHost.h"
#include "platform/core/DialogFilter.h"
#include "platform/core/DialogOwner.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/GridView.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// The single instance; the destructor clears it so it never points at a deleted form.
TFilterForm* FilterForm = nullptr;

namespace {
QString gridName(const GridModel* grid)
{
    return grid ? grid->name() : QString();
}

// The editor grid's rows and widths copied over `to` (its titles too).
void copyEditorGrid(const GridModel& from, GridModel& to)
{
    // Rows start at 0, so the titles are copied too; the column count is set before any width or
    // cell, so every column index exists.
    to.beginUpdate();
    to.setColumnCount(from.columnCount());
    to.setRowCount(from.rowCount());
    to.setFixedRows(1);
    to.setFixedCols(0);
    for (int c = 0; c < from.columnCount(); ++c) {
        to.setColumnWidth(c, from.columnWidth(c));
        for (int r = 0; r < from.rowCount(); ++r)
            to.setCell(c, r, from.cell(c, r));
    }
    to.endUpdate();
}
} // namespace

TFilterForm::TFilterForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("FilterForm"));
    setWindowTitle(QStringLiteral("Filters"));
    // A tool window kept on top and not modal, so the result grid behind it stays usable while
    // filters are edited.
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(400, 421);
    TFormConstraints limits;
    limits.MinWidth = 385;
    limits.MinHeight = 350;
    setConstraints(limits);

    auto* column = new QVBoxLayout(this);
    TitleLabel = FormBuilder::label(this, "TitleLabel", QString());
    TitleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(TitleLabel);

    auto* top = new QHBoxLayout;
    FilterSaveBtn = FormBuilder::button(this, "FilterSaveBtn", QStringLiteral("Save"));
    FilterOpenBtn = FormBuilder::button(this, "FilterOpenBtn", QStringLiteral("Open"));
    StatusLabel1 = FormBuilder::label(this, "StatusLabel1", QString());
    top->addWidget(FilterSaveBtn);
    top->addWidget(FilterOpenBtn);
    top->addStretch(1);
    top->addWidget(StatusLabel1);
    column->addLayout(top);

    FilterGrid = new GridView(this);
    FilterGrid->setObjectName(QStringLiteral("FilterGrid"));
    FilterGrid->grid()->setName(QStringLiteral("FilterGrid"));
    FilterGrid->setSelectionKind(GridView::SelectionKind::MultiRow);
    FilterGrid->setEditable(true);
    FilterGrid->setColumnEditor(0, GridCellEditor::DropDownList);
    FilterGrid->setColumnEditor(1, GridCellEditor::DropDownList);
    FilterGrid->setColumnEditor(2, GridCellEditor::LineEdit);
    FilterGrid->setReadOnlyHook([this](int c, int r) { return FilterGridCellReadOnly(c, r); });
    FilterGrid->setItemsHook([this](int c, int r) { return FilterGridCellItems(c, r); });
    FilterGrid->setValidateHook(
        [this](int c, int r, QString& text) { return FilterGridCellEditValidateData(c, r, text); });
    connect(FilterGrid, &GridView::cellComboCloseUp, this, &TFilterForm::FilterGridCellComboCloseUp);
    // An edit in progress stops Add from appending until FilterGridCellEditValidateData accepts
    // it.
    connect(FilterGrid, &GridView::cellEditGetData, this, [this] { CanInsertData = false; });
    connect(FilterGrid->grid(), &GridModel::changed, this, &TFilterForm::FilterGridGetCellData);
    column->addWidget(FilterGrid, 1);

    RemovePopup = new QMenu(this);
    RemovePopup->setObjectName(QStringLiteral("RemovePopup"));
    RemoveSelectedFilterMI = RemovePopup->addAction(QStringLiteral("Remove Selected Filter"));
    RemoveSelectedFilterMI->setObjectName(QStringLiteral("RemoveSelectedFilterMI"));
    RemovePopup->addSeparator();
    RemoveAllFiltersMI = RemovePopup->addAction(QStringLiteral("Remove All Filters"));
    RemoveAllFiltersMI->setObjectName(QStringLiteral("RemoveAllFiltersMI"));
    FilterGrid->setPopupMenu(RemovePopup);

    auto* bottom = new QHBoxLayout;
    AddBtn = FormBuilder::button(this, "AddBtn", QStringLiteral("Add"));
    RemoveBtn = FormBuilder::button(this, "RemoveBtn", QStringLiteral("Remove"));
    ApplyBtn = FormBuilder::button(this, "ApplyBtn", QStringLiteral("Apply"));
    OkBtn = FormBuilder::button(this, "OkBtn", QStringLiteral("Done"));
    CancelBtn = FormBuilder::button(this, "CancelBtn", QStringLiteral("Cancel"));
    for (QPushButton* b : {AddBtn, RemoveBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    for (QPushButton* b : {ApplyBtn, OkBtn, CancelBtn})
        bottom->addWidget(b);
    column->addLayout(bottom);
    for (QPushButton* b : {FilterSaveBtn, FilterOpenBtn, AddBtn, RemoveBtn, ApplyBtn, OkBtn, CancelBtn})
        b->setAutoDefault(false);

    connect(FilterSaveBtn, &QPushButton::clicked, this, &TFilterForm::FilterSaveBtnClick);
    // FilterOpenBtnClick keeps the copy; it is dropped here only when a file really replaced the
    // rows.
    connect(FilterOpenBtn, &QPushButton::clicked, this, [this] {
        // A file's rows are applied by Apply or Done, whatever the grid's filter reads as.
        if (FilterOpenBtnClick())
            m_rowsRead.reset();
    });
    connect(AddBtn, &QPushButton::clicked, this, &TFilterForm::AddBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TFilterForm::RemoveBtnClick);
    connect(ApplyBtn, &QPushButton::clicked, this, &TFilterForm::ApplyBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TFilterForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFilterForm::CancelBtnClick);
    connect(RemoveSelectedFilterMI, &QAction::triggered, this, &TFilterForm::RemoveSelectedFilterMIClick);
    connect(RemoveAllFiltersMI, &QAction::triggered, this, &TFilterForm::RemoveAllFiltersMIClick);

    SetFilterGrid();
}

TFilterForm::~TFilterForm()
{
    if (FilterForm == this)
        FilterForm = nullptr;
}

GridModel& TFilterForm::editorGrid() const
{
    return *FilterGrid->grid();
}

void TFilterForm::showEvent(QShowEvent* event)
{
    TConstrainedForm::showEvent(event);
    if (OnlyCenterOnce) {
        ShowFormCenter(this);
        OnlyCenterOnce = false;
    }
}

void TFilterForm::SetFilterGrid()
{
    // Without the copy, the next Apply acts on whatever the editor then holds.
    ResetFilterEditorGrid(editorGrid());
    m_rowsRead.reset();
}

void TFilterForm::LoadFiltersToGrid()
{
    // The reset comes first, so rows of an earlier grid never mix with those loaded now.
    SetFilterGrid();
    const FilterColumns cols = FilterColumnsOf(gridName(TheGrid));
    TextCols = cols.text;
    NumberCols = cols.number;
    // The title follows the grid, whichever command pointed the editor at it.
    TitleLabel->setText(FilterEditorTitle(gridName(TheGrid)));
    if (!TheGrid)
        return;
    // CanInsertData is set only when at least one row loads; with none it keeps its earlier value.
    if (LoadFilterRowsIntoEditor(editorGrid(), *TheGrid) > 0)
        CanInsertData = true;
    // The copy holds only complete rows, the same form rowsAsReadFromGrid recomputes, so an
    // untouched editor compares equal.
    m_rowsRead = CompleteFilterEditorRows(editorGrid());
    m_rowsReadFrom = TheGrid;
}

bool TFilterForm::rowsAsReadFromGrid() const
{
    // All four must hold: a copy exists, a grid is set, it is the grid the copy came from, and the
    // complete rows are equal. Example: rows read from one grid, then TheGrid pointed at another
    // without a reload, fails the third test, so Apply applies the rows to the new grid.
    return m_rowsRead && TheGrid && m_rowsReadFrom == TheGrid &&
           CompleteFilterEditorRows(editorGrid()) == *m_rowsRead;
}

void TFilterForm::SetGridFilters()
{
    const DialogOwner owner(this);
    if (!TheGrid)
        return;
    // Incomplete rows are removed from the editor itself, so afterwards it shows only what was
    // passed on.
    DropIncompleteFilterRows(editorGrid());
    const QStringList skipped =
        ApplyFilterRows(*TheGrid, FilterEditorRows(editorGrid()), FilterColumns{TextCols, NumberCols});
    // The rows replaced any search the grid had.
    EmptyInstantSearchBox(*TheGrid, resultGridHost());
    if (!skipped.isEmpty())
        ShowWarningMessage(
            QStringLiteral("These filter rows name no column or compare type of this grid, or hold a value "
                           "the editor refuses, and were skipped: ") +
            skipped.join(QStringLiteral(", ")));
}

void TFilterForm::ClearAllFilters()
{
    // The :: prefix names the free function that takes a grid; unqualified, the name would find
    // this member instead.
    if (TheGrid) {
        ::ClearAllFilters(*TheGrid);
        EmptyInstantSearchBox(*TheGrid, resultGridHost());
    }
    SetFilterGrid();
}

void TFilterForm::InsertNewFilter()
{
    GridModel& g = editorGrid();
    // Below 1, the editor holds nothing but its title row.
    const int last = g.rowCount() - 1;
    if (!CanInsertData || last < 1)
        return;
    // Every cell of the bottom row must be filled. Example: titles plus "Price, >, 10" give last 1
    // with all cells filled, so a third row is added; a second Add then finds that new row empty
    // and stops.
    for (int c = 0; c < 3; ++c) {
        if (g.cell(c, last).isEmpty())
            return;
    }
    g.beginUpdate();
    g.setRowCount(g.rowCount() + 1);
    g.clearSelection();
    g.endUpdate();
}

bool TFilterForm::editorSingleEmptyRow() const
{
    return FilterEditorIsEmpty(editorGrid());
}

void TFilterForm::AddBtnClick()
{
    // Stored rows: a grid whose every row the filter hides still takes another filter row.
    if (!TheGrid || StoredFirstRowEmpty(*TheGrid, 1))
        return;
    FilterGrid->setFocus();
    // An open cell editor ends and is validated before the row is judged.
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus != FilterGrid && FilterGrid->isAncestorOf(focus))
        focus->clearFocus();
    // Lets the cell editor close and validate now, so the bottom row and CanInsertData are judged
    // as that validation left them.
    QApplication::processEvents();
    InsertNewFilter();
}

void TFilterForm::RemoveBtnClick()
{
    RemovePopup->popup(RemoveBtn->mapToGlobal(QPoint(0, RemoveBtn->height())));
}

void TFilterForm::ApplyBtnClick()
{
    // Rows only looked at leave the grid's filter as it is: a search read back as one row per
    // column would be applied as rows that must all match.
    if (rowsAsReadFromGrid())
        return;
    // An empty editor clears TheGrid's filters and search box rather than applying no rows.
    if (editorSingleEmptyRow())
        ClearAllFilters();
    else
        SetGridFilters();
}

void TFilterForm::OkBtnClick()
{
    // The window closes even after Apply warned about skipped rows.
    ApplyBtnClick();
    close();
}

void TFilterForm::CancelBtnClick()
{
    close();
}

void TFilterForm::FilterSaveBtnClick()
{
    const DialogOwner owner(this);
    if (editorSingleEmptyRow()) {
        ShowWarningMessage(
            QStringLiteral("There are no filters to save, you must enter filters before saving."));
        return;
    }
    // The file filter, default name and extension all follow TheGrid's name.
    const FilterFileType fileType = FilterFileTypeOf(gridName(TheGrid));
    // Asks before a file is replaced, the one the forced extension names included.
    const QString path =
        AskSaveFileName(fileType.dialogFilter, fileType.defaultName + QLatin1Char('.') + fileType.extension,
                        fileType.extension);
    if (path.isEmpty())
        return;
    const QString error = GridTextFile::saveToFile(editorGrid(), path);
    if (!error.isEmpty()) {
        ShowWarningMessage(error);
        return;
    }
    // WorkingDir moves only after a successful write, so the next Open starts in that folder.
    WorkingDir = QFileInfo(path).absolutePath();
}

bool TFilterForm::FilterOpenBtnClick()
{
    const DialogOwner owner(this);
    const FilterFileType fileType = FilterFileTypeOf(gridName(TheGrid));
    const QString path = DialogProvider::instance().openFileName(QStringLiteral("Open"), WorkingDir,
                                                                 DialogFilter(fileType.dialogFilter));
    if (path.isEmpty())
        return false;
    if (!CheckFileExtention(path, fileType.extension))
        return false;
    // Read apart first: a file that is refused leaves the editor as it was.
    GridModel read(1, 0);
    // Copying first keeps the editor's titles and column widths for the file's rows.
    copyEditorGrid(editorGrid(), read);
    // The file's rows replace the editor's: a cell the file leaves empty must not keep the column
    // or compare type of the row that stood there before.
    read.beginUpdate();
    for (int r = 1; r < read.rowCount(); ++r) {
        for (int c = 0; c < read.columnCount(); ++c)
            read.setCell(c, r, QString());
    }
    read.endUpdate();
    bool incomplete = false;
    // incomplete marks a file read only in part; its rows are still used, and a warning follows.
    const QString error = GridTextFile::loadFromFile(read, path, &incomplete);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return false;
    }
    // The file can set its own column count, so the check comes after reading; any count but 3 is
    // refused.
    if (read.columnCount() != 3) {
        ShowWarningMessage(
            QStringLiteral(
                "The file \"%1\" is not a filter file: it holds %2 columns, a filter file holds 3.")
                .arg(QDir::toNativeSeparators(path))
                .arg(read.columnCount()));
        return false;
    }
    TidyLoadedFilterEditor(read);
    // Only now, with every check passed, are the editor's rows replaced.
    copyEditorGrid(read, editorGrid());
    WorkingDir = QFileInfo(path).absolutePath();
    if (incomplete)
        ShowWarningMessage(IncompleteLoadMessage(QStringLiteral("filter file"), path));
    return true;
}

void TFilterForm::RemoveSelectedFilterMIClick()
{
    GridModel& g = editorGrid();
    // Two rows are the title row and one filter row; in that case the editor is reset instead of
    // rows being deleted.
    if (g.rowCount() == 2) {
        SetFilterGrid();
    } else {
        g.beginUpdate();
        // Deleting bottom up keeps the indices of the rows still to be checked unchanged. Example:
        // with rows 1 and 3 selected, row 3 goes first and row 1 is still row 1.
        for (int r = g.rowCount() - 1; r >= 1; --r) {
            if (g.isRowSelected(r))
                g.deleteRows(r, 1);
        }
        // With every row gone one empty row stays, for "Add" and "Save" to judge.
        if (g.rowCount() < 2)
            g.setRowCount(2);
        g.endUpdate();
    }
    // Unlike Add, a removal reaches TheGrid at once, without Apply.
    SetGridFilters();
}

void TFilterForm::RemoveAllFiltersMIClick()
{
    const DialogOwner owner(this);
    if (!ConfirmMessage(QStringLiteral("Clear all filters?")))
        return;
    // ClearAllFilters resets the editor again, so the result is the title row and one empty row.
    SetFilterGrid();
    ClearAllFilters();
}

bool TFilterForm::FilterGridCellReadOnly(int ACol, int ARow) const
{
    // A cell stays locked while the cell to its left is empty: Compare Type waits for Column, and
    // Value waits for Compare Type; Column is never locked.
    return ACol > 0 && editorGrid().cell(ACol - 1, ARow).isEmpty();
}

QStringList TFilterForm::FilterGridCellItems(int ACol, int ARow)
{
    // Rebuilt on every call; Value cells and rows with no column chosen get an empty list.
    FilterCols.clear();
    if (ACol == 0) {
        FilterCols = TextCols + NumberCols;
    } else if (ACol == 1) {
        const QString title = editorGrid().cell(0, ARow);
        // A title found in TextCols, in any letter case, gets the text compare types; any other
        // title gets the number ones.
        if (!title.isEmpty())
            FilterCols =
                TextCols.contains(title, Qt::CaseInsensitive) ? TextCompareTypes() : NumberCompareTypes();
    }
    return FilterCols;
}

void TFilterForm::FilterGridCellComboCloseUp(int ACol, int ARow)
{
    GridModel& g = editorGrid();
    if (ACol == 0) {
        // A new column empties the row's compare type and value, and a new compare type empties
        // only the value, so no leftover choice belongs to another kind.
        g.setCell(1, ARow, QString());
        g.setCell(2, ARow, QString());
    } else if (ACol == 1) {
        g.setCell(2, ARow, QString());
    }
}

bool TFilterForm::FilterGridCellEditValidateData(int ACol, int ARow, QString& CellString)
{
    const DialogOwner owner(this);
    // Only Value cells are checked; other edits are accepted as typed.
    if (ACol == 2) {
        // The value is read as SetGridFilters will apply it.
        const FilterColumnKind kind =
            FilterColumnKindOf(FilterColumns{TextCols, NumberCols}, editorGrid().cell(0, ARow));
        const FilterValue value = ReadFilterValue(kind, CellString, FilterValueSource::Typed);
        if (!value.taken()) {
            ShowWarningMessage(value.refusal);
            // The refused text is cleared and the edit rejected.
            CellString.clear();
            return false;
        }
        CellString = value.value;
    }
    // Any accepted edit lets Add append a row again.
    CanInsertData = true;
    return true;
}

void TFilterForm::FilterGridGetCellData()
{
    // Recounted whenever the editor grid reports a change.
    StatusLabel1->setText(QStringLiteral("Total Items: ") +
                          QString::number(FilterEditorItemCount(editorGrid())));
}
