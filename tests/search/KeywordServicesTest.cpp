// Both keyword runs through the real fetchers against the services on a fixture server.
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/KeywordSuggestions.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"

#include "base/settings/DefaultTables.h"
#include "base/web/PageFetchers.h"
#include "base/web/UserAgents.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "support/DemoServices.h"
#include "support/KeywordServiceRoutes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with fixed suggestion and total routes on a freshly started fixture server that
// the mobile host points at; TearDown puts the hosts back so later tests reach their usual
// addresses.
class KeywordServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(u("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(u("KGGrid")));
        // The generator below sends "phone ", "phone a" and "phone b": the first two answer from
        // fixture files and the third answers with status 500, which adds no keywords.
        routes.suggestions = {{u("phone"), u("suggest-five-with-nbsp-and-repeat.json")},
                              {u("phone a"), u("suggest-escapes-null-and-capital-key.json")},
                              {u("phone b"), u("status:500")}};
        // Only two keywords have totals; the other rows of the eight get no route, and the tablet
        // case gets 503, which is the one failure the count run reports.
        routes.totals = {{u("phone case"), u("msite-total-1234567.json")},
                         {u("phone holder"), u("msite-total-last-member.json")},
                         {u("5\" tablet case"), u("status:503")}};
        routes.install(server);
        ASSERT_TRUE(server.start());
        Hosts::set(Hosts::Mobile, server.baseUrl());
        // Clears any stop request left on the shared run control, so a stop from an earlier test
        // does not carry into these runs.
        testRunControl().clearStop();
    }
    void TearDown() override { Hosts::resetDefaults(); }

    // Reads one column from row 1 down, leaving row 0 out; the column index is looked up by its
    // title for each row.
    QStringList column(const char* title) const
    {
        QStringList values;
        for (int row = 1; row < grid.rowCount(); ++row)
            values << grid.cell(GetColIndex(grid, u(title)), row);
        return values;
    }

    FixtureServer server;
    KeywordServiceRoutes routes;
    GridModel grid;
};

TEST_F(KeywordServices, GeneratorAndCountsOverHttp)
{
    KeywordGridRows rows(grid);
    // The first three queries for the seed are "phone ", "phone a" and "phone b".
    const QStringList queries = BuildKeywordQueries({u("phone")}, SearchExt, false).mid(0, 3);
    KeywordGeneratorRun generator(testRunControl(), rows,
                                  [](const QString& a) { return MyGetContentsSecure(a); }, {});
    generator.run(queries, u("All"), QString());

    // There are eight rows: the first fixture's repeated "phone case" appears once, while "Phone
    // Case", which differs only in case, is kept, and the second fixture's four keywords follow in
    // order.
    EXPECT_EQ(column("Keyword"),
              (QStringList{u("phone case"), u("phone holder"), u("phone ring"), u("Phone Case"),
                           u("5\" tablet case"), u("café mug"), u("usb/c cable"), u("téléphone 手机壳")}));
    // There is one request per query, the failing one included; the trailing blank of "phone " is
    // gone from the path, and the "All" category leaves catId empty.
    ASSERT_EQ(server.requests().size(), 3);
    const FixtureRequest& first = server.requests().at(0);
    EXPECT_EQ(first.target, u("/api/search/auto-suggests/phone?catId="));
    EXPECT_EQ(server.requests().at(1).target, u("/api/search/auto-suggests/phone%20a?catId="));
    // A mobile-site JSON request: a phone's user agent and the JSON Accept.
    EXPECT_TRUE(MobileUserAgents.contains(first.header(u("user-agent"))));
    EXPECT_EQ(first.header(u("accept")), u("application/json"));

    // Forgets the suggestion requests so the lists below hold only the count posts.
    server.clearRequests();
    // The failed lookup leaves no figure and is said once, in the end status, with its reason.
    QStringList statuses;
    KeywordRunReporter reporter;
    reporter.status = [&statuses](const QString& text) { statuses << text; };
    ResultCountRun counts(
        testRunControl(), rows,
        [](const ResultCountRequest& r, QString& error) {
            return MobileSearchPostQuiet(r.address, r.host, r.referer, r.body, &error);
        },
        reporter);
    EXPECT_EQ(counts.run().failed, 1);
    // Keywords with no total route read 0, and the 503 answer leaves not-extracted instead of a
    // number.
    EXPECT_EQ(column("Results").mid(0, 5),
              (QStringList{u("1,234,567"), u("802"), u("0"), u("0"), u("not-extracted")}));
    ASSERT_FALSE(statuses.isEmpty());
    // The final status names one failure out of eight keywords, together with the HTTP reason.
    EXPECT_EQ(statuses.last(), ResultCountRun::failedCountsMessage(
                                   1, 8, u("HttpError::Status: HTTP/1.1 503 Service Unavailable")))
        << statuses.last().toStdString();

    const QList<FixtureRequest> posts = server.requestsTo(u("/fn/search-msite/index"));
    // There is one POST per keyword row, eight in all, each sent with the keyword's wholesale page
    // as referer.
    ASSERT_EQ(posts.size(), 8);
    EXPECT_EQ(posts.at(0).method, u("POST"));
    EXPECT_EQ(posts.at(0).header(u("referer")),
              server.baseUrl() + u("/wholesale/phone+case.html?osf=direct&spm=a2g0n.home.header.0&mdida=y"));
    EXPECT_EQ(posts.at(0).body, BuildResultCountRequest(u("phone case")).body.toUtf8());
    // The last row's non-ASCII keyword reaches the service intact in the request body.
    EXPECT_EQ(KeywordServiceRoutes::searchText(posts.at(7).body), u("téléphone 手机壳"));
}

// Runs both keyword runs against the demo services, which have no failing routes: ten rows, a real
// total in row 1 and no warnings.
TEST(DemoServices, AnswerEveryKeywordQuery)
{
    FillDefaultTables();
    FixtureServer server;
    InstallDemoServices(server);
    ASSERT_TRUE(server.start());
    Hosts::set(Hosts::Mobile, server.baseUrl());
    testRunControl().clearStop();
    GridModel grid;
    grid.setName(u("KGGrid"));
    DoSetGrid(grid, GridLayoutItems(u("KGGrid")));
    KeywordGridRows rows(grid);
    QStringList warnings;
    KeywordRunReporter reporter;
    reporter.warning = [&](const QString& text) { warnings << text; };
    KeywordGeneratorRun generator(
        testRunControl(), rows, [](const QString& a) { return MyGetContentsSecure(a); }, reporter);
    // The two strings are sent as the queries as they stand, with no suffixes added.
    const KeywordRunOutcome out = generator.run({u("phone"), u("lamp b")}, u("All"), QString());
    EXPECT_EQ(out.failed, 0);
    EXPECT_EQ(out.rowsWritten, 10);
    EXPECT_EQ(grid.cell(GetColIndex(grid, u("Keyword")), 6), u("lamp b case"));

    ResultCountRun counts(
        testRunControl(), rows,
        [&warnings](const ResultCountRequest& r, QString&) {
            return MobileSearchPostAPI(r.address, r.host, r.referer, r.body,
                                       [&warnings](const QString& text) { warnings << text; });
        },
        reporter);
    counts.run();
    const QString first = grid.cell(GetColIndex(grid, u("Results")), 1);
    EXPECT_NE(first, u("0"));
    EXPECT_NE(first, u("not-extracted"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u("; ")).toStdString();
    // Puts the hosts back by hand, since a plain TEST has no TearDown.
    Hosts::resetDefaults();
}

} // namespace
