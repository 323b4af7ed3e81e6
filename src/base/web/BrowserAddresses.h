#pragma once

#include "platform/core/WebAddress.h"

#include <QString>
#include <QUrl>

// Addresses the browser windows are sent to. Only web pages are loaded: an address of any other
// kind (file:, javascript:, data:, an app's own scheme) gives an empty QUrl and nothing is loaded.
// A link of a page or an address an engine built is read with WebAddress (strict).

// What the user typed into a browser window's address box: trimmed, "http://" in front when it
// names no scheme ("www.example.com/http-guide", "localhost:8080/x"), and what an address may not
// hold percent-encoded ("127.0.0.1:8080/typed page" loads ".../typed%20page").
QUrl TypedBrowserAddress(const QString& text);
