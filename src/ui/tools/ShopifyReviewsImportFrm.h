#pragma once

#include <QDialog>

class QComboBox;

// Builds a review-import file for the Shopify review app from the marketplace's reviews.
class TShopifyReviewsImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TShopifyReviewsImportForm(QWidget* parent = nullptr);

    QComboBox* CountriesCBX = nullptr; // reviewer country: "All Countries" and the country table
};

extern TShopifyReviewsImportForm* ShopifyReviewsImportForm;
