#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Reloading a tab's autosave file at start-up. A file that does not load is never deleted: it is
// renamed aside (".damaged-" and the date), so the user keeps their rows and can send or repair it.

struct AutosaveReload {
    enum class Result {
        NotTicked, // the tab's switch is off: nothing read
        NoFile,    // the switch is on but there is no file: nothing read, the switch stays on
        Loaded,    // the file is in the grid
        Damaged,   // the load failed: the file was moved aside (or could not be), the switch goes off
    };
    Result result = Result::NotTicked;
    QString error;     // why the load failed
    QString movedTo;   // where the damaged file now is; empty when it could not be moved
    QString moveError; // why it could not be moved
};

// The name a damaged file is moved to: file + ".damaged-" + the date and time; a "-2", "-3" ...
// is added while that name is taken.
QString DamagedFileName(const QString& file, const QDateTime& when);

// Moves a damaged file aside. Returns the new name, or empty with error set.
QString MoveDamagedFileAside(const QString& file, const QDateTime& when, QString* error);

// Reloads one tab's autosave file: when ticked and the file exists, load(file) reads it into the
// grid and returns an error text (empty = loaded); an exception from load counts as an error.
AutosaveReload ReloadAutosaveFile(bool ticked, const QString& file,
                                  const std::function<QString(const QString&)>& load,
                                  const QDateTime& when = QDateTime::currentDateTime());

// The warning for the user about a file moved aside (or left in place) after a failed load.
QString DamagedAutosaveMessage(const QString& file, const AutosaveReload& reload);
