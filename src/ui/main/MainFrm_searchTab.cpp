// The Product Search tab: the AliExpress, Bing and Manual Input sub-tabs on the left, the product
// grid on the right.
#include "ui/main/MainFrm.h"

#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {
// Gives a page a form layout inside a vertical column that becomes the page's layout. WrapAllRows
// puts each caption above its field, which keeps rows narrow inside the fixed-width left panel.
// AllNonFixedFieldsGrow lets edits and combos fill that width.
QFormLayout* formOf(QWidget* page)
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    return form;
}

// Packs two widgets into one margin-free row on a new holder widget, with an optional caption
// between them. An empty between adds no label, leaving just the two widgets side by side.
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
} // namespace

// The text columns for this tab's picker: "Search Phrase" first, then the same list the best
// sellers tab uses, in that order. The picker built from this list is the one whose checkmarks
// ApplyStartupSettings restores from the stored ksCols.
QStringList TMainForm::KSTextColumns()
{
    return QStringList{QStringLiteral("Search Phrase")} + BestSellersTab::BSTextColumns();
}

// Lays the tab out as one row. On the left is the panel holding the three search sub-tabs. On the
// right is a column with the autosave box on top, the grid in the middle and the search-in-results
// bar and button bar below. The right column is added with stretch 1 and the grid inside it with
// stretch 1, so spare width and height go to the grid.
void TMainForm::buildProductSearchTab()
{
    auto* tabRow = new QHBoxLayout(TabItem4);
    tabRow->setContentsMargins(6, 6, 6, 6);

    KSLeftLayout = panel(TabItem4, "KSLeftLayout");
    // At least its designed width, wider where its captions need it in the font in use.
    KSLeftLayout->setMinimumWidth(290);
    // With a fixed horizontal policy the left panel keeps its width when the window widens, and
    // the extra width goes to the right column.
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
    // The sub-tab builders fill the page widgets created just above, so they must run after those
    // panel() calls.
    buildAliExpressSubTab();
    buildBingSubTab();
    buildManualSubTab();
    tabRow->addWidget(KSLeftLayout);

    auto* right = new QVBoxLayout;
    KSTopLayout = panel(TabItem4, "KSTopLayout");
    auto* top = new QHBoxLayout(KSTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    KS_AutoSaveCB = checkBox(KSTopLayout, "KS_AutoSaveCB", QStringLiteral("Autosave data"));
    // The stretch before the checkbox pushes it to the right edge of the top bar.
    top->addStretch(1);
    top->addWidget(KS_AutoSaveCB);
    right->addWidget(KSTopLayout);

    KSGrid = CreateResultGrid(TabItem4, QStringLiteral("KSGrid"));
    right->addWidget(KSGrid, 1);

    KSSearchLayout = panel(TabItem4, "KSSearchLayout");
    auto* search = new QHBoxLayout(KSSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    KSInstantSearchEdit = edit(KSSearchLayout, "KSInstantSearchEdit");
    addLabelled(search, KSSearchLayout, QStringLiteral("Search in results:"), KSInstantSearchEdit);
    // The picker's items come from KSTextColumns, and the picker must exist before
    // ApplyStartupSettings restores its checkmarks.
    KSColsCCBX = new CheckGroupPicker(KSSearchLayout);
    KSColsCCBX->setObjectName(QStringLiteral("KSColsCCBX"));
    KSColsCCBX->setItems(KSTextColumns());
    addLabelled(search, KSSearchLayout, QStringLiteral("Columns with text:"), KSColsCCBX);
    right->addWidget(KSSearchLayout);

    KSBottomLayout = panel(TabItem4, "KSBottomLayout");
    auto* bottom = new QHBoxLayout(KSBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    Button1 = button(KSBottomLayout, "Button1", QStringLiteral("File"));
    KSSearchBtn = button(KSBottomLayout, "KSSearchBtn", QStringLiteral("Search"));
    KSMoreBtn = button(KSBottomLayout, "KSMoreBtn", QStringLiteral("More Data"));
    KSFiltersBtn = button(KSBottomLayout, "KSFiltersBtn", QStringLiteral("Filters"));
    KSClearFilters = button(KSBottomLayout, "KSClearFilters", QStringLiteral("Clear Filters"));
    KSPreviewBtn = button(KSBottomLayout, "KSPreviewBtn", QStringLiteral("Preview"));
    KSBrowserBtn = button(KSBottomLayout, "KSBrowserBtn", QStringLiteral("Browser"));
    KSClearBtn = button(KSBottomLayout, "KSClearBtn", QStringLiteral("Clear"));
    // KSClearBtn is left out of this loop so it can be added after the stretch, which puts it
    // alone at the right end of the bar.
    for (QPushButton* b :
         {Button1, KSSearchBtn, KSMoreBtn, KSFiltersBtn, KSClearFilters, KSPreviewBtn, KSBrowserBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(KSClearBtn);
    right->addWidget(KSBottomLayout);

    tabRow->addLayout(right, 1);
}

// Builds the first search sub-tab's form. The defaults are sort by index 1 ("Orders"), ship-from
// index 0 ("All"), pages 1 to 3 and a 100 percent markup. The prices and page range are plain line
// edits, so their values stay text until a search reads them.
void TMainForm::buildAliExpressSubTab()
{
    QWidget* page = AliExpressTab;
    QFormLayout* form = formOf(page);
    SearchEdit = edit(page, "SearchEdit");
    SearchEdit->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Search phrase:"), SearchEdit);
    // The category combo starts with only "All" as its item.
    KSCategoriesCBX = comboBox(page, "KSCategoriesCBX", {QStringLiteral("All")});
    form->addRow(QStringLiteral("Category:"), KSCategoriesCBX);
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
    // addRow with a single widget makes the two labelled price edits span the full form width as
    // one row.
    form->addRow(prices);
    SortByCBX = comboBox(page, "SortByCBX",
                         {QStringLiteral("Best match"), QStringLiteral("Orders"),
                          QStringLiteral("Price ascending"), QStringLiteral("Price descending")},
                         1);
    form->addRow(QStringLiteral("Sort by:"), SortByCBX);
    PageStartEdit = edit(page, "PageStartEdit", QStringLiteral("1"));
    PageEndEdit = edit(page, "PageEndEdit", QStringLiteral("3"));
    // The page range shows as "[start] to [end]" on one line, built by pairRow with "to" as the
    // caption between.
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

// Builds the Bing sub-tab. The max-pages combo lists "1" to "10", and index 2 selects "3".
// BingSearch2 later reads the current text and converts it with toInt(), so the default gives 3
// pages.
void TMainForm::buildBingSubTab()
{
    QWidget* page = BingTab;
    QFormLayout* form = formOf(page);
    BingSearchEdit = edit(page, "BingSearchEdit");
    BingSearchEdit->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Search phrase:"), BingSearchEdit);
    QStringList pages;
    for (int i = 1; i <= 10; ++i)
        pages << QString::number(i);
    BingMaxPagesCBX = comboBox(page, "BingMaxPagesCBX", pages, 2);
    form->addRow(QStringLiteral("Max bing pages:"), BingMaxPagesCBX);
    BingMarkupEdit = edit(page, "BingMarkupEdit", QStringLiteral("100"));
    form->addRow(QStringLiteral("Mark up %:"), BingMarkupEdit);
    BingSearchBtn = button(page, "BingSearchBtn", QStringLiteral("Search"));
    form->addRow(BingSearchBtn);
}

// Builds the manual input sub-tab as a plain column rather than a form. The memo gets stretch 1,
// so it takes the spare height. NoWrap keeps each link or ID on one visual line, so what the user
// sees as a line is one entry.
void TMainForm::buildManualSubTab()
{
    QWidget* page = ManualTab;
    auto* column = new QVBoxLayout(page);
    column->addWidget(
        label(page, nullptr, QStringLiteral("AliExpress product links or IDs (one per line):")));
    ProductsMemo = memo(page, "ProductsMemo");
    ProductsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(ProductsMemo, 1);
    auto* tools = new QHBoxLayout;
    ManualTotalLabel = label(page, "ManualTotalLabel", QStringLiteral("Total: 0"));
    InputBtn = button(page, "InputBtn", QStringLiteral("Content"));
    FileProductsMemoBtn = button(page, "FileProductsMemoBtn", QStringLiteral("File"));
    ClearProductsMemoBtn = button(page, "ClearProductsMemoBtn", QStringLiteral("Clear"));
    // Stretch 1 on the total label pushes the three buttons to the right. The label starts at
    // "Total: 0".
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
