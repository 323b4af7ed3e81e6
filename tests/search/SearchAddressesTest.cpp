/*
 * Checks the keyword and best-seller address builders against exact expected strings. The fixture
 * points the desktop host at a local base before each test and restores the defaults afterwards,
 * so each expected address is that base plus a path and query. Keyword cases are collected as data
 * and run in one loop, with SCOPED_TRACE labels that name the failing case. Further tests cover
 * the ship-from index mapping, reading a category tree line into an id and a name, and best-seller
 * addresses.
 */
#include "search/SearchAddresses.h"

#include "platform/core/Hosts.h"
#include "search/CategoryList.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {
// Desktop base installed by the fixture; expected strings hold only what follows it.
const char kBase[] = "http://127.0.0.1:9";

class SearchAddressesTest : public ::testing::Test {
protected:
    // Set before each test and reset in the destructor, so later tests see the default hosts
    // again.
    SearchAddressesTest() { Hosts::set(Hosts::Desktop, QLatin1String(kBase)); }
    ~SearchAddressesTest() override { Hosts::resetDefaults(); }
};

// One keyword case: a label for the trace, the filters, the page, and the expected suffix.
struct KeywordCase {
    const char* label;
    KeywordSearchFilters filters;
    int page;
    const char* expected; // after the desktop base
};

// Only the phrase is set, read as UTF-8 so non-ASCII text survives. With the default sort the
// expected query carries sortType=total_tranpro_desc, while sortIndex 0 omits sortType.
KeywordSearchFilters filters(const char* phrase)
{
    KeywordSearchFilters f;
    f.phrase = QString::fromUtf8(phrase);
    return f;
}

std::vector<KeywordCase> keywordCases()
{
    std::vector<KeywordCase> cases;
    {
        // Shows the expected parameter order: SearchText, sortType, selectedSwitches, shpf_co, pr,
        // then page. Index 1 gives CN, and the prices 2 and 10 give pr=2-10.
        KeywordSearchFilters f = filters("phone case");
        f.freeShipping = true;
        f.shipFromIndex = 1;
        f.minPrice = QStringLiteral("2");
        f.maxPrice = QStringLiteral("10");
        cases.push_back({"every usual filter", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=phone+case&sortType=total_tranpro_desc"
                         "&selectedSwitches=filterCode%3Afreeshipping&shpf_co=CN&pr=2-10&page=1"});
    }
    {
        // Outer spaces are trimmed, and the inner space becomes '+'.
        KeywordSearchFilters f = filters("  phone case ");
        f.sortIndex = 0;
        cases.push_back(
            {"best match, trimmed phrase", f, 2, "/w/wholesale-.html?g=y&SearchText=phone+case&page=2"});
    }
    {
        KeywordSearchFilters f = filters("a");
        f.sortIndex = 2;
        // A minimum of "0" is still written (pr=0-5), not treated as absent.
        f.minPrice = QStringLiteral("0");
        f.maxPrice = QStringLiteral("5");
        cases.push_back({"price ascending, min 0", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=price_asc&pr=0-5&page=1"});
    }
    {
        KeywordSearchFilters f = filters("a");
        f.sortIndex = 3;
        // Spaces around the maximum are trimmed, and with no minimum the range keeps its dash:
        // pr=-50.
        f.maxPrice = QStringLiteral(" 50 ");
        cases.push_back({"price descending, only a maximum", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=price_desc&pr=-50&page=1"});
    }
    {
        KeywordSearchFilters f = filters("a");
        // With only a minimum there is no dash: pr=3.5.
        f.minPrice = QStringLiteral("3.5");
        cases.push_back({"only a minimum", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=total_tranpro_desc&pr=3.5&page=1"});
    }
    {
        KeywordSearchFilters f = filters("a");
        // Two switches are joined by an encoded comma (%2C), with each colon encoded as %3A.
        f.withDiscount = true;
        f.freeShipping = true;
        cases.push_back({"discount and free shipping", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=total_tranpro_desc"
                         "&selectedSwitches=filterCode%3Abigsale%2CfilterCode%3Afreeshipping&page=1"});
    }
    {
        KeywordSearchFilters f = filters("a");
        f.withDiscount = true;
        f.choiceDelivery = true;
        f.freeShipping = true;
        // Index 3 gives TR, after the switches and before page.
        f.shipFromIndex = 3;
        cases.push_back({"all switches, Turkey", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=total_tranpro_desc&selectedSwitches="
                         "filterCode%3Abigsale%2CfilterCode%3Achoice_atm%2CfilterCode%3Afreeshipping"
                         "&shpf_co=TR&page=1"});
    }
    {
        KeywordSearchFilters f = filters("hoodie");
        // CatId comes right after SearchText and before sortType.
        f.categoryId = QStringLiteral("100003141");
        f.shipFromIndex = 2;
        cases.push_back(
            {"category and United States", f, 3,
             "/w/wholesale-.html?g=y&SearchText=hoodie&CatId=100003141&sortType=total_tranpro_desc"
             "&shpf_co=US&page=3"});
    }
    {
        KeywordSearchFilters f = filters("a");
        // The placeholder id adds no CatId at all.
        f.categoryId = QLatin1String(kPlaceholderCategoryId);
        cases.push_back({"a category without a known id filters nothing", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=a&sortType=total_tranpro_desc&page=1"});
    }
    {
        // Outside text cannot add parameters or cut the address.
        KeywordSearchFilters f = filters("case&page=9 #1/2 100%");
        f.sortIndex = 0;
        // Each &, =, #, / and % is percent-encoded, in the price as well as the phrase, so no new
        // parameter or fragment appears.
        f.minPrice = QStringLiteral("1&x=y");
        cases.push_back(
            {"outside text percent-encoded", f, 1,
             "/w/wholesale-.html?g=y&SearchText=case%26page%3D9+%231%2F2+100%25&pr=1%26x%3Dy&page=1"});
    }
    {
        // Each é is sent as its UTF-8 bytes, %C3%A9.
        KeywordSearchFilters f = filters("coque téléphone");
        f.sortIndex = 0;
        cases.push_back({"non-ASCII as UTF-8", f, 1,
                         "/w/wholesale-.html?g=y&SearchText=coque+t%C3%A9l%C3%A9phone&page=1"});
    }
    return cases;
}

TEST_F(SearchAddressesTest, KeywordSearchAddresses)
{
    for (const KeywordCase& c : keywordCases()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(KeywordSearchAddress(c.filters, c.page),
                  QLatin1String(kBase) + QString::fromUtf8(c.expected));
    }
}

TEST_F(SearchAddressesTest, ShipFromChoices)
{
    // Index 4 lies past the named entries and, like -1 below, falls back to All with no query
    // part.
    const char* names[] = {"All", "China", "United States", "Turkey", "All"};
    const char* parts[] = {"", "&shpf_co=CN", "&shpf_co=US", "&shpf_co=TR", ""};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ShipFromName(i), QLatin1String(names[i]));
        EXPECT_EQ(ShipFromPart(i), QLatin1String(parts[i]));
    }
    EXPECT_EQ(ShipFromName(-1), QStringLiteral("All"));
}

// A tree line holds a name, then two <Z> fields: an id and an address. The cases expect bold tags
// and outer whitespace to be dropped from the name. They also expect the path segment to match
// case-insensitively (CATEGORY) and any host to be accepted. When the address has no category
// segment, the id is expected to be empty even though the first field holds 5.
TEST_F(SearchAddressesTest, BestSellerCategoryFromTreeLines)
{
    struct Case {
        const char* line;
        const char* id;
        const char* name;
    } cases[] = {
        {"Blouses & "
         "Shirts<Z>200001648</Z><Z>https://www.aliexpress.com/category/200001648/blouses-shirts.html</Z>",
         "200001648", "Blouses & Shirts"},
        // A line of the tree's search: the name is marked bold.
        {"<b>Hoodies & Sweatshirts</b><Z>100003141</Z><Z>https://www.aliexpress.com/CATEGORY/100003141/"
         "hoodies-sweatshirts.html</Z>",
         "100003141", "Hoodies & Sweatshirts"},
        {"  Shoes<Z>322</Z><Z>http://127.0.0.1:9/category/322/shoes.html</Z>  ", "322", "Shoes"},
        {"Odd<Z>5</Z><Z>https://www.aliexpress.com/wholesale/odd.html</Z>", "", "Odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const BestSellerCategory got = BestSellerCategoryOf(QString::fromUtf8(c.line));
        EXPECT_EQ(got.id, QLatin1String(c.id));
        EXPECT_EQ(got.name, QString::fromUtf8(c.name));
    }
}

// The expected path writes the name with spaces as '-' and '&' as %26, and puts CatId after
// sortType. Ship-from 0 adds nothing, and the placeholder id drops CatId but keeps the name in the
// path.
TEST_F(SearchAddressesTest, BestSellerAddresses)
{
    struct Case {
        BestSellerCategory category;
        int shipFrom;
        int page;
        const char* expected;
    } cases[] = {
        {{QStringLiteral("200001648"), QStringLiteral("Blouses & Shirts")},
         2,
         2,
         "/w/"
         "wholesale-Blouses-%26-Shirts.html?g=y&sortType=total_tranpro_desc&CatId=200001648&shpf_co=US&page="
         "2"},
        {{QStringLiteral("15"), QStringLiteral("Home & Garden")},
         0,
         1,
         "/w/wholesale-Home-%26-Garden.html?g=y&sortType=total_tranpro_desc&CatId=15&page=1"},
        // A "/" in a name would otherwise start a new path segment.
        {{QStringLiteral("200000343"), QStringLiteral("Tops/Tees")},
         1,
         1,
         "/w/wholesale-Tops%2FTees.html?g=y&sortType=total_tranpro_desc&CatId=200000343&shpf_co=CN&page=1"},
        {{QLatin1String(kPlaceholderCategoryId), QStringLiteral("Stationery Stickers")},
         0,
         1,
         "/w/wholesale-Stationery-Stickers.html?g=y&sortType=total_tranpro_desc&page=1"},
    };
    for (const Case& c : cases) {
        // The cases have no label, so the expected string serves as the trace.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BestSellerAddress(c.category, c.shipFrom, c.page),
                  QLatin1String(kBase) + QLatin1String(c.expected));
    }
}
} // namespace
