/*
 * Drives the login window against a local fixture marketplace, with a temporary settings file and
 * an in-memory keychain standing in for the program's. The first test lets the scraper switch hit
 * a login wall, shows the window, and checks that one sign-in moves later fetches to the browser
 * without showing the window again. The second test checks how a password saved in the settings
 * file moves into the keychain, or into the session only when there is no keychain, and how
 * closing the window saves or forgets the login. A watchdog timer closes every top-level window if
 * a test hangs in a modal wait.
 */
#include "ui/browser/BrowserFrm.h"

#include "base/secrets/PasswordBackend.h"
#include "base/secrets/PasswordStore.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "platform/core/Hosts.h"
#include "platform/core/IniFile.h"
#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/TestText.h"
#include "ui/browser/BrowserScraper.h"
#include "ui/common/AppGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A keychain in memory that can be switched off.
class FakeKeychain : public PasswordBackend {
public:
    // When false, every call answers Unavailable with a message and leaves the entries unchanged,
    // as a missing system keychain would.
    bool available = true;
    // Keyed by the store's key, so the tests can look up what was saved, or find it absent.
    QMap<QString, QString> entries;

    Result read(const QString& key) override
    {
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        if (!entries.contains(key))
            return {Status::NotFound, {}, {}};
        return {Status::Ok, entries.value(key), {}};
    }
    Result write(const QString& key, const QString& password) override
    {
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        entries.insert(key, password);
        return {Status::Ok, {}, {}};
    }
    Result remove(const QString& key) override
    {
        if (!available)
            return {Status::Unavailable, {}, u("no keychain")};
        // Removing a key that is not there answers NotFound rather than Ok.
        return {entries.remove(key) ? Status::Ok : Status::NotFound, {}, {}};
    }
};

class BrowserFormTest : public ::testing::Test {
protected:
    // Points the settings file into a temporary directory and installs the fake keychain on a
    // fresh password session, so no test reads or changes the real settings or keychain.
    void SetUp() override
    {
        myabort = 0;
        useBrowserScraper = false;
        m_oldIni = SoftIniFile;
        SoftIniFile = m_dir.filePath(u("pelorin2.ini"));
        PasswordStore::resetSession();
        PasswordStore::installBackend(&keychain);
        watchdog.setSingleShot(true);
        // On time-out the watchdog sets the abort flag and closes every top-level window, so a
        // modal wait or a page wait returns and the test fails instead of hanging.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "watchdog: the test hung";
            myabort = 1;
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
        });
        watchdog.start(kHungTestMs);
    }

    // Undoes SetUp and the global state the tests change. The form the test pointed BrowserForm at
    // is destroyed by the time this runs, so the pointer is cleared first.
    void TearDown() override
    {
        watchdog.stop();
        BrowserForm = nullptr;
        PasswordStore::installBackend(nullptr);
        PasswordStore::resetSession();
        SoftIniFile = m_oldIni;
        useBrowserScraper = false;
        myabort = 0;
        Hosts::resetDefaults();
    }

    // Writes to the file in use at the time, which SetUp has moved into the temporary directory.
    void writeSetting(const char* key, const QString& value)
    {
        IniFile ini(SoftIniFile);
        ASSERT_TRUE(ini.writeString(Settings::Section, u(key), value));
    }
    QString setting(const char* key) const
    {
        // "(absent)" as the default tells a missing key apart from a key saved empty.
        return IniFile(SoftIniFile).readString(Settings::Section, u(key), u("(absent)"));
    }
    // The raw file bytes let the tests check that a password appears in it in no form at all. An
    // unreadable file gives an empty array.
    QByteArray settingsBytes() const
    {
        QFile file(SoftIniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeKeychain keychain;
    QTimer watchdog;
    QTemporaryDir m_dir;
    QString m_oldIni;
};

// Each case sets a different wall on the marketplace and counts the sign-ins and window shows
// caused by one SwitchScraper call.
TEST_F(BrowserFormTest, SwitchMovesToTheBrowserOnALoginWallAndTheUserSignsIn)
{
    FixtureMarketplace market;
    ASSERT_TRUE(market.start());
    Hosts::set(Hosts::Desktop, market.baseUrl());
    Hosts::set(Hosts::Login, QStringLiteral("http://localhost:%1").arg(market.port()));
    writeSetting("AliExpressUsername", u("buyer@example.test"));
    const QString product = market.baseUrl() + u("/item/") + FixtureMarketplace::kMainProductId + u(".html");

    TBrowserForm form;
    BrowserForm = &form;
    ASSERT_TRUE(HasBrowserFetcher());
    // The auto-close box is ticked only when the window is shown; the whenShown check below
    // expects it ticked by then.
    EXPECT_FALSE(form.AutoCloseCB->isChecked()); // until the window is first shown

    struct Case {
        const char* name;
        FixtureMarketplace::LoginWall wall;
        bool viaLoginPage; // the user opens the login host's page with "Login"
    } const cases[] = {
        {"sign-in form on the page", FixtureMarketplace::LoginWall::BuyerLogin, false},
        {"slider, signs in on the login host", FixtureMarketplace::LoginWall::SlideToVerify, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useBrowserScraper = false;
        market.setLoginWall(c.wall);
        const int loginsBefore = market.loginCount();
        ShowCounter shows(form);
        // Starts true for the case that never opens the login page, so only the login-page case
        // can make the check fail.
        bool stayedOnLoginPage = !c.viaLoginPage;
        // Runs inside the shown window: it checks the saved username and the auto-close box, then
        // signs in by submitting the wall's form with script.
        whenShown(form, [&] {
            EXPECT_EQ(form.EmailEdit->text(), u("buyer@example.test"));
            EXPECT_TRUE(form.AutoCloseCB->isChecked());
            QString formId = u("expressBuyerLogin");
            if (c.viaLoginPage) {
                // Opens the login host's page and waits until its form has loaded there. The 200
                // ms pause gives the window time to close too early, so the visibility read after
                // it shows whether it stayed for the user.
                form.LoginPageBtn->click();
                ASSERT_TRUE(waitForBrowser([&] {
                    return form.WebBrowser2->url().host() == u("localhost") && BrowserFrm::isDoneLoaded &&
                           BrowserFrm::sourceCode.contains(formId);
                }));
                WaitUnit::waitMs(200);
                stayedOnLoginPage = form.isVisible();
            } else if (c.wall == FixtureMarketplace::LoginWall::SlideToVerify) {
                // The slider wall is passed through the marketplace's own login form, whose id
                // differs from the buyer-login form.
                formId = u("login-form");
            }
            form.WebBrowser2->executeJavaScript(
                QStringLiteral("document.getElementById('%1').submit()").arg(formId));
        });

        QString s;
        // After the sign-in, the switch must have moved to the browser scraper and returned the
        // product page rather than the wall. The marketplace must count exactly one more login,
        // and the window must have been shown once and be hidden again.
        SwitchScraper(product, s, useBrowserScraper, {});
        EXPECT_TRUE(useBrowserScraper);
        EXPECT_TRUE(s.contains(u("Phone Case for iPhone 15"))) << s.left(200).toStdString();
        EXPECT_FALSE(s.contains(u("expressbuyerlogin"), Qt::CaseInsensitive));
        EXPECT_EQ(market.loginCount(), loginsBefore + 1);
        EXPECT_EQ(shows.count(), 1);
        EXPECT_TRUE(stayedOnLoginPage);
        EXPECT_FALSE(form.isVisible());
    }

    // Signed in: later pages come through the browser without the window.
    ShowCounter shows(form);
    QString s;
    // Once signed in, the browser fetches the product with the window staying hidden: zero shows.
    SmartScraper(product, u("US"), s);
    EXPECT_TRUE(s.contains(u("Phone Case for iPhone 15")));
    EXPECT_EQ(shows.count(), 0);

    // Abort ends a wait for a page that never loads, with nothing captured.
    QTimer::singleShot(100, [] { myabort = 1; });
    BrowserScraper(market.baseUrl() + u("/hang/never.jpg"), s);
    EXPECT_TRUE(s.isEmpty());
    // Only web addresses are loaded.
    myabort = 0;
    BrowserScraper(u("file:///etc/passwd"), s);
    EXPECT_TRUE(s.isEmpty());
}

// Runs the same steps with and without a keychain. Without one, the password lives only in the
// session and a single notice is answered OK.
TEST_F(BrowserFormTest, SavedLoginMovesAnOldPasswordToTheKeychain)
{
    struct Case {
        const char* name;
        bool keychainAvailable;
    } const cases[] = {{"keychain", true}, {"no keychain", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no settings file, an empty keychain and a new session, so the
        // first case leaves nothing behind for the second.
        QFile::remove(SoftIniFile);
        keychain.entries.clear();
        keychain.available = c.keychainAvailable;
        PasswordStore::resetSession();
        writeSetting("AliExpressUsername", u("buyer@example.test"));
        // The old form of saved password: encrypted with MyEnDeCrypt and kept in the settings
        // file.
        writeSetting("AliExpressPassword", MyEnDeCrypt(u("s3cret")));
        writeSetting("AutoCloseCB", u("0"));
        if (!c.keychainAvailable)
            DialogRecorder::current().ok(); // told once that the password is kept for this run only

        TBrowserForm form;
        form.show();
        EXPECT_EQ(form.EmailEdit->text(), u("buyer@example.test"));
        EXPECT_EQ(form.PasswordEdit->text(), u("s3cret"));
        EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(form.AutoCloseCB->isChecked());
        // Showing the window already moves the old password out of the settings file, into the
        // keychain when there is one.
        EXPECT_EQ(setting("AliExpressPassword"), u("(absent)"));
        EXPECT_EQ(keychain.entries.value(PasswordStore::Key), c.keychainAvailable ? u("s3cret") : QString());

        form.EmailEdit->setText(u("  other@example.test "));
        form.PasswordEdit->setText(u(" n3w-pass "));
        form.AutoCloseCB->setChecked(true);
        form.CloseBtn->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(setting("AliExpressUsername"), u("other@example.test"));
        EXPECT_EQ(setting("AutoCloseCB"), u("1"));
        EXPECT_EQ(setting("AliExpressPassword"), u("(absent)"));
        // The new password must appear in the settings file neither as plain text nor in its
        // MyEnDeCrypt form.
        EXPECT_FALSE(settingsBytes().contains("n3w-pass"));
        EXPECT_FALSE(settingsBytes().contains(MyEnDeCrypt(u("n3w-pass")).toUtf8()));
        EXPECT_EQ(keychain.entries.value(PasswordStore::Key),
                  c.keychainAvailable ? u("n3w-pass") : QString());
        // Reading through a new store gives the new password in both cases: from the keychain, or
        // from the session when there is no keychain.
        EXPECT_EQ(PasswordStore(SoftIniFile).readPassword(), u("n3w-pass"));
        EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);

        // Emptied boxes forget the saved login; Escape closes like the Close button.
        form.show();
        // Emptied boxes save an empty username (present but empty, not "(absent)") and clear the
        // password, and Escape saves just as the Close button does.
        form.EmailEdit->clear();
        form.PasswordEdit->clear();
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(setting("AliExpressUsername"), QString());
        EXPECT_EQ(PasswordStore(SoftIniFile).readPassword(), QString());
    }
}

} // namespace
