/*
 * Defines the global main-window pointer and builds the window itself. The central widget is a tab
 * widget with five pages, and the Product Search page holds a second tab widget with three pages
 * of its own.
 */
#include "app/MainFrm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;

// The layout is built here, so every tab member is set once construction returns.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pelorin - v") + SOFTVERSION);
    setMinimumSize(800, 630);
    resize(800, 630);
    buildLayout();
}

// The global is cleared only when it points at this instance, so deleting any other TMainForm
// leaves it alone.
TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildLayout()
{
    MainTabControl = new QTabWidget(this);
    MainTabControl->setObjectName(QStringLiteral("MainTabControl"));
    // Creates a page owned by the tab widget, stores it in the member passed by reference, names
    // it and appends it; a page's position is its call order, not the number in its member name.
    auto addTab = [this](QWidget*& tab, const char* name, const QString& caption) {
        tab = new QWidget(MainTabControl);
        tab->setObjectName(QString::fromLatin1(name));
        MainTabControl->addTab(tab, caption);
    };
    addTab(WelcomeTabItem, "WelcomeTabItem", QStringLiteral("Welcome News"));
    addTab(TabItem1, "TabItem1", QStringLiteral("Keyword Generator"));
    addTab(TabItem2, "TabItem2", QStringLiteral("Best Sellers"));
    addTab(TabItem4, "TabItem4", QStringLiteral("Product Search"));
    addTab(TabItem3, "TabItem3", QStringLiteral("Favorites"));

    KeywordSearchTab = new QTabWidget(TabItem4);
    KeywordSearchTab->setObjectName(QStringLiteral("KeywordSearchTab"));
    // These sub-pages get no object names.
    for (const char* sub : {"AliExpress", "Bing", "Manual Input"})
        KeywordSearchTab->addTab(new QWidget(KeywordSearchTab), QString::fromLatin1(sub));
    // Zero margins let the nested tab widget fill the Product Search page.
    auto* searchLayout = new QVBoxLayout(TabItem4);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(KeywordSearchTab);

    setCentralWidget(MainTabControl);
}
