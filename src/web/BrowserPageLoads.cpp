/*
 * Loads scraping pages in the shared scrape browser form and waits for them, handing the form to
 * the user as a modal dialog whenever a captcha appears. LoadSearchPage waits on the form's
 * searchPageLoaded flag. LoadItemPage instead polls the page source after each pause and lets a
 * caller-supplied parser decide when the page is ready. Both loops give up when the global myabort
 * flag is 1, and both stop the form's captcha timer once a page without a captcha is seen. A
 * navigation that returns 0 is reported as refused without any wait.
 */
#include "web/BrowserPageLoads.h"

#include "app/Globals.h"
#include "platform/WaitUnit.h"
#include "platform/WebBrowser.h"
#include "web/ScrapeBrowserFrm.h"
#include "web/Waiting.h"

#include <QTimer>

namespace {
bool aborted()
{
    // Only the value 1 counts as an abort.
    return myabort == 1;
}

void stopCaptchaTimer(TScrapeBrowserForm& form)
{
    if (form.CaptchaTimer->isActive())
        form.CaptchaTimer->stop();
}
} // namespace

QString GetBrowserSource(WebBrowser* aBrowser)
{
    if (!aBrowser)
        return {};
    const WebBrowser::ScriptResult source = aBrowser->pageSource();
    // A failed script yields an empty string rather than partial text, so callers see a failure
    // and a blank page alike.
    return source.ok ? source.text : QString();
}

bool IsProductNotFoundPage(const QString& page, bool withDescMarker)
{
    // The plain marker is always checked; the description marker only when withDescMarker is set.
    // Both matches ignore case.
    return page.contains(QLatin1String("sorry, we can't find that page"), Qt::CaseInsensitive) ||
           (withDescMarker && page.contains(QLatin1String("not-found--desc--"), Qt::CaseInsensitive));
}

void HandOverCaptcha(TScrapeBrowserForm& form, CaptchaKind kind)
{
    // A form already showing is closed first so that exec reopens it modally. exec blocks until
    // the user ends it, and the captcha timer ticks at the WaitUnit second interval meanwhile.
    if (form.isVisible())
        form.close();
    form.setCaptchaKind(kind);
    form.CaptchaTimer->start(WaitUnit::secondMs());
    form.exec();
}

PageLoad LoadSearchPage(TScrapeBrowserForm& form, const QString& url)
{
    // After a captcha hand-over the URL is navigated again, so the page is refetched once the user
    // is done. The loop ends only on refusal, abort or a page without a captcha.
    for (;;) {
        if (form.NavigateTo(url) == 0)
            return PageLoad::Refused;
        if (!WaitUntilOrAbort([&form] { return form.searchPageLoaded; })) {
            stopCaptchaTimer(form);
            return PageLoad::Aborted;
        }
        if (!CheckCaptcha(form.GetBrowserSource())) {
            stopCaptchaTimer(form);
            return PageLoad::Loaded;
        }
        HandOverCaptcha(form, CaptchaKind::Overlay);
    }
}

ItemPageResult LoadItemPage(TScrapeBrowserForm& form, const QString& url,
                            const std::function<bool(const QString& page)>& parse, const ItemPageWait& wait)
{
    ItemPageResult result;
    if (form.NavigateTo(url) == 0) {
        result.status = ItemPageStatus::Refused;
        return result;
    }
    for (;;) {
        if (aborted())
            break;
        // The page is sampled once per pause rather than in a busy loop. After a captcha the loop
        // resumes here without navigating again.
        PauseSoftware(1);
        result.page = form.GetBrowserSource();
        if (IsCaptchaPage(result.page, wait.captcha)) {
            HandOverCaptcha(form, wait.captcha);
            continue;
        }
        stopCaptchaTimer(form);
        if (aborted())
            break;
        // With no parser, the first page without a captcha counts as ready. The parser runs before
        // the not-found check, so it also sees not-found pages.
        const bool ready = parse ? parse(result.page) : true;
        if (IsProductNotFoundPage(result.page, wait.descNotFoundMarker)) {
            result.status = ItemPageStatus::NotFound;
            return result;
        }
        if (ready) {
            result.status = ItemPageStatus::Found;
            return result;
        }
    }
    result.status = ItemPageStatus::Aborted;
    return result;
}
