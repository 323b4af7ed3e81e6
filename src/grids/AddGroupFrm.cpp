/*
 * Builds the small Add Group Name tool dialog, whose only content is the not-available notice.
 */
#include "grids/AddGroupFrm.h"

#include "app/NotAvailableNotice.h"

TAddGroupForm* AddGroupForm = nullptr;

TAddGroupForm::TAddGroupForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AddGroupForm"));
    setWindowTitle(QStringLiteral("Add Group Name"));
    resize(362, 68);
    addNotAvailableNotice(this);
}
