#pragma once

#include <QWebEnginePage>

#include <functional>

// The page of a WebBrowser: hands every navigation to a decider before the engine starts it, never
// accepts a bad certificate, and keeps the page's own dialogs (alert, confirm, prompt) and console
// out of the program: a page in a hidden browser must not block a run with a message box.
class WebBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    using Decider = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    explicit WebBrowserPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    void setDecider(Decider decider) { m_decider = std::move(decider); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    Decider m_decider;
};
