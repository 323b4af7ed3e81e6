/*
 * Reads a typed or page-supplied text as an http or https address. WebAddress trims blanks, parses
 * in the chosen QUrl mode and hands the result to IsWebAddress, which alone decides whether it is
 * accepted.
 */
#include "platform/core/WebAddress.h"

namespace {
bool isBlank(QChar c)
{
    // Code points up to 32 are the control characters and the plain space; isSpace adds the other
    // Unicode spaces.
    return c.unicode() <= 32 || c.isSpace();
}

QString withoutBlanksAround(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QUrl WebAddress(const QString& text, WebAddressParsing parsing)
{
    const QUrl url(withoutBlanksAround(text),
                   parsing == WebAddressParsing::Strict ? QUrl::StrictMode : QUrl::TolerantMode);
    return IsWebAddress(url) ? url : QUrl();
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
