#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <type_traits>

// Runs each row's check on every prefix of its input, the whole input last; stops at the first
// failure. A row has a name, its whole input (whose left(n) gives a prefix) and a check, given the
// prefix and, when it takes two, the whole input too.
template <typename Rows> void ReadEveryCut(const Rows& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (qsizetype cut = 0; cut <= row.whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            if constexpr (std::is_invocable_v<decltype(row.check), decltype(row.whole), decltype(row.whole)>)
                row.check(row.whole.left(cut), row.whole);
            else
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
