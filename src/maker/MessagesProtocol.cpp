/*
 * Builds the request addresses of the maker's messages endpoint, tells the two answer kinds apart
 * and reads them into records and id lists. It also writes and edits the hidden "<Z>...</Z>" text
 * of a message row. parseMessageList lists each marker's places once and reads every record only
 * within its own bounds. splitMessageIds keeps ids in first-seen order.
 */
#include "maker/MessagesProtocol.h"

#include "base/settings/Globals.h"
#include "base/text/MarkPlaces.h"
#include "base/text/TextHelpers.h"
#include "maker/ReadMessageIds.h"

#include <QSet>

namespace {
const QString kMessageRecord = QStringLiteral("{messagerecord}");
const QString kMessageRecordEnd = QStringLiteral("{/messagerecord}");
const QString kMidsRecord = QStringLiteral("{midsrecord}");
const QString kMidsRecordEnd = QStringLiteral("{/midsrecord}");
const QString kReadNo = QStringLiteral("m_read:NO");
const QString kReadYes = QStringLiteral("m_read:YES");

// Drops the text up to and including position `at` (nothing when at < 0).
void dropThrough(QString& text, qsizetype at)
{
    if (at >= 0)
        text.remove(0, at + 1);
}

QStringList requestParams(const QString& action)
{
    // Nothing is percent-encoded here; e.g. "mids" gives "action=mids" and "aid=" followed by
    // appID.
    return {QStringLiteral("action=") + action, QStringLiteral("aid=") + appID};
}
} // namespace

QString GetMessageDataKey(const QString& Text, const QString& Key)
{
    return GetDataKey(Text, Key);
}

QStringList unreadCheckParams()
{
    return requestParams(QStringLiteral("mids"));
}

QStringList messageListParams()
{
    return requestParams(QStringLiteral("messages"));
}

QString messagesRequestAddress(const QString& URL, const QStringList& Params)
{
    // Example: "u" with "action=mids" and "aid=7" gives "u?action=mids&aid=7"; an empty list still
    // leaves a trailing "?".
    return URL + QLatin1Char('?') + Params.join(QLatin1Char('&'));
}

MessagesAnswerKind messagesAnswerKind(const QString& Text)
{
    // The message-list test comes first, so an answer holding both markers counts as a message
    // list.
    if (Text.contains(kMessageRecord))
        return MessagesAnswerKind::MessageList;
    if (Text.contains(kMidsRecord))
        return MessagesAnswerKind::UnreadIds;
    return MessagesAnswerKind::Nothing;
}

MessageList parseMessageList(const QString& Text)
{
    MessageList list;
    list.soundFile = GetMessageDataKey(Text, QStringLiteral("m_soundfile"));
    // The marks are listed once, so that no record is searched again from its start.
    const MarkPlaces records(Text, kMessageRecord);
    const MarkPlaces recordEnds(Text, kMessageRecordEnd);
    const MarkPlaces braces(Text, u"}");
    const MarkPlaces keyEnds(Text, u"{/datakey}");
    const qsizetype n = Text.size();
    // GetDataKey of the record [begin, end).
    const auto value = [&](qsizetype begin, qsizetype end, const MarkPlaces& key) {
        const qsizetype at = key.next(begin, end);
        if (at < 0)
            return QString();
        qsizetype pos = at + 1;
        const qsizetype brace = braces.next(pos, end);
        if (brace >= 0)
            pos = brace + 1;
        const qsizetype close = keyEnds.next(pos, end);
        return close < 0 ? QString() : TrimLowAscii(Text.mid(pos, close - pos));
    };
    const auto keyPlaces = [&Text](const char* key) {
        return MarkPlaces(Text, QStringLiteral("{datakey:%1}").arg(QLatin1String(key)));
    };
    const MarkPlaces id = keyPlaces("m_id"), message = keyPlaces("m_message"), image = keyPlaces("m_image"),
                     link = keyPlaces("m_link");
    qsizetype pos = 0;
    // pos moves past each record's opening brace, so the next search starts inside it and every
    // opening marker is visited once, in order.
    for (qsizetype at = records.next(pos, n); at >= 0; at = records.next(pos, n)) {
        pos = at + 1;
        const qsizetype brace = braces.next(pos, n);
        if (brace >= 0)
            pos = brace + 1;
        // A record left open ends where the next one begins, so that open records do not all run
        // on to one far end; a record that no end follows reads as empty.
        const qsizetype end = recordEnds.next(pos, n);
        const qsizetype next = records.next(pos, n);
        // Example: records at 0 and 50 with the only end at 90 give the first record the range up
        // to 50, the second up to 90.
        const qsizetype recordEnd = end < 0 ? pos : next >= 0 && next < end ? next : end;
        MessageRecord m;
        m.id = value(pos, recordEnd, id);
        m.message = value(pos, recordEnd, message);
        m.image = value(pos, recordEnd, image);
        m.link = value(pos, recordEnd, link);
        // id and image may be empty; only the text and the link are required.
        if (!m.message.isEmpty() && !m.link.isEmpty())
            list.records.append(m);
    }
    return list;
}

UnreadIdsAnswer parseUnreadIds(const QString& Text)
{
    QString rest = Text;
    // Drops through the first "}"; with no "{/midsrecord}" after it the record is empty, and so
    // are both fields.
    dropThrough(rest, rest.indexOf(QLatin1Char('}')));
    const qsizetype end = rest.indexOf(kMidsRecordEnd);
    const QString record = end < 0 ? QString() : rest.left(end);
    UnreadIdsAnswer answer;
    answer.ids = splitMessageIds(GetMessageDataKey(record, QStringLiteral("m_ids")));
    answer.soundFile = GetMessageDataKey(record, QStringLiteral("m_soundfile"));
    return answer;
}

QStringList splitMessageIds(const QString& Value)
{
    QString rest = Value;
    // Example: "x:a|B|A| c |d" gives "a", "B", "c"; "A" repeats "a", and "d" has no "|" after it.
    dropThrough(rest, rest.indexOf(QLatin1Char(':')));
    QStringList ids;
    // The ids kept so far by their case-folded form, which compares as ids.contains(id, Qt::CaseInsensitive)
    // does, without reading the whole list again for each id: unit by unit, a surrogate pair folded
    // as one letter and a lone half as itself (an answer decoded from UTF-16 may hold one).
    QSet<QString> kept;
    // A pair's high half goes through the else branch unchanged, and only its low half becomes the
    // low half of the folded letter, so the key keeps the id's length.
    const auto folded = [](const QString& id) {
        QString key(id.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < id.size(); ++i) {
            const char16_t unit = id[i].unicode();
            if (QChar::isLowSurrogate(unit) && i > 0 && QChar::isHighSurrogate(id[i - 1].unicode())) {
                const char32_t letter = QChar::toCaseFolded(QChar::surrogateToUcs4(id[i - 1], id[i]));
                key[i] = QChar(QChar::lowSurrogate(letter));
            } else {
                key[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(unit))));
            }
        }
        return key;
    };
    // Each pass removes one id and its "|" from the front, so the loop ends when no "|" remains.
    for (qsizetype bar = rest.indexOf(QLatin1Char('|')); bar >= 0; bar = rest.indexOf(QLatin1Char('|'))) {
        const QString id = TrimLowAscii(rest.left(bar));
        rest.remove(0, bar + 1);
        if (!id.isEmpty() && !kept.contains(folded(id))) {
            kept.insert(folded(id));
            ids.append(id);
        }
    }
    return ids;
}

int countUnreadIds(const QStringList& Ids, const ReadMessageIds& Read)
{
    int count = 0;
    // Every id not in Read adds one, repeats included; e.g. a, b, c with only b read gives 2.
    for (const QString& id : Ids)
        if (!Read.contains(id))
            ++count;
    return count;
}

QString messagePayload(const QString& Id, const QString& Link, bool Read)
{
    QString link = Link;
    link.replace(QLatin1Char('|'), QStringLiteral("%7C"));
    return QStringLiteral("<Z>m_id:") + Id + QStringLiteral("|m_link:") + link + QStringLiteral("|m_read:") +
           (Read ? QStringLiteral("YES") : QStringLiteral("NO")) + QStringLiteral("|</Z>");
}

QString messagePayloadValue(const QString& Payload, const QString& Key)
{
    QString rest = Payload;
    // An empty or absent key drops nothing, so the value after the text's first ":" is returned,
    // e.g. the id of "<Z>m_id:7|...".
    dropThrough(rest, Key.isEmpty() ? -1 : rest.indexOf(Key));
    // The first drop removes the text only through the key's first letter, so this ":" is the
    // key's own colon and a link's "https:" stays in the value.
    dropThrough(rest, rest.indexOf(QLatin1Char(':')));
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    // Without a following "|" the value is empty, not the rest of the text.
    return bar < 0 ? QString() : rest.left(bar);
}

bool payloadIsUnread(const QString& Payload)
{
    // Only exactly "NO", letter case included, counts as unread.
    return messagePayloadValue(Payload, QStringLiteral("m_read:")) == QLatin1String("NO");
}

QString payloadMarkedRead(const QString& Payload)
{
    return myReplace(Payload, kReadNo, kReadYes);
}

QString payloadMarkedUnread(const QString& Payload)
{
    return myReplace(Payload, kReadYes, kReadNo);
}
