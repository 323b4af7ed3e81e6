/*
 * Builds the Product Review Details dialog, which holds only a not-available notice; the global
 * pointer starts null.
 */
#include "tools/ProductReviewFrm.h"

#include "app/NotAvailableNotice.h"

TProductReviewForm* ProductReviewForm = nullptr;

TProductReviewForm::TProductReviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProductReviewForm"));
    setWindowTitle(QStringLiteral("Product Review Details"));
    setMinimumSize(640, 480);
    addNotAvailableNotice(this);
}
