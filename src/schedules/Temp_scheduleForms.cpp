/*
 * Dialog that enters one shift template as a start and an end time. In edit mode the constructor
 * loads the shift's stored times, and save() checks for a duplicate, asks for confirmation, writes
 * through ShiftTemplates and accepts only when the write succeeded.
 */
#include "schedules/Temp_scheduleForms.h"

#include "db/DataCon.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

Temp_scheduleForms::Temp_scheduleForms(TDataCon &con, const QString &status_all, qint64 id,
                                       QWidget *parent)
    : QDialog(parent), m_con(con), m_shifts(con), m_status_all(status_all), m_id(id)
{
    setObjectName(QStringLiteral("Temp_scheduleForms"));
    setWindowTitle(QStringLiteral("Schedule"));
    setModal(true);
    m_start = new QTimeEdit(QTime(0, 0), this);
    m_end = new QTimeEdit(QTime(0, 0), this);
    for (QTimeEdit *box : {m_start, m_end}) {
        box->setDisplayFormat(QStringLiteral("hh:mm AP"));
        box->setMinimumWidth(140);
    }
    m_save = new QPushButton(isEdit() ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    auto *times = new QHBoxLayout;
    times->addWidget(m_start);
    times->addWidget(m_end);
    auto *column = new QVBoxLayout(this);
    column->addLayout(times);
    column->addWidget(m_save, 0, Qt::AlignRight);
    column->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_save, &QPushButton::clicked, this, &Temp_scheduleForms::save);

    if (isEdit()) {
        // If the shift is not found, both boxes keep 00:00.
        if (const auto times = m_shifts.times(m_id)) {
            m_start->setTime(times->first);
            m_end->setTime(times->second);
        }
    }
}

void Temp_scheduleForms::save()
{
    const QTime start = m_start->time();
    const QTime end = m_end->time();
    const QString taken = QStringLiteral("Schedule is already encoded!");
    // In edit mode the shift's own id is passed so that it is not counted as its own duplicate.
    if (m_shifts.isDuplicate(start, end, isEdit() ? std::optional<qint64>(m_id) : std::nullopt)) {
        Messages::warning(this, taken);
        return;
    }
    const QString question = isEdit() ? QStringLiteral("Are you sure you want to update?")
                                      : QStringLiteral("Are you sure you want to save?");
    if (!Messages::ask(this, question))
        return;
    const bool written = isEdit() ? m_shifts.update(m_id, start, end) : m_shifts.save(start, end);
    // A false result is reported with the same duplicate message and the dialog stays open.
    if (!written) { // taken on another workstation meanwhile
        Messages::warning(this, taken);
        return;
    }
    accept();
}
