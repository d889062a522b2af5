/*
 * Pairs a masked line edit with a calendar in a drop-down menu, and both typing and picking end up
 * in the edit's text. value, isEmpty and isValid read that text, and each text change is checked
 * but turned into changed only when the date or its validity moves.
 */
#include "ui/DateBox.h"

#include "ui/Fields.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QString kFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_edit = new QLineEdit(this);
    // Digits only, blanks shown as spaces: the empty box reads "  /  /    ".
    m_edit->setInputMask(QStringLiteral("99/99/9999; "));
    m_edit->setMinimumWidth(100);
    m_pick = new QToolButton(this);
    m_pick->setText(QStringLiteral("..."));
    m_pick->setToolTip(QStringLiteral("Pick a date"));
    m_pick->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_pick);
    m_calendar = new QCalendarWidget(menu);
    m_calendar->setGridVisible(true);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(m_calendar);
    menu->addAction(action);
    m_pick->setMenu(menu);
    row->addWidget(m_edit, 1);
    row->addWidget(m_pick);
    setFocusProxy(m_edit);

    // The calendar opens on the date shown, or on today for an empty box.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const QDate shown = value();
        m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](const QDate &picked) {
        setValue(picked);
        menu->hide();
    });
    connect(m_edit, &QLineEdit::textChanged, this, &DateBox::textChanged);
}

QDate DateBox::value() const
{
    // Reads the displayed text, blanks included, so a half-typed date fails to parse and gives a
    // null date.
    return QDate::fromString(m_edit->displayText(), kFormat);
}

bool DateBox::isEmpty() const
{
    // Dropping slashes and spaces leaves nothing for the empty mask "  /  /    ", but "1" once one
    // digit is typed.
    return m_edit->displayText().remove(QLatin1Char('/')).trimmed().isEmpty();
}

bool DateBox::isValid() const
{
    return isEmpty() || value().isValid();
}

void DateBox::setValue(const QDate &date)
{
    m_edit->setText(date.isValid() ? date.toString(kFormat) : QString());
}

void DateBox::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_pick->setEnabled(!readOnly);
}

bool DateBox::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void DateBox::textChanged()
{
    const QDate now = value();
    const bool valid = isValid();
    Fields::markDuplicate(m_edit, !valid);
    // The red mark is set at every change, but the signal waits for a real change: typing from
    // 02/1 to 02/15 keeps the date null and invalid, so neither key announces anything.
    if (now == m_lastValue && valid == m_lastValid)
        return;
    m_lastValue = now;
    m_lastValid = valid;
    emit changed();
}
