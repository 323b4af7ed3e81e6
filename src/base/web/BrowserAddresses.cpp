#include "base/web/BrowserAddresses.h"

#include "base/text/TextHelpers.h"

#include <QRegularExpression>

namespace {
// "name:" at the start, where what follows is not a port number ("localhost:8080" names a host).
bool namesOtherScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    return scheme.match(text).hasMatch() || text.contains(QLatin1String("://"));
}
} // namespace

QUrl TypedBrowserAddress(const QString& text)
{
    const QString typed = TrimLowAscii(text);
    const QString lower = typed.toLower();
    // As an address bar reads it: blanks, quotes and stray "%" are percent-encoded.
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
        return WebAddress(typed, WebAddressParsing::Tolerant);
    if (typed.isEmpty() || namesOtherScheme(typed))
        return {};
    return WebAddress(QStringLiteral("http://") + typed, WebAddressParsing::Tolerant);
}
