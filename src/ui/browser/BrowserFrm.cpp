/*
 * The login browser window: it builds its controls, registers itself as the scraper switch's
 * browser fetcher, and runs a capture loop for it. BrowserScraper navigates, keeps that
 * navigation's serial in m_firstWanted and waits on BrowserFrm::isDoneLoaded. Each completed
 * navigation stores its serial in m_lastCompleted and starts SourceTimer, whose tick asks the page
 * for its HTML. GetSource accepts only the answer for the newest wanted navigation not yet
 * captured, and sets the two globals. When nothing is captured in time, or the page still needs a
 * login, the window runs modally so the user can sign in, and the loop loads the address again.
 */
#include "ui/browser/BrowserFrm.h"

#include "base/secrets/PasswordStore.h"
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "base/web/BrowserAddresses.h"
#include "base/web/LoginPages.h"
#include "base/web/ScraperSwitch.h"
#include "maker/RemoteData.h"
#include "platform/core/Hosts.h"
#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TBrowserForm* BrowserForm = nullptr;

namespace BrowserFrm {
QString sourceCode;
bool isDoneLoaded = false;
} // namespace BrowserFrm

using FormBuilder::button;
using FormBuilder::named;
using FormBuilder::timer;

namespace {
// How long BrowserScraper waits for a capture before it shows the login page, read and set through
// loadTimeoutMs() and setLoadTimeoutMs(); 60000 ms is one minute.
int g_loadTimeoutMs = 60000;

// The inner HTML of the document's html element: the page as its scripts have left it, without the
// html tag itself.
const QString kCaptureScript = QStringLiteral("document.getElementsByTagName(\"html\")[0].innerHTML");

// Routes the password store's messages: a plain text goes to a warning box, a settings problem to
// the settings warning.
PasswordNotices passwordNotices()
{
    return {[](const QString& text) { ShowWarningMessage(text); },
            [](const QString& problem) { ShowSettingsWarning(problem); }};
}
} // namespace

int TBrowserForm::loadTimeoutMs()
{
    return g_loadTimeoutMs;
}

void TBrowserForm::setLoadTimeoutMs(int ms)
{
    g_loadTimeoutMs = ms;
}

TBrowserForm::TBrowserForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("BrowserForm"));
    setWindowTitle(QStringLiteral("Browser"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    TFormConstraints limits;
    limits.MinHeight = 500;
    limits.MinWidth = 600;
    setConstraints(limits);
    resize(820, 629);

    Rectangle1 = named(new QFrame(this), "Rectangle1");
    Rectangle1->setStyleSheet(QStringLiteral("#Rectangle1 { background: khaki; }"));
    TMSFMXHTMLText1 = named(new QLabel(Rectangle1), "TMSFMXHTMLText1");
    TMSFMXHTMLText1->setTextFormat(Qt::RichText);
    TMSFMXHTMLText1->setWordWrap(true);
    TMSFMXHTMLText1->setOpenExternalLinks(false);
    auto* notice = new QVBoxLayout(Rectangle1);
    notice->addWidget(TMSFMXHTMLText1);

    Label1 = named(new QLabel(QStringLiteral("Your saved AliExpress username:"), this), "Label1");
    EmailEdit = named(new QLineEdit(this), "EmailEdit");
    Label2 = named(new QLabel(QStringLiteral("Your saved AliExpress password:"), this), "Label2");
    PasswordEdit = named(new QLineEdit(this), "PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    EmailCopyBtn = button(this, "EmailCopyBtn", QStringLiteral("copy"));
    PasswordCopyBtn = button(this, "PasswordCopyBtn", QStringLiteral("copy"));
    LoginPageBtn = button(this, "LoginPageBtn", QStringLiteral("Login"));
    LoginPageBtn->setToolTip(QStringLiteral("Go to the AliExpress login page"));
    AbortBtn = button(this, "AbortBtn", QStringLiteral("Abort"));
    WebBrowser2 = named(new ::WebBrowser(this), "WebBrowser2");
    AutoCloseCB =
        named(new QCheckBox(QStringLiteral("Automatically close after login or verify slider"), this),
              "AutoCloseCB");
    CloseLabel = named(
        new QLabel(QStringLiteral("Click close after signing into your AliExpress account ====>>"), this),
        "CloseLabel");
    CloseLabel->hide();
    CloseBtn = button(this, "CloseBtn", QStringLiteral("Close"));
    // SourceTimer ticks at 450/1000 of the wait unit's second, for example every 450 ms when
    // secondMs() is 1000; std::max keeps the interval at least 1 ms when the unit is so small that
    // the division gives 0 (secondMs() of 2 gives 900/1000 = 0).
    SourceTimer = timer(this, "SourceTimer", std::max(1, WaitUnit::secondMs() * 450 / 1000));
    BlinkTimer = timer(this, "BlinkTimer", WaitUnit::secondMs());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Rectangle1);
    auto* login = new QGridLayout;
    login->addWidget(Label1, 0, 0);
    login->addWidget(EmailEdit, 0, 1);
    login->addWidget(EmailCopyBtn, 0, 2);
    login->addWidget(Label2, 1, 0);
    login->addWidget(PasswordEdit, 1, 1);
    login->addWidget(PasswordCopyBtn, 1, 2);
    login->addWidget(LoginPageBtn, 0, 3);
    login->addWidget(AbortBtn, 1, 3);
    login->setColumnStretch(1, 1);
    layout->addLayout(login);
    layout->addWidget(WebBrowser2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(AutoCloseCB);
    bottom->addStretch(1);
    bottom->addWidget(CloseLabel);
    bottom->addWidget(CloseBtn);
    layout->addLayout(bottom);

    connect(AutoCloseCB, &QCheckBox::toggled, this, &TBrowserForm::AutoCloseCBChange);
    connect(EmailCopyBtn, &QPushButton::clicked, this, &TBrowserForm::EmailCopyBtnClick);
    connect(PasswordCopyBtn, &QPushButton::clicked, this, &TBrowserForm::PasswordCopyBtnClick);
    connect(LoginPageBtn, &QPushButton::clicked, this, &TBrowserForm::LoginPageBtnClick);
    connect(AbortBtn, &QPushButton::clicked, this, &TBrowserForm::AbortBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TBrowserForm::CloseBtnClick);
    connect(TMSFMXHTMLText1, &QLabel::linkActivated, this, &TBrowserForm::TMSFMXHTMLText1AnchorClick);
    connect(WebBrowser2, &::WebBrowser::navigateComplete, this, &TBrowserForm::WebBrowser2NavigateComplete);
    connect(SourceTimer, &QTimer::timeout, this, &TBrowserForm::SourceTimerTimer);
    connect(BlinkTimer, &QTimer::timeout, this, &TBrowserForm::BlinkTimerTimer);

    // FormCreate. The browser starts on an empty page of its own: an empty HTML text loaded here
    // would race the scraper's first load (the engine can drop a load asked for while an HTML
    // text is still loading, and show its error page instead).
    setNotice();

    // The scraper switch fetches through this window once plain HTTP meets a login wall.
    SetBrowserFetcher([self = QPointer<TBrowserForm>(this)](const QString& url) {
        // The QPointer turns null once the window is destroyed, so a fetch after that returns ""
        // instead of calling into a dead window.
        return self ? self->BrowserScraper(url) : QString();
    });
}

TBrowserForm::~TBrowserForm()
{
    // Unregisters the fetcher so the scraper switch no longer reaches this window.
    SetBrowserFetcher({});
}

void TBrowserForm::setNotice()
{
    QString text = QStringLiteral(
        "AliExpress requires you to log into your AliExpress account in the browser below before data can "
        "be extracted. An account is free, and you need one anyway to drop-ship AliExpress products. You can "
        "save your login in the boxes below.");
    // The help link is added only when HelpURL reads as a web address, and it is HTML-escaped
    // because the label shows rich text.
    if (!WebAddress(HelpURL).isEmpty())
        text += QStringLiteral(" <a href=\"%1\">Watch the help video</a>").arg(HelpURL.toHtmlEscaped());
    TMSFMXHTMLText1->setText(text);
}

void TBrowserForm::showEvent(QShowEvent* event)
{
    TConstrainedForm::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; only a show asked for by the program recentres the window and reloads the saved
    // login.
    if (!event->spontaneous())
        FormShow();
}

void TBrowserForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    // FormClose stores the login first. m_closing then tells reject(), which the base closeEvent
    // calls, to hide the window through the base reject() instead of calling close() again.
    m_closing = true;
    TConstrainedForm::closeEvent(event); // hides through reject()
    m_closing = false;
}

void TBrowserForm::reject()
{
    // Escape reaches reject() with m_closing false, so it goes through close() and the login is
    // stored.
    if (m_closing)
        TConstrainedForm::reject();
    else
        close();
}

void TBrowserForm::FormShow()
{
    CloseLabel->hide();
    BlinkTimer->stop();
    AbortBtn->setEnabled(true);
    ShowFormCenter(this);
    setNotice();

    const Settings settings(SoftIniFile);
    if (settings.fileExists()) {
        const QString user = settings.readString(SettingKey::AliExpressUsername);
        if (!user.isEmpty())
            EmailEdit->setText(user);
        AutoCloseCB->setChecked(settings.readBool(SettingKey::AutoCloseCB));
    }
    // From the keychain; an old scrambled value in the settings file moves there on this read.
    const QString password = PasswordStore(SoftIniFile, passwordNotices()).readPassword();
    if (!password.isEmpty())
        PasswordEdit->setText(password);
    // The keychain's value is kept so that FormClose writes the keychain only when the box differs
    // from it; m_passwordKnown lets FormClose save at all.
    m_storedPassword = password;
    m_passwordKnown = true;
}

void TBrowserForm::FormClose()
{
    // Before the window has shown the saved login, its empty boxes would wipe it.
    if (!m_passwordKnown)
        return;
    Settings settings(SoftIniFile);
    if (!settings.writeString(SettingKey::AliExpressUsername, TrimLowAscii(EmailEdit->text())))
        ShowSettingsWarning(settings.lastError());
    // The keychain is written only when the password changed: the window closes itself after
    // every captured page while its box is ticked.
    const QString password = TrimLowAscii(PasswordEdit->text());
    if (password != m_storedPassword) {
        PasswordStore(SoftIniFile, passwordNotices()).writePassword(password);
        m_storedPassword = password;
    }
}

void TBrowserForm::AutoCloseCBChange(bool checked)
{
    Settings settings(SoftIniFile);
    if (!settings.writeBool(SettingKey::AutoCloseCB, checked))
        ShowSettingsWarning(settings.lastError());
}

void TBrowserForm::EmailCopyBtnClick()
{
    CopyToClip(TrimLowAscii(EmailEdit->text()));
}

void TBrowserForm::PasswordCopyBtnClick()
{
    CopyToClip(TrimLowAscii(PasswordEdit->text()));
}

void TBrowserForm::LoginPageBtnClick()
{
    const QUrl address = WebAddress(Hosts::value(Hosts::Login));
    if (!address.isEmpty())
        WebBrowser2->navigate(address);
}

void TBrowserForm::AbortBtnClick()
{
    // myabort set to 1 is what the waits and loops of BrowserScraper check; closing also ends a
    // running exec(), so the scraper returns.
    myabort = 1;
    close();
}

void TBrowserForm::CloseBtnClick()
{
    close();
}

void TBrowserForm::TMSFMXHTMLText1AnchorClick(const QString& AAnchor)
{
    ShowWebpage(AAnchor);
}

void TBrowserForm::WebBrowser2NavigateComplete(const QUrl& url, bool ok, quint64 serial)
{
    Q_UNUSED(url);
    Q_UNUSED(ok);
    // The serial names the navigation that the next capture belongs to. The timer starts only when
    // idle, because restarting an active timer would push its next tick further away with each
    // completion.
    m_lastCompleted = serial;
    if (!SourceTimer->isActive())
        SourceTimer->start();
}

void TBrowserForm::SourceTimerTimer()
{
    // A new page on its way: its own end starts the next capture.
    if (WebBrowser2->isLoading())
        return;
    const quint64 serial = m_lastCompleted;
    // The serial is captured by value: a later completion changes m_lastCompleted, so GetSource
    // can tell the answer is stale. The timer keeps ticking until an answer is accepted, so a
    // dropped answer is asked for again on the next tick.
    WebBrowser2->executeJavaScript(kCaptureScript,
                                   [this, serial](const QString& value) { GetSource(value, serial); });
}

void TBrowserForm::GetSource(const QString& AValue, quint64 serial)
{
    // A capture of a page that has been left since, or of a page before the one the scraper asked
    // for, is not that page; nor is a second answer for a page already captured.
    if (serial != m_lastCompleted || serial < m_firstWanted || serial == m_captured)
        return;
    m_captured = serial;
    // Stopping the timer ends the polling for this navigation. The next navigation's completion
    // starts it again.
    SourceTimer->stop();
    BrowserFrm::sourceCode = AValue;
    BrowserFrm::isDoneLoaded = true;
    // Auto-close happens only once the page is past the login, so a modal exec() waiting for the
    // user ends by itself, and FormClose stores the login.
    if (AutoCloseCB->isChecked() && IsPastLogin(WebBrowser2->url(), AValue))
        close();
}

void TBrowserForm::BlinkTimerTimer()
{
    QPalette palette = CloseLabel->palette();
    // Each tick toggles the text colour: black becomes light red, and any other colour becomes
    // black.
    const bool black = palette.color(QPalette::WindowText) == myBlack;
    palette.setColor(QPalette::WindowText, black ? myLightRed : myBlack);
    CloseLabel->setPalette(palette);
}

QString TBrowserForm::BrowserScraper(const QString& curl)
{
    const QUrl address = WebAddress(curl);
    // An address that WebAddress does not accept gives "" at once, with no load.
    if (address.isEmpty())
        return {};
    const auto aborted = [] { return myabort == 1; };
    for (;;) {
        // The flag and the source are cleared before the navigation, so a capture of an earlier
        // page cannot count for this one.
        BrowserFrm::isDoneLoaded = false;
        BrowserFrm::sourceCode.clear();
        // The serial of this navigation: GetSource drops captures of any earlier navigation.
        m_firstWanted = WebBrowser2->navigate(address);
        const bool captured =
            WaitUnit::waitUntil([] { return BrowserFrm::isDoneLoaded; }, g_loadTimeoutMs, aborted, 5);
        QString s = BrowserFrm::sourceCode;
        // On an abort the scraper returns whatever was captured so far.
        if (aborted())
            return s;
        if (!captured) {
            // Nothing came: maybe the marketplace wants a login first.
            LoginPageBtnClick();
            // Shows the window modally at the login page until it closes, either by the user or by
            // auto-close; a page captured meanwhile is in sourceCode.
            exec();
            s = BrowserFrm::sourceCode;
            if (aborted())
                return s;
        }
        // A page that needs no login is the result. Otherwise the user signs in in the modal
        // window, and the loop loads curl again with cleared state.
        if (!NeedsUserLogin(s))
            return s;
        exec();
        if (aborted())
            return BrowserFrm::sourceCode;
    }
}
