#pragma once

#include <QString>
#include <QStringList>

// The marketplace's product categories as the program carries them, and the category line that
// both category trees, the picker and the engines read.
//
// A category line: one TAB per level below the top, the display name, "<Z>" + id + "</Z>" and
// "<Z>" + page address + "</Z>". The trees hide whatever stands between "<Z>" and "</Z>" and show
// text between "<b>" and "</b>" in bold (the category search marks its matches so).

// The id given to the few sub-categories whose marketplace id is not known. "0" is no category
// of the marketplace, so a run over such a line falls back to no category filter instead of a
// wrong one.
inline constexpr char kPlaceholderCategoryId[] = "0";
bool IsPlaceholderCategoryId(const QString& id);

// The category list the main window keeps: "All", then the 28 top-level categories, each followed
// by its sub-categories (381 category lines). Page addresses use the desktop host of the Hosts
// table at the time of the call.
QStringList DefaultCategoryLines();

// The name slug of a page address: lower case, every "'s" removed, every run of characters other
// than a-z and 0-9 replaced by one "-", no "-" at either end ("Kitchen,Dining & Bar" ->
// "kitchen-dining-bar").
QString CategorySlug(const QString& name);
// The desktop site's address of a category page: host + "/category/" + id + "/" + slug + ".html".
QString CategoryPageAddress(const QString& id, const QString& name);
// One category line.
QString MakeCategoryLine(int depth, const QString& name, const QString& id, const QString& address);

// The text between the line's first ">" and the next "<" (the id of a category line); "" when the
// line has no ">" (as "All" or "ALL").
QString CategoryIdOf(const QString& line);
// The text before the first "<Z>", trimmed, without "<b>"/"</b>"; the whole trimmed line when it
// has no hidden part.
QString CategoryNameOf(const QString& line);
// The text between the line's second "<Z>" and the following "<" (the page address); "" when the
// line has no second hidden part.
QString CategoryAddressOf(const QString& line);
// What a tree shows of a line: the hidden parts and the bold marks removed.
QString CategoryVisibleText(const QString& line);
// True when some of the shown text is marked bold.
bool CategoryTextIsBold(const QString& line);

// "View category" of the Best Sellers tree: the best sellers of the category, sorted by orders,
// on the desktop host: "/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=" + id, with
// the id taken from the "/category/<id>/" path of the line's address. "" when the line has none.
QString BestSellerViewAddress(const QString& line);
// "View category" of the picker: the category's page on the desktop host, its path taken from the
// line's address ("/category/<id>/<slug>.html"), with "?site=glo&SortType=total_tranpro_desc".
// "" when the line has no such address (as "All").
QString CategoryPageViewAddress(const QString& line);
