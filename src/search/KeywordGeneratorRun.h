#pragma once

#include "search/KeywordRunReporter.h"

#include <QString>
#include <QStringList>

#include <functional>

class KeywordRows;

// The keyword generator's run: one suggestion request per query, in order, without pauses; every
// suggested keyword that the grid does not hold yet becomes a row. Checks the stop request before each
// query (the request under way finishes and its rows stay); after each query the grid is
// autosaved, the time left estimated and pending events processed.
class KeywordGeneratorRun {
public:
    // The suggestion service's answer to an address; "" on any failure.
    using Fetch = std::function<QString(const QString& address)>;
    // The same, telling why a request failed.
    using FetchWithError = std::function<QString(const QString& address, QString& error)>;

    KeywordGeneratorRun(RunControl& control, KeywordRows& rows, Fetch fetch, KeywordRunReporter reporter);
    KeywordGeneratorRun(RunControl& control, KeywordRows& rows, FetchWithError fetch,
                        KeywordRunReporter reporter);

    // The warning after a run whose lookups failed (failed of total; why: the first reason).
    static QString failedLookupsMessage(int failed, int total, const QString& why);

    // Runs the queries (BuildKeywordQueries) for the category; the end steps ("Done", the
    // estimate emptied, the progress hidden, busy off) run however the run ends. A failed
    // autosave ends the run after the query whose rows it could not save. Lookups that got no
    // answer are counted (outcome.failed) and, when there were any, one warning says how many
    // and why, so a run that got nothing never ends as a silent empty result.
    KeywordRunOutcome run(const QStringList& queries, const QString& categoryName, const QString& categoryId);

private:
    RunControl& m_control;
    KeywordRows& m_rows;
    FetchWithError m_fetch;
    KeywordRunReporter m_reporter;
};
