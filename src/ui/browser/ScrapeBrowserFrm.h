#pragma once

#include "search/CaptchaTest.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class WebBrowser;

// "Data Extraction Browser": the one browser through which the runs read the marketplace's search
// and product pages. Hidden during a run; shown modally when a page carries a captcha (the user
// solves it in the same browser, with the same cookies), and at any time from the "Browser"
// buttons. Its browser keeps cookies and cache for the program's run.
class TScrapeBrowserForm : public QDialog {
    Q_OBJECT
public:
    // The fixed user agent the browser takes one second after it is created.
    static const QString DesktopUserAgent;

    explicit TScrapeBrowserForm(QWidget* parent = nullptr);

    QLineEdit* UrlEdit = nullptr;
    QPushButton* BackBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* AliExpressBtn = nullptr;
    ::WebBrowser* WebBrowser = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QCheckBox* AutoCloseBC = nullptr;
    QTimer* InitTimer = nullptr;
    QTimer* CaptchaTimer = nullptr;
    QTimer* SourceTimer = nullptr; // nothing starts it
    QMenu* BrowserButtonsPopup = nullptr;
    QAction* GoMI = nullptr;
    QAction* BackMI = nullptr;
    QAction* NextMI = nullptr;
    QAction* StopMI = nullptr;
    QAction* RefreshMI = nullptr;
    QAction* ClearCacheMI = nullptr;

    // What SourceTimer would store.
    QString sourceCode;
    bool isDoneLoaded = false;
    // Set when the load that NavigateTo started has ended (a late end of any other load does not
    // count); cleared by NavigateTo.
    bool searchPageLoaded = false;

    // Sends the browser to url for a run and clears searchPageLoaded. Returns the load's serial,
    // 0 when url is not an http or https address (nothing is loaded then).
    quint64 NavigateTo(const QString& url);
    // The HTML of the page shown now ("" when the browser does not answer).
    QString GetBrowserSource();

    // The captcha test the window's timer closes on: the one the hand-over opened the window with.
    void setCaptchaKind(CaptchaKind kind) { m_captchaKind = kind; }
    CaptchaKind captchaKind() const { return m_captchaKind; }

    // The "Browser" buttons and the help menu's "Show data extraction browser": shown without
    // modality, in front.
    void ShowAndBringToFront();

    void FormShow();
    void InitTimerTimer();
    void WebBrowserBeforeNavigate(const QUrl& url, bool& cancel);
    void WebBrowserNavigateComplete(const QUrl& url, bool ok, quint64 serial);
    void CaptchaTimerTimer();
    void SourceTimerTimer();
    void BackBtnClick();
    void GoMIClick();
    void BackMIClick();
    void NextMIClick();
    void StopMIClick();
    void RefreshMIClick();
    void ClearCacheMIClick();
    void AliExpressBtnClick();
    void AbortBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showAddress(const QUrl& url);

    quint64 m_awaitedSerial = 0;
    CaptchaKind m_captchaKind = CaptchaKind::Overlay;
    bool m_inCaptchaTick = false;
};

extern TScrapeBrowserForm* ScrapeBrowserForm;
