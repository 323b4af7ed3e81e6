#pragma once

#include <QDialog>

// The batch downloader: writes a product folder for every product link of its list.
class TDownloadImagesContentForm : public QDialog {
    Q_OBJECT
public:
    explicit TDownloadImagesContentForm(QWidget* parent = nullptr);
};

extern TDownloadImagesContentForm* DownloadImagesContentForm;
