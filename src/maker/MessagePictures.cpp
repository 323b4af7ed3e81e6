/*
 * Caches message pictures by address. The first request for an address calls the fetcher, by
 * default a blocking HTTP GET. It stores the decoded image, or a null image when fetching or
 * decoding fails, so later requests for that address are answered from the hash.
 */
#include "maker/MessagePictures.h"

#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "platform/core/WebAddress.h"

namespace {
// A picture is small; a server that stalls must not hold the window for long.
} // namespace

MessagePictures::MessagePictures() : m_fetcher(&MessagePictures::download) {}

MessagePictures::MessagePictures(Fetcher fetcher) : m_fetcher(std::move(fetcher)) {}

QImage MessagePictures::picture(const QString& address)
{
    const auto found = m_pictures.constFind(address);
    if (found != m_pictures.constEnd())
        return found.value();
    bool ok = false;
    const QByteArray bytes = m_fetcher(address, &ok);
    QImage image;
    if (!ok || !image.loadFromData(bytes))
        image = QImage();
    m_pictures.insert(address, image);
    return image;
}

QByteArray MessagePictures::download(const QString& address, bool* ok)
{
    *ok = false;
    // An address that a tolerant parse cannot read fails here, before any client is built or
    // request sent.
    if (WebAddress(address, WebAddressParsing::Tolerant).isEmpty())
        return {};
    HttpClient client;
    kMessagePicturesFetch.applyTo(client);
    const HttpResponse response = client.get(address);
    if (!response.ok)
        return {};
    *ok = true;
    return response.body;
}
