#include "ui/tools/ProductDetailsFrm.h"

#include "ui/common/NotAvailableNotice.h"

TProductDetailsForm* ProductDetailsForm = nullptr;

TProductDetailsForm::TProductDetailsForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("ProductDetailsForm"));
    setWindowTitle(QStringLiteral("Product Details"));
    TFormConstraints limits;
    limits.MinWidth = 500;
    limits.MinHeight = 500;
    setConstraints(limits);
    addNotAvailableNotice(this);
}
