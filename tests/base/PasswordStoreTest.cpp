#include "base/secrets/PasswordStore.h"

#include "base/secrets/KeychainPasswordBackend.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "platform/core/IniFile.h"
#include "support/DialogRecorder.h"
#include "support/TestText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A keychain in memory that can be switched off.
class FakeKeychain : public PasswordBackend {
public:
    bool available = true;
    QMap<QString, QString> entries;
    int calls = 0;

    Result read(const QString& key) override
    {
        ++calls;
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        if (!entries.contains(key))
            return {Status::NotFound, {}, {}};
        return {Status::Ok, entries.value(key), {}};
    }
    Result write(const QString& key, const QString& password) override
    {
        ++calls;
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        entries.insert(key, password);
        return {Status::Ok, {}, {}};
    }
    Result remove(const QString& key) override
    {
        ++calls;
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        return {entries.remove(key) ? Status::Ok : Status::NotFound, {}, {}};
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PasswordStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PasswordStore::resetSession();
        PasswordStore::installBackend(&m_keychain);
        m_ini = m_dir.filePath(u("pelorin2.ini"));
    }
    void TearDown() override
    {
        PasswordStore::installBackend(nullptr);
        PasswordStore::resetSession();
    }

    // A settings file as an older version wrote it, with the password scrambled.
    void writeOldSettings(const QString& password)
    {
        IniFile ini(m_ini);
        ASSERT_TRUE(ini.writeString(Settings::Section, u("AliExpressUsername"), u("buyer@example.test")));
        ASSERT_TRUE(ini.writeString(Settings::Section, u("AliExpressPassword"), MyEnDeCrypt(password)));
        ASSERT_TRUE(ini.writeBool(Settings::Section, u("AutoCloseCB"), true));
    }

    static QString noKeychainText()
    {
        return u("Your AliExpress password cannot be saved because no system keychain is available on this "
                 "computer. It is kept only until Pelorin closes.");
    }

    // The notices a window would show, kept here.
    PasswordNotices notices()
    {
        return {[this](const QString& text) { m_told << text; },
                [this](const QString& problem) { m_told << problem; }};
    }

    QTemporaryDir m_dir;
    QString m_ini;
    FakeKeychain m_keychain;
    QStringList m_told;
};

TEST_F(PasswordStoreTest, WriteReadDeleteNeverTouchTheSettingsFile)
{
    PasswordStore store(m_ini);
    EXPECT_EQ(store.readPassword(), QString());
    EXPECT_TRUE(store.writePassword(u("p\xC3\xA4ss word")));
    EXPECT_EQ(m_keychain.entries.value(PasswordStore::Key), u("p\xC3\xA4ss word"));
    EXPECT_EQ(PasswordStore(m_ini).readPassword(), u("p\xC3\xA4ss word"));
    EXPECT_FALSE(QFile::exists(m_ini));

    // An empty password, as the login window stores an emptied box, removes the saved one.
    EXPECT_TRUE(store.writePassword(QString()));
    EXPECT_TRUE(m_keychain.entries.isEmpty());
    EXPECT_EQ(store.readPassword(), QString());
    EXPECT_TRUE(store.deletePassword());
}

TEST_F(PasswordStoreTest, OldScrambledPasswordMovesToTheKeychainOnce)
{
    writeOldSettings(u("s3cret!"));
    ASSERT_TRUE(readAll(m_ini).contains("AliExpressPassword="));

    PasswordStore store(m_ini);
    EXPECT_EQ(store.readPassword(), u("s3cret!"));
    EXPECT_EQ(m_keychain.entries.value(PasswordStore::Key), u("s3cret!"));

    // Gone from the file; the other keys stay as they were.
    IniFile ini(m_ini);
    EXPECT_FALSE(ini.valueExists(Settings::Section, u("AliExpressPassword")));
    EXPECT_EQ(ini.readString(Settings::Section, u("AliExpressUsername")), u("buyer@example.test"));
    EXPECT_TRUE(ini.readBool(Settings::Section, u("AutoCloseCB")));

    // Read once: a later change in the keychain is not overwritten by anything from the file.
    const QByteArray after = readAll(m_ini);
    m_keychain.entries.insert(PasswordStore::Key, u("newer"));
    EXPECT_EQ(store.readPassword(), u("newer"));
    EXPECT_EQ(readAll(m_ini), after);
}

TEST_F(PasswordStoreTest, EmptyOldValueIsDroppedWithoutTouchingTheKeychain)
{
    writeOldSettings(QString());
    m_keychain.entries.insert(PasswordStore::Key, u("kept"));
    PasswordStore store(m_ini);
    EXPECT_EQ(store.readPassword(), u("kept"));
    EXPECT_FALSE(IniFile(m_ini).valueExists(Settings::Section, u("AliExpressPassword")));
}

TEST_F(PasswordStoreTest, SettingsFileWithoutPasswordIsLeftAlone)
{
    IniFile ini(m_ini);
    ASSERT_TRUE(ini.writeString(Settings::Section, u("AliExpressUsername"), u("buyer")));
    const QByteArray before = readAll(m_ini);
    PasswordStore(m_ini).readPassword();
    EXPECT_EQ(readAll(m_ini), before);
}

TEST_F(PasswordStoreTest, WithoutKeychainThePasswordLastsThisRunAndTheUserIsToldOnce)
{
    m_keychain.available = false;
    writeOldSettings(u("s3cret!"));

    // Told through the notices only: no box of its own.
    PasswordStore store(m_ini, notices());
    EXPECT_EQ(store.readPassword(), u("s3cret!"));
    EXPECT_EQ(m_told, QStringList{noKeychainText()});
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    // Not left in the file either.
    EXPECT_FALSE(IniFile(m_ini).valueExists(Settings::Section, u("AliExpressPassword")));
    EXPECT_FALSE(readAll(m_ini).contains(MyEnDeCrypt(u("s3cret!")).toUtf8()));

    // Later saves keep quiet.
    EXPECT_FALSE(store.writePassword(u("other")));
    EXPECT_EQ(store.readPassword(), u("other"));
    EXPECT_EQ(m_told.size(), 1);
    EXPECT_FALSE(store.deletePassword());
    EXPECT_EQ(store.readPassword(), QString());
    EXPECT_FALSE(readAll(m_ini).contains("other"));
}

TEST_F(PasswordStoreTest, NothingToRememberNothingToTell)
{
    m_keychain.available = false;
    PasswordStore store(m_ini, notices());
    EXPECT_EQ(store.readPassword(), QString());
    EXPECT_TRUE(store.writePassword(QString()) == false);
    EXPECT_TRUE(m_told.isEmpty());
}

// The real keychain backend where no keychain service can be reached, as on a build machine:
// the session bus address leads nowhere, or to a peer that never answers.
class KeychainUnavailableTest : public PasswordStoreTest {
protected:
    void SetUp() override
    {
        PasswordStoreTest::SetUp();
        m_savedBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                         ? std::optional<QByteArray>(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
                         : std::nullopt;
        m_savedDisplay = qEnvironmentVariableIsSet("DISPLAY") ? std::optional<QByteArray>(qgetenv("DISPLAY"))
                                                              : std::nullopt;
        qunsetenv("DISPLAY"); // no bus started on the fly for an X session either
    }
    void TearDown() override
    {
        restore("DBUS_SESSION_BUS_ADDRESS", m_savedBus);
        restore("DISPLAY", m_savedDisplay);
        PasswordStoreTest::TearDown();
    }
    static void restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    void useBus(const QString& socketPath)
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", (QStringLiteral("unix:path=") + socketPath).toUtf8());
    }

    std::optional<QByteArray> m_savedBus;
    std::optional<QByteArray> m_savedDisplay;
};

TEST_F(KeychainUnavailableTest, NoSessionBus)
{
    useBus(m_dir.filePath(u("no-bus")));
    // A time-out that would show: a missing bus is told at once, never by waiting it out.
    KeychainPasswordBackend keychain(u("PelorinTest"), 60000);
    PasswordStore::installBackend(&keychain);

    PasswordStore store(m_ini, notices());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store.writePassword(u("s3cret!")));
    EXPECT_TRUE(keychain.knownUnavailable());
    EXPECT_EQ(m_told, QStringList{noKeychainText()});
    EXPECT_EQ(store.readPassword(), u("s3cret!"));
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_FALSE(QFile::exists(m_ini));
}

TEST_F(KeychainUnavailableTest, SilentKeychainTimesOut)
{
    // A bus socket that takes the connection and never says a word.
    QLocalServer bus;
    ASSERT_TRUE(bus.listen(m_dir.filePath(u("silent-bus"))));
    QList<QLocalSocket*> held;
    QObject::connect(&bus, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* peer = bus.nextPendingConnection())
            held << peer;
    });
    useBus(bus.fullServerName());
    KeychainPasswordBackend keychain(u("PelorinTest"), 200);

    const PasswordBackend::Result first = keychain.read(PasswordStore::Key);
    EXPECT_EQ(first.status, PasswordBackend::Status::Unavailable);
    // The connection the read made is taken once its news is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isEmpty(); }, 30000));
    ASSERT_EQ(held.size(), 1);

    // Given up for the run: the next job does not go to the bus again, to wait behind the hung one.
    EXPECT_EQ(keychain.write(PasswordStore::Key, u("x")).status, PasswordBackend::Status::Unavailable);
    QCoreApplication::processEvents();
    EXPECT_EQ(held.size(), 1);
}

} // namespace
