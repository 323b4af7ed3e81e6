#include "platform/core/GridTextFile.h"

#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

#include <climits>
#include <cstring>
#include <deque>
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

// UTF-16 LE output built straight into the file's bytes.
class Utf16Writer {
public:
    explicit Utf16Writer(qsizetype estimateChars) { m_bytes.resize(2 * qMax<qsizetype>(estimateChars, 64)); }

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
    void reserve(qsizetype chars)
    {
        const qsizetype need = 2 * (m_pos + chars);
        if (need > m_bytes.size())
            m_bytes.resize(qMax(need, m_bytes.size() + m_bytes.size() / 2));
    }
    void store(qsizetype index, char16_t c) { qToLittleEndian<quint16>(c, m_bytes.data() + 2 * index); }

    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// Splits at LF, CR or CR LF; a last line without its end counts, a final line end adds none.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    bool next(QStringView& line)
    {
        if (m_pos >= m_text.size())
            return false;
        qsizetype end = m_text.indexOf(QChar(Lf), m_pos);
        if (end < 0)
            end = m_text.size();
        const qsizetype cr = QStringView(m_text.data() + m_pos, end - m_pos).indexOf(QChar(Cr));
        if (cr >= 0) {
            end = m_pos + cr;
            line = m_text.mid(m_pos, end - m_pos);
            m_pos = end + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == QChar(Lf))
                ++m_pos;
            return true;
        }
        line = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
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

QByteArray GridTextFile::toBytes(const GridModel& grid)
{
    const int cols = grid.columnCount();
    const int rows = grid.rowCount();
    const int firstCol = grid.saveStartCol();
    const int firstRow = grid.saveStartRow();

    qsizetype estimate = 32 + qsizetype(cols) * 24;
    for (int r = firstRow; r < rows; ++r) {
        for (int c = firstCol; c < cols; ++c) {
            const qsizetype len = grid.cellView(c, r).size();
            if (len)
                estimate += len + 16;
        }
    }
    Utf16Writer out(estimate + 1);
    out.put(u'\xFEFF');
    out.put(cols);
    out.put(u',');
    out.put(rows);
    out.put(Lf);
    for (int c = firstCol; c < cols; ++c) {
        out.put(QStringView(u"cw "));
        out.put(c);
        out.put(u',');
        out.put(QStringView(formatWidth(grid.columnWidth(c))));
        out.put(Lf);
    }
    for (int r = firstRow; r < rows; ++r) {
        for (int c = firstCol; c < cols; ++c) {
            const QStringView text = grid.cellView(c, r);
            if (text.isEmpty())
                continue;
            out.put(c);
            out.put(u',');
            out.put(r);
            out.put(u',');
            if (needsEscape(text))
                out.putEscaped(text);
            else
                out.put(text);
            out.put(Lf);
        }
    }
    return out.finish();
}

QString GridTextFile::saveToFile(const GridModel& grid, const QString& path)
{
    return SaveFile::write(path, toBytes(grid));
}

QString GridTextFile::loadFromFile(GridModel& grid, const QString& path, bool* incomplete)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString());
    return loadFromBytes(grid, bytes, path, incomplete);
}

namespace {
struct CellLine {
    int row;
    int col;
    QStringView text;
};

// Cell lines grouped by row, file order kept within a row (a counting sort: linear).
void groupByRow(std::vector<CellLine>& cells, int rowCount)
{
    std::vector<qsizetype> start(size_t(rowCount) + 1, 0);
    for (const CellLine& c : cells)
        ++start[size_t(c.row) + 1];
    for (size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<CellLine> sorted(cells.size());
    for (const CellLine& c : cells)
        sorted[size_t(start[size_t(c.row)]++)] = c;
    cells.swap(sorted);
}

bool rowIsBlank(const GridModel& grid, int row)
{
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!grid.cellView(c, row).isEmpty())
            return false;
    }
    return true;
}
} // namespace

QString GridTextFile::loadFromBytes(GridModel& grid, const QByteArray& bytes, const QString& fileName,
                                    bool* incomplete)
{
    if (incomplete)
        *incomplete = false;
    // A little-endian file is read in place; other encodings are decoded first.
    QString decoded;
    QStringView text;
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            text =
                QStringView(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        } else {
            decoded = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
            text = decoded;
        }
    } else if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        decoded = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
        text = decoded;
    } else {
        const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        decoded = QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip);
        text = decoded;
    }

    LineReader lines(text);
    QStringView line;
    if (!lines.next(line))
        return noDataError(fileName);
    if (!line.isEmpty()) {
        const qsizetype comma = line.indexOf(u',');
        const int cols = leadingInteger(comma < 0 ? QStringView() : line.left(comma));
        const int rows = leadingInteger(comma < 0 ? line : line.mid(comma + 1));
        // Counts a file of this size cannot hold are damage, not a grid to allocate.
        if (cols > qMin<qsizetype>(text.size(), MaxColumns) || rows > qMin<qsizetype>(text.size(), MaxRows))
            return noDataError(fileName);
        grid.setColumnCount(cols);
        grid.setRowCount(rows);
    }
    const int colCount = grid.columnCount();
    const int rowCount = grid.rowCount();
    if (colCount == 0 || rowCount == 0)
        return noDataError(fileName);

    grid.beginUpdate();
    std::vector<CellLine> cells;
    std::deque<QString> unescaped;
    bool inRowOrder = true;
    int lastRow = -1;
    while (lines.next(line)) {
        const qsizetype comma = line.indexOf(u',');
        if (line.startsWith(u"cw")) {
            const QStringView index = comma > 3 ? line.mid(3, comma - 3) : QStringView();
            const int col = leadingInteger(index);
            const int width = leadingInteger((comma < 0 ? line : line.mid(comma + 1)).left(255));
            if (col >= 0 && col < colCount)
                grid.setColumnWidth(col, width);
            continue;
        }
        const QStringView rest = comma < 0 ? line : line.mid(comma + 1);
        const qsizetype comma2 = rest.indexOf(u',');
        const int col = leadingInteger(comma < 0 ? QStringView() : line.left(comma));
        const int row = leadingInteger(comma2 < 0 ? QStringView() : rest.left(comma2));
        if (col < 0 || col >= colCount || row < 0 || row >= rowCount)
            continue;
        QStringView cell = comma2 < 0 ? rest : rest.mid(comma2 + 1);
        if (cell.contains(QChar(EscLf))) {
            unescaped.push_back(unescape(cell));
            cell = unescaped.back();
        }
        inRowOrder = inRowOrder && row >= lastRow;
        lastRow = qMax(lastRow, row);
        cells.push_back({row, col, cell});
    }
    if (!inRowOrder)
        groupByRow(cells, rowCount);
    // Each row's cells are handed over together, so each row's text is built once.
    std::vector<GridCellWrite> rowCells;
    for (size_t i = 0; i < cells.size();) {
        const int row = cells[i].row;
        rowCells.clear();
        for (; i < cells.size() && cells[i].row == row; ++i)
            rowCells.push_back({cells[i].col, cells[i].text});
        grid.setRowCells(row, rowCells);
    }

    // The writer ends every line and names the last row; a file that does neither was cut off.
    const bool endsWithLineEnd = text.endsWith(QChar(Lf)) || text.endsWith(QChar(Cr));
    const bool cellsStopEarly = lastRow >= 0 && lastRow < rowCount - 1;
    if (!endsWithLineEnd || cellsStopEarly) {
        if (incomplete)
            *incomplete = true;
        const int keep = qMax(lastRow + 1, qMin(rowCount, 2));
        int last = grid.rowCount();
        while (last > keep && rowIsBlank(grid, last - 1))
            --last;
        grid.setRowCount(last);
    }
    grid.endUpdate();
    return {};
}
