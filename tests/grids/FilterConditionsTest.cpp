#include "grids/FilterConditions.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* condition;
    const char* cell;
    bool matches;
};

const MatchCase kMatchCases[] = {
    // Contains, bare or quoted; case never counts.
    {"*ab*", "xABy", true},
    {"*ab*", "xy", false},
    {"*\"ab\"*", "zzAbzz", true},
    // Blanks outside quotes do not count; inside they do.
    {"*phone case*", "Blue Phone Case", false},
    {"*phone case*", "bluephonecase", true},
    {"*\"phone case\"*", "Blue Phone Case", true},
    {"*\"phone case\"*", "bluephonecase", false},
    // Joining and grouping characters inside quotes are plain characters.
    {"*\"a&b|c\"*", "x a&b|c y", true},
    {"*\"a&b|c\"*", "a", false},
    {"*\"!<(\"*", "1!<(2", true},
    {"*\"say \"\"hi\"\"\"*", "I say \"hi\" now", true},
    // Does not contain.
    {"!*\"red\"*", "Red car", false},
    {"!*\"red\"*", "blue car", true},
    // Empty cells: only the empty condition and a lone star match them.
    {"", "", true},
    {"", "x", false},
    {"*", "", true},
    {"*", "anything", true},
    {"*ab*", "", false},
    {"!not-given", "", false},
    // Placeholder exclusions.
    {"!not-given", "not-given", false},
    {"!not-given", "NOT-GIVEN", false},
    {"!not-given", "12.5", true},
    {"!not-found", "page-not-found", true},
    // Equality is a text match.
    {"=5", "5", true},
    {"=5", "5.0", false},
    {"=a?c", "ABC", true},
    {"a*", "abc", true},
    {"?b", "abc", false},
    // Numbers: "." as the decimal point, commas dropped, a range by its lower bound.
    {"> 100", "150", true},
    {">100", "99", false},
    {">100", "1,234", true},
    {">4.5", "4.7", true},
    {"<4.5", "4.7", false},
    {">=5", "5", true},
    {"<=5", "5.01", false},
    {">10", "12.50 - 15.00", true},
    {"<12", "12.50 - 15.00", false},
    {"<13", "12.50 - 15.00", true},
    // A word against a number compares as text: letters after digits.
    {">100", "not-given", true},
    {"<100", "not-given", false},
    // Sub-conditions.
    {"*a*&*b*", "ab", true},
    {"*a*&*b*", "a", false},
    {"x|y", "y", true},
    {"x;y", "x", true},
    {"(*a*|*b*)&*c*", "bc", true},
    {"(*a*|*b*)&*c*", "b", false},
};

class FilterConditionMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FilterConditionMatch, CellAgainstCondition)
{
    const MatchCase& c = GetParam();
    TFilterData entry;
    entry.Condition = QString::fromUtf8(c.condition);
    const GridCellTest test = FilterConditionTest(entry);
    EXPECT_EQ(test(QString::fromUtf8(c.cell)), c.matches)
        << "condition [" << c.condition << "] cell [" << c.cell << "]";
}

INSTANTIATE_TEST_SUITE_P(Table, FilterConditionMatch, ::testing::ValuesIn(kMatchCases));

// Letters whose upper case is longer than they are ("ß" is "SS", "ﬀ" is "FF", "ŉ" is "ʼN"):
// case is ignored letter for letter, and the wildcards keep their places.
const MatchCase kLengthChangingCases[] = {
    {"ß?", "ßx", true},
    {"ß?", "ẞx", true},
    {"ß?", "ß", false},
    {"ß?", "ssx", false},
    {"?ß", "aß", true},
    {"ß*ß", "ßabcẞ", true},
    {"straße*", "Straße 5", true},
    {"STRAẞE*", "straße 5", true},
    {"straße*", "Strasse 5", false},
    {"ﬀ?", "ﬀx", true},
    {"?ﬀ*", "aﬀ", true},
    {"ﬀ?", "ffx", false},
    {"ŉ?", "ŉa", true},
    {"*ŉ?", "xxŉa", true},
    {"ŉ?", "ŉ", false},
    {"σ?", "Σx", true},
    {"ς?", "Σx", true},
    {"𐐨?", "𐐀x", true},
    {"?𐐨", "x𐐀", true},
    {"=ß", "ẞ", true},
    {">=straße", "STRAßE", true},
    {"<ßa", "ßb", false},
};

INSTANTIATE_TEST_SUITE_P(LongerUpperCase, FilterConditionMatch, ::testing::ValuesIn(kLengthChangingCases));

// A phrase is found wherever it starts, from whatever unit folds to its first letter (the Kelvin
// sign to "k", the Ohm sign to "ω", "ẞ" to "ß"), early in a cell or far into a long one.
const MatchCase kContainsFoldedCases[] = {
    {"*kit*", "\u212AIT", true},
    {"*kit*", "a toolbox with a \u212Ait", true},
    {"*ωx*", "resistance 5 \u2126X", true},
    {"*\u212Aa*", "a toolkit kayak", true},
    {"*straße*", "Grosse STRA\u1E9EE 5", true},
    {"*café*", "PARIS CAFÉ", true},
    {"*привет*", "Скажи ПРИВЕТ миру", true},
    {"*привет*", "Скажи ПРИВЕ миру", false},
    {"*ab*", "xxxxxxxxxxxxxxxxxxxxxxxa", false},
    {"*case*", "wireless earbuds phone cas", false},
};

INSTANTIATE_TEST_SUITE_P(FoldedFirstLetter, FilterConditionMatch, ::testing::ValuesIn(kContainsFoldedCases));

TEST(FilterConditions, ContainsFindsThePhraseAtEveryPlace)
{
    TFilterData entry;
    entry.Condition = QStringLiteral("*\"ab\"*");
    const GridCellTest test = FilterConditionTest(entry);
    for (const QString& phrase : {QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("aB")}) {
        for (int length = 2; length <= 40; ++length) {
            for (int at = 0; at + 2 <= length; ++at) {
                QString cell(length, u'x');
                cell.replace(at, 2, phrase);
                SCOPED_TRACE(cell.toStdString());
                EXPECT_TRUE(test(cell));
                // Only its first letter, or only its last: no match.
                cell[at + 1] = u'x';
                EXPECT_FALSE(test(cell));
                cell[at] = u'x';
                cell[at + 1] = phrase[1];
                EXPECT_FALSE(test(cell));
            }
        }
    }
}

TEST(FilterConditions, BrokenConditionsNeitherThrowNorLoop)
{
    const QString deep = QString(200, QLatin1Char('(')) + QStringLiteral("*a*");
    for (const QString& condition :
         {QStringLiteral("("), QStringLiteral(")))"), QStringLiteral("\""), QStringLiteral("&&|;^"),
          QStringLiteral("><=!"), QStringLiteral("*\"unclosed"), deep, QStringLiteral("(()")}) {
        SCOPED_TRACE(condition.toStdString());
        TFilterData entry;
        entry.Condition = condition;
        const GridCellTest test = FilterConditionTest(entry);
        (void)test(QStringLiteral("a cell (with) \"quotes\" & bars |"));
        (void)test(QStringLiteral("x"));
    }
}

TEST(FilterConditions, NumbersReadWithAPointWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    double v = 0;
    EXPECT_TRUE(FilterNumber(u"12.50", &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(FilterNumber(u" 1,234.5 ", &v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_TRUE(FilterNumber(u"12.50 - 15.00", &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_FALSE(FilterNumber(u"not-given", &v));
    EXPECT_FALSE(FilterNumber(u"", &v));
    TFilterData entry;
    entry.Condition = QStringLiteral(">12.4");
    EXPECT_TRUE(FilterConditionTest(entry)(u"12.50"));
    QLocale::setDefault(QLocale::c());
}

// A number is read whole however long it is, as the editor reads it; a value or a cell past the
// 79th character means what it says, in the condition and in the cell.
TEST(FilterConditions, LongNumbersAreReadWhole)
{
    const QString tiny = QStringLiteral("0.") + QString(90, u'0') + QLatin1Char('1'); // 1e-91
    const QString tinyCell = QStringLiteral("0.") + QString(90, u'0') + QLatin1Char('2');
    const QString huge = QLatin1Char('1') + QString(100, u'0'); // 1e100
    const QString wide = QString(85, u'0') + QStringLiteral("7.") + QString(85, u'0') + QLatin1Char('5');
    struct Case {
        QString text;
        double value;
    } const cases[] = {
        {tiny, 1e-91},
        {huge, 1e100},
        {QLatin1Char('-') + tiny, -1e-91},
        {tiny + QStringLiteral("e-5"), 1e-96},
        {wide, 7.0},
        {QStringLiteral("0.") + QString(400, u'0') + QLatin1Char('1') + QStringLiteral("e400"), 1e-1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        double v = 0;
        ASSERT_TRUE(FilterNumber(c.text, &v));
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    double v = 0;
    EXPECT_FALSE(FilterNumber(QLatin1Char('1') + QString(400, u'0'), &v)) << "past the largest number";

    struct MatchLong {
        QString condition;
        QString cell;
        bool matches;
    } const matches[] = {
        {QLatin1Char('>') + tiny, QStringLiteral("0"), false},
        {QLatin1Char('>') + tiny, QStringLiteral("5e-92"), false},
        {QLatin1Char('>') + tiny, QStringLiteral("2e-91"), true},
        {QLatin1Char('>') + tiny, tinyCell, true},
        {QLatin1Char('<') + tiny, tinyCell, false},
        {QStringLiteral(">=") + huge, QStringLiteral("1e100"), true},
        {QStringLiteral(">0"), tiny, true},
    };
    for (const MatchLong& m : matches) {
        SCOPED_TRACE((m.condition + QStringLiteral(" on ") + m.cell).toStdString());
        TFilterData entry;
        entry.Condition = m.condition;
        EXPECT_EQ(FilterConditionTest(entry)(m.cell), m.matches);
    }
}

TEST(FilterConditions, QuotingRoundTrips)
{
    for (const QString& text : {QStringLiteral("plain"), QStringLiteral("a \"b\" c"), QStringLiteral("\"")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(UnquotedFilterText(QuotedFilterText(text)), text);
        TFilterData entry;
        entry.Condition = QLatin1Char('*') + QuotedFilterText(text) + QLatin1Char('*');
        EXPECT_TRUE(FilterConditionTest(entry)(QStringLiteral("<<") + text + QStringLiteral(">>")));
    }
}

} // namespace
