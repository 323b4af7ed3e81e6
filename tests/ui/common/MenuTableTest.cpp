// Menus built from tables: items, separators, sub-menus, handlers, shortcuts and the grids an item
// is meant for.
#include "ui/common/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A menu's tree as "name:caption" lines, "-" for a separator, sub-menus indented.
QStringList tree(const QMenu* menu, const QString& indent = {})
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + QStringLiteral("-");
            continue;
        }
        // A sub-menu entry is named by its QMenu's object name, not by the action that opens it,
        // which is why MoreMenu is read back from the kept menu below.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        out << indent + name + QLatin1Char(':') + a->text();
        // The recursion adds two spaces per level, so a sub-menu's items and separators are listed
        // right after its own line, in order.
        if (a->menu())
            out << tree(a->menu(), indent + QStringLiteral("  "));
    }
    return out;
}

TEST(MenuTable, BuildsTheTableInOrderAndKeepsWhatItNames)
{
    QWidget owner;
    QAction* open = nullptr;
    QMenu* more = nullptr;
    QStringList clicked;
    const auto record = [&clicked](QAction* item) { clicked << item->objectName(); };
    // The whole menu comes from one initializer list. An entry with subMenu becomes a nested
    // QMenu, keep and keepMenu receive the built action and menu, and an entry with no name still
    // becomes an item, with an empty object name.
    QMenu* menu =
        BuildMenu(&owner, "FileMenu",
                  {
                      {.name = "OpenMI", .caption = QStringLiteral("Open"), .handler = record, .keep = &open},
                      MenuEntry::separator(),
                      {.name = "MoreMenu",
                       .caption = QStringLiteral("More"),
                       .subMenu = {{.name = "CopyMI", .caption = QStringLiteral("Copy"), .handler = record},
                                   MenuEntry::separator(),
                                   {.name = "CutMI",
                                    .caption = QStringLiteral("Cut"),
                                    .shortcut = QKeySequence(QStringLiteral("Ctrl+X"))}},
                       .keepMenu = &more},
                      {.caption = QStringLiteral("Unnamed")},
                  });
    // The owner widget becomes the menu's parent, so Qt deletes the menu along with owner at the
    // end of the test.
    EXPECT_EQ(menu->parent(), &owner);
    EXPECT_EQ(menu->objectName(), QStringLiteral("FileMenu"));
    EXPECT_EQ(tree(menu), (QStringList{QStringLiteral("OpenMI:Open"), QStringLiteral("-"),
                                       QStringLiteral("MoreMenu:More"), QStringLiteral("  CopyMI:Copy"),
                                       QStringLiteral("  -"), QStringLiteral("  CutMI:Cut"),
                                       QStringLiteral(":Unnamed")}));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->objectName(), QStringLiteral("OpenMI"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->objectName(), QStringLiteral("MoreMenu"));
    // findChild searches beneath the kept sub-menu, so the nested items are parented under the
    // menu that lists them.
    QAction* cut = more->findChild<QAction*>(QStringLiteral("CutMI"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));

    // Each handler gets the item that was clicked; an item without one does nothing.
    open->trigger();
    more->findChild<QAction*>(QStringLiteral("CopyMI"))->trigger();
    // CutMI has a shortcut but no handler, so triggering it must leave clicked at the two names
    // recorded before.
    cut->trigger();
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("OpenMI"), QStringLiteral("CopyMI")}));
}

TEST(MenuTable, ShowsOnlyTheItemsMeantForTheGrid)
{
    QWidget owner;
    QMenu* menu = BuildMenu(
        &owner, "GridMenu",
        {
            {.name = "AllMI", .caption = QStringLiteral("All")},
            {.name = "ProductMI",
             .caption = QStringLiteral("Products"),
             .grids = {QStringLiteral("DataGrid"), QStringLiteral("KSGrid")}},
            {.name = "FavsMI", .caption = QStringLiteral("Favorites"), .grids = {QStringLiteral("FavsGrid")}},
            {.name = "FavsMenu",
             .caption = QStringLiteral("More"),
             .subMenu = {{.name = "InnerMI", .caption = QStringLiteral("Inner")}},
             .grids = {QStringLiteral("FavsGrid")}},
        });
    // Lists the object names of the visible top-level entries, reading a sub-menu entry's name
    // from its menu, as tree does.
    const auto shown = [menu] {
        QStringList names;
        for (const QAction* a : menu->actions())
            if (a->isVisible())
                names << (a->menu() ? a->menu()->objectName() : a->objectName());
        return names;
    };
    // An entry with no grids list shows for every grid. An entry with a list shows only for the
    // grids it names, including the sub-menu FavsMenu.
    const struct {
        const char* grid;
        QStringList shown;
    } cases[] = {
        {"DataGrid", {QStringLiteral("AllMI"), QStringLiteral("ProductMI")}},
        {"FavsGrid", {QStringLiteral("AllMI"), QStringLiteral("FavsMI"), QStringLiteral("FavsMenu")}},
        {"KSGrid", {QStringLiteral("AllMI"), QStringLiteral("ProductMI")}},
    };
    // Every case calls ShowMenuItemsFor again on the same menu, so items hidden for one grid must
    // show again for the next. For example, ProductMI is hidden for FavsGrid and then shown again
    // for KSGrid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        ShowMenuItemsFor(menu, QString::fromLatin1(c.grid));
        EXPECT_EQ(shown(), c.shown);
    }
}

} // namespace
