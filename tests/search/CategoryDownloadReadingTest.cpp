#include "search/CategoryDownload.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// The category lists as the steps read them, on a copy of the block cut as it goes.
struct StepByStep {
    static qsizetype find(const QString& text, const QString& part) { return LowerAscii(text).indexOf(part); }
    static void cutTo(QString& text, const QString& part) { text.remove(0, find(text, part) + 1); }
    static void cutThrough(QString& text, QChar c) { text.remove(0, text.indexOf(c) + 1); }
    static QString before(const QString& text, QChar c)
    {
        const qsizetype at = text.indexOf(c);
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
    static QString idAndName(QString& text)
    {
        cutTo(text, QStringLiteral("/category/"));
        cutThrough(text, QLatin1Char('/'));
        const QString id = TrimLowAscii(before(text, QLatin1Char('/')));
        cutThrough(text, QLatin1Char('>'));
        return ReplaceHTMLHex2(TrimLowAscii(before(text, QLatin1Char('<')))) + QStringLiteral("<Z>") + id;
    }
    static void nextTop(QString& src)
    {
        cutTo(src, QStringLiteral("big-title"));
        cutTo(src, QStringLiteral("<a"));
        cutTo(src, QStringLiteral("href"));
    }
    static QStringList all(const QString& page)
    {
        QStringList lines{QStringLiteral("All")};
        QString src = CategoryPageBlock(page);
        while (find(src, QStringLiteral("big-title")) >= 0) {
            nextTop(src);
            const QString l = link(src);
            lines << idAndName(src) + QStringLiteral("</Z><Z>") + l + QStringLiteral("</Z>");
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

// Generated category pages, blocks closed, left open or nested in any order, read as the steps
// read them.
TEST(CategoryDownloadReading, ReadsAsTheStepsOnGeneratedPages)
{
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
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        QString page = QStringLiteral("<div class=\"cg-main\">");
        for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n)
            page += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        SCOPED_TRACE(page.toStdString());
        const CategoryDownloadResult all = ParseAllCategories(page);
        const QStringList expected = StepByStep::all(page);
        ASSERT_EQ(all.lines, expected);
        EXPECT_EQ(all.count, expected.size() - 1);
        ASSERT_EQ(ParseMainCategories(page).lines, StepByStep::main(page));
    }
}
