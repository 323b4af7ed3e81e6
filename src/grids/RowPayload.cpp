#include "grids/RowPayload.h"

#include "base/text/TextHelpers.h"

namespace {
const QString kOpen = QStringLiteral("<Z>");
const QString kClose = QStringLiteral("</Z>");

// Where the key starts as a key: at the start of the record's pairs or right after a "|" (so a
// value that happens to hold the key's text is not taken for it). -1 when absent.
qsizetype keyAt(const QString& payload, const QString& key)
{
    qsizetype at = payload.indexOf(key);
    while (at >= 0) {
        if (at == 0 || payload.at(at - 1) == QLatin1Char('|') ||
            (at >= kOpen.size() && QStringView(payload).mid(at - kOpen.size(), kOpen.size()) == kOpen))
            return at;
        at = payload.indexOf(key, at + 1);
    }
    return -1;
}
} // namespace

QString BuildRowPayload(const QString& image, const QString& link, const QString& productId,
                        const QString& allImages)
{
    return kOpen + kPayloadImage + image + QLatin1Char('|') + kPayloadLink + link + QLatin1Char('|') +
           kPayloadId + productId + QLatin1Char('|') + kPayloadAllImages + allImages + QLatin1Char('|') +
           kClose;
}

QString SetPayloadVideoLink(const QString& payload, const QString& videoUrl)
{
    const QString pair = kPayloadVideoLink + videoUrl + QLatin1Char('|') + kClose;
    const qsizetype old = keyAt(payload, kPayloadVideoLink);
    if (old >= 0)
        return payload.left(old) + pair;
    const qsizetype close = payload.indexOf(kClose);
    // Without a closing mark the record's text is kept whole rather than lost.
    return (close >= 0 ? payload.left(close) : payload) + pair;
}

QString PayloadValue(const QString& payload, const QString& key)
{
    const qsizetype at = keyAt(payload, key);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    const qsizetype bar = payload.indexOf(QLatin1Char('|'), start);
    return TrimLowAscii(bar < 0 ? payload.mid(start) : payload.mid(start, bar - start));
}
