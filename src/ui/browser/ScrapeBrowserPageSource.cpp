#include "ui/browser/ScrapeBrowserPageSource.h"

#include "platform/gui/WebBrowser.h"
#include "search/SearchPageData.h"
#include "ui/browser/BrowserPageLoads.h"
#include "ui/browser/ScrapeBrowserFrm.h"

ScrapeBrowserPageSource::ScrapeBrowserPageSource(TScrapeBrowserForm& form) : m_form(form) {}

SearchPageSource::Load ScrapeBrowserPageSource::load(const QString& address)
{
    switch (LoadSearchPage(m_form, address)) {
    case PageLoad::Loaded:
        return Load::Loaded;
    case PageLoad::Aborted:
        return Load::Aborted;
    case PageLoad::TimedOut:
        return Load::TimedOut;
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
    ItemPageWait wait;
    wait.captcha = CaptchaKind::PunishLink;
    // A removed product's page shows only the description marker; without it the poll would
    // never end.
    wait.descNotFoundMarker = true;
    switch (LoadItemPage(m_form, address, parse, wait).status) {
    case ItemPageStatus::Found:
        return Item::Found;
    case ItemPageStatus::NotFound:
        return Item::NotFound;
    case ItemPageStatus::Failed:
        return Item::Failed;
    case ItemPageStatus::TimedOut:
        return Item::TimedOut;
    case ItemPageStatus::Aborted:
        return Item::Aborted;
    case ItemPageStatus::Refused:
        break;
    }
    return Item::Refused;
}
