#include "ui/tools/ShopifyReviewsImportFrm.h"

TShopifyReviewsImportForm* ShopifyReviewsImportForm = nullptr;

TShopifyReviewsImportForm::TShopifyReviewsImportForm(QWidget* parent)
    : ReviewImportForm(QStringLiteral("ShopifyReviewsImportForm"),
                       QStringLiteral("Create a Shopify Reviews Import File"), parent)
{
}
