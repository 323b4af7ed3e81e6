#pragma once

#include <QString>

#include <functional>

// Where the search runs get their pages: the data-extraction browser in the program, a fake in
// the tests. Loading includes the captcha hand-over: a page that shows the captcha is handed to
// the user and loaded again until it shows none, or until the user aborts.
class SearchPageSource {
public:
    enum class Load {
        Loaded,
        Aborted,  // a stop was requested during the wait
        Refused,  // the address is not one the browser loads: nothing was loaded
        TimedOut, // the page did not finish loading within the time-out: its load was stopped
    };
    enum class Item {
        Found,
        NotFound,
        Aborted,
        Refused,
        TimedOut,
        Failed, // the page answered with an error (an HTTP error status, the browser's error page)
    };

    virtual ~SearchPageSource() = default;

    // A search page: loads it and waits until it has loaded; a captcha overlay is handed to the
    // user and the page loaded again.
    virtual Load load(const QString& address) = 0;
    // The page's HTML as it is now.
    virtual QString html() = 0;
    // The result of the page data script (SearchPageDataScript()); "" when it gave nothing.
    virtual QString pageData() = 0;

    // A product page (the older search): sends the browser there, then polls the page once a
    // second, handing a punish page to the user, and gives each page read to parse, which says
    // whether the product's title is there yet. Ends when it is (Found), when the page says that
    // the product does not exist (NotFound), when it answered with an error (Failed), when it did
    // not get ready within the time-out (TimedOut), or on an abort.
    virtual Item loadItem(const QString& address, const std::function<bool(const QString& page)>& parse) = 0;
};
