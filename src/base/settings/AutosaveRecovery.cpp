/*
 * Decides the fate of a file the program reloads at start-up, and keeps it on disk in every
 * outcome. ReloadAutosaveFile runs the caller's loader and turns its error text, an exception or
 * the incomplete flag into a Result. It then moves a failed file aside or copies a cut-off one,
 * both under a name from DamagedFileName. The message functions turn the finished AutosaveReload
 * into text for the user.
 */
#include "base/settings/AutosaveRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

QString DamagedFileName(const QString& file, const QDateTime& when)
{
    const QString base =
        file + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = base;
    // Probes suffixes from 2 upward until a name is free: when the base name and base-2 both
    // exist, base-3 is returned. The check and the later rename or copy are separate steps.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

QString MoveDamagedFileAside(const QString& file, const QDateTime& when, QString* error)
{
    const QString target = DamagedFileName(file, when);
    QFile f(file);
    // A rename, not a copy: the original name is then free, so a later reload finds no file there.
    if (f.rename(target))
        return target;
    if (error)
        *error = f.errorString();
    return {};
}

QString CopyIncompleteFileAside(const QString& file, const QDateTime& when, QString* error)
{
    const QString target = DamagedFileName(file, when);
    QFile f(file);
    if (f.copy(target))
        return target;
    if (error)
        *error = f.errorString();
    return {};
}

AutosaveReload ReloadAutosaveFile(bool ticked, const QString& file,
                                  const std::function<QString(const QString&)>& load, const QDateTime& when)
{
    // Adapts a loader that cannot report a cut-off file. The incomplete flag stays false, so this
    // form never yields Incomplete.
    return ReloadAutosaveFile(
        ticked, file, [&load](const QString& f, bool*) { return load(f); }, when);
}

AutosaveReload ReloadAutosaveFile(bool ticked, const QString& file, const KeptFileLoad& load,
                                  const QDateTime& when)
{
    AutosaveReload r;
    if (!ticked)
        return r;
    if (!QFileInfo(file).isFile()) {
        r.result = AutosaveReload::Result::NoFile;
        return r;
    }
    bool incomplete = false;
    try {
        // The loader's return value is the error; empty text means the rows loaded.
        r.error = load(file, &incomplete);
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what());
        // An exception with an empty what() still needs non-empty text, or the empty error would
        // be read as a successful load.
        if (r.error.isEmpty())
            r.error = QStringLiteral("The file could not be read.");
    } catch (...) {
        r.error = QStringLiteral("The file could not be read.");
    }
    // Checked before Loaded, because a cut-off file loads without error. It is copied rather than
    // moved, so the file stays where it was.
    if (r.error.isEmpty() && incomplete) {
        r.result = AutosaveReload::Result::Incomplete;
        r.movedTo = CopyIncompleteFileAside(file, when, &r.moveError);
        return r;
    }
    if (r.error.isEmpty()) {
        r.result = AutosaveReload::Result::Loaded;
        return r;
    }
    r.result = AutosaveReload::Result::Damaged;
    // moveError is filled only when the rename fails; movedTo is then empty.
    r.movedTo = MoveDamagedFileAside(file, when, &r.moveError);
    return r;
}

QString DamagedAutosaveMessage(const QString& file, const AutosaveReload& reload)
{
    QString text = QStringLiteral("The autosave file %1 could not be loaded (%2).")
                       .arg(QDir::toNativeSeparators(file), reload.error);
    // The sentence follows movedTo, so moveError is read only when the move failed.
    if (!reload.movedTo.isEmpty())
        text += QStringLiteral(" It was kept as %1.").arg(QDir::toNativeSeparators(reload.movedTo));
    else
        text += QStringLiteral(" It was left in place (%1).").arg(reload.moveError);
    text += QStringLiteral(" Autosave is switched off for this tab.");
    return text;
}

QString IncompleteLoadMessage(const QString& what, const QString& file)
{
    return QStringLiteral("The %1 %2 was incomplete; its rows were loaded as far as they go.")
        .arg(what, QDir::toNativeSeparators(file));
}

QString IncompleteFileMessage(const QString& what, const QString& file, const AutosaveReload& reload)
{
    QString text = IncompleteLoadMessage(what, file);
    if (!reload.movedTo.isEmpty())
        text += QStringLiteral(" A copy of the file as it was is kept as %1.")
                    .arg(QDir::toNativeSeparators(reload.movedTo));
    else
        text += QStringLiteral(" No copy of it could be kept (%1).").arg(reload.moveError);
    return text;
}
