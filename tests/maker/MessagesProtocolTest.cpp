#include "maker/MessagesProtocol.h"
#include "base/settings/Globals.h"
#include "maker/ReadMessageIds.h"

#include "support/OpenItemShapes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
QString block(const char* key, const char* value)
{
    return QStringLiteral("{datakey:%1}%2{/datakey}").arg(QString::fromUtf8(key), QString::fromUtf8(value));
}

QString record(const char* id, const char* message, const char* link, const char* image = nullptr)
{
    QString r = QStringLiteral("{messagerecord}") + block("m_id", id) + block("m_message", message);
    if (link)
        r += block("m_link", link);
    if (image)
        r += block("m_image", image);
    return r + QStringLiteral("{/messagerecord}\n");
}

QString mids(const char* ids, const char* sound = nullptr)
{
    QString r = QStringLiteral("{midsrecord}") + block("m_ids", ids);
    if (sound)
        r += block("m_soundfile", sound);
    return r + QStringLiteral("{/midsrecord}");
}

QString ids(const MessageList& list)
{
    QStringList out;
    for (const MessageRecord& r : list.records)
        out << r.id;
    return out.join(QLatin1Char(','));
}
} // namespace

TEST(MessagesProtocol, RequestsCarryActionAndProgramIdUnencoded)
{
    EXPECT_EQ(messagesRequestAddress(QStringLiteral("http://h/m.php"), unreadCheckParams()),
              QStringLiteral("http://h/m.php?action=mids&aid=") + appID);
    EXPECT_EQ(messagesRequestAddress(QStringLiteral("http://h/m.php"), messageListParams()),
              QStringLiteral("http://h/m.php?action=messages&aid=16"));
}

TEST(MessagesProtocol, AnswerKinds)
{
    struct Case {
        QString text;
        MessagesAnswerKind kind;
    };
    const Case cases[] = {
        {QString(), MessagesAnswerKind::Nothing},
        {QStringLiteral("ERROR"), MessagesAnswerKind::Nothing},
        {QStringLiteral("<html>502 Bad Gateway</html>"), MessagesAnswerKind::Nothing},
        {mids("ids:1|"), MessagesAnswerKind::UnreadIds},
        {record("1", "a", "http://l"), MessagesAnswerKind::MessageList},
        // A list wins whatever else the answer holds.
        {mids("ids:1|") + record("1", "a", "http://l"), MessagesAnswerKind::MessageList},
        {QStringLiteral("{messagerecord}"), MessagesAnswerKind::MessageList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(messagesAnswerKind(c.text), c.kind);
    }
}

TEST(MessagesProtocol, MessageListRecords)
{
    struct Case {
        const char* name;
        QString text;
        QString ids;
        QString sound;
    };
    const Case cases[] = {
        {"three records",
         record("1", "one", "http://l/1") + record("2", "two", "http://l/2") +
             record("3", "three", "http://l/3"),
         QStringLiteral("1,2,3"), QString()},
        {"middle record without a link",
         record("1", "one", "http://l/1") + record("2", "two", nullptr) + record("3", "three", "http://l/3"),
         QStringLiteral("1,3"), QString()},
        {"record without a text", record("1", "", "http://l/1") + record("2", "two", "http://l/2"),
         QStringLiteral("2"), QString()},
        {"sound anywhere in the answer",
         block("m_soundfile", " http://s/a.mp3 ") + record("1", "one", "http://l/1"), QStringLiteral("1"),
         QStringLiteral("http://s/a.mp3")},
        {"first sound wins",
         record("1", "one", "http://l/1") + block("m_soundfile", "http://s/1.mp3") +
             block("m_soundfile", "http://s/2.mp3"),
         QStringLiteral("1"), QStringLiteral("http://s/1.mp3")},
        {"last record not closed",
         record("1", "one", "http://l/1") + QStringLiteral("{messagerecord}") + block("m_id", "2") +
             block("m_message", "two") + block("m_link", "http://l/2"),
         QStringLiteral("1"), QString()},
        {"record left open ends where the next record begins",
         QStringLiteral("{messagerecord}") + block("m_id", "1") + block("m_message", "one") +
             block("m_link", "http://l/1") + record("2", "two", "http://l/2"),
         QStringLiteral("1,2"), QString()},
        {"record left open takes no link from the next record",
         QStringLiteral("{messagerecord}") + block("m_id", "1") + block("m_message", "one") +
             record("2", "two", "http://l/2"),
         QStringLiteral("2"), QString()},
        {"value without closing marker",
         QStringLiteral("{messagerecord}{datakey:m_id}1{datakey:m_message}one{/datakey}"
                        "{datakey:m_link}http://l{/messagerecord}"),
         QString(), QString()},
        {"empty marker only", QStringLiteral("{messagerecord}"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageList list = parseMessageList(c.text);
        EXPECT_EQ(ids(list), c.ids);
        EXPECT_EQ(list.soundFile, c.sound);
    }
}

// Many records left open before one far-off message: each ends where the next begins, so what is
// read is no larger than the answer.
TEST(MessagesProtocol, OpenRecordsGiveNoMoreThanTheAnswerHolds)
{
    const QString answer = OpenItemShapes::messageListSharedMessage(8 << 10);
    const MessageList list = parseMessageList(answer);
    qsizetype read = 0;
    for (const MessageRecord& r : list.records)
        read += r.id.size() + r.message.size() + r.image.size() + r.link.size();
    EXPECT_EQ(list.records.size(), 1);
    EXPECT_LE(read, answer.size());
}

TEST(MessagesProtocol, MessageRecordValuesAreTrimmed)
{
    const MessageList list = parseMessageList(
        record(" 42 ", "\n Hello <b>you</b>\n", " https://x/y?a=1&b=2 ", " https://x/p/a.png "));
    ASSERT_EQ(list.records.size(), 1);
    const MessageRecord& r = list.records.first();
    EXPECT_EQ(r.id, QStringLiteral("42"));
    EXPECT_EQ(r.message, QStringLiteral("Hello <b>you</b>"));
    EXPECT_EQ(r.link, QStringLiteral("https://x/y?a=1&b=2"));
    EXPECT_EQ(r.image, QStringLiteral("https://x/p/a.png"));
}

TEST(MessagesProtocol, UnreadIdsAnswers)
{
    struct Case {
        const char* name;
        QString text;
        QStringList ids;
        QString sound;
    };
    const Case cases[] = {
        {"every id closed",
         mids("ids:3|7|9|"),
         {QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9")},
         QString()},
        {"last id not closed", mids("ids:3|7|9"), {QStringLiteral("3"), QStringLiteral("7")}, QString()},
        {"with its sound",
         mids("ids:3|", "http://s/x.mp3"),
         {QStringLiteral("3")},
         QStringLiteral("http://s/x.mp3")},
        {"no ids", mids("ids:"), {}, QString()},
        {"record not closed", QStringLiteral("{midsrecord}") + block("m_ids", "ids:3|7|"), {}, QString()},
        {"no m_ids block", QStringLiteral("{midsrecord}{/midsrecord}"), {}, QString()},
        {"text before the record",
         QStringLiteral("hello {x} ") + mids("ids:5|"),
         {QStringLiteral("5")},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnreadIdsAnswer answer = parseUnreadIds(c.text);
        EXPECT_EQ(answer.ids, c.ids);
        EXPECT_EQ(answer.soundFile, c.sound);
    }
}

TEST(MessagesProtocol, SplitIds)
{
    struct Case {
        const char* value;
        QStringList ids;
    };
    const Case cases[] = {
        {"ids:3|7|9|", {QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9")}},
        {"3|7|", {QStringLiteral("3"), QStringLiteral("7")}},         // no prefix: nothing skipped
        {"a:b:3|", {QStringLiteral("b:3")}},                          // only up to the first ":"
        {"ids:3||7|", {QStringLiteral("3"), QStringLiteral("7")}},    // an empty id is no message
        {"ids: 3 |\n7|", {QStringLiteral("3"), QStringLiteral("7")}}, // blanks and line breaks
        {"ids:a|A|b|a|", {QStringLiteral("a"), QStringLiteral("b")}}, // a repeated id counts once
        {"ids:", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(splitMessageIds(QString::fromUtf8(c.value)), c.ids);
    }
}

// An answer decoded from UTF-16 may hold lone surrogates: ids compare per UTF-16 unit, letter case
// ignored, so ids that differ in a lone half are two ids, and a pair folds as one letter.
TEST(MessagesProtocol, SplitIdsComparePerUtf16Unit)
{
    const QChar high(char16_t(0xD801));
    const QChar otherHigh(char16_t(0xD802));
    const QChar low(char16_t(0xDC00));
    const QString upperPair = QString::fromUtf8("\xF0\x90\x90\x80"); // U+10400
    const QString lowerPair = QString::fromUtf8("\xF0\x90\x90\xA8"); // U+10428, its lower case
    struct Case {
        const char* name;
        QString value;
        QStringList ids;
    };
    const Case cases[] = {
        {"lone high halves",
         QStringLiteral("ids:a") + QString(high) + QStringLiteral("|a") + QString(otherHigh) +
             QStringLiteral("|"),
         {QStringLiteral("a") + QString(high), QStringLiteral("a") + QString(otherHigh)}},
        {"lone high and low halves",
         QStringLiteral("ids:") + QString(high) + QStringLiteral("|") + QString(low) + QStringLiteral("|"),
         {QString(high), QString(low)}},
        {"a lone half in either letter case",
         QStringLiteral("ids:x") + QString(high) + QStringLiteral("|X") + QString(high) + QStringLiteral("|"),
         {QStringLiteral("x") + QString(high)}},
        {"a pair in either letter case",
         QStringLiteral("ids:") + upperPair + QStringLiteral("|") + lowerPair + QStringLiteral("|"),
         {upperPair}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitMessageIds(c.value), c.ids);
    }
}

TEST(MessagesProtocol, UnreadCountAgainstTheReadIds)
{
    const QStringList current{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9")};
    struct Case {
        QStringList read;
        int unread;
    };
    const Case cases[] = {
        {{}, 3},
        {{QStringLiteral("7")}, 2},
        {{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9")}, 0},
        {{QStringLiteral("1"), QStringLiteral("2")}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(countUnreadIds(current, ReadMessageIds(c.read)), c.unread);
    }
    // Ids compare ignoring letter case.
    EXPECT_EQ(countUnreadIds({QStringLiteral("AbC")}, ReadMessageIds({QStringLiteral("abc")})), 0);
}

TEST(MessagesProtocol, RowPayload)
{
    const QString unread = messagePayload(QStringLiteral("12"), QStringLiteral("https://x/y?a=1&b=2"), false);
    EXPECT_EQ(unread, QStringLiteral("<Z>m_id:12|m_link:https://x/y?a=1&b=2|m_read:NO|</Z>"));
    EXPECT_EQ(messagePayloadValue(unread, QStringLiteral("m_id:")), QStringLiteral("12"));
    EXPECT_EQ(messagePayloadValue(unread, QStringLiteral("m_link:")), QStringLiteral("https://x/y?a=1&b=2"));
    EXPECT_EQ(messagePayloadValue(unread, QStringLiteral("m_read:")), QStringLiteral("NO"));
    EXPECT_TRUE(payloadIsUnread(unread));

    const QString read = payloadMarkedRead(unread);
    EXPECT_EQ(read, messagePayload(QStringLiteral("12"), QStringLiteral("https://x/y?a=1&b=2"), true));
    EXPECT_FALSE(payloadIsUnread(read));
    EXPECT_EQ(payloadMarkedUnread(read), unread);
    // Marking is blind to letter case, as a hand-made payload may be.
    EXPECT_FALSE(payloadIsUnread(payloadMarkedRead(QStringLiteral("<Z>m_id:1|m_link:l|m_read:no|</Z>"))));

    // A "|" in the link would cut it short; it is kept as the equivalent %7C.
    const QString piped = messagePayload(QStringLiteral("5"), QStringLiteral("https://x/a|b"), false);
    EXPECT_EQ(messagePayloadValue(piped, QStringLiteral("m_link:")), QStringLiteral("https://x/a%7Cb"));
    EXPECT_TRUE(payloadIsUnread(piped));
    // A value with no "|" after it reads as empty.
    EXPECT_EQ(messagePayloadValue(QStringLiteral("<Z>m_id:5"), QStringLiteral("m_id:")), QString());
}

TEST(ReadMessageIdsFile, ExactBytesAndRoundTrip)
{
    ReadMessageIds ids;
    EXPECT_TRUE(ids.add(QStringLiteral("7")));
    EXPECT_TRUE(ids.add(QStringLiteral("ab-\u00e9")));
    EXPECT_FALSE(ids.add(QStringLiteral("AB-\u00c9"))); // held already, letter case ignored
    EXPECT_FALSE(ids.add(QString()));
    const QByteArray expected("\xEF\xBB\xBF"
                              "7\n"
                              "ab-\xC3\xA9\n");
    EXPECT_EQ(ids.toBytes(), expected);
    EXPECT_EQ(ReadMessageIds().toBytes(), QByteArray("\xEF\xBB\xBF"));

    const QString path = QDir::homePath() + QStringLiteral("/midsdata.tsmf");
    ASSERT_EQ(ids.save(path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);

    ReadMessageIds loaded;
    EXPECT_EQ(loaded.load(path), QString());
    EXPECT_EQ(loaded.ids(), ids.ids());
    EXPECT_TRUE(loaded.contains(QStringLiteral("AB-\u00c9")));
    EXPECT_FALSE(loaded.contains(QStringLiteral("8")));
    EXPECT_FALSE(loaded.contains(QString()));
}

TEST(ReadMessageIdsFile, ReadsOtherLineEndsAndNoMark)
{
    struct Case {
        QByteArray bytes;
        QStringList ids;
    };
    const Case cases[] = {
        {QByteArray("1\r\n2\r\n"), {QStringLiteral("1"), QStringLiteral("2")}},
        {QByteArray("\xEF\xBB\xBF"
                    "1\r2"),
         {QStringLiteral("1"), QStringLiteral("2")}},
        {QByteArray("\xEF\xBB\xBF"), {}},
        {QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(ReadMessageIds::fromBytes(c.bytes).ids(), c.ids);
    }
}

TEST(ReadMessageIdsFile, AddToFileCreatesAppendsOnceAndKeepsOrder)
{
    const QString path = QDir::homePath() + QStringLiteral("/midsdata.tsmf");
    ReadMessageIds missing;
    EXPECT_EQ(missing.load(path), QString()); // no file: nothing read, no error
    EXPECT_TRUE(missing.ids().isEmpty());

    EXPECT_EQ(ReadMessageIds::addToFile(path, QStringLiteral("9")), QString());
    EXPECT_EQ(ReadMessageIds::addToFile(path, QStringLiteral("3")), QString());
    EXPECT_EQ(ReadMessageIds::addToFile(path, QStringLiteral("9")), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "9\n3\n"));
}

TEST(ReadMessageIdsFile, UnreadableOrUnwritableFileReportsAndKeepsTheIds)
{
    // A folder in the file's place cannot be read: the error comes back and nothing is written.
    const QString blocked = QDir::homePath() + QStringLiteral("/blocked.tsmf");
    ASSERT_TRUE(QDir().mkpath(blocked));
    ReadMessageIds ids;
    EXPECT_NE(ids.load(blocked), QString());
    EXPECT_NE(ReadMessageIds::addToFile(blocked, QStringLiteral("1")), QString());
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // A write into a missing folder fails with a text.
    EXPECT_NE(ReadMessageIds::addToFile(QDir::homePath() + QStringLiteral("/no/such/dir/m.tsmf"),
                                        QStringLiteral("1")),
              QString());
}
