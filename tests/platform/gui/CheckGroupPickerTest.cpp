/*
 * Drives CheckGroupPicker, a button with a pop-up list of tickable items, through its items, its
 * tick states and the text its button shows. The first test shows that ticks set from code never
 * emit checkGroupSelected, while a tick made in the pop-up list does. It also shows that the
 * button's text joins the ticked texts with commas. The second test shows the picker at a narrow
 * and at a wide size and compares the text it draws, cut at the end when short of room, with the
 * whole text the button and its tooltip keep.
 */
#include "platform/gui/CheckGroupPicker.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(CheckGroupPicker, ItemsStatesAndTheUsersChanges)
{
    CheckGroupPicker picker;
    QSignalSpy selected(&picker, &CheckGroupPicker::checkGroupSelected);
    picker.setItems({QStringLiteral("Title"), QStringLiteral("Category"), QStringLiteral("Store")});
    EXPECT_EQ(picker.count(), 3);
    EXPECT_EQ(picker.itemText(1), QStringLiteral("Category"));
    EXPECT_EQ(picker.checkedStates(), (QList<bool>{false, false, false}));

    picker.setChecked(2, true);
    picker.setChecked(7, true); // no such item
    // A negative index, like one past the end, is ignored and leaves every state as it was.
    picker.setChecked(-1, true);
    EXPECT_EQ(picker.checkedStates(), (QList<bool>{false, false, true}));
    EXPECT_EQ(picker.checkedTexts(), QStringList{QStringLiteral("Store")});
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Store"));
    // Ticks set from code emit no checkGroupSelected.
    EXPECT_EQ(selected.count(), 0);

    // A tick in the pop-up's list is the user's choice.
    picker.list()->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(selected.count(), 1);
    // The signal carries the index of the item the user ticked, 0 for Title here.
    EXPECT_EQ(selected.first().first().toInt(), 0);
    // The text follows list order, not tick order: Title was ticked after Store but comes first.
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Title, Store"));

    picker.setAllChecked(true);
    EXPECT_EQ(picker.checkedStates(), (QList<bool>{true, true, true}));
    // clear drops every item, and isChecked on an index that is gone gives false. Neither
    // setAllChecked nor clear emits the signal, so the count stays at 1.
    picker.clear();
    EXPECT_EQ(picker.count(), 0);
    EXPECT_FALSE(picker.isChecked(0));
    EXPECT_EQ(selected.count(), 1);
}

// A list of ticked items wider than the button shows from its start, cut at the end, and whole in
// the tooltip; with room it shows whole.
TEST(CheckGroupPicker, ShowsTheTickedItemsFromTheirStart)
{
    CheckGroupPicker picker;
    picker.setItems({QStringLiteral("Title"), QStringLiteral("Category"), QStringLiteral("Ship From Country"),
                     QStringLiteral("Store Name"), QStringLiteral("Video")});
    picker.setAllChecked(true);
    const QString whole = QStringLiteral("Title, Category, Ship From Country, Store Name, Video");
    // The wide size is the whole joined text plus 60 pixels of room, so nothing needs cutting
    // there, while 120 pixels forces a cut.
    const int wide = picker.button()->fontMetrics().horizontalAdvance(whole) + 60;
    for (const int width : {120, wide}) {
        SCOPED_TRACE(width);
        picker.resize(width, picker.sizeHint().height());
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        const QString shown = picker.shownText();
        // shownText is what is drawn and must fit the button at both widths, while text() and the
        // tooltip below keep the whole list.
        EXPECT_LE(picker.button()->fontMetrics().horizontalAdvance(shown), picker.button()->width());
        if (width == wide) {
            EXPECT_EQ(shown, whole);
        } else {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("Title, "))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
        }
        EXPECT_EQ(picker.button()->text(), whole);
        EXPECT_EQ(picker.button()->toolTip(), whole);
    }
}
