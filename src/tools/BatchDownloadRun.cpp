/*
 * Downloads product folders for a list of lines. RunBatchDownload walks the lines, checks for a
 * stop before each one and passes each product-tool link to DownloadProductDetails. That function
 * loads the page through the seams, writes the folder with a details text and the description
 * HTML, then the pictures and, when asked for, the video. Everything goes into one BatchResult: a
 * non-empty error ends the run, while unreadable pages and skipped media are counted and the first
 * reason of each is kept. The remaining functions turn that result into end texts.
 */
#include "tools/BatchDownloadRun.h"

#include "base/settings/Globals.h"
#include "base/text/RunEndNotes.h"
#include "platform/core/SaveFile.h"
#include "tools/ProductDetailsContent.h"
#include "tools/ProductFolder.h"
#include "tools/ProductFolderWriters.h"
#include "tools/ProductToolLinks.h"

namespace {
void say(const BatchSeams& seams, const QString& text)
{
    // The status seam is optional; without it nothing is said.
    if (seams.status)
        seams.status(text);
}

// Downloads the pictures into numbered JPEG files; a write failure ends the product (and the
// run) with its error.
bool savePictures(const QStringList& urls, const QString& status, const BatchSeams& seams,
                  const std::function<QString(int n)>& path, BatchResult& result)
{
    // No URLs or no picture seam counts as success and writes nothing.
    if (urls.isEmpty() || !seams.pictures)
        return true;
    QStringList paths;
    // Paths are numbered from 1 in URL order, so path n belongs to urls[n - 1].
    for (int n = 1; n <= urls.size(); ++n)
        paths.append(path(n));
    const PictureSaveResult saved = seams.pictures(urls, paths, [&](int done, int total) {
        // The done count is shown as the picture in work: done 2 of 5 reads "Image 3 of 5", and
        // qMin keeps a final done 5 of 5 at "Image 5 of 5".
        say(seams, status + QStringLiteral(", Image ") + QString::number(qMin(done + 1, total)) +
                       QStringLiteral(" of ") + QString::number(total));
    });
    // The reason is taken only when no earlier skip in the whole run has set one.
    if (saved.failed > 0 && result.failed == 0)
        result.failedReason = saved.failure;
    result.failed += saved.failed;
    // Assigned even when empty; callers stop at the first non-empty error.
    result.error = saved.error;
    return saved.error.isEmpty();
}
} // namespace

void DownloadProductDetails(const QString& theUrl, const QString& folder, const QString& status,
                            const BatchSeams& seams, const BatchOptions& options, BatchResult& result)
{
    if (theUrl.isEmpty() || folder.isEmpty() || !seams.loadPage)
        return;
    say(seams, status + QStringLiteral(", Getting product data"));
    // The id is made safe for file names before the load; an empty id ends the product only after
    // its page was loaded and counted.
    const QString id = SafeFileNamePart(BatchProductId(theUrl));

    const BatchProductPage loaded = seams.loadPage(theUrl);
    // Every loaded link counts as a product asked for, whatever its outcome.
    ++result.products;
    if (ItemPageGaveNoProduct(loaded.outcome)) {
        // Counted and said once when the run ends, not in a box per product.
        if (result.productsNotRead++ == 0)
            result.notReadReason = ItemPageFailureText(loaded.outcome);
        return;
    }
    // Outcomes other than Found that ItemPageGaveNoProduct does not report return here without
    // being counted as not read.
    if (loaded.outcome != ItemPageOutcome::Found)
        return;
    if (id.isEmpty()) // nothing safe to name the files after
        return;

    const ProductDetailsContent c = ReadProductDetails(loaded.fields, loaded.page, loaded.variationsPage);
    const QString path = ProductFolderPath(folder, c.title, id);
    // Each write stops the product at its first error and leaves it in result.error, which then
    // ends the run in RunBatchDownload.
    result.error = MakeProductFolder(path);
    if (!result.error.isEmpty())
        return;
    const QString dir = path + QLatin1Char('/');
    result.error =
        SaveFile::write(dir + DetailsTextFileName(id), LinesFileBytes(BatchDetailsText(c, theUrl)));
    if (!result.error.isEmpty())
        return;
    result.error = SaveFile::write(dir + DescriptionHtmlFileName(id), LinesFileBytes(c.descriptionHtml));
    if (!result.error.isEmpty())
        return;
    // The folder counts once both text files are written; a later picture or video failure does
    // not take it back.
    ++result.folders;

    if (options.descriptionPictures &&
        !savePictures(
            c.descriptionPictures, status, seams,
            [&](int n) { return dir + DescriptionPictureFileName(id, n); }, result))
        return;
    if (!savePictures(
            c.productPictures, status, seams, [&](int n) { return dir + PictureFileName(id, n); }, result))
        return;
    // A video URL that is empty or equal to notGivenText means the product has no video.
    if (options.video && c.videoUrl != notGivenText && !c.videoUrl.isEmpty() && seams.video) {
        if (seams.progress)
            seams.progress(0);
        QString why;
        // A failed video counts as a skip like a picture, not as an error that ends the run; only
        // the first skip's reason is kept.
        if (!seams.video(c.videoUrl, dir + VideoFileName(id), why) && result.failed++ == 0)
            result.failedReason = why;
    }
}

namespace {
QStringList failureNotes(const BatchResult& result)
{
    QStringList notes;
    notes << NotReadNote(result.productsNotRead, result.products, QStringLiteral("product pages"),
                         result.notReadReason);
    if (result.failed > 0)
        notes << QStringLiteral("%1 picture(s) or video(s) could not be downloaded and were skipped (%2).")
                     .arg(result.failed)
                     .arg(result.failedReason);
    // Empty entries are dropped, so the join has no blank lines when there is no note.
    notes.removeAll(QString());
    return notes;
}
} // namespace

QString BatchDownloadFailureText(const BatchResult& result)
{
    return failureNotes(result).join(QLatin1Char('\n'));
}

QString BatchDownloadEndText(const BatchResult& result)
{
    // The write error comes first and is passed even when empty, followed by the notes on what
    // could not be got.
    return EndStatusWithNotes(QStringList{result.error} + failureNotes(result));
}

bool BatchDownloadGotNothing(const BatchResult& result)
{
    // A run with only non-link lines has no unread page, so it gives false.
    return result.folders == 0 && result.productsNotRead > 0;
}

BatchResult RunBatchDownload(const RunControl& control, const QStringList& lines, const QString& folder,
                             const BatchSeams& seams, const BatchOptions& options)
{
    BatchResult result;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        if (control.stopRequested()) {
            result.aborted = true;
            return result;
        }
        const QString status = QStringLiteral("Product ") + QString::number(i + 1) + QStringLiteral(" of ") +
                               QString::number(count);
        say(seams, status);
        // Normalising turns any address into a marketplace one: the line itself is checked.
        const QString line = lines.at(i).trimmed();
        if (IsProductToolLink(line)) {
            DownloadProductDetails(ProductToolLink(line), folder, status, seams, options, result);
            if (!result.error.isEmpty())
                return result;
        }
        if (seams.progress)
            seams.progress(i + 1);
    }
    // An abort during the last product still ends the run as aborted.
    result.aborted = control.stopRequested();
    return result;
}
