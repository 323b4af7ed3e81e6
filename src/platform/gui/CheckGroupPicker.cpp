/*
 * A tool button with an instant pop-up menu holds a list of user-checkable items. Each item change
 * refreshes the button text and tooltip to the ticked texts joined by commas, and only the user's
 * changes raise checkGroupSelected. The program's own changes run inside a ProgramChange scope,
 * which sets m_programChange for its lifetime, so itemChanged still updates the text but stays
 * silent. SummaryButton draws that text from its start, cut with an ellipsis to fit the button.
 */
#include "platform/gui/CheckGroupPicker.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QWidgetAction>

namespace {
// Changes made by the program itself raise no checkGroupSelected.
class ProgramChange {
public:
    // The previous value is kept and restored rather than cleared, so a nested scope, such as
    // addItem inside setItems, leaves the flag set until the outer scope ends.
    explicit ProgramChange(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~ProgramChange() { m_flag = m_old; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// The picker's button: a tool button centres its text, so a summary wider than the button lost
// both its ends; this one shows the summary from its start, cut at the end with "…".
class SummaryButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    QString shownText() const
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return elided(option);
    }

    // Any width will do: the summary is cut rather than widening the window.
    QSize minimumSizeHint() const override
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The narrowest width is one ellipsis plus the frames and the menu arrow, so the layout
        // may shrink the button down to "…".
        const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
        return {ellipsis + chrome(option), QToolButton::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The style is handed text that is already cut, so its centring can no longer hide the
        // start.
        option.text = elided(option);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }

private:
    // The frame on both sides and the menu arrow, which the text should not run under.
    int chrome(const QStyleOptionToolButton& option) const
    {
        return 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) +
               style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    }

    QString elided(const QStyleOptionToolButton& option) const
    {
        // Room for text is the button width less the chrome; elidedText returns the whole text
        // when it fits.
        return fontMetrics().elidedText(option.text, Qt::ElideRight, width() - chrome(option));
    }
};
} // namespace

CheckGroupPicker::CheckGroupPicker(QWidget* parent) : QWidget(parent)
{
    m_button = new SummaryButton(this);
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The list sits in the menu as a widget, so ticking an item does not close the pop-up.
    m_menu = new QMenu(m_button);
    // Created without a parent; the widget action takes it over as its default widget.
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("list"));
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(m_list);
    m_menu->addAction(action);
    m_button->setMenu(m_menu);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);

    // itemChanged fires for program and user changes alike; m_programChange tells the two apart.
    connect(m_list, &QListWidget::itemChanged, this, &CheckGroupPicker::itemChanged);
    updateText();
}

void CheckGroupPicker::setItems(const QStringList& texts)
{
    const ProgramChange change(m_programChange);
    m_list->clear();
    for (const QString& text : texts)
        addItem(text, false);
    updateText();
}

void CheckGroupPicker::addItem(const QString& text, bool checked)
{
    const ProgramChange change(m_programChange);
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // The state is set before the item joins the list, so no itemChanged is raised for it.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_list->addItem(item);
    updateText();
}

void CheckGroupPicker::clear()
{
    const ProgramChange change(m_programChange);
    m_list->clear();
    updateText();
}

int CheckGroupPicker::count() const
{
    return m_list->count();
}

QString CheckGroupPicker::itemText(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

bool CheckGroupPicker::isChecked(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item && item->checkState() == Qt::Checked;
}

void CheckGroupPicker::setChecked(int index, bool checked)
{
    QListWidgetItem* item = m_list->item(index);
    if (!item)
        return;
    // The flag is set only after the range check, and the itemChanged that follows still refreshes
    // the text.
    const ProgramChange change(m_programChange);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QList<bool> CheckGroupPicker::checkedStates() const
{
    QList<bool> states;
    for (int i = 0; i < count(); ++i)
        states << isChecked(i);
    return states;
}

void CheckGroupPicker::setAllChecked(bool checked)
{
    for (int i = 0; i < count(); ++i)
        setChecked(i, checked);
}

QString CheckGroupPicker::shownText() const
{
    // m_button is always created as a SummaryButton in the constructor.
    return static_cast<const SummaryButton*>(m_button)->shownText();
}

QStringList CheckGroupPicker::checkedTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            texts << itemText(i);
    return texts;
}

void CheckGroupPicker::itemChanged(QListWidgetItem* item)
{
    updateText();
    // The 0-based row of the changed item is what gets reported.
    if (!m_programChange)
        Q_EMIT checkGroupSelected(m_list->row(item));
}

void CheckGroupPicker::updateText()
{
    const QString text = checkedTexts().join(QStringLiteral(", "));
    m_button->setText(text);
    // The tooltip carries the whole joined text, which the button may show cut.
    m_button->setToolTip(text);
}
