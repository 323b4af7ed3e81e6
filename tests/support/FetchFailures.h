#pragma once

// The ways a fetch fails, for the tables of runs against failing servers: an HTTP error, answers
// of HTTP 200 without the data asked for (a refusal, a verification page, an empty body), and a
// time-out.
#include "platform/core/FetchTimeouts.h"
#include "support/FixtureServer.h"

#include <QByteArray>

enum class FetchFailure { HttpError, Refusal, VerifyPage, EmptyBody, TimeOut };

inline const char* fetchFailureName(FetchFailure f)
{
    switch (f) {
    case FetchFailure::HttpError:
        return "HttpError";
    case FetchFailure::Refusal:
        return "Refusal";
    case FetchFailure::VerifyPage:
        return "VerifyPage";
    case FetchFailure::EmptyBody:
        return "EmptyBody";
    case FetchFailure::TimeOut:
        break;
    }
    return "TimeOut";
}

inline const QByteArray kRefusalAnswer =
    R"({"api":"mtop.aliexpress.search","ret":["FAIL_SYS_USER_VALIDATE::RGV587_ERROR::SM"],"data":{}})";
inline const QByteArray kVerifyPageAnswer =
    "<html><body><div id=\"nocaptcha\"><span>Please slide to verify</span></div></body></html>";

// The server's answer for each failure; status is the HTTP error's. The time-out's answer never
// comes: the fetchers give up by their own time-out, shortened by ShortFetchTimeouts.
inline FixtureResponse failingAnswer(FetchFailure f, int status)
{
    switch (f) {
    case FetchFailure::HttpError:
        return FixtureResponse{status, "error", "text/html", {}, 0, {}};
    case FetchFailure::Refusal:
        return FixtureResponse::text(kRefusalAnswer, "application/json;charset=UTF-8");
    case FetchFailure::VerifyPage:
        return FixtureResponse::text(kVerifyPageAnswer);
    case FetchFailure::TimeOut:
        return FixtureResponse::never();
    case FetchFailure::EmptyBody:
        break;
    }
    return FixtureResponse::text(QByteArray());
}

// What the HTTP fetchers give for an answer that never came.
inline const QString kFetchReadTimeout = QStringLiteral("HttpError::ReadTimeout: Read timed out");

// Every fetcher's read time-out is this short while it lives.
class ShortFetchTimeouts {
public:
    explicit ShortFetchTimeouts(int ms = 300) { FetchTimeouts::setReadLimitMs(ms); }
    ~ShortFetchTimeouts() { FetchTimeouts::setReadLimitMs(0); }
    ShortFetchTimeouts(const ShortFetchTimeouts&) = delete;
    ShortFetchTimeouts& operator=(const ShortFetchTimeouts&) = delete;
};

inline const FetchFailure kEveryFetchFailure[] = {FetchFailure::HttpError, FetchFailure::Refusal,
                                                  FetchFailure::VerifyPage, FetchFailure::EmptyBody,
                                                  FetchFailure::TimeOut};
