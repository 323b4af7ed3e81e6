// The review analyzer window (offscreen) against the fixture marketplace's review service: the
// collection run, Stop, failing answers, review data files, exports, the charts and their settings.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "platform/core/IniFile.h"
#include "platform/gui/GridView.h"
#include "platform/gui/PopupComboBox.h"
#include "search/ProductFieldList.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/ItemPageFailureCases.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ReviewChartView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {
// Drives the review analyzer form offscreen against a local fixture marketplace and checks what
// each user action leaves in the grid, the charts, the status labels, the recorded dialogs and the
// ini file. The ReviewAnalyzerWindow fixture points the settings file and working folder into a
// temporary directory, starts the fixture server and aims the Feedback host at it, then builds a
// shown form whose product-page reader only records the id and gives nothing. TearDown puts those
// globals and the run flags back. Most tests fill the link and figures with handOver and call
// GoBtnClick, then check the finished state. Stop and close cases use a 5 ms QTimer that watches
// the fixture's request log and opens a FixtureGate that holds one page's answer back.
// ReviewHandOff drives the main window's grid menu into a separate analyzer, and the
// ReviewChartViewTest cases work on the chart widget alone.
const QString kPaged = FixtureMarketplace::kReviewPagedId;

// Builds the item link for a product id, so id 42 gives ".../item/42.html"; handOver and the View
// test use it so the form always sees a well-formed link.
QString itemLink(const QString& id)
{
    return QStringLiteral("https://www.aliexpress.com/item/") + id + QStringLiteral(".html");
}

// Collects row r cell by cell, columns left to right, so a whole row can be compared in one check.
// Row 0 holds the column titles, which is why the width test measures cell(col, 0) in bold and the
// data checks start at row 1.
QStringList rowOf(const GridModel& grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells << grid.cell(c, r);
    return cells;
}

// The texts the chart's scene shows: titles, axis labels and category texts.
QStringList sceneTexts(const ReviewChartView* chart)
{
    QStringList texts;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        // Only visible text items count, so a text the chart has hidden is not reported as still
        // shown.
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    }
    return texts;
}

// Lists a combo box's entries in their order, such as the country picker's "name [count]" items or
// the type picker's three kinds.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Each test gets its own temporary folder, fixture server and form. The globals SoftIniFile and
// WorkingDir are pointed into that folder for the test, so whatever the form saves lands there and
// is gone with the folder.
class ReviewAnalyzerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test with no warnings remembered from an earlier test.
        Settings::resetWarnings();
        // Both globals outlive the test, so their values are kept here and put back in TearDown.
        savedIni = SoftIniFile;
        savedWorkingDir = WorkingDir;
        SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini"));
        WorkingDir = dir.path();
        // A fatal failure here ends the test before the form exists; gtest still calls TearDown,
        // which handles a null form through reset.
        ASSERT_TRUE(market.start());
        // Review requests go to the fixture server instead of the live feedback host until
        // Hosts::resetDefaults undoes it.
        Hosts::set(Hosts::Feedback, market.baseUrl());
        form = std::make_unique<TReviewAnalyzerForm>();
        // A full hand-over never needs the product page.
        form->setProductPageRead([this](const QString& pid, ProductFieldList&) {
            // pagesRead lets a test tell whether Go read the product page at all; the plain full
            // run expects it to stay empty.
            pagesRead << pid;
            return ItemPageOutcome::Aborted;
        });
        // The form is shown because expectIdle and the Stop tests check isVisible, which is false
        // for any widget of a window that was never shown.
        form->show();
    }
    void TearDown() override
    {
        // The form goes first, while SoftIniFile still points into the temporary folder.
        form.reset();
        SoftIniFile = savedIni;
        WorkingDir = savedWorkingDir;
        // myabort and isRunning are globals a run and its stop leave behind; clearing them keeps
        // one test's stop from reaching the next.
        myabort = 0;
        isRunning = false;
        Hosts::resetDefaults();
    }

    // The paged product, handed over with all three figures.
    void handOver(const QString& id = kPaged)
    {
        // A productNumber equal to the link's id marks the three figures as belonging to this
        // product, so Go uses them as given and skips the product page;
        // AnotherProductReadsItsPageForTheFigures shows the other case.
        form->productNumber = id;
        form->UrlEdit->setText(itemLink(id));
        form->PriceEdit->setText(QStringLiteral("4.99"));
        form->ReviewsEdit->setText(QStringLiteral("7"));
        form->OrdersEdit->setText(QStringLiteral("500"));
        // All lifts the review cap so every fixture page is asked for; the form itself starts at
        // 500.
        form->MaxReviewsCB->setCurrentText(QStringLiteral("All"));
    }

    // Turns each review request the fixture logged into "country:page", in order. The probe
    // carries no country, so it shows as ":1".
    QStringList requestedPages() const
    {
        QStringList pages;
        for (const FixtureRequest& r : market.reviewRequests())
            pages << r.param(QStringLiteral("country")) + QLatin1Char(':') + r.param(QStringLiteral("page"));
        return pages;
    }

    // The state any finished run must leave: nothing running, the progress row hidden and all
    // three control groups enabled again. The streamed object name tells which group failed.
    void expectIdle()
    {
        EXPECT_FALSE(isRunning);
        EXPECT_FALSE(form->ProgressLayout->isVisible());
        for (QWidget* w : {form->Layout1, form->Layout5, form->Layout6})
            EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    }

    // Declared first so it is destroyed last, after the fixture server and the form.
    QTemporaryDir dir;
    FixtureMarketplace market;
    std::unique_ptr<TReviewAnalyzerForm> form;
    QStringList pagesRead;
    QString savedIni;
    QString savedWorkingDir;
};
} // namespace

// A full run over the paged fixture product: with all figures handed over, no product page is
// read, no box is shown, and the grid, status, rate, country list and both charts reflect the
// seven reviews.
TEST_F(ReviewAnalyzerWindow, RunReadsEveryPageIntoTheGridAndCharts)
{
    handOver();
    form->GoBtnClick();

    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty())
        << DialogRecorder::current().texts().join(u'|').toStdString();
    EXPECT_TRUE(pagesRead.isEmpty());
    // Page 1 twice: the probe without a country, then the pages.
    EXPECT_EQ(requestedPages(), (QStringList{QStringLiteral(":1"), QStringLiteral("US:1"),
                                             QStringLiteral("US:2"), QStringLiteral("US:3")}));
    const GridModel& grid = form->reviewData();
    // Eight rows are the title row plus seven reviews, from pages holding three, two and two.
    ASSERT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(rowOf(grid, 1), (QStringList{QStringLiteral("05 Mar 2024"), QStringLiteral("Germany (DE)"),
                                           QStringLiteral("100"), QStringLiteral("Great\nproduct")}));
    // Quotes and commas in a review text are kept in the cell as given; the CSV export is where
    // they get quoted.
    EXPECT_EQ(rowOf(grid, 2).at(3), QStringLiteral("Works, \"fine\""));
    EXPECT_EQ(rowOf(grid, 3), (QStringList{QStringLiteral("12 Mar 2024"), QStringLiteral("Germany (DE)"),
                                           QStringLiteral("100"), notGivenText}));
    // A country code with no known name still shows the code in brackets after an empty name.
    EXPECT_EQ(rowOf(grid, 4).at(1), QStringLiteral(" (ZZ)"));
    // Row 5 has an empty date cell, the case the date chart leaves out below.
    EXPECT_EQ(rowOf(grid, 5), (QStringList{QString(), QStringLiteral("France (FR)"), QStringLiteral("100"),
                                           QStringLiteral("No date given")}));
    EXPECT_EQ(rowOf(grid, 6).at(1), QString());
    // Codes are shown as given, here in lower case.
    EXPECT_EQ(rowOf(grid, 7).at(1), QStringLiteral("United Kingdom (uk)"));

    expectIdle();
    EXPECT_EQ(form->StatusLabel1->text(), QStringLiteral("Total Items: 7"));
    EXPECT_EQ(form->StatusLabel2->text(), QStringLiteral("Done"));
    // With auto rate the rate is reviews over orders in percent: 7 / 500 × 100 = 1.4.
    EXPECT_DOUBLE_EQ(form->RateNB->value(), 1.4);
    // All comes first, then one entry per country with its row count. The row with an empty
    // country gets no entry, which is why the counts add up to 6 of the 7 reviews.
    EXPECT_EQ(
        itemsOf(form->CountryCB),
        (QStringList{QStringLiteral("All"), QStringLiteral("Germany (DE) [2]"), QStringLiteral(" (ZZ) [1]"),
                     QStringLiteral("France (FR) [1]"), QStringLiteral("United Kingdom (uk) [1]"),
                     QStringLiteral("United States (US) [1]")}));

    // The row without a date is left out of the date chart, and the status line says so.
    EXPECT_EQ(form->ReviewChart->title(), QStringLiteral("Reviews for All Countries [7]"));
    // Three dated days from six dated reviews: 05 Mar has 3, 12 Mar has 1 and 02 Apr has 2.
    EXPECT_EQ(form->ReviewChart->labels(),
              (QStringList{QStringLiteral("05 Mar 2024"), QStringLiteral("12 Mar 2024"),
                           QStringLiteral("02 Apr 2024")}));
    EXPECT_EQ(form->ReviewChart->values(), (QList<double>{3, 1, 2}));
    EXPECT_TRUE(form->StatusLabel3->text().startsWith(QStringLiteral("1 review")));
    // The country chart's bracket counts countries, 5, not reviews.
    EXPECT_EQ(form->CountryChart->title(), QStringLiteral("Reviews by Country [5]"));
    EXPECT_EQ(form->CountryChart->values(), (QList<double>{2, 1, 1, 1, 1}));
    EXPECT_EQ(form->CountryChart->xTitle(), QStringLiteral("Country"));

    // Estimated orders at the product's own rate of 1.4 %.
    form->ChangeDataTypeMIClick(form->SalesMI);
    EXPECT_EQ(form->TypeCB->currentIndex(), 1);
    EXPECT_EQ(form->ReviewChart->values(), (QList<double>{215, 72, 143}));
    EXPECT_EQ(form->ReviewChart->yTitle(), QStringLiteral("Estimated Orders"));
    // Months are estimated from summed reviews, not summed day estimates: March has 3 + 1 = 4
    // reviews, and 4 / 0.014 ≈ 285.7 gives 286, where 215 + 72 would give 287. April's 2 reviews
    // give 143.
    form->PeriodMIClick(form->MonthsMI);
    EXPECT_EQ(form->ReviewChart->labels(),
              (QStringList{QStringLiteral("Mar 2024"), QStringLiteral("Apr 2024")}));
    EXPECT_EQ(form->ReviewChart->values(), (QList<double>{286, 143}));
    // The drawn value range leaves 15 % headroom above the highest bar, 286 × 1.15 here.
    EXPECT_DOUBLE_EQ(form->ReviewChart->yMax(), 286 * 1.15);

    // A country: only its rows; one without reviews leaves the date chart as it is.
    form->CountryCB->setCurrentIndex(1);
    form->MakeChart();
    EXPECT_EQ(form->ReviewChart->title(), QStringLiteral("Estimated Orders for Germany (DE) [2]"));
    // A country that no grid row has: the date chart keeps its previous title even though the type
    // was switched back to Reviews, and the country chart is not touched.
    form->CountryCB->addItem(QStringLiteral("Japan (JP) [1]"));
    form->CountryCB->setCurrentIndex(form->CountryCB->count() - 1);
    form->TypeCB->setCurrentIndex(0);
    form->MakeChart();
    EXPECT_EQ(form->ReviewChart->title(), QStringLiteral("Estimated Orders for Germany (DE) [2]"));
    EXPECT_EQ(form->CountryChart->title(), QStringLiteral("Reviews by Country [5]"));
}

// The list shows whole country names ("United Kingdom (uk)") and the whole "Feedback" title.
TEST_F(ReviewAnalyzerWindow, CountryAndFeedbackColumnsFitTheirTexts)
{
    handOver();
    form->GoBtnClick();
    const GridModel& grid = form->reviewData();
    ASSERT_EQ(grid.rowCount(), 8);
    // Body lines are measured in the grid's own font and the title in the same font made bold.
    const QFontMetrics metrics(form->ReviewGrid->font());
    QFont bold = form->ReviewGrid->font();
    bold.setBold(true);
    for (int col : {1, 3}) {
        SCOPED_TRACE(grid.cell(col, 0).toStdString());
        // A title needs its bold width plus 6 px, and every line of a multi-line body cell needs
        // its width plus 8 px, so "Great\nproduct" is measured line by line.
        EXPECT_GE(grid.columnWidth(col), QFontMetrics(bold).horizontalAdvance(grid.cell(col, 0)) + 6);
        for (int r = 1; r < grid.rowCount(); ++r) {
            for (const QString& line : grid.cell(col, r).split(u'\n'))
                EXPECT_GE(grid.columnWidth(col), metrics.horizontalAdvance(line) + 8) << line.toStdString();
        }
        // The view's header section follows the model's column width, rounded to whole pixels.
        EXPECT_EQ(form->ReviewGrid->horizontalHeader()->sectionSize(col), qRound(grid.columnWidth(col)));
    }
    // Short texts keep the designed widths.
    EXPECT_EQ(grid.columnWidth(0), 85);
    EXPECT_EQ(grid.columnWidth(2), 60);
    // The feedback column never drops below 300, however short its texts.
    EXPECT_GE(grid.columnWidth(3), 300);
}

TEST_F(ReviewAnalyzerWindow, StopOnTheSecondPageKeepsTheRowsRead)
{
    handOver();
    // The second page comes only after Stop was pressed.
    const auto secondHeld = std::make_shared<FixtureGate>();
    // Page 2's answer is held by the gate until it is opened, so Stop can be pressed while that
    // request is still pending.
    market.setReviewPageResponse(kPaged, 2,
                                 FixtureResponse::text(FixtureServer::readFixture(QStringLiteral(
                                                           "marketplace/reviews/analyzer/page-2.json")),
                                                       "application/json")
                                     .heldBy(secondHeld));
    QTimer poll;
    // The timer fires inside the event loop that turns during GoBtnClick. Once the probe and pages
    // 1 and 2 have been asked and Stop is showing, it clicks Stop and then lets page 2's answer
    // through.
    QObject::connect(&poll, &QTimer::timeout, form.get(), [this, secondHeld] {
        if (market.reviewRequests().size() >= 3 && form->StopBtn->isVisible()) {
            form->StopBtn->click();
            secondHeld->open();
        }
    });
    // Every 5 ms, so Stop comes soon after the third request arrives.
    poll.start(5);
    form->GoBtnClick();
    poll.stop();

    EXPECT_EQ(requestedPages(),
              (QStringList{QStringLiteral(":1"), QStringLiteral("US:1"), QStringLiteral("US:2")}));
    // The page asked for when Stop came is kept; the third is never asked.
    EXPECT_EQ(form->reviewData().rowCount(), 6);
    // The first data row is still page 1's first review, so the rows read before Stop are kept,
    // not replaced: one title row plus 3 + 2 reviews.
    EXPECT_EQ(form->reviewData().cell(0, 1), QStringLiteral("05 Mar 2024"));
    expectIdle();
    EXPECT_EQ(form->StatusLabel2->text(), QStringLiteral("Done"));
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(ReviewAnalyzerWindow, ClosingTheWindowDuringARunStopsIt)
{
    // The window closes while the probe (first request) or page 2 (third request) is on its way;
    // the run stops with its window, whose Stop button is then out of reach.
    const struct {
        int closeAtRequest;
        QStringList asked;
    } cases[] = {{1, {QStringLiteral(":1")}},
                 {3, {QStringLiteral(":1"), QStringLiteral("US:1"), QStringLiteral("US:2")}}};
    // Each case starts from a fresh fixture; before is taken after the reset, so the checks count
    // only this case's requests.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAtRequest);
        market.reset();
        const int before = int(market.reviewRequests().size());
        const auto held = std::make_shared<FixtureGate>();
        // Closing at the first request holds the probe, which is page 1; closing at the third
        // holds page 2.
        const int heldPage = c.closeAtRequest == 1 ? 1 : 2;
        market.setReviewPageResponse(
            kPaged, heldPage,
            FixtureResponse::text(
                FixtureServer::readFixture(
                    QStringLiteral("marketplace/reviews/analyzer/page-%1.json").arg(heldPage)),
                "application/json")
                .heldBy(held));
        // Shown again because the previous case closed it.
        form->show();
        handOver();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, form.get(), [&] {
            // Waits until this case has made closeAtRequest requests, then closes the window and
            // only afterwards lets the held answer through, so the run sees the close before its
            // answer.
            if (market.reviewRequests().size() < before + c.closeAtRequest)
                return;
            poll.stop();
            form->close();
            held->open();
        });
        poll.start(5);
        form->GoBtnClick();
        poll.stop();

        EXPECT_EQ(requestedPages().mid(before), c.asked);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(isRunning);
        // A run ended by closing its window leaves myabort at 1, where a failed probe leaves it at
        // 0.
        EXPECT_EQ(myabort, 1);
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    }
}

TEST_F(ReviewAnalyzerWindow, ClosingTheProgramDuringTheFirstRequestStopsTheRun)
{
    TMainForm main;
    // Both must succeed before the main window can be closed the way the program is closed.
    ASSERT_TRUE(main.FormCreate());
    ASSERT_TRUE(main.FormShow());
    main.show();
    Hosts::set(Hosts::Feedback, market.baseUrl()); // after FormCreate, which reads the hosts
    // The spy records closedForGood, which the test then waits for, since it can come after
    // main.close() returns.
    QSignalSpy closed(&main, &TMainForm::closedForGood);
    const auto probeHeld = std::make_shared<FixtureGate>();
    market.setReviewPageResponse(kPaged, 1,
                                 FixtureResponse::text(FixtureServer::readFixture(QStringLiteral(
                                                           "marketplace/reviews/analyzer/page-1.json")),
                                                       "application/json")
                                     .heldBy(probeHeld));
    handOver();
    QTimer poll;
    // Closes the whole program as soon as the probe is asked, then releases the probe's answer.
    QObject::connect(&poll, &QTimer::timeout, form.get(), [&] {
        if (market.reviewRequests().isEmpty())
            return;
        poll.stop();
        main.close();
        probeHeld->open();
    });
    poll.start(5);
    form->GoBtnClick();
    poll.stop();

    // The run ends after the probe: no page is read while the closing window waits.
    EXPECT_EQ(requestedPages(), QStringList{QStringLiteral(":1")});
    EXPECT_FALSE(isRunning);
    // Up to 30 s for the main window to report that it has closed for good.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
    EXPECT_FALSE(main.isVisible());
    main.FormDestroy();
    // Autosave writes are allowed again before the next test.
    SetAutosaveWritesAllowed(true);
}

TEST_F(ReviewAnalyzerWindow, ProbeWithoutReviewDataChangesNothing)
{
    // Four probe answers: not JSON, no review data, an array, and an HTTP 500.
    for (const QString& id : {FixtureMarketplace::kReviewNotJsonId, FixtureMarketplace::kReviewNoDataId,
                              FixtureMarketplace::kReviewArrayId, FixtureMarketplace::kReviewHttp500Id}) {
        SCOPED_TRACE(id.toStdString());
        // A marker cell shows whether a failed probe touches the grid.
        form->reviewData().setCell(0, 1, QStringLiteral("kept"));
        handOver(id);
        DialogRecorder::current().clear();
        // Answers the box the failed probe is expected to show.
        DialogRecorder::current().ok();
        form->GoBtnClick();
        // One box, and the status says the same.
        const QStringList boxes = DialogRecorder::current().texts();
        // Exactly one box per failure, and its text is also the status line.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(
            boxes.first().startsWith(QStringLiteral("The review data was not given from AliExpress (")))
            << boxes.first().toStdString();
        EXPECT_EQ(form->StatusLabel2->text(), boxes.first());
        EXPECT_EQ(form->reviewData().cell(0, 1), QStringLiteral("kept"));
        expectIdle();
        // A failed probe is not a stop: myabort stays 0.
        EXPECT_EQ(myabort, 0);
    }
}

TEST_F(ReviewAnalyzerWindow, LaterPageThatGivesNothingAddsNoRowsAndTheRunGoesOn)
{
    // An empty body with status 500, the failed-request case below.
    FixtureResponse failed = FixtureResponse::text("");
    failed.status = 500;
    const struct {
        const char* name;
        FixtureResponse page2;
        const char* why;
    } cases[] = {
        {"not json", FixtureResponse::text("<html>System busy</html>"), "an answer that is not review data"},
        {"failed request", failed, "HttpError::Status: HTTP/1.1 500 Internal Server Error"},
        {"no review list", FixtureResponse::text(R"({"code":200})", "application/json"),
         "the answer held no review data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder::current().clear();
        // The request count before this case, so the checks read only its own requests.
        const qsizetype asked = market.reviewRequests().size();
        handOver();
        // Only page 2 is replaced; the probe and pages 1 and 3 keep their fixture answers.
        market.setReviewPageResponse(kPaged, 2, c.page2);
        form->GoBtnClick();
        // No box: a later page that gives nothing is reported only in the status line.
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty())
            << DialogRecorder::current().texts().join(u'|').toStdString();
        // Page 3 is still asked after page 2 gave nothing.
        EXPECT_EQ(requestedPages().mid(asked), (QStringList{QStringLiteral(":1"), QStringLiteral("US:1"),
                                                            QStringLiteral("US:2"), QStringLiteral("US:3")}));
        // Pages 1 and 3: three reviews and two.
        EXPECT_EQ(form->reviewData().rowCount(), 6);
        EXPECT_EQ(form->reviewData().cell(0, 1), QStringLiteral("05 Mar 2024"));
        // The status counts the unread pages out of all pages and gives the reason, for example "1
        // of 3 review pages could not be read (the answer held no review data)".
        EXPECT_EQ(form->StatusLabel2->text(), QStringLiteral("1 of 3 review pages could not be read (") +
                                                  QString::fromUtf8(c.why) + u')');
        expectIdle();
    }
}

TEST_F(ReviewAnalyzerWindow, BadLinkOrFiguresStopBeforeAnyRequest)
{
    const struct {
        const char* link;
        const char* price;
        const char* orders;
        // The one box the case must produce; each case is checked in order link, price, orders,
        // and stops at the first bad one.
        QString box;
    } cases[] = {
        {"", "", "",
         QStringLiteral("Enter an AliExpress product link. Example: "
                        "https://www.aliexpress.com/item/1005006841466309.html")},
        {"www.aliexpress.com/item/1.html", "", "",
         QStringLiteral("Enter an AliExpress product link. Example: "
                        "https://www.aliexpress.com/item/1005006841466309.html")},
        {"https://www.aliexpress.com/item/1.html", "4,99 USD", "",
         QStringLiteral("The product price is not a valid number. example: 4.99")},
        {"https://www.aliexpress.com/item/1.html", "4.99", "25k",
         QStringLiteral("The total number of sales is not a valid integer. Example: 25,392")},
    };
    // Cases: no link, a link without its scheme, a price with a comma and a currency, and an
    // orders figure with a suffix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        form->UrlEdit->setText(QString::fromLatin1(c.link));
        form->PriceEdit->setText(QString::fromLatin1(c.price));
        form->OrdersEdit->setText(QString::fromLatin1(c.orders));
        DialogRecorder::current().clear();
        DialogRecorder::current().ok();
        form->GoBtnClick();
        EXPECT_EQ(DialogRecorder::current().texts(), QStringList{c.box});
    }
    // None of the four cases reached the network.
    EXPECT_TRUE(market.reviewRequests().isEmpty());
}

TEST_F(ReviewAnalyzerWindow, ViewOpensOnlyAWebLink)
{
    // The spaces around the link are trimmed before it is opened.
    form->UrlEdit->setText(QStringLiteral("  ") + itemLink(kPaged) + QStringLiteral(" "));
    form->ViewBtn->click();
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first(), QUrl(itemLink(kPaged)));
    // A file link is refused with a box and nothing more is opened, so the opened count stays at
    // 1.
    form->UrlEdit->setText(QStringLiteral("file:///etc/passwd"));
    DialogRecorder::current().ok();
    form->ViewBtn->click();
    EXPECT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().texts(),
              QStringList{QStringLiteral("Enter a valid AliExpress product link. Example: "
                                         "https://www.aliexpress.com/item/1005006841466309.html")});
}

TEST_F(ReviewAnalyzerWindow, MenusHoldTheirItemsInOrder)
{
    const auto texts = [](const QMenu* menu) {
        QStringList result;
        for (const QAction* item : menu->actions())
            result << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return result;
    };
    const QStringList folders = {QStringLiteral("Open last working folder"),
                                 QStringLiteral("Open install folder"), QStringLiteral("Open data folder")};
    EXPECT_EQ(texts(form->FilePopup),
              (QStringList{QStringLiteral("Save to project file"), QStringLiteral("Load project file"),
                           QStringLiteral("-"), QStringLiteral("Save to CSV"), QStringLiteral("Save to TXT"),
                           QStringLiteral("-")} +
               folders));
    EXPECT_EQ(texts(form->ChartFilePopup),
              (QStringList{QStringLiteral("Save chart to PNG"), QStringLiteral("Save chart to JPG"),
                           QStringLiteral("-")} +
               folders));
    EXPECT_EQ(texts(form->ChartPopup),
              (QStringList{
                  QStringLiteral("Reset chart"), QStringLiteral("-"),
                  QStringLiteral("Change to number of reviews"), QStringLiteral("Change to estimated sales"),
                  QStringLiteral("Change to estimated revenue"), QStringLiteral("-"),
                  QStringLiteral("Change period to days"), QStringLiteral("Change period to months")}));
    // The review cap starts at 500 in a new form.
    EXPECT_EQ(form->MaxReviewsCB->currentText(), QStringLiteral("500"));
    EXPECT_EQ(itemsOf(form->TypeCB),
              (QStringList{QStringLiteral("Reviews"), QStringLiteral("Estimated Orders"),
                           QStringLiteral("Estimated Revenue")}));
    EXPECT_EQ(form->ChartTabs->tabText(0), QStringLiteral("Reviews"));
    EXPECT_EQ(form->ChartTabs->tabText(1), QStringLiteral("By Country"));
    EXPECT_EQ(form->ChartTabs->tabText(2), QStringLiteral("Chart Settings"));
    EXPECT_FALSE(form->ProgressLayout->isVisible());
    // Automatic rate is on in a new form, so the rate field starts disabled.
    EXPECT_FALSE(form->RateNB->isEnabled());
}

TEST_F(ReviewAnalyzerWindow, AnotherProductReadsItsPageForTheFigures)
{
    handOver();
    // productNumber now differs from the link's id, so Go reads the page the link names, kPaged,
    // and takes its figures.
    form->productNumber = QStringLiteral("1005000000000000");
    form->setProductPageRead([this](const QString& pid, ProductFieldList& fields) {
        pagesRead << pid;
        fields.append(QStringLiteral("title"), QStringLiteral("Case"));
        fields.append(QStringLiteral("price"), QStringLiteral("US $3.50"));
        fields.append(QStringLiteral("reviews"), QStringLiteral("12"));
        fields.append(QStringLiteral("orders"), QStringLiteral("1,000 sold"));
        return ItemPageOutcome::Found;
    });
    // With the cap at 20 only the probe and the first page are asked.
    form->MaxReviewsCB->setCurrentText(QStringLiteral("20"));
    form->GoBtnClick();
    EXPECT_EQ(pagesRead, QStringList{kPaged});
    // Page texts are reduced to plain numbers: "US $3.50" gives 3.50 and "1,000 sold" gives 1000.
    EXPECT_EQ(form->PriceEdit->text(), QStringLiteral("3.50"));
    EXPECT_EQ(form->ReviewsEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(form->OrdersEdit->text(), QStringLiteral("1000"));
    // 12 / 1000 × 100 = 1.2 from the page's figures.
    EXPECT_DOUBLE_EQ(form->RateNB->value(), 1.2);
    EXPECT_EQ(requestedPages(), (QStringList{QStringLiteral(":1"), QStringLiteral("US:1")}));

    // The same product with a figure missing: only that one is filled.
    pagesRead.clear();
    // productNumber matches the link again, but the orders field is empty, so the page is read
    // anyway and only that field is filled; the typed price of 9.99 stays.
    form->productNumber = kPaged;
    form->PriceEdit->setText(QStringLiteral("9.99"));
    form->OrdersEdit->clear();
    form->GoBtnClick();
    EXPECT_EQ(pagesRead, QStringList{kPaged});
    EXPECT_EQ(form->PriceEdit->text(), QStringLiteral("9.99"));
    EXPECT_EQ(form->OrdersEdit->text(), QStringLiteral("1000"));
}

// A page showing a price range gives its low end: the revenue estimate uses it and Go runs again.
TEST_F(ReviewAnalyzerWindow, APriceRangeGivesItsLowEnd)
{
    handOver();
    form->productNumber = QStringLiteral("1005000000000000");
    form->setProductPageRead([](const QString&, ProductFieldList& fields) {
        fields.append(QStringLiteral("title"), QStringLiteral("Case"));
        // A range gives its low end, so the price field shows 1.20.
        fields.append(QStringLiteral("price"), QStringLiteral("US $1.20 - 3.40"));
        fields.append(QStringLiteral("reviews"), QStringLiteral("12"));
        fields.append(QStringLiteral("orders"), QStringLiteral("1,000 sold"));
        return ItemPageOutcome::Found;
    });
    form->GoBtnClick();
    EXPECT_EQ(form->PriceEdit->text(), QStringLiteral("1.20"));
    // The revenue values all stay above zero with the low-end price.
    form->ChangeDataTypeMIClick(form->RevenueMI);
    const QList<double> revenue = form->ReviewChart->values();
    ASSERT_FALSE(revenue.isEmpty());
    for (const double value : revenue)
        EXPECT_GT(value, 0);

    // A second Go, still for a product other than productNumber, runs without any box and asks
    // more pages.
    const qsizetype asked = market.reviewRequests().size();
    form->GoBtnClick();
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty())
        << DialogRecorder::current().texts().join(u'|').toStdString();
    EXPECT_GT(market.reviewRequests().size(), asked);
}

TEST_F(ReviewAnalyzerWindow, AProductPageThatGivesNothingSaysWhy)
{
    handOver();
    // Each failure case gives the outcome the reader returns and the exact box text it must
    // produce.
    for (const auto& c : kItemPageFailureCases) {
        SCOPED_TRACE(c.info);
        form->productNumber = QStringLiteral("1005000000000000");
        form->setProductPageRead([&c](const QString&, ProductFieldList&) { return c.outcome; });
        DialogRecorder& dialogs = DialogRecorder::current();
        dialogs.ok();
        // The rate is set to 7 under auto rate, so the test can see that a failed read leaves it
        // alone.
        form->AutoPercentCB->setChecked(true);
        form->RateNB->setValue(7);
        form->GoBtnClick();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.info));
        // No figure of another product stays, and none is made up: no "0", no rate from them.
        for (QLineEdit* edit : {form->PriceEdit, form->ReviewsEdit, form->OrdersEdit})
            EXPECT_TRUE(edit->text().isEmpty()) << qPrintable(edit->objectName());
        EXPECT_EQ(form->RateNB->value(), 7);
    }
}

TEST_F(ReviewAnalyzerWindow, SavedReviewDataReopensWithItsPrice)
{
    handOver();
    form->GoBtnClick();
    const QString path = dir.filePath(QStringLiteral("reviews-of-case"));
    // The save dialog answers with a path without extension; the file is written with ".plrd"
    // added.
    DialogRecorder::current().path(path);
    form->SaveProjectFileMI->trigger();
    const QString saved = path + QStringLiteral(".plrd");
    ASSERT_TRUE(QFile::exists(saved));
    // Saving leaves WorkingDir at the temporary folder.
    EXPECT_EQ(WorkingDir, dir.path());

    QStringList before;
    for (int r = 0; r < form->reviewData().rowCount(); ++r)
        before << rowOf(form->reviewData(), r).join(u'|');
    // Clear asks first; yes() answers that question.
    DialogRecorder::current().yes();
    form->ClearBtnClick();
    // An empty table still has two rows, as a new form does in ReviewHandOff.
    EXPECT_EQ(form->reviewData().rowCount(), 2);
    EXPECT_EQ(form->CountryCB->count(), 0);
    EXPECT_TRUE(form->PriceEdit->text().isEmpty());
    EXPECT_EQ(form->StatusLabel1->text(), QStringLiteral("Total Items: 0"));

    DialogRecorder::current().path(saved);
    form->LoadProjectFileMI->trigger();
    QStringList after;
    for (int r = 0; r < form->reviewData().rowCount(); ++r)
        after << rowOf(form->reviewData(), r).join(u'|');
    EXPECT_EQ(after, before);
    EXPECT_EQ(form->PriceEdit->text(), QStringLiteral("4.99"));
    EXPECT_TRUE(form->ReviewsEdit->text().isEmpty()); // counts are not stored
    // The country list and date chart are rebuilt from the loaded rows: six entries and three
    // days.
    EXPECT_EQ(form->CountryCB->count(), 6);
    EXPECT_EQ(form->ReviewChart->pointCount(), 3);

    // Clear answered No changes nothing.
    DialogRecorder::current().no();
    form->ClearBtnClick();
    EXPECT_EQ(form->reviewData().rowCount(), 8);
}

TEST_F(ReviewAnalyzerWindow, ExportsGoThroughTheSaveDialog)
{
    handOver();
    form->GoBtnClick();
    // Given "out.CSV", the test then reads "out.csv"; given "out", it finds "out.txt".
    DialogRecorder::current().path(dir.filePath(QStringLiteral("out.CSV")));
    form->SaveCSVMI->trigger();
    DialogRecorder::current().path(dir.filePath(QStringLiteral("out")));
    form->SaveTXTMI->trigger();
    QFile csv(dir.filePath(QStringLiteral("out.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // After three leading bytes the file starts with the first review, with no title row, and a
    // text holding a line feed is quoted.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "05 Mar 2024,Germany (DE),100,\"Great\nproduct\"\n"));
    EXPECT_EQ(bytes.count('\n'), 9); // 7 rows; two texts keep a line feed inside their quotes
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
    DialogRecorder::current().path(QString()); // cancelled: nothing written
    // With an empty path from the dialog this trigger writes nothing.
    form->SaveCSVMI->trigger();
}

TEST_F(ReviewAnalyzerWindow, ChartImagesSaveTheChosenChart)
{
    handOver();
    form->GoBtnClick();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        form->ChartTabs->setCurrentIndex(tab);
        const QString name = dir.filePath(QStringLiteral("chart") + QString::number(tab));
        DialogRecorder::current().path(name);
        // PNG for the date chart on tab 0, JPG for the country chart on tab 1, each given a path
        // without extension.
        form->SaveChartImageMIClick(tab == 0 ? form->SavePNGMI : form->SaveJPGMI);
        const QString file = name + (tab == 0 ? QStringLiteral(".png") : QStringLiteral(".jpg"));
        const QImage image(file);
        EXPECT_FALSE(image.isNull());
        // A real picture, wider than 100 px, not an empty file.
        EXPECT_GT(image.width(), 100);
    }
    EXPECT_FALSE(form->CountryCB->isHidden()); // shown again after the capture
    // Tab 2 holds the settings, not a chart, so the save is refused with a box.
    form->ChartTabs->setCurrentIndex(2);
    DialogRecorder::current().clear();
    DialogRecorder::current().ok();
    form->SaveChartImageMIClick(form->SavePNGMI);
    EXPECT_EQ(DialogRecorder::current().texts(),
              QStringList{QStringLiteral("You must select the chart you want to save")});
}

TEST_F(ReviewAnalyzerWindow, ChartPopupCrosshairAndReset)
{
    // With an empty table MakeChart only shows a box.
    DialogRecorder::current().ok();
    form->MakeChart();
    EXPECT_EQ(DialogRecorder::current().texts(), QStringList{QStringLiteral("The data table is empty")});

    handOver();
    form->GoBtnClick();
    // The reset and period items apply only to the date chart, so they are hidden when the country
    // chart's menu opens.
    form->ChartPopupPopup(form->CountryChart);
    for (QAction* item : {form->MenuItem7, form->DaysMI, form->MonthsMI})
        EXPECT_FALSE(item->isVisible());
    form->ChartPopupPopup(form->ReviewChart);
    for (QAction* item : {form->MenuItem7, form->DaysMI, form->MonthsMI})
        EXPECT_TRUE(item->isVisible());

    ReviewChartView* chart = form->ReviewChart;
    // The centre of the plot area in view coordinates, a spot over the chart's data.
    const QPointF centre = chart->mapFromScene(chart->chart()->plotArea().center());
    chart->moveCrosshair(centre);
    // The crosshair readout starts with the reviews and also gives the revenue.
    EXPECT_TRUE(form->StatusLabel3->text().startsWith(QStringLiteral("Reviews: ")))
        << form->StatusLabel3->text().toStdString();
    EXPECT_TRUE(form->StatusLabel3->text().contains(QStringLiteral(", Revenue: $")));

    // ReviewChartMouseMove on its own clears the readout.
    form->ReviewChartMouseMove();
    EXPECT_TRUE(form->StatusLabel3->text().isEmpty());

    // Reset shows every bar from 0 up to the highest one, from the menu or a double-click.
    chart->pan(0, -40);
    EXPECT_EQ(chart->yMin(), 0); // the base line stays
    // A sideways pan as well, so the reset below has to undo both directions.
    chart->pan(60, 0);
    form->ChartPopupPopup(chart);
    form->ResetChartMIClick();
    EXPECT_EQ(chart->yMin(), 0);
    // Reset's top is the highest bar itself, 3 reviews on 05 Mar, without the 15 % headroom the
    // first drawing adds.
    EXPECT_DOUBLE_EQ(chart->yMax(), 3);
    chart->pan(0, 40);
    form->ReviewChartDblClick();
    EXPECT_DOUBLE_EQ(chart->yMax(), 3);
    // With double-click reset turned off, a double-click leaves the panned range as it is.
    form->DoubleClickCB->setChecked(false);
    chart->pan(0, 40);
    const double panned = chart->yMax();
    form->ReviewChartDblClick();
    EXPECT_EQ(chart->yMax(), panned);
    EXPECT_NE(panned, 3);
}

TEST_F(ReviewAnalyzerWindow, PickersRedrawWhenTheirListCloses)
{
    handOver();
    form->GoBtnClick();
    const QStringList days = form->ReviewChart->labels();
    ASSERT_EQ(days.size(), 3);

    // Stepping through the closed picker's items draws nothing yet.
    QTest::keyClick(form->PeriodCB, Qt::Key_Down);
    ASSERT_EQ(form->PeriodCB->currentIndex(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ReviewChart->labels(), days);

    // Opening and closing the list is what redraws, here by months.
    form->PeriodCB->showPopup();
    form->PeriodCB->hidePopup();
    const QStringList months{QStringLiteral("Mar 2024"), QStringLiteral("Apr 2024")};
    // Up to 30 s for the redraw to show the month labels.
    EXPECT_TRUE(QTest::qWaitFor([this, &months] { return form->ReviewChart->labels() == months; }, 30000));

    // The same rule for the type box: no redraw until its list closes.
    QTest::keyClick(form->TypeCB, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ReviewChart->yTitle(), QStringLiteral("Reviews"));
    form->TypeCB->showPopup();
    form->TypeCB->hidePopup();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return form->ReviewChart->yTitle() == QStringLiteral("Estimated Orders"); }));
}

TEST_F(ReviewAnalyzerWindow, ClearEmptiesTheChartsTitlesAndDates)
{
    handOver();
    form->GoBtnClick();
    ASSERT_FALSE(form->ReviewChart->title().isEmpty());
    DialogRecorder::current().yes();
    form->ClearBtnClick();
    for (ReviewChartView* chart : {form->ReviewChart, form->CountryChart}) {
        SCOPED_TRACE(chart->objectName().toStdString());
        EXPECT_EQ(chart->pointCount(), 0);
        EXPECT_TRUE(chart->title().isEmpty());
        EXPECT_TRUE(chart->labels().isEmpty());
        EXPECT_TRUE(chart->barMarkTexts().isEmpty());
    }
    // Pending events run before the scene's texts are searched for the old year.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sceneTexts(form->ReviewChart).join(u'|').contains(QStringLiteral("2024")))
        << sceneTexts(form->ReviewChart).join(u'|').toStdString();
}

TEST_F(ReviewAnalyzerWindow, GridPanelKeepsItsWidthRule)
{
    auto* splitter = form->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
    ASSERT_NE(splitter, nullptr);
    // Our chart controls need more room than the rule's threshold: let the splitter narrow the
    // chart panel so the rule can act on it.
    form->Layout3->setMinimumWidth(300);
    // The space both panels share, the handle left out.
    const int total = splitter->width() - splitter->handleWidth();
    const struct {
        const char* name;
        int grid;     // the grid panel's width asked of the splitter
        int expected; // its width once the rule has run
    } cases[] = {
        {"grid too narrow", 120, 265},
        {"charts narrow", total - 300, form->width() - 480},
        {"both wide enough", 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        splitter->setSizes({c.grid, total - c.grid});
        // The rule acts after the resize events run, so the check waits for the width to settle.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([this, &c] { return form->Layout4->width() == c.expected; }, 30000))
            << form->Layout4->width();
    }
}

TEST_F(ReviewAnalyzerWindow, ChartSettingsSurviveARestart)
{
    form->AutoPercentCB->setChecked(false);
    EXPECT_TRUE(form->RateNB->isEnabled());
    // Out-of-range values are clamped to the range's top.
    form->RateNB->setValue(250); // kept within 1..100
    EXPECT_DOUBLE_EQ(form->RateNB->value(), 100);
    form->RateNB->setValue(7.5);
    form->PanZoomCB->setChecked(false);
    // FormDeactivate writes the chart settings to SoftIniFile, the ini read back below.
    form->FormDeactivate();
    {
        const IniFile ini(SoftIniFile);
        EXPECT_EQ(ini.readString(QStringLiteral("SETTINGS"), QStringLiteral("RateNB")),
                  QStringLiteral("7.5"));
        EXPECT_FALSE(ini.readBool(QStringLiteral("SETTINGS"), QStringLiteral("AutoPercentCB"), true));
    }
    // A new form reads the settings back at construction.
    TReviewAnalyzerForm again;
    EXPECT_FALSE(again.AutoPercentCB->isChecked());
    EXPECT_TRUE(again.RateNB->isEnabled());
    EXPECT_DOUBLE_EQ(again.RateNB->value(), 7.5);
    EXPECT_FALSE(again.PanZoomCB->isChecked());
    EXPECT_FALSE(again.ReviewChart->panZoom());
    // The crosshair box was not changed and keeps its default, ticked.
    EXPECT_TRUE(again.CrossCB->isChecked());

    // Ticked again: the rate is neither read nor editable.
    again.AutoPercentCB->setChecked(true);
    // No FormDeactivate was called on again, yet the third form finds the tick, and its rate shows
    // 5.0 instead of the stored 7.5.
    TReviewAnalyzerForm third;
    EXPECT_TRUE(third.AutoPercentCB->isChecked());
    EXPECT_FALSE(third.RateNB->isEnabled());
    EXPECT_DOUBLE_EQ(third.RateNB->value(), 5.0);
}

namespace {
// A real main window and one analyzer that the global ReviewAnalyzerForm points at, so the grid
// menu hands rows to this instance. TearDown clears the pointer before the main window is
// destroyed.
class ReviewHandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
        ReviewAnalyzerForm = &analyzer;
    }
    void TearDown() override
    {
        ReviewAnalyzerForm = nullptr;
        main.FormDestroy();
        Hosts::resetDefaults();
    }

    TMainForm main;
    TReviewAnalyzerForm analyzer;
};
} // namespace

TEST_F(ReviewHandOff, GridRowFillsTheAnalyzerAndShowsIt)
{
    GridModel& grid = *main.KSGrid->grid();
    addSearchRow(grid, QStringLiteral("1005006123456789"), QStringLiteral("2,345"));
    addSearchRow(grid, QStringLiteral("1005006123456790"));
    InsertToGrid(grid, QStringLiteral("67"), QStringLiteral("Reviews"), 2);
    // Row 2 is the second search row, the id the analyzer is expected to get.
    grid.selectRows(2, 2);
    ASSERT_TRUE(main.GridPopup->actions().contains(main.KSExtractProductHistoryMI));

    // A right-click in the grid's viewport builds the grid menu; it is then hidden and its item
    // triggered directly.
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           main.KSGrid->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main.KSGrid->viewport(), &open);
    main.GridPopup->hide();
    main.KSExtractProductHistoryMI->trigger();

    EXPECT_TRUE(analyzer.isVisible());
    // The analyzer opens beside the main window, not as a modal dialog.
    EXPECT_FALSE(analyzer.isModal());
    EXPECT_EQ(analyzer.productNumber, QStringLiteral("1005006123456790"));
    EXPECT_EQ(analyzer.UrlEdit->text(), PayloadValue(grid.cell(0, 2), kPayloadLink));
    EXPECT_EQ(analyzer.PriceEdit->text(), QStringLiteral("7.50"));
    EXPECT_EQ(analyzer.OrdersEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(analyzer.ReviewsEdit->text(), QStringLiteral("67"));
    // Nothing is started: the user presses Go.
    EXPECT_EQ(analyzer.reviewData().rowCount(), 2);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(ReviewAnalyzerWindow, ProductFiguresComeFromThePageInTheBrowser)
{
    // Product pages are read from the fixture server through the data-extraction browser.
    Hosts::set(Hosts::Desktop, market.baseUrl());
    TScrapeBrowserForm browser;
    // The global browser pointer is set only for this run and cleared right after it.
    ScrapeBrowserForm = &browser;
    TReviewAnalyzerForm analyzer; // reads product pages in the data-extraction browser
    const QString id = FixtureMarketplace::kMainProductId;
    analyzer.UrlEdit->setText(market.baseUrl() + QStringLiteral("/item/") + id + QStringLiteral(".html"));
    analyzer.MaxReviewsCB->setCurrentText(QStringLiteral("20"));
    analyzer.GoBtnClick();
    ScrapeBrowserForm = nullptr;

    EXPECT_FALSE(market.productRequests().isEmpty());
    EXPECT_EQ(analyzer.PriceEdit->text(), QStringLiteral("7.50"));
    EXPECT_EQ(analyzer.ReviewsEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(analyzer.OrdersEdit->text(), QStringLiteral("1234"));
    // 1234 reviews over 1234 orders gives a rate of 100.
    EXPECT_DOUBLE_EQ(analyzer.RateNB->value(), 100);
    // One review after the title row.
    ASSERT_EQ(analyzer.reviewData().rowCount(), 2);
    EXPECT_EQ(rowOf(analyzer.reviewData(), 1),
              (QStringList{QStringLiteral("12 Jan 2024"), QStringLiteral("United States (US)"),
                           QStringLiteral("100"), QString()}));
    EXPECT_EQ(analyzer.StatusLabel2->text(), QStringLiteral("Done"));
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

namespace {
// The numbers written beside the value axis, bottom to top.
QList<double> valueAxisNumbers(const ReviewChartView& view)
{
    QList<QPair<qreal, double>> found;
    const QRectF plot = view.chart()->plotArea();
    for (const QGraphicsItem* item : view.scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        // Only visible texts lying wholly left of the plot area count as axis numbers.
        if (!text || !text->isVisible() || text->sceneBoundingRect().right() > plot.left())
            continue;
        bool ok = false;
        // Digit grouping is removed before parsing, so "1,000" reads as 1000.
        const double n = text->toPlainText().remove(u',').toDouble(&ok);
        if (ok)
            found.append({-text->sceneBoundingRect().center().y(), n});
    }
    std::sort(found.begin(), found.end());
    QList<double> numbers;
    for (const auto& f : found)
        numbers << f.second;
    return numbers;
}
} // namespace

// The value axis uses whole-number steps and ends within the headroomed range: for 1234 the range
// tops out near 1234 × 1.15 ≈ 1419, so the last tick is 1400.
TEST(ReviewChartViewTest, ValueAxisCountsInWholeNumbers)
{
    const struct {
        double highest;
        QList<double> ticks;
    } cases[] = {
        {5, {0, 1, 2, 3, 4, 5}},
        {3, {0, 1, 2, 3}},
        {40, {0, 10, 20, 30, 40}},
        {1234, {0, 200, 400, 600, 800, 1000, 1200, 1400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        ReviewChartView view(QStringLiteral("Date"));
        view.resize(500, 400);
        view.show();
        view.setPoints({QStringLiteral("05 Mar 2024")}, {c.highest}, c.highest);
        // Up to 30 s for the chart's layout to place its axis texts.
        EXPECT_TRUE(QTest::qWaitFor([&] { return valueAxisNumbers(view) == c.ticks; }, 30000));
        EXPECT_EQ(valueAxisNumbers(view), c.ticks);
        // Reset: up to the highest bar itself.
        view.resetRange();
        EXPECT_DOUBLE_EQ(view.yMax(), c.highest);
    }
}

TEST(ReviewChartViewTest, BarMarksShowWholeValuesOrLabelAndValue)
{
    ReviewChartView view(QStringLiteral("Country"));
    view.resize(500, 400);
    view.show();
    view.setPoints({QStringLiteral("Germany"), QStringLiteral("United States")}, {299.4, 1234.5}, 1234.5);
    // Default marks are the value rounded and grouped: 299.4 gives "299" and 1234.5 gives "1,235".
    EXPECT_EQ(view.barMarkTexts(), (QStringList{QStringLiteral("299"), QStringLiteral("1,235")}));
    view.setBarMarks(ReviewChartView::BarMarks::LabelAndValue);
    EXPECT_EQ(view.barMarkTexts(),
              (QStringList{QStringLiteral("Germany 299.4"), QStringLiteral("United States 1,234.5")}));
    view.setBarMarksVisible(false);
    EXPECT_FALSE(view.barMarksVisible());
    // Clearing the points also clears the marks.
    view.clearPoints();
    EXPECT_TRUE(view.barMarkTexts().isEmpty());
}
