#include "ui/tools/WooReviewsImportFrm.h"

TWooReviewsImportForm* WooReviewsImportForm = nullptr;

TWooReviewsImportForm::TWooReviewsImportForm(QWidget* parent)
    : ReviewImportForm(QStringLiteral("WooReviewsImportForm"),
                       QStringLiteral("Create a WooCommerce Reviews Import File"), parent)
{
}
