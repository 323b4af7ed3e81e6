// The result grids' hand-offs to the product tools: "Product details" and a double click open the
// details window on a row's product; "Download product(s) images && description" sends the ticked
// rows' links to the batch downloader.
#include "ui/main/MainFrm.h"

#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {
// True only for the three product grids; null is false.
bool isProductGrid(const TMainForm& form, const ResultGrid* grid)
{
    return grid && (grid == form.DataGrid || grid == form.KSGrid || grid == form.FavsGrid);
}

// The details window on a link: emptied, the link written, shown, loaded.
void loadDetails(const QString& link, bool showFirst)
{
    // Callers check ProductDetailsForm before calling. With showFirst, the window is shown before
    // the load; otherwise it is loaded first and then brought up.
    TProductDetailsForm* form = ProductDetailsForm;
    form->ClearBtnClick();
    form->ProductLinkEdit->setText(link);
    if (showFirst)
        ProductDetailsToolMIClick();
    form->GetProductBtnClick();
    if (!showFirst)
        ProductDetailsToolMIClick();
}
} // namespace

void TMainForm::bindProductTools()
{
    // Each product grid's double click is routed to GridDblClick with the grid that sent it.
    for (ResultGrid* grid : {DataGrid, KSGrid, FavsGrid})
        connect(grid, &GridView::cellDblClick, this,
                [this, grid](int col, int row) { GridDblClick(grid, col, row); });
}

void TMainForm::ProductDetailsMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!isProductGrid(*this, grid) || !ProductDetailsForm)
        return;
    // A top row of 0 (the header) or an inverted range means no usable selection; only the top
    // selected row is loaded.
    const GridRange range = grid->grid()->selectionRange();
    if (range.top > range.bottom || range.top < 1)
        return;
    // Column 0 holds the row's payload, from which the link is taken by kPayloadLink.
    const QString payload = grid->grid()->cell(0, range.top);
    if (payload.isEmpty())
        return;
    // A load already running keeps its product: a second one would mix two products.
    if (ProductDetailsForm->isDownloading)
        return;
    loadDetails(PayloadValue(payload, kPayloadLink), true);
}

void TMainForm::GridDblClick(ResultGrid* grid, int col, int row)
{
    if (!isProductGrid(*this, grid) || row <= 0)
        return;
    GridModel& model = *grid->grid();
    // A double click reloads the details only when the window is already open and idle. It never
    // opens the window by itself.
    if (ProductDetailsForm && ProductDetailsForm->isVisible() && !ProductDetailsForm->isDownloading) {
        const QString payload = model.cell(0, row);
        if (!payload.isEmpty())
            loadDetails(PayloadValue(payload, kPayloadLink), false);
    }
    // Separately, the click ticks or unticks the row, unless column 2 of that row is empty or the
    // click was on the Chart column.
    if (row < model.rowCount() && !model.cell(2, row).isEmpty() &&
        col != GetColIndex(model, QStringLiteral("Chart"))) {
        // The shown row is mapped to its stored row, since the checkbox is kept per stored row; a
        // -1 result skips the toggle.
        const int realRow = model.displToRealRow(row);
        if (realRow >= 0 && model.realHasCheckBox(realRow)) {
            model.setRealCheckBoxState(realRow, !model.realCheckBoxState(realRow));
            ToggleGridRowColor(model, realRow, myLightRed);
        }
    }
}

void TMainForm::DownloadProductMIClick(QAction* item)
{
    ResultGrid* grid = GridView::popupComponent(item);
    if (!isProductGrid(*this, grid) || !DownloadImagesContentForm)
        return;
    const GridModel& model = *grid->grid();
    bool found = false;
    QStringList links;
    // Row 0 is the header. found counts ticked rows even when their payload has no link, so the
    // warning shows only when nothing is ticked.
    for (int row = 1; row < model.rowCount(); ++row) {
        const QString payload = model.cell(0, row);
        if (payload.isEmpty() || !model.checkBoxState(row))
            continue;
        found = true;
        const QString link = PayloadValue(payload, kPayloadLink);
        if (!link.isEmpty())
            links.append(link);
    }
    if (!found) {
        ShowWarningMessage(QStringLiteral(
            "There are no selected rows. Select the row checkboxes for the products you want."));
        return;
    }
    // The links are handed over first, then the downloader window is shown.
    DownloadImagesContentForm->addLinks(links);
    DownloadToolMIClick();
}
