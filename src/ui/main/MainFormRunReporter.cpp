#include "ui/main/MainFormRunReporter.h"

#include "ui/common/DesktopHelpers.h"
#include "ui/main/MainFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include <exception>

RunReporter MainFormRunReporter(TMainForm& form)
{
    RunReporter reporter;
    reporter.status = [&form](const QString& text) { form.StatusLabel2->setText(text); };
    reporter.hint = [&form](const QString& text) { form.StatusLabel3->setText(text); };
    // A range of 0 to 0 would turn the bar into a busy animation.
    reporter.progressStart = [&form](int maximum) { form.StartProgress(qMax(maximum, 1)); };
    reporter.progress = [&form](int value) { form.SetProgress(value); };
    reporter.progressEnd = [&form] { form.EndProgress(); };
    reporter.info = [](const QString& text) { ShowInfoMessage(text); };
    reporter.warning = [](const QString& text) { ShowWarningMessage(text); };
    return reporter;
}

QString ActiveMarkupText(const TMainForm& form)
{
    switch (form.TabItem4->KeywordSearchTab->currentIndex()) {
    case 1:
        return form.TabItem4->BingMarkupEdit->text();
    case 2:
        return form.TabItem4->ManualMarkupEdit->text();
    default:
        return form.TabItem4->AliMarkupEdit->text();
    }
}

void RunShowingErrors(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowErrorMessage(QStringLiteral("The run ended with an unexpected error."));
    }
}
