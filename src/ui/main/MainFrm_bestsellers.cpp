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
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            lines << (*it)->text(0);
    return lines;
}
} // namespace

void TMainForm::BestSellerNew()
{
    const QStringList lines = tickedCategoryLines(BestSellerCatsTV);
    const QString warning =
        CheckBestSellerInput(int(lines.size()), BSPageStartEdit->text(), BSPageEndEdit->text());
    if (!warning.isEmpty()) {
        ShowWarningMessage(warning);
        return;
    }
    if (!ScrapeBrowserForm)
        return;
    RunGuard guard;
    if (!guard.started())
        return;

    const int shipFrom = BSShipsFromCBX->currentIndex();
    const SearchPageRange range = ReadPageRange(BSPageStartEdit->text(), BSPageEndEdit->text());
    SearchPagesRun::Setup setup;
    setup.kind = SearchPagesRun::Kind::BestSellers;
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
    setup.presentIds = ProductIdsInGrid(*DataGrid->grid());
    setup.autosave = BS_AutoSaveCB->isChecked();
    setup.countries = Countries;

    const QList<QWidget*> tabControls = {BSLeftLayout, BSBottomLayout, BSMoreBtn, BS_AutoSaveCB};
    SetBusy(true, tabControls);
    QCoreApplication::processEvents();

    GridModel& grid = *DataGrid->grid();
    SearchRowWriter writer;
    writer.beginUpdate = [&grid] { grid.beginUpdate(); };
    writer.endUpdate = [&grid] { grid.endUpdate(); };
    // The tab's own mark-up box drives the figures of its rows.
    writer.writeRow = [this, &grid](const SearchRowValues& row) {
        WriteSearchRow(grid, row, BestSellersMarkupEdit->text());
    };
    writer.autosave = [this] { return WriteTabAutosave(DataGrid); };

    ScrapeBrowserPageSource source(*ScrapeBrowserForm);
    SearchPagesRun run(ProgramRunControl(), source, writer, searchRunReporter());
    const SearchPagesRun::Result result = run.run(setup);
    const QString saveError = FlushAutosaves();

    SetBusy(false, tabControls);
    BSTopLayout->setEnabled(true);
    if (!result.error.isEmpty())
        ShowErrorMessage(result.error);
    else if (!saveError.isEmpty())
        ShowErrorMessage(saveError);
}
