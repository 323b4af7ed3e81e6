// The page writer: the report's bytes however the page is cut into pieces and buffer loads.
#include "grids/HtmlPageWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

enum class Kind { Markup, Escaped };

// The page fed in pieces of `piece` units into a writer with a buffer of `bufferBytes`.
QByteArray written(const QString& text, Kind kind, qsizetype piece, qsizetype bufferBytes)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    HtmlPageWriter writer(device, bufferBytes);
    for (qsizetype at = 0; at < text.size(); at += piece) {
        const QStringView part = QStringView(text).mid(at, std::min(piece, text.size() - at));
        if (kind == Kind::Markup)
            writer.writeMarkup(part);
        else
            writer.writeEscaped(part);
    }
    EXPECT_TRUE(writer.finish());
    return device.data();
}

// Line ends of every kind, CR LF cut between pieces, surrogate pairs cut between pieces, lone
// surrogates (written as "?", as QString::toUtf8() writes them), escaping, and buffer loads
// that end inside a character's bytes or an entity.
TEST(HtmlPageWriter, BytesDoNotDependOnPiecesOrBufferSize)
{
    const struct {
        const char* name;
        QString text;
        Kind kind;
        QByteArray bytes; // after the byte-order mark
    } cases[] = {
        {"nothing", QString(), Kind::Markup, ""},
        {"line ends", QStringLiteral("a\r\nb\rc\nd"), Kind::Markup, "a\nb\nc\nd\n"},
        {"empty lines", QStringLiteral("\r\n\r\r\n\n\n"), Kind::Markup, "\n\n\n\n\n"},
        {"ends with its line end", QStringLiteral("x\r\n"), Kind::Markup, "x\n"},
        {"CR then LF later", QStringLiteral("x\ry\nz\r"), Kind::Markup, "x\ny\nz\n"},
        {"two bytes, three bytes", QStringLiteral("\u00e9\u20ac"), Kind::Markup, "\xC3\xA9\xE2\x82\xAC\n"},
        {"pair", QStringLiteral("a\U0001F600b"), Kind::Markup,
         "a\xF0\x9F\x98\x80"
         "b\n"},
        {"lone high",
         QString::fromUtf16(u"a\xd800"
                            u"b\xd800"),
         Kind::Markup, "a?b?\n"},
        {"lone low", QString::fromUtf16(u"\xdc00\xd800\xd800\xdc00"), Kind::Markup, "??\xF0\x90\x80\x80\n"},
        {"high before a line end", QString::fromUtf16(u"\xd800\r\nx"), Kind::Markup, "?\nx\n"},
        {"markup kept", QStringLiteral("<a href=\"x\">&'</a>"), Kind::Markup, "<a href=\"x\">&'</a>\n"},
        {"escaped", QStringLiteral("<b>&\"'</b>\r\n\u00e9"), Kind::Escaped,
         "&lt;b&gt;&amp;&quot;&#39;&lt;/b&gt;\n\xC3\xA9\n"},
        {"long", QString::fromUtf16(u"\"\u00e9\U0001F600\r\n&").repeated(40), Kind::Escaped,
         QByteArray("&quot;\xC3\xA9\xF0\x9F\x98\x80\n&amp;").repeated(40) + "\n"},
    };
    for (const auto& c : cases) {
        for (const qsizetype bufferBytes : {qsizetype(64), qsizetype(71), qsizetype(1) << 20}) {
            for (qsizetype piece = 1; piece <= std::max<qsizetype>(c.text.size(), 1); ++piece) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", buffer " << bufferBytes << ", piece " << piece);
                EXPECT_EQ(written(c.text, c.kind, piece, bufferBytes), kBom + c.bytes);
            }
        }
    }
}

// A device that takes `room` bytes, then fails every write.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    int writes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        ++writes;
        if (size > m_room)
            return -1;
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

TEST(HtmlPageWriter, AFailedWriteIsToldAndNothingMoreIsWritten)
{
    FullDevice device(100);
    HtmlPageWriter writer(device, 64);
    const QString line = QStringLiteral("0123456789\r\n");
    for (int i = 0; i < 50; ++i)
        writer.writeMarkup(line);
    EXPECT_TRUE(writer.failed());
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(device.writes, 2); // one buffer load went, the next did not fit; none after that
}

} // namespace
