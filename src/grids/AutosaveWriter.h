#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class GridModel;
class QTimer;
template <typename T> class QFutureWatcher;

// Keeps the tabs' autosave files up to date without holding up the window. A request takes a
// snapshot of the grid (every row, hidden ones too; cheap: the texts are shared) and a worker
// thread writes the file through a temporary file and a rename, so the file on disk is always a
// whole grid text file. Requests for a file are written at most once per interval: the newest one
// waits for the interval to pass, so a crash loses at most the rows of the last interval.
class AutosaveWriter : public QObject {
public:
    explicit AutosaveWriter(int intervalMs = 2000, QObject* parent = nullptr);
    ~AutosaveWriter() override;

    // Writes the grid to file soon. Returns the error of the last finished write of that file,
    // empty when it was written.
    QString request(GridModel& grid, const QString& file);
    // How flush waits for the writer: processing the window's events (a run's end), or blocked
    // (the program is closing and nothing else may happen in between).
    enum class Wait { KeepEvents, Blocking };
    // Writes every waiting request now and waits for the writes in flight. Returns the first
    // error, empty when every file was written.
    QString flush(Wait wait = Wait::KeepEvents);
    // Drops a waiting request for file (its grid was emptied and the file deleted).
    void cancel(const QString& file);

    void setInterval(int intervalMs) { m_intervalMs = intervalMs; }
    // Writes started so far (for tests and benchmarks).
    int writesStarted() const { return m_writesStarted; }

private:
    struct Target {
        QPointer<GridModel> grid;
        bool pending = false;
        bool writable = false; // a write or an opening of the file went through
        QElapsedTimer sinceStart;
        QString lastError;
        std::unique_ptr<QFutureWatcher<QString>> watcher;
        QTimer* timer = nullptr;
    };
    Target& target(const QString& file);
    void pump(const QString& file);
    void start(const QString& file, Target& t);
    void finished(const QString& file);
    bool inFlight(const Target& t) const;
    void awaitWrite(Target& t, Wait wait);

    int m_intervalMs;
    int m_writesStarted = 0;
    std::map<QString, Target> m_targets;
};
