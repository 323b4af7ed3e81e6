// The result grids' hand-off of a product to the review analyzer.
#include "ui/main/MainFrm.h"

#include "platform/gui/GridView.h"
#include "tools/ReviewHandOver.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QAction>
#include <QMenu>

void TMainForm::ExtractProductHistoryMIClick()
{
    const GridView* view = GridView::popupComponent(KSExtractProductHistoryMI);
    if (!view || !ReviewAnalyzerForm)
        return;
    const GridModel& grid = *view->grid();
    const ReviewHandOver product = ReviewHandOverFromRow(grid, SelectionTopRow(grid));
    if (!product.valid)
        return;
    // A run going keeps its product; the window comes to the front all the same.
    ReviewAnalyzerForm->TakeProduct(product);
    ProductSalesHistoryMIClick(); // shown, not modal, in front
}
