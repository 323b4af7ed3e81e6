/*
 * Holds the one installed ResultGridHost in a function-local static that setResultGridHost
 * replaces.
 */
#include "grids/ResultGridHost.h"

namespace {
ResultGridHost& installed()
{
    static ResultGridHost host;
    return host;
}
} // namespace

void setResultGridHost(ResultGridHost host)
{
    installed() = std::move(host);
}

const ResultGridHost& resultGridHost()
{
    return installed();
}
