/*
 * Exercises the message notification window and its background request helper against a local
 * fixture server whose messages endpoint answers per action. The fixture class installs that route
 * in SetUp and keeps the list and mids answers under a mutex, because the server reads them from
 * its own thread while tests change them through setList and setMids. Each window test sets the
 * answers, builds a form aimed at the server with makeForm, and waits with settle until
 * requestsRunning reaches zero before checking the grid, badge, alert sound and read-ids file. The
 * helpers build the brace-tagged record text the form parses. The last three tests drive
 * MessagesRequests directly.
 */
#include "base/settings/Settings.h"
#include "maker/MessageBadges.h"
#include "maker/MessagesProtocol.h"
#include "maker/MessagesRequests.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "platform/gui/GridView.h"
#include "ui/common/AppGlobals.h"
#include "ui/messages/AlertSound.h"
#include "ui/messages/TessaryMessagesFrm.h"

#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/ModelTesterFailures.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {
// Every form built by makeForm is aimed at this path, so expected request targets such as
// "?action=mids&aid=16" are appended to it.
const QString kEndpoint = QStringLiteral("/api/messages.php");

// Wraps one value in a datakey pair; for example block("m_id", "1") gives
// "{datakey:m_id}1{/datakey}".
QString block(const QString& key, const QString& value)
{
    return QStringLiteral("{datakey:%1}%2{/datakey}").arg(key, value);
}

// Builds one record that ends in a newline; the link and image blocks are added only when
// non-empty, which lets a test make a record with no link, and the form lists no row for such a
// record.
QString message(const QString& id, const QString& text, const QString& link, const QString& image = {})
{
    QString r = QStringLiteral("{messagerecord}") + block(QStringLiteral("m_id"), id) +
                block(QStringLiteral("m_message"), text);
    if (!link.isEmpty())
        r += block(QStringLiteral("m_link"), link);
    if (!image.isEmpty())
        r += block(QStringLiteral("m_image"), image);
    return r + QStringLiteral("{/messagerecord}\n");
}

// The id list gets an "ids:" prefix, while the caller decides whether the last id is closed by
// "|"; "3|7|9" and "3|7|9|" give different unread counts in the unread check test.
QString midsAnswer(const QString& ids)
{
    return QStringLiteral("{midsrecord}") + block(QStringLiteral("m_ids"), QStringLiteral("ids:") + ids) +
           QStringLiteral("{/midsrecord}");
}

// A 4x4 picture of one colour encoded as PNG, so a test can tell from one pixel which download
// ended up in which row.
QByteArray png(const QColor& colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one compare
// alike.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A messages endpoint on the fixture server whose answers a test sets per action.
class MessagesWindow : public ::testing::Test {
protected:
    // State that outlives a single test, the Settings warnings and the MessageBadges singleton, is
    // reset before anything else so earlier tests cannot leak a badge or a warning.
    void SetUp() override
    {
        Settings::resetWarnings();
        MessageBadges::instance().reset();
        // The form's readMessagesFile is expected to equal DataDir + "midsdata.tsmf" and the
        // volume is read from SoftIniFile, so both are set under the home folder, and the data
        // folder created, before any form is built.
        DataDir = QDir::homePath() + QStringLiteral("/data/");
        QDir().mkpath(DataDir);
        SoftIniFile = QDir::homePath() + QStringLiteral("/pelorin2.ini");
        ASSERT_TRUE(server.start());
        // The answer is picked by the action parameter: "mids" gets the mids text and any other
        // action, including "messages", gets the list. The lock is needed because this lambda runs
        // on the server's thread while setList and setMids run on the test thread; delayMs is
        // applied to every answer.
        server.route(QStringLiteral("GET"), kEndpoint, [this](const FixtureRequest& request) {
            const QString action = request.param(QStringLiteral("action"));
            std::lock_guard lock(mutex);
            FixtureResponse response = FixtureResponse::text(action == QLatin1String("mids") ? mids : list);
            response.delayMs = delayMs;
            return response;
        });
    }

    // Tests change Hosts::Maker, so the host defaults are restored here, and the badge is reset
    // again so the next test starts hidden.
    void TearDown() override
    {
        Hosts::resetDefaults();
        MessageBadges::instance().reset();
    }

    // The text is stored as UTF-8 and served from the next request on, so a test can change the
    // list between two fetches.
    void setList(const QString& text)
    {
        std::lock_guard lock(mutex);
        list = text.toUtf8();
    }
    void setMids(const QString& text)
    {
        std::lock_guard lock(mutex);
        mids = text.toUtf8();
    }

    // A window whose endpoint is the fixture server.
    std::unique_ptr<TTessaryMessagesForm> makeForm()
    {
        auto form = std::make_unique<TTessaryMessagesForm>();
        // The endpoint is replaced after construction, so whatever address the constructor worked
        // out from the software data is overridden for every test that uses makeForm.
        form->MessagesURL = server.baseUrl() + kEndpoint;
        return form;
    }

    // Waits until the answers of every request started so far are handled.
    static bool settle(TTessaryMessagesForm& form)
    {
        // Polls for up to 30 s while processing events, so answers delivered on the interface
        // thread are handled during the wait; it returns false on timeout and callers assert on
        // that.
        return QTest::qWaitFor([&form] { return form.requestsRunning() == 0; }, 30000);
    }

    // Column 0 holds the hidden payload, such as "<Z>m_id:1|m_link:...|m_read:NO|</Z>". Data rows
    // start at 1, so row 1 is the first message.
    static QString payload(TTessaryMessagesForm& form, int row) { return form.MessageGridData->cell(0, row); }

    static void clickRow(TTessaryMessagesForm& form, int row)
    {
        // Data row n is view row n - 1; the click lands on the centre of the column 2 text cell of
        // that row.
        const QRect rect = form.MessageGrid->visualRect(form.MessageGrid->model()->index(row - 1, 2));
        QTest::mouseClick(form.MessageGrid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    FixtureServer server;
    // Guards list and mids, and delayMs as the route reads it, between the server thread and the
    // test thread.
    std::mutex mutex;
    QByteArray list;
    QByteArray mids;
    int delayMs = 0;
};
} // namespace

// The initial layout, labels, colours and model of a freshly built form, before any request is
// made.
TEST_F(MessagesWindow, ControlsAndStateAtCreation)
{
    auto form = makeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Message Notifications"));
    EXPECT_EQ(form->size(), QSize(450, 500));
    EXPECT_EQ(form->minimumSize(), QSize(450, 500));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("TotalMessagesLabel"))->text(),
              QStringLiteral("Total Messages: 0"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("UnreadLabel"))->text(),
              QStringLiteral("Unread Messages: 0"));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("CheckBtn"))->text(),
              QStringLiteral("Check Messages"));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("SearchBtn"))->text(), QStringLiteral("Search"));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->text(), QStringLiteral("Close"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Alert volume:"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusLabel1"))->text(), QString());
    EXPECT_NE(form->findChild<GridView*>(QStringLiteral("MessageGrid")), nullptr);
    EXPECT_NE(form->findChild<QLineEdit*>(QStringLiteral("SearchEdit")), nullptr);
    EXPECT_TRUE(form->SearchLayout->isHidden());
    EXPECT_TRUE(form->MessageIIndicator->isHidden());
    EXPECT_FALSE(form->MessageIIndicator->isEnabled());
    EXPECT_EQ(form->MarkReadMI->text(), QStringLiteral("Mark as Read"));
    EXPECT_EQ(form->MarkUnreadMI->text(), QStringLiteral("Mark as Unread"));

    auto* volume = form->findChild<QComboBox*>(QStringLiteral("VolumeCB"));
    // Twenty items from "5" to "100"; index 13 is "70", the default, which matches the 0.7 that
    // volumeOf gives for an empty or unreadable item.
    ASSERT_EQ(volume->count(), 20);
    EXPECT_EQ(volume->itemText(0), QStringLiteral("5"));
    EXPECT_EQ(volume->itemText(19), QStringLiteral("100"));
    EXPECT_EQ(volume->currentIndex(), 13);
    EXPECT_EQ(volume->currentText(), QStringLiteral("70"));

    EXPECT_EQ(form->MessageGridData->columnCount(), 3);
    // Column 0 has zero width so the payload stays hidden; column 1 holds the picture
    // (cellBitmap(1, row)) and column 2 the text (cell(2, row)).
    EXPECT_EQ(form->MessageGridData->columnWidth(0), 0);
    EXPECT_EQ(form->MessageGridData->columnWidth(1), 68);
    EXPECT_EQ(form->messageCount(), 0);
    EXPECT_EQ(form->readMessagesFile, DataDir + QStringLiteral("midsdata.tsmf"));
    EXPECT_EQ(form->newMessageColor, QColor(255, 233, 217));
    // An invalid colour means no tint, which is how read rows are shown throughout these tests.
    EXPECT_FALSE(form->readMessageColor.isValid());
    EXPECT_EQ(form->focusMessageColor, QColor(241, 234, 229));
    EXPECT_FALSE(MessageBadges::instance().isVisible());
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("0"));
    // Building the form must not play the alert.
    EXPECT_EQ(form->MediaPlayer1->playCount(), 0);
    ModelTesterFailures failures;
    // The tester checks the grid's model in Warning mode, so problems are reported as warnings
    // rather than aborting the test.
    QAbstractItemModelTester tester(form->MessageGrid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
}

TEST_F(MessagesWindow, EndpointFromTheSoftwareData)
{
    // A configured maker's server: its software data names the endpoint relative to the host.
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/softwaredata.txt"),
                 [](const FixtureRequest&) {
                     // Each line is "key:value|"; the messages value has spaces round it, and the
                     // expected MessagesURL is the host followed by kEndpoint, so the value is
                     // trimmed and joined to the host.
                     return FixtureResponse::text(
                         "app-data-url:/a.txt|\napp-messages-url: /api/messages.php |\n", "text/plain");
                 });
    Hosts::set(Hosts::Maker, server.baseUrl());
    EXPECT_EQ(TTessaryMessagesForm().MessagesURL, server.baseUrl() + kEndpoint);

    // A server that does not answer: no endpoint, and every request just ends in "Done".
    FixtureServer down;
    ASSERT_TRUE(down.start());
    const QString downUrl = down.baseUrl();
    // Starting and then stopping the server yields an address with nothing listening on it.
    down.stop();
    Hosts::set(Hosts::Maker, downUrl);
    {
        TTessaryMessagesForm form;
        EXPECT_EQ(form.MessagesURL, QString());
        // With an empty endpoint a fetch still completes and the status reaches "Done" rather than
        // staying on the waiting text.
        form.GetMessages();
        ASSERT_TRUE(settle(form));
        EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("Done"));
    }

    // No server configured: the built-in copy answers, with no messages.
    Hosts::set(Hosts::Maker, QString());
    TTessaryMessagesForm builtIn;
    // With no maker host the endpoint is the relative path of the built-in copy, which answers
    // without any messages.
    EXPECT_EQ(builtIn.MessagesURL, QStringLiteral("/softwaredata/messages.txt"));
    // The unread check is awaited through the status text, and no unread message means no badge
    // and no alert.
    builtIn.StartUnreadCheck(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return builtIn.StatusLabel1->text() == QLatin1String("Done"); }, 30000));
    EXPECT_EQ(builtIn.NumUnreadMessages, 0);
    EXPECT_FALSE(MessageBadges::instance().isVisible());
    EXPECT_EQ(builtIn.MediaPlayer1->playCount(), 0);
}

TEST_F(MessagesWindow, VolumeFromTheSettingsAndItsChange)
{
    struct Case {
        const char* stored;
        int index;
    };
    // Stored indexes 0 to 19 are used as they are; 25, -1 and a non-number all fall back to index
    // 13, the default "70".
    const Case cases[] = {{"19", 19}, {"0", 0}, {"25", 13}, {"-1", 13}, {"loud", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(Settings(SoftIniFile)
                        .writeValue(QStringLiteral("AppMessagesAlertVolume"), QString::fromLatin1(c.stored)));
        auto form = makeForm();
        EXPECT_EQ(form->VolumeCB->currentIndex(), c.index);
        // Setting the index from the stored value while loading must not trigger the preview
        // sound.
        EXPECT_EQ(form->MediaPlayer1->playCount(), 0); // loading plays nothing
    }

    // The preview sound address is built from the maker host, here the fixture server's base plus
    // "/messages/sounds/sound1.mp3".
    Hosts::set(Hosts::Maker, server.baseUrl());
    auto form = makeForm();
    // A user change plays the preview once at the new volume (index 19 is "100", so 1.0) and
    // stores the index, not the percentage, in the ini file.
    form->VolumeCB->setCurrentIndex(19);
    EXPECT_EQ(form->MediaPlayer1->playCount(), 1);
    EXPECT_FLOAT_EQ(form->MediaPlayer1->lastVolume(), 1.0f);
    EXPECT_EQ(form->MediaPlayer1->lastUrl(),
              QUrl(server.baseUrl() + QStringLiteral("/messages/sounds/sound1.mp3")));
    EXPECT_EQ(Settings(SoftIniFile).readInteger(SettingKey::AppMessagesAlertVolume), 19);
    form->VolumeCB->setCurrentIndex(0);
    // Index 0 is "5", so the preview plays at 0.05 and 0 is stored.
    EXPECT_FLOAT_EQ(form->MediaPlayer1->lastVolume(), 0.05f);
    EXPECT_EQ(Settings(SoftIniFile).readInteger(SettingKey::AppMessagesAlertVolume), 0);
}

TEST_F(MessagesWindow, UnreadCheckCountsPlaysOnceAndSetsTheBadge)
{
    struct Case {
        const char* name;
        QString ids;
        QByteArray file;
        int unread;
    };
    // The read-ids file holds one id per line after the same three leading bytes the form writes.
    // Unread is the mids ids minus those in the file: with 7 read, "3|7|9|" gives 2. With no file
    // "3|7|9|" gives 3 but "3|7|9" gives 2, so an id not closed by "|" is not counted.
    const Case cases[] = {
        {"one read of three", QStringLiteral("3|7|9|"),
         QByteArray("\xEF\xBB\xBF"
                    "7\n"),
         2},
        {"all read", QStringLiteral("3|7|9|"),
         QByteArray("\xEF\xBB\xBF"
                    "3\n7\n9\n"),
         0},
        {"last id not closed", QStringLiteral("3|7|9"), QByteArray(), 2},
        {"no file", QStringLiteral("3|7|9|"), QByteArray(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBadges::instance().reset();
        // The file is removed and rewritten for each case so earlier cases do not leak read ids;
        // it is only written when the case supplies bytes, so both empty cases run with no file.
        QFile::remove(DataDir + QStringLiteral("midsdata.tsmf"));
        if (!c.file.isEmpty()) {
            QFile f(DataDir + QStringLiteral("midsdata.tsmf"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        setMids(midsAnswer(c.ids));
        // Clearing the recorded requests lets the check below count only this case's single
        // request.
        server.clearRequests();
        auto form = makeForm();
        form->StartUnreadCheck(10);
        // The status text turns white as soon as the check starts, before any answer.
        EXPECT_EQ(form->StatusLabel1->palette().color(QPalette::WindowText), QColor(Qt::white));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form->StatusLabel1->text() == QLatin1String("Done"); }, 30000));
        // After the answer the timer is not running again, so one call makes exactly one check.
        EXPECT_FALSE(form->CheckUnreadTimer->isActive()); // one check only
        EXPECT_EQ(form->NumUnreadMessages, c.unread);
        // Two or three unread messages both give a single alert; none gives no alert.
        EXPECT_EQ(form->MediaPlayer1->playCount(), c.unread > 0 ? 1 : 0);
        EXPECT_EQ(MessageBadges::instance().text(), QString::number(c.unread));
        EXPECT_EQ(MessageBadges::instance().isVisible(), c.unread > 0);
        EXPECT_EQ(form->CheckBadgeVisisble(), c.unread > 0);
        const QList<FixtureRequest> sent = server.requestsTo(kEndpoint);
        ASSERT_EQ(sent.size(), 1);
        // The unread check asks only for the ids, with action=mids.
        EXPECT_EQ(sent.first().target, kEndpoint + QStringLiteral("?action=mids&aid=16"));
        EXPECT_EQ(form->messageCount(), 0); // the unread check lists nothing
    }
}

TEST_F(MessagesWindow, ListFetchedOnShowMarkedReadAndCounted)
{
    // Three records, the second without a link, which therefore gives no row.
    setList(
        message(QStringLiteral("1"), QStringLiteral("First <b>news</b>"),
                QStringLiteral("https://example.test/one?a=1&b=2")) +
        message(QStringLiteral("2"), QStringLiteral("No link"), QString()) +
        message(QStringLiteral("3"), QStringLiteral("Third"), QStringLiteral("http://example.test/three")));
    auto form = makeForm();
    QSignalSpy badges(&MessageBadges::instance(), &MessageBadges::changed);
    form->show();
    // Showing the window starts a fetch at once, so the waiting text and the indicator are up
    // before settle.
    EXPECT_EQ(form->StatusLabel1->text(), QStringLiteral("Checking messages..."));
    EXPECT_TRUE(form->MessageIIndicator->isVisible());
    ASSERT_TRUE(settle(*form));
    EXPECT_EQ(form->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_FALSE(form->MessageIIndicator->isVisible());
    // The list fetch uses action=messages.
    EXPECT_EQ(server.requestsTo(kEndpoint).first().target,
              kEndpoint + QStringLiteral("?action=messages&aid=16"));

    // The record without a link gives no row.
    ASSERT_EQ(form->messageCount(), 2);
    // With no read-ids file each row starts with m_read:NO.
    EXPECT_EQ(payload(*form, 1),
              QStringLiteral("<Z>m_id:1|m_link:https://example.test/one?a=1&b=2|m_read:NO|</Z>"));
    // The text is kept as received, markup included.
    EXPECT_EQ(form->MessageGridData->cell(2, 1), QStringLiteral("First <b>news</b>"));
    EXPECT_EQ(form->MessageGridData->cell(2, 2), QStringLiteral("Third"));
    EXPECT_EQ(form->MessageGridData->cellColor(2, 1), form->newMessageColor);
    // Two unread rows: one alert, and the badge shows both.
    EXPECT_EQ(form->MediaPlayer1->playCount(), 1);
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("2"));
    EXPECT_TRUE(MessageBadges::instance().isVisible());
    // The count labels are updated after the rows, so they are polled rather than read straight
    // away.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->UnreadLabel->text() == QLatin1String("Unread Messages: 2"); }, 30000));
    EXPECT_EQ(form->TotalMessagesLabel->text(), QStringLiteral("Total Messages: 2"));
    ASSERT_FALSE(badges.isEmpty());

    // Clicking an unread row reads it, remembers it, recounts and opens its link.
    clickRow(*form, 1);
    // Clicking an unread row flips its payload to m_read:YES, clears the tint, writes its id to
    // the file, lowers the badge from 2 to 1 and opens the link, all before the click returns.
    EXPECT_EQ(payload(*form, 1),
              QStringLiteral("<Z>m_id:1|m_link:https://example.test/one?a=1&b=2|m_read:YES|</Z>"));
    EXPECT_FALSE(form->MessageGridData->cellColor(2, 1).isValid());
    // The file is written with its three leading bytes followed by each read id on its own line.
    EXPECT_EQ(readAll(form->readMessagesFile), QByteArray("\xEF\xBB\xBF"
                                                          "1\n"));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("1"));
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first(),
              QUrl(QStringLiteral("https://example.test/one?a=1&b=2")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->UnreadLabel->text() == QLatin1String("Unread Messages: 1"); }, 30000));

    // A read row only opens its link.
    clickRow(*form, 1);
    // The second click on the now read row leaves the file and badge as they were; only the opened
    // link count rises to 2.
    EXPECT_EQ(readAll(form->readMessagesFile), QByteArray("\xEF\xBB\xBF"
                                                          "1\n"));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("1"));
    EXPECT_EQ(DialogRecorder::current().openedUrls().size(), 2);

    // The last unread one hides the badge.
    clickRow(*form, 2);
    // Grid row 2 is id 3, so the file gains "3" after "1" and the badge drops to 0 and hides.
    EXPECT_EQ(readAll(form->readMessagesFile), QByteArray("\xEF\xBB\xBF"
                                                          "1\n3\n"));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("0"));
    EXPECT_FALSE(MessageBadges::instance().isVisible());

    // Checking again shows every row read and untinted, without an alert.
    form->CheckBtn->click();
    ASSERT_TRUE(settle(*form));
    ASSERT_EQ(form->messageCount(), 2);
    EXPECT_FALSE(form->MessageGridData->cellColor(2, 1).isValid());
    EXPECT_FALSE(form->MessageGridData->cellColor(2, 2).isValid());
    EXPECT_EQ(form->unreadCount(), 0);
    EXPECT_EQ(form->MediaPlayer1->playCount(), 1);
    form->close();
}

TEST_F(MessagesWindow, BadgeAlreadyShownMeansNoSecondAlert)
{
    setList(message(QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("https://x.test/1")) +
            message(QStringLiteral("2"), QStringLiteral("Two"), QStringLiteral("https://x.test/2")) +
            message(QStringLiteral("3"), QStringLiteral("Three"), QStringLiteral("https://x.test/3")));
    // The mids answer marks two ids unread, so the first call sets the badge to 2 and plays once.
    setMids(midsAnswer(QStringLiteral("1|2|")));
    auto form = makeForm();
    form->GetUnreadMessages();
    ASSERT_TRUE(settle(*form));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("2"));
    EXPECT_EQ(form->MediaPlayer1->playCount(), 1);
    // The full list then holds three unread rows, since no id was read, so the badge rises to 3,
    // but it was already showing and no second alert plays.
    form->GetMessages();
    ASSERT_TRUE(settle(*form));
    EXPECT_EQ(form->MediaPlayer1->playCount(), 1);
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("3"));
}

TEST_F(MessagesWindow, ContextMenuMarksReadAndUnread)
{
    // The ids are not numbers, showing that ids are stored and matched as text.
    setList(message(QStringLiteral("a1"), QStringLiteral("One"), QStringLiteral("https://x.test/1")) +
            message(QStringLiteral("a2"), QStringLiteral("Two"), QStringLiteral("https://x.test/2")));
    auto form = makeForm();
    form->show();
    ASSERT_TRUE(settle(*form));
    auto openMenuOn = [&](int row) {
        // A context menu event is sent to the grid viewport at the centre of the row; the menu is
        // hidden right after the event returns, leaving popupRow set for the menu actions.
        const QRect rect = form->MessageGrid->visualRect(form->MessageGrid->model()->index(row - 1, 2));
        QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(),
                                form->MessageGrid->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(form->MessageGrid->viewport(), &event);
        form->GridPopup->hide();
    };
    openMenuOn(2);
    EXPECT_EQ(form->popupRow(), 2);
    // Marking read writes "a2" to the file and lowers the badge to 1, but unlike a click it opens
    // no link.
    form->MarkReadMI->trigger();
    EXPECT_FALSE(payloadIsUnread(payload(*form, 2)));
    EXPECT_EQ(readAll(form->readMessagesFile), QByteArray("\xEF\xBB\xBF"
                                                          "a2\n"));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("1"));
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty()); // the menu opens nothing

    // Marking unread takes the id out again, leaving only the leading bytes in the file, restores
    // the new-message tint and raises the badge back to 2.
    form->MarkUnreadMI->trigger();
    EXPECT_TRUE(payloadIsUnread(payload(*form, 2)));
    EXPECT_EQ(form->MessageGridData->cellColor(2, 2), form->newMessageColor);
    EXPECT_EQ(readAll(form->readMessagesFile), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(MessageBadges::instance().text(), QStringLiteral("2"));
    form->close();
}

TEST_F(MessagesWindow, HoverTintsTheRowUnderThePointer)
{
    setList(message(QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("https://x.test/1")) +
            message(QStringLiteral("2"), QStringLiteral("Two"), QStringLiteral("https://x.test/2")));
    // Id 2 is already read, so row 1 is tinted as new and row 2 has no tint before any hover.
    QFile f(DataDir + QStringLiteral("midsdata.tsmf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "2\n");
    f.close();
    auto form = makeForm();
    form->show();
    ASSERT_TRUE(settle(*form));
    // The focus tint appears on row 2 only after a wait, while row 1 keeps its new-message tint;
    // the pointer over the grid becomes a hand.
    form->MessageGridMouseMove(2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->MessageGridData->cellColor(2, 2) == form->focusMessageColor; }, 30000));
    EXPECT_EQ(form->MessageGridData->cellColor(2, 1), form->newMessageColor);
    EXPECT_EQ(form->MessageGrid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Leaving restores row 2 to its read look, leaves row 1 as it was and stops MouseTimer.
    form->MessageGridMouseLeave();
    EXPECT_FALSE(form->MessageGridData->cellColor(2, 2).isValid());
    EXPECT_EQ(form->MessageGridData->cellColor(2, 1), form->newMessageColor);
    EXPECT_FALSE(form->MouseTimer->isActive());
    form->close();
}

TEST_F(MessagesWindow, SearchShowsMatchingRowsIgnoringCaseAndMarkup)
{
    setList(
        message(QStringLiteral("1"), QStringLiteral("Hello <b>World</b>"),
                QStringLiteral("https://x.test/1")) +
        message(QStringLiteral("2"), QStringLiteral("Another one"), QStringLiteral("https://x.test/2")) +
        message(QStringLiteral("3"), QStringLiteral("world peace *"), QStringLiteral("https://x.test/3")));
    auto form = makeForm();
    form->show();
    ASSERT_TRUE(settle(*form));
    form->SearchBtn->click();
    EXPECT_TRUE(form->SearchLayout->isVisible());

    struct Case {
        const char* text;
        QStringList shown;
    };
    // Matching ignores case and tags: "WORLD" finds rows 1 and 3, and "o w" finds only "Hello
    // World" once "<b>" is stripped, which is also why "<b>" finds nothing. Whitespace alone or an
    // empty text shows every row, and "*" is matched as a plain character.
    const Case cases[] = {
        {"WORLD", {QStringLiteral("1"), QStringLiteral("3")}},
        {"   ", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"o w", {QStringLiteral("1")}},
        {"<b>", {}},
        {"*", {QStringLiteral("3")}}, // typed as it is, not a wildcard
        {"", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form->SearchEdit->setText(QString::fromUtf8(c.text));
        QStringList shown;
        // Grid row 0 is not a message, so the loop starts at 1 and collects each shown row's m_id.
        for (int row = 1; row < form->MessageGridData->rowCount(); ++row)
            shown << messagePayloadValue(payload(*form, row), QStringLiteral("m_id:"));
        EXPECT_EQ(shown, c.shown);
    }

    // Hiding the bar keeps the filter; a new list is filtered too.
    form->SearchEdit->setText(QStringLiteral("world"));
    // Hiding the bar keeps the "world" filter: rowCount 3 is row 0 plus the two matches. After a
    // new fetch the filter applies again, while messageCount still reports all three messages, so
    // it counts the list rather than the shown rows.
    form->SearchBtn->click();
    EXPECT_FALSE(form->SearchLayout->isVisible());
    EXPECT_EQ(form->MessageGridData->rowCount(), 3);
    form->GetMessages();
    ASSERT_TRUE(settle(*form));
    EXPECT_EQ(form->MessageGridData->rowCount(), 3);
    EXPECT_EQ(form->messageCount(), 3);
    form->close();
}

TEST_F(MessagesWindow, PicturesAreKeptByTheirFullAddress)
{
    // Two pictures share a file name in different folders, and a third route answers with bytes
    // that are not a picture.
    server.route(QStringLiteral("GET"), QStringLiteral("/img/a/pic.png"),
                 [](const FixtureRequest&) { return FixtureResponse::text(png(Qt::red), "image/png"); });
    server.route(QStringLiteral("GET"), QStringLiteral("/img/b/pic.png"),
                 [](const FixtureRequest&) { return FixtureResponse::text(png(Qt::blue), "image/png"); });
    server.route(QStringLiteral("GET"), QStringLiteral("/img/broken.png"),
                 [](const FixtureRequest&) { return FixtureResponse::text("not a picture", "image/png"); });
    const QString a = server.baseUrl() + QStringLiteral("/img/a/pic.png");
    const QString b = server.baseUrl() + QStringLiteral("/img/b/pic.png");
    // Rows 1 and 3 share address a; row 4 points at a path with no route, row 5 at the broken
    // picture and row 6 at a local file address.
    setList(message(QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("https://x.test/1"), a) +
            message(QStringLiteral("2"), QStringLiteral("Two"), QStringLiteral("https://x.test/2"), b) +
            message(QStringLiteral("3"), QStringLiteral("Three"), QStringLiteral("https://x.test/3"), a) +
            message(QStringLiteral("4"), QStringLiteral("Four"), QStringLiteral("https://x.test/4"),
                    server.baseUrl() + QStringLiteral("/img/missing.png")) +
            message(QStringLiteral("5"), QStringLiteral("Five"), QStringLiteral("https://x.test/5"),
                    server.baseUrl() + QStringLiteral("/img/broken.png")) +
            message(QStringLiteral("6"), QStringLiteral("Six"), QStringLiteral("https://x.test/6"),
                    QStringLiteral("file:///etc/hostname")));
    auto form = makeForm();
    form->show();
    ASSERT_TRUE(settle(*form));
    ASSERT_EQ(form->messageCount(), 6);
    // Same address: one download; same file name in another folder: a picture of its own.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/img/a/pic.png")).size(), 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/img/b/pic.png")).size(), 1);
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 1), a);
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 2), b);
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 3), a);
    EXPECT_EQ(form->BitmapContainer.cached(a).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(form->BitmapContainer.cached(b).pixelColor(0, 0), QColor(Qt::blue));
    // Pictures that fail leave their rows without one; only web addresses are fetched.
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 4), QString());
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 5), QString());
    EXPECT_EQ(form->MessageGridData->cellBitmap(1, 6), QString());
    // The picture cells draw from the store.
    const QImage shot = form->MessageGrid->viewport()->grab().toImage();
    auto centre = [&](int row) {
        const QRect r = form->MessageGrid->visualRect(form->MessageGrid->model()->index(row - 1, 1));
        return shot.pixelColor(r.center() * shot.devicePixelRatio());
    };
    EXPECT_EQ(centre(1), QColor(Qt::red));
    EXPECT_EQ(centre(2), QColor(Qt::blue));
    EXPECT_EQ(centre(3), QColor(Qt::red));
    form->close();
}

TEST_F(MessagesWindow, ANewerListReplacesOneStillLoadingItsPictures)
{
    std::atomic<int> calls{0};
    // The picture comes only once the newer list was shown.
    const auto picture = std::make_shared<FixtureGate>();
    // The picture answer is held until the gate is opened, keeping the first list busy loading it.
    server.route(QStringLiteral("GET"), QStringLiteral("/img/slow.png"), [picture](const FixtureRequest&) {
        return FixtureResponse::text(png(Qt::green), "image/png").heldBy(picture);
    });
    const QString first =
        message(QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("https://x.test/o"),
                server.baseUrl() + QStringLiteral("/img/slow.png"));
    const QString second =
        message(QStringLiteral("new"), QStringLiteral("New"), QStringLiteral("https://x.test/n"));
    // The endpoint route is set again here: the first request gets the list with the slow picture
    // and every later one the list without pictures.
    server.route(QStringLiteral("GET"), kEndpoint, [&](const FixtureRequest&) {
        return FixtureResponse::text((calls++ == 0 ? first : second).toUtf8());
    });
    auto form = makeForm();
    // "Check Messages" again while the first list waits for its picture.
    QTimer again;
    // Every 5 ms the timer checks whether the picture request has reached the server; once it has,
    // it stops and starts a second fetch, so the newer list arrives while the older one still
    // waits.
    QObject::connect(&again, &QTimer::timeout, form.get(), [&] {
        if (server.requestsTo(QStringLiteral("/img/slow.png")).isEmpty())
            return;
        again.stop();
        form->GetMessages();
    });
    again.start(5);
    form->GetMessages();
    // Only the newer list plays the sound: the older one is still waiting for its picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->MediaPlayer1->playCount() > 0; }, 30000));
    picture->open();
    // Once the picture is released, both fetches must be done and nothing may still be running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 2 && form->requestsRunning() == 0; }, 30000));
    // A second request for the picture would come once the first one's answer is in.
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return server.requestsTo(QStringLiteral("/img/slow.png")).size() > 1; }, 200));
    EXPECT_EQ(server.requestsTo(QStringLiteral("/img/slow.png")).size(), 1);
    // The grid holds only the newer list's record.
    ASSERT_EQ(form->messageCount(), 1);
    EXPECT_EQ(messagePayloadValue(payload(*form, 1), QStringLiteral("m_id:")), QStringLiteral("new"));
}

TEST_F(MessagesWindow, FailedOrEmptyAnswersOnlyEndTheWait)
{
    struct Case {
        const char* name;
        QString url;
        QByteArray body;
    };
    // An empty endpoint, a non-web scheme, a 500 answer whose body would otherwise be a valid
    // record, and a 200 answer that is neither a list nor ids.
    const Case cases[] = {
        {"no endpoint", QString(), QByteArray()},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/m"), QByteArray()},
        {"server error", QStringLiteral("/status500"), QByteArray()},
        {"neither kind", kEndpoint, QByteArray("<html>maintenance</html>")},
    };
    server.route(QStringLiteral("GET"), QStringLiteral("/status500"), [](const FixtureRequest&) {
        FixtureResponse r = FixtureResponse::text(
            message(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("https://x.test")).toUtf8());
        r.status = 500;
        return r;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setList(QString::fromUtf8(c.body));
        auto form = makeForm();
        // Paths starting with "/" are joined to the fixture server's base address; other values
        // are used as they stand.
        form->MessagesURL = c.url.startsWith(QLatin1Char('/')) ? server.baseUrl() + c.url : c.url;
        form->GetMessages();
        ASSERT_TRUE(settle(*form));
        EXPECT_EQ(form->StatusLabel1->text(), QStringLiteral("Done"));
        EXPECT_TRUE(form->MessageIIndicator->isHidden());
        EXPECT_EQ(form->messageCount(), 0);
        EXPECT_FALSE(MessageBadges::instance().isVisible());
    }
    // None of the failures shows a dialog.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(MessagesWindow, UnreadableReadIdsFileWarnsOnceAndIsKept)
{
    setList(message(QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("https://x.test/1")) +
            message(QStringLiteral("2"), QStringLiteral("Two"), QStringLiteral("https://x.test/2")));
    auto form = makeForm();
    // A folder at the file's path makes reading and writing the read ids fail.
    ASSERT_TRUE(QDir().mkpath(form->readMessagesFile)); // a folder where the file should be
    form->show();
    ASSERT_TRUE(settle(*form));
    ASSERT_EQ(form->unreadCount(), 2);
    DialogRecorder::current().ok();
    clickRow(*form, 1);
    clickRow(*form, 2);
    // Two failed writes show only one dialog.
    EXPECT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(form->unreadCount(), 0); // the rows still turn read for this showing
    // The folder is left in place rather than replaced by a file.
    EXPECT_TRUE(QFileInfo(form->readMessagesFile).isDir());
    form->close();
}

TEST(MessagesRequestThreads, AnswersArriveOnTheUserInterfaceThreadInTheOrderTheyFinish)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    std::atomic<int> calls{0};
    // The slow answer comes once the fast one has been handed over.
    const auto fastArrived = std::make_shared<FixtureGate>();
    // The slow answer is held until the gate opens, which happens in the answered slot, so "slow"
    // can only finish after "fast" has been delivered.
    server.route(QStringLiteral("GET"), QStringLiteral("/m"), [&](const FixtureRequest& request) {
        ++calls;
        const FixtureResponse r = FixtureResponse::text(request.param(QStringLiteral("n")).toUtf8());
        return request.param(QStringLiteral("n")) == QLatin1String("slow") ? r.heldBy(fastArrived) : r;
    });
    MessagesRequests requests;
    QStringList answers;
    QList<QThread*> threads;
    QObject::connect(&requests, &MessagesRequests::answered, [&](const QString& text) {
        answers << text;
        threads << QThread::currentThread();
        fastArrived->open();
    });
    requests.start(server.baseUrl() + QStringLiteral("/m"), {QStringLiteral("n=slow")});
    requests.start(server.baseUrl() + QStringLiteral("/m"), {QStringLiteral("n=fast")});
    // Both requests are counted as running as soon as they are started.
    EXPECT_EQ(requests.runningCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 30000));
    // Answers come in the order they finish, not the order they started, both on the application's
    // thread, and the running count returns to 0.
    EXPECT_EQ(answers, (QStringList{QStringLiteral("fast"), QStringLiteral("slow")}));
    EXPECT_EQ(threads, (QList<QThread*>{qApp->thread(), qApp->thread()}));
    EXPECT_EQ(requests.runningCount(), 0);
}

TEST(MessagesRequestThreads, ClosingStopsRunningRequestsWithoutAnAnswer)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    // The answer comes only after the requests are gone.
    const auto late = std::make_shared<FixtureGate>();
    // The answer is held until the gate opens, which is only after the requests object is
    // destroyed.
    server.route(QStringLiteral("GET"), QStringLiteral("/m"),
                 [late](const FixtureRequest&) { return FixtureResponse::text("late").heldBy(late); });
    int answers = 0;
    QElapsedTimer clock;
    {
        MessagesRequests requests;
        QObject::connect(&requests, &MessagesRequests::answered, [&answers](const QString&) { ++answers; });
        requests.start(server.baseUrl() + QStringLiteral("/m"), {});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !server.requestsTo(QStringLiteral("/m")).isEmpty(); }, 30000));
        clock.start();
    }
    // Deleting the requests does not wait for the late answer, which would never come ...
    EXPECT_LT(clock.elapsed(), 30000);
    // ... and the answer, once it comes, reaches nothing.
    late->open();
    EXPECT_FALSE(QTest::qWaitFor([&] { return answers > 0; }, 800));
}

TEST(MessagesRequestThreads, FetchGivesTheBodyOfASuccessOnly)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    // The body is sent gzip-compressed and the test expects it back as plain text.
    server.route(QStringLiteral("GET"), QStringLiteral("/ok"),
                 [](const FixtureRequest&) { return FixtureResponse::gzip("{midsrecord}"); });
    server.route(QStringLiteral("GET"), QStringLiteral("/moved"), [&server](const FixtureRequest&) {
        return FixtureResponse::redirect((server.baseUrl() + QStringLiteral("/ok")).toUtf8());
    });
    struct Case {
        QString address;
        QString body;
    };
    // A redirect, a missing path, a local file address and an empty address all give an empty
    // string.
    const Case cases[] = {
        {server.baseUrl() + QStringLiteral("/ok"), QStringLiteral("{midsrecord}")},
        {server.baseUrl() + QStringLiteral("/moved"), QString()}, // redirects are not followed
        {server.baseUrl() + QStringLiteral("/missing"), QString()},
        {QStringLiteral("file:///etc/hostname"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(MessagesRequests::fetch(c.address), c.body);
    }
    // Exactly one request reaches /ok, the direct one, since the redirect case never follows
    // through to it.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/ok")).size() == 1);
}
