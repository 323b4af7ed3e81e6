/*
 * Fetches pages and API answers over HTTP, each call with its own HttpClient that lives only for
 * that call. Every client gets the timeouts and redirect cap first, then a random user agent, a
 * Referer and the headers of the site it targets, and sends one GET or POST. A failure either
 * yields empty text, is written as "class: message" to an optional error string, goes to a
 * FetchFailureReport callback, or in MyGetContents returns "ERROR" and may stop the run. Each
 * overload taking a Result only assigns the result of the one returning QString.
 */
#include "base/web/PageFetchers.h"

#include "base/desktop/RunControl.h"
#include "base/web/MarketplaceUrls.h"
#include "base/web/UserAgents.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "platform/core/HttpResponse.h"

namespace {
// Announced by the fetchers that decode compressed answers, in this order.
constexpr char kDecodedCodings[] = "deflate, gzip, identity";
constexpr char kSearchAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,"
                                 "image/apng,*/*;q=0.8,application/signed-exchange;v=b3;q=0.9";
constexpr char kLanguage[] = "en-US,en;q=0.9";

QByteArray bytes(const QString& text)
{
    return text.toUtf8();
}

void configure(HttpClient& client, const FetchTimeouts& timeouts)
{
    timeouts.applyTo(client);
    client.setMaxRedirects(HttpClient::DefaultMaxRedirects);
}

void setReferer(HttpClient& client, const QString& referer)
{
    // An empty referer sends no Referer header at all, rather than an empty one.
    if (referer.isEmpty())
        client.removeHeader("Referer");
    else
        client.setHeader("Referer", bytes(referer));
}

// Accept-Language, Connection and Cache-Control of the mobile and search-engine requests.
void setBrowserBasics(HttpClient& client)
{
    client.setHeader("Accept-Language", kLanguage);
    client.setHeader("Connection", "keep-alive");
    client.setHeader("Cache-Control", "max-age=0");
}

QString bodyOrEmpty(const HttpResponse& response)
{
    return response.ok ? response.text : QString();
}

QString bodyOrFailure(const HttpResponse& response, const FetchFailureReport& failed)
{
    if (response.ok)
        return response.text;
    // failed is called only when it holds a target, so callers may pass an empty report.
    if (failed)
        failed(fetchFailureText(response));
    return {};
}
} // namespace

QString fetchErrorClassName(const HttpResponse& response)
{
    return QStringLiteral("HttpError::") + HttpResponse::errorName(response.error);
}

namespace {
// "<class name>: <message>", or "" for a request that did not fail.
QString failureReason(const HttpResponse& response)
{
    // The class name comes first, then the message, separated by ": ".
    return response.ok ? QString()
                       : fetchErrorClassName(response) + QStringLiteral(": ") + response.errorText;
}
} // namespace

QString fetchFailureText(const HttpResponse& response)
{
    return QStringLiteral("Exception class name = ") + fetchErrorClassName(response) +
           QStringLiteral("\nException message = ") + response.errorText;
}

QString MyGetContentsSecure(const QString& URL)
{
    return MyGetContentsSecure(URL, nullptr);
}

QString MyGetContentsSecure(const QString& URL, QString* error)
{
    HttpClient client;
    configure(client, kPageFetch);
    // Every fetch gets a desktop agent first; mobile addresses replace it below.
    client.setUserAgent(bytes(RandomUserAgent()));
    setReferer(client, desktopReferer(URL));

    if (isMobileMarketplaceUrl(URL)) {
        const QString lower = URL.toLower();
        // A second draw, from the phones.
        client.setUserAgent(bytes(RandomMobileUserAgent()));
        // Addresses under "/api/" ask for JSON.
        if (lower.contains(QLatin1String("/api/")))
            client.setHeader("Accept", "application/json");
        setBrowserBasics(client);
        // A "/fetch" address sends its product's mobile item page as the referer; any other mobile
        // address names itself.
        setReferer(client, lower.contains(QLatin1String("/fetch")) ? mobileItemReferer(URL) : URL);
        // The extra headers go after the standard ones, in this order.
        client.setHeader("amp-same-origin", "true");
        client.setHeader("sec-fetch-mode", "navigate");
        client.setHeader("sec-fetch-site", "same-origin");
        client.setHeader("sec-fetch-user", "?1");
        client.setHeader("upgrade-insecure-requests", "1");
        client.setHeader("x-req-t", "1");
        client.setHeader("sec-ch-ua-mobile", "?0");
    }
    const HttpResponse response = client.get(URL);
    // On success the error is set to "", so a value left over from an earlier call does not
    // remain.
    if (error)
        *error = failureReason(response);
    return bodyOrEmpty(response);
}

void MyGetContentsSecure(const QString& URL, QString& Result)
{
    Result = MyGetContentsSecure(URL);
}

QString BingSearch(const QString& URL)
{
    return BingSearch(URL, nullptr);
}

QString BingSearch(const QString& URL, QString* error)
{
    HttpClient client;
    configure(client, kPageFetch);
    client.setUserAgent(bytes(RandomUserAgent()));
    client.setHeader("Accept", kSearchAccept);
    setBrowserBasics(client);
    // The referer is the search engine's home page with a trailing "/".
    setReferer(client, Hosts::value(Hosts::SearchEngine) + QLatin1Char('/'));
    client.setHeader("sec-fetch-dest", "document");
    client.setHeader("sec-fetch-mode", "navigate");
    client.setHeader("sec-fetch-site", "same-origin");
    client.setHeader("sec-fetch-user", "?1");
    client.setHeader("upgrade-insecure-requests", "1");
    // The compressed codings announced here are ones the client decodes.
    client.setHeader("Accept-Encoding", kDecodedCodings);
    const HttpResponse response = client.get(URL);
    if (error)
        *error = failureReason(response);
    return bodyOrEmpty(response);
}

void BingSearch(const QString& URL, QString& Result)
{
    Result = BingSearch(URL);
}

namespace {
HttpResponse mobileSearchPost(const QString& URL, const QString& Referer, const QString& Body)
{
    HttpClient client;
    configure(client, kPageFetch);
    client.setUserAgent(bytes(RandomMobileUserAgent()));
    client.setHeader("Accept", "application/json");
    setBrowserBasics(client);
    setReferer(client, Referer);
    client.setHeader("amp-same-origin", "true");
    client.setHeader("sec-fetch-mode", "cors");
    client.setHeader("sec-fetch-site", "same-origin");
    client.setHeader("sec-fetch-user", "?1");
    client.setHeader("upgrade-insecure-requests", "1");
    client.setHeader("x-req-t", "1");
    client.setHeader("sec-ch-ua-mobile", "?0");
    // QString::toUtf8 writes no byte-order mark.
    return client.post(URL, Body.toUtf8());
}
} // namespace

QString MobileSearchPostAPI(const QString& URL, const QString& Host, const QString& Referer,
                            const QString& Body, const FetchFailureReport& failed)
{
    // The client always writes the URL's own host; the caller's value never reaches the wire.
    Q_UNUSED(Host)
    return bodyOrFailure(mobileSearchPost(URL, Referer, Body), failed);
}

QString MobileSearchPostQuiet(const QString& URL, const QString& Host, const QString& Referer,
                              const QString& Body, QString* error)
{
    Q_UNUSED(Host)
    const HttpResponse response = mobileSearchPost(URL, Referer, Body);
    if (error)
        *error = failureReason(response);
    return bodyOrEmpty(response);
}

void MobileSearchPostAPI(const QString& URL, const QString& Host, const QString& Referer, const QString& Body,
                         QString& Result, const FetchFailureReport& failed)
{
    Result = MobileSearchPostAPI(URL, Host, Referer, Body, failed);
}

namespace {
HttpResponse scraperGet(const QString& URL)
{
    HttpClient client;
    configure(client, kPageFetch);
    client.setUserAgent(bytes(RandomUserAgent()));
    setReferer(client, desktopReferer(URL));
    client.setHeader("Accept-Encoding", kDecodedCodings);
    return client.get(URL);
}
} // namespace

QString MyScraper(const QString& URL, const FetchFailureReport& failed)
{
    return bodyOrFailure(scraperGet(URL), failed);
}

QString MyScraperQuiet(const QString& URL)
{
    const HttpResponse response = scraperGet(URL);
    // Failures are dropped without any report.
    return response.ok ? response.text : QString();
}

void MyScraper(const QString& URL, QString& Result, const FetchFailureReport& failed)
{
    Result = MyScraper(URL, failed);
}

QString MyGetContents(const QString& URL, const FetchFailureReport& failed, RunControl* run)
{
    HttpClient client;
    // This path uses the kOldPageFetch timeouts, not kPageFetch.
    configure(client, kOldPageFetch);
    client.setUserAgent(bytes(RandomUserAgent()));
    if (isMarketplaceUrl(URL))
        setReferer(client, QStringLiteral("http://") + Hosts::hostOf(Hosts::Desktop));
    const HttpResponse response = client.get(URL);
    if (response.ok)
        return response.text;
    if (failed)
        failed(fetchErrorClassName(response) + QStringLiteral(": ") + response.errorText);
    // When a run is given, a failed fetch asks it to stop.
    if (run)
        run->requestStop();
    // A failure returns the text "ERROR", not empty text, so callers can tell it apart from an
    // empty page.
    return QStringLiteral("ERROR");
}

void MyGetContents(const QString& URL, QString& Result, const FetchFailureReport& failed, RunControl* run)
{
    Result = MyGetContents(URL, failed, run);
}
