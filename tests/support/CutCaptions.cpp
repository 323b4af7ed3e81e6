/*
 * Collects a line for each visible button or label under the window whose caption is wider than
 * the control, skipping empty captions. Buttons inside a CheckGroupPicker and ElidedLabels may
 * show a cut form of their text, so they go through isShownOrElided instead of a plain width
 * check, and their tooltip must match what they cut. Every other control only needs its caption's
 * advance to fit its width.
 */
#include "support/CutCaptions.h"

#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/ElidedLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {
// A text shown whole within width, or from its start cut at the end with "…" within width.
bool isShownOrElided(const QString& shown, const QString& whole, int width, const QFontMetrics& metrics)
{
    if (metrics.horizontalAdvance(shown) > width)
        return false;
    if (shown == whole)
        return true;
    // The cut form is a start of the whole text plus "…": whole "Red, Green" shown as "Red, G…"
    // passes because "Red, G" begins the whole; a lone "…" fails the size check.
    return shown.endsWith(u'…') && shown.size() > 1 && whole.startsWith(shown.chopped(1));
}
} // namespace

QStringList cutCaptions(QWidget& window)
{
    QStringList cut;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        // A picker's whole text is its checked texts joined by ", ", and its tooltip must equal
        // that even when nothing is cut.
        if (const auto* picker = qobject_cast<CheckGroupPicker*>(b->parentWidget())) {
            const QString whole = picker->checkedTexts().join(QStringLiteral(", "));
            if (!isShownOrElided(picker->shownText(), whole, b->width(), b->fontMetrics()) ||
                b->toolTip() != whole)
                cut << QStringLiteral("%1 \"%2\" as \"%3\"")
                           .arg(picker->objectName(), whole, picker->shownText());
            continue;
        }
        // The caption's own width and a little room for the frame; a check box or radio button
        // also needs its indicator beside the caption.
        int needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
        // The size hint already counts the indicator, so the larger of the two is kept.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            needed = std::max(needed, b->sizeHint().width());
        if (b->width() < needed)
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(b->objectName(), b->text())
                       .arg(b->width())
                       .arg(needed);
    }
    for (QLabel* l : window.findChildren<QLabel*>()) {
        // Word-wrapped labels wrap rather than cut, and labels carrying a pixmap have no caption
        // width to judge.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->pixmap().cacheKey() != 0)
            continue;
        // Rich text's drawn width is not the advance of its source text, so it is not measured.
        if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
            continue;
        if (const auto* elided = qobject_cast<ElidedLabel*>(l)) {
            const bool whole = elided->shownText() == l->text();
            // The tooltip must be empty while the whole text shows, and the whole text once it is
            // cut.
            if (!isShownOrElided(elided->shownText(), l->text(), l->width(), l->fontMetrics()) ||
                l->toolTip() != (whole ? QString() : l->text()))
                cut << QStringLiteral("%1 \"%2\" as \"%3\", tooltip \"%4\"")
                           .arg(l->objectName(), l->text(), elided->shownText(), l->toolTip());
            continue;
        }
        // Unlike buttons, a plain label gets no allowance beyond its text's advance.
        if (l->width() < l->fontMetrics().horizontalAdvance(l->text()))
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(l->objectName(), l->text())
                       .arg(l->width())
                       .arg(l->fontMetrics().horizontalAdvance(l->text()));
    }
    return cut;
}
