// The fixture server itself, seen by a plain httplib client: what it records and what it sends.
#include "support/FixtureServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

TEST(FixtureServer, RecordsBodiesAndOnlyTheHeadersSent)
{
    // Routes may be added after start(); the POST reaches /echo with its header and body.
    FixtureServer server(QString{});
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("POST"), QStringLiteral("/echo"),
                 [](const FixtureRequest& request) { return FixtureResponse::text("got " + request.body); });
    httplib::Client client("127.0.0.1", server.port());

    const auto echoed = client.Post("/echo", {{"X-Probe", "1"}}, "a=1&b=2", "text/plain");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->body, "got a=1&b=2");
    // A PUT to a path with no route gets 404 and is still recorded, with its method and body.
    const auto missing = client.Put("/nowhere", "x", "text/plain");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    const QList<FixtureRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).body, QByteArray("a=1&b=2"));
    EXPECT_EQ(requests.at(0).header(QStringLiteral("x-probe")), QStringLiteral("1"));
    EXPECT_EQ(requests.at(1).method, QStringLiteral("PUT"));
    EXPECT_EQ(requests.at(1).body, QByteArray("x"));
    // httplib's own notes on the peer are no headers of the request.
    for (const char* name : {"remote_addr", "remote_port", "local_addr", "local_port"})
        EXPECT_FALSE(requests.at(0).headers.contains(QString::fromLatin1(name))) << name;
}

TEST(FixtureServer, SendsAnEncodedBodyOnceEncoded)
{
    FixtureServer server(QString{});
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("GET"), QStringLiteral("/z"),
                 [](const FixtureRequest&) { return FixtureResponse::gzip("hello"); });
    httplib::Client client("127.0.0.1", server.port());
    // With decompression off the client keeps the body exactly as sent, so it must equal gzipBytes
    // of the text, and Content-Encoding must appear once rather than being added a second time.
    client.set_decompress(false);
    const auto response = client.Get("/z", {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(response->get_header_value_count("Content-Encoding"), 1u);
    EXPECT_EQ(QByteArray::fromStdString(response->body), FixtureServer::gzipBytes("hello"));
}

} // namespace
