/*
 * Answers questions about a finished HttpResponse: one header looked up by name, the charset
 * parameter of its Content-Type, text decoded from bytes by a charset name, and a fixed name for
 * each HttpError value. None of these functions use the network. They read only the response's
 * fields or their own arguments.
 */
#include "platform/core/HttpResponse.h"

#include <QStringDecoder>

// The headers are scanned in the order they were received, so with a repeated header the first one
// wins. An absent header and a header sent with an empty value both give an empty array.
QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray HttpResponse::charset() const
{
    // Content-Type: type/subtype; name=value; charset="utf-8"
    const QList<QByteArray> parts = header("Content-Type").split(';');
    // Index 0 is the media type itself and is skipped. For text/html; Charset = "UTF-8", the part
    // trims to the name charset, and its value becomes utf-8 after unquoting and lower-casing.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        // A value is unquoted only when it is quoted at both ends; a lone quote mark stays part of
        // the value.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).trimmed();
        // The first charset parameter wins; any later ones are ignored.
        return value.toLower();
    }
    return {};
}

QString HttpResponse::decodeText(const QByteArray& bytes, const QByteArray& charset)
{
    // An empty name, or one the decoder does not know (decoder not valid), falls through to UTF-8.
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes); // bytes invalid in that charset become U+FFFD
    }
    return QString::fromUtf8(bytes);
}

QString HttpResponse::errorName(HttpError error)
{
    switch (error) {
    case HttpError::None:
        return QStringLiteral("None");
    case HttpError::InvalidUrl:
        return QStringLiteral("InvalidUrl");
    case HttpError::ConnectionRefused:
        return QStringLiteral("ConnectionRefused");
    case HttpError::HostNotFound:
        return QStringLiteral("HostNotFound");
    case HttpError::ConnectTimeout:
        return QStringLiteral("ConnectTimeout");
    case HttpError::ReadTimeout:
        return QStringLiteral("ReadTimeout");
    case HttpError::Tls:
        return QStringLiteral("Tls");
    case HttpError::TooManyRedirects:
        return QStringLiteral("TooManyRedirects");
    case HttpError::InsecureRedirect:
        return QStringLiteral("InsecureRedirect");
    case HttpError::Status:
        return QStringLiteral("Status");
    case HttpError::Undecodable:
        return QStringLiteral("Undecodable");
    case HttpError::File:
        return QStringLiteral("File");
    case HttpError::Aborted:
        return QStringLiteral("Aborted");
    case HttpError::Network:
        return QStringLiteral("Network");
    }
    // This is reached only for a value outside the enumerators, such as one cast from an int, and
    // it gives an empty string.
    return {};
}
