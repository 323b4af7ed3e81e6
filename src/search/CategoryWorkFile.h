#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The work file a category tree is loaded through: one node per line in tree order, the number of
// leading TABs is the node's depth, the rest its text. UTF-8, "\n" after every line.

inline constexpr char kBestSellerTreeWorkFile[] = "pcd.ctdf"; // the Best Sellers tree
inline constexpr char kPickerTreeWorkFile[] = "pcd.pcdf";     // the category picker

struct CategoryNode {
    int depth = 0;
    QString text;
    bool operator==(const CategoryNode&) const = default;
};

// The file's bytes for a list of category lines, every "#" removed.
QByteArray CategoryWorkFileBytes(const QStringList& lines);

// The nodes of a work file. Lines that hold only blanks are skipped; a trailing CR is dropped.
QList<CategoryNode> ParseCategoryWorkFile(const QByteArray& bytes);

// Writes the lines to the work file at path, reads it back and deletes it. When the file cannot be
// written or read, the nodes come from the lines in memory and *error (if given) says why.
QList<CategoryNode> PassThroughCategoryWorkFile(const QStringList& lines, const QString& path,
                                                QString* error = nullptr);
