#pragma once

#include <QString>

// Markup routines for reading pages with plain text searches (no HTML parser).
// A tag's opening occurrence is "<" + name and its closing one "</" + name, found as text: the
// opening of "b" also matches "<br" and "<body". Searches lower-case A-Z only (see TextHelpers.h).

// The trimmed inner text of the first element of the tag, nested elements of the same tag
// included; "" when the tag does not occur or never closes.
QString ParseITags(const QString& text, const QString& tag);
// The text between the first start mark (after its first character) and its matching end mark,
// nesting counted; the whole text when the start mark does not occur; "" when no end mark follows.
QString ParseCustom(const QString& text, const QString& startMark, const QString& endMark);
// The visible texts of a small fragment: each text between ">" and the next "<" (or the next ">"
// when that comes first), cleaned with MyTrim and joined ("<a href='x'>123</a>" -> "123"); a ">"
// that no "<" follows gives nothing.
QString ParseOutData(const QString& text);
// The text with its "<...>" tags removed (stops at a ">" standing before the first "<").
QString StripHTML(const QString& text);
// The text without the tags of that name; with withContent also the content of each element up
// to its first closing tag written in lower case.
QString DeleteTag(const QString& text, const QString& tag, bool withContent);
// Numeric character references ("&#65;", "&#x41;") decoded to the low 16 bits of the number;
// a reference whose number does not read as an integer disappears.
QString ReplaceHTMLCodes(const QString& text);
// Trimmed, then numeric references and named entities decoded.
QString ReplaceHTMLHex2(const QString& text);
// Named entities decoded, exact case: "&quot;", "&apos;" and "&rsquo;" give "'", "&amp;", "&lt;",
// "&gt;", "&nbsp;" (removed), then the Latin-1 entities "&iexcl;" to "&yuml;".
QString ConvertHMTLSymbolsToText(const QString& text);

// Nesting count over opening and closing marks, starting at scan, just after the first character
// of an opening: find(mark, from) gives a mark's next position (-1 when none is left). Returns the
// position of the closing mark that ends the element, -1 when it never closes. A mark found beyond
// the point reached is kept rather than searched for again, so each search only moves forward
// (linear however deep the nesting).
template <typename Find, typename Mark>
qsizetype MatchingCloseMark(const Find& find, const Mark& open, const Mark& close, qsizetype scan)
{
    int depth = 1;
    qsizetype lastClose = -1;
    qsizetype o = -2; // next opening at or after scan; -2 not searched yet, -1 none left
    qsizetype c = -2; // the same for the next closing
    while (depth > 0) {
        if (o != -1 && o < scan)
            o = find(open, scan);
        if (c != -1 && c < scan)
            c = find(close, scan);
        if (o >= 0 && c >= 0 && o < c) {
            ++depth;
            scan = o + 1;
        } else {
            --depth;
            if (c < 0)
                break;
            lastClose = c;
            scan = c + 1;
        }
    }
    return lastClose;
}
