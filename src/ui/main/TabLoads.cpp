/*
 * Tracks which grids are loading through a hold count per grid, and keeps the global rows-loading
 * flag in step with it. start takes a hold and runs work on a pool thread. When the watcher
 * reports finished on this object's thread, it runs done, drops the watcher and releases the hold.
 * The last release of a grid emits loaded.
 */
#include "ui/main/TabLoads.h"

#include "ui/main/RunState.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {
// One gate for every instance, set by setWorkerGate.
std::function<void()>& workerGate()
{
    static std::function<void()> gate;
    return gate;
}
} // namespace

TabLoads::TabLoads(QObject* parent) : QObject(parent) {}

TabLoads::~TabLoads()
{
    // Disconnecting after the wait keeps the finished handlers, and so the done steps, from
    // running on an object being destroyed.
    for (const auto& watcher : m_workers) {
        watcher->waitForFinished();
        watcher->disconnect(this);
    }
    // Those releases will never come, so the global flag is cleared here.
    if (any())
        SetRowsLoading(false);
}

void TabLoads::setWorkerGate(std::function<void()> gate)
{
    workerGate() = std::move(gate);
}

void TabLoads::hold(const QObject* grid)
{
    ++m_holds[grid];
    SetRowsLoading(true);
}

void TabLoads::release(const QObject* grid)
{
    const auto it = m_holds.find(grid);
    if (it == m_holds.end())
        return;
    // Two holds followed by one release leave the count at 1, and the grid still counts as
    // loading.
    if (--it.value() > 0)
        return;
    m_holds.erase(it);
    SetRowsLoading(any());
    Q_EMIT loaded(grid);
}

void TabLoads::start(const QObject* grid, std::function<void()> work, std::function<void()> done)
{
    hold(grid);
    m_workers.push_back(std::make_unique<QFutureWatcher<void>>());
    QFutureWatcher<void>* watcher = m_workers.back().get();
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, grid, done = std::move(done)] {
        done();
        // The watcher is still sending this signal: it goes once control is back in the event loop.
        for (auto it = m_workers.begin(); it != m_workers.end(); ++it) {
            if (it->get() == watcher) {
                it->release()->deleteLater();
                m_workers.erase(it);
                break;
            }
        }
        release(grid);
    });
    // Copied now, so a gate set later does not reach work already started.
    const std::function<void()> gate = workerGate();
    watcher->setFuture(QtConcurrent::run([gate, work = std::move(work)] {
        if (gate)
            gate();
        work();
    }));
}
