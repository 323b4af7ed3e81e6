/*
 * Finds menu items by caption and counts the non-blank lines of a text; both compare text after
 * TrimLowAscii and LowerAscii.
 */
#include "ui/common/ControlHelpers.h"

#include "base/text/TextHelpers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
QString captionKey(QString text)
{
    // "&&" is a literal ampersand; a single "&" marks the accelerator.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return LowerAscii(TrimLowAscii(text));
}
} // namespace

int GetMenuIndex(const QMenu* menu, const QString& itemText)
{
    if (!menu)
        return -1;
    const QString wanted = LowerAscii(TrimLowAscii(itemText));
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        if (captionKey(items[i]->text()) == wanted)
            return i;
    }
    return -1;
}

QString MemoTotalText(const QString& memoText, const QString& prefix)
{
    int count = 0;
    // The text is split on "\n" only. Example: "a\n\n b\n" gives "a", "", " b" and "", so the
    // count is 2; an empty text counts 0.
    for (const QString& line : memoText.split(QLatin1Char('\n'))) {
        if (!TrimLowAscii(line).isEmpty())
            ++count;
    }
    return prefix + QString::number(count);
}

void ShowMemoTotal(const QPlainTextEdit* memo, QLabel* label, const QString& prefix)
{
    if (!memo || !label)
        return;
    label->setText(MemoTotalText(memo->toPlainText(), prefix));
}
