/*
 * Routes page fetches either to one process-wide browser fetcher or to one plain-HTTP scraper.
 * SwitchScraper uses plain HTTP while the caller's useBrowser is false. A page recognised as the
 * login wall or the slider sets the flag and is fetched again through the browser. From then on
 * the caller's flag keeps its later fetches on the browser.
 */
#include "base/web/ScraperSwitch.h"

#include "base/web/HttpScraper.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
BrowserFetcher& browserFetcher()
{
    static BrowserFetcher fetcher;
    return fetcher;
}

QString browserFetch(const QString& url)
{
    const BrowserFetcher fetcher = browserFetcher(); // a copy: the window may replace it meanwhile
    return fetcher ? fetcher(url) : QString();
}
} // namespace

void SetBrowserFetcher(BrowserFetcher fetcher)
{
    browserFetcher() = std::move(fetcher);
}

bool HasBrowserFetcher()
{
    return bool(browserFetcher());
}

HttpScraper& MainHttpScraper()
{
    // Owned by the application, so its client goes before Qt's network classes do.
    static QPointer<HttpScraper> scraper;
    // QPointer turns null once the application deletes the scraper, so a call after that makes a
    // new one.
    if (!scraper)
        scraper = new HttpScraper(QCoreApplication::instance());
    return *scraper;
}

bool IsLoginWallPage(const QString& page)
{
    return page.contains(QLatin1String("expressbuyerlogin"), Qt::CaseInsensitive) ||
           page.contains(QLatin1String("please slide to verify"), Qt::CaseInsensitive);
}

void SwitchScraper(const QString& curl, QString& s, bool& useBrowser, const FetchFailureReport& failed)
{
    if (useBrowser) {
        s = browserFetch(curl);
        return;
    }
    MainHttpScraper().MyScrapper(curl, s, failed);
    // The wall page is dropped: s becomes the browser's capture of the same address, or "" without
    // a fetcher.
    if (IsLoginWallPage(s)) {
        useBrowser = true;
        s = browserFetch(curl);
    }
}

QString SwitchScraper(const QString& curl, bool& useBrowser, const FetchFailureReport& failed)
{
    QString s;
    SwitchScraper(curl, s, useBrowser, failed);
    return s;
}
