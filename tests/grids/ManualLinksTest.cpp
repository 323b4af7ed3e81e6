// The manual links list: total, link list file, decoding and adding links.
#include "grids/ManualLinks.h"

#include "base/text/TextHelpers.h"

#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

namespace {

// Lines holding only spaces do not count. "x" counts even though it is not a link, giving 3.
TEST(ManualLinks, TotalCountsLinesThatAreNotBlank)
{
    EXPECT_EQ(ManualTotalText(QStringLiteral("https://a/item/1.html\n\n https://a/item/2.html\n  \nx")),
              QStringLiteral("Total: 3"));
    EXPECT_EQ(ManualTotalText(QString()), QStringLiteral("Total: 0"));
}

// Empty lines are kept. A text that already ends with "\n" gets no second line feed.
TEST(ManualLinks, ListFileIsUtf8WithBomAndALineFeedAfterEveryLine)
{
    EXPECT_EQ(LinkListBytes(QStringLiteral("a\n\nb")), QByteArray("\xEF\xBB\xBF"
                                                                  "a\n\nb\n"));
    EXPECT_EQ(LinkListBytes(QStringLiteral("a\n")), QByteArray("\xEF\xBB\xBF"
                                                               "a\n"));
}

// FF FE gives little-endian UTF-16, FE FF big-endian, EF BB BF UTF-8, and no mark is read as
// UTF-8. The explicit length 6 is needed because the UTF-16 bytes hold NULs, and the array would
// otherwise stop at the first one.
TEST(ManualLinks, FilesAreDecodedByTheirByteOrderMark)
{
    EXPECT_EQ(DecodeTextFile(QByteArray("\xFF\xFE"
                                        "a\0b\0",
                                        6)),
              QStringLiteral("ab"));
    EXPECT_EQ(DecodeTextFile(QByteArray("\xFE\xFF"
                                        "\0a\0b",
                                        6)),
              QStringLiteral("ab"));
    EXPECT_EQ(DecodeTextFile(QByteArray("\xEF\xBB\xBF"
                                        "\xC3\xA9")),
              QStringLiteral("\u00e9"));
    EXPECT_EQ(DecodeTextFile(QByteArray("\xC3\xA9")), QStringLiteral("\u00e9"));
}

TEST(ManualLinks, OnlyNewLinksAreAddedIgnoringCase)
{
    // The list already holds the first link with an upper-case host, and it ends with an empty
    // line.
    QStringList memo{QStringLiteral("https://A/item/1.html"), QString()};
    // The first link matches ignoring case and " " is blank, so only the second link is added.
    // That gives a count of 1, and the new link goes to the end.
    EXPECT_EQ(AddNewLinks(memo, {QStringLiteral("https://a/item/1.html"), QStringLiteral(" "),
                                 QStringLiteral("https://a/item/2.html")}),
              1);
    EXPECT_EQ(memo.last(), QStringLiteral("https://a/item/2.html"));
    EXPECT_EQ(AddNewLinks(memo, {QStringLiteral("https://a/item/2.html")}), 0);
}

TEST(ManualLinks, WhatTheListSavesItsImportReadsBack)
{
    const struct {
        const char* line;
        // A nullptr marks a line named as unreadable, and "" marks a line skipped without a word.
        const char* readAs; // nullptr: named as unreadable; "": skipped
    } cases[] = {
        {"1005001234567890", "1005001234567890"},
        {"  1005001234567891?spm=a2g0o ", "1005001234567891?spm=a2g0o"},
        {"https://www.aliexpress.com/item/1005001234567892.html",
         "https://www.aliexpress.com/item/1005001234567892.html"},
        {"https://es.AliExpress.com/i/1005001234567893.html?spm=x",
         "https://es.AliExpress.com/i/1005001234567893.html?spm=x"},
        {"www.aliexpress.com/item/Lamp/1005001234567894.html",
         "www.aliexpress.com/item/Lamp/1005001234567894.html"},
        {"see https://www.aliexpress.com/item/1005001234567895.html here",
         "https://www.aliexpress.com/item/1005001234567895.html"},
        {"https://example.com/item/123.html", nullptr},
        {"//example.com/item/124.html", nullptr},
        {"my lamps", nullptr},
        {"", ""},
        {"   ", ""},
    };
    QStringList memo;
    QStringList links;
    QStringList unreadable;
    for (const auto& c : cases) {
        memo << QString::fromUtf8(c.line);
        // Unreadable lines are named as TrimLowAscii leaves them, not as typed.
        if (!c.readAs)
            unreadable << TrimLowAscii(QString::fromUtf8(c.line));
        else if (*c.readAs)
            links << QString::fromUtf8(c.readAs);
    }
    // The lines go through the full round trip: joined, saved as bytes, decoded, then read. A link
    // inside other words is taken out on its own, while a link to another host, a scheme-relative
    // address and plain words are named as unreadable.
    const ImportedLinks read = ReadLinkListLines(DecodeTextFile(LinkListBytes(memo.join(QLatin1Char('\n')))));
    EXPECT_EQ(read.links, links);
    EXPECT_EQ(read.unreadable, unreadable);
    // The list as imported saves and imports again unchanged.
    const ImportedLinks again =
        ReadLinkListLines(DecodeTextFile(LinkListBytes(links.join(QLatin1Char('\n')))));
    EXPECT_EQ(again.links, links);
    EXPECT_TRUE(again.unreadable.isEmpty());
}

TEST(ManualLinks, UnreadableLinesAreNamedInOneWarning)
{
    EXPECT_EQ(UnreadableLinesMessage({QStringLiteral("my lamps")}),
              QStringLiteral(
                  "This line is neither a product link nor a product id and was not imported:\nmy lamps"));
    // With twelve lines the warning names ten of them and gives the remaining two as a count.
    QStringList many;
    for (int i = 1; i <= 12; ++i)
        many << QStringLiteral("note %1").arg(i);
    const QString text = UnreadableLinesMessage(many);
    EXPECT_TRUE(text.startsWith(QStringLiteral("These 12 lines are neither product links nor product ids")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nnote 10\n... and 2 more")));
    EXPECT_FALSE(text.contains(QStringLiteral("note 11")));
}

TEST(ManualLinks, LinkProjectsAreTheTwoProjectKinds)
{
    // The extension is matched ignoring case, and only the last suffix counts, so ".plpf.txt" is
    // not a project.
    EXPECT_TRUE(IsLinkProjectFile(QStringLiteral("/x/a.PLBS")));
    EXPECT_TRUE(IsLinkProjectFile(QStringLiteral("/x/a.plpf")));
    EXPECT_FALSE(IsLinkProjectFile(QStringLiteral("/x/a.txt")));
    EXPECT_FALSE(IsLinkProjectFile(QStringLiteral("/x/a.plpf.txt")));
    // None of these checks may open a dialog.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

} // namespace
