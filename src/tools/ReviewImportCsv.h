#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The two review-import files: the Shopify review app's (11 columns, UTF-8 without a byte-order
// mark, so that its first column keeps its bare name) and the WooCommerce plugin's (12 columns,
// UTF-8 with a byte-order mark). Every line ends with a line feed, the last one included.

enum class ReviewImportKind { Shopify, Woo };

// The placeholder e-mail address of every row (the marketplace does not give the reviewer's).
inline const QString kReviewImportEmail = QStringLiteral("noreply@example.com");

// One review as it goes into a file: plain text (entities decoded, no markup) and the picture
// links kept for it.
struct ImportReview {
    int stars = 0; // 1 to 5; 0 for a star bar of another width
    QString title;
    QString author;
    QString countryCode; // as the page shows it ("US")
    QString body;
    QString date;       // yyyy-mm-dd hh:mm
    QStringList images; // http(s) links
};

// "&", "<" and ">" written as entities, so that the body's text shows as text in the store.
QString EscapeReviewHtml(const QString& text);
// A picture link that may go into a tag: http or https, no quote, angle bracket or blank.
bool IsSafePictureLink(const QString& link);
// Any field of a row: wrapped in double quotes, with its double quotes doubled, when it holds a
// comma, a full-width comma (U+FF0C), a double quote or a line break; otherwise as it is.
QString ReviewCsvField(const QString& text);
// Title or author (plain-text columns): every double quote as two single quotes, then quoted as
// any field.
QString QuoteReviewField(const QString& text);
// The body field: the escaped text followed by "<img src='link' >" for each safe picture link.
QString ReviewBodyField(const ImportReview& review);

QString ReviewImportHeader(ReviewImportKind kind);
// The row of one review, trimmed; storeKey is the Shopify handle or the WooCommerce post id.
QString ReviewImportRow(ReviewImportKind kind, const QString& storeKey, const ImportReview& review);

// The Shopify product handle of a store link: after "/products/" up to the next "/" or "?"
// (".../products/red-mug/" gives "red-mug"); "" without "/products/".
QString ShopifyProductHandle(const QString& storeLink);
// The warning for a row's store entry, "" when it is good. Shopify: the link must hold
// "/products/", must not hold "/admin/", and its handle must be non-empty and hold no comma or
// quote. WooCommerce: the post id, trimmed, must be a whole number (digits only).
QString CheckStoreEntry(ReviewImportKind kind, const QString& entry);
// The store key of a checked entry: the handle, or the post id trimmed.
QString StoreKey(ReviewImportKind kind, const QString& entry);

// The file as it is built: the header and the rows so far, kept in memory so that it is written
// whole each time (atomically) and never read back.
class ReviewImportFile {
public:
    explicit ReviewImportFile(ReviewImportKind kind);

    ReviewImportKind kind() const { return m_kind; }
    const QStringList& lines() const { return m_lines; }
    void appendRows(const QStringList& rows); // each trimmed
    // The file's bytes.
    QByteArray bytes() const { return m_bytes; }
    // Writes the whole file through a temporary file; an error text, "" on success.
    QString save(const QString& path) const;

private:
    void encodeLine(const QString& line);

    ReviewImportKind m_kind;
    QStringList m_lines;
    // The lines encoded so far, so that each save encodes only what was added.
    QByteArray m_bytes;
};
