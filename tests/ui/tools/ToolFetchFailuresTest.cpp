// The product tools against a marketplace whose answers fail: the review analyzer (its review
// service), the product details window and the batch downloader (the product page), and the
// sales-history window (its sales feed); and the details window and the downloader once more with
// the product page read and its pictures and video failing. Each run ends
// with one status line, and at most one box saying the same, that names what failed and why; it
// stores nothing of the failed answer and gives the window back.
#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"
#include "tools/ReviewGrid.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ReviewChartView.h"
#include "ui/tools/TransactionFrm.h"

#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FetchFailures.h"
#include "support/FixtureMarketplace.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Failure = FetchFailure;

enum class Tool {
    ReviewAnalyzer,
    ProductDetails,
    Downloader,
    SalesHistory,
    DetailsPictures,
    DownloaderPictures
};
const Tool kEveryTool[] = {Tool::ReviewAnalyzer, Tool::ProductDetails,  Tool::Downloader,
                           Tool::SalesHistory,   Tool::DetailsPictures, Tool::DownloaderPictures};

const char* toolName(Tool tool)
{
    const char* const names[] = {"ReviewAnalyzer", "ProductDetails",  "Downloader",
                                 "SalesHistory",   "DetailsPictures", "DownloaderPictures"};
    return names[int(tool)];
}

// The rows whose product page is read and whose pictures and video fail.
bool mediaFails(Tool tool)
{
    return tool == Tool::DetailsPictures || tool == Tool::DownloaderPictures;
}

// Why a picture or the video was not got.
QString mediaReason(Failure f)
{
    switch (f) {
    case Failure::HttpError:
        return QStringLiteral("HttpError::Status: HTTP/1.1 503 Service Unavailable");
    case Failure::Refusal:
    case Failure::VerifyPage:
    case Failure::EmptyBody:
        return QStringLiteral("an answer that is not a picture");
    case Failure::TimeOut:
        break;
    }
    return kFetchReadTimeout;
}

// Why the review service or the sales feed gave no data (what), as the HTTP fetch tells it.
QString reviewReason(Failure f, const char* what = "review")
{
    switch (f) {
    case Failure::HttpError:
        return QStringLiteral("HttpError::Status: HTTP/1.1 503 Service Unavailable");
    case Failure::Refusal:
        return QStringLiteral("the answer held no ") + QLatin1String(what) + QStringLiteral(" data");
    case Failure::VerifyPage:
        return QStringLiteral("the marketplace asked for a verification");
    case Failure::EmptyBody:
        return QStringLiteral("an empty answer");
    case Failure::TimeOut:
        break;
    }
    return kFetchReadTimeout;
}

// Why the product page, loaded in the browser, gave no product.
QString pageReason(Failure f)
{
    return f == Failure::HttpError ? QStringLiteral("the product page answered with an error")
                                   : QStringLiteral("the product page did not answer within the time-out");
}

// What the tool's run says at its end: its status line, and the one box it may show.
QString said(Tool tool, Failure f)
{
    switch (tool) {
    case Tool::ReviewAnalyzer:
        // The probe has data with a refusal; its page then has no list.
        return f == Failure::Refusal ? QStringLiteral("1 of 1 review pages could not be read (") +
                                           reviewReason(f) + QLatin1Char(')')
                                     : QStringLiteral("The review data was not given from AliExpress (") +
                                           reviewReason(f) + QLatin1Char(')');
    case Tool::ProductDetails:
        return QStringLiteral("The product could not be read (") + pageReason(f) + QLatin1Char(')');
    case Tool::SalesHistory:
        return QStringLiteral("The sales data could not be read (") + reviewReason(f, "sales") +
               QLatin1Char(')');
    case Tool::DetailsPictures: // the product's five pictures
        return QStringLiteral("Done (5 of 5 picture(s) could not be loaded: ") + mediaReason(f) +
               QLatin1Char(')');
    case Tool::DownloaderPictures: // five pictures, three in the description and the video
        return QStringLiteral("9 picture(s) or video(s) could not be downloaded and were skipped (") +
               mediaReason(f) + QStringLiteral(").");
    case Tool::Downloader:
        break;
    }
    return QStringLiteral("1 of 1 product pages could not be read (") + pageReason(f) + QLatin1Char(')');
}

class ToolFetchFailures : public ::testing::TestWithParam<std::tuple<Tool, Failure>> {
protected:
    void SetUp() override
    {
        myabort = 0;
        isRunning = false;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        Hosts::set(Hosts::Feedback, market.baseUrl());
        oldIni = SoftIniFile;
        oldWorkingDir = WorkingDir;
        SoftIniFile = home.filePath(QStringLiteral("pelorin2.ini"));
        WorkingDir = home.path();
        browser = std::make_unique<TScrapeBrowserForm>();
        ScrapeBrowserForm = browser.get();
        DialogRecorder::current().setLenient(true);
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void TearDown() override
    {
        SetPageWaitMs(DefaultPageWaitMs);
        shortTimeouts.reset();
        analyzer.reset();
        details.reset();
        downloader.reset();
        sales.reset();
        ScrapeBrowserForm = nullptr;
        browser.reset();
        market.stop();
        Hosts::resetDefaults();
        SoftIniFile = oldIni;
        WorkingDir = oldWorkingDir;
        myabort = 0;
        isRunning = false;
    }

    QString link(const QString& id) const
    {
        return market.baseUrl() + QStringLiteral("/item/") + id + QStringLiteral(".html");
    }

    // The answer every fetch of the tool's data gets.
    void fail(Tool tool, Failure f)
    {
        const FixtureResponse answer = failingAnswer(f, 503);
        if (tool == Tool::ReviewAnalyzer || tool == Tool::SalesHistory) {
            if (tool == Tool::ReviewAnalyzer)
                market.setReviewAnswer(FixtureMarketplace::kReviewPagedId, answer);
            else
                market.server().route(QString(),
                                      QStringLiteral("/display/evaluationProductDetailAjaxService\\.htm"),
                                      [answer](const FixtureRequest&) { return answer; });
            if (f == Failure::TimeOut)
                shortTimeouts.emplace();
        } else if (mediaFails(tool)) {
            market.server().route(QString(), QStringLiteral("/media/.*"),
                                  [answer](const FixtureRequest&) { return answer; });
            if (f == Failure::TimeOut)
                shortTimeouts.emplace();
        } else {
            market.setProductResponse(FixtureMarketplace::kToolsId, answer);
            // A page that never shows a product is given up at this wait, whatever it holds.
            SetPageWaitMs(3000);
        }
    }

    // Runs the tool on its product; returns its status line once the run is over.
    QString run(Tool tool)
    {
        switch (tool) {
        case Tool::ReviewAnalyzer:
            analyzer = std::make_unique<TReviewAnalyzerForm>();
            // The paged product with all three figures: the run reads review pages only.
            analyzer->setProductPageRead(
                [](const QString&, ProductFieldList&) { return ItemPageOutcome::Aborted; });
            analyzer->productNumber = FixtureMarketplace::kReviewPagedId;
            analyzer->UrlEdit->setText(link(FixtureMarketplace::kReviewPagedId));
            analyzer->PriceEdit->setText(QStringLiteral("4.99"));
            analyzer->ReviewsEdit->setText(QStringLiteral("7"));
            analyzer->OrdersEdit->setText(QStringLiteral("500"));
            analyzer->show();
            analyzer->GoBtn->click();
            return analyzer->StatusLabel2->text();
        case Tool::ProductDetails:
        case Tool::DetailsPictures:
            details = std::make_unique<TProductDetailsForm>();
            details->ProductLinkEdit->setText(link(FixtureMarketplace::kToolsId));
            details->show();
            details->GetProductBtn->click();
            return details->StatusLabel1->text();
        case Tool::SalesHistory:
            sales = std::make_unique<TTransactionForm>();
            sales->ProductLinkEdit->setText(link(FixtureMarketplace::kToolsId));
            sales->show();
            sales->GoBtn->click();
            return sales->StatusLabel1->text();
        case Tool::Downloader:
        case Tool::DownloaderPictures:
            break;
        }
        downloader = std::make_unique<TDownloadImagesContentForm>();
        downloader->LinksMemo->setPlainText(link(FixtureMarketplace::kToolsId));
        downloader->show();
        DialogRecorder::current().path(out.path());
        downloader->GoBtn->click();
        return downloader->StatusLabel1->text();
    }

    // Nothing of the failed answer is kept, and the window can start again.
    void expectNothingStoredAndIdle(Tool tool)
    {
        EXPECT_FALSE(isRunning);
        switch (tool) {
        case Tool::ReviewAnalyzer:
            EXPECT_EQ(ReviewCount(analyzer->reviewData()), 0);
            EXPECT_EQ(analyzer->ReviewChart->pointCount(), 0);
            EXPECT_EQ(analyzer->CountryChart->pointCount(), 0);
            EXPECT_FALSE(analyzer->ProgressLayout->isVisible()); // Stop with it
            for (QWidget* w : {analyzer->Layout1, analyzer->Layout5, analyzer->Layout6})
                EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
            EXPECT_TRUE(analyzer->GoBtn->isEnabled());
            return;
        case Tool::ProductDetails:
            EXPECT_TRUE(details->productID.isEmpty());
            EXPECT_TRUE(details->TitleEdit->text().isEmpty());
            EXPECT_TRUE(details->PriceEdit->text().isEmpty());
            EXPECT_TRUE(details->pictures().isEmpty());
            EXPECT_EQ(details->ImageSelector->count(), 0);
            EXPECT_FALSE(details->isDownloading);
            EXPECT_TRUE(details->Layout1->isEnabled());
            EXPECT_TRUE(details->GetProductBtn->isEnabled());
            return;
        case Tool::DetailsPictures:
            // The product is read; no picture of a failed answer is kept.
            EXPECT_EQ(details->productID, FixtureMarketplace::kToolsId);
            EXPECT_TRUE(details->pictures().isEmpty());
            EXPECT_EQ(details->ImageSelector->count(), 0);
            EXPECT_FALSE(details->isDownloading);
            EXPECT_TRUE(details->GetProductBtn->isEnabled());
            return;
        case Tool::DownloaderPictures: {
            // The product's folder holds its texts and no file of a failed answer; the window
            // closes on its folder, as after any run that wrote one.
            const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(folders.size(), 1);
            const QStringList files =
                QDir(out.path() + QLatin1Char('/') + folders.first()).entryList(QDir::Files);
            EXPECT_EQ(files.size(), 2) << files.join(u' ').toStdString();
            for (const QString& file : files)
                EXPECT_TRUE(file.endsWith(QLatin1String(".txt")) || file.endsWith(QLatin1String(".html")))
                    << file.toStdString();
            EXPECT_TRUE(downloader->GoBtn->isEnabled());
            EXPECT_FALSE(downloader->AbortBtn->isEnabled());
            return;
        }
        case Tool::SalesHistory:
            EXPECT_TRUE(sales->cell(2, 1).isEmpty()) << sales->cell(2, 1).toStdString();
            EXPECT_TRUE(sales->GoBtn->isEnabled());
            EXPECT_FALSE(sales->AbortBtn->isEnabled());
            EXPECT_TRUE(sales->ProgressBar1->isHidden());
            return;
        case Tool::Downloader:
            break;
        }
        EXPECT_TRUE(QDir(out.path()).isEmpty()) << QDir(out.path()).entryList().join(u' ').toStdString();
        EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty()); // no empty folder shown
        EXPECT_TRUE(downloader->isVisible());
        EXPECT_EQ(downloader->LinksMemo->toPlainText(), link(FixtureMarketplace::kToolsId));
        EXPECT_TRUE(downloader->GoBtn->isEnabled());
        EXPECT_FALSE(downloader->AbortBtn->isEnabled());
    }

    FixtureMarketplace market;
    QTemporaryDir home;
    QTemporaryDir out;
    QString oldIni;
    QString oldWorkingDir;
    std::unique_ptr<TScrapeBrowserForm> browser;
    std::unique_ptr<TReviewAnalyzerForm> analyzer;
    std::unique_ptr<TProductDetailsForm> details;
    std::unique_ptr<TDownloadImagesContentForm> downloader;
    std::unique_ptr<TTransactionForm> sales;
    HungTestWatchdog watchdog;
    std::optional<ShortFetchTimeouts> shortTimeouts; // the review service's time-out row
};

TEST_P(ToolFetchFailures, EndSaysHowManyFailedAndWhyAndStoresNothing)
{
    const Tool tool = std::get<0>(GetParam());
    const Failure failure = std::get<1>(GetParam());
    fail(tool, failure);

    const QString status = run(tool);

    const QString expected = said(tool, failure);
    EXPECT_EQ(status, expected);
    // At most one box, and it says what the status says (the details window's in its own words).
    QStringList boxes;
    for (const DialogRecorder::Shown& shown : DialogRecorder::current().shown()) {
        if (shown.kind != QLatin1String("folder"))
            boxes << shown.text;
    }
    EXPECT_LE(boxes.size(), 1) << boxes.join(u'|').toStdString();
    if (!boxes.isEmpty()) {
        EXPECT_EQ(boxes.first(), tool == Tool::ProductDetails ? pageReason(failure) : expected);
    } else {
        EXPECT_NE(tool, Tool::DownloaderPictures); // its one box says what its closed window cannot
    }
    expectNothingStoredAndIdle(tool);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolFetchFailures,
                         ::testing::Combine(::testing::ValuesIn(kEveryTool),
                                            ::testing::ValuesIn(kEveryFetchFailure)),
                         [](const ::testing::TestParamInfo<ToolFetchFailures::ParamType>& param) {
                             return std::string(toolName(std::get<0>(param.param))) + "_" +
                                    fetchFailureName(std::get<1>(param.param));
                         });

} // namespace
