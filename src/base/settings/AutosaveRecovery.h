#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Reloading a tab's autosave file at start-up. A file that does not load is never deleted: it is
// renamed aside (".damaged-" and the date), so the user keeps their rows and can send or repair it.

struct AutosaveReload {
    enum class Result {
        NotTicked,  // the tab's switch is off: nothing read
        NoFile,     // the switch is on but there is no file: nothing read, the switch stays on
        Loaded,     // the file is in the grid
        Incomplete, // the file was cut off: its rows are in the grid as far as they go, and a copy
                    // of the file as found was kept aside; the switch stays on
        Damaged,    // the load failed: the file was moved aside (or could not be), the switch goes off
    };
    Result result = Result::NotTicked;
    QString error;     // why the load failed
    QString movedTo;   // where the damaged file (or the copy of a cut-off one) now is; empty when
                       // it could not be moved or copied
    QString moveError; // why it could not be moved or copied
};

// The name a damaged file is moved to: file + ".damaged-" + the date and time; a "-2", "-3" ...
// is added while that name is taken.
QString DamagedFileName(const QString& file, const QDateTime& when);

// Moves a damaged file aside. Returns the new name, or empty with error set.
QString MoveDamagedFileAside(const QString& file, const QDateTime& when, QString* error);

// Copies a cut-off file aside under the same kind of name. Returns the new name, or empty with
// error set.
QString CopyIncompleteFileAside(const QString& file, const QDateTime& when, QString* error);

// Reloads one tab's autosave file: when ticked and the file exists, load(file, &incomplete) reads
// it into the grid and returns an error text (empty = loaded), setting incomplete for a file that
// was cut off; an exception from load counts as an error. The same serves the other files the
// program reloads at start-up (the favorite groups).
using KeptFileLoad = std::function<QString(const QString& file, bool* incomplete)>;
AutosaveReload ReloadAutosaveFile(bool ticked, const QString& file, const KeptFileLoad& load,
                                  const QDateTime& when = QDateTime::currentDateTime());
AutosaveReload ReloadAutosaveFile(bool ticked, const QString& file,
                                  const std::function<QString(const QString&)>& load,
                                  const QDateTime& when = QDateTime::currentDateTime());

// The warning for the user about a file moved aside (or left in place) after a failed load.
QString DamagedAutosaveMessage(const QString& file, const AutosaveReload& reload);
// The warning about a cut-off file (Result::Incomplete); what names it ("autosave file",
// "favorite groups file").
QString IncompleteFileMessage(const QString& what, const QString& file, const AutosaveReload& reload);
// The same for a file the user opened, which stays as it is: one cut off, or whose row count
// names rows it does not hold.
QString IncompleteLoadMessage(const QString& what, const QString& file);
