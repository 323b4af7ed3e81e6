#pragma once

#include <QString>

// Product links and ids as the product tools (details window, batch downloader) take them.

// A link the tools accept: not empty and either holding "aliexpress." (any case) or on one of the
// configured marketplace hosts (the Hosts table).
bool IsProductToolLink(const QString& link);

// The normalised item link: FixAliexpressLink, then cut before the first "?".
QString ProductToolLink(const QString& link);

// The details window's id: the text after the last "/" up to the first "." of that remainder.
QString DetailsProductId(const QString& link);
// The batch downloader's id: the text before the first ".html" (any case), after its last "/",
// trimmed; "" when the link has no ".html".
QString BatchProductId(const QString& link);

// An id (or any outside text) reduced to the characters a file name may take from it: letters
// A-Z and a-z, digits, "-" and "_". May be empty: callers refuse an empty result.
QString SafeFileNamePart(const QString& text);

// True for an absolute http or https address with a host: the only addresses taken from a page
// (pictures, description pictures, video) that the tools fetch.
bool IsFetchableAddress(const QString& url);
