#pragma once

#include "app/Globals.h"

#include <QMainWindow>

class QTabWidget;
class QWidget;

// The main window: the hub that holds the tabs, the result grids and the start controls.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QTabWidget* MainTabControl = nullptr;
    QWidget* WelcomeTabItem = nullptr;
    QWidget* TabItem1 = nullptr; // Keyword Generator
    QWidget* TabItem2 = nullptr; // Best Sellers
    QWidget* TabItem4 = nullptr; // Product Search
    QWidget* TabItem3 = nullptr; // Favorites
    QTabWidget* KeywordSearchTab = nullptr;

private:
    void buildLayout();
};

extern TMainForm* MainForm;
