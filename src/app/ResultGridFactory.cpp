#include "app/ResultGridFactory.h"

#include <QFrame>

TResultGrid* CreateResultGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QFrame(parent);
    grid->setObjectName(name);
    grid->setFrameShape(QFrame::StyledPanel);
    grid->setMinimumSize(100, 60);
    return grid;
}
