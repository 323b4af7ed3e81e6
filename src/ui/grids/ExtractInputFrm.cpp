#include "ui/grids/ExtractInputFrm.h"

#include "ui/common/NotAvailableNotice.h"

TExtractInputForm* ExtractInputForm = nullptr;

TExtractInputForm::TExtractInputForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("ExtractInputForm"));
    setWindowTitle(QStringLiteral("Extract AliExpress Product Links From Given Input"));
    TFormConstraints limits;
    limits.MinWidth = 535;
    limits.MinHeight = 400;
    setConstraints(limits);
    addNotAvailableNotice(this);
}
