/*
 * Text helpers for the review approval dialog: star labels, splitting review text into words and
 * joining them back, the translator address, and review picture file names.
 */
#include "tools/ReviewApprovalText.h"

#include "tools/ReviewPageReader.h"

QString StarRatingText(int stars)
{
    // Only exactly 1 takes the singular; 0 and negative counts take " Stars".
    return stars == 1 ? QStringLiteral("1 Star") : QString::number(stars) + QStringLiteral(" Stars");
}

QStringList SplitReviewWords(const QString& text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    // Each word up to the next blank, the text after the last blank included; read in place
    // rather than copying the rest after each word.
    for (const QStringView word : QStringView(text).split(u' '))
        items << word.trimmed().toString();
    return items;
}

QString JoinReviewWords(const QStringList& items)
{
    QString out;
    for (const QString& item : items)
        out += item.trimmed() + QLatin1Char(' ');
    return out.trimmed();
}

QUrl TranslateUrl(const QString& text)
{
    QUrl url(kTranslatorPage);
    // toPercentEncoding leaves only unreserved characters unencoded, so a "#" or "/" in the text
    // cannot end or split the fragment.
    url.setFragment(QStringLiteral("auto/en/") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                    QUrl::StrictMode);
    return url;
}

QString ReviewPictureFileName(const QString& productId, const QString& reviewId, int index)
{
    const QString product = SafeFileNamePart(productId);
    const QString review = SafeFileNamePart(reviewId);
    if (product.isEmpty() || review.isEmpty())
        return {};
    return QStringLiteral("product-review-") + product + QLatin1Char('-') + review + QLatin1Char('-') +
           QString::number(index) + QStringLiteral(".jpg");
}
