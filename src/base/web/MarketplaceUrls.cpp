/*
 * Tells the marketplace's sites apart by address text and builds referers and picture addresses
 * from the Hosts table. holds is the shared test: it finds a configured host anywhere in the
 * lower-cased address. urlHoldsHost, isMarketplaceUrl, isAlibabaUrl and isMobileMarketplaceUrl
 * apply it to one or more Hosts keys. desktopReferer and mobileItemReferer feed the fetchers, and
 * mobileItemReferer relies on mobileFetchProductId to find its id.
 */
#include "base/web/MarketplaceUrls.h"

#include <QUrl>

#include <array>

namespace {
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool holds(const QString& lowerUrl, const QString& host)
{
    if (host.isEmpty())
        return false; // an unset host (no base configured) matches nothing
    const QString needle = host.toLower();
    const bool digitEnd = isDigit(needle.back());
    for (qsizetype at = lowerUrl.indexOf(needle); at >= 0; at = lowerUrl.indexOf(needle, at + 1)) {
        const qsizetype after = at + needle.size();
        if (!digitEnd || after >= lowerUrl.size() || !isDigit(lowerUrl.at(after)))
            return true;
    }
    return false;
}

constexpr std::array kMarketplaceSites{Hosts::Desktop, Hosts::Mobile,  Hosts::MobileBestSeller,
                                       Hosts::H5,      Hosts::Suggest, Hosts::Feedback,
                                       Hosts::Login,   Hosts::Freight};
} // namespace

bool urlHoldsHost(const QString& url, Hosts::Key key)
{
    return holds(url.toLower(), Hosts::hostOf(key));
}

bool isMarketplaceUrl(const QString& url)
{
    const QString lower = url.toLower();
    // Any "aliexpress" in the address counts, even inside a query, before the configured hosts are
    // checked.
    if (lower.contains(QLatin1String("aliexpress")))
        return true;
    for (const Hosts::Key key : kMarketplaceSites)
        if (holds(lower, Hosts::hostOf(key)))
            return true;
    return false;
}

bool isAlibabaUrl(const QString& url)
{
    const QString lower = url.toLower();
    return lower.contains(QLatin1String("alibaba")) || holds(lower, Hosts::hostOf(Hosts::Alibaba));
}

bool isMobileMarketplaceUrl(const QString& url)
{
    return urlHoldsHost(url, Hosts::Mobile) || urlHoldsHost(url, Hosts::MobileBestSeller) ||
           urlHoldsHost(url, Hosts::H5);
}

QString desktopReferer(const QString& url)
{
    // The suggestion service is tested first, because it is also a marketplace address and would
    // otherwise get the referer without "/".
    if (urlHoldsHost(url, Hosts::Suggest))
        return Hosts::value(Hosts::Desktop) + QLatin1Char('/');
    if (isMarketplaceUrl(url))
        return Hosts::value(Hosts::Desktop);
    return {};
}

QString mobileFetchProductId(const QString& url)
{
    // Drop up to and including the "/" that opens "/products/", then up to and including the
    // next "/"; the id runs to the following "/".
    QString rest = url;
    // For example, ".../fetch/products/123/detail" is cut to "products/123/detail", then to
    // "123/detail", giving "123".
    const qsizetype products = rest.indexOf(QLatin1String("/products/"), 0, Qt::CaseInsensitive);
    if (products >= 0)
        rest = rest.mid(products + 1);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    rest = slash >= 0 ? rest.mid(slash + 1) : QString();
    const qsizetype end = rest.indexOf(QLatin1Char('/'));
    return end >= 0 ? rest.left(end) : QString();
}

QString mobileItemReferer(const QString& url)
{
    const Hosts::Key site =
        urlHoldsHost(url, Hosts::MobileBestSeller) ? Hosts::MobileBestSeller : Hosts::Mobile;
    return Hosts::value(site) + QStringLiteral("/item/") + mobileFetchProductId(url) +
           QStringLiteral(".html");
}

QString pictureAddress(const QString& url)
{
    const QString configured = Hosts::value(Hosts::Pictures);
    // With the picture host left at its default there is nothing to redirect, so the address is
    // returned as given.
    if (configured == Hosts::defaultValue(Hosts::Pictures))
        return url;
    const QUrl real(Hosts::defaultValue(Hosts::Pictures));
    QUrl address(url.trimmed());
    if (address.host().compare(real.host(), Qt::CaseInsensitive) != 0)
        return url;
    const QUrl target(configured);
    address.setScheme(target.scheme());
    address.setHost(target.host());
    // A configured base without a port gives -1, which leaves the port unset in the result.
    address.setPort(target.port());
    return address.toString(QUrl::FullyEncoded);
}
