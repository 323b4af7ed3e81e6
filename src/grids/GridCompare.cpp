#include "grids/GridCompare.h"

#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace {
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int compareUnits(const QString& a, const QString& b)
{
    return sign(a.compare(b, Qt::CaseSensitive));
}

// What a placeholder cell counts as: it sorts after Latin texts and before nothing with a digit.
const QString& placeholderSortText()
{
    static const QString text = QStringLiteral("\u2122\u2022");
    return text;
}

QString sortText(const QString& s)
{
    if (s == notGivenText || s == notExtractedText || s == notFoundText)
        return placeholderSortText();
    return s;
}

QString numberInput(SortColumnKind kind, const QString& s)
{
    return NumberSortText(kind == SortColumnKind::Size ? CalculateVolume(s) : s);
}

// The key of MyCompare on a text: a non-negative number by value (rank 1), anything else as its
// text (rank 0).
GridSortKey numberKey(const QString& text)
{
    const double n = StripNumber(text);
    if (n >= 0)
        return GridSortKey{1, n, QString()};
    return GridSortKey{0, 0, text};
}

// The key of a Number column's cell as numberKey(numberInput(...)) gives it, without building the
// texts in between: the digits and "." before the first "-" read as a number when they are digits
// with at most one "." (placeholders keep neither, so they need no turn of their own). False for
// a text too long for the buffer, left to the long way.
bool numberCellKey(QStringView text, GridSortKey* key)
{
    char buffer[64];
    int n = 0;
    int dots = 0;
    int digits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'-')
            break;
        if ((u < u'0' || u > u'9') && u != u'.')
            continue;
        if (n == int(sizeof(buffer)))
            return false;
        buffer[n++] = char(u);
        if (u == u'.')
            ++dots;
        else
            ++digits;
    }
    double value = 0;
    if (digits > 0 && dots <= 1) {
        const auto [end, ec] = std::from_chars(buffer, buffer + n, value);
        if (ec != std::errc() || end != buffer + n || !std::isfinite(value))
            return false;
        *key = GridSortKey{1, value, QString()};
        return true;
    }
    *key = GridSortKey{0, 0, QString::fromLatin1(buffer, n)};
    return true;
}

// The key of a Text column's cell: its tags removed, A-Z lowered. A cell without "<" keeps its text.
GridSortKey textCellKey(QStringView text)
{
    if (text.contains(u'<') || text == notGivenText || text == notExtractedText || text == notFoundText)
        return GridSortKey{0, 0, LowerAscii(StripHTML(sortText(text.toString())))};
    QString lowered = text.toString();
    for (QChar& c : lowered) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return GridSortKey{0, 0, lowered};
}
} // namespace

double StripNumber(const QString& text)
{
    double value = 0;
    return TextToNumber(StripHTML(text), &value) ? value : -1;
}

int MyCompare(const QString& A, const QString& B)
{
    const double a = StripNumber(A);
    const double b = StripNumber(B);
    if (a >= 0 && b >= 0)
        return a < b ? -1 : (a > b ? 1 : 0);
    if (a < 0 && b >= 0)
        return -1;
    if (a >= 0 && b < 0)
        return 1;
    return compareUnits(A, B);
}

int MyHTMLCompare(const QString& A, const QString& B)
{
    return compareUnits(LowerAscii(StripHTML(A)), LowerAscii(StripHTML(B)));
}

SortColumnKind ResultGridSortKind(const GridModel& grid, int col)
{
    for (const GridColumn& c : GridColumns()) {
        if (c.title != nullptr && c.sort != SortColumnKind::Text &&
            GetColIndex(grid, QString::fromLatin1(c.title)) == col)
            return c.sort;
    }
    return SortColumnKind::Text;
}

QString NumberSortText(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return CleanText(dash < 0 ? text : text.left(dash), QStringLiteral("decimal"));
}

int ResultGridCompare(const GridModel& grid, int col, const QString& s1, const QString& s2)
{
    const QString a = sortText(s1);
    const QString b = sortText(s2);
    const SortColumnKind kind = ResultGridSortKind(grid, col);
    if (kind == SortColumnKind::Text)
        return MyHTMLCompare(a, b);
    return MyCompare(numberInput(kind, a), numberInput(kind, b));
}

GridSortKeyFunction ResultGridSortKey(const GridModel& grid)
{
    struct Kind {
        bool known = false;
        QString title;
        SortColumnKind kind = SortColumnKind::Text;
    };
    auto kinds = std::make_shared<std::vector<Kind>>();
    const GridModel* g = &grid;
    return [g, kinds](int col, QStringView text) -> GridSortKey {
        if (col < 0)
            return GridSortKey{};
        if (size_t(col) >= kinds->size())
            kinds->resize(col + 1);
        Kind& k = (*kinds)[col];
        const QStringView title = g->cellView(col, 0);
        if (!k.known || k.title != title) {
            k.title = title.toString();
            k.kind = ResultGridSortKind(*g, col);
            k.known = true;
        }
        if (k.kind == SortColumnKind::Text)
            return textCellKey(text);
        GridSortKey key;
        if (k.kind == SortColumnKind::Number && numberCellKey(text, &key))
            return key;
        return numberKey(numberInput(k.kind, sortText(text.toString())));
    };
}

void SetResultGridSorting(GridModel& grid)
{
    grid.setSortKeyFunction(ResultGridSortKey(grid));
}
