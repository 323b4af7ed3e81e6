/*
 * Text-reading helpers for page data that has no parser. Each one finds a marker in the original
 * text while ignoring case, then cuts out a value at the next colon, quote, comma or brace. The
 * free functions start every search from scratch. ForwardFind keeps the last place it found, so a
 * caller asking from positions that move forward searches the text about once; an earlier position
 * is still answered, by a fresh search. QuotedFrom, QuotedReadingIn and MarkedQuotedValue each
 * hold ForwardFinds over one text they keep by reference, so that text must outlive them and stay
 * unchanged while they are used.
 */
#include "scrapers/RecordReading.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

namespace RecordReading {

namespace {
qsizetype find(const QString& text, QStringView marker)
{
    // QString::indexOf finds an empty string at the start position, so an empty marker is treated
    // here as absent instead of matching at 0.
    return marker.isEmpty() ? -1 : text.indexOf(marker, 0, Qt::CaseInsensitive);
}

qsizetype findLast(const QString& text, QStringView marker)
{
    return marker.isEmpty() ? -1 : text.lastIndexOf(marker, -1, Qt::CaseInsensitive);
}

// The text from just after the character at `at`.
QString afterFirstCharAt(const QString& text, qsizetype at)
{
    // With no occurrence the text comes back whole. Otherwise only the marker's first character is
    // dropped, so skipping to `"id":` leaves `id":...` for the next step.
    return at < 0 ? text : text.mid(at + 1);
}
} // namespace

QString member(QStringView name)
{
    return QLatin1Char('"') + name.toString() + QStringLiteral("\":");
}

bool holds(const QString& text, QStringView marker)
{
    return find(text, marker) >= 0;
}

QString skipTo(const QString& text, QStringView marker)
{
    return afterFirstCharAt(text, find(text, marker));
}

QString skipToLast(const QString& text, QStringView marker)
{
    return afterFirstCharAt(text, findLast(text, marker));
}

QString pastNext(const QString& text, QStringView mark)
{
    const qsizetype at = find(text, mark);
    // Unlike skipTo, this drops the whole mark: going past ":" in `a:b` gives `b`.
    return at < 0 ? text : text.mid(at + mark.size());
}

QString textBefore(const QString& text, QStringView mark)
{
    const qsizetype at = find(text, mark);
    return at < 0 ? QString() : text.left(at);
}

QString textBeforeLast(const QString& text, QStringView mark)
{
    const qsizetype at = findLast(text, mark);
    return at < 0 ? QString() : text.left(at);
}

QString textAfterLast(const QString& text, QStringView mark)
{
    const qsizetype at = findLast(text, mark);
    return at < 0 ? text : text.mid(at + mark.size());
}

QString quotedAfterColon(const QString& text)
{
    // Worked example: ` "name": "Bob",` past ":" gives ` "Bob",`, past the quote gives `Bob",`,
    // and the text before the next quote is `Bob`. With no closing quote, textBefore gives "".
    return textBefore(pastNext(pastNext(text, u":"), u"\""), u"\"");
}

QString quotedValue(const QString& text)
{
    return TrimLowAscii(quotedAfterColon(text));
}

QString bareValue(const QString& text)
{
    // textBefore yields "" when no comma follows, so a last member such as `"n":5}` reads as "".
    // By contrast `"n":5},` gives ` 5}`, which is trimmed and then cut at the brace to `5`.
    const QString value = TrimLowAscii(textBefore(pastNext(text, u":"), u","));
    if (!value.contains(QLatin1Char('}')))
        return value;
    return TrimLowAscii(textBefore(value, u"}"));
}

QString quotedReading(const QString& text, QStringView marker)
{
    return quotedValue(skipTo(text, marker));
}

QString bareReading(const QString& text, QStringView marker)
{
    return bareValue(skipTo(text, marker));
}

QString objectOf(const QString& text, QStringView marker)
{
    return ParseCustom(skipTo(text, marker), QStringLiteral("{"), QStringLiteral("}"));
}

QString arrayOf(const QString& text, QStringView marker)
{
    return ParseCustom(skipTo(text, marker), QStringLiteral("["), QStringLiteral("]"));
}

int occurrences(const QString& text, QStringView marker)
{
    return marker.isEmpty() ? 0 : int(text.count(marker, Qt::CaseInsensitive));
}

double leadingNumber(const QString& text)
{
    qsizetype end = 0;
    // Only ASCII digits count, because isDigit alone also accepts digits of other scripts.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == 0)
        return 0;
    // A fraction is taken only when a digit follows the dot: "12.5kg" reads 12.5, "12.kg" reads
    // 12, and ".5" reads 0 because no digit leads.
    if (end + 1 < text.size() && text[end] == QLatin1Char('.') && text[end + 1].unicode() < 128 &&
        text[end + 1].isDigit()) {
        end += 2;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    }
    return text.left(end).toDouble();
}

qint64 sumAfterEach(const QString& text, QStringView marker)
{
    ForwardFind next(text, marker);
    ForwardFind colon(text, u":");
    ForwardFind comma(text, u",");
    // A value that runs into the next member marker holds that marker's quote and reads as no
    // number; it is not copied and read.
    const bool quoted = marker.startsWith(u'"');
    qint64 sum = 0;
    for (qsizetype at = next.from(0); at >= 0;) {
        const qsizetype following = next.from(at + 1);
        const qsizetype c = colon.from(at + 1);
        // The marker `"q":` holds its own colon, so colon.from(at + 1) finds that colon. For
        // `"q":2,"q":3,` the slices are "2" and "3", and the sum is 5. When no colon follows the
        // marker, the slice starts just past the marker's first character.
        const qsizetype start = c < 0 ? at + 1 : c + 1;
        const qsizetype end = comma.from(start);
        // A value with no comma anywhere after it, such as the last one in `"q":4}`, adds nothing.
        if (end >= 0 && !(quoted && following >= start && following < end))
            sum += wholeNumberOr0(TrimLowAscii(text.mid(start, end - start)));
        at = following;
    }
    return sum;
}

qint64 wholeNumberOr0(const QString& text)
{
    qint64 value = 0;
    return TextToInteger(text, &value) ? value : 0;
}

ForwardFind::ForwardFind(const QString& text, QStringView marker) : m_text(text), m_marker(marker.toString())
{
}

qsizetype ForwardFind::from(qsizetype pos)
{
    // "None left" found from an earlier start stays true for any later start.
    if (m_found == -1 && pos >= m_searchedFrom)
        return -1;
    // A kept hit that lies at or after pos, found from a start no later than pos, is still the
    // first occurrence from pos.
    if (m_found >= pos && pos >= m_searchedFrom)
        return m_found;
    // When pos lies before the last search start or past the kept hit, the search runs anew from
    // pos.
    m_searchedFrom = pos;
    m_found = m_marker.isEmpty() ? -1 : m_text.indexOf(m_marker, pos, Qt::CaseInsensitive);
    return m_found;
}

QuotedFrom::QuotedFrom(const QString& text, bool trimmed)
    : m_text(text), m_trimmed(trimmed), m_colon(text, u":"), m_open(text, u"\""), m_close(text, u"\"")
{
}

QString QuotedFrom::read(qsizetype pos, qsizetype end)
{
    const qsizetype colon = m_colon.from(pos);
    // A colon or opening quote found at or past end belongs to a later part, so it is not stepped
    // over.
    if (colon >= 0 && colon < end)
        pos = colon + 1;
    const qsizetype open = m_open.from(pos);
    if (open >= 0 && open < end)
        pos = open + 1;
    const qsizetype close = m_close.from(pos);
    if (close < 0 || close >= end)
        return {};
    const QString value = m_text.mid(pos, close - pos);
    return m_trimmed ? TrimLowAscii(value) : value;
}

QuotedReadingIn::QuotedReadingIn(const QString& text, QStringView marker)
    : m_marker(text, marker), m_size(marker.size()), m_atMarker(text, true), m_atStart(text, true)
{
}

QString QuotedReadingIn::read(qsizetype begin, qsizetype end)
{
    const qsizetype at = m_marker.from(begin);
    // at + 1 drops only the marker's first character, as skipTo does. The whole marker must fit
    // before end; otherwise reading starts at begin.
    return at >= 0 && at + m_size <= end ? m_atMarker.read(at + 1, end) : m_atStart.read(begin, end);
}

MarkedQuotedValue::MarkedQuotedValue(const QString& text, QStringView marker)
    : m_text(text), m_marker(text, marker), m_colon(text, u":"), m_open(text, u"\""), m_close(text, u"\"")
{
}

QString MarkedQuotedValue::in(qsizetype begin, qsizetype end)
{
    const qsizetype at = m_marker.from(begin);
    // Each step must land before end, so a marker, colon or quote found only in a later part makes
    // this part read "".
    if (at < 0 || at >= end)
        return {};
    const qsizetype colon = m_colon.from(at + 1);
    if (colon < 0 || colon >= end)
        return {};
    const qsizetype open = m_open.from(colon + 1);
    if (open < 0 || open >= end)
        return {};
    const qsizetype close = m_close.from(open + 1);
    if (close < 0 || close >= end)
        return {};
    // Parts that overlap can meet the same value again: it is read once.
    if (open != m_lastOpen || close != m_lastClose) {
        m_lastOpen = open;
        m_lastClose = close;
        // This reader trims with QString::trimmed, while the other readers here use TrimLowAscii.
        m_last = m_text.mid(open + 1, close - open - 1).trimmed();
    }
    return m_last;
}

bool nextObject(const QString& text, qsizetype& pos, QString* object)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'), pos);
    if (open < 0)
        return false;
    const qsizetype close =
        MatchingCloseMark([&text](QChar mark, qsizetype from) { return text.indexOf(mark, from); },
                          QChar(u'{'), QChar(u'}'), open + 1);
    if (close < 0)
        return false;
    *object = text.mid(open + 1, close - open - 1);
    // pos moves past the closing brace, so repeated calls walk sibling objects. Objects nested
    // inside the returned one are not visited on their own.
    pos = close + 1;
    return true;
}

} // namespace RecordReading
