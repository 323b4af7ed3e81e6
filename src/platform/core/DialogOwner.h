#pragma once

class QObject;

// While one lives, the boxes and file dialogs shown belong to `window`, the window that raised
// them, so they open above it (the innermost one counts). A window that is not shown, or nullptr,
// leaves the choice to the dialog provider.
class DialogOwner {
public:
    explicit DialogOwner(QObject* window);
    ~DialogOwner();
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

    static QObject* current();

private:
    QObject* m_previous;
};
