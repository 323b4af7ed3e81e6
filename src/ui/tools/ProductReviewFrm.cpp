/*
 * Builds a modal dialog that shows one scraped product review so it can be accepted, rejected or
 * the run stopped, and lets its title, author, body and pictures be edited first. Approve fills
 * the controls from the request and the review, blocks in exec(), then writes the trimmed texts
 * and the remaining picture links back into the review and turns the global doAccept string into
 * an outcome. Each showing resets doAccept and posts LoadReviewImages, which downloads the links
 * one by one. That keeps m_pictures, m_loaded, the ImageSelector rows and reviewImages aligned by
 * index, and deleting a picture removes the same row from all four. Double-clicking the title or
 * body opens a floating word editor whose words are joined back into that control when it closes.
 */
#include "ui/tools/ProductReviewFrm.h"

#include "base/web/MarketplaceUrls.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "platform/core/SaveFile.h"
#include "tools/ReviewApprovalText.h"
#include "tools/ReviewImportCsv.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"
#include "ui/common/TMisc.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TProductReviewForm* ProductReviewForm = nullptr;
// The dialog's result: "yes", "no" or "stop", set by the three outcome buttons. Each showing
// resets it to "no", so closing the window any other way makes Approve return Reject.
QString doAccept = QStringLiteral("no");
// The ids of the review on screen, set by Approve and used only to name the saved picture files.
QString RevProductID;
QString RevReviewId;
// Either "title" or "body", set by the double-click that opened the word editor. Any other value,
// including empty, makes the editor anchor to and write back into the title edit.
QString whichControl;

namespace {
// Pixel size of the thumbnail icons and of the placeholder picture.
constexpr int kThumbSize = 100;

// The grey framed "No image" square that stands in for every picture that could not be downloaded,
// and that fills the main image when nothing is selected.
QPixmap placeholderPicture()
{
    QPixmap p(kThumbSize, kThumbSize);
    p.fill(QColor(230, 230, 230));
    QPainter painter(&p);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(0, 0, kThumbSize - 1, kThumbSize - 1);
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("No image"));
    return p;
}
} // namespace

TProductReviewForm::TProductReviewForm(QWidget* parent) : QDialog(parent), m_placeholder(placeholderPicture())
{
    setObjectName(QStringLiteral("ProductReviewForm"));
    setWindowTitle(QStringLiteral("Product Review Details"));
    setMinimumSize(640, 480);
    setModal(true);
    IdHTTP1 = new HttpClient(this);
    // The review-page fetch settings are applied to this dialog's own HTTP client, which
    // LoadReviewImages uses for every picture.
    kReviewPagesFetch.applyTo(*IdHTTP1);

    auto* column = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    ProductTitleLabel = FormBuilder::label(this, "ProductTitleLabel", QString());
    CountryLabel = FormBuilder::label(this, "CountryLabel", QString());
    top->addWidget(FormBuilder::label(this, "ProductTitleCaption", QStringLiteral("Product title:")), 0, 0);
    top->addWidget(ProductTitleLabel, 0, 1, 1, 3);
    top->addWidget(CountryLabel, 1, 0, 1, 2);
    auto* stars = new QHBoxLayout;
    stars->addWidget(FormBuilder::label(this, "StarCaption", QStringLiteral("Star rating: ")));
    // Label i holds i+1 star characters, so the five labels show one to five stars. SetStars makes
    // at most one of them visible.
    for (int i = 0; i < 5; ++i) {
        StarImages[i] =
            FormBuilder::label(this, QStringLiteral("Star%1Image").arg(i + 1).toLatin1().constData(),
                               QString(i + 1, QChar(0x2605)));
        StarImages[i]->setStyleSheet(QStringLiteral("color: #e8a400;"));
        stars->addWidget(StarImages[i]);
    }
    StarRatingLabel = FormBuilder::label(this, "StarRatingLabel", QString());
    stars->addWidget(StarRatingLabel);
    stars->addStretch();
    top->addLayout(stars, 1, 2, 1, 2);
    column->addLayout(top);
    // Page text is shown as text, never as markup.
    ProductTitleLabel->setTextFormat(Qt::PlainText);
    CountryLabel->setTextFormat(Qt::PlainText);

    auto* texts = new QGridLayout;
    TitleEdit = FormBuilder::edit(this, "TitleEdit");
    AuthorEdit = FormBuilder::edit(this, "AuthorEdit");
    BodyMemo = FormBuilder::memo(this, "BodyMemo");
    BodyMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto textButton = [this](const char* name, const QString& caption) {
        return FormBuilder::button(this, name, caption);
    };
    QPushButton* copyTitle = textButton("CopyTitleBtn", QStringLiteral("Copy"));
    QPushButton* pasteTitle = textButton("PasteTitleBtn", QStringLiteral("Paste"));
    QPushButton* translateTitle = textButton("TranslateTitleBtn", QStringLiteral("Translate"));
    QPushButton* copyAuthor = textButton("CopyAuthorBtn", QStringLiteral("Copy"));
    QPushButton* pasteAuthor = textButton("PasteAuthorBtn", QStringLiteral("Paste"));
    QPushButton* copyBody = textButton("CopyBodyBtn", QStringLiteral("Copy"));
    QPushButton* pasteBody = textButton("PasteBodyBtn", QStringLiteral("Paste"));
    QPushButton* translateBody = textButton("TranslateBodyBtn", QStringLiteral("Translate"));
    QPushButton* clearBody = textButton("ClearBodyBtn", QStringLiteral("Clear"));
    texts->addWidget(FormBuilder::label(this, "TitleCaption", QStringLiteral("Review title:")), 0, 0);
    texts->addWidget(TitleEdit, 0, 1);
    texts->addWidget(copyTitle, 0, 2);
    texts->addWidget(pasteTitle, 0, 3);
    texts->addWidget(translateTitle, 0, 4);
    texts->addWidget(FormBuilder::label(this, "AuthorCaption", QStringLiteral("Review author:")), 1, 0);
    texts->addWidget(AuthorEdit, 1, 1);
    texts->addWidget(copyAuthor, 1, 2);
    texts->addWidget(pasteAuthor, 1, 3);
    texts->addWidget(FormBuilder::label(this, "BodyCaption", QStringLiteral("Review body:")), 2, 0);
    texts->addWidget(BodyMemo, 2, 1, 3, 1);
    texts->addWidget(copyBody, 2, 2);
    texts->addWidget(pasteBody, 2, 3);
    texts->addWidget(translateBody, 2, 4);
    texts->addWidget(clearBody, 3, 2);
    column->addLayout(texts, 1);

    // The word editor floats over the text it edits, outside the layout, so that opening it moves
    // nothing else.
    WordsLayout = FormBuilder::panel(this, "WordsLayout");
    // The panel paints an opaque background, so the controls it floats over do not show through
    // it.
    WordsLayout->setAutoFillBackground(true);
    auto* words = new QHBoxLayout(WordsLayout);
    WordListEditor = new QListWidget(WordsLayout);
    WordListEditor->setObjectName(QStringLiteral("WordListEditor"));
    WordListEditor->setFlow(QListView::LeftToRight);
    WordListEditor->setWrapping(true);
    // Words can be edited in place by double-clicking them or pressing the platform's edit key.
    WordListEditor->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    AddWordBtn = FormBuilder::button(WordsLayout, "AddWordBtn", QStringLiteral("Add"));
    DeleteWordBtn = FormBuilder::button(WordsLayout, "DeleteWordBtn", QStringLiteral("Delete"));
    QPushButton* closeWords = FormBuilder::button(WordsLayout, "CloseWordsBtn", QStringLiteral("Done"));
    QPushButton* wordsTranslate =
        FormBuilder::button(WordsLayout, "WordsTranslateBtn", QStringLiteral("Translate"));
    auto* wordButtons = new QGridLayout;
    wordButtons->addWidget(AddWordBtn, 0, 0);
    wordButtons->addWidget(DeleteWordBtn, 0, 1);
    wordButtons->addWidget(closeWords, 1, 0);
    wordButtons->addWidget(wordsTranslate, 1, 1);
    words->addWidget(WordListEditor, 1);
    words->addLayout(wordButtons);
    WordsLayout->hide();

    auto* pictures = new QHBoxLayout;
    ImageSelector = new QListWidget(this);
    ImageSelector->setObjectName(QStringLiteral("ImageSelector"));
    ImageSelector->setViewMode(QListView::IconMode);
    ImageSelector->setIconSize(QSize(kThumbSize, kThumbSize));
    ImageSelector->setResizeMode(QListView::Adjust);
    ImageSelector->setMovement(QListView::Static);
    MainImage = FormBuilder::label(this, "MainImage", QString());
    MainImage->setMinimumSize(200, 200);
    MainImage->setAlignment(Qt::AlignCenter);
    MainImage->setPixmap(m_placeholder);
    auto* pictureButtons = new QVBoxLayout;
    DeleteBtn = FormBuilder::button(this, "DeleteBtn", QStringLiteral("Delete Selected Image"));
    SaveImagesBtn = FormBuilder::button(this, "SaveImagesBtn", QStringLiteral("Save Images"));
    pictureButtons->addWidget(DeleteBtn);
    pictureButtons->addWidget(SaveImagesBtn);
    pictureButtons->addStretch();
    pictures->addWidget(ImageSelector, 2);
    pictures->addWidget(MainImage, 1);
    pictures->addLayout(pictureButtons);
    column->addLayout(pictures, 1);

    auto* bottom = new QHBoxLayout;
    StatusLabel1 = FormBuilder::label(this, "StatusLabel1", QString());
    StatusLabel2 = FormBuilder::label(this, "StatusLabel2", QString());
    StatusLabel2->setTextFormat(Qt::PlainText);
    AcceptBtn = FormBuilder::button(this, "AcceptBtn", QStringLiteral("Accept Review"));
    RejectBtn = FormBuilder::button(this, "RejectBtn", QStringLiteral("Reject Review"));
    CloseBtn = FormBuilder::button(this, "CloseBtn", QStringLiteral("Stop"));
    // Texts that change from review to review never widen the dialog: a long one is cut at the edge.
    for (QLabel* label : {ProductTitleLabel, CountryLabel, StatusLabel2}) {
        // Ignored horizontal size policy and zero minimum width let these labels be cut rather
        // than push the dialog wider.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->setMinimumWidth(0);
    }
    // The short picture count keeps its own room: the row places the status after it.
    StatusLabel1->setMinimumWidth(110);
    bottom->addStretch(1);
    bottom->addWidget(AcceptBtn);
    bottom->addWidget(RejectBtn);
    bottom->addWidget(CloseBtn);
    column->addLayout(bottom);
    // The status bar under the buttons: the builder's progress text takes the whole width left.
    auto* status = new QHBoxLayout;
    status->addWidget(StatusLabel1);
    status->addWidget(StatusLabel2, 1);
    column->addLayout(status);
    // None of these buttons auto-defaults, so pressing Enter in a text field cannot trigger an
    // outcome, a deletion or a save.
    for (QPushButton* b : {AcceptBtn, RejectBtn, CloseBtn, DeleteBtn, SaveImagesBtn})
        b->setAutoDefault(false);

    HintTimer1 = new QTimer(this);
    HintTimer1->setObjectName(QStringLiteral("HintTimer1"));
    // A hint stays for three seconds. showHint restarts the timer, so the newest hint always gets
    // the full three seconds.
    HintTimer1->setInterval(3000);
    connect(HintTimer1, &QTimer::timeout, this, [this] {
        HintTimer1->stop();
        StatusLabel2->clear();
    });

    // Stores the outcome, then closes. Closing ends exec() inside Approve, which then reads
    // doAccept.
    const auto outcome = [this](const char* value) {
        doAccept = QString::fromLatin1(value);
        close();
    };
    connect(AcceptBtn, &QPushButton::clicked, this, [outcome] { outcome("yes"); });
    connect(RejectBtn, &QPushButton::clicked, this, [outcome] { outcome("no"); });
    connect(CloseBtn, &QPushButton::clicked, this, [outcome] { outcome("stop"); });
    connect(DeleteBtn, &QPushButton::clicked, this, &TProductReviewForm::DeleteBtnClick);
    connect(SaveImagesBtn, &QPushButton::clicked, this, &TProductReviewForm::SaveImagesBtnClick);
    // A cleared list reports row -1 here, which showPicture turns into the placeholder.
    connect(ImageSelector, &QListWidget::currentRowChanged, this, &TProductReviewForm::showPicture);
    connect(copyTitle, &QPushButton::clicked, this, [this] {
        CopyToClip(TitleEdit->text());
        showHint(QStringLiteral("Review title has been copied to clipboard"));
    });
    connect(copyAuthor, &QPushButton::clicked, this, [this] {
        CopyToClip(AuthorEdit->text());
        showHint(QStringLiteral("Review author has been copied to clipboard"));
    });
    connect(copyBody, &QPushButton::clicked, this, [this] {
        CopyToClip(BodyMemo->toPlainText());
        showHint(QStringLiteral("Review body has been copied to clipboard"));
    });
    connect(pasteTitle, &QPushButton::clicked, this, [this] { TitleEdit->setText(PasteFromClip()); });
    connect(pasteAuthor, &QPushButton::clicked, this, [this] { AuthorEdit->setText(PasteFromClip()); });
    connect(pasteBody, &QPushButton::clicked, this, [this] { BodyMemo->setPlainText(PasteFromClip()); });
    connect(clearBody, &QPushButton::clicked, BodyMemo, &QPlainTextEdit::clear);
    connect(translateTitle, &QPushButton::clicked, this,
            [this] { translate(TitleEdit->text(), QStringLiteral("Please enter a review title")); });
    connect(translateBody, &QPushButton::clicked, this,
            [this] { translate(BodyMemo->toPlainText(), QStringLiteral("Please enter a review body")); });
    connect(AddWordBtn, &QPushButton::clicked, this, &TProductReviewForm::AddWordBtnClick);
    connect(DeleteWordBtn, &QPushButton::clicked, this, &TProductReviewForm::DeleteWordBtnClick);
    connect(closeWords, &QPushButton::clicked, this, &TProductReviewForm::CloseWordsBtnClick);
    connect(wordsTranslate, &QPushButton::clicked, this, &TProductReviewForm::WordsTranslateBtnClick);
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the body is watched there. The
    // title and body filters open the word editor, and the two list filters handle the Delete key.
    TitleEdit->installEventFilter(this);
    BodyMemo->viewport()->installEventFilter(this);
    ImageSelector->installEventFilter(this);
    WordListEditor->installEventFilter(this);

    // A rating of 0 matches no star label, so all five start hidden.
    SetStars(0);
}

TProductReviewForm::~TProductReviewForm() = default;

// Shows only the label whose star count equals r exactly. A fractional rating such as 3.5 hides
// all five, while the text label gets qRound(3.5), which is 4.
void TProductReviewForm::SetStars(double r)
{
    for (int i = 0; i < 5; ++i)
        StarImages[i]->setVisible(double(i + 1) == r);
    StarRatingLabel->setText(StarRatingText(qRound(r)));
}

// Pictures from the previous review are dropped before exec(), so none of them can appear before
// the new download starts. exec() blocks until one of the outcome buttons or the window closes the
// dialog.
ReviewApprovalOutcome TProductReviewForm::Approve(const ReviewApprovalRequest& request, ScrapedReview& review)
{
    ProductTitleLabel->setText(request.productTitle);
    CountryLabel->setText(request.country);
    StatusLabel2->setText(request.status);
    RevProductID = request.productId;
    RevReviewId = request.reviewId;
    TitleEdit->setText(review.title);
    AuthorEdit->setText(review.author);
    BodyMemo->setPlainText(review.body);
    reviewImages = review.images;
    SetStars(review.stars);
    ImageSelector->clear();
    m_pictures.clear();
    m_loaded.clear();
    exec();
    // The edited texts go back trimmed, and the links lose any picture deleted in the dialog.
    // reviewImages is then emptied so the next review starts without them.
    review.title = TitleEdit->text().trimmed();
    review.author = AuthorEdit->text().trimmed();
    review.body = BodyMemo->toPlainText().trimmed();
    review.images = reviewImages;
    reviewImages.clear();
    // Only "yes" and "stop" are special; "no" or any other value is Reject.
    if (doAccept == QLatin1String("yes"))
        return ReviewApprovalOutcome::Accept;
    if (doAccept == QLatin1String("stop"))
        return ReviewApprovalOutcome::Stop;
    return ReviewApprovalOutcome::Reject;
}

void TProductReviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed at its first showing only: later reviews find it (and its buttons) where it was.
    if (!m_placed) {
        ShowFormCenter(this);
        m_placed = true;
    }
    WordsLayout->hide();
    // Reset on every showing so an earlier review's choice never carries over.
    doAccept = QStringLiteral("no");
    // The zero-delay call runs the downloads inside exec()'s event loop, after the dialog is
    // already on screen.
    QTimer::singleShot(0, this, &TProductReviewForm::LoadReviewImages);
}

int TProductReviewForm::imageCount() const
{
    return int(m_pictures.size());
}

void TProductReviewForm::LoadReviewImages()
{
    MainImage->setPixmap(m_placeholder);
    ImageSelector->clear();
    m_pictures.clear();
    m_loaded.clear();
    StatusLabel1->clear();
    // Lets the emptied list and the placeholder paint before the first blocking download.
    QCoreApplication::processEvents();
    // Every link gets a thumbnail, a placeholder when its picture cannot be had, so that each
    // picture that will be written was seen and can be deleted.
    const QStringList links = reviewImages;
    for (const QString& link : links) {
        // An outcome button closes the dialog, and the loop then stops before the next download.
        if (!isVisible())
            break;
        QPixmap picture;
        bool loaded = false;
        // A link that IsSafePictureLink turns down is never fetched and gets the placeholder with
        // loaded false.
        if (IsSafePictureLink(link)) {
            const HttpResponse answer = IdHTTP1->get(pictureAddress(link));
            // A picture counts as loaded only when the answer is ok and its bytes decode as an
            // image.
            loaded = answer.ok && picture.loadFromData(answer.body);
        }
        m_pictures << (loaded ? picture : m_placeholder);
        m_loaded << loaded;
        ImageSelector->addItem(
            new QListWidgetItem(QIcon(m_pictures.last().scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)),
                                QString()));
        // The first thumbnail is shown large at once rather than waiting for a selection.
        if (m_pictures.size() == 1)
            showPicture(0);
        updateImageTotal();
        // Between downloads the dialog repaints and answers clicks, including Stop, Delete and the
        // image list selection.
        QCoreApplication::processEvents();
    }
}

// An index out of range, such as -1 from an emptied list, shows the placeholder. Otherwise the
// picture is scaled to the label's current size, keeping its aspect ratio.
void TProductReviewForm::showPicture(int index)
{
    if (index < 0 || index >= m_pictures.size()) {
        MainImage->setPixmap(m_placeholder);
        return;
    }
    MainImage->setPixmap(
        m_pictures.at(index).scaled(MainImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TProductReviewForm::updateImageTotal()
{
    // Empty when there are no pictures, otherwise for example "Total images: 3".
    if (!m_pictures.isEmpty())
        StatusLabel1->setText(QStringLiteral("Total images: ") + QString::number(m_pictures.size()));
    else
        StatusLabel1->clear();
}

// Removes the current row from the list, the pictures, the loaded flags and the links together, so
// their indexes stay aligned.
void TProductReviewForm::DeleteBtnClick()
{
    const int row = ImageSelector->currentRow();
    if (m_pictures.isEmpty() || row < 0 || row >= m_pictures.size())
        return;
    delete ImageSelector->takeItem(row);
    m_pictures.removeAt(row);
    m_loaded.removeAt(row);
    // The guarded link removal covers a row that has no link left.
    if (row < reviewImages.size())
        reviewImages.removeAt(row);
    // Shows the new last picture: with three pictures, deleting row 0 shows index 1. Deleting the
    // only one passes -1, which shows the placeholder.
    showPicture(int(m_pictures.size()) - 1);
    updateImageTotal();
}

void TProductReviewForm::SaveImagesBtnClick()
{
    if (m_pictures.isEmpty()) {
        ShowWarningMessage(QStringLiteral("No images found"));
        return;
    }
    // The pictures are named by the product's and the review's ids: without both nothing can be saved.
    if (ReviewPictureFileName(RevProductID, RevReviewId, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("No images were saved: the review has no id to name them by."));
        return;
    }
    const QString folder =
        DialogProvider::instance().folderName(QStringLiteral("Select a directory"), WorkingDir);
    if (folder.isEmpty())
        return;
    int saved = 0;
    // Placeholder pictures are skipped, but numbering follows the picture's position. If pictures
    // 1 and 3 loaded and 2 did not, the files get numbers 1 and 3.
    for (int i = 0; i < m_pictures.size(); ++i) {
        if (!m_loaded.at(i))
            continue;
        const QString name = ReviewPictureFileName(RevProductID, RevReviewId, i + 1);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Each picture is re-encoded as JPEG in memory, whatever format was downloaded.
        m_pictures.at(i).save(&buffer, "JPG");
        const QString error = SaveFile::write(folder + QLatin1Char('/') + name, jpeg);
        if (!error.isEmpty()) {
            // The first write error stops the save. Files already written stay in the folder, and
            // the folder is neither opened nor remembered.
            ShowErrorMessage(error);
            return;
        }
        ++saved;
    }
    if (saved == 0) {
        ShowWarningMessage(QStringLiteral("No images were saved: none of the pictures could be downloaded."));
        return;
    }
    // The folder is opened and becomes the starting directory for the next save only when at least
    // one file was written.
    ShellOpen(folder);
    WorkingDir = folder;
}

void TProductReviewForm::showHint(const QString& text)
{
    StatusLabel2->setText(text);
    HintTimer1->start();
}

// Translates the trimmed text. Empty or blank text gives the caller's warning instead of opening
// anything.
void TProductReviewForm::translate(const QString& text, const QString& emptyWarning)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        ShowWarningMessage(emptyWarning);
        return;
    }
    TMisc::OpenOrWarn(TranslateUrl(trimmed));
}

// Fills the editor with the words of s, one editable item each. An empty s leaves the editor
// closed.
void TProductReviewForm::ShowWordsLayout(const QString& s)
{
    if (s.isEmpty())
        return;
    WordListEditor->clear();
    for (const QString& word : SplitReviewWords(s)) {
        auto* item = new QListWidgetItem(word, WordListEditor);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Over the control it was opened on, tall enough for its buttons, inside the dialog.
    QWidget* anchor = whichControl == QLatin1String("body") ? static_cast<QWidget*>(BodyMemo) : TitleEdit;
    QRect place(anchor->mapTo(this, QPoint(0, 0)), anchor->size());
    // At least 120 pixels tall. Then it is moved back inside the dialog: with a 480-high dialog
    // and the anchor's top at 400, the bottom 519 is moved to 479, so the top becomes 360.
    place.setHeight(std::max({place.height(), WordsLayout->sizeHint().height(), 120}));
    place.setWidth(std::max(place.width(), WordsLayout->sizeHint().width()));
    if (place.bottom() > rect().bottom())
        place.moveBottom(rect().bottom());
    if (place.right() > rect().right())
        place.moveRight(rect().right());
    WordsLayout->setGeometry(place);
    WordsLayout->raise();
    WordsLayout->show();
}

// Appends an empty editable word and opens it for typing straight away.
void TProductReviewForm::AddWordBtnClick()
{
    auto* item = new QListWidgetItem(QString(), WordListEditor);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    WordListEditor->setCurrentItem(item);
    WordListEditor->editItem(item);
}

void TProductReviewForm::DeleteWordBtnClick()
{
    QListWidgetItem* item = WordListEditor->currentItem();
    // A word that is current but not selected is not deleted.
    if (!item || !item->isSelected())
        return;
    delete WordListEditor->takeItem(WordListEditor->row(item));
}

void TProductReviewForm::CloseWordsBtnClick()
{
    // Hidden before the words are joined, so an empty result still closes the editor. In that case
    // the title or body text is left unchanged.
    WordsLayout->hide();
    QStringList items;
    for (int i = 0; i < WordListEditor->count(); ++i)
        items << WordListEditor->item(i)->text();
    const QString text = JoinReviewWords(items);
    if (text.isEmpty())
        return;
    if (whichControl == QLatin1String("body"))
        BodyMemo->setPlainText(text);
    else
        TitleEdit->setText(text);
}

// Translates the selected word alone, or all the words joined with single spaces when none is
// selected. An empty list, or a result that is empty after trimming, opens nothing.
void TProductReviewForm::WordsTranslateBtnClick()
{
    if (WordListEditor->count() == 0)
        return;
    QString text;
    if (QListWidgetItem* item = WordListEditor->currentItem(); item && item->isSelected()) {
        text = item->text().trimmed();
    } else {
        QStringList items;
        for (int i = 0; i < WordListEditor->count(); ++i)
            items << WordListEditor->item(i)->text();
        text = items.join(QLatin1Char(' ')).trimmed();
    }
    if (!text.isEmpty())
        TMisc::OpenOrWarn(TranslateUrl(text));
}

bool TProductReviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click is not consumed: it still reaches the edit after the word editor opens.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == TitleEdit) {
            whichControl = QStringLiteral("title");
            ShowWordsLayout(TitleEdit->text().trimmed());
        } else if (watched == BodyMemo->viewport()) {
            whichControl = QStringLiteral("body");
            ShowWordsLayout(BodyMemo->toPlainText().trimmed());
        }
    } else if (watched == ImageSelector && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteBtnClick();
        return true;
    } else if (watched == WordListEditor && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteWordBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
