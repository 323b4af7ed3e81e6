#include "search/CategoryDownload.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"

#include <QRegularExpression>

namespace {
// Position of part in text with A-Z case ignored, -1 when absent.
qsizetype findNoCase(const QString& text, const QString& part)
{
    return LowerAscii(text).indexOf(part);
}

// Deletes text up to and including the first character of part (nothing when part is absent).
void cutToFirstCharOf(QString& text, const QString& part)
{
    text.remove(0, findNoCase(text, part) + 1);
}

// Deletes text up to and including the next c (nothing when absent).
void cutThrough(QString& text, QChar c)
{
    text.remove(0, text.indexOf(c) + 1);
}

// The text before the next c; "" when there is none.
QString before(const QString& text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    return at < 0 ? QString() : text.left(at);
}

// The link of a text positioned just after an "href": the first quoted value, cut at "?", with
// "https:" in front of a scheme-relative "//" link.
QString readLink(QString t)
{
    cutThrough(t, QLatin1Char('"'));
    QString link = TrimLowAscii(before(t, QLatin1Char('"')));
    if (link.contains(QLatin1Char('?')))
        link = TrimLowAscii(before(link, QLatin1Char('?')));
    if (link.startsWith(QStringLiteral("//")))
        link.prepend(QStringLiteral("https:"));
    return link;
}

// Reads the id from the next "/category/<id>/" and the name from the next ">" to "<", leaving text
// after the name's ">".
void readIdAndName(QString& text, QString* id, QString* name)
{
    const qsizetype category = findNoCase(text, QStringLiteral("/category/"));
    text.remove(0, category + 1);
    cutThrough(text, QLatin1Char('/'));
    *id = TrimLowAscii(before(text, QLatin1Char('/')));
    cutThrough(text, QLatin1Char('>'));
    *name = ReplaceHTMLHex2(TrimLowAscii(before(text, QLatin1Char('<'))));
}

QString hiddenLine(const QString& name, const QString& id, const QString& link)
{
    return name + QStringLiteral("<Z>") + id + QStringLiteral("</Z><Z>") + link + QStringLiteral("</Z>");
}

const QString kBigTitle = QStringLiteral("big-title");
const QString kAnchor = QStringLiteral("<a");
const QString kHref = QStringLiteral("href");

// Moves src to just after the "href" of the next top-level category's link.
void cutToNextTopLink(QString& src)
{
    cutToFirstCharOf(src, kBigTitle);
    cutToFirstCharOf(src, kAnchor);
    cutToFirstCharOf(src, kHref);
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

CategoryDownloadResult ParseAllCategories(const QString& pageSource)
{
    CategoryDownloadResult result;
    result.lines << QStringLiteral("All");
    QString src = CategoryPageBlock(pageSource);
    while (findNoCase(src, kBigTitle) >= 0) {
        cutToNextTopLink(src);
        const QString link = readLink(src);
        QString id;
        QString name;
        readIdAndName(src, &id, &name);
        result.lines << hiddenLine(name, id, link);
        ++result.count;

        // The category's sub-category block; src keeps it, and the next "big-title" lies past it.
        QString sub = ParseITags(src, QStringLiteral("div"));
        while (findNoCase(sub, kAnchor) >= 0) {
            cutToFirstCharOf(sub, kAnchor);
            cutToFirstCharOf(sub, kHref);
            const QString subLink = readLink(sub);
            QString subId;
            QString subName;
            readIdAndName(sub, &subId, &subName);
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
    QString src = CategoryPageBlock(pageSource);
    while (findNoCase(src, kBigTitle) >= 0) {
        cutToNextTopLink(src);
        const QString link = readLink(src);
        cutThrough(src, QLatin1Char('>'));
        const QString name = ReplaceHTMLHex2(TrimLowAscii(before(src, QLatin1Char('<'))));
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
