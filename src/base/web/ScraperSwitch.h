#pragma once

#include "base/web/FetchFailureReport.h"

#include <QString>

#include <functional>

class HttpScraper;

// Fetching of pages that the marketplace may show only to a signed-in user. Plain HTTP first
// (the program's HttpScraper); once a page comes back as the login wall or the slider
// verification, the caller's browser switch (useBrowser) is set and every later fetch of the run
// goes through the login browser.

// Loads url in the login browser and returns its captured HTML (empty when aborted). The login
// browser window installs it when it is created.
using BrowserFetcher = std::function<QString(const QString& url)>;

void SetBrowserFetcher(BrowserFetcher fetcher); // an empty function removes it
bool HasBrowserFetcher();

// The program's plain-HTTP scraper, created on first use and freed with the application.
HttpScraper& MainHttpScraper();

// The page holds the login wall ("expressbuyerlogin") or the slider ("please slide to verify"),
// in any letter case.
bool IsLoginWallPage(const QString& page);

// Fetches curl into s: through the login browser when useBrowser is set, otherwise over plain
// HTTP, setting useBrowser for good on a wall page. A failed plain fetch tells failed its error's
// message, gives an empty s and does not switch. Without a browser fetcher installed, browser
// fetches give "".
void SwitchScraper(const QString& curl, QString& s, bool& useBrowser, const FetchFailureReport& failed);
QString SwitchScraper(const QString& curl, bool& useBrowser, const FetchFailureReport& failed);
