// The Best Sellers tab: its layout, the category tree's panel, the run that reads the best-selling
// products of the ticked categories into DataGrid, and the tab's buttons.
#include "ui/main/BestSellersTab.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/GridColumns.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "search/ResultRow.h"
#include "search/SearchAddresses.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPagesRun.h"
#include "ui/common/CheckGroupHelpers.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/search/BestSellersCategoryPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {
// Only the selected index leaves this file, handed by BestSellerNew to BestSellerAddress and
// ShipFromName, so the order of these entries decides what each index means to those functions;
// index 0 is the default the combo box starts on.
const QStringList kShipsFrom = {QStringLiteral("All"), QStringLiteral("China"),
                                QStringLiteral("United States"), QStringLiteral("Turkey")};

// The lines of the ticked nodes, in tree order (a node before its children).
QStringList tickedCategoryLines(QTreeWidget* tree)
{
    QStringList lines;
    // QTreeWidgetItemIterator walks the whole tree depth first, so a ticked parent and its ticked
    // children are all listed, parent first; partly checked nodes are left out, and an empty tree
    // or one with no ticks gives an empty list.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            lines << (*it)->text(0);
    return lines;
}
} // namespace

// The constructor only builds the widgets; the signals are connected later by bind(), whose
// handlers reach the main window through m_hub.
BestSellersTab::BestSellersTab(TMainForm& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    setObjectName(QStringLiteral("TabItem2"));
    buildLayout();
}

void BestSellersTab::buildLayout()
{
    auto* tabRow = new QHBoxLayout(this);
    // The tab is one row: the fixed-width settings panel on the left, the grid column on the
    // right.
    tabRow->setContentsMargins(6, 6, 6, 6);

    // The panel keeps between 250 and 350 pixels.
    BSLeftLayout = panel(this, "BSLeftLayout");
    BSLeftLayout->setMinimumWidth(250);
    BSLeftLayout->setMaximumWidth(350);
    // Its own width, not what the grid's side leaves over: showing the search bar keeps it.
    BSLeftLayout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The left column stacks, top to bottom: category search, the tree, the counts, ship-from,
    // page range, mark-up and the Go button.
    auto* left = new QVBoxLayout(BSLeftLayout);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("Search categories by keyword:")));
    auto* catSearch = new QHBoxLayout;
    BSSearchCatsEdit = edit(BSLeftLayout, "BSSearchCatsEdit");
    BSSearchCatsBtn = button(BSLeftLayout, "BSSearchCatsBtn", QStringLiteral("Search"));
    BSReloadBtn = button(BSLeftLayout, "BSReloadBtn", QStringLiteral("Reload"));
    // Stretch 1 lets the keyword box take the row's spare width while the two buttons keep their
    // own size.
    catSearch->addWidget(BSSearchCatsEdit, 1);
    catSearch->addWidget(BSSearchCatsBtn);
    catSearch->addWidget(BSReloadBtn);
    left->addLayout(catSearch);

    // One column only: tickedCategoryLines reads the text of column 0 of each ticked node.
    BestSellerCatsTV = new QTreeWidget(BSLeftLayout);
    BestSellerCatsTV->setObjectName(QStringLiteral("BestSellerCatsTV"));
    BestSellerCatsTV->setColumnCount(1);
    BestSellerCatsTV->setHeaderLabels({QStringLiteral("Categories")});
    // Stretch 1 gives the tree all the spare height of the left column.
    left->addWidget(BestSellerCatsTV, 1);
    auto* counts = new QHBoxLayout;
    // Both counters start at 0; BestSellersCategoryPanel receives them in bind() and updates them
    // from then on.
    BSSelectedLabel = label(BSLeftLayout, "BSSelectedLabel", QStringLiteral("Selected: 0"));
    BSTotalLabel = label(BSLeftLayout, "BSTotalLabel", QStringLiteral("Total: 0"));
    counts->addWidget(BSSelectedLabel);
    counts->addStretch(1);
    counts->addWidget(BSTotalLabel);
    left->addLayout(counts);

    BSShipsFromCBX = comboBox(BSLeftLayout, "BSShipsFromCBX", kShipsFrom, 0);
    addLabelled(left, BSLeftLayout, QStringLiteral("Ship from country:"), BSShipsFromCBX);
    left->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("Page range:")));
    auto* pages = new QHBoxLayout;
    // The page range starts as 1 to 3; the texts are read as typed by CheckBestSellerInput and
    // ReadPageRange only when Go is pressed.
    BSPageStartEdit = edit(BSLeftLayout, "BSPageStartEdit", QStringLiteral("1"));
    BSPageEndEdit = edit(BSLeftLayout, "BSPageEndEdit", QStringLiteral("3"));
    pages->addWidget(BSPageStartEdit);
    pages->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("to")));
    pages->addWidget(BSPageEndEdit);
    left->addLayout(pages);
    BestSellersMarkupEdit = edit(BSLeftLayout, "BestSellersMarkupEdit", QStringLiteral("100"));
    addLabelled(left, BSLeftLayout, QStringLiteral("Mark up %:"), BestSellersMarkupEdit);
    BestSellerGoBtn = button(BSLeftLayout, "BestSellerGoBtn", QStringLiteral("Go"));
    left->addWidget(BestSellerGoBtn);
    tabRow->addWidget(BSLeftLayout);

    auto* right = new QVBoxLayout;
    BSTopLayout = panel(this, "BSTopLayout");
    auto* top = new QHBoxLayout(BSTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    // Its state is stored under SettingKey::BS_AutoSaveCB by BS_AutoSaveCBChange and read by
    // BestSellerNew at the start of each run.
    BS_AutoSaveCB = checkBox(BSTopLayout, "BS_AutoSaveCB", QStringLiteral("Autosave data"));
    top->addStretch(1);
    top->addWidget(BS_AutoSaveCB);
    right->addWidget(BSTopLayout);

    // DataGrid is the grid every Best Sellers run fills and every bottom button acts on; stretch 1
    // gives it the column's spare height.
    DataGrid = CreateResultGrid(this, QStringLiteral("DataGrid"));
    right->addWidget(DataGrid, 1);

    SearchLayout = panel(this, "SearchLayout");
    auto* search = new QHBoxLayout(SearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    InstantSearchEdit = edit(SearchLayout, "InstantSearchEdit");
    addLabelled(search, SearchLayout, QStringLiteral("Search in results:"), InstantSearchEdit);
    BSColsCCBX = new CheckGroupPicker(SearchLayout);
    BSColsCCBX->setObjectName(QStringLiteral("BSColsCCBX"));
    // The picker lists the titles PickerColumnTitles gives for InDataGrid; its ticks are written
    // to SoftIniFile whenever a group is picked.
    BSColsCCBX->setItems(PickerColumnTitles(InDataGrid));
    addLabelled(search, SearchLayout, QStringLiteral("Columns with text:"), BSColsCCBX);
    right->addWidget(SearchLayout);

    BSBottomLayout = panel(this, "BSBottomLayout");
    auto* bottom = new QHBoxLayout(BSBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    BSFileBtn = button(BSBottomLayout, "BSFileBtn", QStringLiteral("File"));
    BSSearchBtn = button(BSBottomLayout, "BSSearchBtn", QStringLiteral("Search"));
    BSMoreBtn = button(BSBottomLayout, "BSMoreBtn", QStringLiteral("More Data"));
    DataGridFiltersBtn = button(BSBottomLayout, "DataGridFiltersBtn", QStringLiteral("Filters"));
    BSClearFiltersBtn = button(BSBottomLayout, "BSClearFiltersBtn", QStringLiteral("Clear Filters"));
    BSPreviewBtn = button(BSBottomLayout, "BSPreviewBtn", QStringLiteral("Preview"));
    BSBrowserBtn = button(BSBottomLayout, "BSBrowserBtn", QStringLiteral("Browser"));
    BSClearGridBtn = button(BSBottomLayout, "BSClearGridBtn", QStringLiteral("Clear"));
    for (QPushButton* b : {BSFileBtn, BSSearchBtn, BSMoreBtn, DataGridFiltersBtn, BSClearFiltersBtn,
                           BSPreviewBtn, BSBrowserBtn})
        bottom->addWidget(b);
    // The stretch pushes Clear to the far right, away from the other buttons.
    bottom->addStretch(1);
    bottom->addWidget(BSClearGridBtn);
    right->addWidget(BSBottomLayout);

    // Stretch 1 gives the right column all the width the fixed-width left panel leaves.
    tabRow->addLayout(right, 1);
}

void BestSellersTab::bind()
{
    // The panel gets the tree's controls and callbacks, not the tab itself; each lambda captures
    // this and reaches m_hub only when the panel calls it.
    BestSellersCategoryControls c;
    c.BSLeftLayout = BSLeftLayout;
    c.BSSearchCatsEdit = BSSearchCatsEdit;
    c.BSSearchCatsBtn = BSSearchCatsBtn;
    c.BSReloadBtn = BSReloadBtn;
    c.BestSellerCatsTV = BestSellerCatsTV;
    c.BSSelectedLabel = BSSelectedLabel;
    c.BSTotalLabel = BSTotalLabel;
    // "Check all" and "Uncheck all" turn the tabs and the information and help buttons off.
    c.reporter.busy = [this](bool on) {
        m_hub.SetBusy(on, {m_hub.MainTabControl, m_hub.InfoBtn, m_hub.HelpBtn});
    };
    c.reporter.progressStart = [this](int maximum) { m_hub.StartProgress(maximum); };
    c.reporter.progress = [this](int value) { m_hub.SetProgress(value); };
    c.stopInUse = [this] { return m_hub.StopInUse(); };
    // The panel is parented to the tab and gets the category lines through a callback, so it reads
    // m_hub.CategoryLines() at the time it needs them.
    BSCategoryPanel = new BestSellersCategoryPanel(
        c, [this] { return m_hub.CategoryLines(); }, this);

    connect(BestSellerGoBtn, &QPushButton::clicked, this, &BestSellersTab::BestSellerNew);
    connect(BSFileBtn, &QPushButton::clicked, this, &BestSellersTab::BSFileBtnClick);
    connect(BSClearGridBtn, &QPushButton::clicked, this, &BestSellersTab::BSClearGridBtnClick);
    connect(BSSearchBtn, &QPushButton::clicked, this, &BestSellersTab::BSSearchBtnClick);
    connect(BSMoreBtn, &QPushButton::clicked, this, &BestSellersTab::BSMoreBtnClick);
    connect(DataGridFiltersBtn, &QPushButton::clicked, this, &BestSellersTab::DataGridFiltersBtnClick);
    connect(BSClearFiltersBtn, &QPushButton::clicked, this, [this] { m_hub.ClearFilters(DataGrid); });
    connect(BSPreviewBtn, &QPushButton::clicked, this, &BestSellersTab::BSPreviewBtnClick);
    // The browser is opened through a static call and uses nothing of this tab.
    connect(BSBrowserBtn, &QPushButton::clicked, this, [] { TMainForm::ShowScrapeBrowser(); });
    connect(BS_AutoSaveCB, &QCheckBox::toggled, this, &BestSellersTab::BS_AutoSaveCBChange);
    connect(InstantSearchEdit, &QLineEdit::textChanged, this,
            &BestSellersTab::InstantSearchEditChangeTracking);
    // Qt calls slots in the order they were connected, so the ticks are saved before the lambda
    // below searches again.
    connect(BSColsCCBX, &CheckGroupPicker::checkGroupSelected, this,
            &BestSellersTab::BSColsCCBXCheckGroupSelected);
    // A changed picker (its ticks are stored by the handler above) searches again.
    connect(BSColsCCBX, &CheckGroupPicker::checkGroupSelected, this, [this] {
        // A box holding only blanks or control characters is treated as empty, and no search runs;
        // a picker change searches at once with SearchPass::Now.
        if (!TrimLowAscii(InstantSearchEdit->text()).isEmpty())
            m_hub.runInstantSearch(DataGrid, InstantSearchEdit, BSColsCCBX, SearchPass::Now);
    });
}

void BestSellersTab::BestSellerNew()
{
    // The tree is read once, before the input check, so the count checked and the categories run
    // are the same list.
    const QStringList lines = tickedCategoryLines(BestSellerCatsTV);
    const QString warning =
        CheckBestSellerInput(int(lines.size()), BSPageStartEdit->text(), BSPageEndEdit->text());
    // The guard is declared here so SearchMayStart can fill it; it lives until the method returns
    // and so spans the whole RunSearchPages call.
    std::optional<RunGuard> guard;
    if (!m_hub.SearchMayStart(warning, guard))
        return;

    const int shipFrom = BSShipsFromCBX->currentIndex();
    const SearchPageRange range = ReadPageRange(BSPageStartEdit->text(), BSPageEndEdit->text());
    SearchPagesRun::Setup setup;
    setup.kind = SearchPagesRun::Kind::BestSellers;
    // One Category per ticked line, all sharing the same page range: two ticked lines with pages 1
    // to 3 give two categories, each asking addressOf for pages 1, 2 and 3.
    for (const QString& line : lines) {
        const BestSellerCategory category = BestSellerCategoryOf(line);
        SearchPagesRun::Category pages;
        pages.name = category.name;
        pages.pages.range = range;
        // category and shipFrom are captured by value, so the address lambda stays valid after the
        // loop ends and whatever the tree or combo box do during the run.
        pages.pages.addressOf = [category, shipFrom](int page) {
            return BestSellerAddress(category, shipFrom, page);
        };
        setup.categories << pages;
    }
    setup.shipFrom = ShipFromName(shipFrom);
    // The product ids already in DataGrid are taken once, at the start of the run.
    setup.presentIds = ProductIdsInGrid(*DataGrid->grid());
    setup.autosave = BS_AutoSaveCB->isChecked();
    setup.countries = Countries;

    // The tab's own mark-up box prices DataGrid, taken once for every row of the run.
    const QString markup = MarkupBoxFor(m_hub, DataGrid)->text();

    // An empty string from RunSearchPages means no error; anything else is shown once the top
    // panel is enabled again.
    const QString error = m_hub.RunSearchPages(setup, DataGrid, markup);
    // The top panel is enabled again after every run, whether or not it ended with an error.
    BSTopLayout->setEnabled(true);
    if (!error.isEmpty())
        ShowErrorMessage(error);
}

void BestSellersTab::BSFileBtnClick()
{
    // BSFilePopup belongs to the main window; it opens at the point MenuPopupPoint gives for the
    // File button.
    m_hub.BSFilePopup->popup(TMainForm::MenuPopupPoint(BSFileBtn));
}

void BestSellersTab::BS_SaveValues(const QString& filetype)
{
    m_hub.saveValues(DataGrid, filetype);
}

void BestSellersTab::BS_LoadProjectFileMIClick()
{
    m_hub.loadProjectFiles(DataGrid);
}

void BestSellersTab::BS_HTMLFileMIClick()
{
    // The report is offered under the fixed file name given here.
    m_hub.exportHtml(DataGrid, 1, QStringLiteral("bestsellers-report.html"));
}

void BestSellersTab::BSClearGridBtnClick()
{
    // The tab passes its own grid, search box, search bar, autosave switch and BestSellersFile, so
    // the main window's clear acts on this tab only.
    m_hub.clearTabGrid(DataGrid, false, InstantSearchEdit, SearchLayout, BS_AutoSaveCB, BestSellersFile);
}

void BestSellersTab::BSSearchBtnClick()
{
    // Toggles the search bar: a hidden bar is shown, a shown one hidden.
    SearchLayout->setVisible(SearchLayout->isHidden());
}

void BestSellersTab::BSMoreBtnClick()
{
    m_hub.openMoreDataPopup(BSMoreBtn);
}

void BestSellersTab::DataGridFiltersBtnClick()
{
    m_hub.openFiltersPopup(DataGridFiltersBtn);
}

void BestSellersTab::BSPreviewBtnClick()
{
    m_hub.previewGrid(DataGrid);
}

void BestSellersTab::InstantSearchEditChangeTracking()
{
    // Called on every edit with the default search pass, unlike the picker's lambda in bind(),
    // which asks for SearchPass::Now.
    m_hub.runInstantSearch(DataGrid, InstantSearchEdit, BSColsCCBX);
}

void BestSellersTab::BS_AutoSaveCBChange()
{
    TMainForm::StoreSwitch(SettingKey::BS_AutoSaveCB, BS_AutoSaveCB);
}

void BestSellersTab::BSColsCCBXCheckGroupSelected(int)
{
    // The picked index is not used: every tick of the picker is written to SoftIniFile.
    SaveCheckmarksToINI(BSColsCCBX, SoftIniFile);
}
