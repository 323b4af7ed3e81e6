/*
 * Routes two fixture-server paths so the demo works without the network: the suggestion route
 * answers any query, and the search route answers any search text.
 */
#pragma once

#include "support/FixtureServer.h"
#include "support/KeywordServiceRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

// The keyword services for the offline demo, answering any query: five suggestions made from the
// query, and a result count made from the search text. (Tests use KeywordServiceRoutes with
// fixed answers instead.)
inline void InstallDemoServices(FixtureServer& server)
{
    server.route(
        QStringLiteral("GET"), QStringLiteral("/api/search/auto-suggests/.*"), [](const FixtureRequest& r) {
            // The query string is dropped, then the route prefix; sizeof counts the closing NUL,
            // hence the -1. For example, "/api/search/auto-suggests/phone%20case?x=1" gives
            // "phone%20case", decoded to "phone case".
            const QString raw =
                r.target.section(QLatin1Char('?'), 0, 0).mid(int(sizeof("/api/search/auto-suggests/")) - 1);
            const QString query = QUrl::fromPercentEncoding(raw.toUtf8()).trimmed();
            QJsonArray list;
            int pos = 1;
            // Each suggestion is the query plus a suffix, with pos running 1 to 5 in this order.
            for (const char* suffix : {"case", "holder", "stand", "cover", "set"}) {
                QJsonObject item;
                item.insert(QStringLiteral("keyword"), query + QLatin1Char(' ') + QLatin1String(suffix));
                item.insert(QStringLiteral("type"), QStringLiteral("normal"));
                item.insert(QStringLiteral("pos"), pos++);
                list.append(item);
            }
            QJsonObject data;
            data.insert(QStringLiteral("query"), query);
            data.insert(QStringLiteral("suggestList"), list);
            QJsonObject root;
            root.insert(QStringLiteral("success"), true);
            root.insert(QStringLiteral("code"), QStringLiteral("200"));
            root.insert(QStringLiteral("data"), data);
            return FixtureResponse::text(QJsonDocument(root).toJson(QJsonDocument::Compact),
                                         "application/json;charset=UTF-8");
        });
    server.route(
        QStringLiteral("POST"), QStringLiteral("/fn/search-msite/index"), [](const FixtureRequest& r) {
            const QString q = KeywordServiceRoutes::searchText(r.body);
            // The total is 100 plus the hash modulo 900000, so it lies between 100 and 900099 and
            // follows from the search text alone.
            const uint total = 100 + qHash(q) % 900000;
            // The body is written by hand; only totalResults varies.
            const QByteArray body =
                "{\"success\":true,\"data\":{\"data\":{\"root\":{\"fields\":{\"pageInfo\":{\"page\":1,"
                "\"pageSize\":10,\"totalResults\":" +
                QByteArray::number(total) + "}}}}},\"eventName\":\"onChange\"}";
            return FixtureResponse::text(body, "application/json;charset=UTF-8");
        });
}
