// Reading the review HTML pages: page address, review blocks and every field rule.
#include "tools/ReviewPageReader.h"

#include "base/settings/DefaultTables.h"
#include "platform/core/Hosts.h"
#include "tools/CountryCode.h"
#include "tools/OlderDownloads.h"
#include "tools/ReviewCountries.h"
#include "tools/ReviewCountryItems.h"

#include "support/CsvRecords.h"
#include "support/FixtureServer.h"
#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

QString reviewPage(const char* name)
{
    // Reads the fixture's bytes from the fixture store under marketplace/reviewpages and decodes
    // them as UTF-8, so the accented and Chinese titles checked later compare exactly.
    QString page = QString::fromUtf8(
        FixtureServer::readFixture(QStringLiteral("marketplace/reviewpages/") + QString::fromLatin1(name)));
    return page.replace(QStringLiteral("{{BASE}}"), QStringLiteral("http://127.0.0.1:9"));
}

// Country names may hold parentheses of their own ("Cocos (Keeling) Islands (CC)").
TEST(ReviewPageReader, EveryItemOfTheCountryTablesGivesItsOwnCode)
{
    QStringList codes;
    // SetCountryCodes fills the list with "Name|CODE" entries. Separator rows such as
    // "--------------" have no bar.
    SetCountryCodes(codes);
    // The items are one longer than the codes. Item 0 is the leading item, and item i+1 belongs to
    // code i, which is why the loop reads items.at(i + 1).
    const QStringList items = reviewCountryItems(codes);
    ASSERT_EQ(items.size(), codes.size() + 1);
    int countries = 0;
    for (int i = 0; i < codes.size(); ++i) {
        const qsizetype bar = codes.at(i).indexOf(QLatin1Char('|'));
        // The expected code is the text after the first bar. "United States of America|US" gives
        // "US", and a separator row with no bar expects an empty code.
        const QString code = bar < 0 ? QString() : codes.at(i).mid(bar + 1);
        SCOPED_TRACE(items.at(i + 1).toStdString());
        EXPECT_EQ(ReviewCountryCodeFromItem(i + 1, items.at(i + 1)), code);
        // Only entries with a bar count as countries, so separators do not add to the total
        // checked below.
        countries += bar < 0 ? 0 : 1;
    }
    // Requiring more than 240 countries catches a table that was cut short, where every remaining
    // item could still match.
    EXPECT_GT(countries, 240);
    // Item 0 gives no code, whatever its text.
    EXPECT_EQ(ReviewCountryCodeFromItem(0, items.at(0)), QString());

    // The analyzer's country cells, also as picker items with their counts.
    for (const QString& line : ReviewCountriesTable()) {
        // Table lines read "CODE=Name", as in "AD=Andorra", so the code is everything before the
        // first '='.
        const QString code = line.left(line.indexOf(QLatin1Char('=')));
        const QString cell = ReviewCountryCell(code);
        SCOPED_TRACE(cell.toStdString());
        EXPECT_EQ(CountryCodeOf(cell), code);
        // A picker item may end in a count in square brackets, as in "Germany (DE) [3]". The code
        // must still come from the parentheses before it.
        EXPECT_EQ(CountryCodeOf(cell + QStringLiteral(" [3]")), code);
        EXPECT_EQ(ReviewCountryCodeFromItem(1, cell), code);
    }
    // These cases expect the last parenthesised group as the code, so "Cocos (Keeling) Islands
    // (CC)" gives "CC" and not "Keeling". The separator gives no code even at a nonzero index.
    const struct {
        const char* item;
        const char* code;
    } named[] = {{"Cocos (Keeling) Islands (CC)", "CC"},
                 {"Falkland Islands (Malvinas) (FK)", "FK"},
                 {"Saint Martin (French part) (MF)", "MF"},
                 {"Sint Maarten (Dutch part) (SX)", "SX"},
                 {"--------------", ""}};
    // Index 5 is used so that the index-0 rule, which always gives an empty code, does not hide
    // what the item text gives.
    for (const auto& c : named)
        EXPECT_EQ(ReviewCountryCodeFromItem(5, QString::fromLatin1(c.item)), QString::fromLatin1(c.code))
            << c.item;
}

TEST(ReviewPageReader, PageAddressKeepsItsKeyOrder)
{
    // The Feedback host is set to a fixed local address so the whole expected address is known.
    // resetDefaults below puts the default hosts back for the tests that follow.
    Hosts::set(Hosts::Feedback, QStringLiteral("http://127.0.0.1:9"));
    ReviewImportOptions o;
    // Star index 6 is the all-critical filter. It appears in the address as
    // evaStarFilterValue=All+cricital.
    o.starIndex = 6;
    o.images = ReviewImageOption::OnlyWithImages;
    o.onlyFromMyCountry = true;
    // The address is compared as one string, so the key order counts as well as the values. The
    // image option gives withPictures=true, onlyFromMyCountry gives onlyFromMyCountry=true, and
    // the page number 3 comes last as page=3.
    EXPECT_EQ(
        ReviewPageUrl(QStringLiteral("1005"), QStringLiteral("2201"), o, 3),
        QStringLiteral("http://127.0.0.1:9/display/productEvaluation.htm?productId=1005&ownerMemberId=2201"
                       "&memberType=seller&startValidDate=&i18n=true&evaStarFilterValue=All+cricital"
                       "&withPictures=true&translate=Y&onlyFromMyCountry=true&page=3"));
    Hosts::resetDefaults();

    const char* values[] = {"5+Stars", "4+Stars",      "3+Stars",      "2+Stars",
                            "1+Stars", "All+positive", "All+cricital", ""};
    // Indexes 0 to 4 ask for exactly 5 down to 1 stars. Indexes 5 and 6 filter by all positive or
    // all critical and require no count. Index 7 is past the named filters and gives an empty
    // value and 0.
    const int required[] = {5, 4, 3, 2, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReviewStarFilterValue(i), QString::fromLatin1(values[i]));
        EXPECT_EQ(ReviewRequiredStars(i), required[i]);
    }
    EXPECT_EQ(ReviewMaximumFromText(QStringLiteral(" 50 ")), 50);
    // Spaces around the number are trimmed, and text that is not a number falls back to 20.
    EXPECT_EQ(ReviewMaximumFromText(QStringLiteral("many")), 20);
    o.maximum = 20;
    // pages() follows from maximum at ten reviews a page: 20 gives 2 pages and 600 gives 60.
    EXPECT_EQ(o.pages(), 2);
    o.maximum = 600;
    EXPECT_EQ(o.pages(), 60);
    EXPECT_EQ(ReviewCountryCodeFromItem(3, QStringLiteral("United States (US)")), QStringLiteral("US"));
    EXPECT_EQ(ReviewCountryCodeFromItem(0, QStringLiteral("All Countries")), QString());
    // The product id is the link's file name before ".html".
    EXPECT_EQ(ReviewProductIdFromLink(QStringLiteral("http://127.0.0.1:5/item/1005006123456789.html")),
              QStringLiteral("1005006123456789"));
}

TEST(ReviewPageReader, FieldRules)
{
    // "DD Mon YYYY HH:MM" becomes "YYYY-MM-DD HH:MM". The next case shows a one-digit day padded,
    // so "7 Jan" gives "07".
    EXPECT_EQ(ReviewPageDate(QStringLiteral("05 Mar 2021 10:31")), QStringLiteral("2021-03-05 10:31"));
    EXPECT_EQ(ReviewPageDate(QStringLiteral("7 Jan 2022 08:05")), QStringLiteral("2022-01-07 08:05"));
    // An unknown month name falls back to month 01. The DEC case shows that month names match
    // without regard to case.
    EXPECT_EQ(ReviewPageDate(QStringLiteral("12 Foo 2022 09:00")), QStringLiteral("2022-01-12 09:00"));
    EXPECT_EQ(ReviewPageDate(QStringLiteral("1 DEC 2020 23:59")), QStringLiteral("2020-12-01 23:59"));

    const char* widths[] = {"20", "40", "60", "80", "100", "50", "", "0"};
    // Stars are the width percentage in steps of 20, so 20 gives 1 and 100 gives 5. Any other
    // width, including 50, empty and 0, gives no stars.
    const int stars[] = {1, 2, 3, 4, 5, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ReviewStarsFromWidth(QString::fromLatin1(widths[i])), stars[i]) << widths[i];

    EXPECT_EQ(ReviewAuthor(QStringLiteral("AliExpress Shopper")), QStringLiteral("Verified Buyer"));
    // A generic shopper name and a masked name with asterisks both become "Verified Buyer".
    EXPECT_EQ(ReviewAuthor(QStringLiteral("A***a")), QStringLiteral("Verified Buyer"));
    // Markup around the name is removed and the spaces are trimmed.
    EXPECT_EQ(ReviewAuthor(QStringLiteral("<a href=\"#\"> Anna </a>")), QStringLiteral("Anna"));

    const QString fifty = QString(50, QLatin1Char('x'));
    // A 50-character body is kept whole as the title.
    EXPECT_EQ(ReviewTitleFromBody(fifty), fifty);
    // An 80-character body with no space gives no title at all.
    EXPECT_EQ(ReviewTitleFromBody(QString(80, QLatin1Char('o'))), QString());
    // The longer sentence is cut between words. The kept 44 characters end before "different",
    // which would take the title to 54.
    EXPECT_EQ(ReviewTitleFromBody(
                  QStringLiteral("This case is okay but the colour is a little different from the photos")),
              QStringLiteral("This case is okay but the colour is a little"));

    const QStringList table = {QStringLiteral("United States of America|US"),
                               QStringLiteral("--------------")};
    // The code matches without regard to case, and the display is "Name (CODE)" with the code from
    // the table. A code missing from the table comes back as given.
    EXPECT_EQ(ReviewCountryDisplay(table, QStringLiteral("us")),
              QStringLiteral("United States of America (US)"));
    EXPECT_EQ(ReviewCountryDisplay(table, QStringLiteral("ZZ")), QStringLiteral("ZZ"));
    // Path separators, dots and spaces are dropped, so "../../etc/8000 123" gives "etc8000123".
    EXPECT_EQ(SafeFileNamePart(QStringLiteral("../../etc/8000 123")), QStringLiteral("etc8000123"));
}

// What follows the date in the page's date text (a line break and more) stays out of the Date
// field of the review-import files, in both readers of review pages.
TEST(ReviewPageReader, ReviewDatesKeepTheDateOnly)
{
    const struct {
        const char* pageDate;
        const char* date;      // the builders' reader: two-digit day
        const char* olderDate; // the older downloader: the day as on the page
    } cases[] = {
        {"05 Mar 2021 10:31", "2021-03-05 10:31", "2021-03-05 10:31"},
        {"5 Mar 2021\n10:31,evil,\"x\"", "2021-03-05 10:31", "2021-03-5 10:31"},
        {"05 Mar 2021\r\n10:31\r\nevil", "2021-03-05 10:31", "2021-03-05 10:31"},
        {"05 Mar 2021 10:31 and more text", "2021-03-05 10:31", "2021-03-05 10:31"},
        {"05 Mar 2021,evil\n10:31", "2021-03-05 10:31", "2021-03-05 10:31"},
        {"05 Mar 2021 evil 10:31", "2021-03-05 ", "2021-03-05 "},
        {"05\tMar  2021\n", "2021-03-05 ", "2021-03-05 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageDate);
        const QString pageDate = QString::fromUtf8(c.pageDate);
        EXPECT_EQ(ReviewPageDate(pageDate), QString::fromUtf8(c.date));

        // A minimal review block holding only an author and the date span.
        const QString block =
            QStringLiteral("<div class=\"feedback-item\"><span class=\"user-name\">Ann</span>"
                           "<span class=\"r-time-new\">") +
            pageDate + QStringLiteral("</span></div>");
        // CsvRecords parses the written CSV back into records. A line break, comma or quote from
        // the page's date text that got into the Date field would show up as extra records or
        // fields.
        const QList<QStringList> rows =
            CsvRecords(ReviewImportRow(ReviewImportKind::Shopify, QStringLiteral("mug"),
                                       ReadReviewBlock(block, false).toImportReview()));
        ASSERT_EQ(rows.size(), 1);
        // Exactly one record of eleven fields shows that text such as "\n10:31,evil,\"x\"" neither
        // split the row nor added fields.
        ASSERT_EQ(rows.first().size(), 11);
        // Field 9 of the Shopify row holds the date.
        EXPECT_EQ(rows.first().at(9), QString::fromUtf8(c.date));

        const QList<OlderReview> older =
            OlderReviewsOfPage(QStringLiteral("<div class=\"feedback-list-wrap\"><div>") + block +
                               QStringLiteral("</div></div>"));
        ASSERT_EQ(older.size(), 1);
        EXPECT_EQ(older.first().date, QString::fromUtf8(c.olderDate));
    }
}

// A review written over several lines keeps its words apart in every field made from it: the
// body and title of both import files and the body of the older downloader.
TEST(ReviewPageReader, ReviewLinesStayApart)
{
    const struct {
        // Line breaks, CRLF pairs, spaces at line ends and blank lines each collapse to one space.
        // The ends are trimmed and the entity &#33; is decoded to "!".
        const char* text; // the review text as the page holds it
        const char* body;
    } cases[] = {
        {"Fast shipping.\nGood quality\nwould buy again", "Fast shipping. Good quality would buy again"},
        {"Fast shipping.\r\nGood quality\r\nwould buy again", "Fast shipping. Good quality would buy again"},
        {"Fast shipping. \nGood quality\n\nwould buy again", "Fast shipping. Good quality would buy again"},
        {"\n  Fast and\r\ngood&#33;\n", "Fast and good!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString body = QString::fromUtf8(c.body);
        const QString block =
            QStringLiteral("<div class=\"feedback-item\"><div class=\"buyer-feedback\"><span>") +
            QString::fromUtf8(c.text) + QStringLiteral("</span></div></div>");
        const ScrapedReview review = ReadReviewBlock(block, false);
        EXPECT_EQ(review.body, body);
        // These bodies are short enough to be kept whole as the title too.
        EXPECT_EQ(review.title, body);
        for (const ReviewImportKind kind : {ReviewImportKind::Shopify, ReviewImportKind::Woo}) {
            const QList<QStringList> rows =
                CsvRecords(ReviewImportRow(kind, QStringLiteral("mug"), review.toImportReview()));
            ASSERT_EQ(rows.size(), 1);
            // contains() looks for a whole field equal to the body, so the body has to reach each
            // import file as one field, unbroken by its line breaks.
            EXPECT_TRUE(rows.first().contains(body)) << rows.first().join(u'|').toStdString();
        }
        const QList<OlderReview> older =
            OlderReviewsOfPage(QStringLiteral("<div class=\"feedback-list-wrap\"><div>") + block +
                               QStringLiteral("</div></div>"));
        ASSERT_EQ(older.size(), 1);
        EXPECT_EQ(older.first().body, body);
    }
}

TEST(ReviewPageReader, EveryReviewOfTheFirstFixturePage)
{
    const QString page = reviewPage("1005006123456789-p1.html");
    // The first fixture page has more pages after it, and end.html is recognised as the last page.
    EXPECT_FALSE(IsLastReviewPage(page));
    EXPECT_TRUE(IsLastReviewPage(reviewPage("end.html")));
    const QStringList blocks = ReviewBlocks(page);
    ASSERT_EQ(blocks.size(), 10);

    struct Expected {
        const char* country;
        int stars;
        const char* author;
        const char* title;
        const char* date;
        const char* id;
        int pictures;
    };
    // The rows cover a decoded accent and quotes, a script tag kept as title text, embedded double
    // quotes, Chinese text, the 44-character cut title, a width that gives 0 stars and an
    // ampersand.
    const Expected expected[] = {
        {"US", 4, "Anna", "Great, thanks é 'ok'", "2021-03-05 10:31", "8000123", 1},
        {"FR", 5, "Verified Buyer", "Très bien", "2022-01-07 08:05", "8000124", 0},
        {"DE", 3, "Verified Buyer", "<script>alert(1)</script> nice", "2022-02-12 09:00", "8000125", 0},
        {"US", 5, "Bob", "He said \"wow\" twice", "2022-04-03 11:15", "8000126", 0},
        {"CN", 5, "Li", "很好的产品，质量不错", "2022-05-15 20:45", "8000127", 2},
        {"GB", 2, "Carl", "This case is okay but the colour is a little", "2022-06-21 07:30", "8000128", 0},
        {"US", 1, "Dora", "No comments given", "2022-07-30 16:00", "8000129", 0},
        {"US", 0, "Eve", "Fine", "2022-08-01 12:00", "8000130", 0},
        {"US", 5, "Finn", "Nice", "2022-09-02 13:10", "8000131", 0},
        {"BR", 5, "Gus", "Perfect & fast", "2022-10-10 09:09", "8000132", 2},
    };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Passing true reads the block's pictures. Passing false leaves the images empty, as the
        // last check in the loop shows.
        const ScrapedReview r = ReadReviewBlock(blocks.at(i), true);
        const Expected& e = expected[i];
        EXPECT_EQ(r.countryCode, QString::fromUtf8(e.country));
        EXPECT_EQ(r.stars, e.stars);
        EXPECT_EQ(r.author, QString::fromUtf8(e.author));
        EXPECT_EQ(r.title, QString::fromUtf8(e.title));
        EXPECT_EQ(r.date, QString::fromUtf8(e.date));
        EXPECT_EQ(r.feedbackId, QString::fromUtf8(e.id));
        EXPECT_EQ(r.images.size(), e.pictures);
        // Block 8 has a photo list but no picture read from it, so hasPhotoList and the picture
        // count are checked apart.
        EXPECT_EQ(r.hasPhotoList, i == 0 || i == 4 || i == 8 || i == 9);
        EXPECT_TRUE(ReadReviewBlock(blocks.at(i), false).images.isEmpty());
    }
    const ScrapedReview first = ReadReviewBlock(blocks.at(0), true);
    // The picture link carries the host that was put in place of {{BASE}}.
    EXPECT_EQ(first.images, QStringList{QStringLiteral("http://127.0.0.1:9/r/1.jpg")});
    EXPECT_EQ(first.body, QStringLiteral("Great, thanks é 'ok'"));
    EXPECT_EQ(ReadReviewBlock(blocks.at(6), false).body.size(), 80);
}

TEST(ReviewPageReader, FifteenReviewsOnOnePage)
{
    // A page with more than ten reviews yields them all. The end page and empty text yield no
    // blocks.
    EXPECT_EQ(ReviewBlocks(reviewPage("fifteen-reviews.html")).size(), 15);
    EXPECT_TRUE(ReviewBlocks(reviewPage("end.html")).isEmpty());
    EXPECT_TRUE(ReviewBlocks(QString()).isEmpty());
}

TEST(ReviewPageReader, AReviewLeftOpenDoesNotTakeTheNextOnesAlong)
{
    // Bob's block is complete: an author, a flag with the country code, and its own closing div.
    const QString bob = QStringLiteral("<div class=\"feedback-item\"><span class=\"user-name\">Bob</span>"
                                       "<b class=\"css_flag\">DE</b></div>");
    const struct {
        const char* name;
        QString list;
    } cases[] = {
        {"left open",
         QStringLiteral("<div class=\"feedback-item\"><span class=\"user-name\">Ann</span>") + bob},
        {"holding the next",
         QStringLiteral("<div class=\"feedback-item\"><span class=\"user-name\">Ann</span>") + bob +
             QStringLiteral("</div>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = QStringLiteral("<div class=\"feedback-list-wrap\"><div>") + c.list +
                             QStringLiteral("</div></div>");
        const QStringList blocks = ReviewBlocks(page);
        // In both shapes Ann's block ends where Bob's feedback-item begins, so there are two
        // blocks and Bob appears only in the second.
        ASSERT_EQ(blocks.size(), 2);
        EXPECT_FALSE(blocks.first().contains(QLatin1String("Bob")));
        const ScrapedReview second = ReadReviewBlock(blocks.at(1), false);
        EXPECT_EQ(second.author, QStringLiteral("Bob"));
        EXPECT_EQ(second.countryCode, QStringLiteral("DE"));
    }
}

// A picture item ends where the next begins: one without a picture takes none from after it, so
// the links read are no larger than the block.
TEST(ReviewPageReader, PictureItemsLeftOpenTakeNoLaterPicture)
{
    const ScrapedReview one = ReadReviewBlock(
        QStringLiteral("<div class=\"buyer-feedback\"><span>Fine</span></div><ul class=\"r-photo-list\">"
                       "<li class=\"none\"></li><li><img src=\"https://a.test/1.jpg_50x50.jpg\"></li></ul>"),
        true);
    EXPECT_EQ(one.images, QStringList{QStringLiteral("https://a.test/1.jpg")});

    // 16 << 10 is 16384, the size passed to the shape builder.
    const QString block = OpenItemShapes::reviewPicturesOneFarSource(16 << 10);
    const ScrapedReview many = ReadReviewBlock(block, true);
    EXPECT_EQ(many.images.size(), 1);
    // However the items are left open, the links read together are never longer than the block
    // they came from.
    EXPECT_LE(many.images.join(QString()).size(), block.size());
}

} // namespace
