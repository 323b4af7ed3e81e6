// The markup and text routines read their input once: the same results as the step-by-step
// rules (written out here as they are stated: find the first occurrence, rewrite, start again),
// on generated inputs full of the joints where a rewrite closes up a new occurrence, and on
// inputs large and deep enough that rereading would never end.
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// ---- The rules, step by step --------------------------------------------------------------------

QString stripHtmlByRule(const QString& text)
{
    QString s = text;
    while (s.contains(QLatin1Char('<'))) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'));
        const qsizetype gt = s.indexOf(QLatin1Char('>'));
        if (gt < lt)
            break;
        s.remove(lt, gt - lt + 1);
    }
    return s;
}

QString deleteTagByRule(const QString& text, const QString& tag, bool withContent)
{
    const QString open = QLatin1Char('<') + tag;
    const QString close = QStringLiteral("</") + tag;
    QString s = text;
    for (;;) {
        const qsizetype at = LowerAscii(s).indexOf(open);
        if (at < 0)
            break;
        const QString kept = s.left(at);
        QString rest = s.mid(at);
        const qsizetype gt = rest.indexOf(QLatin1Char('>'));
        rest = gt < 0 ? QString() : rest.mid(gt + 1);
        if (withContent) {
            const qsizetype c = rest.indexOf(close);
            if (c >= 0) {
                const qsizetype cgt = rest.indexOf(QLatin1Char('>'), c + close.size());
                rest = cgt < 0 ? rest.mid(c + close.size()) : rest.mid(cgt + 1);
            }
        }
        s = kept + rest;
    }
    return myReplace(s, close + QLatin1Char('>'), QString());
}

QString replaceCodesByRule(const QString& text)
{
    QString s = text;
    for (;;) {
        const qsizetype at = s.indexOf(QLatin1String("&#"));
        if (at < 0)
            break;
        QString rest = s.mid(at + 2);
        QString number;
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        if (semi >= 0) {
            number = rest.left(semi);
            rest = rest.mid(semi + 1);
        }
        qint64 code = 0;
        const QString decoded =
            TextToInteger(number, &code) ? QString(QChar(char16_t(quint64(code) & 0xFFFF))) : QString();
        s = s.left(at) + decoded + rest;
    }
    return s;
}

QString deletesubByRule(const QString& part, const QString& text)
{
    QString s = text;
    for (;;) {
        const qsizetype at = LowerAscii(s).indexOf(LowerAscii(part));
        if (at < 0)
            return s;
        s.remove(at, part.size());
    }
}

// Texts built from pieces that make joints: a removal or a decoded character that completes a
// new mark with what follows.
QString generated(std::mt19937& random, int pieces)
{
    static const char* const kPieces[] = {
        "<",   ">",   "<div", "<DIV", "</div",  "</div>", "<d", "iv>", "x", "&#",  "&",    "#",    "38;",
        "35;", "60;", "65",   ";",    "&#x41;", "ab",     "AB", "aab", "b", "\\u", "0041", "\r\n", "\n"};
    std::uniform_int_distribution<int> pick(0, int(std::size(kPieces)) - 1);
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += QString::fromUtf8(kPieces[pick(random)]);
    return text;
}

TEST(LinearTextRoutines, GiveWhatTheStepByStepRulesGive)
{
    std::mt19937 random(20240305);
    for (int n = 0; n < 3000; ++n) {
        const QString text = generated(random, n % 24);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(StripHTML(text), stripHtmlByRule(text));
        ASSERT_EQ(DeleteTag(text, QStringLiteral("div"), false),
                  deleteTagByRule(text, QStringLiteral("div"), false));
        ASSERT_EQ(DeleteTag(text, QStringLiteral(" DIV "), true),
                  deleteTagByRule(text, QStringLiteral("div"), true));
        ASSERT_EQ(ReplaceHTMLCodes(text), replaceCodesByRule(text));
        ASSERT_EQ(deletesub(QStringLiteral("ab"), text), deletesubByRule(QStringLiteral("ab"), text));
        ASSERT_EQ(deletesub(QStringLiteral("\r\n"), text), deletesubByRule(QStringLiteral("\r\n"), text));
    }
}

TEST(LinearTextRoutines, UnicodeEscapesAreDecodedWhereTheyStand)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {R"(\u0041\u00e9)", "A\xC3\xA9"},
        {R"(\U0041)", "A"},
        {R"(\uzz)", R"(\uzz)"},
        {R"(\u005Cu0041)", "A"}, // an escaped backslash starts the next escape
        {R"(\u41x \u4142)", "Ax \xE4\x85\x82"},
        {R"(\u\u0041)", R"(\uA)"},
        {"a\r\n\\u0042\nc", "aBc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MyConvertUnicode(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

// Inputs that made the routines reread the text after every step (minutes per megabyte).
TEST(LinearTextRoutines, LargeAndDeepInputs)
{
    constexpr int kCount = 200000;
    const QString deep = QStringLiteral("<div>").repeated(kCount) + QStringLiteral("x") +
                         QStringLiteral("</div>").repeated(kCount);
    EXPECT_EQ(ParseITags(deep, QStringLiteral("div")), QStringLiteral("<div>").repeated(kCount - 1) +
                                                           QStringLiteral("x") +
                                                           QStringLiteral("</div>").repeated(kCount - 1));
    EXPECT_EQ(ParseCustom(QStringLiteral("(").repeated(kCount) + QStringLiteral(")").repeated(kCount),
                          QStringLiteral("("), QStringLiteral(")"))
                  .size(),
              2 * kCount - 2);

    const QString tags = QStringLiteral("<i>a</i>").repeated(kCount);
    EXPECT_EQ(StripHTML(tags), QStringLiteral("a").repeated(kCount));
    EXPECT_EQ(DeleteTag(tags, QStringLiteral("i"), false), QStringLiteral("a").repeated(kCount));
    EXPECT_EQ(DeleteTag(QStringLiteral("<b>x").repeated(kCount), QStringLiteral("b"), true),
              QStringLiteral("x").repeated(kCount));
    EXPECT_EQ(ReplaceHTMLCodes(QStringLiteral("&#65;").repeated(kCount)),
              QStringLiteral("A").repeated(kCount));
    EXPECT_EQ(ReplaceHTMLCodes(QStringLiteral("&#x").repeated(kCount)), QStringLiteral("x").repeated(kCount));
    EXPECT_EQ(MyConvertUnicode(QStringLiteral("z\\u\n").repeated(kCount)),
              QStringLiteral("z\\u").repeated(kCount));
    EXPECT_EQ(RemoveNewLines(QStringLiteral("a\r\n").repeated(kCount)), QStringLiteral("a").repeated(kCount));
}

} // namespace
