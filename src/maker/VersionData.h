#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One release in the maker's version data: "{RECORD}Version: ...|Date: ...|SHA256: ...|Notes: ...|{/RECORD}",
// the notes each "{NOTE}...{/NOTE}".
struct VersionRecord {
    QString version;
    QString date;
    QStringList notes;
    QString sha256; // the release archive's digest, lower-case hex; empty when the record gives none
};

// The records in the order they stand; text outside records is ignored. A record or note left
// open ends where the next one begins; a record that no "{/RECORD}" follows is not read.
QList<VersionRecord> parseVersionData(const QString& text);

// The version data read from the maker's server (or the built-in copy): its records, or none and
// why (the server did not answer, or the answer held no release).
struct VersionDataRead {
    QList<VersionRecord> records;
    QString problem;
};
VersionDataRead readVersionData(const QString& address);

// The release-notes memo: per record "Version: v ( date )", " -note" per note, then an empty line.
QStringList versionMemoLines(const QList<VersionRecord>& records);

// The archive digest published for a version (compared as numbers part by part); empty when none.
QString archiveDigestFor(const QList<VersionRecord>& records, const QString& version);
