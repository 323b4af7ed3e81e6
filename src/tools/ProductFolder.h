#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QImage;

// The product folder: one folder per product inside a parent the user picks, with the details
// text, the description HTML and the pictures (re-encoded as JPEG), and from the batch downloader
// also the description pictures and the video.

// The name part of the folder from a title: its first 50 characters, keeping blanks, digits and
// ASCII letters only, trimmed. The details window trims the title before, the batch does not.
QString FolderNamePart(const QString& title);

// The product folder's path: parent + "/" + name part + "-" + id. Empty when the id (reduced to
// safe characters first) is empty: such a product gets no folder. Never outside parent.
QString ProductFolderPath(const QString& parent, const QString& title, const QString& productId);

// The entries of the details text file.
struct ProductDetailsText {
    QString title;
    QString link;
    QString price;
    bool withTotalVariations = false; // the batch writes "{Total Variations}: "
    QString totalVariations;
    QList<QPair<QString, QString>> variations; // property name, values
    QString description;
};
// The text as assembled with CR LF pairs.
QString AssembleDetailsText(const ProductDetailsText& details);
// Text stored as lines: split at CR LF, CR or LF (a trailing break adds no line), each line
// followed by LF, UTF-8 with a byte-order mark.
QByteArray LinesFileBytes(const QString& text);
// The lines of a text as a list of lines keeps them (a trailing break adds no empty line).
QStringList TextLines(const QString& text);

// The file names inside the folder (id already safe).
QString DetailsTextFileName(const QString& id);               // "product-details-<id>.txt"
QString DetailsHtmlFileName(const QString& id);               // window: "product-details-<id>.html"
QString DescriptionHtmlFileName(const QString& id);           // batch: "product-description-<id>.html"
QString PictureFileName(const QString& id, int n);            // "<id>-<n>.jpg"
QString DescriptionPictureFileName(const QString& id, int n); // "<id>-description-<n>.jpg"
QString VideoFileName(const QString& id);                     // "<id>-video.mp4"

// Decodes picture bytes; a null image when they are not a picture.
QImage DecodePicture(const QByteArray& bytes);
// The picture as JPEG bytes (the encoder's default quality); transparent parts over white.
// Empty for a null image.
QByteArray JpegBytes(const QImage& image);
// Writes the picture as a JPEG file, atomically. Returns an error text, empty when written.
QString SaveJpeg(const QImage& image, const QString& path);

// Creates the folder (an existing one is reused). Returns an error text, empty on success.
QString MakeProductFolder(const QString& path);
