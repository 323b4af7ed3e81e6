/*
 * Checks that KnownLinks gathers the item links of a grid's rows and matches links regardless of
 * scheme, letter case and surrounding blanks. A search row is known by the item link built from
 * its product id and a page row by its own link, while blank rows add nothing; links added later
 * match the same way.
 */
#include "search/KnownLinks.h"
#include "support/TestText.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"

#include <gtest/gtest.h>

namespace {
} // namespace

TEST(KnownLinks, RowsOfTheGridAndLinksAddedCompareWithoutSchemeAndCase)
{
    FillDefaultTables();
    GridModel grid;
    grid.setName(u("KSGrid"));
    DoSetGrid(grid, GridLayoutItems(u("KSGrid")));
    EXPECT_EQ(KnownLinks::fromGrid(grid).size(), 0); // the blank row holds no link

    SearchRowValues item;
    item.productId = u("11");
    WriteSearchRow(grid, item, u("100"), QString());
    WritePageRow(grid, u("http://127.0.0.1:8123/item/22.html"), ProductFieldList());
    grid.addRow(); // a row without a record

    KnownLinks known = KnownLinks::fromGrid(grid);
    EXPECT_EQ(known.size(), 2);
    EXPECT_TRUE(known.contains(u("https://www.aliexpress.com/item/11.html")));
    EXPECT_TRUE(known.contains(u("HTTP://WWW.AliExpress.com/item/11.html")));
    EXPECT_TRUE(known.contains(u("https://127.0.0.1:8123/item/22.html")));
    EXPECT_FALSE(known.contains(u("https://www.aliexpress.com/item/33.html")));

    known.add(u("https://www.aliexpress.com/item/33.html"));
    EXPECT_TRUE(known.contains(u(" http://www.aliexpress.com/item/33.html ")));
    EXPECT_EQ(known.size(), 3);
    // Releases the tables filled at the start.
    FreeDefaultTables();
}
