// The Product Search tab: its layout with the AliExpress, Bing and Manual Input sub-tabs, the
// keyword search and the older search beside it, the web search, the manual links list and its
// run, and the tab's buttons.
#include "ui/main/ProductSearchTab.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/GridColumns.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/PageFetchers.h"
#include "grids/FileCommands.h"
#include "grids/ManualLinks.h"
#include "maker/RemoteData.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "platform/gui/CheckGroupPicker.h"
#include "search/CategoryList.h"
#include "search/ManualLinksRun.h"
#include "search/OlderSearchRow.h"
#include "search/OlderSearchRun.h"
#include "search/ProductPageParser.h"
#include "search/ResultRow.h"
#include "search/SearchAddresses.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPagesRun.h"
#include "search/WebSearchRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/browser/ScrapeBrowserPageSource.h"
#include "ui/common/CheckGroupHelpers.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/common/FormBuilder.h"
#include "ui/grids/ExtractInputFrm.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/search/CatFrm.h"
#include "ui/search/CategoryBoxOpener.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {
// Builds a form inside a vertical column on page. WrapAllRows puts each caption above its field.
// Field widgets that are not fixed size stretch to the form's width.
QFormLayout* formOf(QWidget* page)
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    return form;
}

// Lays two widgets side by side with no margins. A caption goes between them only when between is
// non-empty, e.g. the page range row reads start, "to", end.
QWidget* pairRow(QWidget* parent, QWidget* first, const QString& between, QWidget* second)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    if (!between.isEmpty())
        row->addWidget(new QLabel(between, holder));
    row->addWidget(second);
    return holder;
}

// Passes the key code of every key released in the watched widget.
class KeyReleaseHook : public QObject {
public:
    // Parented to the watched object, so the hook is deleted with it. It installs itself as that
    // object's event filter.
    KeyReleaseHook(QObject* watched, std::function<void(int)> onRelease)
        : QObject(watched), m_onRelease(std::move(onRelease))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat releases are skipped, so a held key reports once, on its real release.
            if (!key->isAutoRepeat())
                m_onRelease(key->key());
        }
        // Never consumes the event: the watched widget still receives every key.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_onRelease;
};

// The pages of the range, their search addresses built from the AliExpress sub-tab's filters as
// the run reaches them.
SearchPageList keywordSearchPages(const ProductSearchTab& f)
{
    KeywordSearchFilters filters;
    filters.phrase = f.SearchEdit->text();
    // The "All" item sends an empty category id. Any other item takes its id from the category
    // line kept with the box's item.
    filters.categoryId = f.KSCategoriesCBX->currentText() == QLatin1String("All")
                             ? QString()
                             : CategoryIdOf(f.KSCategoryLine());
    filters.sortIndex = f.SortByCBX->currentIndex();
    filters.withDiscount = f.SearchDiscountCB->isChecked();
    filters.choiceDelivery = f.SearchChoiceCB->isChecked();
    filters.freeShipping = f.SearchFreeShippingCB->isChecked();
    filters.shipFromIndex = f.ShipsFromCBX->currentIndex();
    filters.minPrice = f.MinPriceEdit->text();
    filters.maxPrice = f.MaxPriceEdit->text();
    SearchPageList pages;
    // The range is read from the two edits' text when the run is set up.
    pages.range = ReadPageRange(f.PageStartEdit->text(), f.PageEndEdit->text());
    // The lambda holds a copy of filters, so edits made in the sub-tab after this point do not
    // reach the run. Each page's address is built only when the run asks for that page number.
    pages.addressOf = [filters](int page) { return KeywordSearchAddress(filters, page); };
    return pages;
}

// The last of a run's end steps: the error that ended it, shown once the window is idle again.
void showRunError(const QString& error)
{
    // An empty error means the run ended without one, so nothing is shown.
    if (!error.isEmpty())
        ShowErrorMessage(error);
}
} // namespace

ProductSearchTab::ProductSearchTab(TMainForm& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    setObjectName(QStringLiteral("TabItem4"));
    buildLayout();
}

void ProductSearchTab::buildLayout()
{
    auto* tabRow = new QHBoxLayout(this);
    tabRow->setContentsMargins(6, 6, 6, 6);

    // The left panel is fixed horizontally, so any extra window width goes to the grid side on the
    // right.
    KSLeftLayout = panel(this, "KSLeftLayout");
    // At least its designed width, wider where its captions need it in the font in use.
    KSLeftLayout->setMinimumWidth(290);
    KSLeftLayout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* left = new QVBoxLayout(KSLeftLayout);
    left->setContentsMargins(0, 0, 0, 0);
    KeywordSearchTab = new QTabWidget(KSLeftLayout);
    KeywordSearchTab->setObjectName(QStringLiteral("KeywordSearchTab"));
    AliExpressTab = panel(KeywordSearchTab, "AliExpressTab");
    BingTab = panel(KeywordSearchTab, "BingTab");
    ManualTab = panel(KeywordSearchTab, "ManualTab");
    KeywordSearchTab->addTab(AliExpressTab, QStringLiteral("AliExpress"));
    KeywordSearchTab->addTab(BingTab, QStringLiteral("Bing"));
    KeywordSearchTab->addTab(ManualTab, QStringLiteral("Manual Input"));
    left->addWidget(KeywordSearchTab);
    // Each builder fills the panel created for it just above, so these calls must come after the
    // three panels exist.
    buildAliExpressSubTab();
    buildBingSubTab();
    buildManualSubTab();
    tabRow->addWidget(KSLeftLayout);

    auto* right = new QVBoxLayout;
    KSTopLayout = panel(this, "KSTopLayout");
    auto* top = new QHBoxLayout(KSTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    KS_AutoSaveCB = checkBox(KSTopLayout, "KS_AutoSaveCB", QStringLiteral("Autosave data"));
    top->addStretch(1);
    top->addWidget(KS_AutoSaveCB);
    right->addWidget(KSTopLayout);

    // Stretch factor 1 gives the grid all the spare height of the right column.
    KSGrid = CreateResultGrid(this, QStringLiteral("KSGrid"));
    right->addWidget(KSGrid, 1);

    KSSearchLayout = panel(this, "KSSearchLayout");
    auto* search = new QHBoxLayout(KSSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    KSInstantSearchEdit = edit(KSSearchLayout, "KSInstantSearchEdit");
    addLabelled(search, KSSearchLayout, QStringLiteral("Search in results:"), KSInstantSearchEdit);
    KSColsCCBX = new CheckGroupPicker(KSSearchLayout);
    KSColsCCBX->setObjectName(QStringLiteral("KSColsCCBX"));
    KSColsCCBX->setItems(PickerColumnTitles(InKSGrid));
    addLabelled(search, KSSearchLayout, QStringLiteral("Columns with text:"), KSColsCCBX);
    right->addWidget(KSSearchLayout);

    KSBottomLayout = panel(this, "KSBottomLayout");
    auto* bottom = new QHBoxLayout(KSBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    // Eight buttons beside the left panel: closer together, so the window's minimum width holds them.
    bottom->setSpacing(4);
    Button1 = button(KSBottomLayout, "Button1", QStringLiteral("File"));
    KSSearchBtn = button(KSBottomLayout, "KSSearchBtn", QStringLiteral("Search"));
    KSMoreBtn = button(KSBottomLayout, "KSMoreBtn", QStringLiteral("More Data"));
    KSFiltersBtn = button(KSBottomLayout, "KSFiltersBtn", QStringLiteral("Filters"));
    KSClearFilters = button(KSBottomLayout, "KSClearFilters", QStringLiteral("Clear Filters"));
    KSPreviewBtn = button(KSBottomLayout, "KSPreviewBtn", QStringLiteral("Preview"));
    KSBrowserBtn = button(KSBottomLayout, "KSBrowserBtn", QStringLiteral("Browser"));
    KSClearBtn = button(KSBottomLayout, "KSClearBtn", QStringLiteral("Clear"));
    // KSClearBtn is left out of this loop and added after the stretch, so it sits apart at the far
    // right.
    for (QPushButton* b :
         {Button1, KSSearchBtn, KSMoreBtn, KSFiltersBtn, KSClearFilters, KSPreviewBtn, KSBrowserBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(KSClearBtn);
    right->addWidget(KSBottomLayout);

    tabRow->addLayout(right, 1);
}

void ProductSearchTab::buildAliExpressSubTab()
{
    QWidget* page = AliExpressTab;
    QFormLayout* form = formOf(page);
    SearchEdit = edit(page, "SearchEdit");
    SearchEdit->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Search phrase:"), SearchEdit);
    // The box starts with only "All"; other items come from the category picker.
    KSCategoriesCBX = comboBox(page, "KSCategoriesCBX", {QStringLiteral("All")});
    form->addRow(QStringLiteral("Category:"), KSCategoriesCBX);
    // The current index, not the text, goes to ShipFromName and the filters, so this item order
    // carries meaning.
    ShipsFromCBX = comboBox(page, "ShipsFromCBX",
                            {QStringLiteral("All"), QStringLiteral("China"), QStringLiteral("United States"),
                             QStringLiteral("Turkey")},
                            0);
    form->addRow(QStringLiteral("Ship from country:"), ShipsFromCBX);
    MinPriceEdit = edit(page, "MinPriceEdit");
    MaxPriceEdit = edit(page, "MaxPriceEdit");
    auto* prices = new QWidget(page);
    auto* priceRow = new QHBoxLayout(prices);
    priceRow->setContentsMargins(0, 0, 0, 0);
    addLabelled(priceRow, prices, QStringLiteral("Min price:"), MinPriceEdit);
    addLabelled(priceRow, prices, QStringLiteral("Max price:"), MaxPriceEdit);
    form->addRow(prices);
    // Starts on index 1, "Orders". The index goes into filters.sortIndex, so the item order
    // matters.
    SortByCBX = comboBox(page, "SortByCBX",
                         {QStringLiteral("Best match"), QStringLiteral("Orders"),
                          QStringLiteral("Price ascending"), QStringLiteral("Price descending")},
                         1);
    form->addRow(QStringLiteral("Sort by:"), SortByCBX);
    // The page range defaults to pages 1 to 3.
    PageStartEdit = edit(page, "PageStartEdit", QStringLiteral("1"));
    PageEndEdit = edit(page, "PageEndEdit", QStringLiteral("3"));
    form->addRow(QStringLiteral("Page range:"),
                 pairRow(page, PageStartEdit, QStringLiteral("to"), PageEndEdit));
    AliMarkupEdit = edit(page, "AliMarkupEdit", QStringLiteral("100"));
    form->addRow(QStringLiteral("Mark up %:"), AliMarkupEdit);
    SearchDiscountCB = checkBox(page, "SearchDiscountCB", QStringLiteral("Items with discount"));
    SearchChoiceCB = checkBox(page, "SearchChoiceCB", QStringLiteral("Choice delivery"));
    SearchFreeShippingCB = checkBox(page, "SearchFreeShippingCB", QStringLiteral("Free shipping"));
    form->addRow(SearchDiscountCB);
    form->addRow(SearchChoiceCB);
    form->addRow(SearchFreeShippingCB);
    AliGoBtn = button(page, "AliGoBtn", QStringLiteral("Search"));
    form->addRow(AliGoBtn);
}

void ProductSearchTab::buildBingSubTab()
{
    QWidget* page = BingTab;
    QFormLayout* form = formOf(page);
    BingSearchEdit = edit(page, "BingSearchEdit");
    BingSearchEdit->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Search phrase:"), BingSearchEdit);
    QStringList pages;
    // Items "1" to "10". Index 2 selects "3", and BingSearch2 turns the current text into the page
    // count.
    for (int i = 1; i <= 10; ++i)
        pages << QString::number(i);
    BingMaxPagesCBX = comboBox(page, "BingMaxPagesCBX", pages, 2);
    form->addRow(QStringLiteral("Max bing pages:"), BingMaxPagesCBX);
    BingMarkupEdit = edit(page, "BingMarkupEdit", QStringLiteral("100"));
    form->addRow(QStringLiteral("Mark up %:"), BingMarkupEdit);
    BingSearchBtn = button(page, "BingSearchBtn", QStringLiteral("Search"));
    form->addRow(BingSearchBtn);
}

void ProductSearchTab::buildManualSubTab()
{
    QWidget* page = ManualTab;
    auto* column = new QVBoxLayout(page);
    QLabel* caption = label(page, nullptr, QStringLiteral("AliExpress product links or IDs (one per line):"));
    // Wraps where the narrow left panel of the window's minimum width has no room for it.
    caption->setWordWrap(true);
    column->addWidget(caption);
    ProductsMemo = memo(page, "ProductsMemo");
    // No wrapping, so each entry of the memo stays on one visible line however long it is.
    ProductsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(ProductsMemo, 1);
    auto* tools = new QHBoxLayout;
    ManualTotalLabel = label(page, "ManualTotalLabel", QStringLiteral("Total: 0"));
    InputBtn = button(page, "InputBtn", QStringLiteral("Content"));
    FileProductsMemoBtn = button(page, "FileProductsMemoBtn", QStringLiteral("File"));
    ClearProductsMemoBtn = button(page, "ClearProductsMemoBtn", QStringLiteral("Clear"));
    tools->addWidget(ManualTotalLabel, 1);
    tools->addWidget(InputBtn);
    tools->addWidget(FileProductsMemoBtn);
    tools->addWidget(ClearProductsMemoBtn);
    column->addLayout(tools);
    ManualMarkupEdit = edit(page, "ManualMarkupEdit", QStringLiteral("100"));
    auto* markup = new QHBoxLayout;
    addLabelled(markup, page, QStringLiteral("Mark up %:"), ManualMarkupEdit);
    column->addLayout(markup);
    ManualInputBtn = button(page, "ManualInputBtn", QStringLiteral("Extract Data"));
    column->addWidget(ManualInputBtn);
}

void ProductSearchTab::bind()
{
    connect(AliGoBtn, &QPushButton::clicked, this, &ProductSearchTab::AliSearchNew2);
    // The AliExpress phrase starts its search on a key release, through the hook.
    new KeyReleaseHook(SearchEdit, [this](int key) { SearchEditKeyUp(key); });
    // The line the picker chose for this tab is kept with the box's item, so the search takes the
    // id of the category the box shows, even after the Keyword Generator tab's picker chose another.
    KeepPickedCategoryLines(KSCategoriesCBX, QStringLiteral("KS"));
    new CategoryBoxOpener(KSCategoriesCBX, [this] { KSCategoriesCBXClick(); });

    connect(BingSearchBtn, &QPushButton::clicked, this, &ProductSearchTab::BingSearch2);
    // returnPressed is passed on as Key_Return, which BingSearchEditKeyUp turns into a click of
    // the Search button.
    connect(BingSearchEdit, &QLineEdit::returnPressed, this, [this] { BingSearchEditKeyUp(Qt::Key_Return); });

    connect(ManualInputBtn, &QPushButton::clicked, this, &ProductSearchTab::ManualInputNew);
    connect(ProductsMemo, &QPlainTextEdit::textChanged, this, &ProductSearchTab::ShowTotalManual);
    connect(InputBtn, &QPushButton::clicked, this, &ProductSearchTab::InputBtnClick);
    connect(FileProductsMemoBtn, &QPushButton::clicked, this, &ProductSearchTab::FileProductsMemoBtnClick);
    connect(ClearProductsMemoBtn, &QPushButton::clicked, this, &ProductSearchTab::ClearProductsMemoBtnClick);
    // Run once here so the label matches any text the memo already holds before its first change.
    ShowTotalManual();

    connect(Button1, &QPushButton::clicked, this, &ProductSearchTab::Button1Click);
    connect(KSClearBtn, &QPushButton::clicked, this, &ProductSearchTab::KSClearBtnClick);
    connect(KSSearchBtn, &QPushButton::clicked, this, &ProductSearchTab::KSSearchBtnClick);
    connect(KSMoreBtn, &QPushButton::clicked, this, &ProductSearchTab::KSMoreBtnClick);
    connect(KSFiltersBtn, &QPushButton::clicked, this, &ProductSearchTab::KSFiltersBtnClick);
    // Clears the filters of this tab's grid only.
    connect(KSClearFilters, &QPushButton::clicked, this, [this] { m_hub.ClearFilters(KSGrid); });
    connect(KSPreviewBtn, &QPushButton::clicked, this, &ProductSearchTab::KSPreviewBtnClick);
    connect(KSBrowserBtn, &QPushButton::clicked, this, [] { TMainForm::ShowScrapeBrowser(); });
    connect(KS_AutoSaveCB, &QCheckBox::toggled, this, &ProductSearchTab::KS_AutoSaveCBChange);
    connect(KSInstantSearchEdit, &QLineEdit::textChanged, this,
            &ProductSearchTab::KSInstantSearchEditChangeTracking);
    connect(KSColsCCBX, &CheckGroupPicker::checkGroupSelected, this,
            &ProductSearchTab::KSColsCCBXCheckGroupSelected);
    // A changed picker (its ticks are stored by the handler above) searches again.
    connect(KSColsCCBX, &CheckGroupPicker::checkGroupSelected, this, [this] {
        // Runs only when the search box holds text after trimming; an empty box leaves the grid as
        // it is.
        if (!TrimLowAscii(KSInstantSearchEdit->text()).isEmpty())
            m_hub.runInstantSearch(KSGrid, KSInstantSearchEdit, KSColsCCBX, SearchPass::Now);
    });
}

void ProductSearchTab::KSCategoriesCBXClick()
{
    ShowCategoryPicker(QStringLiteral("KS"));
}

void ProductSearchTab::FileProductsMemoBtnClick()
{
    m_hub.ManualFilePopup->popup(TMainForm::MenuPopupPoint(FileProductsMemoBtn));
}

void ProductSearchTab::ClearProductsMemoBtnClick()
{
    ProductsMemo->clear();
}

void ProductSearchTab::Button1Click()
{
    // The main window's shared field is set to Button1 before the shared file menu pops up at the
    // button.
    m_hub.KSFilePopupOpener = Button1;
    m_hub.KSFilePopup->popup(TMainForm::MenuPopupPoint(Button1));
}

void ProductSearchTab::KSClearBtnClick()
{
    // Unlike the other tabs' Clear, it asks also when the grid holds no data.
    m_hub.clearTabGrid(KSGrid, true, KSInstantSearchEdit, KSSearchLayout, KS_AutoSaveCB, KeywordSearchFile);
}

void ProductSearchTab::KSSearchBtnClick()
{
    // isHidden is true once the panel has been hidden explicitly, so each click flips the
    // instant-search panel between shown and hidden.
    KSSearchLayout->setVisible(KSSearchLayout->isHidden());
}

void ProductSearchTab::KSMoreBtnClick()
{
    m_hub.openMoreDataPopup(KSMoreBtn);
}

void ProductSearchTab::KSFiltersBtnClick()
{
    m_hub.openFiltersPopup(KSFiltersBtn);
}

void ProductSearchTab::KSPreviewBtnClick()
{
    m_hub.previewGrid(KSGrid);
}

void ProductSearchTab::KSInstantSearchEditChangeTracking()
{
    // Called on every text change of the instant-search box, with the columns ticked in
    // KSColsCCBX.
    m_hub.runInstantSearch(KSGrid, KSInstantSearchEdit, KSColsCCBX);
}

void ProductSearchTab::KS_AutoSaveCBChange()
{
    // Stores the checkbox's state under the KS_AutoSaveCB setting key on each toggle.
    TMainForm::StoreSwitch(SettingKey::KS_AutoSaveCB, KS_AutoSaveCB);
}

void ProductSearchTab::KSColsCCBXCheckGroupSelected(int)
{
    // Only stores the ticks; the second connection made in bind repeats the search.
    SaveCheckmarksToINI(KSColsCCBX, SoftIniFile);
}

QLineEdit* ProductSearchTab::ActiveMarkupBox() const
{
    // The cases follow the order of the addTab calls: index 0 is AliExpress, 1 is Bing, 2 is
    // Manual Input, so with the Bing sub-tab open this returns BingMarkupEdit. Any other index
    // falls back to AliMarkupEdit.
    switch (KeywordSearchTab->currentIndex()) {
    case 1:
        return BingMarkupEdit;
    case 2:
        return ManualMarkupEdit;
    default:
        return AliMarkupEdit;
    }
}

QString ProductSearchTab::KSCategoryLine() const
{
    return PickedCategoryLine(KSCategoriesCBX);
}

void ProductSearchTab::SearchEditKeyUp(int Key)
{
    // Both the main Return key and the keypad Enter start the search.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AliSearchNew2();
}

QString ProductSearchTab::keywordSearchWarning() const
{
    // Checks the phrase, prices and page range as raw edit text. SearchMayStart decides what a
    // non-empty result does.
    return CheckKeywordSearchInput(SearchEdit->text(), MinPriceEdit->text(), MaxPriceEdit->text(),
                                   PageStartEdit->text(), PageEndEdit->text());
}

void ProductSearchTab::AliSearchNew2()
{
    // Set only by SearchMayStart. Once set, it lives until this method returns, so it covers the
    // whole run.
    std::optional<RunGuard> guard;
    // Nothing below runs when SearchMayStart refuses the start.
    if (!m_hub.SearchMayStart(keywordSearchWarning(), guard))
        return;

    const QString category = KSCategoriesCBX->currentText();
    // The pages and their filters are read only after the input check has passed.
    const SearchPageList pages = keywordSearchPages(*this);

    SearchPagesRun::Setup setup;
    setup.kind = SearchPagesRun::Kind::KeywordSearch;
    SearchPagesRun::Category searched;
    searched.name = category;
    searched.pages = pages;
    // A keyword search is sent as a single category entry, named by the box's visible text.
    setup.categories = {searched};
    setup.searchPhrase = TrimLowAscii(SearchEdit->text());
    setup.shipFrom = ShipFromName(ShipsFromCBX->currentIndex());
    // The ids already in KSGrid are collected before the run starts.
    setup.presentIds = ProductIdsInGrid(*KSGrid->grid());
    setup.autosave = KS_AutoSaveCB->isChecked();
    setup.countries = Countries;
    // The mark-up text is read once here, before the run, so a later edit does not change this
    // run.
    const QString markup = MarkupBoxFor(m_hub, KSGrid)->text();

    const QString error = m_hub.RunSearchPages(setup, KSGrid, markup);
    // Shown after RunSearchPages has returned, so the error box never opens while the search is
    // still running.
    showRunError(error);
}

void ProductSearchTab::AliSearchNew()
{
    std::optional<RunGuard> guard;
    if (!m_hub.SearchMayStart(keywordSearchWarning(), guard))
        return;

    const QString category = KSCategoriesCBX->currentText();
    const SearchPageList pages = keywordSearchPages(*this);

    OlderSearchRun::Setup setup;
    setup.pages = pages;
    setup.searchPhrase = TrimLowAscii(SearchEdit->text());
    setup.category = category;
    setup.shipFrom = ShipFromName(ShipsFromCBX->currentIndex());
    setup.presentIds = ProductIdsInGrid(*KSGrid->grid());
    setup.autosave = KS_AutoSaveCB->isChecked();
    const QString markup = MarkupBoxFor(m_hub, KSGrid)->text();

    GridModel& grid = *KSGrid->grid();
    OlderSearchRun::Writer writer;
    // Captures the grid model by reference, so each parsed item is written straight into KSGrid's
    // rows while the run goes on.
    writer.writeRow = [&grid](const SearchPageItem& item, const ProductFieldList& fields) {
        WriteOlderSearchRow(grid, item, fields, affURL);
    };
    // The autosave step writes this tab's grid through the main window.
    writer.autosave = [this] { return m_hub.WriteTabAutosave(KSGrid); };
    // The review figures come from the review service; a failed request leaves their placeholders.
    auto parse = [markup](const QString& page, const QString& orders) {
        // The mark-up is captured by value. Each product page is parsed with it and with the order
        // count the run passes.
        return ::ParseProduct(
            page, [](const QString& url) { return MyGetContentsSecure(url); }, markup, orders);
    };

    ScrapeBrowserPageSource source(*ScrapeBrowserForm);
    RunReporter reporter = m_hub.searchRunReporter();
    // While busy, only the left panel and the bottom buttons of this tab are switched.
    reporter.busy = [this](bool on) { m_hub.SetBusy(on, {KSLeftLayout, KSBottomLayout}); };
    OlderSearchRun run(ProgramRunControl(), source, parse, writer, reporter);
    const OlderSearchRun::Result result = run.run(setup);
    // Autosaves are flushed after the run, whether or not it failed.
    const QString saveError = m_hub.FlushAutosaves();

    KSLeftLayout->setEnabled(true);
    KSBottomLayout->setEnabled(true);
    // The run's own error wins. The save error shows only when the run had none: a run error "X"
    // with save error "Y" shows "X", while an empty run error with "Y" shows "Y".
    showRunError(result.error.isEmpty() ? saveError : result.error);
}

void ProductSearchTab::BingSearchEditKeyUp(int Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        BingSearchBtn->click();
}

void ProductSearchTab::BingSearch2()
{
    // Nothing starts when the scrape browser form does not exist.
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    // started() is false when the guard could not claim the run; the method then leaves without
    // touching the grid.
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(m_hub);
    // Busy switches the main window's controls through ControlsState with "disable" or "enable".
    reporter.busy = [this](bool on) {
        m_hub.ControlsState(on ? QStringLiteral("disable") : QStringLiteral("enable"));
    };
    const QString markup = MarkupBoxFor(m_hub, KSGrid)->text();
    // The fetcher returns the result page and reports a failure through its error argument.
    // Product pages are loaded in the scrape browser, with the mark-up text captured when the run
    // was set up.
    WebSearchRun search(
        ProgramRunControl(), *KSGrid->grid(),
        [](const QString& url, QString& error) { return BingSearch(url, &error); },
        BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink, [markup] { return markup; }),
        reporter);
    // RunShowingErrors wraps the whole run, so an error escaping it goes to RunShowingErrors
    // rather than out of the click handler.
    RunShowingErrors([&] {
        // The page count is the combo box text as a number, e.g. "3" gives 3.
        search.run(BingSearchEdit->text(), BingMarkupEdit->text(), BingMaxPagesCBX->currentText().toInt());
    });
}

void ProductSearchTab::ManualInputNew()
{
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(m_hub);
    reporter.busy = [this](bool on) {
        m_hub.ControlsState(on ? QStringLiteral("disable") : QStringLiteral("enable"));
    };
    const QString markup = MarkupBoxFor(m_hub, KSGrid)->text();
    ManualLinksRun manual(
        ProgramRunControl(), *KSGrid->grid(),
        BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink, [markup] { return markup; }),
        reporter);
    // The memo's lines are read once, when the run starts; later edits to the memo do not reach
    // the run.
    RunShowingErrors([&] { manual.run(ManualLinksRun::memoLines(ProductsMemo->toPlainText())); });
}

void ProductSearchTab::ShowTotalManual()
{
    // Recomputed from the whole memo text on every textChanged signal.
    ManualTotalLabel->setText(ManualTotalText(ProductsMemo->toPlainText()));
}

void ProductSearchTab::SaveLinksToTXTMIClick()
{
    // A memo that holds only whitespace gets a warning and no file dialog.
    if (TrimLowAscii(ProductsMemo->toPlainText()).isEmpty()) {
        ShowWarningMessage(kNoLinksToSaveMessage);
        return;
    }
    // An empty name means the dialog was cancelled, and nothing is written.
    const QString file = AskSaveFileName(kTxtFilter, DefaultLinksFileName, QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    // On a write error the message is shown and the working folder is not remembered.
    const QString error = SaveFile::write(file, LinkListBytes(ProductsMemo->toPlainText()));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    RememberWorkingDir(file);
}

void ProductSearchTab::importLinks(bool fromProjects)
{
    const QStringList files =
        AskOpenFileNames(fromProjects ? kLinkProjectsFilter : kTxtFilter, m_hub.OpenDialogMultiSelect);
    if (files.isEmpty())
        return;
    bool added = false;
    QStringList unreadable;
    for (const QString& file : files) {
        // Each file is checked in turn. A rejected file ends the whole import at that point: links
        // from earlier files stay in the memo, and no summary warning is shown.
        const bool accepted =
            fromProjects ? CheckLinkProjectExtension(file) : CheckFileExtention(file, QStringLiteral("txt"));
        if (!accepted)
            return;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            // A file that cannot be opened also ends the import, after its error box.
            ShowErrorMessage(QStringLiteral("Cannot open file \"%1\". %2").arg(file, in.errorString()));
            return;
        }
        // The raw bytes are decoded before either kind of file is read.
        const QString text = DecodeTextFile(in.readAll());
        QStringList found;
        if (fromProjects) {
            // A project is read as its raw text: the links sit in the rows' hidden records.
            RunReporter progress = MainFormRunReporter(m_hub);
            progress.processEvents = [] { QCoreApplication::processEvents(); };
            ExtractAliexpressLinks(text, progress, found);
        } else {
            // A link list is read line by line, so its own lines come back as they were saved.
            ImportedLinks lines = ReadLinkListLines(text);
            found = std::move(lines.links);
            unreadable << lines.unreadable;
        }
        // The memo as it is now: a project's links are read while events run, and the user may
        // have changed the memo meanwhile.
        const QStringList fresh = ManualLinkList(MemoLinesOf(ProductsMemo)).addNew(found);
        // Becomes true once any file brings a new link. For example, if the first file adds
        // nothing and the second adds two links, no "no links" warning appears.
        added = added || !fresh.isEmpty();
        // Only the links not already in the memo are appended.
        AppendMemoLines(ProductsMemo, fresh);
    }
    QStringList warning;
    if (!added)
        warning << NoLinksInFileMessage();
    if (!unreadable.isEmpty())
        warning << UnreadableLinesMessage(unreadable);
    if (!warning.isEmpty())
        ShowWarningMessage(warning.join(QStringLiteral("\n\n")));
    // The folder of the last file picked is remembered for the next dialog.
    RememberWorkingDir(files.last());
}

void ProductSearchTab::ImportLinksFromTXTMIClick()
{
    importLinks(false);
}

void ProductSearchTab::ImportLinksFromProjectFileMIClick()
{
    importLinks(true);
}

void ProductSearchTab::MenuItem63Click()
{
    m_hub.OpenWorkingDir();
}

void ProductSearchTab::MenuItem64Click()
{
    m_hub.OpenInstallFolderClick();
}

void ProductSearchTab::InputBtnClick()
{
    // The button does nothing when the extract form does not exist.
    if (!ExtractInputForm)
        return;
    // The target memo is set before the dialog opens, so the dialog works on ProductsMemo. exec
    // blocks until the dialog closes.
    ExtractInputForm->TargetMemo = ProductsMemo;
    ExtractInputForm->exec();
}
