// The result grids' pop-up row commands: copying, deleting, removing duplicates, web searches,
// column widths, the menu's item visibility and the mark-up command.
#include "ui/grids/FilterFrm.h"
#include "ui/main/IdColumns.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/RowCommands.h"
#include "platform/core/GridModel.h"
#include "platform/core/WaitUnit.h"
#include "search/ProductFigures.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/MenuTable.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>

#include <optional>

namespace {
// The clipboard gets the text as built: a leading TAB of an empty first cell must stay.
void putOnClipboard(const QString& text)
{
    if (QClipboard* board = QApplication::clipboard())
        board->setText(text);
}

// Pause between two opened searches, in the configured second.
int searchPauseMs()
{
    return WaitUnit::secondMs() * 350 / 1000;
}
} // namespace

// ---- Copy ----------------------------------------------------------------------------------------

void TMainForm::showHint(const QString& text)
{
    StatusLabel3->setText(text);
    HintTimer->start();
}

void TMainForm::DoGridCopyAction(ResultGrid* aGrid, const QString& ctype, const QString& dtype)
{
    if (!aGrid)
        return;
    const QString text = GridCopyText(*aGrid->grid(), ctype, dtype);
    if (text.isEmpty())
        return;
    putOnClipboard(text);
    showHint(QStringLiteral("The data has been copied to the clipboard"));
}

void TMainForm::CopySelectedProductLinksMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid)
        return;
    bool saw = false;
    const QString links = ProductLinksText(*grid->grid(), &saw);
    if (!saw) {
        ShowWarningMessage(QStringLiteral(
            "There are no selected rows. Select the row checkboxes for the product links you want to copy."));
        return;
    }
    if (links.isEmpty())
        return;
    CopyToClip(links);
    showHint(QStringLiteral("The selected product links have been copied to the clipboard"));
}

void TMainForm::CopySelectedKeywordsMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid)
        return;
    bool saw = false;
    const QString keywords = KeywordsText(*grid->grid(), &saw);
    if (!saw) {
        ShowWarningMessage(QStringLiteral("There are no selected rows. Select the row checkboxes for the "
                                          "product keywords you want to copy."));
        return;
    }
    if (keywords.isEmpty())
        return;
    CopyToClip(keywords);
    showHint(QStringLiteral("The selected product keywords have been copied to the clipboard"));
}

// ---- Delete and duplicates -------------------------------------------------------------------

void TMainForm::ApplyAutosaveRule(ResultGrid* grid)
{
    if (!grid)
        return;
    if (grid == FavsGrid) {
        SaveFavorites();
        return;
    }
    const QString error = WriteTabAutosave(grid);
    if (!error.isEmpty())
        ShowWarningMessage(error);
}

void TMainForm::DeleteRowsMIClick(QAction* item, const QString& mode)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid || refuseWhileLoading(grid))
        return;
    // Runs find their rows by id, so a row deleted under a run is only skipped by it.
    const QString warning = DeleteGridRows(*grid->grid(), KeyColumnTitle(grid->objectName()), mode);
    if (!warning.isEmpty())
        ShowWarningMessage(warning);
    ApplyAutosaveRule(grid);
}

void TMainForm::RemoveDuplicatesMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    // The duplicates are looked for among every stored row, hidden ones too.
    if (!grid || refuseWhileLoading(grid) || StoredFirstRowEmpty(*grid->grid(), 2))
        return;
    const int keyCol = GetColIndex(*grid->grid(), KeyColumnTitle(grid->objectName()));
    if (keyCol < 0)
        return;
    {
        // The removal lets events run: it holds the program's one run meanwhile, so no run and
        // no other such command starts in between, and Abort or a close stops its search.
        RunGuard run;
        if (!run.started())
            return;
        SetBusy(true, {}, -1, false);
        RunReporter progress;
        progress.progressStart = [this](int maximum) { StartProgress(maximum); };
        progress.progress = [this](int value) { SetProgress(value); };
        progress.progressEnd = [this] { EndProgress(); };
        progress.status = [this](const QString& text) { StatusLabel2->setText(text); };
        RemoveDuplicateRows(*grid->grid(), progress, keyCol, &ProgramRunControl());
        SetBusy(false, {}, -1, false);
    }
    ApplyAutosaveRule(grid);
}

// ---- Web searches ----------------------------------------------------------------------------

void TMainForm::openWebSearches(const QStringList& urls, const QString& caption)
{
    if (urls.isEmpty()) {
        ShowWarningMessage(WebSearchWarning(caption));
        return;
    }
    for (int i = 0; i < urls.size(); ++i) {
        if (i > 0)
            WaitUnit::waitMs(searchPauseMs());
        ShowWebpage(urls.at(i));
    }
}

void TMainForm::SearchMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid)
        return;
    const QString caption = item->text();
    openWebSearches(WebSearchUrls(*grid->grid(), QStringLiteral("Title"), caption), caption);
}

void TMainForm::KG_SearchMIClick(QAction* item)
{
    const QString caption = item->text();
    openWebSearches(WebSearchUrls(*KGGrid->grid(), QStringLiteral("Keyword"), caption), caption);
}

// ---- The menu's items ------------------------------------------------------------------------

void TMainForm::GridPopupPopup(ResultGrid* grid)
{
    // The items meant for the grid (the table's grids); without a grid, those of a product grid.
    ShowMenuItemsFor(GridPopup, grid ? grid->objectName() : QStringLiteral("DataGrid"));
}

// ---- Column widths -----------------------------------------------------------------------------

void TMainForm::AutoFitColWidthsMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid)
        return;
    grid->autoSizeColumns();
    ResetGrid(grid);
}

void TMainForm::ResetColWidthsMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid)
        return;
    ResetColWidths(*grid->grid(), defaultColWidth);
    fitIdColumns(grid);
    ResetGrid(grid);
}

// ---- Mark-up -----------------------------------------------------------------------------------

void TMainForm::ChangeMarkupMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid || !MarkUpForm || refuseWhileLoading(grid))
        return;
    const GridModel& g = *grid->grid();
    if (g.realRowCount() == 2 && g.realCellView(1, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("There is no data in the table"));
        return;
    }
    // A run prices all its rows with the mark-up it started with: new figures now would leave
    // two mark-ups in its grid. The dialog lets events run: the command holds the run until the
    // new figures are in.
    std::optional<RunGuard> run;
    run.emplace();
    if (!run->started())
        return;
    // The box that prices this grid, so that its figures and its next run agree.
    QLineEdit* box = MarkupBoxFor(*this, grid);
    MarkUpForm->MarkupEdit->setText(TrimLowAscii(box->text()));
    MarkUpForm->exec();
    if (!MarkUpForm->doMarkup)
        return;
    const QString t = TrimLowAscii(MarkUpForm->MarkupEdit->text());
    box->setText(t);
    // The filter's entries stay as they are and decide again on the new figures.
    const bool filtered = grid->grid()->filterCount() > 0;
    RepriceRows(*grid->grid(), t);
    run.reset();
    // The filter editor follows the grid whose figures changed.
    if (filtered && FilterForm) {
        FilterForm->SetFilterGrid();
        FilterForm->TheGrid = grid->grid();
        FilterForm->LoadFiltersToGrid();
    }
    ResetGrid(grid);
    ApplyAutosaveRule(grid);
    StatusLabel3->setText(QStringLiteral("%1 mark up % set to %2").arg(MarkupBoxName(*this, box), t));
    HintTimer->start();
}

// ---- Older commands that nothing starts ------------------------------------------------------------

namespace {
// The shown rows of the current selection range, top to bottom.
QList<int> selectionRows(const GridModel& grid)
{
    QList<int> rows;
    const GridRange range = grid.selectionRange();
    for (int r = qMax(1, range.top); range.top >= 0 && r <= range.bottom && r < grid.rowCount(); ++r)
        rows << r;
    return rows;
}

// The target of the first anchor of a cell: after "href", the text between the next two quotes.
QString anchorTarget(const QString& cell)
{
    const qsizetype href = cell.indexOf(QLatin1String("href"));
    if (href < 0)
        return QString();
    const qsizetype open = cell.indexOf(QLatin1Char('"'), href + 4);
    if (open < 0)
        return QString();
    const qsizetype close = cell.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? cell.mid(open + 1) : cell.mid(open + 1, close - open - 1);
}

// The anchor text of a cell: after "href", the text between the next ">" and the next "<".
QString anchorText(const QString& cell)
{
    const qsizetype href = cell.indexOf(QLatin1String("href"));
    if (href < 0)
        return QString();
    const qsizetype gt = cell.indexOf(QLatin1Char('>'), href);
    if (gt < 0)
        return QString();
    const qsizetype lt = cell.indexOf(QLatin1Char('<'), gt + 1);
    return lt < 0 ? cell.mid(gt + 1) : cell.mid(gt + 1, lt - gt - 1);
}

void copyColumnOfSelection(const GridModel& grid, const QString& title, QString (*take)(const QString&))
{
    const int col = GetColIndex(grid, title);
    if (col < 0)
        return;
    QString out;
    const QList<int> rows = selectionRows(grid);
    for (const int r : rows) {
        const QString v = take(grid.cell(col, r));
        if (!v.isEmpty() && !out.contains(v))
            out += v + QStringLiteral("\r\n");
    }
    if (!out.isEmpty())
        CopyToClip(out);
}
} // namespace

void TMainForm::AutoFitColsMIClick()
{
    DataGrid->autoSizeColumns();
    ResetGrid(DataGrid);
}

void TMainForm::ResetColumnWidthsMIClick()
{
    GridModel& g = *DataGrid->grid();
    for (int c = 1; c < g.columnCount(); ++c)
        if (g.columnWidth(c) > 0)
            g.setColumnWidth(c, defaultColWidth);
    fitIdColumns(DataGrid);
    ResetGrid(DataGrid);
}

void TMainForm::ClearCellColorsMIClick()
{
    GridModel& g = *DataGrid->grid();
    g.beginUpdate();
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.columnCount(); ++c)
            g.setCellColor(c, r, QColor());
    g.endUpdate();
    ResetGrid(DataGrid);
}

void TMainForm::CopyProductLinksMIClick()
{
    copyColumnOfSelection(*DataGrid->grid(), QStringLiteral("Product ID"), &anchorTarget);
}

void TMainForm::CopySelectedReviewLinksMIClick()
{
    copyColumnOfSelection(*DataGrid->grid(), QStringLiteral("Reviews"), &anchorTarget);
}

void TMainForm::CopySelectedASINsMIClick()
{
    copyColumnOfSelection(*DataGrid->grid(), QStringLiteral("Product ID"), &anchorText);
}

void TMainForm::ProductHistoryMIClick()
{
    const GridModel& g = *DataGrid->grid();
    const QList<int> rows = selectionRows(g);
    const int col = GetColIndex(g, QStringLiteral("Product ID"));
    if (rows.isEmpty() || col < 0)
        return;
    const QString id = DuplicateKey(g.cell(col, rows.first()));
    if (!id.isEmpty() && g.cell(col, rows.first()).contains(QLatin1Char('>')))
        ShowWebpage(ProductHistoryUrl(id));
}

void TMainForm::GoogleKeywordToolMIClick()
{
    ShowWebpage(KeywordPlannerUrl());
}
