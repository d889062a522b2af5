#include "deployment/PeriodDateBox.h"

#include <QCalendarWidget>
#include <QEvent>

PeriodDateBox::PeriodDateBox(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    // The earliest date stands for "no date" and is shown as the empty text.
    setMinimumDate(emptyDate());
    setSpecialValueText(QLatin1String(kEmptyText));
    setKeyboardTracking(false);
    setMinimumWidth(130);
    setDate(emptyDate());
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, &PeriodDateBox::changed);
}

QDate PeriodDateBox::value() const
{
    return date() == emptyDate() ? QDate() : date();
}

void PeriodDateBox::setValue(const QDate &date)
{
    setDate(date.isValid() ? date : emptyDate());
}

bool PeriodDateBox::eventFilter(QObject *watched, QEvent *event)
{
    // An empty box opens its calendar on this month, not on January 1900.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

bool PeriodDateBox::focusNextPrevChild(bool next)
{
    // The empty box shows its special text, which has no day, month or year for Tab to step
    // through: QDateEdit would keep the focus for good. Tab then leaves the box.
    return isEmpty() ? QWidget::focusNextPrevChild(next) : QDateEdit::focusNextPrevChild(next);
}
