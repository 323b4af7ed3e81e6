#pragma once

#include <QDialog>

class QComboBox;

// What the two review-import builders (Shopify, WooCommerce) share: they differ in the file they write.
class ReviewImportForm : public QDialog {
    Q_OBJECT
public:
    QComboBox* CountriesCBX = nullptr; // reviewer country: "All Countries" and the country table

protected:
    ReviewImportForm(const QString& objectName, const QString& title, QWidget* parent);
};
