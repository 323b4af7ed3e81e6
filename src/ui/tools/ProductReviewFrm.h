#pragma once

#include <QDialog>

// Shows one scraped review for the review-import builders to accept, edit or reject.
class TProductReviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TProductReviewForm(QWidget* parent = nullptr);
};

extern TProductReviewForm* ProductReviewForm;
