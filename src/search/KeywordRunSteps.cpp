/*
 * Wraps a KeywordRunReporter for one keyword run: begin clears the stop request and turns busy on,
 * the run reports status, progress and time-left hints through it, and the destructor sets the end
 * status, clears the hint, finishes the progress bar and turns busy off.
 */
#include "search/KeywordRunSteps.h"

#include "search/TimeEstimate.h"

KeywordRunSteps::KeywordRunSteps(RunControl& control, const KeywordRunReporter& reporter)
    : m_control(control), m_reporter(reporter)
{
    // Starts the fallback clock that now() reads when the reporter gives no nowMs.
    m_clock.start();
}

KeywordRunSteps::~KeywordRunSteps()
{
    status(m_endStatus);
    m_reporter.setHint(QString());
    m_reporter.finishProgress();
    m_reporter.setBusy(false);
}

void KeywordRunSteps::begin()
{
    m_control.clearStop();
    m_reporter.setBusy(true);
}

void KeywordRunSteps::progressStart(int maximum) const
{
    m_reporter.startProgress(maximum);
}

qint64 KeywordRunSteps::now() const
{
    return m_reporter.nowMs ? m_reporter.nowMs() : m_clock.elapsed();
}

void KeywordRunSteps::status(const QString& text) const
{
    m_reporter.setStatus(text);
}

void KeywordRunSteps::warning(const QString& text) const
{
    m_reporter.showWarning(text);
}

void KeywordRunSteps::processEvents() const
{
    m_reporter.processPendingEvents();
}

void KeywordRunSteps::estimate(TimeEstimate& estimate, qint64 elapsedMs, int remaining) const
{
    estimate.add(elapsedMs);
    m_reporter.setHint(TimeEstimate::text(estimate.secondsLeft(remaining)));
}

void KeywordRunSteps::progress(int value) const
{
    m_reporter.setProgress(value);
    processEvents();
}

QString KeywordRunSteps::autosave() const
{
    // An unset autosave callback counts as nothing to write.
    return m_reporter.autosave ? m_reporter.autosave() : QString();
}
