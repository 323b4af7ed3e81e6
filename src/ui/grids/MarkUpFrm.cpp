#include "ui/grids/MarkUpFrm.h"

#include "ui/common/NotAvailableNotice.h"

TMarkUpForm* MarkUpForm = nullptr;

TMarkUpForm::TMarkUpForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("MarkUpForm"));
    setWindowTitle(QStringLiteral("Change the Mark Up %"));
    resize(337, 36);
    addNotAvailableNotice(this);
}
