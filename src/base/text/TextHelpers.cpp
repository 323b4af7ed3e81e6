/*
 * Implements the shared text routines: trimming, A-Z-only lower-casing, 1-based searching,
 * case-ignoring replacement and removal, line-break handling, number grouping, URL encoding,
 * file-extension checks, list and memo cleaning, and readers for the application's data blocks and
 * for values embedded in page script. Several routines build on each other: deletesub feeds
 * RemoveNewLines, which MyConvertUnicode runs first, and ExtractKeyData hands quoted values to
 * MyConvertUnicode and RemoveNewLines. Searches that ignore case compare LowerAscii copies, which
 * keep every character in place, so an index found in a copy is valid in the original.
 */
#include "base/text/TextHelpers.h"

#include "base/text/NumberFormat.h"

#include <algorithm>

namespace {
// The fixed 5-bit key of the old password scramble.
constexpr char16_t kScrambleKey = 0x0B;

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
} // namespace

QString TrimLowAscii(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code from 0 to 32 counts as blank here, so tabs, line breaks and NUL are trimmed along
    // with spaces; an all-blank text gives an empty string.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString LowerAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

int PosText(const QString& part, const QString& text, int from)
{
    // Positions before 1 are read as 1. Example: PosText("b", "abcb", 3) searches from index 2,
    // finds index 3 and returns 4. An empty part or a from past the end gives 0, and indexOf's -1
    // also becomes 0 after the + 1.
    from = std::max(from, 1);
    if (part.isEmpty() || from > text.size())
        return 0;
    return int(text.indexOf(part, from - 1, Qt::CaseSensitive)) + 1;
}

QString myReplace(const QString& text, const QString& oldPart, const QString& newPart)
{
    if (oldPart.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(oldPart, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += newPart;
        // Searching resumes after the matched source text, so a newPart that contains oldPart is
        // never replaced again and the loop ends.
        from = at + oldPart.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString deletesub(const QString& part, const QString& text)
{
    if (part.isEmpty())
        return text;
    // Removing the first occurrence again and again, done in one pass: each character goes to the
    // result, and whenever the result ends with the part, the part is dropped from it (what
    // closes up after a removal is then found too, as a new first occurrence would be).
    const QString lowerPart = LowerAscii(part);
    const qsizetype n = lowerPart.size();
    QString result;
    result.reserve(text.size());
    QString lower; // the result, lowered alike
    lower.reserve(text.size());
    const QString lowerText = LowerAscii(text);
    // Example, part "ab" in "aabb": after "aab" the lowered copy ends with "ab" and the result
    // drops to "a"; the last "b" makes "ab" again and the result becomes empty. lower mirrors
    // result character for character, so comparing its tail ignores A-Z case while the kept text
    // keeps its own case.
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text[i]);
        lower.append(lowerText[i]);
        if (lower.size() >= n && QStringView(lower).right(n) == lowerPart) {
            result.chop(n);
            lower.chop(n);
        }
    }
    return result;
}

int LastPos(const QString& part, const QString& text)
{
    // Start positions are tried from the end backwards, so the first hit is the last occurrence.
    // mid clamps at the text end, so a start too close to the end gives a shorter piece that
    // cannot equal part. Example: "ab" in "xabab" fails at 5 and matches at 4.
    for (qsizetype i = text.size(); i >= 1; --i) {
        if (QStringView(text).mid(i - 1, part.size()) == part)
            return int(i);
    }
    return 0;
}

QString MyTrim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const char16_t u = text[begin].unicode();
        // At the start, plain blanks and codes 160 to 255 are skipped; at the end, only plain
        // blanks are. TrimLowAscii then removes any remaining codes 0-32 on both sides.
        if (u != 32 && !(u >= 160 && u <= 255))
            break;
        ++begin;
    }
    while (end > begin && text[end - 1].unicode() == 32)
        --end;
    if (begin >= end)
        return QString();
    return TrimLowAscii(text.mid(begin, end - begin));
}

QString RemoveNewLines(const QString& text)
{
    // deletesub ignores only A-Z case, which does not matter for line breaks. After the four
    // passes no CR or LF remains, and the trim removes blanks left at either end.
    QString s = deletesub(QStringLiteral("\n\r"), text);
    s = deletesub(QStringLiteral("\r\n"), s);
    s = deletesub(QStringLiteral("\n"), s);
    s = deletesub(QStringLiteral("\r"), s);
    return TrimLowAscii(s);
}

QString NewLinesToBlanks(const QString& text)
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i])) {
            out += text[i];
            continue;
        }
        // A whole run such as "\r\n\r\n" is consumed here, so it yields at most one blank.
        while (i + 1 < text.size() && isBreak(text[i + 1]))
            ++i;
        // Example: "a\r\nb" gives "a b", while "a \nb" and "a\n\tb" keep their existing blank or
        // tab and gain nothing.
        const bool blankBefore = !out.isEmpty() && isBlank(out.back());
        const bool blankAfter = i + 1 < text.size() && isBlank(text[i + 1]);
        if (!blankBefore && !blankAfter)
            out += QLatin1Char(' ');
    }
    return TrimLowAscii(out);
}

QString CleanText(const QString& text, const QString& kind)
{
    // An unknown kind returns before any scanning, so the caller gets an empty string rather than
    // the text.
    enum { Decimal, Integer, TextNumber } mode;
    if (kind == QLatin1String("decimal"))
        mode = Decimal;
    else if (kind == QLatin1String("integer"))
        mode = Integer;
    else if (kind == QLatin1String("text-number"))
        mode = TextNumber;
    else
        return QString();

    QString result;
    for (const QChar c : text) {
        // Digits are kept in every mode; "." is kept only for decimal and ASCII letters only for
        // text-number, so "integer" reduces "1.5 kg" to "15".
        bool keep = isAsciiDigit(c);
        if (mode == Decimal)
            keep = keep || c == QLatin1Char('.');
        else if (mode == TextNumber)
            keep = keep || isAsciiLetter(c);
        if (keep)
            result += c;
    }
    return result;
}

QString InsertNumberCommas(const QString& text)
{
    QString s = TrimLowAscii(text);
    // A "+" anywhere is dropped before the number check and, if there was one, put back at the
    // end.
    const bool plus = s.contains(QLatin1Char('+'));
    s.remove(QLatin1Char('+'));
    s.remove(QLatin1Char(','));
    // A text that fails TextToNumber comes back trimmed, without its "+" and ",".
    if (!TextToNumber(s))
        return s;

    // The sign stays out of the digit groups ("-123" must not become "-,123").
    const bool minus = s.startsWith(QLatin1Char('-'));
    if (minus)
        s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? s : s.left(dot);
    const QString decimals = dot < 0 ? QString() : s.mid(dot + 1);

    QString grouped;
    const qsizetype n = whole.size();
    // Digits are prepended from the right while counting from the right, and a comma goes in after
    // every third digit unless that digit is the first. Example: "1234567" gets commas at
    // fromRight 3 and 6, giving "1,234,567".
    for (qsizetype i = n - 1, fromRight = 1; i >= 0; --i, ++fromRight) {
        grouped.prepend(whole[i]);
        if (n > 3 && fromRight % 3 == 0 && i > 0)
            grouped.prepend(QLatin1Char(','));
    }
    if (!decimals.isEmpty())
        grouped += QLatin1Char('.') + decimals;
    if (plus)
        grouped += QLatin1Char('+');
    return minus ? QLatin1Char('-') + grouped : grouped;
}

QString MyURLEncode(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString result;
    result.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Bytes are taken unsigned so the shifts below index kHex with 0-15. Example: "é" is two
        // UTF-8 bytes and becomes "%C3%A9".
        const auto b = static_cast<unsigned char>(ch);
        const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                          b == '-' || b == '.' || b == '_';
        if (keep) {
            result += QLatin1Char(char(b));
        } else {
            result += QLatin1Char('%');
            result += QLatin1Char(kHex[b >> 4]);
            result += QLatin1Char(kHex[b & 0x0F]);
        }
    }
    return result;
}

QString ForceExtension(const QString& fileName, const QString& ext)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    // lastIndexOf gives -1 when there is no "/", so the folder is empty and the whole text is the
    // name; only "/" separates folders here.
    const QString folder = fileName.left(slash + 1);
    QString name = fileName.mid(slash + 1);
    // The first dot of the name is used, so "dir/a.b.txt" with "csv" gives "dir/a.csv".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot + 1) + ext;
    else
        name += QLatin1Char('.') + ext;
    return folder + name;
}

bool HasFileExtension(const QString& fileName, const QString& ext)
{
    const QString name = TrimLowAscii(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Without a dot the whole trimmed name is compared, so a bare "csv" passes for ext "csv".
    const QString found = dot < 0 ? name : name.mid(dot + 1);
    return LowerAscii(found) == LowerAscii(ext);
}

QString UnrecognizedFileMessage(const QString& ext)
{
    return QStringLiteral("Unrecognized file. You must load a file with the following extention: ") + ext;
}

void RemoveDuplicatesTS(QStringList& list)
{
    QStringList sorted = list;
    // Stable sorting keeps case variants in their input order, so the one kept below is the
    // earliest of them in the list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QStringList unique;
    for (const QString& line : std::as_const(sorted)) {
        if (line.isEmpty())
            continue;
        if (!unique.isEmpty() && QString::compare(unique.last(), line, Qt::CaseInsensitive) == 0)
            continue;
        unique.append(line);
    }
    // The list's text is trimmed as a whole: blanks before the first and after the last line go.
    const QString joined = TrimLowAscii(unique.join(QLatin1Char('\n')));
    // An empty trimmed join gives an empty list rather than one empty line.
    list = joined.isEmpty() ? QStringList() : joined.split(QLatin1Char('\n'));
}

void CleanMemo(QStringList& lines)
{
    QStringList cleaned;
    for (const QString& line : std::as_const(lines)) {
        // These three characters become blanks before the filter below; otherwise the filter would
        // delete them and join the words on either side.
        QString s = myReplace(line, QStringLiteral(","), QStringLiteral(" "));
        s = myReplace(s, QStringLiteral("-"), QStringLiteral(" "));
        s = myReplace(s, QStringLiteral("_"), QStringLiteral(" "));
        QString kept;
        for (const QChar c : std::as_const(s)) {
            const char16_t u = c.unicode();
            // Kept are blanks, digits, A-Z, a-z and characters above 255. Dropped are control
            // codes, ASCII punctuation, DEL and codes 128-255.
            const bool drop = u <= 31 || (u >= 33 && u <= 47) || (u >= 58 && u <= 64) ||
                              (u >= 91 && u <= 96) || (u >= 123 && u <= 255);
            if (!drop)
                kept += c;
        }
        kept = TrimLowAscii(kept);
        if (!kept.isEmpty())
            cleaned.append(kept);
    }
    lines = cleaned;
}

QString MyEnDeCrypt(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Only the low byte of each character is used. Its top three bits stay and its low five
        // are XORed with the key, so running the routine twice gives the same low byte back.
        const char16_t low = c.unicode() & 0xFF;
        result += QChar(char16_t((low & 0xE0) | ((low & 0x1F) ^ kScrambleKey)));
    }
    return result;
}

QString GetDataKey(const QString& data, const QString& key)
{
    const QString marker = QStringLiteral("{datakey:") + key + QLatin1Char('}');
    const qsizetype at = data.indexOf(marker);
    if (at < 0)
        return QString();
    // Starting one past the marker and then skipping past the next "}" lands just after the
    // marker. The value runs to the first "{/datakey}" after that point; without one the result is
    // empty.
    QString rest = data.mid(at + 1);
    rest = rest.mid(rest.indexOf(QLatin1Char('}')) + 1);
    const qsizetype end = rest.indexOf(QLatin1String("{/datakey}"));
    if (end < 0)
        return QString();
    return TrimLowAscii(rest.left(end));
}

QString GetFromDataVar(const QString& block, const QString& name)
{
    // The first "name=" in the block is taken, and the value begins after the first "=" from
    // there.
    const qsizetype at = block.indexOf(name + QLatin1Char('='));
    if (at < 0)
        return QString();
    QString value = block.mid(at);
    value = value.mid(value.indexOf(QLatin1Char('=')) + 1);
    // The value ends at the line end, CR LF or a lone LF or CR alike.
    qsizetype end = 0;
    while (end < value.size() && value[end] != QLatin1Char('\r') && value[end] != QLatin1Char('\n'))
        ++end;
    return TrimLowAscii(value.left(end));
}

QString CalculateVolume(const QString& sizeText)
{
    const qsizetype paren = sizeText.indexOf(QLatin1Char('('));
    // Only the text before "(" is measured, so without a "(" the volume is 0. myReplace ignores
    // case, so "cm" is removed in any case.
    QString s = paren < 0 ? QString() : TrimLowAscii(sizeText.left(paren));
    s = myReplace(s, QStringLiteral("cm"), QString());

    const qsizetype x = s.indexOf(QLatin1Char('x'));
    const double length = TextToNumberDef(TrimLowAscii(x < 0 ? QString() : s.left(x)), 0);
    const QString rest = TrimLowAscii(s.mid(x + 1));

    double volume = 0;
    const qsizetype x2 = rest.indexOf(QLatin1Char('x'));
    // Example: "30 x 20 x 10 cm (...)" gives length 30, width 20, height 10 and "6000". A missing
    // or unreadable height, read as 0, gives length times width.
    if (x2 >= 0) {
        const double width = TextToNumberDef(TrimLowAscii(rest.left(x2)), 0);
        const double height = TextToNumberDef(TrimLowAscii(rest.mid(x2 + 1)), 0);
        volume = height > 0 ? length * width * height : length * width;
    } else {
        // With one "x", the width is the number before the first blank of the rest, as in "30 x 20
        // in (...)" giving 600.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const double width = TextToNumberDef(blank < 0 ? QString() : rest.left(blank), 0);
        volume = length * width;
    }
    return FormatGeneral(volume);
}

QString ExtractKeyData(const QString& text, const QString& key, const QString& mode)
{
    if (key.isEmpty())
        return QString();
    // Case is ignored by comparing LowerAscii copies, whose positions match the original text.
    const qsizetype at = LowerAscii(text).indexOf(LowerAscii(key));
    if (at < 0)
        return QString();
    // Searching from one past the key's first character finds the first ":" after that point.
    QString rest = text.mid(at + 1);
    // A key without its ":" (a page cut short) has no value.
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    rest = rest.mid(colon + 1);

    if (mode == QLatin1String("Q")) {
        rest = rest.mid(rest.indexOf(QLatin1Char('"')) + 1);
        rest.replace(QStringLiteral("\\\""), QStringLiteral("\\u0022"));
        // A string without its closing quote was cut short, perhaps inside an escape: no value.
        const qsizetype quote = rest.indexOf(QLatin1Char('"'));
        if (quote < 0)
            return QString();
        QString value = rest.left(quote);
        value.remove(QStringLiteral("\\n"));
        value.replace(QStringLiteral("\\/"), QStringLiteral("/"));
        value = MyConvertUnicode(value);
        return RemoveNewLines(TrimLowAscii(value));
    }
    // A bare value runs to the next comma or to the end, and any "}" is removed, so "count": 12}
    // gives "12".
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    QString value = TrimLowAscii(comma < 0 ? rest : rest.left(comma));
    value.remove(QLatin1Char('}'));
    return value;
}

QString MyConvertUnicode(const QString& text)
{
    // One pass: every "\\u" (or "\\U") with one to four hex digits is decoded where it stands;
    // the decoded character is read again with what follows it, so an escaped backslash
    // followed by "u" and digits is decoded too. A "\\u" without digits stays.
    const QString s = RemoveNewLines(text);
    QString out;
    out.reserve(s.size());
    QString pending; // decoded characters still to be read, before s[i]
    qsizetype i = 0;
    // at(k) reads the k-th character still to come: first the decoded characters in pending, then
    // s from i on. Past both it gives a null QChar.
    auto at = [&](qsizetype k) -> QChar {
        return k < pending.size() ? pending[k]
                                  : (i + k - pending.size() < s.size() ? s[i + k - pending.size()] : QChar());
    };
    auto available = [&](qsizetype k) { return k < pending.size() + (s.size() - i); };
    // drop consumes k characters, pending first and then s, which keeps the two in reading order.
    auto drop = [&](qsizetype k) {
        const qsizetype fromPending = qMin(k, pending.size());
        pending.remove(0, fromPending);
        i += k - fromPending;
    };
    while (available(0)) {
        const QChar c = at(0);
        if (c == QLatin1Char('\\') && available(1) &&
            (at(1) == QLatin1Char('u') || at(1) == QLatin1Char('U'))) {
            qsizetype digits = 0;
            uint code = 0;
            while (digits < 4 && available(2 + digits) && isHexDigit(at(2 + digits))) {
                const char16_t h = at(2 + digits).unicode();
                code = code * 16 + uint(h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10);
                ++digits;
            }
            if (digits > 0) {
                drop(2 + digits);
                pending.prepend(QChar(char16_t(code)));
                continue;
            }
            out.append(c);
            out.append(at(1));
            drop(2);
            continue;
        }
        out.append(c);
        drop(1);
    }
    return out;
}
