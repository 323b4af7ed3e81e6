#pragma once

#include "search/KeywordRunReporter.h"

#include <QElapsedTimer>

class TimeEstimate;

// The steps the keyword runs share, over their reporter: the busy state, the status line, the
// estimate, the progress bar and the autosave. The end steps run when it goes out of scope, so
// they run on every way out of a run.
class KeywordRunSteps {
public:
    KeywordRunSteps(RunControl& control, const KeywordRunReporter& reporter);
    ~KeywordRunSteps();
    KeywordRunSteps(const KeywordRunSteps&) = delete;
    KeywordRunSteps& operator=(const KeywordRunSteps&) = delete;

    // The stop request cleared, busy on.
    void begin();
    // The progress bar shown at 0 of maximum.
    void progressStart(int maximum) const;
    qint64 now() const;
    void status(const QString& text) const;
    void warning(const QString& text) const;
    void processEvents() const;
    // Adds the duration of one request and shows the time left for `remaining` more.
    void estimate(TimeEstimate& estimate, qint64 elapsedMs, int remaining) const;
    // The progress bar at value, then pending events.
    void progress(int value) const;
    // "" when written or when there is nothing to write.
    QString autosave() const;
    // What the status line says once the run has ended ("Done" unless set).
    void setEndStatus(const QString& text) { m_endStatus = text; }

private:
    RunControl& m_control;
    const KeywordRunReporter& m_reporter;
    QElapsedTimer m_clock;
    QString m_endStatus = QStringLiteral("Done");
};
