#pragma once

#include <QString>
#include <QUrl>

// Whether a text is a web address: an http or https address with a host. Anything else (file:,
// javascript:, data:, an app's own scheme, a relative path) is refused.
//
// Two ways of reading the text, since the callers need both:
// - Strict: for what our own browser windows load and our downloads fetch from links found in
//   pages. An address with characters a URL may not hold (spaces, quotes, stray "%") is refused,
//   so nothing is loaded that the page did not name exactly.
// - Tolerant: for what goes to the HTTP client, to the desktop's browser, or comes from the
//   maker's messages. Such characters are percent-encoded as a browser's address box does, so
//   a link pasted with a space still opens.
enum class WebAddressParsing { Strict, Tolerant };

// The address read from text (blanks and control characters around it dropped); an empty QUrl
// when it is not a web address.
QUrl WebAddress(const QString& text, WebAddressParsing parsing = WebAddressParsing::Strict);

// True when url is valid, http or https, and names a host.
bool IsWebAddress(const QUrl& url);
