/*
 * Shows one product's details loaded through the scraping browser window: title, price, keywords,
 * up to three variations, description text and pictures, each text with a copy button, and exports
 * them to a folder. GetProductBtnClick clears the window, loads the page with LoadToolProductPage,
 * fills the fields through showProductTexts and downloads pictures into m_pictures; the thumbnail
 * list holds indexes into that list. productID, productLink, htmlDescription and m_pictures are
 * set together only for a found product and cleared together by clearProduct, and an empty
 * productID makes ExportBtnClick refuse. isDownloading blocks a second load while one runs and
 * makes reject set the abort flag. The description-pictures box is kept in the settings file under
 * kDownloadSetting.
 */
#include "ui/tools/ProductDetailsFrm.h"

#include "base/settings/Settings.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/Hosts.h"
#include "platform/gui/BusyIndicator.h"
#include "tools/PictureDownloads.h"
#include "tools/ProductDescription.h"
#include "tools/ProductDetailsContent.h"
#include "tools/ProductFolderWriters.h"
#include "tools/ProductToolLinks.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"
#include "ui/main/RunGuard.h"
#include "ui/tools/ToolProductPageLoad.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

TProductDetailsForm* ProductDetailsForm = nullptr;

namespace {
// Settings key stored as "1" or "0"; it is read in FormCreate and written on every toggle.
const QString kDownloadSetting = QStringLiteral("DownloadDescImages1");
const QString kInvalidLink = QStringLiteral("Enter a valid AliExpress product link");
// Design sizes restored by ResetViewBtnClick: the width of the fields panel and the height of the
// thumbnail panel in their splitters.
constexpr int kLayout5Width = 423;
constexpr int kLayout7Height = 209;
// Edge of the square box that thumbnails are scaled into, keeping their aspect ratio.
constexpr int kThumbnailSize = 90;

QImage placeholderPicture()
{
    // A flat light grey 400 by 400 square, the same box showPicture scales into, so the picture
    // area keeps its size when nothing is loaded.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColor(242, 242, 242));
    return image;
}
} // namespace

TProductDetailsForm::TProductDetailsForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("ProductDetailsForm"));
    setWindowTitle(QStringLiteral("Product Details"));
    // Order matters: bindHandlers connects widgets made by buildControls, and FormCreate then sets
    // their starting state.
    buildControls();
    bindHandlers();
    FormCreate();
}

TProductDetailsForm::~TProductDetailsForm() = default;

QString TProductDetailsForm::NoProductMessage()
{
    // The marketplace of this program, not the one the old text named.
    return QStringLiteral("No product data found. Enter a valid ") + Hosts::domain() +
           QStringLiteral(" product link and try again.");
}

void TProductDetailsForm::buildControls()
{
    using namespace FormBuilder;
    auto* root = new QVBoxLayout(this);

    Layout1 = panel(this, "Layout1");
    auto* top = new QHBoxLayout(Layout1);
    top->setContentsMargins(0, 0, 0, 0);
    ProductLinkEdit = edit(Layout1, "ProductLinkEdit",
                           QStringLiteral("https://www.aliexpress.com/item/1005006123456789.html"));
    top->addWidget(label(Layout1, "ProductLinkLabel", QStringLiteral("AliExpress product link:")));
    top->addWidget(ProductLinkEdit, 1);
    ViewLinkBtn = button(Layout1, "ViewLinkBtn", QStringLiteral("View"));
    ViewLinkBtn->setToolTip(QStringLiteral("View product in your browser"));
    top->addWidget(ViewLinkBtn);
    GetProductBtn = button(Layout1, "GetProductBtn", QStringLiteral("Get Product Data"));
    top->addWidget(GetProductBtn);
    root->addWidget(Layout1);

    Layout2 = panel(this, "Layout2");
    auto* main = new QHBoxLayout(Layout2);
    main->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, Layout2);
    auto* left = new QSplitter(Qt::Vertical, splitter);
    MainImage = label(left, "MainImage", QString());
    MainImage->setAlignment(Qt::AlignCenter);
    MainImage->setMinimumSize(200, 200);
    NoLoadedImage = label(this, "NoLoadedImage", QString());
    NoLoadedImage->setPixmap(QPixmap::fromImage(placeholderPicture()));
    NoLoadedImage->hide();
    Layout7 = panel(left, "Layout7");
    auto* thumbs = new QVBoxLayout(Layout7);
    thumbs->setContentsMargins(0, 0, 0, 0);
    ImageSelector = new QListWidget(Layout7);
    ImageSelector->setObjectName(QStringLiteral("ImageSelector"));
    ImageSelector->setViewMode(QListView::IconMode);
    ImageSelector->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    ImageSelector->setResizeMode(QListView::Adjust);
    ImageSelector->setMovement(QListView::Static);
    thumbs->addWidget(ImageSelector);
    left->addWidget(MainImage);
    left->addWidget(Layout7);

    Layout5 = panel(splitter, "Layout5");
    auto* fields = new QGridLayout(Layout5);
    int row = 0;
    // Each call uses two grid rows: the caption spans all three columns, then the edit spans
    // columns 0 and 1 with its copy button in column 2. Title takes rows 0 and 1, Price rows 2 and
    // 3, and Keywords rows 4 and 5.
    auto field = [&](const char* labelName, const QString& caption, QLineEdit*& edit, const char* editName,
                     QPushButton*& copy, const char* copyName) -> QLabel* {
        QLabel* l = label(Layout5, labelName, caption);
        fields->addWidget(l, row++, 0, 1, 3);
        edit = FormBuilder::edit(Layout5, editName);
        fields->addWidget(edit, row, 0, 1, 2);
        copy = button(Layout5, copyName, QStringLiteral("copy"));
        fields->addWidget(copy, row++, 2);
        return l;
    };
    field("TitleLabel", QStringLiteral("Title:"), TitleEdit, "TitleEdit", TitleCopyBtn, "TitleCopyBtn");
    field("PriceLabel", QStringLiteral("Price:"), PriceEdit, "PriceEdit", PriceCopyBtn, "PriceCopyBtn");
    field("KeywordsLabel", QStringLiteral("Keywords:"), KeywordsEdit, "KeywordsEdit", KeywordsCopyBtn,
          "KeywordsCopyBtn");
    // Like field, except the edit gets only column 0 and an "S" button sits in column 1; the three
    // variations take rows 6 to 11.
    auto variation = [&](const char* labelName, const QString& caption, QLabel*& l, QLineEdit*& edit,
                         const char* editName, QPushButton*& symbol, const char* symbolName,
                         QPushButton*& copy, const char* copyName) {
        l = label(Layout5, labelName, caption);
        fields->addWidget(l, row++, 0, 1, 3);
        edit = FormBuilder::edit(Layout5, editName);
        fields->addWidget(edit, row, 0);
        symbol = button(Layout5, symbolName, QStringLiteral("S"));
        fields->addWidget(symbol, row, 1);
        copy = button(Layout5, copyName, QStringLiteral("copy"));
        fields->addWidget(copy, row++, 2);
    };
    variation("VariationLabel1", QStringLiteral("Variation 1: "), VariationLabel1, VariationEdit1,
              "VariationEdit1", V1SymbolBtn, "V1SymbolBtn", V1CopyBtn, "V1CopyBtn");
    variation("VariationLabel2", QStringLiteral("Variation 2: "), VariationLabel2, VariationEdit2,
              "VariationEdit2", V2SymbolBtn, "V2SymbolBtn", V2CopyBtn, "V2CopyBtn");
    variation("VariationLabel3", QStringLiteral("Variation 3: "), VariationLabel3, VariationEdit3,
              "VariationEdit3", V3SymbolBtn, "V3SymbolBtn", V3CopyBtn, "V3CopyBtn");
    // row is now 12: the description caption, word-wrap box and copy button share it, and the memo
    // takes row 13.
    fields->addWidget(label(Layout5, "DescriptionLabel", QStringLiteral("Description:")), row, 0);
    WordWrapCB = checkBox(Layout5, "WordWrapCB", QStringLiteral("Word wrap"));
    fields->addWidget(WordWrapCB, row, 1);
    DesriptionCopyBtn = button(Layout5, "DesriptionCopyBtn", QStringLiteral("copy"));
    fields->addWidget(DesriptionCopyBtn, row++, 2);
    DescriptionMemo = memo(Layout5, "DescriptionMemo");
    DescriptionMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    fields->addWidget(DescriptionMemo, row++, 0, 1, 3);
    // row has just passed 13, so row - 1 is the memo's row, which takes the spare height; column 0
    // takes the spare width.
    fields->setRowStretch(row - 1, 1);
    fields->setColumnStretch(0, 1);
    splitter->addWidget(left);
    splitter->addWidget(Layout5);
    main->addWidget(splitter);
    root->addWidget(Layout2, 1);

    // On a line of its own: beside the buttons its long caption would be cut.
    DownloadCBX = checkBox(this, "DownloadCBX",
                           QStringLiteral("If available, download images inside product desciption"));
    root->addWidget(DownloadCBX);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    MyIndicator = new BusyIndicator(this);
    MyIndicator->setObjectName(QStringLiteral("MyIndicator"));
    bottom->addWidget(MyIndicator);
    ExportBtn = button(this, "ExportBtn", QStringLiteral("Export"));
    ClearBtn = button(this, "ClearBtn", QStringLiteral("Clear"));
    ResetViewBtn = button(this, "ResetViewBtn", QStringLiteral("Reset View"));
    BrowserBtn = button(this, "BrowserBtn", QStringLiteral("Browser"));
    CloseBtn = button(this, "CloseBtn", QStringLiteral("Close"));
    for (QPushButton* b : {ExportBtn, ClearBtn, ResetViewBtn, BrowserBtn, CloseBtn})
        bottom->addWidget(b);
    root->addLayout(bottom);

    auto* status = new QHBoxLayout;
    StatusLabel1 = label(this, "StatusLabel1", QString());
    status->addWidget(StatusLabel1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    status->addWidget(ProgressBar1);
    root->addLayout(status);

    // Not started here: copyWithHint starts it and HintTimerTimer stops it, so it fires once per
    // copy.
    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setInterval(3000);
    // The same 800 by 600 that Reset View restores.
    resize(800, 600);
}

void TProductDetailsForm::bindHandlers()
{
    connect(GetProductBtn, &QPushButton::clicked, this, &TProductDetailsForm::GetProductBtnClick);
    // Pressing Enter in the link box loads the product, as the button does.
    connect(ProductLinkEdit, &QLineEdit::returnPressed, this, &TProductDetailsForm::GetProductBtnClick);
    connect(ViewLinkBtn, &QPushButton::clicked, this, &TProductDetailsForm::ViewLinkBtnClick);
    connect(TitleCopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::TitleCopyBtnClick);
    connect(PriceCopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::PriceCopyBtnClick);
    connect(KeywordsCopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::KeywordsCopyBtnClick);
    connect(V1CopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::V1CopyBtnClick);
    connect(V2CopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::V2CopyBtnClick);
    connect(V3CopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::V3CopyBtnClick);
    connect(DesriptionCopyBtn, &QPushButton::clicked, this, &TProductDetailsForm::DesriptionCopyBtnClick);
    connect(V1SymbolBtn, &QPushButton::clicked, this, &TProductDetailsForm::V1SymbolBtnClick);
    connect(V2SymbolBtn, &QPushButton::clicked, this, &TProductDetailsForm::V2SymbolBtnClick);
    connect(V3SymbolBtn, &QPushButton::clicked, this, &TProductDetailsForm::V3SymbolBtnClick);
    connect(WordWrapCB, &QCheckBox::toggled, this, &TProductDetailsForm::WordWrapCBChange);
    // The lambda drops the previous-item argument; when the list empties, the item passed is null,
    // which ImageSelectorBitmapSelected ignores.
    connect(ImageSelector, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { ImageSelectorBitmapSelected(item); });
    connect(DownloadCBX, &QCheckBox::toggled, this, &TProductDetailsForm::DownloadCBXChange);
    connect(ExportBtn, &QPushButton::clicked, this, &TProductDetailsForm::ExportBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TProductDetailsForm::ClearBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TProductDetailsForm::CloseBtnClick);
    connect(ResetViewBtn, &QPushButton::clicked, this, &TProductDetailsForm::ResetViewBtnClick);
    connect(BrowserBtn, &QPushButton::clicked, this, &TProductDetailsForm::BrowserBtnClick);
    connect(HintTimer, &QTimer::timeout, this, &TProductDetailsForm::HintTimerTimer);
}

void TProductDetailsForm::FormCreate()
{
    TFormConstraints limits;
    limits.MinWidth = 500;
    limits.MinHeight = 500;
    setConstraints(limits);
    // A null image makes showPicture draw the grey placeholder.
    showPicture(QImage());
    StatusLabel1->clear();
    ProgressBar1->hide();
    MyIndicator->setAnimating(false);
    MyIndicator->hide();
    productID.clear();
    productLink.clear();
    // Unticked when the settings do not say otherwise.
    const QSignalBlocker quiet(DownloadCBX);
    DownloadCBX->setChecked(Settings(SoftIniFile).readValue(kDownloadSetting, QStringLiteral("0")) ==
                            QLatin1String("1"));
}

void TProductDetailsForm::FormShow()
{
    ShowFormCenter(this);
}

void TProductDetailsForm::showPicture(const QImage& image)
{
    // A null image, as passed by clearProduct or FormCreate, shows the placeholder instead.
    const QImage shown = image.isNull() ? placeholderPicture() : image;
    // Scaled to fit 400 by 400 with the aspect ratio kept, so an 800 by 600 picture shows at 400
    // by 300.
    MainImage->setPixmap(
        QPixmap::fromImage(shown.scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TProductDetailsForm::showProductTexts(const ProductDetailsContent& c)
{
    DescriptionMemo->setPlainText(c.descriptionText);
    TitleEdit->setText(c.title);
    PriceEdit->setText(c.price);
    KeywordsEdit->setText(c.keywords);
    QLabel* labels[] = {VariationLabel1, VariationLabel2, VariationLabel3};
    QLineEdit* edits[] = {VariationEdit1, VariationEdit2, VariationEdit3};
    // Slot i fills label and edit i + 1, with the caption "Variation N: " plus the slot name; for
    // example, a first slot named Color shows "Variation 1: Color". Labels and edits past the slot
    // count keep what clearProduct left.
    const QList<VariationSlot> variationSlots = ShownVariationSlots(c.variationLines);
    for (int i = 0; i < variationSlots.size(); ++i) {
        labels[i]->setText(QStringLiteral("Variation %1: ").arg(i + 1) + variationSlots.at(i).name);
        edits[i]->setText(variationSlots.at(i).values);
    }
    // setText leaves the cursor, and so the view, at the end of a long text.
    for (QLineEdit* e : {TitleEdit, PriceEdit, KeywordsEdit, VariationEdit1, VariationEdit2, VariationEdit3})
        e->setCursorPosition(0);
}

void TProductDetailsForm::clearProduct()
{
    // The link box is not cleared here, so ClearBtnClick clears it separately while a new load
    // keeps the link being loaded.
    for (QLineEdit* e : {TitleEdit, PriceEdit, VariationEdit1, VariationEdit2, VariationEdit3, KeywordsEdit})
        e->clear();
    DescriptionMemo->clear();
    showPicture(QImage());
    ImageSelector->clear();
    // The pictures are cleared with the thumbnails, so no item keeps an index into an emptied
    // list.
    m_pictures.clear();
    productID.clear();
    productLink.clear();
    // Captions go back to their bare form, without a variation name.
    VariationLabel1->setText(QStringLiteral("Variation 1:"));
    VariationLabel2->setText(QStringLiteral("Variation 2:"));
    VariationLabel3->setText(QStringLiteral("Variation 3:"));
}

void TProductDetailsForm::ClearBtnClick()
{
    clearProduct();
    ProductLinkEdit->clear();
}

void TProductDetailsForm::GetProductBtnClick()
{
    const QString typed = ProductLinkEdit->text().trimmed();
    // Links that IsProductToolLink rejects never reach the browser.
    if (!IsProductToolLink(typed)) {
        ShowWarningMessage(kInvalidLink);
        return;
    }
    // One load at a time: a second one would mix two products in the window.
    if (isDownloading || !ScrapeBrowserForm)
        return;
    RunGuard run;
    if (!run.started())
        return;
    // Lets pending events run before the controls are locked.
    QApplication::processEvents();
    // ProductToolLink turns the typed link into the form that is loaded and stored, and the
    // product ID is taken from that form.
    const QString link = ProductToolLink(typed);
    const QString id = DetailsProductId(link);

    // Nothing of the product shown before stays.
    clearProduct();
    isDownloading = true;
    MyIndicator->show();
    MyIndicator->setAnimating(true);
    // Layout1 and Layout2 hold the link box, the View and Get buttons, the pictures and the
    // fields, so none of these can be used during the load; the bottom buttons stay enabled.
    Layout1->setEnabled(false);
    Layout2->setEnabled(false);
    DownloadCBX->setEnabled(false);
    StatusLabel1->setText(QStringLiteral("Extracting product data from AliExpress"));
    QApplication::processEvents();

    // failed and asked feed the end text; when the page gives no product they stay 0 and why stays
    // empty.
    int failed = 0;
    qsizetype asked = 0;
    QString why;
    const BatchProductPage loaded = LoadToolProductPage(*ScrapeBrowserForm, link);
    // A page that gave no product is explained in a message box, and the status line below still
    // reports the outcome.
    if (ItemPageGaveNoProduct(loaded.outcome))
        ShowInfoMessage(ItemPageFailureText(loaded.outcome));
    // Only a found product sets productID, productLink and htmlDescription, so any other outcome
    // leaves export refused.
    if (loaded.outcome == ItemPageOutcome::Found) {
        const ProductDetailsContent c = ReadProductDetails(loaded.fields, loaded.page, loaded.variationsPage);
        productID = id;
        productLink = link;
        htmlDescription = c.descriptionHtml;
        showProductTexts(c);
        // The checkbox decides whether description pictures join the list, and it is read once, at
        // this point.
        const QStringList urls = DetailsWindowPictures(c, DownloadCBX->isChecked());
        ProgressBar1->setRange(0, int(urls.size()));
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(!urls.isEmpty());
        asked = urls.size();
        // Each image that comes back null counts as a failed download and is not shown. The
        // progress callback sets the bar value without pumping events.
        const QList<QImage> images = DownloadPictures(
            urls, [this](int done, int) { ProgressBar1->setValue(done); }, {}, &why);
        for (const QImage& image : images) {
            if (image.isNull()) {
                ++failed;
                continue;
            }
            m_pictures.append(image);
            auto* item = new QListWidgetItem(
                QIcon(QPixmap::fromImage(image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio))),
                QString(), ImageSelector);
            // The stored index is the picture's place in m_pictures, which skips failed downloads.
            // Example: three URLs with the second failing give items holding 0 and 1.
            item->setData(Qt::UserRole, int(m_pictures.size() - 1));
        }
        // The first picture that downloaded becomes the main picture; if none did, the placeholder
        // from clearProduct stays.
        if (!m_pictures.isEmpty())
            showPicture(m_pictures.first());
    }

    // The controls are restored on every outcome, whether a product was found or not.
    StatusLabel1->setText(DetailsLoadEndText(loaded.outcome, failed, int(asked), why));
    ProgressBar1->hide();
    MyIndicator->setAnimating(false);
    MyIndicator->hide();
    Layout1->setEnabled(true);
    Layout2->setEnabled(true);
    isDownloading = false;
    DownloadCBX->setEnabled(true);
}

void TProductDetailsForm::ExportBtnClick()
{
    // productID is set only by a found load and cleared by clearProduct, so export is refused both
    // in a fresh window and in a cleared one.
    if (productID.isEmpty()) {
        ShowWarningMessage(NoProductMessage());
        return;
    }
    const QString chosen =
        DialogProvider::instance().folderName(QStringLiteral("Select a directory"), WorkingDir);
    if (chosen.isEmpty())
        return;
    DetailsWindowExport e;
    e.productId = productID;
    e.productLink = productLink;
    // The exported texts are what the fields hold now, including the user's edits and separator
    // switches, not the values as loaded. The variation names come from the label captions.
    e.title = TitleEdit->text();
    e.price = PriceEdit->text();
    e.variationSlots = {{VariationLabel1->text(), VariationEdit1->text()},
                        {VariationLabel2->text(), VariationEdit2->text()},
                        {VariationLabel3->text(), VariationEdit3->text()}};
    e.memoText = DescriptionMemo->toPlainText();
    // htmlDescription keeps the HTML read at load time; the description memo's current text goes
    // out separately as memoText.
    e.htmlDescription = htmlDescription;
    e.pictures = m_pictures;
    // WriteDetailsWindowFolder reports failure as a non-empty error; on success result.folder is
    // opened.
    const FolderWriteResult result = WriteDetailsWindowFolder(chosen, e);
    if (!result.error.isEmpty()) {
        ShowErrorMessage(result.error);
        return;
    }
    ShellOpen(result.folder);
    // WorkingDir gets a trailing slash here, added to the path the folder picker returned.
    WorkingDir = chosen + QLatin1Char('/');
}

void TProductDetailsForm::ViewLinkBtnClick()
{
    const QString link = ProductLinkEdit->text().trimmed();
    if (link.isEmpty()) {
        ShowWarningMessage(kInvalidLink);
        return;
    }
    // Web addresses only: anything else is refused with a warning.
    ShowWebpage(link);
}

void TProductDetailsForm::copyWithHint(const QString& text, const QString& hint)
{
    // The copied text is trimmed, so spaces around a field's text are not copied.
    CopyToClip(text.trimmed());
    StatusLabel1->setText(hint);
    // start() on a running timer restarts it, so the hint stays for 3 seconds after the last copy.
    HintTimer->start();
}

void TProductDetailsForm::TitleCopyBtnClick()
{
    copyWithHint(TitleEdit->text(), QStringLiteral("Title copied to clipboard"));
}

void TProductDetailsForm::PriceCopyBtnClick()
{
    copyWithHint(PriceEdit->text(), QStringLiteral("Price copied to clipboard"));
}

void TProductDetailsForm::KeywordsCopyBtnClick()
{
    copyWithHint(KeywordsEdit->text(), QStringLiteral("Keywords copied to clipboard"));
}

void TProductDetailsForm::V1CopyBtnClick()
{
    copyWithHint(VariationEdit1->text(), QStringLiteral("Copied to clipboard"));
}

void TProductDetailsForm::V2CopyBtnClick()
{
    copyWithHint(VariationEdit2->text(), QStringLiteral("Copied to clipboard"));
}

void TProductDetailsForm::V3CopyBtnClick()
{
    copyWithHint(VariationEdit3->text(), QStringLiteral("Copied to clipboard"));
}

void TProductDetailsForm::DesriptionCopyBtnClick()
{
    copyWithHint(DescriptionMemo->toPlainText(), QStringLiteral("Description copied to clipboard"));
}

void TProductDetailsForm::HintTimerTimer()
{
    // Stopping here makes the repeating timer act once; the status line is then emptied, whatever
    // text it holds by then.
    HintTimer->stop();
    StatusLabel1->clear();
}

void TProductDetailsForm::DoSeparatorChange(QLineEdit* theEdit)
{
    // The edit's whole text is replaced with what SwitchValueSeparator returns for it.
    theEdit->setText(SwitchValueSeparator(theEdit->text()));
}

void TProductDetailsForm::V1SymbolBtnClick()
{
    DoSeparatorChange(VariationEdit1);
}

void TProductDetailsForm::V2SymbolBtnClick()
{
    DoSeparatorChange(VariationEdit2);
}

void TProductDetailsForm::V3SymbolBtnClick()
{
    DoSeparatorChange(VariationEdit3);
}

void TProductDetailsForm::WordWrapCBChange()
{
    DescriptionMemo->setLineWrapMode(WordWrapCB->isChecked() ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
}

void TProductDetailsForm::ImageSelectorBitmapSelected(QListWidgetItem* item)
{
    // The item is null when the list is cleared and no item is current.
    if (!item)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    // The bounds test skips any item whose stored index lies outside m_pictures.
    if (index >= 0 && index < m_pictures.size())
        showPicture(m_pictures.at(index));
}

void TProductDetailsForm::DownloadCBXChange()
{
    Settings settings(SoftIniFile);
    // A failed write is reported, but the box keeps its new state for this session.
    if (!settings.writeValue(kDownloadSetting,
                             DownloadCBX->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        ShowSettingsWarning(settings.lastError());
}

void TProductDetailsForm::ResetViewBtnClick()
{
    // Restores the window size set in buildControls.
    resize(800, 600);
    // The panels sit in splitters: their design sizes are split positions.
    if (auto* sides = qobject_cast<QSplitter*>(Layout5->parentWidget()))
        sides->setSizes({qMax(0, sides->width() - kLayout5Width), kLayout5Width});
    if (auto* pictures = qobject_cast<QSplitter*>(Layout7->parentWidget()))
        pictures->setSizes({qMax(0, pictures->height() - kLayout7Height), kLayout7Height});
}

void TProductDetailsForm::BrowserBtnClick()
{
    if (ScrapeBrowserForm)
        ScrapeBrowserForm->ShowAndBringToFront();
}

void TProductDetailsForm::CloseBtnClick()
{
    close();
}

void TProductDetailsForm::reject()
{
    // During a load the shared abort flag is set before the window closes.
    if (isDownloading)
        myabort = 1;
    TConstrainedForm::reject();
}
