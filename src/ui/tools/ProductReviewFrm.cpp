#include "ui/tools/ProductReviewFrm.h"

#include "ui/common/NotAvailableNotice.h"

TProductReviewForm* ProductReviewForm = nullptr;

TProductReviewForm::TProductReviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProductReviewForm"));
    setWindowTitle(QStringLiteral("Product Review Details"));
    setMinimumSize(640, 480);
    addNotAvailableNotice(this);
}
