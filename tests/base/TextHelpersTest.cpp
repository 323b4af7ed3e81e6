/*
 * Table-driven tests of the free text helpers: low-ASCII trimming and case folding,
 * case-insensitive search and replace, number and URL formatting, file-extension handling, list
 * and memo cleaning, the reversible character scramble, the tagged-block reader for remote data,
 * the dimension-to-volume reader and the key extractor for script text. Inputs are UTF-8 literals
 * turned into QString by u, and each case runs inside SCOPED_TRACE so a failure names its input.
 */
#include "base/text/TextHelpers.h"

#include "support/DialogRecorder.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// What a and b mean depends on the test: needle and text, text and kind, or path and extension.
struct PairCase {
    const char* a;
    const char* b;
    const char* expected;
};
} // namespace

TEST(TextHelpers, TrimAndLowerTouchOnlyLowAscii)
{
    const TextCase trims[] = {
        {" \t\x01"
         "a b\r\n",
         "a b"},
        {"\xC2\xA0"
         "a\xC2\xA0",
         "\xC2\xA0"
         "a\xC2\xA0"}, // QString::trimmed would strip U+00A0
        {"", ""},
        {" \n ", ""},
    };
    for (const TextCase& c : trims) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(TrimLowAscii(u(c.input)), u(c.expected));
    }
    // Only A to Z are folded, so À and É stay capital.
    EXPECT_EQ(LowerAscii(u("ÀBC-Éz")), u("Àbc-Éz"));
    // Positions are 1-based and case-sensitive, with 0 for not found or an empty needle. Starting
    // at 3 skips the first b and finds the second at 4.
    EXPECT_EQ(PosText(QStringLiteral("b"), QStringLiteral("abcb")), 2);
    EXPECT_EQ(PosText(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(PosText(QStringLiteral("B"), QStringLiteral("abcb")), 0);
    EXPECT_EQ(PosText(QString(), QStringLiteral("abc")), 0);
}

TEST(TextHelpers, MyReplaceIgnoresCaseOfAllLettersInOnePass)
{
    struct Case {
        const char* text;
        const char* oldPart;
        const char* newPart;
        const char* expected;
    };
    // Case folding here covers accented letters too, so é also matches É.
    const Case cases[] = {
        {"aXbxc", "x", "-", "a-b-c"}, {"Éé café", "é", "e", "ee cafe"},
        {"aaa", "a", "aa", "aaaaaa"}, // replaced text is not searched again
        {"abc", "", "z", "abc"},      {"abcb", "B", "", "ac"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(myReplace(u(c.text), u(c.oldPart), u(c.newPart)), u(c.expected));
    }
}

TEST(TextHelpers, DeletesubIgnoresAsciiCaseAndRescans)
{
    // After a removal the text is searched again: removing "ab" from "aabb" leaves "ab", which
    // goes as well.
    const PairCase cases[] = {
        {"ab", "aabb", ""}, {"&NBSP;", "a&nbsp;b&Nbsp;c", "abc"},
        {"É", "éÉ", "é"}, // only A-Z are folded
        {"", "abc", "abc"}, {"x", "abc", "abc"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(deletesub(u(c.a), u(c.b)), u(c.expected));
    }
}

TEST(TextHelpers, LastPosCountsCase)
{
    struct Case {
        const char* part;
        const char* text;
        int pos;
    };
    // Gives the 1-based position of the last match, so the last "/" in "a/b/c.html" is at 4 and
    // "ab" in "abab" is at 3.
    const Case cases[] = {
        {"/", "a/b/c.html", 4}, {"x", "abc", 0}, {"</", "<b>x</b>", 5},
        {"ab", "abab", 3},      {"A", "a", 0},   {"abc", "ab", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LastPos(u(c.part), u(c.text)), c.pos);
    }
}

TEST(TextHelpers, MyTrimAndRemoveNewLines)
{
    const TextCase trims[] = {
        {"\xC2\xA0"
         "éabc\xC2\xA0",
         "abc\xC2\xA0"}, // leading 160-255 go, a trailing no-break space stays
        {"   ", ""},
        {" ÿx \t", "x"},
        {"\tx", "x"},
        {"日本 ", "日本"},
    };
    for (const TextCase& c : trims) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MyTrim(u(c.input)), u(c.expected));
    }
    // Every CR and LF is removed rather than replaced, and the ends are trimmed.
    const TextCase lines[] = {
        {"a\r\nb", "ab"},
        {"a\n\rb\nc\rd ", "abcd"},
        {" x ", "x"},
    };
    for (const TextCase& c : lines) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(RemoveNewLines(u(c.input)), u(c.expected));
    }
}

TEST(TextHelpers, NewLinesToBlanksKeepsWordsApart)
{
    const TextCase cases[] = {
        {"Fast shipping.\nGood quality\nwould buy again", "Fast shipping. Good quality would buy again"},
        {"a\r\nb", "a b"},      // CR LF is one break
        {"a\n\rb\rc", "a b c"}, // LF CR too, and a lone CR
        {"a\n\nb", "a b"},      // an empty line between adds no second blank
        {"a \nb\n c", "a b c"}, // a blank already beside a break stays alone
        {"a\t\r\nb", "a\tb"},   // so does a tab
        {"a \n \nb", "a  b"},   // blanks that were there stay
        {"\r\n x \n", "x"},     // trimmed
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NewLinesToBlanks(u(c.input)), u(c.expected));
    }
}

TEST(TextHelpers, CleanTextKeepsTheCharactersOfItsKind)
{
    // Decimal keeps digits and points, integer keeps only digits, text-number keeps ASCII letters
    // and digits, and an unknown kind yields nothing.
    const PairCase cases[] = {
        {"1,234.50 US$", "decimal", "1234.50"},
        {"1,234.50 US$", "integer", "123450"},
        {"12.5.1", "decimal", "12.5.1"}, // points are not validated
        {"Ab-1 c!é", "text-number", "Ab1c"},
        {"123", "Decimal", ""}, // the kind counts case
        {"", "integer", ""},
        {"", "decimal", ""},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CleanText(u(c.a), u(c.b)), u(c.expected));
    }
}

TEST(TextHelpers, InsertNumberCommas)
{
    // Digits left of the point are grouped in threes from the right, so 1234567 gives 1,234,567. A
    // leading plus moves to the end, a bare trailing point is dropped, existing commas and text
    // with a blank are left alone, and a minus sign is kept.
    const TextCase cases[] = {
        {"999", "999"},         {"1000", "1,000"},           {"1234.5", "1,234.5"},
        {"12 345", "12 345"},   {"1,234", "1,234"},          {"1234567", "1,234,567"},
        {"123456", "123,456"},  {"5000+", "5,000+"},         {"+5000", "5,000+"},
        {"1234.", "1,234"},     {" 1234 ", "1,234"},         {"abc,+", "abc"},
        {"0.5", "0.5"},         {"1234.5678", "1,234.5678"}, {"", ""},
        {"-123.00", "-123.00"}, {"-1234.5", "-1,234.5"},     {"-1234567", "-1,234,567"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(InsertNumberCommas(u(c.input)), u(c.expected));
    }
}

TEST(TextHelpers, MyURLEncodeEncodesUtf8Bytes)
{
    // Every byte of the UTF-8 form except letters, digits, hyphen, underscore and point becomes %
    // with uppercase hex, and that includes the tilde.
    const TextCase cases[] = {
        {"a b/c", "a%20b%2Fc"},
        {"~", "%7E"},
        {"é", "%C3%A9"},
        {"€", "%E2%82%AC"},
        {"A-z_0.9", "A-z_0.9"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MyURLEncode(u(c.input)), u(c.expected));
    }
}

TEST(TextHelpers, ForceExtensionChangesOnlyTheNamePart)
{
    // Only the last dot of the file name counts. A dot in a folder name is ignored, and a name
    // without a dot gets the extension appended.
    const PairCase cases[] = {
        {"/x/report.final.csv", "txt", "/x/report.txt"},
        {"/x.y/name", "csv", "/x.y/name.csv"},
        {"a.b", "c", "a.c"},
        {"name", "plpf", "name.plpf"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(ForceExtension(u(c.a), u(c.b)), u(c.expected));
    }
}

TEST(TextHelpers, HasFileExtensionComparesWhatFollowsTheLastDot)
{
    struct Case {
        const char* name;
        const char* ext;
        bool ok;
    };
    // The comparison ignores case and surrounding blanks and line breaks, and it looks only after
    // the name's last dot.
    const Case cases[] = {
        {"list.TXT", "txt", true},     {" p.plpf\n", "PLPF", true}, {"list", "txt", false},
        {"/a.txt/list", "txt", false}, {"a.txt.bak", "txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasFileExtension(u(c.name), u(c.ext)), c.ok);
    }
    // The text of the window's warning; the check itself shows nothing.
    EXPECT_EQ(UnrecognizedFileMessage(u("PLPF")),
              QStringLiteral("Unrecognized file. You must load a file with the following extention: PLPF"));
    // Producing the warning text shows no dialog.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST(TextHelpers, RemoveDuplicatesTSSortsIgnoringCase)
{
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const QList<Case> cases = {
        {{u("b"), u("Shoes"), u(""), u("a"), u("shoes"), u("B")}, {u("a"), u("b"), u("Shoes")}},
        {{}, {}},
        {{u(""), u("")}, {}},
        {{u("y  "), u("  x")}, {u("x"), u("y")}}, // the text is trimmed as a whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.join(u("|")).toStdString());
        QStringList list = c.input;
        RemoveDuplicatesTS(list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(TextHelpers, CleanMemoCleansEveryLineAndDropsEmptyOnes)
{
    QStringList lines = {u("red-shoes, big_size"),
                         u(""),
                         u("!!!"),
                         u("café au lait"),
                         u("日本 shoes"),
                         u("\ttab\x01"
                           "ctrl ")};
    CleanMemo(lines);
    // Hyphen, comma and underscore each become a blank, which is why ", " yields two blanks.
    // Accented Latin letters and control characters go, CJK stays, and lines left empty are
    // dropped.
    EXPECT_EQ(lines,
              QStringList({u("red shoes  big size"), u("caf au lait"), u("日本 shoes"), u("tabctrl")}));
}

TEST(TextHelpers, MyEnDeCryptRestoresLatin1Text)
{
    QString all;
    for (int c = 0; c < 256; ++c)
        all += QChar(char16_t(c));
    // Applying the function twice gives back the input, which the checks below rely on.
    const QString scrambled = MyEnDeCrypt(all);
    EXPECT_NE(scrambled, all);
    ASSERT_EQ(scrambled.size(), all.size());
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(scrambled[c].unicode() & 0xE0, c & 0xE0) << c; // upper 3 bits stay
    EXPECT_EQ(MyEnDeCrypt(scrambled), all);
    EXPECT_EQ(MyEnDeCrypt(QString()), QString());
    // Above 255 only the low 8 bits count.
    EXPECT_EQ(MyEnDeCrypt(QString(QChar(char16_t(0x0141)))), MyEnDeCrypt(QStringLiteral("A")));
}

TEST(TextHelpers, RemoteDataBlocksAndValues)
{
    const QString data = u("head{datakey:data}\r\n app-url=https://x.test/a \r\nmyname=2\r\nname= three \r\n"
                           "last=  4  {/datakey}{datakey:version} 2.1.0.9 {/datakey}{datakey:open}abc");
    // A block is the text between its opening and closing tags, trimmed. The key counts case, and
    // a block with no closing tag yields nothing.
    const PairCase keys[] = {
        {"version", "", "2.1.0.9"},
        {"missing", "", ""},
        {"open", "", ""}, // no "{/datakey}" after it
        {"Version", "", ""},
    };
    for (const PairCase& c : keys) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(GetDataKey(data, u(c.a)), u(c.expected));
    }
    const QString block = GetDataKey(data, QStringLiteral("data"));
    EXPECT_TRUE(block.startsWith(u("app-url=")));
    // A name is found as plain text, so "name=" first matches inside "myname=". The value is
    // trimmed and ends at a line break or at the end of the text.
    const TextCase names[] = {
        {"app-url", "https://x.test/a"},
        {"name", "2"}, // the first occurrence wins, inside "myname" too
        {"last", "4"}, // last line, no line break
        {"none", ""},
    };
    for (const TextCase& c : names) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(GetFromDataVar(block, u(c.input)), u(c.expected));
    }
    // Lines ending in LF alone end the value too.
    EXPECT_EQ(GetFromDataVar(u("a=1\nb=2"), u("a")), u("1"));
}

TEST(TextHelpers, CalculateVolume)
{
    // The dimensions before "(" are multiplied: 30 × 20 × 10 gives 6000 and 1.5 × 2 × 2 gives 6. A
    // third dimension of 0 is left out, giving 600.
    const TextCase cases[] = {
        {"30 x 20 x 10 cm (11.8 x 7.9 x 3.9 in)", "6000"},
        {"10 x 20 mm (x)", "200"},
        {"10 x 20 (x)", "0"}, // a single "x" and no blank after the width
        {"30 x 20 x 0 CM (a)", "600"},
        {"10 X 20 (a)", "0"},  // a capital X does not separate
        {"30 x 20 x 10", "0"}, // no "(": nothing is read
        {"1.5 x 2 x 2 cm (a)", "6"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CalculateVolume(u(c.input)), u(c.expected));
    }
}

TEST(TextHelpers, ExtractKeyDataAndUnicodeEscapes)
{
    const QString script = u(R"({"title":"Caf\u00e9 \"x\"\/y\nz", "count": 12}, "more":1})");
    struct Case {
        const char* key;
        const char* mode;
        const char* expected;
    };
    // Keys are found without regard to case. Mode Q decodes escapes inside quotes and drops \n,
    // and mode N reads a number.
    const Case cases[] = {
        {"TITLE", "Q", "Café \"x\"/yz"},
        {"count", "N", "12"},
        {"more", "N", "1"},
        {"absent", "Q", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ExtractKeyData(script, u(c.key), u(c.mode)), u(c.expected));
    }
    const TextCase escapes[] = {
        {R"(\u0041\u00e9)", "Aé"}, {R"(\U0041)", "A"},
        {R"(\uzz)", R"(\uzz)"}, // no digits: left as it is
        {"a\r\nb", "ab"},          {R"(\u005Cu0041)", "A"},
    };
    for (const TextCase& c : escapes) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MyConvertUnicode(u(c.input)), u(c.expected));
    }
}
