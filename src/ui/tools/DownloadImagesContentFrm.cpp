/*
 * Collects product links, one per line, in a text list and downloads each product into a folder
 * the user picks by handing the list to RunBatchDownload. GoBtnClick supplies the page-load,
 * picture, video, status and progress steps as callbacks and reads the options from the two check
 * boxes. The status and progress callbacks pump events so the window repaints and Abort can be
 * clicked during the run. m_running, switched only through setRunning, locks the list and the
 * buttons that would change it, blocks addLinks, and makes reject set the abort flag. The File
 * menu saves the list to a TXT file or merges TXT files into it, and both record the folder used
 * as WorkingDir.
 */
#include "ui/tools/DownloadImagesContentFrm.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "maker/RemoteData.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/SaveFile.h"
#include "platform/gui/BusyIndicator.h"
#include "tools/BatchDownloadRun.h"
#include "tools/LinkListFile.h"
#include "tools/PictureDownloads.h"
#include "tools/ProductFolder.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/common/FormBuilder.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/tools/ToolProductPageLoad.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

// Holds no form until one is assigned outside this file.
TDownloadImagesContentForm* DownloadImagesContentForm = nullptr;

namespace {
// Shown when Go finds only blank text, and with a suffix added when saving an empty list.
const QString kEmptyList = QStringLiteral("You must enter at least one valid AliExpress product link");
} // namespace

TDownloadImagesContentForm::TDownloadImagesContentForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DownloadImagesContentForm"));
    setWindowTitle(QStringLiteral("Download Images and Product Details"));
    // buildControls must run first, because FormCreate clears and hides widgets that it creates.
    buildControls();
    FormCreate();
}

void TDownloadImagesContentForm::buildControls()
{
    using namespace FormBuilder;
    auto* root = new QVBoxLayout(this);
    root->addWidget(
        label(this, "HeadingLabel", QStringLiteral("Download product images/descriptions to computer")));

    auto* tools = new QHBoxLayout;
    FileBtn = button(this, "FileBtn", QStringLiteral("File"));
    HelpBtn2 = button(this, "HelpBtn2", QStringLiteral("Help"));
    BrowserBtn = button(this, "BrowserBtn", QStringLiteral("Browser"));
    tools->addWidget(FileBtn);
    tools->addStretch(1);
    tools->addWidget(BrowserBtn);
    tools->addWidget(HelpBtn2);
    root->addLayout(tools);

    FilePopup = new QMenu(this);
    FilePopup->setObjectName(QStringLiteral("FilePopup"));
    SaveToTXTMI = FilePopup->addAction(QStringLiteral("Save to TXT file"));
    SaveToTXTMI->setObjectName(QStringLiteral("SaveToTXTMI"));
    LoadTXTMI = FilePopup->addAction(QStringLiteral("Load from TXT file(s)"));
    LoadTXTMI->setObjectName(QStringLiteral("LoadTXTMI"));
    FilePopup->addSeparator();
    MenuItem1 = FilePopup->addAction(QStringLiteral("Open last working folder"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = FilePopup->addAction(QStringLiteral("Open install folder"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));

    Layout2 = panel(this, "Layout2");
    auto* list = new QVBoxLayout(Layout2);
    list->setContentsMargins(0, 0, 0, 0);
    LinksMemo = memo(Layout2, "LinksMemo");
    // With no wrapping, each link stays on one visible line, matching the line-by-line reading of
    // linkLines.
    LinksMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->addWidget(LinksMemo);
    root->addWidget(Layout2, 1);
    TotalLabel = label(this, "TotalLabel", QStringLiteral("Total: 0"));
    root->addWidget(TotalLabel);

    DownloadCBX = checkBox(this, "DownloadCBX",
                           QStringLiteral("If available, download images inside product desciption(s)"));
    DownloadCBX->setChecked(true);
    DownloadVideoCBX =
        checkBox(this, "DownloadVideoCBX", QStringLiteral("If available, download the product video"));
    DownloadVideoCBX->setChecked(true);
    root->addWidget(DownloadCBX);
    root->addWidget(DownloadVideoCBX);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // The layout is set on the progress bar itself, so the percentage label is drawn over the
    // bar's centre; the bar's own text is turned off to leave only this label.
    auto* progressRow = new QHBoxLayout(ProgressBar1);
    progressRow->setContentsMargins(0, 0, 0, 0);
    ProgressLabel = label(ProgressBar1, "ProgressLabel", QStringLiteral("0%"));
    ProgressLabel->setAlignment(Qt::AlignCenter);
    progressRow->addWidget(ProgressLabel);
    root->addWidget(ProgressBar1);

    auto* buttons = new QHBoxLayout;
    MyIndicator = new BusyIndicator(this);
    MyIndicator->setObjectName(QStringLiteral("MyIndicator"));
    buttons->addWidget(MyIndicator);
    buttons->addStretch(1);
    ClearBtn = button(this, "ClearBtn", QStringLiteral("Clear"));
    GoBtn = button(this, "GoBtn", QStringLiteral("Go"));
    AbortBtn = button(this, "AbortBtn", QStringLiteral("Abort"));
    CancelBtn = button(this, "CancelBtn", QStringLiteral("Cancel"));
    for (QPushButton* b : {ClearBtn, GoBtn, AbortBtn, CancelBtn})
        buttons->addWidget(b);
    // Abort stays disabled until setRunning(true).
    AbortBtn->setEnabled(false);
    root->addLayout(buttons);
    StatusLabel1 = label(this, "StatusLabel1", QString());
    root->addWidget(StatusLabel1);

    connect(GoBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::GoBtnClick);
    connect(AbortBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::AbortBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::ClearBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::CancelBtnClick);
    connect(FileBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::FileBtnClick);
    connect(HelpBtn2, &QPushButton::clicked, this, &TDownloadImagesContentForm::HelpBtn2Click);
    connect(BrowserBtn, &QPushButton::clicked, this, &TDownloadImagesContentForm::BrowserBtnClick);
    connect(SaveToTXTMI, &QAction::triggered, this, &TDownloadImagesContentForm::SaveToTXTMIClick);
    connect(LoadTXTMI, &QAction::triggered, this, &TDownloadImagesContentForm::LoadTXTMIClick);
    connect(MenuItem1, &QAction::triggered, this, &TDownloadImagesContentForm::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TDownloadImagesContentForm::MenuItem2Click);
    // Every change to the list, whether typed or set by code, refreshes the total.
    connect(LinksMemo, &QPlainTextEdit::textChanged, this, &TDownloadImagesContentForm::ShowTotal);
}

void TDownloadImagesContentForm::FormCreate()
{
    // The progress bar, status text and busy indicator start hidden or empty and appear only
    // during a run.
    setMinimumSize(380, 400);
    StatusLabel1->clear();
    ProgressLabel->clear();
    ProgressBar1->hide();
    MyIndicator->hide();
    MyIndicator->setAnimating(false);
}

QStringList TDownloadImagesContentForm::linkLines() const
{
    // The memo is read afresh on each call, so the lines always match the text as it stands.
    return TextLines(LinksMemo->toPlainText());
}

void TDownloadImagesContentForm::ShowTotal()
{
    // The total comes from CountListedLinks over the current lines, not from the raw line count of
    // the box.
    TotalLabel->setText(QStringLiteral("Total: ") + QString::number(CountListedLinks(linkLines())));
}

void TDownloadImagesContentForm::addLinks(const QStringList& links)
{
    // During a run the list belongs to the run, so links handed over then are dropped, not queued.
    if (m_running)
        return;
    QStringList lines = linkLines();
    // The memo is rewritten only when the merge reports new lines, so an all-duplicate hand-off
    // leaves the text, its cursor and the total as they were.
    if (MergeLinkLines(lines, links) > 0)
        LinksMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TDownloadImagesContentForm::reject()
{
    // AbortBtnClick only sets myabort; the dialog then rejects as usual.
    if (m_running)
        AbortBtnClick();
    QDialog::reject();
}

void TDownloadImagesContentForm::setRunning(bool running)
{
    m_running = running;
    AbortBtn->setEnabled(running);
    // Layout2 holds the list, so disabling it locks the memo while the run reads it. Cancel is
    // disabled too, so closing during a run goes through reject.
    for (QWidget* w :
         {static_cast<QWidget*>(Layout2), static_cast<QWidget*>(GoBtn), static_cast<QWidget*>(FileBtn),
          static_cast<QWidget*>(ClearBtn), static_cast<QWidget*>(CancelBtn)})
        w->setEnabled(!running);
    MyIndicator->setVisible(running);
    MyIndicator->setAnimating(running);
    // When the run stops, the status reads "Done" and the bar hides; GoBtnClick replaces that text
    // with the run's end text right after.
    if (!running) {
        StatusLabel1->setText(QStringLiteral("Done"));
        ProgressBar1->hide();
    }
}

void TDownloadImagesContentForm::GoBtnClick()
{
    // trimmed() makes a list of only spaces or blank lines count as empty.
    if (LinksMemo->toPlainText().trimmed().isEmpty()) {
        ShowWarningMessage(kEmptyList);
        return;
    }
    // Lets pending events, such as the button's repaint, run before the modal folder picker opens.
    QApplication::processEvents();
    QString folder = DialogProvider::instance().folderName(QStringLiteral("Select a directory"), WorkingDir);
    // A cancelled folder picker, or no scraping browser window, ends the click with the controls
    // in their idle state.
    if (folder.isEmpty() || !ScrapeBrowserForm) {
        setRunning(false);
        return;
    }
    // Strips trailing slashes but keeps a lone "/". Example: "C:/out//" becomes "C:/out", while
    // "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // If the guard reports that it did not start, nothing is downloaded. Otherwise it lives until
    // GoBtnClick returns, covering the whole run below.
    RunGuard run;
    if (!run.started()) {
        setRunning(false);
        return;
    }
    const QStringList lines = linkLines();
    // The range is one step per list line; for example, 12 lines give 0 to 12, with the bar
    // starting at 1.
    ProgressBar1->setRange(0, int(lines.size()));
    ProgressBar1->setValue(1);
    ProgressBar1->show();
    setRunning(true);

    BatchSeams seams;
    // loadPage dereferences ScrapeBrowserForm, which was checked for null above.
    seams.loadPage = [](const QString& link) { return LoadToolProductPage(*ScrapeBrowserForm, link); };
    seams.pictures = [](const QStringList& urls, const QStringList& paths,
                        const std::function<void(int, int)>& progress) {
        return DownloadPicturesToFiles(urls, paths, progress);
    };
    seams.video = [](const QString& url, const QString& path, QString& error) {
        return DownloadVideo(url, path, &error);
    };
    // Each status and progress update pumps events, so labels repaint and an Abort click is
    // delivered while RunBatchDownload is still inside this call.
    seams.status = [this](const QString& text) {
        StatusLabel1->setText(text);
        QApplication::processEvents();
    };
    seams.progress = [this](int value) {
        ProgressBar1->setValue(value);
        QApplication::processEvents();
    };
    BatchOptions options;
    options.descriptionPictures = DownloadCBX->isChecked();
    options.video = DownloadVideoCBX->isChecked();

    // The call returns only when the batch has ended, whether finished, aborted or failed; the
    // result drives everything below.
    const BatchResult result = RunBatchDownload(ProgramRunControl(), lines, folder, seams, options);
    setRunning(false);
    StatusLabel1->setText(BatchDownloadEndText(result));
    const QString failed = BatchDownloadFailureText(result);
    // Per-link failures are reported as information even when other links succeeded.
    if (!failed.isEmpty())
        ShowInfoMessage(failed);
    // A run error stops here with the list and WorkingDir unchanged, so the user can retry.
    if (!result.error.isEmpty()) {
        ShowErrorMessage(result.error);
        return;
    }
    // Nothing got: the window keeps its list and says why, rather than opening an empty folder.
    if (result.aborted || BatchDownloadGotNothing(result))
        return;
    // Only a run that downloaded something changes WorkingDir, empties the list, closes the window
    // and opens the folder.
    WorkingDir = folder;
    LinksMemo->clear();
    close();
    ShellOpen(folder);
}

void TDownloadImagesContentForm::SaveToTXTMIClick()
{
    if (LinksMemo->toPlainText().trimmed().isEmpty()) {
        ShowWarningMessage(kEmptyList + QStringLiteral(" before saving to a TXT file"));
        return;
    }
    const QString chosen = DialogProvider::instance().saveFileName(
        QStringLiteral("Save to TXT file"), WorkingDir, kLinkListFilter, kLinkListFileName);
    if (chosen.isEmpty())
        return;
    // ForceExtension makes the saved name end in .txt whatever the user typed.
    const QString path = ForceExtension(chosen, QStringLiteral("txt"));
    // SaveFile::write reports failure as a non-empty message; an empty string means the file was
    // written.
    const QString error = SaveFile::write(path, LinkListBytes(LinksMemo->toPlainText()));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    // The saved file's folder becomes the working folder, both in memory and in the settings file.
    WorkingDir = QFileInfo(path).absolutePath();
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

void TDownloadImagesContentForm::LoadTXTMIClick()
{
    const QStringList files = DialogProvider::instance().openFileNames(
        QStringLiteral("Load from TXT file(s)"), WorkingDir, kLinkListFilter);
    if (files.isEmpty())
        return;
    // Merging starts from the lines already listed; before records their count, to tell whether
    // any file added lines.
    QStringList lines = linkLines();
    const int before = int(lines.size());
    bool stopped = false;
    for (const QString& file : files) {
        // The first file that fails the extension check or cannot be opened stops the loop, and
        // the files after it are not read.
        if (!CheckFileExtention(file, QStringLiteral("txt"))) {
            stopped = true;
            break;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            ShowErrorMessage(QStringLiteral("The file cannot be read: %1").arg(file));
            stopped = true;
            break;
        }
        MergeLinkLines(lines, LinkListLines(f.readAll()));
    }
    // Lines merged from files read before a stop are still shown.
    if (lines.size() > before)
        LinksMemo->setPlainText(lines.join(QLatin1Char('\n')));
    // After a stop WorkingDir stays as it was. Otherwise it becomes the folder of the last chosen
    // file; for example, "a/x.txt" then "b/y.txt" gives "b".
    if (stopped)
        return;
    ShowTotal();
    WorkingDir = QFileInfo(files.last()).absolutePath();
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

void TDownloadImagesContentForm::MenuItem1Click()
{
    OpenWorkingDir(SoftIniFile, WorkingDir);
}

void TDownloadImagesContentForm::MenuItem2Click()
{
    ShellOpen(CurDir);
}

void TDownloadImagesContentForm::FileBtnClick()
{
    // Opens the menu at the File button's bottom-left corner.
    FilePopup->popup(FileBtn->mapToGlobal(QPoint(0, FileBtn->height())));
}

void TDownloadImagesContentForm::ClearBtnClick()
{
    LinksMemo->clear();
}

void TDownloadImagesContentForm::CancelBtnClick()
{
    close();
}

void TDownloadImagesContentForm::AbortBtnClick()
{
    // Only sets the shared flag. Abort stays enabled until setRunning(false).
    myabort = 1;
}

void TDownloadImagesContentForm::HelpBtn2Click()
{
    ShowWebpage(HelpURL);
}

void TDownloadImagesContentForm::TMSFMXToolBarButton1Click()
{
    HelpBtn2Click();
}

void TDownloadImagesContentForm::DownloaderHTTPWorkBegin(qint64 AWorkCountMax)
{
    // Clamped into int range because QProgressBar takes int; a negative count becomes 0.
    ProgressBar1->setMaximum(int(qBound(qint64(0), AWorkCountMax, qint64(INT_MAX))));
    ProgressBar1->setValue(0);
    ProgressLabel->setText(QStringLiteral("0%"));
    ProgressBar1->show();
    QCoreApplication::processEvents();
}

void TDownloadImagesContentForm::DownloaderHTTPWork(qint64 AWorkCount)
{
    ProgressBar1->setValue(int(qBound(qint64(0), AWorkCount, qint64(INT_MAX))));
    const int maximum = ProgressBar1->maximum();
    // A maximum of 0 (an unknown size) shows no percentage rather than a division by zero.
    if (maximum > 0)
        ProgressLabel->setText(FormatFixed(RoundHalfAway(double(AWorkCount) / maximum * 100), 0) +
                               QLatin1Char('%'));
    QCoreApplication::processEvents();
}

void TDownloadImagesContentForm::DownloaderHTTPWorkEnd()
{
    ProgressBar1->hide();
}

void TDownloadImagesContentForm::DownloaderHTTPStatus(const QString& AStatusText)
{
    StatusLabel1->setText(AStatusText);
    QCoreApplication::processEvents();
}

void TDownloadImagesContentForm::BrowserBtnClick()
{
    // Without a scraping browser form, the button does nothing.
    if (ScrapeBrowserForm)
        ScrapeBrowserForm->ShowAndBringToFront();
}
