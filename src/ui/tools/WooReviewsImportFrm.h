#pragma once

#include "ui/tools/ReviewImportForm.h"

class QPushButton;

// Builds a review-import file for the WooCommerce review import plugin from the marketplace's reviews.
class TWooReviewsImportForm : public ReviewImportForm {
    Q_OBJECT
public:
    explicit TWooReviewsImportForm(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;
    // Sample data: a product link and a post id in row 1, pictures only, approval on.
    void Button1Click();
};

extern TWooReviewsImportForm* WooReviewsImportForm;
