#include "search/MarkerText.h"

#include "base/HtmlHelpers.h"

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

// First position of needle in haystack, -1 when none. Qt's own search is slow on long pages;
// this one tests the needle's first and last character for eight positions at a time and
// compares the rest only where both match.
qsizetype indexIn(QStringView haystack, QStringView needle, qsizetype from = 0)
{
    const qsizetype n = needle.size();
    const qsizetype size = haystack.size();
    if (from < 0 || n == 0 || from + n > size)
        return n == 0 && from >= 0 && from <= size ? from : -1;
    if (n == 1)
        return haystack.indexOf(needle.front(), from);
    const auto* h = reinterpret_cast<const char16_t*>(haystack.utf16());
    const auto* nd = reinterpret_cast<const char16_t*>(needle.utf16());
    const qsizetype lastStart = size - n;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(nd[0]));
    const __m128i last = _mm_set1_epi16(short(nd[n - 1]));
    for (; i + 8 <= lastStart + 1; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1));
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            const qsizetype at = i + bit / 2;
            if (std::memcmp(h + at + 1, nd + 1, size_t(n - 2) * sizeof(char16_t)) == 0)
                return at;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        if (h[i] == nd[0] && h[i + n - 1] == nd[n - 1] &&
            std::memcmp(h + i + 1, nd + 1, size_t(n - 2) * sizeof(char16_t)) == 0)
            return i;
    }
    return -1;
}
} // namespace

MarkerText::MarkerText() : MarkerText(QString()) {}

MarkerText::MarkerText(const QString& text)
{
    auto s = std::make_shared<Shared>();
    s->text = text;
    const qsizetype n = text.size();
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    s->lower = QString(n, Qt::Uninitialized);
    if (lowerSameLength(in, reinterpret_cast<char16_t*>(s->lower.data()), n) < n) {
        // Some character changes length: lower-case again keeping a map of positions both ways.
        s->lower.clear();
        s->lower.reserve(n + 16);
        s->textToLower.assign(size_t(n) + 1, 0);
        s->lowerToText.reserve(size_t(n) + 17);
        qsizetype i = 0;
        while (i < n) {
            int units = 1;
            const char32_t cp = codePointAt(in, n, i, units);
            char16_t lc[2];
            const int m = lowerCodePoint(cp, lc);
            for (int k = 0; k < units; ++k)
                s->textToLower[size_t(i + k)] = s->lower.size();
            for (int k = 0; k < m; ++k) {
                s->lowerToText.push_back(i);
                s->lower.append(QChar(lc[k]));
            }
            i += units;
        }
        s->textToLower[size_t(n)] = s->lower.size();
        s->lowerToText.push_back(n);
    }
    d = std::move(s);
    m_begin = 0;
    m_end = n;
}

QString MarkerText::lowered(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    if (lowerSameLength(reinterpret_cast<const char16_t*>(text.utf16()),
                        reinterpret_cast<char16_t*>(out.data()), text.size()) == text.size())
        return out;
    return MarkerText(text.toString()).d->lower;
}

qsizetype MarkerText::toLower(qsizetype textPos) const
{
    return d->textToLower.empty() ? textPos : d->textToLower[size_t(textPos)];
}

qsizetype MarkerText::toText(qsizetype lowerPos) const
{
    return d->lowerToText.empty() ? lowerPos : d->lowerToText[size_t(lowerPos)];
}

qsizetype MarkerText::afterChar(qsizetype pos) const
{
    const QString& t = d->text;
    if (pos + 1 < t.size() && t[pos].isHighSurrogate() && t[pos + 1].isLowSurrogate())
        return pos + 2;
    return pos + 1;
}

QString MarkerText::text() const
{
    return d->text.mid(m_begin, m_end - m_begin);
}

qsizetype MarkerText::find(const QString& lowerMarker) const
{
    if (lowerMarker.isEmpty() || isEmpty())
        return -1;
    const qsizetype lb = toLower(m_begin);
    const QStringView window = QStringView(d->lower).sliced(lb, toLower(m_end) - lb);
    const qsizetype at = indexIn(window, lowerMarker);
    return at < 0 ? -1 : toText(lb + at);
}

qsizetype MarkerText::findLast(const QString& lowerMarker) const
{
    if (lowerMarker.isEmpty() || isEmpty())
        return -1;
    const qsizetype lb = toLower(m_begin);
    const QStringView window = QStringView(d->lower).sliced(lb, toLower(m_end) - lb);
    const qsizetype at = window.lastIndexOf(lowerMarker);
    return at < 0 ? -1 : toText(lb + at);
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

MarkerText& MarkerText::trim()
{
    const QString& t = d->text;
    while (m_begin < m_end && t[m_begin].unicode() <= 32)
        ++m_begin;
    while (m_end > m_begin && t[m_end - 1].unicode() <= 32)
        --m_end;
    return *this;
}

int MarkerText::count(QStringView marker) const
{
    const QString lowerMarker = lowered(marker);
    MarkerText rest = *this;
    int n = 0;
    for (qsizetype at = rest.find(lowerMarker); at >= 0; at = rest.find(lowerMarker)) {
        rest.m_begin = rest.afterChar(at);
        ++n;
    }
    return n;
}

QString MarkerText::innerElement(QStringView tag, QStringView prefix) const
{
    // The nesting count of ParseITags, run here on the shared lowered copy. Its markers ("<" and
    // "</" + a tag name in A-Z letters) are found alike whether A-Z alone or all letters are
    // lowered, so the end found here is the one ParseITags finds.
    const QString open = QLatin1Char('<') + lowered(tag);
    const QString close = QStringLiteral("</") + lowered(tag);
    const qsizetype lb = toLower(m_begin);
    const QStringView lower = QStringView(d->lower).sliced(lb, toLower(m_end) - lb);

    qsizetype scan = 0;
    if (prefix.isEmpty()) {
        const qsizetype start = indexIn(lower, open);
        if (start < 0)
            return QString();
        scan = start + 1;
    }
    int depth = 1;
    qsizetype lastClose = -1;
    qsizetype o = -2; // next opening at or after scan; -2 not searched yet, -1 none left
    while (depth > 0) {
        // An opening found beyond the last closing is kept, not searched for again.
        if (o != -1 && o < scan)
            o = indexIn(lower, open, scan);
        const qsizetype c = indexIn(lower, close, scan);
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
    if (lastClose < 0)
        return QString(); // never closed
    // ParseITags reads one character past the closing mark.
    const qsizetype lowerEnd = std::min(lb + lastClose + close.size() + 1, lb + lower.size());
    const qsizetype end = toText(lowerEnd);
    return ParseITags(prefix.toString() + d->text.mid(m_begin, end - m_begin), tag.toString());
}
