#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The loading picture with the version, shown while the main window starts.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* VersionLabel = nullptr;
    QPushButton* CloseBtn = nullptr;

    void FormCreate();
    void Image1DblClick();
    void CloseBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TSplashForm* SplashForm;
