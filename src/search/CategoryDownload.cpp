#include "search/CategoryDownload.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "platform/core/Hosts.h"
#include "search/MarkerText.h"

#include <QRegularExpression>

namespace {
// Position of part in text with A-Z case ignored, -1 when absent.
qsizetype findNoCase(const QString& text, const QString& part)
{
    return LowerAscii(text).indexOf(part);
}

// The link of a text positioned just after an "href": the first quoted value, cut at "?", with
// "https:" in front of a scheme-relative "//" link.
QString readLink(MarkerText t)
{
    QString link = TrimLowAscii(t.cutThrough(u"\"").keepBefore(u"\"").text());
    if (link.contains(QLatin1Char('?')))
        link = TrimLowAscii(link.left(link.indexOf(QLatin1Char('?'))));
    if (link.startsWith(QStringLiteral("//")))
        link.prepend(QStringLiteral("https:"));
    return link;
}

// Reads the id from the next "/category/<id>/" and the name from the next ">" to "<", leaving text
// after the name's ">".
void readIdAndName(MarkerText& text, QString* id, QString* name)
{
    text.cutThrough(u"/category/").cutThrough(u"/");
    MarkerText idText = text;
    *id = TrimLowAscii(idText.keepBefore(u"/").text());
    text.cutThrough(u">");
    MarkerText nameText = text;
    *name = ReplaceHTMLHex2(TrimLowAscii(nameText.keepBefore(u"<").text()));
}

QString hiddenLine(const QString& name, const QString& id, const QString& link)
{
    return name + QStringLiteral("<Z>") + id + QStringLiteral("</Z><Z>") + link + QStringLiteral("</Z>");
}

// The category block, read by markers (A-Z case ignored, as the markers hold no other letter that
// lowers differently). The marks are listed once rather than searched for each category.
MarkerText categoryBlock(const QString& pageSource)
{
    MarkerText src(CategoryPageBlock(pageSource));
    src.index({u"big-title", u"<a", u"href", u"/category/", u"\"", u"/", u">", u"<", u"<div"}, u"div");
    return src;
}

// Moves src past the next "big-title" and gives that top-level category's text from just after
// the "href" of its link. A category ends where the next one begins: one left open (a link or
// name without its end) reads nothing of the categories after it.
MarkerText nextTopCategory(MarkerText& src)
{
    src.cutThrough(u"big-title");
    MarkerText category = src;
    category.endBefore(u"big-title");
    category.cutThrough(u"<a").cutThrough(u"href");
    return category;
}
} // namespace

QString AllCategoriesPageAddress()
{
    return Hosts::value(Hosts::Desktop) + QStringLiteral("/all-wholesale-products.html");
}

QString CategoryPageBlock(const QString& src)
{
    QString block = src;
    block.remove(0, findNoCase(block, QStringLiteral("class=\"cg-main\"")) + 1);
    return ParseITags(QStringLiteral("<div ") + block, QStringLiteral("div"));
}

QString CategoryPageProblem(const QString& pageSource)
{
    if (findNoCase(pageSource, QStringLiteral("class=\"cg-main\"")) >= 0)
        return {};
    if (pageSource.trimmed().isEmpty())
        return QStringLiteral("an empty page");
    if (IsLoginWallPage(pageSource))
        return QStringLiteral("the marketplace asked for a verification");
    return QStringLiteral("no category list in the page");
}

CategoryDownloadResult DownloadCategories(const QString& pageSource, bool mainOnly)
{
    CategoryDownloadResult result;
    result.problem = CategoryPageProblem(pageSource);
    if (!result.problem.isEmpty())
        return result;
    return mainOnly ? ParseMainCategories(pageSource) : ParseAllCategories(pageSource);
}

QString CategoryDownloadStatus(const CategoryDownloadResult& result)
{
    if (!result.problem.isEmpty())
        return QStringLiteral("The category page could not be read (%1)").arg(result.problem);
    return QStringLiteral("Total: ") + QString::number(result.count);
}

CategoryDownloadResult ParseAllCategories(const QString& pageSource)
{
    CategoryDownloadResult result;
    result.lines << QStringLiteral("All");
    MarkerText src = categoryBlock(pageSource);
    while (src.contains(u"big-title")) {
        MarkerText category = nextTopCategory(src);
        const QString link = readLink(category);
        QString id;
        QString name;
        readIdAndName(category, &id, &name);
        result.lines << hiddenLine(name, id, link);
        ++result.count;

        // The category's sub-category block; each sub-category ends where the next one begins.
        MarkerText sub = category.element(u"div");
        while (sub.tryCutThrough(u"<a")) {
            MarkerText one = sub;
            one.endBefore(u"<a").cutThrough(u"href");
            const QString subLink = readLink(one);
            QString subId;
            QString subName;
            readIdAndName(one, &subId, &subName);
            result.lines << QLatin1Char('\t') + hiddenLine(subName, subId, subLink);
            ++result.count;
        }
    }
    return result;
}

CategoryDownloadResult ParseMainCategories(const QString& pageSource)
{
    CategoryDownloadResult result;
    result.lines << QStringLiteral("All");
    MarkerText src = categoryBlock(pageSource);
    while (src.contains(u"big-title")) {
        MarkerText category = nextTopCategory(src);
        const QString link = readLink(category);
        category.cutThrough(u">");
        const QString name = ReplaceHTMLHex2(TrimLowAscii(category.keepBefore(u"<").text()));
        result.lines << name + QLatin1Char('|') + link;
        ++result.count;
    }
    return result;
}

QString CategoryListFileName(const QDateTime& now, const QLocale& locale)
{
    // The long time format with its time-zone field ("t") left out.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char('_') +
                    locale.toString(now.time(), timeFormat.trimmed());
    // Path separators from the date format would name folders that do not exist.
    for (const QChar c : {QLatin1Char(':'), QLatin1Char('/'), QLatin1Char('\\')})
        stamp.replace(c, QLatin1Char('-'));
    return QStringLiteral("AliExpress Main Categories ") + stamp + QStringLiteral(".txt");
}

QByteArray CategoryListFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}
