/*
 * Builds the suggestion queries of a keyword run, the category id and the request address of each
 * query, and reads the keywords of the service's JSON answers. The answer is not parsed as a whole
 * document: it is scanned for the "keyword" member name, and only the string after each one is
 * decoded.
 */
#include "search/KeywordSuggestions.h"

#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"

namespace {
const QChar kNoBreakSpace(0x00A0);

bool isBlank(QChar c)
{
    // Every control character and the space count as blank between the member name and its value.
    return c.unicode() <= 32;
}

// Reads the JSON string whose opening quote is at `at`; false when it never ends. `end` is left
// on the closing quote.
bool readJsonString(const QString& text, qsizetype at, QString* value, qsizetype* end)
{
    value->clear();
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            *end = i;
            return true;
        }
        // A backslash that is the last character is kept as it is; the loop then ends without a
        // closing quote, so the string counts as unterminated.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            value->append(c);
            continue;
        }
        const QChar e = text.at(++i);
        switch (e.unicode()) {
        case 'b':
            value->append(QChar(0x08));
            break;
        case 'f':
            value->append(QChar(0x0C));
            break;
        case 'n':
            value->append(QLatin1Char('\n'));
            break;
        case 'r':
            value->append(QLatin1Char('\r'));
            break;
        case 't':
            value->append(QLatin1Char('\t'));
            break;
        case 'u': {
            bool ok = false;
            // Needs four hex digits with the fourth still inside the text; otherwise only the "u"
            // is kept and the digits after it are read as plain characters. A surrogate half is
            // appended as one unit, so two escaped halves still form one character.
            const ushort code = text.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok && i + 4 < text.size()) {
                value->append(QChar(code));
                i += 4;
            } else {
                value->append(e);
            }
            break;
        }
        default:
            value->append(e); // \" \\ \/ and anything unknown: the character itself
        }
    }
    return false;
}
} // namespace

QStringList BuildKeywordQueries(const QStringList& seedLines, const QStringList& suffixes, bool deep)
{
    QStringList queries;
    for (const QString& line : seedLines) {
        const QString seed = TrimLowAscii(line).toLower();
        if (seed.isEmpty())
            continue;
        // Example: seed "red * shoes" with suffix "x" gives "red x shoes"; seed "red" gives "red
        // x".
        const bool wildcard = seed.contains(QLatin1Char('*'));
        for (const QString& suffix : suffixes)
            queries.append(wildcard ? myReplace(seed, QStringLiteral("*"), suffix)
                                    : seed + QLatin1Char(' ') + suffix);
    }
    if (deep) {
        // Only the first-level queries are extended, so the appended ones are not extended again.
        // Example: seed "a" with suffixes x and y gives "a x", "a y", then "a xx", "a xy", "a yx",
        // "a yy".
        const qsizetype firstLevel = queries.size();
        queries.reserve(firstLevel * (suffixes.size() + 1));
        for (qsizetype i = 0; i < firstLevel; ++i)
            for (const QString& suffix : suffixes)
                queries.append(queries.at(i) + suffix);
    }
    return queries;
}

QString KeywordCategoryId(const QString& categoryName, const QString& selectedCatData)
{
    if (categoryName == QStringLiteral("All"))
        return {};
    // Example: "<option>123</option>" has its first ">" at 7 and the next "<" at 11, giving mid(8,
    // 3) = "123"; with no "<" after the ">", the rest of the text is the id.
    const qsizetype open = selectedCatData.indexOf(QLatin1Char('>'));
    if (open < 0)
        return {};
    const qsizetype close = selectedCatData.indexOf(QLatin1Char('<'), open + 1);
    return close < 0 ? selectedCatData.mid(open + 1) : selectedCatData.mid(open + 1, close - open - 1);
}

QString SuggestAddress(const QString& query, const QString& categoryId)
{
    return Hosts::value(Hosts::Mobile) + QStringLiteral("/api/search/auto-suggests/") +
           MyURLEncode(TrimLowAscii(query)) + QStringLiteral("?catId=") + MyURLEncode(categoryId);
}

QStringList ParseSuggestedKeywords(const QString& answer)
{
    static const QString kMarker = QStringLiteral("\"keyword\":");
    // A-Z only, so positions in the lowered copy hold in the answer.
    const QString lower = LowerAscii(answer);
    QStringList keywords;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = lower.indexOf(kMarker, from);
        if (found < 0)
            break;
        // Blanks may stand between the colon and the value.
        qsizetype at = found + kMarker.size();
        while (at < answer.size() && isBlank(answer.at(at)))
            ++at;
        if (at >= answer.size() || answer.at(at) != QLatin1Char('"')) {
            // The search resumes at the value itself, so the next marker may be found inside it.
            from = at; // null, a number, an object: no keyword here
            continue;
        }
        QString keyword;
        qsizetype end = 0;
        // An unterminated string ends the scan; the keywords found before it are kept.
        if (!readJsonString(answer, at, &keyword, &end))
            break;
        from = end + 1;
        keyword.replace(kNoBreakSpace, QLatin1Char(' '));
        if (!keyword.isEmpty())
            keywords.append(keyword);
    }
    return keywords;
}

bool IsSuggestionAnswer(const QString& answer)
{
    return answer.contains(QLatin1String("\"suggestlist\""), Qt::CaseInsensitive);
}

QString KeywordQueryStatus(const QString& query, int index, int count)
{
    // index counts from 0, hence the + 1 in the shown number.
    return QStringLiteral("Seed: \"") + query + QStringLiteral("\" ( ") + QString::number(index + 1) +
           QStringLiteral(" of ") + QString::number(count) + QStringLiteral(" )");
}
