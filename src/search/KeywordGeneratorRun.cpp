/*
 * Runs the keyword generator over a list of queries, one suggestion request per query. Each
 * answer's new keywords are written through KeywordRows, and KeywordRunSteps carries the status,
 * progress, time estimate and autosave. Failed lookups are counted and reported once at the end,
 * together with the first reason seen.
 */
#include "search/KeywordGeneratorRun.h"

#include "search/KeywordRows.h"
#include "search/KeywordRunSteps.h"
#include "search/KeywordSuggestions.h"
#include "search/TimeEstimate.h"

KeywordGeneratorRun::KeywordGeneratorRun(RunControl& control, KeywordRows& rows, Fetch fetch,
                                         KeywordRunReporter reporter)
    : m_control(control), m_rows(rows), m_reporter(std::move(reporter))
{
    // An empty fetch leaves m_fetch empty, so every query then gets "" and counts as a failed
    // lookup; the plain fetch is wrapped, leaving its error empty.
    if (fetch)
        m_fetch = [fetch = std::move(fetch)](const QString& address, QString&) { return fetch(address); };
}

KeywordGeneratorRun::KeywordGeneratorRun(RunControl& control, KeywordRows& rows, FetchWithError fetch,
                                         KeywordRunReporter reporter)
    : m_control(control), m_rows(rows), m_fetch(std::move(fetch)), m_reporter(std::move(reporter))
{
}

QString KeywordGeneratorRun::failedLookupsMessage(int failed, int total, const QString& why)
{
    return QStringLiteral(
               "%1 of %2 keyword lookups failed (%3). Their keywords are missing from the results.")
        .arg(failed)
        .arg(total)
        .arg(why);
}

KeywordRunOutcome KeywordGeneratorRun::run(const QStringList& queries, const QString& categoryName,
                                           const QString& categoryId)
{
    KeywordRunSteps steps(m_control, m_reporter);
    KeywordRunOutcome outcome;
    const int count = int(queries.size());
    steps.begin();
    steps.progressStart(count);

    TimeEstimate estimate;
    QString firstError;
    for (int i = 0; i < count; ++i) {
        const qint64 start = steps.now();
        if (m_control.stopRequested()) {
            outcome.aborted = true;
            break;
        }
        const QString& query = queries.at(i);
        steps.status(KeywordQueryStatus(query, i, count));

        QString error;
        const QString answer = m_fetch ? m_fetch(SuggestAddress(query, categoryId), error) : QString();
        const QStringList keywords = ParseSuggestedKeywords(answer);
        // An answer that is a suggestion list with no entries is a success with no rows; only an
        // empty answer, or one that is no suggestion answer, counts as failed.
        if (answer.isEmpty() || (keywords.isEmpty() && !IsSuggestionAnswer(answer))) {
            // A refusal or a verification page is a failed lookup, not a query without keywords.
            ++outcome.failed;
            // The reason kept is the fetch's own error when it gave one, and otherwise a text that
            // says whether the answer was empty or held no list.
            if (firstError.isEmpty())
                firstError = !error.isEmpty()   ? error
                             : answer.isEmpty() ? QStringLiteral("no answer from the suggestion service")
                                                : QStringLiteral("the answer held no suggestion list");
        }
        // Ranks count only the rows written for this query. With the suggestions a, b and c, where
        // b is already held, a gets rank 1 and c gets rank 2.
        int rank = 1;
        for (const QString& keyword : keywords) {
            if (m_rows.holdsKeyword(keyword))
                continue;
            m_rows.addKeywordRow(rank, categoryName, query, keyword);
            ++rank;
            ++outcome.rowsWritten;
        }
        // Failed queries count as done too, so the warning's total is the number of queries tried,
        // which after a stop is less than count.
        ++outcome.done;

        // A failed autosave ends the run after this query has been counted, and its estimate and
        // progress step are skipped.
        outcome.autosaveError = steps.autosave();
        if (!outcome.autosaveError.isEmpty())
            break;
        steps.estimate(estimate, steps.now() - start, count - (i + 1));
        steps.progress(i + 1);
    }
    // The warning comes after a stop or an autosave failure as well, whenever some lookup failed.
    if (outcome.failed > 0)
        steps.warning(failedLookupsMessage(outcome.failed, outcome.done, firstError));
    return outcome;
}
