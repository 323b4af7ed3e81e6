#pragma once

#include "base/web/LinkHelpers.h"
#include "platform/core/Hosts.h"
#include "support/FixtureServer.h"
#include "support/TestRunControl.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Shared helpers of the scraper tests.

inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// A page of tests/fixtures/scrapers as text.
inline QString scraperFixture(const char* name)
{
    return QString::fromUtf8(
        FixtureServer::readFixture(QStringLiteral("scrapers/") + QString::fromUtf8(name)));
}

struct KeyValue {
    const char* key;
    const char* value;
};

// The record holds the number of pairs and, read back with MyGetKey, each expected value.
inline void expectRecord(const QString& record, int pairs, std::initializer_list<KeyValue> expected)
{
    EXPECT_EQ(record.count(QLatin1Char('|')), pairs);
    for (const KeyValue& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(MyGetKey(QString::fromUtf8(e.key), record), QString::fromUtf8(e.value));
    }
}

// A variant of a page and the value one key of its record gets.
struct PageCase {
    const char* what;
    QString page;
    const char* key;
    const char* value;
};

// Every variant still gives a record of all its pairs, with the expected value.
inline void expectPageCases(const std::vector<PageCase>& cases, int pairs,
                            const std::function<QString(const QString&)>& read)
{
    for (const PageCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.key);
        const QString record = read(c.page);
        EXPECT_EQ(record.count(QLatin1Char('|')), pairs);
        EXPECT_EQ(MyGetKey(QString::fromUtf8(c.key), record), QString::fromUtf8(c.value));
    }
}

// One loopback server standing for every host the scrapers ask (desktop, mobile, feedback and
// shop-render), so the order of all their requests shows in one list.
class ScraperServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Mobile, Hosts::Feedback, Hosts::ShopRender})
            Hosts::set(key, server.baseUrl());
        testRunControl().clearStop();
    }

    void TearDown() override
    {
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }

    // Answers GETs of the path with a fixture of tests/fixtures/scrapers, or with the status alone.
    void serve(const char* path, const char* fixture, int status = 200)
    {
        const QByteArray body =
            fixture ? FixtureServer::readFixture(u8("scrapers/") + u8(fixture)) : QByteArray();
        server.route(u8("GET"), QRegularExpression::escape(u8(path)), [body, status](const FixtureRequest&) {
            FixtureResponse response = FixtureResponse::text(body);
            response.status = status;
            return response;
        });
    }

    // The paths asked, in order.
    QStringList paths() const
    {
        QStringList list;
        for (const FixtureRequest& request : server.requests())
            list.append(request.path);
        return list;
    }

    FixtureServer server;
};
