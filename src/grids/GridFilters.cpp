/*
 * Translates between the result grids' filter entries (TFilterData) and three front ends: the
 * quick-filter pick items, the instant search box and the three-column filter editor grid. Every
 * entry is built by entryOf with case ignored and then handed to GridModel::addFilter or
 * setFilter; the changes to a grid sit between beginUpdate and endUpdate, and applyFilter comes
 * after the entries are in. Editor rows become conditions through ReadFilterValue and
 * FilterRowCondition, and come back through FilterCompareType and FilterRowValue, which read the
 * same markers. Each added column test is followed by "!" + placeholder exclusions joined by
 * foAND, which FilterRowsOf leaves out when rows are read back. The instant search re-tests only
 * the shown rows when its new phrases only extend the old ones.
 */
#include "grids/GridFilters.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/FilterConditions.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {
// Width given to a hidden (zero-width) column when an applied editor row names it, so that the
// filtered column shows.
constexpr double kDefaultColWidth = 80;
// The editor's columns after a reset: "Column", "Compare Type", "Value".
constexpr double kEditorWidths[] = {150, 120, 100};

// The compare-type names are both the editor's choices and the values kCompareMarkers maps to, so
// FilterCompareType returns exactly these strings and ApplyFilterRows matches row.compare against
// them.
const QString kContains = QStringLiteral("Contains");
const QString kNotContains = QStringLiteral("Does not contain");
const QString kEqual = QStringLiteral("Equal to");
const QString kGreater = QStringLiteral("Greater than");
const QString kLess = QStringLiteral("Less than");
const QString kGreaterEq = QStringLiteral("Greater or equal to");
const QString kLessEq = QStringLiteral("Less or equal to");
const QString kNotEqual = QStringLiteral("Not equal to");

// ASCII digits only, unlike QChar::isDigit, which also accepts the decimal digits of other
// scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Empty after trimming the characters 0 to 32.
bool isBlank(QStringView text)
{
    // An empty view holds no character above 32 and so counts as blank.
    for (QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

// CaseSensitive is always false here; Prefix and Suffix keep their defaults for the caller to set.
TFilterData entryOf(int col, const QString& condition, FilterCellData data, FilterOperation op)
{
    TFilterData e;
    e.Column = col;
    e.Condition = condition;
    e.CaseSensitive = false;
    e.Data = data;
    e.Operation = op;
    return e;
}

// Text after the first "*" of a condition: a quoted phrase up to its closing quote (doubled
// quotes one), else up to the next "*".
QString containedText(const QString& condition)
{
    // A condition without "*" has no contained text.
    const qsizetype star = condition.indexOf(QLatin1Char('*'));
    if (star < 0)
        return QString();
    const QString rest = condition.mid(star + 1);
    // Example: `*"a""b"*` gives rest `"a""b"*`; the doubled quote adds one `"`, the next quote
    // ends the phrase, so the result is a"b. A phrase with no closing quote returns all that was
    // collected.
    if (rest.startsWith(QLatin1Char('"'))) {
        QString out;
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest.at(i) != u'"') {
                out.append(rest.at(i));
                continue;
            }
            if (i + 1 < rest.size() && rest.at(i + 1) == u'"') {
                out.append(u'"');
                ++i;
                continue;
            }
            return out;
        }
        return out;
    }
    // Example: `!*abc*` has its star at 1, rest "abc*", next star at 3, so "abc" goes to
    // UnquotedFilterText.
    const qsizetype next = rest.indexOf(QLatin1Char('*'));
    return UnquotedFilterText(next < 0 ? rest : rest.left(next));
}

// The phrase a condition "*phrase*" tests cells for containing, when that is all it tests: the
// phrase in double quotes (doubled quotes one), or bare without a character the condition
// language reads (blanks there do not count).
std::optional<QString> containedPhrase(const QString& condition)
{
    const qsizetype n = condition.size();
    // Fewer than three characters cannot hold a star on each side and a phrase between them.
    if (n < 3 || condition.front() != u'*' || condition.back() != u'*')
        return std::nullopt;
    const QStringView inner = QStringView(condition).mid(1, n - 2);
    QString phrase;
    if (inner.size() >= 2 && inner.front() == u'"' && inner.back() == u'"') {
        const QStringView quoted = inner.mid(1, inner.size() - 2);
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == u'"') {
                // A lone quote inside the quoted phrase would end it early, so the condition tests
                // more than one phrase and gives no phrase.
                if (i + 1 >= quoted.size() || quoted[i + 1] != u'"')
                    return std::nullopt;
                ++i;
            }
            phrase += quoted[i];
        }
    } else {
        for (const QChar c : inner) {
            // A bare phrase holding any character the condition language reads is not a plain
            // containment test. Blanks are skipped, so `* ab c*` gives "abc".
            if (QStringView(u"*?\"&|;^()!<>=").contains(c))
                return std::nullopt;
            if (!c.isSpace())
                phrase += c;
        }
    }
    // `* *` or `*""*` leaves nothing, and an empty phrase claims no narrowing.
    if (phrase.isEmpty())
        return std::nullopt;
    return phrase;
}

// Whether the entries `after` pass no row that `before` fail, entry by entry: each is the same,
// or a phrase test whose phrase holds the phrase it had. Only the result grids' condition
// language is known to read phrases so.
bool onlyNarrows(const GridModel& grid, const QList<TFilterData>& before, const QList<TFilterData>& after)
{
    using Matcher = GridCellTest (*)(const TFilterData&);
    // target<Matcher>() yields a pointer only when the stored callable is a plain function pointer
    // of that type; any other matcher, or a different entry count, means the new entries are
    // re-tested on every row.
    const Matcher* matcher = grid.conditionMatcher().target<Matcher>();
    if (!matcher || *matcher != &FilterConditionTest || before.size() != after.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const TFilterData& b = before[i];
        const TFilterData& a = after[i];
        if (a == b)
            continue;
        // A copy of the new entry with the old condition compares every other field (column, data,
        // operation, affixes), so only the condition may differ.
        TFilterData same = a;
        same.Condition = b.Condition;
        if (!(same == b))
            return false;
        const std::optional<QString> was = containedPhrase(b.Condition);
        const std::optional<QString> now = containedPhrase(a.Condition);
        // Example: before `*"ab"*`, after `*"abc"*`: "abc" contains "ab", so the rows hidden
        // before stay hidden.
        if (!was || !now || !now->contains(*was))
            return false;
    }
    return true;
}
} // namespace

// ---- Samples ---------------------------------------------------------------------------------------

QString FilterSample(const GridModel& grid, int col, const QStringList& skipped)
{
    if (col < 0 || col >= grid.columnCount())
        return QString();
    // Row 0 holds the titles, so the search starts at the first data row; a column out of range
    // gives "".
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString text = TrimLowAscii(grid.cell(col, r));
        if (!text.isEmpty() && !skipped.contains(text))
            return text;
    }
    return QString();
}

FilterAffixes AffixesOfSample(const QString& sample)
{
    FilterAffixes a;
    // A sample that TextToNumber accepts is a bare number and has no text around it.
    if (sample.isEmpty() || TextToNumber(sample))
        return a;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < sample.size(); ++i) {
        if (isDigit(sample.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no digit at all, prefix and suffix are both the whole sample.
    if (first < 0) {
        a.prefix = sample;
        a.suffix = sample;
        return a;
    }
    // Example: "US $12.50" has its first digit at 4 and its last at 8, so prefix "US $" and suffix
    // ""; "12%" gives prefix "" and suffix "%".
    a.prefix = sample.left(first);
    a.suffix = sample.mid(last + 1);
    return a;
}

// ---- Placeholder exclusions --------------------------------------------------------------------------

QStringList FilterPlaceholders()
{
    // The order here is the order in which the exclusion entries are added.
    return {notGivenText, notFoundText, notExtractedText, pageNotFoundText};
}

bool CheckFilters(const GridModel& grid, int col, const QString& text)
{
    for (const TFilterData& e : grid.filter()) {
        // A match anywhere in the condition counts, so any entry of the column whose condition
        // holds the text, not only an exclusion, stops a new exclusion from being added.
        if (e.Column == col && e.Condition.contains(text))
            return true;
    }
    return false;
}

void AddPlaceholderExclusions(GridModel& grid, int col, FilterCellData data, const FilterAffixes& affixes)
{
    for (const QString& placeholder : FilterPlaceholders()) {
        if (CheckFilters(grid, col, placeholder))
            continue;
        // Each exclusion is joined by foAND and carries the column test's prefix and suffix, so
        // its cells are read the same way.
        TFilterData e = entryOf(col, QLatin1Char('!') + placeholder, data, foAND);
        e.Prefix = affixes.prefix;
        e.Suffix = affixes.suffix;
        grid.addFilter(e);
    }
}

// ---- Quick filters ---------------------------------------------------------------------------------

QStringList QuickFilterItems(const GridModel& grid, int col)
{
    QStringList items;
    // QuickFilters lines read "GridName:ColumnTitle:item"; a line with fewer than two colons is
    // skipped.
    for (const QString& line : QuickFilters) {
        const qsizetype first = line.indexOf(QLatin1Char(':'));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(':'), first + 1);
        if (second < 0 || line.left(first) != grid.name())
            continue;
        // The line's title must name exactly this column of the grid.
        if (ColExists(grid, line.mid(first + 1, second - first - 1)) != col)
            continue;
        const QString item = line.mid(second + 1).trimmed();
        const QString lower = item.toLower();
        // The match is on the lowered text, so "Greater", "LESS" or "equal" all qualify.
        if (lower.contains(QLatin1String("greater")) || lower.contains(QLatin1String("less")) ||
            lower.contains(QLatin1String("equal")))
            items.append(item);
    }
    return items;
}

QString QuickFilterCondition(const QString& item)
{
    const QString trimmed = item.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // An item with no blank gives an empty condition. Example: `Greater ">100"` gives `>100` once
    // the quotes are removed.
    QString condition = blank < 0 ? QString() : trimmed.mid(blank + 1);
    condition.remove(QLatin1Char('"'));
    return condition.trimmed();
}

void AddQuickFilter(GridModel& grid, int col, const QString& item)
{
    // A column out of range adds nothing and leaves the grid untouched.
    if (col < 0 || col >= grid.columnCount())
        return;
    const QString condition = QuickFilterCondition(item);
    // "not-found" is not among the skipped texts for the sample here.
    const FilterAffixes affixes =
        AffixesOfSample(FilterSample(grid, col, {notGivenText, notExtractedText, pageNotFoundText}));
    grid.beginUpdate();
    if (affixes.any()) {
        TFilterData e = entryOf(col, condition, fcVirtual, grid.filterCount() == 0 ? foNONE : foAND);
        e.Prefix = affixes.prefix;
        e.Suffix = affixes.suffix;
        grid.addFilter(e);
    } else {
        grid.addFilter(entryOf(col, condition, fcVirtual, foAND));
    }
    // These exclusions get no affixes, as the default argument is used.
    AddPlaceholderExclusions(grid, col, fcVirtual);
    grid.removeFilter();
    grid.applyFilter();
    grid.endUpdate();
}

// ---- Instant search ----------------------------------------------------------------------------------

QString InstantSearchCondition(const QString& typed)
{
    // Example: "  red box " is trimmed to "red box", quoted by QuotedFilterText and put between
    // stars; containedPhrase reads this quoted form back when InstantSearch checks for narrowing.
    return QLatin1Char('*') + QuotedFilterText(TrimLowAscii(typed)) + QLatin1Char('*');
}

void InstantSearch(GridModel& grid, const QString& typed, const QStringList& titles, SearchPass pass)
{
    // Blank text clears every filter, not only the search entries.
    if (TrimLowAscii(typed).isEmpty()) {
        ClearFilters(grid);
        return;
    }
    QList<TFilterData> kept;
    for (const TFilterData& e : grid.filter()) {
        // Entries with "*" are the earlier search entries, but the editor's text-column rows
        // ("*..*" and "!*..*") hold it too and so are replaced as well; quick filters and number
        // rows stay.
        if (!TrimLowAscii(e.Condition).contains(QLatin1Char('*')))
            kept.append(e);
    }
    const QString condition = InstantSearchCondition(typed);
    bool first = true;
    for (const QString& title : titles) {
        // Titles that name no column are skipped; the first one found gets foNONE so the search
        // starts its own group.
        const int col = GetColIndex(grid, title);
        if (col < 0)
            continue;
        kept.append(entryOf(col, condition, fcStripHTML, first ? foNONE : foOR));
        first = false;
    }
    // A text grown by a letter only hides more: the rows already hidden need no new look.
    const bool narrows = grid.filterActive() && onlyNarrows(grid, grid.filter(), kept);
    // The pool pass gets the new entries and the narrowing flag and reports its rows later, so
    // nothing else is done here.
    if (pass == SearchPass::Background) {
        grid.applyFilterInBackground(kept, narrows);
        return;
    }
    if (narrows) {
        // Only the rows shown now are tested against the new entries.
        grid.narrowFilter(kept);
        return;
    }
    grid.beginUpdate();
    grid.removeFilter();
    grid.setFilter(kept);
    grid.applyFilter();
    grid.endUpdate();
}

// ---- Filter editor rows ------------------------------------------------------------------------------

FilterColumns FilterColumnsOf(const QString& gridName)
{
    FilterColumns cols;
    // Layout items are comma-separated "Title|...|type"; an item without "|" is skipped.
    const QString items = GridLayoutItems(gridName);
    for (const QString& item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype firstBar = item.indexOf(QLatin1Char('|'));
        if (firstBar < 0)
            continue;
        const QString title = item.left(firstBar);
        // The type is the text after the last bar; any type other than "text" counts as a number
        // column.
        const QString type = item.mid(item.lastIndexOf(QLatin1Char('|')) + 1);
        if (type == QLatin1String("text"))
            cols.text.append(title);
        else
            cols.number.append(title);
    }
    return cols;
}

QStringList TextCompareTypes()
{
    return {kContains, kNotContains};
}

QStringList NumberCompareTypes()
{
    return {kEqual, kGreater, kLess, kGreaterEq, kLessEq, kNotEqual};
}

namespace {
// The markers of the compare types, in the order a condition is read.
const std::pair<const char*, const QString*> kCompareMarkers[] = {
    {">=", &kGreaterEq}, {"<=", &kLessEq}, {"!*", &kNotContains}, {">", &kGreater},
    {"<", &kLess},       {"=", &kEqual},   {"*", &kContains},     {"!", &kNotEqual},
};
} // namespace

QString FilterCompareType(const QString& condition)
{
    // A condition is read by the marker it starts with, so a contained phrase such as "a=b"
    // reads as the "Contains" test it is; one with no leading marker by the first one it holds.
    const QString lead = TrimLowAscii(condition);
    for (const auto& [marker, type] : kCompareMarkers) {
        if (lead.startsWith(QLatin1String(marker)))
            return *type;
    }
    // The second pass searches the untrimmed condition, so a marker anywhere in it counts.
    for (const auto& [marker, type] : kCompareMarkers) {
        if (condition.contains(QLatin1String(marker)))
            return *type;
    }
    return QString();
}

QString FilterRowValue(const QString& compare, const QString& condition)
{
    // Both "Contains" and "Does not contain" hold "contain" in lower case.
    if (compare.toLower().contains(QLatin1String("contain")))
        return containedText(condition);
    for (const auto& [marker, type] : kCompareMarkers) {
        if (*type != compare)
            continue;
        // Example: "Greater than" with ">100" finds ">" at 0 and gives "100"; a condition without
        // its type's marker falls through to the whole trimmed condition.
        const qsizetype at = condition.indexOf(QLatin1String(marker));
        if (at >= 0)
            return condition.mid(at + QLatin1String(marker).size()).trimmed();
    }
    return condition.trimmed();
}

namespace {
// An exclusion the grid adds by itself after a quick filter or an editor row.
bool isPlaceholderExclusion(const TFilterData& e)
{
    // Only an exact "!" + placeholder joined by foAND counts, so such a test as a first entry
    // (foNONE) is shown as a row.
    if (e.Operation != foAND || !e.Condition.startsWith(QLatin1Char('!')))
        return false;
    return FilterPlaceholders().contains(QStringView(e.Condition).mid(1));
}

bool isControl(QChar c)
{
    // Only U+0000 to U+001F count; U+007F does not.
    return c.unicode() < 0x20;
}

// A value as a warning names it: a control character by its picture ("\t" as U+2409).
QString shownValue(const QString& value)
{
    // The Control Pictures block mirrors the control codes, so U+0009 becomes U+2409 and U+000A
    // becomes U+240A.
    QString out = value;
    for (QChar& c : out) {
        if (isControl(c))
            c = QChar(char16_t(0x2400 + c.unicode()));
    }
    return out;
}
} // namespace

QList<FilterRow> FilterRowsOf(const GridModel& grid)
{
    QList<FilterRow> rows;
    for (const TFilterData& e : grid.filter()) {
        if (isPlaceholderExclusion(e))
            continue;
        const QString& cond = e.Condition;
        FilterRow row;
        // The column title comes from the title row; an entry whose column is out of range gets an
        // empty title.
        row.column = e.Column >= 0 && e.Column < grid.columnCount() ? grid.cell(e.Column, 0) : QString();
        row.compare = FilterCompareType(cond);
        row.value = FilterRowValue(row.compare, cond);
        // Repeats are compared on all three fields, so one row stands for several entries that
        // read alike.
        if (!rows.contains(row))
            rows.append(row);
    }
    return rows;
}

FilterColumnKind FilterColumnKindOf(const FilterColumns& cols, const QString& title)
{
    // Text columns are checked first, so a title listed as both kinds reads as Text.
    const QString key = LowerAscii(TrimLowAscii(title));
    auto holds = [&key](const QStringList& titles) {
        for (const QString& t : titles) {
            if (LowerAscii(TrimLowAscii(t)) == key)
                return true;
        }
        return false;
    };
    if (holds(cols.text))
        return FilterColumnKind::Text;
    if (holds(cols.number))
        return FilterColumnKind::Number;
    return FilterColumnKind::Other;
}

FilterValue ReadFilterValue(FilterColumnKind kind, const QString& value, FilterValueSource source)
{
    const QString invalidChar = QStringLiteral("Invalid Character");
    // Control characters are refused before anything else, from any source and on any column kind.
    if (std::any_of(value.begin(), value.end(), isControl))
        return {QString(), invalidChar};
    // A text value stands quoted in its condition: these read as themselves there.
    if (source == FilterValueSource::Typed || kind != FilterColumnKind::Text) {
        for (QChar c : QStringView(u"*?^<>=;!&")) {
            if (value.contains(c))
                return {QString(), invalidChar};
        }
    }
    // Text values keep their blanks, as they are part of the phrase; an empty value of any kind is
    // taken as it is.
    if (kind == FilterColumnKind::Text || value.isEmpty())
        return {value, QString()};
    // The blanks would not count in the condition either; the value shown is the one applied.
    const QString trimmed = value.trimmed();
    // Only Number columns are tested as numbers; an Other column gets the trimmed value unchecked.
    if (kind == FilterColumnKind::Number && !TextToNumber(trimmed))
        return {QString(), QStringLiteral("Invalid number, please enter numbers only")};
    return {trimmed, QString()};
}

QString FilterRowCondition(bool textColumn, const QString& compare, const QString& value)
{
    if (textColumn) {
        // Any compare type other than exactly "Contains" gives the "!*" form. Example:
        // ("Contains", `a"b`) gives `*` + the quoted text + `*`.
        return (compare == kContains ? QStringLiteral("*") : QStringLiteral("!*")) + QuotedFilterText(value) +
               QLatin1Char('*');
    }
    // Example: ("Greater than", "100") gives ">100"; an unknown compare type gives the bare value.
    if (compare == kEqual)
        return QLatin1Char('=') + value;
    if (compare == kGreater)
        return QLatin1Char('>') + value;
    if (compare == kLess)
        return QLatin1Char('<') + value;
    if (compare == kGreaterEq)
        return QStringLiteral(">=") + value;
    if (compare == kLessEq)
        return QStringLiteral("<=") + value;
    if (compare == kNotEqual)
        return QLatin1Char('!') + value;
    return value;
}

void AppendFilter(GridModel& grid, const QString& condition, int col, FilterOperation op)
{
    TFilterData e = entryOf(col, condition, fcStripHTML, op);
    // Only number columns get affixes; a sample equal to "not-given" or "not-extracted" is passed
    // over in favour of a later row.
    if (GetColType(grid, col, QString()) == QLatin1String("number")) {
        const FilterAffixes a = AffixesOfSample(FilterSample(grid, col, {notGivenText, notExtractedText}));
        e.Prefix = a.prefix;
        e.Suffix = a.suffix;
    }
    grid.addFilter(e);
}

QStringList ApplyFilterRows(GridModel& grid, const QList<FilterRow>& rows, const FilterColumns& cols)
{
    QStringList skipped;
    grid.beginUpdate();
    grid.removeFilter();
    grid.clearFilter();
    // Every title colour is reset, column 0 included.
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCellColor(c, 0, QColor());
    bool first = true;
    for (const FilterRow& row : rows) {
        const FilterOperation op = first ? foNONE : foAND;
        first = false;
        // Column 0 holds the rows' hidden data: a blank name finds it by its empty title.
        const int col = GetColIndex(grid, row.column);
        // col < 1 means no column was found, or the hidden column 0; both read as Other and so
        // never fit.
        const FilterColumnKind kind =
            col < 1 ? FilterColumnKind::Other : FilterColumnKindOf(cols, grid.cell(col, 0));
        const bool text = kind == FilterColumnKind::Text;
        const bool fits =
            col >= 1 && (text ? TextCompareTypes() : NumberCompareTypes()).contains(row.compare);
        // The column is widened even when the row's empty value adds no entry.
        if (fits && grid.columnWidth(col) == 0)
            grid.setColumnWidth(col, kDefaultColWidth);
        if (row.value.isEmpty())
            continue;
        const FilterValue value =
            fits ? ReadFilterValue(kind, row.value, FilterValueSource::Row) : FilterValue{};
        // Example: ("Price", "Equal to", "abc") is refused as not a number and reported as "Price
        // (Equal to abc)"; a blank title gives "(Contains x)".
        if (!fits || !value.taken()) {
            const QString named = (isBlank(row.column) ? QString() : row.column + QLatin1Char(' ')) +
                                  QLatin1Char('(') + row.compare + QLatin1Char(' ') + shownValue(row.value) +
                                  QLatin1Char(')');
            if (!skipped.contains(named))
                skipped.append(named);
            continue;
        }
        AppendFilter(grid, FilterRowCondition(text, row.compare, value.value), col, op);
        // The exclusions go through AppendFilter, so on a number column they carry the same
        // affixes as its test.
        for (const QString& placeholder : FilterPlaceholders()) {
            if (!CheckFilters(grid, col, placeholder))
                AppendFilter(grid, QLatin1Char('!') + placeholder, col, foAND);
        }
    }
    grid.applyFilter();
    grid.endUpdate();
    return skipped;
}

void ClearAllFilters(GridModel& grid)
{
    grid.beginUpdate();
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setCellColor(c, 0, QColor());
    grid.removeFilter();
    grid.clearFilter();
    grid.endUpdate();
    grid.beginUpdate();
    // Two rows means titles and one data row: if that row is blank it is emptied rather than
    // deleted, so the grid keeps a data row.
    if (grid.rowCount() == 2 && TrimLowAscii(grid.cell(1, 1)).isEmpty()) {
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setCell(c, 1, QString());
    } else {
        // Rows are judged by column 1 alone; if every data row goes, the count is set back to
        // titles plus one empty row.
        DeleteRowsWhere(grid, [&grid](int row) { return TrimLowAscii(grid.cell(1, row)).isEmpty(); });
        if (grid.rowCount() == 1)
            grid.setRowCount(2);
    }
    grid.endUpdate();
}

// ---- The editor's grid -------------------------------------------------------------------------------

void ResetFilterEditorGrid(GridModel& editor)
{
    editor.beginUpdate();
    editor.clearSelection();
    editor.clear();
    editor.setColumnCount(3);
    // Setting 1 and then 2 leaves exactly one data row after the title row.
    editor.setRowCount(1);
    editor.setRowCount(2);
    editor.setFixedRows(1);
    editor.setFixedCols(0);
    SetFilterEditorTitles(editor);
    for (int c = 0; c < int(std::size(kEditorWidths)); ++c)
        editor.setColumnWidth(c, kEditorWidths[c]);
    editor.endUpdate();
}

void SetFilterEditorTitles(GridModel& editor)
{
    editor.setCell(0, 0, QStringLiteral("Column"));
    editor.setCell(1, 0, QStringLiteral("Compare Type"));
    editor.setCell(2, 0, QStringLiteral("Value"));
}

QList<FilterRow> FilterEditorRows(const GridModel& editor)
{
    QList<FilterRow> rows;
    // Every data row is read, incomplete ones included.
    for (int r = 1; r < editor.rowCount(); ++r)
        rows.append({editor.cell(0, r), editor.cell(1, r), editor.cell(2, r)});
    return rows;
}

QList<FilterRow> CompleteFilterEditorRows(const GridModel& editor)
{
    QList<FilterRow> rows;
    for (int r = 1; r < editor.rowCount(); ++r) {
        // Completeness is judged by the compare type cell alone; the column and value may be
        // empty.
        if (!isBlank(editor.cellView(1, r)))
            rows.append({editor.cell(0, r), editor.cell(1, r), editor.cell(2, r)});
    }
    return rows;
}

void AppendFilterEditorRow(GridModel& editor, const FilterRow& row)
{
    editor.beginUpdate();
    int r = editor.rowCount() - 1;
    // A last data row with all three cells empty, such as the one a reset leaves, is filled
    // instead of adding a row after it.
    const bool lastEmpty =
        r >= 1 && editor.cell(0, r).isEmpty() && editor.cell(1, r).isEmpty() && editor.cell(2, r).isEmpty();
    if (!lastEmpty)
        r = editor.addRow();
    editor.setCell(0, r, row.column);
    editor.setCell(1, r, row.compare);
    editor.setCell(2, r, row.value);
    editor.endUpdate();
}

void DropIncompleteFilterRows(GridModel& editor)
{
    const int rows = editor.rowCount();
    // Indexed by row; row 0 (the titles) is never marked.
    std::vector<char> doomed(size_t(qMax(rows, 0)), 0);
    int kept = 0;
    for (int r = 1; r < rows; ++r) {
        doomed[size_t(r)] = isBlank(editor.cellView(1, r)) ? 1 : 0;
        kept += doomed[size_t(r)] ? 0 : 1;
    }
    // Every data row complete means nothing to delete; this also covers an editor with only its
    // title row.
    if (kept == rows - 1)
        return;
    editor.beginUpdate();
    // With no complete row, one row stays and is emptied.
    if (kept == 0)
        doomed[1] = 0;
    editor.deleteShownRows(doomed);
    if (kept == 0) {
        for (int c = 0; c < editor.columnCount(); ++c)
            editor.setCell(c, 1, QString());
    }
    editor.endUpdate();
}

int LoadFilterRowsIntoEditor(GridModel& editor, const GridModel& grid)
{
    const QList<FilterRow> rows = FilterRowsOf(grid);
    for (const FilterRow& row : rows)
        AppendFilterEditorRow(editor, row);
    return int(rows.size());
}

bool FilterEditorIsEmpty(const GridModel& editor)
{
    // Only the Value cell of the single data row is tested.
    return editor.rowCount() < 2 || (editor.rowCount() == 2 && editor.cell(2, 1).isEmpty());
}

void TidyLoadedFilterEditor(GridModel& editor)
{
    editor.beginUpdate();
    SetFilterEditorTitles(editor);
    if (editor.rowCount() < 2)
        editor.setRowCount(2);
    for (int c = 0; c < editor.columnCount() && c < int(std::size(kEditorWidths)); ++c) {
        // Columns are only widened, never narrowed below the width a file set.
        if (editor.columnWidth(c) < kEditorWidths[c])
            editor.setColumnWidth(c, kEditorWidths[c]);
    }
    editor.endUpdate();
}

int FilterEditorItemCount(const GridModel& editor)
{
    for (int r = 1; r < editor.rowCount(); ++r) {
        for (int c = 0; c < editor.columnCount(); ++c) {
            // Once any data cell holds text, every data row is counted, empty ones included.
            if (!editor.cellView(c, r).isEmpty())
                return editor.rowCount() - 1;
        }
    }
    return 0;
}

// ---- Filter files ----------------------------------------------------------------------------------

FilterFileType FilterFileTypeOf(const QString& gridName)
{
    // Each line reads "grid:default name:extension:dialog filter".
    static const char* const fileTypes[] = {
        "KGGrid:keywords-filters:kgdf:Pelorin Keywords Filter File (*KGDF)|*KGDF|All Files|*.*",
        "DataGrid:bestsellers-filters:bsdf:Pelorin Bestsellers Filter File (*BSDF)|*BSDF|All Files|*.*",
        "KSGrid:products-filters:ksdf:Pelorin Products Filter File (*KSDF)|*KSDF|All Files|*.*",
    };
    // A grid with no line of its own gets the third line; when a name does match, the last match
    // wins.
    QString chosen = QString::fromLatin1(fileTypes[2]);
    for (const char* fileType : fileTypes) {
        const QString line = QString::fromLatin1(fileType);
        if (line.section(QLatin1Char(':'), 0, 0) == gridName)
            chosen = line;
    }
    FilterFileType s;
    s.defaultName = chosen.section(QLatin1Char(':'), 1, 1);
    s.extension = chosen.section(QLatin1Char(':'), 2, 2);
    // From the fourth field to the end, so the whole dialog filter is kept.
    s.dialogFilter = chosen.section(QLatin1Char(':'), 3);
    return s;
}

QString FilterEditorTitle(const QString& gridName)
{
    // ForResultGrid chooses the text by grid name from the three given.
    return ForResultGrid(gridName, u"Keyword Generator", u"Best Sellers", u"Product Search");
}
