#include "base/web/PageFetchers.h"

#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"

#include <gtest/gtest.h>

// The review figures of a product parse are asked for without a box: a failing review service
// must not raise one box per product while a run goes on.
TEST(MyScraperQuiet, FailureGivesEmptyTextAndNoBox)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("GET"), QStringLiteral("/pc/searchEvaluation.do"), [](const FixtureRequest&) {
        FixtureResponse r = FixtureResponse::text("{\"data\":{}}", "application/json");
        r.status = 500;
        return r;
    });
    server.route(QStringLiteral("GET"), QStringLiteral("/ok"), [](const FixtureRequest&) {
        return FixtureResponse::text("{\"data\":1}", "application/json");
    });
    const QString base = server.baseUrl();
    EXPECT_EQ(MyScraperQuiet(base + QStringLiteral("/pc/searchEvaluation.do?productId=1")), QString());
    EXPECT_EQ(MyScraperQuiet(base + QStringLiteral("/ok")), QStringLiteral("{\"data\":1}"));
    server.stop();
    EXPECT_EQ(MyScraperQuiet(base + QStringLiteral("/ok")), QString()); // nothing listening any more
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}
