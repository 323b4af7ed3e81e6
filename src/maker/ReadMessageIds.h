#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ids of the maker's messages the user has opened ("midsdata.tsmf" in the data folder):
// UTF-8 with a byte-order mark, one id per line, every line ended by a line feed, in the order the
// messages were first opened. An id is added once; only "Mark as Unread" takes one out.
class ReadMessageIds {
public:
    ReadMessageIds() = default;
    explicit ReadMessageIds(QStringList ids) : m_ids(std::move(ids)) {}

    // The ids of a file's bytes; a byte-order mark is skipped and CR LF or CR ends a line too.
    static ReadMessageIds fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // Reads the file. A missing file gives no ids and no error; a file that exists but cannot be
    // read gives no ids and an error text (the caller must then not save over it).
    QString load(const QString& path);
    // Writes every id through a temporary file and a rename; an error text, empty on success.
    QString save(const QString& path) const;

    // A message is read when a line equals its id, letter case ignored. The empty id is never read.
    bool contains(const QString& id) const;
    // Appends the id unless the list holds it already (or it is empty); true when appended.
    bool add(const QString& id);

    // Takes out every line of the id (letter case ignored); true when one was there.
    bool remove(const QString& id);

    const QStringList& ids() const { return m_ids; }

    // Marks one message read in the file: loads it, appends the id when missing and saves the
    // whole file. The error text of a failed read or write; empty otherwise. A file that cannot
    // be read is left untouched, so its ids are never lost.
    static QString addToFile(const QString& path, const QString& id);
    // The reverse: the id taken out and the file saved when it held it.
    static QString removeFromFile(const QString& path, const QString& id);

private:
    QStringList m_ids;
};
