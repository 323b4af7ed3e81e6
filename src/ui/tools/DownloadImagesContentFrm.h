#pragma once

#include <QDialog>
#include <QStringList>

class BusyIndicator;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The batch downloader: writes a product folder for every product link of its list.
class TDownloadImagesContentForm : public QDialog {
    Q_OBJECT
public:
    explicit TDownloadImagesContentForm(QWidget* parent = nullptr);

    QWidget* Layout2 = nullptr;
    QPlainTextEdit* LinksMemo = nullptr;
    QLabel* TotalLabel = nullptr;
    QPushButton* GoBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    QCheckBox* DownloadCBX = nullptr;
    QCheckBox* DownloadVideoCBX = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* ProgressLabel = nullptr;
    BusyIndicator* MyIndicator = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QPushButton* FileBtn = nullptr;
    QMenu* FilePopup = nullptr;
    QAction* SaveToTXTMI = nullptr;
    QAction* LoadTXTMI = nullptr;
    QAction* MenuItem1 = nullptr; // "Open last working folder"
    QAction* MenuItem2 = nullptr; // "Open install folder"
    QPushButton* HelpBtn2 = nullptr;
    QPushButton* BrowserBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void GoBtnClick();
    void ShowTotal();
    void SaveToTXTMIClick();
    void LoadTXTMIClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void FileBtnClick();
    void ClearBtnClick();
    void CancelBtnClick();
    void AbortBtnClick();
    void HelpBtn2Click();
    void TMSFMXToolBarButton1Click(); // bound to no control: the same as HelpBtn2Click
    void BrowserBtnClick();
    // Progress of a download client; no client of the window raises them.
    void DownloaderHTTPWorkBegin(qint64 AWorkCountMax);
    void DownloaderHTTPWork(qint64 AWorkCount);
    void DownloaderHTTPWorkEnd();
    void DownloaderHTTPStatus(const QString& AStatusText);
    void FormCreate();

    // The list's lines as the run walks them.
    QStringList linkLines() const;
    // Appends the links not yet listed (exact text); the grids' hand-off. While a run goes the
    // list is the run's, and nothing is added.
    void addLinks(const QStringList& links);

    // Closing the window stops its run: the run's Abort would be out of reach.
    void reject() override;

private:
    void buildControls();
    void setRunning(bool running);

    bool m_running = false;
};

extern TDownloadImagesContentForm* DownloadImagesContentForm;
