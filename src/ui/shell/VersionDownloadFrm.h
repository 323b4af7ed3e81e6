#pragma once

#include "maker/VersionData.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The update window: installed and announced version, the release notes, and the ways on: download
// and install the new version, open the version page, help, support, or close and go on working.
class TVersionDownloadForm : public QDialog {
    Q_OBJECT
public:
    explicit TVersionDownloadForm(QWidget* parent = nullptr);

    QLabel* TitleLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* InstalledLabel = nullptr;
    QLabel* AvailableLabel = nullptr;
    QPushButton* DownloadBtn = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* ProgressLabel = nullptr;
    QLabel* CoffeeLabel = nullptr;
    QPushButton* CoffeeButton = nullptr;
    QLabel* LinkLabel = nullptr;       // "Version details and download page"
    QLabel* TMSFMXHTMLText3 = nullptr; // "Help videos"
    QLabel* TMSFMXHTMLText4 = nullptr; // "Support helpdesk"
    QPlainTextEdit* VersionMemo = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* CloseBtn = nullptr;

    // True once the window has asked for the program to end (update installed, or version page opened).
    bool programMustEnd() const { return m_programMustEnd; }
    // True while an archive is downloading.
    bool downloading() const { return m_downloading; }

    void FormCreate();
    void FormShow();
    void GetVersionInfo();
    void DownloadBtnClick();
    void DownloaderHTTPWorkBegin(qint64 AWorkCountMax);
    void DownloaderHTTPWork(qint64 AWorkCount);
    void DownloaderHTTPWorkEnd();
    void DownloaderHTTPStatus(const QString& AStatusText);
    void LinkLabelClick();
    void TMSFMXHTMLText3Click();
    void TMSFMXHTMLText4Click();
    void CoffeeButtonClick();
    void CloseBtnClick();

    // Refused while the download goes (Escape as well as the close control).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<VersionRecord> m_records;
    qint64 m_workMax = 0;
    int m_barScale = 1;
    bool m_workBegun = false;
    bool m_downloading = false;
    bool m_programMustEnd = false;
};

extern TVersionDownloadForm* VersionDownloadForm;

// Shows the update window modally (creating it when needed); true when it ended the program.
// The version check's default way of showing it.
bool ShowUpdateWindow();

// The developer's donation page, opened by CoffeeButton.
QString donationPageUrl();
