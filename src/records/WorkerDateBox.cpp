/*
 * A date box built from a masked line edit and a tool button whose menu holds a calendar. Typing
 * and picking both end up in the edit's text, which is the box's only state: date(), isEmpty() and
 * isValid() each read that text back. Every text change recolours the box and emits changed().
 */
#include "records/WorkerDateBox.h"

#include "ui/Fields.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The month comes first, then the day, then a four-digit year, matching the three groups of the
// input mask.
const QString kFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

WorkerDateBox::WorkerDateBox(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_edit = new QLineEdit(this);
    // The blank character after the semicolon is a space, so an empty box displays only slashes
    // and spaces, and isEmpty() strips both.
    m_edit->setInputMask(QStringLiteral("99/99/9999; "));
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
        // A text that is not a real date gives a null date here, so the calendar falls back to
        // today for that case too.
        const QDate shown = date();
        m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](const QDate &picked) {
        setDate(picked);
        menu->hide();
    });
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        showValidity();
        emit changed();
    });
}

QDate WorkerDateBox::date() const
{
    return QDate::fromString(m_edit->displayText(), kFormat);
}

bool WorkerDateBox::isEmpty() const
{
    // Only an untouched box leaves nothing once slashes and spaces are removed. A half-typed date
    // is not empty, and because it cannot be parsed it fails isValid().
    return m_edit->displayText().remove(QLatin1Char('/')).trimmed().isEmpty();
}

bool WorkerDateBox::isValid() const
{
    return isEmpty() || date().isValid();
}

void WorkerDateBox::setDate(const QDate &date)
{
    // setText fires textChanged, so a date picked from the calendar also recolours the box and
    // emits changed().
    m_edit->setText(date.isValid() ? date.toString(kFormat) : QString());
}

void WorkerDateBox::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    // The picker button is hidden rather than disabled, so a read-only box shows only the text.
    m_pick->setVisible(!readOnly);
}

void WorkerDateBox::showValidity()
{
    Fields::markDuplicate(m_edit, !isValid());
}
