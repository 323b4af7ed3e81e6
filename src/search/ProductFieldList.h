#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The values read from one product page: an ordered list of name=value pairs, one per field, in
// the order of fieldNames(). Readers look a value up by its name.
class ProductFieldList {
public:
    // The 33 field names in their order.
    static const QStringList& fieldNames();

    void clear()
    {
        m_entries.clear();
        m_reviewsRead = true;
    }
    void append(const QString& name, const QString& value);

    // The value of the first entry of that name; "" when there is none.
    QString value(const QString& name) const;
    bool contains(const QString& name) const;

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QString& nameAt(qsizetype i) const { return m_entries.at(i).name; }
    const QString& valueAt(qsizetype i) const { return m_entries.at(i).value; }

    // "name=value" lines in order.
    QStringList lines() const;

    // Whether the review service gave the rating and review count; when it did not, both read
    // "not-given" for want of an answer, not because the product has none. True unless the parse
    // says otherwise.
    bool reviewsRead() const { return m_reviewsRead; }
    void setReviewsRead(bool read) { m_reviewsRead = read; }

private:
    struct Entry {
        QString name;
        QString value;
    };
    QList<Entry> m_entries;
    bool m_reviewsRead = true;
};
