#include "ui/grids/AddGroupFrm.h"

#include "ui/common/NotAvailableNotice.h"

TAddGroupForm* AddGroupForm = nullptr;

TAddGroupForm::TAddGroupForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AddGroupForm"));
    setWindowTitle(QStringLiteral("Add Group Name"));
    resize(362, 68);
    addNotAvailableNotice(this);
}
