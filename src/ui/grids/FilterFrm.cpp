#include "ui/grids/FilterFrm.h"

#include "ui/common/NotAvailableNotice.h"

TFilterForm* FilterForm = nullptr;

TFilterForm::TFilterForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("FilterForm"));
    setWindowTitle(QStringLiteral("Filters"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(400, 421);
    TFormConstraints limits;
    limits.MinWidth = 385;
    limits.MinHeight = 350;
    setConstraints(limits);
    addNotAvailableNotice(this);
}
