/*
 * Creates Qt controls with their object name already set, so a window's constructor reads as a
 * short list of calls. Each helper gives the control its parent, whose object tree then owns it.
 * Only addLabelled puts anything into a layout. shrinkButtonsToCaptions works on buttons that
 * already exist under a parent.
 */
#include "ui/common/FormBuilder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace FormBuilder {

QWidget* panel(QWidget* parent, const char* name)
{
    return named(new QWidget(parent), name);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Not auto-default, so focus on this button never makes Return press it.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    // Unlike the other helpers, a null name is accepted here and leaves the object name unset.
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setText(text);
    e->setClearButtonEnabled(false);
    return e;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items, int current)
{
    auto* c = named(new QComboBox(parent), name);
    // Items go in first so that current selects among them.
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    return named(new QPlainTextEdit(parent), name);
}

void addLabelled(QBoxLayout* layout, QWidget* parent, const QString& caption, QWidget* control)
{
    auto* l = new QLabel(caption, parent);
    // The buddy lets a mnemonic in the caption move focus to control.
    l->setBuddy(control);
    layout->addWidget(l);
    layout->addWidget(control);
}

QTimer* timer(QObject* parent, const char* name, int ms)
{
    auto* t = named(new QTimer(parent), name);
    t->setInterval(ms);
    return t;
}

void shrinkButtonsToCaptions(QWidget* parent)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>()) {
        // The minimum is the caption's pixel width plus 12: a 50-pixel caption gives 62.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);
        // Preferred lets the layout take the button down to that minimum; the vertical policy
        // stays as it was.
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
    }
}
} // namespace FormBuilder
