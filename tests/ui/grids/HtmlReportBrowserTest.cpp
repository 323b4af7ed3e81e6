// The HTML report in the web engine: its public script and style addresses are answered from the
// local copies of jQuery, DataTables and FixedHeader (Debian's libjs packages), so the page is
// interactive in the test as it is in the user's browser.
#include "grids/HtmlReport.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "support/BrowserDriving.h"
#include "support/FixtureServer.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// Folder the local script packages are read from; every path given to local is relative to it.
const QString kJs = QStringLiteral("/usr/share/javascript/");

// Returns the file's bytes, or an empty array if it cannot be opened. The test reads an empty
// result as the package being absent.
QByteArray local(const QString& relative)
{
    QFile f(kJs + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends the report's public addresses to the fixture server.
class LocalPlugins : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalPlugins(QString base) : m_base(std::move(base)) {}
    // Non-web schemes, such as the report's own file address, pass untouched, as do requests to
    // 127.0.0.1. Any other http or https address goes to the fixture server as /plugins/ plus its
    // last path segment. For example, an address ending in /js/jquery.js becomes
    // base/plugins/jquery.js.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
            return;
        if (url.host() == QLatin1String("127.0.0.1"))
            return;
        info.redirect(QUrl(m_base + QStringLiteral("/plugins/") + url.fileName()));
    }

private:
    QString m_base;
};

// Runs a script in the page and waits, through waitForBrowser, until the callback has delivered
// the result as a string.
QString run(QWebEnginePage& page, const QString& script)
{
    QString result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        done = true;
    });
    waitForBrowser([&] { return done; });
    return result;
}

TEST(HtmlReportBrowser, ReportTableIsInteractiveAndShowsMarkupAsText)
{
    // Skips rather than fails when any of the three packages is missing.
    if (local(QStringLiteral("jquery/jquery.js")).isEmpty() ||
        local(QStringLiteral("jquery-datatables/jquery.dataTables.js")).isEmpty() ||
        local(QStringLiteral("jquery-datatables-extensions/FixedHeader/js/dataTables.fixedHeader.js"))
            .isEmpty())
        GTEST_SKIP()
            << "libjs-jquery, libjs-jquery-datatables and libjs-jquery-datatables-extensions are needed "
               "(scripts/install-deps.sh installs them)";

    FixtureServer server;
    ASSERT_TRUE(server.start());
    const QByteArray dataTables = local(QStringLiteral("jquery-datatables/jquery.dataTables.js"));
    // Maps the file names the server answers to local bodies. natural.js is served empty, and
    // datatables.min.js is DataTables with FixedHeader appended, so that one name offers both.
    const QMap<QString, QByteArray> plugins = {
        {QStringLiteral("jquery.js"), local(QStringLiteral("jquery/jquery.js"))},
        {QStringLiteral("jquery.dataTables.js"), dataTables},
        {QStringLiteral("natural.js"), QByteArray()},
        {QStringLiteral("datatables.min.js"),
         dataTables + '\n' +
             local(QStringLiteral("jquery-datatables-extensions/FixedHeader/js/dataTables.fixedHeader.js"))},
        {QStringLiteral("datatables.min.css"),
         local(QStringLiteral("jquery-datatables/css/jquery.dataTables.css"))},
    };
    // Each name comes from the last path segment. A known name is served as CSS or JavaScript by
    // its .css ending; any other gets a 404.
    server.route(QStringLiteral("GET"), QStringLiteral("/plugins/.*"), [plugins](const FixtureRequest& r) {
        const QString name = r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1);
        if (!plugins.contains(name)) {
            FixtureResponse missing;
            missing.status = 404;
            return missing;
        }
        return FixtureResponse::text(plugins.value(name), name.endsWith(QLatin1String(".css"))
                                                              ? "text/css"
                                                              : "application/javascript");
    });

    GridModel grid;
    grid.setColumnCount(3);
    grid.setRowCount(4);
    grid.setCell(1, 0, QStringLiteral("Title"));
    grid.setCell(2, 0, QStringLiteral("Orders"));
    // The first title carries markup, to show it ends up as text. The titles are out of
    // alphabetical order, so a sort visibly reorders them.
    const char* titles[] = {"Bravo <b>bold</b>", "Alpha", "Charlie"};
    for (int r = 1; r <= 3; ++r) {
        grid.setCell(0, r, QStringLiteral("<Z>pImage:https://img.example/%1.jpg|pLink:l|pId:%1|</Z>").arg(r));
        grid.setCell(1, r, QString::fromLatin1(titles[r - 1]));
        grid.setCell(2, r, QString::number(r * 10));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reports-preview.html"));
    // SaveFile::write returns an empty string on success.
    ASSERT_EQ(SaveFile::write(file, HtmlFileBytes(MyBuildHTMLData(grid, ReportTemplate()))), QString());

    LocalPlugins interceptor(server.baseUrl()); // outlives the profile that uses it
    QWebEngineProfile profile;
    profile.setUrlRequestInterceptor(&interceptor);
    QWebEnginePage page(&profile);
    bool loaded = false;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    // Opened from its file as the preview is; the user's browser lets a local page load the
    // plug-in's addresses, the engine only when told.
    page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page.load(QUrl::fromLocalFile(file));
    ASSERT_TRUE(waitForBrowser([&] { return loaded; }));
    ASSERT_TRUE(ok);
    // Polls until DataTables has built the example_wrapper element. That only happens once the
    // redirected scripts have loaded and run.
    ASSERT_TRUE(waitForBrowser([&] {
        return run(page, QStringLiteral("document.getElementById('example_wrapper') ? 'yes' : 'no'")) ==
               QLatin1String("yes");
    })) << "DataTables wrapped the table";

    // Joins the textContent of cell 2 of each body row with '|'. textContent returns markup as
    // written, so the literal tags show only if they were never parsed.
    const QString titlesInOrder =
        QStringLiteral("Array.from(document.querySelectorAll('#example tbody tr')).map(function(tr) {"
                       " return tr.cells[2].textContent; }).join('|')");
    EXPECT_EQ(run(page, titlesInOrder), QStringLiteral("Bravo <b>bold</b>|Alpha|Charlie"));
    EXPECT_EQ(run(page, QStringLiteral("String(document.querySelectorAll('#example tbody b').length)")),
              QStringLiteral("0"))
        << "the markup in the cell is text";

    // A title click sorts by that column.
    run(page, QStringLiteral("document.querySelectorAll('#example thead td')[2].click(); 'clicked'"));
    // The order is polled for rather than read once; on failure the order last seen is printed.
    EXPECT_TRUE(waitForBrowser([&] {
        return run(page, titlesInOrder) == QLatin1String("Alpha|Bravo <b>bold</b>|Charlie");
    })) << qPrintable(run(page, titlesInOrder));
    // Shows jQuery actually came through the interceptor and the fixture server.
    EXPECT_FALSE(server.requestsTo(QStringLiteral("/plugins/jquery.js")).isEmpty());
}

} // namespace
