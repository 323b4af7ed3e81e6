#include "platform/core/GridTextFile.h"

#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <QThread>
#include <QtConcurrent>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';
constexpr char16_t EscCr = u'\t';
constexpr char16_t EscLf = u'\x08';
constexpr char16_t EscNul = u'\x01';

bool needsEscape(QStringView text)
{
    return text.contains(QChar(Cr)) || text.contains(QChar(Lf));
}

// Writes pieces of a file on a thread of its own, so that building the next piece and writing
// the last one overlap. At most two pieces wait; their buffers come back for reuse.
class PieceWriter {
public:
    explicit PieceWriter(QIODevice& device) : m_device(device), m_thread([this] { run(); }) {}
    ~PieceWriter() { finish(); }

    void submit(QByteArray piece)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < 2; });
        m_queue.push_back(std::move(piece));
        m_changed.notify_all();
    }
    // A used buffer of the piece size, or a new one.
    QByteArray spare(qsizetype bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_spares.empty()) {
                QByteArray b = std::move(m_spares.back());
                m_spares.pop_back();
                b.resize(bytes);
                return b;
            }
        }
        return QByteArray(bytes, Qt::Uninitialized);
    }
    // Waits for every piece to be written; false when a write failed.
    bool finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
        return m_ok;
    }

private:
    void run()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
                if (m_queue.empty())
                    return;
                piece = std::move(m_queue.front());
                m_queue.pop_front();
                m_changed.notify_all();
            }
            const bool ok = m_ok && m_device.write(piece) == piece.size();
            std::lock_guard lock(m_mutex);
            m_ok = ok;
            if (m_spares.size() < 2)
                m_spares.push_back(std::move(piece));
        }
    }

    QIODevice& m_device;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    std::vector<QByteArray> m_spares;
    bool m_done = false;
    bool m_ok = true;
    std::thread m_thread;
};

// UTF-16 LE output built straight into the file's bytes: in one block, or, with a piece writer,
// in pieces handed to it as they fill.
class Utf16Writer {
public:
    explicit Utf16Writer(qsizetype estimateChars, PieceWriter* pieces = nullptr) : m_pieces(pieces)
    {
        m_bytes.resize(2 * qMax<qsizetype>(pieces ? kPieceChars : estimateChars, 64));
    }
    static constexpr qsizetype kPieceChars = 2 * 1024 * 1024;

    // With a piece writer: hands over what is left and waits until all is written; false when a
    // write failed.
    bool finishPieces()
    {
        handOver();
        return m_pieces->finish();
    }

    void put(char16_t c)
    {
        reserve(1);
        store(m_pos++, c);
    }
    void put(QStringView text)
    {
        reserve(text.size());
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(m_bytes.data() + 2 * m_pos, text.utf16(), 2 * size_t(text.size()));
            m_pos += text.size();
        } else {
            for (QChar c : text)
                store(m_pos++, c.unicode());
        }
    }
    void putEscaped(QStringView text)
    {
        reserve(text.size());
        for (QChar ch : text) {
            char16_t c = ch.unicode();
            if (c == Cr)
                c = EscCr;
            else if (c == Lf)
                c = EscLf;
            else if (c == 0)
                c = EscNul;
            store(m_pos++, c);
        }
    }
    void put(int number)
    {
        char16_t digits[12];
        int n = 0;
        unsigned v = number < 0 ? 0u - unsigned(number) : unsigned(number);
        do {
            digits[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v);
        if (number < 0)
            digits[n++] = u'-';
        reserve(n);
        while (n)
            store(m_pos++, digits[--n]);
    }
    QByteArray finish()
    {
        m_bytes.resize(2 * m_pos);
        return std::move(m_bytes);
    }

private:
    void handOver()
    {
        if (!m_pieces || m_pos == 0)
            return;
        m_bytes.resize(2 * m_pos);
        m_pieces->submit(std::move(m_bytes));
        m_bytes = m_pieces->spare(2 * kPieceChars);
        m_pos = 0;
    }
    void reserve(qsizetype chars)
    {
        if (m_pieces && m_pos > 0 && m_pos + chars > kPieceChars)
            handOver();
        const qsizetype need = 2 * (m_pos + chars);
        if (need > m_bytes.size())
            m_bytes.resize(qMax(need, m_bytes.size() + m_bytes.size() / 2));
    }
    void store(qsizetype index, char16_t c) { qToLittleEndian<quint16>(c, m_bytes.data() + 2 * index); }

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    PieceWriter* m_pieces = nullptr;
};

// Splits at LF, CR or CR LF; a last line without its end counts, a final line end adds none.
// The next LF and the next CR are each looked up once per occurrence, not once per line, so a
// text of CR-only line ends reads in linear time too.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    bool next(QStringView& line)
    {
        if (m_pos >= m_text.size())
            return false;
        if (m_nextLf < m_pos)
            m_nextLf = find(Lf);
        if (m_nextCr < m_pos)
            m_nextCr = find(Cr);
        if (m_nextCr < m_nextLf) {
            line = m_text.sliced(m_pos, m_nextCr - m_pos);
            m_pos = m_nextCr + 1;
            if (m_pos < m_text.size() && m_pos == m_nextLf)
                ++m_pos;
            return true;
        }
        // With no line feed left, m_nextLf is the text's end: the position stops there.
        line = m_text.sliced(m_pos, m_nextLf - m_pos);
        m_pos = qMin(m_nextLf + 1, m_text.size());
        return true;
    }
    // Where the line that next() gives next starts.
    qsizetype position() const { return m_pos; }

private:
    qsizetype find(char16_t c) const
    {
        const qsizetype at = m_text.indexOf(QChar(c), m_pos);
        return at < 0 ? m_text.size() : at;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
};
} // namespace

QString GridTextFile::noDataError(const QString& fileName)
{
    return QStringLiteral("File contains no data or corrupt file ") + fileName;
}

QString GridTextFile::escape(QStringView text)
{
    if (!needsEscape(text))
        return text.toString();
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[i] = QChar(c == Cr ? EscCr : c == Lf ? EscLf : c == 0 ? EscNul : c);
    }
    return out;
}

QString GridTextFile::unescape(QStringView text)
{
    if (!text.contains(QChar(EscLf)))
        return text.toString();
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[i] = QChar(c == EscCr ? Cr : c == EscLf ? Lf : c == EscNul ? char16_t(0) : c);
    }
    return out;
}

int GridTextFile::leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1;
    }
    if (negative)
        return int(qMax(-value, qint64(INT_MIN)));
    return int(qMin(value, qint64(INT_MAX)));
}

QString GridTextFile::formatWidth(double width)
{
    return QString::number(width, 'g', 15);
}

namespace {
// A snapshot read the way the writer reads a grid.
struct SnapshotSource {
    const GridSnapshot& snap;
    int columnCount() const { return snap.columnCount; }
    int rowCount() const { return snap.rowCount(); }
    int saveStartCol() const { return snap.saveStartCol; }
    int saveStartRow() const { return snap.saveStartRow; }
    double columnWidth(int c) const
    {
        return c >= 0 && size_t(c) < snap.widths.size() ? snap.widths[size_t(c)] : 0;
    }
    QStringView cellView(int c, int r) const { return snap.rows[size_t(r)].cell(c); }
};

// Writes the file to out (nullptr: builds the bytes, returned).
template <class Source>
QByteArray gridBytes(const Source& grid, QIODevice* device = nullptr, bool* ok = nullptr)
{
    const int cols = grid.columnCount();
    const int rows = grid.rowCount();
    const int firstCol = grid.saveStartCol();
    const int firstRow = grid.saveStartRow();

    // The rows written: the title row, then each data row that holds a cell, numbered on
    // without gaps. A row without a cell is no row of the user's: the reader keeps only the rows
    // its lines name. A grid of blank rows alone is written as the empty grid, its title row and
    // one blank row.
    std::vector<int> dataRows;
    qsizetype estimate = 32 + qsizetype(cols) * 24;
    for (int r = qMax(firstRow, 1); r < rows; ++r) {
        bool holdsCell = false;
        for (int c = firstCol; c < cols && (device == nullptr || !holdsCell); ++c) {
            const qsizetype len = grid.cellView(c, r).size();
            if (len) {
                holdsCell = true;
                estimate += len + 16;
            }
        }
        if (holdsCell)
            dataRows.push_back(r);
    }
    const int writtenRows = dataRows.empty() ? qMin(rows, 2) : 1 + int(dataRows.size());
    std::optional<PieceWriter> pieces;
    if (device)
        pieces.emplace(*device);
    Utf16Writer out(estimate + 1, device ? &*pieces : nullptr);
    out.put(u'\xFEFF');
    out.put(cols);
    out.put(u',');
    out.put(writtenRows);
    out.put(Lf);
    for (int c = firstCol; c < cols; ++c) {
        out.put(QStringView(u"cw "));
        out.put(c);
        out.put(u',');
        out.put(QStringView(GridTextFile::formatWidth(grid.columnWidth(c))));
        out.put(Lf);
    }
    auto putRow = [&](int r, int index) {
        for (int c = firstCol; c < cols; ++c) {
            const QStringView text = grid.cellView(c, r);
            if (text.isEmpty())
                continue;
            out.put(c);
            out.put(u',');
            out.put(index);
            out.put(u',');
            if (needsEscape(text))
                out.putEscaped(text);
            else
                out.put(text);
            out.put(Lf);
        }
    };
    if (firstRow == 0 && rows > 0)
        putRow(0, 0);
    for (size_t i = 0; i < dataRows.size(); ++i)
        putRow(dataRows[i], int(i) + 1);
    if (device) {
        const bool written = out.finishPieces();
        if (ok)
            *ok = written;
        return {};
    }
    return out.finish();
}

} // namespace

QByteArray GridTextFile::toBytes(const GridModel& grid)
{
    return gridBytes(grid);
}

QByteArray GridTextFile::toBytes(const GridSnapshot& snapshot)
{
    return gridBytes(SnapshotSource{snapshot});
}

QString GridTextFile::saveToFile(const GridModel& grid, const QString& path)
{
    // Written in pieces: the save never holds the whole file in memory.
    return SaveFile::write(path, [&grid](QIODevice& device) {
        bool ok = false;
        gridBytes(grid, &device, &ok);
        return ok;
    });
}

namespace {
// The usual start of a cell line, up to nine digits and a comma: the number, and the length
// with the comma; 0 for any other start (leadingInteger's rules then apply).
qsizetype plainNumber(QStringView text, int& value)
{
    int v = 0;
    for (qsizetype i = 0; i < text.size() && i <= 9; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u',') {
            if (i == 0)
                return 0;
            value = v;
            return i + 1;
        }
        // A tenth digit could overflow: such a number is left to leadingInteger.
        if (c < u'0' || c > u'9' || i == 9)
            return 0;
        v = v * 10 + (c - u'0');
    }
    return 0;
}

struct CellLine {
    int row;
    int col;
    QStringView text;
};

// The lines of one stretch of a piece, read apart from the others (on a thread of the pool).
struct ParsedLines {
    std::vector<CellLine> cells;             // in row order once sorted()
    std::vector<std::pair<int, int>> widths; // column, width
    std::deque<QString> unescaped;           // stable addresses for the cells' views
    bool inRowOrder = true;
    int lastRow = -1;

    void clear()
    {
        cells.clear();
        widths.clear();
        unescaped.clear();
        inRowOrder = true;
        lastRow = -1;
    }

    // Reads the lines of text, given the grid's counts from line 1.
    void read(QStringView text, int colCount, int rowCount)
    {
        // U+0008 stands only in cells that held a line break: looked for once per occurrence.
        qsizetype nextEsc = -1;
        LineReader lines(text);
        QStringView line;
        for (qsizetype start = 0; lines.next(line); start = lines.position()) {
            if (line.size() >= 2 && line[0] == u'c' && line[1] == u'w') {
                const qsizetype comma = line.indexOf(u',');
                const QStringView index = comma > 3 ? line.mid(3, comma - 3) : QStringView();
                const int col = GridTextFile::leadingInteger(index);
                const int width =
                    GridTextFile::leadingInteger((comma < 0 ? line : line.mid(comma + 1)).left(255));
                if (col >= 0 && col < colCount)
                    widths.emplace_back(col, width);
                continue;
            }
            int col = 0;
            int row = 0;
            QStringView cell;
            const qsizetype colEnd = plainNumber(line, col);
            const qsizetype rowEnd = colEnd ? plainNumber(line.sliced(colEnd), row) : 0;
            if (rowEnd) {
                cell = line.sliced(colEnd + rowEnd);
            } else {
                const qsizetype comma = line.indexOf(u',');
                const QStringView rest = comma < 0 ? line : line.mid(comma + 1);
                const qsizetype comma2 = rest.indexOf(u',');
                col = GridTextFile::leadingInteger(comma < 0 ? QStringView() : line.left(comma));
                row = GridTextFile::leadingInteger(comma2 < 0 ? QStringView() : rest.left(comma2));
                cell = comma2 < 0 ? rest : rest.mid(comma2 + 1);
            }
            if (col < 0 || col >= colCount || row < 0 || row >= rowCount)
                continue;
            const qsizetype cellStart = start + (cell.data() - line.data());
            if (nextEsc < cellStart) {
                nextEsc = text.indexOf(QChar(EscLf), cellStart);
                if (nextEsc < 0)
                    nextEsc = text.size();
            }
            if (nextEsc < cellStart + cell.size()) {
                unescaped.push_back(GridTextFile::unescape(cell));
                cell = unescaped.back();
            }
            inRowOrder = inRowOrder && row >= lastRow;
            lastRow = qMax(lastRow, row);
            cells.push_back({row, col, cell});
        }
        if (!inRowOrder)
            std::stable_sort(cells.begin(), cells.end(),
                             [](const CellLine& a, const CellLine& b) { return a.row < b.row; });
    }
};

// Reads the lines of a grid text file into a grid, a piece of the text at a time: each piece
// ends at a line end (or is the last). A large piece is read in stretches on several threads,
// then handed to the grid in order. Cell lines of one row are handed over together, so each
// row's text is built once; a row whose lines span two pieces is handed over in two parts.
class GridLoader {
public:
    // textChars: at most how many characters the file's cell texts take (its length will do).
    GridLoader(GridModel& grid, const QString& fileName, qsizetype textChars)
        : m_grid(grid), m_fileName(fileName), m_textChars(textChars)
    {
    }
    ~GridLoader()
    {
        if (m_inUpdate)
            m_grid.endUpdate();
    }

    // Stretches of at least this many characters are read on threads of their own.
    static constexpr qsizetype kStretchChars = 128 * 1024;

    // False once the text turned out to hold no data (error() then says so).
    bool feed(QStringView text)
    {
        if (text.isEmpty())
            return true;
        m_endsWithLineEnd = text.back() == QChar(Lf) || text.back() == QChar(Cr);
        if (!m_started) {
            LineReader lines(text);
            QStringView line;
            lines.next(line);
            if (!firstLine(line))
                return false;
            text = text.sliced(lines.position());
        }
        if (!m_endsWithLineEnd) {
            // A last line cut before its text names a cell it does not hold (a missing comma
            // reads as index 0), and a cut width line a width the file did not give: left out.
            const qsizetype lastStart = qMax(text.lastIndexOf(QChar(Lf)), text.lastIndexOf(QChar(Cr))) + 1;
            const QStringView last = text.sliced(lastStart);
            const qsizetype comma = last.indexOf(u',');
            if (last.startsWith(u"cw") || comma < 0 || last.indexOf(u',', comma + 1) < 0)
                text = text.first(lastStart);
        }
        // Cut after a line feed: always a line's end, never inside a CR LF pair.
        const int threads =
            int(qBound(qsizetype(1), text.size() / kStretchChars, qsizetype(QThread::idealThreadCount())));
        if (m_stretches.size() < size_t(threads))
            m_stretches.resize(size_t(threads));
        std::vector<QStringView> parts;
        qsizetype from = 0;
        for (int i = 1; i < threads && from < text.size(); ++i) {
            const qsizetype lf = text.indexOf(QChar(Lf), qMax(from, text.size() * i / threads));
            if (lf < 0)
                break;
            parts.push_back(text.sliced(from, lf + 1 - from));
            from = lf + 1;
        }
        if (from < text.size())
            parts.push_back(text.sliced(from));
        if (parts.empty())
            return true;
        const int colCount = m_colCount;
        const int rowCount = m_rowCount;
        auto readPart = [&](size_t i) {
            m_stretches[i].clear();
            m_stretches[i].read(parts[i], colCount, rowCount);
        };
        if (parts.size() == 1) {
            readPart(0);
        } else {
            std::vector<size_t> indexes(parts.size());
            std::iota(indexes.begin(), indexes.end(), size_t(0));
            QtConcurrent::blockingMap(indexes, readPart);
        }
        for (size_t i = 0; i < parts.size(); ++i)
            apply(m_stretches[i]);
        flushRow();
        for (size_t i = 0; i < parts.size(); ++i)
            m_stretches[i].clear();
        return true;
    }

    // The error of the whole load; call after the last piece.
    QString finish(bool* incomplete = nullptr)
    {
        if (incomplete)
            *incomplete = false;
        if (!m_started)
            return GridTextFile::noDataError(m_fileName);
        if (!m_error.isEmpty())
            return m_error;
        if (!m_inOrder)
            putRowsInFileOrder();
        if (m_emptied)
            dropBlankRows();
        // The writer counts the rows it writes, and writes an empty grid as its title row and
        // one blank row. A count beyond that names rows the file does not hold; a last line
        // without its end was cut off.
        const int held = m_grid.rowCount() - 1;
        const int written = held > 0 ? 1 + held : qMin(m_rowCount, 2);
        if (held == 0)
            m_grid.setRowCount(written);
        if (incomplete)
            *incomplete = !m_endsWithLineEnd || m_rowCount > written;
        if (m_inUpdate) {
            m_inUpdate = false;
            m_grid.endUpdate();
        }
        return {};
    }

private:
    bool firstLine(QStringView line)
    {
        m_started = true;
        if (!line.isEmpty()) {
            const qsizetype comma = line.indexOf(u',');
            const int cols = GridTextFile::leadingInteger(comma < 0 ? QStringView() : line.left(comma));
            const int rows = GridTextFile::leadingInteger(comma < 0 ? line : line.mid(comma + 1));
            // Counts beyond any grid the program keeps are damage, not a grid to allocate. The
            // file's length is no bound: blank rows and columns take no line.
            if (cols > GridTextFile::MaxColumns || rows > GridTextFile::MaxRows) {
                m_error = GridTextFile::noDataError(m_fileName);
                return false;
            }
            m_grid.setColumnCount(cols);
            m_rowCount = qMax(rows, 0);
        } else {
            m_rowCount = m_grid.rowCount();
        }
        m_colCount = m_grid.columnCount();
        // The count only bounds the row indexes: the grid gets the title row now and a row for
        // each row a line names, so a count the file does not hold costs nothing.
        m_grid.setRowCount(qMin(m_rowCount, 1));
        if (m_colCount == 0 || m_rowCount == 0) {
            m_error = GridTextFile::noDataError(m_fileName);
            return false;
        }
        m_grid.beginUpdate();
        m_inUpdate = true;
        m_grid.reserveText(m_textChars);
        return true;
    }

    // Hands the cells of a stretch to the grid in file order (per row), each row's together: the
    // cells of a row that goes on into the next stretch wait for it.
    void apply(const ParsedLines& lines)
    {
        for (const auto& [col, width] : lines.widths)
            m_grid.setColumnWidth(col, width);
        for (const CellLine& c : lines.cells) {
            if (c.row != m_pendingRow)
                flushRow();
            m_pendingRow = c.row;
            m_pending.push_back({c.col, c.text});
        }
    }

    void flushRow()
    {
        if (!m_pending.empty()) {
            bool holdsText = false;
            bool empties = false;
            for (const GridCellWrite& w : m_pending) {
                holdsText = holdsText || !w.text.isEmpty();
                empties = empties || w.text.isEmpty();
            }
            const int row = m_pendingRow == 0 ? 0 : gridRowOf(m_pendingRow, holdsText);
            if (row >= 0) {
                m_grid.setRowCells(row, m_pending);
                m_emptied = m_emptied || (row > 0 && empties);
            }
        }
        m_pending.clear();
        m_pendingRow = -1;
    }

    // The grid row of a data row of the file; with create, a row is added for a row not met
    // before, else -1.
    int gridRowOf(int fileRow, bool create)
    {
        const int count = int(m_fileRows.size());
        if (count > 0 && m_fileRows.back() == fileRow)
            return count;
        if (m_inOrder && count > 0 && fileRow < m_fileRows.back()) {
            const auto at = std::lower_bound(m_fileRows.begin(), m_fileRows.end(), fileRow);
            if (*at == fileRow)
                return 1 + int(at - m_fileRows.begin());
        } else if (!m_inOrder) {
            const auto at = m_rowIndex.find(fileRow);
            if (at != m_rowIndex.end())
                return at->second;
        }
        if (!create)
            return -1;
        if (m_inOrder && count > 0 && fileRow < m_fileRows.back()) {
            // Lines out of row order: rows are found by a table from here on.
            m_inOrder = false;
            m_rowIndex.reserve(size_t(count) + 1);
            for (int i = 0; i < count; ++i)
                m_rowIndex.emplace(m_fileRows[size_t(i)], i + 1);
        }
        m_fileRows.push_back(fileRow);
        if (!m_inOrder)
            m_rowIndex.emplace(fileRow, count + 1);
        return m_grid.addRow();
    }

    // Rows were added as their first lines came: they go in the order of the file's row indexes.
    void putRowsInFileOrder()
    {
        std::vector<int> order(m_fileRows.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [this](int a, int b) { return m_fileRows[size_t(a)] < m_fileRows[size_t(b)]; });
        m_grid.orderRealRows(1, order);
    }

    // Rows whose every cell a later line emptied hold nothing.
    void dropBlankRows()
    {
        std::vector<char> blank(size_t(m_grid.rowCount()), 0);
        for (int r = 1; r < m_grid.rowCount(); ++r) {
            blank[size_t(r)] = 1;
            for (int c = 0; c < m_colCount && blank[size_t(r)]; ++c)
                blank[size_t(r)] = m_grid.cellView(c, r).isEmpty();
        }
        m_grid.deleteShownRows(blank);
    }

    GridModel& m_grid;
    const QString& m_fileName;
    const qsizetype m_textChars;
    bool m_started = false;
    bool m_endsWithLineEnd = false;
    std::vector<ParsedLines> m_stretches; // kept for the next piece, their room with them
    bool m_inUpdate = false;
    QString m_error;
    int m_colCount = 0;
    int m_rowCount = 0; // as line 1 gives it: row indexes from it on are skipped
    // The file's row index of each data row of the grid (grid row i + 1), and, once lines came
    // out of row order, the grid row of each file row.
    std::vector<int> m_fileRows;
    bool m_inOrder = true;
    std::unordered_map<int, int> m_rowIndex;
    bool m_emptied = false; // a line emptied a data row's cell
    int m_pendingRow = -1;  // the file's row index
    std::vector<GridCellWrite> m_pending;
};

// The characters of text a load reads at a time.
constexpr qsizetype kPieceChars = 2 * 1024 * 1024;

enum class Encoding { Utf16Le, Utf16Be, Utf8 };

// The most characters bytes of text can decode to.
qsizetype maxChars(Encoding encoding, qint64 bytes)
{
    return qsizetype(encoding == Encoding::Utf8 ? bytes : bytes / 2);
}

// The encoding a file's first bytes name, and the length of its byte-order mark.
Encoding encodingOf(QByteArrayView head, qsizetype* bomLength)
{
    const auto* b = reinterpret_cast<const uchar*>(head.data());
    *bomLength = 0;
    if (head.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        *bomLength = 2;
        return Encoding::Utf16Le;
    }
    if (head.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        *bomLength = 2;
        return Encoding::Utf16Be;
    }
    if (head.startsWith("\xEF\xBB\xBF"))
        *bomLength = 3;
    return Encoding::Utf8;
}

// Decodes the bytes after the byte-order mark. A second mark stays a character, and a character
// cut off at the end is dropped, as with little-endian text read in place.
QStringDecoder decoderFor(Encoding encoding)
{
    return QStringDecoder(encoding == Encoding::Utf16Be   ? QStringDecoder::Utf16BE
                          : encoding == Encoding::Utf16Le ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom);
}

// Where the complete lines of buf end: after its last line end, but never between a final CR
// and the LF that may follow in the next piece. 0 when buf holds no complete line yet.
qsizetype completeLines(QStringView buf)
{
    for (qsizetype i = buf.size() - 1; i >= 0; --i) {
        if (buf[i] == QChar(Lf))
            return i + 1;
        if (buf[i] == QChar(Cr) && i + 1 < buf.size())
            return i + 1;
    }
    return 0;
}
} // namespace

QString GridTextFile::saveToFile(const GridSnapshot& snapshot, const QString& path)
{
    return SaveFile::write(path, [&snapshot](QIODevice& device) {
        bool ok = false;
        gridBytes(SnapshotSource{snapshot}, &device, &ok);
        return ok;
    });
}

QByteArray GridTextFile::allRowsToBytes(const GridModel& grid)
{
    return toBytes(grid.snapshot(true));
}

QString GridTextFile::saveAllRowsToFile(const GridModel& grid, const QString& path)
{
    return saveToFile(grid.snapshot(true), path);
}

QString GridTextFile::loadFromFile(GridModel& grid, const QString& path, bool* incomplete)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
    auto readError = [&] {
        return QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString());
    };

    // The file is read a piece at a time, so the load holds little more than the grid itself.
    constexpr qint64 kPiece = 2 * kPieceChars;
    QByteArray head = file.read(3);
    if (file.error() != QFileDevice::NoError)
        return readError();
    qsizetype bom = 0;
    const Encoding encoding = encodingOf(head, &bom);
    QByteArray carryBytes = head.mid(bom);
    QStringDecoder decoder = decoderFor(encoding);

    GridLoader loader(grid, path, maxChars(encoding, file.size()));
    if (encoding == Encoding::Utf16Le && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The bytes are the text: each piece is read straight into one buffer and read in place;
        // the unfinished line at its end moves to the front for the next piece.
        QByteArray raw;
        qsizetype held = carryBytes.size();
        raw.resize(held + kPiece);
        std::memcpy(raw.data(), carryBytes.constData(), size_t(held));
        bool atEnd = false;
        while (!atEnd) {
            if (raw.size() < held + kPiece)
                raw.resize(held + kPiece);
            const qint64 got = file.read(raw.data() + held, kPiece);
            if (got < 0 || file.error() != QFileDevice::NoError)
                return readError();
            // What was held has no line end, but for a CR that may be followed by an LF.
            const qsizetype searchFrom = qMax<qsizetype>(0, held / 2 - 1);
            held += qsizetype(got);
            atEnd = got == 0 || file.atEnd();
            const QStringView text(reinterpret_cast<const char16_t*>(raw.constData()), held / 2);
            const qsizetype cut = atEnd ? text.size() : searchFrom + completeLines(text.sliced(searchFrom));
            if (cut == searchFrom && !atEnd)
                continue;
            if (cut > 0 && !loader.feed(text.first(cut)))
                return loader.finish(incomplete);
            held -= 2 * cut;
            std::memmove(raw.data(), raw.constData() + 2 * cut, size_t(held));
        }
        return loader.finish(incomplete);
    }
    QString buf;
    bool atEnd = false;
    while (!atEnd) {
        QByteArray bytes = carryBytes + file.read(kPiece);
        carryBytes.clear();
        if (file.error() != QFileDevice::NoError)
            return readError();
        atEnd = file.atEnd();
        buf += decoder.decode(bytes);
        const qsizetype cut = atEnd ? buf.size() : completeLines(buf);
        if (cut == 0)
            continue;
        if (!loader.feed(QStringView(buf).left(cut)))
            return loader.finish(incomplete);
        buf.remove(0, cut);
    }
    return loader.finish(incomplete);
}

QString GridTextFile::loadFromBytes(GridModel& grid, const QByteArray& bytes, const QString& fileName,
                                    bool* incomplete)
{
    // A little-endian file is read in place; other encodings are decoded first, with the rules
    // of the file reader.
    qsizetype bom = 0;
    const Encoding encoding = encodingOf(bytes, &bom);
    QString decoded;
    QStringView text;
    if (encoding == Encoding::Utf16Le && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        text =
            QStringView(reinterpret_cast<const char16_t*>(bytes.constData() + bom), (bytes.size() - bom) / 2);
    } else {
        QStringDecoder decoder = decoderFor(encoding);
        decoded = decoder.decode(QByteArrayView(bytes).sliced(bom));
        text = decoded;
    }
    // Fed in pieces as the file reader feeds them: what a piece's lines give is handed over
    // while still in the cache.
    GridLoader loader(grid, fileName, text.size());
    while (!text.isEmpty()) {
        const qsizetype lf = text.size() > kPieceChars ? text.indexOf(QChar(Lf), kPieceChars) : -1;
        const qsizetype cut = lf < 0 ? text.size() : lf + 1;
        if (!loader.feed(text.first(cut)))
            break;
        text = text.sliced(cut);
    }
    return loader.finish(incomplete);
}
