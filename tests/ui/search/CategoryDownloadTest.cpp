/*
 * Tests how a saved category page is turned into lists, the output file name and bytes, and the
 * TMyDownloadForm window. ParseAllCategories turns page HTML into "All" followed by tab-indented
 * name/id/address lines, and ParseMainCategories into "name|address" lines. In both, count
 * excludes the "All" line. CategoryPageBlock cuts out the cg-main block. The form fixture replaces
 * the network with a page source that records each URL it is asked for and returns the fixture
 * page, and points CurDir at a temporary folder so saved files land there.
 */
#include "search/CategoryDownload.h"
#include "ui/common/AppGlobals.h"
#include "ui/search/MyDownloadFrm.h"

#include "support/DialogRecorder.h"

#include "support/CategoryFixtures.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Prefix of every expected address; the page's "//" links come back as https, as the
// generated-page case shows.
const QString kHost = QStringLiteral("https://www.aliexpress.com/category/");

// Builds an expected line: depth tabs, the name, then <Z>id</Z> and <Z>address</Z>, where the
// address is kHost + id + "/" + page.
QString line(int depth, const char* name, const char* id, const char* page)
{
    return QString(depth, QLatin1Char('\t')) + QString::fromUtf8(name) + QStringLiteral("<Z>") +
           QLatin1String(id) + QStringLiteral("</Z><Z>") + kHost + QLatin1String(id) + QLatin1Char('/') +
           QLatin1String(page) + QStringLiteral("</Z>");
}

// The fixture page's categories: names repeated under different parents, character references,
// links with and without a query, "//" and "https:" links, upper-case tags, a nested div.
const QStringList kFixtureLines = {
    QStringLiteral("All"),
    line(0, "Women's Clothing", "100003109", "women-clothing.html"),
    line(1, "Dresses", "200003482", "dresses.html"),
    line(1, "Blouses & Shirts", "200001648", "blouses-shirts.html"),
    line(1, "Hoodies & Sweatshirts", "100003141", "hoodies-sweatshirts.html"),
    line(1, "Tops & Tees", "200000785", "tops-tees.html"),
    line(0, "Men's Clothing", "100003070", "men-clothing.html"),
    line(1, "Hoodies & Sweatshirts", "100003084", "hoodies-sweatshirts.html"),
    line(1, "Tops & Tees", "200000707", "tops-tees.html"),
    line(1, "Jeans", "100003086", "jeans.html"),
    line(0, "Home & Garden", "15", "home-garden.html"),
    line(1, "Kitchen,Dining & Bar", "100004814", "kitchen-dining-bar.html"),
    line(1, "Home Decor", "3710", "home-decor.html"),
    line(0, "Beauty & Health", "66", "beauty-health.html"),
    line(1, "Makeup", "660103", "makeup.html"),
    line(1, "Tools & Accessories", "200002547", "tools-accessories.html"),
    line(0, "Hair Extensions & Wigs", "200002489", "hair-extensions-wigs.html"),
    line(1, "Tools & Accessories", "200002490", "tools-accessories.html"),
};

// Reads the fixture bytes as UTF-8.
QString fixturePage()
{
    return QString::fromUtf8(readCategoryFixture("all-wholesale-products.html"));
}

// A page of n top-level blocks with m sub-category links each.
QString generatedPage(int n, int m)
{
    // The upper-case class checks that the block is matched without regard to case, and the
    // "?spm=x" query on top links is dropped in the output. Sub ids join i and j, so i=1, j=1
    // gives 11, and n blocks of m give n + n*m categories, 8 for two blocks of three.
    QString page = QStringLiteral("<html><body><div class=\"CG-MAIN\">");
    for (int i = 1; i <= n; ++i) {
        page += QStringLiteral(
                    "<div class=\"item\"><h3 class=\"big-title\"><a href=\"//h.test/category/%1/top.html"
                    "?spm=x\">Top %1</a></h3><div class=\"sub\"><ul>")
                    .arg(i);
        for (int j = 1; j <= m; ++j)
            page += QStringLiteral(
                        "<li><a class=\"s\" href=\"//h.test/category/%1%2/sub.html\">Sub %1.%2</a></li>")
                        .arg(i)
                        .arg(j);
        page += QStringLiteral("</ul></div></div>");
    }
    return page + QStringLiteral("</div></body></html>");
}
} // namespace

TEST(CategoryDownload, AllCategoriesOfTheFixturePage)
{
    // 17 categories make 18 lines, counting "All".
    const CategoryDownloadResult result = ParseAllCategories(fixturePage());
    EXPECT_EQ(result.lines, kFixtureLines);
    EXPECT_EQ(result.count, 17);
}

TEST(CategoryDownload, MainCategoriesOfTheFixturePage)
{
    // Only the top-level names are kept, each with its address after "|".
    const CategoryDownloadResult result = ParseMainCategories(fixturePage());
    EXPECT_EQ(
        result.lines,
        (QStringList{
            QStringLiteral("All"),
            QStringLiteral("Women's Clothing|") + kHost + QStringLiteral("100003109/women-clothing.html"),
            QStringLiteral("Men's Clothing|") + kHost + QStringLiteral("100003070/men-clothing.html"),
            QStringLiteral("Home & Garden|") + kHost + QStringLiteral("15/home-garden.html"),
            QStringLiteral("Beauty & Health|") + kHost + QStringLiteral("66/beauty-health.html"),
            QStringLiteral("Hair Extensions & Wigs|") + kHost +
                QStringLiteral("200002489/hair-extensions-wigs.html")}));
    EXPECT_EQ(result.count, 5);
}

TEST(CategoryDownload, PageShapes)
{
    // Each case checks the count, that the lines number count + 1 for "All", and the first lines.
    // A relative link is kept as written and "&amp;" comes back as "&".
    const struct {
        const char* name;
        QString page;
        int count;
        QStringList firstLines;
    } cases[] = {
        {"two blocks of three",
         generatedPage(2, 3),
         8,
         {QStringLiteral("All"), QStringLiteral("Top 1<Z>1</Z><Z>https://h.test/category/1/top.html</Z>"),
          QStringLiteral("\tSub 1.1<Z>11</Z><Z>https://h.test/category/11/sub.html</Z>")}},
        {"a top-level category without sub-categories",
         QStringLiteral(
             "<div class=\"cg-main\"><h3 class=\"big-title\"><a href=\"/category/5/x.html\">X &amp; Y</a>"
             "</h3><div class=\"empty\"></div></div>"),
         1,
         {QStringLiteral("All"), QStringLiteral("X & Y<Z>5</Z><Z>/category/5/x.html</Z>")}},
        {"no categories",
         QStringLiteral("<html><body><div class=\"cg-main\"></div></body></html>"),
         0,
         {QStringLiteral("All")}},
        {"empty page", QString(), 0, {QStringLiteral("All")}},
    };
    for (const auto& c : cases) {
        // Labels each case's failures with its name.
        SCOPED_TRACE(c.name);
        const CategoryDownloadResult result = ParseAllCategories(c.page);
        EXPECT_EQ(result.count, c.count);
        EXPECT_EQ(result.lines.size(), c.count + 1);
        EXPECT_EQ(result.lines.mid(0, c.firstLines.size()), c.firstLines);
    }
}

// The inner div is counted, so the block ends at the div that matches its opening, and an
// upper-case CLASS attribute is found as well.
TEST(CategoryDownload, BlockIsTheCgMainDiv)
{
    EXPECT_EQ(CategoryPageBlock(
                  QStringLiteral("<div id=a><div CLASS=\"cg-main\">in<div>x</div>side</div>after</div>")),
              QStringLiteral("in<div>x</div>side"));
}

TEST(CategoryDownload, OutputFileName)
{
    // The name uses the locale's short date and time with separators that cannot name folders: the
    // German dots stay, the time parts are joined by hyphens, and the US form uses a 12-hour
    // clock.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(CategoryListFileName(now, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("AliExpress Main Categories 05.03.24_14-07-09.txt"));
    // A date format with "/" must not name folders.
    const QString us = CategoryListFileName(now, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(us.startsWith(QStringLiteral("AliExpress Main Categories 3-5-24_2-07-09")))
        << us.toStdString();
    EXPECT_FALSE(us.contains(QLatin1Char('/')) || us.contains(QLatin1Char(':')));
    EXPECT_TRUE(us.endsWith(QStringLiteral(".txt")));
    // Each line, the last one included, ends in a newline, and non-ASCII text is written as UTF-8.
    EXPECT_EQ(CategoryListFileBytes({QStringLiteral("All"), QStringLiteral("\tCafÉ")}),
              QByteArray("All\n\tCaf\xc3\x89\n"));
}

namespace {
class MyDownloadFormTest : public ::testing::Test {
protected:
    // CurDir is a global, so its old value is saved here and put back in TearDown.
    void SetUp() override
    {
        m_oldCurDir = CurDir;
        CurDir = m_dir.path();
        form.setPageSource([this](const QUrl& url) {
            requested << url;
            return fixturePage();
        });
    }
    void TearDown() override { CurDir = m_oldCurDir; }

    CategoryEnvironment env{&DataDir};
    // Declared before form, so the folder outlives the form.
    QTemporaryDir m_dir;
    QString m_oldCurDir;
    TMyDownloadForm form;
    QList<QUrl> requested;
};
} // namespace

TEST_F(MyDownloadFormTest, Window)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("AliExpress Category Download"));
    // The size is fixed, because the minimum and maximum are equal.
    EXPECT_EQ(form.size(), QSize(788, 464));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Download All"));
    EXPECT_EQ(form.MainOnlyBtn->text(), QStringLiteral("Main Cats Only"));
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Save output to file"));
}

TEST_F(MyDownloadFormTest, FetchesThePageWhenNoneIsPastedAndAppends)
{
    // With no source pasted, the page is fetched from the desktop path.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested.at(0).toString(),
              CategoryEnvironment::desktop() + QStringLiteral("/all-wholesale-products.html"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Total: 17"));
    // The output memo holds the lines joined by newlines.
    EXPECT_EQ(form.Memo1->toPlainText(), kFixtureLines.join(QLatin1Char('\n')));

    // A second run without "Clear" appends its own "All" and lines.
    form.Button1Click();
    EXPECT_EQ(form.Memo1->toPlainText(), (kFixtureLines + kFixtureLines).join(QLatin1Char('\n')));
    // Clear empties the output memo.
    form.Button3Click();
    EXPECT_EQ(form.Memo1->toPlainText(), QString());
}

TEST_F(MyDownloadFormTest, PastedSourceIsUsedAndMainCatsOnlyReplacesTheOutput)
{
    form.Memo1->setPlainText(QStringLiteral("old"));
    // The pasted source is used as it stands, surrounding blank lines included, so nothing is
    // fetched; Main Cats Only replaces the "old" output.
    form.Memo2->setPlainText(QStringLiteral("  \n") + generatedPage(3, 1) + QStringLiteral("\n"));
    form.MainOnlyBtnClick();
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_EQ(form.Memo1->toPlainText(),
              QStringLiteral(
                  "All\nTop 1|https://h.test/category/1/top.html\nTop 2|https://h.test/category/2/top.html\n"
                  "Top 3|https://h.test/category/3/top.html"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Total: 3"));
    // Button2 empties the source memo.
    form.Button2Click();
    EXPECT_EQ(form.Memo2->toPlainText(), QString());
}

// A page without the category list (here a verification page) adds nothing, writes no file and
// says why, for both downloads.
TEST_F(MyDownloadFormTest, APageWithoutTheListAddsNothingAndSaysWhy)
{
    form.setPageSource([](const QUrl&) {
        return QStringLiteral("<html><body><span>Please slide to verify</span></body></html>");
    });
    form.CheckBox1->setChecked(true);
    form.Memo1->setPlainText(QStringLiteral("kept"));
    // For both buttons, the label gives the reason and the output stays "kept"; no file is written
    // although saving is on, and no folder is opened.
    for (QPushButton* button : {form.Button1, form.MainOnlyBtn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(
            form.Label1->text(),
            QStringLiteral("The category page could not be read (the marketplace asked for a verification)"));
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("kept"));
    }
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
}

TEST_F(MyDownloadFormTest, SavesTheOutputToADatedFile)
{
    // Saving writes one prefixed file into CurDir with the same bytes as CategoryListFileBytes,
    // then opens the folder.
    form.CheckBox1->setChecked(true);
    form.Button1Click();
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("AliExpress Main Categories ")));
    EXPECT_EQ(form.lastSavedFile(), QDir(m_dir.path()).filePath(files.at(0)));
    QFile file(form.lastSavedFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), CategoryListFileBytes(kFixtureLines));
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0), QUrl::fromLocalFile(m_dir.path()));
}

TEST_F(MyDownloadFormTest, SaveFailureIsReported)
{
    // CurDir points at a folder that does not exist, so the write fails, one error box is shown,
    // no folder is opened, and lastSavedFile stays empty.
    CurDir = QDir(m_dir.path()).filePath(QStringLiteral("missing"));
    form.CheckBox1->setChecked(true);
    DialogRecorder::current().ok();
    form.Button1Click();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, QStringLiteral("error"));
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_EQ(form.lastSavedFile(), QString());
}

TEST_F(MyDownloadFormTest, CopyAndPaste)
{
    // Copying drops the leading and trailing blank lines; pasting trims the surrounding spaces
    // into the source memo.
    form.Memo1->setPlainText(QStringLiteral("\nAll\nX|y\n\n"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("All\nX|y"));
    EXPECT_EQ(form.Label5->text(), QStringLiteral("Output copied"));
    QGuiApplication::clipboard()->setText(QStringLiteral("  <div class=\"cg-main\"></div>  "));
    form.Button4Click();
    EXPECT_EQ(form.Memo2->toPlainText(), QStringLiteral("<div class=\"cg-main\"></div>"));
}
