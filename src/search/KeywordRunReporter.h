#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// What the keyword runs need of the window: where they show their progress, and the autosave and
// clock. Every member may be left empty: it is then skipped (nowMs: a monotonic clock, autosave:
// nothing to write).
struct KeywordRunReporter : RunReporter {
    std::function<QString()> autosave; // writes the autosave file; the error or ""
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
