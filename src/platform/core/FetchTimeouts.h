#pragma once

class HttpClient;

// The program's fixed HTTP time-outs in ms, in one place. Tests shorten every read with
// setReadLimitMs, so a fetcher meeting a server that never answers gives up by its own time-out
// at once rather than after half a minute.
struct FetchTimeouts {
    int connectMs;
    int readMs;

    // Sets both on client, the read no longer than the limit.
    void applyTo(HttpClient& client) const;

    // ms, or the limit when that is shorter.
    static int limitedReadMs(int ms);
    // 0: no limit (the default).
    static void setReadLimitMs(int ms);
    static int readLimitMs();
};

// Marketplace pages and services, the web search engine, the review service and the scrapers.
inline constexpr FetchTimeouts kPageFetch{5000, 30000};
// The oldest fetch, kept for the older scrapers.
inline constexpr FetchTimeouts kOldPageFetch{10000, 8000};
// The maker's server: its data, version and start-up files.
inline constexpr FetchTimeouts kMakerFetch{10000, 30000};
// The maker's server asked again with a browser's face.
inline constexpr FetchTimeouts kMakerRetry{10000, 8000};
inline constexpr FetchTimeouts kMessagesFetch{15000, 30000};
inline constexpr FetchTimeouts kMessagePicturesFetch{10000, 15000};
inline constexpr FetchTimeouts kUpdateDownload{10000, 60000};
inline constexpr FetchTimeouts kPictureDownload{10000, 30000};
// The review pages of the product review window.
inline constexpr FetchTimeouts kReviewPagesFetch{10000, 10000};
