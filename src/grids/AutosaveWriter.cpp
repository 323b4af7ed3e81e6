#include "grids/AutosaveWriter.h"

#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QTimer>
#include <QtConcurrent>

AutosaveWriter::AutosaveWriter(int intervalMs, QObject* parent) : QObject(parent), m_intervalMs(intervalMs) {}

AutosaveWriter::~AutosaveWriter()
{
    for (auto& [file, t] : m_targets)
        if (t.watcher)
            t.watcher->waitForFinished();
}

AutosaveWriter::Target& AutosaveWriter::target(const QString& file)
{
    auto it = m_targets.find(file);
    if (it != m_targets.end())
        return it->second;
    Target& t = m_targets[file];
    t.watcher = std::make_unique<QFutureWatcher<QString>>();
    connect(t.watcher.get(), &QFutureWatcher<QString>::finished, this, [this, file] { finished(file); });
    t.timer = new QTimer(this);
    t.timer->setSingleShot(true);
    connect(t.timer, &QTimer::timeout, this, [this, file] { pump(file); });
    return t;
}

bool AutosaveWriter::inFlight(const Target& t) const
{
    return t.watcher && t.watcher->isRunning();
}

QString AutosaveWriter::request(GridModel& grid, const QString& file)
{
    Target& t = target(file);
    // Until a write went through, a file that cannot be written at all is told at once (a missing
    // folder, no right to write): opening its temporary file is cheap.
    if (!t.writable) {
        QSaveFile probe(file);
        if (!probe.open(QIODevice::WriteOnly))
            return QStringLiteral("Cannot write %1: %2").arg(file, probe.errorString());
        probe.cancelWriting();
        t.writable = true;
    }
    t.grid = &grid;
    t.pending = true;
    pump(file);
    return t.lastError;
}

void AutosaveWriter::pump(const QString& file)
{
    Target& t = target(file);
    if (!t.pending || inFlight(t) || !t.grid)
        return;
    const qint64 waited = t.sinceStart.isValid() ? t.sinceStart.elapsed() : m_intervalMs;
    if (waited >= m_intervalMs) {
        start(file, t);
        return;
    }
    if (!t.timer->isActive())
        t.timer->start(int(m_intervalMs - waited));
}

void AutosaveWriter::start(const QString& file, Target& t)
{
    t.pending = false;
    t.sinceStart.restart();
    ++m_writesStarted;
    GridSnapshot snap = t.grid->snapshot(true);
    t.watcher->setFuture(
        QtConcurrent::run([file, snap = std::move(snap)] { return GridTextFile::saveToFile(snap, file); }));
}

void AutosaveWriter::finished(const QString& file)
{
    Target& t = target(file);
    if (t.watcher->future().isValid() && t.watcher->future().resultCount() > 0)
        t.lastError = t.watcher->result();
    if (!t.lastError.isEmpty())
        t.writable = false;
    pump(file);
}

void AutosaveWriter::awaitWrite(Target& t, Wait wait)
{
    if (!inFlight(t))
        return;
    if (wait == Wait::Blocking) {
        t.watcher->waitForFinished();
        t.lastError = t.watcher->result();
        return;
    }
    // finished() was connected first, so it has noted the result when the loop ends.
    QEventLoop loop;
    connect(t.watcher.get(), &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

QString AutosaveWriter::flush(Wait wait)
{
    QString first;
    for (auto& [file, t] : m_targets) {
        // The write in flight goes first; a request newer than it is written after it, on the
        // worker as well, so the window keeps painting while the files are written.
        while (inFlight(t) || (t.pending && t.grid)) {
            if (!inFlight(t)) {
                t.timer->stop();
                start(file, t);
            }
            awaitWrite(t, wait);
        }
        t.writable = t.lastError.isEmpty();
        if (first.isEmpty())
            first = t.lastError;
    }
    return first;
}

void AutosaveWriter::cancel(const QString& file)
{
    auto it = m_targets.find(file);
    if (it == m_targets.end())
        return;
    Target& t = it->second;
    t.pending = false;
    t.timer->stop();
    if (inFlight(t))
        t.watcher->waitForFinished();
}
