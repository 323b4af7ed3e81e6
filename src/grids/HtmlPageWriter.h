#pragma once

#include <QByteArray>
#include <QStringView>

class QIODevice;

// Writes a web page to a device as its file holds it: UTF-8 after a byte-order mark, the text
// split into lines at CR, LF or CR LF, every line ended by LF (a character without its surrogate
// pair becomes "?", as QString::toUtf8() has it). The page comes in pieces, as markup or as text
// to escape (& < > " ' as entities); the bytes gather in a buffer of fixed size that goes to the
// device whenever it fills, so a page of any length takes only that much memory.
class HtmlPageWriter {
public:
    explicit HtmlPageWriter(QIODevice& device, qsizetype bufferBytes = qsizetype(1) << 20);

    void writeMarkup(QStringView text);
    // Text for a text node or a quoted attribute value.
    void writeEscaped(QStringView text);

    // Ends an open last line and hands the rest to the device. False when a write failed.
    bool finish();
    // A write to the device failed: what comes later is dropped.
    bool failed() const { return m_failed; }

private:
    template <bool Escape> void write(QStringView text);
    void flush();

    QIODevice& m_device;
    QByteArray m_buffer;
    char* m_out = nullptr;
    char16_t m_high = 0;    // a high surrogate whose pair may start the next piece
    bool m_afterCr = false; // an LF starting the next piece belongs to this CR
    bool m_lineOpen = false;
    bool m_failed = false;
};
