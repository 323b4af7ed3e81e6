#pragma once

#include "ui/common/ConstrainedForm.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The link extraction dialog: pulls the marketplace's product links out of pasted text or HTML and
// appends the new ones to the manual links list.
class TExtractInputForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TExtractInputForm(QWidget* parent = nullptr);

    void FormShow();
    void ExtractBtnClick();
    void PasteBtnClick();
    void ClearBtnClick();
    void CancelBtnClick();
    void HelpBtn2Click();

    // The list the found links go to (the main window's ProductsMemo).
    QPlainTextEdit* TargetMemo = nullptr;

    QLabel* InstructionLabel = nullptr;
    QPlainTextEdit* LinksMemo = nullptr;
    QPushButton* ExtractBtn = nullptr;
    QPushButton* PasteBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QToolButton* HelpBtn2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StatusLabel1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TExtractInputForm* ExtractInputForm;

// The memo's lines as its plain text holds them.
QStringList MemoLinesOf(const QPlainTextEdit* memo);
// Appends the lines at the end of the memo in one edit: the memo reports one change.
void AppendMemoLines(QPlainTextEdit* memo, const QStringList& lines);
