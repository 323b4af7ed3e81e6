// The result grids' pop-up row commands: copying, deleting, removing duplicates, web searches,
// column widths, the menu's item visibility and the mark-up command.
#include "ui/grids/FilterFrm.h"
#include "ui/main/IdColumns.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/desktop/DesktopHelpers.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/RowCommands.h"
#include "platform/core/GridModel.h"
#include "platform/core/WaitUnit.h"
#include "ui/common/AppGlobals.h"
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

namespace {
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* subMenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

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

void TMainForm::bindRowCommands()
{
    // ---- GridPopup: the items before and around the ones other commands put there -------------
    auto* head = new QMenu(this); // built apart, then placed before SendToKGToolMI
    ProductDetailsMI = menuItem(head, "ProductDetailsMI", QStringLiteral("Product details"));
    ExtractProductHistoryMI = menuItem(head, "KSExtractProductHistoryMI",
                                       QStringLiteral("Extract product reviews/sales estimation history"));
    SendToFavoritesMI = menuItem(head, "SendToFavoritesMI", QStringLiteral("Send SELECTED to favorites"));
    MoveSelectedFavsToGroupMI =
        menuItem(head, "MoveSelectedFavsToGroupMI", QStringLiteral("Move SELECTED favorites to group(s)"));
    CopySelectedFavsToGroupMI =
        menuItem(head, "CopySelectedFavsToGroupMI", QStringLiteral("Copy SELECTED favorites to group(s)"));
    const QList<QAction*> headItems = head->actions();
    for (QAction* a : headItems) {
        head->removeAction(a);
        a->setParent(GridPopup);
    }
    GridPopup->insertActions(SendToKGToolMI, headItems);
    delete head;

    GridCopyMenu = new QMenu(QStringLiteral("Copy"), GridPopup);
    GridCopyMenu->setObjectName(QStringLiteral("GridCopyMenu"));
    QAction* copySelectedRows =
        menuItem(GridCopyMenu, "GridCopySelectedRowsMI", QStringLiteral("Copy SELECTED rows to clipboard"));
    QAction* copyAllRows =
        menuItem(GridCopyMenu, "GridCopyAllRowsMI", QStringLiteral("Copy ALL rows to clipboard"));
    QAction* copyItems =
        menuItem(GridCopyMenu, "CopySelectedItemsMI", QStringLiteral("Copy HIGHLIGHTED items to clipboard"));
    QAction* copyLinks =
        menuItem(GridCopyMenu, "CopySelectedProductLinksMI", QStringLiteral("Copy SELECTED product links"));
    QAction* copyKeywords =
        menuItem(GridCopyMenu, "CopySelectedKeywordsMI", QStringLiteral("Copy SELECTED keywords"));
    QAction* moreData = MoreDataSubMenu ? MoreDataSubMenu->menuAction() : nullptr;
    GridPopup->insertMenu(moreData, GridCopyMenu);

    GridExportMenu = subMenu(GridPopup, "GridExportMenu", QStringLiteral("Export"));
    QAction* exportDownload = menuItem(GridExportMenu, "ExportDownloadMI",
                                       QStringLiteral("Download product(s) images && description"));
    QAction* exportShopify = menuItem(GridExportMenu, "CreateShopifyReviewsImportMI",
                                      QStringLiteral("Create Shopify product(s) reviews import file"));
    QAction* exportWoo = menuItem(GridExportMenu, "CreateWooReviewsImportMI",
                                  QStringLiteral("Create WooCommerce product(s) reviews import file"));

    SearchWebMenu = subMenu(GridPopup, "SearchWebMenu", QStringLiteral("Search web"));
    QList<QAction*> webItems;
    for (const char* caption :
         {"Google Search", "Bing Search", "-", "Google Shopping", "Amazon", "eBay", "Alibaba", "Wish"}) {
        if (QLatin1String(caption) == QLatin1String("-"))
            SearchWebMenu->addSeparator();
        else
            webItems << SearchWebMenu->addAction(QString::fromLatin1(caption));
    }
    ChangeMarkupMI = menuItem(GridPopup, "ChangeMarkupMI", QStringLiteral("Change mark up %"));
    QAction* autoFit = menuItem(GridPopup, "AutoFitColWidthsMI", QStringLiteral("Auto-fit column widths"));
    QAction* resetWidths = menuItem(GridPopup, "ResetColWidthsMI", QStringLiteral("Reset column widths"));
    GridDeleteMenu = subMenu(GridPopup, "GridDeleteMenu", QStringLiteral("Delete"));
    QAction* delSelected =
        menuItem(GridDeleteMenu, "DeleteSelectedRowsMI", QStringLiteral("Delete SELECTED row(s)"));
    QAction* delUnselected =
        menuItem(GridDeleteMenu, "DeleteUnselectedRowsMI", QStringLiteral("Delete UNSELECTED row(s)"));
    QAction* delHighlighted =
        menuItem(GridDeleteMenu, "DeleteHighlightedRowsMI", QStringLiteral("Delete HIGHLIGHTED row(s)"));
    GridDeleteMenu->addSeparator();
    QAction* dedup = menuItem(GridDeleteMenu, "RemoveDuplicatesMI", QStringLiteral("Remove Duplicates"));

    // ---- KGGridPopup ---------------------------------------------------------------------------
    QMenu* kgCopy = KGGridPopup->findChild<QMenu*>(QStringLiteral("KGGridCopyMenu"));
    QList<QAction*> kgCopyItems;
    if (kgCopy) {
        auto* rows = new QMenu(this);
        kgCopyItems << menuItem(rows, "KG_CopySelectedRowsMI",
                                QStringLiteral("Copy SELECTED rows to clipboard"))
                    << menuItem(rows, "KG_CopyAllRowsMI", QStringLiteral("Copy ALL rows to clipboard"))
                    << menuItem(rows, "KG_CopySelectedItemsMI",
                                QStringLiteral("Copy HIGHLIGHTED items to clipboard"));
        for (QAction* a : kgCopyItems) {
            rows->removeAction(a);
            a->setParent(kgCopy);
        }
        kgCopy->insertActions(kgCopy->actions().value(0), kgCopyItems);
        delete rows;
    }
    KGSearchMenu = subMenu(KGGridPopup, "KGSearchMenu", QStringLiteral("Search"));
    QList<QAction*> kgWebItems;
    for (const char* caption : {"Google trends", "Google Correlate", "Google Search", "Bing Search", "-",
                                "Google Shopping", "Amazon", "eBay", "AliExpress", "Alibaba", "Wish"}) {
        if (QLatin1String(caption) == QLatin1String("-"))
            KGSearchMenu->addSeparator();
        else
            kgWebItems << KGSearchMenu->addAction(QString::fromLatin1(caption));
    }
    QAction* kgAutoFit =
        menuItem(KGGridPopup, "KG_AutoFitColWidthsMI", QStringLiteral("Auto-fit column widths"));
    QAction* kgResetWidths =
        menuItem(KGGridPopup, "KG_ResetColWidthsMI", QStringLiteral("Reset column widths"));
    KGDeleteMenu = subMenu(KGGridPopup, "KGDeleteMenu", QStringLiteral("Delete"));
    QAction* kgDelSelected =
        menuItem(KGDeleteMenu, "KG_DeleteSelectedRowsMI", QStringLiteral("Delete SELECTED row(s)"));
    QAction* kgDelUnselected =
        menuItem(KGDeleteMenu, "KG_DeleteUnselectedRowsMI", QStringLiteral("Delete UNSELECTED row(s)"));
    QAction* kgDelHighlighted =
        menuItem(KGDeleteMenu, "KG_DeleteHighlightedRowsMI", QStringLiteral("Delete HIGHLIGHTED row(s)"));
    KGDeleteMenu->addSeparator();
    QAction* kgDedup = menuItem(KGDeleteMenu, "KG_RemoveDuplicatesMI", QStringLiteral("Remove duplicates"));

    // ---- Handlers ------------------------------------------------------------------------------
    // "Product details", "Extract product reviews/sales estimation history" and the download
    // export hand a row to their tools (bindProductTools, bindReviewAnalyzer).
    KSProductDetailsMI = ProductDetailsMI;
    KSExtractProductHistoryMI = ExtractProductHistoryMI;
    ExportSubMenu = GridExportMenu;
    DownloadProductMI = exportDownload;
    // The review-import builders take the ticked rows of the grid the menu was opened on.
    connect(exportShopify, &QAction::triggered, this,
            [exportShopify] { CreateShopifyReviewsImportMIClick(exportShopify); });
    connect(exportWoo, &QAction::triggered, this, [exportWoo] { CreateWooReviewsImportMIClick(exportWoo); });

    const auto onGrid = [this](QAction* item, void (TMainForm::*handler)(QAction*)) {
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    };
    const auto copyOf = [this](QAction* item, const char* ctype, const char* dtype) {
        connect(item, &QAction::triggered, this, [this, item, ctype, dtype] {
            DoGridCopyAction(GridView::popupComponent(item), QString::fromLatin1(ctype),
                             QString::fromLatin1(dtype));
        });
    };
    copyOf(copySelectedRows, "SELECTED", "ROWS");
    copyOf(copyAllRows, "ALL", "ROWS");
    copyOf(copyItems, "HIGHLIGHTED", "ITEMS");
    if (kgCopyItems.size() == 3) {
        copyOf(kgCopyItems[0], "SELECTED", "ROWS");
        copyOf(kgCopyItems[1], "ALL", "ROWS");
        copyOf(kgCopyItems[2], "HIGHLIGHTED", "ITEMS");
    }
    onGrid(copyLinks, &TMainForm::CopySelectedProductLinksMIClick);
    onGrid(copyKeywords, &TMainForm::CopySelectedKeywordsMIClick);
    for (QAction* a : webItems)
        onGrid(a, &TMainForm::SearchMIClick);
    for (QAction* a : kgWebItems)
        onGrid(a, &TMainForm::KG_SearchMIClick);
    onGrid(ChangeMarkupMI, &TMainForm::ChangeMarkupMIClick);
    for (QAction* a : {autoFit, kgAutoFit})
        onGrid(a, &TMainForm::AutoFitColWidthsMIClick);
    for (QAction* a : {resetWidths, kgResetWidths})
        onGrid(a, &TMainForm::ResetColWidthsMIClick);
    const QList<QPair<QAction*, QString>> deletes = {
        {delSelected, QStringLiteral("SELECTED")},       {delUnselected, QStringLiteral("UNSELECTED")},
        {delHighlighted, QStringLiteral("HIGHLIGHTED")}, {kgDelSelected, QStringLiteral("SELECTED")},
        {kgDelUnselected, QStringLiteral("UNSELECTED")}, {kgDelHighlighted, QStringLiteral("HIGHLIGHTED")}};
    for (const auto& [item, mode] : deletes)
        connect(item, &QAction::triggered, this, [this, item, mode] { DeleteRowsMIClick(item, mode); });
    for (QAction* a : {dedup, kgDedup})
        onGrid(a, &TMainForm::RemoveDuplicatesMIClick);
    connect(GridPopup, &QMenu::aboutToShow, this,
            [this] { GridPopupPopup(GridView::popupComponent(GridPopup)); });
}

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
    DeleteGridRows(*grid->grid(), KeyColumnTitle(grid->objectName()), mode);
    ApplyAutosaveRule(grid);
}

void TMainForm::RemoveDuplicatesMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!grid || refuseWhileLoading(grid) || grid->grid()->cellView(2, 1).isEmpty())
        return;
    const int keyCol = GetColIndex(*grid->grid(), KeyColumnTitle(grid->objectName()));
    if (keyCol < 0)
        return;
    RunReporter progress;
    progress.progressStart = [this](int maximum) { StartProgress(maximum); };
    progress.progress = [this](int value) { SetProgress(value); };
    progress.progressEnd = [this] { EndProgress(); };
    progress.status = [this](const QString& text) { StatusLabel2->setText(text); };
    // A stop request left by an earlier run must not cut this one short; one of a run still
    // going is left alone.
    const int keptAbort = myabort;
    myabort = 0;
    RemoveDuplicateRows(*grid->grid(), progress, keyCol, &ProgramRunControl());
    if (isRunning)
        myabort = keptAbort;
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
    const QList<QAction*> items = GridPopup->actions();
    for (QAction* a : items)
        a->setVisible(true);
    MoveSelectedFavsToGroupMI->setVisible(false);
    CopySelectedFavsToGroupMI->setVisible(false);
    if (grid && grid->objectName() == QLatin1String("FavsGrid")) {
        SendToFavoritesMI->setVisible(false);
        MoveSelectedFavsToGroupMI->setVisible(true);
        CopySelectedFavsToGroupMI->setVisible(true);
    }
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
    if (g.rowCount() == 2 && g.cellView(1, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("There is no data in the table"));
        return;
    }
    QLineEdit* box = TabItem4->ActiveMarkupBox();
    MarkUpForm->MarkupEdit->setText(TrimLowAscii(box->text()));
    MarkUpForm->exec();
    if (!MarkUpForm->doMarkup)
        return;
    const QString t = TrimLowAscii(MarkUpForm->MarkupEdit->text());
    box->setText(t);
    // The filter's entries stay as they are and decide again on the new figures.
    const bool filtered = grid->grid()->filterCount() > 0;
    ApplyMarkup(*grid->grid(), TextToNumberDef(t, 100));
    // The filter editor follows the grid whose figures changed.
    if (filtered && FilterForm) {
        FilterForm->SetFilterGrid();
        FilterForm->TheGrid = grid->grid();
        FilterForm->LoadFiltersToGrid();
    }
    ResetGrid(grid);
    ApplyAutosaveRule(grid);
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
