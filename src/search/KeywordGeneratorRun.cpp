#include "search/KeywordGeneratorRun.h"

#include "search/KeywordRows.h"
#include "search/KeywordRunSteps.h"
#include "search/KeywordSuggestions.h"
#include "search/TimeEstimate.h"

KeywordGeneratorRun::KeywordGeneratorRun(RunControl& control, KeywordRows& rows, Fetch fetch,
                                         KeywordRunReporter reporter)
    : m_control(control), m_rows(rows), m_fetch(std::move(fetch)), m_reporter(std::move(reporter))
{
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
    for (int i = 0; i < count; ++i) {
        const qint64 start = steps.now();
        if (m_control.stopRequested()) {
            outcome.aborted = true;
            break;
        }
        const QString& query = queries.at(i);
        steps.status(KeywordQueryStatus(query, i, count));

        const QString answer = m_fetch ? m_fetch(SuggestAddress(query, categoryId)) : QString();
        int rank = 1;
        const QStringList keywords = ParseSuggestedKeywords(answer);
        for (const QString& keyword : keywords) {
            if (m_rows.holdsKeyword(keyword))
                continue;
            m_rows.addKeywordRow(rank, categoryName, query, keyword);
            ++rank;
            ++outcome.rowsWritten;
        }
        ++outcome.done;

        outcome.autosaveError = steps.autosave();
        if (!outcome.autosaveError.isEmpty())
            break;
        steps.estimate(estimate, steps.now() - start, count - (i + 1));
        steps.progress(i + 1);
    }
    return outcome;
}
