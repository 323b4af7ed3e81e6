#include "base/text/HtmlHelpers.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};
} // namespace

TEST(HtmlHelpers, ParseITagsCutsTheFirstElementWithItsNesting)
{
    struct Case {
        const char* text;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"<p>x</p>", "div", ""},
        {"<ul class='a'><li>x</li></ul>", "ul", "<li>x</li>"},
        {"<div id=1><div>a</div>b</div><div>c</div>", "div", "<div>a</div>b"},
        {"<div><div><div>1</div>2</div>3</div>4</div>", "div", "<div><div>1</div>2</div>3"},
        {"<divider>q</divider><div>z</div>", "div", "q"}, // "<div" also opens "<divider"
        {"<DIV Class=X> A </DIV>", "div", "A"},           // found in capitals, kept in the page's case
        {"<div>abc", "div", ""},                          // never closed
        {"<b> x </b>", "b", "x"},
        {"<div><div>a</div>", "div", "<div>a"}, // closings run out: ends at the last one found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseITags(u(c.text), u(c.tag)), u(c.expected));
    }
}

TEST(HtmlHelpers, ParseCustomCountsNesting)
{
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* expected;
    };
    const Case cases[] = {
        {"a[1,[2,3]]b", "[", "]", "1,[2,3]"},
        {"abc", "[", "]", "abc"},
        {"x[1", "[", "]", ""},
        {"v = {A{b}c} d", "{", "}", "A{b}c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCustom(u(c.text), u(c.start), u(c.end)), u(c.expected));
    }
}

TEST(HtmlHelpers, ParseOutDataAndStripHTML)
{
    const TextCase visible[] = {
        {"  12 ", "12"},
        {"<a href='https://x.test/item/1.html'>1005001</a>", "1005001"},
        {"<b>a</b> <i>b</i>tail", "ab"}, // text after the last tag is not included
        {"\xC2\xA0<a>x</a>", "x"},
        {">a>b<c", "ab"}, // a text ends at the next "<" or the next ">", whichever comes first
        {"<b>2 > 1</b>", "21"},
        {"x>>>y>", ""}, // no "<" follows
    };
    for (const TextCase& c : visible) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ParseOutData(u(c.input)), u(c.expected));
    }
    const TextCase stripped[] = {
        {"<a href='x'>12</a>", "12"},
        {"a>b<c>", "a>b<c>"}, // a ">" before the first "<" stops it
        {"<b>x", "x"},
        {"x<y", "x<y"},
        {"", ""},
    };
    for (const TextCase& c : stripped) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(StripHTML(u(c.input)), u(c.expected));
    }
}

// A run of ">" before one far-off "<": each text ends at the next ">", so the visible text is no
// larger than the input.
TEST(HtmlHelpers, ParseOutDataOfARunOfGreaterThanIsNoLargerThanItsInput)
{
    const QString text = QString(2000, QLatin1Char('>')) + QStringLiteral("3 years<");
    EXPECT_EQ(ParseOutData(text), QStringLiteral("3 years"));
    const QString spaced = QStringLiteral("> a ").repeated(2000) + QStringLiteral("<");
    EXPECT_EQ(ParseOutData(spaced), QStringLiteral("a").repeated(2000));
}

TEST(HtmlHelpers, DeleteTag)
{
    struct Case {
        const char* text;
        const char* tag;
        bool withContent;
        const char* expected;
    };
    const Case cases[] = {
        {"<script>x</script>y", "script", true, "y"},
        {"<script>x</script>y", "script", false, "xy"},
        {"<SCRIPT type=a>x</SCRIPT>y", "script", true, "x</SCRIPT>y"}, // capital closing keeps the content
        {"a<script src=1>", "script", true, "a"},                      // a start tag that never ends
        {" <b>bold</b> ", " B ", false, " bold "},
        {"<b>x</B></b>", "b", false, "x"}, // a lower-case closing tag removes them all
        {"p<script>1</script>q<script>2</script>r", "script", true, "pqr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeleteTag(u(c.text), u(c.tag), c.withContent), u(c.expected));
    }
}

TEST(HtmlHelpers, NumericReferences)
{
    const TextCase cases[] = {
        {"&#65;&#x41;&#$41;", "AAA"},
        {"&#abc;x", "x"},   // not an integer: the reference disappears
        {"a&#b", "ab"},     // no ";": only "&#" goes
        {"&#38;#65;", "A"}, // the "&" it gives starts a new reference
        {"caf&#233; ok", "café ok"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ReplaceHTMLCodes(u(c.input)), u(c.expected));
    }
    EXPECT_EQ(ReplaceHTMLCodes(u("&#128512;")), QString(QChar(char16_t(62976)))); // low 16 bits
    EXPECT_EQ(ReplaceHTMLHex2(u("  &#65;&amp;lt;&eacute;  ")), u("A<é"));
}

TEST(HtmlHelpers, NamedEntitiesInTableOrder)
{
    const TextCase cases[] = {
        {"caf&eacute;", "café"},
        {"&AMP;", "&AMP;"}, // exact case only
        {"a&nbsp;b", "ab"},
        {"&quot;x&quot;&apos;&rsquo;", "'x'''"},
        {"&amp;quot;", "&quot;"}, // "&quot;" ran before "&amp;"
        {"&amp;lt;", "<"},        // "&lt;" runs after it
        {"&Eacute;&times;&divide;&yuml;&iexcl;", "É×÷ÿ¡"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ConvertHMTLSymbolsToText(u(c.input)), u(c.expected));
    }

    // Every Latin-1 entity of HTML 4, in code order from 161.
    const char* const names[] = {
        "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
        "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",
        "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34",
        "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
        "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
        "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
        "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",
        "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
        "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
        "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
    };
    ASSERT_EQ(std::size(names), 95u);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(names[i]);
        const QString entity = QLatin1Char('&') + QLatin1String(names[i]) + QLatin1Char(';');
        EXPECT_EQ(ConvertHMTLSymbolsToText(u("[") + entity + u("]")),
                  u("[") + QChar(char16_t(161 + i)) + u("]"));
    }
}
