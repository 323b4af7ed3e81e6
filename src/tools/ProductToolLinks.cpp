/*
 * Checks and normalises product links, takes product ids from them for the details window and the
 * batch downloader, and reduces outside text to file-name characters.
 */
#include "tools/ProductToolLinks.h"

#include "base/web/LinkHelpers.h"
#include "platform/core/WebAddress.h"

bool IsProductToolLink(const QString& link)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The "aliexpress." check runs first; IsMarketplaceLink gets the trimmed link only when that
    // check fails.
    return trimmed.contains(QLatin1String("aliexpress."), Qt::CaseInsensitive) || IsMarketplaceLink(trimmed);
}

QString ProductToolLink(const QString& link)
{
    QString fixed = FixAliexpressLink(link);
    const qsizetype query = fixed.indexOf(QLatin1Char('?'));
    if (query >= 0)
        fixed.truncate(query);
    return fixed;
}

QString DetailsProductId(const QString& link)
{
    QString rest = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        rest.truncate(dot);
    return rest;
}

QString BatchProductId(const QString& link)
{
    // The first ".html" decides, wherever it stands: ".../item/42.html" gives "42".
    const qsizetype html = link.indexOf(QLatin1String(".html"), 0, Qt::CaseInsensitive);
    if (html < 0)
        return {};
    const QString before = link.left(html);
    return before.mid(before.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
}

QString SafeFileNamePart(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Only ASCII characters pass, so Unicode letters and digits are dropped along with "/", "."
    // and blanks.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
            u == u'_')
            safe.append(c);
    }
    return safe;
}

bool IsFetchableAddress(const QString& url)
{
    return !WebAddress(url).isEmpty();
}
