/*
 * Update dialog: it shows the installed and announced versions, reads the version records from the
 * remote data address each time it is shown, and fills the release notes from them. Download runs
 * downloadUpdate synchronously inside the click handler. The progress and status callbacks drive
 * the progress bar and the status label, and they call processEvents so the window keeps
 * repainting. While m_downloading is set, both closeEvent and reject refuse to close the window. A
 * successful download or opening the version page sets m_programMustEnd and closes the dialog;
 * ShowUpdateWindow runs the dialog modally and returns that flag.
 */
#include "ui/shell/VersionDownloadFrm.h"

#include "base/settings/Globals.h"
#include "maker/RemoteData.h"
#include "maker/UpdateDownload.h"
#include "maker/VersionCheck.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/common/ScreenFit.h"
#include "ui/shell/ShellPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

TVersionDownloadForm* VersionDownloadForm = nullptr;

namespace {
// Word-wrapped label carrying an object name, used for every text block in the window.
QLabel* makeText(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// A link whose anchor is "#": the click handler decides where it goes.
QLabel* makeLink(QWidget* parent, const char* name, const QString& caption)
{
    // The caption is HTML-escaped, so characters such as & or < appear as text and do not break
    // the anchor markup.
    auto* label = new QLabel(
        QStringLiteral("<a href=\"#\">") + caption.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

// Processes pending events without returning to exec, so repaints and input still arrive while the
// download blocks the handler.
void letEventsRun()
{
    QCoreApplication::processEvents();
}
} // namespace

QString donationPageUrl()
{
    return QStringLiteral("https://www.buymeacoffee.com/tessary");
}

TVersionDownloadForm::TVersionDownloadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VersionDownloadForm"));
    setWindowTitle(QStringLiteral("New Version Available"));
    // Fixed at 410 by 752; ShowUpdateWindow still registers fitOnScreenWhenShown for it.
    setFixedSize(410, 752);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("TitleBand"));
    // The style is limited to the object name #TitleBand, so the accent background does not
    // cascade to the title label inside the band.
    band->setStyleSheet(QStringLiteral("#TitleBand { background: %1; }").arg(ShellPictures::accent().name()));
    TitleLabel = makeText(band, "TitleLabel", QStringLiteral("New Software Version Available"));
    TitleLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16pt;"));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(TitleLabel);

    InfoLabel =
        makeText(this, "InfoLabel",
                 QStringLiteral("There is a new version update available for download. Click the download "
                                "button below to directly install the new version or click the link below "
                                "to manually download and setup the new version."));
    InstalledLabel = makeText(this, "InstalledLabel", QString());
    AvailableLabel = makeText(this, "AvailableLabel", QString());

    DownloadBtn = new QPushButton(QStringLiteral("Download"), this);
    DownloadBtn->setObjectName(QStringLiteral("DownloadBtn"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // The label is a child of the bar and is laid out over it with no margins, so the percentage
    // text sits centred on the bar; the bar's own text is turned off.
    ProgressLabel = new QLabel(ProgressBar1);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressLabel->setAlignment(Qt::AlignCenter);
    auto* overBar = new QHBoxLayout(ProgressBar1);
    overBar->setContentsMargins(0, 0, 0, 0);
    overBar->addWidget(ProgressLabel);

    auto* coffee = new QFrame(this);
    coffee->setObjectName(QStringLiteral("CoffeePanel"));
    coffee->setFrameShape(QFrame::StyledPanel);
    CoffeeLabel = makeText(coffee, "CoffeeLabel",
                           QStringLiteral("Thank you for using Pelorin! If it helps your business, you can "
                                          "support its development with a coffee."));
    CoffeeButton = new QPushButton(QStringLiteral("Buy me a coffee"), coffee);
    CoffeeButton->setObjectName(QStringLiteral("CoffeeButton"));
    auto* coffeeLayout = new QHBoxLayout(coffee);
    // Stretch 1 gives the thanks text the spare width, so the button keeps its natural size.
    coffeeLayout->addWidget(CoffeeLabel, 1);
    coffeeLayout->addWidget(CoffeeButton);

    auto* detailsText =
        makeText(this, "DetailsText",
                 QStringLiteral("Click below to see what's new in this version or to manually "
                                "download and install the software:"));
    LinkLabel = makeLink(this, "LinkLabel", QStringLiteral("Version details and download page"));
    auto* helpText =
        makeText(this, "HelpText",
                 QStringLiteral("Click below if you need help with installing or using the software:"));
    TMSFMXHTMLText3 = makeLink(this, "TMSFMXHTMLText3", QStringLiteral("Help videos"));
    TMSFMXHTMLText4 = makeLink(this, "TMSFMXHTMLText4", QStringLiteral("Support helpdesk"));
    auto* notesHeading = makeText(this, "NotesHeading", QStringLiteral("Software Release Notes:"));
    QFont bold = notesHeading->font();
    bold.setBold(true);
    notesHeading->setFont(bold);
    VersionMemo = new QPlainTextEdit(this);
    VersionMemo->setObjectName(QStringLiteral("VersionMemo"));
    VersionMemo->setReadOnly(true);
    VersionMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    StatusLabel = makeText(this, "StatusLabel", QString());
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* downloadRow = new QHBoxLayout;
    downloadRow->addWidget(DownloadBtn);
    downloadRow->addWidget(ProgressBar1, 1);
    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(TMSFMXHTMLText3);
    helpRow->addWidget(TMSFMXHTMLText4);
    helpRow->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(CloseBtn);

    auto* column = new QVBoxLayout(this);
    // No top or side margins, so the title band runs to the window's edges; the body adds its own
    // 12 px side margins.
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    body->addWidget(InfoLabel);
    body->addWidget(InstalledLabel);
    body->addWidget(AvailableLabel);
    body->addLayout(downloadRow);
    body->addWidget(coffee);
    body->addWidget(detailsText);
    body->addWidget(LinkLabel);
    body->addWidget(helpText);
    body->addLayout(helpRow);
    body->addWidget(notesHeading);
    // The release notes take all the spare height of the fixed-size window.
    body->addWidget(VersionMemo, 1);
    body->addLayout(bottom);
    column->addLayout(body, 1);

    connect(DownloadBtn, &QPushButton::clicked, this, &TVersionDownloadForm::DownloadBtnClick);
    // The anchor is "#" and external opening is off, so linkActivated only triggers the handler,
    // which picks the address itself.
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { LinkLabelClick(); });
    connect(TMSFMXHTMLText3, &QLabel::linkActivated, this, [this] { TMSFMXHTMLText3Click(); });
    connect(TMSFMXHTMLText4, &QLabel::linkActivated, this, [this] { TMSFMXHTMLText4Click(); });
    connect(CoffeeButton, &QPushButton::clicked, this, &TVersionDownloadForm::CoffeeButtonClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TVersionDownloadForm::CloseBtnClick);

    FormCreate();
}

void TVersionDownloadForm::FormCreate()
{
    StatusLabel->clear();
    // The bar stays hidden until a download reports its first progress.
    ProgressBar1->hide();
}

void TVersionDownloadForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TVersionDownloadForm::closeEvent(QCloseEvent* event)
{
    // The download runs inside the click handler; closing meanwhile would pull the window away from it.
    if (m_downloading) {
        // The close is ignored, so the window stays open until DownloadBtnClick clears
        // m_downloading.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TVersionDownloadForm::reject()
{
    // Escape as well: the download has no stop, so the window stays until it ends.
    if (m_downloading)
        return;
    QDialog::reject();
}

void TVersionDownloadForm::FormShow()
{
    ShowFormCenter(this);
    InstalledLabel->setText(QStringLiteral("Installed Version: ") + SOFTVERSION);
    AvailableLabel->setText(QStringLiteral("Available Version: ") + SOFTCHECKEDVERSION);
    // The version data is read again on every show, so the notes and the digest the download uses
    // match what is published at that moment.
    GetVersionInfo();
}

void TVersionDownloadForm::GetVersionInfo()
{
    // The app id is passed as a query parameter; the call returns the records together with a
    // problem text, which is empty on success.
    const VersionDataRead read = readVersionData(SoftwareVersionDataURL + QStringLiteral("?aid=") + appID);
    // The records are stored even when reading failed, so archiveDigestFor later sees exactly what
    // this read returned.
    m_records = read.records;
    VersionMemo->clear();
    if (!read.problem.isEmpty()) {
        // Without them the update has no published digest either: the download is refused.
        VersionMemo->setPlainText(
            QStringLiteral("The release notes could not be read (%1).").arg(read.problem));
        return;
    }
    const QStringList lines = versionMemoLines(m_records);
    // An empty note list leaves the memo clear; otherwise the lines are joined with a trailing
    // newline.
    if (!lines.isEmpty())
        VersionMemo->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TVersionDownloadForm::DownloadBtnClick()
{
    // Guards against a second click arriving through the event processing that the download does
    // while it runs.
    if (m_downloading)
        return;
    m_downloading = true;
    DownloadBtn->setEnabled(false);
    ProgressBar1->setValue(0);
    // Cleared so the first progress report of this download starts a new work phase.
    m_workBegun = false;
    StatusLabel->setText(QStringLiteral("Download Started"));
    // Lets the disabled button and the status text paint before the blocking download begins.
    letEventsRun();

    UpdateRequest request;
    request.link = MacDownloadFile;
    // The expected SHA-256 is looked up for the announced version in the records read when the
    // window was shown.
    request.sha256 = archiveDigestFor(m_records, SOFTCHECKEDVERSION);
    request.folder = CurDir;
    UpdateCallbacks callbacks;
    callbacks.progress = [this](qint64 received, qint64 total) {
        // The first progress report opens the phase with the total, so the bar's range is set
        // before its first value.
        if (!m_workBegun) {
            m_workBegun = true;
            DownloaderHTTPWorkBegin(total);
        }
        DownloaderHTTPWork(received);
    };
    callbacks.status = [this](const QString& status) {
        // A status message ends any open progress phase first, which hides the bar before the new
        // status is shown.
        if (m_workBegun) {
            m_workBegun = false;
            DownloaderHTTPWorkEnd();
        }
        DownloaderHTTPStatus(status);
    };
    const UpdateResult result = downloadUpdate(request, callbacks);
    // Closes a phase that was still open when the download returned, so the bar never stays
    // visible afterwards.
    if (m_workBegun)
        DownloaderHTTPWorkEnd();

    // Cleared before any close() below; otherwise closeEvent would refuse that close.
    m_downloading = false;
    // On failure the user can try again: the button comes back and the error is shown as a
    // warning.
    if (!result.ok) {
        DownloadBtn->setEnabled(true);
        ShowWarningMessage(result.error);
        return;
    }
    StatusLabel->setText(QStringLiteral("Done"));
    // The downloaded file is opened with the desktop's default handler, and the flag then tells
    // the caller to end the program.
    ShellOpen(result.targetPath);
    m_programMustEnd = true;
    close();
}

void TVersionDownloadForm::DownloaderHTTPWorkBegin(qint64 AWorkCountMax)
{
    // A zero or negative total is treated as unknown; a 0..0 range makes QProgressBar show a busy
    // indicator instead of a value.
    m_workMax = AWorkCountMax > 0 ? AWorkCountMax : 0;
    // The bar counts in ints; very large archives are counted in KiB.
    m_barScale = m_workMax > INT_MAX ? 1024 : 1;
    // Example: a 3 GiB total (3221225472) exceeds INT_MAX, so the scale is 1024 and the range
    // becomes 0..3145728; totals up to INT_MAX use the byte count as the range.
    ProgressBar1->setRange(0, int(m_workMax / m_barScale));
    ProgressBar1->setValue(0);
    // With an unknown total the label stays empty until DownloaderHTTPWork writes progressText.
    ProgressLabel->setText(m_workMax > 0 ? QStringLiteral("0%") : QString());
    ProgressBar1->show();
    letEventsRun();
}

void TVersionDownloadForm::DownloaderHTTPWork(qint64 AWorkCount)
{
    // The count is clamped to the total, so the value never passes the bar's maximum; with an
    // unknown total the busy bar is left alone.
    if (m_workMax > 0)
        ProgressBar1->setValue(int(qMin(AWorkCount, m_workMax) / m_barScale));
    // progressText receives the raw byte count and the total, not the scaled bar value.
    ProgressLabel->setText(progressText(AWorkCount, m_workMax));
    letEventsRun();
}

void TVersionDownloadForm::DownloaderHTTPWorkEnd()
{
    ProgressBar1->hide();
    letEventsRun();
}

void TVersionDownloadForm::DownloaderHTTPStatus(const QString& AStatusText)
{
    StatusLabel->setText(AStatusText);
    letEventsRun();
}

void TVersionDownloadForm::LinkLabelClick()
{
    ShowWebpage(versionPageUrl());
    // Opening the version page also asks the program to end, the same way a finished download
    // does.
    m_programMustEnd = true;
    close();
}

void TVersionDownloadForm::TMSFMXHTMLText3Click()
{
    ShowWebpage(HelpURL);
}

void TVersionDownloadForm::TMSFMXHTMLText4Click()
{
    ShowWebpage(SupportURL);
}

void TVersionDownloadForm::CoffeeButtonClick()
{
    ShowWebpage(donationPageUrl());
}

void TVersionDownloadForm::CloseBtnClick()
{
    close();
}

// The dialog is created once and kept; fitOnScreenWhenShown is registered only at creation.
bool ShowUpdateWindow()
{
    if (!VersionDownloadForm) {
        VersionDownloadForm = new TVersionDownloadForm;
        fitOnScreenWhenShown(VersionDownloadForm);
    }
    VersionDownloadForm->exec();
    // Read after exec returns; the flag is never cleared in this code, so once it is set every
    // later call also returns true.
    return VersionDownloadForm->programMustEnd();
}
