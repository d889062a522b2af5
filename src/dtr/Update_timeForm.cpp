/*
 * A popup for correcting one day. popup stores the worker, the day number and the first of the
 * month, then load reads that day with CorrectionDay::read and fills the labels, pickers and
 * buttons. Each picker change or button click becomes a DayChange passed to
 * DtrComputation::correct. The view it returns goes out through changed, and a DtrRefused it
 * throws goes out through refused with its message. m_loading keeps load's own picker updates from
 * being taken as edits, and m_readOnly, set at each load, makes apply do nothing.
 */
#include "dtr/Update_timeForm.h"

#include "dtr/DtrComputation.h"
#include "dtr/DtrRefused.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

Update_timeForm::Update_timeForm(TDataCon &con, DtrComputation &dtr, QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), m_con(con), m_dtr(dtr)
{
    setObjectName(QStringLiteral("Update_timeForm"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    layout->addWidget(m_title);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Schedule :"), this), 0, 0);
    for (int e = 0; e < 4; ++e) {
        m_schedule[e] = new QLabel(this);
        m_pickers[e] = new QTimeEdit(this);
        m_pickers[e]->setDisplayFormat(QStringLiteral("hh:mm AP"));
        grid->addWidget(m_schedule[e], 0, e + 1);
        grid->addWidget(m_pickers[e], 1, e + 1);
        connect(m_pickers[e], &QTimeEdit::timeChanged, this, [this, e] { timePicked(e); });
    }
    layout->addLayout(grid);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Total Tardy"), this));
    m_total = new QLabel(QStringLiteral("0"), this);
    row->addWidget(m_total);
    row->addStretch();
    m_off = new QPushButton(QStringLiteral("Off"), this);
    m_absent = new QPushButton(QStringLiteral("Absent"), this);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    row->addWidget(m_off);
    row->addWidget(m_absent);
    row->addWidget(m_ok);
    layout->addLayout(row);
    connect(m_off, &QPushButton::clicked, this, &Update_timeForm::offClicked);
    connect(m_absent, &QPushButton::clicked, this, &Update_timeForm::absentClicked);
    // Ok only closes: each change has already been applied when it was made.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
}

void Update_timeForm::popup(qint64 jo_mainid, int dayss, const QDate &realdate, const QPoint &pos)
{
    m_jo_mainid = jo_mainid;
    m_dayss = dayss;
    m_realdate = realdate;
    load();
    adjustSize();
    move(pos);
    show();
}

void Update_timeForm::load()
{
    m_loading = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The day's date is realdate plus dayss - 1, so day 16 with realdate on the first gives the
    // sixteenth.
    m_day = CorrectionDay::read(m_con, m_jo_mainid, m_realdate.addDays(m_dayss - 1));
    // Read-only when the day is finished, when no record exists for it, or when the whole period
    // on show is finished.
    m_readOnly = m_day.finished || !m_day.exists || m_dtr.view().finished;
    m_title->setText(ordinalTitle(m_dayss));
    m_total->setText(QString::number(m_day.tardy_data));
    const bool absent = m_day.absent_data == 1;
    // absentClicked reads this text back to decide whether the click marks the day present or
    // absent.
    m_absent->setText(absent ? QStringLiteral("Present") : QStringLiteral("Absent"));
    for (int e = 0; e < 4; ++e) {
        const QDateTime &s = m_day.scheduled[e];
        // The first schedule label stays visible even with nothing scheduled so it can carry "Free
        // Day"; pickers are shown only for scheduled events on a day not marked absent.
        m_schedule[e]->setVisible(!s.isNull() || e == 0);
        m_schedule[e]->setText(s.isNull() ? QString() : s.toString(QStringLiteral("hh:mm AP")));
        m_pickers[e]->setVisible(!s.isNull() && !absent);
        // A picker shows the recorded time where there is one, otherwise the scheduled time.
        m_pickers[e]->setTime(m_day.recorded[e].isNull() ? s.time() : m_day.recorded[e].time());
        m_pickers[e]->setEnabled(!m_readOnly);
    }
    if (m_day.freeDay())
        m_schedule[0]->setText(QStringLiteral("Free Day"));
    m_absent->setEnabled(!m_readOnly && !m_day.scheduled[0].isNull() && !m_day.freeDay());
    m_off->setEnabled(!m_readOnly);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    m_loading = false;
}

void Update_timeForm::apply(const DayChange &change)
{
    if (m_readOnly)
        return;
    try {
        const DtrView view = m_dtr.correct(change);
        for (const DtrDay &d : view.days) {
            // The tardy total comes from this day's entry in the recomputed view, not from the
            // popup's own figures.
            if (d.dayss == m_dayss)
                m_total->setText(QString::number(d.tardy));
        }
        emit changed(view);
    } catch (const DtrRefused &e) {
        emit refused(e.message());
    }
}

void Update_timeForm::timePicked(int event)
{
    if (m_loading)
        return;
    DayChange c;
    c.kind = DayChange::Kind::Time;
    c.event = DayChange::Event(event);
    c.dayss = m_dayss;
    // Sent in 24-hour "HH:mm" form, whatever the picker displays.
    c.time = m_pickers[event]->time().toString(QStringLiteral("HH:mm"));
    apply(c);
}

void Update_timeForm::absentClicked()
{
    DayChange c;
    c.dayss = m_dayss;
    // "Present" on the button means the day is now absent, so the click asks to mark it present.
    const bool present = m_absent->text() == QLatin1String("Present");
    c.kind = present ? DayChange::Kind::Present : DayChange::Kind::Absent;
    apply(c);
    load(); // the new times (after "Present") or the hidden pickers (after "Absent")
}

void Update_timeForm::offClicked()
{
    DayChange c;
    c.kind = DayChange::Kind::Off;
    c.dayss = m_dayss;
    apply(c);
    close();
}

void Update_timeForm::hideEvent(QHideEvent *event)
{
    // Resets the tardy total so the next day opened does not briefly show the previous day's
    // figure.
    m_total->setText(QStringLiteral("0"));
    QDialog::hideEvent(event);
}
