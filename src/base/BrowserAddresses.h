#pragma once

#include <QString>
#include <QUrl>

// Addresses the browser windows are sent to. Only web pages are loaded: an address of any other
// kind (file:, javascript:, data:, an app's own scheme) gives an empty QUrl and nothing is loaded.

// An http or https address with a host, as given (a link of a page, an address an engine built).
QUrl WebAddress(const QString& text);

// What the user typed into a browser window's address box: trimmed, and "http://" in front when it
// names no scheme ("www.example.com/http-guide", "localhost:8080/x").
QUrl TypedBrowserAddress(const QString& text);
