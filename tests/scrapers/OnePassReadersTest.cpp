// The one-pass readers of the older scrapers give exactly what their earlier readings gave, which
// searched the rest of the text again for each marker; those readings are kept here as the
// reference.
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SkuLines.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <QHash>

#include <gtest/gtest.h>

#include <random>

using namespace RecordReading;

namespace reference {

// The rereading reference for carouselImages. It returns nothing without the carousel id. Because
// textBefore gives an empty string when its marker is absent, a carousel with no "</amp-carousel>"
// also yields no images; the test omits the end tag every third round to cover this.
QString carouselImages(const QString& page)
{
    if (!holds(page, u"id=\"detail-carousel\""))
        return QString();
    QString rest = textBefore(skipTo(page, u"id=\"detail-carousel\""), u"</amp-carousel>");
    QString images;
    // Each pass rescans what is left from its start for the next "src=" and drops only the
    // marker's first character, so the next search cannot find the same marker again. The link is
    // the text between the next two quotes, wherever those quotes stand.
    while (holds(rest, u"src=")) {
        rest = skipTo(rest, u"src=");
        const QString link = textBefore(pastNext(rest, u"\""), u"\"");
        // Only links holding "640x640" are kept. Each kept link is cut before ".jpg" and given
        // ".jpg," back, so a link with no ".jpg" adds ".jpg," alone.
        if (!holds(link, u"640x640"))
            continue;
        images += textBefore(link, u".jpg") + QStringLiteral(".jpg,");
    }
    return images;
}

// Picks the array names and the way value names are read: desktop names stand before their ids,
// mobile display names stand after them.
enum class Layout { Desktop, Mobile };

// The option name is the last skupropertyname before the first place the id marker matches. Ids
// that are prefixes of others ("1" and "14") make the marker for 1 match where 14 stands, and the
// reference keeps that first match.
QString optionName(const QString& properties, const QString& propertyId)
{
    const QString before = textBefore(properties, member(u"skupropertyid") + propertyId);
    return quotedAfterColon(skipToLast(before, member(u"skupropertyname")));
}

// Desktop reads the last value name before the first match of the id marker. Mobile reads the
// first display name after that match, and gives an empty name when the id is absent.
QString valueName(const QString& properties, const QString& valueId, Layout layout)
{
    const QString idMarker = member(u"propertyvalueid") + valueId;
    if (layout == Layout::Desktop) {
        const QString before = textBefore(properties, idMarker);
        return quotedAfterColon(skipToLast(before, member(u"propertyvaluename")));
    }
    if (!holds(properties, idMarker))
        return QString();
    return quotedAfterColon(skipTo(skipTo(properties, idMarker), member(u"propertyvaluedisplayname")));
}

// The mobile page can hold several propertyList members; the first one whose list holds
// skupropertyvalues is taken, so a decoy list such as details.propertyList [{"a":1}] is passed
// over. Each pass again rescans the rest of the text.
QString mobileProperties(const QString& src)
{
    const QString marker = member(u"propertylist");
    QString rest = src;
    while (holds(rest, marker)) {
        rest = skipTo(rest, marker);
        const QString list = ParseCustom(rest, QStringLiteral("["), QStringLiteral("]"));
        if (holds(list, member(u"skupropertyvalues")))
            return list;
    }
    return QString();
}

// Builds one line: "name:value|" for each ';'-separated part of skuattr, then the amount and "|".
// A part is cut at '#', so "5:2000#C" gives property 5 and value 2000. An amount written "2.5}}"
// reads as 2.5, and a SKU with two parts gives something like "p0:n1|p2:d0|2.5|".
QString skuLine(const QString& sku, const QString& properties, Layout layout)
{
    const QString amount = bareReading(skipTo(sku, member(u"skuamount")), member(u"value"));
    QString line;
    const QStringList parts = quotedReading(sku, member(u"skuattr")).split(QLatin1Char(';'));
    for (QString part : parts) {
        if (part.contains(QLatin1Char('#')))
            part = part.left(part.indexOf(QLatin1Char('#')));
        const QString propertyId = TrimLowAscii(textBefore(part, u":"));
        const QString valueId = TrimLowAscii(pastNext(part, u":"));
        line += optionName(properties, propertyId) + QLatin1Char(':') +
                valueName(properties, valueId, layout) + QLatin1Char('|');
    }
    return line + amount + QLatin1Char('|');
}

// The property text is lowered, so option and value names come out in lower case. Desktop reads
// productskupropertylist and skupricelist; mobile reads the chosen propertyList and skulist.
QStringList skuLines(const QString& src, Layout layout)
{
    const bool desktop = layout == Layout::Desktop;
    const QString properties =
        (desktop ? arrayOf(src, member(u"productskupropertylist")) : mobileProperties(src)).toLower();
    const QString skus = arrayOf(src, member(desktop ? u"skupricelist" : u"skulist"));
    ForwardFind attribute(skus, member(u"skuattr"));
    QStringList lines;
    QString sku;
    // Reading goes on while another skuattr is found from pos onward and nextObject can still read
    // an object there. The lines are sorted before they are compared.
    for (qsizetype pos = 0; attribute.from(pos) >= 0;) {
        if (!nextObject(skus, pos, &sku))
            break;
        lines.append(skuLine(sku, properties, layout));
    }
    sortSkuLines(lines);
    return lines;
}

} // namespace reference

namespace {
// A text of up to `most` pieces drawn from the list.
QString drawn(std::mt19937& random, const QStringList& pieces, int most)
{
    // The count runs from 0 to most inclusive, so the text may be empty. pieces must not be empty,
    // or the pick range 0..-1 would be invalid.
    const int count = std::uniform_int_distribution<int>(0, most)(random);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[pick(random)];
    return text;
}

// Letters that fold to ASCII ones, a surrogate pair and a lone half, beside ASCII.
const QStringList oddLetters = {QStringLiteral("\u017F"), QStringLiteral("\u212A"), QStringLiteral("\u00C9"),
                                QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xD83D))};

// Adds the odd letters to a test's own pieces, so both tests put letters that fold to ASCII, and
// lone surrogates, among their markers.
QStringList withOddLetters(QStringList pieces)
{
    pieces += oddLetters;
    return pieces;
}
} // namespace

// Carousels whose sources each hold their quoted link, with text, letters that fold to ASCII and
// links of any content between them.
TEST(OnePassReaders, CarouselImagesAsTheRereadingGaveThem)
{
    // The link pieces include upper-case variants and a whole nested "640x640.jpg" link, so cuts
    // at ".jpg" and the 640x640 check meet several candidates in one link.
    const QStringList linkPieces = withOddLetters({u8("640x640"), u8("640X640"), u8(".jpg"), u8(".JPG"),
                                                   u8("a"), u8(" "), u8("//a/640x640.jpg_b"), u8(">")});
    const QStringList between =
        withOddLetters({u8("a"), u8(" "), u8("<img "), u8(">"), u8("640x640"), u8(".jpg")});
    // "SRC=" and the long-s "ſrc=" test whether both readers match the marker alike across case
    // and letters that fold to "s".
    const QStringList sources = {u8("src="), u8("SRC="), u8("\u017Frc=")};
    // A fixed seed draws the same pages on every run, so a failure repeats. ASSERT stops at the
    // first mismatch and prints its page.
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        // Every tenth round allows up to 40 sources instead of 8, for long carousels.
        const int most = round % 10 == 0 ? 40 : 8;
        QString carousel;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            carousel += drawn(random, between, 3) +
                        sources[std::uniform_int_distribution<qsizetype>(0, sources.size() - 1)(random)] +
                        u8("\"") + drawn(random, linkPieces, 6) + u8("\"");
        // Mostly a carousel with its end, text around it.
        const QString page = drawn(random, between, 4) + u8("id=\"detail-carousel\"") + carousel +
                             drawn(random, between, 4) +
                             (round % 3 == 0 ? QString() : u8("</amp-carousel>")) + drawn(random, between, 4);
        ASSERT_EQ(carouselImages(page), reference::carouselImages(page)) << page.toStdString();
    }
    // Many sources before one distant pair of quotes: the one the link stands in reads it.
    const QString shared =
        u8("id=\"detail-carousel\"") + u8("src=").repeated(50) + u8("\"x640x640y.jpg\"</amp-carousel>");
    // In the random rounds each source is followed at once by its opening quote. Here 49 sources
    // have none of their own, and only the one-pass reader is checked, against a fixed result.
    EXPECT_EQ(carouselImages(shared), u8("x640x640y.jpg,"));
}

namespace {
// A page of property and SKU lists whose ids overlap (one a prefix of another), cut and with
// pieces put in at random places.
QString skuPage(std::mt19937& random, bool mobile, const QStringList& pieces)
{
    // ids holds ids that are prefixes of one another ("1", "14", "145"; "200", "2000") and
    // "x"/"X", which differ only in case. There are 1 to 4 properties, each with 1 to 4 values.
    std::uniform_int_distribution<int> small(0, 3);
    const QStringList ids = {u8("1"), u8("14"), u8("145"), u8("5"), u8("2000"), u8("200"), u8("x"), u8("X")};
    std::uniform_int_distribution<qsizetype> id(0, ids.size() - 1);
    QString properties;
    for (int p = small(random); p >= 0; --p) {
        QString values;
        for (int v = small(random); v >= 0; --v) {
            // Mobile values put the id before the display name and desktop values put the name
            // before the id, matching the two readings in reference::valueName.
            values +=
                mobile
                    ? u8(R"({"propertyValueId":%1,"propertyValueDisplayName":"D%2","propertyValueName":"N"},)")
                          .arg(ids[id(random)])
                          .arg(v)
                    : u8(R"({"propertyValueName":"N%2","propertyValueId":%1},)").arg(ids[id(random)]).arg(v);
        }
        properties += u8(R"({"skuPropertyName":"P%1","skuPropertyId":%2,"skuPropertyValues":[%3]},)")
                          .arg(p)
                          .arg(ids[id(random)], values);
    }
    QString skus;
    // s starts at 0, 2, 4 or 6 and counts down to 0, giving 1, 3, 5 or 7 SKUs. Each has two
    // attribute pairs, the second ending in "#C", and an amount such as 4.5.
    for (int s = small(random) * 2; s >= 0; --s) {
        skus += u8(R"({"skuAttr":"%1:%2;%3:%4#C","skuAmount":{"value":%5.5}},)")
                    .arg(ids[id(random)], ids[id(random)], ids[id(random)], ids[id(random)])
                    .arg(s);
    }
    // The mobile page starts with a decoy propertyList that lacks skuPropertyValues.
    QString page = mobile ? u8(R"({"details":{"propertyList":[{"a":1}]},"propertyList":[%1],"skuList":[%2]})")
                          : u8(R"({"productSKUPropertyList":[%1],"skuPriceList":[%2]})");
    page = page.arg(properties, skus);
    // Up to three insertions of up to four pieces at random places, and a cut at a random length
    // in about one page in four. These build damaged pages that both readers must handle alike.
    for (int k = small(random); k > 0; --k) {
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, page.size())(random);
        page.insert(at, drawn(random, pieces, 4));
    }
    if (small(random) == 0)
        page.truncate(std::uniform_int_distribution<qsizetype>(0, page.size())(random));
    return page;
}
} // namespace

TEST(OnePassReaders, SkuLinesAsTheRereadingGaveThem)
{
    const QStringList pieces = withOddLetters({u8("\"propertyList\":"),
                                               u8("\"PROPERTYLIST\":"),
                                               u8("\"skuPropertyValues\":"),
                                               u8("\"skuPropertyId\":"),
                                               u8("\"skuPropertyName\":"),
                                               u8("\"propertyValueId\":"),
                                               u8("\"propertyValueName\":"),
                                               u8("\"propertyValueDisplayName\":"),
                                               u8("\"skuList\":"),
                                               u8("\"skuPriceList\":"),
                                               u8("\"productSKUPropertyList\":"),
                                               u8("\"skuAttr\":"),
                                               u8("\"skuAmount\":"),
                                               u8("\"value\":"),
                                               u8("["),
                                               u8("]"),
                                               u8("{"),
                                               u8("}"),
                                               u8("\""),
                                               u8(":"),
                                               u8(";"),
                                               u8("#"),
                                               u8(","),
                                               u8("1"),
                                               u8("14"),
                                               u8("5"),
                                               u8("X"),
                                               u8(" ")});
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        const bool mobile = round % 2 == 0;
        // Every third round is random piece soup instead of a structured page, and every thirtieth
        // round allows up to 300 pieces. Since round % 2 and round % 3 cycle together, both
        // layouts get both kinds of page.
        const QString page = round % 3 == 0 ? drawn(random, pieces, round % 30 == 0 ? 300 : 40)
                                            : skuPage(random, mobile, pieces);
        QStringList lines;
        if (mobile)
            GetProductVariationsMobileAPI(page, lines);
        else
            GetProductVariations(page, lines);
        ASSERT_EQ(lines,
                  reference::skuLines(page, mobile ? reference::Layout::Mobile : reference::Layout::Desktop))
            << page.toStdString();
    }
}
