// The main window's controls: every one under its name, with its caption and start value.
#include "ui/main/MainFrm.h"

#include "platform/core/HttpClient.h"
#include "platform/gui/BusyIndicator.h"
#include "platform/gui/CheckGroupPicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a control shows: a button's or label's caption, an edit's text, a tool button's hint.
QString shown(const QObject* o)
{
    // Tool buttons are tested before the general button case because QToolButton is also a
    // QAbstractButton. Its tooltip wins when one is set, and its text is used otherwise. If the
    // QAbstractButton branch came first, toolbar buttons would report their text instead of their
    // hint.
    if (auto* b = qobject_cast<const QToolButton*>(o))
        return b->toolTip().isEmpty() ? b->text() : b->toolTip();
    // Push buttons and check boxes report their caption exactly as text() stores it.
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(o))
        return e->text();
    // For a combo box, each item's text is joined with "|", and the current item gets a leading
    // "*". For example, items All, China and Turkey with index 0 current give "*All|China|Turkey".
    // An empty combo gives an empty string. With current index -1, no item is starred.
    if (auto* c = qobject_cast<const QComboBox*>(o)) {
        // The items are gathered first so that the separator goes only between items, never after
        // the last one.
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << (i == c->currentIndex() ? QLatin1Char('*') + c->itemText(i) : c->itemText(i));
        return items.join(QLatin1Char('|'));
    }
    // Any other type (grid, memo, tree, timer, layout holder) shows an empty string. That is why
    // such table rows pass nullptr instead of "", which would also match.
    return {};
}

// One table row holds the object name the member must carry, an accessor that reaches the member
// on a TMainForm, and the expected shown() text.
struct Control {
    const char* name;
    // The macros' lambdas capture nothing, so they convert to this plain function pointer.
    // Returning QObject* lets members of many widget types sit in one array.
    QObject* (*member)(TMainForm&);
    const char* shows; // nullptr: not checked
};

// clang-format off
#define C(name, shows) Control{#name, [](TMainForm& m) -> QObject* { return m.name; }, shows}
// The control is reached through its tab member, so the owning tab is part of the expression. If a
// control moves to another tab class, the row stops compiling instead of failing at run time.
#define T(tab, name, shows) Control{#name, [](TMainForm& m) -> QObject* { return m.tab->name; }, shows}
// clang-format on

const Control kControls[] = {
    // Toolbar (hints; "&&" in a hint is one shown "&").
    C(CloseBtn, "Close the software"),
    C(InfoBtn, "Software information & Settings"),
    C(HelpBtn, "Help videos & support"),
    C(MessagesBtn, "Software information & Settings"),
    C(ToolsBtn, "Tools"),
    C(AbortBtn, "Stop extraction"),
    C(HelpBtn2, "Help"),
    C(TMSFMXBadge1, "0"),
    // Status bar and busy controls.
    C(StatusLabel1, ""),
    C(StatusLabel2, ""),
    C(StatusLabel3, ""),
    C(ProgressBar1, nullptr),
    C(MyIndicator, nullptr),
    C(MainTabControl, nullptr),
    C(DownloadCategoriesBtn, "Category Download"),
    // Keyword Generator.
    T(TabItem1, KGLeftLayout, nullptr),
    T(TabItem1, SeedMemo, nullptr),
    T(TabItem1, NumSeedsLabel, "Total: 0"),
    T(TabItem1, SeedsCopyBtn, "Copy"),
    T(TabItem1, SeedsPasteBtn, "Paste"),
    T(TabItem1, SeedsClearBtn, "Clear"),
    T(TabItem1, secondLevelCB, "Deep search (takes much longer)"),
    T(TabItem1, KGCategoriesCBX, "*All"),
    T(TabItem1, KWGoBtn, "Go"),
    T(TabItem1, KG_AutoSaveCB, "Autosave data"),
    C(KGGrid, nullptr),
    T(TabItem1, KGSearchLayout, nullptr),
    T(TabItem1, KGInstantSearchEdit, ""),
    T(TabItem1, KGBottomLayout, nullptr),
    T(TabItem1, KGFileBtn, "File"),
    T(TabItem1, KGSearchBtn, "Search"),
    T(TabItem1, GetResultsBtn, "Get Results"),
    T(TabItem1, KGFiltersBtn, "Filters"),
    T(TabItem1, KGClearFiltersBtn, "Clear Filters"),
    T(TabItem1, KGGridClearBtn, "Clear"),
    // Best Sellers.
    T(TabItem2, BSLeftLayout, nullptr),
    T(TabItem2, BSSearchCatsEdit, ""),
    T(TabItem2, BSSearchCatsBtn, "Search"),
    T(TabItem2, BSReloadBtn, "Reload"),
    T(TabItem2, BestSellerCatsTV, nullptr),
    T(TabItem2, BSSelectedLabel, "Selected: 0"),
    T(TabItem2, BSTotalLabel, "Total: 0"),
    T(TabItem2, BSShipsFromCBX, "*All|China|United States|Turkey"),
    T(TabItem2, BSPageStartEdit, "1"),
    T(TabItem2, BSPageEndEdit, "3"),
    T(TabItem2, BestSellersMarkupEdit, "100"),
    T(TabItem2, BestSellerGoBtn, "Go"),
    T(TabItem2, BSTopLayout, nullptr),
    T(TabItem2, BS_AutoSaveCB, "Autosave data"),
    C(DataGrid, nullptr),
    T(TabItem2, SearchLayout, nullptr),
    T(TabItem2, InstantSearchEdit, ""),
    T(TabItem2, BSColsCCBX, nullptr),
    T(TabItem2, BSBottomLayout, nullptr),
    T(TabItem2, BSFileBtn, "File"),
    T(TabItem2, BSSearchBtn, "Search"),
    T(TabItem2, BSMoreBtn, "More Data"),
    T(TabItem2, DataGridFiltersBtn, "Filters"),
    T(TabItem2, BSClearFiltersBtn, "Clear Filters"),
    T(TabItem2, BSPreviewBtn, "Preview"),
    T(TabItem2, BSClearGridBtn, "Clear"),
    T(TabItem2, BSBrowserBtn, "Browser"),
    // Product Search.
    T(TabItem4, KSLeftLayout, nullptr),
    T(TabItem4, KeywordSearchTab, nullptr),
    T(TabItem4, ManualTab, nullptr),
    T(TabItem4, SearchEdit, ""),
    T(TabItem4, KSCategoriesCBX, "*All"),
    T(TabItem4, ShipsFromCBX, "*All|China|United States|Turkey"),
    T(TabItem4, MinPriceEdit, ""),
    T(TabItem4, MaxPriceEdit, ""),
    T(TabItem4, SortByCBX, "Best match|*Orders|Price ascending|Price descending"),
    T(TabItem4, PageStartEdit, "1"),
    T(TabItem4, PageEndEdit, "3"),
    T(TabItem4, AliMarkupEdit, "100"),
    T(TabItem4, SearchDiscountCB, "Items with discount"),
    T(TabItem4, SearchChoiceCB, "Choice delivery"),
    T(TabItem4, SearchFreeShippingCB, "Free shipping"),
    T(TabItem4, AliGoBtn, "Search"),
    T(TabItem4, BingSearchEdit, ""),
    T(TabItem4, BingMaxPagesCBX, "1|2|*3|4|5|6|7|8|9|10"),
    T(TabItem4, BingMarkupEdit, "100"),
    T(TabItem4, BingSearchBtn, "Search"),
    T(TabItem4, ProductsMemo, nullptr),
    T(TabItem4, ManualTotalLabel, "Total: 0"),
    T(TabItem4, InputBtn, "Content"),
    T(TabItem4, FileProductsMemoBtn, "File"),
    T(TabItem4, ClearProductsMemoBtn, "Clear"),
    T(TabItem4, ManualMarkupEdit, "100"),
    T(TabItem4, ManualInputBtn, "Extract Data"),
    T(TabItem4, KSTopLayout, nullptr),
    T(TabItem4, KS_AutoSaveCB, "Autosave data"),
    C(KSGrid, nullptr),
    T(TabItem4, KSSearchLayout, nullptr),
    T(TabItem4, KSInstantSearchEdit, ""),
    T(TabItem4, KSColsCCBX, nullptr),
    T(TabItem4, KSBottomLayout, nullptr),
    T(TabItem4, Button1, "File"),
    T(TabItem4, KSSearchBtn, "Search"),
    T(TabItem4, KSMoreBtn, "More Data"),
    T(TabItem4, KSFiltersBtn, "Filters"),
    T(TabItem4, KSClearFilters, "Clear Filters"),
    T(TabItem4, KSPreviewBtn, "Preview"),
    T(TabItem4, KSClearBtn, "Clear"),
    T(TabItem4, KSBrowserBtn, "Browser"),
    // Favorites.
    T(TabItem3, FavsGroupLayout, nullptr),
    T(TabItem3, GroupsTopLabel, "Groups of favorites:"),
    T(TabItem3, GroupsGrid, nullptr),
    T(TabItem3, TotalGoupsLabel, "Total Groups: 0"),
    T(TabItem3, AddGroupBtn, "Add Group"),
    T(TabItem3, EditGroupBtn, "Edit Group"),
    T(TabItem3, DeleteGroupBtn, "Delete Group"),
    T(TabItem3, GroupNameLabel, "Group Name: "),
    T(TabItem3, TotalProductsLabel, "Total Products: 0"),
    C(FavsGrid, nullptr),
    T(TabItem3, FavsSearchLayout, nullptr),
    T(TabItem3, FavsInstantSearchEdit, ""),
    T(TabItem3, FavsColsCCBX, nullptr),
    T(TabItem3, FavsBottomLayout, nullptr),
    T(TabItem3, FavsFileBtn, "File"),
    T(TabItem3, FavsSearchBtn, "Search"),
    T(TabItem3, FavsFilterBtn, "Filters"),
    T(TabItem3, FavsClearFiltersBtn, "Clear Filters"),
    T(TabItem3, FavsPreviewBtn, "Preview"),
    T(TabItem3, FavsClearBtn, "Clear"),
    // Hidden helpers.
    C(CatsMemo, nullptr),
    C(ReportCodeMemo, nullptr),
    C(TempGrid, nullptr),
    // Timers and HTTP clients.
    C(HintTimer, nullptr),
    C(SortTimer, nullptr),
    C(LoadFiltersTimer, nullptr),
    C(BrowserTimer, nullptr),
    C(DCheckTimer, nullptr),
    C(BrowserScrapeTimer, nullptr),
    C(IdHTTP1, nullptr),
    C(MyHTTP2, nullptr),
    C(MyHTTP, nullptr),
    C(MyHTTP3, nullptr),
};
#undef C
#undef T

// Every row is checked four ways: the member is non-null, its objectName equals the member name,
// the name is unique under the form, and, when a caption is given, shown() returns exactly that
// text.
TEST(MainFormLayout, EveryControlIsItsMemberUnderItsNameWithItsCaption)
{
    // The form is never shown here, so only construction-time state is checked, not geometry.
    TMainForm main;
    for (const Control& c : kControls) {
        // All rows run inside one test, so the trace tags each failure with the row's name.
        SCOPED_TRACE(c.name);
        QObject* member = c.member(main);
        // This is an ASSERT and not an EXPECT because later lines dereference the member. The
        // first null member ends the test.
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->objectName(), QString::fromLatin1(c.name));
        // findChildren searches recursively. A count of 0 means the member is not parented under
        // the form, and a count of 2 or more means another object reuses the name.
        EXPECT_EQ(main.findChildren<QObject*>(QString::fromLatin1(c.name)).size(), 1);
        if (c.shows) {
            // Expected texts are decoded as UTF-8. A tool button's expectation is compared against
            // its tooltip, as shown() chooses.
            EXPECT_EQ(shown(member), QString::fromUtf8(c.shows));
        }
    }
}

// The main tab strip is checked for count, caption order and page identity, and the Product Search
// sub-tabs for count, captions and page identity. The ancestry checks confirm that controls sit
// inside the intended pages.
TEST(MainFormLayout, TabsInOrderWithTheSearchSubTabs)
{
    TMainForm main;
    const QStringList captions = {QStringLiteral("Welcome News"), QStringLiteral("Keyword Generator"),
                                  QStringLiteral("Best Sellers"), QStringLiteral("Product Search"),
                                  QStringLiteral("Favorites")};
    // The tab member numbering differs from the on-screen order: TabItem4 is the fourth tab and
    // TabItem3 the fifth.
    const QWidget* tabs[] = {main.WelcomeTabItem, main.TabItem1, main.TabItem2, main.TabItem4, main.TabItem3};
    // The count is asserted first so the index loop below cannot ask for a missing tab.
    ASSERT_EQ(main.MainTabControl->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(main.MainTabControl->tabText(i), captions[i]);
        EXPECT_EQ(main.MainTabControl->widget(i), tabs[i]);
    }
    // The same assert-then-index pattern guards the three sub-tab captions.
    ASSERT_EQ(main.TabItem4->KeywordSearchTab->count(), 3);
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->tabText(0), QStringLiteral("AliExpress"));
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->tabText(1), QStringLiteral("Bing"));
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->tabText(2), QStringLiteral("Manual Input"));
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->widget(2), main.TabItem4->ManualTab);
    // isAncestorOf follows parent links at any depth. Each line proves that a control is nested,
    // even through layout holders, in the named page.
    EXPECT_TRUE(main.TabItem4->isAncestorOf(main.TabItem4->KeywordSearchTab));
    EXPECT_TRUE(main.TabItem4->KSLeftLayout->isAncestorOf(main.TabItem4->KeywordSearchTab));
    EXPECT_TRUE(main.TabItem4->AliExpressTab->isAncestorOf(main.TabItem4->AliMarkupEdit));
    EXPECT_TRUE(main.TabItem4->BingTab->isAncestorOf(main.TabItem4->BingMarkupEdit));
    EXPECT_TRUE(main.TabItem4->ManualTab->isAncestorOf(main.TabItem4->ManualMarkupEdit));
    EXPECT_TRUE(main.TabItem3->isAncestorOf(main.FavsGrid));
    EXPECT_TRUE(main.TabItem3->FavsGroupLayout->isAncestorOf(main.TabItem3->GroupsGrid));
}

// Each work tab is a widget class that owns its controls: every control named here sits in it.
TEST(MainFormLayout, EachWorkTabIsAClassOfItsOwnHoldingItsControls)
{
    // Each case holds a tab caption, the class name the page's meta-object must report, and object
    // names that must be found somewhere beneath that page.
    struct Case {
        const char* caption;
        const char* className;
        std::vector<const char*> controls;
    };
    const Case cases[] = {
        {"Keyword Generator",
         "KeywordGeneratorTab",
         {"SeedMemo", "KWGoBtn", "KGGrid", "KG_AutoSaveCB", "SeedsPopup"}},
        {"Best Sellers",
         "BestSellersTab",
         {"BestSellerCatsTV", "BestSellerGoBtn", "DataGrid", "BSColsCCBX", "BSMoreBtn"}},
        {"Product Search",
         "ProductSearchTab",
         {"KeywordSearchTab", "SearchEdit", "BingSearchEdit", "ProductsMemo", "KSGrid", "Button1"}},
        {"Favorites",
         "FavoritesTab",
         {"GroupsGrid", "FavsGrid", "FavsFileBtn", "FavsColsCCBX", "AddGroupBtn"}},
    };
    TMainForm main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget* tab = nullptr;
        // The page is found by its caption, not by its index. If two captions match, the last one
        // wins. If none matches, tab stays null and the assert below ends the test.
        for (int i = 0; i < main.MainTabControl->count(); ++i)
            if (main.MainTabControl->tabText(i) == QLatin1String(c.caption))
                tab = main.MainTabControl->widget(i);
        ASSERT_NE(tab, nullptr);
        // className() comes from the meta-object. A page class without its own Q_OBJECT would
        // report its nearest base class that has one, and fail here.
        EXPECT_STREQ(tab->metaObject()->className(), c.className);
        for (const char* name : c.controls) {
            SCOPED_TRACE(name);
            // findChild searches recursively and accepts any QObject. Non-widget children such as
            // menus count as well as controls nested in sub-tabs or layouts.
            EXPECT_NE(tab->findChild<QObject*>(QString::fromLatin1(name)), nullptr);
        }
    }
}

TEST(MainFormLayout, SizesOfToolbarTabsStatusBarAndBusyControls)
{
    TMainForm main;
    // Widget sizes exist only after layouts run, and showing the form triggers that. The window
    // size is fixed so the stretch-dependent checks below are repeatable.
    main.resize(1000, 700);
    main.show();
    EXPECT_EQ(main.ToolBar1->height(), 50);
    for (QWidget* b : {static_cast<QWidget*>(main.CloseBtn), static_cast<QWidget*>(main.InfoBtn),
                       static_cast<QWidget*>(main.HelpBtn), static_cast<QWidget*>(main.MessagesBtn),
                       static_cast<QWidget*>(main.ToolsBtn), static_cast<QWidget*>(main.AbortBtn)})
        EXPECT_EQ(b->size(), QSize(50, 50)) << qPrintable(b->objectName());
    EXPECT_EQ(main.TMSFMXBadge1->size(), QSize(20, 20));
    EXPECT_EQ(main.MainTabControl->tabBar()->height(), 35);
    EXPECT_EQ(main.StatusBar1->height(), 22);
    EXPECT_EQ(main.StatusLabel1->width(), 250);
    EXPECT_EQ(main.StatusLabel2->width(), 250);
    // The third label stretches to the bar's right margin.
    EXPECT_EQ(main.StatusLabel3->geometry().right(), main.StatusBar1->width() - 1 - 6);
    EXPECT_EQ(main.ProgressBar1->size(), QSize(256, 18));
    EXPECT_EQ(main.MyIndicator->size(), QSize(38, 30));
    EXPECT_EQ(main.TabItem3->FavsGroupLayout->width(), 280);
    // The left panel of Best Sellers is checked only within bounds, because its width can vary
    // with the window.
    EXPECT_GE(main.TabItem2->BSLeftLayout->width(), 250);
    EXPECT_LE(main.TabItem2->BSLeftLayout->width(), 350);

    // Progress bar and indicator sit at the right, over the tab strip just below the toolbar.
    const QRect strip(main.MainTabControl->mapTo(&main, QPoint(0, 0)), QSize(main.width(), 35));
    for (const QWidget* w :
         {static_cast<QWidget*>(main.ProgressBar1), static_cast<QWidget*>(main.MyIndicator)}) {
        // Each widget's origin is mapped into form coordinates so its rectangle and the strip
        // share one frame.
        const QRect r(w->mapTo(&main, QPoint(0, 0)), w->size());
        EXPECT_TRUE(strip.contains(r)) << qPrintable(w->objectName());
        // The left edge must lie past half the form width, which is 500 for the 1000-wide form.
        EXPECT_GT(r.left(), main.width() / 2) << qPrintable(w->objectName());
    }
    // The badge lies over the messages button.
    const QRect badge(main.TMSFMXBadge1->mapTo(&main, QPoint(0, 0)), main.TMSFMXBadge1->size());
    // The messages button's rectangle is built the same way so the two can be compared.
    const QRect messages(main.MessagesBtn->mapTo(&main, QPoint(0, 0)), main.MessagesBtn->size());
    // The test uses intersects rather than contains, so the badge may overhang the button's edge.
    EXPECT_TRUE(messages.intersects(badge));
}

TEST(MainFormLayout, DesignedStartStates)
{
    TMainForm main;
    EXPECT_FALSE(main.AbortBtn->isEnabled());
    // The form is never shown in this test, so isHidden reflects an explicit hide by the form's
    // code, not mere invisibility.
    EXPECT_TRUE(main.MyIndicator->isHidden());
    EXPECT_FALSE(main.MyIndicator->isAnimating());
    EXPECT_TRUE(main.TMSFMXBadge1->isHidden());
    for (QCheckBox* box :
         {main.TabItem1->KG_AutoSaveCB, main.TabItem2->BS_AutoSaveCB, main.TabItem4->KS_AutoSaveCB,
          main.TabItem1->secondLevelCB, main.TabItem4->SearchDiscountCB, main.TabItem4->SearchChoiceCB,
          main.TabItem4->SearchFreeShippingCB})
        EXPECT_FALSE(box->isChecked()) << qPrintable(box->objectName());
    EXPECT_EQ(main.TabItem2->BestSellerCatsTV->headerItem()->text(0), QStringLiteral("Categories"));
    // The hint timer is expected to be set to 3000 ms but not yet started.
    EXPECT_EQ(main.HintTimer->interval(), 3000);
    EXPECT_FALSE(main.HintTimer->isActive());
    EXPECT_FALSE(main.BrowserTimer->isActive());
    EXPECT_FALSE(main.DCheckTimer->isActive());

    // The column pickers offer the text columns in layout order, none ticked in the design.
    EXPECT_EQ(main.TabItem2->BSColsCCBX->count(), 13);
    EXPECT_EQ(main.TabItem2->BSColsCCBX->itemText(0), QStringLiteral("Title"));
    EXPECT_EQ(main.TabItem2->BSColsCCBX->itemText(12), QStringLiteral("Keywords"));
    // The Product Search and Favorites pickers have one extra leading entry, so they hold 14 items
    // with Title at index 1.
    for (CheckGroupPicker* picker : {main.TabItem4->KSColsCCBX, main.TabItem3->FavsColsCCBX}) {
        EXPECT_EQ(picker->count(), 14);
        EXPECT_EQ(picker->itemText(0), QStringLiteral("Search Phrase"));
        EXPECT_EQ(picker->itemText(1), QStringLiteral("Title"));
    }
    const QStringList textColumns = {QStringLiteral("Title"),
                                     QStringLiteral("Product ID"),
                                     QStringLiteral("Category"),
                                     QStringLiteral("Ship From Country"),
                                     QStringLiteral("Ship To Country"),
                                     QStringLiteral("Top Selling"),
                                     QStringLiteral("Top Selling 7 Days"),
                                     QStringLiteral("Store"),
                                     QStringLiteral("Brand Name"),
                                     QStringLiteral("Video"),
                                     QStringLiteral("Shipping"),
                                     QStringLiteral("Delivery"),
                                     QStringLiteral("Keywords")};
    // Each picker is paired with its full expected item list. The two 14-item lists are
    // textColumns with Search Phrase prepended, giving 1 + 13 = 14.
    const struct {
        CheckGroupPicker* picker;
        QStringList items;
    } pickers[] = {
        {main.TabItem2->BSColsCCBX, textColumns},
        {main.TabItem4->KSColsCCBX, QStringList{QStringLiteral("Search Phrase")} + textColumns},
        {main.TabItem3->FavsColsCCBX, QStringList{QStringLiteral("Search Phrase")} + textColumns},
    };
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.picker->objectName().toStdString());
        QStringList items;
        // The picker's items are read into a list so that a single comparison reports both order
        // and count differences.
        for (int i = 0; i < p.picker->count(); ++i)
            items << p.picker->itemText(i);
        EXPECT_EQ(items, p.items);
    }
    // Only the Best Sellers picker is checked for having no ticked entries.
    EXPECT_EQ(main.TabItem2->BSColsCCBX->checkedTexts(), QStringList());
}

} // namespace
