#pragma once

#include <QDialog>

// Options of the earlier product and review downloads. Created at start-up and never shown.
class TAliDownloadForm : public QDialog {
    Q_OBJECT
public:
    explicit TAliDownloadForm(QWidget* parent = nullptr);
};

extern TAliDownloadForm* AliDownloadForm;
