#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The older "new version" notice; created at start-up, shown by nothing.
class TVersionForm : public QDialog {
    Q_OBJECT
public:
    explicit TVersionForm(QWidget* parent = nullptr);

    QLabel* TitleLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* InstalledLabel = nullptr;
    QLabel* AvailableLabel = nullptr;
    QLabel* LinkLabel = nullptr;    // anchor "#"
    QPushButton* Button1 = nullptr; // "Close"

    // True once the window has asked for the program to end (the download page was opened).
    bool programMustEnd() const { return m_programMustEnd; }

    void FormShow();
    void LinkLabelClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_programMustEnd = false;
};

extern TVersionForm* VersionForm;
