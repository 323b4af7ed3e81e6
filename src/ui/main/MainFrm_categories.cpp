// The category list the main window holds, the Best Sellers category tree and the category boxes.
#include "ui/main/MainFrm.h"

#include "platform/gui/BusyIndicator.h"
#include "search/CategoryList.h"
#include "ui/search/BestSellersCategoryPanel.h"
#include "ui/search/CatFrm.h"
#include "ui/search/CategoryBoxOpener.h"
#include "ui/search/MyDownloadFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

void TMainForm::buildCategoryControls()
{
    // A click on a category box opens the category picker for its tab.
    connect(DownloadCategoriesBtn, &QPushButton::clicked, this, &TMainForm::DownloadCategoriesBtnClick);
}

QStringList TMainForm::CategoryLines() const
{
    return CatsMemo->toPlainText().split(QLatin1Char('\n'));
}

void TMainForm::LoadCategoryTree()
{
    // The list's addresses name the marketplace host in use, so it is filled once the hosts are read.
    if (CatsMemo->toPlainText().isEmpty())
        CatsMemo->setPlainText(DefaultCategoryLines().join(QLatin1Char('\n')));
    QStringList lines = CategoryLines();
    if (!lines.isEmpty())
        lines.removeFirst(); // "All" is no category of the tree
    TabItem2->BSCategoryPanel->BSLoadCatTree(lines);
}

void TMainForm::DownloadCategoriesBtnClick()
{
    if (MyDownloadForm)
        MyDownloadForm->exec();
}
