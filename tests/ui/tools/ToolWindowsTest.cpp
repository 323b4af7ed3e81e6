// The windows of the grid commands and the product tools that start-up creates, and the Tools menu.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "tools/ReviewCountryItems.h"
#include "ui/common/NotAvailableNotice.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/ExtractInputFrm.h"
#include "ui/grids/FilterFrm.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/AliDownloadFrm.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ProductReviewFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include "support/DialogRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Each test starts the program from the same clean state and destroys its windows afterwards, so
// the global window pointers read by the cases always belong to the current run.
class ToolWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Warnings and default tables are reset before StartProgram, so nothing left by an earlier
        // test changes how start-up builds the windows.
        Settings::resetWarnings();
        FreeDefaultTables();
        // ASSERT stops the test here, because every later check reads globals that only a running
        // program has set.
        ASSERT_EQ(StartProgram(), StartResult::Running);
    }
    // Windows are destroyed before the hosts and tables they may still refer to are reset.
    void TearDown() override
    {
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }
};

// One expected start-up window; name is checked both as its objectName and as its entry in
// CreatedWindowNames.
struct WindowCase {
    const char* name;
    // The lambda reads the global pointer each time it is called, so after DestroyAppWindows it
    // sees the cleared value rather than a stale copy.
    std::function<QWidget*()> global;
    const char* caption;
    QSize minimum;      // empty: no minimum of its own
    bool built = false; // a finished tool: no "not available" notice
};

// The list order matters: the creation test requires each window to be created after the one
// listed before it.
const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases = {
        {"AliDownloadForm", [] { return AliDownloadForm; }, "Download Assets", QSize(451, 331), true},
        {"FilterForm", [] { return FilterForm; }, "Filters", QSize(385, 350), true},
        {"ProductDetailsForm", [] { return ProductDetailsForm; }, "Product Details", QSize(500, 500), true},
        {"DownloadImagesContentForm", [] { return DownloadImagesContentForm; },
         "Download Images and Product Details", QSize(380, 400), true},
        {"ShopifyReviewsImportForm", [] { return ShopifyReviewsImportForm; },
         "Create a Shopify Reviews Import File", QSize(585, 500), true},
        {"ProductReviewForm", [] { return ProductReviewForm; }, "Product Review Details", QSize(640, 480),
         true},
        {"WooReviewsImportForm", [] { return WooReviewsImportForm; },
         "Create a WooCommerce Reviews Import File", QSize(585, 500), true},
        {"ExtractInputForm", [] { return ExtractInputForm; },
         "Extract AliExpress Product Links From Given Input", QSize(535, 400), true},
        {"MarkUpForm", [] { return MarkUpForm; }, "Change the Mark Up %", QSize(), true},
        {"AddGroupForm", [] { return AddGroupForm; }, "Add Group Name", QSize(), true},
        {"SelectGroupsForm", [] { return SelectGroupsForm; }, "Select Groups", QSize(), true},
        {"ReviewAnalyzerForm", [] { return ReviewAnalyzerForm; }, "Analyze Reviews / Estimate Sales",
         QSize(800, 600), true},
    };
    return cases;
}

TEST_F(ToolWindows, EachIsCreatedInOrderWithItsGlobalCaptionAndNotice)
{
    const QStringList created = CreatedWindowNames();
    // VersionForm is the anchor: every listed window must appear later in the creation list.
    qsizetype previous = created.indexOf(QStringLiteral("VersionForm"));
    ASSERT_GE(previous, 0);
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.global();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QLatin1String(c.name));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isVisible());
        // QSize() is invalid (-1 x -1) and counts as empty, so MarkUpForm, AddGroupForm and
        // SelectGroupsForm skip the minimum check.
        if (!c.minimum.isEmpty()) {
            EXPECT_EQ(window->minimumSize(), c.minimum);
        }
        // A window that has its controls shows no notice.
        const auto* notice = window->findChild<QLabel*>(QStringLiteral("NotAvailableLabel"));
        // Every listed case sets built, so each window must have no notice label.
        if (c.built) {
            EXPECT_EQ(notice, nullptr);
        } else {
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->text(), QStringLiteral("This tool is not available in this version yet."));
        }
        // A window that was never created gives -1, which fails the check because previous is
        // never below 0.
        const qsizetype at = created.indexOf(QLatin1String(c.name));
        EXPECT_GT(at, previous);
        previous = at;
    }
    // The base the callers rely on.
    EXPECT_NE(qobject_cast<TConstrainedForm*>(FilterForm), nullptr);
    EXPECT_NE(qobject_cast<TConstrainedForm*>(ProductDetailsForm), nullptr);
    EXPECT_NE(qobject_cast<TConstrainedForm*>(ExtractInputForm), nullptr);

    // Destroying the windows must clear every global; a lambda still returning a pointer would
    // name the case in the failure.
    DestroyAppWindows();
    for (const WindowCase& c : windowCases())
        EXPECT_EQ(c.global(), nullptr) << c.name;
}

TEST_F(ToolWindows, ToolsMenuItemsOpenTheirWindows)
{
    struct MenuCase {
        QAction* item;
        QWidget* window;
        bool modal;
    };
    // The download and the two review-import tools open modal, while product details and sales
    // history open modeless.
    const std::vector<MenuCase> cases = {
        {MainForm->ProductDetailsToolMI, ProductDetailsForm, false},
        {MainForm->ProductSalesHistoryMI, ReviewAnalyzerForm, false},
        {MainForm->DownloadToolMI, DownloadImagesContentForm, true},
        {MainForm->ReviewsImportToolMI, ShopifyReviewsImportForm, true},
        {MainForm->WooReviewsImportToolMI, WooReviewsImportForm, true},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        // The window must start hidden so that becoming visible can only come from the menu item.
        ASSERT_FALSE(c.window->isVisible());
        c.item->trigger();
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->isModal(), c.modal);
        c.window->close();
        EXPECT_FALSE(c.window->isVisible());
    }
    // Opening the tools must not put up any message box.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(ToolWindows, ReviewAnalyzerHoldsTheControlsTheGridsFill)
{
    TReviewAnalyzerForm& form = *ReviewAnalyzerForm;
    for (const char* name : {"UrlEdit", "PriceEdit", "ReviewsEdit", "OrdersEdit"})
        EXPECT_NE(form.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.UrlEdit->objectName(), QStringLiteral("UrlEdit"));
    EXPECT_EQ(form.OrdersEdit->objectName(), QStringLiteral("OrdersEdit"));
    // The child found by name must be the same object as the GoBtn member, and this is asserted
    // before GoBtn is read.
    ASSERT_EQ(form.findChild<QPushButton*>(QStringLiteral("GoBtn")), form.GoBtn);
    EXPECT_EQ(form.GoBtn->text(), QStringLiteral("Go"));
    // No product number is held before any run.
    EXPECT_TRUE(form.productNumber.isEmpty());
}

TEST_F(ToolWindows, ReviewImportCountryBoxesHoldTheCountryTable)
{
    // The combo list is one item longer than the country table because "All Countries" comes
    // first, so table entry 0 becomes item 1, entry 3 item 4, and entry 4 (the separator) item 5.
    const QStringList expected = reviewCountryItems(countryCodes);
    ASSERT_EQ(expected.size(), countryCodes.size() + 1);
    EXPECT_EQ(expected.at(1), QStringLiteral("United States of America (US)"));
    EXPECT_EQ(expected.at(5), QStringLiteral("--------------"));
    EXPECT_EQ(expected.at(4), QStringLiteral("United Kingdom (GB)"));
    // Both import windows must hold the same list and start on "All Countries".
    for (QComboBox* box : {ShopifyReviewsImportForm->CountriesCBX, WooReviewsImportForm->CountriesCBX}) {
        SCOPED_TRACE(box->window()->objectName().toStdString());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, expected);
        EXPECT_EQ(box->currentText(), QStringLiteral("All Countries"));
        EXPECT_EQ(box->maxVisibleItems(), 10);
    }
}

// Checks reviewCountryItems without starting the program. "Name|CODE" becomes "Name (CODE)", an
// entry without '|' such as the separator is kept as it is, and an empty table gives only "All
// Countries".
TEST(ReviewCountryItems, CountriesAsNameAndCodeSeparatorKept)
{
    EXPECT_EQ(reviewCountryItems({}), QStringList{QStringLiteral("All Countries")});
    const QStringList table = {QStringLiteral("Côte d'Ivoire|CI"), QStringLiteral("--------------")};
    EXPECT_EQ(reviewCountryItems(table),
              (QStringList{QStringLiteral("All Countries"), QStringLiteral("Côte d'Ivoire (CI)"),
                           QStringLiteral("--------------")}));
}

} // namespace
