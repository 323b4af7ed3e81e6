// The manual links list: total, link list file, decoding and adding links.
#include "grids/ManualLinks.h"

#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(ManualLinks, TotalCountsLinesThatAreNotBlank)
{
    EXPECT_EQ(ManualTotalText(QStringLiteral("https://a/item/1.html\n\n https://a/item/2.html\n  \nx")),
              QStringLiteral("Total: 3"));
    EXPECT_EQ(ManualTotalText(QString()), QStringLiteral("Total: 0"));
}

TEST(ManualLinks, ListFileIsUtf8WithBomAndALineFeedAfterEveryLine)
{
    EXPECT_EQ(LinkListBytes(QStringLiteral("a\n\nb")), QByteArray("\xEF\xBB\xBF"
                                                                  "a\n\nb\n"));
    EXPECT_EQ(LinkListBytes(QStringLiteral("a\n")), QByteArray("\xEF\xBB\xBF"
                                                               "a\n"));
}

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
    QStringList memo{QStringLiteral("https://A/item/1.html"), QString()};
    EXPECT_EQ(AddNewLinks(memo, {QStringLiteral("https://a/item/1.html"), QStringLiteral(" "),
                                 QStringLiteral("https://a/item/2.html")}),
              1);
    EXPECT_EQ(memo.last(), QStringLiteral("https://a/item/2.html"));
    EXPECT_EQ(AddNewLinks(memo, {QStringLiteral("https://a/item/2.html")}), 0);
}

TEST(ManualLinks, ProjectExtensionsPassSilentlyOthersGetBothWarnings)
{
    EXPECT_TRUE(CheckLinkProjectExtension(QStringLiteral("/x/a.PLBS")));
    EXPECT_TRUE(CheckLinkProjectExtension(QStringLiteral("/x/a.plpf")));
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.ok().ok();
    EXPECT_FALSE(CheckLinkProjectExtension(QStringLiteral("/x/a.txt")));
    const QString warning =
        QStringLiteral("Unrecognized file. You must load a file with the following extention: ");
    EXPECT_EQ(dialogs.texts(),
              (QStringList{warning + QStringLiteral("plpf"), warning + QStringLiteral("plbs")}));
}

} // namespace
