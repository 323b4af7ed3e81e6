/*
 * Runs the result-count lookup over the keyword grid's data rows. For each row whose keyword can
 * be read, it shows a working text in the Results cell, posts one request built from the keyword,
 * and writes either the parsed total with thousands separators or the not-extracted text.
 * KeywordRunSteps provides the shared run steps (begin, status, event pumping, autosave, estimate,
 * progress), and the RunControl stop flag is checked between them. Failures are counted and the
 * first reason is kept, so the end status can report them.
 */
#include "search/ResultCountRun.h"

#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "search/KeywordRows.h"
#include "search/KeywordRunSteps.h"
#include "search/ResultCountRequest.h"
#include "search/TimeEstimate.h"

ResultCountRun::ResultCountRun(RunControl& control, KeywordRows& rows, Post post, KeywordRunReporter reporter)
    : m_control(control), m_rows(rows), m_post(std::move(post)), m_reporter(std::move(reporter))
{
}

QString ResultCountRun::failedCountsMessage(int failed, int total, const QString& why)
{
    return QStringLiteral("%1 of %2 result count lookups failed (%3)").arg(failed).arg(total).arg(why);
}

// A row whose keyword keywordOf cannot give (for example a deleted row) gets no request, yet it
// still counts in done and still passes through autosave and progress.
KeywordRunOutcome ResultCountRun::run()
{
    KeywordRunSteps steps(m_control, m_reporter);
    KeywordRunOutcome outcome;
    if (m_rows.isEmptyTable()) {
        steps.warning(QStringLiteral("The data table is empty"));
        return outcome;
    }
    steps.begin();
    m_rows.clearFiltersIfActive();

    // The stable row ids are read once before the loop, so a sort or filter during the run does
    // not shift which row each step handles.
    const QList<quint64> rowIds = m_rows.dataRowIds();
    const int count = int(rowIds.size());
    steps.progressStart(count);

    TimeEstimate estimate;
    int asked = 0;
    QString firstError;
    for (int i = 1; i <= count; ++i) {
        // The clock starts before the stop check, so the time passed to the estimate covers the
        // whole step of this row.
        const qint64 start = steps.now();
        if (m_control.stopRequested()) {
            outcome.aborted = true;
            break;
        }
        const quint64 rowId = rowIds.at(i - 1);
        QString keyword;
        if (m_rows.keywordOf(rowId, &keyword)) {
            // The previous text is kept so a stop that arrives while events run can put it back.
            const QString before = m_rows.resultsOf(rowId);
            m_rows.setResults(rowId, ExtractingResultsText(keyword));
            steps.status(QStringLiteral("Processing ") + QString::number(i) + QStringLiteral(" of ") +
                         QString::number(count));
            steps.processEvents();
            // A stop asked while events ran sends nothing more; the row keeps what it held.
            if (m_control.stopRequested()) {
                m_rows.setResults(rowId, before);
                outcome.aborted = true;
                break;
            }

            QString error;
            // With no post function set, both answer and error stay empty, so the row fails as "no
            // answer from the mobile search service".
            const QString answer = m_post ? m_post(BuildResultCountRequest(keyword), error) : QString();
            // asked counts each row that reached the request, and it becomes the total in the end
            // message.
            ++asked;
            // A reported error discards the answer, even when the answer holds text.
            const QString total = error.isEmpty() ? ParseTotalResults(answer) : QString();
            if (total.isEmpty()) {
                // No answer, or one without a count (a refusal, a verification page), is no
                // count: a "0" here would read as a real one.
                ++outcome.failed;
                // Only the first reason is kept. For example, three failures out of ten requests
                // end as "3 of 10 result count lookups failed (<first reason>)".
                if (firstError.isEmpty())
                    firstError = !error.isEmpty() ? error
                                 : answer.isEmpty()
                                     ? QStringLiteral("no answer from the mobile search service")
                                     : QStringLiteral("the answer held no result count");
                m_rows.setResults(rowId, notExtractedText);
            } else {
                m_rows.setResults(rowId, InsertNumberCommas(total));
            }
            // rowsWritten counts failed rows too, because their cell now holds the not-extracted
            // text.
            ++outcome.rowsWritten;
        }
        ++outcome.done;

        // A failed autosave ends the run after this row and keeps the error in the outcome.
        outcome.autosaveError = steps.autosave();
        if (!outcome.autosaveError.isEmpty())
            break;
        // The estimate gets this row's duration and count - i rows still to go.
        steps.estimate(estimate, steps.now() - start, count - i);
        steps.progress(i);
    }
    // The failure status is set only when a lookup failed, so a clean or aborted run keeps its
    // usual end status.
    if (outcome.failed > 0)
        steps.setEndStatus(failedCountsMessage(outcome.failed, asked, firstError));
    return outcome;
}
