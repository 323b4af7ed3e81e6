// The Bing sub-tab of the Product Search tab: products found through the web search engine.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/PageFetchers.h"
#include "search/WebSearchRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Return or Enter in the Bing phrase box clicks the search button, so a key press and a click
// start the search the same way.
void TMainForm::BingSearchEditKeyUp(int Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        BingSearchBtn->click();
}

// Runs a Bing search into the Product Search grid. With no scrape browser, or a guard that does
// not start, nothing happens. While the run is busy, every control goes through ControlsState, not
// just one tab's. Errors thrown by the run are shown through RunShowingErrors.
void TMainForm::BingSearch2()
{
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(*this);
    reporter.busy = [this](bool on) {
        ControlsState(on ? QStringLiteral("disable") : QStringLiteral("enable"));
    };
    WebSearchRun search(
        ProgramRunControl(), *KSGrid->grid(), [](const QString& url) { return BingSearch(url); },
        BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink,
                            [this] { return ActiveMarkupText(*this); }),
        reporter);
    RunShowingErrors([&] {
        // The pages combo's text is converted with toInt(), so "3" becomes 3.
        search.run(BingSearchEdit->text(), BingMarkupEdit->text(), BingMaxPagesCBX->currentText().toInt());
    });
}
