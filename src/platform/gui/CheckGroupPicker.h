#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;

// A drop-down button whose pop-up is a list of check boxes: the user ticks any number of items.
// The button shows the ticked items, the whole list in its tooltip. checkGroupSelected is raised
// for the user's changes only, not for the program's own setChecked/setCheckedStates.
class CheckGroupPicker : public QWidget {
    Q_OBJECT
public:
    explicit CheckGroupPicker(QWidget* parent = nullptr);

    void setItems(const QStringList& texts); // replaces the items, all unticked
    void addItem(const QString& text, bool checked = false);
    void clear();

    int count() const;
    QString itemText(int index) const;
    bool isChecked(int index) const;
    void setChecked(int index, bool checked); // an index out of range does nothing
    QList<bool> checkedStates() const;        // one entry per item, in item order
    void setAllChecked(bool checked);
    QStringList checkedTexts() const;
    // The ticked items as the button shows them: from the start, cut with "…" where too wide.
    QString shownText() const;

    QListWidget* list() const { return m_list; }
    QToolButton* button() const { return m_button; }

Q_SIGNALS:
    void checkGroupSelected(int index);

private:
    void itemChanged(QListWidgetItem* item);
    void updateText();

    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QListWidget* m_list = nullptr;
    bool m_programChange = false;
};
