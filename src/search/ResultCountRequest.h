#pragma once

#include <QString>

// One result-count request of the keyword grid: a POST to the marketplace's mobile search service
// asking for the first page of a keyword's results, and the reading of its total.

struct ResultCountRequest {
    QString address; // <mobile>/fn/search-msite/index
    QString host;    // the mobile site's origin
    QString referer; // <mobile>/wholesale/<keyword>.html?osf=direct&...
    QString body;    // compact JSON, sent as UTF-8
};

// The request for a keyword as it stands in its cell. In the wholesale addresses (referer and
// sk_reffer) the keyword's blanks become "+" and everything else outside A-Z a-z 0-9 - . _ is
// percent-encoded (UTF-8); in the body the texts are JSON strings, so a quote or backslash of a
// keyword cannot break the request. The search text q is the keyword trimmed.
ResultCountRequest BuildResultCountRequest(const QString& keyword);

// The keyword as it appears in a wholesale address: words percent-encoded, joined by "+".
QString WholesaleKeyword(const QString& keyword);

// A JSON string literal of the text, quotes included.
QString JsonQuoted(const QString& text);

// The total of an answer as the Results cell shows it before the thousands separators: the
// value after "totalResults": (any letter case), up to the next "," or "}", trimmed; "" when the
// answer has no such member or its value does not read as a 32-bit integer (a refusal, a
// verification page, an answer cut off): no count at all, not a count of 0.
QString ParseTotalResults(const QString& answer);

// The text a row's Results cell holds while its request runs: "extracting...", 52 blanks and the
// keyword (the blanks push the keyword out of sight).
QString ExtractingResultsText(const QString& keyword);
