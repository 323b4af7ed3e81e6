#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A notice window for an important message in HTML; its memos hold advice texts on download threads.
class TMyMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMyMessageForm(QWidget* parent = nullptr);

    QLabel* MessageText = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // too many requests: choose 1 or 2 threads
    QPlainTextEdit* Memo2 = nullptr; // more than 2 threads: use a VPN

    void FormCreate();
    void FormShow();
    void MessageTextAnchorClick(const QString& Anchor);
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TMyMessageForm* MyMessageForm;
