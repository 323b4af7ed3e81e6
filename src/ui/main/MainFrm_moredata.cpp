// More Data: the "More Data" buttons with their menu, the items of the grids' "More data"
// submenu, and the run.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/MoreDataRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/MenuTable.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString kAll = QStringLiteral("ALL");
const QString kNotExtracted = QStringLiteral("NOT-EXTRACTED");
const QString kSelected = QStringLiteral("SELECTED");
const QString kHighlighted = QStringLiteral("HIGHLIGHTED");
} // namespace

void TMainForm::buildMoreDataPopup()
{
    // The menu of both "More Data" buttons; the grids' menus have their own "More data".
    const auto extract = [this](const QString& dtype) {
        return [this, dtype](QAction*) { MoreDataPopupItemClick(dtype); };
    };
    MoreDataPopup = BuildMenu(this, "MoreDataPopup",
                              {
                                  {.name = "ExtractAllMI",
                                   .caption = QStringLiteral("Extract data for all rows"),
                                   .handler = extract(kAll),
                                   .keep = &ExtractAllMI},
                                  {.name = "ExtractAllNotExtractedMI",
                                   .caption = QStringLiteral("Extract \"not-extracted\" data only"),
                                   .handler = extract(kNotExtracted),
                                   .keep = &ExtractAllNotExtractedMI},
                                  {.name = "ExtractSelectedMI",
                                   .caption = QStringLiteral("Extract data for SELECTED row(s)"),
                                   .handler = extract(kSelected),
                                   .keep = &ExtractSelectedMI},
                                  {.name = "ExtractHighlightedMI",
                                   .caption = QStringLiteral("Extract data for HIGHLIGHTED row(s)"),
                                   .handler = extract(kHighlighted),
                                   .keep = &ExtractHighlightedMI},
                              });
}

void TMainForm::openMoreDataPopup(QWidget* button)
{
    // The items act on the grid of the button that opened the menu.
    m_moreDataOpener = button;
    MoreDataPopup->popup(MenuPopupPoint(button));
}

void TMainForm::MoreDataPopupItemClick(const QString& dtype)
{
    const QString opener = m_moreDataOpener ? m_moreDataOpener->objectName() : QString();
    if (opener == QLatin1String("KSMoreBtn"))
        GetMoreDataNew(KSGrid, dtype);
    else if (opener == QLatin1String("BSMoreBtn"))
        GetMoreDataNew(DataGrid, dtype);
}

void TMainForm::PS_MoreDataItemClick(QAction* item, const QString& dtype)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (grid == DataGrid || grid == KSGrid || grid == FavsGrid)
        GetMoreDataNew(grid, dtype);
}

void TMainForm::GetMoreDataNew(ResultGrid* theGrid, const QString& dtype)
{
    if (!theGrid || !ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;

    // More Data switches its own controls: the search tabs' start and bottom bars and both More
    // Data buttons; the grids' menus stay usable.
    RunReporter reporter = MainFormRunReporter(*this);
    const QList<QWidget*> runControls = {TabItem4->KeywordSearchTab, TabItem4->KSBottomLayout,
                                         TabItem2->BSLeftLayout,     TabItem2->BSBottomLayout,
                                         TabItem2->BSMoreBtn,        TabItem2->BS_AutoSaveCB,
                                         TabItem4->KSMoreBtn,        TabItem4->KS_AutoSaveCB};
    reporter.busy = [this, runControls](bool on) {
        SetBusy(on, runControls);
        if (!on)
            TabItem2->BSTopLayout->setEnabled(true);
    };

    // The grid's mark-up box, read once: every row of the run gets the same figure.
    const QString markup = MarkupBoxFor(*this, theGrid)->text();
    MoreDataRun moreData(
        ProgramRunControl(), *theGrid->grid(),
        BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::Overlay, [markup] { return markup; }), reporter);
    // The open favorites group is written after every row.
    if (theGrid->grid()->name() == QLatin1String("FavsGrid"))
        moreData.setAfterRow([this] { SaveFavorites(); });
    RunShowingErrors([&] { moreData.run(dtype); });
}
