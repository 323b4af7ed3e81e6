/*
 * Turns UTF-16 pieces into UTF-8 inside one fixed buffer: the constructor puts the byte-order mark
 * first, and write() converts each piece in slices sized to the free space, using a table of ASCII
 * kinds. flush() hands the filled part to the device and sends nothing more after a short write. A
 * surrogate pair or a CR LF split between pieces is joined through m_high and m_afterCr. finish()
 * closes an open line, turns a waiting high surrogate into "?" and flushes.
 */
#include "grids/HtmlPageWriter.h"

#include <QChar>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// What an ASCII character becomes: 0 itself, kCr or kLf a line end, else an entity.
constexpr quint8 kCr = 1;
constexpr quint8 kLf = 2;
constexpr quint8 kFirstEntity = 3;

struct Entity {
    const char* text;
    int size;
};
constexpr Entity kEntities[] = {{"&amp;", 5}, {"&lt;", 4}, {"&gt;", 4}, {"&quot;", 6}, {"&#39;", 5}};
// The most bytes one UTF-16 unit can take: "&quot;" escaped, three bytes of UTF-8 otherwise.
constexpr qsizetype kMostBytesEscaped = 6;
constexpr qsizetype kMostBytes = 3;

// Built at compile time; without Escape the five characters keep kind 0 and are copied as they
// are, so markup passes through unchanged apart from its line ends.
template <bool Escape> constexpr std::array<quint8, 128> asciiKinds()
{
    std::array<quint8, 128> kinds{};
    kinds['\r'] = kCr;
    kinds['\n'] = kLf;
    if (Escape) {
        const char escaped[] = {'&', '<', '>', '"', '\''};
        for (quint8 i = 0; i < 5; ++i)
            kinds[size_t(escaped[i])] = quint8(kFirstEntity + i);
    }
    return kinds;
}

constexpr bool isHigh(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}
constexpr bool isLow(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

char* putPair(char* out, char16_t high, char16_t low)
{
    const char32_t u = QChar::surrogateToUcs4(high, low);
    *out++ = char(0xF0 | (u >> 18));
    *out++ = char(0x80 | ((u >> 12) & 0x3F));
    *out++ = char(0x80 | ((u >> 6) & 0x3F));
    *out++ = char(0x80 | (u & 0x3F));
    return out;
}
} // namespace

// The buffer is at least 64 bytes, so the three-byte mark and the 8-byte margin that write() and
// finish() rely on always fit.
HtmlPageWriter::HtmlPageWriter(QIODevice& device, qsizetype bufferBytes)
    : m_device(device), m_buffer(std::max<qsizetype>(bufferBytes, 64), Qt::Uninitialized)
{
    m_out = m_buffer.data();
    *m_out++ = '\xEF';
    *m_out++ = '\xBB';
    *m_out++ = '\xBF';
}

void HtmlPageWriter::flush()
{
    char* begin = m_buffer.data();
    const qsizetype size = m_out - begin;
    // Once m_failed is set, later flushes still reset m_out but send nothing to the device.
    if (size > 0 && !m_failed && m_device.write(begin, size) != size)
        m_failed = true;
    m_out = begin;
}

template <bool Escape> void HtmlPageWriter::write(QStringView text)
{
    if (text.isEmpty())
        return;
    static constexpr std::array<quint8, 128> kinds = asciiKinds<Escape>();
    constexpr qsizetype mostBytes = Escape ? kMostBytesEscaped : kMostBytes;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    char* const bufferEnd = m_buffer.data() + m_buffer.size();
    // The carried pair's four bytes or a single '?' below go in unchecked, so 8 free bytes are
    // enough.
    if (bufferEnd - m_out < 8)
        flush();
    if (m_high) {
        if (isLow(*p))
            m_out = putPair(m_out, m_high, *p++);
        else
            *m_out++ = '?';
        m_high = 0;
    } else if (m_afterCr && *p == u'\n') {
        ++p;
    }
    while (p < end) {
        // Room for a slice of the text; a pair's fourth byte and an LF after a CR fit in the margin.
        const qsizetype units = (bufferEnd - m_out - 4) / mostBytes;
        if (units < 1) {
            flush();
            continue;
        }
        const char16_t* const stop = p + std::min<qsizetype>(units, end - p);
        char* o = m_out;
        while (p < stop) {
            const char16_t c = *p++;
            if (c < 0x80) {
                const quint8 kind = kinds[c];
                if (kind == 0) {
                    *o++ = char(c);
                } else if (kind == kCr) {
                    *o++ = '\n';
                    if (p < end && *p == u'\n')
                        ++p;
                } else if (kind == kLf) {
                    *o++ = '\n';
                } else {
                    const Entity& e = kEntities[kind - kFirstEntity];
                    std::memcpy(o, e.text, size_t(e.size));
                    o += e.size;
                }
            } else if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (!isHigh(c) && !isLow(c)) {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (isHigh(c) && p < end && isLow(*p)) {
                o = putPair(o, c, *p++);
            } else if (isHigh(c) && p == end) {
                // A high surrogate that ends the piece waits in m_high for its low half from the
                // next write() or from finish().
                m_high = c;
            } else {
                *o++ = '?';
            }
        }
        m_out = o;
    }
    // Only the piece's last unit sets m_afterCr and m_lineOpen; the text is known to be non-empty
    // here.
    const char16_t last = text.back().unicode();
    m_afterCr = last == u'\r';
    m_lineOpen = last != u'\r' && last != u'\n';
}

void HtmlPageWriter::writeMarkup(QStringView text)
{
    write<false>(text);
}

void HtmlPageWriter::writeEscaped(QStringView text)
{
    write<true>(text);
}

bool HtmlPageWriter::finish()
{
    // Makes room for a '?' and the closing LF, which go in without further checks.
    if (m_buffer.data() + m_buffer.size() - m_out < 8)
        flush();
    if (m_high) {
        *m_out++ = '?';
        m_high = 0;
    }
    if (m_lineOpen)
        *m_out++ = '\n';
    m_lineOpen = false;
    m_afterCr = false;
    flush();
    return !m_failed;
}
