#pragma once

#include "support/FixtureServer.h"
#include "support/TestText.h"

#include <QString>

// Fixtures of the keyword generator's services (tests/fixtures/keywords).
inline QString keywordFixture(const char* name)
{
    return QString::fromUtf8(FixtureServer::readFixture(QStringLiteral("keywords/") + QLatin1String(name)));
}
