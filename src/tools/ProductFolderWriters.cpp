/*
 * Turns a details window export or a batch page read into the details text, and writes the whole
 * product folder for the window. Both texts go through AssembleDetailsText. The window's writer
 * saves the pictures first, then the text, then the HTML, and stops at the first error.
 */
#include "tools/ProductFolderWriters.h"

#include "base/settings/Globals.h"
#include "platform/core/SaveFile.h"
#include "tools/ProductDescription.h"
#include "tools/ProductFolder.h"
#include "tools/ProductToolLinks.h"

namespace {
// The last line also gets CR LF, so "a\nb" gives "a\r\nb\r\n".
QString linesText(const QString& text)
{
    // A memo's text as a list of lines gives it: every line followed by a break.
    QString joined;
    for (const QString& line : TextLines(text))
        joined += line + QStringLiteral("\r\n");
    return joined;
}
} // namespace

QString DetailsWindowText(const DetailsWindowExport& e)
{
    ProductDetailsText text;
    text.title = e.title;
    text.link = e.productLink;
    text.price = e.price;
    for (const auto& [label, values] : e.variationSlots) {
        // Slots that are empty or notGivenText are dropped. A label such as "Variation 1: Color"
        // gives the name "Color", and a label without ":" is only trimmed.
        if (values.isEmpty() || values == notGivenText)
            continue;
        QString name = label.trimmed();
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            name = name.mid(colon + 1).trimmed();
        text.variations.append({name, values});
    }
    text.description = linesText(e.memoText);
    return AssembleDetailsText(text);
}

FolderWriteResult WriteDetailsWindowFolder(const QString& parent, const DetailsWindowExport& e)
{
    FolderWriteResult result;
    const QString id = SafeFileNamePart(e.productId);
    // The id is reduced here and again inside ProductFolderPath; this same reduced id names every
    // file in the folder.
    result.folder = ProductFolderPath(parent, e.title.trimmed(), id);
    if (result.folder.isEmpty()) {
        result.error = QStringLiteral("The product id \"%1\" gives no folder name.").arg(e.productId);
        return result;
    }
    result.error = MakeProductFolder(result.folder);
    if (!result.error.isEmpty())
        return result;
    const QString dir = result.folder + QLatin1Char('/');
    // Pictures are numbered from 1 in thumbnail order. A failed save ends the export and leaves
    // the files already written in place.
    for (int i = 0; i < e.pictures.size(); ++i) {
        result.error = SaveJpeg(e.pictures.at(i), dir + PictureFileName(id, i + 1));
        if (!result.error.isEmpty())
            return result;
    }
    result.error = SaveFile::write(dir + DetailsTextFileName(id), LinesFileBytes(DetailsWindowText(e)));
    if (!result.error.isEmpty())
        return result;
    // The HTML description also goes through LinesFileBytes, so its breaks become LF and it gains
    // a byte-order mark.
    result.error = SaveFile::write(dir + DetailsHtmlFileName(id), LinesFileBytes(e.htmlDescription));
    return result;
}

QString BatchDetailsText(const ProductDetailsContent& c, const QString& link)
{
    ProductDetailsText text;
    text.title = c.title;
    text.link = link;
    text.price = c.price;
    text.withTotalVariations = true;
    // A read without variation lines still reports "1" combination. Every line from 1 on becomes a
    // slot, not only the three the window shows.
    text.totalVariations = c.variationLines.value(0, QStringLiteral("1"));
    for (qsizetype i = 1; i < c.variationLines.size(); ++i) {
        const VariationSlot slot = VariationSlotOf(c.variationLines.at(i));
        text.variations.append({slot.name, slot.values});
    }
    text.description = c.descriptionText;
    return AssembleDetailsText(text);
}
