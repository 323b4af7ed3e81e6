/*
 * Checks the built-in user-agent lists and the random-string helpers. The 300-row desktop list
 * must form three blocks of 100: rows with " Edg/", rows with "Chrome/" and no "Edg/", and rows
 * with "Firefox/". It also checks the ten mobile rows in order, the setters and pickers, and the
 * length and alphabet of the two random-string makers. MobileListInOrder leaves both global lists
 * holding its one-entry list, so later readers in the same process see that list.
 */
#include "base/web/UserAgents.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(UserAgents, DesktopListMakeUp)
{
    // ASSERT, not EXPECT: the loop below reads rows 0 to 299 with at(), so a shorter list has to
    // stop the test here.
    ASSERT_EQ(UserAgents.size(), 300);
    EXPECT_EQ(UserAgents.at(0),
              QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/96.0.4642.0 Safari/537.36 Edg/96.0.1025.0"));
    EXPECT_EQ(UserAgents.at(150),
              QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_14_6) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/95.0.4638.54 Safari/537.36"));
    EXPECT_EQ(UserAgents.at(250),
              QStringLiteral(
                  "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_14_3; rv:73.0) Gecko/20100101 Firefox/73.0"));
    // Some of the rows that carry what real traffic carries.
    EXPECT_EQ(UserAgents.at(7),
              QStringLiteral("Mozilla/5.0 (Macintosh 777; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/95.0.4638.191 Safari/537.36 Edg/95.0.1020.45"));
    // Three rows fit neither anchored pattern below, so each adds to the irregular count: row 7
    // has a token after "Macintosh", row 23 ends in this suffix, and row 233 has tokens between
    // "Gecko/20100101" and "Firefox/".
    EXPECT_TRUE(UserAgents.at(23).endsWith(QStringLiteral(",gzip(gfe)")));
    EXPECT_EQ(UserAgents.at(233),
              QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.14; rv:68.0) Gecko/20100101 "
                             "Goanna/4.8 Firefox/68.0 PaleMoon/29.1.1"));
    EXPECT_EQ(
        UserAgents.at(299),
        QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.15; rv:89.0) Gecko/20100101 Firefox/89.0"));

    // Capture 2 is the "Chrome/" major, capture 3 the whole optional " Edg/..." tail and capture 4
    // its major. The OS part takes 10_12 to 10_15 with an optional _digit, underscores only.
    const QRegularExpression chromium(
        QStringLiteral("^Mozilla/5\\.0 \\(Macintosh; Intel Mac OS X 10_1[2-5](_\\d)?\\) AppleWebKit/537\\.36 "
                       "\\(KHTML, like Gecko\\) "
                       "Chrome/(\\d+)\\.0\\.\\d+\\.\\d+ Safari/537\\.36( Edg/(\\d+)\\.0\\.\\d+\\.\\d+)?$"));
    // Capture 2 is the rv: value, and the back-reference \2 makes "Firefox/" repeat it exactly:
    // "rv:73.0) Gecko/20100101 Firefox/73.0" matches. The OS part takes dots or underscores, so
    // row 299's "10.15" fits.
    const QRegularExpression firefox(QStringLiteral(
        "^Mozilla/5\\.0 \\(Macintosh; Intel Mac OS X 10[._]1[2-5]([._]\\d)?; rv:(\\d+\\.0)\\) Gecko/20100101 "
        "Firefox/\\2$"));
    int irregular = 0;
    QSet<int> edgeMajors, chromeMajors, firefoxMajors;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const QString& row = UserAgents.at(i);
        EXPECT_TRUE(row.contains(QStringLiteral("Intel Mac OS X")));
        if (i < 100) {
            EXPECT_TRUE(row.contains(QStringLiteral(" Edg/")));
        } else if (i < 200) {
            EXPECT_TRUE(row.contains(QStringLiteral("Chrome/")));
            EXPECT_FALSE(row.contains(QStringLiteral("Edg/")));
        } else {
            EXPECT_TRUE(row.contains(QStringLiteral("Firefox/")));
        }
        const auto c = chromium.match(row);
        const auto f = firefox.match(row);
        // In the first two blocks a row is regular only when the chromium pattern matches and the
        // Edg tail is present exactly for rows 0 to 99. The set gets capture 2, the "Chrome/"
        // major, so row 0 (Chrome/96, Edg/96) adds 96 to edgeMajors.
        if (c.hasMatch() && i < 200 && c.captured(3).isEmpty() == (i >= 100)) {
            (i < 100 ? edgeMajors : chromeMajors).insert(c.captured(2).toInt());
        } else if (f.hasMatch() && i >= 200) {
            firefoxMajors.insert(int(f.captured(2).toDouble()));
        } else {
            ++irregular;
        }
    }
    // Seventeen rows fit no pattern in their block, rows 7, 23 and 233 among them.
    EXPECT_EQ(irregular, 17);
    EXPECT_EQ(edgeMajors, QSet<int>({79, 80, 84, 89, 90, 91, 92, 93, 94, 95, 96}));
    // Only the count is checked: 49 distinct majors, the size of the span 49 to 97, not which ones
    // appear.
    EXPECT_EQ(chromeMajors.size(), 97 - 49 + 1);
    EXPECT_EQ(firefoxMajors.size(), 95 - 68 + 1);
    // A set built from every row has 300 entries only when no row repeats.
    EXPECT_EQ(QSet<QString>(UserAgents.cbegin(), UserAgents.cend()).size(), 300);
}

TEST(UserAgents, MobileListInOrder)
{
    const char* const expected[] = {
        "Mozilla/5.0 (Linux; Android 13) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/113.0.5672.76 Mobile "
        "Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; SM-A205U) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; SM-A102U) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; SM-G960U) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; SM-N960U) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; LM-Q720) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; LM-X420) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Linux; Android 13; LM-Q710(FGN)) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/113.0.5672.76 Mobile Safari/537.36",
        "Mozilla/5.0 (Android 13; Mobile; rv:68.0) Gecko/68.0 Firefox/113.0",
        "Mozilla/5.0 (Android 13; Mobile; LG-M255; rv:113.0) Gecko/113.0 Firefox/113.0",
    };
    ASSERT_EQ(MobileUserAgents.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(MobileUserAgents.at(i), QString::fromLatin1(expected[i])) << i;

    // Both setters replace the global lists with this one-entry list, so the pickers below can
    // only return "stale".
    QStringList list = {QStringLiteral("stale")};
    SetMobileUserAgents(list);
    EXPECT_EQ(list, MobileUserAgents);
    SetUserAgents(list);
    EXPECT_EQ(list, UserAgents);
    EXPECT_TRUE(UserAgents.contains(RandomUserAgent()));
    EXPECT_TRUE(MobileUserAgents.contains(RandomMobileUserAgent()));
}

TEST(UserAgents, RandomStrings)
{
    // Zero and negative lengths give an empty string, and QString() compares equal to any empty
    // string.
    EXPECT_EQ(CreateRandomCharsAndNums(0), QString());
    EXPECT_EQ(CreateRandomCharsAndNums(-3), QString());
    EXPECT_EQ(CreateRandomNumberString(0), QString());

    const QRegularExpression charsAndNums(QStringLiteral("^[A-Z0-9]{32}$"));
    QSet<QChar> seenChars;
    for (int i = 0; i < 100; ++i) {
        const QString s = CreateRandomCharsAndNums(32);
        ASSERT_TRUE(charsAndNums.match(s).hasMatch()) << s.toStdString();
        for (const QChar c : s)
            seenChars.insert(c);
    }
    // All 36 symbols of A-Z and 0-9 must turn up among the 3,200 characters drawn.
    EXPECT_EQ(seenChars.size(), 36);

    QSet<QChar> seenDigits;
    for (int i = 0; i < 20; ++i) {
        const QString s = CreateRandomNumberString(13);
        ASSERT_EQ(s.size(), 13);
        for (const QChar c : s) {
            ASSERT_TRUE(c.isDigit());
            seenDigits.insert(c);
        }
    }
    // All ten digits must turn up among the 260 drawn.
    EXPECT_EQ(seenDigits.size(), 10);
}
