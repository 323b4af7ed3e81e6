// Both review-import builders against a marketplace whose pages fail: the run ends with one status
// line and one warning naming how many products failed and why, keeps no file of nothing, and
// gives the window back.
#include "base/settings/DefaultTables.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"
#include "ui/tools/ProductReviewFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FetchFailures.h"
#include "support/FixtureMarketplace.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Failure = FetchFailure;

// Why the product's reviews were not read, as each builder's fetch tells it.
QString reason(bool shopify, Failure f)
{
    // Each failure kind maps to the reason text that follows the product count in the status line;
    // the two builders word only the HTTP and verification cases differently.
    switch (f) {
    case Failure::HttpError:
        // The Shopify builder's scraper gives the status line alone.
        return shopify ? QStringLiteral("HTTP/1.1 404 Not Found")
                       : QStringLiteral("HttpError::Status: HTTP/1.1 404 Not Found");
    case Failure::Refusal:
        return QStringLiteral("a review page without reviews");
    case Failure::VerifyPage:
        // The Shopify builder hands a wall page to the login browser, which is not open here.
        return shopify ? QStringLiteral("an empty review page")
                       : QStringLiteral("the marketplace asked for a verification");
    case Failure::EmptyBody:
        return QStringLiteral("an empty review page");
    // TimeOut breaks out of the switch so it reaches the return below; any other value not matched
    // above also gets the time-out text.
    case Failure::TimeOut:
        break;
    }
    return QStringLiteral("the product page did not answer within the time-out");
}

// The parameter is (Shopify builder or not, failure kind); the instantiation at the end of this
// file runs every pairing of the two.
class ReviewImportFailures : public ::testing::TestWithParam<std::tuple<bool, Failure>> {
protected:
    // Clears the global run flags, starts the fixture marketplace and points the Desktop and
    // Feedback hosts at it, then moves WorkingDir into the temporary directory; TearDown restores
    // each of these.
    void SetUp() override
    {
        myabort = 0;
        isRunning = false;
        useBrowserScraper = false;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        Hosts::set(Hosts::Feedback, market.baseUrl());
        oldWorkingDir = WorkingDir;
        WorkingDir = dir.path();
        FillDefaultTables();
        // The unique_ptr members own the windows and the globals only borrow them, which is why
        // TearDown nulls the globals before the browser is reset.
        review = std::make_unique<TProductReviewForm>();
        ProductReviewForm = review.get();
        browser = std::make_unique<TScrapeBrowserForm>();
        ScrapeBrowserForm = browser.get();
        // Armed with kHungTestMs and the ModalWindows option, so a run that stays in a modal
        // window is cut short rather than blocking the suite.
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void TearDown() override
    {
        // Puts back the page wait that the time-out case lowers to 400 ms, so later tests get the
        // default again.
        SetPageWaitMs(DefaultPageWaitMs);
        ProductReviewForm = nullptr;
        ScrapeBrowserForm = nullptr;
        browser.reset();
        market.stop();
        Hosts::resetDefaults();
        WorkingDir = oldWorkingDir;
        myabort = 0;
        isRunning = false;
        useBrowserScraper = false;
    }

    FixtureMarketplace market;
    QTemporaryDir dir;
    QString oldWorkingDir;
    std::unique_ptr<TProductReviewForm> review;
    std::unique_ptr<TScrapeBrowserForm> browser;
    HungTestWatchdog watchdog;
};

TEST_P(ReviewImportFailures, OneWarningSaysWhichProductsFailedAndWhy)
{
    const bool shopify = std::get<0>(GetParam());
    const Failure failure = std::get<1>(GetParam());
    // For a time-out, the main product page never answers, and the 400 ms page wait makes the
    // builder give up quickly instead of waiting the default.
    if (failure == Failure::TimeOut) {
        market.setProductResponse(FixtureMarketplace::kMainProductId, FixtureResponse::never());
        SetPageWaitMs(400);
    } else {
        // Every other kind answers each review-page request with the failing response for that
        // kind; 404 is the status that the HttpError reason text above quotes.
        const FixtureResponse answer = failingAnswer(failure, 404);
        market.server().route(QString(), QStringLiteral("/display/productEvaluation\\.htm"),
                              [answer](const FixtureRequest&) { return answer; });
    }

    std::unique_ptr<ReviewImportForm> form;
    if (shopify)
        form = std::make_unique<TShopifyReviewsImportForm>();
    else
        form = std::make_unique<TWooReviewsImportForm>();
    // setCell takes column then row, and row 0 is the header, so this fills the first product row:
    // the marketplace link in column 0 and the store key in column 1, a Shopify URL or a
    // WooCommerce post id.
    form->links().setCell(0, 1,
                          market.baseUrl() + QStringLiteral("/item/") + FixtureMarketplace::kMainProductId +
                              QStringLiteral(".html"));
    form->links().setCell(
        1, 1, shopify ? QStringLiteral("https://shop.example.com/products/red-mug") : QStringLiteral("345"));
    const QString csv = dir.filePath(QStringLiteral("reviews.csv"));
    DialogRecorder& dialogs = DialogRecorder::current();
    // The recorder answers the save dialog with the csv path and the next message box with OK.
    dialogs.path(csv).ok();
    form->show();
    form->GoBtn->click();

    // One product link and one failure give the counts "1 of 1".
    const QString said = QStringLiteral("Reviews could not be read for 1 of 1 products (") +
                         reason(shopify, failure) + QLatin1Char(')');
    EXPECT_EQ(form->StatusLabel1->text(), said);
    QStringList warnings;
    // Save dialogs are dropped so only message boxes remain; exactly one warning, with the same
    // text as the status line, must be shown.
    for (const DialogRecorder::Shown& shown : dialogs.shown()) {
        if (shown.kind != QLatin1String("save"))
            warnings << shown.kind + QLatin1Char(' ') + shown.text;
    }
    EXPECT_EQ(warnings, QStringList{QStringLiteral("warning ") + said});
    EXPECT_FALSE(QFile::exists(csv)); // a header alone is no file
    // No opened URL means no folder was shown after a run that wrote nothing.
    EXPECT_TRUE(dialogs.openedUrls().isEmpty());
    // Go enabled, Abort disabled and isRunning cleared together show the window was handed back.
    EXPECT_TRUE(form->GoBtn->isEnabled());
    EXPECT_FALSE(form->AbortBtn->isEnabled());
    EXPECT_FALSE(isRunning);
}

// Combine yields two cases per entry of kEveryFetchFailure; each case is named from its builder
// prefix, Shopify_ or Woo_, followed by fetchFailureName.
INSTANTIATE_TEST_SUITE_P(BothBuilders, ReviewImportFailures,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kEveryFetchFailure)),
                         [](const ::testing::TestParamInfo<ReviewImportFailures::ParamType>& param) {
                             return std::string(std::get<0>(param.param) ? "Shopify_" : "Woo_") +
                                    fetchFailureName(std::get<1>(param.param));
                         });

} // namespace
