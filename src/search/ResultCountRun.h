#pragma once

#include "search/KeywordRunReporter.h"

#include <functional>

class KeywordRows;
struct ResultCountRequest;

// The result-count run: for every data row of the keyword grid one request to the mobile search
// service, whose total goes into the row's Results cell with "," thousands separators. Checks
// the stop request before each row (the request under way finishes and its count is written); autosave,
// estimate and events after each row as in the generator.
class ResultCountRun {
public:
    // The service's answer; "" after a failure (which the fetch reports itself).
    using Post = std::function<QString(const ResultCountRequest& request)>;

    ResultCountRun(RunControl& control, KeywordRows& rows, Post post, KeywordRunReporter reporter);

    // An empty table gives the warning "The data table is empty" and the end steps only. Rows
    // deleted during the run are passed over; rows after an abort keep their Results text.
    KeywordRunOutcome run();

private:
    RunControl& m_control;
    KeywordRows& m_rows;
    Post m_post;
    KeywordRunReporter m_reporter;
};
