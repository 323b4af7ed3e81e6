#pragma once

#include <QString>

// Page fetches through the login browser window (BrowserForm); "" while it does not exist.

// Loads curl in the login browser; s receives the captured HTML (see TBrowserForm::BrowserScraper).
void BrowserScraper(const QString& curl, QString& s);
// The same; the ship-to country changes nothing.
void SmartScraper(const QString& curl, const QString& sShipTo, QString& s);
