/*
 * Builds Qt menus from MenuEntry tables, recursing into sub-menus and writing each created object
 * through its keep pointer. An entry's grid list is stored as a property on its action, which
 * ShowMenuItemsFor later reads to show or hide the item for one grid name.
 */
#include "ui/common/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace {
const char* const kGrids = "grids";

void keepGrids(QAction* action, const QStringList& grids)
{
    // Only a non-empty list is stored, so a missing property means every grid.
    if (!grids.isEmpty())
        action->setProperty(kGrids, grids);
}
} // namespace

QMenu* BuildMenu(QWidget* owner, const char* name, const QList<MenuEntry>& entries)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    AddMenuEntries(menu, entries);
    return menu;
}

void AddMenuEntries(QMenu* menu, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& e : entries) {
        if (e.caption.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        // A keepMenu alone is enough to make a sub-menu, so an empty one can still be created and
        // kept.
        if (!e.subMenu.isEmpty() || e.keepMenu) {
            QMenu* sub = menu->addMenu(e.caption);
            if (e.name)
                sub->setObjectName(QString::fromLatin1(e.name));
            AddMenuEntries(sub, e.subMenu);
            keepGrids(sub->menuAction(), e.grids);
            if (e.keepMenu)
                *e.keepMenu = sub;
            continue;
        }
        QAction* item = menu->addAction(e.caption);
        if (e.name)
            item->setObjectName(QString::fromLatin1(e.name));
        if (!e.shortcut.isEmpty())
            item->setShortcut(e.shortcut);
        keepGrids(item, e.grids);
        if (e.handler) {
            // The item is the connection's context, so the connection ends with the item; the
            // handler is copied into the lambda.
            QObject::connect(item, &QAction::triggered, item, [item, handler = e.handler] { handler(item); });
        }
        if (e.keep)
            *e.keep = item;
    }
}

void ShowMenuItemsFor(QMenu* menu, const QString& gridName)
{
    for (QAction* a : menu->actions()) {
        const QVariant grids = a->property(kGrids);
        // No property means always shown; with grids {"A", "B"} and gridName "C" the item is
        // hidden.
        a->setVisible(!grids.isValid() || grids.toStringList().contains(gridName));
        if (QMenu* sub = a->menu())
            ShowMenuItemsFor(sub, gridName);
    }
}
