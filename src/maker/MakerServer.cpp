/*
 * Decides where the maker's published files come from. When Hosts names no maker server,
 * host-relative addresses are read from resources compiled in under :/maker. Otherwise they are
 * prefixed with the server's address and fetched over HTTP. Absolute http(s) addresses always go
 * to the network. initResources registers the resources once, whichever thread asks first.
 */
#include "maker/MakerServer.h"

#include "maker/TessaryConnect.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/Hosts.h"
#include "platform/core/HttpClient.h"

#include <QFile>
#include <QUrl>

#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initMakerResources()
{
    Q_INIT_RESOURCE(maker);
}

namespace MakerServer {

namespace {
const QString kError = QStringLiteral("ERROR");

bool isAbsolute(const QString& address)
{
    return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool isHostRelative(const QString& address)
{
    // A leading "//" is a scheme-relative address naming another host, so it is not a path on the
    // maker's host.
    return address.startsWith(QLatin1Char('/')) && !address.startsWith(QStringLiteral("//"));
}

QByteArray readResource(const QString& address, bool* ok)
{
    *ok = false;
    const QString path = builtInResource(address);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    *ok = true;
    return file.readAll();
}
} // namespace

void initResources()
{
    static std::once_flag once;
    std::call_once(once, initMakerResources);
}

QString softwareDataPath()
{
    return QStringLiteral("/softwaredata/softwaredata.txt");
}

bool usesBuiltInCopy()
{
    return Hosts::value(Hosts::Maker).isEmpty();
}

QString softwareDataAddress()
{
    return resolve(softwareDataPath());
}

QString resolve(const QString& address)
{
    if (usesBuiltInCopy() || !isHostRelative(address))
        return address;
    return Hosts::value(Hosts::Maker) + address;
}

QString builtInResource(const QString& address)
{
    if (!isHostRelative(address))
        return {};
    initResources();
    // Decoding drops any query and undoes percent-escapes before the ".." check, so
    // "/softwaredata/softwaredata.txt?x=1" maps to ":/maker/softwaredata/softwaredata.txt".
    const QString path = QUrl(address).path(QUrl::FullyDecoded);
    // Only plain names below the copy's root.
    if (path.isEmpty() || path.contains(QStringLiteral("/../")) || path.endsWith(QStringLiteral("/..")))
        return {};
    const QString resource = QStringLiteral(":/maker") + path;
    return QFile::exists(resource) ? resource : QString();
}

QString fetchText(const QString& address)
{
    // An absolute address is fetched from the network even when no server is configured.
    if (usesBuiltInCopy() && !isAbsolute(address)) {
        bool ok = false;
        const QByteArray bytes = readResource(address, &ok);
        return ok ? QString::fromUtf8(bytes) : kError;
    }
    return TessaryConnect(resolve(address));
}

QByteArray fetchBytes(const QString& address, bool* ok)
{
    if (usesBuiltInCopy() && !isAbsolute(address))
        return readResource(address, ok);
    HttpClient client;
    kMakerFetch.applyTo(client);
    const HttpResponse response = client.get(TessaryUrl(resolve(address)));
    *ok = response.ok;
    return response.ok ? response.body : QByteArray();
}

} // namespace MakerServer
