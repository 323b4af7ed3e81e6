/*
 * Fills the program-wide string lists with built-in defaults: quick-filter lines, a column layout
 * per grid, two country lists, search suffixes and import-file headers. The constant char tables
 * here are the sources. fillFrom copies a table into a list line for line, and appendQuickFilters
 * expands each row's value string into one line per value. FillDefaultTables fills all nine lists
 * and FreeDefaultTables empties the same nine. Every Set function clears its list before filling
 * it, so calling one twice leaves one copy, not two.
 */
#include "base/settings/DefaultTables.h"

#include "base/settings/GridColumns.h"

#include <cstddef>

// These globals are not static, so other files can declare and use them. Each is empty until
// FillDefaultTables or its own Set function runs. Here, one entry per grid: the grid name, '|',
// then its column items.
QStringList GridCols;
// Lines of the form "Grid:Column: Word sign value", built by appendQuickFilters.
QStringList QuickFilters;
// Country lines as "Name (CODE)", in kCountries order, repeats included.
QStringList Countries;
// "Name|CODE" lines plus one separator line that has no '|'.
QStringList countryCodes;
// An empty entry, then the letters a to z, then the digits 0 to 9: 37 entries.
QStringList SearchExt;
QStringList shopifyImportReviews;
QStringList wooImportReviews;
QStringList shopifyImportProducts;
QStringList wooImportProducts;

namespace {

// ---- Quick filters --------------------------------------------------------------------------

struct QuickFilterRow {
    // The column name, copied as written into each filter line.
    const char* column;
    // The comparison word and its sign, kept together as one piece of text, such as "Less <".
    const char* wordAndSign;
    const char* values; // blank-separated, in the order offered
};

// Offered on the keyword grid only; SetDefaultQuickFilters pairs these rows with KGGrid.
const QuickFilterRow kKeywordFilters[] = {
    {"Rank", "Less <", "10 9 8 7 6 5 4 3 2"},
    {"Results", "Greater >",
     "10 50 100 500 1000 5000 10000 50000 100000 200000 500000 1000000 1200000 1500000 2000000"},
};

// One shared set for the three product grids. A column may appear in more than one row with
// different signs, as Rating does with "Greater >" and "Equal =".
const QuickFilterRow kProductFilters[] = {
    {"Price", "Less <", "500 200 100 50 30 20 15 10 5 2"},
    {"Retail Price", "Less <", "500 200 100 50 30 20 15 10 5 2"},
    {"Discount %", "Greater >", "5 10 20 30 40 50 60 70 80 90"},
    {"Profit", "Greater >", "1 2 5 10 15 20 30 40 50 100 200 500"},
    {"Cashback", "Greater >", "1 2 5 10 15 20 30 40 50 100"},
    {"Orders", "Greater >", "1 5 10 20 50 100 200 300 500 1000 2000 5000 10000"},
    {"Est. Sales Month", "Greater >", "1 5 10 20 50 100 200 300 500 1000 2000 5000 10000"},
    {"Est. Revenue Month", "Greater >", "1 5 10 20 50 100 200 300 500 1000 2000 5000 10000"},
    {"Store Feedback %", "Greater >", "5 10 20 30 40 50 60 70 80 90"},
    {"Store Followers", "Greater >", "1 10 50 100 300 500 1000 5000 10000"},
    {"Variations", "Less <", "200 100 50 20 10 5 2"},
    {"Rating", "Greater >", "1.0 2.0 3.0 4.0 4.2 4.5 4.7 4.8"},
    {"Rating", "Equal =", "1.0 2.0 3.0 4.0 5.0"},
    {"Reviews", "Greater >", "1 10 50 100 300 500 1000 5000 10000"},
    {"Stock", "Greater >", "0 10 50 100 500 1000 5000 10000 50000 100000"},
};

// Worked example: for grid "KGGrid" and the row {"Rank", "Less <", "10 9 ..."}, the head is
// "KGGrid:Rank: Less < ". The first line appended is then "KGGrid:Rank: Less < 10", followed by
// one line per remaining value in the order given.
template <std::size_t N>
void appendQuickFilters(QStringList& list, const char* grid, const QuickFilterRow (&rows)[N])
{
    // Built once per grid and shared by every row of the table.
    const QString prefix = QString::fromUtf8(grid) + QLatin1Char(':');
    for (const QuickFilterRow& row : rows) {
        const QString head = prefix + QString::fromUtf8(row.column) + QStringLiteral(": ") +
                             QString::fromUtf8(row.wordAndSign) + QLatin1Char(' ');
        // Split on single blanks with empty parts kept, so two blanks in a row would add a line
        // that ends with an empty value.
        const QStringList values = QString::fromUtf8(row.values).split(QLatin1Char(' '));
        for (const QString& value : values)
            list.append(head + value);
    }
}

// ---- Fixed lists ----------------------------------------------------------------------------

// Lines 1-15: fifteen countries put first; then every country by name, those fifteen again.
const char* const kCountries[] = {
    "United States (US)",
    "Spain (ES)",
    "France (FR)",
    "United Kingdom (UK)",
    "Brazil (BR)",
    "Korea (KR)",
    "Saudi Arabia (SA)",
    "Israel (IL)",
    "Netherlands (NL)",
    "Canada (CA)",
    "Italy (IT)",
    "Chile (CL)",
    "Ukraine (UA)",
    "Poland (PL)",
    "Australia (AU)",
    "Afghanistan (AF)",
    "Aland Islands (ALA)",
    "Albania (AL)",
    "Alderney (GBA)",
    "Algeria (DZ)",
    "American Samoa (AS)",
    "Andorra (AD)",
    "Angola (AO)",
    "Anguilla (AI)",
    "Antigua and Barbuda (AG)",
    "Argentina (AR)",
    "Armenia (AM)",
    "Aruba (AW)",
    "Ascension Island (ASC)",
    "Australia (AU)",
    "Austria (AT)",
    "Azerbaijan (AZ)",
    "Bahamas (BS)",
    "Bahrain (BH)",
    "Bangladesh (BD)",
    "Barbados (BB)",
    "Belarus (BY)",
    "Belgium (BE)",
    "Belize (BZ)",
    "Benin (BJ)",
    "Bermuda (BM)",
    "Bhutan (BT)",
    "Bolivia (BO)",
    "Bosnia and Herzegovina (BA)",
    "Botswana (BW)",
    "Brazil (BR)",
    "Brunei (BN)",
    "Bulgaria (BG)",
    "Burkina Faso (BF)",
    "Burundi (BI)",
    "Cambodia (KH)",
    "Cameroon (CM)",
    "Canada (CA)",
    "Cape Verde (CV)",
    "Caribbean Netherlands (BQ)",
    "Cayman Islands (KY)",
    "Central African Republic (CF)",
    "Chad (TD)",
    "Chile (CL)",
    "Christmas Island (CX)",
    "Cocos (Keeling) Islands (CC)",
    "Colombia (CO)",
    "Comoros (KM)",
    "Congo, The Democratic Republic Of The (ZR)",
    "Congo, The Republic of Congo (CG)",
    "Cook Islands (CK)",
    "Costa Rica (CR)",
    "Cote D'Ivoire (CI)",
    "Croatia (local name: Hrvatska) (HR)",
    "Curacao (CW)",
    "Cyprus (CY)",
    "Czech Republic (CZ)",
    "Denmark (DK)",
    "Djibouti (DJ)",
    "Dominica (DM)",
    "Dominican Republic (DO)",
    "Ecuador (EC)",
    "Egypt (EG)",
    "El Salvador (SV)",
    "Equatorial Guinea (GQ)",
    "Eritrea (ER)",
    "Estonia (EE)",
    "Ethiopia (ET)",
    "Falkland Islands (Malvinas) (FK)",
    "Faroe Islands (FO)",
    "Fiji (FJ)",
    "Finland (FI)",
    "France (FR)",
    "French Guiana (GF)",
    "French Polynesia (PF)",
    "Gabon (GA)",
    "Gambia (GM)",
    "Georgia (GE)",
    "Germany (DE)",
    "Ghana (GH)",
    "Gibraltar (GI)",
    "Greece (GR)",
    "Greenland (GL)",
    "Grenada (GD)",
    "Guadeloupe (GP)",
    "Guam (GU)",
    "Guatemala (GT)",
    "Guernsey (GGY)",
    "Guinea (GN)",
    "Guinea-Bissau (GW)",
    "Guyana (GY)",
    "Haiti (HT)",
    "Honduras (HN)",
    "Hong Kong,China (HK)",
    "Hungary (HU)",
    "Iceland (IS)",
    "Iraq (IQ)",
    "Ireland (IE)",
    "Israel (IL)",
    "Italy (IT)",
    "Jamaica (JM)",
    "Japan (JP)",
    "Jersey (JEY)",
    "Jordan (JO)",
    "Kazakhstan (KZ)",
    "Kenya (KE)",
    "Kiribati (KI)",
    "Korea (KR)",
    "Kosovo (KS)",
    "Kuwait (KW)",
    "Kyrgyzstan (KG)",
    "Lao People's Democratic Republic (LA)",
    "Latvia (LV)",
    "Lebanon (LB)",
    "Lesotho (LS)",
    "Liberia (LR)",
    "Libya (LY)",
    "Liechtenstein (LI)",
    "Lithuania (LT)",
    "Luxembourg (LU)",
    "Macau,China (MO)",
    "Macedonia (MK)",
    "Madagascar (MG)",
    "Malawi (MW)",
    "Malaysia (MY)",
    "Maldives (MV)",
    "Mali (ML)",
    "Malta (MT)",
    "Marshall Islands (MH)",
    "Martinique (MQ)",
    "Mauritania (MR)",
    "Mauritius (MU)",
    "Mayotte (YT)",
    "Mexico (MX)",
    "Micronesia (FM)",
    "Moldova (MD)",
    "Monaco (MC)",
    "Mongolia (MN)",
    "Montenegro (MNE)",
    "Montserrat (MS)",
    "Morocco (MA)",
    "Mozambique (MZ)",
    "Myanmar (MM)",
    "Namibia (NA)",
    "Nauru (NR)",
    "Nepal (NP)",
    "Netherlands (NL)",
    "Netherlands Antilles (AN)",
    "New Caledonia (NC)",
    "New Zealand (NZ)",
    "Nicaragua (NI)",
    "Niger (NE)",
    "Nigeria (NG)",
    "Niue (NU)",
    "Norfolk Island (NF)",
    "Northern Mariana Islands (MP)",
    "Norway (NO)",
    "Oman (OM)",
    "Other Country (Other)",
    "Other Country (Other)",
    "Pakistan (PK)",
    "Palau (PW)",
    "Palestine (PS)",
    "Panama (PA)",
    "Papua New Guinea (PG)",
    "Paraguay (PY)",
    "Peru (PE)",
    "Philippines (PH)",
    "Poland (PL)",
    "Portugal (PT)",
    "Puerto Rico (PR)",
    "Qatar (QA)",
    "Reunion (RE)",
    "Romania (RO)",
    "Russian Federation (RU)",
    "Rwanda (RW)",
    "Saint Barthelemy (BLM)",
    "Saint Kitts and Nevis (KN)",
    "Saint Lucia (LC)",
    "Saint Martin (MAF)",
    "Saint Vincent and the Grenadines (VC)",
    "Samoa (WS)",
    "San Marino (SM)",
    "Sao Tome and Principe (ST)",
    "Saudi Arabia (SA)",
    "Senegal (SN)",
    "Serbia (SRB)",
    "Seychelles (SC)",
    "Sierra Leone (SL)",
    "Singapore (SG)",
    "Sint Maarten (SX)",
    "Slovakia (Slovak Republic) (SK)",
    "Slovenia (SI)",
    "Solomon Islands (SB)",
    "Somalia (SO)",
    "South Africa (ZA)",
    "South Georgia and the South Sandwich Islands (SGS)",
    "South Sudan (SS)",
    "Spain (ES)",
    "Sri Lanka (LK)",
    "St. Pierre and Miquelon (PM)",
    "Suriname (SR)",
    "Swaziland (SZ)",
    "Sweden (SE)",
    "Switzerland (CH)",
    "Taiwan,China (TW)",
    "Tajikistan (TJ)",
    "Tanzania (TZ)",
    "Thailand (TH)",
    "Timor-Leste (TLS)",
    "Togo (TG)",
    "Tonga (TO)",
    "Trinidad and Tobago (TT)",
    "Tunisia (TN)",
    "Turkey (TR)",
    "Turkmenistan (TM)",
    "Turks and Caicos Islands (TC)",
    "Tuvalu (TV)",
    "Uganda (UG)",
    "Ukraine (UA)",
    "United Arab Emirates (AE)",
    "United Kingdom (UK)",
    "United States (US)",
    "Uruguay (UY)",
    "Uzbekistan (UZ)",
    "Vanuatu (VU)",
    "Vatican City State (Holy See) (VA)",
    "Venezuela (VE)",
    "Vietnam (VN)",
    "Virgin Islands (British) (VG)",
    "Virgin Islands (U.S.) (VI)",
    "Wallis And Futuna Islands (WF)",
    "Yemen (YE)",
    "Zambia (ZM)",
    "Zanzibar (EAZ)",
    "Zimbabwe (ZW)",
};

// Four common countries, a separator, then one line per ISO code by name.
const char* const kCountryCodes[] = {
    "United States of America|US",
    "Canada|CA",
    "Australia|AU",
    "United Kingdom|GB",
    "--------------",
    "Afghanistan|AF",
    "Åland Islands|AX",
    "Albania|AL",
    "Algeria|DZ",
    "American Samoa|AS",
    "Andorra|AD",
    "Angola|AO",
    "Anguilla|AI",
    "Antarctica|AQ",
    "Antigua and Barbuda|AG",
    "Argentina|AR",
    "Armenia|AM",
    "Aruba|AW",
    "Australia|AU",
    "Austria|AT",
    "Azerbaijan|AZ",
    "Bahamas|BS",
    "Bahrain|BH",
    "Bangladesh|BD",
    "Barbados|BB",
    "Belarus|BY",
    "Belgium|BE",
    "Belize|BZ",
    "Benin|BJ",
    "Bermuda|BM",
    "Bhutan|BT",
    "Bolivia, Plurinational State of|BO",
    "Bonaire, Sint Eustatius and Saba|BQ",
    "Bosnia and Herzegovina|BA",
    "Botswana|BW",
    "Bouvet Island|BV",
    "Brazil|BR",
    "British Indian Ocean Territory|IO",
    "Brunei Darussalam|BN",
    "Bulgaria|BG",
    "Burkina Faso|BF",
    "Burundi|BI",
    "Cabo Verde|CV",
    "Cambodia|KH",
    "Cameroon|CM",
    "Canada|CA",
    "Cayman Islands|KY",
    "Central African Republic|CF",
    "Chad|TD",
    "Chile|CL",
    "China|CN",
    "Christmas Island|CX",
    "Cocos (Keeling) Islands|CC",
    "Colombia|CO",
    "Comoros|KM",
    "Congo|CG",
    "Congo, the Democratic Republic of the|CD",
    "Cook Islands|CK",
    "Costa Rica|CR",
    "Côte d'Ivoire|CI",
    "Croatia|HR",
    "Cuba|CU",
    "Curaçao|CW",
    "Cyprus|CY",
    "Czechia|CZ",
    "Denmark|DK",
    "Djibouti|DJ",
    "Dominica|DM",
    "Dominican Republic|DO",
    "Ecuador|EC",
    "Egypt|EG",
    "El Salvador|SV",
    "Equatorial Guinea|GQ",
    "Eritrea|ER",
    "Estonia|EE",
    "Eswatini|SZ",
    "Ethiopia|ET",
    "Falkland Islands (Malvinas)|FK",
    "Faroe Islands|FO",
    "Fiji|FJ",
    "Finland|FI",
    "France|FR",
    "French Guiana|GF",
    "French Polynesia|PF",
    "French Southern Territories|TF",
    "Gabon|GA",
    "Gambia|GM",
    "Georgia|GE",
    "Germany|DE",
    "Ghana|GH",
    "Gibraltar|GI",
    "Greece|GR",
    "Greenland|GL",
    "Grenada|GD",
    "Guadeloupe|GP",
    "Guam|GU",
    "Guatemala|GT",
    "Guernsey|GG",
    "Guinea|GN",
    "Guinea-Bissau|GW",
    "Guyana|GY",
    "Haiti|HT",
    "Heard Island and McDonald Islands|HM",
    "Holy See|VA",
    "Honduras|HN",
    "Hong Kong|HK",
    "Hungary|HU",
    "Iceland|IS",
    "India|IN",
    "Indonesia|ID",
    "Iran, Islamic Republic of|IR",
    "Iraq|IQ",
    "Ireland|IE",
    "Isle of Man|IM",
    "Israel|IL",
    "Italy|IT",
    "Jamaica|JM",
    "Japan|JP",
    "Jersey|JE",
    "Jordan|JO",
    "Kazakhstan|KZ",
    "Kenya|KE",
    "Kiribati|KI",
    "Korea, Democratic People's Republic of|KP",
    "Korea, Republic of|KR",
    "Kuwait|KW",
    "Kyrgyzstan|KG",
    "Lao People's Democratic Republic|LA",
    "Latvia|LV",
    "Lebanon|LB",
    "Lesotho|LS",
    "Liberia|LR",
    "Libya|LY",
    "Liechtenstein|LI",
    "Lithuania|LT",
    "Luxembourg|LU",
    "Macao|MO",
    "Macedonia, the former Yugoslav Republic of|MK",
    "Madagascar|MG",
    "Malawi|MW",
    "Malaysia|MY",
    "Maldives|MV",
    "Mali|ML",
    "Malta|MT",
    "Marshall Islands|MH",
    "Martinique|MQ",
    "Mauritania|MR",
    "Mauritius|MU",
    "Mayotte|YT",
    "Mexico|MX",
    "Micronesia, Federated States of|FM",
    "Moldova, Republic of|MD",
    "Monaco|MC",
    "Mongolia|MN",
    "Montenegro|ME",
    "Montserrat|MS",
    "Morocco|MA",
    "Mozambique|MZ",
    "Myanmar|MM",
    "Namibia|NA",
    "Nauru|NR",
    "Nepal|NP",
    "Netherlands|NL",
    "New Caledonia|NC",
    "New Zealand|NZ",
    "Nicaragua|NI",
    "Niger|NE",
    "Nigeria|NG",
    "Niue|NU",
    "Norfolk Island|NF",
    "Northern Mariana Islands|MP",
    "Norway|NO",
    "Oman|OM",
    "Pakistan|PK",
    "Palau|PW",
    "Palestine, State of|PS",
    "Panama|PA",
    "Papua New Guinea|PG",
    "Paraguay|PY",
    "Peru|PE",
    "Philippines|PH",
    "Pitcairn|PN",
    "Poland|PL",
    "Portugal|PT",
    "Puerto Rico|PR",
    "Qatar|QA",
    "Réunion|RE",
    "Romania|RO",
    "Russian Federation|RU",
    "Rwanda|RW",
    "Saint Barthélemy|BL",
    "Saint Helena, Ascension and Tristan da Cunha|SH",
    "Saint Kitts and Nevis|KN",
    "Saint Lucia|LC",
    "Saint Martin (French part)|MF",
    "Saint Pierre and Miquelon|PM",
    "Saint Vincent and the Grenadines|VC",
    "Samoa|WS",
    "San Marino|SM",
    "Sao Tome and Principe|ST",
    "Saudi Arabia|SA",
    "Senegal|SN",
    "Serbia|RS",
    "Seychelles|SC",
    "Sierra Leone|SL",
    "Singapore|SG",
    "Sint Maarten (Dutch part)|SX",
    "Slovakia|SK",
    "Slovenia|SI",
    "Solomon Islands|SB",
    "Somalia|SO",
    "South Africa|ZA",
    "South Georgia and the South Sandwich Islands|GS",
    "South Sudan|SS",
    "Spain|ES",
    "Sri Lanka|LK",
    "Sudan|SD",
    "Suriname|SR",
    "Svalbard and Jan Mayen|SJ",
    "Sweden|SE",
    "Switzerland|CH",
    "Syrian Arab Republic|SY",
    "Taiwan, Province of China|TW",
    "Tajikistan|TJ",
    "Tanzania, United Republic of|TZ",
    "Thailand|TH",
    "Timor-Leste|TL",
    "Togo|TG",
    "Tokelau|TK",
    "Tonga|TO",
    "Trinidad and Tobago|TT",
    "Tunisia|TN",
    "Turkey|TR",
    "Turkmenistan|TM",
    "Turks and Caicos Islands|TC",
    "Tuvalu|TV",
    "Uganda|UG",
    "Ukraine|UA",
    "United Arab Emirates|AE",
    "United Kingdom of Great Britain and Northern Ireland|GB",
    "United States Minor Outlying Islands|UM",
    "United States of America|US",
    "Uruguay|UY",
    "Uzbekistan|UZ",
    "Vanuatu|VU",
    "Venezuela, Bolivarian Republic of|VE",
    "Viet Nam|VN",
    "Virgin Islands, British|VG",
    "Virgin Islands, U.S.|VI",
    "Wallis and Futuna|WF",
    "Western Sahara|EH",
    "Yemen|YE",
    "Zambia|ZM",
    "Zimbabwe|ZW",
};

// Header of the Shopify review-import file.
const char* const kShopifyImportReviews[] = {
    "product_handle", "state", "rating", "title",      "author",     "email",
    "location",       "body",  "reply",  "created_at", "replied_at",
};

// Header of the WooCommerce review-import file.
const char* const kWooImportReviews[] = {
    "comment_ID",     "comment_post_ID",  "comment_author",  "comment_author_email",
    "comment_date",   "comment_date_gmt", "comment_content", "comment_approved",
    "comment_parent", "user_id",          "rating",          "verified",
};

// Shopify product-import columns.
const char* const kShopifyImportProducts[] = {
    "Handle",
    "Title",
    "Body (HTML)",
    "Vendor",
    "Type",
    "Tags",
    "Published",
    "Option1 Name",
    "Option1 Value",
    "Option2 Name",
    "Option2 Value",
    "Option3 Name",
    "Option3 Value",
    "Variant SKU",
    "Variant Grams",
    "Variant Inventory Tracker",
    "Variant Inventory Qty",
    "Variant Inventory Policy",
    "Variant Fulfillment Service",
    "Variant Price",
    "Variant Compare At Price",
    "Variant Requires Shipping",
    "Variant Taxable",
    "Variant Barcode",
    "Image Src",
    "Image Position",
    "Image Alt Text",
    "Gift Card",
    "SEO Title",
    "SEO Description",
    "Google Shopping / Google Product Category",
    "Google Shopping / Gender",
    "Google Shopping / Age Group",
    "Google Shopping / MPN",
    "Google Shopping / AdWords Grouping",
    "Google Shopping / AdWords Labels",
    "Google Shopping / Condition",
    "Google Shopping / Custom Product",
    "Google Shopping / Custom Label 0",
    "Google Shopping / Custom Label 1",
    "Google Shopping / Custom Label 2",
    "Google Shopping / Custom Label 3",
    "Google Shopping / Custom Label 4",
    "Variant Image",
    "Variant Weight Unit",
    "Variant Tax Code",
};

// WooCommerce product-import columns.
const char* const kWooImportProducts[] = {
    "Id",
    "Type",
    "SKU",
    "Name",
    "Published",
    "Featured",
    "Catalog_visibility",
    "Short_description",
    "Description",
    "Date_on_sale_from",
    "Date_on_sale_to",
    "Tax_status",
    "Tax_class",
    "Stock_status",
    "Backorders",
    "Sold_individually",
    "Reviews_allowed",
    "Purchase_note",
    "Sale_price",
    "Regular_price",
    "Stock",
    "Category_ids",
    "Tag_ids",
    "Shipping_class_id",
    "Images",
    "Parent",
    "Position",
    "Attribute 1 name",
    "Attribute 1 value(s)",
    "Attribute 1 visible",
    "Attribute 1 global",
    "Attribute 2 name",
    "Attribute 2 value(s)",
    "Attribute 2 visible",
    "Attribute 2 global",
};

// Copies a table in order, duplicates included, and replaces whatever the list held. N comes from
// the array type, so adding a line to a table needs no count to be changed anywhere.
template <std::size_t N> void fillFrom(QStringList& list, const char* const (&lines)[N])
{
    // Clearing first means a second call refills the list instead of appending a second copy.
    list.clear();
    // One allocation for all N lines.
    list.reserve(N);
    // Read as UTF-8 because some names in the code table carry accented letters.
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
}

} // namespace

void SetDefaultGridCols(QStringList& list)
{
    list.clear();
    // Each entry is the grid name, '|', then what LayoutColumnItems returns for GridLayoutOf of
    // that name. The list holds these four grids in this order.
    for (const char* grid : {"DataGrid", "KSGrid", "FavsGrid", "KGGrid"}) {
        // Latin-1 is enough for these plain ASCII names.
        const QString name = QString::fromLatin1(grid);
        list.append(name + QLatin1Char('|') + LayoutColumnItems(GridLayoutOf(name)));
    }
}

void SetDefaultQuickFilters(QStringList& list)
{
    list.clear();
    // Keyword rows come first, then the product rows grid by grid, so the list runs KGGrid,
    // DataGrid, KSGrid, FavsGrid. That is 24 keyword lines followed by 149 lines for each product
    // grid, 471 in all.
    appendQuickFilters(list, "KGGrid", kKeywordFilters);
    for (const char* grid : {"DataGrid", "KSGrid", "FavsGrid"})
        appendQuickFilters(list, grid, kProductFilters);
}

void LoadAliExpressCountries(QStringList& list)
{
    // Lines stay in table order, so the fifteen names at the top also appear again further down.
    fillFrom(list, kCountries);
}

void SetCountryCodes(QStringList& list)
{
    // The separator line is kept as an entry, so a caller splitting entries on '|' meets one line
    // with no code part.
    fillFrom(list, kCountryCodes);
}

void SetSearchExt(QStringList& list)
{
    list.clear();
    // The empty string leads the list, ahead of every letter and digit.
    list.append(QString());
    // Relies on 'a' to 'z' being consecutive codes, as they are in ASCII; the digits are
    // consecutive by the C++ standard.
    for (char c = 'a'; c <= 'z'; ++c)
        list.append(QString(QLatin1Char(c)));
    for (char c = '0'; c <= '9'; ++c)
        list.append(QString(QLatin1Char(c)));
}

void SetShopifyImportReviews(QStringList& list)
{
    // Entries keep table order, so the list order is the column order of that header; the same
    // holds for the three functions below.
    fillFrom(list, kShopifyImportReviews);
}

void SetWooImportReviews(QStringList& list)
{
    fillFrom(list, kWooImportReviews);
}

void SetShopifyImportProducts(QStringList& list)
{
    fillFrom(list, kShopifyImportProducts);
}

void SetWooImportProducts(QStringList& list)
{
    fillFrom(list, kWooImportProducts);
}

void FillDefaultTables()
{
    // Each call clears and refills only the list it is given, from the constant tables above or,
    // for GridCols, from the layout functions.
    SetDefaultQuickFilters(QuickFilters);
    SetShopifyImportProducts(shopifyImportProducts);
    SetWooImportProducts(wooImportProducts);
    SetShopifyImportReviews(shopifyImportReviews);
    SetWooImportReviews(wooImportReviews);
    SetCountryCodes(countryCodes);
    SetDefaultGridCols(GridCols);
    SetSearchExt(SearchExt);
    LoadAliExpressCountries(Countries);
}

void FreeDefaultTables()
{
    // Clears the same nine lists FillDefaultTables fills. The lists themselves stay usable and can
    // be filled again by FillDefaultTables.
    for (QStringList* table :
         {&QuickFilters, &SearchExt, &GridCols, &shopifyImportProducts, &shopifyImportReviews,
          &wooImportProducts, &wooImportReviews, &countryCodes, &Countries})
        table->clear();
}
