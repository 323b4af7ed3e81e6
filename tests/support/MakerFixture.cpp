/*
 * Backs the maker's server in tests with the program's own built-in files. serve() routes GET
 * requests below /softwaredata/ to builtInFile, which reads the built-in resource for the request
 * path. useServer and reset switch Hosts::Maker between the fixture server's base URL and an empty
 * host.
 */
#include "support/MakerFixture.h"

#include "maker/MakerServer.h"
#include "platform/core/Hosts.h"

#include <QFile>

namespace MakerFixture {

QByteArray builtInFile(const QString& path)
{
    const QString resource = MakerServer::builtInResource(path);
    // A path with no built-in resource gives an empty array, which serve answers with a 404.
    if (resource.isEmpty())
        return {};
    QFile file(resource);
    // An unreadable resource also gives an empty array, so serve treats it like a missing one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void serve(FixtureServer& server)
{
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/.*"),
                 [](const FixtureRequest& request) {
                     const QByteArray body = builtInFile(request.path);
                     if (body.isEmpty()) {
                         FixtureResponse missing = FixtureResponse::text("Not Found", "text/plain");
                         missing.status = 404;
                         return missing;
                     }
                     // Only .png paths go out as images; every other file is sent as UTF-8 plain
                     // text.
                     const QByteArray type = request.path.endsWith(QStringLiteral(".png"))
                                                 ? QByteArray("image/png")
                                                 : QByteArray("text/plain; charset=utf-8");
                     return FixtureResponse::text(body, type);
                 });
}

void useServer(const FixtureServer& server)
{
    Hosts::set(Hosts::Maker, server.baseUrl());
}

void reset()
{
    Hosts::set(Hosts::Maker, QString());
}

} // namespace MakerFixture
