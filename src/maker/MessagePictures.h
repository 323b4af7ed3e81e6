#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>

// The pictures of the message rows, each kept under its full address: two messages with the same
// address share one download, and two addresses that end in the same file name stay two pictures.
class MessagePictures {
public:
    // Fetches the bytes of an address; ok tells whether they came.
    using Fetcher = std::function<QByteArray(const QString& address, bool* ok)>;

    MessagePictures();
    explicit MessagePictures(Fetcher fetcher);

    // The picture of an address, fetched on first use. A picture that cannot be fetched or read
    // gives a null image; it is not asked for again until clear().
    QImage picture(const QString& address);
    // What picture() gave for the address, without fetching; null when it gave none yet.
    QImage cached(const QString& address) const { return m_pictures.value(address); }
    bool contains(const QString& address) const { return m_pictures.contains(address); }
    int size() const { return int(m_pictures.size()); }
    void clear() { m_pictures.clear(); }

    // Blocking GET of an http or https address; any other address fails without a request.
    static QByteArray download(const QString& address, bool* ok);

private:
    Fetcher m_fetcher;
    QHash<QString, QImage> m_pictures;
};
