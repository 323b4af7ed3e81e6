/*
 * Fetches a maker text in up to two HTTP attempts on one address. TessaryUrl first decides whether
 * the address is upgraded to https. Connect1 then tries with the time-outs of kMakerFetch, and
 * only an "ERROR" from it sends the same address on to Connect2.
 */
#include "maker/TessaryConnect.h"

#include "platform/core/FetchTimeouts.h"
#include "platform/core/Hosts.h"
#include "platform/core/HttpClient.h"

namespace {
const QString kError = QStringLiteral("ERROR");

// The first try: the client as it comes, with time-outs so that a silent server cannot hold start-up.
QString Connect1(const QString& URL)
{
    HttpClient client;
    kMakerFetch.applyTo(client);
    const HttpResponse response = client.get(URL);
    return response.ok ? response.text : kError;
}

// The fall-back: a browser's user agent and short time-outs.
QString Connect2(const QString& URL)
{
    HttpClient client;
    client.setUserAgent("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                        "Chrome/74.0.3729.131 Safari/537.36");
    kMakerRetry.applyTo(client);
    // Up to 20 redirects are followed here; Connect1 keeps the client's own redirect rule.
    client.setMaxRedirects(20);
    const HttpResponse response = client.get(URL);
    return response.ok ? response.text : kError;
}
} // namespace

QString TessaryUrl(const QString& URL)
{
    const QString maker = Hosts::value(Hosts::Maker);
    if (maker.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
        (URL == maker || URL.startsWith(maker + QLatin1Char('/')) ||
         URL.startsWith(maker + QLatin1Char('?'))))
        return URL;
    if (!URL.contains(QStringLiteral("http://")))
        return URL;
    QString secure = URL;
    return secure.replace(QStringLiteral("http://"), QStringLiteral("https://"), Qt::CaseInsensitive);
}

QString TessaryConnect(const QString& URL)
{
    const QString address = TessaryUrl(URL);
    QString result = Connect1(address);
    if (result == kError)
        result = Connect2(address);
    return result;
}
