/*
 * Tests the conversions between numbers and text: parsing whole and decimal numbers, two different
 * rounding rules, and general, integral and JSON value formatting. The last test switches both the
 * Qt default locale and the C library's LC_NUMERIC to a comma-decimal locale, and checks that
 * every function still reads and writes a point. Each table-driven test loops over its cases under
 * SCOPED_TRACE, so a failure names the input text or value that caused it.
 */
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

// Hex is accepted after x, X, $ or 0x, and a sign may come before the prefix. Leading spaces pass
// but trailing ones fail. The range is 32 bits: "$FFFFFFFF" comes back as -1, while "2147483648"
// and "$100000000" are rejected.
TEST(NumberFormat, TextToIntegerReadsDecimalAndHexForms)
{
    struct Case {
        const char* text;
        bool ok;
        qint64 value;
    };
    const Case cases[] = {
        {"65", true, 65},
        {"  +65", true, 65},
        {"-7", true, -7},
        {"x41", true, 65},
        {"X41", true, 65},
        {"$41", true, 65},
        {"0x41", true, 65},
        {"0X1f", true, 31},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647LL},
        {"-2147483648", true, -2147483648LL},
        {"$FFFFFFFF", true, -1},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"1.0", false, 0},
        {"65 ", false, 0},
        {"0x", false, 0},
        {"x", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The value is compared only when parsing succeeds, so whatever a failed parse leaves in v
        // is not checked.
        qint64 v = 0;
        EXPECT_EQ(TextToInteger(QString::fromUtf8(c.text), &v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

// Only the point form parses; a comma, an inner space, a trailing space or a bare exponent all
// fail. "1e400" overflows a double and is rejected too.
TEST(NumberFormat, TextToNumberReadsOnlyThePointForm)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"1234.", true, 1234}, {".5", true, 0.5},    {"-2e3", true, -2000},
        {"+7", true, 7},    {" 7", true, 7},       {"1E-2", true, 0.01}, {"7 ", false, 0},
        {"1,5", false, 0},  {"12 345", false, 0},  {"1e", false, 0},     {".", false, 0},
        {"", false, 0},     {"1e400", false, 0},   {"--1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(TextToNumber(QString::fromUtf8(c.text), &v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
    // TextToNumberDef gives back the default, here 100, when the text does not parse.
    EXPECT_DOUBLE_EQ(TextToNumberDef(QStringLiteral("n/a"), 100), 100);
}

TEST(NumberFormat, TwoRoundingRules)
{
    // Round: halves to even.
    const std::pair<double, qint64> even[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2}, {0.5, 0},
                                              {1.5, 2}, {2.4999, 2}, {2.51, 3}};
    for (const auto& [value, expected] : even) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundHalfEven(value), expected);
    }
    // Format patterns "0" and "0.00": halves away from zero, judged on 15 significant digits.
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 2.675 and 1.005 are stored in binary slightly below the half. Judging them on 15 significant
    // digits still rounds them up. -0.004 rounds to zero and is written without a minus sign.
    const Case fixed[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {7.5, 2, "7.50"},
        {0, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {0.005, 2, "0.01"},
        {999.995, 2, "1000.00"},
        {123456789.125, 2, "123456789.13"},
        {1e-10, 2, "0.00"},
        {0.05, 1, "0.1"},
        {1e20, 0, "100000000000000000000"},
        {-1234.5678, 2, "-1234.57"},
    };
    for (const Case& c : fixed) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), QString::fromLatin1(c.text));
    }
    // RoundHalfAway takes decimals too: 2.675 at 2 places gives 2.68. Called with one argument, it
    // rounds -0.5 to -1, away from zero.
    EXPECT_DOUBLE_EQ(RoundHalfAway(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundHalfAway(-0.5), -1);
}

TEST(NumberFormat, GeneralAndIntegralFormsHaveNoLocaleAndNoStrayExponent)
{
    // The exponent is written with a capital E, no plus sign and no zero padding. 123456789012345
    // has 15 digits and stays plain, but 1e15 switches to 1E15. 1e-6 takes an exponent while
    // 0.00001 does not, and 1/3 is cut to 15 significant digits.
    const std::pair<double, const char*> general[] = {
        {6000, "6000"},
        {0.1, "0.1"},
        {1.5e20, "1.5E20"},
        {1e-6, "1E-6"},
        {0.00001, "0.00001"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {-2.5, "-2.5"},
        {0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& [value, text] : general) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatGeneral(value), QString::fromLatin1(text));
    }
    // A 16-digit id comes out as exact digits with no exponent. 2.5 rounds away from zero to 3,
    // and -0.2 gives "0" with no sign.
    EXPECT_EQ(FormatIntegral(1005006123456789.0), QStringLiteral("1005006123456789"));
    EXPECT_EQ(FormatIntegral(2.5), QStringLiteral("3"));
    EXPECT_EQ(FormatIntegral(-0.2), QStringLiteral("0"));

    // The id is too long to be an exact int, yet JsonValueText writes its digits in full. Null and
    // missing values both give a null QString.
    const QJsonObject o =
        QJsonDocument::fromJson(R"({"id":1005006123456789,"p":12.5,"s":"x","b":true,"n":null})").object();
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("id"))), QStringLiteral("1005006123456789"));
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("p"))), QStringLiteral("12.5"));
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("s"))), QStringLiteral("x"));
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("b"))), QStringLiteral("true"));
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("n"))), QString());
    EXPECT_EQ(JsonValueText(o.value(QStringLiteral("missing"))), QString());
}

TEST(NumberFormat, CommaDecimalLocaleStillWritesAPoint)
{
    // Both locales are saved here and restored at the end so later tests run unchanged. Only
    // EXPECT checks come between, so the restore always runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed; the C library then writes ","

    EXPECT_EQ(QLocale().toString(7.5, 'f', 2), QStringLiteral("7,50")); // the trap
    EXPECT_EQ(FormatFixed(7.5, 2), QStringLiteral("7.50"));
    EXPECT_EQ(InsertNumberCommas(FormatFixed(1234.5, 2)), QStringLiteral("1,234.50"));
    EXPECT_EQ(FormatGeneral(0.5), QStringLiteral("0.5"));
    // 1.5 × 2 × 1 = 3 must be read and written with points under the comma locale.
    EXPECT_EQ(CalculateVolume(QStringLiteral("1.5 x 2 x 1 cm (x)")), QStringLiteral("3"));
    double v = 0;
    EXPECT_TRUE(TextToNumber(QStringLiteral("7.50"), &v));
    EXPECT_DOUBLE_EQ(v, 7.5);
    EXPECT_FALSE(TextToNumber(QStringLiteral("7,50")));

    std::setlocale(LC_NUMERIC, savedC.c_str());
    QLocale::setDefault(saved);
}
