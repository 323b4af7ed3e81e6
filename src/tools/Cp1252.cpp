/*
 * Converts between text and code page 1252 bytes with a 32-entry table for 0x80-0x9F; every other
 * byte equals its Latin-1 code point. encode looks characters up through byteOf, decode indexes
 * the table directly.
 */
#include "tools/Cp1252.h"

namespace {
// The characters of bytes 0x80 to 0x9F; 0 for an unassigned byte.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int byteOf(char16_t c)
{
    // Only characters outside 0x00-0x7F and 0xA0-0xFF are searched in the table; its zero entries
    // are skipped, so they match no character.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return 0x80 + i;
    return -1;
}
} // namespace

QByteArray Cp1252::encode(QStringView text, int* unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    int missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is taken as one unit; byteOf rejects the high surrogate, so the pair
        // gives a single '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        const int b = byteOf(c);
        if (b < 0) {
            out.append('?');
            ++missing;
        } else {
            out.append(char(b));
        }
    }
    if (unmappable)
        *unmappable = missing;
    return out;
}

QString Cp1252::decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            out.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(QChar::ReplacementCharacter));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}
