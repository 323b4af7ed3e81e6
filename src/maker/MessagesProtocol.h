#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ReadMessageIds;

// The maker's messages endpoint: the two requests, the reading of their answers and the hidden
// row text of the message grid. Answers are free text with blocks
// "{datakey:" + key + "}" + value + "{/datakey}".

struct MessageRecord {
    QString id;      // "m_id"
    QString message; // "m_message": the text shown
    QString image;   // "m_image": the picture's address, may be empty
    QString link;    // "m_link": opened when the message is clicked
};

// A message-list answer: the records that make rows (those with a text and a link), in order.
struct MessageList {
    QList<MessageRecord> records;
    QString soundFile; // the first "m_soundfile" of the whole answer; empty when none
};

// An unread-ids answer.
struct UnreadIdsAnswer {
    QStringList ids;   // every current message, once each
    QString soundFile; // "m_soundfile" of the record; empty when none
};

enum class MessagesAnswerKind {
    Nothing,     // a failed request or an answer of neither kind
    MessageList, // holds "{messagerecord}", whatever else it holds
    UnreadIds,   // holds "{midsrecord}" and no "{messagerecord}"
};

// The trimmed value of the first block of that key; empty when the key or the closing marker is
// missing.
QString GetMessageDataKey(const QString& Text, const QString& Key);

// Parameters of the unread check ("action=mids") and of the message list ("action=messages"),
// each followed by "aid=" + the program's identifier.
QStringList unreadCheckParams();
QStringList messageListParams();
// URL + "?" + the parameters joined by "&", as they are (no encoding).
QString messagesRequestAddress(const QString& URL, const QStringList& Params);

MessagesAnswerKind messagesAnswerKind(const QString& Text);
MessageList parseMessageList(const QString& Text);
UnreadIdsAnswer parseUnreadIds(const QString& Text);
// The ids of an "m_ids" value: the text up to its first ":" is skipped, then every id is the text
// before a "|" (text after the last "|" is no id). Ids are trimmed; empty ones and repeats (letter
// case ignored) are dropped.
QStringList splitMessageIds(const QString& Value);
// How many of the ids the read-ids file does not hold.
int countUnreadIds(const QStringList& Ids, const ReadMessageIds& Read);

// The hidden text of a grid row: "<Z>m_id:" + id + "|m_link:" + link + "|m_read:" + "YES"/"NO" + "|</Z>".
// A "|" inside the link is written as "%7C" (the same address), so the link is read back whole.
QString messagePayload(const QString& Id, const QString& Link, bool Read);
// A value of the hidden text by its key ("m_id:", "m_link:", "m_read:"): the text after the key's
// ":" up to the next "|".
QString messagePayloadValue(const QString& Payload, const QString& Key);
// True when the row's m_read value is "NO" (an unread row).
bool payloadIsUnread(const QString& Payload);
// The hidden text with its read state changed (every occurrence, letter case ignored).
QString payloadMarkedRead(const QString& Payload);
QString payloadMarkedUnread(const QString& Payload);
