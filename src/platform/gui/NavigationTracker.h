#pragma once

#include <QList>
#include <QSet>
#include <QUrl>

#include <optional>

// Tells which navigation a page load belongs to. Every navigation gets a serial number: the ones the
// program asks for when it asks, the ones the page starts itself (links, forms, back, reload) when the
// engine accepts them. The engine reports one finish per loading period and none for a navigation
// that a later one replaced, so the bookkeeping is: an accepted navigation becomes the active one and
// ends the one it replaces (as failed); a finish belongs to the active navigation; a server or script
// redirect continues the active navigation. A finish that arrives after a new request but before the
// engine accepted it still belongs to the earlier navigation. A refused navigation ends as stopped
// in the engine too; that stop belongs to nobody.
//
// Every serial handed out ends with exactly one Completion. No engine types here, so the rules can
// be tested with made-up event sequences.
class NavigationTracker {
public:
    struct Completion {
        QUrl url;
        bool ok = false;
        quint64 serial = 0;
        bool operator==(const Completion&) const = default;
    };

    enum class Kind {
        Requested, // asked for through request() (the engine's "typed" navigations)
        Redirect,  // a server redirect, or a script redirect while the page loads
        Other,     // link, form, back/forward, reload, script after load
    };

    // The program asks for url (an HTML text: html set, url its base address). Returns its serial.
    quint64 request(const QUrl& url, bool html = false);
    // A navigation within the current document (only the fragment changes): the engine reports
    // nothing for it, so it completes at once.
    Completion requestSameDocument(const QUrl& url);
    // A request turned down before it reached the engine: it completes at once, as failed.
    Completion requestDeclined(const QUrl& url);

    // The engine accepted a main-frame navigation. Returns the navigations it ends.
    QList<Completion> accepted(const QUrl& url, Kind kind);
    // A main-frame navigation was refused before it started: a requested one completes as failed, a
    // refused redirect ends the navigation it belongs to. The engine still reports the refused
    // navigation as stopped; that report is dropped.
    QList<Completion> refused(const QUrl& url, Kind kind);
    // The engine's loading ended: the completion of the navigation it belongs to (none for the stop
    // of a refused navigation). Addresses such as about:blank start without being accepted first.
    QList<Completion> finished(const QUrl& url, bool ok);
    // Loading was stopped: requests not yet accepted will never start.
    QList<Completion> stopped();

    bool isFinished(quint64 serial) const;
    quint64 activeSerial() const { return m_active ? m_active->serial : 0; }
    quint64 lastSerial() const { return m_last; }

    // The form two addresses are compared in (the engine may write an address differently).
    static QString comparableKey(const QUrl& url);

private:
    struct Pending {
        quint64 serial;
        QUrl url;
        QString key;
        bool html;
    };
    struct Active {
        quint64 serial;
        QUrl url;
    };

    int matchPending(const QUrl& url, bool exactOnly = false) const;
    QList<Completion> takePending(int index);
    Completion close(quint64 serial, const QUrl& url, bool ok);

    quint64 m_last = 0;
    QList<Pending> m_pending;
    std::optional<Active> m_active;
    QSet<quint64> m_open;
    QList<QString> m_refusedKeys; // refused navigations whose stop is still to come
};
