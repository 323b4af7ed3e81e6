// The Manual Input sub-tab of the Product Search tab: products from the pasted links.
#include "ui/main/MainFrm.h"

#include "base/RunGuard.h"
#include "search/ManualLinksRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/main/MainFormRunReporter.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TMainForm::ManualInputNew()
{
    if (!ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = MainFormRunReporter(*this);
    reporter.enterBusy = [this] { ControlsState(QStringLiteral("disable")); };
    reporter.leaveBusy = [this] { ControlsState(QStringLiteral("enable")); };
    ManualLinksRun manual(*KSGrid->grid(),
                          BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::PunishLink,
                                              [this] { return ActiveMarkupText(*this); }),
                          reporter);
    RunShowingErrors([&] { manual.run(ManualLinksRun::memoLines(ProductsMemo->toPlainText())); });
}
