#pragma once

#include <QObject>

#include <functional>

class QComboBox;

// Turns a category box into a button: a click on the box (or the keys that would open its list)
// runs the given handler, which opens the category picker, instead of the box's own drop-down.
// Owned by the box.
class CategoryBoxOpener : public QObject {
    Q_OBJECT
public:
    CategoryBoxOpener(QComboBox* box, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onClick;
};
