/*
 * Builds product folder paths and file names, assembles and encodes the details text, and
 * re-encodes pictures as JPEG for saving. ProductFolderPath joins FolderNamePart to an id reduced
 * by SafeFileNamePart. MakeProductFolder has to create that path before SaveJpeg or
 * SaveFile::write put files in it. Text goes through AssembleDetailsText, then LinesFileBytes,
 * which splits it with TextLines and rejoins the lines with LF after a UTF-8 byte-order mark.
 */
#include "tools/ProductFolder.h"

#include "platform/core/SaveFile.h"
#include "tools/ProductToolLinks.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

namespace {
constexpr int kNameLength = 50;
const QString kCrLf = QStringLiteral("\r\n");

// Only the blank, ASCII digits and ASCII letters pass. Accented letters, punctuation, "/" and "."
// are dropped.
bool keptInName(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
} // namespace

QString FolderNamePart(const QString& title)
{
    QString kept;
    // The cut to 50 characters comes before filtering. A title whose first 50 characters are all
    // dropped gives an empty name part, and the path becomes parent + "/-" + id.
    for (const QChar c : title.left(kNameLength))
        if (keptInName(c))
            kept.append(c);
    return kept.trimmed();
}

QString ProductFolderPath(const QString& parent, const QString& title, const QString& productId)
{
    const QString id = SafeFileNamePart(productId);
    // QDir with an empty path means the current directory, so an empty parent is refused rather
    // than resolved there.
    if (id.isEmpty() || parent.isEmpty())
        return {};
    // Name part and id hold letters, digits, blanks, "-" and "_" only: no separator, no "..".
    return QDir(parent).absolutePath() + QLatin1Char('/') + FolderNamePart(title) + QLatin1Char('-') + id;
}

QString AssembleDetailsText(const ProductDetailsText& d)
{
    const QString gap = kCrLf + kCrLf;
    QString text = QStringLiteral("{Title}: ") + d.title + gap;
    text += QStringLiteral("{Link}: ") + d.link + gap;
    text += QStringLiteral("{Price}: ") + d.price + gap;
    if (d.withTotalVariations)
        text += QStringLiteral("{Total Variations}: ") + d.totalVariations + gap;
    // Each variation becomes "{name}: values" followed by a blank line, in list order.
    for (const auto& [name, values] : d.variations)
        text += QLatin1Char('{') + name + QStringLiteral("}: ") + values + gap;
    text += QStringLiteral("{Desciption}: ") + kCrLf + d.description + gap;
    return text;
}

QStringList TextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // CR LF counts as one break because the index skips the LF after a CR. So "a\r\nb" gives
        // ["a", "b"], while "a\n\nb" gives ["a", "", "b"].
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // A text ending in a break leaves start equal to n and adds no empty last line. An empty text
    // gives no lines at all.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray LinesFileBytes(const QString& text)
{
    // Every line, the last included, ends with LF, so the CR LF pairs from AssembleDetailsText are
    // stored as LF.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : TextLines(text)) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString DetailsTextFileName(const QString& id)
{
    return QStringLiteral("product-details-") + id + QStringLiteral(".txt");
}

QString DetailsHtmlFileName(const QString& id)
{
    return QStringLiteral("product-details-") + id + QStringLiteral(".html");
}

QString DescriptionHtmlFileName(const QString& id)
{
    return QStringLiteral("product-description-") + id + QStringLiteral(".html");
}

QString PictureFileName(const QString& id, int n)
{
    return id + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg");
}

QString DescriptionPictureFileName(const QString& id, int n)
{
    return id + QStringLiteral("-description-") + QString::number(n) + QStringLiteral(".jpg");
}

QString VideoFileName(const QString& id)
{
    return id + QStringLiteral("-video.mp4");
}

QImage DecodePicture(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

QByteArray JpegBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    // flat starts as the opaque conversion. For images with alpha, each of its pixels is then
    // overwritten with the colour laid over white.
    QImage flat = image.convertToFormat(QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: what shows through is white, not black.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(in[x]);
                // The blend rounds to the nearest value. Alpha 255 keeps the channel, and alpha 0
                // gives 255. A channel of 0 at alpha 128 gives (0 + 255*127 + 127) / 255 = 127.
                const auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                out[x] = qRgb(over(qRed(in[x])), over(qGreen(in[x])), over(qBlue(in[x])));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode returns empty bytes, which SaveJpeg reports with the same text as a null
    // image.
    if (!flat.save(&buffer, "JPG"))
        return {};
    return bytes;
}

QString SaveJpeg(const QImage& image, const QString& path)
{
    const QByteArray bytes = JpegBytes(image);
    if (bytes.isEmpty())
        return QStringLiteral("The picture cannot be saved as JPEG: %1").arg(path);
    return SaveFile::write(path, bytes);
}

QString MakeProductFolder(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("No product folder to create.");
    // mkpath also succeeds for a folder that already exists, so a repeated export reuses it. The
    // isDir check makes sure the path really is a folder.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        return QStringLiteral("The folder cannot be created: %1").arg(path);
    return {};
}
