// Serves the fixture marketplace (and the other files of tests/fixtures, or of a given folder) on
// 127.0.0.1 for the offline demo, with the keyword services answering any query.
#include "support/DemoServices.h"
#include "support/FixtureMarketplace.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int port = args.size() > 1 ? args.at(1).toInt() : 0;
    const QString root = args.size() > 2 ? args.at(2) : FixtureServer::fixturesDir();
    FixtureMarketplace market(root);
    // Every service the program calls, the keyword services included.
    InstallDemoServices(market.server());
    if (!market.start(port)) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << market.baseUrl() << Qt::endl;
    return app.exec();
}
