// Start-up: the main window's FormCreate steps and the whole start with the other windows.
#include "base/settings/DefaultTables.h"
#include "base/settings/Folders.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/shell/SplashFrm.h"

#include "platform/core/Hosts.h"
#include "platform/gui/CheckGroupPicker.h"
#include "support/DialogRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty one compare alike.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folders are made first because on a first start the data folder does not exist yet; a
// failed open stops only this helper, since gtest's ASSERT returns from the function it is in.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The data folder start-up is expected to choose under the home folder; tests put settings files
// there before FormCreate so that it reads them.
QString dataDirOfThisHome()
{
    return QDir::homePath() + QStringLiteral("/Tessary/Pelorin 2/");
}

// Each test starts as a first start: SetUp clears the settings warnings and frees the default
// tables, and TearDown destroys the application windows, resets the hosts and frees the tables
// again, so no global state passes to the next test.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        FreeDefaultTables();
    }
    void TearDown() override
    {
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }
};

TEST_F(Startup, FirstStartCreatesTheFoldersAndKeepsTheDesignedStates)
{
    TMainForm main;
    // The global window pointer is pointed at this stack object and set back to null at the end,
    // so nothing keeps a pointer to it after the test.
    MainForm = &main;
    ASSERT_TRUE(main.FormCreate());
    // FormCreate leaves the splash on screen; only the FormShow call further down removes it and
    // nulls SplashForm.
    EXPECT_TRUE(SplashForm && SplashForm->isVisible());
    EXPECT_EQ(SplashForm->VersionLabel->text(), QStringLiteral("Version: 2.1.0.8"));

    EXPECT_EQ(DataDir, dataDirOfThisHome());
    for (const QString& dir : {TessaryDir, DataDir, AppFavorites.FavsDir})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << qPrintable(dir);
    EXPECT_EQ(SoftIniFile, DataDir + QStringLiteral("pelorin2.ini"));
    // Start-up only reads settings; the file first appears when something stores a value, as the
    // test of the user's changes shows.
    EXPECT_FALSE(QFileInfo::exists(SoftIniFile)); // nothing written at start-up
    EXPECT_EQ(WorkingDir, DocumentsDir);

    EXPECT_EQ(main.minimumSize(), QSize(800, 630));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pelorin - v2.1.0.8"));
    // With no settings file every autosave switch keeps its unticked designed state.
    for (QCheckBox* box :
         {main.TabItem1->KG_AutoSaveCB, main.TabItem2->BS_AutoSaveCB, main.TabItem4->KS_AutoSaveCB})
        EXPECT_FALSE(box->isChecked());
    // Without stored ticks the instant search looks in every text column.
    for (CheckGroupPicker* picker :
         {main.TabItem2->BSColsCCBX, main.TabItem4->KSColsCCBX, main.TabItem3->FavsColsCCBX})
        EXPECT_EQ(picker->checkedTexts().size(), picker->count());

    EXPECT_TRUE(main.ProgressBar1->isHidden());
    for (QLabel* label : {main.StatusLabel1, static_cast<QLabel*>(main.StatusLabel2), main.StatusLabel3})
        EXPECT_TRUE(label->text().isEmpty());
    for (QWidget* hidden :
         {main.TabItem2->SearchLayout, main.TabItem1->KGSearchLayout, main.TabItem4->KSSearchLayout,
          main.TabItem3->FavsSearchLayout, static_cast<QWidget*>(main.ReportCodeMemo),
          static_cast<QWidget*>(main.CatsMemo), static_cast<QWidget*>(main.DownloadCategoriesBtn)})
        EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());

    // The default tables are there for the windows created next.
    EXPECT_EQ(GridCols.size(), 4);
    EXPECT_FALSE(countryCodes.isEmpty());
    EXPECT_EQ(SearchExt.size(), 37);
    EXPECT_EQ(defaultColWidth, 80);
    EXPECT_FALSE(isRunning);
    EXPECT_TRUE(doOrders);
    EXPECT_TRUE(AppFavorites.SelectedGroupData.isEmpty());

    // FormDestroy frees the default tables, which is why GridCols is empty afterwards.
    EXPECT_TRUE(main.FormShow());
    EXPECT_EQ(SplashForm, nullptr);
    main.FormDestroy();
    EXPECT_TRUE(GridCols.isEmpty());
    MainForm = nullptr;
}

TEST_F(Startup, StoredSettingsAreTakenWithoutBeingWrittenBack)
{
    // Each picker value holds one digit per item, each followed by a comma: "1,0,1," ticks items 0
    // and 2 and unticks item 1, and later items keep their designed state.
    const QByteArray ini = "[SETTINGS]\nWorkingDir=/srv/projects/\nKG_AutoSaveCB=0\nBS_AutoSaveCB=1\n"
                           "KS_AutoSaveCB=1\nBSColsCCBX=1,0,1,\nKSColsCCBX=0,1,\n";
    writeAll(dataDirOfThisHome() + QStringLiteral("pelorin2.ini"), ini);
    TMainForm main;
    ASSERT_TRUE(main.FormCreate());
    EXPECT_EQ(WorkingDir, QStringLiteral("/srv/projects/"));
    EXPECT_FALSE(main.TabItem1->KG_AutoSaveCB->isChecked());
    EXPECT_TRUE(main.TabItem2->BS_AutoSaveCB->isChecked());
    EXPECT_TRUE(main.TabItem4->KS_AutoSaveCB->isChecked());
    EXPECT_TRUE(main.TabItem2->BSColsCCBX->isChecked(0));
    EXPECT_FALSE(main.TabItem2->BSColsCCBX->isChecked(1));
    EXPECT_TRUE(main.TabItem2->BSColsCCBX->isChecked(2));
    EXPECT_FALSE(
        main.TabItem2->BSColsCCBX->isChecked(3)); // items the text does not name keep their designed state
    EXPECT_FALSE(main.TabItem4->KSColsCCBX->isChecked(0));
    EXPECT_TRUE(main.TabItem4->KSColsCCBX->isChecked(1));
    // An existing file that lacks a picker's key ticks every item of that picker.
    EXPECT_EQ(main.TabItem3->FavsColsCCBX->checkedTexts().size(), main.TabItem3->FavsColsCCBX->count());
    // A byte-for-byte match proves that reading the settings wrote nothing back to the file.
    EXPECT_EQ(readAll(SoftIniFile), ini);
    // A ticked switch whose file is missing stays ticked, and nothing is shown.
    EXPECT_TRUE(main.FormShow());
    // A ticked switch whose autosave file is missing shows no dialog during the show.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

// A settings file that cannot be read: its warning waits until the stay-on-top splash is gone.
TEST_F(Startup, AnUnreadableSettingsFileIsReportedOnceTheSplashIsGone)
{
    // The settings file is made a symbolic link to a file that does not exist, so it is present
    // but cannot be opened.
    QDir().mkpath(dataDirOfThisHome());
    ASSERT_TRUE(QFile::link(dataDirOfThisHome() + QStringLiteral("gone.ini"),
                            dataDirOfThisHome() + QStringLiteral("pelorin2.ini")));
    TMainForm main;
    MainForm = &main;
    ASSERT_TRUE(main.FormCreate());
    EXPECT_TRUE(SplashForm && SplashForm->isVisible());
    // The warning is held back while the stay-on-top splash is showing.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());

    // Primes the recorder with an OK answer for the one warning expected during the show.
    DialogRecorder::current().ok();
    EXPECT_TRUE(main.FormShow());
    EXPECT_EQ(SplashForm, nullptr);
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().first().kind, QStringLiteral("warning"));
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(QStringLiteral("cannot be read")));
    // The text holds the phrase once, so the reason is not repeated inside the one warning.
    EXPECT_EQ(DialogRecorder::current().lastText().count(QStringLiteral("cannot be read")), 1);
    main.FormDestroy();
    MainForm = nullptr;
}

TEST_F(Startup, SwitchesAndPickersStoreTheUsersChanges)
{
    TMainForm main;
    ASSERT_TRUE(main.FormCreate());
    main.TabItem1->KG_AutoSaveCB->setChecked(true);
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    // Ticking and then unticking still stores the key, now as false, which is why contains() is
    // true for it.
    main.TabItem4->KS_AutoSaveCB->setChecked(false);
    main.TabItem2->BSColsCCBX->setChecked(0, false);
    // setChecked alone is not taken as the user's change; emitting the picker's own signal is what
    // makes the form store the new ticks.
    Q_EMIT main.TabItem2->BSColsCCBX->checkGroupSelected(0); // the user's untick
    const Settings settings(SoftIniFile);
    EXPECT_TRUE(settings.readBool(SettingKey::KG_AutoSaveCB));
    EXPECT_FALSE(settings.readBool(SettingKey::BS_AutoSaveCB));
    EXPECT_FALSE(settings.readBool(SettingKey::KS_AutoSaveCB));
    EXPECT_TRUE(settings.contains(SettingKey::KS_AutoSaveCB));
    // The stored string starts from the all-ticked default with item 0 unticked: one digit and a
    // comma per item.
    EXPECT_EQ(settings.readString(SettingKey::BSColsCCBX), QStringLiteral("0,1,1,1,1,1,1,1,1,1,1,1,1,"));
    main.FormShow();
}

TEST_F(Startup, TheProgramCreatesItsWindowsInOrderAndShowsTheMainWindow)
{
    // StartProgram creates every window in the listed order and returns Running once the main
    // window is shown.
    ASSERT_EQ(StartProgram(), StartResult::Running);
    EXPECT_EQ(
        CreatedWindowNames().join(QLatin1Char(',')),
        QStringLiteral(
            "MainForm,AboutForm,VersionForm,AliDownloadForm,FilterForm,BrowserForm,MyDownloadForm,CatForm,"
            "ProductDetailsForm,DownloadImagesContentForm,ShopifyReviewsImportForm,"
            "ProductReviewForm,WooReviewsImportForm,ExtractInputForm,MarkUpForm,"
            "AddGroupForm,SelectGroupsForm,NumThreadsForm,MyMessageForm,"
            "VersionDownloadForm,EdgeInfoForm,TessaryMessagesForm,ScrapeBrowserForm,ReviewAnalyzerForm"));
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(SplashForm, nullptr);
    // Windows that are created but never shown stay hidden.
    int found = 0;
    // Only top-level widgets named in the created list are counted, and the main window is left
    // out.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != MainForm && CreatedWindowNames().contains(w->objectName())) {
            ++found;
            EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
        }
    }
    // 23 is the 24 created names minus the main window.
    EXPECT_EQ(found, 23);
    // Destroying the windows nulls MainForm and empties the list of created names.
    DestroyAppWindows();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(CreatedWindowNames().isEmpty());
}

} // namespace
