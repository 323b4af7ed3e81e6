#include "ui/browser/BrowserPageLoads.h"

#include "base/web/BrowserAddresses.h"
#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {
constexpr int kAbortPollMs = 10;

bool aborted()
{
    return myabort == 1;
}

void stopCaptchaTimer(TScrapeBrowserForm& form)
{
    if (form.CaptchaTimer->isActive())
        form.CaptchaTimer->stop();
}

// Whether the browser shows the document of the load `serial` (sent to `address`), parsed to its
// end. Until that load commits the browser still shows the page before it, often the previous
// product's. The document's state and address are read in one script, so both are of the same
// document; a load redirected elsewhere is known by its end instead.
bool showsDocumentOf(WebBrowser& browser, quint64 serial, const QUrl& address)
{
    // Asked before the document is: a load that has ended has committed its document.
    const bool ended = browser.isNavigationFinished(serial);
    const WebBrowser::ScriptResult state =
        browser.executeJavaScriptSync(QStringLiteral("[document.readyState, location.href]"));
    if (!state.ok)
        return false;
    const QJsonArray fields = QJsonDocument::fromJson(state.text.toUtf8()).array();
    if (fields.size() != 2 || fields.at(0).toString() == QLatin1String("loading"))
        return false;
    return ended || QUrl(fields.at(1).toString()) == address;
}
} // namespace

QString GetBrowserSource(WebBrowser* aBrowser)
{
    if (!aBrowser)
        return {};
    const WebBrowser::ScriptResult source = aBrowser->pageSource();
    return source.ok ? source.text : QString();
}

bool IsProductNotFoundPage(const QString& page, bool withDescMarker)
{
    return page.contains(QLatin1String("sorry, we can't find that page"), Qt::CaseInsensitive) ||
           (withDescMarker && page.contains(QLatin1String("not-found--desc--"), Qt::CaseInsensitive));
}

void HandOverCaptcha(TScrapeBrowserForm& form, CaptchaKind kind)
{
    if (form.isVisible())
        form.close();
    form.setCaptchaKind(kind);
    form.CaptchaTimer->start(WaitUnit::secondMs());
    form.exec();
}

PageLoad LoadSearchPage(TScrapeBrowserForm& form, const QString& url)
{
    for (;;) {
        const quint64 serial = form.NavigateTo(url);
        if (serial == 0)
            return PageLoad::Refused;
        const bool ended = WaitUnit::waitUntil([&form] { return form.searchPageLoaded; }, PageWaitMs(),
                                               aborted, kAbortPollMs);
        if (aborted()) {
            stopCaptchaTimer(form);
            return PageLoad::Aborted;
        }
        if (!ended) {
            // A page whose document is there but whose load never ends (a picture that never
            // comes) is read as it stands; one whose document never came is given up on, as the
            // browser may still show the page before it.
            const bool shown = showsDocumentOf(*form.WebBrowser, serial, WebAddress(url));
            form.WebBrowser->stop();
            if (!shown) {
                stopCaptchaTimer(form);
                return PageLoad::TimedOut;
            }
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
    const quint64 serial = form.NavigateTo(url);
    if (serial == 0) {
        result.status = ItemPageStatus::Refused;
        return result;
    }
    const QUrl address = WebAddress(url);
    // The time the page has to become ready; the time the user spends on a captcha is not counted.
    const qint64 limitMs = PageWaitMs();
    QElapsedTimer waited;
    waited.start();
    bool handedOver = false;
    for (;;) {
        if (aborted())
            break;
        PauseSoftware(1);
        if (aborted())
            break;
        if (waited.elapsed() >= limitMs) {
            stopCaptchaTimer(form);
            result.status = ItemPageStatus::TimedOut;
            return result;
        }
        // An error answer or the engine's error page is no product page, now or later, unless it
        // carries the captcha: once the user solved that, the page loads the product by a
        // navigation of its own.
        const bool failed = !handedOver && form.WebBrowser->isNavigationFailed(serial);
        // A poll before this load's page is there is a poll without the product yet.
        if (!failed && !showsDocumentOf(*form.WebBrowser, serial, address))
            continue;
        result.page = form.GetBrowserSource();
        if (IsCaptchaPage(result.page, wait.captcha)) {
            HandOverCaptcha(form, wait.captcha);
            handedOver = true;
            waited.restart();
            continue;
        }
        if (failed) {
            stopCaptchaTimer(form);
            result.status = ItemPageStatus::Failed;
            return result;
        }
        stopCaptchaTimer(form);
        if (aborted())
            break;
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
