// The Manual Input sub-tab of the Product Search tab: products from the pasted links.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "search/ManualLinksRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TMainForm::ManualInputNew()
{
    // Without the scrape browser window the command does nothing. A click also does nothing when
    // the run guard reports it did not start.
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(*this);
    // This callback replaces the standard reporter's busy callback: controls are disabled while
    // the run is busy and enabled again afterwards.
    reporter.busy = [this](bool on) {
        ControlsState(on ? QStringLiteral("disable") : QStringLiteral("enable"));
    };
    ManualLinksRun manual(ProgramRunControl(), *KSGrid->grid(),
                          BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink,
                                              [this] { return ActiveMarkupText(*this); }),
                          reporter);
    // The links are the memo's lines, and RunShowingErrors wraps the whole run.
    RunShowingErrors([&] { manual.run(ManualLinksRun::memoLines(ProductsMemo->toPlainText())); });
}
