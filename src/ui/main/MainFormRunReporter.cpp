/*
 * Builds the callbacks through which a link-driven run reports to the main window, and reads and
 * names the mark-up boxes its figures are priced with. Each reporter lambda that touches the form
 * captures it by reference, so the reporter must not outlive the window. RunShowingErrors wraps a
 * run so that any exception it throws ends in an error box.
 */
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
    return form.TabItem4->ActiveMarkupBox()->text();
}

QLineEdit* MarkupBoxFor(const TMainForm& form, const GridView* grid)
{
    // Only DataGrid takes the Best Sellers box; a null grid or any other grid falls to the Product
    // Search sub-tab shown now.
    if (grid && grid == form.DataGrid)
        return form.TabItem2->BestSellersMarkupEdit;
    return form.TabItem4->ActiveMarkupBox();
}

QString MarkupBoxName(const TMainForm& form, const QLineEdit* box)
{
    if (box == form.TabItem2->BestSellersMarkupEdit)
        return QStringLiteral("Best Sellers");
    const ProductSearchTab& search = *form.TabItem4;
    // The list order must match the pages of KeywordSearchTab, since a box's index in it is used
    // as the sub-tab index whose title is shown.
    const QList<const QLineEdit*> boxes = {search.AliMarkupEdit, search.BingMarkupEdit,
                                           search.ManualMarkupEdit};
    return QStringLiteral("Product Search (%1)")
        .arg(search.KeywordSearchTab->tabText(int(boxes.indexOf(box))));
}

void RunShowingErrors(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::exception& e) {
        // what() is narrow text, read here in the local 8-bit encoding.
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Exceptions not derived from std::exception carry no message, so a fixed text stands in.
        ShowErrorMessage(QStringLiteral("The run ended with an unexpected error."));
    }
}
