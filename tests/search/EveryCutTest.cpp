/*
 * Feeds every prefix of small inputs to the readers that take them. Each Row pairs an input,
 * either text or bytes, with a check closure. The single test builds all rows and calls each check
 * on the cuts of length 0 up to the full length, marking only the last one as whole. The checks
 * accept from a cut only the whole input's value, an absent form, or a leading part, depending on
 * the reader. The fixture fills the default tables before the test and frees them after it, around
 * all of the parsing.
 */
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "search/CategoryDownload.h"
#include "search/CategoryWorkFile.h"
#include "search/KeywordSuggestions.h"
#include "search/MarkerText.h"
#include "search/ProductPageParser.h"
#include "search/ProductVariations.h"
#include "search/ResultCountRequest.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPageData.h"

#include "support/KeywordFixtures.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

// Every prefix of a small valid input, as a page that stopped loading or a file cut short leaves
// it: the reader returns, gives its error or what the whole input gives as far as the cut allows,
// never a value the whole input does not hold; the whole input gives the full result.

namespace {

// Only the member matching the Row's input kind is filled; the other stays empty.
struct Cut {
    QString text;     // rows read as text: the first characters (UTF-16 units) of the whole
    QByteArray bytes; // rows read as bytes: the first bytes of the whole
    // True only for the cut that holds the entire input, which is where the checks demand the full
    // result.
    bool whole = false;
};

// The alternative held in input decides how the input is cut: a QString by UTF-16 units, a
// QByteArray by bytes.
struct Row {
    const char* name;
    std::variant<QString, QByteArray> input;
    std::function<void(const Cut&)> check;
};

// Whether `part` is the first items of `list`.
bool startsList(const QStringList& list, const QStringList& part)
{
    // An empty part always passes. For example, ["a","b"] starts ["a","b","c"], but ["b"] does
    // not.
    return part.size() <= list.size() && list.mid(0, part.size()) == part;
}

const QString notGiven = QStringLiteral("not-given");

// A small product page with every field the parser reads, Turkish letters whose lower case
// lengthens ("İ") and characters beyond 16 bits, so cuts fall inside surrogate pairs too.
QString compactPage()
{
    return fixtureText("parser/compact.html");
}

using Fields = QList<std::pair<const char*, const char*>>;

// The page's fields on every cut; `orders` is the caller's orders text, `shippingLine` what the
// delivery field reads from the shipping line when the cut comes before the delivery line.
Row productPageRow(const char* name, const QString& page, const QString& orders, const Fields& wholeFields,
                   const QString& shippingLine)
{
    // The canned reply to the parser's one request. Its 4.8 and 1234 are the rating and reviews
    // expected for the whole page.
    const QString answer =
        u(R"({"data":{"productEvaluationStatistic":{"evarageStar":4.8,"totalNum":1234}}})");
    QMap<QString, QString> whole;
    for (const auto& [field, value] : wholeFields)
        whole.insert(u(field), u(value));
    // Figures are worked out from whatever price and orders a cut page gives.
    const QStringList figures = {u("discountPercent"), u("profit"), u("cashback"), u("salesMonth"),
                                 u("revenueMonth")};
    // The whole page's keyword items. A cut may give any subset of them.
    const QStringList keywordItems = whole.value(u("keywords")).split(QLatin1Char(','));
    const int combinations = whole.value(u("variations")).toInt();
    // Captures by value, because the closure runs after productPageRow has returned.
    return {name, page, [=](const Cut& cut) {
                // Counts calls to the request callback. Every cut, the empty one included, must
                // make exactly one.
                int asked = 0;
                const ProductFieldList fields = ParseProduct(
                    cut.text,
                    [&](const QString&) {
                        ++asked;
                        return answer;
                    },
                    QStringLiteral("100"), orders);
                EXPECT_EQ(asked, 1);
                // Every field name is present on every cut, even the empty one, so fields.value
                // never falls back to a default.
                ASSERT_EQ(fields.size(), ProductFieldList::fieldNames().size());
                EXPECT_EQ(ParseProductId(cut.text), fields.value(u("productId")));
                for (const QString& field : ProductFieldList::fieldNames()) {
                    SCOPED_TRACE(field.toStdString());
                    const QString got = fields.value(field);
                    if (cut.whole) {
                        EXPECT_EQ(got, whole.value(field));
                    } else if (field == QLatin1String("keywords")) {
                        // A cut can stop inside the keyword list, so each item given is only
                        // required to belong to the whole list.
                        if (got != notGiven) {
                            for (const QString& item : got.split(QLatin1Char(',')))
                                EXPECT_TRUE(keywordItems.contains(item)) << item.toStdString();
                        }
                    } else if (field == QLatin1String("variations")) {
                        // The values read before the cut: at most the whole page's combinations.
                        bool number = false;
                        const int n = got.toInt(&number);
                        EXPECT_TRUE(number && n >= 1 && n <= combinations) << got.toStdString();
                    } else if (field == QLatin1String("delivery")) {
                        // Without the delivery line the shipping line is read, as for a page without it.
                        EXPECT_TRUE(got == whole.value(field) || got == notGiven || got == shippingLine)
                            << got.toStdString();
                    } else if (!figures.contains(field)) {
                        // Any other field, apart from the worked-out figures, must give the whole
                        // page's value or an absent form: not-given, notFoundText, empty, or "NO"
                        // for isVideo.
                        EXPECT_TRUE(got == whole.value(field) || got == notGiven || got == notFoundText ||
                                    got.isEmpty() ||
                                    (field == QLatin1String("isVideo") && got == QLatin1String("NO")))
                            << got.toStdString();
                    }
                }
            }};
}

Row productPageRow()
{
    // clang-format off
    const Fields whole = {
        {"title", "İPhone 15 Kılıf 📱 Şeffaf"}, {"productId", "1005009876543210"},
        {"sellerAdminSeq", "2209876543"}, {"categoryId", "Telefon Kılıfları"}, {"isVideo", "YES"},
        {"videoUrl", "https://v.test/3.mp4"}, {"shipFrom", "Mainland China"},
        {"price", "US $4.00"}, {"retailPrice", "US $8.00"}, {"orders", "2,345"}, {"shipping", "US$1.25"},
        {"delivery", "Şub 3 - 12"}, {"variations", "6"}, {"rating", "4.8"}, {"reviews", "1234"},
        {"stock", "320 pieces available"}, {"brandName", "ÇELİK"}, {"storeName", "Kılıf Dünyası"},
        {"storeId", "1109876543"}, {"relatedSearches", "kılıf,kid's 📱 case"},
        {"rankingSearches", "şeffaf kılıf"}, {"keywords", "kılıf,kid's 📱 case,şeffaf kılıf"},
        {"storeFeedbackPercent", "98.1"}, {"storeFollowers", "4.2K"}, {"shipToCode", "TR"},
        {"shipToCountry", "Turkey"}, {"mainImage", "https://a.test/1.jpg"},
        {"images", "https://a.test/1.jpg|https://a.test/2.jpg"},
        {"discountPercent", "50"}, {"profit", "4.00"}, {"cashback", "0.32"}, {"salesMonth", "391"},
        {"revenueMonth", "1,563.33"}};
    // clang-format on
    return productPageRow("product page", compactPage(), QString(), whole, u("Shipping: US$1.25"));
}

// The other ways to a field: free shipping without a delivery line, the store number and the
// store name before " store<", the orders given by the caller, no retail price.
Row sparseProductPageRow()
{
    // Besides what the comment above lists, the store link's bold text "Kablo Evi store" gives
    // storeName "Kablo Evi". A field the page lacks is expected as not-given, except categoryId,
    // which is not-found.
    const QString page = u(R"(<h1 data-pl="product-title">USB-C Kablo 2m</h1>
<span class="price--currentPriceText--x">US $2.00</span>
<div class="dynamic-shipping-titleLayout"><span><strong>Free Shipping</strong></span></div>
<div class="quantity--info--q"><div><span>Only 3 left</span></div></div>
<a href="https://www.aliexpress.com/store/x/y?storeNum=1107777777&amp;a=1"><b>Kablo Evi store</b></a>
)");
    // clang-format off
    const Fields whole = {
        {"title", "USB-C Kablo 2m"}, {"productId", "not-given"}, {"sellerAdminSeq", "not-given"},
        {"categoryId", "not-found"}, {"isVideo", "NO"}, {"videoUrl", "not-given"}, {"shipFrom", "not-given"},
        {"price", "US $2.00"}, {"retailPrice", "not-given"}, {"orders", "5,000"}, {"shipping", "Free"},
        {"delivery", "Free Shipping"}, {"variations", "1"}, {"rating", "4.8"}, {"reviews", "1234"},
        {"stock", "Only 3 left"}, {"brandName", "not-given"}, {"storeName", "Kablo Evi"},
        {"storeId", "1107777777"}, {"relatedSearches", "not-given"}, {"rankingSearches", "not-given"},
        {"keywords", "not-given"}, {"storeFeedbackPercent", "not-given"}, {"storeFollowers", "not-given"},
        {"shipToCode", "not-given"}, {"shipToCountry", "not-given"}, {"mainImage", "not-given"},
        {"images", "not-given"}, {"discountPercent", "0"}, {"profit", "2.00"}, {"cashback", "0.16"},
        {"salesMonth", "833"}, {"revenueMonth", "1,666.67"}};
    // clang-format on
    return productPageRow("product page by other ways", page, u("5,000"), whole, QString());
}

Row reviewAnswerRow()
{
    // Only the whole answer reads. The input is trimmed so that the last cut drops its final
    // character rather than trailing whitespace, and any cut must give not-given for both figures
    // with read false.
    return {"review answer", fixtureText("parser/reviews/normal.json").trimmed(), [](const Cut& cut) {
                const ReviewFigures figures = ParseReviewAnswer(cut.text);
                EXPECT_EQ(figures.rating, cut.whole ? QStringLiteral("4.8") : notGiven);
                EXPECT_EQ(figures.reviews, cut.whole ? QStringLiteral("1234") : notGiven);
                EXPECT_EQ(figures.read, cut.whole);
            }};
}

Row searchPageDataRow()
{
    const QString json = u(
        R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":2},"mods":{"itemList":{"content":[)"
        R"({"productId":1005006123456789,"title":{"displayTitle":"Kılıf 📱 \"clear\""},)"
        R"("prices":{"salePrice":{"formattedPrice":"US $7.50","minPrice":7.5}},)"
        R"("sellingPoints":[{"source":"TOP_SELLING"}],"images":[{"imgUrl":"a"},{},{"imgUrl":"b\/c"}]},)"
        R"({"productId":"2","store":{"storeId":"11","storeName":"Caf\u00e9"}})"
        R"(]}}}}}}})");
    return {"search page data", json, [](const Cut& cut) {
                const SearchPageData data = ParseSearchPageData(cut.text);
                if (!cut.whole) {
                    // Cut JSON is no object: the page gives no rows and no error.
                    EXPECT_FALSE(data.isObject);
                    EXPECT_TRUE(data.items.isEmpty());
                    EXPECT_EQ(data.error, QString());
                    return;
                }
                EXPECT_TRUE(data.isObject);
                EXPECT_EQ(data.error, QString());
                EXPECT_EQ(data.totalResults, QStringLiteral("2"));
                ASSERT_EQ(data.items.size(), 2);
                EXPECT_EQ(data.items[0].productId, QStringLiteral("1005006123456789"));
                EXPECT_EQ(data.items[0].title, u("Kılıf 📱 \"clear\""));
                EXPECT_EQ(data.items[0].images, (QStringList{u("a"), u("b/c")}));
                EXPECT_TRUE(data.items[0].topSelling);
                EXPECT_EQ(data.items[1].storeName, u("Café"));
            }};
}

Row shipToCodeRow()
{
    // A cut gives the code empty or as "UK", never a part such as "U".
    return {"ship-to code of a search page", u(R"(<span class="Country-Flag-y2023 UK">🇬🇧</span>)"),
            [](const Cut& cut) {
                const QString code = SearchPageShipToCode(cut.text);
                if (cut.whole)
                    EXPECT_EQ(code, QStringLiteral("UK"));
                else
                    EXPECT_TRUE(code.isEmpty() || code == QLatin1String("UK")) << code.toStdString();
            }};
}

// A category page as small as takes every way of the reader: links with and without "?" and
// "https:", capital tags, entities, a sub-list nested deeper, a "big-title" after the block.
QString categoryPage()
{
    // The "Recommended" big-title sits after the cg-main block closes, so its X link must not
    // appear in either result. "Dekor" is padded with a newline and spaces that the readers trim.
    return u(R"(<div class="page"><div CLASS="cg-main">
 <div class="item"><h3 class="big-title"><a href="//h.test/category/100003109/women.html?spm=1">Women&#39;s Clothing</a></h3>
  <div class="sub"><ul>
   <li><a href="//h.test/category/200003482/dresses.html">Dresses</a></li>
   <li><a href="//h.test/category/200001648/blouses.html?spm=2&amp;x=1">Blouses &amp; Shirts</a></li></ul></div></div>
 <div class="item"><h3 class="big-title"><A HREF="https://h.test/category/15/home.html">Ev &amp; Bahçe 🏠</A></h3>
  <div class="sub"><div><ul><li><a href="//h.test/category/3710/decor.html">
   Dekor </a></li></ul></div></div></div>
</div>
<div><h3 class="big-title">Recommended</h3><a href="//h.test/category/999/x.html">X</a></div></div>
)");
}

Row categoriesRow(const char* name, CategoryDownloadResult (*parse)(const QString&), const QStringList& whole)
{
    // parse is one of the two category readers. On every cut, including the empty one, it must
    // return at least the "All" line and a count one less than the number of lines.
    return {name, categoryPage(), [=](const Cut& cut) {
                const CategoryDownloadResult result = parse(cut.text);
                ASSERT_FALSE(result.lines.isEmpty());
                EXPECT_EQ(result.count, result.lines.size() - 1);
                if (cut.whole) {
                    EXPECT_EQ(result.lines, whole);
                    return;
                }
                // The categories read are the first ones of the whole page, each in full.
                EXPECT_TRUE(startsList(whole, result.lines))
                    << result.lines.join(QLatin1Char('\n')).toStdString();
            }};
}

Row totalResultsRow(const char* name, const char* fixture, const char* total)
{
    // A cut gives the full count or nothing, never a shorter number such as "123" cut from
    // "1234567".
    return {name, keywordFixture(fixture), [total = QString::fromLatin1(total)](const Cut& cut) {
                const QString got = ParseTotalResults(cut.text);
                if (cut.whole)
                    EXPECT_EQ(got, total);
                else
                    EXPECT_TRUE(got == total || got.isEmpty()) << got.toStdString();
            }};
}

Row suggestionsRow(const char* name, const char* fixture, const QStringList& keywords)
{
    // Cuts give a leading part of the whole list. Repeated and differently-cased entries, as in
    // the blanks fixture, stay separate items.
    return {name, keywordFixture(fixture), [keywords](const Cut& cut) {
                const QStringList got = ParseSuggestedKeywords(cut.text);
                if (cut.whole)
                    EXPECT_EQ(got, keywords);
                else
                    EXPECT_TRUE(startsList(keywords, got)) << got.join(QLatin1Char('|')).toStdString();
            }};
}

// The variation block of the small product page, all the variation reader looks at.
QString variationBlock()
{
    const QString page = compactPage();
    // Starts at the sku--wrap div.
    const QString block = page.mid(page.indexOf(QLatin1String("<div class=\"sku--wrap")));
    // Stops before the next "dynamic" div. If there were none, indexOf would give -1, and left(-1)
    // would keep the whole rest.
    return block.left(block.indexOf(QLatin1String("<div class=\"dynamic")));
}

Row variationsRow()
{
    // The first item is the count of combinations, here 6, matching 3 colour values times 2 size
    // values. Each further item is "Title: value,value".
    const QStringList whole = {u("6"), u("Renk: Kırmızı,Mavi 💙,Yeşil"), u("Beden: S,XL")};
    return {"variations", variationBlock(), [whole](const Cut& cut) {
                const QStringList got = GetProductVariationsNew(cut.text);
                if (cut.whole) {
                    EXPECT_EQ(got, whole);
                    return;
                }
                // A cut page gives the first properties, each with the first of its values.
                ASSERT_FALSE(got.isEmpty());
                ASSERT_LE(got.size(), whole.size());
                bool number = false;
                const int combinations = got.first().toInt(&number);
                EXPECT_TRUE(number && combinations >= 1 && combinations <= 6) << got.first().toStdString();
                for (qsizetype i = 1; i < got.size(); ++i) {
                    // Title and values come from the whole result at the same position. A cut item
                    // must carry the same title, and its values must be a leading part.
                    const QString title = whole[i].section(QLatin1String(": "), 0, 0);
                    const QStringList values =
                        whole[i].section(QLatin1String(": "), 1).split(QLatin1Char(','));
                    ASSERT_TRUE(got[i].startsWith(title + QLatin1String(": "))) << got[i].toStdString();
                    const QString gotValues = got[i].mid(title.size() + 2);
                    // A cut just after "Title: " gives no values yet, which is accepted.
                    if (!gotValues.isEmpty()) {
                        EXPECT_TRUE(startsList(values, gotValues.split(QLatin1Char(','))))
                            << got[i].toStdString();
                    }
                }
            }};
}

// The marker reader agrees with the plain readings of the lowered text on every cut: inner
// elements as ParseITags reads them, markers where the lowered text holds them.
Row markerTextRow()
{
    return {"marker text", variationBlock(), [](const Cut& cut) {
                const MarkerText text(cut.text);
                // With a prefix, innerElement must match ParseITags run on the text with that
                // prefix put in front.
                EXPECT_EQ(text.innerElement(u"div"), ParseITags(cut.text, QStringLiteral("div")));
                EXPECT_EQ(text.innerElement(u"div", u" <div"),
                          ParseITags(QStringLiteral(" <div") + cut.text, QStringLiteral("div")));
                const QString lowered = MarkerText::lowered(cut.text);
                // Upper-case markers, a single letter, an emoji beyond 16 bits and an attribute
                // name are each compared with the lowered text.
                for (const QString& marker : {u("</DIV"), u("i"), u("KIRMIZI"), u("💙"), u("data-sku-col=")}) {
                    SCOPED_TRACE(marker.toStdString());
                    const QString lowMarker = MarkerText::lowered(marker);
                    EXPECT_EQ(text.contains(marker), lowered.contains(lowMarker));
                    EXPECT_EQ(text.count(marker), int(lowered.count(lowMarker)));
                    // The window ends on the character where the lowered text holds the marker.
                    MarkerText before = text;
                    before.keepBefore(marker);
                    EXPECT_TRUE(cut.text.startsWith(before.text()));
                    EXPECT_EQ(MarkerText::lowered(before.text()).size(),
                              qMax<qsizetype>(lowered.indexOf(lowMarker), 0));
                    // cutThroughLast keeps the tail after the last match, so the result must be an
                    // end of the cut text.
                    MarkerText after = text;
                    after.cutThroughLast(marker);
                    EXPECT_TRUE(cut.text.endsWith(after.text()));
                }
            }};
}

Row pageRangeRow()
{
    // The cuts of " 12\t" are "", " ", " 1", " 12" and " 12\t". Read as the start box they give 1
    // or 12. Read as the end box after a start of 3, they give 3, 1 or 12.
    return {"page range boxes", QStringLiteral(" 12\t"), [](const Cut& cut) {
                const SearchPageRange range = ReadPageRange(cut.text, QString());
                EXPECT_TRUE(range.start == 1 || range.start == 12) << range.start;
                EXPECT_EQ(range.end, range.start);
                const SearchPageRange ended = ReadPageRange(QStringLiteral("3"), cut.text);
                EXPECT_EQ(ended.start, 3);
                EXPECT_TRUE(ended.end == 3 || ended.end == 1 || ended.end == 12) << ended.end;
            }};
}

Row workFileRow()
{
    const QList<CategoryNode> nodes = {{0, u("All")},
                                       {0, u("Kılıf<Z>509</Z><Z>https://h.test/category/509/k.html</Z>")},
                                       {1, u("Café 📱 Cases")},
                                       {2, u("Deep")}};
    QStringList lines;
    for (const CategoryNode& node : nodes)
        lines << QString(node.depth, QLatin1Char('\t')) + node.text;
    // A blank line goes in after "All", and the file uses CRLF line ends. The whole parse must
    // still equal nodes exactly, so the blank line is skipped and the CR is dropped.
    lines.insert(2, QStringLiteral("  "));
    QByteArray bytes = CategoryWorkFileBytes(lines);
    bytes.replace("\n", "\r\n");
    return {"category work file", bytes, [nodes](const Cut& cut) {
                const QList<CategoryNode> got = ParseCategoryWorkFile(cut.bytes);
                if (cut.whole) {
                    EXPECT_EQ(got, nodes);
                    return;
                }
                // A cut never yields more nodes than the whole file.
                ASSERT_LE(got.size(), nodes.size());
                // The whole lines come back; the line the cut runs through gives the start of its text.
                for (qsizetype i = 0; i < got.size(); ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(got[i].depth, nodes[i].depth);
                    // Only the last node may be partial, since the cut can run through its line.
                    if (i + 1 < got.size())
                        EXPECT_EQ(got[i].text, nodes[i].text);
                    else
                        EXPECT_TRUE(nodes[i].text.startsWith(got[i].text)) << got[i].text.toStdString();
                }
            }};
}

int failuresReported()
{
    // Passing EXPECT and ASSERT calls record no part results, so a rise in this count marks a new
    // failure in the running test.
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

class EveryCut : public ::testing::Test {
protected:
    // The default tables are filled before each test and freed after it, so every parse in the
    // test runs with them in place.
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override { FreeDefaultTables(); }
};

TEST_F(EveryCut, EveryCutOfAPageOrFileReadsAsFarAsItGoes)
{
    const Row rows[] = {
        productPageRow(),
        sparseProductPageRow(),
        reviewAnswerRow(),
        searchPageDataRow(),
        shipToCodeRow(),
        categoriesRow(
            "all categories", ParseAllCategories,
            {u("All"),
             u("Women's Clothing<Z>100003109</Z><Z>https://h.test/category/100003109/women.html</Z>"),
             u("\tDresses<Z>200003482</Z><Z>https://h.test/category/200003482/dresses.html</Z>"),
             u("\tBlouses & Shirts<Z>200001648</Z><Z>https://h.test/category/200001648/blouses.html</Z>"),
             u("Ev & Bahçe 🏠<Z>15</Z><Z>https://h.test/category/15/home.html</Z>"),
             u("\tDekor<Z>3710</Z><Z>https://h.test/category/3710/decor.html</Z>")}),
        categoriesRow("main categories", ParseMainCategories,
                      {u("All"), u("Women's Clothing|https://h.test/category/100003109/women.html"),
                       u("Ev & Bahçe 🏠|https://h.test/category/15/home.html")}),
        totalResultsRow("result count", "msite-total-1234567.json", "1234567"),
        totalResultsRow("result count as the last member", "msite-total-last-member.json", "802"),
        suggestionsRow("suggestions with escapes", "suggest-escapes-null-and-capital-key.json",
                       {u("5\" tablet case"), u("café mug"), u("usb/c cable"), u("téléphone 手机壳")}),
        suggestionsRow(
            "suggestions with blanks", "suggest-five-with-nbsp-and-repeat.json",
            {u("phone case"), u("phone holder"), u("phone ring"), u("Phone Case"), u("phone case")}),
        variationsRow(),
        markerTextRow(),
        pageRangeRow(),
        workFileRow(),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first failing cut of a row is reported, not every one after it.
        const int reported = failuresReported();
        // Stops a row's cut loop once that row has added a failure.
        const auto going = [&] { return failuresReported() == reported; };
        if (const QString* text = std::get_if<QString>(&row.input)) {
            // An empty input would make its only cut also the whole one, so no partial read would
            // be tested.
            ASSERT_FALSE(text->isEmpty());
            // n runs from 0 to the size, and only the last cut is whole. Cutting by UTF-16 units
            // splits surrogate pairs on some cuts.
            for (qsizetype n = 0; n <= text->size() && going(); ++n) {
                SCOPED_TRACE(n);
                row.check({text->left(n), {}, n == text->size()});
            }
        } else {
            const QByteArray& bytes = std::get<QByteArray>(row.input);
            ASSERT_FALSE(bytes.isEmpty());
            for (qsizetype n = 0; n <= bytes.size() && going(); ++n) {
                SCOPED_TRACE(n);
                row.check({{}, bytes.left(n), n == bytes.size()});
            }
        }
    }
}

} // namespace
