/*
 * Checks the request that asks the search service for a keyword's result count, and the reading of
 * its answer. BuildResultCountRequest must give the mobile host's search address, host and
 * referer, plus a JSON body whose data.params member is itself a JSON string holding the keyword
 * as q. ParseTotalResults must return the integer after "totalResults" as text, or an empty string
 * when the answer holds no usable count. ExtractingResultsText pads the keyword with blanks.
 */
#include "search/ResultCountRequest.h"

#include "platform/core/Hosts.h"
#include "support/KeywordFixtures.h"
#include "support/QStringPrinter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class ResultCountRequestTest : public ::testing::Test {
protected:
    // Hosts::set in a test changes a shared host table; resetting it here keeps the next test on
    // the default hosts.
    void TearDown() override { Hosts::resetDefaults(); }
};

TEST_F(ResultCountRequestTest, PlainKeywordGivesTheServiceItsExactBody)
{
    // The default mobile host is used, so the whole body is compared exactly; params is an escaped
    // JSON string inside the outer object, hence the \" sequences.
    const ResultCountRequest r = BuildResultCountRequest(u("phone case"));
    EXPECT_EQ(r.address, u("https://m.aliexpress.com/fn/search-msite/index"));
    EXPECT_EQ(r.host, u("https://m.aliexpress.com"));
    EXPECT_EQ(
        r.referer,
        u("https://m.aliexpress.com/wholesale/phone+case.html?osf=direct&spm=a2g0n.home.header.0&mdida=y"));
    // The keyword appears twice: as q with its blank kept, and inside sk_reffer with the blank
    // written as "+".
    EXPECT_EQ(
        r.body,
        u(R"({"pageVersion":"","target":"root","data":{"appId":"18539","isFirstOpen":false,)"
          R"("sk_reffer":"https://m.aliexpress.com/wholesale/phone+case.html?aff_short_key=&src=",)"
          R"("realReffer":"","params":"{\"pageId\":\"\",\"clientType\":\"msite\",)"
          R"(\"searchBizScene\":\"mainSearch\",\"abBucket\":\"unifiedRapidFilter,plus\",\"page\":1,)"
          R"(\"pageSize\":10,\"refine_conf\":0,\"osf\":\"direct\",\"pst\":\"109653\",)"
          R"(\"q\":\"phone case\",\"spell_checked\":\"true\"}"},"eventName":"onChange","dependency":[]})"));
}

// The params member, read back as the service reads it.
QJsonObject paramsOf(const QString& body)
{
    // Parses twice: first the outer body, then the string held in data.params; a body that is not
    // JSON gives an empty object and so an empty q.
    const QJsonObject outer = QJsonDocument::fromJson(body.toUtf8()).object();
    return QJsonDocument::fromJson(outer.value(u("data")).toObject().value(u("params")).toString().toUtf8())
        .object();
}

TEST_F(ResultCountRequestTest, KeywordTextStaysTextInEveryPlace)
{
    // Every expected address below starts with this local host, which shows that address, referer
    // and sk_reffer all follow the configured mobile host.
    Hosts::set(Hosts::Mobile, u("http://127.0.0.1:8"));
    struct Case {
        const char* keyword;
        const char* q;
        const char* wholesale;
    };
    // Each case gives the keyword, the q expected after the body is read back, and the path part
    // expected in the wholesale link. The first case shows q trimmed while the path keeps the
    // outer blanks as "+"; the rest show quotes, backslashes, URL delimiters, non-ASCII text and a
    // line break kept as text in q and percent-encoded in the path, e.g. "&" as %26 and "é" as its
    // two UTF-8 bytes.
    const Case cases[] = {
        {" phone case ", "phone case", "+phone+case+"},
        {"5\" tablet \\ case", "5\" tablet \\ case", "5%22+tablet+%5C+case"},
        {"a&b=c#d/e+f", "a&b=c#d/e+f", "a%26b%3Dc%23d%2Fe%2Bf"},
        {"téléphone 手机", "téléphone 手机", "t%C3%A9l%C3%A9phone+%E6%89%8B%E6%9C%BA"},
        {"line\nbreak", "line\nbreak", "line%0Abreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const ResultCountRequest r = BuildResultCountRequest(u(c.keyword));
        QJsonParseError error{};
        // A keyword with a quote or backslash must still leave the body valid JSON, so a parse
        // error stops this case before its fields are read.
        const QJsonObject outer = QJsonDocument::fromJson(r.body.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(paramsOf(r.body).value(u("q")).toString(), u(c.q));
        const QString wholesale = u("http://127.0.0.1:8/wholesale/") + u(c.wholesale);
        EXPECT_EQ(outer.value(u("data")).toObject().value(u("sk_reffer")).toString(),
                  wholesale + u(".html?aff_short_key=&src="));
        EXPECT_EQ(r.referer, wholesale + u(".html?osf=direct&spm=a2g0n.home.header.0&mdida=y"));
        EXPECT_EQ(r.address, u("http://127.0.0.1:8/fn/search-msite/index"));
    }
}

TEST(ResultCountAnswer, TotalRead)
{
    struct Case {
        QString answer;
        const char* total;
    };
    // The inline answers show a count read with blanks around it and as the last member, and
    // refused when empty, cut off, above the 32-bit range (99999999999) or under another name; an
    // error object, an HTML page and an empty string also give an empty result.
    const Case cases[] = {
        {keywordFixture("msite-total-1234567.json"), "1234567"},
        {keywordFixture("msite-total-last-member.json"), "802"}, // any case, before "}"
        {keywordFixture("msite-no-results.json"), "0"},          // a count of 0 is a count
        {keywordFixture("msite-total-quoted.json"), ""},         // a quoted value is no integer
        {u(R"({"totalResults": 42 ,"x":1})"), "42"},
        {u(R"({"totalResults":,"x":1})"), ""},            // empty
        {u(R"({"totalResults":7})"), "7"},                // the answer's last value
        {u(R"({"totalResults":99999999999,"x":1})"), ""}, // beyond 32 bits
        {u(R"({"totalResults":12)"), ""},                 // cut off inside the value
        // No count at all: never read as one.
        {u(R"({"count":17,"x":1})"), ""},
        {u(R"({"ret":["FAIL_SYS_USER_VALIDATE::RGV587_ERROR::SM"],"data":{"url":"x:1"}})"), ""},
        {u("<html><body>Please slide to verify</body></html>"), ""},
        {u(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // The expected total is compared as a string; an empty one means no count was found.
        EXPECT_EQ(ParseTotalResults(c.answer), u(c.total));
    }
}

TEST(ResultCountAnswer, ExtractingMarkerPushesTheKeywordAway)
{
    const QString text = ExtractingResultsText(u("phone"));
    // The marker is "extracting...", then 52 blanks, then the keyword unchanged.
    EXPECT_EQ(text, u("extracting...") + QString(52, QLatin1Char(' ')) + u("phone"));
}

} // namespace
