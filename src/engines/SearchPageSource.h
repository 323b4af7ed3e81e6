#pragma once

#include <QString>

// Where the search-page runs get their pages: the data-extraction browser in the program, a fake
// in the tests. The run decides what to do with a page (captcha, data, ship-to); this only loads
// and reads.
class SearchPageSource {
public:
    virtual ~SearchPageSource() = default;

    // Loads the address and waits until the page has loaded. False when the wait ended because
    // myabort turned 1 (there is no time-out: a page that never loads waits for the user's Abort).
    virtual bool load(const QString& address) = 0;
    // The page's HTML as it is now.
    virtual QString html() = 0;
    // The result of the page data script (SearchPageDataScript()); "" when it gave nothing.
    virtual QString pageData() = 0;
    // The page shows the captcha: hand the browser to the user and return once the user is done
    // (in the program, the browser window shown modally with its captcha timer on).
    virtual void handOverCaptcha() = 0;
    // A page was read without a captcha (or the wait was aborted): the captcha timer goes off.
    virtual void captchaPassed() = 0;
};
