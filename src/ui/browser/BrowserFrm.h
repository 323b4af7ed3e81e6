#pragma once

#include "ui/common/ConstrainedForm.h"

#include <QString>
#include <QUrl>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class WebBrowser;

// What the login browser captured last (the window's unit globals).
namespace BrowserFrm {
extern QString sourceCode; // the last captured page HTML
extern bool isDoneLoaded;  // a page was captured since it was last cleared
} // namespace BrowserFrm

// "Browser": the login browser, apart from the data-extraction browser, for pages the marketplace
// shows only to a signed-in user. The browser scraper loads pages in it hidden and shows it to the
// user on a login wall or slider. It offers the saved login (the user name in the settings file,
// the password in the system keychain) with copy buttons. Always on top.
class TBrowserForm : public TConstrainedForm {
    Q_OBJECT
public:
    explicit TBrowserForm(QWidget* parent = nullptr);
    ~TBrowserForm() override;

    QFrame* Rectangle1 = nullptr;
    QLabel* TMSFMXHTMLText1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EmailEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QPushButton* EmailCopyBtn = nullptr;
    QPushButton* PasswordCopyBtn = nullptr;
    QPushButton* LoginPageBtn = nullptr;
    QPushButton* AbortBtn = nullptr;
    ::WebBrowser* WebBrowser2 = nullptr;
    QCheckBox* AutoCloseCB = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTimer* SourceTimer = nullptr;
    QLabel* CloseLabel = nullptr; // the blinking hint; hidden
    QTimer* BlinkTimer = nullptr; // nothing starts it

    // Loads curl in this window's browser and returns the captured HTML; on a login wall or a
    // slider the window is shown until the user is through, and curl is loaded again. "" after an
    // abort, or for an address that is not http or https.
    QString BrowserScraper(const QString& curl);

    // How long a page may take before the login page is shown to the user instead.
    static int loadTimeoutMs();
    static void setLoadTimeoutMs(int ms);

    void FormShow();
    void FormClose();
    void AutoCloseCBChange(bool checked);
    void EmailCopyBtnClick();
    void PasswordCopyBtnClick();
    void LoginPageBtnClick();
    void AbortBtnClick();
    void CloseBtnClick();
    void TMSFMXHTMLText1AnchorClick(const QString& AAnchor);
    void WebBrowser2NavigateComplete(const QUrl& url, bool ok, quint64 serial);
    void SourceTimerTimer();
    void GetSource(const QString& AValue, quint64 serial);
    void BlinkTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window like its Close button, so the login is stored then too.
    void reject() override;

private:
    void setNotice();

    quint64 m_lastCompleted = 0;  // the navigation the next capture belongs to
    quint64 m_firstWanted = 0;    // captures of earlier navigations are stale
    quint64 m_captured = 0;       // the navigation captured last
    QString m_storedPassword;     // the password as the keychain holds it
    bool m_passwordKnown = false; // m_storedPassword was read
    bool m_closing = false;
};

extern TBrowserForm* BrowserForm;
