/*
 * Checks GetMenuIndex and the memo line counters. The menu lookup matches only top-level entries
 * by text, ignoring surrounding blanks, case and the '&' mnemonic, and returns -1 when nothing
 * matches or the menu is null. The counters give the prefix followed by the number of non-blank
 * lines.
 */
#include "ui/common/ControlHelpers.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(ControlHelpers, MenuItemIsFoundByTrimmedCaseBlindText)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Send SELECTED to favorites"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Copy SELECTED favorites to group(s)"));
    QMenu* sub = menu.addMenu(QStringLiteral("More data"));
    sub->addAction(QStringLiteral("Extract data for all rows"));

    EXPECT_EQ(GetMenuIndex(&menu, QStringLiteral(" send selected to FAVORITES ")), 0);
    // The index is 2 because the separator takes position 1, and the '&' in the entry's text is
    // ignored when matching.
    EXPECT_EQ(GetMenuIndex(&menu, QStringLiteral("Copy SELECTED favorites to group(s)")), 2);
    // A submenu's own entry counts as a top-level position.
    EXPECT_EQ(GetMenuIndex(&menu, QStringLiteral("more data")), 3);
    EXPECT_EQ(GetMenuIndex(&menu, QStringLiteral("Extract data for all rows")), -1) << "top-level items only";
    EXPECT_EQ(GetMenuIndex(&menu, QStringLiteral("Delete")), -1);
    EXPECT_EQ(GetMenuIndex(nullptr, QStringLiteral("Delete")), -1);
}

TEST(ControlHelpers, MemoTotalCountsNonBlankLines)
{
    // Lines holding only a space or a tab, and the empty end after the last newline, are not
    // counted.
    EXPECT_EQ(MemoTotalText(QStringLiteral("a\n \n\t\nb\n"), QStringLiteral("Total: ")),
              QStringLiteral("Total: 2"));
    EXPECT_EQ(MemoTotalText(QString(), QStringLiteral("Total: ")), QStringLiteral("Total: 0"));
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("https://h/item/1.html\n\nhttps://h/item/2.html"));
    QLabel label;
    // ShowMemoTotal counts the edit's plain text and writes the result into the label.
    ShowMemoTotal(&memo, &label, QStringLiteral("Total: "));
    EXPECT_EQ(label.text(), QStringLiteral("Total: 2"));
}

} // namespace
