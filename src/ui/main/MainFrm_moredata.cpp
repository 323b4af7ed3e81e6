// More Data: the "More Data" buttons with their menu, the "More data" submenu of the grids'
// context menu, and the run; the binding of the three link-driven runs' controls.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/MoreDataRun.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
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

QAction* addItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}
} // namespace

void TMainForm::bindLinkRuns()
{
    MoreDataPopup = new QMenu(this);
    MoreDataPopup->setObjectName(QStringLiteral("MoreDataPopup"));
    ExtractAllMI = addItem(MoreDataPopup, "ExtractAllMI", QStringLiteral("Extract data for all rows"));
    ExtractAllNotExtractedMI = addItem(MoreDataPopup, "ExtractAllNotExtractedMI",
                                       QStringLiteral("Extract \"not-extracted\" data only"));
    ExtractSelectedMI =
        addItem(MoreDataPopup, "ExtractSelectedMI", QStringLiteral("Extract data for SELECTED row(s)"));
    ExtractHighlightedMI =
        addItem(MoreDataPopup, "ExtractHighlightedMI", QStringLiteral("Extract data for HIGHLIGHTED row(s)"));

    // A submenu of the grids' menu, so that its items find the grid the menu was opened on.
    MoreDataSubMenu = GridPopup ? GridPopup->addMenu(QStringLiteral("More data"))
                                : new QMenu(QStringLiteral("More data"), this);
    MoreDataSubMenu->setObjectName(QStringLiteral("MoreDataSubMenu"));
    PS_ExtractAllRowsMI =
        addItem(MoreDataSubMenu, "PS_ExtractAllRowsMI", QStringLiteral("Extract data for all rows"));
    PS_ExtractNotExtractedRowsMI = addItem(MoreDataSubMenu, "PS_ExtractNotExtractedRowsMI",
                                           QStringLiteral("Extract \"not-extracted\" data only"));
    PS_ExtractSelectedRowsMI = addItem(MoreDataSubMenu, "PS_ExtractSelectedRowsMI",
                                       QStringLiteral("Extract data for SELECTED row(s)"));
    PS_ExtractHighlightedRowsMI = addItem(MoreDataSubMenu, "PS_ExtractHighlightedRowsMI",
                                          QStringLiteral("Extract data for HIGHLIGHTED row(s)"));

    const QList<QPair<QAction*, QString>> popupItems = {{ExtractAllMI, kAll},
                                                        {ExtractAllNotExtractedMI, kNotExtracted},
                                                        {ExtractSelectedMI, kSelected},
                                                        {ExtractHighlightedMI, kHighlighted}};
    for (const auto& [item, dtype] : popupItems)
        connect(item, &QAction::triggered, this, [this, dtype] { MoreDataPopupItemClick(dtype); });
    const QList<QPair<QAction*, QString>> gridItems = {{PS_ExtractAllRowsMI, kAll},
                                                       {PS_ExtractNotExtractedRowsMI, kNotExtracted},
                                                       {PS_ExtractSelectedRowsMI, kSelected},
                                                       {PS_ExtractHighlightedRowsMI, kHighlighted}};
    for (const auto& [item, dtype] : gridItems)
        connect(item, &QAction::triggered, this, [this, item, dtype] { PS_MoreDataItemClick(item, dtype); });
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

    MoreDataRun moreData(ProgramRunControl(), *theGrid->grid(),
                         BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::Overlay,
                                             [this] { return ActiveMarkupText(*this); }),
                         reporter);
    // The open favourites group is written after every row.
    if (theGrid->grid()->name() == QLatin1String("FavsGrid"))
        moreData.setAfterRow([this] { SaveFavorites(); });
    RunShowingErrors([&] { moreData.run(dtype); });
}
