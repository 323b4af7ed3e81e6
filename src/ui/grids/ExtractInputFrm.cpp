/*
 * A dialog takes typed or pasted content and extracts AliExpress product links from it. The input
 * memo is edited with Paste and Clear. Extract trims the text and runs ExtractAliexpressLinks with
 * a RunReporter; the reporter's callbacks drive the hidden progress bar and keep events running.
 * Once links are found, the dialog appends to the target memo whatever that memo's ManualLinkList
 * returns from addNew, then accepts. MemoLinesOf and AppendMemoLines convert between a memo and a
 * list of lines.
 */
#include "ui/grids/ExtractInputFrm.h"

#include "base/desktop/RunReporter.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/ManualLinks.h"
#include "maker/RemoteData.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TExtractInputForm* ExtractInputForm = nullptr;

QStringList MemoLinesOf(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    // Empty text gives no lines rather than one empty line; "a\nb" gives ["a", "b"].
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void AppendMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    // An empty list appends nothing, where appendPlainText would add a blank paragraph.
    if (!lines.isEmpty())
        memo->appendPlainText(lines.join(QLatin1Char('\n')));
}

TExtractInputForm::TExtractInputForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("ExtractInputForm"));
    setWindowTitle(QStringLiteral("Extract AliExpress Product Links From Given Input"));
    TFormConstraints limits;
    limits.MinWidth = 535;
    limits.MinHeight = 400;
    // The limits go to TConstrainedForm, here a minimum of 535 by 400.
    setConstraints(limits);

    auto* column = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    HelpBtn2 = new QToolButton(this);
    HelpBtn2->setObjectName(QStringLiteral("HelpBtn2"));
    HelpBtn2->setText(QStringLiteral("Help"));
    toolbar->addWidget(HelpBtn2);
    column->addLayout(toolbar);

    InstructionLabel = FormBuilder::label(
        this, "InstructionLabel",
        QStringLiteral(
            "Enter or paste content containing AliExpress product links: the HTML source of web search "
            "results, a social network page, a list of links or an AliExpress page. "
            "See the help videos for examples."));
    InstructionLabel->setWordWrap(true);
    column->addWidget(InstructionLabel);
    LinksMemo = FormBuilder::memo(this, "LinksMemo");
    column->addWidget(LinksMemo, 1);

    auto* buttons = new QHBoxLayout;
    ExtractBtn = FormBuilder::button(this, "ExtractBtn", QStringLiteral("Extract Links"));
    PasteBtn = FormBuilder::button(this, "PasteBtn", QStringLiteral("Paste"));
    ClearBtn = FormBuilder::button(this, "ClearBtn", QStringLiteral("Clear"));
    CancelBtn = FormBuilder::button(this, "CancelBtn", QStringLiteral("Cancel"));
    buttons->addWidget(ExtractBtn);
    buttons->addWidget(PasteBtn);
    buttons->addWidget(ClearBtn);
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar stays hidden until progressStart shows it, and progressEnd hides it again.
    ProgressBar1->hide();
    column->addWidget(ProgressBar1);
    StatusLabel1 = FormBuilder::label(this, "StatusLabel1", QString());
    column->addWidget(StatusLabel1);

    connect(ExtractBtn, &QPushButton::clicked, this, &TExtractInputForm::ExtractBtnClick);
    connect(PasteBtn, &QPushButton::clicked, this, &TExtractInputForm::PasteBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TExtractInputForm::ClearBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TExtractInputForm::CancelBtnClick);
    connect(HelpBtn2, &QToolButton::clicked, this, &TExtractInputForm::HelpBtn2Click);
}

void TExtractInputForm::showEvent(QShowEvent* event)
{
    TConstrainedForm::showEvent(event);
    FormShow();
}

void TExtractInputForm::FormShow()
{
    ShowFormCenter(this);
}

void TExtractInputForm::PasteBtnClick()
{
    // The clipboard text is joined after a line break, so it starts on a line below what the memo
    // holds.
    LinksMemo->setPlainText(LinksMemo->toPlainText() + QLatin1Char('\n') + PasteFromClip());
    QCoreApplication::processEvents();
}

void TExtractInputForm::ExtractBtnClick()
{
    const QString text = TrimLowAscii(LinksMemo->toPlainText());
    // The trimmed text must hold something; otherwise a warning is shown and the dialog stays
    // open.
    if (text.isEmpty()) {
        ShowWarningMessage(EnterContentMessage());
        return;
    }
    QStringList found;
    RunReporter progress;
    // The callbacks tie the extraction to the progress bar: the maximum is set and the value reset
    // to zero at the start, each value is shown as it comes, and the bar is hidden at the end.
    progress.progressStart = [this](int maximum) {
        ProgressBar1->setMaximum(maximum);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    };
    progress.progress = [this](int value) { ProgressBar1->setValue(value); };
    progress.progressEnd = [this] { ProgressBar1->hide(); };
    // Pending events run during the extraction, so the window keeps repainting.
    progress.processEvents = [] { QCoreApplication::processEvents(); };
    ExtractAliexpressLinks(text, progress, found);
    if (found.isEmpty()) {
        ShowWarningMessage(NoLinksFoundMessage());
        return;
    }
    // The target's current lines feed a ManualLinkList, and what its addNew returns for the found
    // links is appended. With no TargetMemo the found links go nowhere, yet the dialog still
    // accepts.
    if (TargetMemo)
        AppendMemoLines(TargetMemo, ManualLinkList(MemoLinesOf(TargetMemo)).addNew(found));
    accept();
}

void TExtractInputForm::ClearBtnClick()
{
    LinksMemo->clear();
}

void TExtractInputForm::CancelBtnClick()
{
    reject();
}

void TExtractInputForm::HelpBtn2Click()
{
    ShowWebpage(HelpURL);
}
