#pragma once

#include <QString>
#include <QStringList>

// The keyword generator's side of the marketplace's suggestion service: the queries made of the
// seeds, the request address and the reading of the answer.

// Every query of a run, in request order. Each seed line is trimmed and lower-cased (blank lines
// give nothing) and combined with every suffix in order: a seed with "*" has each "*" replaced by
// the suffix, any other seed gets a blank and the suffix. With deep set, every query built so far
// is then extended once more by each suffix, directly (no blank), duplicates kept: a seed gives
// suffixes.size() queries, or suffixes.size() * (suffixes.size() + 1) with deep.
QStringList BuildKeywordQueries(const QStringList& seedLines, const QStringList& suffixes, bool deep);

// The category id of a run: empty for the name "All" (case counts), otherwise the text between the
// first ">" and the next "<" of the category line last chosen in the picker.
QString KeywordCategoryId(const QString& categoryName, const QString& selectedCatData);

// The suggestion request of one query on the marketplace's mobile site:
// <mobile>/api/search/auto-suggests/<query trimmed>?catId=<id>. The query and the id are
// percent-encoded (UTF-8), so a blank, "/", "?" or "#" of a seed stays inside its path segment.
QString SuggestAddress(const QString& query, const QString& categoryId);

// The keywords of an answer, in answer order: the string value after every "keyword": member name
// (any letter case), its escapes decoded, each no-break space made a blank. A member whose value
// is not a string, and an empty keyword, give nothing.
QStringList ParseSuggestedKeywords(const QString& answer);

// The answer is the service's suggestion list, empty or not ("suggestList" in any letter case),
// and not a refusal or a verification page.
bool IsSuggestionAnswer(const QString& answer);

// The status line of query index i (from 0) of count: Seed: "<query>" ( i+1 of count ).
QString KeywordQueryStatus(const QString& query, int index, int count);
