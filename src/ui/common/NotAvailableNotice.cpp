/*
 * Fills a window with a centred, word-wrapped notice saying that its tool is not available.
 */
#include "ui/common/NotAvailableNotice.h"

#include <QLabel>
#include <QVBoxLayout>

QString notAvailableText()
{
    return QStringLiteral("This tool is not available in this version yet.");
}

QVBoxLayout* addNotAvailableNotice(QWidget* window)
{
    auto* column = new QVBoxLayout(window);
    auto* notice = new QLabel(notAvailableText(), window);
    notice->setObjectName(QStringLiteral("NotAvailableLabel"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    // The stretches above and below keep the notice in the vertical middle.
    column->addStretch();
    column->addWidget(notice);
    column->addStretch();
    return column;
}
