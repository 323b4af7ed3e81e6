// The Manual Input links list: its total, its text file, the imports and the extraction dialog.
#include "ui/main/MainFrm.h"

#include "base/DesktopHelpers.h"
#include "base/LinkHelpers.h"
#include "base/TextHelpers.h"
#include "grids/FileCommands.h"
#include "grids/ManualLinks.h"
#include "platform/core/SaveFile.h"
#include "ui/grids/ExtractInputFrm.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

void TMainForm::ShowTotalManual()
{
    // bindManualLinks calls this once and also connects it to textChanged, so the label matches
    // the memo from the start.
    ManualTotalLabel->setText(ManualTotalText(ProductsMemo->toPlainText()));
}

void TMainForm::SaveLinksToTXTMIClick()
{
    // A memo that trims to nothing is refused before the save dialog opens.
    if (TrimLowAscii(ProductsMemo->toPlainText()).isEmpty()) {
        ShowWarningMessage(kNoLinksToSaveMessage);
        return;
    }
    const QString file = AskSaveFileName(kTxtFilter, DefaultLinksFileName, QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    // On a write failure the folder is not remembered.
    const QString error = SaveFile::write(file, LinkListBytes(ProductsMemo->toPlainText()));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    RememberWorkingDir(file);
}

void TMainForm::importLinks(bool fromProjects)
{
    const QStringList files =
        AskOpenFileNames(fromProjects ? kLinkProjectsFilter : kTxtFilter, OpenDialogMultiSelect);
    if (files.isEmpty())
        return;
    // The list starts with the memo's current links, so addNew returns only links not already
    // held. That check also applies across all the chosen files.
    ManualLinkList held(MemoLinesOf(ProductsMemo));
    bool added = false;
    QStringList unreadable;
    for (const QString& file : files) {
        const bool accepted =
            fromProjects ? CheckLinkProjectExtension(file) : CheckFileExtention(file, QStringLiteral("txt"));
        // A rejected extension or an unopenable file ends the whole import without the summary
        // warnings. Links from files read earlier stay in the memo.
        if (!accepted)
            return;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            ShowErrorMessage(QStringLiteral("Cannot open file \"%1\". %2").arg(file, in.errorString()));
            return;
        }
        const QString text = DecodeTextFile(in.readAll());
        QStringList found;
        if (fromProjects) {
            // A project is read as its raw text: the links sit in the rows' hidden records.
            ExtractAliexpressLinks(text, ProgressBar1, found);
        } else {
            // A link list is read line by line, so its own lines come back as they were saved.
            ImportedLinks lines = ReadLinkListLines(text);
            found = std::move(lines.links);
            unreadable << lines.unreadable;
        }
        const QStringList fresh = held.addNew(found);
        added = added || !fresh.isEmpty();
        // Links are appended after each file, so an import that ends early keeps what it has
        // already added.
        AppendMemoLines(ProductsMemo, fresh);
    }
    QStringList warning;
    // Both messages can appear, separated by a blank line. The no-links message appears only when
    // no file added anything.
    if (!added)
        warning << NoLinksInFileMessage();
    if (!unreadable.isEmpty())
        warning << UnreadableLinesMessage(unreadable);
    if (!warning.isEmpty())
        ShowWarningMessage(warning.join(QStringLiteral("\n\n")));
    // The folder of the last chosen file becomes the remembered working directory.
    RememberWorkingDir(files.last());
}

void TMainForm::ImportLinksFromTXTMIClick()
{
    importLinks(false);
}

void TMainForm::ImportLinksFromProjectFileMIClick()
{
    importLinks(true);
}

void TMainForm::InputBtnClick()
{
    if (!ExtractInputForm)
        return;
    // The dialog writes into ProductsMemo and runs modally, so this handler waits until it closes.
    ExtractInputForm->TargetMemo = ProductsMemo;
    ExtractInputForm->exec();
}

void TMainForm::bindManualLinks()
{
    connect(ProductsMemo, &QPlainTextEdit::textChanged, this, &TMainForm::ShowTotalManual);
    connect(SaveLinksToTXTMI, &QAction::triggered, this, &TMainForm::SaveLinksToTXTMIClick);
    connect(ImportLinksFromTXTMI, &QAction::triggered, this, &TMainForm::ImportLinksFromTXTMIClick);
    connect(ImportLinksFromProjectFileMI, &QAction::triggered, this,
            &TMainForm::ImportLinksFromProjectFileMIClick);
    connect(InputBtn, &QPushButton::clicked, this, &TMainForm::InputBtnClick);
    // This shows the initial total, since no textChanged has fired yet.
    ShowTotalManual();
}
