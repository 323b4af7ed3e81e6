/*
 * Builds the Select Groups dialog with its name, title and start size, and adds the not-available
 * notice; SelectGroupsForm starts null.
 */
#include "grids/SelectGroupsFrm.h"

#include "app/NotAvailableNotice.h"

TSelectGroupsForm* SelectGroupsForm = nullptr;

TSelectGroupsForm::TSelectGroupsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectGroupsForm"));
    setWindowTitle(QStringLiteral("Select Groups"));
    resize(329, 348);
    addNotAvailableNotice(this);
}
