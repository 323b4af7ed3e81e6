#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Asks the user to install the Microsoft Edge browser engine once.
class TEdgeInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TEdgeInfoForm(QWidget* parent = nullptr);

    QLabel* TitleLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* LinkLabel = nullptr;       // the maker's help video on the installation
    QLabel* TMSFMXHTMLText1 = nullptr; // the browser maker's download page
    QLabel* SupportLabel = nullptr;
    QPushButton* CloseBtn = nullptr;

    static QString helpVideoPage();
    static QString edgeDownloadPage();

    void FormCreate();
    void LinkLabelClick();
    void TMSFMXHTMLText1Click();
    void CloseBtnClick();
};

extern TEdgeInfoForm* EdgeInfoForm;
