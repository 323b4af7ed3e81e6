#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Header name and value pairs, in the order they are sent or were received.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Why a call failed. Status: an answer arrived, but its final status is not a success (2xx);
// its status, headers and body are kept.
enum class HttpError {
    None,
    InvalidUrl, // not an absolute http or https address
    ConnectionRefused,
    HostNotFound,
    ConnectTimeout, // the connect time-out of the client ran out
    ReadTimeout,    // the read time-out of the client ran out
    Tls,            // handshake failed or the certificate was not accepted
    TooManyRedirects,
    InsecureRedirect, // a redirect from https to http
    Status,
    Undecodable, // a body in a content coding that could not be decoded
    File,        // the target file of a download could not be written
    Aborted,     // HttpClient::abort()
    Network,     // any other transport failure
};

// What one request brought back.
struct HttpResponse {
    bool ok = false; // a final answer with a 2xx status, whole and decoded
    HttpError error = HttpError::None;
    QString errorText;   // empty when ok
    int status = 0;      // final HTTP status; 0 when no answer arrived
    QByteArray reason;   // its reason phrase
    QByteArray body;     // decoded body, also of error statuses
    QString text;        // body decoded by the declared charset, UTF-8 when none or unknown
    HttpHeaders headers; // of the final answer
    QUrl url;            // final address, after redirects

    // A whole answer arrived, whatever its status (error None or Status).
    bool replied() const { return error == HttpError::None || error == HttpError::Status; }
    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The charset parameter of the Content-Type header, lower-cased; empty when none.
    QByteArray charset() const;

    // Text of bytes by a charset name; UTF-8 when the name is empty or unknown.
    static QString decodeText(const QByteArray& bytes, const QByteArray& charset);
    static QString errorName(HttpError error);
};
