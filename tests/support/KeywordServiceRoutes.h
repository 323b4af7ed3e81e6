#pragma once

#include "support/FixtureServer.h"
#include "support/KeywordFixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrl>

// The marketplace's suggestion service and mobile search service on a fixture server:
//   GET  /api/search/auto-suggests/<query>  suggestions[query] (a fixture name), else no suggestions
//   POST /fn/search-msite/index             totals[q] (a fixture name), else no results
// A name starting with "status:" answers that HTTP status instead.
struct KeywordServiceRoutes {
    QMap<QString, QString> suggestions;
    QMap<QString, QString> totals;

    static FixtureResponse answer(const QString& name, const char* fallback)
    {
        if (name.startsWith(QStringLiteral("status:")))
            return FixtureResponse{name.mid(7).toInt(), "error", "text/plain", {}, 0, {}};
        const QString file = name.isEmpty() ? QString::fromLatin1(fallback) : name;
        return FixtureResponse::text(FixtureServer::readFixture(QStringLiteral("keywords/") + file),
                                     "application/json;charset=UTF-8");
    }

    // The search text q inside the body's params text.
    static QString searchText(const QByteArray& body)
    {
        const QJsonObject outer = QJsonDocument::fromJson(body).object();
        const QString params =
            outer.value(QStringLiteral("data")).toObject().value(QStringLiteral("params")).toString();
        return QJsonDocument::fromJson(params.toUtf8()).object().value(QStringLiteral("q")).toString();
    }

    void install(FixtureServer& server) const
    {
        const QMap<QString, QString> s = suggestions;
        const QMap<QString, QString> t = totals;
        server.route(QStringLiteral("GET"), QStringLiteral("/api/search/auto-suggests/.*"),
                     [s](const FixtureRequest& r) {
                         const QString raw = r.target.section(QLatin1Char('?'), 0, 0)
                                                 .mid(int(sizeof("/api/search/auto-suggests/")) - 1);
                         return answer(s.value(QUrl::fromPercentEncoding(raw.toUtf8())),
                                       "suggest-no-suggestions.json");
                     });
        server.route(QStringLiteral("POST"), QStringLiteral("/fn/search-msite/index"),
                     [t](const FixtureRequest& r) {
                         return answer(t.value(searchText(r.body)), "msite-no-results.json");
                     });
    }
};
