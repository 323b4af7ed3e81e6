#include "ui/tools/AliDownloadFrm.h"

#include "ui/common/NotAvailableNotice.h"

TAliDownloadForm* AliDownloadForm = nullptr;

TAliDownloadForm::TAliDownloadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AliDownloadForm"));
    setWindowTitle(QStringLiteral("Download Assets"));
    setFixedSize(451, 331);
    addNotAvailableNotice(this);
}
