/*
 * A dialog holding the one WebBrowser that the runs drive, plus controls for browsing by hand.
 * NavigateTo starts a load and records its serial. WebBrowserNavigateComplete sets
 * searchPageLoaded only when the load that finishes carries that serial, so a caller can wait on
 * the flag and then read GetBrowserSource. While the window is open for a captcha, CaptchaTimer
 * reads the page source on each tick and closes the window once the page no longer passes the test
 * set by setCaptchaKind. InitTimer fires once to keep the cache and apply the desktop user agent
 * again; AbortBtn sets the shared myabort flag to 1.
 */
#include "ui/browser/ScrapeBrowserFrm.h"

#include "base/web/BrowserAddresses.h"
#include "platform/core/Hosts.h"
#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"
#include "ui/browser/BrowserPageLoads.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Global pointer to the form; it starts null, and the constructor does not set it.
TScrapeBrowserForm* ScrapeBrowserForm = nullptr;

// Applied in the constructor before any load, and again by InitTimerTimer.
const QString TScrapeBrowserForm::DesktopUserAgent =
    QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/118.0.0.0 Safari/537.36");

using FormBuilder::button;
using FormBuilder::named;
using FormBuilder::timer;

TScrapeBrowserForm::TScrapeBrowserForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScrapeBrowserForm"));
    setWindowTitle(QStringLiteral("Data Extraction Browser"));
    setMinimumSize(500, 500);
    resize(800, 600);

    UrlEdit = named(new QLineEdit(this), "UrlEdit");
    // This "..." button does not go back: BackBtnClick opens the popup menu of browser commands
    // beneath it.
    BackBtn = button(this, "BackBtn", QStringLiteral("..."));
    AbortBtn = button(this, "AbortBtn", QStringLiteral("Abort"));
    CloseBtn = button(this, "CloseBtn", QStringLiteral("Close"));
    AliExpressBtn = button(this, "AliExpressBtn", QStringLiteral("AliExpress"));
    WebBrowser = named(new ::WebBrowser(this), "WebBrowser");
    StatusLabel1 = named(new QLabel(this), "StatusLabel1");
    AutoCloseBC =
        named(new QCheckBox(QStringLiteral("Automatically close after captcha"), this), "AutoCloseBC");
    // Ticked by default; CaptchaTimerTimer closes the window when the captcha is gone only while
    // this box is ticked.
    AutoCloseBC->setChecked(true);

    // The program's "second", so tests run the polls fast.
    InitTimer = timer(this, "InitTimer", WaitUnit::secondMs());
    CaptchaTimer = timer(this, "CaptchaTimer", WaitUnit::secondMs());
    // 450/1000 of the program's second, never below 1 ms: a 1000 ms second gives 450 ms, while a 1
    // ms test second gives 0 by integer division and is raised to 1.
    SourceTimer = timer(this, "SourceTimer", std::max(1, WaitUnit::secondMs() * 450 / 1000));

    // The menu holds Go, Back, Next, Stop and Refresh, then a separator and Clear cache; each item
    // triggers the handler of the same name.
    BrowserButtonsPopup = named(new QMenu(this), "BrowserButtonsPopup");
    QStyle* st = style();
    GoMI =
        named(BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_CommandLink), QStringLiteral("Go")),
              "GoMI");
    BackMI =
        named(BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back")),
              "BackMI");
    NextMI = named(
        BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Next")),
        "NextMI");
    StopMI = named(
        BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Stop")),
        "StopMI");
    RefreshMI = named(
        BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Refresh")),
        "RefreshMI");
    BrowserButtonsPopup->addSeparator();
    ClearCacheMI = named(
        BrowserButtonsPopup->addAction(st->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Clear cache")),
        "ClearCacheMI");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(UrlEdit, 1);
    top->addWidget(BackBtn);
    top->addWidget(AbortBtn);
    top->addWidget(CloseBtn);
    top->addWidget(AliExpressBtn);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 0, 8, 0);
    middle->addWidget(WebBrowser);
    layout->addLayout(middle, 1);
    auto* statusBar = new QHBoxLayout;
    statusBar->addWidget(StatusLabel1, 1);
    statusBar->addWidget(AutoCloseBC);
    layout->addLayout(statusBar);

    // A direct connection runs the handler at once in the emitting thread, so the cancel reference
    // still points at the emitter's variable while the handler runs.
    connect(WebBrowser, &::WebBrowser::beforeNavigate, this, &TScrapeBrowserForm::WebBrowserBeforeNavigate,
            Qt::DirectConnection);
    connect(WebBrowser, &::WebBrowser::navigateComplete, this,
            &TScrapeBrowserForm::WebBrowserNavigateComplete);
    connect(InitTimer, &QTimer::timeout, this, &TScrapeBrowserForm::InitTimerTimer);
    connect(CaptchaTimer, &QTimer::timeout, this, &TScrapeBrowserForm::CaptchaTimerTimer);
    connect(SourceTimer, &QTimer::timeout, this, &TScrapeBrowserForm::SourceTimerTimer);
    connect(BackBtn, &QPushButton::clicked, this, &TScrapeBrowserForm::BackBtnClick);
    connect(AbortBtn, &QPushButton::clicked, this, &TScrapeBrowserForm::AbortBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TScrapeBrowserForm::CloseBtnClick);
    connect(AliExpressBtn, &QPushButton::clicked, this, &TScrapeBrowserForm::AliExpressBtnClick);
    // Return in the address field does the same as the Go menu item.
    connect(UrlEdit, &QLineEdit::returnPressed, this, &TScrapeBrowserForm::GoMIClick);
    connect(GoMI, &QAction::triggered, this, &TScrapeBrowserForm::GoMIClick);
    connect(BackMI, &QAction::triggered, this, &TScrapeBrowserForm::BackMIClick);
    connect(NextMI, &QAction::triggered, this, &TScrapeBrowserForm::NextMIClick);
    connect(StopMI, &QAction::triggered, this, &TScrapeBrowserForm::StopMIClick);
    connect(RefreshMI, &QAction::triggered, this, &TScrapeBrowserForm::RefreshMIClick);
    connect(ClearCacheMI, &QAction::triggered, this, &TScrapeBrowserForm::ClearCacheMIClick);

    // FormCreate
    StatusLabel1->clear();
    // The engine reloads a page that is loading when the user agent changes, so a run that starts
    // within the first second would read a page being loaded again: the agent is set before any
    // load, and the initialisation timer only sets it again.
    WebBrowser->setUserAgent(DesktopUserAgent);
    // InitTimer fires after one program second; its handler stops it, so it runs only once.
    InitTimer->start();
}

void TScrapeBrowserForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only show() calls centre the window, so a position the user chose is kept.
    if (!event->spontaneous())
        FormShow();
}

void TScrapeBrowserForm::FormShow()
{
    ShowFormCenter(this);
}

void TScrapeBrowserForm::ShowAndBringToFront()
{
    // Raising and activating the window put it in front of other windows, not just on screen.
    show();
    raise();
    activateWindow();
}

void TScrapeBrowserForm::InitTimerTimer()
{
    // Stopped first so the setup runs only once; after that the cache is kept between loads.
    InitTimer->stop();
    WebBrowser->setAutoClearCache(false);
    WebBrowser->setUserAgent(DesktopUserAgent);
}

quint64 TScrapeBrowserForm::NavigateTo(const QString& url)
{
    // Both values are cleared before the early return, so a refused address leaves
    // searchPageLoaded false and a serial of 0, which no completion can match.
    searchPageLoaded = false;
    m_awaitedSerial = 0;
    const QUrl address = WebAddress(url);
    if (address.isEmpty())
        return 0;
    // The serial lets WebBrowserNavigateComplete tell this load apart from any other load that
    // finishes later.
    m_awaitedSerial = WebBrowser->navigate(address);
    return m_awaitedSerial;
}

QString TScrapeBrowserForm::GetBrowserSource()
{
    // The scope operator calls the free function from BrowserPageLoads rather than this member.
    return ::GetBrowserSource(WebBrowser);
}

void TScrapeBrowserForm::showAddress(const QUrl& url)
{
    const QString address = url.toString();
    const QString lower = address.toLower();
    // The test ignores case and matches anywhere in the address, so data: pages and about:blank
    // leave the address bar empty instead of showing their internal address.
    if (lower.contains(QLatin1String("data:text/html;")) || lower.contains(QLatin1String("about:blank")))
        UrlEdit->clear();
    else
        UrlEdit->setText(address);
}

void TScrapeBrowserForm::WebBrowserBeforeNavigate(const QUrl& url, bool& cancel)
{
    // cancel is never set, so every navigation goes ahead; only the address shown changes.
    Q_UNUSED(cancel);
    showAddress(url);
}

void TScrapeBrowserForm::WebBrowserNavigateComplete(const QUrl& url, bool ok, quint64 serial)
{
    // A failed load ends the wait just as a successful one does, so the run then reads whatever
    // page is shown.
    Q_UNUSED(ok);
    showAddress(url);
    // Only the load a run asked for reports its page: an earlier load that ends late (replaced,
    // stopped, a slow answer) would let the run read the wrong page.
    if (serial != 0 && serial == m_awaitedSerial) {
        // The serial is reset so that a second report for the same serial does not count again.
        m_awaitedSerial = 0;
        searchPageLoaded = true;
    }
}

void TScrapeBrowserForm::CaptchaTimerTimer()
{
    // Unticking the box stops the polling; ticking it again does not restart the timer.
    if (!AutoCloseBC->isChecked()) {
        CaptchaTimer->stop();
        return;
    }
    if (m_inCaptchaTick)
        return; // the page read waits in an event loop of its own
    // Ticks that arrive while pageSource is still waiting see the flag and return at once, so only
    // one read is ever in progress.
    m_inCaptchaTick = true;
    const ::WebBrowser::ScriptResult page = WebBrowser->pageSource();
    m_inCaptchaTick = false;
    // A page that could not be read says nothing: the next tick reads again.
    if (page.ok && CaptchaTimer->isActive() && !IsCaptchaPage(page.text, m_captchaKind)) {
        CaptchaTimer->stop();
        close();
    }
}

void TScrapeBrowserForm::SourceTimerTimer()
{
    // The page counts as complete only when its inner HTML is non-empty and contains "</body" in
    // any case. The text is then stored, the timer stops and isDoneLoaded is set; events are
    // processed on every tick.
    const ::WebBrowser::ScriptResult inner = WebBrowser->executeJavaScriptSync(
        QStringLiteral("document.getElementsByTagName(\"html\")[0].innerHTML"));
    if (inner.ok && !inner.text.isEmpty() &&
        inner.text.contains(QLatin1String("</body"), Qt::CaseInsensitive)) {
        SourceTimer->stop();
        sourceCode = inner.text;
        isDoneLoaded = true;
    }
    QCoreApplication::processEvents();
}

void TScrapeBrowserForm::BackBtnClick()
{
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    BrowserButtonsPopup->popup(BackBtn->mapToGlobal(BackBtn->rect().bottomLeft()));
}

void TScrapeBrowserForm::GoMIClick()
{
    // An empty result means the text is not a usable address. An empty or blank field fails
    // silently; any other text shows a warning quoting the trimmed text.
    const QUrl address = TypedBrowserAddress(UrlEdit->text());
    if (!address.isEmpty()) {
        WebBrowser->navigate(address);
        return;
    }
    if (!UrlEdit->text().trimmed().isEmpty())
        ShowWarningMessage(
            QStringLiteral("This address was not opened because it is not a web address:\n\n") +
            UrlEdit->text().trimmed());
}

void TScrapeBrowserForm::BackMIClick()
{
    WebBrowser->goBack();
}

void TScrapeBrowserForm::NextMIClick()
{
    WebBrowser->goForward();
}

void TScrapeBrowserForm::StopMIClick()
{
    WebBrowser->stop();
}

void TScrapeBrowserForm::RefreshMIClick()
{
    WebBrowser->reload();
}

void TScrapeBrowserForm::ClearCacheMIClick()
{
    WebBrowser->clearCache();
}

void TScrapeBrowserForm::AliExpressBtnClick()
{
    // The field is filled with the desktop host from Hosts before loading; if WebAddress rejects
    // it, nothing is loaded.
    UrlEdit->setText(Hosts::value(Hosts::Desktop));
    const QUrl address = WebAddress(UrlEdit->text());
    if (!address.isEmpty())
        WebBrowser->navigate(address);
}

void TScrapeBrowserForm::AbortBtnClick()
{
    // The flag is set to 1 and pending events are processed at once.
    myabort = 1;
    QCoreApplication::processEvents();
}

void TScrapeBrowserForm::CloseBtnClick()
{
    close();
}
