#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Download Assets": the options of the earlier product and review downloads. Created at
// start-up and never shown by the program.
class TAliDownloadForm : public QDialog {
    Q_OBJECT
public:
    explicit TAliDownloadForm(QWidget* parent = nullptr);

    QLineEdit* LinkEdit = nullptr;
    QPushButton* ViewBtn = nullptr;
    QRadioButton* ImagesRB = nullptr;
    QRadioButton* ReviewsRB = nullptr;
    QComboBox* numPagesCBX = nullptr;
    QLineEdit* ProductUrlEdit = nullptr;
    QPushButton* ViewShopifyBtn = nullptr;
    QLabel* HelpText = nullptr;
    QComboBox* RatingCB = nullptr;
    QCheckBox* MyCountryCB = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* DownloadBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void DownloadBtnClick();
    void ViewBtnClick();
    void ViewShopifyBtnClick();
    void HelpTextClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAliDownloadForm* AliDownloadForm;
// True after a confirmed Download; False each time the dialog is shown.
extern bool doDownload;
// The chosen review count divided by 10.
extern int numPages;
