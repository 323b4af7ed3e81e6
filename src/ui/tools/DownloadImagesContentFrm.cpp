#include "ui/tools/DownloadImagesContentFrm.h"

#include "ui/common/NotAvailableNotice.h"

TDownloadImagesContentForm* DownloadImagesContentForm = nullptr;

TDownloadImagesContentForm::TDownloadImagesContentForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DownloadImagesContentForm"));
    setWindowTitle(QStringLiteral("Download Images and Product Details"));
    setMinimumSize(380, 400);
    addNotAvailableNotice(this);
}
