#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Where the keyword runs show their progress and what they ask of the window. Every member may be
// left empty: it is then skipped (nowMs: a monotonic clock, autosave: nothing to write).
struct KeywordRunReporter {
    std::function<void(bool on)> busy;                 // the tab's panels, Abort, indicator
    std::function<void(const QString& text)> status;   // StatusLabel2
    std::function<void(const QString& text)> estimate; // StatusLabel3
    std::function<void(int maximum)> progressStart;    // ProgressBar1 shown at 0
    std::function<void(int value)> progress;
    std::function<void()> progressEnd; // ProgressBar1 hidden
    std::function<void()> processEvents;
    std::function<void(const QString& text)> warning; // a warning box
    std::function<QString()> autosave;                // writes the autosave file; the error or ""
    std::function<qint64()> nowMs;
};

// How a run ended.
struct KeywordRunOutcome {
    int done = 0;        // queries or rows finished
    int rowsWritten = 0; // rows added, or Results cells written
    int failed = 0;      // requests that got no answer
    bool aborted = false;
    QString autosaveError; // the run stopped because the autosave file could not be written
};
