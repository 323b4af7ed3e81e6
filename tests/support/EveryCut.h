#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <vector>

// Runs each row's check on every prefix of its input, the whole input last; stops at the first
// failure. A row has a name, its whole input (whose left(n) gives a prefix) and a check.
template <typename Row> void ReadEveryCut(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (qsizetype cut = 0; cut <= row.whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            row.check(row.whole.left(cut));
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

inline void ExpectPrefix(const QString& part, const QString& whole)
{
    EXPECT_TRUE(whole.startsWith(part)) << part.toStdString() << " of " << whole.toStdString();
}
