/*
 * Tests how an update is named, fetched, checked and installed, and then the update windows built
 * on top of it. Table tests cover file names taken from links, percent text and which addresses
 * may be downloaded. UpdateDownloadTest starts a FixtureServer that serves a zip archive built in
 * memory, whose first entry is the new program, into a temporary folder; a FixtureGate can hold
 * the archive response back until the test opens it. UpdateWindowTest adds the version-data route
 * and the globals the windows read, so the window tests run against the same server. Each test
 * checks the result, the files left in the folder and the URLs and boxes recorded by
 * DialogRecorder.
 */
#include "maker/UpdateDownload.h"
#include "maker/RemoteData.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/MakerFixture.h"
#include "ui/common/AppGlobals.h"
#include "ui/shell/VersionDownloadFrm.h"
#include "ui/shell/VersionFrm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <zip.h>

#include <gtest/gtest.h>

namespace {
// One link and the archive and target names it must give; a null archive means the link is
// refused, and the target is then unused.
struct NameCase {
    const char* link;
    const char* archive; // nullptr: refused
    const char* target;
};

// Rows show the rules: surrounding spaces and the query are dropped, so is any backslash path
// before the last name, and ".zip" is matched without regard to case. A name without a trailing
// ".zip" gets ".zip" added for its archive, and names that reduce to nothing, ".", ".." or a bare
// ".zip" are refused.
const NameCase kNameCases[] = {
    {"https://h/downloads/Pelorin.pkg.zip", "Pelorin.pkg.zip", "Pelorin.pkg"},
    {"https://h/downloads/Pelorin.pkg.ZIP  ", "Pelorin.pkg.ZIP", "Pelorin.pkg"},
    {"https://h/downloads/Pelorin.pkg.zip?token=1", "Pelorin.pkg.zip", "Pelorin.pkg"},
    {"https://h/downloads/..\\..\\Pelorin.pkg.zip", "Pelorin.pkg.zip", "Pelorin.pkg"},
    // Without ".zip" the archive gets a name of its own: the unpack never writes over it.
    {"https://h/downloads/Pelorin.pkg", "Pelorin.pkg.zip", "Pelorin.pkg"},
    {"https://h/downloads/Pelorin?v=2", "Pelorin.zip", "Pelorin"},
    {"https://h/downloads/Pelorin.zip.pkg", "Pelorin.zip.pkg", "Pelorin.pkg"},
    {"https://h/downloads/..", nullptr, nullptr},
    {"https://h/downloads/..zip", nullptr, nullptr}, // would unpack to ".."
    {"https://h/downloads/.zip", nullptr, nullptr},
    {"https://h/downloads/", nullptr, nullptr},
    {"", nullptr, nullptr},
};

TEST(UpdateFileNames, PlainFileNamesOnly)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.link);
        const UpdateFileNames names = updateFileNames(QString::fromLatin1(c.link));
        if (!c.archive) {
            // A refused link only needs to carry some error text; its names are not checked.
            EXPECT_FALSE(names.error.isEmpty());
            continue;
        }
        EXPECT_TRUE(names.error.isEmpty());
        EXPECT_EQ(names.archiveName, QString::fromLatin1(c.archive));
        EXPECT_EQ(names.targetName, QString::fromLatin1(c.target));
        // The archive and target must differ even ignoring case, so unpacking the archive can
        // never overwrite it on a case-insensitive file system.
        EXPECT_NE(names.archiveName.toLower(), names.targetName.toLower());
    }
}

TEST(UpdateProgress, PercentOfTheExpectedTotal)
{
    EXPECT_EQ(progressText(512, 2048), QStringLiteral("25%"));
    EXPECT_EQ(progressText(0, 2048), QStringLiteral("0%"));
    // 2 of 3 is 66.67 percent, which rounds to 67 rather than being cut down to 66.
    EXPECT_EQ(progressText(2, 3), QStringLiteral("67%"));
    EXPECT_EQ(progressText(2048, 2048), QStringLiteral("100%"));
    EXPECT_EQ(progressText(512, 0), QString()); // no total announced
}

TEST(UpdateAddress, VerifiedTlsOrTheConfiguredMakerServer)
{
    Hosts::resetDefaults();
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("https://h/a.zip")), QStringLiteral("https://h/a.zip"));
    // Lowercase http is upgraded to https, while "HTTP" in capitals is refused, so the scheme is
    // matched case-sensitively.
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("http://h/a.zip")), QStringLiteral("https://h/a.zip"));
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("HTTP://h/a.zip")), QString());
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("ftp://h/a.zip")), QString());
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("file:///tmp/a.zip")), QString());
    EXPECT_EQ(secureDownloadAddress(QString()), QString());
    // Plain http is kept only for the configured maker server; port 8080 does not match 808, so a
    // mere prefix match is not enough and that address is upgraded instead.
    Hosts::set(Hosts::Maker, QStringLiteral("http://127.0.0.1:808"));
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("http://127.0.0.1:808/a.zip")),
              QStringLiteral("http://127.0.0.1:808/a.zip"));
    EXPECT_EQ(secureDownloadAddress(QStringLiteral("http://127.0.0.1:8080/a.zip")),
              QStringLiteral("https://127.0.0.1:8080/a.zip"));
    // Restores the default hosts so the maker address set here does not leak into later tests.
    Hosts::resetDefaults();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which the callers' comparisons then treat as a
    // mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip archive in memory whose first entry is the new program.
QByteArray makeArchive(const QByteArray& program)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    // The archive is written to a temporary file and read back, because libzip here works on a
    // path; the folder is removed when the function returns.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    // With freep 0 libzip does not own the buffer, so the program bytes must stay alive until
    // zip_close, which happens before this function returns.
    zip_source_t* source = zip_source_buffer(archive, program.constData(), zip_uint64_t(program.size()), 0);
    // The first entry's own name climbs out of the folder; the install test shows that entry 0 is
    // written under the link's name, so this name is never used as a path.
    zip_file_add(archive, "../../Pelorin.pkg", source, ZIP_FL_OVERWRITE);
    zip_source_t* other = zip_source_buffer(archive, "notes", 5, 0);
    zip_file_add(archive, "notes.txt", other, ZIP_FL_OVERWRITE);
    // Entries are only written at zip_close, so a failure there, like one at zip_open, gives an
    // empty result that SetUp rejects.
    if (zip_close(archive) != 0)
        return {};
    return readAll(path);
}

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class UpdateDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hosts::resetDefaults();
        ASSERT_TRUE(folder.isValid());
        // A 300 KiB program filled with 'p' bytes, so that installed content can be compared byte
        // for byte.
        program = QByteArray(300 * 1024, 'p');
        archive = makeArchive(program);
        ASSERT_FALSE(archive.isEmpty());
        ASSERT_TRUE(server.start());
        MakerFixture::serve(server);
        MakerFixture::useServer(server);
        server.route(QStringLiteral("GET"), QStringLiteral("/downloads/Pelorin.pkg.zip"),
                     [this](const FixtureRequest&) {
                         // archiveHeld is read when the request arrives, not when the route is
                         // added, so a gate set after SetUp still holds this response; while the
                         // pointer is empty the archive is sent at once.
                         FixtureResponse r = FixtureResponse::text(archive, "application/zip");
                         r.gate = archiveHeld;
                         return r;
                     });
        request.link = server.baseUrl() + QStringLiteral("/downloads/Pelorin.pkg.zip");
        // The folder path ends with a slash, so the code under test can add file names straight
        // onto it.
        request.folder = folder.path() + QLatin1Char('/');
    }
    void TearDown() override { Hosts::resetDefaults(); }

    QString archivePath() const { return folder.filePath(QStringLiteral("Pelorin.pkg.zip")); }
    QString targetPath() const { return folder.filePath(QStringLiteral("Pelorin.pkg")); }

    QTemporaryDir folder;
    QByteArray program;
    QByteArray archive;
    // Null by default; a test that needs to hold the archive back must assign it before the
    // download is requested.
    std::shared_ptr<FixtureGate> archiveHeld; // set before the first request
    FixtureServer server;
    UpdateRequest request;
};

TEST_F(UpdateDownloadTest, GoodDigestInstallsTheFirstEntry)
{
    request.sha256 = sha256(archive);
    // A stale target is written first to prove that a good install replaces it.
    QFile old(targetPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old version");
    old.close();
    qint64 lastReceived = -1;
    qint64 lastTotal = -1;
    int progressCalls = 0;
    QStringList statuses;
    UpdateCallbacks callbacks;
    callbacks.progress = [&](qint64 received, qint64 total) {
        ++progressCalls;
        // Progress must never go backwards; lastReceived starts at -1 so the first call always
        // passes.
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
    };
    callbacks.status = [&](const QString& s) { statuses.append(s); };

    const UpdateResult result = downloadUpdate(request, callbacks);

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(QFileInfo(result.targetPath).canonicalFilePath(), QFileInfo(targetPath()).canonicalFilePath());
    EXPECT_EQ(readAll(targetPath()), program); // entry 0 under the link's name, not the entry's own
    EXPECT_FALSE(QFile::exists(archivePath()));
    // Only the target remains: the downloaded archive is deleted after unpacking and the second
    // zip entry is not written.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Pelorin.pkg")});
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(lastReceived, archive.size());
    EXPECT_EQ(lastTotal, archive.size());
    // Exactly one status message, sent once the download has finished and unpacking starts.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Extracting Zip File")});
}

TEST_F(UpdateDownloadTest, WrongDigestIsRefusedAndDeleted)
{
    request.sha256 = sha256("something else");
    QFile old(targetPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old version");
    old.close();

    const UpdateResult result = downloadUpdate(request);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("SHA-256")));
    EXPECT_FALSE(QFile::exists(archivePath()));
    // The old target is left untouched, showing the digest is checked before anything is unpacked.
    EXPECT_EQ(readAll(targetPath()), QByteArray("old version"));
    // One request shows the archive was fetched once and refused after the download, with no
    // retry.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/downloads/Pelorin.pkg.zip")).size(), 1);
}

TEST_F(UpdateDownloadTest, NoPublishedDigestIsRefusedBeforeDownloading)
{
    request.sha256.clear();
    const UpdateResult result = downloadUpdate(request);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("SHA-256")));
    // An empty digest stops the update before any request is made, and the folder stays empty.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/downloads/Pelorin.pkg.zip")).isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A link whose file name has no ".zip": the archive is unpacked to the link's name and kept apart.
TEST_F(UpdateDownloadTest, ALinkWithoutZipInstallsUnderItsOwnName)
{
    // This route has no gate, so the archive is sent at once.
    server.route(QStringLiteral("GET"), QStringLiteral("/downloads/Pelorin.pkg"),
                 [this](const FixtureRequest&) { return FixtureResponse::text(archive, "application/zip"); });
    request.link = server.baseUrl() + QStringLiteral("/downloads/Pelorin.pkg");
    request.sha256 = sha256(archive);
    const UpdateResult result = downloadUpdate(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(QFileInfo(result.targetPath).fileName(), QStringLiteral("Pelorin.pkg"));
    EXPECT_EQ(readAll(targetPath()), program);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Pelorin.pkg")});
}

TEST_F(UpdateDownloadTest, FailedDownloadLeavesNothing)
{
    request.sha256 = sha256(archive);
    request.link = server.baseUrl() + QStringLiteral("/downloads/missing.zip");
    const UpdateResult result = downloadUpdate(request);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // A failed download leaves no partial archive behind in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The update window over the same server: release notes, one download at a time, "Done".
class UpdateWindowTest : public UpdateDownloadTest {
protected:
    void SetUp() override
    {
        UpdateDownloadTest::SetUp();
        // The globals read by the update windows: the available version, the data path, the
        // download link and the target folder.
        SOFTCHECKEDVERSION = QStringLiteral("2.1.1.0");
        SoftwareVersionDataURL = QStringLiteral("/softwaredata/versiondata.txt");
        MacDownloadFile = request.link;
        CurDir = request.folder;
        serveVersionData(sha256(archive));
    }

    void serveVersionData(const QString& digest)
    {
        // Two records: only the newer one carries a digest and a note, and the older one has empty
        // notes, which the memo shows as a header line with no entries.
        const QByteArray text =
            QStringLiteral("{RECORD}Version: 2.1.1.0|Date: June 2027|SHA256: %1|"
                           "Notes: {NOTE}Faster searches{/NOTE}|{/RECORD}"
                           "{RECORD}Version: 2.1.0.8|Date: December 2026|Notes: |{/RECORD}")
                .arg(digest)
                .toUtf8();
        server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/versiondata.txt"),
                     [text](const FixtureRequest&) { return FixtureResponse::text(text, "text/plain"); });
    }
};

TEST_F(UpdateWindowTest, ShowsVersionsAndReleaseNotes)
{
    TVersionDownloadForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("New Version Available"));
    EXPECT_EQ(form.InstalledLabel->text(), QStringLiteral("Installed Version: 2.1.0.8"));
    EXPECT_EQ(form.AvailableLabel->text(), QStringLiteral("Available Version: 2.1.1.0"));
    EXPECT_EQ(
        form.VersionMemo->toPlainText(),
        QStringLiteral(
            "Version: 2.1.1.0 ( June 2027 )\n -Faster searches\n\nVersion: 2.1.0.8 ( December 2026 )\n\n"));
    const auto requests = server.requestsTo(QStringLiteral("/softwaredata/versiondata.txt"));
    ASSERT_EQ(requests.size(), 1);
    // The version-data request carries the aid parameter.
    EXPECT_EQ(requests.at(0).param(QStringLiteral("aid")), QStringLiteral("16"));
}

// Release notes that cannot be read are said in their place, not left blank.
TEST_F(UpdateWindowTest, ReleaseNotesThatCannotBeReadAreSaid)
{
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/versiondata.txt"),
                 [](const FixtureRequest&) {
                     FixtureResponse r = FixtureResponse::text("busy", "text/plain");
                     r.status = 503;
                     return r;
                 });
    TVersionDownloadForm form;
    form.show();
    EXPECT_EQ(form.VersionMemo->toPlainText(),
              QStringLiteral("The release notes could not be read (the server did not answer)."));
}

TEST_F(UpdateWindowTest, DownloadInstallsOnceAndEndsTheProgram)
{
    // The archive comes only after the second press.
    archiveHeld = std::make_shared<FixtureGate>();
    TVersionDownloadForm form;
    form.show();
    bool disabledMeanwhile = false;
    bool secondClickIgnored = false;
    bool stayedOpen = false;
    // A second press while the archive downloads (the wait keeps the window responsive), then
    // Escape and the close control: the download has no stop, the window stays until it ends.
    QTimer press;
    // Polls every 5 ms until the archive request reaches the server; DownloadBtnClick waits in an
    // event loop that keeps running, so this handler fires while the first press is still waiting.
    QObject::connect(&press, &QTimer::timeout, &form, [&] {
        if (server.requestsTo(QStringLiteral("/downloads/Pelorin.pkg.zip")).isEmpty())
            return;
        press.stop();
        // While the download runs the form reports downloading() and the button is disabled.
        disabledMeanwhile = form.downloading() && !form.DownloadBtn->isEnabled();
        form.DownloadBtnClick();
        // The flag only shows that the nested press returned instead of blocking; the request
        // count checked below shows it started nothing.
        secondClickIgnored = true;
        QTest::keyClick(&form, Qt::Key_Escape);
        form.windowHandle()->close();
        stayedOpen = form.isVisible();
        // Opening the gate lets the archive through, so the first DownloadBtnClick can finish.
        archiveHeld->open();
    });
    press.start(5);
    form.DownloadBtnClick();

    EXPECT_TRUE(secondClickIgnored);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(stayedOpen);
    // A single archive request shows the second press did not start another download.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/downloads/Pelorin.pkg.zip")).size(), 1);
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Done"));
    EXPECT_EQ(form.ProgressLabel->text(), QStringLiteral("100%"));
    EXPECT_EQ(readAll(targetPath()), program);
    EXPECT_TRUE(form.programMustEnd());
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    // After installing, the form opens the installed file as a local URL and flags the program to
    // end.
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0),
              QUrl::fromLocalFile(QFileInfo(targetPath()).absoluteFilePath()));
}

TEST_F(UpdateWindowTest, RefusedArchiveKeepsTheWindowOpen)
{
    serveVersionData(sha256("another archive"));
    TVersionDownloadForm form;
    form.show();
    // Answers the warning box ahead of time, so the refused download does not wait for a click.
    DialogRecorder::current().ok();
    form.DownloadBtnClick();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(QStringLiteral("SHA-256")));
    EXPECT_TRUE(form.DownloadBtn->isEnabled());
    EXPECT_FALSE(form.programMustEnd());
    EXPECT_TRUE(form.isVisible());
    // A digest mismatch leaves nothing in the folder, re-enables the button and keeps the window
    // open.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
}

// The maker's data without help or support addresses: the links open nothing and show no box.
TEST_F(UpdateWindowTest, HelpAndSupportLinksWithoutAnAddressSayNothing)
{
    // With no help or support addresses, the link handlers neither open a URL nor show a box.
    HelpURL.clear();
    SupportURL.clear();
    TVersionDownloadForm form;
    form.show();
    form.TMSFMXHTMLText3Click();
    form.TMSFMXHTMLText4Click();
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

// A link without ".zip" to a file that is no zip archive: nothing is installed, the window stays.
TEST_F(UpdateWindowTest, AnUpdateThatDoesNotUnpackKeepsTheWindowOpenWithItsError)
{
    const QByteArray package = "xar! not a zip archive";
    server.route(QStringLiteral("GET"), QStringLiteral("/downloads/Pelorin.pkg"),
                 [package](const FixtureRequest&) {
                     return FixtureResponse::text(package, "application/octet-stream");
                 });
    MacDownloadFile = server.baseUrl() + QStringLiteral("/downloads/Pelorin.pkg");
    // The digest matches this data, so the failure comes from unpacking and not from the digest
    // check.
    serveVersionData(sha256(package));
    TVersionDownloadForm form;
    form.show();
    DialogRecorder::current().ok();
    form.DownloadBtnClick();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_TRUE(
        DialogRecorder::current().lastText().startsWith(QStringLiteral("The update could not be unpacked")));
    EXPECT_NE(form.StatusLabel->text(), QStringLiteral("Done"));
    EXPECT_TRUE(form.DownloadBtn->isEnabled());
    EXPECT_FALSE(form.programMustEnd());
    EXPECT_TRUE(form.isVisible());
    // No target file is created when the download cannot be unpacked.
    EXPECT_FALSE(QFile::exists(targetPath()));
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
}

TEST_F(UpdateWindowTest, VersionPageLinkEndsTheProgram)
{
    DownloadURL = QStringLiteral("https://maker.example/download/");
    TVersionDownloadForm form;
    form.show();
    form.LinkLabelClick();
    EXPECT_TRUE(form.programMustEnd());
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0).toString(),
              QStringLiteral("https://maker.example/download/?aid=16&installed=2.1.0.8"));
}
// A plain test without the fixture: it sets the globals itself and needs no server.
TEST(VersionNotice, ShowsVersionsAndItsLinkEndsTheProgram)
{
    SOFTCHECKEDVERSION = QStringLiteral("2.1.1.0");
    DownloadURL = QStringLiteral("https://maker.example/download/");
    TVersionForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Software Version"));
    EXPECT_EQ(form.InstalledLabel->text(), QStringLiteral("Installed Version: 2.1.0.8"));
    EXPECT_EQ(form.AvailableLabel->text(), QStringLiteral("Available Version: 2.1.1.0"));
    form.LinkLabelClick();
    EXPECT_TRUE(form.programMustEnd());
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0).toString(),
              QStringLiteral("https://maker.example/download/?aid=16&installed=2.1.0.8"));
}
} // namespace
