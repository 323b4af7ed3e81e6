#pragma once

#include <QString>
#include <QStringList>

// What the product tools read from a product page beyond the parser's fields: the description
// block, its plain text and pictures, the picture list, the variation slots.

// The description block: the element whose opening tag holds id="product-description" (found in
// any case). Its inner HTML, or that of the first div inside it when it has one (the rich-text
// wrapper); notGivenText when the page has no such marker.
QString DescriptionHtml(const QString& page);
// The description as plain text: script elements removed, every tag removed, "&nbsp;" (any case)
// turned into a blank.
QString DescriptionPlainText(const QString& html);

// The pictures inside a description: the src values of its img tags that hold "http:" or
// "https:" and not "/img/pb/" (any case), trimmed, in order, without repeats.
QStringList DescriptionPictureUrls(const QString& html);
// The product pictures of the parser's images field ("|"-separated): trimmed, without empty
// parts and repeats; none for notGivenText.
QStringList ProductPictureUrls(const QString& imagesField);

// The "S" buttons: with a "," every "," becomes "|", otherwise every "|" becomes ","; trimmed.
QString SwitchValueSeparator(const QString& text);

// One property line of VariationLines ("Color: Red,Blue"): the name before the first ":" and
// the trimmed values after it.
struct VariationSlot {
    QString name;
    QString values;
};
VariationSlot VariationSlotOf(const QString& line);
// The slots the details window shows: lines 1 to 3 (line 0, the number of combinations, and a
// fourth or later property are not shown).
QList<VariationSlot> ShownVariationSlots(const QStringList& variationLines);
