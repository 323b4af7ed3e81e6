/*
 * Fills the product tools' content from a page parse and two page reads. It merges product and
 * description pictures for the details window and words the status shown when a load ends.
 * DetailsWindowPictures only reads the productPictures and descriptionPictures lists that
 * ReadProductDetails filled.
 */
#include "tools/ProductDetailsContent.h"

#include "search/ProductFieldList.h"
#include "search/ProductVariations.h"
#include "tools/ProductDescription.h"

ProductDetailsContent ReadProductDetails(const ProductFieldList& fields, const QString& page,
                                         const QString& variationsPage)
{
    ProductDetailsContent c;
    c.title = fields.value(QStringLiteral("title"));
    c.price = fields.value(QStringLiteral("price"));
    c.keywords = fields.value(QStringLiteral("keywords"));
    c.videoUrl = fields.value(QStringLiteral("videoUrl"));
    c.descriptionHtml = DescriptionHtml(page);
    // The plain text and the description pictures are read from the extracted block, not from the
    // whole page.
    c.descriptionText = DescriptionPlainText(c.descriptionHtml);
    c.variationLines = GetProductVariationsNew(variationsPage);
    c.productPictures = ProductPictureUrls(fields.value(QStringLiteral("images")));
    c.descriptionPictures = DescriptionPictureUrls(c.descriptionHtml);
    return c;
}

QStringList DetailsWindowPictures(const ProductDetailsContent& content, bool withDescription)
{
    QStringList urls = content.productPictures;
    if (!withDescription)
        return urls;
    // Description pictures keep their order and are added only when not already present: product
    // [a, b] and description [b, c] give [a, b, c].
    for (const QString& url : content.descriptionPictures)
        if (!urls.contains(url))
            urls.append(url);
    return urls;
}

QString DetailsLoadEndText(ItemPageOutcome outcome, int picturesFailed, int pictures, const QString& why)
{
    // A failed page read wins over any picture counts. Otherwise picturesFailed 2 of pictures 5
    // gives "Done (2 of 5 picture(s) could not be loaded: " followed by why.
    if (ItemPageGaveNoProduct(outcome))
        return QStringLiteral("The product could not be read (") + ItemPageFailureText(outcome) +
               QLatin1Char(')');
    if (picturesFailed == 0)
        return QStringLiteral("Done");
    return QStringLiteral("Done (%1 of %2 picture(s) could not be loaded: %3)")
        .arg(picturesFailed)
        .arg(pictures)
        .arg(why);
}
