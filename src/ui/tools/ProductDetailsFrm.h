#pragma once

#include "ui/common/ConstrainedForm.h"

// Shows one marketplace product: title, price, keywords, variations, description and images.
class TProductDetailsForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TProductDetailsForm(QWidget* parent = nullptr);
};

extern TProductDetailsForm* ProductDetailsForm;
