/*
 * Checks how start-up reads the maker's data files into globals, and how values are read back out
 * of that data. The readers softwareDataValue and appDataValue run against fixed tables. The
 * fixture tests then drive ReadRemoteSoftwareData, which fills SoftwareData, appDataURL,
 * SoftwareVersionDataURL and appData; ReadAppDataValues then turns appData into HelpURL, affURL
 * and the rest. With no maker host, the built-in copy answers and no request is made; after
 * MakerFixture::useServer, the same paths come from the fixture server. A failing read must return
 * StopProgram, leave appData as "ERROR" and record no dialog.
 */
#include "maker/RemoteData.h"
#include "base/settings/Globals.h"
#include "maker/VersionCheck.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FetchFailures.h"
#include "support/FixtureServer.h"
#include "support/MakerFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

namespace {
// The exact text serverNotRespondingText must give; it is compared once, at the end of the
// unanswered-server test.
const QString kNotResponding = QStringLiteral(
    "It appears our Tessary.com software management server is not responding. Try again in a few minutes. "
    "For more assistance, please contact support at: support@tessary.com");

struct ValueCase {
    const char* text;
    const char* key;
    const char* expected;
};

const ValueCase kValueCases[] = {
    {"app-data-url:/a.txt|app-version-url:/v.txt|", "app-data-url:", "/a.txt"},
    {"app-data-url:/a.txt|app-version-url:/v.txt|", "app-version-url:", "/v.txt"},
    {"app-data-url: https://maker.example/app.php \r\n|", "app-data-url:", "https://maker.example/app.php"},
    // A missing key reads the first item's value; a value without its "|" is empty.
    {"app-data-url:/a.txt|app-version-url:/v.txt|", "app-messages-url:", "/a.txt"},
    {"app-data-url:/a.txt", "app-data-url:", ""},
    {"ERROR", "app-data-url:", ""},
    {"", "app-data-url:", ""},
};

TEST(SoftwareDataValue, ReadsKeyValueItems)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.key);
        EXPECT_EQ(softwareDataValue(QString::fromLatin1(c.text), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.expected));
    }
}

// appDataValue reads "name=value" lines and must read them alike whatever line ends the block
// uses.
TEST(AppDataValue, LfOnlyLinesReadLikeCrLfLines)
{
    const QString crlf = QStringLiteral("help_url=https://h/help\r\naff_url=https://s/aff?u=\r\nempty=\r\n");
    QString lf = crlf;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString mixed = crlf;
    // Replaces everything through the first "\r\n" (the index of '\r' plus two) with the first
    // line ended by "\n" alone, giving one LF line before the CRLF lines.
    mixed.replace(0, mixed.indexOf(QLatin1Char('\r')) + 2, QStringLiteral("help_url=https://h/help\n"));
    for (const QString& block : {crlf, lf, mixed}) {
        SCOPED_TRACE(block.toStdString());
        EXPECT_EQ(appDataValue(block, QStringLiteral("help_url")), QStringLiteral("https://h/help"));
        // The value runs from the first "=" to the line end, so a trailing "=" stays part of it.
        EXPECT_EQ(appDataValue(block, QStringLiteral("aff_url")), QStringLiteral("https://s/aff?u="));
        // A name with nothing after "=" and an absent name both read as a null QString.
        EXPECT_EQ(appDataValue(block, QStringLiteral("empty")), QString());
        EXPECT_EQ(appDataValue(block, QStringLiteral("missing")), QString());
    }
}

class RemoteDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults name no maker host, so a test reads the built-in copy unless it calls
        // MakerFixture::useServer.
        Hosts::resetDefaults();
        // Primes the globals with "stale", so an expected empty or "ERROR" value can only come
        // from the read itself.
        SoftwareData = appDataURL = SoftwareVersionDataURL = appData = QStringLiteral("stale");
        HelpURL = affURL = QStringLiteral("stale");
        ASSERT_TRUE(server.start());
        // Puts the built-in files on the server, which is why the configured-server test receives
        // the same appdata text as the built-in copy.
        MakerFixture::serve(server);
    }
    // Undoes MakerFixture::useServer so the next test starts again with no maker host.
    void TearDown() override { Hosts::resetDefaults(); }

    // Answers the application data with a text of the test's own.
    void serveAppData(const QByteArray& body, int status = 200)
    {
        server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/appdata.txt"),
                     [body, status](const FixtureRequest&) {
                         FixtureResponse r = FixtureResponse::text(body, "text/plain; charset=utf-8");
                         // The status is set after FixtureResponse::text builds the answer, so a
                         // failing status still carries the test's body.
                         r.status = status;
                         return r;
                     });
    }

    FixtureServer server;
};

TEST_F(RemoteDataTest, BuiltInCopyWhenNoMakerHostIsConfigured)
{
    // Precondition: the defaults name no maker host, the case that uses the built-in copy.
    ASSERT_TRUE(Hosts::value(Hosts::Maker).isEmpty());
    EXPECT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::Ready);
    EXPECT_EQ(appDataURL, QStringLiteral("/softwaredata/appdata.txt"));
    EXPECT_EQ(SoftwareVersionDataURL, QStringLiteral("/softwaredata/versiondata.txt"));
    EXPECT_EQ(softwareDataValue(SoftwareData, QStringLiteral("app-messages-url:")),
              QStringLiteral("/softwaredata/messages.txt"));
    EXPECT_EQ(appData,
              QString::fromUtf8(MakerFixture::builtInFile(QStringLiteral("/softwaredata/appdata.txt"))));
    ReadAppDataValues();
    EXPECT_TRUE(HelpURL.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(DownloadURL.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(SupportURL.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(MacDownloadFile.startsWith(QStringLiteral("https://")));
    // affURL was primed "stale", so its emptiness shows that ReadAppDataValues also clears a value
    // the copy leaves out.
    EXPECT_TRUE(affURL.isEmpty());
    // The copy announces the program's own version: a fresh install is never told to update.
    EXPECT_EQ(announcedVersion(appData), SOFTVERSION);
    EXPECT_FALSE(appDataBlock(appData, QStringLiteral("welcome_html")).isEmpty());
    // The built-in copy is read without a single request reaching the fixture server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RemoteDataTest, ConfiguredServerIsAskedForTheSameFiles)
{
    MakerFixture::useServer(server);
    EXPECT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::Ready);
    EXPECT_EQ(appData,
              QString::fromUtf8(MakerFixture::builtInFile(QStringLiteral("/softwaredata/appdata.txt"))));
    // Exactly one request per file: a good first answer brings no fall-back request.
    ASSERT_EQ(server.requestsTo(QStringLiteral("/softwaredata/softwaredata.txt")).size(), 1);
    const auto appRequests = server.requestsTo(QStringLiteral("/softwaredata/appdata.txt"));
    ASSERT_EQ(appRequests.size(), 1);
    // The appdata request carries aid=16 as a query parameter.
    EXPECT_EQ(appRequests.at(0).param(QStringLiteral("aid")), QStringLiteral("16"));
    ReadAppDataValues();
    EXPECT_EQ(HelpURL, QStringLiteral("https://www.tessary.com/pelorin/help-videos/"));
}

TEST_F(RemoteDataTest, ServerDataReadIntoGlobals)
{
    MakerFixture::useServer(server);
    // The answer holds a {datakey:version} block, read by announcedVersion, and a {datakey:data}
    // block of CRLF name=value lines, read by ReadAppDataValues.
    serveAppData("{datakey:version}2.1.1.0{/datakey}{datakey:data}\r\nhelp_url=https://h/help\r\n"
                 "aff_url=https://s.click/aff?dl=\r\nforce_update_version=2.1.1.0\r\n{/datakey}");
    ASSERT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::Ready);
    ReadAppDataValues();
    EXPECT_EQ(HelpURL, QStringLiteral("https://h/help"));
    EXPECT_EQ(affURL, QStringLiteral("https://s.click/aff?dl="));
    EXPECT_EQ(forceUpdateVersion, QStringLiteral("2.1.1.0"));
    EXPECT_EQ(DownloadURL, QString()); // missing names give empty values
    EXPECT_EQ(announcedVersion(appData), QStringLiteral("2.1.1.0"));
    // A block the answer lacks reads as empty; here that is welcome_html, which the built-in copy
    // does have.
    EXPECT_EQ(appDataBlock(appData, QStringLiteral("welcome_html")), QString());
}

TEST_F(RemoteDataTest, LfOnlyApplicationData)
{
    MakerFixture::useServer(server);
    serveAppData("{datakey:data}\nhelp_url=https://h/help\nsupport_url=https://h/support\n{/datakey}\n");
    ASSERT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::Ready);
    ReadAppDataValues();
    EXPECT_EQ(HelpURL, QStringLiteral("https://h/help"));
    EXPECT_EQ(SupportURL, QStringLiteral("https://h/support"));
}

struct StopCase {
    const char* name;
    QByteArray body;
    int status;
};

// Only appdata.txt is overridden, and softwaredata.txt still comes from the fixture's files, so it
// is the appdata read that fails each time.
TEST_F(RemoteDataTest, UnansweredServerStopsStartUpLeavingTheBoxToTheWindow)
{
    // The first three fail by an "ERROR" body or a 404 or 500 status; the other three have status
    // 200 yet hold no application data.
    const StopCase cases[] = {
        {"ERROR body", "ERROR", 200},
        {"not found", "<html>Not Found</html>", 404},
        {"server error", "oops", 500},
        // Answers without the application data are no answer either.
        {"refusal", R"({"ret":["FAIL_SYS_USER_VALIDATE"],"data":{}})", 200},
        {"verification page", "<html><body>Please slide to verify</body></html>", 200},
        {"empty body", "", 200},
    };
    MakerFixture::useServer(server);
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        serveAppData(c.body, c.status);
        EXPECT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::StopProgram);
        // appData holds "ERROR" rather than whatever failing body came back.
        EXPECT_EQ(appData, QStringLiteral("ERROR"));
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    }
    EXPECT_EQ(serverNotRespondingText(), kNotResponding);
}

// Each file read at start-up, against each way its fetch fails: start-up stops and leaves the box
// to the window, no failed answer stands as the file, nothing further is asked of the server, and
// the version check finds no version to offer.
enum class StartUpFile { SoftwareData, AppData };

class StartUpFailures : public RemoteDataTest,
                        public ::testing::WithParamInterface<std::tuple<StartUpFile, FetchFailure>> {};

TEST_P(StartUpFailures, StopStartUpAndStoreNothing)
{
    const auto [file, failure] = GetParam();
    // Only the time-out case constructs a ShortFetchTimeouts; the optional holds it until the test
    // body returns.
    std::optional<ShortFetchTimeouts> shortTimeouts;
    if (failure == FetchFailure::TimeOut)
        shortTimeouts.emplace();
    const QString failing = file == StartUpFile::SoftwareData
                                ? QStringLiteral("/softwaredata/softwaredata.txt")
                                : QStringLiteral("/softwaredata/appdata.txt");
    // The path is escaped so its "." matches only a dot; failingAnswer builds this failure kind's
    // answer and is given 503 as its status.
    server.route(QStringLiteral("GET"), QRegularExpression::escape(failing),
                 [failure](const FixtureRequest&) { return failingAnswer(failure, 503); });
    MakerFixture::useServer(server);

    EXPECT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::StopProgram);
    EXPECT_EQ(appData, QStringLiteral("ERROR"));
    // A failed softwaredata read clears both URLs it would have supplied. A failed appdata read
    // keeps the appdata URL already read from softwaredata.
    if (file == StartUpFile::SoftwareData) {
        EXPECT_EQ(SoftwareData, QStringLiteral("ERROR"));
        EXPECT_EQ(appDataURL, QString());
        EXPECT_EQ(SoftwareVersionDataURL, QString());
    } else {
        EXPECT_EQ(appDataURL, QStringLiteral("/softwaredata/appdata.txt"));
    }
    QStringList asked;
    for (const FixtureRequest& r : server.requests())
        asked << r.path;
    // Drops every request to the failing path, so however many tries it got, only the other paths
    // are compared.
    asked.removeAll(failing);
    // After a softwaredata failure nothing else is asked. After an appdata failure, exactly one
    // softwaredata request is seen, so nothing further is fetched after the failure.
    EXPECT_EQ(asked, file == StartUpFile::SoftwareData
                         ? QStringList()
                         : QStringList{QStringLiteral("/softwaredata/softwaredata.txt")});
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());

    bool updateShown = false;
    // With appData left as "ERROR" there is no version block, so CheckVersion reports UpToDate and
    // never calls the callback that would set updateShown.
    EXPECT_EQ(CheckVersion([&updateShown] { return updateShown = true; }), VersionCheckResult::UpToDate);
    EXPECT_EQ(SOFTCHECKEDVERSION, QString());
    EXPECT_FALSE(updateShown);
}

// Crosses both start-up files with every kEveryFetchFailure value, naming each test as the file,
// "_", then fetchFailureName of the failure.
INSTANTIATE_TEST_SUITE_P(EveryFile, StartUpFailures,
                         ::testing::Combine(::testing::Values(StartUpFile::SoftwareData,
                                                              StartUpFile::AppData),
                                            ::testing::ValuesIn(kEveryFetchFailure)),
                         [](const ::testing::TestParamInfo<StartUpFailures::ParamType>& param) {
                             return std::string(std::get<0>(param.param) == StartUpFile::SoftwareData
                                                    ? "SoftwareData"
                                                    : "AppData") +
                                    "_" + fetchFailureName(std::get<1>(param.param));
                         });

TEST_F(RemoteDataTest, NoServerAtAllStopsStartUp)
{
    MakerFixture::useServer(server);
    // Stopping the server after naming it as maker host leaves the first fetch nothing to connect
    // to, so SoftwareData becomes "ERROR" and appDataURL is cleared.
    server.stop();
    EXPECT_EQ(ReadRemoteSoftwareData(), RemoteDataResult::StopProgram);
    EXPECT_EQ(SoftwareData, QStringLiteral("ERROR"));
    EXPECT_EQ(appDataURL, QString());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}
} // namespace
