/*
 * Cuts the code out of a country text; without "(" lastIndexOf gives -1, so mid(0) keeps the whole
 * text, and without ")" the rest is kept.
 */
#include "tools/CountryCode.h"

QString CountryCodeOf(const QString& text)
{
    QString code = text.mid(text.lastIndexOf(QLatin1Char('(')) + 1);
    const qsizetype close = code.indexOf(QLatin1Char(')'));
    if (close >= 0)
        code.truncate(close);
    return code.trimmed();
}
