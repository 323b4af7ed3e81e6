/*
 * Turns a filter condition into a test for one cell's text. symbolsOf reduces the condition to
 * symbols, Parser builds a tree of Nodes whose leaves are pattern matches or comparisons, and
 * evaluate walks that tree against a Cell that folds or parses its text only when a leaf asks for
 * it. FilterConditionTest ties these into a GridCellTest, which SetResultGridFiltering installs on
 * a grid. FilterNumber reads numbers both in cells and in condition values, and the quote helpers
 * write and read text that the condition reader takes literally.
 */
#include "grids/FilterConditions.h"

#include "base/text/NumberFormat.h"
#include "platform/core/GridModel.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// A "(" at this depth is not opened; it is read as part of the leaf's text instead.
constexpr int kMaxDepth = 64;
// Text comparisons look only at this many leading units of each side, so texts that differ only
// after unit 255 compare equal.
constexpr qsizetype kTextCompareLength = 255;

// One character of a condition after the blanks outside quotes are dropped; `literal` when it
// stood inside double quotes.
struct Sym {
    QChar ch;
    // Set for characters inside quotes, which then never act as an operator, join, wildcard or
    // parenthesis.
    bool literal;
};

bool isOperator(const Sym& s, QChar c)
{
    return !s.literal && s.ch == c;
}

bool isJoin(const Sym& s)
{
    // "&" is and, "^" is exclusive or, "|" and ";" are both or (see evaluate).
    return !s.literal && (s.ch == u'&' || s.ch == u'|' || s.ch == u';' || s.ch == u'^');
}

std::vector<Sym> symbolsOf(const QString& condition)
{
    std::vector<Sym> out;
    out.reserve(condition.size());
    bool quoted = false;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition.at(i);
        if (c == u'"') {
            // Inside quotes a doubled quote stands for one literal quote, so "a""b" gives a, the
            // quote and b, all literal.
            if (quoted && i + 1 < condition.size() && condition.at(i + 1) == u'"') {
                out.push_back({c, true});
                ++i;
                continue;
            }
            // A single quote only switches quoting and yields no symbol; blanks inside quotes are
            // kept as symbols.
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace())
            continue;
        out.push_back({c, quoted});
    }
    return out;
}

enum class TestOp { Match, NotMatch, Greater, Less, GreaterEq, LessEq };

char16_t foldUnit(char16_t c)
{
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toLower(c));
}

// The units that fold to `first` (at most four; more gives none, and the scan looks at every
// unit): the unit itself, its upper and title case, and the few that fold to it by themselves
// (the Kelvin sign to "k", the Ohm sign to "ω").
struct FirstUnits {
    // Slots past count stay 0; containsFolded fills the vector lanes past count with units[0].
    char16_t units[4] = {};
    int count = 0;
};

// A pattern: `text` with a mark per character (0 the character, 1 "*", 2 "?").
struct Pattern {
    // Exact has no wildcard, Contains is "*text*" or a lone "*", General is any other use of "*"
    // and "?" and goes through globMatch.
    enum class Kind { Exact, Contains, General };
    Kind kind = Kind::Exact;
    QString text; // folded for a case-blind test
    std::vector<char> marks;
    QString literal;   // Exact: the whole text; Contains: the text between the stars
    QString folded;    // Contains: the literal folded for containsFolded
    FirstUnits firsts; // Contains: what may start a match of `folded`
};

struct Node {
    bool leaf = true;
    TestOp op = TestOp::Match;
    Pattern pattern;
    QString value; // comparisons: the value, folded
    // Set when FilterNumber reads the value; the leaf then compares by number whenever the cell
    // also reads as a number.
    bool valueIsNumber = false;
    double number = 0;
    // Filled only for a group node (leaf false), which the parser makes only with two or more
    // children.
    std::vector<Node> children;
    std::vector<QChar> joins; // joins[i] stands between children[i] and children[i + 1]
};

// The text in one case, unit for unit: each character folded and then upper-cased by its single
// mapping, so "ß" stays one letter (and matches "ẞ") where toUpper would make it "SS", and the
// positions of a pattern's wildcards still line up.
QString caseBlind(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c < 128) {
            o[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(t[i + 1])) {
            const char32_t up = QChar::toUpper(QChar::toCaseFolded(QChar::surrogateToUcs4(c, t[i + 1])));
            const bool pair = QChar::requiresSurrogates(up);
            o[i] = pair ? QChar::highSurrogate(up) : c;
            o[i + 1] = pair ? QChar::lowSurrogate(up) : t[i + 1];
            ++i;
        } else {
            o[i] = char16_t(QChar::toUpper(QChar::toCaseFolded(char32_t(c))));
        }
    }
    return out;
}

// What a cell offers the tests; the folded text and the number are worked out once, when asked.
struct Cell {
    QStringView text;
    bool caseSensitive;
    mutable std::optional<QString> folded;
    // The outer optional tells whether the number was worked out yet, the inner one whether the
    // text reads as a number.
    mutable std::optional<std::optional<double>> number;

    const QString& foldedText() const
    {
        // A case-sensitive test uses the text as it is, so the "folded" text is then a plain copy.
        if (!folded)
            folded = caseSensitive ? text.toString() : caseBlind(text);
        return *folded;
    }
    const std::optional<double>& numberValue() const
    {
        if (!number) {
            double v = 0;
            number = FilterNumber(text, &v) ? std::optional<double>(v) : std::nullopt;
        }
        return *number;
    }
};

FirstUnits firstUnitsOf(char16_t first)
{
    // Units whose lower case does not turn back into them by its upper or title case.
    static const std::vector<char16_t> irregular = [] {
        std::vector<char16_t> out;
        // Built once, on the first call, by scanning every BMP unit above ASCII.
        for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
            const char32_t lower = QChar::toLower(u);
            if (lower != u && QChar::toUpper(lower) != u && QChar::toTitleCase(lower) != u)
                out.push_back(char16_t(u));
        }
        return out;
    }();
    std::vector<char16_t> found;
    auto add = [&found, first](char32_t u) {
        // Only units that foldUnit maps back to first are kept, and the check against found drops
        // repeats, such as a unit that is its own upper case.
        if (u <= 0xFFFF && foldUnit(char16_t(u)) == first &&
            std::find(found.begin(), found.end(), char16_t(u)) == found.end())
            found.push_back(char16_t(u));
    };
    add(first);
    add(QChar::toUpper(char32_t(first)));
    add(QChar::toTitleCase(char32_t(first)));
    for (char16_t u : irregular)
        add(u);
    FirstUnits f;
    // More than four candidates leaves count at 0, which turns off the vector scan in
    // containsFolded.
    if (found.size() <= std::size(f.units)) {
        std::copy(found.begin(), found.end(), f.units);
        f.count = int(found.size());
    }
    return f;
}

// Whether the needle (already folded) starts at t[i]; its first unit is known to match.
bool foldedTailAt(const char16_t* t, const char16_t* p, qsizetype m)
{
    // j starts at 1 because the caller has already matched unit 0; text units are folded here, the
    // needle already is.
    qsizetype j = 1;
    while (j < m && foldUnit(t[j]) == p[j])
        ++j;
    return j == m;
}

// Whether text holds needle (already folded), ignoring case. Cells are short and most hold no
// match: the scan looks for the units that fold to the needle's first one, eight at a time.
bool containsFolded(QStringView text, QStringView needle, const FirstUnits& firsts)
{
    const qsizetype m = needle.size();
    const qsizetype n = text.size();
    // Every text holds the empty needle; this is the lone "*" case.
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* p = reinterpret_cast<const char16_t*>(needle.utf16());
    const qsizetype last = n - m; // the last start
    qsizetype i = 0;
#if defined(__SSE2__)
    if (firsts.count > 0) {
        __m128i want[4];
        for (int k = 0; k < 4; ++k)
            want[k] = _mm_set1_epi16(short(firsts.units[k < firsts.count ? k : 0]));
        // A block runs only while all eight starts i to i+7 are at most last, so the load stays
        // inside the text and every hit is a valid start; e.g. n 10 and m 3 give last 7 and one
        // block at i 0.
        for (; i + 8 <= last + 1; i += 8) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(a, want[0]), _mm_cmpeq_epi16(a, want[1]));
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi16(a, want[2]), _mm_cmpeq_epi16(a, want[3])));
            // movemask yields two bits per 16-bit lane, so bit b marks start b / 2, and both bits
            // of that lane are cleared together.
            unsigned mask = unsigned(_mm_movemask_epi8(hit));
            while (mask) {
                const int b = __builtin_ctz(mask);
                if (foldedTailAt(t + i + b / 2, p, m))
                    return true;
                mask &= ~(3u << b);
            }
        }
    }
#endif
    // The scalar scan covers the whole text when the vector scan is off, otherwise only the starts
    // after the last full block.
    const char16_t first = p[0];
    for (; i <= last; ++i) {
        if (foldUnit(t[i]) == first && foldedTailAt(t + i, p, m))
            return true;
    }
    return false;
}

bool globMatch(const Pattern& p, QStringView text)
{
    // Greedy matching with one backtrack point: starP and starT remember the last "*" and where it
    // began taking text. On a mismatch the star takes one more unit, e.g. "a*c" on "abc": "c"
    // fails against "b", the star takes "b", then "c" matches.
    qsizetype pi = 0;
    qsizetype ti = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    const qsizetype m = p.text.size();
    const qsizetype n = text.size();
    while (ti < n) {
        if (pi < m && p.marks[pi] == 1) {
            starP = pi++;
            starT = ti;
        } else if (pi < m && (p.marks[pi] == 2 || p.text.at(pi) == text[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the text.
    while (pi < m && p.marks[pi] == 1)
        ++pi;
    return pi == m;
}

bool patternMatch(const Pattern& p, const Cell& cell)
{
    const Qt::CaseSensitivity cs = cell.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (p.kind) {
    case Pattern::Kind::Exact:
        // A case-blind Exact uses Qt's case-insensitive compare on the literal as typed, not the
        // caseBlind form.
        return cell.text.compare(p.literal, cs) == 0;
    case Pattern::Kind::Contains:
        return cell.caseSensitive ? cell.text.contains(p.literal, cs)
                                  : containsFolded(cell.text, p.folded, p.firsts);
    case Pattern::Kind::General:
        break;
    }
    // General compares caseBlind forms when case-blind; caseBlind keeps lengths, so the wildcard
    // marks still line up with p.text.
    return globMatch(p, cell.foldedText());
}

int compareTexts(QStringView a, QStringView b)
{
    // Both sides are already in one case when the test is case-blind, so a case-sensitive compare
    // is enough; the result is clamped to -1, 0 or 1.
    const int r = a.left(kTextCompareLength).compare(b.left(kTextCompareLength), Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool evaluate(const Node& node, const Cell& cell);

bool evaluateLeaf(const Node& node, const Cell& cell)
{
    switch (node.op) {
    case TestOp::Match:
        return patternMatch(node.pattern, cell);
    case TestOp::NotMatch:
        return !patternMatch(node.pattern, cell);
    default:
        break;
    }
    int res;
    // Comparing by number needs both the value and the cell to read as numbers; otherwise text
    // order decides, e.g. ">10" against "abc" compares "abc" with "10" as text.
    const std::optional<double>& n = cell.numberValue();
    if (node.valueIsNumber && n)
        res = *n < node.number ? -1 : (*n > node.number ? 1 : 0);
    else
        res = compareTexts(cell.foldedText(), node.value);
    switch (node.op) {
    case TestOp::Greater:
        return res > 0;
    case TestOp::Less:
        return res < 0;
    case TestOp::GreaterEq:
        return res >= 0;
    default:
        // The only operator left here is LessEq.
        return res <= 0;
    }
}

bool evaluate(const Node& node, const Cell& cell)
{
    if (node.leaf)
        return evaluateLeaf(node, cell);
    // Joins apply strictly left to right with no precedence, so "a|b&c" means (a or b) and c; "&"
    // skips the right side once false, "|" and ";" once true.
    bool result = evaluate(node.children.front(), cell);
    for (size_t i = 1; i < node.children.size(); ++i) {
        const QChar join = node.joins[i - 1];
        if (join == u'&') {
            result = result && evaluate(node.children[i], cell);
        } else if (join == u'^') {
            result = result != evaluate(node.children[i], cell);
        } else {
            result = result || evaluate(node.children[i], cell);
        }
    }
    return result;
}

// Only unquoted "*" and "?" become wildcards, so a quoted star is matched as a plain star.
Pattern patternOf(const std::vector<Sym>& syms, size_t from, size_t to, bool caseSensitive)
{
    Pattern p;
    for (size_t i = from; i < to; ++i) {
        const Sym& s = syms[i];
        char mark = 0;
        if (!s.literal && s.ch == u'*')
            mark = 1;
        else if (!s.literal && s.ch == u'?')
            mark = 2;
        p.text.append(s.ch);
        p.marks.push_back(mark);
    }
    const qsizetype m = p.text.size();
    qsizetype wild = 0;
    for (char mark : p.marks)
        wild += mark != 0 ? 1 : 0;
    // e.g. "abc" is Exact, "*abc*" is Contains with literal "abc", "**" is Contains with an empty
    // literal, "a*c" and "*abc" are General.
    if (wild == 0) {
        p.kind = Pattern::Kind::Exact;
        p.literal = p.text;
    } else if (wild == 2 && m >= 2 && p.marks.front() == 1 && p.marks.back() == 1) {
        p.kind = Pattern::Kind::Contains;
        p.literal = p.text.mid(1, m - 2);
    } else if (wild == 1 && m == 1 && p.marks.front() == 1) {
        p.kind = Pattern::Kind::Contains; // a lone "*": every text holds the empty text
    } else {
        p.kind = Pattern::Kind::General;
    }
    // Only the Contains path reads folded and firsts.
    for (QChar c : p.literal)
        p.folded.append(QChar(foldUnit(c.unicode())));
    if (!p.folded.isEmpty())
        p.firsts = firstUnitsOf(p.folded.front().unicode());
    // p.text is folded after literal was taken, so Exact and case-sensitive Contains keep the text
    // as typed.
    if (!caseSensitive)
        p.text = caseBlind(p.text);
    return p;
}

class Parser {
public:
    Parser(const std::vector<Sym>& syms, bool caseSensitive) : m_syms(syms), m_caseSensitive(caseSensitive) {}

    Node parse() { return expression(); }

private:
    // An expression is a term followed by any number of join-term pairs; a single term is returned
    // bare, so a lone leaf is not wrapped in a group.
    Node expression()
    {
        Node group;
        group.leaf = false;
        group.children.push_back(term());
        while (m_at < m_syms.size() && isJoin(m_syms[m_at])) {
            group.joins.push_back(m_syms[m_at].ch);
            ++m_at;
            group.children.push_back(term());
        }
        if (group.children.size() == 1)
            return std::move(group.children.front());
        return group;
    }

    Node term()
    {
        // A "(" opens a nested expression; a missing ")" is tolerated and the group then runs to
        // the end.
        if (m_at < m_syms.size() && isOperator(m_syms[m_at], u'(') && m_depth < kMaxDepth) {
            ++m_at;
            ++m_depth;
            Node inner = expression();
            --m_depth;
            if (m_at < m_syms.size() && isOperator(m_syms[m_at], u')'))
                ++m_at;
            return inner;
        }
        const size_t from = m_at;
        // Leaf text runs to the next join; inside parentheses a ")" also ends it, at the top level
        // it is plain text.
        while (m_at < m_syms.size() && !isJoin(m_syms[m_at]) &&
               !(m_depth > 0 && isOperator(m_syms[m_at], u')')))
            ++m_at;
        return leaf(from, m_at);
    }

    Node leaf(size_t from, size_t to)
    {
        Node node;
        auto at = [&](size_t i, QChar c) { return i < to && isOperator(m_syms[i], c); };
        // Two-character operators are tried first so ">=" is not read as ">" with a value starting
        // with "="; "!" and "!=" both negate, "=" or no prefix means match.
        if (at(from, u'>') && at(from + 1, u'=')) {
            node.op = TestOp::GreaterEq;
            from += 2;
        } else if (at(from, u'<') && at(from + 1, u'=')) {
            node.op = TestOp::LessEq;
            from += 2;
        } else if (at(from, u'<') && at(from + 1, u'>')) {
            node.op = TestOp::NotMatch;
            from += 2;
        } else if (at(from, u'>')) {
            node.op = TestOp::Greater;
            from += 1;
        } else if (at(from, u'<')) {
            node.op = TestOp::Less;
            from += 1;
        } else if (at(from, u'!')) {
            node.op = TestOp::NotMatch;
            from += 1;
            if (at(from, u'='))
                from += 1;
        } else if (at(from, u'=')) {
            from += 1;
        }
        if (node.op == TestOp::Match || node.op == TestOp::NotMatch) {
            node.pattern = patternOf(m_syms, from, to, m_caseSensitive);
            return node;
        }
        // The value keeps quoted characters as plain text; the quotes themselves were already
        // dropped.
        for (size_t i = from; i < to; ++i)
            node.value.append(m_syms[i].ch);
        double v = 0;
        // The number is read from the value before caseBlind changes it.
        node.valueIsNumber = FilterNumber(node.value, &v);
        node.number = v;
        if (!m_caseSensitive)
            node.value = caseBlind(node.value);
        return node;
    }

    const std::vector<Sym>& m_syms;
    bool m_caseSensitive;
    size_t m_at = 0;
    int m_depth = 0;
};
} // namespace

namespace {
// Reads blanks, an optional sign, digits (with "," dropped) and an optional "." fraction and
// exponent from `at`; false without a digit. `at` ends after what was read.
bool readNumber(QStringView text, qsizetype& at, double* value)
{
    // Every character read counts: a long number is read whole, as the editor reads it.
    QVarLengthArray<char, 80> buffer;
    const qsizetype size = text.size();
    auto put = [&buffer](char c) { buffer.append(c); };
    while (at < size && text[at] == u' ')
        ++at;
    if (at < size && (text[at] == u'+' || text[at] == u'-')) {
        // A "+" is not copied to the buffer, since from_chars does not accept a leading plus.
        if (text[at] == u'-')
            put('-');
        ++at;
    }
    int digits = 0;
    // Commas among the whole-number digits are dropped, so "1,234" reads 1234.
    while (at < size && ((text[at] >= u'0' && text[at] <= u'9') || text[at] == u',')) {
        if (text[at] != u',') {
            put(char(text[at].unicode()));
            ++digits;
        }
        ++at;
    }
    if (at < size && text[at] == u'.') {
        put('.');
        ++at;
        while (at < size && text[at] >= u'0' && text[at] <= u'9') {
            put(char(text[at].unicode()));
            ++digits;
            ++at;
        }
    }
    // A sign or "." without digits is no number.
    if (digits == 0)
        return false;
    if (at < size && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype e = at + 1;
        const qsizetype mark = buffer.size();
        put('e');
        if (e < size && (text[e] == u'+' || text[e] == u'-'))
            put(char(text[e++].unicode()));
        int expDigits = 0;
        while (e < size && text[e] >= u'0' && text[e] <= u'9') {
            put(char(text[e++].unicode()));
            ++expDigits;
        }
        // An "e" without exponent digits is rolled back out of the buffer and left unread, so "5e"
        // stops after 5.
        if (expDigits > 0)
            at = e;
        else
            buffer.resize(mark);
    }
    // from_chars reads "." whatever the C locale says.
    return std::from_chars(buffer.data(), buffer.data() + buffer.size(), *value).ec == std::errc();
}
} // namespace

bool FilterNumber(QStringView text, double* value)
{
    // Blanks around the text are ignored.
    text = text.trimmed();
    qsizetype at = 0;
    double v = 0;
    if (!readNumber(text, at, &v))
        return false;
    while (at < text.size() && text[at] == u' ')
        ++at;
    // A range reads as its lower bound.
    if (at < text.size() && !(text[at] == u'-' && at > 0))
        return false;
    // value is written only on success and may be null.
    if (value)
        *value = v;
    return true;
}

GridCellTest FilterConditionTest(const TFilterData& entry)
{
    const std::vector<Sym> syms = symbolsOf(entry.Condition);
    // An empty cell matches only when the condition is empty or a lone unquoted "*"; every other
    // condition, "<>x" included, fails on it.
    const bool emptyMatches = syms.empty() || (syms.size() == 1 && isOperator(syms.front(), u'*'));
    const bool caseSensitive = entry.CaseSensitive;
    // The tree is built once per condition and shared by every copy of the returned test.
    auto root = std::make_shared<const Node>(Parser(syms, caseSensitive).parse());
    return [root, emptyMatches, caseSensitive](QStringView text) {
        if (text.isEmpty())
            return emptyMatches;
        // A fresh Cell per call, so each cell is folded and read as a number at most once, and
        // only when a leaf needs it.
        const Cell cell{text, caseSensitive, std::nullopt, std::nullopt};
        return evaluate(*root, cell);
    };
}

void SetResultGridFiltering(GridModel& grid)
{
    grid.setConditionMatcher(&FilterConditionTest);
}

QString QuotedFilterText(const QString& text)
{
    // The doubled quotes are read back by symbolsOf as one literal quote each, so every character
    // of text is taken literally; e.g. a"b becomes "a""b".
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString UnquotedFilterText(const QString& text)
{
    // A text not wrapped in quotes, a lone quote included, is returned unchanged.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}
