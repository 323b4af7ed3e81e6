#include "ui/tools/ReviewImportForm.h"

#include "base/DefaultTables.h"
#include "tools/ReviewCountryItems.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/NotAvailableNotice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

ReviewImportForm::ReviewImportForm(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setMinimumSize(585, 500);

    // The country table is filled by the main window's start-up, which runs before this window exists.
    CountriesCBX = FormBuilder::comboBox(this, "CountriesCBX", reviewCountryItems(countryCodes), 0);
    CountriesCBX->setMaxVisibleItems(10);

    QVBoxLayout* column = addNotAvailableNotice(this);
    auto* row = new QHBoxLayout;
    FormBuilder::addLabelled(row, this, QStringLiteral("Reviewer country:"), CountriesCBX);
    row->addStretch();
    column->insertLayout(0, row);
}
