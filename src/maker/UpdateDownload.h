#pragma once

#include <QString>

#include <functional>

// Downloading and unpacking a new version of the program (the update window's work).

// The archive's file name (the link's last piece, with ".zip" added when it holds none) and the
// unpacked file's name (the archive's without ".zip", any case), never the same. Both are plain
// file names: no folder, no "..". error says why a link gives none.
struct UpdateFileNames {
    QString archiveName;
    QString targetName;
    QString error;
};
UpdateFileNames updateFileNames(const QString& link);

// "25%" for 512 of 2048 bytes; empty when the total is unknown.
QString progressText(qint64 received, qint64 total);

// The address the archive is fetched from: https (a plain-http link is upgraded), or an address on
// the maker's server that the settings name explicitly. Empty when the link gives neither.
QString secureDownloadAddress(const QString& link);

// Lower-case hex SHA-256 of a file; empty when it cannot be read.
QString fileSha256(const QString& path);

struct UpdateRequest {
    QString link;   // the archive's address ("download_file_mac")
    QString sha256; // the digest the maker's version data publishes for it
    QString folder; // the program's folder, where the archive is saved and unpacked
};

struct UpdateResult {
    bool ok = false;
    QString error;      // a message for the user when not ok
    QString targetPath; // the unpacked file
};

struct UpdateCallbacks {
    std::function<void(qint64 received, qint64 total)> progress;
    std::function<void(const QString& status)> status; // "Extracting Zip File"
};

// Downloads the archive into the folder, refuses it (and deletes it) unless its SHA-256 matches the
// published digest, unpacks its first entry to the target name and deletes the archive.
UpdateResult downloadUpdate(const UpdateRequest& request, const UpdateCallbacks& callbacks = {});
