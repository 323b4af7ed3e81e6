#include "base/text/HtmlHelpers.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

#include <array>

namespace {
// The close mark that ends the element opened at `start` in the lower-cased text; -1 when none.
qsizetype matchingClose(const QString& lower, qsizetype start, const QString& open, const QString& close)
{
    return MatchingCloseMark(
        [&lower](const QString& mark, qsizetype from) { return lower.indexOf(mark, from); }, open, close,
        start + 1);
}

// The rest of a text being rewritten from left to right: a few characters put back in front
// (`front`) and then the source from `pos`. Rewrites that join what was kept with what follows
// read the joint through it, so none needs to build the whole text again.
class Rest {
public:
    explicit Rest(const QString& source) : m_source(source) {}

    qsizetype size() const { return m_front.size() + m_source.size() - m_pos; }
    bool isEmpty() const { return size() == 0; }
    QChar at(qsizetype k) const
    {
        return k < m_front.size() ? m_front[k] : m_source[m_pos + k - m_front.size()];
    }
    // A search of the source that is only ever asked for later places: the place found is kept,
    // and so is the answer "none from here on", so a search that finds nothing is not run again.
    struct Memo {
        qsizetype found = -2; // a place in the source; -1 none left; -2 not searched yet
        qsizetype from = 0;   // where that search started
    };

    // The first position of a character from `from`; -1 when none.
    qsizetype indexOf(QChar ch, qsizetype from = 0, Memo* memo = nullptr) const
    {
        for (qsizetype k = from; k < m_front.size(); ++k) {
            if (m_front[k] == ch)
                return k;
        }
        const qsizetype start = m_pos + qMax<qsizetype>(0, from - m_front.size());
        return toRest(remembered(memo, start, [&] { return m_source.indexOf(ch, start); }));
    }
    // The first position of a text from `from` (sourceLower: the source lowered alike, or the
    // source itself for an exact search; needle given in the same form); -1 when none.
    qsizetype indexOf(const QString& needle, const QString& sourceLower, bool lowered, qsizetype from = 0,
                      Memo* memo = nullptr) const
    {
        // Matches that start in the front part (it is short): read there character by character.
        for (qsizetype k = from; k < m_front.size(); ++k) {
            if (matchesAt(k, needle, lowered))
                return k;
        }
        const qsizetype start = m_pos + qMax<qsizetype>(0, from - m_front.size());
        return toRest(remembered(memo, start, [&] { return sourceLower.indexOf(needle, start); }));
    }
    void drop(qsizetype k)
    {
        const qsizetype fromFront = qMin(k, m_front.size());
        m_front.remove(0, fromFront);
        m_pos += k - fromFront;
    }
    // Moves the first k characters to out.
    void moveTo(QString& out, qsizetype k)
    {
        const qsizetype fromFront = qMin(k, m_front.size());
        out += QStringView(m_front).left(fromFront);
        m_front.remove(0, fromFront);
        out += QStringView(m_source).mid(m_pos, k - fromFront);
        m_pos += k - fromFront;
    }
    void putBack(QStringView text) { m_front.prepend(text); }
    QString take(qsizetype k)
    {
        QString part;
        moveTo(part, k);
        return part;
    }

private:
    template <typename Search> static qsizetype remembered(Memo* memo, qsizetype start, Search search)
    {
        if (!memo)
            return search();
        if (memo->found == -1 && start >= memo->from)
            return -1;
        if (memo->found < start) {
            memo->found = search();
            memo->from = start;
        }
        return memo->found;
    }
    qsizetype toRest(qsizetype sourcePos) const
    {
        return sourcePos < 0 ? -1 : sourcePos - m_pos + m_front.size();
    }

    bool matchesAt(qsizetype k, const QString& needle, bool lowered) const
    {
        if (k + needle.size() > size())
            return false;
        for (qsizetype j = 0; j < needle.size(); ++j) {
            QChar ch = at(k + j);
            if (lowered && ch.unicode() >= u'A' && ch.unicode() <= u'Z')
                ch = QChar(char16_t(ch.unicode() + 32));
            if (ch != needle[j])
                return false;
        }
        return true;
    }

    const QString& m_source;
    QString m_front;
    qsizetype m_pos = 0;
};

// Whether out's last characters and the rest's first ones hold `needle` (lowered when asked),
// starting in out: then those characters of out are put back in front of the rest. The needle
// may not start there once it is found in out itself.
void putBackJoint(QString& out, Rest& rest, const QString& needle, bool lowered)
{
    const qsizetype tail = qMin(out.size(), needle.size() - 1);
    for (qsizetype k = out.size() - tail; k < out.size(); ++k) {
        bool match = true;
        for (qsizetype j = 0; j < needle.size() && match; ++j) {
            const qsizetype p = k + j;
            QChar ch;
            if (p < out.size())
                ch = out[p];
            else if (p - out.size() < rest.size())
                ch = rest.at(p - out.size());
            else
                match = false;
            if (lowered && ch.unicode() >= u'A' && ch.unicode() <= u'Z')
                ch = QChar(char16_t(ch.unicode() + 32));
            match = match && ch == needle[j];
        }
        if (match) {
            rest.putBack(QStringView(out).mid(k));
            out.truncate(k);
            return;
        }
    }
}

struct Entity {
    const char* name;
    char16_t code;
};

// Applied in this order over the whole text.
constexpr std::array<Entity, 102> kEntities{{
    {"&quot;", u'\''}, {"&apos;", u'\''}, {"&rsquo;", u'\''}, {"&amp;", u'&'},   {"&lt;", u'<'},
    {"&gt;", u'>'},    {"&nbsp;", 0},     {"&iexcl;", 161},   {"&cent;", 162},   {"&pound;", 163},
    {"&curren;", 164}, {"&yen;", 165},    {"&brvbar;", 166},  {"&sect;", 167},   {"&uml;", 168},
    {"&copy;", 169},   {"&ordf;", 170},   {"&laquo;", 171},   {"&not;", 172},    {"&shy;", 173},
    {"&reg;", 174},    {"&macr;", 175},   {"&deg;", 176},     {"&plusmn;", 177}, {"&sup2;", 178},
    {"&sup3;", 179},   {"&acute;", 180},  {"&micro;", 181},   {"&para;", 182},   {"&middot;", 183},
    {"&cedil;", 184},  {"&sup1;", 185},   {"&ordm;", 186},    {"&raquo;", 187},  {"&frac14;", 188},
    {"&frac12;", 189}, {"&frac34;", 190}, {"&iquest;", 191},  {"&times;", 215},  {"&divide;", 247},
    {"&Agrave;", 192}, {"&Aacute;", 193}, {"&Acirc;", 194},   {"&Atilde;", 195}, {"&Auml;", 196},
    {"&Aring;", 197},  {"&AElig;", 198},  {"&Ccedil;", 199},  {"&Egrave;", 200}, {"&Eacute;", 201},
    {"&Ecirc;", 202},  {"&Euml;", 203},   {"&Igrave;", 204},  {"&Iacute;", 205}, {"&Icirc;", 206},
    {"&Iuml;", 207},   {"&ETH;", 208},    {"&Ntilde;", 209},  {"&Ograve;", 210}, {"&Oacute;", 211},
    {"&Ocirc;", 212},  {"&Otilde;", 213}, {"&Ouml;", 214},    {"&Oslash;", 216}, {"&Ugrave;", 217},
    {"&Uacute;", 218}, {"&Ucirc;", 219},  {"&Uuml;", 220},    {"&Yacute;", 221}, {"&THORN;", 222},
    {"&szlig;", 223},  {"&agrave;", 224}, {"&aacute;", 225},  {"&acirc;", 226},  {"&atilde;", 227},
    {"&auml;", 228},   {"&aring;", 229},  {"&aelig;", 230},   {"&ccedil;", 231}, {"&egrave;", 232},
    {"&eacute;", 233}, {"&ecirc;", 234},  {"&euml;", 235},    {"&igrave;", 236}, {"&iacute;", 237},
    {"&icirc;", 238},  {"&iuml;", 239},   {"&eth;", 240},     {"&ntilde;", 241}, {"&ograve;", 242},
    {"&oacute;", 243}, {"&ocirc;", 244},  {"&otilde;", 245},  {"&ouml;", 246},   {"&oslash;", 248},
    {"&ugrave;", 249}, {"&uacute;", 250}, {"&ucirc;", 251},   {"&uuml;", 252},   {"&yacute;", 253},
    {"&thorn;", 254},  {"&yuml;", 255},
}};
} // namespace

QString ParseITags(const QString& text, const QString& tag)
{
    const QString lower = LowerAscii(text);
    const QString open = QLatin1Char('<') + tag;
    const QString close = QStringLiteral("</") + tag;
    const qsizetype start = lower.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype lastClose = matchingClose(lower, start, open, close);
    if (lastClose < 0)
        return QString();

    // From the tag name through "</" + name + ">", with the "<" put back in front.
    QString element = QLatin1Char('<') + text.mid(start + 1, lastClose + 2 + tag.size() - start);
    element.remove(0, element.indexOf(QLatin1Char('>')) + 1);
    const int cut = LastPos(QStringLiteral("</"), element);
    return TrimLowAscii(element.left(cut > 0 ? cut - 1 : 0));
}

QString ParseCustom(const QString& text, const QString& startMark, const QString& endMark)
{
    const QString lower = LowerAscii(text);
    const QString open = LowerAscii(startMark);
    const QString close = LowerAscii(endMark);
    const qsizetype start = open.isEmpty() ? -1 : lower.indexOf(open);
    if (start < 0)
        return text;
    if (close.isEmpty())
        return QString();
    const qsizetype end = matchingClose(lower, start, open, close);
    if (end < 0)
        return QString();
    return text.mid(start + 1, end - start - 1);
}

QString ParseOutData(const QString& text)
{
    const QString all = MyTrim(text);
    if (!all.contains(QLatin1Char('>')))
        return all;
    QString result;
    // Each text runs from a ">" to the next "<", or to the next ">" when that comes first: many ">"
    // before a distant "<" do not each take the text up to it. That "<" is searched for again only
    // once a ">" lies past it, so the text is read once.
    qsizetype lt = -2;
    for (qsizetype gt = all.indexOf(QLatin1Char('>')); gt >= 0;) {
        if (lt != -1 && lt < gt)
            lt = all.indexOf(QLatin1Char('<'), gt + 1);
        const qsizetype next = all.indexOf(QLatin1Char('>'), gt + 1);
        if (lt >= 0) {
            const qsizetype end = next >= 0 && next < lt ? next : lt;
            result += MyTrim(all.mid(gt + 1, end - gt - 1));
        }
        gt = next;
    }
    return result;
}

QString StripHTML(const QString& text)
{
    // Each round removes the first "<" through the first ">" of the text, and stops once the
    // first ">" stands before the first "<". What is kept holds neither, so each round starts
    // where the last one ended: one pass.
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(QLatin1Char('>'), pos);
        if (gt < lt)
            break;
        out += QStringView(text).mid(pos, lt - pos);
        pos = gt + 1;
    }
    out += QStringView(text).mid(pos);
    return out;
}

QString DeleteTag(const QString& text, const QString& tag, bool withContent)
{
    const QString name = LowerAscii(TrimLowAscii(tag));
    const QString open = QLatin1Char('<') + name;
    const QString close = QStringLiteral("</") + name;
    const QString lower = LowerAscii(text);
    // Each round removes the first start tag of the text as it now stands (and its content): the
    // text kept before it never holds one again, except where it joins what follows, which is
    // read through the joint. The close search is remembered while the source is read forward.
    QString out;
    out.reserve(text.size());
    Rest rest(text);
    Rest::Memo closes;
    for (;;) {
        putBackJoint(out, rest, open, true);
        const qsizetype at = rest.indexOf(open, lower, true);
        if (at < 0)
            break;
        rest.moveTo(out, at);
        const qsizetype gt = rest.indexOf(QLatin1Char('>'));
        // A start tag that never ends takes the rest of the text with it.
        rest.drop(gt < 0 ? rest.size() : gt + 1);
        if (withContent) {
            const qsizetype c = rest.indexOf(close, text, false, 0, &closes);
            if (c >= 0) {
                const qsizetype cgt = rest.indexOf(QLatin1Char('>'), c + close.size());
                rest.drop(cgt < 0 ? c + close.size() : cgt + 1);
            }
        }
    }
    rest.moveTo(out, rest.size());
    const QString closeTag = close + QLatin1Char('>');
    if (out.contains(closeTag))
        out = myReplace(out, closeTag, QString());
    return out;
}

QString ReplaceHTMLCodes(const QString& text)
{
    // Each round decodes the first "&#" of the text as it now stands; the decoded character is
    // put back in front of what follows, so a reference it completes is decoded as well.
    const QString mark = QStringLiteral("&#");
    QString out;
    out.reserve(text.size());
    Rest rest(text);
    Rest::Memo semicolons;
    for (;;) {
        putBackJoint(out, rest, mark, false);
        const qsizetype at = rest.indexOf(mark, text, false);
        if (at < 0)
            break;
        rest.moveTo(out, at);
        rest.drop(2);
        QString number;
        const qsizetype semi = rest.indexOf(QLatin1Char(';'), 0, &semicolons);
        if (semi >= 0) {
            number = rest.take(semi);
            rest.drop(1);
        }
        qint64 code = 0;
        if (TextToInteger(number, &code))
            rest.putBack(QString(QChar(char16_t(quint64(code) & 0xFFFF))));
    }
    rest.moveTo(out, rest.size());
    return out;
}

QString ReplaceHTMLHex2(const QString& text)
{
    return ConvertHMTLSymbolsToText(ReplaceHTMLCodes(TrimLowAscii(text)));
}

QString ConvertHMTLSymbolsToText(const QString& text)
{
    QString s = text;
    for (const Entity& e : kEntities) {
        const QString name = QLatin1String(e.name);
        const QString replacement = e.code ? QString(QChar(e.code)) : QString();
        s.replace(name, replacement, Qt::CaseSensitive);
    }
    return s;
}
