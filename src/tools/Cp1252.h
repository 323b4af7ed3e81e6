#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1252 (Western European), our own table: Qt's converters do not offer it.
// 0x00-0x7F and 0xA0-0xFF are the same as Latin-1; 0x80-0x9F hold the typographic characters
// (euro sign, curly quotes, dashes...). 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned.
namespace Cp1252 {
// A character the code page cannot hold becomes '?' (one per character, a surrogate pair
// included); unmappable, when given, receives how many did.
QByteArray encode(QStringView text, int* unmappable = nullptr);
// The unassigned bytes decode to U+FFFD.
QString decode(const QByteArray& bytes);
} // namespace Cp1252
