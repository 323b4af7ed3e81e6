// The readers of review pages, product pages and link files on every prefix of a small valid
// input: each prefix is read without stopping the program, and what it gives is part of what the
// whole gives.
#include "tools/LinkListFile.h"
#include "tools/ProductDescription.h"
#include "tools/ProductDetailsContent.h"
#include "tools/ReviewImportLinks.h"
#include "tools/ReviewPageReader.h"

#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "search/ProductFieldList.h"

#include "support/EveryCut.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {
// A reader, its whole small input (text read character by character, bytes byte by byte) and what
// must hold for a prefix.
template <typename Input> struct Row {
    const char* name;
    Input whole;
    std::function<void(const Input& cut)> check;
};

void expectEach(const QStringList& part, const QStringList& whole)
{
    // Each item of part must be in whole; order and repeats are not checked.
    for (const QString& item : part)
        EXPECT_TRUE(whole.contains(item)) << item.toStdString();
}

// A product page of two variation properties and a description with pictures, a script and
// non-breaking blanks.
const char kProductPage[] = R"(<html><body>
<div class="sku--wrap--x">
 <div class="sku-item--property--a">
  <div class="sku-item--title--b"><span>Color:&nbsp;<span>Red</span></span></div>
  <div class="sku-item--skus--c">
   <div data-sku-col="14-175" class="sku-item--image--d"><img alt="Red" src="/kf/r.jpg"></div>
   <div data-sku-col="14-173" class="sku-item--image--d"><img alt="Blue" src="/kf/b.jpg"></div>
  </div>
 </div>
 <div class="sku-item--property--a">
  <div class="sku-item--title--b"><span>Size:</span></div>
  <div class="sku-item--skus--c">
   <div data-sku-col="6-100" class="sku-item--text--e" title="S"><span>S</span></div>
   <div data-sku-col="6-101" class="sku-item--text--e" title="M"><span>M</span></div>
  </div>
 </div>
</div>
<div id="nav-description"><h2>Description</h2><div id="product-description" class="desc"><div class="rich">
<p>Soft&nbsp;case &amp; strap</p><script>var a = '<b>';</script>
<img src="http://127.0.0.1:9/kf/1.jpg"><img src="https://127.0.0.1:9/img/pb/badge.png">
<p>Fits</p><img src="https://127.0.0.1:9/kf/2.jpg"></div></div></div>
<div class="related"><a href="/w/case.html">case</a></div>
</body></html>)";
} // namespace

TEST(EveryCut, EveryCutOfAPageReadsAsFarAsItGoes)
{
    // The fixture page holds a placeholder for its base address, which is replaced before reading
    // so picture links come out on the local address.
    QString reviews = QString::fromUtf8(
        FixtureServer::readFixture(QStringLiteral("marketplace/reviewpages/1005006035529710-p1.html")));
    reviews.replace(QStringLiteral("{{BASE}}"), QStringLiteral("http://127.0.0.1:9"));
    const QStringList blocks = ReviewBlocks(reviews);
    ASSERT_EQ(blocks.size(), 2);
    QList<ScrapedReview> wholeReviews;
    for (const QString& block : blocks)
        wholeReviews.append(ReadReviewBlock(block, true));
    EXPECT_EQ(wholeReviews[0].feedbackId, QStringLiteral("8100001"));
    EXPECT_EQ(wholeReviews[0].images, QStringList{QStringLiteral("http://127.0.0.1:9/r/6.jpg")});
    EXPECT_EQ(wholeReviews[1].body, QStringLiteral("Works well"));
    // A block's date as each prefix of the page's date text gives it.
    QList<QSet<QString>> dates;
    // Every prefix of each review's date text, from empty to whole, is turned into the date
    // ReviewPageDate gives for it. A cut review's date must be one of these.
    for (const char* pageDate : {"2 Mar 2023 10:00", "3 Mar 2023 11:00"}) {
        dates.append(QSet<QString>());
        for (qsizetype n = 0; n <= qsizetype(strlen(pageDate)); ++n)
            dates.last().insert(ReviewPageDate(QString::fromLatin1(pageDate, n)));
    }
    EXPECT_TRUE(dates[1].contains(wholeReviews[1].date));

    const QString product = QString::fromUtf8(kProductPage);
    const ProductDetailsContent details = ReadProductDetails(ProductFieldList(), product, product);
    // The script is dropped and non-breaking blanks become spaces, while &amp; stays as written.
    EXPECT_EQ(details.descriptionText.simplified(), QStringLiteral("Soft case &amp; strap Fits"));
    // Only the two kf pictures are kept; the badge picture under /img/pb/ is not. Each keeps its
    // own scheme.
    EXPECT_EQ(details.descriptionPictures, (QStringList{QStringLiteral("http://127.0.0.1:9/kf/1.jpg"),
                                                        QStringLiteral("https://127.0.0.1:9/kf/2.jpg")}));
    // The first line is a number, here 4 for two properties with two values each. Each later line
    // is a property name with its values joined by commas.
    EXPECT_EQ(details.variationLines, (QStringList{QStringLiteral("4"), QStringLiteral("Color: Red,Blue"),
                                                   QStringLiteral("Size: S,M")}));

    // Each row pairs a reader with its whole input and a check that runs on every prefix
    // ReadEveryCut hands it.
    const std::vector<Row<QString>> rows = {
        {"ReviewBlocks and ReadReviewBlock", reviews,
         [&wholeReviews, &reviews, &dates](const QString& cut) {
             const QStringList got = ReviewBlocks(cut);
             // A prefix can never hold more review blocks than the whole page, and block i of a
             // prefix is compared with block i of the whole.
             ASSERT_LE(got.size(), wholeReviews.size());
             for (qsizetype i = 0; i < got.size(); ++i) {
                 const ScrapedReview r = ReadReviewBlock(got[i], true);
                 const ScrapedReview& w = wholeReviews[i];
                 // A marker cut off reads on from where the reading stood, as on any page without it.
                 EXPECT_TRUE(r.feedbackId == w.feedbackId || reviews.contains(r.feedbackId))
                     << r.feedbackId.toStdString();
                 // Stars not yet reached read as 0; any other value must be the whole review's.
                 EXPECT_TRUE(r.stars == 0 || r.stars == w.stars) << r.stars;
                 ExpectPrefix(r.countryCode, w.countryCode);
                 ExpectPrefix(r.author, w.author);
                 expectEach(r.images, w.images);
                 EXPECT_TRUE(w.body.startsWith(r.body) || reviews.contains(r.body)) << r.body.toStdString();
                 EXPECT_TRUE(dates[i].contains(r.date)) << r.date.toStdString();
             }
         }},
        {"ReadProductDetails", product,
         [&details, &product](const QString& cut) {
             // The cut text is passed both as the page and as the variations page, as the whole
             // page was.
             const ProductDetailsContent c = ReadProductDetails(ProductFieldList(), cut, cut);
             // The block is the page's text; cut before its inner div closes, it still holds that div.
             EXPECT_TRUE(c.descriptionHtml == notGivenText || product.contains(c.descriptionHtml))
                 << c.descriptionHtml.toStdString();
             expectEach(c.descriptionPictures, details.descriptionPictures);
             // Whatever is cut, the first variation line must still parse as a number.
             bool number = false;
             c.variationLines.value(0).toLongLong(&number);
             EXPECT_TRUE(number) << c.variationLines.value(0).toStdString();
             // Each property shown is one of the whole page's, with some of its values.
             for (qsizetype i = 1; i < c.variationLines.size(); ++i) {
                 // Property i of the cut is compared with property i of the whole, so properties
                 // must come out in page order.
                 const VariationSlot slot = VariationSlotOf(c.variationLines[i]);
                 const VariationSlot whole = VariationSlotOf(details.variationLines.value(i));
                 EXPECT_EQ(slot.name, whole.name);
                 if (!slot.values.isEmpty()) {
                     expectEach(slot.values.split(QLatin1Char(',')), whole.values.split(QLatin1Char(',')));
                 }
             }
         }},
    };
    ReadEveryCut(rows);
}

TEST(EveryCut, EveryCutOfAFileLoadsAsFarAsItGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GridModel links;
    SetLinksGrid(links, QStringLiteral("Shopify Product Link"));
    // Row 1 has a link and a second cell with an accented letter and an emoji. setRowCount(3) adds
    // a row 2 whose link holds a comma, so cuts fall inside multi-byte characters and around an
    // escaped cell.
    links.setCell(0, 1, QStringLiteral("https://a/1.html"));
    links.setCell(1, 1, QStringLiteral("https://s/products/caf\u00e9-\U0001F600"));
    links.setRowCount(3);
    links.setCell(0, 2, QStringLiteral("https://a/2,3.html"));
    const QString project = dir.filePath(QStringLiteral("links.psri"));
    ASSERT_EQ(SaveLinksProject(links, project), QString());
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray projectBytes = saved.readAll();
    saved.close();

    const QStringList listed = {QStringLiteral("https://a/item/1.html"),
                                QStringLiteral("https://a/item/caf\u00e9.html"),
                                QStringLiteral("https://a/item/\U0001F600.html")};
    const QByteArray listBytes = LinkListBytes(listed.join(QLatin1Char('\n')));
    // The list round-trips whole before any cut is tried.
    ASSERT_EQ(LinkListLines(listBytes), listed);

    const QString cutPath = dir.filePath(QStringLiteral("cut.psri"));
    const std::vector<Row<QByteArray>> rows = {
        {"LoadLinksProject", projectBytes,
         [&](const QByteArray& cut) {
             // Every cut is written over the same file, so each load sees only the current prefix.
             QFile file(cutPath);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(cut);
             file.close();
             GridModel scratch;
             const QString error = LoadLinksProject(scratch, cutPath);
             if (!error.isEmpty()) {
                 // The only error a cut may give is the no-data error for the file.
                 EXPECT_EQ(error, GridTextFile::noDataError(cutPath));
                 return;
             }
             for (int row = 1; row < scratch.rowCount(); ++row) {
                 for (int col = 0; col < 2; ++col) {
                     const QString want = links.cell(col, row);
                     const QString got = scratch.cell(col, row);
                     // A cut inside a cell can end in its escaped form, so each cell must start
                     // either the wanted text or its escaped text.
                     EXPECT_TRUE(want.startsWith(got) || GridTextFile::escape(want).startsWith(got))
                         << col << "," << row << ": " << got.toStdString();
                 }
             }
             // The whole file must load back every row and both cells exactly.
             if (cut.size() == projectBytes.size()) {
                 ASSERT_EQ(scratch.rowCount(), links.rowCount());
                 for (int row = 1; row < links.rowCount(); ++row) {
                     EXPECT_EQ(scratch.cell(0, row), links.cell(0, row));
                     EXPECT_EQ(scratch.cell(1, row), links.cell(1, row));
                 }
             }
         }},
        {"LinkListLines", listBytes,
         [&listed](const QByteArray& cut) {
             // Lines before the last must be whole; only the last may be cut short.
             const QStringList got = LinkListLines(cut);
             ASSERT_LE(got.size(), listed.size());
             for (qsizetype i = 0; i < got.size(); ++i) {
                 // A cut inside a character ends the last line with the replacement character.
                 QString line = got[i];
                 if (i + 1 == got.size() && line.endsWith(QChar::ReplacementCharacter))
                     line.chop(1);
                 ExpectPrefix(line, listed[i]);
                 if (i + 1 < got.size()) {
                     EXPECT_EQ(got[i], listed[i]);
                 }
             }
         }},
    };
    ReadEveryCut(rows);
}
