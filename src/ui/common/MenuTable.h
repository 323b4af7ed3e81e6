#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// One line of a menu's table: an item, a separator (no caption) or a sub-menu (its own entries).
struct MenuEntry {
    const char* name = nullptr; // the object name
    QString caption = {};
    std::function<void(QAction* item)> handler = {}; // on a click, with the item clicked
    QAction** keep = nullptr;                        // the member that keeps the item
    QList<MenuEntry> subMenu = {};
    QMenu** keepMenu = nullptr; // the member that keeps the sub-menu
    QKeySequence shortcut = {};
    // The object names of the grids whose menu shows the item; empty: every grid's.
    QStringList grids = {};

    static MenuEntry separator() { return {}; }
};

// A pop-up menu of owner named name, filled from the table.
QMenu* BuildMenu(QWidget* owner, const char* name, const QList<MenuEntry>& entries);
// Appends the table's entries to menu.
void AddMenuEntries(QMenu* menu, const QList<MenuEntry>& entries);
// Shows the items of menu (and of its sub-menus) that the grid named gridName has, hides the others.
void ShowMenuItemsFor(QMenu* menu, const QString& gridName);
