// Both keyword runs through the real fetchers against the services on a fixture server.
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/KeywordSuggestions.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"

#include "base/DefaultTables.h"
#include "base/Globals.h"
#include "base/PageFetchers.h"
#include "base/UserAgents.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "support/DemoServices.h"
#include "support/DialogRecorder.h"
#include "support/KeywordServiceRoutes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

class KeywordServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(u8("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(u8("KGGrid")));
        routes.suggestions = {{u8("phone"), u8("suggest-five-with-nbsp-and-repeat.json")},
                              {u8("phone a"), u8("suggest-escapes-null-and-capital-key.json")},
                              {u8("phone b"), u8("status:500")}};
        routes.totals = {{u8("phone case"), u8("msite-total-1234567.json")},
                         {u8("phone holder"), u8("msite-total-last-member.json")},
                         {u8("5\" tablet case"), u8("status:503")}};
        routes.install(server);
        ASSERT_TRUE(server.start());
        Hosts::set(Hosts::Mobile, server.baseUrl());
        myabort = 0;
    }
    void TearDown() override { Hosts::resetDefaults(); }

    QStringList column(const char* title) const
    {
        QStringList values;
        for (int row = 1; row < grid.rowCount(); ++row)
            values << grid.cell(GetColIndex(grid, u8(title)), row);
        return values;
    }

    FixtureServer server;
    KeywordServiceRoutes routes;
    GridModel grid;
};

TEST_F(KeywordServices, GeneratorAndCountsOverHttp)
{
    KeywordGridRows rows(grid);
    const QStringList queries = BuildKeywordQueries({u8("phone")}, SearchExt, false).mid(0, 3);
    KeywordGeneratorRun generator(rows, [](const QString& a) { return MyGetContentsSecure(a); }, {});
    generator.run(queries, u8("All"), QString());

    EXPECT_EQ(column("Keyword"), (QStringList{u8("phone case"), u8("phone holder"), u8("phone ring"),
                                              u8("Phone Case"), u8("5\" tablet case"), u8("café mug"),
                                              u8("usb/c cable"), u8("téléphone 手机壳")}));
    ASSERT_EQ(server.requests().size(), 3);
    const FixtureRequest& first = server.requests().at(0);
    EXPECT_EQ(first.target, u8("/api/search/auto-suggests/phone?catId="));
    EXPECT_EQ(server.requests().at(1).target, u8("/api/search/auto-suggests/phone%20a?catId="));
    // A mobile-site JSON request: a phone's user agent and the JSON Accept.
    EXPECT_TRUE(MobileUserAgents.contains(first.header(u8("user-agent"))));
    EXPECT_EQ(first.header(u8("accept")), u8("application/json"));

    server.clearRequests();
    DialogRecorder::current().ok(); // the failed request's box
    ResultCountRun counts(
        rows,
        [](const ResultCountRequest& r) { return MobileSearchPostAPI(r.address, r.host, r.referer, r.body); },
        {});
    counts.run();
    EXPECT_EQ(column("Results").mid(0, 5),
              (QStringList{u8("1,234,567"), u8("802"), u8("0"), u8("0"), u8("0")}));
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_TRUE(DialogRecorder::current().lastText().startsWith(u8("Exception class name = ")));

    const QList<FixtureRequest> posts = server.requestsTo(u8("/fn/search-msite/index"));
    ASSERT_EQ(posts.size(), 8);
    EXPECT_EQ(posts.at(0).method, u8("POST"));
    EXPECT_EQ(posts.at(0).header(u8("referer")),
              server.baseUrl() + u8("/wholesale/phone+case.html?osf=direct&spm=a2g0n.home.header.0&mdida=y"));
    EXPECT_EQ(posts.at(0).body, BuildResultCountRequest(u8("phone case")).body.toUtf8());
    EXPECT_EQ(KeywordServiceRoutes::searchText(posts.at(7).body), u8("téléphone 手机壳"));
}

TEST(DemoServices, AnswerEveryKeywordQuery)
{
    FillDefaultTables();
    FixtureServer server;
    InstallDemoServices(server);
    ASSERT_TRUE(server.start());
    Hosts::set(Hosts::Mobile, server.baseUrl());
    myabort = 0;
    GridModel grid;
    grid.setName(u8("KGGrid"));
    DoSetGrid(grid, GridLayoutItems(u8("KGGrid")));
    KeywordGridRows rows(grid);
    QStringList warnings;
    KeywordRunReporter reporter;
    reporter.warning = [&](const QString& text) { warnings << text; };
    KeywordGeneratorRun generator(
        rows, [](const QString& a) { return MyGetContentsSecure(a); }, reporter);
    const KeywordRunOutcome out = generator.run({u8("phone"), u8("lamp b")}, u8("All"), QString());
    EXPECT_EQ(out.failed, 0);
    EXPECT_EQ(out.rowsWritten, 10);
    EXPECT_EQ(grid.cell(GetColIndex(grid, u8("Keyword")), 6), u8("lamp b case"));

    ResultCountRun counts(
        rows,
        [](const ResultCountRequest& r) { return MobileSearchPostAPI(r.address, r.host, r.referer, r.body); },
        reporter);
    counts.run();
    const QString first = grid.cell(GetColIndex(grid, u8("Results")), 1);
    EXPECT_NE(first, u8("0"));
    EXPECT_NE(first, u8("not-extracted"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u8("; ")).toStdString();
    Hosts::resetDefaults();
}

} // namespace
