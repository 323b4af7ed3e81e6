#pragma once

#include <QString>
#include <QStringView>

// The reading rules of the older record scrapers, on plain page text (no JSON or HTML parser).
//
// Markers are found ignoring letter case in the text itself, so a value keeps the page's case
// and a position found is a position in the text (no lower-cased copy whose length could differ).
// A member marker is a member name between double quotes followed by a colon, as compact page
// data writes it: member(u"videoId") is "\"videoId\":".
//
// "Skip to" a marker drops the text up to and including the marker's FIRST character: the rest
// of the marker stays, so "past the next ':'" after skipping to a member marker lands just after
// that member's own colon. A marker that does not occur drops nothing. "Before" a mark that does
// not occur is the empty text.

namespace RecordReading {

QString member(QStringView name);

// The text holds the marker (case ignored).
bool holds(const QString& text, QStringView marker);
// Skip to the first (last) occurrence of the marker: drop up to and including its first character.
QString skipTo(const QString& text, QStringView marker);
QString skipToLast(const QString& text, QStringView marker);
// Drop up to and including the next occurrence of the whole mark; nothing when absent.
QString pastNext(const QString& text, QStringView mark);
// The text before the first (last) occurrence of the mark; "" when absent.
QString textBefore(const QString& text, QStringView mark);
QString textBeforeLast(const QString& text, QStringView mark);
// The text after the last occurrence of the mark; the whole text when absent.
QString textAfterLast(const QString& text, QStringView mark);

// Past the next ":", the text between the next two double quotes (not trimmed).
QString quotedAfterColon(const QString& text);
// Past the next ":", past a double quote, the text before the next double quote, trimmed.
QString quotedValue(const QString& text);
// Past the next ":", the text before the next ",", trimmed; cut before a "}" it holds, trimmed.
QString bareValue(const QString& text);

// Quoted reading: skip to the marker, past ":", past a double quote; the text before the
// following double quote, trimmed.
QString quotedReading(const QString& text, QStringView marker);
// Bare reading: skip to the marker, past ":"; the text before the next ",", trimmed; when that
// holds a "}", its part before the first "}", trimmed.
QString bareReading(const QString& text, QStringView marker);
// The text inside the next "{...}" ("[...]") after skipping to the marker, nesting counted; the
// first object (array) of the text when the marker is absent.
QString objectOf(const QString& text, QStringView marker);
QString arrayOf(const QString& text, QStringView marker);
// How many times the marker occurs (case ignored).
int occurrences(const QString& text, QStringView marker);

// The number at the start of the text, as far as it reads (digits, then "." and digits); 0
// when the text starts with no digit.
double leadingNumber(const QString& text);
// The sum over every occurrence of the marker of the text after it (past ":") up to the next
// ",", each read as a whole number (0 when it is not one).
qint64 sumAfterEach(const QString& text, QStringView marker);
// The text read as a whole number, 0 when it is not one.
qint64 wholeNumberOr0(const QString& text);

// Searches of one text for one marker (case ignored) from places that only move forward, as a
// reader walking the text once makes them: a place found is kept while it still lies ahead, and
// so is "none left", so the walk reads the text once however many places it asks about.
class ForwardFind {
public:
    ForwardFind(const QString& text, QStringView marker);
    // The first occurrence at or after pos; -1 when none.
    qsizetype from(qsizetype pos);

private:
    const QString& m_text;
    QString m_marker;
    qsizetype m_found = -2; // -2 not searched yet, -1 none left
    qsizetype m_searchedFrom = 0;
};

// The quoted reading from places moving forward through one text, within a part [pos, end) of
// it: past the next ":" and the next double quote (each where it occurs before end), the text
// before the following double quote; "" when that quote is not before end.
class QuotedFrom {
public:
    QuotedFrom(const QString& text, bool trimmed);
    QString read(qsizetype pos, qsizetype end);

private:
    const QString& m_text;
    bool m_trimmed;
    ForwardFind m_colon;
    ForwardFind m_open;
    ForwardFind m_close;
};

// The quoted reading within parts [begin, end) of one text met one after another: skip to the
// marker when the part holds it whole (to just past its first character), then as QuotedFrom
// (trimmed); from begin when the part lacks the marker.
class QuotedReadingIn {
public:
    QuotedReadingIn(const QString& text, QStringView marker);
    QString read(qsizetype begin, qsizetype end);

private:
    ForwardFind m_marker;
    qsizetype m_size;
    QuotedFrom m_atMarker;
    QuotedFrom m_atStart;
};

// The value of a marker in parts [begin, end) of one text met one after another, each part
// starting no earlier than the one before: the text between the first pair of double quotes
// after the marker's ":", trimmed; "" when the marker or any of these is not in the part.
class MarkedQuotedValue {
public:
    MarkedQuotedValue(const QString& text, QStringView marker);
    QString in(qsizetype begin, qsizetype end);

private:
    const QString& m_text;
    ForwardFind m_marker;
    ForwardFind m_colon;
    ForwardFind m_open;
    ForwardFind m_close;
    qsizetype m_lastOpen = -1;
    qsizetype m_lastClose = -1;
    QString m_last;
};

// The text inside the next "{" at or after pos and its matching "}" (nesting counted), pos moved
// just past that "}"; false, pos unchanged, when no "{" follows or it never closes.
bool nextObject(const QString& text, qsizetype& pos, QString* object);

} // namespace RecordReading
