// The sales-history window (offscreen), made by the test as nothing in the program makes it,
// against a fixture server for the product page and the transaction feed.
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"
#include "ui/common/AppGlobals.h"
#include "ui/tools/ReviewChartView.h"
#include "ui/tools/TransactionFrm.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Product 1005001, whose page and two-page feed come from fixtures.
const QString kLink = QStringLiteral("https://www.aliexpress.com/item/1005001.html");
const QString kFeedPath = QStringLiteral("/display/evaluationProductDetailAjaxService.htm");
// The only product id whose feed the otherFeed field can replace.
const QString kOtherId = QStringLiteral("1005002");
const QString kOtherLink = QStringLiteral("https://www.aliexpress.com/item/1005002.html");

class TransactionFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every item page, whatever its id, gets the same page fixture.
        ASSERT_TRUE(server.start());
        server.route(QStringLiteral("GET"), QStringLiteral("/item/.*"), [](const FixtureRequest&) {
            return FixtureResponse::text(
                FixtureServer::readFixture(QStringLiteral("scrapers/desktop-runparams.html")));
        });
        server.route(QStringLiteral("GET"), kFeedPath, [this](const FixtureRequest& r) {
            // The page parameter picks the fixture file sales-feed-<page>.json, so the feed's own
            // page values choose the files.
            QString feed = r.param(QStringLiteral("page"));
            // The replacement applies only to product kOtherId, and only while otherFeed is set.
            if (r.param(QStringLiteral("productId")) == kOtherId && !otherFeed.isEmpty())
                feed = otherFeed;
            // "fail" gives an empty response with status 500 instead of a fixture.
            FixtureResponse answer = feed == QLatin1String("fail")
                                         ? FixtureResponse{}
                                         : FixtureResponse::text(FixtureServer::readFixture(
                                                                     QStringLiteral("scrapers/sales-feed-") +
                                                                     feed + QStringLiteral(".json")),
                                                                 "application/json");
            if (feed == QLatin1String("fail"))
                answer.status = 500;
            // The current gate, if any, goes on every feed answer. The tests open it only after
            // their stop, so a held page arrives late.
            answer.gate = feedHeld;
            return answer;
        });
        // Both the product page host and the feed host point at the fixture server.
        Hosts::set(Hosts::Desktop, server.baseUrl());
        Hosts::set(Hosts::Feedback, server.baseUrl());
        ASSERT_TRUE(dir.isValid());
        Settings::resetWarnings();
        // The settings file is moved into the temporary folder and put back in TearDown.
        savedIni = SoftIniFile;
        SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini"));
    }
    void TearDown() override
    {
        SoftIniFile = savedIni;
        Hosts::resetDefaults();
    }

    // Returns the five visible columns of one grid row. cell takes the column first and the row
    // second.
    QStringList gridRow(const TTransactionForm& form, int row)
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << form.cell(c, row);
        return cells;
    }

    // A history file of product 999, to be loaded over another product's records.
    QString otherProductFile()
    {
        // The header line names product 999 and is followed by one record, so loading it over
        // product 1005001 makes the window ask first.
        const QString name = dir.filePath(u("other.pphd"));
        QFile other(name);
        EXPECT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("999|1.00||\nfr|05 Mar 2024 14:30|45356.6041666667|1|1|1.00|\n");
        return name;
    }

    // Results are read right after this call, so GoBtnClick returns only when the run has ended.
    void collect(TTransactionForm& form)
    {
        form.ProductLinkEdit->setText(kLink);
        form.GoBtnClick();
    }

    FixtureServer server;
    QTemporaryDir dir;
    std::shared_ptr<FixtureGate> feedHeld; // set before the first request
    QString otherFeed;                     // the feed of product kOtherId: a fixture's suffix, or "fail"
    QString savedIni;
    // Answers queued on the recorder (paths, Yes, No, Ok) are used up in order by the dialogs the
    // form opens.
    DialogRecorder& rec = DialogRecorder::current();
};

} // namespace

TEST_F(TransactionFormTest, CollectsTwoPagesSavesReopensAndExports)
{
    TTransactionForm form;
    EXPECT_EQ(form.windowTitle(), u("Product Transaction History"));
    EXPECT_EQ(form.NumPagesCBX->currentText(), u("1000"));
    EXPECT_FALSE(form.AbortBtn->isEnabled());
    collect(form);

    // The feed is read in two pages.
    EXPECT_EQ(server.requestsTo(kFeedPath).size(), 2);
    // The grid has a header row, an "All" row and one row per country. The "All" row adds up the
    // countries: 1+3 transactions, 5+4 units, and 49.95+39.96 = 89.91 revenue, at 9.99 per unit.
    ASSERT_EQ(form.gridRowCount(), 4);
    EXPECT_EQ(gridRow(form, 0),
              QStringList({u("Country"), u("Code"), u("Transactions"), u("Quantity"), u("Est. Revenue")}));
    EXPECT_EQ(gridRow(form, 1), QStringList({u("All"), u("All"), u("4"), u("9"), u("89.91")}));
    EXPECT_EQ(gridRow(form, 2), QStringList({u("Germany"), u("DE"), u("1"), u("5"), u("49.95")}));
    EXPECT_EQ(gridRow(form, 3), QStringList({u("United States"), u("US"), u("3"), u("4"), u("39.96")}));
    EXPECT_EQ(form.TotalLabel->text(), u("Total Countries: 2"));
    EXPECT_EQ(form.StatusLabel1->text(), u("Total transactions: 4"));
    EXPECT_EQ(form.StatusLabel2->text(), u("Total days of transactions found: 3"));
    // Only three days are counted, because one record's date does not read.
    EXPECT_FALSE(form.StatusLabel3->text().isEmpty()); // the record whose date does not read
    EXPECT_EQ(form.Chart1->labels(), QStringList({u("Germany"), u("United States")}));
    EXPECT_EQ(form.Chart2->title(), u("Number of Transactions By Date in All Countries"));
    // One point per day of the week and one per hour of the day.
    EXPECT_EQ(form.Chart3->pointCount(), 7);
    EXPECT_EQ(form.Chart4->pointCount(), 24);
    auto* bars = qobject_cast<QAbstractBarSeries*>(form.Chart1->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets().value(0)->color(), QColor(0x13, 0x8D, 0xE8));
    // Each bar's mark names the bar and gives its value.
    EXPECT_EQ(form.Chart1->barMarkTexts(), QStringList({u("Germany 1"), u("United States 3")}));
    EXPECT_TRUE(form.Chart1->barMarksVisible());
    // The checkbox shows and hides the bar marks; it is checked again so later exports keep them.
    form.ShowBarLabelsCB->setChecked(false);
    EXPECT_FALSE(form.Chart1->barMarksVisible());
    form.ShowBarLabelsCB->setChecked(true);
    EXPECT_TRUE(form.GoBtn->isEnabled());
    EXPECT_FALSE(form.AbortBtn->isEnabled());
    EXPECT_TRUE(form.ProgressBar1->isHidden());

    // the US row double-clicked, then revenue shown for it
    form.SalesGridDblClick(3);
    // Double-clicking the US row turns the per-country charts to United States and opens the
    // second tab.
    EXPECT_EQ(form.Chart2->title(), u("Number of Transactions By Date in United States"));
    EXPECT_EQ(form.StatusLabel3->text(), u("Charts for United States selected"));
    EXPECT_EQ(form.ChartTabControl->currentIndex(), 1);
    form.SalesGrid->clearSelection();
    form.SalesGrid->item(2, 1)->setSelected(true);
    // Index 2 of ShowCBX switches the charts from transaction counts to estimated revenue.
    form.ShowCBX->setCurrentIndex(2);
    EXPECT_EQ(form.Chart1->title(), u("Estimated Revenue By Country"));
    EXPECT_EQ(form.Chart1->barMarkTexts(), QStringList({u("Germany 49.95"), u("United States 39.96")}));
    EXPECT_EQ(form.Chart3->title(), u("Estimated Revenue By Day of Week for United States"));

    // history file: saved, reopened in a fresh window, the same file again doubles
    const QString history = dir.filePath(u("history"));
    rec.path(history);
    // The save dialog proposes a name built from the product id, and ".pphd" is added to the
    // chosen path.
    form.SaveProjectFileMIClick();
    ASSERT_EQ(rec.shown().last().kind, u("save"));
    EXPECT_TRUE(rec.shown().last().proposedName.startsWith(u("product-history-data-1005001__")));
    const QByteArray bytes = readFile(history + u(".pphd"));
    // A header line "id|unit price|link|" is followed by one line per record, starting with the
    // lower-case country code.
    EXPECT_TRUE(bytes.startsWith("1005001|9.99|" + kLink.toUtf8() +
                                 "|\nus|05 Mar 2024 14:30|45356.6041666667|1|11|9.99|\n"));
    // Five lines: the header plus the four transactions.
    EXPECT_EQ(bytes.count('\n'), 5);

    TTransactionForm reopened;
    reopened.show();
    rec.path(history + u(".pphd"));
    reopened.LoadProjectFileMIClick();
    EXPECT_EQ(reopened.ProductLinkEdit->text(), kLink);
    EXPECT_EQ(gridRow(reopened, 1), gridRow(form, 1));
    // A loaded file reports its total as "Total: n" instead of the collecting run's wording.
    EXPECT_EQ(reopened.StatusLabel1->text(), u("Total: 4"));
    rec.path(history + u(".pphd"));
    // Loading the same file again adds its records to those already held, so the US transactions
    // go from 4 to 8.
    reopened.LoadProjectFileMIClick();
    EXPECT_EQ(reopened.cell(2, 1), u("8"));

    // another product's file answered No changes nothing
    rec.path(otherProductFile()).no();
    reopened.LoadProjectFileMIClick();
    EXPECT_TRUE(rec.lastText().startsWith(u("The AliExpress product history data you are trying to open")));
    EXPECT_EQ(reopened.cell(2, 1), u("8"));

    // exports
    rec.path(dir.filePath(u("summary")));
    // The CSV summary quotes each value, drops the revenue column, and its proposed name ends with
    // the product id.
    form.SaveValues(u("csv"), u("Summary"));
    EXPECT_EQ(rec.shown().last().proposedName, u("product-data-summary1005001.csv"));
    EXPECT_EQ(
        readFile(dir.filePath(u("summary.csv"))),
        QByteArray("Country,Country Code,Transactions,Quantity of units sold\n\"All\",\"All\",\"4\",\"9\"\n"
                   "\"Germany\",\"DE\",\"1\",\"5\"\n\"United States\",\"US\",\"3\",\"4\"\n"));
    rec.path(dir.filePath(u("all.txt")));
    // The txt export of all records writes one line per record under a header row.
    form.SaveValues(u("txt"), u("All"));
    EXPECT_TRUE(readFile(dir.filePath(u("all.txt")))
                    .startsWith("Country Code,Transaction Date and Time,Quanity of Units Sold,Unit Price\n"
                                "us,05 Mar 2024 14:30,1,9.99\n"));

    // The image export's proposed name follows the open tab; tab 3 is the hour-of-day chart.
    form.ChartTabControl->setCurrentIndex(3);
    rec.path(dir.filePath(u("hours")));
    form.ExportImageMIClick(form.ExportImageBMPMI);
    EXPECT_EQ(rec.shown().last().proposedName, u("transactions-by-hourofday-1005001.bmp"));
    EXPECT_FALSE(QImage(dir.filePath(u("hours.bmp"))).isNull());

    rec.path(dir.path());
    // Exporting all charts writes four JPEGs named Chart-<id>-<chart>.jpg into the chosen folder
    // and opens at least one URL.
    form.ExportAllChartsToImagesMIClick();
    for (const char* name : {"ByCountry", "ByDate", "ByDayOfWeek", "ByHourOfDay"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(
            QImage(dir.filePath(u("Chart-1005001-") + QString::fromLatin1(name) + u(".jpg"))).isNull());
    }
    EXPECT_FALSE(rec.openedUrls().isEmpty());

    // Yes confirms the clear, which leaves only the header and "All" rows and empty charts.
    rec.yes();
    form.ClearBtnClick();
    EXPECT_EQ(form.gridRowCount(), 2);
    EXPECT_EQ(form.Chart1->pointCount(), 0);
    EXPECT_EQ(form.TotalLabel->text(), u("Total Countries: 0"));
}

TEST_F(TransactionFormTest, WithoutDataEveryExportWarns)
{
    TTransactionForm form;
    // Each export without data shows one warning, and each warning takes one of the queued Ok
    // answers.
    rec.ok().ok().ok();
    form.SaveProjectFileMIClick();
    form.SaveValues(u("csv"), u("All"));
    form.ExportImageMIClick(form.ExportImageJPGMI);
    EXPECT_EQ(rec.texts(), QStringList({u("There is no data loaded"), u("The data table is empty"),
                                        u("There is no data in the chart")}));
}

TEST_F(TransactionFormTest, AbortOrCloseKeepsThePagesReadAndGoIsOffDuringTheRun)
{
    // The run's stop is its Abort, or the window's close control: once closed, Abort is out of reach.
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "Abort");
        server.clearRequests();
        TTransactionForm form;
        form.show();
        // The first page comes only after the stop.
        feedHeld = std::make_shared<FixtureGate>();
        // This starts true so that a poll which never fires also fails the test.
        bool goDuringRun = true;
        QTimer poll;
        // The timer runs while GoBtnClick is still running. The first feed request together with
        // an enabled Abort marks the run as in progress. Go's state is noted there, the stop is
        // made, and the gate is then opened so the held page arrives after it.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!server.requestsTo(kFeedPath).isEmpty() && form.AbortBtn->isEnabled()) {
                goDuringRun = form.GoBtn->isEnabled();
                if (closing)
                    form.windowHandle()->close();
                else
                    form.AbortBtn->click();
                poll.stop();
                feedHeld->open();
            }
        });
        poll.start(5);
        collect(form);
        EXPECT_FALSE(goDuringRun);
        EXPECT_EQ(form.isVisible(), !closing);
        // The stop ends the run after the page already asked for: there is one request and that
        // page's two records are kept.
        EXPECT_EQ(server.requestsTo(kFeedPath).size(), 1);
        EXPECT_EQ(form.data().records.size(), 2);
        EXPECT_TRUE(form.GoBtn->isEnabled());
        EXPECT_FALSE(form.AbortBtn->isEnabled());
    }
}

// What the window saves and exports is what it shows, however a run for another product ends:
// one that collected nothing keeps the product shown whole, one stopped after a page shows the
// records it collected.
TEST_F(TransactionFormTest, SavedAndExportedDataIsWhatTheWindowShows)
{
    // Product A is collected first, then a run for product B ends in one of three ways. shownId,
    // shownLink and shown are what the window must then show, save and export.
    const struct {
        const char* what;
        const char* feed; // product B's feed
        bool abortAfterFirstPage;
        QString shownId;
        QString shownLink;
        int shown; // transactions
    } cases[] = {
        {"nototal", "nototal", false, u("1005001"), kLink, 4},
        {"failedfirstpage", "fail", false, u("1005001"), kLink, 4},
        {"abortedafterpage1", "", true, kOtherId, kOtherLink, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTransactionForm form;
        otherFeed = QString::fromLatin1(c.feed);
        // No gate is set for product A's run, so its pages answer at once.
        feedHeld.reset();
        collect(form);
        ASSERT_EQ(form.cell(2, 1), u("4"));

        form.ProductLinkEdit->setText(kOtherLink);
        QTimer poll;
        if (c.abortAfterFirstPage) {
            // B's first page comes only after Abort was pressed.
            feedHeld = std::make_shared<FixtureGate>();
            // Requests made before this point belong to product A, so Abort waits for B's first
            // request.
            const qsizetype before = server.requestsTo(kFeedPath).size();
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (server.requestsTo(kFeedPath).size() > before && form.AbortBtn->isEnabled()) {
                    form.AbortBtn->click();
                    poll.stop();
                    feedHeld->open();
                }
            });
            poll.start(5);
        } else {
            // A run that collects nothing shows one message, and this answers it.
            rec.ok(); // "The product does not have any sales data"
        }
        form.GoBtnClick();
        EXPECT_EQ(form.cell(2, 1), QString::number(c.shown));

        const QString history = dir.filePath(u("history-") + QString::fromLatin1(c.what));
        rec.path(history);
        form.SaveProjectFileMIClick();
        const QByteArray bytes = readFile(history + u(".pphd"));
        // The saved header names the shown product, and the file has one line per shown
        // transaction plus the header.
        EXPECT_TRUE(bytes.startsWith((c.shownId + u("|9.99|") + c.shownLink + u("|\n")).toUtf8()))
            << bytes.left(80).toStdString();
        EXPECT_EQ(bytes.count('\n'), c.shown + 1);

        const QString summary = dir.filePath(u("summary-") + QString::fromLatin1(c.what));
        rec.path(summary);
        form.SaveValues(u("csv"), u("Summary"));
        EXPECT_EQ(rec.shown().last().proposedName, u("product-data-summary") + c.shownId + u(".csv"));
        EXPECT_TRUE(
            readFile(summary + u(".csv")).contains("\"All\",\"All\",\"" + QByteArray::number(c.shown)));
    }
}

// Showing the window again keeps the product its records belong to: the saved file names it, and
// another product's file asks before it replaces them.
TEST_F(TransactionFormTest, ShowingTheWindowAgainKeepsItsProduct)
{
    TTransactionForm form;
    form.show();
    collect(form);
    // Hiding and showing again must not reset the product or its records.
    form.hide();
    form.show();
    ASSERT_EQ(form.cell(2, 1), u("4"));

    const QString history = dir.filePath(u("again"));
    rec.path(history);
    form.SaveProjectFileMIClick();
    EXPECT_TRUE(readFile(history + u(".pphd")).startsWith("1005001|9.99|" + kLink.toUtf8() + "|\n"));

    rec.path(otherProductFile()).no();
    form.LoadProjectFileMIClick();
    EXPECT_TRUE(rec.lastText().startsWith(u("The AliExpress product history data you are trying to open")));
    // Answering No keeps both the records and the product id.
    EXPECT_EQ(form.cell(2, 1), u("4"));
    EXPECT_EQ(form.data().productId, u("1005001"));
}
