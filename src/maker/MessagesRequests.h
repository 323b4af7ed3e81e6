#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

// The requests to the maker's messages endpoint. Each runs on a thread of its own with its own
// HTTP client; the thread works only on its copies of the address and hands the body back through
// answered(), delivered on the thread this object lives in (the user-interface thread). Several
// may run at once; their answers arrive in the order they finish. A failed request answers with
// the empty text.
class MessagesRequests : public QObject {
    Q_OBJECT
public:
    // Longest waits of one request; the endpoint answers small texts.

    explicit MessagesRequests(QObject* parent = nullptr);
    // Stops the requests still running and waits for their threads; their answers are dropped.
    ~MessagesRequests() override;

    // Starts GET URL + "?" + Params joined by "&" and returns at once.
    void start(const QString& URL, const QStringList& Params);
    int runningCount() const { return int(m_running.size()); }

    // The body of one GET on the calling thread: the text of a success answer, otherwise empty
    // (no connection, an error status, a redirect, an address that is not http or https). A
    // non-empty resource is read instead (the built-in copy of the maker's data).
    static QString fetch(const QString& address, const QString& resource = {});

Q_SIGNALS:
    void answered(const QString& text);

private:
    struct Job;
    QHash<QThread*, std::shared_ptr<Job>> m_running;
};
