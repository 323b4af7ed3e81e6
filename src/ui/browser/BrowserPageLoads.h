#pragma once

#include "search/CaptchaTest.h"

#include <QString>

#include <functional>

class TScrapeBrowserForm;
class WebBrowser;

// How the runs load the marketplace's pages in the data-extraction browser and hand a captcha to
// the user. Every wait keeps the windows responsive and ends at once when myabort turns 1.

// The HTML of the page the browser shows, as it is now (after the page's scripts changed it); ""
// when the browser gives no answer. The text comes back as the page holds it: nothing to unquote.
QString GetBrowserSource(WebBrowser* aBrowser);

// The marketplace says the product does not exist: "sorry, we can't find that page", or (unless
// withDescMarker is false) "not-found--desc--", in any letter case.
bool IsProductNotFoundPage(const QString& page, bool withDescMarker = true);

// The captcha hand-over: closes the window when it is shown, starts its CaptchaTimer with the test
// that found the captcha and shows the window modally until it closes (by itself once that same
// test passes while "Automatically close after captcha" is ticked, or by the user).
void HandOverCaptcha(TScrapeBrowserForm& form, CaptchaKind kind = CaptchaKind::Overlay);

enum class PageLoad {
    Loaded,
    Aborted,  // myabort is 1
    Refused,  // not an http or https address: nothing was loaded
    TimedOut, // the load did not end within PageWaitMs(): it was stopped
};

// A search page: loads url, waits until that very load ended (at most PageWaitMs(); then the
// load is stopped, and the page is read as it stands when its document is there, else TimedOut),
// and while the page shows the captcha overlay hands it to the user and loads it again.
PageLoad LoadSearchPage(TScrapeBrowserForm& form, const QString& url);

struct ItemPageWait {
    CaptchaKind captcha = CaptchaKind::Overlay; // the web-search and manual-link runs: PunishLink
    bool descNotFoundMarker = true;             // the older search engine tests only the "sorry" text
};

enum class ItemPageStatus { Found, NotFound, Failed, Aborted, Refused, TimedOut };

struct ItemPageResult {
    ItemPageStatus status = ItemPageStatus::Aborted;
    QString page; // the page last read
};

// A product page: sends the browser to url, then once a second reads the page, hands a captcha to
// the user, and calls parse(page), which parses it and says whether the title is there yet. Ends
// when it is (Found), when the page says the product does not exist (NotFound), on an abort, and
// as Failed at once when the load failed (an HTTP error status, the browser's error page); as
// TimedOut when PageWaitMs() passed without the page becoming ready (a captcha's time not counted). A poll
// reads only the document of this load (never the page shown before it) and only once that document is no
// longer loading.
ItemPageResult LoadItemPage(TScrapeBrowserForm& form, const QString& url,
                            const std::function<bool(const QString& page)>& parse,
                            const ItemPageWait& wait = {});
