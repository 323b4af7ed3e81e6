// The record readers on every prefix of a small valid page, answer or file text: each prefix is
// read without stopping the program, and what it gives is part of what the whole gives.
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/FreightScrapers.h"
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/MobileServiceData.h"
#include "scrapers/ProductRecord.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SalesHistory.h"
#include "scrapers/SkuLines.h"

#include "base/settings/Globals.h"

#include "ScraperTestSupport.h"
#include "support/EveryCut.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {
using Check = std::function<void(const QString& cut)>;

// One reader under test: its name, the whole text whose prefixes it is given, and the check each
// prefix must pass. ReadEveryCut takes a list of these.
struct Row {
    const char* name;
    QString whole;
    Check check;
};

// A value a reader gives for what it did not find.
bool unread(const QString& value)
{
    // These are the defaults readers write when a member was cut off before its value. A prefix
    // may give any of them in place of the whole page's value.
    return value.isEmpty() || value == notGivenText || value == notFoundText || value == QLatin1String("0") ||
           value == QLatin1String("NO");
}

// Every prefix of a page gives a record of all the writer's pairs; a value copied from the page
// (a key not in `built`) is the whole page's value, unread, or text the page holds, "|" written
// as "," (the older reading rules read on into the next member when a value is cut off). The
// whole page gives the expected values.
Check recordCheck(RecordWriter writer, const std::function<QString(const QString&)>& read,
                  const QString& page, const QStringList& built, std::initializer_list<KeyValue> whole)
{
    // The whole page is read once, outside the per-prefix check. Its pair count and expected
    // values are checked, and its full values are kept for comparison.
    const QString record = read(page);
    expectRecord(record, int(productRecordKeys(writer).size()), whole);
    const QHash<QString, QString> full = readProductRecord(writer, record);
    // Page text is put in the same form a record gives it, with "|" turned into ",", so that a
    // copied value can be found in the page.
    const QString asWritten = QString(page).replace(QLatin1Char('|'), QLatin1Char(','));
    // The check captures by value, so it stays usable after this function returns and ReadEveryCut
    // calls it later.
    return [=](const QString& cut) {
        const QString got = read(cut);
        if (got.isEmpty())
            return; // a blank page gives no record
        // A non-empty prefix must still give exactly one separator per writer key. A cut-off value
        // therefore never adds or drops a pair.
        ASSERT_EQ(got.count(QLatin1Char('|')), productRecordKeys(writer).size());
        const QHash<QString, QString> values = readProductRecord(writer, got);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // A built value need not appear in the page, so only copied values are looked up. The
            // search at the next step ignores case.
            if (built.contains(it.key()) || it.value() == full.value(it.key()) || unread(it.value()))
                continue;
            EXPECT_TRUE(asWritten.contains(it.value(), Qt::CaseInsensitive))
                << it.key().toStdString() << ": " << it.value().toStdString();
        }
    };
}

// A SKU line read from a prefix fits a line of the whole: the same amount, each option one of
// that line's or without its names, the names or options not reached yet.
bool fits(const QString& line, const QString& whole)
{
    QStringList got = line.split(QLatin1Char('|'));
    QStringList full = whole.split(QLatin1Char('|'));
    // Both lines end in "|", so the last field is empty and the one before it is the amount. For
    // example, "color:blue|size:xl|8.5|" must match the whole line's "8.5".
    if (got.size() < 2 || got.takeLast() != QString() || got.takeLast() != full.value(full.size() - 2))
        return false;
    return std::all_of(got.cbegin(), got.cend(), [&full](const QString& option) {
        // A lone ":" is an option whose name and value were not reached yet. Every other option
        // must appear whole among the full line's fields.
        return option == QLatin1String(":") || full.contains(option);
    });
}

// Every line a prefix gives fits one the whole gives: a SKU cut off gives none.
Check skuLinesCheck(const std::function<void(const QString&, QStringList&)>& read, const QString& page,
                    const QStringList& whole)
{
    QStringList lines;
    read(page, lines);
    // The whole page must give exactly the expected lines, in order. Prefixes are then only held
    // to fitting some of these lines.
    EXPECT_EQ(lines, whole);
    return [=](const QString& cut) {
        QStringList got;
        read(cut, got);
        // A prefix can never give more lines than the whole.
        EXPECT_LE(got.size(), whole.size());
        for (const QString& line : got) {
            EXPECT_TRUE(std::any_of(whole.cbegin(), whole.cend(), [&line](const QString& full) {
                return fits(line, full);
            })) << line.toStdString();
        }
    };
}

} // namespace

TEST(EveryCut, EveryCutOfAPageReadsAsFarAsItGoes)
{
    const QString runparams = scraperFixture("desktop-runparams.html");
    const QString components = scraperFixture("desktop-components.html");
    const QString service = scraperFixture("mobile-service-data.html");
    const QString amp = scraperFixture("mobile-amp.html");
    const QString freight = scraperFixture("freight.json");
    const QString timerFreight = scraperFixture("freight-options.json");
    const QString feed = scraperFixture("sales-feed-1.json");
    // The sales feed holds 3 records. The feed row below checks prefixes against these by index.
    const QList<SalesFeedRecord> feedRecords = SalesFeedRecords(SalesFeedRecordsText(feed));
    ASSERT_EQ(feedRecords.size(), 3);
    // The component page gives 12 variations. Its prefixes are later held only to giving some
    // whole number.
    EXPECT_EQ(SkuPropertyVariations(components), u8("12"));
    // Values the readers build rather than copy: links, counts, sums, lists and defaults.
    const QStringList built = {u8("pProductLink"), u8("pVideoLink"), u8("pOrders"), u8("pVariations"),
                               u8("pStock"),       u8("pAllImages"), u8("pImage"),  u8("pUnitType"),
                               u8("pTitle"),       u8("pTopBrand"),  u8("pVideo"),  u8("pKeywords"),
                               u8("pDescription")};

    // For a prefix, the provider and rate must be unread or text from the answer, and epacket must
    // be the whole's value or unread. Delivery days are computed rather than copied, so they need
    // only be an integer or nothingText.
    const auto freightCheck = [](const std::function<FreightOptions(const QString&)>& read,
                                 const QString& answer, const FreightOptions& expected) -> Check {
        const FreightOptions whole = read(answer);
        EXPECT_EQ(whole.freeProvider, expected.freeProvider);
        EXPECT_EQ(whole.freeDelivery, expected.freeDelivery);
        EXPECT_EQ(whole.epacket, expected.epacket);
        EXPECT_EQ(whole.epacketRate, expected.epacketRate);
        EXPECT_EQ(whole.epacketDelivery, expected.epacketDelivery);
        return [=](const QString& cut) {
            const FreightOptions got = read(cut);
            // Names and rates are the answer's text; the days are the mean of a range read.
            for (const QString& text : {got.freeProvider, got.epacketRate}) {
                EXPECT_TRUE(unread(text) || answer.contains(text)) << text.toStdString();
            }
            EXPECT_TRUE(got.epacket == whole.epacket || unread(got.epacket)) << got.epacket.toStdString();
            for (const QString& days : {got.freeDelivery, got.epacketDelivery}) {
                bool number = false;
                days.toInt(&number);
                EXPECT_TRUE(number || days == nothingText) << days.toStdString();
            }
        };
    };

    // The desktop run-parameter reader gets "no lookup" options and doOrders off. Reading
    // thousands of prefixes therefore never tries a request, and this plain TEST has no server to
    // answer one.
    const std::vector<Row> rows = {
        {"AliExpressProductData", runparams,
         recordCheck(RecordWriter::DesktopPageData,
                     [](const QString& page) { return AliExpressProductData(page, u8("no lookup"), false); },
                     runparams, built,
                     {{"pProductId", "1005001"}, {"pStoreName", "Best Store"}, {"pVariations", "2"}})},
        {"AliExpressProductData2", components,
         recordCheck(RecordWriter::DesktopComponentData,
                     [](const QString& page) { return AliExpressProductData2(page); }, components, built,
                     {{"pProductId", "1005002"}, {"pOrders", "1,200+"}})},
        {"AliExpressProductDataMobileAPI", service,
         recordCheck(RecordWriter::MobileServiceData,
                     [](const QString& page) { return AliExpressProductDataMobileAPI(page); }, service, built,
                     {{"pProductId", "1005003"}, {"pVariations", "4"}})},
        {"AliExpressProductDataMobile", amp,
         recordCheck(RecordWriter::MobilePage,
                     [](const QString& page) { return AliExpressProductDataMobile(page, QString()); }, amp,
                     built, {{"pProductId", "1005004"}, {"pTitle", "Amp Shoes"}})},
        {"GetProductVariations", runparams,
         skuLinesCheck([](const QString& page, QStringList& lines) { GetProductVariations(page, lines); },
                       runparams, {u8("color:blue|size:xl|8.5|"), u8("color:red|size:xl|9.99|")})},
        {"GetProductVariationsMobileAPI", service,
         skuLinesCheck(
             [](const QString& page, QStringList& lines) {
                 GetProductVariationsMobileAPI(page, lines, &testRunControl());
             },
             service,
             {u8("color:navy|size:xl|9.99|"), u8("color:navy|size:xxl|9.5|"), u8("color:sky|size:xl|8.5|"),
              u8("color:sky|size:xxl|7.0|")})},
        {"GetProductVariationsMobile", amp,
         skuLinesCheck(
             [](const QString& page, QStringList& lines) { GetProductVariationsMobile(page, lines); }, amp,
             {u8("11.00|"), u8("color:Blue|10.50|"), u8("color:Red|9.99|")})},
        {"SkuPropertyVariations", components,
         [](const QString& cut) {
             // Even a list cut mid-way must give a whole number, never an empty or non-numeric
             // count.
             bool number = false;
             SkuPropertyVariations(cut).toLongLong(&number);
             EXPECT_TRUE(number);
         }},
        {"AliExpressIPages", amp,
         [&amp](const QString& cut) {
             // Without the link (or its "/store/") the reading starts where it stood, as the older
             // rules do.
             const QString store = AliExpressIPages(cut, QString());
             // Whatever store text is read must be a substring of the page.
             EXPECT_TRUE(amp.contains(store)) << store.toStdString();
         }},
        {"readFreightOptions", freight,
         freightCheck([](const QString& answer) { return readFreightOptions(answer); }, freight,
                      {u8("Cainiao"), u8("30"), u8("YES"), u8("2.5"), u8("30")})},
        {"ReadFreightOptions", timerFreight,
         freightCheck([](const QString& answer) { return ReadFreightOptions(answer); }, timerFreight,
                      {u8("Cainiao"), u8("30"), u8("YES"), u8("2.50"), u8("15")})},
        {"SalesFeedRecords", feed,
         [&feedRecords](const QString& cut) {
             const QString total = SalesFeedTotal(cut);
             // The feed total is either not reached yet or the whole's value, 2.
             EXPECT_TRUE(total.isEmpty() || total == u8("2")) << total.toStdString();
             const QList<SalesFeedRecord> got = SalesFeedRecords(SalesFeedRecordsText(cut));
             ASSERT_LE(got.size(), feedRecords.size());
             // Only records before the last are compared by id, because the last one read may be
             // cut mid-record.
             for (qsizetype i = 0; i + 1 < got.size(); ++i)
                 EXPECT_EQ(got[i].id, feedRecords[i].id);
         }},
    };
    // ReadEveryCut runs each row's check on every prefix of its whole text.
    ReadEveryCut(rows);
}

// The text readers under the record readers, and the readers of what the scrapers wrote.
TEST(EveryCut, EveryCutOfARecordOrFileTextReadsAsFarAsItGoes)
{
    using namespace RecordReading;
    // The text holds a quoted number padded with blanks, a nested object, a list of lists, a
    // duplicated member "q", escaped quotes, and non-ASCII text including a character stored as a
    // surrogate pair. Cuts therefore fall inside each of these forms.
    const QString data = u8(
        R"(x{"a":" 1.25k ","b":{"c":[1,2,{"d":"e"}],"n":7},"l":[[1,2],[3]],"q":4,"q":5,"s":"\"z\"","t":"\u00e9 é 😀"})");
    const QString record = AliExpressProductDataMobileAPI(scraperFixture("mobile-service-data.html"));
    const QHash<QString, QString> values = readProductRecord(RecordWriter::MobileServiceData, record);
    ASSERT_EQ(values.value(u8("pProductId")), u8("1005003"));
    // Two sales lines, a product id and a price make up the history.
    const SalesHistoryData history{{u8("us|05 Mar 2024 14:30|45356.6041666667|1|11|4.00|"),
                                    u8("de|06 Mar 2024 09:05|45357.3784722222|5|12|4.00|")},
                                   u8("1005001"),
                                   u8("4.00"),
                                   QString()};
    // Newlines become CRLF, so reading must handle both characters and a cut falling between them.
    const QString historyText =
        QString::fromUtf8(SalesHistoryFileBytes(history, u8("https://x/item/1005001.html")))
            .replace(u8("\n"), u8("\r\n"));

    const std::vector<Row> rows = {
        {"readProductRecord", record,
         [&values](const QString& cut) {
             const QHash<QString, QString> got = readProductRecord(RecordWriter::MobileServiceData, cut);
             for (auto it = got.cbegin(); it != got.cend(); ++it)
                 ExpectPrefix(it.value(), values.value(it.key()));
         }},
        {"text readings", data,
         [&data](const QString& cut) {
             // Every reading for every name, an absent one included, must be a substring of the
             // data: a prefix may give less, but never invented text.
             for (QStringView name : {u"a", u"b", u"c", u"l", u"q", u"s", u"t", u"missing"}) {
                 for (const QString& read :
                      {objectOf(cut, member(name)), arrayOf(cut, member(name)),
                       quotedReading(cut, member(name)), bareReading(cut, member(name))})
                     EXPECT_TRUE(data.contains(read)) << read.toStdString();
             }
             // The bounds come from the whole text. The leading number of " 1.25k " is 1.25, the
             // two "q" values sum to 4+5=9, and "q" occurs twice.
             EXPECT_LE(leadingNumber(quotedReading(cut, member(u"a"))), 1.25);
             EXPECT_LE(sumAfterEach(cut, member(u"q")), 9);
             EXPECT_LE(occurrences(cut, member(u"q")), 2);
             qsizetype pos = 0;
             QString object;
             // nextObject moves pos forward and must never pass the end. Each object it gives,
             // wrapped in braces, must occur in the data.
             while (nextObject(cut, pos, &object)) {
                 ASSERT_LE(pos, cut.size());
                 EXPECT_TRUE(data.contains(u8("{") + object + u8("}"))) << object.toStdString();
             }
         }},
        {"ReadSalesHistoryText", historyText,
         [&history](const QString& cut) {
             const SalesHistoryFile file = ReadSalesHistoryText(cut);
             // Each field and each record read from a cut is checked against the matching whole
             // value with ExpectPrefix.
             ExpectPrefix(file.productId, history.productId);
             ExpectPrefix(file.price, history.productPrice);
             ExpectPrefix(file.link, u8("https://x/item/1005001.html"));
             ASSERT_LE(file.records.size(), history.records.size());
             for (qsizetype i = 0; i < file.records.size(); ++i)
                 ExpectPrefix(file.records[i], history.records[i]);
         }},
    };
    const SalesHistoryFile whole = ReadSalesHistoryText(historyText);
    // The whole text must give back exactly the records it was made from, CRLF endings included.
    EXPECT_EQ(whole.records, history.records);
    ReadEveryCut(rows);
}

// The seller page of an H5 item page, answered cut at every byte by the loopback server.
using EveryCutServer = ScraperServerTest;

// The loopback server answers the seller page with its first cut bytes. The reader is then run
// once for every cut.
TEST_F(EveryCutServer, EveryCutOfASellerPageReadsAsFarAsItGoes)
{
    const QByteArray whole = FixtureServer::readFixture(u8("scrapers/seller-info.html"));
    // Read pieces have their quotes stripped, so they are looked for in the answer with its quotes
    // removed too.
    const QString answer = QString::fromUtf8(whole).remove(QLatin1Char('"'));
    // The route handler reads cut while the loop writes it. The handler may run on the server's
    // own thread.
    std::atomic<qsizetype> cut{whole.size()};
    server.route(u8("GET"), u8("/store/sellerInfo\\.htm"),
                 [&whole, &cut](const FixtureRequest&) { return FixtureResponse::text(whole.left(cut)); });
    // The seller id is taken from this script text. The whole answer gives four CRLF-separated
    // pieces.
    const QString page = u8("<script>var params = \"SellerAdminSeq=2001?spm=a2g0n\";</script>");
    ASSERT_EQ(AliExpressH5Pages(page, QString()),
              u8("companyName:Best Co\r\npositiveRate:97.5%\r\ndesc:4.8\r\nservice:4.7"));
    for (qsizetype at = 0; at <= whole.size(); ++at) {
        SCOPED_TRACE(at);
        cut = at;
        // Objects not read yet are empty; without their mark the reading starts where it stood.
        for (const QString& piece : AliExpressH5Pages(page, QString()).split(u8("\r\n")))
            EXPECT_TRUE(answer.contains(piece)) << piece.toStdString();
        // The loop stops at the first failing cut, so one fault is not reported once per byte.
        if (HasFailure())
            return;
    }
    // There are whole.size()+1 cut calls plus the first full call, so each call to
    // AliExpressH5Pages makes exactly one request.
    EXPECT_EQ(server.requests().size(), whole.size() + 2);
}
