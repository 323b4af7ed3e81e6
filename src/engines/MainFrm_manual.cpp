// The Manual Input sub-tab of the Product Search tab: products from the pasted links.
#include "app/MainFrm.h"

#include "app/RunGuard.h"
#include "engines/BrowserItemPageLoad.h"
#include "engines/MainFormRunReporter.h"
#include "engines/ManualLinksRun.h"
#include "web/ScrapeBrowserFrm.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TMainForm::ManualInputNew()
{
    // Without the scraping browser window there is nothing to load item pages in, so the press
    // does nothing.
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(*this);
    // The run switches the window's controls off through enterBusy and back on through leaveBusy.
    reporter.enterBusy = [this] { ControlsState(QStringLiteral("disable")); };
    reporter.leaveBusy = [this] { ControlsState(QStringLiteral("enable")); };
    // The mark-up lambda is called when the loader needs it, so it reads the sub-tab shown then,
    // not at the start.
    ManualLinksRun manual(*KSGrid->grid(),
                          BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink,
                                              [this] { return ActiveMarkupText(*this); }),
                          reporter);
    RunShowingErrors([&] { manual.run(ManualLinksRun::memoLines(ProductsMemo->toPlainText())); });
}
