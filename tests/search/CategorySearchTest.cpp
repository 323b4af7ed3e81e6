/*
 * Checks the category search over the default list. A kept line is either a match, rewritten with
 * its name in <b> tags, or its top-level parent, unchanged and given once before its first matched
 * child. The parameterised test runs each SearchCase phrase through CategorySearchPhrase and
 * SearchCategoryLines and compares the result in short form. It then checks every kept line
 * against the list line it came from. Two plain tests cover phrase normalising and
 * FindCategoryLines, which returns the lines together with a warning or info text.
 */
#include "search/CategorySearch.h"

#include "search/CategoryList.h"

#include "support/CategoryFixtures.h"

#include <gtest/gtest.h>

namespace {
// A kept line in short form: its TABs, then "*" + name for a match or the plain name.
QString shortForm(const QString& line)
{
    // For example, "\t<b>Dresses</b><Z>…</Z>" gives "\t*Dresses", because the name is read by
    // CategoryNameOf from the text after the TABs.
    int depth = 0;
    while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
        ++depth;
    const QString rest = line.mid(depth);
    return QString(depth, QLatin1Char('\t')) +
           (rest.startsWith(QStringLiteral("<b>")) ? QStringLiteral("*") : QString()) + CategoryNameOf(rest);
}

// expected lists the kept lines in short form and in order; an empty list means nothing is kept.
struct SearchCase {
    const char* phrase;
    QStringList expected;
};

// Converts UTF-8 literals, so that names with non-ASCII characters compare equal to the list's
// QStrings.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Matching is a case-blind substring test on names, so "all" finds "Wallets" and "Wall
// Treatments". A matched top-level line such as "*Tools" stands without a parent, and its matched
// children follow it directly.
const SearchCase kCases[] = {
    {"dress",
     L({"Women's Clothing", "\t*Dresses", "Weddings & Events", "\t*Wedding Dresses", "\t*Evening Dresses",
        "\t*Prom Dresses", "\t*Wedding Party Dress", "\t*Celebrity-Inspired Dresses", "\t*Cocktail Dresses",
        "\t*Homecoming Dresses", "\t*Bridesmaid Dresses", "\t*Mother of the Bride Dresses",
        "\t*Quinceanera Dresses", "\t*Dresses under $80"})},
    {"  DRESS\t",
     L({"Women's Clothing", "\t*Dresses", "Weddings & Events", "\t*Wedding Dresses", "\t*Evening Dresses",
        "\t*Prom Dresses", "\t*Wedding Party Dress", "\t*Celebrity-Inspired Dresses", "\t*Cocktail Dresses",
        "\t*Homecoming Dresses", "\t*Bridesmaid Dresses", "\t*Mother of the Bride Dresses",
        "\t*Quinceanera Dresses", "\t*Dresses under $80"})},
    {"tools",
     L({"Beauty & Health", "\t*Nails Art & Tools", "\t*Tools & Accessories", "\t*Skin Care Tools",
        "Automobiles & Motorcycles", "\t*Car Repair Tools", "*Tools", "\t*Machine Tools & Accessories",
        "\t*Hand Tools", "\t*Power Tools", "\t*Garden Tools", "\t*Abrasive Tools", "\t*Construction Tools",
        "\t*Lifting Tools & Accessories", "Hair Extensions & Wigs", "\t*Tools & Accessories"})},
    // "All" itself never matches.
    {"all",
     L({"Luggage & Bags", "\t*Wallets", "Home Improvement", "\t*Painting Supplies & Wall Treatments"})},
    // One substring: the words together, in that order.
    {"tops & tees", L({"Women's Clothing", "\t*Tops & Tees", "Men's Clothing", "\t*Tops & Tees"})},
    {"clothing", L({"*Women's Clothing", "*Men's Clothing", "Mother & Kids", "\t*Girls' Baby Clothing",
                    "\t*Boys' Baby Clothing", "\t*Girls' Clothing", "\t*Boys' Clothing",
                    "Sports & Entertainment", "\t*Sports Clothing"})},
    {"tees dresses", {}},
    {"200003482", {}}, // ids are not searched
    {"category", {}},  // nor addresses
    {"   ", {}},
};

class CategorySearchTest : public ::testing::TestWithParam<SearchCase> {
protected:
    CategoryEnvironment env;
};
} // namespace

TEST_P(CategorySearchTest, KeepsMatchesInBoldWithTheirAncestors)
{
    const SearchCase& c = GetParam();
    const QStringList lines = DefaultCategoryLines();
    // The phrase is normalised before the search, which is why "  DRESS\t" gives the same lines as
    // "dress".
    const QStringList kept = SearchCategoryLines(lines, CategorySearchPhrase(QString::fromUtf8(c.phrase)));
    QStringList got;
    for (const QString& line : kept)
        got << shortForm(line);
    EXPECT_EQ(got, c.expected);

    // A match keeps the line's id and address; an ancestor is the list's line unchanged.
    for (const QString& line : kept) {
        SCOPED_TRACE(line.toStdString());
        if (line.contains(QStringLiteral("<b>"))) {
            // A bold line is matched to its original by address, because its name is wrapped in
            // <b> tags. The rebuilt line must then equal the original's name, id and address at
            // the same TAB depth.
            const auto original = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
                return CategoryAddressOf(l) == CategoryAddressOf(line);
            });
            ASSERT_NE(original, lines.end());
            // Counting every TAB gives the depth only because names and addresses hold no TAB, as
            // the list test's shape check requires.
            const int depth = int(line.count(QLatin1Char('\t')));
            EXPECT_EQ(line, QString(depth, QLatin1Char('\t')) + QStringLiteral("<b>") +
                                CategoryNameOf(*original) + QStringLiteral("</b><Z>") +
                                CategoryIdOf(*original) + QStringLiteral("</Z><Z>") +
                                CategoryAddressOf(*original) + QStringLiteral("</Z>"));
        } else {
            EXPECT_TRUE(lines.contains(line));
        }
    }
}

// Runs the parameterised test once for each entry of kCases.
INSTANTIATE_TEST_SUITE_P(Phrases, CategorySearchTest, ::testing::ValuesIn(kCases));

TEST(CategorySearchPhrase, TrimsAndLowerCases)
{
    // Carriage return and newline are trimmed like spaces, and a phrase made only of blanks
    // becomes an empty string.
    EXPECT_EQ(CategorySearchPhrase(QStringLiteral("  Home DECOR \r\n")), QStringLiteral("home decor"));
    EXPECT_EQ(CategorySearchPhrase(QStringLiteral(" \t ")), QString());
}

// The search button's outcome is handed back: the window shows the box, the search shows none.
TEST(FindCategoryLines, HandsBackWhatToShowWithoutABox)
{
    CategoryEnvironment env;
    struct Case {
        const char* typed;
        int lines;
        const char* warning;
        const char* info;
    };
    // A blank entry gives the warning and no lines. A phrase with no match gives the info text
    // with the phrase lower-cased ("xyzzy q"). "Tops & Tees" gives 4 lines: two parents, each
    // followed by its match.
    const Case cases[] = {
        {" \t", 0, "Enter a keyword search phrase", ""},
        {"XyZZy Q", 0, "", "No categories were found containing the keyword(s): xyzzy q"},
        {"Tops & Tees", 4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CategoryFindResult found =
            FindCategoryLines(DefaultCategoryLines(), QString::fromUtf8(c.typed));
        EXPECT_EQ(found.lines.size(), c.lines);
        EXPECT_EQ(found.warning, QString::fromUtf8(c.warning));
        EXPECT_EQ(found.info, QString::fromUtf8(c.info));
    }
}
