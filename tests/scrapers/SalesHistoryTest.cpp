/*
 * Tests the sales-history scraper: date serials, product ids and page counts from links, feed
 * reading, a full collect run, history files, and the summaries and charts built from records.
 * Collect runs get FakeFeed as their fetch function through std::ref, so its request log stays
 * readable after the run. They also get a Recorded reporter that keeps every warning, status and
 * busy flag. testRunControl() is shared by all tests, so the tests that stop a run clear the stop
 * again before they end.
 */
#include "scrapers/SalesHistory.h"

#include "base/desktop/RunReporter.h"
#include "platform/core/Hosts.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// The address of one page of product 1005001's feed, which is also the key FakeFeed answers are
// stored under.
QString feed(int page)
{
    return SalesFeedAddress(QStringLiteral("1005001"), page);
}

// An answer that fails with the error after it.
const QString kFailed = QStringLiteral("failed:");
// The transport error the fake passes on. The tests expect it quoted inside the warning or the
// final status.
const QString kHttpError = QStringLiteral("HttpError::Status: HTTP/1.1 503 Service Unavailable");

// A feed served from fixture texts by address; every request is counted.
struct FakeFeed {
    // For answers {A, B}, the first request of that address gets A, the second gets B, and every
    // later one gets B again.
    QHash<QString, QStringList> answers; // by address: one answer per request, the last repeated
    QStringList requested;
    // Same shape as the fetch function: the body is returned and the error goes out through the
    // reference. An address without an entry gives an empty body and an empty error.
    QString operator()(const QString& url, QString& error)
    {
        requested.append(url);
        error.clear();
        const QStringList list = answers.value(url);
        if (list.isEmpty())
            return {};
        // The request was appended just above, so the count is at least one and the first request
        // maps to index 0.
        const int n = int(requested.count(url)) - 1;
        const QString answer = list.at(std::min<qsizetype>(n, list.size() - 1));
        if (!answer.startsWith(kFailed))
            return answer;
        // An answer "failed:X" yields no body and the error X.
        error = answer.mid(kFailed.size());
        return {};
    }
};

// Keeps every reporter callback in the order received. The lambdas capture this, so a reporter
// must not outlive its Recorded.
struct Recorded {
    QStringList warnings;
    QStringList statuses;
    QList<bool> busy;
    RunReporter reporter()
    {
        RunReporter r;
        r.warning = [this](const QString& t) { warnings.append(t); };
        r.status = [this](const QString& t) { statuses.append(t); };
        r.busy = [this](bool on) { busy.append(on); };
        return r;
    }
};

// The query after ".html" is ignored when the id is read, and the item page is asked without it.
const QString kLink = QStringLiteral("https://www.aliexpress.com/item/1005001.html?spm=a.b");

// The item page, asked without its query, answers with a desktop page fixture. Feed pages 1 and 2
// answer with their fixtures, and page 3 has no entry, so asking it would give an empty body.
FakeFeed twoPageFeed()
{
    FakeFeed f;
    f.answers[QStringLiteral("https://www.aliexpress.com/item/1005001.html")] = {
        scraperFixture("desktop-runparams.html")};
    f.answers[feed(1)] = {scraperFixture("sales-feed-1.json")};
    f.answers[feed(2)] = {scraperFixture("sales-feed-2.json")};
    return f;
}

} // namespace

// Serials count days from 30 Dec 1899, which is why 31 Dec 1899 is 1, and add the time as a
// fraction of a day. For example 14:30 is 870 of 1440 minutes, about 0.6041666667, and midnight
// gives a whole number. Month names are read without case. An unknown month, an impossible day or
// hour, or a missing time gives an empty serial.
TEST(SalesHistoryTest, DateSerials)
{
    const struct {
        const char* date;
        const char* serial;
    } cases[] = {
        {"05 Mar 2024 14:30", "45356.6041666667"},
        {"5 mar 2024 00:00", "45356"},
        {"31 Dec 1899 12:00", "1.5"},
        {"07 MAR 2024 23:59", "45358.9993055556"},
        {"yesterday", ""},
        {"05 Mrz 2024 14:30", ""},
        {"31 Feb 2024 10:00", ""},
        {"05 Mar 2024 25:00", ""},
        {"05 Mar 2024", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(ConvertToDateTime(u8(c.date)), u8(c.serial));
    }
}

// The id is the last path segment up to its first "." and the query is left out. A segment with no
// dot, or nothing before the dot, gives no id.
TEST(SalesHistoryTest, ProductIdsAndPages)
{
    EXPECT_EQ(SalesProductId(kLink), u8("1005001"));
    // a last segment without "." names no item page
    EXPECT_EQ(SalesProductId(u8("https://www.aliexpress.com/item/abc")), u8(""));
    EXPECT_EQ(SalesProductId(u8("https://www.aliexpress.com/item/1005001?x=a.b")), u8(""));
    EXPECT_EQ(SalesProductId(u8("https://www.aliexpress.com/item/1005001.htm?x=1")), u8("1005001"));
    EXPECT_EQ(SalesProductId(u8("https://www.aliexpress.com/item/")), u8(""));
    EXPECT_EQ(SalesProductId(u8("https://www.aliexpress.com/item/.html")), u8(""));
    // Pages are the wanted count over 20 per page: 80 gives 4, 1000 gives 50. A count that is not
    // a number gives 0.
    EXPECT_EQ(SalesPagesFor(u8("80")), 4);
    EXPECT_EQ(SalesPagesFor(u8("1000")), 50);
    EXPECT_EQ(SalesPagesFor(u8("lots")), 0);
}

TEST(SalesHistoryTest, FeedReading)
{
    // The total is the quoted value after the total key. The key is matched without case, and
    // spaces around the value are trimmed.
    EXPECT_EQ(SalesFeedTotal(scraperFixture("sales-feed-1.json")), u8("2"));
    EXPECT_EQ(SalesFeedTotal(scraperFixture("sales-feed-nototal.json")), u8(""));
    EXPECT_EQ(SalesFeedTotal(u8(R"({"Page":"1","Total":" 7 "})")), u8("7"));
    // a bare value is not read: the next quoted value is taken
    EXPECT_EQ(SalesFeedTotal(u8(R"({"page":1,"total":3,"x":"9"})")), u8("x"));
    EXPECT_EQ(SalesFeedRecordsText(scraperFixture("sales-feed-empty.json")), u8(""));

    // The records text is split into records with id, country code, date and quantity. An
    // unreadable date such as "yesterday" is still a record here and is left out only during the
    // run.
    const QList<SalesFeedRecord> records =
        SalesFeedRecords(SalesFeedRecordsText(scraperFixture("sales-feed-1.json")));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].id, u8("11"));
    EXPECT_EQ(records[0].countryCode, u8("us"));
    EXPECT_EQ(records[0].date, u8("05 Mar 2024 14:30"));
    EXPECT_EQ(records[1].quantity, u8("5"));
    EXPECT_EQ(records[2].date, u8("yesterday"));
}

// A full run over two pages. Leading spaces in the link are trimmed. "1000" asks for 50 pages, but
// the feed's total of 2 limits it. Each record becomes "country|date|serial|quantity|id|price|".
TEST(SalesHistoryTest, RunReadsThePagesAndSkipsUnreadableDates)
{
    FakeFeed f = twoPageFeed();
    Recorded rec;
    SalesHistoryData data;
    // A record held from before, which a successful run must replace.
    data.records = {u8("old|")};
    int skipped = -1;
    const bool summary = CollectSalesHistory(u8("  ") + kLink, u8("1000"), data, testRunControl(),
                                             rec.reporter(), std::ref(f), &skipped);
    EXPECT_TRUE(summary);
    // The one record dated "yesterday" has no serial, so it is skipped and counted.
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(data.productId, u8("1005001"));
    EXPECT_EQ(data.productPrice, u8("9.99"));
    EXPECT_EQ(data.records, QStringList({u8("us|05 Mar 2024 14:30|45356.6041666667|1|11|9.99|"),
                                         u8("de|06 Mar 2024 09:05|45357.3784722222|5|12|9.99|"),
                                         u8("us|07 Mar 2024 23:59|45358.9993055556|2|21|9.99|"),
                                         u8("us|05 Mar 2024 08:00|45356.3333333333|1|22|9.99|")}));
    // the feed's 2 pages, not the 50 asked for
    EXPECT_EQ(f.requested.count(feed(3)), 0);
    // A status per page gives records reached so far of total pages times 20 (2 pages give 40),
    // and then the final count.
    EXPECT_EQ(rec.statuses, QStringList({u8("20 of 40"), u8("40 of 40"), u8("Total transactions: 4")}));
    EXPECT_EQ(rec.busy, QList<bool>({true, false}));
    EXPECT_TRUE(rec.warnings.isEmpty());
    // The run leaves the shared run control not running.
    EXPECT_FALSE(testRunControl().running());
}

// A bad link stops the run before any request. A first page without usable data is asked twice
// before the run gives up with a warning. In every case the run returns false and the held data is
// left as it was.
TEST(SalesHistoryTest, RunEndsEarly)
{
    struct Case {
        const char* what;
        QString link;
        QStringList page1;
        QString warning;
        int page1Requests;
    };
    const std::vector<Case> cases = {
        {"empty link", u8(" "), {}, u8("Enter an aliexpress.com product link"), 0},
        {"no id",
         u8("https://www.aliexpress.com/item/"),
         {},
         u8("No product ID was found in the link. Try a different aliexpress.com product link"),
         0},
        {"no dot in the last segment",
         u8("https://www.aliexpress.com/store/1005001"),
         {},
         u8("No product ID was found in the link. Try a different aliexpress.com product link"),
         0},
        {"no total twice",
         kLink,
         {scraperFixture("sales-feed-nototal.json")},
         u8("The product does not have any sales data"),
         2},
        // A failed or refused answer is no product without sales.
        {"empty answers", kLink, {u8("")}, u8("The sales data could not be read (an empty answer)"), 2},
        {"error answers",
         kLink,
         {kFailed + kHttpError},
         u8("The sales data could not be read (") + kHttpError + u8(")"),
         2},
        {"refusals",
         kLink,
         {u8(R"({"ret":["FAIL_SYS_USER_VALIDATE::RGV587_ERROR::SM"],"data":{}})")},
         u8("The sales data could not be read (the answer held no sales data)"),
         2},
        {"verification pages",
         kLink,
         {u8("<html><body><span>Please slide to verify</span></body></html>")},
         u8("The sales data could not be read (the marketplace asked for a verification)"),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFeed f = twoPageFeed();
        // Only page 1's answer changes; the item page and page 2 keep their fixtures.
        f.answers[feed(1)] = c.page1;
        Recorded rec;
        SalesHistoryData data;
        data.records = {u8("kept|")};
        data.productId = u8("1005009");
        EXPECT_FALSE(
            CollectSalesHistory(c.link, u8("80"), data, testRunControl(), rec.reporter(), std::ref(f)));
        EXPECT_EQ(rec.warnings, QStringList{c.warning});
        EXPECT_EQ(f.requested.count(feed(1)), c.page1Requests);
        if (c.page1Requests == 0) {
            EXPECT_TRUE(f.requested.isEmpty());
        }
        // The records held stay whole, with the product they belong to.
        EXPECT_EQ(data.records, QStringList{u8("kept|")});
        EXPECT_EQ(data.productId, u8("1005009"));
        // The stop is cleared before the next case so that a stop left by this case cannot end the
        // next one early.
        testRunControl().clearStop();
    }
}

// Page 1 without a total is asked once more and then gives a total of 4 pages. Page 2 answers
// empty twice, and the run ends there without asking page 3, keeping page 1's 2 records.
TEST(SalesHistoryTest, RunRetriesTotalAndEmptyPagesOnce)
{
    FakeFeed f = twoPageFeed();
    // page 1 answers without a total first; the feed names 4 pages but page 2 stays empty
    f.answers[feed(1)] = {
        scraperFixture("sales-feed-nototal.json"),
        scraperFixture("sales-feed-1.json").replace(u8("\"total\":\"2\""), u8("\"total\":\"4\""))};
    f.answers[feed(2)] = {scraperFixture("sales-feed-empty.json")};
    Recorded rec;
    SalesHistoryData data;
    EXPECT_TRUE(CollectSalesHistory(kLink, u8("1000"), data, testRunControl(), rec.reporter(), std::ref(f)));
    EXPECT_EQ(f.requested.count(feed(1)), 2);
    EXPECT_EQ(f.requested.count(feed(2)), 2);
    EXPECT_EQ(f.requested.count(feed(3)), 0);
    EXPECT_EQ(data.records.size(), 2);
    EXPECT_EQ(rec.statuses.last(), u8("Total transactions: 2"));
}

// A page after the first that fails does not fail the run. Page 1's records are kept, no warning
// is raised, and the final status names the failed pages and the reason.
TEST(SalesHistoryTest, ALaterPageThatFailsIsCountedAndSaid)
{
    const struct {
        const char* what;
        QString page2;
        QString why;
    } cases[] = {
        {"an error answer", kFailed + kHttpError, kHttpError},
        {"a verification page", u8("<html>Please slide to verify</html>"),
         u8("the marketplace asked for a verification")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFeed f = twoPageFeed();
        f.answers[feed(2)] = {c.page2};
        Recorded rec;
        SalesHistoryData data;
        EXPECT_TRUE(
            CollectSalesHistory(kLink, u8("1000"), data, testRunControl(), rec.reporter(), std::ref(f)));
        EXPECT_EQ(data.records.size(), 2); // page 1's
        EXPECT_EQ(rec.statuses.last(),
                  u8("Total transactions: 2; 1 of 2 sales pages could not be read (") + c.why + u8(")"));
        EXPECT_TRUE(rec.warnings.isEmpty());
        EXPECT_EQ(rec.busy, QList<bool>({true, false}));
    }
}

// The progress callback gets the page number just read. Asking for a stop there after page 1 means
// page 2 is never fetched, yet the run still returns true with what it read.
TEST(SalesHistoryTest, AbortStopsAtTheNextPage)
{
    FakeFeed f = twoPageFeed();
    Recorded rec;
    RunReporter reporter = rec.reporter();
    reporter.progress = [](int page) {
        if (page == 1)
            testRunControl().requestStop();
    };
    SalesHistoryData data;
    // The page read before the stop is shown, with its product.
    EXPECT_TRUE(CollectSalesHistory(kLink, u8("1000"), data, testRunControl(), reporter, std::ref(f)));
    EXPECT_EQ(data.records.size(), 2);
    EXPECT_EQ(data.productId, u8("1005001"));
    EXPECT_EQ(f.requested.count(feed(2)), 0);
    EXPECT_EQ(rec.busy, QList<bool>({true, false}));
    testRunControl().clearStop();
}

TEST(SalesHistoryTest, HistoryFiles)
{
    // Fields in declaration order: records, product id, price, and one more text left empty.
    SalesHistoryData data{
        {u8("us|05 Mar 2024 14:30|45356.6041666667|1|11|4.00|")}, u8("1005001"), u8("4.00"), QString()};
    // The header line is "id|price|link|" with the link trimmed, followed by one line per record,
    // each ended by "\n".
    const QByteArray bytes = SalesHistoryFileBytes(data, u8(" https://x/item/1005001.html "));
    EXPECT_EQ(bytes, QByteArray("1005001|4.00|https://x/item/1005001.html|\n"
                                "us|05 Mar 2024 14:30|45356.6041666667|1|11|4.00|\n"));
    EXPECT_TRUE(SalesHistoryFileName(u8("7")).contains(QRegularExpression(
        u8(R"(^product-history-data-7__[A-Z][a-z]{2}-\d{1,2}-\d{4}_\d\d-\d\d-\d\d\.pphd$)"))));

    const SalesHistoryFile file =
        ReadSalesHistoryText(QString::fromUtf8(bytes).replace(u8("\n"), u8("\r\n")));
    EXPECT_EQ(file.productId, u8("1005001"));
    EXPECT_EQ(file.price, u8("4.00"));
    EXPECT_EQ(file.link, u8("https://x/item/1005001.html"));
    EXPECT_EQ(file.records, data.records);

    SalesHistoryData held;
    // Nothing held gives Empty, a file of the held product gives SameProduct, and any other id
    // gives OtherProduct. Applying a file of the same product appends its records; applying
    // another product replaces the records, the id and the price.
    EXPECT_EQ(SalesLoadCaseFor(held, file), SalesLoadCase::Empty);
    ApplySalesHistoryFile(held, file);
    EXPECT_EQ(SalesLoadCaseFor(held, file), SalesLoadCase::SameProduct);
    ApplySalesHistoryFile(held, file);
    EXPECT_EQ(held.records.size(), 2); // the same file twice holds its records twice
    SalesHistoryFile other = file;
    other.productId = u8("999");
    other.price = u8("1.00");
    EXPECT_EQ(SalesLoadCaseFor(held, other), SalesLoadCase::OtherProduct);
    ApplySalesHistoryFile(held, other);
    EXPECT_EQ(held.records.size(), 1);
    EXPECT_EQ(held.productId, u8("999"));
    EXPECT_EQ(held.productPrice, u8("1.00"));
}

// A damaged file's day serials outside the range of dates (1 January 1 to 31 December 9999) are
// left out and counted when the file is read; the summary passes over them too.
TEST(SalesHistoryTest, SerialsOutsideTheRangeOfDates)
{
    // Serials from -693593 to 2958465.99 are kept. A serial that is not a number is kept by the
    // file reader but is never counted in a chart.
    const struct {
        const char* serial;
        bool kept;
    } cases[] = {
        {"45356.6041666667", true}, {"-693593", true},  {"2958465.99", true},
        {"not a number", true},     {"1e300", false},   {"-1e300", false},
        {"2958466", false},         {"-693594", false}, {"99999999999999999999", false},
    };
    QString text = u8("1005001|4.00|https://x/item/1005001.html|\n");
    QStringList kept;
    int skipped = 0;
    for (const auto& c : cases) {
        const QString line = u8("us|05 Mar 2024 14:30|") + u8(c.serial) + u8("|1|11|4.00|");
        text += line + u8("\n");
        if (c.kept)
            kept.append(line);
        else
            ++skipped;
    }
    const SalesHistoryFile file = ReadSalesHistoryText(text);
    EXPECT_EQ(file.records, kept);
    EXPECT_EQ(file.skipped, skipped);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        const QStringList one = {u8("us|05 Mar 2024 14:30|") + u8(c.serial) + u8("|2|11|4.00|")};
        const QList<double> days = SalesCountsByWeekday(one, SalesShow::Quantity);
        double sum = 0;
        for (double d : days)
            sum += d;
        // Only a kept serial that reads as a number adds its quantity of 2 to a weekday.
        const bool counted = c.kept && QString::fromUtf8(c.serial) != u8("not a number");
        EXPECT_EQ(sum, counted ? 2.0 : 0.0);
    }
}

TEST(SalesHistoryTest, SummaryByCountry)
{
    const QStringList records = {u8("us|05 Mar 2024 14:30|45356.6041666667|1|1|4.00|"),
                                 u8("us|05 Mar 2024 16:00|45356.6666666667|2|2|4.00|"),
                                 u8("de|06 Mar 2024 09:05|45357.3784722222|5|3|4.00|"),
                                 u8("us|10 Mar 2024 09:10|45361.3819444444|1|4|4.00|")};
    // Rows are the "All" total and then one row per country. Each row holds name, code,
    // transactions, units and revenue, where revenue is units times price to two decimals: All has
    // 9 units, 9 × 4 = 36.00, and Germany has 5 × 4 = 20.00.
    const QList<QStringList> rows = SalesSummaryRows(records, 4.0);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({u8("All"), u8("All"), u8("4"), u8("9"), u8("36.00")}));
    EXPECT_EQ(rows[1], QStringList({u8("Germany"), u8("DE"), u8("1"), u8("5"), u8("20.00")}));
    EXPECT_EQ(rows[2], QStringList({u8("United States"), u8("US"), u8("3"), u8("4"), u8("16.00")}));

    // The export drops the revenue column and quotes every field.
    EXPECT_EQ(SalesSummaryExportLines(rows),
              QStringList({u8("Country,Country Code,Transactions,Quantity of units sold"),
                           u8(R"("All","All","4","9")"), u8(R"("Germany","DE","1","5")"),
                           u8(R"("United States","US","3","4")")}));
    // The record export keeps code, date, quantity and price and leaves out the serial and the id.
    EXPECT_EQ(SalesAllExportLines(records.mid(0, 1)),
              QStringList({u8("Country Code,Transaction Date and Time,Quanity of Units Sold,Unit Price"),
                           u8("us,05 Mar 2024 14:30,1,4.00")}));

    const SalesChartData country = SalesCountryChart(records, SalesShow::Revenue, 4.0);
    EXPECT_EQ(country.title, u8("Estimated Revenue By Country"));
    EXPECT_EQ(country.labels, QStringList({u8("Germany"), u8("United States")}));
    EXPECT_EQ(country.values, QList<double>({20.0, 16.0}));

    const SalesChartData dates =
        SalesDateChart(records, u8("United States"), u8("US"), SalesShow::Quantity, 4.0);
    EXPECT_EQ(dates.title, u8("Quanity of Unit Sales By Date in United States"));
    EXPECT_EQ(dates.labels, QStringList({u8("05 Mar 2024"), u8("10 Mar 2024")}));
    // United States on 05 Mar has 1 + 2 = 3 units and on 10 Mar has 1. The labels are the dates
    // without the time.
    EXPECT_EQ(dates.values, QList<double>({3.0, 1.0}));

    // 5 March 2024 is a Tuesday, 10 March a Sunday
    const SalesChartData week =
        SalesWeekdayChart(records, u8("All"), u8("All"), SalesShow::Transactions, 4.0);
    EXPECT_EQ(week.title, u8("Transactions By Day of Week for All Countries"));
    EXPECT_EQ(week.labels.first(), u8("Sunday"));
    // Sunday comes first: 10 Mar is 1 on Sunday, two sales on Tuesday 5 Mar make 2, and 6 Mar
    // makes 1 on Wednesday.
    EXPECT_EQ(week.values, QList<double>({1, 0, 2, 1, 0, 0, 0}));

    const SalesChartData hours = SalesHourChart(records, u8("All"), u8("All"), SalesShow::Revenue, 0.0);
    EXPECT_EQ(hours.title, u8("Estimated Revenue By Time of Day for All Countries"));
    ASSERT_EQ(hours.labels.size(), 24);
    EXPECT_EQ(hours.labels.at(9), u8("9:00"));
    // With a price of 0 every hour's revenue is 0.
    EXPECT_EQ(hours.values, QList<double>(24, 0.0)); // no price known
}

TEST(SalesHistoryTest, QuantitiesThatAreNoIntegers)
{
    // A quantity of 2.5 with an empty price.
    const QStringList records = {u8("fr|05 Mar 2024 14:30|45356.6041666667|2.5|1||")};
    // Row 1 is France, after the total. The fractional quantity counts as one unit in the summary,
    // while the weekday and hour quantity charts count it as 0. The transaction itself is still
    // counted.
    EXPECT_EQ(SalesSummaryRows(records, 0.0)[1],
              QStringList({u8("France"), u8("FR"), u8("1"), u8("1"), u8("0.00")}));
    EXPECT_EQ(SalesCountsByWeekday(records, SalesShow::Quantity), QList<double>(7, 0.0));
    EXPECT_EQ(SalesCountsByHour(records, SalesShow::Transactions).at(14), 1.0);
    EXPECT_EQ(SalesCountsByHour(records, SalesShow::Quantity).at(14), 0.0);
}

TEST(SalesHistoryTest, CountryNames)
{
    // The table has 249 entries. Codes are matched in lower case only, and an unknown code comes
    // back in upper case.
    EXPECT_EQ(SalesCountryTable().size(), 249);
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"us", "United States"},
        {"sz", "Swaziland"},
        {"cv", "Cape Verde"},
        {"ax", "\xC3\x85land Islands"},
        {"ci", "C\xC3\xB4te d'Ivoire"},
        {"re", "R\xC3\xA9union"},
        {"xk", "XK"},
        {"US", "US"}, // the feed's codes are lower case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ConvertCountyCode(u8(c.code)), u8(c.name));
    }
    EXPECT_TRUE(SalesSummaryRows({}, 1.0).size() == 1); // an empty list gives the total row only
}
