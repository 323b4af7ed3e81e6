#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// Reading the marketplace's all-categories page into category lines (the maintainer's category
// list download). Plain text searches over the page source, no HTML parser.

struct CategoryDownloadResult {
    QStringList lines; // "All" first
    int count = 0;     // categories read (without "All")
    QString problem;   // why the page gave no category list; "" when it held one
};

// The all-categories page on the desktop host of the Hosts table.
QString AllCategoriesPageAddress();

// The content of the page's category block: the div element whose class="cg-main" (case ignored),
// nested divs counted.
QString CategoryPageBlock(const QString& src);

// "Download All": "All", then every top-level category as a category line (name, id from the
// link's "/category/<id>/" path, the link cut at "?" with "https:" before "//"), each followed by
// the sub-categories of the next div element after its name, one TAB deep.
CategoryDownloadResult ParseAllCategories(const QString& pageSource);

// "Main Cats Only": "All", then every top-level category as name + "|" + link.
CategoryDownloadResult ParseMainCategories(const QString& pageSource);

// Why a page holds no category list: "" when it has the category block, else an empty page, a
// verification page or no category list in the page.
QString CategoryPageProblem(const QString& pageSource);
// A download over the page: ParseMainCategories with mainOnly, else ParseAllCategories; for a page
// without a category list, no lines (not even "All") and the problem.
CategoryDownloadResult DownloadCategories(const QString& pageSource, bool mainOnly);
// The download's status line: "Total: <count>", or "The category page could not be read (<why>)".
QString CategoryDownloadStatus(const CategoryDownloadResult& result);

// The output file's name: "AliExpress Main Categories " + the date in the locale's short format +
// "_" + the time in its long format (time zone left out), every ":" and path separator as "-".
QString CategoryListFileName(const QDateTime& now, const QLocale& locale);
// The output file's bytes: UTF-8, "\n" after every line.
QByteArray CategoryListFileBytes(const QStringList& lines);
