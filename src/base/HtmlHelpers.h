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
// The visible texts of a small fragment: each text between ">" and the next "<", cleaned with
// MyTrim and joined ("<a href='x'>123</a>" -> "123").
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
