#pragma once

#include <QString>
#include <QtGlobal>

class QJsonValue;

// Reading and writing numbers as text. Everything here uses "." as the decimal point whatever
// the user's locale: the files and grids are read back with ".", so writing "7,50" would turn
// into 750 on the next read.

// True when the text reads as an integer: optional leading blanks, an optional "+" or "-", then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing else.
// Decimal values must fit 32 bits; up to 8 hexadecimal digits are taken as a 32-bit pattern.
bool TextToInteger(const QString& text, qint64* value = nullptr);
// True when the text reads as a number: optional leading blanks, optional sign, digits with an
// optional "." fraction (at least one digit in all) and an optional exponent, nothing else.
bool TextToNumber(const QString& text, double* value = nullptr);
// The number the text reads as, or def when it does not read as one.
double TextToNumberDef(const QString& text, double def);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
qint64 RoundHalfEven(double value);
// Rounds to the given number of decimals, halves away from zero (2.5 -> 3, -2.5 -> -3,
// 2.675 -> 2.68), judged on the value's 15 significant decimal digits.
double RoundHalfAway(double value, int decimals = 0);

// The value with exactly `decimals` decimals ("0" pattern: 0, "0.00" pattern: 2), halves
// away from zero, no thousands separators. Digits beyond the 15th significant one print as 0,
// so product ids and other long whole numbers go through FormatIntegral instead.
QString FormatFixed(double value, int decimals);
// The shortest general form with up to 15 significant digits ("0.1", "6000", "1.5E20",
// "1E-6"): fixed notation up to 15 integer digits and down to 0.00001, otherwise an exponent.
QString FormatGeneral(double value);
// A whole number written out in full, never with an exponent (1005006123456789, not 1.00501e+15).
// A fractional value is rounded half away from zero.
QString FormatIntegral(double value);

// The text of a JSON value as it was written: strings as they are, integral numbers in full,
// other numbers in the general form, booleans "true"/"false", null and undefined "".
QString JsonValueText(const QJsonValue& value);
