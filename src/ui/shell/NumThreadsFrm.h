#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Asks for the number of download threads (1 to 15).
class TNumThreadsForm : public QDialog {
    Q_OBJECT
public:
    explicit TNumThreadsForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* NumThreadsCBX = nullptr;
    QPushButton* OkBtn = nullptr;

    // The number read when the list last closed on a choice.
    int chosenThreads() const { return m_chosen; }

    void FormShow();
    void OkBtnClick();
    void NumThreadsCBXClosePopup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_chosen = 5;
};

extern TNumThreadsForm* NumThreadsForm;
