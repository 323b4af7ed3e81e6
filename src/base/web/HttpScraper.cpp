/*
 * Wraps one HttpClient, owned through Qt parenting, for fetching page text. Before every GET,
 * MyScrapper sets a fresh random user agent and browser-like request headers on that client, and
 * adds Host and Referer for addresses of the two known hosts. It then returns the body through s,
 * or clears s and reports the error text. MyScrapperCookies first loads the given cookie lines
 * into the client's cookie jar for that address, then runs the same fetch. Because the headers and
 * jar belong to the shared client, they carry over to later calls.
 */
#include "base/web/HttpScraper.h"

#include "base/web/MarketplaceUrls.h"
#include "base/web/UserAgents.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/Hosts.h"
#include "platform/core/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

HttpScraper::HttpScraper(QObject* parent) : QObject(parent), MyHTTP3(new HttpClient(this))
{
    MyHTTP3->setMaxRedirects(HttpClient::DefaultMaxRedirects);
    MyHTTP3->setHeader("Accept-Encoding", "deflate, gzip, identity");
}

HttpScraper::~HttpScraper() = default;

void HttpScraper::MyScrapper(const QString& curl, QString& s, const FetchFailureReport& failed)
{
    MyHTTP3->setUserAgent(RandomUserAgent().toUtf8());
    kPageFetch.applyTo(*MyHTTP3);
    MyHTTP3->setHeader(
        "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    MyHTTP3->setHeader("Accept-Language", "en-CA,en-GB;q=0.9,en-US;q=0.8,en;q=0.7");
    MyHTTP3->setHeader("Connection", "close");
    MyHTTP3->setHeader("Cache-Control", "max-age=0");

    // The Host kept here never reaches the wire (the client writes the URL's own host); the
    // Referer does, and stays for later calls to other addresses.
    if (isMarketplaceUrl(curl)) {
        MyHTTP3->setHeader("Host", Hosts::hostOf(Hosts::Desktop).toUtf8());
        MyHTTP3->setHeader("Referer", Hosts::value(Hosts::Desktop).toUtf8());
    } else if (isAlibabaUrl(curl)) {
        MyHTTP3->setHeader("Host", Hosts::hostOf(Hosts::Alibaba).toUtf8());
        MyHTTP3->setHeader("Referer", Hosts::value(Hosts::Alibaba).toUtf8());
    }

    const HttpResponse response = MyHTTP3->get(curl);
    if (response.ok) {
        s = response.text;
        return;
    }
    s.clear();
    // Without a report callback, a failure leaves only the empty s.
    if (failed)
        failed(response.errorText);
}

void HttpScraper::MyScrapperCookies(const QString& curl, const QStringList& cookies, QString& s,
                                    const FetchFailureReport& failed)
{
    // The client keeps its cookie jar in its own network manager.
    auto* manager = MyHTTP3->findChild<QNetworkAccessManager*>();
    // If the client has no QNetworkAccessManager child or no cookies are given, the fetch runs
    // without adding any; each line may hold several cookies.
    if (manager && !cookies.isEmpty()) {
        QList<QNetworkCookie> parsed;
        for (const QString& line : cookies)
            parsed += QNetworkCookie::parseCookies(line.toUtf8());
        manager->cookieJar()->setCookiesFromUrl(parsed, QUrl(curl));
    }
    MyScrapper(curl, s, failed);
}
