#pragma once

#include "search/ItemPageLoad.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProductFieldList;

// What the product tools take from one loaded product page.
struct ProductDetailsContent {
    QString title;
    QString price;
    QString keywords;
    QString videoUrl;
    QString descriptionHtml; // notGivenText without a description block
    QString descriptionText;
    QStringList variationLines; // VariationLines: line 0 the number of combinations
    QStringList productPictures;
    QStringList descriptionPictures;
};

// fields: the parse of the page; page: the page read after the scroll (description);
// variationsPage: the page read once more for the variations.
ProductDetailsContent ReadProductDetails(const ProductFieldList& fields, const QString& page,
                                         const QString& variationsPage);

// The details window's picture list: product pictures, then (withDescription) the description's
// pictures not in it yet.
QStringList DetailsWindowPictures(const ProductDetailsContent& content, bool withDescription);

// The details window's status once a load ends: why no product was read, "Done", or how many of
// its pictures could not be loaded and why the first was not.
QString DetailsLoadEndText(ItemPageOutcome outcome, int picturesFailed, int pictures, const QString& why);
