#include "platform/gui/CheckGroupPicker.h"

#include <QListWidget>
#include <QSignalSpy>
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
    picker.setChecked(-1, true);
    EXPECT_EQ(picker.checkedStates(), (QList<bool>{false, false, true}));
    EXPECT_EQ(picker.checkedTexts(), QStringList{QStringLiteral("Store")});
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Store"));
    EXPECT_EQ(selected.count(), 0);

    // A tick in the pop-up's list is the user's choice.
    picker.list()->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().toInt(), 0);
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Title, Store"));

    picker.setAllChecked(true);
    EXPECT_EQ(picker.checkedStates(), (QList<bool>{true, true, true}));
    picker.clear();
    EXPECT_EQ(picker.count(), 0);
    EXPECT_FALSE(picker.isChecked(0));
    EXPECT_EQ(selected.count(), 1);
}
