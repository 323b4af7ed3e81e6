/*
 * Builds the WooCommerce version of the review-import form by handing a filled text bundle to the
 * shared ReviewImportForm base, which owns the layout, the links grid and the option widgets used
 * here. The helper in the anonymous namespace supplies every label, file extension, file filter
 * and warning the base shows, so the store-specific wording lives in one value. The constructor
 * then adds one extra button to Layout3, which the base has already built, and wires it to a
 * handler that fills sample input.
 */
#include "ui/tools/WooReviewsImportFrm.h"

#include "platform/core/GridModel.h"
#include "ui/common/FormBuilder.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

TWooReviewsImportForm* WooReviewsImportForm = nullptr;

namespace {
// Returns a fresh Texts value on each call. It is evaluated inside the constructor's initialiser
// list, before the base or any widget exists, so it must not read form state.
ReviewImportForm::Texts wooTexts()
{
    ReviewImportForm::Texts t;
    t.kind = ReviewImportKind::Woo;
    t.storeTitle = QStringLiteral("WooCommerce Product Post ID");
    t.instructions = QStringLiteral(
        "First install the free WordPress plugin \"Product Reviews Import Export for WooCommerce\". Then "
        "enter, "
        "for each AliExpress product link, the post ID of the matching product in your store: hover over the "
        "product in the plugin's \"products\" section to find it.");
    t.linkLabel = QStringLiteral("Click Here to the WordPress Plugin Download Page");
    t.linkUrl =
        QStringLiteral("https://wordpress.org/plugins/product-reviews-import-export-for-woocommerce/");
    t.deleteItem = QStringLiteral("Delete selected row(s)");
    t.viewItem = QStringLiteral("View AliExpress product in browser");
    t.openWorkingName = QStringLiteral("MenuItem1");
    t.projectExt = QStringLiteral("pwri");
    t.projectName = QStringLiteral("woocommerce-reviews-import.pwri");
    t.projectFilter =
        QStringLiteral("Pelorin 2 WooCommerce Reviews Import File (*.pwri)|*.PWRI|All Files|*.*");
    t.emptySaveWarning = QStringLiteral(
        "You must enter at least one AliExpress product link and corresponding WooCommerce product post ID");
    t.csvName = QStringLiteral("woocommerce-product-reviews-import.csv");
    return t;
}
} // namespace

TWooReviewsImportForm::TWooReviewsImportForm(QWidget* parent)
    : ReviewImportForm(QStringLiteral("WooReviewsImportForm"),
                       QStringLiteral("Create a WooCommerce Reviews Import File"), wooTexts(), parent)
{
    // Layout3 exists here because the base constructor has already run. The button is appended
    // after whatever the base placed in that layout.
    Button1 = FormBuilder::button(Layout3, "Button1", QStringLiteral("Button1"));
    Layout3->layout()->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TWooReviewsImportForm::Button1Click);
}

void TWooReviewsImportForm::Button1Click()
{
    // Writes straight into the links grid model, so the sample shows up without any typing, and a
    // save can then be tried at once.
    links().setCell(0, 1, QStringLiteral("https://www.aliexpress.com/item/1005006123456789.html"));
    links().setCell(1, 1, QStringLiteral("345"));
    OnlyIncludeImagesRB->setChecked(true);
    ManuallyApproveCBX->setChecked(true);
}
