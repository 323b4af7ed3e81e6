#pragma once

#include "engines/CaptchaTest.h"

#include <QString>

// Where the search runs get their pages: the data-extraction browser in the program, a fake in
// the tests. The run decides what to do with a page (captcha, data, ship-to); this only loads and
// reads.
class SearchPageSource {
public:
    virtual ~SearchPageSource() = default;

    // Loads the address and waits until the page has loaded. False when the wait ended because
    // myabort turned 1 (there is no time-out: a page that never loads waits for the user's Abort).
    virtual bool load(const QString& address) = 0;
    // Sends the browser to the address without waiting (the item pages of the older search, which
    // poll the page instead).
    virtual void open(const QString& address) = 0;
    // One second of the polls (PauseSoftware(1): cut short by myabort).
    virtual void pause() = 0;
    // The page's HTML as it is now.
    virtual QString html() = 0;
    // The result of the page data script (SearchPageDataScript()); "" when it gave nothing.
    virtual QString pageData() = 0;
    // The page shows the captcha: hand the browser to the user and return once the user is done
    // (in the program, the browser window shown modally, its captcha timer on and closing on the
    // same test).
    virtual void handOverCaptcha(CaptchaKind kind) = 0;
    // A page was read without a captcha (or the wait was aborted): the captcha timer goes off.
    virtual void captchaPassed() = 0;
};
