/*
 * Routes page fetches through the login browser window; without that window the result is an empty
 * string.
 */
#include "ui/browser/BrowserScraper.h"

#include "ui/browser/BrowserFrm.h"

void BrowserScraper(const QString& curl, QString& s)
{
    s = BrowserForm ? BrowserForm->BrowserScraper(curl) : QString();
}

void SmartScraper(const QString& curl, const QString& sShipTo, QString& s)
{
    Q_UNUSED(sShipTo);
    BrowserScraper(curl, s);
}
