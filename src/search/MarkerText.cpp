#include "search/MarkerText.h"

#include "base/text/HtmlHelpers.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// The full lower-case form of one code point: Qt's simple mapping, except "İ" (U+0130), whose
// full form is "i" followed by the combining dot above. Returns the number of UTF-16 units written.
int lowerCodePoint(char32_t cp, char16_t out[2])
{
    if (cp == 0x130) {
        out[0] = u'i';
        out[1] = 0x307;
        return 2;
    }
    const char32_t lc = QChar::toLower(cp);
    if (QChar::requiresSurrogates(lc)) {
        out[0] = QChar::highSurrogate(lc);
        out[1] = QChar::lowSurrogate(lc);
        return 2;
    }
    out[0] = char16_t(lc);
    return 1;
}

// Reads the code point at i; sets units to its UTF-16 length (a lone surrogate counts as itself).
char32_t codePointAt(const char16_t* in, qsizetype n, qsizetype i, int& units)
{
    const char16_t u = in[i];
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
        units = 2;
        return QChar::surrogateToUcs4(u, in[i + 1]);
    }
    units = 1;
    return u;
}

// Lower-cases in place as long as every character keeps its length; returns how far it got.
// Pages are mostly ASCII: each block is first lowered branch-free (the compiler vectorises this
// loop) and only a block that holds other characters is done again character by character.
qsizetype lowerSameLength(const char16_t* in, char16_t* out, qsizetype n)
{
    constexpr qsizetype kBlock = 64;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype blockEnd = std::min(n, i + kBlock);
        char16_t seen = 0;
        for (qsizetype k = i; k < blockEnd; ++k) {
            const char16_t u = in[k];
            seen |= u;
            out[k] = char16_t(u + (char16_t(u - u'A') < 26 ? 32 : 0));
        }
        if (seen < 0x80) {
            i = blockEnd;
            continue;
        }
        while (i < blockEnd) {
            int units = 1;
            const char32_t cp = codePointAt(in, n, i, units);
            char16_t lc[2];
            if (lowerCodePoint(cp, lc) != units)
                return i;
            out[i] = lc[0];
            if (units == 2)
                out[i + 1] = lc[1];
            i += units;
        }
    }
    return n;
}

// ASCII letters lowered; every other unit as it is.
inline char16_t foldAscii(char16_t u)
{
    return char16_t(u + (char16_t(u - u'A') < 26 ? 32 : 0));
}

// Whether a match of a marker starting with `first` (lowered) may start at unit u: u folds to it,
// or u is not ASCII (its full lower form may start with anything).
inline bool mayStart(char16_t u, char16_t first)
{
    return u >= 0x80 || foldAscii(u) == first;
}

// The first position from `from` up to `end` (exclusive) where a match may start; `end` when none.
// Eight units at a time: a unit is a candidate when it equals the marker's first unit with bit
// 0x20 set alike (a superset of its case-folded forms), or when it is not ASCII.
qsizetype nextCandidate(const char16_t* h, qsizetype from, qsizetype end, char16_t first)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi16(short(first | 0x20));
    const __m128i bit = _mm_set1_epi16(0x20);
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= end; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i same = _mm_cmpeq_epi16(_mm_or_si128(a, bit), want);
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(a, high), zero);
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_or_si128(same, _mm_andnot_si128(ascii, _mm_set1_epi16(-1)))));
        while (mask) {
            const int b = __builtin_ctz(mask);
            const qsizetype at = i + b / 2;
            if (mayStart(h[at], first))
                return at;
            mask &= ~(3u << b);
        }
    }
#endif
    for (; i < end; ++i) {
        if (mayStart(h[i], first))
            return i;
    }
    return end;
}
} // namespace

MarkerText::MarkerText() : MarkerText(QString()) {}

MarkerText::MarkerText(const QString& text)
{
    auto s = std::make_shared<Shared>();
    s->text = text;
    d = std::move(s);
    m_begin = 0;
    m_end = text.size();
}

QString MarkerText::lowered(QStringView text)
{
    const qsizetype n = text.size();
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    QString out(n, Qt::Uninitialized);
    const qsizetype same = lowerSameLength(in, reinterpret_cast<char16_t*>(out.data()), n);
    if (same == n)
        return out;
    out.truncate(same);
    for (qsizetype i = same; i < n;) {
        int units = 1;
        const char32_t cp = codePointAt(in, n, i, units);
        char16_t lc[2];
        const int m = lowerCodePoint(cp, lc);
        out.append(QStringView(lc, m));
        i += units;
    }
    return out;
}

qsizetype MarkerText::afterChar(qsizetype pos) const
{
    const QString& t = d->text;
    if (pos + 1 < m_end && t[pos].isHighSurrogate() && t[pos + 1].isLowSurrogate())
        return pos + 2;
    return pos + 1;
}

qsizetype MarkerText::matchEnd(qsizetype pos, QStringView lowerMarker) const
{
    const auto* h = reinterpret_cast<const char16_t*>(d->text.utf16());
    const auto* m = reinterpret_cast<const char16_t*>(lowerMarker.utf16());
    const qsizetype mn = lowerMarker.size();
    qsizetype p = pos;
    qsizetype j = 0;
    while (j < mn) {
        if (p >= m_end)
            return -1;
        const char16_t u = h[p];
        if (u < 0x80) {
            // The usual case: one unit, lowered in place.
            if (foldAscii(u) != m[j])
                return -1;
            ++p;
            ++j;
            continue;
        }
        int units = 1;
        const char32_t cp = codePointAt(h, m_end, p, units);
        char16_t lc[2];
        const int n = lowerCodePoint(cp, lc);
        // A match may end inside a lengthened form ("i" matches the "i" of "İ").
        for (int k = 0; k < n && j < mn; ++k, ++j) {
            if (lc[k] != m[j])
                return -1;
        }
        p += units;
    }
    return p;
}

qsizetype MarkerText::find(QStringView lowerMarker, qsizetype from) const
{
    if (from < m_begin)
        from = m_begin;
    if (lowerMarker.isEmpty() || from >= m_end)
        return -1;
    if (const Places* places = placesOf(lowerMarker)) {
        // A listed marker matches as many units of the text as it has (it is ASCII): the first
        // match from `from` is in the window unless it runs past the end, and then none is.
        const auto it = std::lower_bound(places->at.begin(), places->at.end(), from);
        return it != places->at.end() && *it + lowerMarker.size() <= m_end ? *it : -1;
    }
    const auto* h = reinterpret_cast<const char16_t*>(d->text.utf16());
    const char16_t first = lowerMarker.front().unicode();
    for (qsizetype i = nextCandidate(h, from, m_end, first); i < m_end;
         i = nextCandidate(h, i + 1, m_end, first)) {
        if (matchEnd(i, lowerMarker) >= 0)
            return i;
    }
    return -1;
}

qsizetype MarkerText::findLast(QStringView lowerMarker) const
{
    if (lowerMarker.isEmpty() || isEmpty())
        return -1;
    if (const Places* places = placesOf(lowerMarker)) {
        const auto it = std::upper_bound(places->at.begin(), places->at.end(), m_end - lowerMarker.size());
        return it != places->at.begin() && *(it - 1) >= m_begin ? *(it - 1) : -1;
    }
    const auto* h = reinterpret_cast<const char16_t*>(d->text.utf16());
    const char16_t first = lowerMarker.front().unicode();
    for (qsizetype i = m_end - 1; i >= m_begin; --i) {
        // The second unit of a surrogate pair starts no character.
        if (QChar::isLowSurrogate(h[i]) && i > m_begin && QChar::isHighSurrogate(h[i - 1]))
            continue;
        if (mayStart(h[i], first) && matchEnd(i, lowerMarker) >= 0)
            return i;
    }
    return -1;
}

QString MarkerText::text() const
{
    return d->text.mid(m_begin, m_end - m_begin);
}

bool MarkerText::contains(QStringView marker) const
{
    return find(lowered(marker)) >= 0;
}

MarkerText& MarkerText::cutThrough(QStringView marker)
{
    tryCutThrough(marker);
    return *this;
}

bool MarkerText::tryCutThrough(QStringView marker)
{
    const qsizetype at = find(lowered(marker));
    if (at < 0)
        return false;
    m_begin = afterChar(at);
    return true;
}

MarkerText& MarkerText::cutThroughLast(QStringView marker)
{
    const qsizetype at = findLast(lowered(marker));
    if (at >= 0)
        m_begin = afterChar(at);
    return *this;
}

MarkerText& MarkerText::keepBefore(QStringView marker)
{
    const qsizetype at = find(lowered(marker));
    m_end = at < 0 ? m_begin : at;
    return *this;
}

MarkerText& MarkerText::endBefore(QStringView marker)
{
    const qsizetype at = find(lowered(marker));
    if (at >= 0)
        m_end = at;
    return *this;
}

MarkerText& MarkerText::trim()
{
    const QString& t = d->text;
    while (m_begin < m_end && t[m_begin].unicode() <= 32) {
        const auto* run = longBlanksAt(m_begin);
        m_begin = run ? std::min(run->second, m_end) : m_begin + 1;
    }
    while (m_end > m_begin && t[m_end - 1].unicode() <= 32) {
        const auto* run = longBlanksAt(m_end - 1);
        m_end = run ? std::max(run->first, m_begin) : m_end - 1;
    }
    return *this;
}

int MarkerText::count(QStringView marker) const
{
    const QString lowerMarker = lowered(marker);
    if (const Places* places = placesOf(lowerMarker)) {
        // Each match is cut through before the next search, so every match in the window counts.
        const auto first = std::lower_bound(places->at.begin(), places->at.end(), m_begin);
        const auto last = std::upper_bound(first, places->at.end(), m_end - lowerMarker.size());
        return int(std::max<qsizetype>(0, last - first));
    }
    MarkerText rest = *this;
    int n = 0;
    for (qsizetype at = rest.find(lowerMarker); at >= 0; at = rest.find(lowerMarker)) {
        rest.m_begin = rest.afterChar(at);
        ++n;
    }
    return n;
}

const MarkerText::Places* MarkerText::placesOf(QStringView lowerMarker) const
{
    for (const Places& places : d->places) {
        if (places.marker == lowerMarker)
            return &places;
    }
    return nullptr;
}

const MarkerText::Elements* MarkerText::elementsOf(QStringView lowerTag) const
{
    for (const Elements& elements : d->elements) {
        if (elements.tag == lowerTag)
            return &elements;
    }
    return nullptr;
}

const std::pair<qsizetype, qsizetype>* MarkerText::longBlanksAt(qsizetype pos) const
{
    const auto& runs = d->longBlanks;
    if (runs.empty())
        return nullptr;
    auto it = std::upper_bound(
        runs.begin(), runs.end(), pos,
        [](qsizetype p, const std::pair<qsizetype, qsizetype>& run) { return p < run.first; });
    if (it == runs.begin())
        return nullptr;
    --it;
    return pos < it->second ? &*it : nullptr;
}

MarkerText& MarkerText::index(std::initializer_list<QStringView> markers, QStringView elementTag)
{
    auto s = std::make_shared<Shared>(*d);
    MarkerText whole;
    whole.d = d;
    whole.m_end = d->text.size();
    const auto everyMatch = [&whole](const QString& lowerMarker) {
        std::vector<qsizetype> at;
        for (qsizetype p = whole.find(lowerMarker, 0); p >= 0; p = whole.find(lowerMarker, p + 1))
            at.push_back(p);
        return at;
    };
    const auto isAscii = [](QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    const auto list = [&](const QString& lowerMarker) {
        if (lowerMarker.isEmpty() || !isAscii(lowerMarker) || placesOf(lowerMarker))
            return;
        for (const Places& places : s->places) {
            if (places.marker == lowerMarker)
                return;
        }
        s->places.push_back({lowerMarker, everyMatch(lowerMarker)});
    };
    for (QStringView marker : markers)
        list(lowered(marker));

    const QString tag = lowered(elementTag);
    if (!tag.isEmpty() && isAscii(tag) && !elementsOf(tag)) {
        // The nesting count of ParseITags for every opening at once: its matching closing is the
        // first one at which the count returns to where it was, so a stack pairs them all.
        Elements e{tag, everyMatch(QLatin1Char('<') + tag), {}, everyMatch(QStringLiteral("</") + tag)};
        e.match.assign(e.opens.size(), -1);
        std::vector<size_t> open;
        size_t o = 0;
        for (const qsizetype close : e.closes) {
            for (; o < e.opens.size() && e.opens[o] < close; ++o)
                open.push_back(o);
            if (!open.empty()) {
                e.match[open.back()] = close;
                open.pop_back();
            }
        }
        s->elements.push_back(std::move(e));
    }
    if (s->longBlanks.empty()) {
        const QString& t = s->text;
        for (qsizetype i = 0; i < t.size();) {
            qsizetype end = i;
            while (end < t.size() && t[end].unicode() <= 32)
                ++end;
            if (end - i >= kLongBlanks)
                s->longBlanks.emplace_back(i, end);
            i = end + 1;
        }
    }
    d = std::move(s);
    return *this;
}

qsizetype MarkerText::elementClose(qsizetype start, const QString& open, const QString& close,
                                   const Elements* elements) const
{
    if (!elements) {
        return MatchingCloseMark([this](const QString& mark, qsizetype from) { return find(mark, from); },
                                 open, close, start + 1);
    }
    const auto it = std::lower_bound(elements->opens.begin(), elements->opens.end(), start);
    const qsizetype matched =
        it != elements->opens.end() && *it == start ? elements->match[it - elements->opens.begin()] : -1;
    if (matched >= 0 && matched + close.size() <= m_end)
        return matched;
    // The count does not return inside the window: every closing in it is counted, and the
    // element ends at the last one.
    const auto last =
        std::upper_bound(elements->closes.begin(), elements->closes.end(), m_end - close.size());
    return last != elements->closes.begin() && *(last - 1) > start ? *(last - 1) : -1;
}

MarkerText MarkerText::element(QStringView tag) const
{
    const QString lowerTag = lowered(tag);
    const QString open = QLatin1Char('<') + lowerTag;
    const QString close = QStringLiteral("</") + lowerTag;
    MarkerText inner = *this;
    inner.m_end = inner.m_begin;
    const qsizetype start = find(open);
    if (start < 0)
        return inner;
    const qsizetype lastClose = elementClose(start, open, close, elementsOf(lowerTag));
    if (lastClose < 0)
        return inner;
    // As ParseITags cuts it: from the opening through one character past the closing mark, the
    // start tag up to its first ">" dropped, then cut at the last "</", trimmed.
    const qsizetype end = std::min(matchEnd(lastClose, close) + 1, m_end);
    MarkerText rest = *this;
    rest.m_end = end;
    const qsizetype gt = rest.find(u">", start);
    inner.m_begin = gt < 0 ? start : gt + 1;
    inner.m_end = inner.m_begin;
    const QString& t = d->text;
    for (qsizetype i = end - 2; i >= inner.m_begin; --i) {
        if (t[i] == QLatin1Char('<') && t[i + 1] == QLatin1Char('/')) {
            inner.m_end = i;
            break;
        }
    }
    return inner.trim();
}

QString MarkerText::innerElement(QStringView tag, QStringView prefix) const
{
    // The nesting count of ParseITags, run here on the window. Its markers ("<" and "</" + a tag
    // name in A-Z letters) are found alike whether A-Z alone or all letters are lowered, so the
    // end found here is the one ParseITags finds. Each of the two searches only moves forward:
    // a mark found beyond the point reached is kept, so deep nesting stays linear.
    const QString open = QLatin1Char('<') + lowered(tag);
    const QString close = QStringLiteral("</") + lowered(tag);

    qsizetype scan = m_begin;
    if (prefix.isEmpty()) {
        const qsizetype start = find(open);
        if (start < 0)
            return QString();
        scan = start + 1;
    }
    const qsizetype lastClose =
        prefix.isEmpty()
            ? elementClose(scan - 1, open, close, elementsOf(lowered(tag)))
            : MatchingCloseMark([this](const QString& mark, qsizetype from) { return find(mark, from); },
                                open, close, scan);
    if (lastClose < 0)
        return QString(); // never closed
    // ParseITags reads one character past the closing mark.
    const qsizetype closeEnd = matchEnd(lastClose, close);
    const qsizetype end = std::min(closeEnd + 1, m_end);
    return ParseITags(prefix.toString() + d->text.mid(m_begin, end - m_begin), tag.toString());
}
