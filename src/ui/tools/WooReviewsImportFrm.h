#pragma once

#include <QDialog>

class QComboBox;

// Builds a review-import file for the WooCommerce review import plugin from the marketplace's reviews.
class TWooReviewsImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TWooReviewsImportForm(QWidget* parent = nullptr);

    QComboBox* CountriesCBX = nullptr; // reviewer country: "All Countries" and the country table
};

extern TWooReviewsImportForm* WooReviewsImportForm;
