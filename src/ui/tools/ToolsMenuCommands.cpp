#include "ui/tools/ToolsMenuCommands.h"

#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include "platform/gui/GridView.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
enum class ShowAs { Window, Modal, InFront };

void showTool(QWidget* window, ShowAs how)
{
    if (!window)
        return;
    // Modal without a nested event loop: the menu's handler returns at once, the user still has to
    // close the tool before going back to the main window. A visible window takes a new modality
    // only when shown again.
    const Qt::WindowModality wanted = how == ShowAs::Modal ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted) {
        if (window->isVisible())
            window->hide();
        window->setWindowModality(wanted);
    }
    // Shown, it is kept on the screen's free area as every window of the program is.
    ShowFormCenter(window);
    window->show();
    if (how == ShowAs::InFront)
        window->raise();
    window->activateWindow();
}
} // namespace

void ProductDetailsToolMIClick()
{
    showTool(ProductDetailsForm, ShowAs::Window);
}

void ProductSalesHistoryMIClick()
{
    showTool(ReviewAnalyzerForm, ShowAs::InFront);
}

void DownloadToolMIClick()
{
    showTool(DownloadImagesContentForm, ShowAs::Modal);
}

void ReviewsImportToolMIClick()
{
    showTool(ShopifyReviewsImportForm, ShowAs::Modal);
}

void WooReviewsImportToolMIClick()
{
    showTool(WooReviewsImportForm, ShowAs::Modal);
}

namespace {
void handOff(ReviewImportForm* form, QAction* item)
{
    GridView* grid = GridView::popupComponent(item);
    if (form && grid)
        form->HandOffFrom(*grid->grid());
}
} // namespace

void CreateShopifyReviewsImportMIClick(QAction* item)
{
    handOff(ShopifyReviewsImportForm, item);
}

void CreateWooReviewsImportMIClick(QAction* item)
{
    handOff(WooReviewsImportForm, item);
}
