// The review analyzer's reading of links, the review service's answers and the product figures.
#include "tools/ReviewService.h"
#include "base/settings/Globals.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"
#include "support/QStringPrinter.h"
#include "tools/ReviewCountries.h"
#include "tools/ReviewHandOver.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

TEST(ReviewService, ProductIdIsTheNameBeforeHtml)
{
    // The id is the name that ends in ".html", matched without regard to case. Outer spaces,
    // spaces inside the name and a query after it are ignored. A link without ".html", or an empty
    // one, gives no id.
    const struct {
        const char* link;
        const char* id;
    } cases[] = {
        {"https://www.aliexpress.com/item/1005006841466309.html", "1005006841466309"},
        {"  https://www.aliexpress.com/item/1005006841466309.HTML?spm=a2g0o&x=/y  ", "1005006841466309"},
        {"https://m.aliexpress.com/item/ 42 .html", "42"},
        {"1005006841466309.html", "1005006841466309"},
        {"https://www.aliexpress.com/item/1005006841466309", ""}, // no ".html": no id
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(ReviewProductId(QString::fromLatin1(c.link)), QString::fromLatin1(c.id));
    }
}

TEST(ReviewService, RequestAddressEncodesTheIdAndKeepsTheQueryOrder)
{
    // A fixed local host makes the whole address known. resetDefaults at the end restores the
    // hosts for later tests.
    Hosts::set(Hosts::Feedback, QStringLiteral("http://127.0.0.1:9"));
    // Compared as one string, so the key order counts. An empty country still writes "country=",
    // and pageSize, filter and sort are fixed.
    EXPECT_EQ(
        ReviewServiceUrl(QStringLiteral("1005"), QString(), 1),
        QStringLiteral("http://127.0.0.1:9/pc/searchEvaluation.do?productId=1005&lang=en_US&country=&page=1"
                       "&pageSize=100&filter=all&sort=valid_date"));
    // An id from a user's link cannot add or change query values.
    const QUrl url(ReviewServiceUrl(QStringLiteral("1&page=9#x y"), QStringLiteral("US"), 3));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("productId"), QUrl::FullyDecoded),
              QStringLiteral("1&page=9#x y"));
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("page")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(query.queryItemValue(QStringLiteral("country")), QStringLiteral("US"));
    EXPECT_TRUE(url.fragment().isEmpty());
    Hosts::resetDefaults();
}

TEST(ReviewService, AnswersReadNumbersAndTextsAlike)
{
    const struct {
        const char* name;
        const char* answer;
        ReviewPage::Status status;
        int totalPage;
        int reviews;
    } cases[] = {
        {"numbers", R"({"data":{"totalPage":3,"totalNum":250,"evaViewList":[{"evalDate":"05 Mar 2024"}]}})",
         ReviewPage::Ok, 3, 1},
        {"texts", R"({"data":{"totalPage":"12","evaViewList":[]}})", ReviewPage::Ok, 12, 0},
        {"total not a number", R"({"data":{"totalPage":"many","evaViewList":[]}})", ReviewPage::Ok, 1, 0},
        {"total missing", R"({"data":{"evaViewList":[]}})", ReviewPage::Ok, 1, 0},
        {"no review list", R"({"data":{"totalPage":2}})", ReviewPage::NoData, 2, 0},
        {"no data", R"({"code":200,"success":true})", ReviewPage::NoData, 1, 0},
        {"data not an object", R"({"data":[1]})", ReviewPage::NoData, 1, 0},
        {"array", "[]", ReviewPage::NotJson, 1, 0},
        {"html", "<html><body>System busy</body></html>", ReviewPage::NotJson, 1, 0},
        {"failed request", "", ReviewPage::NotJson, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReviewPage page = ParseReviewPage(QString::fromUtf8(c.answer));
        EXPECT_EQ(page.status, c.status);
        EXPECT_EQ(page.totalPage, c.totalPage);
        EXPECT_EQ(page.reviews.size(), c.reviews);
    }
}

TEST(ReviewService, MissingReviewValuesStayEmpty)
{
    // Three reviews, each missing some fields, to show that a missing key never takes a value from
    // the review before it.
    const ReviewPage page = ParseReviewPage(QString::fromUtf8(
        R"({"data":{"totalPage":1,"evaViewList":[)"
        R"({"evalDate":"05 Mar 2024","buyerCountry":"DE","buyerEval":100,"buyerTranslationFeedback":"Great\nproduct"},)"
        R"({"buyerEval":"80","buyerTranslationFeedback":""},)"
        R"({"evalDate":"06 Mar 2024","buyerCountry":"US"}]}})"));
    ASSERT_EQ(page.status, ReviewPage::Ok);
    ASSERT_EQ(page.reviews.size(), 3);
    const ReviewEntry& first = page.reviews.at(0);
    EXPECT_EQ(first.date, QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(first.country, QStringLiteral("DE"));
    // A rating given as the number 100 becomes the text "100". A rating given as the text "80" is
    // kept as it is.
    EXPECT_EQ(first.rating, QStringLiteral("100"));
    EXPECT_EQ(first.feedback, QStringLiteral("Great\nproduct"));
    // Not the previous review's date and country.
    const ReviewEntry& second = page.reviews.at(1);
    EXPECT_EQ(second.date, QString());
    EXPECT_EQ(second.country, QString());
    EXPECT_EQ(second.rating, QStringLiteral("80"));
    EXPECT_EQ(second.feedback, QString());
    const ReviewEntry& third = page.reviews.at(2);
    EXPECT_EQ(third.rating, QString());
    // A missing feedback key gives notGivenText, while feedback given as an empty string stays
    // empty.
    EXPECT_EQ(third.feedback, notGivenText);
}

TEST(ReviewService, PagesToReadByChoice)
{
    const struct {
        const char* choice;
        int totalPage;
        int pages;
    } cases[] = {
        {"20", 12, 1},   {"50", 12, 1},  {"100", 12, 1},   {"200", 12, 2}, {"1500", 12, 12},
        {"All", 12, 12}, {"5000", 3, 3}, {"5000", 80, 50}, {"500", 0, 0},  {"All", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " of " + std::to_string(c.totalPage));
        EXPECT_EQ(ReviewPagesToRead(QString::fromLatin1(c.choice), c.totalPage), c.pages);
    }
}

TEST(ReviewService, FiguresAreCheckedInOrder)
{
    const QString price = QStringLiteral("The product price is not a valid number. example: 4.99");
    const QString reviews = QStringLiteral("The number of reviews is not a valid integer. Example: 2,832");
    const QString orders =
        QStringLiteral("The total number of sales is not a valid integer. Example: 25,392");
    const struct {
        const char *p, *r, *o;
        QString error;
    } cases[] = {
        {"", "", "", QString()},        {" 4.99 ", "2,832", "25,392", QString()},
        {"US $4.99", "", "", price},    {"4.99", "2.5", "x", reviews},
        {"4.99", "12", "many", orders}, {"1,234.50", "  ", "1,000", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.p) + "|" + c.r + "|" + c.o);
        EXPECT_EQ(
            ReviewFiguresError(QString::fromLatin1(c.p), QString::fromLatin1(c.r), QString::fromLatin1(c.o)),
            c.error);
    }
}

TEST(ReviewService, ProductFiguresFromThePage)
{
    ProductFieldList fields;
    fields.append(QStringLiteral("price"), QStringLiteral("US $1,234.56"));
    fields.append(QStringLiteral("reviews"), notGivenText);
    fields.append(QStringLiteral("orders"), QStringLiteral("10,000+ sold"));
    // The currency text and commas are stripped from the price. notGivenText for reviews becomes
    // "0", and "10,000+ sold" becomes "10000".
    const ProductFigures figures = ProductFiguresFromFields(fields);
    EXPECT_EQ(figures.price, QStringLiteral("1234.56"));
    EXPECT_EQ(figures.reviews, QStringLiteral("0"));
    EXPECT_EQ(figures.orders, QStringLiteral("10000"));
}

// A price range gives the price the product sells from, a number the run takes.
TEST(ReviewService, PriceRangeGivesItsLowEnd)
{
    const struct {
        const char* page;
        const char* price;
    } cases[] = {
        {"US $1.20 - 3.40", "1.20"},
        {"US $1,234.50-2,000.00", "1234.50"},
        {"US $4.99", "4.99"},
        {"not-given", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ProductFieldList fields;
        fields.append(QStringLiteral("price"), QString::fromLatin1(c.page));
        const ProductFigures figures = ProductFiguresFromFields(fields);
        EXPECT_EQ(figures.price, QString::fromLatin1(c.price));
        EXPECT_EQ(ReviewFiguresError(figures.price, figures.reviews, figures.orders), QString());
    }
}

TEST(ReviewService, ProductPageOnlyForAnotherProductOrMissingFigures)
{
    const QString id = QStringLiteral("1005");
    // Same id with all figures given: no page is needed. A blank review count, a different product
    // id, or nothing at all each call for the product page.
    EXPECT_FALSE(
        ReviewRunNeedsProductPage(id, id, QStringLiteral("4.99"), QStringLiteral("3"), QStringLiteral("9")));
    EXPECT_TRUE(
        ReviewRunNeedsProductPage(id, id, QStringLiteral("4.99"), QStringLiteral(" "), QStringLiteral("9")));
    EXPECT_TRUE(ReviewRunNeedsProductPage(id, QStringLiteral("1006"), QStringLiteral("4.99"),
                                          QStringLiteral("3"), QStringLiteral("9")));
    EXPECT_TRUE(ReviewRunNeedsProductPage(QString(), QString(), QString(), QString(), QString()));
}

TEST(ReviewCountries, TableInOrderWithFirstMatchIgnoringCase)
{
    const QStringList& table = ReviewCountriesTable();
    // 261 lines sorted by code from AD to ZW, with the UK line present twice.
    ASSERT_EQ(table.size(), 261);
    EXPECT_EQ(table.first(), QStringLiteral("AD=Andorra"));
    EXPECT_EQ(table.at(4), QStringLiteral("AI=Anguilla"));
    EXPECT_EQ(table.last(), QStringLiteral("ZW=Zimbabwe"));
    EXPECT_EQ(table.count(QStringLiteral("UK=United Kingdom")), 2);
    const struct {
        const char* code;
        const char* cell;
    } cases[] = {
        {"DE", "Germany (DE)"},
        {"us", "United States (us)"},
        {"GB", "United Kingdom of Great Britain (GB)"},
        {"Other", "Other Country (Other)"},
        {"TP", "Timor-Leste (TP)"},
        {"ALA", "Aland Islands (ALA)"},
        {"ZZ", " (ZZ)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ReviewCountryCell(QString::fromLatin1(c.code)), QString::fromLatin1(c.cell));
    }
}

TEST(ReviewHandOver, RowGivesIdLinkAndCleanFigures)
{
    GridModel grid(1, 0);
    grid.setColumnCount(5);
    grid.setRowCount(3);
    const QStringList titles = {QString(), QStringLiteral("Price"), QStringLiteral("Orders"),
                                QStringLiteral("Reviews"), QStringLiteral("Title")};
    for (int c = 0; c < titles.size(); ++c)
        grid.setCell(c, 0, titles.at(c));
    // Column 0 of row 1 carries the hidden record with the picture, link and id. The hand-over
    // takes the id and link from it.
    grid.setCell(0, 1,
                 BuildRowPayload(QStringLiteral("//img.jpg"),
                                 QStringLiteral("https://www.aliexpress.com/item/42.html"),
                                 QStringLiteral("42"), QString()));
    grid.setCell(1, 1, QStringLiteral("US $1,234.50"));
    grid.setCell(2, 1, QStringLiteral("5,000+ sold"));
    // Parentheses around the review count are dropped, giving "321".
    grid.setCell(3, 1, QStringLiteral("(321)"));

    const ReviewHandOver product = ReviewHandOverFromRow(grid, 1);
    EXPECT_TRUE(product.valid);
    EXPECT_EQ(product.productId, QStringLiteral("42"));
    EXPECT_EQ(product.link, QStringLiteral("https://www.aliexpress.com/item/42.html"));
    EXPECT_EQ(product.price, QStringLiteral("1234.50"));
    EXPECT_EQ(product.orders, QStringLiteral("5000"));
    EXPECT_EQ(product.reviews, QStringLiteral("321"));
    // A row without its hidden record, or no row at all, hands over nothing.
    grid.setCell(1, 1, QStringLiteral("US $1.20 - 3.40"));
    EXPECT_EQ(ReviewHandOverFromRow(grid, 1).price, QStringLiteral("1.20"));
    // Row 2 has no hidden record, and row 3 is past the three rows of the grid.
    EXPECT_FALSE(ReviewHandOverFromRow(grid, 2).valid);
    EXPECT_FALSE(ReviewHandOverFromRow(grid, 3).valid);
    // With nothing selected there is no top row. After selecting rows 1 to 2 it is 1.
    EXPECT_EQ(SelectionTopRow(grid), -1);
    grid.selectRows(1, 2);
    EXPECT_EQ(SelectionTopRow(grid), 1);
}
