/*
 * Loads a product page in the scrape browser window and returns its parsed fields together with
 * page source for later parsing. LoadItemPage drives the browser, and its callback parses each
 * candidate page, counting it found only when a title is parsed. After a find the page is scrolled
 * to the bottom and read again a second later, falling back to the page LoadItemPage returned when
 * the browser gives nothing.
 */
#include "ui/tools/ToolProductPageLoad.h"

#include "base/settings/Globals.h"
#include "base/web/PageFetchers.h"
#include "platform/gui/WebBrowser.h"
#include "search/ProductPageParser.h"
#include "ui/browser/BrowserPageLoads.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/Waiting.h"

BatchProductPage LoadToolProductPage(TScrapeBrowserForm& form, const QString& link)
{
    BatchProductPage loaded;
    // The callback keeps its last parse in loaded.fields, so on Found they come from the accepted
    // page; extra URLs ParseProduct needs are fetched quietly through MyScraperQuiet.
    const ItemPageResult result = LoadItemPage(form, link, [&loaded](const QString& page) {
        loaded.fields = ParseProduct(
            page, [](const QString& url) { return MyScraperQuiet(url); }, QString());
        return loaded.fields.value(QStringLiteral("title")) != notGivenText;
    });
    switch (result.status) {
    case ItemPageStatus::Found:
        break;
    case ItemPageStatus::NotFound:
        loaded.outcome = ItemPageOutcome::NotFound;
        return loaded;
    case ItemPageStatus::TimedOut:
        loaded.outcome = ItemPageOutcome::TimedOut;
        return loaded;
    case ItemPageStatus::Failed:
        loaded.outcome = ItemPageOutcome::Failed;
        return loaded;
    // A refused load is reported as Aborted, the same as a stop.
    case ItemPageStatus::Refused:
    case ItemPageStatus::Aborted:
        loaded.outcome = ItemPageOutcome::Aborted;
        return loaded;
    }
    loaded.outcome = ItemPageOutcome::Found;
    // Content that comes with scrolling (the description) is there a second later.
    form.WebBrowser->executeJavaScript(
        QStringLiteral("window.scrollTo({ top: document.body.scrollHeight, behavior: \"smooth\" });"));
    PauseSoftware(1);
    loaded.page = form.GetBrowserSource();
    // An empty browser source falls back to the page LoadItemPage found.
    if (loaded.page.isEmpty())
        loaded.page = result.page;
    // A second read of the browser serves as the variations page and reuses the main page when it
    // comes back empty.
    loaded.variationsPage = form.GetBrowserSource();
    if (loaded.variationsPage.isEmpty())
        loaded.variationsPage = loaded.page;
    return loaded;
}
