// The approval dialog's windowless rules: star text, word editor, translator address, picture names.
#include "tools/ReviewApprovalText.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// A list of UTF-8 literals.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// StarRatingText uses the singular only for 1; both 0 and 4 take "Stars".
TEST(ReviewApprovalText, StarsWordsTranslateAndNames)
{
    EXPECT_EQ(StarRatingText(0), QStringLiteral("0 Stars"));
    EXPECT_EQ(StarRatingText(1), QStringLiteral("1 Star"));
    EXPECT_EQ(StarRatingText(4), QStringLiteral("4 Stars"));

    const QStringList words = SplitReviewWords(QStringLiteral("very  good product"));
    // Splitting happens at each single space, so the double space yields one empty word, and
    // JoinReviewWords puts the text back exactly as it was.
    EXPECT_EQ(words, (L({"very", "", "good", "product"})));
    EXPECT_EQ(JoinReviewWords(words), QStringLiteral("very  good product"));
    EXPECT_TRUE(SplitReviewWords(QString()).isEmpty());
    // Only the space splits: the tab stays inside "a\tb", and the leading and trailing spaces give
    // an empty word at each end.
    EXPECT_EQ(SplitReviewWords(QStringLiteral(" a\tb ")), (L({"", "a\tb", ""})));

    EXPECT_EQ(TranslateUrl(QStringLiteral("good value")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://translate.google.com/#auto/en/good%20value"));
    // Every reserved character in the text (& = # / quote < >) must be percent-encoded so that the
    // whole text stays inside the fragment.
    EXPECT_EQ(TranslateUrl(QStringLiteral("a&b=c #x/\"<>")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://translate.google.com/#auto/en/a%26b%3Dc%20%23x%2F%22%3C%3E"));

    EXPECT_EQ(ReviewPictureFileName(QStringLiteral("1005001"), QStringLiteral("42"), 3),
              QStringLiteral("product-review-1005001-42-3.jpg"));
    // Path parts of the review id are dropped, so "../../x" keeps only "x"; "/.." leaves nothing,
    // and no name is made at all.
    EXPECT_EQ(ReviewPictureFileName(QStringLiteral("1005001"), QStringLiteral("../../x"), 1),
              QStringLiteral("product-review-1005001-x-1.jpg"));
    EXPECT_EQ(ReviewPictureFileName(QStringLiteral("1005001"), QStringLiteral("/.."), 1), QString());
}

} // namespace
