/*
 * Keeps each row's cells as one string plus running cell end offsets, along with its looks, check
 * box and hidden flag. While a filter is active, display rows map to stored rows through a lazily
 * rebuilt shown list. Changes inside UpdateScope or beginUpdate/endUpdate are gathered and
 * announced once at flush(). Filters run on this thread, in blocks on the thread pool, or in the
 * background over a copy of the cells they read; results are kept per filter list for reuse.
 * Loaded row texts may live in shared GridTextBlocks, which stay alive while any row, snapshot or
 * pass copy points into them.
 */
#include "platform/core/GridModel.h"

#include <QFutureWatcher>
#include <QVarLengthArray>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <numeric>

#ifdef Q_OS_LINUX
#include <mutex>
#include <sys/mman.h>
#endif

namespace {
// A mapping of its own, in large pages where the system offers them, so that filling it takes few
// page faults; nullptr when there is none to be had, and always in the sanitizer build, whose
// blocks come from the plain heap so that a use after release is reported.
void* mapLargePages(size_t bytes)
{
#if defined(Q_OS_LINUX) && !defined(PELORIN_SANITIZE)
    // The anonymous mapping starts zero-filled and costs memory only as pages are touched. The
    // huge-page request is only advice: when it is refused, the mapping still works in normal
    // pages.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
#else
    Q_UNUSED(bytes);
    return nullptr;
#endif
}
} // namespace

// Memory for the row texts of a load: one mapping, in large pages where the system offers them,
// so that filling it takes few page faults. Row texts point into it as raw-data strings, which
// copy themselves out on their first change. Pages past the used part are never touched, so they
// take no memory.
//
// Who holds a block: a block lives as long as anything that may read it. Whatever holds a view
// into a block holds a shared pointer to it: the grid whose rows point into it (m_textBlocks), a
// grid that took such rows over (appendRowsFrom shares the source's blocks), a snapshot for
// writing (textMemory) and the cell copy of a background pass (PassCells::textMemory). A grid
// drops its pointer only once none of its rows points into the block (releaseTextBlocks()), so
// the memory is given back, or kept as the spare, only after its last reader let go.
class GridTextBlock {
public:
    // Tries the kept spare mapping first, then a fresh mapping, then the heap. If all three fail,
    // the capacity stays 0, valid() is false and reserveText gives up.
    explicit GridTextBlock(qsizetype chars)
    {
#if defined(Q_OS_LINUX) && !defined(PELORIN_SANITIZE)
        // The size is counted in UTF-16 units: a block of 1,000,000 characters needs 2,000,000
        // bytes.
        const size_t bytes = size_t(chars) * sizeof(char16_t);
        if (takeSpare(bytes))
            return;
        if (void* p = mapLargePages(bytes)) {
            m_data = static_cast<char16_t*>(p);
            m_bytes = bytes;
        }
#endif
        if (!m_data)
            m_data = new (std::nothrow) char16_t[size_t(chars)];
        // A spare taken above has already set its own capacity, which may be up to about twice the
        // request, and returned early.
        m_capacity = m_data ? chars : 0;
    }
    // A mapped block goes to the spare instead of being unmapped. Any row string still viewing it
    // would dangle, which is why every reader holds a shared pointer to the block.
    ~GridTextBlock()
    {
#if defined(Q_OS_LINUX) && !defined(PELORIN_SANITIZE)
        if (m_bytes > 0) {
            keepAsSpare(m_data, m_bytes);
            return;
        }
#endif
        delete[] m_data;
    }
    GridTextBlock(const GridTextBlock&) = delete;
    GridTextBlock& operator=(const GridTextBlock&) = delete;

    bool valid() const
    {
        return m_capacity > 0;
    }
    // Hands out space from the front and never frees any of it. With capacity 100 and 90 used,
    // take(20) returns nullptr, and the caller falls back to a string of its own.
    char16_t* take(qsizetype chars)
    {
        if (chars > m_capacity - m_used)
            return nullptr;
        char16_t* at = m_data + m_used;
        m_used += chars;
        return at;
    }
    // Only the used part counts, so a pointer into the untouched tail is not treated as inside the
    // block.
    bool holds(const QChar* p) const
    {
        const auto* c = reinterpret_cast<const char16_t*>(p);
        return c >= m_data && c < m_data + m_used;
    }

private:
#if defined(Q_OS_LINUX) && !defined(PELORIN_SANITIZE)
    // The last mapping given up is kept for the next load of about its size, which then finds its
    // pages in place instead of faulting in and clearing new ones. Its pages are marked free, so
    // the system takes them back when it needs memory.
    struct Spare {
        std::mutex mutex;
        char16_t* data = nullptr;
        size_t bytes = 0;
    };
    static Spare& spare()
    {
        static Spare s;
        return s;
    }
    // Accepts the spare only if it holds at least the request and at most twice it. For a 10 MB
    // request, a 16 MB spare is taken, while a 25 MB or an 8 MB spare is not.
    bool takeSpare(size_t bytes)
    {
        Spare& s = spare();
        std::lock_guard lock(s.mutex);
        if (!s.data || s.bytes < bytes || s.bytes / 2 > bytes)
            return false;
        m_data = s.data;
        m_bytes = s.bytes;
        m_capacity = qsizetype(s.bytes / sizeof(char16_t));
        s.data = nullptr;
        s.bytes = 0;
        return true;
    }
    // Keeps the larger of the given mapping and the current spare, and unmaps the other outside
    // the lock. MADV_FREE lets the system reclaim the pages before they are reused.
    static void keepAsSpare(char16_t* data, size_t bytes)
    {
        madvise(data, bytes, MADV_FREE);
        Spare& s = spare();
        std::unique_lock lock(s.mutex);
        if (s.bytes > bytes) {
            lock.unlock();
            munmap(data, bytes);
            return;
        }
        std::swap(s.data, data);
        std::swap(s.bytes, bytes);
        lock.unlock();
        if (data)
            munmap(data, bytes);
    }
#endif

    // Points at either a mapping or a heap array; m_bytes tells which, so the destructor knows how
    // to give it back.
    char16_t* m_data = nullptr;
    size_t m_bytes = 0; // of the mapping; 0 when allocated
    qsizetype m_capacity = 0;
    // Counts the characters handed out by take(); holds() treats only these as inside the block.
    qsizetype m_used = 0;
};

namespace {
// The rows of a snapshot and their cells' ends in one block: one mapping, in large pages where
// the system offers them, so that a snapshot of many rows takes a few page faults, not thousands.
class SnapshotBlock {
public:
    using Row = GridSnapshot::Row;

    // Rows come first, then the cell ends for all rows. The ends array starts right after room for
    // all m_capacity rows, so rows must not be added past that count.
    SnapshotBlock(size_t rows, size_t cells)
        : m_capacity(rows), m_bytes(rows * sizeof(Row) + cells * sizeof(quint32))
    {
        // Small ones come from the heap.
        m_data = m_bytes >= 1024 * 1024 ? mapLargePages(m_bytes) : nullptr;
        m_mapped = m_data != nullptr;
        if (!m_data)
            m_data = ::operator new(std::max<size_t>(m_bytes, 1), std::nothrow);
    }
    // The rows were built in place with placement new, so each one is destroyed by hand before the
    // memory goes back.
    ~SnapshotBlock()
    {
        for (size_t i = 0; i < m_count; ++i)
            rowAt(i)->~Row();
#ifdef Q_OS_LINUX
        if (m_mapped) {
            munmap(m_data, m_bytes);
            return;
        }
#endif
        ::operator delete(m_data);
    }
    SnapshotBlock(const SnapshotBlock&) = delete;
    SnapshotBlock& operator=(const SnapshotBlock&) = delete;

    bool valid() const
    {
        return m_data != nullptr;
    }
    quint32* ends()
    {
        return reinterpret_cast<quint32*>(static_cast<char*>(m_data) + m_capacity * sizeof(Row));
    }
    // snapshot() adds exactly as many rows as it asked room for; nothing here checks that bound.
    void add(Row row)
    {
        new (rowAt(m_count++)) Row(std::move(row));
    }
    std::span<const Row> rows() const
    {
        return {rowAt(0), m_count};
    }

private:
    Row* rowAt(size_t i) const
    {
        return static_cast<Row*>(m_data) + i;
    }

    size_t m_capacity;
    size_t m_count = 0;
    size_t m_bytes;
    void* m_data = nullptr;
    bool m_mapped = false;
};

// Built empty on first use. An empty matcher makes compileEntries fall back to the wildcard test
// for every entry.
GridConditionMatcher& processMatcher()
{
    static GridConditionMatcher matcher;
    return matcher;
}

// Counts the changes of the process-wide matcher, which may turn any grid's filter results.
quint64 processMatcherGeneration = 0;

// A filter pass over this many rows or more runs in blocks on several threads.
constexpr size_t kParallelPassRows = 8192;
// With this block size, 10,000 rows past the fixed ones run as four blocks of 2048 rows and one of
// 1808.
constexpr size_t kPassBlockRows = 2048;
// The passes kept for entries evaluated again (a search text shortened key by key).
constexpr size_t kKeptPasses = 32;

// Stored rows from .. to - 1, a share of a pass on the pool.
struct PassBlock {
    size_t from;
    size_t to;
};

// Produces half-open blocks. For example, from 3 to 5000 gives [3, 2051), [2051, 4099) and [4099,
// 5000). An empty range gives no blocks.
std::vector<PassBlock> passBlocks(size_t from, size_t to)
{
    std::vector<PassBlock> blocks;
    for (; from < to; from += kPassBlockRows)
        blocks.push_back({from, std::min(from + kPassBlockRows, to)});
    return blocks;
}

// QStringView::trimmed() without the call for the usual cell, which starts and ends with a
// printable ASCII character.
QStringView trimmedCell(QStringView text)
{
    // "abc" is returned as is. " abc" or a cell ending in a non-ASCII character goes through
    // trimmed(), which gives the same result as the full call.
    if (text.isEmpty())
        return text;
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    if (first > u' ' && first < 0x7F && last > u' ' && last < 0x7F)
        return text;
    return text.trimmed();
}

// One entry made ready for a pass: the cell it reads, what is done to the cell's text, the test.
struct CompiledEntry {
    // A negative column reads as an empty cell, both here and in background passes.
    int col;
    int slot; // the place of its column among the cells a background pass copies
    // Set when the entry's Data is fcStripHTML. The tag removal then runs only on cells that may
    // hold a "<".
    bool strip;
    QString prefix;
    QString suffix;
    FilterOperation op;
    GridCellTest test;
};

// A grid's or the process's matcher makes each entry's test; without one, every entry uses
// wildcardMatcher. Slots stay -1 until startBackgroundPass assigns them.
std::vector<CompiledEntry> compileEntries(const QList<TFilterData>& filter,
                                          const GridConditionMatcher& matcher)
{
    std::vector<CompiledEntry> entries;
    entries.reserve(filter.size());
    for (const TFilterData& e : filter) {
        entries.push_back({e.Column, -1, e.Data == fcStripHTML, e.Prefix, e.Suffix, e.Operation,
                           matcher ? matcher(e) : GridModel::wildcardMatcher(e)});
    }
    return entries;
}

// Whether one row passes the entries. cellOf(entry) gives the row's cell that the entry reads,
// mayHoldTag(entry) whether that cell may hold a tag; `stripped` is room for a cell without tags.
template <typename CellOf, typename MayHoldTag>
bool rowPasses(const std::vector<CompiledEntry>& entries, CellOf cellOf, MayHoldTag mayHoldTag,
               QString& stripped)
{
    // Entries are read left to right. AND and OR combine with the result so far; any other
    // operation replaces it. A row with no entries passes.
    bool result = true;
    for (const CompiledEntry& e : entries) {
        // An outcome that cannot change the result is not worked out.
        if ((e.op == foAND && !result) || (e.op == foOR && result))
            continue;
        QStringView text = cellOf(e);
        // The `stripped` buffer is reused from row to row, so tag removal does not allocate a new
        // string for each cell.
        if (e.strip && mayHoldTag(e) && text.contains(u'<')) {
            stripped.resize(0);
            GridModel::appendStripped(stripped, text);
            text = stripped;
        }
        // The order is: strip tags, trim, then remove the prefix and suffix once each. With prefix
        // "$", the cell " $12 " is tested as "12".
        text = trimmedCell(text);
        if (!e.prefix.isEmpty() && text.startsWith(e.prefix))
            text = text.mid(e.prefix.size());
        if (!e.suffix.isEmpty() && text.endsWith(e.suffix))
            text.chop(e.suffix.size());
        // An entry without a test counts as matching.
        const bool outcome = e.test ? e.test(text) : true;
        switch (e.op) {
        case foAND:
            result = result && outcome;
            break;
        case foOR:
            result = result || outcome;
            break;
        // Any operation other than AND or OR overrides what came before. With entries A (plain,
        // false) then B (OR, true), the row passes.
        default:
            result = outcome;
            break;
        }
    }
    return result;
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A sort key (see GridSortKey) whose text, when it has one, stands in a list beside: most keys
// are numbers, and a small key array is a faster one to fill and to read.
struct PackedKey {
    // text is an index into the key's text list, and -1 means no text. Keeping strings out of the
    // key makes the key array small.
    double number = 0;
    int rank = 0;
    int text = -1;
};

// Keys compare by rank, then number (NaN first), then text by code units.
int comparePacked(const PackedKey& a, const PackedKey& b, const std::vector<QString>& texts)
{
    // Rank decides first. Within a rank, NaN sorts before any number, and equal numbers or two
    // NaNs fall through to the texts, where a missing text compares as empty.
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    const bool aNan = std::isnan(a.number);
    const bool bNan = std::isnan(b.number);
    if (aNan || bNan) {
        if (aNan != bNan)
            return aNan ? -1 : 1;
    } else if (a.number != b.number) {
        return a.number < b.number ? -1 : 1;
    }
    const QStringView ta = a.text >= 0 ? QStringView(texts[size_t(a.text)]) : QStringView();
    const QStringView tb = b.text >= 0 ? QStringView(texts[size_t(b.text)]) : QStringView();
    return sign(ta.compare(tb, Qt::CaseSensitive));
}

// "*" any run, "?" one character; `pattern` is already folded when case is ignored.
bool globMatch(QStringView pattern, QStringView text, bool caseSensitive)
{
    // Matches greedily and backtracks to the last "*". "a*c" against "abc": "a" matches, "*" is
    // noted, "c" fails on "b", the star takes "b", then "c" matches. Only the text is case-folded
    // here; the pattern was folded by wildcardMatcher.
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    const qsizetype m = pattern.size();
    const qsizetype n = text.size();
    while (t < n) {
        if (p < m && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < m &&
                   (pattern[p] == u'?' || pattern[p] == (caseSensitive ? text[t] : text[t].toCaseFolded()))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // Backtracking lets the last star absorb one more character, then retries the rest of
            // the pattern after it.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "ab*" matches "ab".
    while (p < m && pattern[p] == u'*')
        ++p;
    return p == m;
}
} // namespace

// Gathers everything done inside it into one announcement (see flush()).
class GridModel::UpdateScope {
public:
    // Scopes nest through the same counter that beginUpdate/endUpdate use; only the outermost one
    // to close calls flush().
    explicit UpdateScope(GridModel* model) : m_model(model) { ++m_model->m_depth; }
    ~UpdateScope()
    {
        if (--m_model->m_depth == 0)
            m_model->flush();
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    GridModel* m_model;
};

// Negative counts become 0. The save start defaults to the fixed rows and columns.
GridModel::GridModel(int fixedRows, int fixedCols, QObject* parent)
    : QObject(parent), m_fixedRows(qMax(0, fixedRows)), m_fixedCols(qMax(0, fixedCols)),
      m_saveStartRow(qMax(0, fixedRows)), m_saveStartCol(qMax(0, fixedCols))
{
}

// The grid is destroyed along with the watcher it owns, so a pass finishing later never reaches
// it. Abandoning the pass makes pool threads stop at their next row.
GridModel::~GridModel()
{
    dropBackgroundPass();
}

// ---- Change announcements ----------------------------------------------------------------------

void GridModel::beginStructure()
{
    // A change of shape both voids what was worked out from the cells and opens a structure
    // announcement.
    contentChanged();
    beginShownRowsChange();
}

void GridModel::beginShownRowsChange()
{
    // The current filter result no longer matches the rows, so a later narrowFilter cannot build
    // on it. structureAboutToChange is sent once per batch; structureChanged waits for flush().
    m_passCurrent = false;
    if (!m_structureOpen) {
        m_structureOpen = true;
        Q_EMIT structureAboutToChange();
    }
    m_changedPending = true;
}

void GridModel::contentChanged()
{
    // The new generation marks the pass cell copy and any running background pass as stale;
    // settleBackgroundPass then starts a fresh pass. Kept passes are dropped because their hidden
    // bits were worked out for the old cells.
    ++m_contentGeneration;
    releasePassCells();
    m_passCurrent = false;
    m_keptPasses.clear();
}

void GridModel::cellTouched(int col, int row)
{
    // Inside a batch, changes only set flags: no signal is sent per cell, and flush() sends one
    // cellsChanged.
    if (m_depth > 0) {
        m_cellsDirty = true;
        m_changedPending = true;
        return;
    }
    // A row of -1 stands for a change to no single cell, such as a width or filter change, or a
    // cell whose row is hidden. Then only changed() is sent.
    if (row >= 0)
        Q_EMIT cellChanged(col, row);
    Q_EMIT changed();
}

void GridModel::flush()
{
    // The text space is closed first, so a reserved block that no row ended up using is dropped at
    // the end of the batch.
    if (m_textSpace)
        closeTextSpace();
    // A batch that changed both the shape and some cells sends only structureChanged, which covers
    // both.
    if (m_structureOpen) {
        m_structureOpen = false;
        m_cellsDirty = false;
        Q_EMIT structureChanged();
        // The selection is clipped to the new shape only after listeners have heard about it; this
        // may send selectionChanged.
        clipSelection();
    } else if (m_cellsDirty) {
        m_cellsDirty = false;
        Q_EMIT cellsChanged();
    }
    if (m_changedPending) {
        m_changedPending = false;
        Q_EMIT changed();
    }
    // A background pass that finished inside the batch is applied now that it is over.
    if (m_backgroundDone && m_depth == 0)
        settleBackgroundPass();
}

void GridModel::beginUpdate()
{
    ++m_depth;
}

void GridModel::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the counter never goes below 0.
    if (m_depth == 0)
        return;
    if (--m_depth == 0)
        flush();
}

// ---- Shape -------------------------------------------------------------------------------------

GridModel::Row GridModel::newRow()
{
    // Each new row takes the next id, so ids are not repeated within a grid. rowOfId relies on
    // this.
    Row r;
    r.id = m_nextId++;
    return r;
}

void GridModel::setColumnCount(int count)
{
    // Shrinking cuts the extra cells from every row. Growing touches no row, because missing cells
    // read as empty.
    count = qMax(0, count);
    if (count == m_columnCount)
        return;
    UpdateScope scope(this);
    beginStructure();
    if (count < m_columnCount) {
        for (Row& r : m_rows)
            cutCells(r, count);
    }
    m_columns.resize(count);
    m_columnCount = count;
}

int GridModel::rowCount() const
{
    // With a filter, the count is that of the shown rows, rebuilt here if needed.
    if (!m_filterActive)
        return int(m_rows.size());
    ensureShown();
    return int(m_shown.size());
}

void GridModel::setRowCount(int count)
{
    count = qMax(0, count);
    // The count is in display rows. Shrinking deletes the shown rows from `count` on, along with
    // the stored rows they map to. Growing appends new rows, which are shown.
    const int current = rowCount();
    if (count == current)
        return;
    UpdateScope scope(this);
    if (count < current) {
        deleteRows(count, current - count);
        return;
    }
    beginStructure();
    // Room for all at once, yet growing by at least half: a caller adding a row at a time stays linear.
    const size_t need = m_rows.size() + size_t(count - current);
    // For example, with a capacity of 1000 and a need of 1001, the reserve is 1500, so adding rows
    // one by one does not reallocate each time.
    if (need > m_rows.capacity())
        m_rows.reserve(std::max(need, m_rows.capacity() + m_rows.capacity() / 2));
    for (int i = current; i < count; ++i)
        addRow();
}

void GridModel::setFixedRows(int count)
{
    count = qMax(0, count);
    if (count == m_fixedRows)
        return;
    UpdateScope scope(this);
    beginStructure();
    // Fixed rows are never hidden, so a change in their count needs the filter worked out again.
    m_fixedRows = count;
    if (m_filterActive) {
        evaluateFilter();
        m_shownDirty = true;
    }
}

// ---- Rows and columns --------------------------------------------------------------------------

int GridModel::addRow()
{
    // A new row is stored last and is not hidden. A shown list that is up to date can therefore
    // take it at its end, and a clean id index can take it directly.
    UpdateScope scope(this);
    beginStructure();
    m_rows.push_back(newRow());
    const int real = int(m_rows.size()) - 1;
    if (m_filterActive && !m_shownDirty)
        m_shown.push_back(real);
    if (!m_idIndexDirty)
        m_idIndex.insert(m_rows.back().id, real);
    return rowCount() - 1;
}

int GridModel::appendRowsFrom(GridModel& source, int firstRealRow)
{
    // Moves the source's stored rows from firstRealRow to its end onto the end of this grid.
    // Appending a grid to itself, or an empty range, moves nothing and returns 0; otherwise the
    // count moved is returned.
    const int from = qMax(0, firstRealRow);
    const int count = int(source.m_rows.size()) - from;
    if (&source == this || count <= 0)
        return 0;
    UpdateScope scope(this);
    // Both grids open a scope, so each one announces its change once, when this call ends.
    UpdateScope sourceScope(&source);
    beginStructure();
    source.beginStructure();
    // The moved texts may point into the source's blocks: they become this grid's blocks too.
    for (const auto& block : source.m_textBlocks) {
        // Each block is listed only once, even when the two grids already share it.
        if (std::find(m_textBlocks.begin(), m_textBlocks.end(), block) == m_textBlocks.end())
            m_textBlocks.push_back(block);
    }
    const auto first = source.m_rows.begin() + from;
    m_rows.reserve(m_rows.size() + size_t(count));
    for (auto it = first; it != source.m_rows.end(); ++it) {
        Row r = std::move(*it);
        // The moved rows take fresh ids from this grid, are unhidden, and are cut to this grid's
        // column count.
        r.id = m_nextId++;
        r.hidden = false;
        cutCells(r, m_columnCount);
        m_rows.push_back(std::move(r));
    }
    source.m_rows.erase(first, source.m_rows.end());
    source.m_shownDirty = source.m_filterActive;
    source.m_idIndexDirty = true;
    m_shownDirty = m_filterActive;
    m_idIndexDirty = true;
    // After the move, each grid keeps only the blocks its remaining rows still point into.
    source.releaseTextBlocks();
    releaseTextBlocks();
    return count;
}

// row is a display index, and row equal to the shown count appends at the end. The new rows go
// just before the stored row that display row maps to; they are not hidden, and the shown list is
// rebuilt.
void GridModel::insertRows(int row, int count)
{
    const int shown = rowCount();
    if (count <= 0 || row < 0 || row > shown)
        return;
    UpdateScope scope(this);
    beginStructure();
    const int real = row == shown ? int(m_rows.size()) : displToRealRow(row);
    std::vector<Row> fresh;
    fresh.reserve(count);
    for (int i = 0; i < count; ++i)
        fresh.push_back(newRow());
    m_rows.insert(m_rows.begin() + real, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    m_shownDirty = m_filterActive;
    m_idIndexDirty = true;
}

void GridModel::deleteRows(int row, int count)
{
    const int shown = rowCount();
    if (count <= 0 || row < 0 || row >= shown)
        return;
    // The count is clamped to the shown rows: with 10 shown, deleteRows(8, 5) removes rows 8 and
    // 9.
    count = qMin(count, shown - row);
    UpdateScope scope(this);
    beginStructure();
    // Marks are kept per stored row because, under a filter, the shown rows are spread among
    // hidden ones.
    std::vector<char> doomed(m_rows.size(), 0);
    for (int r = row; r < row + count; ++r)
        doomed[displToRealRow(r)] = 1;
    deleteRealRows(doomed);
}

void GridModel::deleteShownRows(const std::vector<char>& doomed)
{
    // doomed is indexed by display row. Fixed rows and entries past the shown count are ignored,
    // and when nothing is marked no announcement is made.
    const int shown = qMin(rowCount(), int(doomed.size()));
    std::vector<char> real(m_rows.size(), 0);
    bool any = false;
    for (int r = m_fixedRows; r < shown; ++r) {
        if (!doomed[size_t(r)])
            continue;
        const int at = displToRealRow(r);
        if (at >= 0) {
            real[size_t(at)] = 1;
            any = true;
        }
    }
    if (!any)
        return;
    UpdateScope scope(this);
    beginStructure();
    deleteRealRows(real);
}

void GridModel::deleteRealRows(std::vector<char>& doomed)
{
    // Kept rows are moved down in their order. doomed must have one entry per stored row.
    size_t out = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (doomed[i])
            continue;
        if (out != i)
            m_rows[out] = std::move(m_rows[i]);
        ++out;
    }
    m_rows.resize(out);
    m_shownDirty = m_filterActive;
    m_idIndexDirty = true;
    // Deleted rows may have been the last to point into a block, which can now go.
    releaseTextBlocks();
}

void GridModel::insertColumn(int col)
{
    if (col < 0 || col > m_columnCount)
        return;
    UpdateScope scope(this);
    beginStructure();
    for (Row& r : m_rows) {
        // Only rows that already have cells at or past col get an empty cell there; shorter rows
        // read the new column as empty anyway. For example, ends [3,5] with an insert at 1 become
        // [3,3,5].
        if (r.ends.size() > size_t(col)) {
            const quint32 start = col > 0 ? r.ends[col - 1] : 0;
            r.ends.insert(r.ends.begin() + col, start);
            // Cell bits shift one place with the new column, so the row is scanned again.
            markTags(r);
        }
        if (r.looks.size() > size_t(col))
            r.looks.insert(r.looks.begin() + col, CellLook());
    }
    m_columns.insert(m_columns.begin() + col, Column());
    ++m_columnCount;
}

void GridModel::deleteColumn(int col)
{
    if (col < 0 || col >= m_columnCount)
        return;
    UpdateScope scope(this);
    beginStructure();
    for (Row& r : m_rows) {
        if (r.ends.size() > size_t(col)) {
            const quint32 start = col > 0 ? r.ends[col - 1] : 0;
            // For ends [3,5,9], deleting column 1 gives start 3 and length 2; two characters leave
            // the text, and the ends become [3,7].
            const quint32 len = r.ends[col] - start;
            r.text.remove(start, len);
            r.ends.erase(r.ends.begin() + col);
            for (size_t c = col; c < r.ends.size(); ++c)
                r.ends[c] -= len;
            // A row left with no text keeps no ends.
            if (r.text.isEmpty())
                r.ends.clear();
            markTags(r);
        }
        if (r.looks.size() > size_t(col))
            r.looks.erase(r.looks.begin() + col);
    }
    m_columns.erase(m_columns.begin() + col);
    --m_columnCount;
}

void GridModel::clear()
{
    UpdateScope scope(this);
    beginStructure();
    // Cells, looks and check boxes are cleared, while rows, ids, columns, widths and the filter
    // stay.
    for (Row& r : m_rows) {
        r.text.clear();
        r.ends.clear();
        r.looks.clear();
        markTags(r);
        r.hasBox = false;
        r.checked = false;
    }
    // No row points into a block any more, so every block but an open text space is dropped.
    releaseTextBlocks();
}

// ---- Mapping and ids ---------------------------------------------------------------------------

void GridModel::ensureShown() const
{
    // m_shown is a cache that a const call may rebuild. It lists stored rows in stored order,
    // which is what keeps it ascending.
    if (!m_shownDirty)
        return;
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].hidden)
            m_shown.push_back(int(i));
    }
    m_shownDirty = false;
}

int GridModel::displToRealRow(int row) const
{
    // Any row outside the range gives -1, with or without a filter.
    if (row < 0)
        return -1;
    if (!m_filterActive)
        return row < int(m_rows.size()) ? row : -1;
    ensureShown();
    return row < int(m_shown.size()) ? m_shown[row] : -1;
}

int GridModel::realToDisplRow(int realRow) const
{
    // A hidden row has no display row and gives -1.
    if (realRow < 0 || realRow >= int(m_rows.size()))
        return -1;
    if (!m_filterActive)
        return realRow;
    if (m_rows[realRow].hidden)
        return -1;
    ensureShown();
    // Shown rows keep the stored order, so the list is ascending.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), realRow);
    return it != m_shown.end() && *it == realRow ? int(it - m_shown.begin()) : -1;
}

quint64 GridModel::rowId(int row) const
{
    // Gives 0 when the display row does not exist.
    return realRowId(displToRealRow(row));
}

quint64 GridModel::realRowId(int realRow) const
{
    const Row* r = realRowAt(realRow);
    return r ? r->id : 0;
}

int GridModel::realRowOfId(quint64 id) const
{
    // The index is rebuilt only when a move, insert or delete has marked it stale. Unknown ids
    // give -1.
    if (m_idIndexDirty) {
        m_idIndex.clear();
        m_idIndex.reserve(qsizetype(m_rows.size()));
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_idIndex.insert(m_rows[i].id, int(i));
        m_idIndexDirty = false;
    }
    return m_idIndex.value(id, -1);
}

int GridModel::rowOfId(quint64 id) const
{
    return realToDisplRow(realRowOfId(id));
}

GridModel::Row* GridModel::rowAt(int row)
{
    return realRowAt(displToRealRow(row));
}
const GridModel::Row* GridModel::rowAt(int row) const
{
    return realRowAt(displToRealRow(row));
}

GridModel::Row* GridModel::realRowAt(int realRow)
{
    return realRow >= 0 && realRow < int(m_rows.size()) ? &m_rows[realRow] : nullptr;
}

const GridModel::Row* GridModel::realRowAt(int realRow) const
{
    return realRow >= 0 && realRow < int(m_rows.size()) ? &m_rows[realRow] : nullptr;
}

// ---- Cells -------------------------------------------------------------------------------------

bool GridModel::mayHoldTag(const Row& r, int col)
{
    // Answers true whenever it cannot be sure: for columns 64 and up, which have no bit, and when
    // the row's text buffer is no longer the one its marks were made for.
    return col >= 64 || r.taggedText != r.text.constData() || (col >= 0 && (r.tagged >> col) & 1);
}

void GridModel::markTags(Row& r)
{
    r.tagged = 0;
    // One look through the row's text: after a "<" the rest of its cell is skipped.
    const size_t cells = std::min<size_t>(r.ends.size(), 64);
    const QStringView text = QStringView(r.text).first(cells > 0 ? r.ends[cells - 1] : 0);
    size_t c = 0;
    // With ends [3,8,12], a "<" at 5 moves c past cell 0 to cell 1 and sets bit 1. The next search
    // starts at 8, so the rest of that cell is skipped.
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', r.ends[c])) {
        while (r.ends[c] <= quint32(at))
            ++c;
        r.tagged |= quint64(1) << c;
    }
    r.taggedText = r.text.constData();
}

QStringView GridModel::cellOf(const Row& r, int col)
{
    // A cell past the row's ends reads as empty. The view stays valid only until the row's text
    // changes.
    if (col < 0 || size_t(col) >= r.ends.size())
        return {};
    const quint32 start = col > 0 ? r.ends[col - 1] : 0;
    return QStringView(r.text.constData() + start, r.ends[col] - start);
}

// For ends [3,5] and a text of 5 characters, setting column 3 to "xy" first gives [3,5,5,5]. The
// start is 5, the old length 0 and the delta 2, which gives [3,5,5,7]. Writing empty text past the
// ends changes nothing.
void GridModel::setCellOf(Row& r, int col, QStringView text)
{
    const bool known = r.taggedText == r.text.constData();
    const bool hasTag = text.contains(u'<');
    if (size_t(col) >= r.ends.size()) {
        if (text.isEmpty())
            return;
        r.ends.resize(col + 1, quint32(r.text.size()));
    }
    const quint32 start = col > 0 ? r.ends[col - 1] : 0;
    const quint32 oldLen = r.ends[col] - start;
    // A text that views a block is a raw-data string, so this replace copies it out of the block
    // first.
    r.text.replace(start, oldLen, text.data(), text.size());
    const qint64 delta = qint64(text.size()) - qint64(oldLen);
    for (size_t c = col; c < r.ends.size(); ++c)
        r.ends[c] = quint32(qint64(r.ends[c]) + delta);
    // Trailing empty cells need no entry.
    while (!r.ends.empty() && r.ends.back() == (r.ends.size() > 1 ? r.ends[r.ends.size() - 2] : 0))
        r.ends.pop_back();
    // Clearing the last cell of [3,5] gives [3,3], which the trim above shortens to [3]. A row
    // whose cells are all empty drops its text too.
    if (r.ends.empty())
        r.text = QString();
    // Only this cell's mark changes, unless the marks were not kept for the row's text.
    if (!known) {
        markTags(r);
        return;
    }
    if (col < 64) {
        const quint64 bit = quint64(1) << col;
        r.tagged = hasTag ? r.tagged | bit : r.tagged & ~bit;
    }
    // Records the buffer the marks now describe, since replace may have moved the text.
    r.taggedText = r.text.constData();
}

// Keeps the first count cells. Looks are cut the same way, and shorter rows keep their cells.
void GridModel::cutCells(Row& r, int count) const
{
    if (r.looks.size() > size_t(count))
        r.looks.resize(size_t(count));
    if (r.ends.size() <= size_t(count))
        return;
    const qsizetype length = count > 0 ? r.ends[size_t(count) - 1] : 0;
    // A text inside a block becomes a shorter raw view, with no copy. A text of its own is
    // truncated.
    const QChar* before = r.text.constData();
    const bool marksKept = r.taggedText == before;
    if (length == 0)
        r.text = QString();
    else if (inTextBlock(before))
        r.text = QString::fromRawData(before, length); // a shorter view: no copy
    else
        r.text.truncate(length);
    r.ends.resize(size_t(count));
    if (r.text.isEmpty())
        r.ends.clear();
    // While the buffer stays the same, the marks stay valid, and only the bits below count are
    // kept: count 3 gives the mask 0b111. Otherwise the row is scanned again.
    if (marksKept && r.text.constData() == before) {
        if (count < 64)
            r.tagged &= (quint64(1) << count) - 1;
        return;
    }
    markTags(r);
}

// Checks the pointer against every block this grid holds.
bool GridModel::inTextBlock(const QChar* text) const
{
    return std::any_of(m_textBlocks.begin(), m_textBlocks.end(),
                       [text](const auto& block) { return block->holds(text); });
}

// contentChanged comes before the write, so caches and passes built on the old cells are voided
// before anyone is told of the change.
void GridModel::writeCell(Row& r, int col, QStringView text, int shownRow)
{
    contentChanged();
    setCellOf(r, col, text);
    cellTouched(col, shownRow);
}

QString GridModel::cell(int col, int row) const
{
    return cellView(col, row).toString();
}

QStringView GridModel::cellView(int col, int row) const
{
    const Row* r = rowAt(row);
    return r ? cellOf(*r, col) : QStringView();
}

void GridModel::setCell(int col, int row, const QString& text)
{
    // Writes outside the columns are refused, while reads there return empty.
    Row* r = col >= 0 && col < m_columnCount ? rowAt(row) : nullptr;
    if (r)
        writeCell(*r, col, text, row);
}

QString GridModel::realCell(int col, int realRow) const
{
    return realCellView(col, realRow).toString();
}

QStringView GridModel::realCellView(int col, int realRow) const
{
    const Row* r = realRowAt(realRow);
    return r ? cellOf(*r, col) : QStringView();
}

void GridModel::setRealCell(int col, int realRow, const QString& text)
{
    Row* r = col >= 0 && col < m_columnCount ? realRowAt(realRow) : nullptr;
    // A hidden row has no display row, so only changed() is sent, with no cellChanged.
    if (r)
        writeCell(*r, col, text, realToDisplRow(realRow));
}

// Writes outside the columns are ignored. An empty write past the row's cells does not widen the
// row, and when two writes hit the same column the later one wins.
void GridModel::setRowCells(int row, std::span<const GridCellWrite> cells)
{
    Row* r = rowAt(row);
    if (!r || cells.empty())
        return;
    // Gather the row's final cells, then build its text once at its exact size.
    size_t width = r->ends.size();
    for (const GridCellWrite& w : cells) {
        if (w.col >= 0 && w.col < m_columnCount && !w.text.isEmpty())
            width = std::max(width, size_t(w.col) + 1);
    }
    QVarLengthArray<QStringView, 64> parts;
    parts.resize(qsizetype(width));
    // Columns with no existing cell and no write read as empty.
    std::fill(parts.begin(), parts.end(), QStringView());
    for (size_t c = 0; c < r->ends.size(); ++c)
        parts[qsizetype(c)] = cellOf(*r, int(c));
    bool any = false;
    for (const GridCellWrite& w : cells) {
        if (w.col >= 0 && w.col < m_columnCount && size_t(w.col) < width) {
            // The parts still view the old text, which lives until r->text is replaced below,
            // after the copy.
            parts[w.col] = w.text;
            any = true;
        }
    }
    // With no write in range, nothing changes and nothing is announced.
    if (!any)
        return;
    contentChanged();
    while (!parts.empty() && parts.back().isEmpty())
        parts.pop_back();
    qsizetype total = 0;
    for (QStringView p : parts)
        total += p.size();
    // Inside a batch that called reserveText, the text goes into the reserved block; when no block
    // was reserved or it is full, the row gets a string of its own.
    char16_t* space = total > 0 ? takeTextSpace(total) : nullptr;
    QString text;
    if (!space)
        text = QString(total, Qt::Uninitialized);
    std::vector<quint32> ends(size_t(parts.size()));
    QChar* out = space ? reinterpret_cast<QChar*>(space) : text.data();
    qsizetype pos = 0;
    for (qsizetype c = 0; c < parts.size(); ++c) {
        std::copy(parts[c].begin(), parts[c].end(), out + pos);
        pos += parts[c].size();
        ends[size_t(c)] = quint32(pos);
    }
    // The row views the block, which m_textBlocks keeps alive.
    if (space)
        text = QString::fromRawData(out, total);
    r->text = parts.empty() ? QString() : std::move(text);
    r->ends = std::move(ends);
    markTags(*r);
    // Inside a batch, only flags are set, as in cellTouched.
    if (m_depth > 0) {
        m_cellsDirty = true;
        m_changedPending = true;
        return;
    }
    for (const GridCellWrite& w : cells) {
        if (w.col >= 0 && w.col < m_columnCount)
            Q_EMIT cellChanged(w.col, row);
    }
    Q_EMIT changed();
}

void GridModel::reserveText(qsizetype chars)
{
    // Only works inside a batch, since flush() closes the space. The previous space is closed
    // first, and if the allocation fails, rows just get strings of their own.
    if (m_depth == 0 || chars <= 0)
        return;
    closeTextSpace();
    auto block = std::make_shared<GridTextBlock>(chars);
    if (!block->valid())
        return;
    m_textSpace = block.get();
    m_textBlocks.push_back(std::move(block));
}

char16_t* GridModel::takeTextSpace(qsizetype chars)
{
    return m_textSpace ? m_textSpace->take(chars) : nullptr;
}

void GridModel::closeTextSpace()
{
    // Closing drops any block that no row points into, such as a reserved block nobody used.
    m_textSpace = nullptr;
    releaseTextBlocks();
}

// Each row is checked by where its text starts. The open space counts as used. Kept blocks stay in
// their order.
void GridModel::releaseTextBlocks()
{
    if (m_textBlocks.empty())
        return;
    std::vector<char> used(m_textBlocks.size(), 0);
    for (size_t b = 0; b < m_textBlocks.size(); ++b)
        used[b] = m_textBlocks[b].get() == m_textSpace;
    for (const Row& r : m_rows) {
        if (r.text.isEmpty())
            continue;
        for (size_t b = 0; b < m_textBlocks.size(); ++b) {
            if (m_textBlocks[b]->holds(r.text.constData())) {
                used[b] = 1;
                break;
            }
        }
    }
    size_t out = 0;
    for (size_t b = 0; b < m_textBlocks.size(); ++b) {
        if (used[b])
            m_textBlocks[out++] = std::move(m_textBlocks[b]);
    }
    m_textBlocks.resize(out);
}

// ---- Columns -----------------------------------------------------------------------------------

GridSnapshot GridModel::snapshot(bool allRows) const
{
    // Copies the widths and, for each row, its text and cell ends, with all the ends in one block.
    // Without allRows and with a filter on, only shown rows are included. Throws bad_alloc when
    // the block cannot be had. textMemory keeps the blocks that the row texts may view alive.
    GridSnapshot snap;
    snap.columnCount = m_columnCount;
    snap.saveStartRow = m_saveStartRow;
    snap.saveStartCol = m_saveStartCol;
    snap.widths.reserve(size_t(m_columnCount));
    for (int c = 0; c < m_columnCount; ++c)
        snap.widths.push_back(m_columns[size_t(c)].width);
    const bool shownOnly = !allRows && m_filterActive;
    if (shownOnly)
        ensureShown();
    const size_t count = shownOnly ? m_shown.size() : m_rows.size();
    // Maps a snapshot index to its stored row. Under a filter, i runs over the shown list.
    auto rowOf = [&](size_t i) -> const Row& { return m_rows[shownOnly ? size_t(m_shown[i]) : i]; };
    size_t cells = 0;
    for (size_t i = 0; i < count; ++i)
        cells += rowOf(i).ends.size();
    auto block = std::make_shared<SnapshotBlock>(count, cells);
    if (!block->valid())
        throw std::bad_alloc();
    quint32* out = block->ends();
    for (size_t i = 0; i < count; ++i) {
        const Row& r = rowOf(i);
        std::copy(r.ends.begin(), r.ends.end(), out);
        // Each snapshot row gets its text, a pointer to its copied ends and the number of cells.
        block->add({r.text, out, quint32(r.ends.size())});
        out += r.ends.size();
    }
    snap.rows = block->rows();
    snap.rowMemory = std::move(block);
    snap.textMemory.assign(m_textBlocks.begin(), m_textBlocks.end());
    return snap;
}

double GridModel::columnWidth(int col) const
{
    return col >= 0 && col < m_columnCount ? m_columns[col].width : 0;
}

void GridModel::setColumnWidth(int col, double width)
{
    // Non-finite widths are ignored and negative ones become 0. An unchanged width sends nothing.
    if (col < 0 || col >= m_columnCount || !std::isfinite(width))
        return;
    width = std::max(0.0, width);
    if (m_columns[col].width == width)
        return;
    m_columns[col].width = width;
    Q_EMIT columnWidthChanged(col);
    // A row of -1: only changed() follows, or the batch flags.
    cellTouched(col, -1);
}

int GridModel::columnTag(int col) const
{
    return col >= 0 && col < m_columnCount ? m_columns[col].tag : 0;
}

void GridModel::setColumnTag(int col, int tag)
{
    // A tag change is not announced.
    if (col >= 0 && col < m_columnCount)
        m_columns[col].tag = tag;
}

// ---- Check boxes -------------------------------------------------------------------------------

void GridModel::addCheckBox(int row, bool state)
{
    Row* r = rowAt(row);
    if (!r)
        return;
    // The box counts as part of column 0, which is the cell announced.
    r->hasBox = true;
    r->checked = state;
    cellTouched(0, row);
}

void GridModel::removeCheckBox(int row)
{
    Row* r = rowAt(row);
    if (!r)
        return;
    r->hasBox = false;
    r->checked = false;
    cellTouched(0, row);
}

bool GridModel::hasCheckBox(int row) const
{
    return realHasCheckBox(displToRealRow(row));
}
bool GridModel::checkBoxState(int row) const
{
    return realCheckBoxState(displToRealRow(row));
}
void GridModel::setCheckBoxState(int row, bool state)
{
    setRealCheckBoxState(displToRealRow(row), state);
}

bool GridModel::realHasCheckBox(int realRow) const
{
    const Row* r = realRowAt(realRow);
    return r && r->hasBox;
}

bool GridModel::realCheckBoxState(int realRow) const
{
    const Row* r = realRowAt(realRow);
    return r && r->hasBox && r->checked;
}

void GridModel::setRealCheckBoxState(int realRow, bool state)
{
    Row* r = realRowAt(realRow);
    // A row without a box, or a state that is already set, changes nothing and sends nothing.
    if (!r || !r->hasBox || r->checked == state)
        return;
    r->checked = state;
    cellTouched(0, realToDisplRow(realRow));
}

// ---- Cell looks --------------------------------------------------------------------------------

const GridModel::CellLook* GridModel::lookOf(const Row& r, int col)
{
    // Gives nullptr when the row has no look stored that far; such cells have the default look.
    return col >= 0 && size_t(col) < r.looks.size() ? &r.looks[col] : nullptr;
}

// Grows the row's looks up to col, so that looks are created only when a cell is given one.
// Columns out of range give nullptr.
GridModel::CellLook* GridModel::editLook(Row& r, int col)
{
    if (col < 0 || col >= m_columnCount)
        return nullptr;
    if (r.looks.size() <= size_t(col))
        r.looks.resize(col + 1);
    return &r.looks[col];
}

QColor GridModel::cellColor(int col, int row) const
{
    return realCellColor(col, displToRealRow(row));
}
void GridModel::setCellColor(int col, int row, const QColor& color)
{
    setRealCellColor(col, displToRealRow(row), color);
}

QColor GridModel::realCellColor(int col, int realRow) const
{
    const Row* r = realRowAt(realRow);
    const CellLook* look = r ? lookOf(*r, col) : nullptr;
    return look && look->fill != 0 ? QColor::fromRgba(look->fill) : QColor();
}

void GridModel::setRealCellColor(int col, int realRow, const QColor& color)
{
    Row* r = realRowAt(realRow);
    // An invalid colour is stored as 0, and clearing a cell that has no look creates none. A fill
    // of 0 (fully transparent black) reads back as no colour.
    const QRgb fill = color.isValid() ? color.rgba() : 0;
    if (!r || (fill == 0 && !lookOf(*r, col)))
        return;
    if (CellLook* look = editLook(*r, col)) {
        look->fill = fill;
        cellTouched(col, realToDisplRow(realRow));
    }
}

bool GridModel::cellBold(int col, int row) const
{
    return realCellBold(col, displToRealRow(row));
}
void GridModel::setCellBold(int col, int row, bool bold)
{
    setRealCellBold(col, displToRealRow(row), bold);
}

bool GridModel::realCellBold(int col, int realRow) const
{
    const Row* r = realRowAt(realRow);
    const CellLook* look = r ? lookOf(*r, col) : nullptr;
    return look && look->bold;
}

void GridModel::setRealCellBold(int col, int realRow, bool bold)
{
    Row* r = realRowAt(realRow);
    // Clearing bold on a cell that has no look creates none.
    if (!r || (!bold && !lookOf(*r, col)))
        return;
    if (CellLook* look = editLook(*r, col)) {
        look->bold = bold;
        cellTouched(col, realToDisplRow(realRow));
    }
}

QString GridModel::cellBitmap(int col, int row) const
{
    const Row* r = rowAt(row);
    const CellLook* look = r ? lookOf(*r, col) : nullptr;
    return look ? look->bitmap : QString();
}

GridBitmapAlign GridModel::cellBitmapAlign(int col, int row) const
{
    const Row* r = rowAt(row);
    const CellLook* look = r ? lookOf(*r, col) : nullptr;
    return look ? look->align : GridBitmapAlign::Left;
}

void GridModel::setCellBitmap(int col, int row, const QString& name, GridBitmapAlign align)
{
    Row* r = rowAt(row);
    // An empty name on a cell without a look changes nothing.
    if (!r || (name.isEmpty() && !lookOf(*r, col)))
        return;
    if (CellLook* look = editLook(*r, col)) {
        look->bitmap = name;
        look->align = align;
        cellTouched(col, row);
    }
}

// ---- Filter ------------------------------------------------------------------------------------

void GridModel::addFilter(const TFilterData& entry)
{
    // A copy first: the entry may be one of this grid's own, which growing the list frees.
    const TFilterData added = entry;
    // A pass still running was worked out for the old entries, so its result is dropped.
    dropBackgroundPass();
    m_passCurrent = false;
    m_filter.append(added);
    Q_EMIT filterChanged();
    // Only changed() is sent, since the shown rows stay as they are until the filter is applied.
    cellTouched(added.Column, -1);
}

void GridModel::setFilter(const QList<TFilterData>& entries)
{
    // Replaces the entries only. The rows are evaluated again by applyFilter or narrowFilter.
    dropBackgroundPass();
    m_passCurrent = false;
    m_filter = entries;
    Q_EMIT filterChanged();
    cellTouched(0, -1);
}

void GridModel::removeFilterAt(int index)
{
    if (index < 0 || index >= m_filter.size())
        return;
    m_filter.removeAt(index);
    dropBackgroundPass();
    m_passCurrent = false;
    Q_EMIT filterChanged();
    cellTouched(0, -1);
}

void GridModel::clearFilter()
{
    // The active state and the hidden flags stay as the last pass left them; removeFilter is what
    // shows all rows again.
    dropBackgroundPass();
    if (m_filter.isEmpty())
        return;
    m_filter.clear();
    m_passCurrent = false;
    Q_EMIT filterChanged();
    cellTouched(0, -1);
}

bool GridModel::columnHasFilter(int col) const
{
    return std::any_of(m_filter.begin(), m_filter.end(),
                       [col](const TFilterData& e) { return e.Column == col; });
}

void GridModel::setConditionMatcher(GridConditionMatcher matcher)
{
    // A grid's own matcher does not change the process generation, so contentChanged is what drops
    // this grid's kept passes here.
    m_matcher = std::move(matcher);
    contentChanged();
}

void GridModel::setDefaultConditionMatcher(GridConditionMatcher matcher)
{
    // Grids notice the new generation lazily: kept passes are dropped and a narrow is refused on
    // their next filter call.
    processMatcher() = std::move(matcher);
    ++processMatcherGeneration;
}

QString GridModel::stripTags(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendStripped(out, text);
    return out;
}

// Removes each "<...>" and keeps a "<" that has no closing ">" along with the rest: "a<b>c<d"
// gives "ac<d".
void GridModel::appendStripped(QString& out, QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'<', i);
        if (open < 0) {
            out.append(text.mid(i));
            break;
        }
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0) {
            out.append(text.mid(i));
            break;
        }
        out.append(text.mid(i, open - i));
        i = close + 1;
    }
}

GridCellTest GridModel::wildcardMatcher(const TFilterData& entry)
{
    // A leading "!" negates the match. The empty condition and "*" are checked before the "!" is
    // removed.
    QString pattern = entry.Condition;
    const bool negate = pattern.startsWith(u'!');
    if (negate)
        pattern.remove(0, 1);
    const bool caseSensitive = entry.CaseSensitive;
    if (!caseSensitive)
        pattern = pattern.toCaseFolded();
    const bool emptyMatches = entry.Condition.isEmpty() || entry.Condition == QStringLiteral("*");
    return [pattern, negate, caseSensitive, emptyMatches](QStringView text) {
        // An empty cell passes only under an empty condition or "*", whatever the negation. Under
        // "!ab*", "abc" fails, "xyz" passes and an empty cell fails.
        if (text.isEmpty())
            return emptyMatches;
        return globMatch(pattern, text, caseSensitive) != negate;
    };
}

void GridModel::dropPassesOfOldMatcher()
{
    // Kept passes were worked out with the old process matcher, so its change makes them all
    // unusable.
    if (m_keptMatcherGeneration != processMatcherGeneration) {
        m_keptPasses.clear();
        m_keptMatcherGeneration = processMatcherGeneration;
    }
}

bool GridModel::passHolds() const
{
    // Holds only when the hidden flags came from the current filter, cells and process matcher.
    return m_filterActive && m_passCurrent && m_passMatcherGeneration == processMatcherGeneration;
}

// With shownOnly, rows already hidden stay hidden and are not tested; this is correct only when
// the new entries hide at least what the old ones did. Returns whether any row is hidden.
bool GridModel::evaluateFilter(bool shownOnly)
{
    // The rows are worked out here and now; a pass still running elsewhere has nothing to add.
    dropBackgroundPass();
    dropPassesOfOldMatcher();
    bool anyHidden = false;
    // A kept result for the same entries is exact, so it is used whatever shownOnly says.
    if (!restoreKeptPass(anyHidden)) {
        anyHidden = runPass(shownOnly);
        keepPass();
    }
    m_shownDirty = true;
    m_passCurrent = true;
    m_passMatcherGeneration = processMatcherGeneration;
    return anyHidden;
}

bool GridModel::runPass(bool shownOnly)
{
    const std::vector<CompiledEntry> entries =
        compileEntries(m_filter, m_matcher ? m_matcher : processMatcher());
    // Fixed rows are always shown and never tested.
    const size_t fixed = std::min(size_t(qMax(m_fixedRows, 0)), m_rows.size());
    for (size_t i = 0; i < fixed; ++i)
        m_rows[i].hidden = false;

    // Sets the hidden flags of stored rows from .. to - 1; true when one of them is hidden.
    auto evaluateRows = [&entries, shownOnly, this](size_t from, size_t to) {
        bool hiddenSeen = false;
        QString stripped;
        for (size_t i = from; i < to; ++i) {
            Row& r = m_rows[i];
            // A row hidden by the earlier filter stays hidden without being tested.
            if (shownOnly && r.hidden) {
                hiddenSeen = true;
                continue;
            }
            r.hidden = !rowPasses(
                entries, [&r](const CompiledEntry& e) { return cellOf(r, e.col); },
                [&r](const CompiledEntry& e) { return mayHoldTag(r, e.col); }, stripped);
            hiddenSeen = hiddenSeen || r.hidden;
        }
        return hiddenSeen;
    };

    // With 1 fixed row and 8000 more, the pass runs on this thread alone.
    if (m_rows.size() - fixed < kParallelPassRows)
        return evaluateRows(fixed, m_rows.size());
    // Blocks of rows on the pool's threads and this one; each block writes only its own rows.
    struct Block {
        size_t from;
        size_t to;
        bool anyHidden = false;
    };
    std::vector<Block> blocks;
    for (size_t from = fixed; from < m_rows.size(); from += kPassBlockRows)
        blocks.push_back({from, std::min(from + kPassBlockRows, m_rows.size())});
    // The blocks run on the pool while this thread waits. The entries' tests are called from
    // several threads at once; each block writes only its own rows and its own flag.
    QtConcurrent::blockingMap(blocks,
                              [&evaluateRows](Block& b) { b.anyHidden = evaluateRows(b.from, b.to); });
    return std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.anyHidden; });
}

bool GridModel::restoreKeptPass(bool& anyHidden)
{
    // A result is kept as one bit per stored row, 64 to a word, so 130 rows take 3 words. It is
    // found by an equal entry list.
    const auto kept = std::find_if(m_keptPasses.begin(), m_keptPasses.end(),
                                   [this](const KeptPass& k) { return k.entries == m_filter; });
    if (kept == m_keptPasses.end() || kept->hidden.size() != (m_rows.size() + 63) / 64)
        return false;
    anyHidden = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Fixed rows stay shown whatever the bits say.
        const bool hidden = int(i) >= m_fixedRows && (kept->hidden[i / 64] >> (i % 64)) & 1;
        m_rows[i].hidden = hidden;
        anyHidden = anyHidden || hidden;
    }
    // The latest used goes last, to be dropped last.
    std::rotate(kept, kept + 1, m_keptPasses.end());
    return true;
}

void GridModel::keepPass()
{
    // Replaces the result for the same entries. Otherwise, when 32 are kept, the oldest goes.
    KeptPass pass;
    pass.entries = m_filter;
    pass.hidden.assign((m_rows.size() + 63) / 64, 0);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Row 70 sets bit 6 of word 1.
        if (m_rows[i].hidden)
            pass.hidden[i / 64] |= quint64(1) << (i % 64);
    }
    const auto same = std::find_if(m_keptPasses.begin(), m_keptPasses.end(),
                                   [this](const KeptPass& k) { return k.entries == m_filter; });
    if (same != m_keptPasses.end())
        m_keptPasses.erase(same);
    else if (m_keptPasses.size() >= kKeptPasses)
        m_keptPasses.erase(m_keptPasses.begin());
    m_keptPasses.push_back(std::move(pass));
}

void GridModel::applyFilter()
{
    {
        UpdateScope scope(this);
        beginShownRowsChange();
        evaluateFilter();
        m_filterActive = true;
    }
    Q_EMIT filterApplied();
}

void GridModel::narrowFilter(const QList<TFilterData>& entries)
{
    // Checked before setFilter, which clears m_passCurrent. The caller promises that the new
    // entries only narrow the old ones.
    const bool narrow = passHolds();
    {
        UpdateScope scope(this);
        setFilter(entries);
        beginShownRowsChange();
        evaluateFilter(narrow);
        m_filterActive = true;
    }
    Q_EMIT filterApplied();
}

void GridModel::applyFilterInBackground(const QList<TFilterData>& entries, bool narrows)
{
    // A narrowing search over a current result is worked out here and now from the shown rows
    // alone.
    dropBackgroundPass();
    if (narrows && passHolds()) {
        narrowFilter(entries);
        return;
    }
    const size_t fixed = std::min(size_t(qMax(m_fixedRows, 0)), m_rows.size());
    dropPassesOfOldMatcher();
    const size_t words = (m_rows.size() + 63) / 64;
    // A kept result for these entries would restore at once.
    const bool kept = std::any_of(m_keptPasses.begin(), m_keptPasses.end(), [&](const KeptPass& k) {
        return k.entries == entries && k.hidden.size() == words;
    });
    // Small grids, passes kept and changes inside a batch take no longer than a thread's start.
    if (kept || m_depth > 0 || m_rows.size() - fixed < kParallelPassRows) {
        // Inside one scope, the removal and the new filter make a single announcement.
        UpdateScope scope(this);
        removeFilter();
        setFilter(entries);
        applyFilter();
        return;
    }
    // The entry list changes now, while the rows keep their old hidden flags until the pass
    // settles.
    setFilter(entries);
    startBackgroundPass();
}

// The cells the background passes read, copied out of the rows: the row texts are held (a
// changed cell copies its row's text out), and so is the memory of loaded rows. Kept for the next
// key while the cells stay as they are; its buffers are filled again after a change, since fresh
// memory costs more than the copy.
struct GridModel::PassCells {
    // Each cell is a range within its row's copied text.
    struct Span {
        quint32 start;
        quint32 size;
    };
    // The content generation the copy was made from; passCells refills the copy when it differs.
    quint64 contentGeneration = 0;
    std::vector<int> columns;    // the columns copied
    std::vector<QString> texts;  // per stored row
    std::vector<Span> cells;     // per stored row, one per column
    std::vector<quint64> tagged; // per stored row: bit c, cell c may hold a tag
    std::vector<std::shared_ptr<GridTextBlock>> textMemory;

    // Cells are stored row by row, one per copied column: with 3 columns, row 2 slot 1 is element
    // 7.
    QStringView cell(size_t row, int slot) const
    {
        const Span& s = cells[row * columns.size() + size_t(slot)];
        return QStringView(texts[row].constData() + s.start, s.size);
    }
};

// A pass of applyFilterInBackground(): the entries made ready, the cells, and the result, shared
// with the pool's threads.
struct GridModel::BackgroundPass {
    // Matched against the watcher's serial, so that only the latest pass is applied.
    quint64 serial = 0;
    quint64 contentGeneration = 0;
    quint64 matcherGeneration = 0;
    std::vector<CompiledEntry> entries;
    std::shared_ptr<const PassCells> cells;
    std::vector<PassBlock> blocks;
    // One char per row, not packed bits, so blocks on different threads never write the same
    // element.
    std::vector<char> hidden; // the result, per stored row
    // Checked before each row, so an abandoned pass stops within one row.
    std::atomic<bool> abandoned = false;

    // Reads only the copied cells and never m_rows, so the grid may change while the pass runs.
    void run(const PassBlock& b)
    {
        const PassCells& c = *cells;
        QString stripped;
        for (size_t i = b.from; i < b.to; ++i) {
            if (abandoned.load(std::memory_order_relaxed))
                return;
            const quint64 tags = c.tagged[i];
            hidden[i] = !rowPasses(
                entries,
                [&c, i](const CompiledEntry& e) { return e.slot < 0 ? QStringView() : c.cell(i, e.slot); },
                [tags](const CompiledEntry& e) {
                    // A slot of 64 or more has no bit and may always hold a tag.
                    return e.slot >= 64 || (e.slot >= 0 && (tags >> e.slot) & 1);
                },
                stripped);
        }
    }
};

// Reuses the copy while the generation and the columns are the same. A copy that a running pass
// still shares is replaced by a new one; otherwise its buffers are filled again in place.
std::shared_ptr<const GridModel::PassCells> GridModel::passCells(const std::vector<int>& columns)
{
    PassCells* copy = m_passCells.get();
    if (copy && copy->contentGeneration == m_contentGeneration && copy->columns == columns)
        return m_passCells;
    // Buffers a running pass still reads are left to it.
    if (!copy || m_passCells.use_count() > 1) {
        m_passCells = std::make_shared<PassCells>();
        copy = m_passCells.get();
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    const size_t rows = m_rows.size();
    const size_t width = columns.size();
    copy->contentGeneration = m_contentGeneration;
    copy->columns = columns;
    copy->texts.resize(rows);
    copy->cells.resize(rows * width);
    copy->tagged.resize(rows);
    // Rows of a block at a time, on the pool's threads and this one: the rows are only read.
    auto copyRows = [this, copy, &columns, width](const PassBlock& b) {
        // Each block writes only its own rows, so the blocks share nothing they write.
        for (size_t i = b.from; i < b.to; ++i) {
            const Row& r = m_rows[i];
            // The copy shares the row's text buffer, so the spans stay valid even if the row later
            // changes and gets a buffer of its own.
            copy->texts[i] = r.text;
            const QChar* base = r.text.constData();
            PassCells::Span* out = copy->cells.data() + i * width;
            quint64 tags = 0;
            for (size_t c = 0; c < width; ++c) {
                const QStringView cell = cellOf(r, columns[c]);
                out[c] = cell.isEmpty() ? PassCells::Span{0, 0}
                                        : PassCells::Span{quint32(cell.data() - base), quint32(cell.size())};
                if (c < 64 && mayHoldTag(r, columns[c]))
                    tags |= quint64(1) << c;
            }
            copy->tagged[i] = tags;
        }
    };
    QtConcurrent::blockingMap(passBlocks(0, rows), copyRows);
    // Texts may view blocks, which stay alive as long as this copy does.
    copy->textMemory = m_textBlocks;
    return m_passCells;
}

void GridModel::releasePassCells()
{
    if (!m_passCells || m_passCells->texts.empty())
        return;
    // The texts go (their rows may be gone); the buffers stay for the next copy.
    if (m_passCells.use_count() > 1) {
        m_passCells.reset();
        return;
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    m_passCells->texts.clear();
    // Clearing the texts and blocks lets go of the rows' buffers, while the vectors keep their
    // capacity.
    m_passCells->textMemory.clear();
}

// The generations are recorded so that settleBackgroundPass can tell whether the result still fits
// the grid.
void GridModel::startBackgroundPass()
{
    auto pass = std::make_shared<BackgroundPass>();
    pass->serial = ++m_backgroundSerial;
    pass->contentGeneration = m_contentGeneration;
    pass->matcherGeneration = processMatcherGeneration;
    pass->entries = compileEntries(m_filter, m_matcher ? m_matcher : processMatcher());
    std::vector<int> columns;
    // Columns are copied once each, and every entry's slot is its column's place: entries on 5, 2,
    // 5 give columns [5,2] and slots 0, 1, 0. Entries with a negative column keep slot -1.
    for (CompiledEntry& e : pass->entries) {
        if (e.col < 0)
            continue;
        const auto at = std::find(columns.begin(), columns.end(), e.col);
        e.slot = int(at - columns.begin());
        if (at == columns.end())
            columns.push_back(e.col);
    }
    pass->cells = passCells(columns);
    const size_t rows = m_rows.size();
    pass->hidden.assign(rows, 0);
    // The blocks start after the fixed rows, whose hidden entries stay 0.
    pass->blocks = passBlocks(std::min(size_t(qMax(m_fixedRows, 0)), rows), rows);
    m_background = pass;
    m_backgroundDone = false;

    // The watcher belongs to the grid and goes with it. The pool's function holds the pass, so the
    // pass outlives being dropped here.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, serial = pass->serial] {
        watcher->deleteLater();
        backgroundPassDone(serial);
    });
    // The mapped sequence is the pass's own block list, which lives as long as the pass does.
    watcher->setFuture(QtConcurrent::map(pass->blocks, [pass](const PassBlock& b) { pass->run(b); }));
}

// A pass that was dropped or replaced finds no matching serial and is ignored.
void GridModel::backgroundPassDone(quint64 serial)
{
    // An abandoned pass ends later; only the current one is applied.
    if (!m_background || m_background->serial != serial)
        return;
    // Rows are not shown otherwise in the middle of a caller's batch; its end applies the pass.
    m_backgroundDone = true;
    if (m_depth == 0)
        settleBackgroundPass();
}

void GridModel::settleBackgroundPass()
{
    // Moving the pass out clears the slot before any restart fills it again.
    const std::shared_ptr<BackgroundPass> pass = std::move(m_background);
    m_background.reset();
    m_backgroundDone = false;
    if (!pass)
        return;
    // The pool is done with the cells: the next copy may fill their buffers again.
    pass->cells.reset();
    // If the cells, the process matcher or the row count changed while the pass ran, its result no
    // longer fits the grid, so a new pass starts over the current cells.
    if (pass->contentGeneration != m_contentGeneration ||
        pass->matcherGeneration != processMatcherGeneration || pass->hidden.size() != m_rows.size()) {
        startBackgroundPass();
        return;
    }
    {
        UpdateScope scope(this);
        beginShownRowsChange();
        // The flags are copied from the result; the fixed rows come out shown because their
        // entries stayed 0.
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].hidden = pass->hidden[i] != 0;
        dropPassesOfOldMatcher();
        // The result is kept, so typing the same entries again restores it without a pass.
        keepPass();
        m_shownDirty = true;
        m_passCurrent = true;
        m_passMatcherGeneration = processMatcherGeneration;
        m_filterActive = true;
    }
    Q_EMIT filterApplied();
}

void GridModel::dropBackgroundPass()
{
    if (!m_background)
        return;
    // The pool stops at its next row. The watcher still reports later, but m_background no longer
    // matches its serial.
    m_background->abandoned.store(true, std::memory_order_relaxed);
    m_background.reset();
    m_backgroundDone = false;
}

void GridModel::removeFilter()
{
    // A pass in flight is dropped even when no filter is active.
    dropBackgroundPass();
    if (!m_filterActive)
        return;
    UpdateScope scope(this);
    beginShownRowsChange();
    // All rows are shown again and the shown list is freed. The entries stay, so applyFilter can
    // bring the same filter back.
    for (Row& r : m_rows)
        r.hidden = false;
    m_filterActive = false;
    m_shown.clear();
    m_shown.shrink_to_fit();
    m_shownDirty = false;
}

// ---- Sort --------------------------------------------------------------------------------------

void GridModel::sortByIndexes()
{
    // Uses the stored sort keys, in their order.
    sortRows(m_sortIndexes);
}

void GridModel::sort(int col, SortDirection dir)
{
    // The direction is also what every key uses to decide where blank cells go.
    m_sortDirection = dir;
    sortRows({SortIndex{col, dir}});
}

// order[i] is the old place of the row that moves to place i, counted from first. For [2,0,1], row
// 0 is held, place 0 takes row 2, place 2 takes row 1, and place 1 takes the held row, giving
// [row2, row0, row1].
void GridModel::moveRows(int first, const std::vector<int>& order)
{
    // The rows move in place, cycle by cycle (a second row list would cost as much again).
    const int n = int(order.size());
    std::vector<char> placed(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (placed[i] || order[i] == i)
            continue;
        Row held = std::move(m_rows[first + i]);
        for (int j = i;;) {
            const int from = order[j];
            placed[j] = 1;
            if (from == i) {
                m_rows[first + j] = std::move(held);
                break;
            }
            m_rows[first + j] = std::move(m_rows[first + from]);
            j = from;
        }
    }
    m_idIndexDirty = true;
}

void GridModel::orderRealRows(int firstRealRow, const std::vector<int>& order)
{
    // The order must cover every stored row from firstRealRow on, and at least two of them.
    if (firstRealRow < 0 || size_t(firstRealRow) + order.size() != m_rows.size() || order.size() < 2)
        return;
    UpdateScope scope(this);
    beginStructure();
    moveRows(firstRealRow, order);
    m_shownDirty = m_filterActive;
}

// Fixed rows keep their places. Keys on columns out of range are dropped, and with no key left or
// fewer than two rows nothing happens.
void GridModel::sortRows(const QList<SortIndex>& keyList)
{
    struct Key {
        int col;
        bool descending;
        std::vector<PackedKey> keys;
        std::vector<QString> texts;
        std::vector<char> blank;
    };
    std::vector<Key> keys;
    for (const SortIndex& k : keyList) {
        if (k.Column >= 0 && k.Column < m_columnCount)
            keys.push_back({k.Column, k.Direction == sdDescending, {}, {}, {}});
    }
    const int first = qMin(m_fixedRows, int(m_rows.size()));
    const int n = int(m_rows.size()) - first;
    if (keys.empty() || n < 2)
        return;

    UpdateScope scope(this);
    beginStructure();
    // A key function is preferred, then the raw compare; failing both, cells compare by code
    // units.
    const bool useKeys = bool(m_keyFunction);
    const bool useRaw = !useKeys && bool(m_rawCompare);
    for (Key& k : keys) {
        k.blank.resize(n);
        if (useKeys)
            k.keys.resize(n);
        for (int i = 0; i < n; ++i) {
            const QStringView text = cellOf(m_rows[first + i], k.col);
            // A blank cell gets no key, and the key function is never called for it.
            k.blank[i] = text.isEmpty();
            if (useKeys && !text.isEmpty()) {
                GridSortKey key = m_keyFunction(k.col, text);
                PackedKey& p = k.keys[i];
                p.rank = key.rank;
                p.number = key.number;
                if (!key.text.isEmpty()) {
                    p.text = int(k.texts.size());
                    k.texts.push_back(std::move(key.text));
                }
            }
        }
    }
    const bool ownAscending = m_sortDirection == sdAscending;
    auto less = [&](int a, int b) {
        for (const Key& k : keys) {
            int res;
            // Where blanks go depends on the grid's own direction and the key's: ascending and
            // ascending put blanks first, while ascending with a descending key flips them last.
            if (k.blank[a] != k.blank[b])
                res = (k.blank[a] ? -1 : 1) * (ownAscending ? 1 : -1);
            else if (k.blank[a])
                res = 0;
            else if (useKeys)
                res = comparePacked(k.keys[a], k.keys[b], k.texts);
            else if (useRaw)
                res = sign(m_rawCompare(k.col, first + a, first + b));
            else
                res = sign(cellOf(m_rows[first + a], k.col).compare(cellOf(m_rows[first + b], k.col)));
            // The key's direction flips whatever compare was chosen, including the blank rule.
            if (k.descending)
                res = -res;
            if (res != 0)
                return res < 0;
        }
        return false;
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps rows with equal keys in their old order.
    std::stable_sort(order.begin(), order.end(), less);
    moveRows(first, order);
    // The filter is taken off for the sort and applied again to the new order.
    if (m_filterActive)
        evaluateFilter();
}

// ---- Enabled and selection ---------------------------------------------------------------------

void GridModel::setEnabled(bool enabled)
{
    // An unchanged state sends nothing.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged(enabled);
}

void GridModel::setSelection(const QList<GridRange>& ranges)
{
    // Each range is set in order and clipped to the grid, and ranges left empty are dropped.
    // {5,2,1,9} on 3 columns and 4 rows becomes {1,2,2,3}.
    QList<GridRange> clipped;
    const int lastCol = m_columnCount - 1;
    const int lastRow = rowCount() - 1;
    for (GridRange r : ranges) {
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        r.left = qMax(r.left, 0);
        r.top = qMax(r.top, 0);
        r.right = qMin(r.right, lastCol);
        r.bottom = qMin(r.bottom, lastRow);
        if (r.left <= r.right && r.top <= r.bottom)
            clipped.append(r);
    }
    // An unchanged selection sends nothing.
    if (clipped == m_selection)
        return;
    m_selection = clipped;
    Q_EMIT selectionChanged();
}

void GridModel::clipSelection()
{
    // Sets the selection again so that it fits the new shape.
    if (!m_selection.isEmpty())
        setSelection(m_selection);
}

void GridModel::selectCell(int col, int row)
{
    setSelection({GridRange{col, row, col, row}});
}

void GridModel::selectRows(int top, int bottom)
{
    setSelection({GridRange{0, top, m_columnCount - 1, bottom}});
}

bool GridModel::isCellSelected(int col, int row) const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [col, row](const GridRange& r) { return r.contains(col, row); });
}

// Counts a row as selected if any range covers it, whatever the columns.
bool GridModel::isRowSelected(int row) const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [row](const GridRange& r) { return row >= r.top && row <= r.bottom; });
}

GridRange GridModel::selectionRange() const
{
    // The last range set, or all -1 when nothing is selected.
    return m_selection.isEmpty() ? GridRange{-1, -1, -1, -1} : m_selection.last();
}
