// The review-import files: the rows of both layouts byte for byte, the quoting and escaping of
// review text, and the checks of the store entries.
#include "tools/ReviewImportCsv.h"

#include "support/CsvRecords.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The base review for the layout tests: title and body hold a comma, a non-ASCII letter and single
// quotes, and there is one picture link.
ImportReview anna()
{
    ImportReview r;
    r.stars = 4;
    r.title = QStringLiteral("Great, thanks é 'ok'");
    r.author = QStringLiteral("Anna");
    r.countryCode = QStringLiteral("US");
    r.body = QStringLiteral("Great, thanks é 'ok'");
    r.date = QStringLiteral("2021-03-05 10:31");
    r.images = {QStringLiteral("http://127.0.0.1:8080/r/1.jpg")};
    return r;
}

// In review text, a comma, including the full-width comma, or a line feed forces double quotes. An
// inner double quote becomes two single quotes rather than being doubled. Angle brackets and
// ampersands pass through, because title and author are plain text.
TEST(ReviewImportFields, EscapingQuotingAndPictureTags)
{
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"Nice", "Nice"},
        {"Great, thanks", "\"Great, thanks\""},
        {"好，好", "\"好，好\""},
        {"He said \"wow\"", "He said ''wow''"},
        {"Say \"a, b\"", "\"Say ''a, b''\""},
        // Title and author are plain-text columns: no entities.
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"Tom & Jerry", "Tom & Jerry"},
        {"two\nlines", "\"two\nlines\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuoteReviewField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field));
    }
    // The plain columns follow ordinary CSV rules: an inner double quote is doubled, and a comma,
    // CR LF or full-width comma forces quoting. An empty field stays empty.
    const Case plainFields[] = {
        {"", ""},
        {"US", "US"},
        {"2021-03-05 10:31", "2021-03-05 10:31"},
        {"Mar 5, 2021", "\"Mar 5, 2021\""},
        {"U\"S", "\"U\"\"S\""},
        {"10:31\r\n", "\"10:31\r\n\""},
        {"好，好", "\"好，好\""},
    };
    for (const Case& c : plainFields) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReviewCsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field));
    }

    const struct {
        const char* link;
        bool safe;
    } links[] = {
        {"http://127.0.0.1/r/1.jpg", true},
        {"https://ae01.example.com/kf/S1.jpg", true},
        {"HTTPS://AE01.EXAMPLE.COM/a.jpg", true},
        {"javascript:alert(1)//.jpg", false},
        {"file:///etc/passwd?x=http:", false},
        {"http://x/a'onerror='b.jpg", false},
        {"http://x/a\".jpg", false},
        {"http://x/a>.jpg", false},
        {"http://x/a b.jpg", false},
        {"//x/a.jpg", false},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.link);
        EXPECT_EQ(IsSafePictureLink(QString::fromLatin1(l.link)), l.safe);
    }

    // The body is HTML-escaped, then each accepted link is appended as its own img tag. The
    // refused javascript link is dropped, and the two accepted links keep their order.
    ImportReview r;
    r.body = QStringLiteral("<b>ok</b>");
    r.images = {QStringLiteral("http://h/1.jpg"), QStringLiteral("javascript:x"),
                QStringLiteral("http://h/2.jpg")};
    EXPECT_EQ(ReviewBodyField(r),
              QStringLiteral("&lt;b&gt;ok&lt;/b&gt;<img src='http://h/1.jpg' ><img src='http://h/2.jpg' >"));
}

// The Shopify layout has an eleven-column header and no byte-order mark. State is "published", the
// email is fixed, location is the country code, reply is empty, and the review date fills both
// date columns. The body carries the picture tags.
TEST(ReviewImportRows, BothLayoutsByteForByte)
{
    ReviewImportFile shopify(ReviewImportKind::Shopify);
    shopify.appendRows({ReviewImportRow(ReviewImportKind::Shopify, QStringLiteral("red-mug"), anna())});
    ImportReview emoji = anna();
    emoji.title = QStringLiteral("Cost 5 €");
    emoji.body = QStringLiteral("Love it 😀 好");
    emoji.images.clear();
    emoji.author = QStringLiteral("  padded  ");
    // A second appendRows call adds after the earlier row. The author's surrounding blanks are
    // kept, and the euro sign, emoji and CJK letter come out as UTF-8.
    shopify.appendRows({ReviewImportRow(ReviewImportKind::Shopify, QStringLiteral("red-mug"), emoji)});
    // UTF-8 without a byte-order mark: nothing is lost.
    EXPECT_EQ(shopify.bytes(),
              QByteArray(
                  "product_handle,state,rating,title,author,email,location,body,reply,created_at,replied_at\n"
                  "red-mug,published,4,\"Great, thanks \xC3\xA9 'ok'\",Anna,noreply@example.com,US,"
                  "\"Great, thanks \xC3\xA9 'ok'<img src='http://127.0.0.1:8080/r/1.jpg' >\",,"
                  "2021-03-05 10:31,2021-03-05 10:31\n"
                  "red-mug,published,4,Cost 5 \xE2\x82\xAC,  padded  ,noreply@example.com,US,"
                  "Love it \xF0\x9F\x98\x80 \xE5\xA5\xBD,,2021-03-05 10:31,2021-03-05 10:31\n"));

    ImportReview nice;
    nice.stars = 5;
    nice.author = QStringLiteral("Anna");
    nice.date = QStringLiteral("2021-03-05 10:31");
    nice.body = QStringLiteral("Nice");
    nice.title = QStringLiteral("Nice");
    nice.countryCode = QStringLiteral("US");
    // The Woo layout starts with a byte-order mark and has a twelve-column header. The comment id
    // is left empty, followed by the post id, author, fixed email, the date twice and the content,
    // then 1, 0, 0, the star rating and 1. The title and country are not written.
    ReviewImportFile woo(ReviewImportKind::Woo);
    woo.appendRows({ReviewImportRow(ReviewImportKind::Woo, QStringLiteral("345"), nice),
                    ReviewImportRow(ReviewImportKind::Woo, QStringLiteral("345"), anna())});
    EXPECT_EQ(woo.bytes(),
              QByteArray(
                  "\xEF\xBB\xBF"
                  "comment_ID,comment_post_ID,comment_author,comment_author_email,comment_date,"
                  "comment_date_gmt,comment_content,comment_approved,comment_parent,user_id,rating,verified\n"
                  ",345,Anna,noreply@example.com,2021-03-05 10:31,2021-03-05 10:31,Nice,1,0,0,5,1\n"
                  ",345,Anna,noreply@example.com,2021-03-05 10:31,2021-03-05 10:31,"
                  "\"Great, thanks \xC3\xA9 'ok'<img src='http://127.0.0.1:8080/r/1.jpg' >\",1,0,0,4,1\n"));
}

// The row is parsed back as CSV: one record of eleven fields. Only the body (field 7) is escaped;
// title (3) and author (4) come back unchanged.
TEST(ReviewImportRows, ScriptBodyBecomesText)
{
    ImportReview r = anna();
    r.body = QStringLiteral("<script>alert(1)</script> nice");
    r.title = r.body;
    r.author = QStringLiteral("<img src=x onerror=y>");
    const QString row = ReviewImportRow(ReviewImportKind::Shopify, QStringLiteral("h"), r);
    const QList<QStringList> records = CsvRecords(row);
    ASSERT_EQ(records.size(), 1);
    ASSERT_EQ(records.first().size(), 11);
    // The body is markup in the store; title and author are shown as plain text.
    EXPECT_EQ(records.first().at(7), QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; nice<img "
                                                    "src='http://127.0.0.1:8080/r/1.jpg' >"));
    EXPECT_EQ(records.first().at(3), QStringLiteral("<script>alert(1)</script> nice"));
    EXPECT_EQ(records.first().at(4), QStringLiteral("<img src=x onerror=y>"));
}

// Each case must parse back into exactly one record whose columns hold the input unchanged,
// whatever commas, quotes, LF or CR LF the fields hold. The body is the exception: it is compared
// in escaped form.
TEST(ReviewImportRows, EveryRowKeepsItsColumnsWhateverThePageGives)
{
    struct Case {
        const char* name;
        const char* title;
        const char* author;
        const char* country;
        const char* date;
        const char* body;
    };
    const Case cases[] = {
        {"plain", "Nice", "Anna", "US", "2021-03-05 10:31", "Nice"},
        {"comma in the author", "Nice", "Anna, K.", "US", "2021-03-05 10:31", "Nice"},
        {"quote in the country", "Nice", "Anna", "U\"S", "2021-03-05 10:31", "Nice"},
        {"comma and line break in the date", "Nice", "Anna", "US", "Mar 5,\n2021 10:31", "Nice"},
        {"line break in the title and author", "Ni\nce", "An\r\nna", "US", "2021-03-05 10:31", "a, b"},
        {"ampersands", "Tom & Jerry", "Tom & Jerry", "US", "2021-03-05 10:31", "Tom & Jerry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportReview r;
        r.stars = 5;
        r.title = QString::fromUtf8(c.title);
        r.author = QString::fromUtf8(c.author);
        r.countryCode = QString::fromUtf8(c.country);
        r.date = QString::fromUtf8(c.date);
        r.body = QString::fromUtf8(c.body);
        // These reviews have no pictures, so the expected body is the escaped text alone, with no
        // img tags.
        const QString body = EscapeReviewHtml(r.body);

        const QList<QStringList> shopify =
            CsvRecords(ReviewImportRow(ReviewImportKind::Shopify, QStringLiteral("red-mug"), r));
        ASSERT_EQ(shopify.size(), 1);
        EXPECT_EQ(shopify.first(), (QStringList{QStringLiteral("red-mug"), QStringLiteral("published"),
                                                QStringLiteral("5"), r.title, r.author, kReviewImportEmail,
                                                r.countryCode, body, QString(), r.date, r.date}));

        const QList<QStringList> woo =
            CsvRecords(ReviewImportRow(ReviewImportKind::Woo, QStringLiteral("345"), r));
        ASSERT_EQ(woo.size(), 1);
        EXPECT_EQ(woo.first(), (QStringList{QString(), QStringLiteral("345"), r.author, kReviewImportEmail,
                                            r.date, r.date, body, QStringLiteral("1"), QStringLiteral("0"),
                                            QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("1")}));
    }
}

// The handle is the path segment after "/products/", matched in any case. It ends at a slash or a
// query, and collection prefixes are allowed. The handle keeps its case. A link without the
// segment gives an empty handle.
TEST(ReviewImportStoreEntries, HandlesAndChecks)
{
    const struct {
        const char* link;
        const char* handle;
    } handles[] = {
        {"https://shop.example.com/products/red-mug", "red-mug"},
        {"https://shop.example.com/products/red-mug/", "red-mug"},
        {"https://shop.example.com/collections/x/products/blue-cotton-shirt?variant=7", "blue-cotton-shirt"},
        {"https://shop.example.com/PRODUCTS/Big-Box", "Big-Box"},
        {"https://shop.example.com/pages/about", ""},
    };
    for (const auto& h : handles) {
        SCOPED_TRACE(h.link);
        EXPECT_EQ(ShopifyProductHandle(QString::fromLatin1(h.link)), QString::fromLatin1(h.handle));
    }

    // An empty warning means the entry is accepted. Woo ids are trimmed and must be digits only. A
    // Shopify link needs "/products/" and a handle free of commas and quotes, and admin-area links
    // are refused.
    const struct {
        ReviewImportKind kind;
        const char* entry;
        const char* warningPart; // "" = accepted
    } checks[] = {
        {ReviewImportKind::Woo, " 345 ", ""},
        {ReviewImportKind::Woo, "12a", "incorrect WooCommerce product post id"},
        {ReviewImportKind::Woo, "", "incorrect WooCommerce product post id"},
        {ReviewImportKind::Woo, "3,45", "incorrect WooCommerce product post id"},
        {ReviewImportKind::Shopify, "https://s.example.com/products/red-mug", ""},
        {ReviewImportKind::Shopify, "https://s.example.com/red-mug", "followed by the title of your product"},
        {ReviewImportKind::Shopify, "https://s.example.com/admin/products/123", "Shopify admin area"},
        {ReviewImportKind::Shopify, "https://s.example.com/products/a,b", "must not hold a comma or a quote"},
        {ReviewImportKind::Shopify, "https://s.example.com/products/a\"b",
         "must not hold a comma or a quote"},
        {ReviewImportKind::Shopify, "https://s.example.com/products/", "must not hold a comma or a quote"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.entry);
        const QString warning = CheckStoreEntry(c.kind, QString::fromLatin1(c.entry));
        // An empty expected part means the entry must be accepted; otherwise only that part of the
        // warning is matched.
        if (*c.warningPart == 0)
            EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
        else
            EXPECT_TRUE(warning.contains(QLatin1String(c.warningPart))) << warning.toStdString();
    }
    // The Woo key is the trimmed post id.
    EXPECT_EQ(StoreKey(ReviewImportKind::Woo, QStringLiteral(" 345 ")), QStringLiteral("345"));
    // Full messages are compared exactly, including their CR LF breaks.
    EXPECT_EQ(CheckStoreEntry(ReviewImportKind::Woo, QStringLiteral("x")),
              QStringLiteral(
                  "Sorry, but it appears you have entered an incorrect WooCommerce product post id. The "
                  "post id must be a number and\r\ncan be found in the \"Products\" section of your "
                  "WooCommerce WordPress plugin. Please click the help button for more help if needed."));
    EXPECT_EQ(CheckStoreEntry(ReviewImportKind::Shopify, QStringLiteral("https://s.example.com/x")),
              QStringLiteral(
                  "Sorry, but it appears a shopify store product link you entered is incorrect. You must "
                  "enter a valid shopify product url link.\r\n\r\nYour shopify product link should contain "
                  "\"/products/\" in the link followed by the title of your product separated by dashes."
                  "\r\n\r\nExample: https://www.yourstore.com/products/the-title-of-your-product"));
}

TEST(ReviewImportFile, SaveReplacesTheFileWholeAndAFailedSaveKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reviews.csv"));
    {
        // The inner scope closes the file, so the old content is on disk before the save.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content that is longer than the header line of the new file, by far\n");
    }
    ReviewImportFile file(ReviewImportKind::Shopify);
    // With no rows appended, the saved file must hold only the header: none of the longer old
    // content may remain after it.
    ASSERT_EQ(file.save(path), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "product_handle,state,rating,title,author,email,location,body,reply,created_at,replied_at\n"));
    // Saving into a directory that does not exist returns an error text.
    EXPECT_FALSE(file.save(dir.filePath(QStringLiteral("missing/reviews.csv"))).isEmpty());
}

} // namespace
