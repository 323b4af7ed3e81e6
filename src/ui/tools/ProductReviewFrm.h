#pragma once

#include "tools/ReviewCollection.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>

class HttpClient;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The outcome of the last showing: "yes", "no" (also closing by the title bar) or "stop".
extern QString doAccept;
extern QString RevProductID; // used in saved picture names
extern QString RevReviewId;
extern QString whichControl; // "title" or "body": where the word editor was opened

// Shows one scraped review for the review-import builders to accept, edit or reject.
class TProductReviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TProductReviewForm(QWidget* parent = nullptr);
    ~TProductReviewForm() override;

    QLabel* ProductTitleLabel = nullptr;
    QLabel* CountryLabel = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QLineEdit* AuthorEdit = nullptr;
    QPlainTextEdit* BodyMemo = nullptr;
    QLabel* StarImages[5] = {};
    QLabel* StarRatingLabel = nullptr;
    QLabel* MainImage = nullptr;
    QListWidget* ImageSelector = nullptr;
    QLabel* StatusLabel1 = nullptr;
    QLabel* StatusLabel2 = nullptr;
    QTimer* HintTimer1 = nullptr;
    QWidget* WordsLayout = nullptr;
    QListWidget* WordListEditor = nullptr;
    QPushButton* AddWordBtn = nullptr;    // a new, empty word at the end, opened for editing
    QPushButton* DeleteWordBtn = nullptr; // the selected word (also the Delete key)
    QPushButton* AcceptBtn = nullptr;
    QPushButton* RejectBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* SaveImagesBtn = nullptr;
    HttpClient* IdHTTP1 = nullptr;

    // The review's picture links, one per line, aligned with the thumbnails.
    QStringList reviewImages;

    // Fills the dialog, shows it modally and writes the edits back into review.
    ReviewApprovalOutcome Approve(const ReviewApprovalRequest& request, ScrapedReview& review);

    void SetStars(double r);
    void LoadReviewImages();
    void DeleteBtnClick();
    void SaveImagesBtnClick();
    void ShowWordsLayout(const QString& s);
    void AddWordBtnClick();
    void DeleteWordBtnClick();
    void CloseWordsBtnClick();
    void WordsTranslateBtnClick();
    // The pictures shown, in reviewImages' order (a placeholder where a download failed).
    int imageCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint(const QString& text);
    void translate(const QString& text, const QString& emptyWarning);
    void showPicture(int index);
    void updateImageTotal();

    QList<QPixmap> m_pictures;
    QList<bool> m_loaded;
    QPixmap m_placeholder;
    bool m_placed = false;
};

extern TProductReviewForm* ProductReviewForm;
