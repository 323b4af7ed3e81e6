#include "maker/VersionData.h"

#include "base/text/TextHelpers.h"
#include "maker/VersionCheck.h"

namespace {
// Drops the text through the first "{" of the marker and then through the next "}".
// Returns false when the marker is absent.
bool dropThroughMarker(QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return false;
    text.remove(0, at + 1);
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    if (close >= 0)
        text.remove(0, close + 1);
    return true;
}

// The text before the closing marker, trimmed; empty when no closing marker follows.
QString bodyBefore(const QString& text, const QString& closing)
{
    const qsizetype end = text.indexOf(closing);
    return end < 0 ? QString() : TrimLowAscii(text.left(end));
}

// A record field: drop through the key's first character, then through the next ":"; the value runs
// to the next "|". A missing key therefore reads the value after the body's first ":".
QString field(QString body, const QString& key)
{
    const qsizetype at = body.indexOf(key);
    if (at >= 0)
        body.remove(0, at + 1);
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        body.remove(0, colon + 1);
    const qsizetype bar = body.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : TrimLowAscii(body.left(bar));
}

// The digest is read strictly: only under its own key and only as 64 hex digits.
QString digestField(const QString& body)
{
    const QString key = QStringLiteral("SHA256:");
    const qsizetype at = body.indexOf(key);
    if (at < 0)
        return {};
    const QString rest = body.mid(at + key.size());
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    const QString value = TrimLowAscii(rest.left(bar)).toLower();
    if (value.size() != 64)
        return {};
    for (const QChar c : value) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return {};
    }
    return value;
}
} // namespace

QList<VersionRecord> parseVersionData(const QString& text)
{
    QList<VersionRecord> records;
    QString rest = text;
    while (dropThroughMarker(rest, QStringLiteral("{RECORD}"))) {
        // A record without its end (an answer cut short) is not read.
        if (!rest.contains(QStringLiteral("{/RECORD}")))
            break;
        const QString body = bodyBefore(rest, QStringLiteral("{/RECORD}"));
        VersionRecord record;
        record.version = field(body, QStringLiteral("Version:"));
        record.date = field(body, QStringLiteral("Date:"));
        record.sha256 = digestField(body);
        QString notes = field(body, QStringLiteral("Notes:"));
        while (dropThroughMarker(notes, QStringLiteral("{NOTE}")))
            record.notes.append(bodyBefore(notes, QStringLiteral("{/NOTE}")));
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
