#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

// Small helpers that create a named control, so a window's layout code reads as a list of its
// controls. Every control gets its name as object name; captions and texts are given as is.
namespace FormBuilder {
// The object, named; for any QObject a window makes (a frame, a view, a menu item).
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

QWidget* panel(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QLabel* label(QWidget* parent, const char* name, const QString& text);
QLineEdit* edit(QWidget* parent, const char* name, const QString& text = QString());
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption);
// A drop-down list with items; current is the index selected at start.
QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items, int current = 0);
QPlainTextEdit* memo(QWidget* parent, const char* name);
// A timer of interval ms, not started.
QTimer* timer(QObject* parent, const char* name, int ms);
// A row of a label and a control, added to layout.
void addLabelled(QBoxLayout* layout, QWidget* parent, const QString& caption, QWidget* control);
// Lets every push button under parent shrink below the style's 80-pixel width, down to its caption,
// where a narrow window has no more room; with room they keep their usual width.
void shrinkButtonsToCaptions(QWidget* parent);
} // namespace FormBuilder
