/*
 * Backs each page of the embedded browser: every navigation goes to the decider its owner set,
 * certificate errors are logged and rejected, and alert, confirm, prompt and console output reach
 * only the debug log, so a page never opens a dialog.
 */
#include "platform/gui/WebBrowserPage.h"

#include <QLoggingCategory>
#include <QWebEngineCertificateError>

namespace {
Q_LOGGING_CATEGORY(lcWebPage, "pelorin.browser.page", QtWarningMsg)
}

WebBrowserPage::WebBrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        qCWarning(lcWebPage) << "certificate refused:" << error.url() << error.description();
        error.rejectCertificate();
    });
}

bool WebBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // With no decider set every navigation is refused, the first load included, so setDecider must
    // come before any load.
    return m_decider ? m_decider(url, type, isMainFrame) : false;
}

void WebBrowserPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    qCDebug(lcWebPage) << "page alert:" << msg;
}

bool WebBrowserPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    qCDebug(lcWebPage) << "page confirm:" << msg;
    // The page reads false as the user declining.
    return false;
}

bool WebBrowserPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString&, QString*)
{
    qCDebug(lcWebPage) << "page prompt:" << msg;
    // False tells the page the prompt was cancelled.
    return false;
}

void WebBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                              int lineNumber, const QString& sourceID)
{
    qCDebug(lcWebPage) << "console:" << sourceID << lineNumber << message;
}
