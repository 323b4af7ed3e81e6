/*
 * Builds the request that asks the mobile search service for the results of one keyword, and reads
 * the total result count out of its answer. BuildResultCountRequest assembles the address, host,
 * referer and a JSON body; JsonQuoted escapes each text placed inside that body, including the
 * search parameters, which travel as JSON text nested inside a string. ParseTotalResults reads the
 * "totalresults" value back, and ExtractingResultsText gives the status line shown in the
 * meantime.
 */
#include "search/ResultCountRequest.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"

QString WholesaleKeyword(const QString& keyword)
{
    // Splits on single spaces, so "red shoes" gives "red+shoes".
    QStringList words = keyword.split(QLatin1Char(' '));
    for (QString& word : words)
        word = MyURLEncode(word);
    return words.join(QLatin1Char('+'));
}

QString JsonQuoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

ResultCountRequest BuildResultCountRequest(const QString& keyword)
{
    const QString origin = Hosts::value(Hosts::Mobile);
    // The keyword goes into the path untrimmed; only the q parameter below trims it.
    const QString wholesale = origin + QStringLiteral("/wholesale/") + WholesaleKeyword(keyword);

    // The search parameters travel as the text of a JSON object inside a string member.
    const QString params =
        QStringLiteral("{\"pageId\":\"\",\"clientType\":\"msite\",\"searchBizScene\":\"mainSearch\","
                       "\"abBucket\":\"unifiedRapidFilter,plus\",\"page\":1,\"pageSize\":10,"
                       "\"refine_conf\":0,\"osf\":\"direct\",\"pst\":\"109653\",\"q\":") +
        JsonQuoted(TrimLowAscii(keyword)) + QStringLiteral(",\"spell_checked\":\"true\"}");

    ResultCountRequest request;
    request.address = origin + QStringLiteral("/fn/search-msite/index");
    request.host = origin;
    request.referer = wholesale + QStringLiteral(".html?osf=direct&spm=a2g0n.home.header.0&mdida=y");
    // The params text is quoted a second time here, so its own quotes arrive escaped inside the
    // body string.
    request.body = QStringLiteral("{\"pageVersion\":\"\",\"target\":\"root\",\"data\":{\"appId\":\"18539\","
                                  "\"isFirstOpen\":false,\"sk_reffer\":") +
                   JsonQuoted(wholesale + QStringLiteral(".html?aff_short_key=&src=")) +
                   QStringLiteral(",\"realReffer\":\"\",\"params\":") + JsonQuoted(params) +
                   QStringLiteral("},\"eventName\":\"onChange\",\"dependency\":[]}");
    return request;
}

QString ParseTotalResults(const QString& answer)
{
    static const QString kMarker = QStringLiteral("\"totalresults\":");
    QString rest = answer;
    // The marker is found in a lowercased copy so that any capitalisation of the key matches; that
    // position is then applied to the original text.
    const qsizetype marker = LowerAscii(rest).indexOf(kMarker);
    if (marker < 0)
        return QString();
    rest.remove(0, marker + kMarker.size());
    // A total that is the answer's last value has no "," after it: it ends at the "}" of its
    // object. With neither after it the answer was cut off inside the value, whose digits may be
    // only its first ones.
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    QString value = TrimLowAscii(comma < 0 ? rest : rest.left(comma));
    const qsizetype brace = value.indexOf(QLatin1Char('}'));
    if (brace >= 0)
        value = TrimLowAscii(value.left(brace));
    else if (comma < 0)
        return QString();
    // Examples: "totalResults":1234,"x" and "totalResults":1234} both give "1234"; an answer
    // ending in "totalResults":12 gives "", because the value may be cut off; a value that is not
    // an integer also gives "".
    return TextToInteger(value) ? value : QString();
}

QString ExtractingResultsText(const QString& keyword)
{
    // The keyword follows the label after a run of 52 spaces.
    return QStringLiteral("extracting...") + QString(52, QLatin1Char(' ')) + keyword;
}
