#include "ui/grids/SelectGroupsFrm.h"

#include "ui/common/NotAvailableNotice.h"

TSelectGroupsForm* SelectGroupsForm = nullptr;

TSelectGroupsForm::TSelectGroupsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectGroupsForm"));
    setWindowTitle(QStringLiteral("Select Groups"));
    resize(329, 348);
    addNotAvailableNotice(this);
}
