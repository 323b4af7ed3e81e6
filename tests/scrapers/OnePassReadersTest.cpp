// The one-pass readers of the older scrapers give exactly what their earlier readings gave, which
// searched the rest of the text again for each marker; those readings are kept here as the
// reference.
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/RecordReading.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <random>

using namespace RecordReading;

namespace reference {

QString carouselImages(const QString& page)
{
    if (!holds(page, u"id=\"detail-carousel\""))
        return QString();
    QString rest = textBefore(skipTo(page, u"id=\"detail-carousel\""), u"</amp-carousel>");
    QString images;
    while (holds(rest, u"src=")) {
        rest = skipTo(rest, u"src=");
        const QString link = textBefore(pastNext(rest, u"\""), u"\"");
        if (!holds(link, u"640x640"))
            continue;
        images += textBefore(link, u".jpg") + QStringLiteral(".jpg,");
    }
    return images;
}

} // namespace reference

namespace {
// A text of up to `most` pieces drawn from the list.
QString drawn(std::mt19937& random, const QStringList& pieces, int most)
{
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

QStringList withOddLetters(QStringList pieces)
{
    pieces += oddLetters;
    return pieces;
}
} // namespace

TEST(OnePassReaders, CarouselImagesAsTheRereadingGaveThem)
{
    const QStringList pieces =
        withOddLetters({u8("id=\"detail-carousel\""), u8("ID=\"Detail-Carousel\""), u8("</amp-carousel>"),
                        u8("src="), u8("SRC="), u8("\u017Frc="), u8("\""), u8("\""), u8("640x640"),
                        u8("640X640"), u8(".jpg"), u8(".JPG"), u8("a"), u8(" "), u8("<img "), u8(">"),
                        u8("src=\"//a/640x640.jpg_b\""), u8("\"640x640 ")});
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        const int most = round % 10 == 0 ? 400 : 40;
        // Mostly a carousel with its end, text around it.
        const QString page = round % 3 == 0 ? drawn(random, pieces, most)
                                            : drawn(random, pieces, 4) + u8("id=\"detail-carousel\"") +
                                                  drawn(random, pieces, most) + u8("</amp-carousel>") +
                                                  drawn(random, pieces, 4);
        ASSERT_EQ(carouselImages(page), reference::carouselImages(page)) << page.toStdString();
    }
    // Many sources before one distant pair of quotes share that link.
    const QString shared =
        u8("id=\"detail-carousel\"") + u8("src=").repeated(50) + u8("\"x640x640y.jpg\"</amp-carousel>");
    EXPECT_EQ(carouselImages(shared), reference::carouselImages(shared));
    EXPECT_EQ(carouselImages(shared), u8("x640x640y.jpg,").repeated(50));
}
