/*
 * Checks the built-in tables that FillDefaultTables loads into global string lists: their line
 * counts, exact sample lines, and the formats their readers depend on. The fixture fills the
 * tables before each test and frees them after. The helpers below re-split the tables the way the
 * program reads them: grid layouts on "|" and ",", quick filters on ":", and countries on their
 * bracketed code. Counts, line positions and block offsets are hard numbers, so any edit to a
 * table means updating kSizes, kSamples and the offsets in the tests together.
 */
#include "base/settings/DefaultTables.h"
#include "support/TestText.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class DefaultTables : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override { FreeDefaultTables(); }
};

// One expected size: a name for trace messages, a pointer to the global list, and the line count
// it must have.
struct TableSize {
    const char* name;
    const QStringList* table;
    qsizetype lines;
};

// The pointers reach the globals directly, so the same entries are checked again after every
// refill.
const TableSize kSizes[] = {
    {"GridCols", &GridCols, 4},
    {"QuickFilters", &QuickFilters, 471},
    {"Countries", &Countries, 251},
    {"countryCodes", &countryCodes, 254},
    {"SearchExt", &SearchExt, 37},
    {"shopifyImportReviews", &shopifyImportReviews, 11},
    {"wooImportReviews", &wooImportReviews, 12},
    {"shopifyImportProducts", &shopifyImportProducts, 46},
    {"wooImportProducts", &wooImportProducts, 35},
};

// Line numbers count from 1.
struct SampleLine {
    const char* name;
    const QStringList* table;
    int line;
    const char* text;
};

const SampleLine kSamples[] = {
    {"QuickFilters", &QuickFilters, 1, "KGGrid:Rank: Less < 10"},
    {"QuickFilters", &QuickFilters, 9, "KGGrid:Rank: Less < 2"},
    {"QuickFilters", &QuickFilters, 10, "KGGrid:Results: Greater > 10"},
    {"QuickFilters", &QuickFilters, 24, "KGGrid:Results: Greater > 2000000"},
    {"QuickFilters", &QuickFilters, 25, "DataGrid:Price: Less < 500"},
    {"QuickFilters", &QuickFilters, 173, "DataGrid:Stock: Greater > 100000"},
    {"QuickFilters", &QuickFilters, 174, "KSGrid:Price: Less < 500"},
    {"QuickFilters", &QuickFilters, 323, "FavsGrid:Price: Less < 500"},
    {"QuickFilters", &QuickFilters, 471, "FavsGrid:Stock: Greater > 100000"},
    {"Countries", &Countries, 1, "United States (US)"},
    {"Countries", &Countries, 4, "United Kingdom (UK)"},
    {"Countries", &Countries, 15, "Australia (AU)"},
    {"Countries", &Countries, 16, "Afghanistan (AF)"},
    {"Countries", &Countries, 30, "Australia (AU)"},
    {"Countries", &Countries, 61, "Cocos (Keeling) Islands (CC)"},
    {"Countries", &Countries, 64, "Congo, The Democratic Republic Of The (ZR)"},
    {"Countries", &Countries, 68, "Cote D'Ivoire (CI)"},
    {"Countries", &Countries, 69, "Croatia (local name: Hrvatska) (HR)"},
    {"Countries", &Countries, 109, "Hong Kong,China (HK)"},
    {"Countries", &Countries, 174, "Other Country (Other)"},
    {"Countries", &Countries, 175, "Other Country (Other)"},
    {"Countries", &Countries, 237, "United Kingdom (UK)"},
    {"Countries", &Countries, 238, "United States (US)"},
    {"Countries", &Countries, 246, "Virgin Islands (U.S.) (VI)"},
    {"Countries", &Countries, 251, "Zimbabwe (ZW)"},
    {"countryCodes", &countryCodes, 1, "United States of America|US"},
    {"countryCodes", &countryCodes, 4, "United Kingdom|GB"},
    {"countryCodes", &countryCodes, 5, "--------------"},
    {"countryCodes", &countryCodes, 6, "Afghanistan|AF"},
    {"countryCodes", &countryCodes, 7, "Åland Islands|AX"},
    {"countryCodes", &countryCodes, 60, "Côte d'Ivoire|CI"},
    {"countryCodes", &countryCodes, 63, "Curaçao|CW"},
    {"countryCodes", &countryCodes, 187, "Réunion|RE"},
    {"countryCodes", &countryCodes, 191, "Saint Barthélemy|BL"},
    {"countryCodes", &countryCodes, 240, "United Kingdom of Great Britain and Northern Ireland|GB"},
    {"countryCodes", &countryCodes, 242, "United States of America|US"},
    {"countryCodes", &countryCodes, 254, "Zimbabwe|ZW"},
    {"SearchExt", &SearchExt, 1, ""},
    {"SearchExt", &SearchExt, 2, "a"},
    {"SearchExt", &SearchExt, 27, "z"},
    {"SearchExt", &SearchExt, 28, "0"},
    {"SearchExt", &SearchExt, 37, "9"},
    {"shopifyImportProducts", &shopifyImportProducts, 1, "Handle"},
    {"shopifyImportProducts", &shopifyImportProducts, 31, "Google Shopping / Google Product Category"},
    {"shopifyImportProducts", &shopifyImportProducts, 46, "Variant Tax Code"},
    {"wooImportProducts", &wooImportProducts, 1, "Id"},
    {"wooImportProducts", &wooImportProducts, 29, "Attribute 1 value(s)"},
    {"wooImportProducts", &wooImportProducts, 35, "Attribute 2 global"},
};

// A layout line split the way its readers split it: the grid name before the first "|", then
// one item per "," (text after the last "," is not an item).
struct Layout {
    QString grid;
    QList<QStringList> items; // title, width, type
};

// For example, "KGGrid|Rank|80|number,Results|80|number," gives grid "KGGrid" and the items
// [Rank,80,number] and [Results,80,number]. The empty text after the last comma is dropped. A line
// with no "|" makes indexOf return -1, so the whole line becomes both the grid and the rest.
Layout parseLayout(const QString& line)
{
    Layout layout;
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    layout.grid = line.left(bar);
    QString rest = line.mid(bar + 1);
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0;
         comma = rest.indexOf(QLatin1Char(','))) {
        layout.items.append(rest.left(comma).split(QLatin1Char('|')));
        rest = rest.mid(comma + 1);
    }
    return layout;
}

// The quick-filter entries a grid offers for a column: the text after the second ":", trimmed.
QStringList offers(const QString& grid, const QString& column)
{
    QStringList out;
    // "KGGrid:Rank: Less < 10" splits into three parts and yields "Less < 10". A line whose value
    // held another ":" would have four parts and be skipped.
    for (const QString& line : QuickFilters) {
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() == 3 && parts[0] == grid && parts[1] == column)
            out.append(parts[2].trimmed());
    }
    return out;
}

// Readers of Countries: the first line holding "(code)", its name the text before the first "(".
QStringList countryMatches(const QString& code)
{
    QStringList names;
    // The check uses contains, so every line holding "(UK)" matches, duplicates included. The name
    // stops at the first "(", so "Croatia (local name: Hrvatska) (HR)" gives "Croatia".
    for (const QString& line : Countries)
        if (line.contains(QLatin1Char('(') + code + QLatin1Char(')')))
            names.append(line.left(line.indexOf(QLatin1Char('('))).trimmed());
    return names;
}

} // namespace

TEST_F(DefaultTables, EveryTableHasItsLineCountAndRefillingKeepsIt)
{
    // The second round checks the counts after FillDefaultTables has run on lists that were
    // already full, so a fill must replace entries rather than append them.
    for (int round = 0; round < 2; ++round) {
        for (const TableSize& t : kSizes) {
            SCOPED_TRACE(std::string(t.name) + " round " + std::to_string(round));
            EXPECT_EQ(t.table->size(), t.lines);
        }
        FillDefaultTables();
    }
    // A fill routine empties what the list held before.
    QStringList list{QStringLiteral("left over")};
    // The list starts with a stray entry, which must be gone after the fill.
    SetCountryCodes(list);
    EXPECT_EQ(list, countryCodes);
    // Every table must be empty after the free. TearDown then frees them a second time.
    FreeDefaultTables();
    for (const TableSize& t : kSizes)
        EXPECT_TRUE(t.table->isEmpty()) << t.name;
}

TEST_F(DefaultTables, SampleLinesAreExact)
{
    for (const SampleLine& s : kSamples) {
        SCOPED_TRACE(std::string(s.name) + " line " + std::to_string(s.line));
        // Stops before at() could read past the end of a table that is too short.
        ASSERT_LE(s.line, s.table->size());
        EXPECT_EQ(s.table->at(s.line - 1), u(s.text));
    }
}

TEST_F(DefaultTables, GridLayoutsParseIntoTheirColumns)
{
    struct Expect {
        const char* grid;
        int columns;
        int numberColumns;
    };
    // Expected totals and number-typed columns for each grid, in GridCols order.
    const Expect expected[] = {
        {"DataGrid", 27, 14}, {"KSGrid", 28, 14}, {"FavsGrid", 28, 14}, {"KGGrid", 5, 2}};
    ASSERT_EQ(GridCols.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].grid);
        const Layout layout = parseLayout(GridCols[i]);
        EXPECT_EQ(layout.grid, u(expected[i].grid));
        ASSERT_EQ(layout.items.size(), expected[i].columns);
        // Needed because parseLayout drops any text after the last comma.
        EXPECT_TRUE(GridCols[i].endsWith(QLatin1Char(','))) << "the last item would not be read";
        int numbers = 0;
        for (const QStringList& item : layout.items) {
            // Each item is title|width|type with a positive integer width. Titles must not contain
            // ":", since the quick-filter lines are split on ":" and a colon in a title would
            // break the three-part split.
            ASSERT_EQ(item.size(), 3) << item.join(QLatin1Char('|')).toStdString();
            bool isInt = false;
            EXPECT_GT(item[1].toInt(&isInt), 0);
            EXPECT_TRUE(isInt) << item[1].toStdString();
            EXPECT_TRUE(item[2] == QLatin1String("text") || item[2] == QLatin1String("number"));
            EXPECT_FALSE(item[0].contains(QLatin1Char(':')));
            numbers += item[2] == QLatin1String("number");
        }
        EXPECT_EQ(numbers, expected[i].numberColumns);
    }
    const QString ks = GridCols[1];
    EXPECT_TRUE(ks.startsWith(QStringLiteral("KSGrid|Search Phrase|100|text,Title|200|text,")));
    EXPECT_TRUE(ks.endsWith(QStringLiteral(",Keywords|250|text,")));
    // FavsGrid has exactly KSGrid's columns; DataGrid the same without "Search Phrase".
    EXPECT_EQ(GridCols[2].mid(GridCols[2].indexOf(QLatin1Char('|'))), ks.mid(ks.indexOf(QLatin1Char('|'))));
    // DataGrid's 27 columns are KSGrid's 28 without the leading "Search Phrase" item.
    EXPECT_EQ(u("KSGrid|Search Phrase|100|text,") + GridCols[0].mid(QStringLiteral("DataGrid|").size()), ks);
    EXPECT_EQ(GridCols[3], u("KGGrid|Rank|80|number,Results|80|number,Category|100|text,Seed|100|text,"
                             "Keyword|200|text,"));
    EXPECT_TRUE(GridCols[0].contains(QStringLiteral(",Video|80|text,")));
    EXPECT_EQ(GridCols[0], u("DataGrid|Title|200|text,Product ID|120|text,Category|100|text,"
                             "Ship From Country|100|text,Ship To Country|100|text,Price|100|number,"
                             "Retail Price|100|number,Discount %|100|number,Profit|100|number,"
                             "Cashback|100|number,Orders|100|number,Est. Sales Month|100|number,"
                             "Est. Revenue Month|100|number,Top Selling|100|text,Top Selling 7 Days|100|text,"
                             "Store|100|text,Store Feedback %|100|number,Store Followers|100|number,"
                             "Brand Name|100|text,Video|80|text,Shipping|100|text,Delivery|100|text,"
                             "Variations|100|number,Rating|100|number,Reviews|100|number,Stock|100|number,"
                             "Keywords|250|text,"));
}

TEST_F(DefaultTables, QuickFiltersComeInFourBlocksOfNumberColumns)
{
    // No empty lines and no duplicates: the set size must equal the list size.
    EXPECT_FALSE(QuickFilters.contains(QString()));
    EXPECT_EQ(QSet<QString>(QuickFilters.begin(), QuickFilters.end()).size(), QuickFilters.size());

    // Blocks in order, and the three product blocks equal apart from the grid name.
    const qsizetype starts[] = {0, 24, 173, 322, 471};
    const char* grids[] = {"KGGrid", "DataGrid", "KSGrid", "FavsGrid"};
    for (int b = 0; b < 4; ++b)
        for (qsizetype i = starts[b]; i < starts[b + 1]; ++i)
            ASSERT_TRUE(QuickFilters[i].startsWith(u(grids[b]) + QLatin1Char(':'))) << i;
    for (qsizetype i = 0; i < 149; ++i) {
        // mid(8) strips "DataGrid" and "FavsGrid", and mid(6) strips "KSGrid". What remains, such
        // as ":Price: Less < 500", must match across all three blocks.
        const QString data = QuickFilters[24 + i].mid(8);
        EXPECT_EQ(QuickFilters[173 + i].mid(6), data);
        EXPECT_EQ(QuickFilters[322 + i].mid(8), data);
    }

    // Every line: "<grid>:<a number column of that grid>: <word> <sign> <value>".
    QHash<QString, Layout> layouts;
    for (const QString& line : GridCols) {
        const Layout l = parseLayout(line);
        layouts.insert(l.grid, l);
    }
    const QRegularExpression shape(
        QStringLiteral("^(\\w+):([^:]+): (Less <|Greater >|Equal =) \\d+(\\.\\d+)?$"));
    QHash<QString, int> words;
    for (const QString& line : QuickFilters) {
        SCOPED_TRACE(line.toStdString());
        const QRegularExpressionMatch m = shape.match(line);
        ASSERT_TRUE(m.hasMatch());
        ++words[m.captured(3)];
        bool found = false;
        // value() on an unknown grid returns an empty Layout, so found stays false and the check
        // below fails.
        for (const QStringList& item : layouts.value(m.captured(1)).items)
            if (item[0] == m.captured(2)) {
                found = true;
                EXPECT_EQ(item[2], QLatin1String("number"));
            }
        EXPECT_TRUE(found);
    }
    // The three counts add up to 90 + 366 + 15 = 471, so every line uses one of the three words.
    EXPECT_EQ(words.value(QStringLiteral("Less <")), 90);
    EXPECT_EQ(words.value(QStringLiteral("Greater >")), 366);
    EXPECT_EQ(words.value(QStringLiteral("Equal =")), 15);

    EXPECT_EQ(offers(QStringLiteral("KGGrid"), QStringLiteral("Rank")),
              QStringList({u("Less < 10"), u("Less < 9"), u("Less < 8"), u("Less < 7"), u("Less < 6"),
                           u("Less < 5"), u("Less < 4"), u("Less < 3"), u("Less < 2")}));
    EXPECT_EQ(offers(QStringLiteral("FavsGrid"), QStringLiteral("Rating")),
              QStringList({u("Greater > 1.0"), u("Greater > 2.0"), u("Greater > 3.0"), u("Greater > 4.0"),
                           u("Greater > 4.2"), u("Greater > 4.5"), u("Greater > 4.7"), u("Greater > 4.8"),
                           u("Equal = 1.0"), u("Equal = 2.0"), u("Equal = 3.0"), u("Equal = 4.0"),
                           u("Equal = 5.0")}));
    // Title is a text column, so it offers no filters.
    EXPECT_TRUE(offers(QStringLiteral("DataGrid"), QStringLiteral("Title")).isEmpty());
    EXPECT_EQ(offers(QStringLiteral("KSGrid"), QStringLiteral("Stock")).first(), u("Greater > 0"));
}

TEST_F(DefaultTables, CountriesKeepTheirLeadingCountriesAndDuplicates)
{
    // The fifteen leading countries stand again at their place in the alphabetical part.
    const int again[] = {238, 214, 88, 237, 46, 123, 200, 114, 162, 53, 115, 59, 235, 184, 30};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Countries[again[i] - 1], Countries[i]) << "line " << i + 1;
    // 251 lines minus the 15 repeats, minus one of the two adjacent "Other Country (Other)" lines,
    // leaves 235 distinct entries.
    EXPECT_EQ(QSet<QString>(Countries.begin(), Countries.end()).size(), 235);
    for (qsizetype i = 16; i < Countries.size(); ++i)
        EXPECT_LE(Countries[i - 1].compare(Countries[i], Qt::CaseInsensitive), 0) << "line " << i;

    // Every line must end in a bracketed code: two or three capital letters, or "Other".
    const QRegularExpression code(QStringLiteral("\\(([A-Z]{2,3}|Other)\\)$"));
    QStringList threeLetter;
    for (const QString& line : Countries) {
        const QRegularExpressionMatch m = code.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        if (m.captured(1).size() == 3 && m.captured(1) != QLatin1String("Other"))
            threeLetter.append(m.captured(1));
    }
    EXPECT_EQ(threeLetter.size(), 12);

    // As the engines read it.
    EXPECT_EQ(countryMatches(QStringLiteral("UK")), QStringList({u("United Kingdom"), u("United Kingdom")}));
    EXPECT_TRUE(countryMatches(QStringLiteral("GB")).isEmpty());
    EXPECT_EQ(countryMatches(QStringLiteral("HR")), QStringList({u("Croatia")}));
    EXPECT_EQ(countryMatches(QStringLiteral("VG")), QStringList({u("Virgin Islands")}));
    EXPECT_EQ(countryMatches(QStringLiteral("VI")), QStringList({u("Virgin Islands")}));
}

TEST_F(DefaultTables, CountryCodesHoldEveryIsoCodeOnceAfterTheSeparator)
{
    EXPECT_EQ(countryCodes[4], QStringLiteral("--------------"));
    QSet<QString> codes;
    QString lastGb;
    for (qsizetype i = 0; i < countryCodes.size(); ++i) {
        if (i == 4)
            continue;
        const QStringList parts = countryCodes[i].split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 2) << countryCodes[i].toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(parts[1]).hasMatch());
        // Only codes after the separator are collected, so the repeated leading entries are not
        // counted twice. The 254 lines minus the first five leave 249 codes, and the set confirms
        // all of them are distinct.
        if (i > 4)
            codes.insert(parts[1]);
        if (parts[1] == QLatin1String("GB"))
            lastGb = parts[0];
    }
    EXPECT_EQ(codes.size(), 249);
    EXPECT_EQ(lastGb, u("United Kingdom of Great Britain and Northern Ireland"));
}

TEST_F(DefaultTables, ReviewImportHeadersJoinToTheFilesFirstLine)
{
    // Joined with commas, the 11 and 12 header entries must equal the first line of each import
    // file.
    EXPECT_EQ(shopifyImportReviews.join(QLatin1Char(',')),
              u("product_handle,state,rating,title,author,email,location,body,reply,created_at,replied_at"));
    EXPECT_EQ(wooImportReviews.join(QLatin1Char(',')),
              u("comment_ID,comment_post_ID,comment_author,comment_author_email,comment_date,"
                "comment_date_gmt,comment_content,comment_approved,comment_parent,user_id,rating,verified"));
}
