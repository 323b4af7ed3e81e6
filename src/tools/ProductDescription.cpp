#include "tools/ProductDescription.h"

#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"

#include <QSet>

namespace {
const QString kDescriptionMarker = QStringLiteral("id=\"product-description\"");
constexpr int kShownSlots = 3;

// The tag name that starts at `from` (letters and digits), lower-case; "" when none.
QString elementName(const QString& page, qsizetype from)
{
    qsizetype end = from;
    while (end < page.size() && page.at(end).isLetterOrNumber() && page.at(end).unicode() < 128)
        ++end;
    return page.mid(from, end - from).toLower();
}

void appendNew(QStringList& list, QSet<QString>& seen, const QString& url)
{
    if (url.isEmpty() || seen.contains(url))
        return;
    seen.insert(url);
    list.append(url);
}
} // namespace

QString DescriptionHtml(const QString& page)
{
    const qsizetype at = page.indexOf(kDescriptionMarker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return notGivenText;
    // The marker sits in the block's own opening tag: the block is that element, and a search for
    // the next div from the marker alone runs past a block without inner divs into the blocks
    // that follow it (the page's "Related Search").
    const qsizetype open = page.lastIndexOf(QLatin1Char('<'), at);
    const QString tag = open < 0 ? QString() : elementName(page, open + 1);
    if (tag.isEmpty())
        return ParseITags(page.mid(at + 1), QStringLiteral("div"));
    const QString block = ParseITags(page.mid(open), tag);
    // A block whose text sits in a div of its own (the usual rich-text wrapper) gives that div.
    const QString inner = ParseITags(block, QStringLiteral("div"));
    return inner.isEmpty() ? block : inner;
}

QString DescriptionPlainText(const QString& html)
{
    QString text = DeleteTag(html, QStringLiteral("script"), true);
    // Every tag goes, the text between tags stays as it is.
    QString plain;
    plain.reserve(text.size());
    bool inTag = false;
    for (const QChar c : text) {
        if (inTag) {
            if (c == u'>')
                inTag = false;
        } else if (c == u'<') {
            inTag = true;
        } else {
            plain.append(c);
        }
    }
    return myReplace(plain, QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

QStringList DescriptionPictureUrls(const QString& html)
{
    QStringList urls;
    QSet<QString> seen;
    qsizetype from = 0;
    for (;;) {
        const qsizetype img = html.indexOf(QLatin1String("<img"), from, Qt::CaseInsensitive);
        if (img < 0)
            break;
        from = img + 1;
        const qsizetype src = html.indexOf(QLatin1String("src="), from, Qt::CaseInsensitive);
        if (src < 0)
            break;
        const qsizetype open = html.indexOf(QLatin1Char('"'), src + 1);
        if (open < 0)
            break;
        const qsizetype close = html.indexOf(QLatin1Char('"'), open + 1);
        const QString url = (close < 0 ? html.mid(open + 1) : html.mid(open + 1, close - open - 1)).trimmed();
        from = close < 0 ? html.size() : close + 1;
        const bool web = url.contains(QLatin1String("http:"), Qt::CaseInsensitive) ||
                         url.contains(QLatin1String("https:"), Qt::CaseInsensitive);
        if (web && !url.contains(QLatin1String("/img/pb/"), Qt::CaseInsensitive))
            appendNew(urls, seen, url);
    }
    return urls;
}

QStringList ProductPictureUrls(const QString& imagesField)
{
    QStringList urls;
    if (imagesField == notGivenText)
        return urls;
    QSet<QString> seen;
    for (const QString& part : imagesField.split(QLatin1Char('|')))
        appendNew(urls, seen, part.trimmed());
    return urls;
}

QString SwitchValueSeparator(const QString& text)
{
    QString values = text.trimmed();
    if (values.contains(QLatin1Char(',')))
        values.replace(QLatin1Char(','), QLatin1Char('|'));
    else
        values.replace(QLatin1Char('|'), QLatin1Char(','));
    return values;
}

VariationSlot VariationSlotOf(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {line, QString()};
    return {line.left(colon), line.mid(colon + 1).trimmed()};
}

QList<VariationSlot> ShownVariationSlots(const QStringList& variationLines)
{
    QList<VariationSlot> variationSlots;
    for (qsizetype i = 1; i < variationLines.size() && i <= kShownSlots; ++i)
        variationSlots.append(VariationSlotOf(variationLines.at(i)));
    return variationSlots;
}
