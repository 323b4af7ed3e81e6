// The main window's page-reading methods that other windows call; each hands on to the shared code.
#include "app/MainFrm.h"

#include "engines/CaptchaTest.h"
#include "engines/MainFormRunReporter.h"
#include "engines/ProductPageParser.h"
#include "engines/ProductVariations.h"
#include "web/BrowserPageLoads.h"
#include "web/PageFetchers.h"
#include "web/ScraperSwitch.h"

ProductFieldList TMainForm::ParseProduct(const QString& aSource)
{
    // The review figures come without a box on failure: the parse then shows placeholders.
    return ::ParseProduct(aSource, [](const QString& url) { return MyScraperQuiet(url); }, ActiveMarkupText(*this));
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
    ::SwitchScraper(curl, s);
}
