#include "maker/VersionData.h"

#include "base/text/MarkPlaces.h"
#include "maker/MakerServer.h"
#include "maker/VersionCheck.h"

namespace {
// The answer with the places of its marks, each listed once, so that no body or note is searched
// again from its start.
class Answer {
public:
    explicit Answer(const QString& answer)
        : text(answer), record(answer, u"{RECORD}"), recordEnd(answer, u"{/RECORD}"), note(answer, u"{NOTE}"),
          noteEnd(answer, u"{/NOTE}"), brace(answer, u"}"), colon(answer, u":"), bar(answer, u"|"),
          version(answer, u"Version:"), date(answer, u"Date:"), notes(answer, u"Notes:"),
          sha256(answer, u"SHA256:")
    {
    }

    // [begin, end) without the characters 0 to 32 at either end.
    void trim(qsizetype& begin, qsizetype& end) const
    {
        while (begin < end && text[begin].unicode() <= 32)
            ++begin;
        while (end > begin && text[end - 1].unicode() <= 32)
            --end;
    }
    QString trimmed(qsizetype begin, qsizetype end) const
    {
        trim(begin, end);
        return text.mid(begin, end - begin);
    }

    const QString& text;
    const MarkPlaces record, recordEnd, note, noteEnd, brace, colon, bar;
    const MarkPlaces version, date, notes, sha256;
};

// A record field of the body [begin, end): drop through the key's first character, then through the
// next ":"; the value runs to the next "|" and is trimmed. A missing key therefore reads the value
// after the body's first ":". Returns false when no "|" follows.
bool field(const Answer& a, qsizetype begin, qsizetype end, const MarkPlaces& key, qsizetype& valueBegin,
           qsizetype& valueEnd)
{
    qsizetype pos = begin;
    const qsizetype at = key.next(begin, end);
    if (at >= 0)
        pos = at + 1;
    const qsizetype colon = a.colon.next(pos, end);
    if (colon >= 0)
        pos = colon + 1;
    const qsizetype bar = a.bar.next(pos, end);
    if (bar < 0)
        return false;
    valueBegin = pos;
    valueEnd = bar;
    a.trim(valueBegin, valueEnd);
    return true;
}

QString fieldText(const Answer& a, qsizetype begin, qsizetype end, const MarkPlaces& key)
{
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
    return field(a, begin, end, key, valueBegin, valueEnd) ? a.text.mid(valueBegin, valueEnd - valueBegin)
                                                           : QString();
}

// The digest is read strictly: only under its own key and only as 64 hex digits.
QString digestField(const Answer& a, qsizetype begin, qsizetype end)
{
    const qsizetype at = a.sha256.next(begin, end);
    if (at < 0)
        return {};
    qsizetype valueBegin = at + QStringView(u"SHA256:").size();
    qsizetype valueEnd = a.bar.next(valueBegin, end);
    if (valueEnd < 0)
        return {};
    a.trim(valueBegin, valueEnd);
    if (valueEnd - valueBegin != 64)
        return {};
    const QString value = a.text.mid(valueBegin, 64).toLower();
    for (const QChar c : value) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return {};
    }
    return value;
}

// Where the item opened before `from` ends: at its end mark or at the next item's start, whichever
// comes first, so that items left open do not all run on to one far end; -1 when no end mark
// follows at all (an answer cut short).
qsizetype itemEnd(const MarkPlaces& start, const MarkPlaces& end, qsizetype from, qsizetype to)
{
    const qsizetype close = end.next(from, to);
    if (close < 0)
        return -1;
    const qsizetype next = start.next(from, to);
    return next >= 0 && next < close ? next : close;
}

// Each "{NOTE}" of the notes value [begin, end): drop through its "{" and the next "}"; the note runs
// to the next "{/NOTE}" or "{NOTE}", trimmed, and is empty when no "{/NOTE}" follows.
QStringList noteTexts(const Answer& a, qsizetype begin, qsizetype end)
{
    QStringList notes;
    qsizetype pos = begin;
    for (qsizetype at = a.note.next(pos, end); at >= 0; at = a.note.next(pos, end)) {
        pos = at + 1;
        const qsizetype brace = a.brace.next(pos, end);
        if (brace >= 0)
            pos = brace + 1;
        const qsizetype close = itemEnd(a.note, a.noteEnd, pos, end);
        notes.append(close < 0 ? QString() : a.trimmed(pos, close));
    }
    return notes;
}
} // namespace

QList<VersionRecord> parseVersionData(const QString& text)
{
    const Answer a(text);
    const qsizetype n = text.size();
    QList<VersionRecord> records;
    qsizetype pos = 0;
    // Drop through each "{RECORD}"'s "{" and the next "}"; the body runs to the next "{/RECORD}"
    // or "{RECORD}", and the rest keeps it, so the next search finds the following record.
    for (qsizetype at = a.record.next(pos, n); at >= 0; at = a.record.next(pos, n)) {
        pos = at + 1;
        const qsizetype brace = a.brace.next(pos, n);
        if (brace >= 0)
            pos = brace + 1;
        qsizetype end = itemEnd(a.record, a.recordEnd, pos, n);
        // A record without its end (an answer cut short) is not read.
        if (end < 0)
            break;
        qsizetype begin = pos;
        a.trim(begin, end);
        VersionRecord record;
        record.version = fieldText(a, begin, end, a.version);
        record.date = fieldText(a, begin, end, a.date);
        record.sha256 = digestField(a, begin, end);
        qsizetype notesBegin = 0;
        qsizetype notesEnd = 0;
        if (field(a, begin, end, a.notes, notesBegin, notesEnd))
            record.notes = noteTexts(a, notesBegin, notesEnd);
        records.append(record);
    }
    return records;
}

QStringList versionMemoLines(const QList<VersionRecord>& records)
{
    QStringList lines;
    for (const VersionRecord& r : records) {
        lines.append(QStringLiteral("Version: ") + r.version + QStringLiteral(" ( ") + r.date +
                     QStringLiteral(" )"));
        for (const QString& note : r.notes)
            lines.append(QStringLiteral(" -") + note);
        lines.append(QString());
    }
    return lines;
}

QString archiveDigestFor(const QList<VersionRecord>& records, const QString& version)
{
    for (const VersionRecord& r : records) {
        if (!r.sha256.isEmpty() && compareVersions(r.version, version) == 0)
            return r.sha256;
    }
    return {};
}

VersionDataRead readVersionData(const QString& address)
{
    VersionDataRead read;
    const QString text = MakerServer::fetchText(address);
    if (text == QLatin1String("ERROR")) {
        read.problem = QStringLiteral("the server did not answer");
        return read;
    }
    read.records = parseVersionData(text);
    if (read.records.isEmpty())
        read.problem = QStringLiteral("the answer held no release");
    return read;
}
