#include "search/KeywordRunSteps.h"

#include "base/Globals.h"
#include "search/TimeEstimate.h"

KeywordRunSteps::KeywordRunSteps(const KeywordRunReporter& reporter) : m_reporter(reporter)
{
    m_clock.start();
}

KeywordRunSteps::~KeywordRunSteps()
{
    status(QStringLiteral("Done"));
    if (m_reporter.estimate)
        m_reporter.estimate(QString());
    if (m_reporter.progressEnd)
        m_reporter.progressEnd();
    if (m_reporter.busy)
        m_reporter.busy(false);
}

void KeywordRunSteps::begin()
{
    myabort = 0;
    if (m_reporter.busy)
        m_reporter.busy(true);
}

void KeywordRunSteps::progressStart(int maximum) const
{
    if (m_reporter.progressStart)
        m_reporter.progressStart(maximum);
}

qint64 KeywordRunSteps::now() const
{
    return m_reporter.nowMs ? m_reporter.nowMs() : m_clock.elapsed();
}

void KeywordRunSteps::status(const QString& text) const
{
    if (m_reporter.status)
        m_reporter.status(text);
}

void KeywordRunSteps::warning(const QString& text) const
{
    if (m_reporter.warning)
        m_reporter.warning(text);
}

void KeywordRunSteps::processEvents() const
{
    if (m_reporter.processEvents)
        m_reporter.processEvents();
}

void KeywordRunSteps::estimate(TimeEstimate& estimate, qint64 elapsedMs, int remaining) const
{
    estimate.add(elapsedMs);
    if (m_reporter.estimate)
        m_reporter.estimate(TimeEstimate::text(estimate.secondsLeft(remaining)));
}

void KeywordRunSteps::progress(int value) const
{
    if (m_reporter.progress)
        m_reporter.progress(value);
    processEvents();
}

QString KeywordRunSteps::autosave() const
{
    return m_reporter.autosave ? m_reporter.autosave() : QString();
}
