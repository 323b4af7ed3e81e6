// The toolbar's buttons, the pop-up menus that open below their buttons and the grids' own menus,
// each built from its table.
#include "ui/main/MainFrm.h"

#include "base/settings/Folders.h"
#include "maker/MessageBadges.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/GridView.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/MenuTable.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/shell/AboutFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// Builds the toolbar's Help and Tools pop-ups and the file menus of the keyword generator,
// best-sellers, search/favorites and manual-links tabs. Each menu comes from a MenuEntry table
// passed to BuildMenu. Each entry gives its object name, caption and click handler, and the
// address of the form member named in .keep. Handlers take the clicked QAction, and the helpers
// below adapt methods that do not need it.
void TMainForm::buildMenus()
{
    // A table's handler of a method that needs no item.
    const auto on = [this](void (TMainForm::*method)()) {
        // Captures the form and the member pointer. The clicked item is dropped, so the method
        // runs the same whichever menu or item led to it.
        return [this, method](QAction*) { (this->*method)(); };
    };
    // Wraps a plain function pointer with no object bound. Anything passed here, such as
    // &TMainForm::ShowScrapeBrowser, must be a free or static function, or the conversion to
    // void(*)() would not compile.
    const auto call = [](void (*command)()) { return [command](QAction*) { command(); }; };
    // One separator value is copied into every table below, because separators carry no name,
    // handler or kept member.
    const MenuEntry separator = MenuEntry::separator();

    // The same menu opens below HelpBtn and HelpBtn2, so both buttons offer identical items.
    HelpPopup = BuildMenu(this, "HelpPopup",
                          {
                              {.name = "HelpVideosMI",
                               .caption = QStringLiteral("Help Videos"),
                               .handler = on(&TMainForm::HelpVideosMIClick),
                               .keep = &HelpVideosMI},
                              {.name = "SoftwareUpdatesMI",
                               .caption = QStringLiteral("Download and Version Info"),
                               .handler = on(&TMainForm::SoftwareUpdatesMIClick),
                               .keep = &SoftwareUpdatesMI},
                              separator,
                              {.name = "ShowBrowserMI",
                               .caption = QStringLiteral("Show data extraction browser"),
                               .handler = call(&TMainForm::ShowScrapeBrowser),
                               .keep = &ShowBrowserMI},
                          });

    // Every item here goes through call, so these commands run as free functions and use nothing
    // of this form's state.
    ToolsPopup =
        BuildMenu(this, "ToolsPopup",
                  {
                      {.name = "ProductDetailsToolMI",
                       .caption = QStringLiteral("Product Details"),
                       .handler = call(&ProductDetailsToolMIClick),
                       .keep = &ProductDetailsToolMI},
                      {.name = "ProductSalesHistoryMI",
                       .caption = QStringLiteral("Extract product reviews/sales estimation history"),
                       .handler = call(&ProductSalesHistoryMIClick),
                       .keep = &ProductSalesHistoryMI},
                      separator,
                      {.name = "DownloadToolMI",
                       .caption = QStringLiteral("Download product(s) images and description"),
                       .handler = call(&DownloadToolMIClick),
                       .keep = &DownloadToolMI},
                      separator,
                      {.name = "ReviewsImportToolMI",
                       .caption = QStringLiteral("Create Shopify product(s) reviews import file"),
                       .handler = call(&ReviewsImportToolMIClick),
                       .keep = &ReviewsImportToolMI},
                      {.name = "WooReviewsImportToolMI",
                       .caption = QStringLiteral("Create WooCommerce product(s) reviews import file"),
                       .handler = call(&WooReviewsImportToolMIClick),
                       .keep = &WooReviewsImportToolMI},
                  });

    // The folder items every tab's file menu ends with.
    const auto folderItems = [&](const char* working, const char* install, const char* dataFolder,
                                 QAction** keepWorking, QAction** keepInstall, QAction** keepData) {
        // The names and kept members differ for each tab, so each file menu gets its own three
        // actions. Their handlers are shared, however: all tabs open the same working, install and
        // data folders through this form's methods.
        return QList<MenuEntry>{
            {.name = working,
             .caption = QStringLiteral("Open last working folder"),
             .handler = on(&TMainForm::OpenWorkingDir),
             .keep = keepWorking},
            {.name = install,
             .caption = QStringLiteral("Open install folder"),
             .handler = on(&TMainForm::OpenInstallFolderClick),
             .keep = keepInstall},
            {.name = dataFolder,
             .caption = QStringLiteral("Open data folder"),
             .handler = on(&TMainForm::OpenDataFolderClick),
             .keep = keepData},
        };
    };
    // The save items of a tab's file menu: save(filetype) with the tab's project extension, "csv", "txt".
    const auto saveItem = [](const char* name, const char* caption,
                             const std::function<void(const QString&)>& save, const char* filetype,
                             QAction** keep) {
        // The handler copies the save function but keeps only the filetype pointer, so filetype
        // must point to storage that outlives the menu. Each call here passes a string literal.
        // Example: saveItem("KG_SaveCSVMI", "Save to CSV", kgSave, "csv", &KG_SaveCSVMI) makes a
        // click call TabItem1->KG_SaveValues("csv").
        return MenuEntry{.name = name,
                         .caption = QString::fromLatin1(caption),
                         .handler = [save, filetype](QAction*) { save(QString::fromLatin1(filetype)); },
                         .keep = keep};
    };

    // Captures this rather than TabItem1, so TabItem1 is read when the item is clicked, not when
    // the menu is built.
    const auto kgSave = [this](const QString& filetype) { TabItem1->KG_SaveValues(filetype); };
    // The table is a QList so that operator+ can append the three folder items after its trailing
    // separator. The project file uses the "plkg" type, while CSV and TXT share the same save
    // routine.
    KGFilePopup = BuildMenu(
        this, "KGFilePopup",
        QList<MenuEntry>{
            saveItem("KG_SaveProjectFileMI", "Save to project file", kgSave, "plkg", &KG_SaveProjectFileMI),
            {.name = "MenuItem8",
             .caption = QStringLiteral("Load project file"),
             .handler = [this](QAction*) { TabItem1->MenuItem8Click(); },
             .keep = &MenuItem8},
            separator,
            saveItem("KG_SaveCSVMI", "Save to CSV", kgSave, "csv", &KG_SaveCSVMI),
            saveItem("KG_SaveTXTMI", "Save to TXT", kgSave, "txt", &KG_SaveTXTMI),
            separator,
        } + folderItems("KG_OpenWorkingMI", "KG_OpenInstallMI", "KG_OpenDataMI", &KG_OpenWorkingMI,
                        &KG_OpenInstallMI, &KG_OpenDataMI));

    // Same save pattern as the keyword generator, routed to TabItem2, with "plbs" as its project
    // file type.
    const auto bsSave = [this](const QString& filetype) { TabItem2->BS_SaveValues(filetype); };
    BSFilePopup = BuildMenu(
        this, "BSFilePopup",
        QList<MenuEntry>{
            saveItem("BS_SaveProjectFileMI", "Save to project file", bsSave, "plbs", &BS_SaveProjectFileMI),
            {.name = "BS_LoadProjectFileMI",
             .caption = QStringLiteral("Load project file"),
             .handler = [this](QAction*) { TabItem2->BS_LoadProjectFileMIClick(); },
             .keep = &BS_LoadProjectFileMI},
            separator,
            saveItem("BS_SaveCSVMI", "Save to CSV", bsSave, "csv", &BS_SaveCSVMI),
            saveItem("BS_SaveTXTMI", "Save to TXT", bsSave, "txt", &BS_SaveTXTMI),
            {.name = "BS_HTMLFileMI",
             .caption = QStringLiteral("Export to interactive HTML file"),
             .handler = [this](QAction*) { TabItem2->BS_HTMLFileMIClick(); },
             .keep = &BS_HTMLFileMI},
            separator,
        } + folderItems("BS_OpenWorkingMI", "BS_OpenInstallMI", "BS_OpenDataMI", &BS_OpenWorkingMI,
                        &BS_OpenInstallMI, &BS_OpenDataMI));

    // Product Search and Favorites share it: its commands act on the tab whose button opened it.
    const auto ksSave = [this](const QString& filetype) { KS_SaveValues(KSFilePopupGrid(), filetype); };
    // KSFilePopupGrid() is called on each click, not at build time, so the target grid follows the
    // button that last opened the menu. Loading and HTML export go through this form's own methods
    // rather than a tab object, and the project file type is "plpf".
    KSFilePopup = BuildMenu(
        this, "KSFilePopup",
        QList<MenuEntry>{
            saveItem("KS_SaveProjectFileMI", "Save to project file", ksSave, "plpf", &KS_SaveProjectFileMI),
            {.name = "KS_LoadProjectFileMI",
             .caption = QStringLiteral("Load project file"),
             .handler = on(&TMainForm::KS_LoadProjectFileMIClick),
             .keep = &KS_LoadProjectFileMI},
            separator,
            saveItem("KS_SaveCSVMI", "Save to CSV", ksSave, "csv", &KS_SaveCSVMI),
            saveItem("KS_SaveTXTMI", "Save to TXT", ksSave, "txt", &KS_SaveTXTMI),
            {.name = "KS_HTMLFileMI",
             .caption = QStringLiteral("Export to interactive HTML file"),
             .handler = on(&TMainForm::KS_HTMLFileMIClick),
             .keep = &KS_HTMLFileMI},
            separator,
        } + folderItems("KS_OpenWorkingMI", "KS_OpenInstallMI", "KS_OpenDataMI", &KS_OpenWorkingMI,
                        &KS_OpenInstallMI, &KS_OpenDataMI));

    // Unlike the other file menus, this one has no save helper and no data-folder item. Its two
    // folder items call TabItem4's own handlers instead of OpenWorkingDir and
    // OpenInstallFolderClick.
    ManualFilePopup =
        BuildMenu(this, "ManualFilePopup",
                  QList<MenuEntry>{
                      {.name = "SaveLinksToTXTMI",
                       .caption = QStringLiteral("Save product links to TXT file"),
                       .handler = [this](QAction*) { TabItem4->SaveLinksToTXTMIClick(); },
                       .keep = &SaveLinksToTXTMI},
                      {.name = "ImportLinksFromTXTMI",
                       .caption = QStringLiteral("Import product links from TXT file"),
                       .handler = [this](QAction*) { TabItem4->ImportLinksFromTXTMIClick(); },
                       .keep = &ImportLinksFromTXTMI},
                      {.name = "ImportLinksFromProjectFileMI",
                       .caption = QStringLiteral("Import product links from project file"),
                       .handler = [this](QAction*) { TabItem4->ImportLinksFromProjectFileMIClick(); },
                       .keep = &ImportLinksFromProjectFileMI},
                      separator,
                      {.name = "MenuItem63",
                       .caption = QStringLiteral("Open last working folder"),
                       .handler = [this](QAction*) { TabItem4->MenuItem63Click(); },
                       .keep = &MenuItem63},
                      {.name = "MenuItem64",
                       .caption = QStringLiteral("Open install folder"),
                       .handler = [this](QAction*) { TabItem4->MenuItem64Click(); },
                       .keep = &MenuItem64},
                  });
}

// Builds two context menus. GridPopup is shared by DataGrid, KSGrid and FavsGrid, and KGGridPopup
// belongs to KGGrid alone. Because one menu serves several grids, most handlers get the clicked
// QAction and find the grid it was opened on through GridView::popupComponent. That grid is found
// either here, in the copy helper, or inside the called method.
void TMainForm::buildGridMenus()
{
    // Handlers of the grid the menu was opened on: the clicked item tells it.
    const auto onItem = [this](void (TMainForm::*method)(QAction*)) {
        // Unlike on in buildMenus, this passes the clicked item through, so the method can tell
        // which grid the menu belongs to.
        return [this, method](QAction* item) { (this->*method)(item); };
    };
    // ctype picks which rows are copied and dtype whether whole rows or single items are copied.
    // Example: copyRows("HIGHLIGHTED", "ITEMS") calls DoGridCopyAction(grid, "HIGHLIGHTED",
    // "ITEMS") on the grid the menu was opened on.
    const auto copyRows = [this](const char* ctype, const char* dtype) {
        // The mode strings are captured as pointers, so they must outlive the menu. Every call
        // here passes a literal.
        return [this, ctype, dtype](QAction* item) {
            // Here the grid is found from the item before the call. The other handlers pass the
            // item on and leave the lookup to the method.
            DoGridCopyAction(GridView::popupComponent(item), QString::fromLatin1(ctype),
                             QString::fromLatin1(dtype));
        };
    };
    // DeleteRowsMIClick gets both the item, which tells it the grid, and a mode of "SELECTED",
    // "UNSELECTED" or "HIGHLIGHTED".
    const auto deleteRows = [this](const char* mode) {
        return [this, mode](QAction* item) { DeleteRowsMIClick(item, QString::fromLatin1(mode)); };
    };
    // Passes the row set to extract ("ALL", "NOT-EXTRACTED", "SELECTED" or "HIGHLIGHTED") together
    // with the item that names the grid.
    const auto moreData = [this](const char* dtype) {
        return [this, dtype](QAction* item) { PS_MoreDataItemClick(item, QString::fromLatin1(dtype)); };
    };
    // The web searches: one item per caption, "-" a separator.
    const auto searches = [](std::initializer_list<const char*> captions,
                             const std::function<void(QAction*)>& handler) {
        // Search entries have no name and no kept member. Every one shares the same handler, so
        // that handler must tell the searches apart from the item it receives.
        QList<MenuEntry> items;
        for (const char* caption : captions) {
            // Only the exact caption "-" becomes a separator. Example: the GridPopup list of 8
            // captions yields 7 search items with one separator after "Bing Search".
            items.append(QLatin1String(caption) == QLatin1String("-")
                             ? MenuEntry::separator()
                             : MenuEntry{.caption = QString::fromLatin1(caption), .handler = handler});
        }
        // Returned as a list so it can fill an entry's .subMenu directly.
        return items;
    };
    // Reused in several submenus of both grid menus below.
    const MenuEntry separator = MenuEntry::separator();
    // The names of the product grids. They limit "Send SELECTED to favorites" to DataGrid and
    // KSGrid, so it never appears on the favorites grid itself.
    const QStringList productGrids = {QStringLiteral("DataGrid"), QStringLiteral("KSGrid")};
    // The moving and copying of favorites to groups only appear on FavsGrid's menu.
    const QStringList favorites = {QStringLiteral("FavsGrid")};

    // The menu of DataGrid, KSGrid and FavsGrid. Items with grids show only on those grids' menus.
    GridPopup = BuildMenu(
        this, "GridPopup",
        {
            {.name = "ProductDetailsMI",
             .caption = QStringLiteral("Product details"),
             .handler = onItem(&TMainForm::ProductDetailsMIClick),
             .keep = &ProductDetailsMI},
            {.name = "KSExtractProductHistoryMI",
             .caption = QStringLiteral("Extract product reviews/sales estimation history"),
             .handler = [this](QAction*) { ExtractProductHistoryMIClick(); },
             .keep = &ExtractProductHistoryMI},
            {.name = "SendToFavoritesMI",
             .caption = QStringLiteral("Send SELECTED to favorites"),
             .handler = [this](QAction* item) { TabItem3->SendToFavoritesMIClick(item); },
             .keep = &SendToFavoritesMI,
             .grids = productGrids},
            {.name = "MoveSelectedFavsToGroupMI",
             .caption = QStringLiteral("Move SELECTED favorites to group(s)"),
             .handler = [this](QAction*) { TabItem3->ProcessFavs(QStringLiteral("MOVE")); },
             .keep = &MoveSelectedFavsToGroupMI,
             .grids = favorites},
            {.name = "CopySelectedFavsToGroupMI",
             .caption = QStringLiteral("Copy SELECTED favorites to group(s)"),
             .handler = [this](QAction*) { TabItem3->ProcessFavs(QStringLiteral("COPY")); },
             .keep = &CopySelectedFavsToGroupMI,
             .grids = favorites},
            {.name = "SendToKGToolMI",
             .caption = QStringLiteral("Send keywords to keyword generator tool"),
             .handler = [this](QAction*) { TabItem1->SendToKGToolMIClick(); },
             .keep = &SendToKGToolMI},
            {.caption = QStringLiteral("Checkboxes"),
             .subMenu = {{.name = "GridSelectChecksHighlightedMI",
                          .caption = QStringLiteral("SELECT checks for HIGHLIGHTED rows"),
                          .handler = onItem(&TMainForm::GridSelectChecksHighlightedMIClick)},
                         {.name = "GridUnSelectChecksHighlightedMI",
                          .caption = QStringLiteral("UNSELECT checks for HIGHLIGHTED rows"),
                          .handler = onItem(&TMainForm::GridUnSelectChecksHighlightedMIClick)},
                         separator,
                         {.name = "GridSelectChecksAllMI",
                          .caption = QStringLiteral("SELECT checks for ALL rows"),
                          .handler = onItem(&TMainForm::GridSelectChecksAllMIClick)},
                         {.name = "GridUnSelectChecksAllMI",
                          .caption = QStringLiteral("UNSELECT checks for ALL rows"),
                          .handler = onItem(&TMainForm::GridUnSelectChecksAllMIClick)}},
             .keepMenu = &GridChecksMenu},
            {.name = "GridCopyMenu",
             .caption = QStringLiteral("Copy"),
             .subMenu = {{.name = "GridCopySelectedRowsMI",
                          .caption = QStringLiteral("Copy SELECTED rows to clipboard"),
                          .handler = copyRows("SELECTED", "ROWS")},
                         {.name = "GridCopyAllRowsMI",
                          .caption = QStringLiteral("Copy ALL rows to clipboard"),
                          .handler = copyRows("ALL", "ROWS")},
                         {.name = "CopySelectedItemsMI",
                          .caption = QStringLiteral("Copy HIGHLIGHTED items to clipboard"),
                          .handler = copyRows("HIGHLIGHTED", "ITEMS")},
                         {.name = "CopySelectedProductLinksMI",
                          .caption = QStringLiteral("Copy SELECTED product links"),
                          .handler = onItem(&TMainForm::CopySelectedProductLinksMIClick)},
                         {.name = "CopySelectedKeywordsMI",
                          .caption = QStringLiteral("Copy SELECTED keywords"),
                          .handler = onItem(&TMainForm::CopySelectedKeywordsMIClick)}},
             .keepMenu = &GridCopyMenu},
            {.name = "MoreDataSubMenu",
             .caption = QStringLiteral("More data"),
             .subMenu = {{.name = "PS_ExtractAllRowsMI",
                          .caption = QStringLiteral("Extract data for all rows"),
                          .handler = moreData("ALL"),
                          .keep = &PS_ExtractAllRowsMI},
                         {.name = "PS_ExtractNotExtractedRowsMI",
                          .caption = QStringLiteral("Extract \"not-extracted\" data only"),
                          .handler = moreData("NOT-EXTRACTED"),
                          .keep = &PS_ExtractNotExtractedRowsMI},
                         {.name = "PS_ExtractSelectedRowsMI",
                          .caption = QStringLiteral("Extract data for SELECTED row(s)"),
                          .handler = moreData("SELECTED"),
                          .keep = &PS_ExtractSelectedRowsMI},
                         {.name = "PS_ExtractHighlightedRowsMI",
                          .caption = QStringLiteral("Extract data for HIGHLIGHTED row(s)"),
                          .handler = moreData("HIGHLIGHTED"),
                          .keep = &PS_ExtractHighlightedRowsMI}},
             .keepMenu = &MoreDataSubMenu},
            {.name = "GridExportMenu",
             .caption = QStringLiteral("Export"),
             .subMenu = {{.name = "ExportDownloadMI",
                          .caption = QStringLiteral("Download product(s) images && description"),
                          .handler = onItem(&TMainForm::DownloadProductMIClick),
                          .keep = &DownloadProductMI},
                         // The review-import builders take the ticked rows of the menu's grid.
                         {.name = "CreateShopifyReviewsImportMI",
                          .caption = QStringLiteral("Create Shopify product(s) reviews import file"),
                          .handler = [](QAction* item) { CreateShopifyReviewsImportMIClick(item); }},
                         {.name = "CreateWooReviewsImportMI",
                          .caption = QStringLiteral("Create WooCommerce product(s) reviews import file"),
                          .handler = [](QAction* item) { CreateWooReviewsImportMIClick(item); }}},
             .keepMenu = &GridExportMenu},
            {.caption = QStringLiteral("Filters"),
             .subMenu = {{.name = "ShowFiltersMI",
                          .caption = QStringLiteral("Show filters"),
                          .handler = onItem(&TMainForm::GridShowFiltersMIClick),
                          .keep = &ShowFiltersMI},
                         {.name = "LoadFilterFileMI",
                          .caption = QStringLiteral("Load filter file"),
                          .handler = onItem(&TMainForm::GridLoadFiltersMIClick),
                          .keep = &LoadFilterFileMI},
                         {.name = "DeleteFiltersMI",
                          .caption = QStringLiteral("Clear all filters"),
                          .handler = onItem(&TMainForm::DeleteFiltersMIClick),
                          .keep = &DeleteFiltersMI}},
             .keepMenu = &GridFiltersMenu},
            {.name = "SearchWebMenu",
             .caption = QStringLiteral("Search web"),
             .subMenu = searches({"Google Search", "Bing Search", "-", "Google Shopping", "Amazon", "eBay",
                                  "Alibaba", "Wish"},
                                 onItem(&TMainForm::SearchMIClick)),
             .keepMenu = &SearchWebMenu},
            {.name = "ChangeMarkupMI",
             .caption = QStringLiteral("Change mark up %"),
             .handler = onItem(&TMainForm::ChangeMarkupMIClick),
             .keep = &ChangeMarkupMI},
            {.name = "AutoFitColWidthsMI",
             .caption = QStringLiteral("Auto-fit column widths"),
             .handler = onItem(&TMainForm::AutoFitColWidthsMIClick)},
            {.name = "ResetColWidthsMI",
             .caption = QStringLiteral("Reset column widths"),
             .handler = onItem(&TMainForm::ResetColWidthsMIClick)},
            {.name = "GridDeleteMenu",
             .caption = QStringLiteral("Delete"),
             .subMenu = {{.name = "DeleteSelectedRowsMI",
                          .caption = QStringLiteral("Delete SELECTED row(s)"),
                          .handler = deleteRows("SELECTED")},
                         {.name = "DeleteUnselectedRowsMI",
                          .caption = QStringLiteral("Delete UNSELECTED row(s)"),
                          .handler = deleteRows("UNSELECTED")},
                         {.name = "DeleteHighlightedRowsMI",
                          .caption = QStringLiteral("Delete HIGHLIGHTED row(s)"),
                          .handler = deleteRows("HIGHLIGHTED")},
                         separator,
                         {.name = "RemoveDuplicatesMI",
                          .caption = QStringLiteral("Remove Duplicates"),
                          .handler = onItem(&TMainForm::RemoveDuplicatesMIClick)}},
             .keepMenu = &GridDeleteMenu},
        });
    // The product tools and the review analyzer find their items under these names too.
    KSProductDetailsMI = ProductDetailsMI;
    // These copy pointers that BuildMenu has just filled, so they must stay after the GridPopup
    // build. The entry named "KSExtractProductHistoryMI" is kept in ExtractProductHistoryMI, and
    // this line gives it its second name.
    KSExtractProductHistoryMI = ExtractProductHistoryMI;
    // ExportSubMenu and GridExportMenu then refer to the same submenu.
    ExportSubMenu = GridExportMenu;
    // All three grids share one menu object, so the state of its items must be set for the grid it
    // opens on each time it is shown.
    for (ResultGrid* grid : {DataGrid, KSGrid, FavsGrid})
        grid->setPopupMenu(GridPopup);
    // Runs just before GridPopup appears and passes GridPopupPopup the grid it is opening on.
    // Items can then be adjusted for that grid before the user sees them.
    connect(GridPopup, &QMenu::aboutToShow, this,
            [this] { GridPopupPopup(GridView::popupComponent(GridPopup)); });

    // KGGrid's menu.
    KGGridPopup = BuildMenu(
        this, "KGGridPopup",
        {
            {.name = "KG_SendToKeywordToolMI",
             .caption = QStringLiteral("Send to AliExpress keyword search tool"),
             .handler = [this](QAction*) { TabItem1->KG_SendToKeywordToolMIClick(); },
             .keep = &KG_SendToKeywordToolMI},
            {.name = "KG_SendToBingKeywordToolMI",
             .caption = QStringLiteral("Send to Bing keyword search tool"),
             .handler = [this](QAction*) { TabItem1->KG_SendToBingKeywordToolMIClick(); },
             .keep = &KG_SendToBingKeywordToolMI},
            {.caption = QStringLiteral("Checkboxes"),
             .subMenu = {{.name = "KG_GridSelectChecksHighlightedMI",
                          .caption = QStringLiteral("SELECT checks for HIGHLIGHTED rows"),
                          .handler = onItem(&TMainForm::GridSelectChecksHighlightedMIClick)},
                         {.name = "KG_GridUnSelectChecksHighlightedMI",
                          .caption = QStringLiteral("UNSELECT checks for HIGHLIGHTED rows"),
                          .handler = onItem(&TMainForm::GridUnSelectChecksHighlightedMIClick)},
                         separator,
                         {.name = "KG_GridSelectChecksAllMI",
                          .caption = QStringLiteral("SELECT checks for ALL rows"),
                          .handler = onItem(&TMainForm::GridSelectChecksAllMIClick)},
                         {.name = "KG_GridUnSelectChecksAllMI",
                          .caption = QStringLiteral("UNSELECT checks for ALL rows"),
                          .handler = onItem(&TMainForm::GridUnSelectChecksAllMIClick)}},
             .keepMenu = &KGChecksMenu},
            {.caption = QStringLiteral("Filters"),
             .subMenu = {{.name = "KG__ShowFiltersMI",
                          .caption = QStringLiteral("Show filters"),
                          .handler = onItem(&TMainForm::GridShowFiltersMIClick),
                          .keep = &KG__ShowFiltersMI},
                         {.name = "KG_LoadFilterFileMI",
                          .caption = QStringLiteral("Load filter file"),
                          .handler = onItem(&TMainForm::GridLoadFiltersMIClick),
                          .keep = &KG_LoadFilterFileMI},
                         {.name = "KG_DeleteFiltersMI",
                          .caption = QStringLiteral("Clear all filters"),
                          .handler = onItem(&TMainForm::DeleteFiltersMIClick),
                          .keep = &KG_DeleteFiltersMI}},
             .keepMenu = &KGFiltersMenu},
            {.name = "KGGridCopyMenu",
             .caption = QStringLiteral("Copy"),
             .subMenu = {{.name = "KG_CopySelectedRowsMI",
                          .caption = QStringLiteral("Copy SELECTED rows to clipboard"),
                          .handler = copyRows("SELECTED", "ROWS")},
                         {.name = "KG_CopyAllRowsMI",
                          .caption = QStringLiteral("Copy ALL rows to clipboard"),
                          .handler = copyRows("ALL", "ROWS")},
                         {.name = "KG_CopySelectedItemsMI",
                          .caption = QStringLiteral("Copy HIGHLIGHTED items to clipboard"),
                          .handler = copyRows("HIGHLIGHTED", "ITEMS")},
                         {.name = "KG_CopySelectedKeywordsMI",
                          .caption = QStringLiteral("Copy SELECTED keywords to clipboard"),
                          .handler = [this](QAction*) { TabItem1->KG_CopySelectedKeywordsMIClick(); },
                          .keep = &KG_CopySelectedKeywordsMI},
                         {.name = "KG_CopyAllKeywordsMI",
                          .caption = QStringLiteral("Copy ALL keywords to clipboard"),
                          .handler = [this](QAction*) { TabItem1->KG_CopyAllKeywordsMIClick(); },
                          .keep = &KG_CopyAllKeywordsMI}}},
            {.name = "KGSearchMenu",
             .caption = QStringLiteral("Search"),
             .subMenu = searches({"Google trends", "Google Correlate", "Google Search", "Bing Search", "-",
                                  "Google Shopping", "Amazon", "eBay", "AliExpress", "Alibaba", "Wish"},
                                 onItem(&TMainForm::KG_SearchMIClick)),
             .keepMenu = &KGSearchMenu},
            {.name = "KG_AutoFitColWidthsMI",
             .caption = QStringLiteral("Auto-fit column widths"),
             .handler = onItem(&TMainForm::AutoFitColWidthsMIClick)},
            {.name = "KG_ResetColWidthsMI",
             .caption = QStringLiteral("Reset column widths"),
             .handler = onItem(&TMainForm::ResetColWidthsMIClick)},
            {.name = "KGDeleteMenu",
             .caption = QStringLiteral("Delete"),
             .subMenu = {{.name = "KG_DeleteSelectedRowsMI",
                          .caption = QStringLiteral("Delete SELECTED row(s)"),
                          .handler = deleteRows("SELECTED")},
                         {.name = "KG_DeleteUnselectedRowsMI",
                          .caption = QStringLiteral("Delete UNSELECTED row(s)"),
                          .handler = deleteRows("UNSELECTED")},
                         {.name = "KG_DeleteHighlightedRowsMI",
                          .caption = QStringLiteral("Delete HIGHLIGHTED row(s)"),
                          .handler = deleteRows("HIGHLIGHTED")},
                         separator,
                         {.name = "KG_RemoveDuplicatesMI",
                          .caption = QStringLiteral("Remove duplicates"),
                          .handler = onItem(&TMainForm::RemoveDuplicatesMIClick)}},
             .keepMenu = &KGDeleteMenu},
        });
    // KGGrid gets a separate menu because its items call TabItem1's keyword commands. It still
    // reuses the form's generic checkbox, filter, copy, column and delete handlers.
    KGGrid->setPopupMenu(KGGridPopup);
}

// Wires the toolbar buttons and timers to their handlers and keeps the messages badge in step with
// MessageBadges. It also routes AbortBtn's events through this form's event filter.
void TMainForm::bindHandlers()
{
    connect(CloseBtn, &QToolButton::clicked, this, &TMainForm::CloseBtnClick);
    connect(InfoBtn, &QToolButton::clicked, this, &TMainForm::InfoBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(MessagesBtn, &QToolButton::clicked, this, &TMainForm::MessagesBtnClick);
    // A click on the badge does the same as the messages button.
    connect(TMSFMXBadge1, &QToolButton::clicked, this, &TMainForm::TMSFMXBadge1Click);
    connect(ToolsBtn, &QToolButton::clicked, this, &TMainForm::ToolsBtnClick);
    connect(AbortBtn, &QToolButton::clicked, this, &TMainForm::AbortBtnClick);
    // AbortBtn's events pass through this form's eventFilter before the button handles them.
    AbortBtn->installEventFilter(this);
    connect(HelpBtn2, &QToolButton::clicked, this, &TMainForm::HelpBtn2Click);

    // The badge shows what the messages window counts.
    const MessageBadges& badges = MessageBadges::instance();
    // Copies the current text and visibility first. Without this, the badge would keep its default
    // look until the first changed signal.
    TMSFMXBadge1->setText(badges.text());
    TMSFMXBadge1->setVisible(badges.isVisible());
    // From then on, each changed signal updates the badge with the text and visibility that
    // MessageBadges sends.
    connect(&badges, &MessageBadges::changed, this, [this](const QString& text, bool visible) {
        TMSFMXBadge1->setText(text);
        TMSFMXBadge1->setVisible(visible);
    });

    // Each timer's handler below stops it on its first timeout, so these act as one-shot delays.
    connect(HintTimer, &QTimer::timeout, this, &TMainForm::HintTimerTimer);
    connect(BrowserTimer, &QTimer::timeout, this, &TMainForm::BrowserTimerTimer);
    connect(DCheckTimer, &QTimer::timeout, this, &TMainForm::DCheckTimerTimer);
}

// Returns the global position of the button's bottom-left corner, so a menu shown there opens just
// below the button. Example: a 24-pixel-high button whose top-left is at global (100, 50) gives
// (100, 74).
QPoint TMainForm::MenuPopupPoint(const QWidget* button)
{
    return button->mapToGlobal(QPoint(0, button->height()));
}

void TMainForm::ShowScrapeBrowser()
{
    // Does nothing when no browser form exists.
    if (ScrapeBrowserForm)
        ScrapeBrowserForm->ShowAndBringToFront();
}

void TMainForm::InfoBtnClick()
{
    // Opens the about dialog modally and returns only when it is closed. Does nothing when no such
    // form exists.
    if (AboutForm)
        AboutForm->exec();
}

void TMainForm::MessagesBtnClick()
{
    // Opens the messages window modally. Does nothing when no such form exists.
    if (TessaryMessagesForm)
        TessaryMessagesForm->exec();
}

void TMainForm::TMSFMXBadge1Click()
{
    // Shares the messages button's path, so both open the same window.
    MessagesBtnClick();
}

void TMainForm::HelpBtnClick()
{
    // popup() does not block. The menu opens below HelpBtn, and the chosen item's handler runs
    // later.
    HelpPopup->popup(MenuPopupPoint(HelpBtn));
}

void TMainForm::HelpBtn2Click()
{
    // Same menu as HelpBtnClick, positioned below the second help button.
    HelpPopup->popup(MenuPopupPoint(HelpBtn2));
}

void TMainForm::ToolsBtnClick()
{
    // Opens the tools menu below its button without blocking.
    ToolsPopup->popup(MenuPopupPoint(ToolsBtn));
}

void TMainForm::OpenDataFolderClick()
{
    // Opens DataDir, the folder the "Open data folder" items of every tab's file menu lead to.
    OpenDataFolder(DataDir);
}

void TMainForm::OpenInstallFolderClick()
{
    // CurDir is what the "Open install folder" items open.
    ShellOpen(CurDir);
}

void TMainForm::HintTimerTimer()
{
    // Stopping first makes the timer fire once. A hint put in StatusLabel3 therefore stays for one
    // timer interval and is then cleared.
    HintTimer->stop();
    StatusLabel3->clear();
}

void TMainForm::BrowserTimerTimer()
{
    // A timeout does nothing here beyond stopping the timer, so BrowserTimer fires at most once
    // per start.
    BrowserTimer->stop();
}
