/*
 * A clickable calendar cell for one day, with a bold number and an "Add" button on a header row
 * and two schedule lines below. The constructor builds the layout and ends blank; blank() and
 * showSlot() then set the lines' text, their red or default colour and whether "Add" shows. A
 * press on the frame emits clicked(day) and a click on "Add" emits addClicked(day), both with the
 * day given at construction.
 */
#include "schedules/DayBox.h"

#include "schedules/IndividualSchedules.h"
#include "schedules/ScheduleSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

DayBox::DayBox(int day, QWidget *parent) : QFrame(parent), m_day(day)
{
    setObjectName(QStringLiteral("day%1").arg(day));
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(112, 74);
    setCursor(Qt::PointingHandCursor);
    // Padded to two digits in base 10, so day 7 reads "07".
    m_number = new QLabel(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), this);
    QFont bold = m_number->font();
    bold.setBold(true);
    m_number->setFont(bold);
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    // A day shift reads "07:00 AM - 03:00 PM": a size smaller keeps it on one line of the box.
    QFont lines = m_first->font();
    lines.setPointSizeF(lines.pointSizeF() - 1.5);
    m_first->setFont(lines);
    m_second->setFont(lines);
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setFixedHeight(20);
    // Overrides the pointing hand the button would otherwise take from the frame.
    m_add->setCursor(Qt::ArrowCursor);
    auto *head = new QHBoxLayout;
    head->addWidget(m_number);
    head->addStretch(1);
    head->addWidget(m_add);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    column->addLayout(head);
    column->addWidget(m_first);
    column->addWidget(m_second);
    // The box is the connection's context object, so the lambda is disconnected when the box is
    // destroyed.
    connect(m_add, &QPushButton::clicked, this, [this] { emit addClicked(m_day); });
    // Runs last because it writes to the labels and the button created above.
    blank();
}

void DayBox::setRed(bool red)
{
    m_red = red;
    // Not red: the skin's own text colour (black would vanish on a dark skin).
    const QString style = red ? QStringLiteral("color: #c00000;") : QString();
    m_first->setStyleSheet(style);
    m_second->setStyleSheet(style);
}

void DayBox::blank()
{
    m_first->setText(QLatin1String(ScheduleSql::kNoTime));
    m_second->setText(QLatin1String(ScheduleSql::kNoTime));
    setRed(false);
    m_add->hide();
}

void DayBox::showSlot(const DaySlot &slot)
{
    m_first->setText(slot.display_sch);
    m_second->setText(slot.display_sch1);
    // A slot with work_days 0 shows red; any other value uses the default colour.
    setRed(slot.work_days == 0);
    // "Add" shows only when group_days is exactly 1.
    m_add->setVisible(slot.group_days == 1);
}

void DayBox::mousePressEvent(QMouseEvent *event)
{
    // Presses on the labels reach the frame, but a left press on "Add" is taken by the button and
    // never gets here.
    QFrame::mousePressEvent(event);
    emit clicked(m_day);
}
