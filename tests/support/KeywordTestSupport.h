#pragma once

#include "support/FixtureServer.h"

#include <QString>

// Fixtures of the keyword generator's services (tests/fixtures/keywords).
inline QString keywordFixture(const char* name)
{
    return QString::fromUtf8(FixtureServer::readFixture(QStringLiteral("keywords/") + QLatin1String(name)));
}

inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}
