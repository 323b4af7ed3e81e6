#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The review analyzer: collects one product's buyer reviews and estimates its sales. Created at
// start-up and kept for the whole run; the result grids hand it a product and show it.
class TReviewAnalyzerForm : public QDialog {
    Q_OBJECT
public:
    explicit TReviewAnalyzerForm(QWidget* parent = nullptr);

    QLineEdit* UrlEdit = nullptr; // the product link that GoBtn works on
    QPushButton* GoBtn = nullptr;
    QLineEdit* PriceEdit = nullptr;
    QLineEdit* ReviewsEdit = nullptr;
    QLineEdit* OrdersEdit = nullptr;

    // The product id whose figures PriceEdit, ReviewsEdit and OrdersEdit hold; empty until a hand-over.
    QString productNumber;
};

extern TReviewAnalyzerForm* ReviewAnalyzerForm;
