/*
 * Checks how a check-group picker's ticks become stored text and how that text turns back into
 * ticks. ApplyCheckmarksString and CheckmarksToString are tested as plain functions over tick
 * lists built from '0'/'1' patterns. The picker helpers are then tested end to end: they save into
 * the [SETTINGS] section of an INI file under the home folder, keyed by the picker's object name,
 * read the file back through ReadStartupSettings and restore the text into pickers of other sizes.
 * Save failures show settings warnings only once per run, so tests that count boxes call
 * Settings::resetWarnings first.
 */
#include "base/settings/CheckmarksText.h"
#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"
#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/CheckGroupHelpers.h"

#include "support/DialogRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as an empty array, so a missing INI compares unequal to the
// expected bytes instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns from the helper only, so the calling test carries on
// after a failed open.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty pattern gives an empty list, which the "no items" case and the empty-list round trip
// rely on.
QList<bool> states(const char* pattern) // "10x" -> ticked, unticked, ticked ('x' is ticked too)
{
    QList<bool> list;
    for (const char* p = pattern; *p; ++p)
        list << (*p != '0');
    return list;
}

// Every picker test reads and writes this one path, and the tests that expect no file here rely on
// nothing being there when they start.
QString iniPath()
{
    return QDir::homePath() + QStringLiteral("/pelorin2.ini");
}

// before is the picker's ticks, text is the stored string and after is the ticks expected once the
// text is applied.
struct ApplyCase {
    const char* name;
    const char* before;
    const char* text;
    const char* after;
};

// Only a piece followed by a comma counts, and only a piece that is exactly "1" or "0" sets its
// item, after the whole text is trimmed. For example, "010" with "1,0,1" sets items 0 and 1, while
// the unterminated last "1" is ignored, giving "100". In "1, 0," the piece " 0" is not exact, so
// item 1 keeps its tick.
const ApplyCase kApplyCases[] = {
    {"entries set their items, items beyond keep", "00000", "1,0,1,", "10100"},
    {"items beyond keep their ticks", "11111", "1,0,1,", "10111"},
    {"more entries than items", "00", "1,1,1,1,", "11"},
    {"a blank before an entry leaves its item", "01", "1, 0,", "11"},
    {"a text without a comma changes nothing", "010", "1", "010"},
    {"empty text changes nothing", "101", "", "101"},
    {"the last piece needs its comma", "010", "1,0,1", "100"},
    {"ends are trimmed", "01", "  1,0,\r\n", "10"},
    {"other entries leave their items", "0101", "x,1,11,,", "0101"},
    {"an empty first entry", "00", ",1,", "01"},
    {"no items", "", "1,0,", ""},
};

// An empty fixture that exists only so TEST_P can take an ApplyCase parameter.
class ApplyCheckmarks : public ::testing::TestWithParam<ApplyCase> {};
} // namespace

TEST_P(ApplyCheckmarks, StoredTextSetsTheItems)
{
    const ApplyCase& c = GetParam();
    EXPECT_EQ(ApplyCheckmarksString(states(c.before), QString::fromLatin1(c.text)), states(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyCheckmarks, ::testing::ValuesIn(kApplyCases));

// Each item gives one '1' or '0' followed by a comma, and no items give an empty string.
TEST(CheckmarksText, OneEntryPerItemAndRoundTrip)
{
    EXPECT_EQ(CheckmarksToString({}), QString());
    EXPECT_EQ(CheckmarksToString(states("11000")), QStringLiteral("1,1,0,0,0,"));
    // Each pattern is applied to its own negation, so every item has to change, which shows that
    // each entry lands on its own item.
    for (const char* pattern : {"1", "0", "10", "0110101", "11111111111111111111"}) {
        SCOPED_TRACE(pattern);
        const QList<bool> s = states(pattern);
        QList<bool> flipped;
        for (bool b : s)
            flipped << !b;
        EXPECT_EQ(ApplyCheckmarksString(flipped, CheckmarksToString(s)), s);
    }
}

// Trace for 5 items: "01010" with "1,0,1," sets items 0 to 2 to 1, 0 and 1, and items 3 and 4 keep
// 1 and 0, giving "10110". With 2 items the third entry is ignored.
TEST(CheckGroupHelpers, SavedTicksComeBackIntoPickersOfOtherSizes)
{
    // Starts with no warning marked as shown, so a failure here would still show a box.
    Settings::resetWarnings();
    CheckGroupPicker picker;
    picker.setObjectName(QStringLiteral("BSColsCCBX"));
    picker.setItems({QStringLiteral("Title"), QStringLiteral("Category"), QStringLiteral("Store")});
    picker.setChecked(0, true);
    picker.setChecked(2, true);
    // An empty returned string means the save succeeded.
    EXPECT_TRUE(SaveCheckmarksToINI(&picker, iniPath()).isEmpty());
    // The exact bytes are the section header, the key as the object name with the comma-ended
    // text, and a trailing blank line.
    EXPECT_EQ(readAll(iniPath()), QByteArray("[SETTINGS]\nBSColsCCBX=1,0,1,\n\n"));

    const StartupSettings s = ReadStartupSettings(iniPath(), QDir::homePath());
    ASSERT_EQ(s.bsCols, QStringLiteral("1,0,1,"));

    struct Case {
        int items;
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{3, "010", "101"}, Case{5, "01010", "10110"}, Case{2, "01", "10"}}) {
        SCOPED_TRACE(c.items);
        CheckGroupPicker other;
        // Counts user-selection signals, and restoring must emit none of them.
        QSignalSpy selected(&other, &CheckGroupPicker::checkGroupSelected);
        for (int i = 0; i < c.items; ++i)
            other.addItem(QString::number(i), c.before[i] == '1');
        RestoreCheckmarks(&other, s.bsCols);
        EXPECT_EQ(other.checkedStates(), states(c.after));
        EXPECT_EQ(selected.count(), 0); // restoring is not a user's choice
    }
}

// Only KSColsCCBX is stored. The absent BSColsCCBX key leaves every item of bs ticked. "0,0,"
// clears the first two items of ks, and the third item, not named by the text, stays as setItems
// left it.
TEST(CheckGroupHelpers, AMissingKeyTicksEveryItem)
{
    // Overwrites whatever an earlier test left in the file, so only this key is present.
    writeAll(iniPath(), "[SETTINGS]\nKSColsCCBX=0,0,\n");
    const StartupSettings s = ReadStartupSettings(iniPath(), QDir::homePath());
    CheckGroupPicker bs, ks;
    bs.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ks.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    RestoreCheckmarks(&bs, s.bsCols);
    RestoreCheckmarks(&ks, s.ksCols);
    EXPECT_EQ(bs.checkedStates(), states("111"));
    EXPECT_EQ(ks.checkedStates(), states("000"));

    // SetCheckmarksFromString itself leaves the items alone on an empty text.
    SetCheckmarksFromString(&ks, QString());
    EXPECT_EQ(ks.checkedStates(), states("000"));
}

// An unnamed picker has no key to save under and a plain QObject is not a picker. Both are skipped
// without an error and without creating the file. A named picker with no items writes its key with
// an empty value.
TEST(CheckGroupHelpers, WhatIsWrittenForUnnamedEmptyAndForeignControls)
{
    CheckGroupPicker unnamed;
    unnamed.addItem(QStringLiteral("a"), true);
    EXPECT_TRUE(SaveCheckmarksToINI(&unnamed, iniPath()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(iniPath()));

    QObject foreign;
    foreign.setObjectName(QStringLiteral("KSColsCCBX"));
    EXPECT_TRUE(SaveCheckmarksToINI(&foreign, iniPath()).isEmpty());
    SetCheckmarksFromString(&foreign, QStringLiteral("1,"));
    RestoreCheckmarks(&foreign, QString());
    EXPECT_FALSE(QFileInfo::exists(iniPath()));

    CheckGroupPicker empty;
    empty.setObjectName(QStringLiteral("FavsColsCCBX"));
    EXPECT_TRUE(SaveCheckmarksToINI(&empty, iniPath()).isEmpty());
    EXPECT_EQ(readAll(iniPath()), QByteArray("[SETTINGS]\nFavsColsCCBX=\n\n"));
}

// Each failed save returns its error, but the warning box shows only for the first one.
TEST(CheckGroupHelpers, AFailedSaveIsShownOnce)
{
    Settings::resetWarnings();
    QDir().mkpath(iniPath()); // a folder where the file should be
    CheckGroupPicker picker;
    picker.setObjectName(QStringLiteral("KSColsCCBX"));
    picker.addItem(QStringLiteral("a"), true);
    DialogRecorder& dialogs = DialogRecorder::current();
    // Queues exactly one answer, so a second box would find none.
    dialogs.ok();
    EXPECT_FALSE(SaveCheckmarksToINI(&picker, iniPath()).isEmpty());
    EXPECT_FALSE(SaveCheckmarksToINI(&picker, iniPath()).isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, QStringLiteral("warning"));
}
