// The main window's page-reading methods that other windows call; each hands on to the shared code.
#include "ui/main/MainFrm.h"

#include "base/web/PageFetchers.h"
#include "base/web/ScraperSwitch.h"
#include "search/CaptchaTest.h"
#include "search/ProductPageParser.h"
#include "search/ProductVariations.h"
#include "ui/browser/BrowserPageLoads.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/MainFormRunReporter.h"

ProductFieldList TMainForm::ParseProduct(const QString& aSource)
{
    // The review figures come without a box on failure: the parse then shows placeholders.
    return ::ParseProduct(
        aSource, [](const QString& url) { return MyScraperQuiet(url); }, ActiveMarkupText(*this));
}

QStringList TMainForm::GetProductVariationsNew(const QString& aSource)
{
    return ::GetProductVariationsNew(aSource);
}

bool TMainForm::CheckCaptcha(const QString& aSource)
{
    return ::CheckCaptcha(aSource);
}

QString TMainForm::GetBrowserSource(WebBrowser* aBrowser)
{
    return ::GetBrowserSource(aBrowser);
}

void TMainForm::SwitchScraper(const QString& curl, QString& s)
{
    ::SwitchScraper(curl, s, useBrowserScraper, ShowWarningMessage);
}
