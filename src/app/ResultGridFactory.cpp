/*
 * Creates a grid view owned by parent and gives the same name to the widget and to its grid model.
 */
#include "app/ResultGridFactory.h"

#include "platform/GridModel.h"

TResultGrid* CreateResultGrid(QWidget* parent, const QString& name)
{
    auto* view = new GridView(parent);
    view->setObjectName(name);
    view->grid()->setName(name);
    return view;
}
