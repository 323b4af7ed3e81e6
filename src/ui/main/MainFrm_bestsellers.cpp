// The Best Sellers tab's run: the best-selling products of the ticked categories into DataGrid.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/DefaultTables.h"
#include "base/DesktopHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/ResultRow.h"
#include "search/SearchAddresses.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPagesRun.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/browser/ScrapeBrowserPageSource.h"
#include "ui/main/RunGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The lines of the ticked nodes, in tree order (a node before its children).
QStringList tickedCategoryLines(QTreeWidget* tree)
{
    // QTreeWidgetItemIterator walks the whole tree, so a ticked parent and a ticked child each add
    // a line. Partly checked nodes add nothing.
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            lines << (*it)->text(0);
    return lines;
}
} // namespace

void TMainForm::BestSellerNew()
{
    // The tick count and the page texts are checked before anything changes. guard lives until the
    // method returns, so whatever SearchMayStart puts in it spans the whole run.
    const QStringList lines = tickedCategoryLines(BestSellerCatsTV);
    const QString warning =
        CheckBestSellerInput(int(lines.size()), BSPageStartEdit->text(), BSPageEndEdit->text());
    std::optional<RunGuard> guard;
    if (!SearchMayStart(warning, guard))
        return;

    const int shipFrom = BSShipsFromCBX->currentIndex();
    const SearchPageRange range = ReadPageRange(BSPageStartEdit->text(), BSPageEndEdit->text());
    SearchPagesRun::Setup setup;
    setup.kind = SearchPagesRun::Kind::BestSellers;
    // One category per ticked line, all sharing one page range. The address lambda copies the
    // category and the ship-from index, so later changes to the combo do not reach a running
    // search.
    for (const QString& line : lines) {
        const BestSellerCategory category = BestSellerCategoryOf(line);
        SearchPagesRun::Category pages;
        pages.name = category.name;
        pages.pages.range = range;
        pages.pages.addressOf = [category, shipFrom](int page) {
            return BestSellerAddress(category, shipFrom, page);
        };
        setup.categories << pages;
    }
    setup.shipFrom = ShipFromName(shipFrom);
    // The IDs already in DataGrid are taken before the run starts.
    setup.presentIds = ProductIdsInGrid(*DataGrid->grid());
    setup.autosave = BS_AutoSaveCB->isChecked();
    setup.countries = Countries;

    const QList<QWidget*> tabControls = {BSLeftLayout, BSBottomLayout, BSMoreBtn, BS_AutoSaveCB};
    SetBusy(true, tabControls);
    // Lets the disabled controls repaint before the run starts.
    QCoreApplication::processEvents();

    // The tab's own mark-up box drives the figures of its rows.
    const QString error = RunSearchPages(setup, DataGrid, [this] { return BestSellersMarkupEdit->text(); });

    SetBusy(false, tabControls);
    // BSTopLayout is not in tabControls, so SetBusy did not touch it; it is enabled here on its
    // own.
    BSTopLayout->setEnabled(true);
    if (!error.isEmpty())
        ShowErrorMessage(error);
}
