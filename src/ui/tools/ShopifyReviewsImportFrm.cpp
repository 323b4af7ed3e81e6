/*
 * Sets up the shared review-import dialog for ReviewImportKind::Shopify: shopifyTexts supplies
 * every label, file name and filter that differs between builders, and the constructor adds
 * handlers that show or hide the images notice as the image option changes. The global form
 * pointer is declared here and starts null.
 */
#include "ui/tools/ShopifyReviewsImportFrm.h"

#include <QRadioButton>

TShopifyReviewsImportForm* ShopifyReviewsImportForm = nullptr;

namespace {
// Built fresh for each construction and moved into the base. projectExt is used by both the save
// and the open handlers, and its filter pattern *.PSRI lets the open dialog list those files.
ReviewImportForm::Texts shopifyTexts()
{
    ReviewImportForm::Texts t;
    t.kind = ReviewImportKind::Shopify;
    t.storeTitle = QStringLiteral("Shopify Product Link");
    t.instructions = QStringLiteral("First install the free Shopify app \"Product Reviews\" in your store. "
                                    "Then enter, for each AliExpress "
                                    "product link, the link of the matching product in your store. It must "
                                    "hold \"/products/\" followed by "
                                    "the product's title in dashes, for example "
                                    "https://www.yourstore.com/products/the-title-of-your-product");
    t.linkLabel = QStringLiteral("Click Here to the Shopify App Download Page");
    t.linkUrl = QStringLiteral("https://apps.shopify.com/product-reviews");
    t.deleteItem = QStringLiteral("Delete HIGHLIGHTED row(s)");
    t.viewItem = QStringLiteral("View product in browser");
    // Names the "Open last working folder" item MenuItem5.
    t.openWorkingName = QStringLiteral("MenuItem5");
    t.projectExt = QStringLiteral("psri");
    t.projectName = QStringLiteral("shopify-reviews-import.psri");
    t.projectFilter = QStringLiteral("Pelorin 2 Shopify Reviews Import File (*.psri)|*.PSRI|All Files|*.*");
    t.emptySaveWarning = QStringLiteral(
        "You must enter at least one AliExpress product link and corresponding Shopify product link");
    t.csvName = QStringLiteral("shopify-product-reviews-import.csv");
    return t;
}
} // namespace

// The base constructor has built the radio buttons before this body runs, so they can be connected
// here. clicked fires on user clicks, not on setChecked, so the notice stays in its hidden start
// state until an image option is picked.
TShopifyReviewsImportForm::TShopifyReviewsImportForm(QWidget* parent)
    : ReviewImportForm(QStringLiteral("ShopifyReviewsImportForm"),
                       QStringLiteral("Create a Shopify Reviews Import File"), shopifyTexts(), parent)
{
    connect(IncludeImagesRB, &QRadioButton::clicked, this, &TShopifyReviewsImportForm::IncludeImagesRBClick);
    connect(OnlyIncludeImagesRB, &QRadioButton::clicked, this,
            &TShopifyReviewsImportForm::OnlyIncludeImagesRBClick);
    connect(TextOnlyRB, &QRadioButton::clicked, this, &TShopifyReviewsImportForm::TextOnlyRBClick);
}

// Either image option needs the notice shown; only text-only hides it.
void TShopifyReviewsImportForm::IncludeImagesRBClick()
{
    MessageLayout->show();
}

void TShopifyReviewsImportForm::OnlyIncludeImagesRBClick()
{
    MessageLayout->show();
}

void TShopifyReviewsImportForm::TextOnlyRBClick()
{
    MessageLayout->hide();
}
