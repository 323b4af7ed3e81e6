// The product folder: name, details text bytes, description file, JPEG pictures, link lists.
#include "tools/ProductFolder.h"
#include "base/settings/Globals.h"
#include "tools/LinkListFile.h"
#include "tools/ProductFolderWriters.h"

#include "support/QStringPrinter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Returns the marker <missing> for an unreadable file, so a missing file fails a byte comparison
// visibly instead of matching an empty expectation.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A single-colour image; the default RGB32 has no alpha, so pass ARGB32 for a transparent one.
QImage solid(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

// The name part keeps ASCII letters, digits and blanks, drops everything else including '-', '/',
// dots and all non-ASCII characters, then trims the ends. Inner blanks are not merged, so ', '
// leaves one blank and ' / ' leaves two.
TEST(ProductFolder, NamePartFromTheTitle)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Phone Case for iPhone 15", "Phone Case for iPhone 15"},
        {"Stand, 2-in-1 (Silver) / Desk: \"Pro\"", "Stand 2in1 Silver  Desk Pro"},
        {"../../etc/passwd", "etcpasswd"},
        {"Écran ünï ☃", "cran n"},
        {"ÄÖÜ☃", ""},
        // 50 characters counted before filtering; leading blanks count when not trimmed before.
        {"12345678901234567890123456789012345678901234567890XYZ",
         "12345678901234567890123456789012345678901234567890"},
        {"   45678901234567890123456789012345678901234567890XYZ",
         "45678901234567890123456789012345678901234567890"},
    };
    // In the last case the first 50 characters are three blanks plus 47 digits; trimming
    // afterwards leaves 47, and the cut is never refilled from the XYZ tail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(FolderNamePart(QString::fromUtf8(c.title)), QString::fromUtf8(c.name));
    }
}

// The folder is parent/<name part>-<safe id>. An empty name part still gives -42, and an id of
// ../../x shrinks to x. An id that filters to nothing, such as ../ or empty, gives an empty path,
// meaning no folder.
TEST(ProductFolder, PathStaysInsideTheParentAndNeedsAnId)
{
    const QString parent = QStringLiteral("/tmp/parent");
    EXPECT_EQ(ProductFolderPath(parent, QStringLiteral("A Title"), QStringLiteral("42")),
              QStringLiteral("/tmp/parent/A Title-42"));
    EXPECT_EQ(ProductFolderPath(parent, QStringLiteral("☃"), QStringLiteral("42")),
              QStringLiteral("/tmp/parent/-42"));
    EXPECT_EQ(ProductFolderPath(parent, QStringLiteral("../.."), QStringLiteral("../../x")),
              QStringLiteral("/tmp/parent/-x"));
    EXPECT_TRUE(ProductFolderPath(parent, QStringLiteral("T"), QStringLiteral("../")).isEmpty());
    EXPECT_TRUE(ProductFolderPath(parent, QStringLiteral("T"), QString()).isEmpty());
}

// Each CR LF pair, lone CR and lone LF is one break, and every line ends with LF after a leading
// BOM. A break at the very end adds no empty line, so a\r\n\r\n gives a and one empty line, while
// LF then CR counts as two breaks.
TEST(ProductFolder, LinesFileSplitsAtEveryBreakAndEndsEachLineWithLf)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", "\xEF\xBB\xBF"},
        {"a", "\xEF\xBB\xBF"
              "a\n"},
        {"a\r\nb\rc\nd\r\n", "\xEF\xBB\xBF"
                             "a\nb\nc\nd\n"},
        {"a\r\n\r\n", "\xEF\xBB\xBF"
                      "a\n\n"},
        {"\n\r", "\xEF\xBB\xBF"
                 "\n\n"},
        {"ü", "\xEF\xBB\xBF"
              "\xC3\xBC\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinesFileBytes(QString::fromUtf8(c.text)), QByteArray(c.bytes));
    }
}

// Sample export: the title keeps its outer blanks, the second slot holds notGivenText, the third
// has no values, and the HTML uses CR LF.
DetailsWindowExport windowExport()
{
    DetailsWindowExport e;
    e.productId = QStringLiteral("1005006200000001");
    e.productLink = QStringLiteral("https://www.aliexpress.com/item/1005006200000001.html");
    e.title = QStringLiteral("  Phone Stand ");
    e.price = QStringLiteral("US $5.00");
    e.variationSlots = {{QStringLiteral("Variation 1: Color"), QStringLiteral("Red,Blue")},
                        {QStringLiteral("Variation 2: Size"), notGivenText},
                        {QStringLiteral("Variation 3:"), QString()}};
    e.memoText = QStringLiteral("Line one\nLine two");
    e.htmlDescription = QStringLiteral("<p>Line one</p>\r\n<p>Line two</p>");
    return e;
}

// Only the first slot becomes a field, named by the text after its colon; the not-given and empty
// slots are left out. The title keeps its blanks, the description comes from memoText, and the
// block ends with two empty lines.
TEST(ProductFolder, WindowDetailsTextEndsWithTwoEmptyLines)
{
    EXPECT_EQ(LinesFileBytes(DetailsWindowText(windowExport())),
              QByteArray("\xEF\xBB\xBF"
                         "{Title}:   Phone Stand \n\n"
                         "{Link}: https://www.aliexpress.com/item/1005006200000001.html\n\n"
                         "{Price}: US $5.00\n\n"
                         "{Color}: Red,Blue\n\n"
                         "{Desciption}: \nLine one\nLine two\n\n\n"));
}

TEST(ProductFolder, BatchDetailsTextHasTotalVariationsAndOneEmptyLine)
{
    // The first variation line is the total; each later Name: values line becomes its own field,
    // separated by one empty line.
    ProductDetailsContent c;
    c.title = QStringLiteral("Stand");
    c.price = QStringLiteral("US $5.00");
    c.variationLines = {QStringLiteral("4"), QStringLiteral("Color: Red,Blue"), QStringLiteral("Size: S,M")};
    c.descriptionText = QStringLiteral("Line one\nLine two");
    EXPECT_EQ(LinesFileBytes(BatchDetailsText(c, QStringLiteral("L"))),
              QByteArray("\xEF\xBB\xBF"
                         "{Title}: Stand\n\n{Link}: L\n\n{Price}: US $5.00\n\n{Total Variations}: 4\n\n"
                         "{Color}: Red,Blue\n\n{Size}: S,M\n\n{Desciption}: \nLine one\nLine two\n\n"));
    // With only a total there are no property fields, and a not-given description is written as
    // its literal text.
    c.variationLines = {QStringLiteral("1")};
    c.descriptionText = notGivenText;
    EXPECT_EQ(LinesFileBytes(BatchDetailsText(c, QStringLiteral("L"))),
              QByteArray("\xEF\xBB\xBF"
                         "{Title}: Stand\n\n{Link}: L\n\n{Price}: US $5.00\n\n{Total Variations}: 1\n\n"
                         "{Desciption}: \nnot-given\n\n"));
}

TEST(ProductFolder, PicturesBecomeJpegWithWhiteBehindTransparency)
{
    // After a JPEG round trip, fully transparent pixels read back near white (gray above 245), so
    // transparency is laid over white.
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QByteArray bytes = JpegBytes(clear);
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    EXPECT_GT(qGray(back.pixel(4, 4)), 245);

    // A null image gives no bytes, and bytes that are not a picture decode to a null image.
    EXPECT_TRUE(JpegBytes(QImage()).isEmpty());
    EXPECT_TRUE(DecodePicture("not a picture").isNull());
    EXPECT_FALSE(DecodePicture(JpegBytes(solid(4, 4, Qt::red))).isNull());
}

TEST(ProductFolder, WindowExportWritesTheFolderAndRewritesItTheSecondTime)
{
    QTemporaryDir parent;
    DetailsWindowExport e = windowExport();
    // Two pictures, one of them transparent ARGB, are written beside the two details texts.
    e.pictures = {solid(10, 8, Qt::red), solid(6, 6, Qt::transparent, QImage::Format_ARGB32)};
    FolderWriteResult result = WriteDetailsWindowFolder(parent.path(), e);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // The folder name uses the trimmed title, so the outer blanks of "  Phone Stand " are gone
    // here.
    EXPECT_EQ(result.folder, parent.path() + QStringLiteral("/Phone Stand-1005006200000001"));
    QDir folder(result.folder);
    // Pictures are named <id>-<n>.jpg counting from 1, next to product-details-<id> .html and
    // .txt.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("1005006200000001-1.jpg"), QStringLiteral("1005006200000001-2.jpg"),
                           QStringLiteral("product-details-1005006200000001.html"),
                           QStringLiteral("product-details-1005006200000001.txt")}));
    // The HTML file follows the same line rules as the text file: BOM, CR LF turned into LF, and a
    // trailing LF.
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("product-details-1005006200000001.html"))),
              QByteArray("\xEF\xBB\xBF<p>Line one</p>\n<p>Line two</p>\n"));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("1005006200000001-1.jpg"))).size(), QSize(10, 8));

    // Edited texts go out; the same folder is reused and its files replaced.
    e.title = QStringLiteral("Phone Stand");
    e.price = QStringLiteral("US $4.00");
    e.pictures.removeLast();
    e.htmlDescription = notGivenText;
    result = WriteDetailsWindowFolder(parent.path(), e);
    ASSERT_TRUE(result.error.isEmpty());
    // Both texts are rewritten in place: the new price appears and the HTML becomes the not-given
    // text.
    EXPECT_TRUE(readAll(folder.filePath(QStringLiteral("product-details-1005006200000001.txt")))
                    .contains("{Price}: US $4.00\n"));
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("product-details-1005006200000001.html"))),
              QByteArray("\xEF\xBB\xBFnot-given\n"));
}

TEST(ProductFolder, WindowExportRefusesAnUnsafeIdAndReportsAFailedWrite)
{
    QTemporaryDir parent;
    DetailsWindowExport e = windowExport();
    // This id filters to nothing, so there is no folder path; the write fails before anything is
    // created in the parent.
    e.productId = QStringLiteral("../..");
    FolderWriteResult result = WriteDetailsWindowFolder(parent.path(), e);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A file where the folder should be.
    e = windowExport();
    // A plain file sits at the folder's path, so creating the folder fails and an error is
    // returned.
    QFile blocker(parent.path() + QStringLiteral("/Phone Stand-1005006200000001"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    result = WriteDetailsWindowFolder(parent.path(), e);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(LinkListFile, WrittenAsUtf8WithBomAndReadByItsBom)
{
    // Writing adds a UTF-8 BOM and keeps the text as given.
    EXPECT_EQ(LinkListBytes(QStringLiteral("a\nb\n")), QByteArray("\xEF\xBB\xBF"
                                                                  "a\nb\n"));
    // Reading drops the BOM and splits at CR LF; text without a BOM is read as UTF-8.
    EXPECT_EQ(LinkListLines(QByteArray("\xEF\xBB\xBF"
                                       "a\r\nb")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(LinkListLines(QByteArray("a\nü\n")), (QStringList{QStringLiteral("a"), QStringLiteral("ü")}));
    // The explicit length of 8 keeps the embedded NUL bytes, where the plain char-pointer
    // constructor would stop; the FF FE BOM selects little-endian UTF-16.
    const QByteArray utf16("\xFF\xFE"
                           "a\0\n\0b\0",
                           8);
    EXPECT_EQ(LinkListLines(utf16), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(LinkListFile, MergeAddsNewTrimmedLinesAndCountSkipsBlanks)
{
    QStringList memo = {QStringLiteral("a"), QString(), QStringLiteral(" b")};
    // Incoming lines are trimmed and skipped when blank or already present, compared
    // case-sensitively with memo lines as stored. ' a ' matches a; A is new; b is new because the
    // memo holds ' b'; the second c repeats. That makes 3 added.
    EXPECT_EQ(MergeLinkLines(memo, {QStringLiteral(" a "), QStringLiteral("A"), QString(),
                                    QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("b")}),
              3);
    EXPECT_EQ(memo, (QStringList{QStringLiteral("a"), QString(), QStringLiteral(" b"), QStringLiteral("A"),
                                 QStringLiteral("c"), QStringLiteral("b")}));
    // Counting skips blank and whitespace-only lines: five of the six memo lines count.
    EXPECT_EQ(CountListedLinks(memo), 5);
    EXPECT_EQ(CountListedLinks({QStringLiteral("  "), QString()}), 0);
}

} // namespace
