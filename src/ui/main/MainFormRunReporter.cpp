#include "ui/main/MainFormRunReporter.h"

#include "base/DesktopHelpers.h"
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
    reporter.progressStart = [&form](int maximum) {
        // A range of 0 to 0 would turn the bar into a busy animation.
        form.ProgressBar1->setRange(0, qMax(maximum, 1));
        form.ProgressBar1->setValue(0);
        form.ProgressBar1->show();
    };
    reporter.progress = [&form](int value) { form.ProgressBar1->setValue(value); };
    reporter.progressEnd = [&form] { form.ProgressBar1->hide(); };
    return reporter;
}

QString ActiveMarkupText(const TMainForm& form)
{
    switch (form.KeywordSearchTab->currentIndex()) {
    case 1:
        return form.BingMarkupEdit->text();
    case 2:
        return form.ManualMarkupEdit->text();
    default:
        return form.AliMarkupEdit->text();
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
