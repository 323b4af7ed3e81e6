#pragma once

#include <QHash>
#include <QObject>

#include <functional>
#include <list>
#include <memory>

template <typename T> class QFutureWatcher;

// Loads that fill a result grid without holding up the window: the reading runs on a worker
// thread and the rows are handed over on the window's thread. A grid (or what else a load holds,
// such as its tab's autosave switch) counts as loading from the first hold (or start) to the last
// release (or done step); while anything loads, runs are refused.
class TabLoads : public QObject {
    Q_OBJECT

public:
    explicit TabLoads(QObject* parent = nullptr);
    ~TabLoads() override; // waits for the workers still going; their done steps do not run

    // Runs work on a worker thread, then done on this object's thread; grid loads in between.
    void start(const QObject* grid, std::function<void()> work, std::function<void()> done);
    // Keeps grid loading across several steps (the files of one load).
    void hold(const QObject* grid);
    void release(const QObject* grid);

    bool loading(const QObject* grid) const { return m_holds.value(grid) > 0; }
    bool any() const { return !m_holds.isEmpty(); }

    // Runs on the worker before each work: a test holds the load there until it lets it go.
    static void setWorkerGate(std::function<void()> gate);

Q_SIGNALS:
    // A grid's last hold was released: its rows are in.
    void loaded(const QObject* grid);

private:
    QHash<const QObject*, int> m_holds;
    std::list<std::unique_ptr<QFutureWatcher<void>>> m_workers;
};
