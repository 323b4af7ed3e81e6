/*
 * Checks the category list that DefaultCategoryLines builds. The list is an "All" line, then
 * top-level lines, each followed by its sub-category lines indented by one TAB, and every line has
 * the form name<Z>id</Z><Z>address</Z>. The first test walks the list against the kTop table. The
 * second matches each sub-category line, in order, with a row of the category-ids.tsv fixture. The
 * rest check the single-line readers, slug making, the two view addresses built from a line, and
 * that addresses follow the Hosts table.
 */
#include "search/CategoryList.h"

#include "support/CategoryFixtures.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include <gtest/gtest.h>

namespace {
// One expected top-level line: its name, its id as text, and how many sub-category lines follow it
// before the next top-level line.
struct TopCategory {
    const char* name;
    const char* id;
    int subs;
};

// Held in list order, because the first test indexes it by position. Its 28 entries must stay in
// step with the ASSERT_LT(top, 28) and final top == 27 checks there.
const TopCategory kTop[] = {
    {"Women's Clothing", "100003109", 11},
    {"Men's Clothing", "100003070", 11},
    {"Cellphones & Telecommunications", "509", 8},
    {"Computer & Office", "7", 19},
    {"Consumer Electronics", "44", 18},
    {"Jewelry & Accessories", "1509", 8},
    {"Home & Garden", "15", 11},
    {"Luggage & Bags", "1524", 9},
    {"Shoes", "322", 10},
    {"Mother & Kids", "1501", 17},
    {"Sports & Entertainment", "18", 23},
    {"Beauty & Health", "66", 18},
    {"Watches", "1511", 7},
    {"Toys & Hobbies", "26", 22},
    {"Weddings & Events", "100003235", 12},
    {"Novelty & Special Use", "200000875", 5},
    {"Automobiles & Motorcycles", "34", 10},
    {"Lights & Lighting", "39", 17},
    {"Furniture", "1503", 9},
    {"Electronic Components & Supplies", "502", 10},
    {"Office & School Supplies", "21", 16},
    {"Home Appliances", "6", 6},
    {"Home Improvement", "13", 10},
    {"Security & Protection", "30", 17},
    {"Tools", "1420", 17},
    {"Hair Extensions & Wigs", "200002489", 9},
    {"Apparel Accessories", "205776616", 16},
    {"Underwear & Sleepwears", "205779615", 7},
};

// Counts leading TAB characters and stops at the first other character or at the end. An empty
// line gives 0, and "\tDresses<Z>…" gives 1.
int depthOf(const QString& line)
{
    int depth = 0;
    while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
        ++depth;
    return depth;
}

class CategoryListTest : public ::testing::Test {
protected:
    // A member of the fixture, so each test builds a fresh CategoryEnvironment before its body and
    // destroys it afterwards.
    CategoryEnvironment env;
};
} // namespace

TEST_F(CategoryListTest, AllThenTopLevelCategoriesWithTheirSubCategories)
{
    const QStringList lines = DefaultCategoryLines();
    // The 382 lines are 1 "All" line, 28 top-level lines and 353 sub-category lines. The kTop
    // counts add up to 353 (11 + 11 + 8 + … + 7), and so does the row count of the ids fixture.
    ASSERT_EQ(lines.size(), 382);
    EXPECT_EQ(lines.first(), QStringLiteral("All"));

    // After "All", every line must match this pattern: at most one TAB, then a name with no TAB or
    // "<", a numeric id, then the desktop host followed by /category/<digits>/<slug>.html. The
    // slug is runs of lower-case letters and digits joined by single hyphens. The host is escaped
    // so that its dots and slashes match literally.
    const QRegularExpression shape(QStringLiteral("^\\t?[^\\t<]+<Z>\\d+</Z><Z>") +
                                   QRegularExpression::escape(CategoryEnvironment::desktop()) +
                                   QStringLiteral("/category/\\d+/[a-z0-9]+(-[a-z0-9]+)*\\.html</Z>$"));
    // top indexes kTop for the current top-level line and starts at -1 before the first one; subs
    // counts that line's sub-category lines seen so far.
    int top = -1;
    int subs = 0;
    // The loop starts at 1 to skip the "All" line, which has no id or address.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(shape.match(line).hasMatch());
        EXPECT_LE(depthOf(line), 1);
        if (depthOf(line) == 0) {
            // A new top-level line closes the previous one, so the previous count is checked here.
            // The first top-level line has nothing before it, hence the top >= 0 guard.
            if (top >= 0) {
                EXPECT_EQ(subs, kTop[top].subs) << kTop[top].name;
            }
            ++top;
            // This is an ASSERT rather than an EXPECT so that a list with extra top-level lines
            // stops the test before kTop is read past its last entry.
            ASSERT_LT(top, 28);
            EXPECT_EQ(CategoryNameOf(line), QString::fromUtf8(kTop[top].name));
            EXPECT_EQ(CategoryIdOf(line), QLatin1String(kTop[top].id));
            subs = 0;
        } else {
            ++subs;
        }
    }
    // No later top-level line triggers the count check for the last entry, so that check is made
    // here after the loop.
    EXPECT_EQ(top, 27);
    EXPECT_EQ(subs, kTop[27].subs);
}

// Every sub-category line carries the id of the data file, in list order; the five without an id
// carry the placeholder.
TEST_F(CategoryListTest, SubCategoryIdsComeFromTheDataFile)
{
    const QStringList lines = DefaultCategoryLines();
    // Each fixture row is TAB-separated into parent id, parent name, sub-category name and
    // sub-category id. A sub-category without an id leaves the fourth field empty.
    QStringList rows = QString::fromUtf8(readCategoryFixture("category-ids.tsv")).split(QLatin1Char('\n'));
    rows.removeFirst(); // header
    // Drops empty strings, such as the one that splitting leaves after a trailing newline.
    rows.removeAll(QString());
    ASSERT_EQ(rows.size(), 353);

    QString parentLine;
    // row advances only on sub-category lines, so the fixture rows pair one for one with
    // sub-category lines in list order.
    int row = 0;
    QStringList placeholders;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (depthOf(line) == 0) {
            parentLine = line;
            continue;
        }
        const QStringList f = rows.at(row++).split(QLatin1Char('\t'));
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(CategoryIdOf(parentLine), f.at(0));
        EXPECT_EQ(CategoryNameOf(parentLine), f.at(1));
        EXPECT_EQ(CategoryNameOf(line), f.at(2));
        // Each placeholder pair is also collected as "parent / child", so that both the exact set
        // and the order of placeholder entries are checked after the loop.
        if (f.at(3).isEmpty()) {
            EXPECT_TRUE(IsPlaceholderCategoryId(CategoryIdOf(line)));
            placeholders << CategoryNameOf(parentLine) + QStringLiteral(" / ") + CategoryNameOf(line);
        } else {
            EXPECT_EQ(CategoryIdOf(line), f.at(3));
            EXPECT_FALSE(IsPlaceholderCategoryId(CategoryIdOf(line)));
        }
    }
    // Confirms that every fixture row was used, which means the list holds exactly 353
    // sub-category lines.
    EXPECT_EQ(row, 353);
    EXPECT_EQ(placeholders, (QStringList{QStringLiteral("Computer & Office / External Storage"),
                                         QStringLiteral("Beauty & Health / Skin Care Tool"),
                                         QStringLiteral("Beauty & Health / Special Categories"),
                                         QStringLiteral("Office & School Supplies / Stationery Stickers"),
                                         QStringLiteral("Hair Extensions & Wigs / Tools & Accessories")}));
}

TEST_F(CategoryListTest, KnownLinesAndNamesUnderTwoParents)
{
    const QStringList lines = DefaultCategoryLines();
    const QString d = CategoryEnvironment::desktop();
    EXPECT_EQ(lines.at(1), QStringLiteral("Women's Clothing<Z>100003109</Z><Z>") + d +
                               QStringLiteral("/category/100003109/women-clothing.html</Z>"));
    EXPECT_EQ(lines.at(2), QStringLiteral("\tDresses<Z>200003482</Z><Z>") + d +
                               QStringLiteral("/category/200003482/dresses.html</Z>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("\tBlouses & Shirts<Z>200001648</Z><Z>") + d +
                               QStringLiteral("/category/200001648/blouses-shirts.html</Z>")));
    const QStringList ids = {QStringLiteral("5090301"), QStringLiteral("200000773"),
                             QStringLiteral("205780509")};
    const QStringList names = {QStringLiteral("Mobile Phones"), QStringLiteral("Women's Intimates"),
                               QStringLiteral("women's panties")};
    for (int i = 0; i < ids.size(); ++i) {
        // find_if stops at the first line with the name, so the first occurrence is the one whose
        // id is checked. The match is exact and case-sensitive, as the lower-case "women's
        // panties" shows.
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return CategoryNameOf(l) == names.at(i); });
        ASSERT_NE(it, lines.end()) << names.at(i).toStdString();
        EXPECT_EQ(CategoryIdOf(*it), ids.at(i));
    }

    // The same name under two parents carries two ids.
    for (const char* twice : {"Hoodies & Sweatshirts", "Sweaters", "Jackets & Coats", "Tops & Tees"}) {
        // seen holds distinct ids only, so a size of exactly two means the lines bearing this name
        // carry two different ids.
        QSet<QString> seen;
        for (const QString& l : lines)
            if (CategoryNameOf(l) == QLatin1String(twice))
                seen << CategoryIdOf(l);
        EXPECT_EQ(seen.size(), 2) << twice;
    }
}

TEST_F(CategoryListTest, SlugsOfNames)
{
    // The cases cover: apostrophes dropped, runs of spaces and punctuation turned into one hyphen,
    // non-ASCII characters dropped (° and É), leading and trailing separators trimmed, and an
    // empty name giving an empty slug.
    const struct {
        const char* name;
        const char* slug;
    } cases[] = {
        {"Women's Clothing", "women-clothing"},
        {"Kitchen,Dining & Bar", "kitchen-dining-bar"},
        {"360° Video Cameras & Accessories", "360-video-cameras-accessories"},
        {"CafÉ Furniture", "caf-furniture"},
        {"Dresses under $80", "dresses-under-80"},
        {"Girls' Baby Clothing", "girls-baby-clothing"},
        {"VR/AR Devices", "vr-ar-devices"},
        {"Roller Skates, Skateboards & Scooters", "roller-skates-skateboards-scooters"},
        {"  --Odd__Name--  ", "odd-name"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CategorySlug(QString::fromUtf8(c.name)), QLatin1String(c.slug));
    }
}

TEST_F(CategoryListTest, PartsOfALine)
{
    const QString d = CategoryEnvironment::desktop();
    // The expected view addresses below all start with d, whatever host the line itself holds.
    // They are therefore built from the line's id and path, not copied from its address.
    const QString dresses =
        QStringLiteral("Dresses<Z>200003482</Z><Z>https://www.aliexpress.com/category/200003482/"
                       "dresses.html</Z>");
    // This line has a capital "Category" in its path plus a query and a fragment. The expected
    // page address uses lower-case /category/ and none of the original query or fragment.
    const QString bold =
        QStringLiteral("<b>Dresses</b><Z>200003482</Z><Z>https://www.aliexpress.com/Category/"
                       "200003482/dresses.html?spm=1#x</Z>");
    // The id "12 3" and the slug "a b&c" carry a space and an "&". In the built addresses they
    // become 12%203 and a%20b%26c.
    const QString outside = QStringLiteral("Odd<Z>12 3</Z><Z>https://x.test/category/12 3/a b&c.html</Z>");
    // visible keeps the leading TABs but not the bold tags. bestSellers and page are empty when
    // there is nothing to open, as for "All" or "ALL", which also have no id.
    const struct {
        QString line;
        QString id, name, visible;
        bool bold;
        QString bestSellers, page;
    } cases[] = {
        {dresses, QStringLiteral("200003482"), QStringLiteral("Dresses"), QStringLiteral("Dresses"), false,
         d + QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=200003482"),
         d + QStringLiteral("/category/200003482/dresses.html?site=glo&SortType=total_tranpro_desc")},
        {QLatin1Char('\t') + dresses, QStringLiteral("200003482"), QStringLiteral("Dresses"),
         QStringLiteral("\tDresses"), false,
         d + QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=200003482"),
         d + QStringLiteral("/category/200003482/dresses.html?site=glo&SortType=total_tranpro_desc")},
        // The search's bold line: the id comes from the address; the first ">" is the bold mark's.
        {bold, QStringLiteral("Dresses"), QStringLiteral("Dresses"), QStringLiteral("Dresses"), true,
         d + QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=200003482"),
         d + QStringLiteral("/category/200003482/dresses.html?site=glo&SortType=total_tranpro_desc")},
        {QStringLiteral("All"), QString(), QStringLiteral("All"), QStringLiteral("All"), false, QString(),
         QString()},
        {QStringLiteral("ALL"), QString(), QStringLiteral("ALL"), QStringLiteral("ALL"), false, QString(),
         QString()},
        // Outside text in an address is percent-encoded.
        {outside, QStringLiteral("12 3"), QStringLiteral("Odd"), QStringLiteral("Odd"), false,
         d + QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=12%203"),
         d + QStringLiteral("/category/12%203/a%20b%26c.html?site=glo&SortType=total_tranpro_desc")},
        // No "/category/" path: nothing to open.
        {QStringLiteral("X<Z>5</Z><Z>https://x.test/p/5.html</Z>"), QStringLiteral("5"), QStringLiteral("X"),
         QStringLiteral("X"), false, QString(), QString()},
    };
    // Every case goes through all six readers, so each row fixes the whole split of one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(CategoryIdOf(c.line), c.id);
        EXPECT_EQ(CategoryNameOf(c.line), c.name);
        EXPECT_EQ(CategoryVisibleText(c.line), c.visible);
        EXPECT_EQ(CategoryTextIsBold(c.line), c.bold);
        EXPECT_EQ(BestSellerViewAddress(c.line), c.bestSellers);
        EXPECT_EQ(CategoryPageViewAddress(c.line), c.page);
    }
}

TEST_F(CategoryListTest, AddressesFollowTheHostsTable)
{
    // The value set here ends with "/". The address that follows has only one slash before
    // "category", and it uses this host in place of the desktop default.
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4567/"));
    EXPECT_EQ(CategoryAddressOf(DefaultCategoryLines().at(2)),
              QStringLiteral("http://127.0.0.1:4567/category/200003482/dresses.html"));
}
