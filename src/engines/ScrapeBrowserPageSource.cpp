#include "engines/ScrapeBrowserPageSource.h"

#include "app/Globals.h"
#include "engines/SearchPageData.h"
#include "platform/WaitUnit.h"
#include "platform/WebBrowser.h"
#include "web/BrowserPageLoads.h"
#include "web/ScrapeBrowserFrm.h"

ScrapeBrowserPageSource::ScrapeBrowserPageSource(TScrapeBrowserForm& form) : m_form(form) {}

SearchPageSource::Load ScrapeBrowserPageSource::load(const QString& address)
{
    switch (LoadSearchPage(m_form, address)) {
    case PageLoad::Loaded:
        return Load::Loaded;
    case PageLoad::Aborted:
        return Load::Aborted;
    case PageLoad::Refused:
        break;
    }
    return Load::Refused;
}

QString ScrapeBrowserPageSource::html()
{
    return m_form.GetBrowserSource();
}

QString ScrapeBrowserPageSource::pageData()
{
    // A page without the data object makes the script fail: no text, and the page gives no rows.
    const WebBrowser::ScriptResult result = m_form.WebBrowser->executeJavaScriptSync(SearchPageDataScript());
    return result.ok ? result.text : QString();
}

SearchPageSource::Item ScrapeBrowserPageSource::loadItem(const QString& address,
                                                         const std::function<bool(const QString&)>& parse)
{
    // The polls read whatever the browser shows: until the new page arrives that is the page before
    // it, whose title (or "not found" text) would count for this product. A blank page between
    // them leaves nothing to mistake.
    const quint64 blank = m_form.WebBrowser->navigate(QUrl(QStringLiteral("about:blank")));
    if (blank != 0)
        WaitUnit::waitUntil([this, blank] { return m_form.WebBrowser->isNavigationFinished(blank); },
                            10 * WaitUnit::secondMs(), [] { return myabort == 1; });
    if (myabort == 1)
        return Item::Aborted;

    ItemPageWait wait;
    wait.captcha = CaptchaKind::PunishLink;
    // A removed product's page shows only the description marker; without it the poll would
    // never end.
    wait.descNotFoundMarker = true;
    // A page still arriving can show its title before the rest of it: the product is read only
    // from a page whose document has been parsed to its end, read again once it has.
    auto wholePage = [this, &parse](const QString&) {
        const WebBrowser::ScriptResult state =
            m_form.WebBrowser->executeJavaScriptSync(QStringLiteral("document.readyState"));
        if (state.text == QLatin1String("loading"))
            return false;
        return parse(m_form.GetBrowserSource());
    };
    switch (LoadItemPage(m_form, address, wholePage, wait).status) {
    case ItemPageStatus::Found:
        return Item::Found;
    case ItemPageStatus::NotFound:
        return Item::NotFound;
    case ItemPageStatus::Aborted:
        return Item::Aborted;
    case ItemPageStatus::Refused:
        break;
    }
    return Item::Refused;
}
