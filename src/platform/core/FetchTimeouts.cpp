/*
 * A single process-wide atomic limit caps the read time-out that each FetchTimeouts gives an
 * HttpClient; connect time-outs pass through unchanged.
 */
#include "platform/core/FetchTimeouts.h"

#include "platform/core/HttpClient.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> g_readLimitMs{0};
}

void FetchTimeouts::applyTo(HttpClient& client) const
{
    client.setConnectTimeoutMs(connectMs);
    client.setReadTimeoutMs(limitedReadMs(readMs));
}

int FetchTimeouts::limitedReadMs(int ms)
{
    const int limit = g_readLimitMs.load();
    // With a limit of 2000, 30000 and 0 (no time-out) both become 2000, and 1500 stays 1500.
    return limit > 0 && (ms <= 0 || ms > limit) ? limit : ms;
}

void FetchTimeouts::setReadLimitMs(int ms)
{
    g_readLimitMs.store(std::max(0, ms));
}

int FetchTimeouts::readLimitMs()
{
    return g_readLimitMs.load();
}
