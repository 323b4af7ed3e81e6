#pragma once

#include "base/web/LinkHelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Manual Input links list: a memo of product links, one a line, its total, its text file,
// and the links added from files and pasted content.

// "Total: " and the number of lines that are not blank.
QString ManualTotalText(const QString& memoText);

// A link list file: the lines, UTF-8 with a byte-order mark, LF after each.
QByteArray LinkListBytes(const QString& memoText);
inline const QString DefaultLinksFileName = QStringLiteral("aliexpress-product-links.txt");
inline const QString kNoLinksToSaveMessage =
    QStringLiteral("You must enter at least one valid AliExpress product link before saving to a TXT file");

// The text of a file in the encoding its byte-order mark names (UTF-16 LE/BE, UTF-8); UTF-8
// without one.
QString DecodeTextFile(const QByteArray& bytes);

// The lines a memo holds, for adding links it does not hold yet (whole lines, case ignored) in
// time linear in the links, however long the memo.
class ManualLinkList {
public:
    explicit ManualLinkList(const QStringList& memoLines);
    // The links, trimmed non-empty, that the list does not hold yet, in order and each once;
    // the list holds them from now on.
    QStringList addNew(const QStringList& links);

private:
    HeldLinks m_held;
};

// Appends to memoLines every link, trimmed non-empty, that no line equals (case ignored).
// Returns how many were added.
int AddNewLinks(QStringList& memoLines, const QStringList& links);

// A link list file read back line by line, so that what the list saves its import reads the
// same: a product id or a marketplace link comes in as written (trimmed); a link of another site
// is unreadable; any other line gives the product links found in it, or is unreadable.
struct ImportedLinks {
    QStringList links;
    QStringList unreadable; // trimmed
};
ImportedLinks ReadLinkListLines(const QString& text);
// The one warning naming the lines an import could not read (at most ten, then how many more).
QString UnreadableLinesMessage(const QStringList& lines);

// The warnings of the imports and of the extraction dialog.
QString NoLinksInFileMessage(); // "No " + domain + " links were found in the file"
QString NoLinksFoundMessage();  // "No " + domain + " links were found"
QString EnterContentMessage();  // "You must enter content containing AliExpress.com product links"

// A project file for the link import: ".plpf" or ".plbs" (case ignored).
bool IsLinkProjectFile(const QString& fileName);
