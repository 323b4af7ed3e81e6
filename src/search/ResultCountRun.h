#pragma once

#include "search/KeywordRunReporter.h"

#include <functional>

class KeywordRows;
struct ResultCountRequest;

// The result-count run: for every data row of the keyword grid one request to the mobile search
// service, whose total goes into the row's Results cell with "," thousands separators. Checks
// the stop request before each row and again before its request (the request under way finishes
// and its count is written); autosave, estimate and events after each row as in the generator.
//
// A request that gets no answer, or an answer without a count, leaves no figure: its Results cell reads
// "not-extracted", and the run's end status says how many of the lookups failed and why the first one did.
class ResultCountRun {
public:
    // The service's answer; "" after a failure, with why it failed in error.
    using Post = std::function<QString(const ResultCountRequest& request, QString& error)>;

    ResultCountRun(RunControl& control, KeywordRows& rows, Post post, KeywordRunReporter reporter);

    // An empty table gives the warning "The data table is empty" and the end steps only. Rows
    // deleted during the run are passed over; rows after an abort keep their Results text.
    KeywordRunOutcome run();

    // The end status of a run whose lookups failed: "<failed> of <total> result count lookups
    // failed (<why>)".
    static QString failedCountsMessage(int failed, int total, const QString& why);

private:
    RunControl& m_control;
    KeywordRows& m_rows;
    Post m_post;
    KeywordRunReporter m_reporter;
};
