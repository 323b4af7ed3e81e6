#include "ui/tools/ReviewAnalyzerFrm.h"

#include "ui/common/FormBuilder.h"
#include "ui/common/NotAvailableNotice.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReviewAnalyzerForm* ReviewAnalyzerForm = nullptr;

TReviewAnalyzerForm::TReviewAnalyzerForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReviewAnalyzerForm"));
    setWindowTitle(QStringLiteral("Analyze Reviews / Estimate Sales"));
    resize(900, 600);
    setMinimumSize(800, 600);

    UrlEdit = FormBuilder::edit(this, "UrlEdit");
    GoBtn = FormBuilder::button(this, "GoBtn", QStringLiteral("Go"));
    PriceEdit = FormBuilder::edit(this, "PriceEdit");
    ReviewsEdit = FormBuilder::edit(this, "ReviewsEdit");
    OrdersEdit = FormBuilder::edit(this, "OrdersEdit");

    QVBoxLayout* column = addNotAvailableNotice(this);
    auto* link = new QHBoxLayout;
    FormBuilder::addLabelled(link, this, QStringLiteral("AliExpress product link:"), UrlEdit);
    link->addWidget(GoBtn);
    auto* figures = new QHBoxLayout;
    FormBuilder::addLabelled(figures, this, QStringLiteral("Product price:"), PriceEdit);
    FormBuilder::addLabelled(figures, this, QStringLiteral("Total reviews:"), ReviewsEdit);
    FormBuilder::addLabelled(figures, this, QStringLiteral("Total orders:"), OrdersEdit);
    column->insertLayout(0, link);
    column->insertLayout(1, figures);
}
