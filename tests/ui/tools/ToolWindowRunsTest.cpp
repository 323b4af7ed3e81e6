// The tool windows that hold a run, against the fixture marketplace beside the real main window:
// closed while the run waits, each stops its run; handed a product from a result grid while the
// run goes, none mixes it into the run.
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/MarketMainWindow.h"
#include "support/QStringPrinter.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

enum class Tool { ShopifyImport, WooImport, ReviewAnalyzer, Downloader, ProductDetails };

const char* toolName(Tool tool)
{
    const char* const names[] = {"ShopifyImport", "WooImport", "ReviewAnalyzer", "Downloader",
                                 "ProductDetails"};
    return names[int(tool)];
}

// The product the run starts with (the details window's has its pictures on the marketplace), the
// one after it, and the one a grid hands over meanwhile.
QString firstId(Tool tool)
{
    return tool == Tool::ProductDetails ? FixtureMarketplace::kToolsId : FixtureMarketplace::kMainProductId;
}
const QString kSecondId = QStringLiteral("1005006035529710");
const QString kHandedId = FixtureMarketplace::kNoReviewsId;

class ToolWindowRuns : public ::testing::TestWithParam<Tool>, public MarketMainWindow {
public:
    void SetUp() override
    {
        setUpWindow();
        if (HasFatalFailure())
            return;
        ReviewAnalyzerForm = analyzer = new TReviewAnalyzerForm(main.get());
        ProductDetailsForm = details = new TProductDetailsForm(main.get());
        DownloadImagesContentForm = downloader = new TDownloadImagesContentForm(main.get());
        shopify = ShopifyReviewsImportForm = new TShopifyReviewsImportForm(main.get());
        woo = WooReviewsImportForm = new TWooReviewsImportForm(main.get());
        // The grid row a hand-over takes: ticked and selected.
        GridModel& ks = *main->KSGrid->grid();
        ks.setCell(0, 1, BuildRowPayload(QString(), link(kHandedId), kHandedId, QString()));
        ks.addCheckBox(1, true);
        InsertToGrid(ks, kHandedId, u("Product ID"), 1);
        InsertToGrid(ks, u("Handed over"), u("Title"), 1);
        ks.selectRow(1);
        main->GridPopup->setProperty("popupComponent",
                                     QVariant::fromValue(static_cast<QObject*>(main->KSGrid)));
    }
    void TearDown() override
    {
        ReviewAnalyzerForm = nullptr;
        ProductDetailsForm = nullptr;
        DownloadImagesContentForm = nullptr;
        ShopifyReviewsImportForm = nullptr;
        WooReviewsImportForm = nullptr;
        tearDownWindow();
    }

    QString link(const QString& id) const { return market.baseUrl() + u("/item/") + id + u(".html"); }

    ReviewImportForm* builder(Tool tool) { return tool == Tool::ShopifyImport ? shopify : woo; }
    QWidget* window(Tool tool)
    {
        switch (tool) {
        case Tool::ShopifyImport:
        case Tool::WooImport:
            return builder(tool);
        case Tool::ReviewAnalyzer:
            return analyzer;
        case Tool::Downloader:
            return downloader;
        case Tool::ProductDetails:
            return details;
        }
        return nullptr;
    }
    QAbstractButton* stopButton(Tool tool)
    {
        switch (tool) {
        case Tool::ShopifyImport:
        case Tool::WooImport:
            return builder(tool)->AbortBtn;
        case Tool::ReviewAnalyzer:
            return analyzer->StopBtn;
        case Tool::Downloader:
            return downloader->AbortBtn;
        case Tool::ProductDetails:
            return nullptr; // the load has no stop of its own
        }
        return nullptr;
    }

    bool asked(const QString& id) const
    {
        for (const FixtureRequest& r : market.productRequests())
            if (r.target.contains(id))
                return true;
        return false;
    }

    // The window with its products; the first product's page is held until the test lets it go
    // (the analyzer reads review pages only, and is under way once it has asked for two).
    void prepare(Tool tool)
    {
        if (tool == Tool::ReviewAnalyzer) {
            ShowAnalyzerOnPagedReviews(*analyzer, link(FixtureMarketplace::kReviewPagedId));
            return;
        }
        const QString first = firstId(tool);
        const QString page = tool == Tool::ProductDetails ? u("item/tools-pictures-video.html")
                                                          : u("item/full-variations-video.html");
        market.setProductResponse(first, market.fileResponse(page).heldBy(held));
        switch (tool) {
        case Tool::ShopifyImport:
        case Tool::WooImport: {
            const bool isShopify = tool == Tool::ShopifyImport;
            GridModel& links = builder(tool)->links();
            const QString ids[] = {first, kSecondId};
            const QString stores[] = {isShopify ? u("https://shop.example.com/products/red-mug") : u("345"),
                                      isShopify ? u("https://shop.example.com/products/blue-cup") : u("346")};
            for (int i = 0; i < 2; ++i) {
                const int r = i == 0 ? 1 : links.addRow();
                links.setCell(0, r, link(ids[i]));
                links.setCell(1, r, stores[i]);
            }
            builder(tool)->ManuallyApproveCBX->setChecked(false);
            builder(tool)->show();
            break;
        }
        case Tool::Downloader:
            downloader->LinksMemo->setPlainText(link(first) + u("\n") + link(kSecondId));
            downloader->DownloadVideoCBX->setChecked(false);
            downloader->show();
            break;
        case Tool::ProductDetails:
            details->ProductLinkEdit->setText(link(first));
            details->show();
            break;
        case Tool::ReviewAnalyzer:
            break;
        }
    }

    // Starts the run; it returns when the run has ended.
    void start(Tool tool)
    {
        switch (tool) {
        case Tool::ShopifyImport:
        case Tool::WooImport:
            DialogRecorder::current().path(files.filePath(u("reviews.csv")));
            builder(tool)->GoBtn->click();
            break;
        case Tool::ReviewAnalyzer:
            analyzer->GoBtn->click();
            break;
        case Tool::Downloader:
            DialogRecorder::current().path(files.path());
            downloader->GoBtnClick();
            break;
        case Tool::ProductDetails:
            details->GetProductBtnClick();
            break;
        }
    }

    bool underWay(Tool tool, qsizetype reviewsBefore)
    {
        if (tool == Tool::ReviewAnalyzer)
            return market.reviewRequests().size() >= reviewsBefore + 2;
        return asked(firstId(tool));
    }

    // Runs the tool's run and calls act once it is under way, then lets the held page go.
    void runActingOnce(Tool tool, const std::function<void()>& act)
    {
        prepare(tool);
        ASSERT_FALSE(HasFatalFailure());
        const qsizetype reviewsBefore = market.reviewRequests().size();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, main.get(), [&] {
            if (!underWay(tool, reviewsBefore))
                return;
            poll.stop();
            acted = true;
            act();
            held->open();
        });
        poll.start(5);
        start(tool);
        poll.stop();
        held->open();
    }

    const std::shared_ptr<FixtureGate> held = std::make_shared<FixtureGate>();
    bool acted = false;
    QTemporaryDir files;
    TReviewAnalyzerForm* analyzer = nullptr;
    TProductDetailsForm* details = nullptr;
    TDownloadImagesContentForm* downloader = nullptr;
    ReviewImportForm* shopify = nullptr;
    ReviewImportForm* woo = nullptr;
};

// Closed with its window's close control while the run waits: the run stops there, the program's
// one run is free again and nothing after the page under way is asked for.
TEST_P(ToolWindowRuns, ClosingTheWindowStopsItsRun)
{
    const Tool tool = GetParam();
    qsizetype reviewsAtClose = 0;
    bool closed = false;
    runActingOnce(tool, [&] {
        reviewsAtClose = market.reviewRequests().size();
        window(tool)->windowHandle()->close();
        closed = !window(tool)->isVisible();
    });

    ASSERT_TRUE(acted);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    if (tool == Tool::ReviewAnalyzer) {
        EXPECT_LE(market.reviewRequests().size(), reviewsAtClose + 1);
        EXPECT_EQ(myabort, 1);
    } else if (tool == Tool::ProductDetails) {
        // The load ended at its page: nothing of the product was taken.
        EXPECT_TRUE(details->productID.isEmpty());
    } else {
        EXPECT_FALSE(asked(kSecondId));
    }
}

// A product handed over from a grid's menu while the run goes: the analyzer, the details window and
// the downloader keep the product or list their run started with; the builders keep it for the
// next run (their list is off while they run, and the run took its rows when it started).
TEST_P(ToolWindowRuns, AHandOverDuringTheRunLeavesTheRunItsProducts)
{
    const Tool tool = GetParam();
    QString editsBefore;
    const auto edits = [&] {
        switch (tool) {
        case Tool::ReviewAnalyzer:
            return QStringList{analyzer->productNumber, analyzer->UrlEdit->text(),
                               analyzer->PriceEdit->text(), analyzer->ReviewsEdit->text(),
                               analyzer->OrdersEdit->text()}
                .join(u("|"));
        case Tool::ProductDetails:
            return details->ProductLinkEdit->text();
        case Tool::Downloader:
            return downloader->LinksMemo->toPlainText();
        case Tool::ShopifyImport:
        case Tool::WooImport:
            return builder(tool)->links().cell(0, 1) + u("|") + builder(tool)->links().cell(0, 2);
        }
        return QString();
    };
    bool sameAfterHandOver = false;
    runActingOnce(tool, [&] {
        editsBefore = edits();
        switch (tool) {
        case Tool::ReviewAnalyzer:
            main->ExtractProductHistoryMI->trigger();
            break;
        case Tool::ProductDetails:
            main->ProductDetailsMI->trigger();
            break;
        case Tool::Downloader:
            main->DownloadProductMI->trigger();
            break;
        case Tool::ShopifyImport:
        case Tool::WooImport:
            main->GridPopup
                ->findChild<QAction*>(tool == Tool::ShopifyImport ? u("CreateShopifyReviewsImportMI")
                                                                  : u("CreateWooReviewsImportMI"))
                ->trigger();
            break;
        }
        sameAfterHandOver = edits() == editsBefore;
        if (QAbstractButton* stop = stopButton(tool))
            QTest::mouseClick(stop, Qt::LeftButton);
    });

    ASSERT_TRUE(acted);
    EXPECT_TRUE(sameAfterHandOver);
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    // Nothing of the handed product was read by the run.
    EXPECT_FALSE(asked(kHandedId));
    if (tool == Tool::ReviewAnalyzer) {
        EXPECT_EQ(edits(), editsBefore);
        for (const FixtureRequest& r : market.reviewRequests())
            EXPECT_EQ(r.param(u("productId")), FixtureMarketplace::kReviewPagedId);
    }
    if (tool == Tool::ProductDetails) {
        EXPECT_EQ(edits(), editsBefore);
    }
    if (tool == Tool::ShopifyImport || tool == Tool::WooImport) {
        // Listed after the run's own rows, for the next run.
        const GridModel& links = builder(tool)->links();
        ASSERT_EQ(links.rowCount(), 4);
        EXPECT_EQ(links.cell(0, 3), link(kHandedId));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolWindowRuns,
                         ::testing::Values(Tool::ShopifyImport, Tool::WooImport, Tool::ReviewAnalyzer,
                                           Tool::Downloader, Tool::ProductDetails),
                         [](const ::testing::TestParamInfo<Tool>& p) {
                             return std::string(toolName(p.param));
                         });

} // namespace
