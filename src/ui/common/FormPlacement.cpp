/*
 * Moves a window so that its centre falls on the centre of the main window or of another anchor
 * window.
 */
#include "ui/common/FormPlacement.h"

#include "ui/main/MainFrm.h"

#include <QWidget>

// Anchor at (100, 50) of 800x600 and a form of 301x200: x = 100+400-150 = 350, y = 50+300-100 =
// 250.
QPoint centredTopLeft(const QRect& anchor, const QSize& formSize)
{
    // C++ division truncates toward zero, as the layout expects.
    return {anchor.left() + anchor.width() / 2 - formSize.width() / 2,
            anchor.top() + anchor.height() / 2 - formSize.height() / 2};
}

void ShowFormCenterOver(QWidget* Form, const QWidget* Anchor)
{
    if (!Form || !Anchor || !Form->isWindow())
        return;
    Form->move(centredTopLeft(QRect(Anchor->pos(), Anchor->size()), Form->size()));
}

void ShowFormCenter(QWidget* Form)
{
    ShowFormCenterOver(Form, MainForm);
}
