/*
 * Builds the category download dialog and runs its two download buttons. Each takes the page
 * source from the pasted text, or from the page-source handler when that text is empty. It hands
 * the source to DownloadCategories (all levels or main categories only). When no problem comes
 * back, it puts the lines into the output and, if the check box is ticked, saves them to a dated
 * file. Label1 moves through "Downloading" and "Processing" to the result's status. The remaining
 * buttons paste, copy and clear the two text boxes.
 */
#include "ui/search/MyDownloadFrm.h"

#include "base/text/TextHelpers.h"
#include "platform/core/SaveFile.h"
#include "search/CategoryDownload.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMyDownloadForm* MyDownloadForm = nullptr;

using FormBuilder::named;

TMyDownloadForm::TMyDownloadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MyDownloadForm"));
    setWindowTitle(QStringLiteral("AliExpress Category Download"));
    setFixedSize(788, 464);

    InfoLabel =
        named(new QLabel(QStringLiteral("Downloads the AliExpress categories. Store the output in the "
                                        "hidden memo of the category list."),
                         this),
              "InfoLabel");
    InfoLabel->setWordWrap(true);
    Memo2 = named(new QPlainTextEdit(this), "Memo2");
    Button4 = named(new QPushButton(QStringLiteral("Paste"), this), "Button4");
    Button2 = named(new QPushButton(QStringLiteral("Clear"), this), "Button2");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Button5 = named(new QPushButton(QStringLiteral("Copy"), this), "Button5");
    Button3 = named(new QPushButton(QStringLiteral("Clear"), this), "Button3");
    Label5 = named(new QLabel(this), "Label5");
    Button1 = named(new QPushButton(QStringLiteral("Download All"), this), "Button1");
    MainOnlyBtn = named(new QPushButton(QStringLiteral("Main Cats Only"), this), "MainOnlyBtn");
    CheckBox1 = named(new QCheckBox(QStringLiteral("Save output to file"), this), "CheckBox1");
    Label1 = named(new QLabel(this), "Label1");
    // With auto-default off, focusing a button does not make it the default, so Enter in a text
    // box does not start a download.
    for (QPushButton* b : {Button4, Button2, Button5, Button3, Button1, MainOnlyBtn})
        b->setAutoDefault(false);

    auto* columns = new QGridLayout;
    columns->addWidget(
        new QLabel(QStringLiteral("Insert html source of AliExpress categories page (optional)"), this), 0,
        0);
    columns->addWidget(new QLabel(QStringLiteral("Output"), this), 0, 1);
    columns->addWidget(Memo2, 1, 0);
    columns->addWidget(Memo1, 1, 1);
    auto* sourceButtons = new QHBoxLayout;
    sourceButtons->addWidget(Button4);
    sourceButtons->addWidget(Button2);
    sourceButtons->addStretch(1);
    auto* outputButtons = new QHBoxLayout;
    outputButtons->addWidget(Button5);
    outputButtons->addWidget(Button3);
    outputButtons->addWidget(Label5);
    outputButtons->addStretch(1);
    columns->addLayout(sourceButtons, 2, 0);
    columns->addLayout(outputButtons, 2, 1);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(Button1);
    runRow->addWidget(MainOnlyBtn);
    runRow->addWidget(CheckBox1);
    runRow->addStretch(1);
    runRow->addWidget(Label1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InfoLabel);
    layout->addLayout(columns, 1);
    layout->addLayout(runRow);

    connect(Button1, &QPushButton::clicked, this, &TMyDownloadForm::Button1Click);
    connect(MainOnlyBtn, &QPushButton::clicked, this, &TMyDownloadForm::MainOnlyBtnClick);
    connect(Button2, &QPushButton::clicked, this, &TMyDownloadForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMyDownloadForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TMyDownloadForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TMyDownloadForm::Button5Click);
}

void TMyDownloadForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowFormCenter(this);
}

QString TMyDownloadForm::pageSource()
{
    Label1->setText(QStringLiteral("Downloading"));
    // Lets the label repaint before a possibly long fetch holds up the event loop.
    QCoreApplication::processEvents();
    QString src = TrimLowAscii(Memo2->toPlainText());
    // The pasted source takes priority. The fetch runs only when the paste box is empty after
    // TrimLowAscii. With no handler set, the empty source goes on to the download.
    if (src.isEmpty() && m_pageSource)
        src = m_pageSource(QUrl(AllCategoriesPageAddress()));
    Label1->setText(QStringLiteral("Processing"));
    QCoreApplication::processEvents();
    return src;
}

void TMyDownloadForm::appendOutput(const QStringList& lines)
{
    const QString current = Memo1->toPlainText();
    // Adds the lines below the existing output with a newline between them, and with no leading
    // empty line when the output is empty.
    Memo1->setPlainText(current.isEmpty() ? lines.join(QLatin1Char('\n'))
                                          : current + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

void TMyDownloadForm::saveOutput()
{
    if (!CheckBox1->isChecked())
        return;
    // Falls back to the application's own folder when CurDir is empty.
    const QString folder = CurDir.isEmpty() ? QCoreApplication::applicationDirPath() : CurDir;
    const QString path =
        QDir(folder).filePath(CategoryListFileName(QDateTime::currentDateTime(), QLocale::system()));
    const QString error =
        SaveFile::write(path, CategoryListFileBytes(Memo1->toPlainText().split(QLatin1Char('\n'))));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    // Set only after a successful write, so lastSavedFile keeps the previous file after a failure.
    m_lastSavedFile = path;
    // Opens the folder that holds the saved file.
    ShellOpen(QFileInfo(path).absolutePath());
}

void TMyDownloadForm::Button1Click()
{
    const CategoryDownloadResult result = DownloadCategories(pageSource(), false);
    // A page without a category list adds nothing and writes no file.
    if (result.problem.isEmpty()) {
        appendOutput(result.lines);
        saveOutput();
    }
    // The status is shown whether or not the download reported a problem.
    Label1->setText(CategoryDownloadStatus(result));
}

void TMyDownloadForm::MainOnlyBtnClick()
{
    const CategoryDownloadResult result = DownloadCategories(pageSource(), true);
    // Unlike Download All, this replaces the output rather than appending to it; a problem leaves
    // the previous output in place.
    if (result.problem.isEmpty()) {
        Memo1->clear();
        appendOutput(result.lines);
        saveOutput();
    }
    Label1->setText(CategoryDownloadStatus(result));
}

void TMyDownloadForm::Button2Click()
{
    Memo2->clear();
}

void TMyDownloadForm::Button3Click()
{
    Memo1->clear();
}

void TMyDownloadForm::Button4Click()
{
    Memo2->setPlainText(PasteFromClip());
}

void TMyDownloadForm::Button5Click()
{
    // Copies the trimmed output; Label5 keeps its text after the copy.
    CopyToClip(TrimLowAscii(Memo1->toPlainText()));
    Label5->setText(QStringLiteral("Output copied"));
}
