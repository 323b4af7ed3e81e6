/*
 * Writes files through QSaveFile, which writes a temporary file and renames it over the target
 * only on commit(). Both write overloads report the first failing step (open, write or commit) as
 * a text naming the path. writeInBackground runs the second overload on a thread-pool thread and
 * waits for it in a local event loop.
 */
#include "platform/core/SaveFile.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QtConcurrent>

QString SaveFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    // A short write counts as failure. The error text is taken before cancelWriting, which leaves
    // the target file as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString SaveFile::write(const QString& path, const std::function<bool(QIODevice&)>& writeTo)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (!writeTo(file)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString SaveFile::writeInBackground(const QString& path, const std::function<bool(QIODevice&)>& writeTo)
{
    QFutureWatcher<QString> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
    // Capturing path and writeTo by reference relies on this function not returning before the
    // task has finished, which the wait below ensures.
    watcher.setFuture(QtConcurrent::run([&path, &writeTo] { return write(path, writeTo); }));
    // When the task has already finished, the loop is not entered.
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}
