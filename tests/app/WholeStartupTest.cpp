// The whole start-up as the program runs it, against the built-in maker's data or a fixture server.
#include "app/AppWindows.h"
#include "app/DefaultTables.h"
#include "app/Globals.h"
#include "app/MainFrm.h"
#include "app/RemoteData.h"
#include "app/Settings.h"
#include "app/SplashFrm.h"
#include "app/VersionDownloadFrm.h"

#include "platform/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/MakerFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The data folder that start-up is expected to create under the home directory. Settings files for
// these tests are written into it.
QString dataDirOfThisHome()
{
    return QDir::homePath() + QStringLiteral("/Tessary/Pelorin 2/");
}

// Missing parent folders are created first. On failure, ASSERT_TRUE in this void helper returns
// from the helper only, not from the calling test.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The settings file of this home, with the maker's server named in its section "HOSTS".
void writeSettings(const QByteArray& settings, const QString& makerHost)
{
    // For example, empty settings with host h give "[SETTINGS]\n[HOSTS]\nmaker=h\n". The HOSTS
    // section is omitted when the host is empty.
    QByteArray text = "[SETTINGS]\n" + settings;
    if (!makerHost.isEmpty())
        text += "[HOSTS]\nmaker=" + makerHost.toUtf8() + "\n";
    writeAll(dataDirOfThisHome() + QStringLiteral("pelorin2.ini"), text);
}

class WholeStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        Hosts::resetDefaults();
        // The fixture server runs and serves the maker routes in every test, even those that name
        // no host. That makes an empty request list a real sign that nothing was asked.
        ASSERT_TRUE(server.start());
        MakerFixture::serve(server);
    }
    void TearDown() override
    {
        // Windows, host overrides and default tables are reset so that the next test's
        // StartProgram begins from fresh globals.
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }

    FixtureServer server;
};

TEST_F(WholeStartup, FirstStartWithTheBuiltInMakersData)
{
    // No settings are written here, so no maker host is configured for this run.
    ASSERT_EQ(StartProgram(), StartResult::Running);
    for (const QString& dir : {TessaryDir, DataDir, FavsDir})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << qPrintable(dir);
    EXPECT_EQ(DataDir, dataDirOfThisHome());
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(MainForm->MainTabControl->currentWidget(), MainForm->WelcomeTabItem);
    EXPECT_FALSE(HelpURL.isEmpty());
    for (QCheckBox* box : {MainForm->KG_AutoSaveCB, MainForm->BS_AutoSaveCB, MainForm->KS_AutoSaveCB})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(WorkingDir, DocumentsDir);
    EXPECT_TRUE(server.requests().isEmpty()); // no server configured: nothing asked
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(WholeStartup, AConfiguredMakersServerIsAsked)
{
    // Names this fixture as the maker's host. Start-up must then request appdata.txt from it,
    // carrying an aid parameter.
    writeSettings({}, server.baseUrl());
    ASSERT_EQ(StartProgram(), StartResult::Running);
    ASSERT_FALSE(server.requestsTo(QStringLiteral("/softwaredata/appdata.txt")).isEmpty());
    EXPECT_EQ(
        server.requestsTo(QStringLiteral("/softwaredata/appdata.txt")).first().param(QStringLiteral("aid")),
        QStringLiteral("16"));
    EXPECT_EQ(MainForm->MainTabControl->currentWidget(), MainForm->WelcomeTabItem);
}

TEST_F(WholeStartup, AServerThatDoesNotAnswerEndsTheProgramBeforeAnyOtherWindow)
{
    // Starting and then stopping a second server yields an address on which nothing answers.
    FixtureServer down;
    ASSERT_TRUE(down.start());
    const QString downUrl = down.baseUrl();
    down.stop();
    writeSettings({}, downUrl);
    DialogRecorder::current().ok();

    EXPECT_EQ(StartProgram(), StartResult::Ended);
    EXPECT_EQ(DialogRecorder::current().texts(), QStringList{serverNotRespondingText()});
    // Only the main form exists when the program ends, so the failure is handled before the splash
    // or any other window is created.
    EXPECT_EQ(CreatedWindowNames(), QStringList{QStringLiteral("MainForm")});
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(!SplashForm || !SplashForm->isVisible());
}

TEST_F(WholeStartup, ARequiredUpdateEndsTheProgramAfterTheUpdateWindow)
{
    QByteArray appData = MakerFixture::builtInFile(QStringLiteral("/softwaredata/appdata.txt"));
    // Raises the served version and sets that same version as the forced one, so start-up must
    // treat the update as required.
    appData.replace("{datakey:version}2.1.0.8{/datakey}", "{datakey:version}2.1.0.9{/datakey}");
    appData.replace("force_update_version=", "force_update_version=2.1.0.9");
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/appdata.txt"),
                 [appData](const FixtureRequest&) { return FixtureResponse::text(appData, "text/plain"); });
    writeSettings({}, server.baseUrl());
    DialogRecorder::current().ok();

    bool updateWindowShown = false;
    std::function<void()> closeUpdateWindow = [&] {
        // Closed once its modal loop runs: the window reads the release notes while it opens.
        if (VersionDownloadForm && VersionDownloadForm->isVisible() &&
            !VersionDownloadForm->VersionMemo->toPlainText().isEmpty()) {
            updateWindowShown = VersionDownloadForm->isModal();
            VersionDownloadForm->reject();
            return;
        }
        // Not ready yet, so try again in 10 ms. The lambda re-arms itself through the captured
        // reference, which stays valid until the test returns.
        QTimer::singleShot(10, closeUpdateWindow);
    };
    QTimer::singleShot(10, closeUpdateWindow);

    EXPECT_EQ(StartProgram(), StartResult::Ended);
    EXPECT_TRUE(updateWindowShown);
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().first().kind, QStringLiteral("info"));
    // Exactly one URL is opened, and it carries an installed= parameter.
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_TRUE(
        DialogRecorder::current().openedUrls().first().toString().contains(QStringLiteral("installed=")));
}

} // namespace
