/*
 * Tests ParseAllCategories and ParseMainCategories against StepByStep, a reader that performs each
 * search-and-cut step openly on a copy of the page's category block. Three thousand pages from a
 * fixed seed must read the same both ways. A second test bounds the output size on a hostile page
 * and on pages of random broken pieces, so a category left open cannot make the lines grow past
 * what the page holds.
 */
#include "search/CategoryDownload.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"

#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"
#include "support/RandomPieces.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// The category lists as the steps read them, on a copy of the block cut as it goes.
struct StepByStep {
    // Only the text is lowered, so parts must be given in lower case; this is what makes
    // "BIG-TITLE" and "<A HREF" match.
    static qsizetype find(const QString& text, const QString& part) { return LowerAscii(text).indexOf(part); }
    // Removes up to and including the first character of the part. When the part is missing, find
    // gives -1 and nothing is removed.
    static void cutTo(QString& text, const QString& part) { text.remove(0, find(text, part) + 1); }
    // A missing character likewise removes nothing.
    static void cutThrough(QString& text, QChar c) { text.remove(0, text.indexOf(c) + 1); }
    static QString before(const QString& text, QChar c)
    {
        const qsizetype at = text.indexOf(c);
        // A missing character gives an empty text, not the whole rest.
        return at < 0 ? QString() : text.left(at);
    }
    static QString link(QString t)
    {
        cutThrough(t, QLatin1Char('"'));
        QString link = TrimLowAscii(before(t, QLatin1Char('"')));
        if (link.contains(QLatin1Char('?')))
            link = TrimLowAscii(before(link, QLatin1Char('?')));
        if (link.startsWith(QStringLiteral("//")))
            link.prepend(QStringLiteral("https:"));
        return link;
    }
    // The id is the segment after "/category/", and the name is the text between the next ">" and
    // "<" with entities replaced. The result is name + "<Z>" + id, so
    // "/category/7/sub.html\">Sub</a>" gives "Sub<Z>7".
    static QString idAndName(QString& text)
    {
        cutTo(text, QStringLiteral("/category/"));
        cutThrough(text, QLatin1Char('/'));
        const QString id = TrimLowAscii(before(text, QLatin1Char('/')));
        cutThrough(text, QLatin1Char('>'));
        return ReplaceHTMLHex2(TrimLowAscii(before(text, QLatin1Char('<')))) + QStringLiteral("<Z>") + id;
    }
    // Moves past the next title to its anchor's href, so link() finds the quoted address next.
    static void nextTop(QString& src)
    {
        cutTo(src, QStringLiteral("big-title"));
        cutTo(src, QStringLiteral("<a"));
        cutTo(src, QStringLiteral("href"));
    }
    // Gives "All" and then "name<Z>id</Z><Z>link</Z>" per top category, each followed by its
    // sub-categories with a leading tab.
    static QStringList all(const QString& page)
    {
        QStringList lines{QStringLiteral("All")};
        QString src = CategoryPageBlock(page);
        while (find(src, QStringLiteral("big-title")) >= 0) {
            nextTop(src);
            const QString l = link(src);
            lines << idAndName(src) + QStringLiteral("</Z><Z>") + l + QStringLiteral("</Z>");
            // Sub-categories are searched only in what ParseITags gives for "div" from where the
            // top link was read.
            QString sub = ParseITags(src, QStringLiteral("div"));
            while (find(sub, QStringLiteral("<a")) >= 0) {
                cutTo(sub, QStringLiteral("<a"));
                cutTo(sub, QStringLiteral("href"));
                const QString subLink = link(sub);
                lines << QLatin1Char('\t') + idAndName(sub) + QStringLiteral("</Z><Z>") + subLink +
                             QStringLiteral("</Z>");
            }
        }
        return lines;
    }
    // Gives "All" and then "name|link" per top category, with no ids and no sub-categories.
    static QStringList main(const QString& page)
    {
        QStringList lines{QStringLiteral("All")};
        QString src = CategoryPageBlock(page);
        while (find(src, QStringLiteral("big-title")) >= 0) {
            nextTop(src);
            const QString l = link(src);
            cutThrough(src, QLatin1Char('>'));
            lines << ReplaceHTMLHex2(TrimLowAscii(before(src, QLatin1Char('<')))) + QLatin1Char('|') + l;
        }
        return lines;
    }
};
} // namespace

// Generated category pages: every category with its link, its name and its sub-category block,
// the blocks nested or empty, links and names in the forms pages use, read as the steps read them.
namespace {
// Builds a random category page with mixed-case titles and anchors, protocol-relative, relative
// and padded links, and names with entities, spaces, a slash or nothing. Sub blocks sometimes hold
// a nested div.
QString generatedPage(std::mt19937& random)
{
    RandomPieces draw(random);
    const QString links[] = {QStringLiteral("//h.test/category/12/top.html?x=1"),
                             QStringLiteral("/category/7/sub.html"),
                             QStringLiteral(" https://h.test/category/3/a ")};
    const QString names[] = {QStringLiteral("Top &amp; 1"), QStringLiteral(" Sub "),
                             QStringLiteral("A&#39;s"), QString(), QStringLiteral("x/y")};
    const QString anchors[] = {QStringLiteral("<a href=\""), QStringLiteral("<A HREF=\""),
                               QStringLiteral("<a class=\"l\" href=\"")};
    const auto link = [&] {
        return draw.pick(anchors) + draw.pick(links) + QStringLiteral("\">") + draw.pick(names) +
               QStringLiteral("</a>");
    };
    const auto sub = [&] {
        QString block = QStringLiteral("<div class=\"sub\">") + draw.some(3, [&] {
            return QStringLiteral("<li>") + link() + QStringLiteral("</li>");
        });
        if (draw.upTo(2) == 0)
            block += QStringLiteral("<div class=\"in\">") + draw.some(3, link) + QStringLiteral("</div>");
        return block + draw.some(2, link) + QStringLiteral("</div>");
    };
    const QString titles[] = {QStringLiteral("big-title"), QStringLiteral("BIG-TITLE a1")};
    const auto top = [&] {
        return QStringLiteral("<div class=\"item\"><h3 class=\"") + draw.pick(titles) +
               QStringLiteral("\"><span></span>") + link() + QStringLiteral("</h3>") + sub() +
               QStringLiteral("</div>");
    };
    return QStringLiteral("<div class=\"cg-main\">") + draw.some(6, top) + QStringLiteral("</div>");
}
} // namespace

TEST(CategoryDownloadReading, ReadsAsTheStepsOnGeneratedPages)
{
    // A fixed seed makes every failing page come back on the next run.
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        const QString page = generatedPage(random);
        SCOPED_TRACE(page.toStdString());
        const CategoryDownloadResult all = ParseAllCategories(page);
        const QStringList expected = StepByStep::all(page);
        ASSERT_EQ(all.lines, expected);
        // The count leaves out the "All" line.
        EXPECT_EQ(all.count, expected.size() - 1);
        ASSERT_EQ(ParseMainCategories(page).lines, StepByStep::main(page));
    }
}

// Many categories left open before one far-off name: each ends where the next begins, so the
// lines are no larger than the page, on the hostile page and on pages of broken pieces.
TEST(CategoryDownloadReading, OpenCategoriesGiveNoMoreThanThePageHolds)
{
    // The total number of characters over all lines.
    const auto size = [](const QStringList& lines) { return lines.join(QString()).size(); };
    // 8 << 10 is 8192.
    const QString hostile = OpenItemShapes::categoryPageOneFarLink(8 << 10);
    const CategoryDownloadResult read = ParseAllCategories(hostile);
    EXPECT_GT(read.count, 100);
    // Per category, the marks "<Z>", "</Z><Z>" and "</Z>" add 14 characters and the tab one more,
    // which fits within 16. The main lines add only "|", which fits within 2.
    EXPECT_LE(size(read.lines), hostile.size() + 16 * read.count);
    EXPECT_LE(size(ParseMainCategories(hostile).lines), hostile.size() + 2 * read.count);

    const QString pieces[] = {QStringLiteral("<h3 class=\"BIG-TITLE\">"),
                              QStringLiteral("<a href=\"//h.test/category/12/top.html?x=1\">Top &amp; 1</a>"),
                              QStringLiteral("<a href=\"/category/7/sub.html\">Sub</a>"),
                              QStringLiteral("<div class=\"sub\">"),
                              QStringLiteral("</div>"),
                              QStringLiteral("<A HREF="),
                              QStringLiteral("\""),
                              QStringLiteral("/"),
                              QStringLiteral(">"),
                              QStringLiteral("<"),
                              QStringLiteral(" "),
                              QStringLiteral("</h3>")};
    // The same seed gives the same sequence of piece pages on every run.
    std::mt19937 random(44);
    RandomPieces draw(random);
    for (int round = 0; round < 3000; ++round) {
        QString page = QStringLiteral("<div class=\"cg-main\">");
        page += draw.some(60, [&] { return draw.pick(pieces); });
        const CategoryDownloadResult all = ParseAllCategories(page);
        // Name, id and link each at most the category's own text, then the line's marks.
        ASSERT_LE(size(all.lines), 6 * page.size() + 16 * all.count + 3) << page.toStdString();
    }
}
