/*
 * Reads markup with plain text searches. Tags are matched in an A-Z lower-cased copy of the text,
 * and the offsets found are applied to the original, which works because lower-casing keeps every
 * position. matchingClose counts nesting for ParseITags and ParseCustom. The other routines strip
 * tags or decode numeric and named character references.
 */
#include "base/HtmlHelpers.h"

#include "base/NumberFormat.h"
#include "base/TextHelpers.h"

#include <array>

namespace {
// Nesting count over open and close marks in the lower-cased text, starting just after the first
// character of the opening at `start`. Returns the index of the last close mark counted, -1 when
// none was found.
qsizetype matchingClose(const QString& lower, qsizetype start, const QString& open, const QString& close)
{
    int depth = 1;
    qsizetype scan = start + 1;
    qsizetype lastClose = -1;
    // Each step looks for the next opening and the next close from scan. An opening that comes
    // first adds a level; otherwise a level is removed, even when no close is found at all, so the
    // loop always ends. Example: "<b>x<b>y</b></b>", start 0. At scan 1, o=4 and c=8, so depth
    // becomes 2. At scan 5, c=8, so depth becomes 1 and lastClose is 8. At scan 9, c=12, so depth
    // becomes 0 and the call returns 12.
    while (depth > 0) {
        const qsizetype o = lower.indexOf(open, scan);
        const qsizetype c = lower.indexOf(close, scan);
        if (o >= 0 && c >= 0 && o < c) {
            ++depth;
            scan = o + 1;
        } else {
            --depth;
            if (c >= 0) {
                lastClose = c;
                scan = c + 1;
            }
        }
    }
    return lastClose;
}

// A code of 0 means the entity is removed, not replaced.
struct Entity {
    const char* name;
    char16_t code;
};

// Applied in this order over the whole text.
constexpr std::array<Entity, 102> kEntities{{
    {"&quot;", u'\''}, {"&apos;", u'\''}, {"&rsquo;", u'\''}, {"&amp;", u'&'},   {"&lt;", u'<'},
    {"&gt;", u'>'},    {"&nbsp;", 0},     {"&iexcl;", 161},   {"&cent;", 162},   {"&pound;", 163},
    {"&curren;", 164}, {"&yen;", 165},    {"&brvbar;", 166},  {"&sect;", 167},   {"&uml;", 168},
    {"&copy;", 169},   {"&ordf;", 170},   {"&laquo;", 171},   {"&not;", 172},    {"&shy;", 173},
    {"&reg;", 174},    {"&macr;", 175},   {"&deg;", 176},     {"&plusmn;", 177}, {"&sup2;", 178},
    {"&sup3;", 179},   {"&acute;", 180},  {"&micro;", 181},   {"&para;", 182},   {"&middot;", 183},
    {"&cedil;", 184},  {"&sup1;", 185},   {"&ordm;", 186},    {"&raquo;", 187},  {"&frac14;", 188},
    {"&frac12;", 189}, {"&frac34;", 190}, {"&iquest;", 191},  {"&times;", 215},  {"&divide;", 247},
    {"&Agrave;", 192}, {"&Aacute;", 193}, {"&Acirc;", 194},   {"&Atilde;", 195}, {"&Auml;", 196},
    {"&Aring;", 197},  {"&AElig;", 198},  {"&Ccedil;", 199},  {"&Egrave;", 200}, {"&Eacute;", 201},
    {"&Ecirc;", 202},  {"&Euml;", 203},   {"&Igrave;", 204},  {"&Iacute;", 205}, {"&Icirc;", 206},
    {"&Iuml;", 207},   {"&ETH;", 208},    {"&Ntilde;", 209},  {"&Ograve;", 210}, {"&Oacute;", 211},
    {"&Ocirc;", 212},  {"&Otilde;", 213}, {"&Ouml;", 214},    {"&Oslash;", 216}, {"&Ugrave;", 217},
    {"&Uacute;", 218}, {"&Ucirc;", 219},  {"&Uuml;", 220},    {"&Yacute;", 221}, {"&THORN;", 222},
    {"&szlig;", 223},  {"&agrave;", 224}, {"&aacute;", 225},  {"&acirc;", 226},  {"&atilde;", 227},
    {"&auml;", 228},   {"&aring;", 229},  {"&aelig;", 230},   {"&ccedil;", 231}, {"&egrave;", 232},
    {"&eacute;", 233}, {"&ecirc;", 234},  {"&euml;", 235},    {"&igrave;", 236}, {"&iacute;", 237},
    {"&icirc;", 238},  {"&iuml;", 239},   {"&eth;", 240},     {"&ntilde;", 241}, {"&ograve;", 242},
    {"&oacute;", 243}, {"&ocirc;", 244},  {"&otilde;", 245},  {"&ouml;", 246},   {"&oslash;", 248},
    {"&ugrave;", 249}, {"&uacute;", 250}, {"&ucirc;", 251},   {"&uuml;", 252},   {"&yacute;", 253},
    {"&thorn;", 254},  {"&yuml;", 255},
}};
} // namespace

// For "<b>x<b>y</b></b>" and tag "b": start is 0 and lastClose is 12. mid(1, 15) plus "<" rebuilds
// the whole element. Removing through the first ">" leaves "x<b>y</b></b>", and the cut at the
// last "</" drops the final close tag, which leaves "x<b>y</b>".
QString ParseITags(const QString& text, const QString& tag)
{
    const QString lower = LowerAscii(text);
    const QString open = QLatin1Char('<') + tag;
    const QString close = QStringLiteral("</") + tag;
    const qsizetype start = lower.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype lastClose = matchingClose(lower, start, open, close);
    if (lastClose < 0)
        return QString();

    // From the tag name through "</" + name + ">", with the "<" put back in front.
    QString element = QLatin1Char('<') + text.mid(start + 1, lastClose + 2 + tag.size() - start);
    element.remove(0, element.indexOf(QLatin1Char('>')) + 1);
    const int cut = LastPos(QStringLiteral("</"), element);
    return TrimLowAscii(element.left(cut > 0 ? cut - 1 : 0));
}

// An empty start mark returns the whole text and an empty end mark returns "". The result begins
// one character after the start of the start mark, so for "<td" it begins with "td". For example,
// "[a]b]" with "[" and "]" gives "a".
QString ParseCustom(const QString& text, const QString& startMark, const QString& endMark)
{
    const QString lower = LowerAscii(text);
    const QString open = LowerAscii(startMark);
    const QString close = LowerAscii(endMark);
    const qsizetype start = open.isEmpty() ? -1 : lower.indexOf(open);
    if (start < 0)
        return text;
    if (close.isEmpty())
        return QString();
    const qsizetype end = matchingClose(lower, start, open, close);
    if (end < 0)
        return QString();
    return text.mid(start + 1, end - start - 1);
}

// Each round drops everything through the next ">" and appends the text before the next "<", with
// no separator. Text after the last ">" that has no "<" behind it is dropped. For "<a
// href='x'>123</a>" the first round keeps "123"; the next round empties rest.
QString ParseOutData(const QString& text)
{
    QString rest = MyTrim(text);
    if (!rest.contains(QLatin1Char('>')))
        return rest;
    QString result;
    while (rest.contains(QLatin1Char('>'))) {
        rest.remove(0, rest.indexOf(QLatin1Char('>')) + 1);
        const qsizetype lt = rest.indexOf(QLatin1Char('<'));
        if (lt >= 0)
            result += MyTrim(rest.left(lt));
    }
    return result;
}

// Each round removes the span from the first "<" to the first ">", at least two characters, so
// size+2 rounds are enough. When no ">" remains, gt is -1, which is below lt, and the loop stops
// with the rest kept as it is.
QString StripHTML(const QString& text)
{
    QString s = text;
    const qsizetype rounds = s.size() + 2;
    for (qsizetype round = 0; round < rounds && s.contains(QLatin1Char('<')); ++round) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'));
        const qsizetype gt = s.indexOf(QLatin1Char('>'));
        if (gt < lt)
            break;
        s.remove(lt, gt - lt + 1);
    }
    return s;
}

// Each round removes at least the opening mark, so the loop ends. The close tag is searched for in
// the original case, so only a lower-case close ends the content. A close with no ">" after it
// leaves rest starting right after "</name".
QString DeleteTag(const QString& text, const QString& tag, bool withContent)
{
    const QString name = LowerAscii(TrimLowAscii(tag));
    const QString open = QLatin1Char('<') + name;
    const QString close = QStringLiteral("</") + name;
    QString s = text;
    for (;;) {
        const qsizetype at = LowerAscii(s).indexOf(open);
        if (at < 0)
            break;
        const QString kept = s.left(at);
        QString rest = s.mid(at);
        const qsizetype gt = rest.indexOf(QLatin1Char('>'));
        // A start tag that never ends takes the rest of the text with it.
        rest = gt < 0 ? QString() : rest.mid(gt + 1);
        if (withContent) {
            const qsizetype c = rest.indexOf(close);
            if (c >= 0) {
                const qsizetype cgt = rest.indexOf(QLatin1Char('>'), c + close.size());
                rest = cgt < 0 ? rest.mid(c + close.size()) : rest.mid(cgt + 1);
            }
        }
        s = kept + rest;
    }
    // Lower-case close tags of the name that are still present are removed.
    const QString closeTag = close + QLatin1Char('>');
    if (s.contains(closeTag))
        s = myReplace(s, closeTag, QString());
    return s;
}

// Each round decodes the first "&#" and shortens the text, because the "&#" alone is two
// characters and is replaced by at most one. With no ";" the number stays empty and rest keeps
// everything after "&#". A decoded "&" placed before "#" is decoded again in a later round. The
// low 16 bits of 0x1F600 give 0xF600.
QString ReplaceHTMLCodes(const QString& text)
{
    QString s = text;
    for (;;) {
        const qsizetype at = s.indexOf(QLatin1String("&#"));
        if (at < 0)
            break;
        const QString before = s.left(at);
        QString rest = s.mid(at + 2);
        QString number;
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        if (semi >= 0) {
            number = rest.left(semi);
            rest = rest.mid(semi + 1);
        }
        qint64 code = 0;
        QString decoded;
        if (TextToInteger(number, &code))
            decoded = QChar(char16_t(quint64(code) & 0xFFFF));
        s = before + decoded + rest;
    }
    return s;
}

// Numeric references are decoded before named entities.
QString ReplaceHTMLHex2(const QString& text)
{
    return ConvertHMTLSymbolsToText(ReplaceHTMLCodes(TrimLowAscii(text)));
}

QString ConvertHMTLSymbolsToText(const QString& text)
{
    QString s = text;
    // The table order matters: "&amp;" is decoded before "&lt;", so "&amp;lt;" becomes "&lt;" and
    // then "<".
    for (const Entity& e : kEntities) {
        const QString name = QLatin1String(e.name);
        const QString replacement = e.code ? QString(QChar(e.code)) : QString();
        s.replace(name, replacement, Qt::CaseSensitive);
    }
    return s;
}
