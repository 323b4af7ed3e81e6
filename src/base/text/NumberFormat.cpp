/*
 * Parses integers and decimal numbers from text, and formats doubles in fixed, general and
 * integral forms without using the locale. The decimal formats share toDecimal, which reduces a
 * finite double to 15 significant digits and an exponent. FormatFixed rounds that digit string
 * half away from zero, and RoundHalfAway reuses it by reading its text back. JsonValueText chooses
 * between the formats for a JSON number.
 */
#include "base/text/NumberFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A finite value as 15 significant decimal digits and the power of ten of the first one:
// value = d0.d1d2...d14 x 10^exp. Qt's conversion ignores the C and Qt locales.
struct Decimal {
    bool negative = false;
    QString digits; // 15 digits
    int exp = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    // -0.0 compares equal to 0.0, so it is not marked negative and never prints as "-0".
    d.negative = std::signbit(value) && value != 0.0;
    // For 1234.5 this gives "1.23450000000000e+03": digits "123450000000000" and exp 3. fabs keeps
    // any sign out of the text.
    const QString s = QString::number(std::fabs(value), 'e', 14); // "1.23450000000000e+03"
    d.digits = s.left(1) + s.mid(2, 14);
    d.exp = s.mid(s.indexOf(QLatin1Char('e')) + 1).toInt();
    return d;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    // Carries through trailing nines: "199" becomes "200", and "99" becomes "100", one digit
    // longer.
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == QLatin1Char('9')) {
        digits[i] = QLatin1Char('0');
        --i;
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}
} // namespace

// Accepts only the range of a signed 32-bit integer, even though it writes a qint64; only spaces
// are skipped before the sign, and any other character fails the parse.
bool TextToInteger(const QString& text, qint64* value)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    // A leading "$", "x" or "X", or "0x"/"0X", marks hexadecimal.
    if (i < n &&
        (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Empty text, only spaces, or a sign or prefix with no digits after it fails here.
    if (i >= n)
        return false;

    qint64 result = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int h = hexValue(text[i]);
            if (h < 0)
                return false;
            result = result * 16 + h;
            // Up to 32 hex bits are read and then taken as a signed 32-bit number: "FFFFFFFF"
            // gives -1, and "-FFFFFFFF" then gives 1.
            if (result > 0xFFFFFFFFLL)
                return false;
        }
        result = qint64(qint32(quint32(result)));
        if (negative)
            result = -result;
    } else {
        for (; i < n; ++i) {
            if (!isDigit(text[i]))
                return false;
            result = result * 10 + (text[i].unicode() - u'0');
            // The limit is 2147483648 so that "-2147483648" still fits; the same digits without a
            // minus fail at the check after negation.
            if (result > 2147483648LL)
                return false;
        }
        if (negative)
            result = -result;
        if (result > std::numeric_limits<qint32>::max())
            return false;
    }
    if (value)
        *value = result;
    return true;
}

bool TextToNumber(const QString& text, double* value)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    QString normal;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            normal += QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    QString whole;
    while (i < n && isDigit(text[i])) {
        whole += text[i++];
        ++digits;
    }
    QString fraction;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            fraction += text[i++];
            ++digits;
        }
    }
    // At least one digit is needed before or after the point; "." or "-" alone fails.
    if (digits == 0)
        return false;
    normal += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        normal += QLatin1Char('.') + fraction;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        normal += QLatin1Char('e');
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            normal += text[i++];
        int expDigits = 0;
        while (i < n && isDigit(text[i])) {
            normal += text[i++];
            ++expDigits;
        }
        // An "e" must be followed by digits, so "1e" and "1e+" fail.
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double v = normal.toDouble(&ok); // QString::toDouble reads the C form only
    // An overflowing exponent such as "1e400" fails rather than giving infinity.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

double TextToNumberDef(const QString& text, double def)
{
    double v = 0;
    return TextToNumber(text, &v) ? v : def;
}

qint64 RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // Values beyond about ±9.2e18 are clamped to the qint64 limits instead of going through the
    // cast; NaN gives 0.
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    // nearbyint rounds in the current mode, so the mode is set to nearest for the call and then
    // restored: 2.5 gives 2 and 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return qint64(r);
}

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Rounding works on the 15-digit decimal text, so 2.675 at 2 decimals reads as
    // "2.67500000000000" and gives 2.68, even though the double lies just below 2.675.
    return FormatFixed(value, decimals).toDouble();
}

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (decimals < 0)
        decimals = 0;
    QString units; // the result as a count of 10^-decimals
    if (value == 0.0) {
        units = QStringLiteral("0");
    } else {
        const Decimal d = toDecimal(value);
        // For 1234.5 at 0 decimals, keep = 3 + 0 + 1 = 4; digit "5" at index 4 rounds "1234" up to
        // "1235".
        const int keep = d.exp + decimals + 1; // digits at or above the last decimal place
        if (keep >= d.digits.size()) {
            units = d.digits + QString(keep - d.digits.size(), QLatin1Char('0'));
        } else if (keep < 0) {
            units = QStringLiteral("0");
        } else {
            units = d.digits.left(keep);
            if (d.digits[keep] >= QLatin1Char('5'))
                units = incremented(units);
            // When keep is 0 only the first digit decides: 0.006 at 2 decimals gives ""
            // incremented to "1", so 0.01, while 0.004 gives "" and then "0".
            if (units.isEmpty())
                units = QStringLiteral("0");
        }
        // A negative value that rounds to all zeros loses its sign, so -0.001 at 2 decimals gives
        // "0.00".
        const bool nonZero =
            std::any_of(units.cbegin(), units.cend(), [](QChar c) { return c != QLatin1Char('0'); });
        if (d.negative && nonZero)
            units.prepend(QLatin1Char('-'));
    }
    const bool negative = units.startsWith(QLatin1Char('-'));
    if (negative)
        units.remove(0, 1);
    // Units are padded to at least decimals + 1 digits so a whole digit exists: units "5" at 2
    // decimals becomes "005" and prints as "0.05".
    if (units.size() < decimals + 1)
        units.prepend(QString(decimals + 1 - units.size(), QLatin1Char('0')));
    QString whole = units.left(units.size() - decimals);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString result = whole;
    if (decimals > 0)
        result += QLatin1Char('.') + units.right(decimals);
    return negative ? QLatin1Char('-') + result : result;
}

QString FormatGeneral(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0.0)
        return QStringLiteral("0");
    const Decimal d = toDecimal(value);
    QString digits = d.digits;
    // Trailing zeros of the 15 digits are dropped, so 1234.5 keeps "12345".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString result;
    // Exponents from -5 to 14 print positionally and others in scientific form with "E": 0.00001
    // gives "0.00001", 1e-6 gives "1E-6" and 1e15 gives "1E15".
    if (d.exp < 15 && d.exp >= -5) {
        if (d.exp >= 0) {
            // With fewer digits than whole places the number is padded with zeros, so 1.2e5 gives
            // "120000"; otherwise the point goes after exp + 1 digits.
            if (digits.size() <= d.exp + 1) {
                result = digits + QString(d.exp + 1 - digits.size(), QLatin1Char('0'));
            } else {
                result = digits.left(d.exp + 1) + QLatin1Char('.') + digits.mid(d.exp + 1);
            }
        } else {
            result = QStringLiteral("0.") + QString(-d.exp - 1, QLatin1Char('0')) + digits;
        }
    } else {
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(d.exp);
    }
    return d.negative ? QLatin1Char('-') + result : result;
}

QString FormatIntegral(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // std::round rounds halves away from zero, and a result of -0.0 equals 0, so -0.4 prints "0"
    // and not "-0".
    const double r = std::round(value);
    if (r == 0.0)
        return QStringLiteral("0");
    return QString::number(r, 'f', 0);
}

QString JsonValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole-valued numbers print with no point or exponent, so 1e20 gives
        // "100000000000000000000"; other values use FormatGeneral.
        if (std::isfinite(d) && std::floor(d) == d)
            return FormatIntegral(d);
        return FormatGeneral(d);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Null and undefined values give empty text.
    default:
        return QString();
    }
}
