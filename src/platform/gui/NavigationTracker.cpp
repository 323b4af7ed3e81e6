#include "platform/gui/NavigationTracker.h"

quint64 NavigationTracker::request(const QUrl& url, bool html)
{
    const quint64 serial = ++m_last;
    m_pending.append({serial, url, html ? QString() : comparableKey(url), html});
    m_open.insert(serial);
    return serial;
}

NavigationTracker::Completion NavigationTracker::requestSameDocument(const QUrl& url)
{
    return {url, true, ++m_last};
}

NavigationTracker::Completion NavigationTracker::requestDeclined(const QUrl& url)
{
    return {url, false, ++m_last};
}

QList<NavigationTracker::Completion> NavigationTracker::accepted(const QUrl& url, Kind kind)
{
    QList<Completion> ended;
    if (kind == Kind::Redirect && m_active) {
        m_active->url = url;
        return ended;
    }

    quint64 serial = 0;
    QUrl shownUrl = url;
    if (kind == Kind::Requested) {
        const int i = matchPending(url);
        if (i >= 0) {
            if (m_pending[i].html)
                shownUrl = m_pending[i].url; // the engine reports the base address at the end
            ended = takePending(i);
            serial = ended.takeLast().serial;
        }
    }
    if (serial == 0) {
        serial = ++m_last;
        m_open.insert(serial);
    }
    if (m_active)
        ended.append(close(m_active->serial, m_active->url, false));
    m_active = Active{serial, shownUrl};
    return ended;
}

QList<NavigationTracker::Completion> NavigationTracker::refused(const QUrl& url, Kind kind)
{
    QList<Completion> ended;
    if (kind == Kind::Requested) {
        const int i = matchPending(url);
        if (i >= 0) {
            ended.append(close(m_pending[i].serial, m_pending[i].url, false));
            m_pending.remove(i);
        }
    } else if (kind == Kind::Redirect && m_active) {
        ended.append(close(m_active->serial, m_active->url, false));
        m_active.reset();
    }
    // A refused link leaves the page (and any load in progress) as it is.
    m_refusedKeys.append(comparableKey(url));
    if (m_refusedKeys.size() > 16)
        m_refusedKeys.removeFirst();
    return ended;
}

QList<NavigationTracker::Completion> NavigationTracker::finished(const QUrl& url, bool ok)
{
    if (!ok && m_refusedKeys.removeOne(comparableKey(url)))
        return {};
    if (m_active) {
        // An HTML text is reported under its base address, also when it ends early.
        const Active active = *m_active;
        m_active.reset();
        return {close(active.serial, url.scheme() == QLatin1String("data") ? active.url : url, ok)};
    }
    const int i = matchPending(url, true);
    if (i >= 0) {
        QList<Completion> ended = takePending(i);
        ended.append(close(ended.takeLast().serial, url, ok));
        return ended;
    }
    // A load nobody announced; it still gets a serial of its own.
    return {{url, ok, ++m_last}};
}

QList<NavigationTracker::Completion> NavigationTracker::stopped()
{
    QList<Completion> ended;
    for (const Pending& p : std::as_const(m_pending))
        ended.append(close(p.serial, p.url, false));
    m_pending.clear();
    return ended;
}

bool NavigationTracker::isFinished(quint64 serial) const
{
    return serial > 0 && serial <= m_last && !m_open.contains(serial);
}

QString NavigationTracker::comparableKey(const QUrl& url)
{
    // Scheme, host, port, path and query, decoded: percent-encoding and an empty path differ
    // between writers, the fragment never reaches the server.
    QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme().toLower() + QLatin1String("://") + url.host(QUrl::FullyDecoded).toLower() +
           QLatin1Char(':') + QString::number(url.port(defaultPort)) + path + QLatin1Char('?') +
           url.query(QUrl::FullyDecoded);
}

QList<NavigationTracker::Completion> NavigationTracker::takePending(int index)
{
    // Requests before it were replaced before the engine got to them. The last entry is the taken
    // request itself, still open.
    QList<Completion> taken;
    for (int k = 0; k < index; ++k)
        taken.append(close(m_pending[k].serial, m_pending[k].url, false));
    taken.append({m_pending[index].url, false, m_pending[index].serial});
    m_pending.remove(0, index + 1);
    return taken;
}

int NavigationTracker::matchPending(const QUrl& url, bool exactOnly) const
{
    if (m_pending.isEmpty())
        return -1;
    const bool data = url.scheme() == QLatin1String("data");
    const QString key = data ? QString() : comparableKey(url);
    for (int i = 0; i < m_pending.size(); ++i) {
        if (data ? m_pending[i].html : (!m_pending[i].html && m_pending[i].key == key))
            return i;
    }
    // The engine wrote the address in a way we did not foresee: requests start in order.
    return exactOnly ? -1 : 0;
}

NavigationTracker::Completion NavigationTracker::close(quint64 serial, const QUrl& url, bool ok)
{
    m_open.remove(serial);
    return {url, ok, serial};
}
