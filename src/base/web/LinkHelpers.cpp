/*
 * Finds marketplace product links in free text, moves them onto the configured desktop base, sorts
 * addresses into marketplace and freight hosts, and reads SKU variations from older product pages.
 * findLinks makes two passes over one text: first the marks of the marketplace domain, then bare
 * "/item/" + digits + ".html" paths. Both passes share one HeldLinks set, seeded from the caller's
 * list, so a link is appended once, letter case ignored. The forward-only searchers NextMark and
 * NextDisallowed keep each pass to a single reading of the text. LinkHost feeds IsMarketplaceLink
 * and IsFreightLink, and FixAliexpressLink rewrites a link before shortening it through
 * MakeShortAliexpressLink and DesktopItemLink.
 */
#include "base/web/LinkHelpers.h"

#include "base/desktop/RunReporter.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {
// These are the unreserved and reserved characters of RFC 3986; "%" is not among them, so a link
// with percent-encoding is not taken.
const QString kAllowedLinkChars =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=");

// The longest stretch of text read for one link before ".html".
constexpr qsizetype kMaxLinkChars = 2000;

bool allowedChar(QChar c)
{
    // Any non-ASCII character is turned down before the list is searched.
    return c.unicode() < 128 && kAllowedLinkChars.contains(c);
}

bool allAllowed(const QString& link)
{
    return std::all_of(link.cbegin(), link.cend(), allowedChar);
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isHostChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || isDigit(c) || u == u'-' || u == u'_';
}

// The port is cut at the last ":", so "host:8080" gives "host"; a host without ":" comes back
// unchanged.
QString hostWithoutPort(const QString& host)
{
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

// The next place of a mark at or after a position that only ever grows: a place found is kept
// until the position passes it, and "none left" is final, so a whole pass searches the text once.
class NextMark {
public:
    // Example: with the mark at 10, from(3) searches and finds 10, and from(7) and from(10) return
    // 10 without searching; from(11) searches again, starting at 11.
    NextMark(const QString& text, QLatin1String mark) : m_text(text), m_mark(mark) {}
    qsizetype from(qsizetype pos)
    {
        if (m_found != -1 && m_found < pos)
            m_found = m_text.indexOf(m_mark, pos);
        return m_found;
    }

private:
    const QString& m_text;
    QLatin1String m_mark;
    // -2 means "not searched yet". It is below every position, so the first call always searches,
    // while -1 ("none left") stops all later searches.
    qsizetype m_found = -2;
};

// The same for the next character outside the link characters.
class NextDisallowed {
public:
    explicit NextDisallowed(const QString& text) : m_text(text) {}
    // Same caching as NextMark, but here the search is a character scan for the first character
    // outside kAllowedLinkChars.
    qsizetype from(qsizetype pos)
    {
        if (m_found != -1 && m_found < pos) {
            m_found = -1;
            for (qsizetype i = pos; i < m_text.size(); ++i) {
                if (!allowedChar(m_text[i])) {
                    m_found = i;
                    break;
                }
            }
        }
        return m_found;
    }

private:
    const QString& m_text;
    qsizetype m_found = -2;
};

// The links already held, letter case ignored.
// The domain found at `at` names the host: the marketplace's own or one of its sub-hosts, not a
// host that merely ends or begins with it ("notaliexpress.com", "aliexpress.com.evil.example").
// A port may follow; user info ("aliexpress.com@evil.example") may not.
bool namesMarketplaceHost(const QString& lower, qsizetype at, qsizetype domainSize)
{
    // A host character just before the domain means a longer name ("notaliexpress.com"). "." is
    // not a host character, so sub-hosts such as "m." still pass.
    if (at > 0 && isHostChar(lower[at - 1]))
        return false;
    qsizetype end = at + domainSize;
    // A ":" must be followed by at least one digit, so a domain ending in a bare ":" is refused.
    if (end < lower.size() && lower[end] == u':') {
        const qsizetype port = ++end;
        while (end < lower.size() && isDigit(lower[end]))
            ++end;
        if (end == port)
            return false;
    }
    // Only the end of the text or "/", "?" or "#" may follow, so "@" (user info) and "." (a longer
    // host) are refused.
    return end == lower.size() || lower[end] == u'/' || lower[end] == u'?' || lower[end] == u'#';
}

void findLinks(const QString& text, const RunReporter* reporter, QStringList& links)
{
    const QString lower = LowerAscii(text);
    const QString domain = LowerAscii(Hosts::domain());
    const QString base = Hosts::value(Hosts::Desktop);
    // Seeding from links means links the caller already holds are never appended again. The same
    // set serves both passes, so a link found by both is added once.
    HeldLinks held(links);

    if (reporter) {
        reporter->startProgress(int(lower.count(domain)));
        reporter->processPendingEvents();
    }

    // First pass: links written with the marketplace domain, moved onto the desktop base. The
    // searches ahead only ever move forward, so hostile text (the domain a million times without
    // ".html") costs one reading.
    NextMark nextHtml(lower, QLatin1String(".html"));
    NextMark nextDots(text, QLatin1String("..."));
    NextDisallowed nextDisallowed(text);
    int seen = 0;
    // After each mark the search resumes past the whole domain, so the marks found never overlap.
    for (qsizetype at = lower.indexOf(domain); at >= 0; at = lower.indexOf(domain, at + domain.size())) {
        qsizetype end = -1;
        // The link may reach at most kMaxLinkChars characters from the start of the domain. For
        // example, with at = 100 and ".html" at 1500, end becomes 1505.
        const qsizetype window = std::min(kMaxLinkChars, text.size() - at);
        const qsizetype html = nextHtml.from(at);
        // Without a ".html" in the window, the link runs to the end of the text, but only if that
        // end lies within kMaxLinkChars. Otherwise end stays -1 and the mark is skipped, though it
        // still counts toward progress.
        if (html >= 0 && html + 5 - at <= window)
            end = html + 5;
        else if (text.size() - at <= kMaxLinkChars)
            end = text.size();
        // A character or "..." that rejects the link is seen before the link is built.
        const qsizetype rest = at + domain.size();
        const auto within = [end](qsizetype found) { return found >= 0 && found < end; };
        // Cheap tests come first: the host must be the marketplace's own, and no disallowed
        // character may appear between the domain and end.
        if (end >= 0 && namesMarketplaceHost(lower, at, domain.size()) &&
            !within(nextDisallowed.from(rest))) {
            const qsizetype dots = nextDots.from(rest);
            // A "..." ending at or before end marks a shortened display link, which is refused.
            if (!(dots >= 0 && dots + 3 <= end)) {
                QString link = base + text.mid(rest, end - rest);
                const QString lowerLink = LowerAscii(link);
                const bool productPath = lowerLink.contains(QLatin1String("/item/")) ||
                                         lowerLink.contains(QLatin1String("/product/")) ||
                                         lowerLink.contains(QLatin1String("/i/"));
                // The checks run again over the whole link, so the characters of the base itself
                // must be allowed too.
                if (productPath && !link.contains(QLatin1String("...")) && allAllowed(link)) {
                    const qsizetype query = link.indexOf(QLatin1Char('?'));
                    if (query >= 0)
                        link.truncate(query);
                    link = myReplace(link, QStringLiteral("/i/"), QStringLiteral("/item/"));
                    if (held.add(link))
                        links.append(link);
                }
            }
        }
        // Every mark advances progress, whether it is accepted or not.
        ++seen;
        if (reporter) {
            reporter->setProgress(seen);
            // Events are pumped only every 100 marks, which lets the window repaint without
            // slowing the pass.
            if (seen % 100 == 0)
                reporter->processPendingEvents();
        }
    }

    // Second pass: "/item/" + digits + ".html" anywhere, host or not. The id is read up to its
    // first non-digit, so a stretch of text is read for one "/item/" only.
    const QString item = QStringLiteral("/item/");
    // A fresh searcher is needed because this pass starts again from the beginning of the text.
    NextMark nextIdEnd(lower, QLatin1String(".html"));
    for (qsizetype at = lower.indexOf(item); at >= 0; at = lower.indexOf(item, at + 1)) {
        const qsizetype idStart = at + item.size();
        // With no ".html" left, no later "/item/" can close an id, so the pass ends.
        const qsizetype html = nextIdEnd.from(idStart);
        if (html < 0)
            break;
        qsizetype i = idStart;
        // For "/item/123.html" the digits reach html and the id is "123". For "/item/12a.html" the
        // scan stops at "a", and the path is refused.
        while (i < html && isDigit(text[i]))
            ++i;
        // html > idStart rules out an empty id, as in "/item/.html".
        if (i == html && html > idStart) {
            const QString link = DesktopItemLink(text.mid(idStart, html - idStart));
            if (held.add(link))
                links.append(link);
        }
    }

    if (reporter)
        reporter->finishProgress();
}

// A value of a JSON object by key, letter case ignored, searched through nested objects.
QJsonValue findKey(const QJsonObject& object, const QString& lowerKey)
{
    // Keys of this object are matched first. Only after that are nested objects searched, depth
    // first in key order; arrays are not entered. Undefined means no match anywhere.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (LowerAscii(it.key()) == lowerKey)
            return it.value();
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject()) {
            const QJsonValue v = findKey(it.value().toObject(), lowerKey);
            if (!v.isUndefined())
                return v;
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Property name and value of the SKU element with this id on an older product page.
QString skuPropertyText(const QString& page, const QString& lowerPage, const QString& id)
{
    // The search runs in the lower-cased page, and the same offsets are then used to cut the
    // original page, keeping its letter case.
    const qsizetype at =
        lowerPage.indexOf(QStringLiteral("data-sku-id=\"") + LowerAscii(id) + QLatin1Char('"'));
    if (at < 0)
        return QString();
    const qsizetype tagStart = lowerPage.lastIndexOf(QLatin1Char('<'), at);
    const qsizetype tagEnd = lowerPage.indexOf(QLatin1Char('>'), at);
    // An element whose tag never ends (a page cut short) gives no property.
    if (tagEnd < 0)
        return QString();
    // tag is the whole opening tag of the element carrying the SKU id.
    const QString tag = page.mid(tagStart, tagEnd - tagStart + 1);

    QString value;
    // A title attribute wins. Its value runs from the 7 characters of `title="` up to the next
    // quote.
    const qsizetype title = LowerAscii(tag).indexOf(QLatin1String("title=\""));
    if (title >= 0) {
        const qsizetype valueStart = title + 7;
        value = tag.mid(valueStart, tag.indexOf(QLatin1Char('"'), valueStart) - valueStart);
    } else {
        // Without a title, the element's text up to the next closing tag is taken, with its HTML
        // stripped.
        const qsizetype next = lowerPage.indexOf(QLatin1String("</"), tagEnd);
        if (next < 0)
            return QString(); // its text never ends either
        value = StripHTML(page.mid(tagEnd + 1, next - tagEnd - 1));
    }

    QString name;
    // The name comes from the nearest "<dt" before the element, read to "</dt>" or to the end of
    // the page. A trailing ":" is chopped so the separator is not doubled.
    const qsizetype dt = lowerPage.lastIndexOf(QLatin1String("<dt"), at);
    if (dt >= 0) {
        const qsizetype dtEnd = lowerPage.indexOf(QLatin1String("</dt>"), dt);
        name = TrimLowAscii(StripHTML(page.mid(dt, dtEnd < 0 ? -1 : dtEnd - dt)));
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
    }
    // For example, a dt "Color:" and a title "Red" give "Color:Red|"; without a dt the result is
    // ":Red|".
    return TrimLowAscii(name) + QLatin1Char(':') + TrimLowAscii(ReplaceHTMLCodes(value)) + QLatin1Char('|');
}
} // namespace

QString DesktopItemLink(const QString& productId)
{
    // For example, the id "123" gives base + "/item/123.html".
    return Hosts::value(Hosts::Desktop) + QStringLiteral("/item/") + MyURLEncode(productId) +
           QStringLiteral(".html");
}

QString LinkHost(const QString& link)
{
    QString s = LowerAscii(TrimLowAscii(link));
    // A "://" counts as a scheme only when no "/" comes before it. A "://" inside a path or query
    // therefore leaves the text as it is.
    const qsizetype scheme = s.indexOf(QLatin1String("://"));
    if (s.startsWith(QLatin1String("//")))
        s.remove(0, 2);
    else if (scheme >= 0 && scheme < s.indexOf(QLatin1Char('/')) + 1)
        s.remove(0, scheme + 3);
    qsizetype end = 0;
    while (end < s.size() && s[end] != QLatin1Char('/') && s[end] != QLatin1Char('?') &&
           s[end] != QLatin1Char('#'))
        ++end;
    const QString host = s.left(end);
    // Only a-z, digits, ".", "-" and ":" may appear. Any other character, such as "@", "_" or a
    // space, gives "".
    const bool plain = !host.isEmpty() && std::all_of(host.cbegin(), host.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u':';
    });
    return plain ? host : QString();
}

bool IsMarketplaceLink(const QString& text)
{
    const QString trimmed = LowerAscii(TrimLowAscii(text));
    const qsizetype scheme = trimmed.indexOf(QLatin1String("://"));
    if (scheme >= 0 && scheme < trimmed.indexOf(QLatin1Char('/')) + 1) {
        const QString name = trimmed.left(scheme);
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return false;
    }
    const QString host = LinkHost(trimmed);
    if (host.isEmpty())
        return false;
    const QString domain = LowerAscii(Hosts::domain());
    const QString bare = hostWithoutPort(host);
    // The port is ignored here: the domain itself, or any host ending in "." + domain, matches.
    if (bare == domain || bare.endsWith(QLatin1Char('.') + domain))
        return true;
    static const Hosts::Key kMarketplaceHosts[] = {Hosts::Desktop, Hosts::Mobile,  Hosts::MobileBestSeller,
                                                   Hosts::H5,      Hosts::Suggest, Hosts::Feedback,
                                                   Hosts::Login,   Hosts::Freight};
    // Configured hosts must equal the host exactly, port included, and unset (empty) entries are
    // skipped.
    for (const Hosts::Key key : kMarketplaceHosts) {
        const QString configured = LowerAscii(Hosts::hostOf(key));
        if (!configured.isEmpty() && host == configured)
            return true;
    }
    return false;
}

bool IsFreightLink(const QString& link)
{
    const QString host = LinkHost(link);
    if (host.isEmpty())
        return false;
    // "freight." + domain matches whatever the port.
    if (hostWithoutPort(host) == QStringLiteral("freight.") + LowerAscii(Hosts::domain()))
        return true;
    const QString freight = LowerAscii(Hosts::hostOf(Hosts::Freight));
    // Otherwise, when both hosts are configured alike, every desktop link would count as freight.
    return host == freight && freight != LowerAscii(Hosts::hostOf(Hosts::Desktop));
}

QString MakeShortAliexpressLink(const QString& link)
{
    QString s = link;
    // Only a link with a query is trimmed; the query is cut before the last path segment is read.
    const qsizetype query = s.indexOf(QLatin1Char('?'));
    if (query >= 0)
        s = TrimLowAscii(s.left(query));
    QString id = s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
    // A last segment without "." gives no id.
    const qsizetype dot = id.indexOf(QLatin1Char('.'));
    id.truncate(dot < 0 ? 0 : dot);
    return DesktopItemLink(TrimLowAscii(id));
}

QString FixAliexpressLink(const QString& link)
{
    QString s = link;
    // A store-product link is moved onto "/item/", and its id is the text after the first "_" of
    // the last segment, with ".html" cut. For example, ".../store/product/Name_123.html" becomes
    // ".../item/123.html".
    if (LowerAscii(s).contains(QLatin1String("/store/product/"))) {
        s = myReplace(s, QStringLiteral("/store/product/"), QStringLiteral("/item/"));
        const qsizetype slash = s.lastIndexOf(QLatin1Char('/'));
        QString segment = s.mid(slash + 1);
        const qsizetype html = LowerAscii(segment).indexOf(QLatin1String(".html"));
        if (html >= 0)
            segment.truncate(html);
        const qsizetype underscore = segment.indexOf(QLatin1Char('_'));
        if (underscore >= 0)
            s = s.left(slash + 1) + segment.mid(underscore + 1) + QStringLiteral(".html");
    }
    // A freight link keeps its rewritten form and is not shortened to an item link.
    if (IsFreightLink(s))
        return s;
    return MakeShortAliexpressLink(s);
}

void ExtractAliexpressLinks(const QString& text, const RunReporter& reporter, QStringList& links)
{
    // The reporter is passed on, so progress is shown and events are pumped during the passes.
    findLinks(text, &reporter, links);
}

void ExtractAliexpressLinks3(const QString& text, QStringList& links)
{
    // This variant shows no progress and pumps no events.
    findLinks(text, nullptr, links);
}

void GetVariationsST(const QString& page, QStringList& list)
{
    // The list is cleared first, so a page without skuProducts leaves it empty.
    list.clear();
    const QString lowerPage = LowerAscii(page);
    const qsizetype at = lowerPage.indexOf(QLatin1String("var skuproducts"));
    if (at < 0)
        return;
    const QString array = ParseCustom(page.mid(at), QStringLiteral("["), QStringLiteral("]"));
    // The array is wrapped in brackets again before parsing. JSON that does not parse gives a null
    // document, whose array is empty, so the list stays empty.
    const QJsonDocument doc = QJsonDocument::fromJson((QLatin1Char('[') + array + QLatin1Char(']')).toUtf8());
    const QJsonArray skus = doc.array();
    for (const QJsonValue& entry : skus) {
        const QJsonObject sku = entry.toObject();
        // Keys are matched without regard to case and may sit in nested objects. A SKU whose
        // quantity reads "0" is out of stock and skipped.
        if (JsonValueText(findKey(sku, QStringLiteral("availquantity"))) == QLatin1String("0"))
            continue;
        QString line;
        const QStringList ids = JsonValueText(findKey(sku, QStringLiteral("skupropids")))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            line += skuPropertyText(page, lowerPage, TrimLowAscii(id));
        // The price is passed through CleanText with "decimal", then closed with "|".
        line +=
            CleanText(JsonValueText(findKey(sku, QStringLiteral("skucalprice"))), QStringLiteral("decimal")) +
            QLatin1Char('|');
        list.append(line);
    }
    // The sort ignores case and is stable, so lines that compare equal keep their page order.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QString MyGetKey(const QString& key, const QString& record)
{
    // The key counts only at the record's start or right after a "|", followed by ":", so
    // "pBrand" is never read out of "pTopBrand". A key the record lacks gives "".
    if (key.isEmpty())
        return QString();
    const QString trimmed = TrimLowAscii(record);
    const QString pair = key + QLatin1Char(':');
    // Matching is case-sensitive. For the key "pBrand", "pBrand: Acme |pTopBrand:X" gives "Acme",
    // and "pTopBrand:X" alone gives "".
    qsizetype at = trimmed.startsWith(pair) ? 0 : -1;
    if (at < 0) {
        const qsizetype bar = trimmed.indexOf(QLatin1Char('|') + pair);
        if (bar < 0)
            return QString();
        at = bar + 1;
    }
    const qsizetype from = at + pair.size();
    // The value runs to the next "|", or to the end of the record when none follows.
    const qsizetype end = trimmed.indexOf(QLatin1Char('|'), from);
    return TrimLowAscii(trimmed.mid(from, end < 0 ? -1 : end - from));
}

HeldLinks::HeldLinks(const QStringList& held)
{
    m_keys.reserve(held.size());
    for (const QString& link : held)
        m_keys.insert(link.toCaseFolded());
}

bool HeldLinks::add(const QString& link)
{
    // The set only grows when the case-folded link is new, so a change in its size shows the add
    // took place.
    const qsizetype before = m_keys.size();
    m_keys.insert(link.toCaseFolded());
    return m_keys.size() != before;
}
