/*
 * Builds and validates the "Download Assets" dialog, whose result is read through the globals
 * doDownload and numPages rather than a dialog return code. showEvent clears doDownload each time
 * the dialog opens. DownloadBtnClick sets it only after every check passes and then closes the
 * window, so Cancel or a plain close leaves it false. numPages is set from the review-count box at
 * the start of each Download click. The View buttons and the help link open the typed or fixed
 * address through ShowWebpage.
 */
#include "ui/tools/AliDownloadFrm.h"

#include "maker/RemoteData.h"
#include "platform/core/Hosts.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormBuilder;

// Holds no form until one is assigned; nothing in this file sets it.
TAliDownloadForm* AliDownloadForm = nullptr;
bool doDownload = false;
int numPages = 0;

namespace {
// Built on each call, with the domain taken from Hosts::domain() at run time.
QString linkWarning()
{
    return QStringLiteral("You must enter an ") + Hosts::domain() + QStringLiteral(" product url link.");
}

QString shopifyLinkHelp()
{
    return QStringLiteral(
        "Your shopify product link should contain \"/products/\" in the link followed by the title "
        "of your product separated by dashes.\n\nExample: https://your-store.myshopify.com/products/"
        "the-title-of-your-product");
}
} // namespace

TAliDownloadForm::TAliDownloadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AliDownloadForm"));
    setWindowTitle(QStringLiteral("Download Assets"));
    // The size is fixed at 451 by 331, so the user cannot resize the dialog and the layout must
    // fit in that area.
    setFixedSize(451, 331);
    auto* root = new QVBoxLayout(this);
    root->addWidget(label(this, "Label1",
                          QStringLiteral("Enter the ") + Hosts::domain() + QStringLiteral(" product link:")));
    auto* linkRow = new QHBoxLayout;
    LinkEdit = edit(this, "LinkEdit");
    ViewBtn = button(this, "ViewBtn", QStringLiteral("View"));
    linkRow->addWidget(LinkEdit, 1);
    linkRow->addWidget(ViewBtn);
    root->addLayout(linkRow);
    // In a Qt caption "&&" shows one literal ampersand; a single "&" would mark a shortcut letter
    // instead.
    ImagesRB = new QRadioButton(QStringLiteral("Download product images && description"), this);
    ImagesRB->setObjectName(QStringLiteral("ImagesRB"));
    root->addWidget(ImagesRB);
    auto* reviewsRow = new QHBoxLayout;
    // The short "Download" caption reads on as one sentence with the count box and Label2 placed
    // after it on the same row.
    ReviewsRB = new QRadioButton(QStringLiteral("Download"), this);
    ReviewsRB->setObjectName(QStringLiteral("ReviewsRB"));
    // Only these six counts can be chosen; DownloadBtnClick divides the chosen one by 10 into
    // numPages.
    numPagesCBX = comboBox(this, "numPagesCBX",
                           {QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
                            QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("500")});
    reviewsRow->addWidget(ReviewsRB);
    reviewsRow->addWidget(numPagesCBX);
    reviewsRow->addWidget(
        label(this, "Label2", QStringLiteral("product reviews for Shopify import CSV file")), 1);
    root->addLayout(reviewsRow);
    root->addWidget(
        label(this, "Label3", QStringLiteral("Enter the web url link of your shopify product page:")));
    auto* shopRow = new QHBoxLayout;
    ProductUrlEdit = edit(this, "ProductUrlEdit");
    ViewShopifyBtn = button(this, "ViewShopifyBtn", QStringLiteral("View"));
    shopRow->addWidget(ProductUrlEdit, 1);
    shopRow->addWidget(ViewShopifyBtn);
    root->addLayout(shopRow);
    // The link's target text "help" is not used: linkActivated runs HelpTextClick, which always
    // opens HelpShopifyURL.
    HelpText = label(this, "HelpText", QStringLiteral("<a href=\"help\">See Help Video</a>"));
    HelpText->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    root->addWidget(HelpText);
    RatingCB = comboBox(this, "RatingCB",
                        {QStringLiteral("5 star"), QStringLiteral("4 star"), QStringLiteral("3 star"),
                         QStringLiteral("2 star"), QStringLiteral("1 star"), QStringLiteral("All positive"),
                         QStringLiteral("All negative"), QStringLiteral("All stars")});
    addLabelled(root, this, QStringLiteral("Desired review ratings:"), RatingCB);
    MyCountryCB =
        checkBox(this, "MyCountryCB", QStringLiteral("Only include reviews from my defined country"));
    MyCountryCB->setToolTip(
        QStringLiteral("To change the \"to country\" on aliexpress. you need to open your web "
                       "browser,\r\nthen go to ") +
        Hosts::hostOf(Hosts::Desktop) +
        QStringLiteral(", and then select your desired country at\r\nthe top of the webpage."));
    root->addWidget(MyCountryCB);
    Label5 = label(
        this, "Label5",
        QStringLiteral("NOTE: There may be reviews on AliExpress that are just ratings with no content, "
                       "therefore, only reviews that contain content will be extracted."));
    Label5->setWordWrap(true);
    root->addWidget(Label5);
    auto* buttons = new QHBoxLayout;
    DownloadBtn = button(this, "DownloadBtn", QStringLiteral("Download"));
    CancelBtn = button(this, "CancelBtn", QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(DownloadBtn);
    buttons->addWidget(CancelBtn);
    root->addLayout(buttons);

    connect(DownloadBtn, &QPushButton::clicked, this, &TAliDownloadForm::DownloadBtnClick);
    // Cancel only closes, so doDownload keeps the false that showEvent set.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ViewBtn, &QPushButton::clicked, this, &TAliDownloadForm::ViewBtnClick);
    connect(ViewShopifyBtn, &QPushButton::clicked, this, &TAliDownloadForm::ViewShopifyBtnClick);
    connect(HelpText, &QLabel::linkActivated, this, &TAliDownloadForm::HelpTextClick);
}

void TAliDownloadForm::showEvent(QShowEvent* event)
{
    // Centres the dialog on its parent. Example: a parent at x 100 that is 800 wide, with this
    // 451-wide dialog, gives x = 100 + 400 - 225 = 275. With no parent, Qt's own placement stands.
    if (QWidget* main = parentWidget())
        move(main->x() + main->width() / 2 - width() / 2, main->y() + main->height() / 2 - height() / 2);
    // Reset on each show so that a Download confirmed on an earlier opening does not count for
    // this one.
    doDownload = false;
    QDialog::showEvent(event);
}

void TAliDownloadForm::DownloadBtnClick()
{
    // Set before any check, so it changes even when the click is then refused. Example: "50" gives
    // 5 and "500" gives 50.
    numPages = numPagesCBX->currentText().toInt() / 10;
    if (LinkEdit->text().trimmed().isEmpty()) {
        ShowWarningMessage(linkWarning());
        return;
    }
    // Neither radio button is checked when the dialog is built, so this blocks a download until
    // the user picks a mode.
    if (!ImagesRB->isChecked() && !ReviewsRB->isChecked()) {
        ShowWarningMessage(
            QStringLiteral("You must select an option to download images and desciptions or reivews."));
        return;
    }
    // The Shopify link is checked only in reviews mode; in images mode ProductUrlEdit is not
    // looked at.
    if (ReviewsRB->isChecked()) {
        const QString link = ProductUrlEdit->text().trimmed();
        const QString wrong =
            QStringLiteral("Sorry, but it appears the shopify store product link you entered is "
                           "incorrect. You must enter a valid shopify product url link.\n\n");
        if (link.isEmpty()) {
            ShowWarningMessage(
                QStringLiteral("You must enter the web url link of the product in your shopify store. "
                               "This will be the product where you want to import the reviews."));
            return;
        }
        // Both tests lower-case the link, so "/Products/" or "/ADMIN/" match too. An admin link
        // that lacks "/products/" is caught by this first test and gets the general help, not the
        // admin text.
        if (!link.toLower().contains(QLatin1String("/products/"))) {
            ShowWarningMessage(wrong + shopifyLinkHelp());
            return;
        }
        if (link.toLower().contains(QLatin1String("/admin/"))) {
            ShowWarningMessage(
                wrong +
                QStringLiteral("It appears you are attempting to insert the product link from inside "
                               "your Shopify admin area. You need to insert the product link\nwhere "
                               "your customers are going to buy your product, which is the same page "
                               "where you want the reviews to be displayed.\n") +
                shopifyLinkHelp());
            return;
        }
    }
    // This is the only path that sets the flag; close() then hides the dialog so the caller can
    // read doDownload and numPages.
    doDownload = true;
    close();
}

void TAliDownloadForm::ViewBtnClick()
{
    const QString link = LinkEdit->text().trimmed();
    // ShowWebpage gets the trimmed text as typed, checked only for being non-empty.
    if (link.isEmpty())
        ShowWarningMessage(linkWarning());
    else
        ShowWebpage(link);
}

void TAliDownloadForm::ViewShopifyBtnClick()
{
    const QString link = ProductUrlEdit->text().trimmed();
    if (link.isEmpty())
        ShowWarningMessage(QStringLiteral("You must enter your shopify store product web url link."));
    else
        ShowWebpage(link);
}

void TAliDownloadForm::HelpTextClick()
{
    ShowWebpage(HelpShopifyURL);
}
