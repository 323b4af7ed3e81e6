#pragma once

#include "ui/tools/ReviewImportForm.h"

// Builds a review-import file for the WooCommerce review import plugin from the marketplace's reviews.
class TWooReviewsImportForm : public ReviewImportForm {
    Q_OBJECT
public:
    explicit TWooReviewsImportForm(QWidget* parent = nullptr);
};

extern TWooReviewsImportForm* WooReviewsImportForm;
