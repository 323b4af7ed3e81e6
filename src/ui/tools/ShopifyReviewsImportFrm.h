#pragma once

#include "ui/tools/ReviewImportForm.h"

// Builds a review-import file for the Shopify review app from the marketplace's reviews.
class TShopifyReviewsImportForm : public ReviewImportForm {
    Q_OBJECT
public:
    explicit TShopifyReviewsImportForm(QWidget* parent = nullptr);

    // The images notice follows the image options.
    void IncludeImagesRBClick();
    void OnlyIncludeImagesRBClick();
    void TextOnlyRBClick();
};

extern TShopifyReviewsImportForm* ShopifyReviewsImportForm;
