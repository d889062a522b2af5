/*
 * Moves workers between no office and a chosen office with two grids, each fed by its own query:
 * the left one lists workers without an office, the right one those of the office picked above it.
 * Picking an office sets m_officeid and fetches only the right list again; each successful move
 * fetches both lists again. Assigning needs a picked office and a current left row; unassigning
 * needs only a current right row.
 */
#include "records/TOffice_assignmentFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerMover.h"
#include "ui/FormRows.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOffice_assignmentFrames::TOffice_assignmentFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_assignment(con), m_offices(con),
      m_unassigned(con.catalogue().query(QStringLiteral("Emp_noAssignment"))),
      m_assigned(con.catalogue().query(QStringLiteral("Emp_AssignedList")))
{
    auto *caption = new QVBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("List of Employee's no Office assignment"), this));
    m_office = new OfficePicker(this);
    m_office->setOffices(m_offices.officeNames());
    m_office->setMinimumWidth(320);
    const WorkerMover mover = WorkerMover::build(
        this, caption, FormRows::row(QStringLiteral("Assigned Office :"), m_office),
        QStringLiteral("Assign to the office"), QStringLiteral("Remove from the office"));
    m_unassignedSearch = mover.leftSearch;
    setSearchBox(m_unassignedSearch);
    m_unassignedGrid = mover.leftGrid;
    m_assignedSearch = mover.rightSearch;
    m_assignedGrid = mover.rightGrid;
    m_assign = mover.assign;
    m_unassign = mover.unassign;

    // Both lists are current when the frame opens; the right one is empty until an office is
    // chosen.
    m_unassigned.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_unassigned.refresh(m_con);
    m_assigned.setParam(QStringLiteral("value"), QStringLiteral("%"));
    // -1 rather than 0, since 0 is the no-office value of the workers in the left list.
    m_assigned.setParam(QStringLiteral("officeid"), -1);
    m_assigned.refresh(m_con);
    mover.showLists(m_con, m_unassigned, m_assigned, this);

    connect(m_office, &OfficePicker::officeChosen, this, &TOffice_assignmentFrames::chooseOffice);
    connect(m_assign, &QPushButton::clicked, this, &TOffice_assignmentFrames::assign);
    connect(m_unassign, &QPushButton::clicked, this, &TOffice_assignmentFrames::unassign);
}

void TOffice_assignmentFrames::chooseOffice(qint64 officeid)
{
    m_officeid = officeid;
    m_assigned.setParam(QStringLiteral("officeid"), m_officeid);
    m_assigned.refresh(m_con);
}

void TOffice_assignmentFrames::assign()
{
    const QVariant worker = Grids::currentValue(m_unassignedGrid, QStringLiteral("jo_employeeid"));
    // m_officeid stays 0 until an office is picked, so a worker cannot be assigned to no office.
    if (worker.isNull() || m_officeid == 0)
        return;
    if (m_assignment.assignOffice(worker.toLongLong(), m_officeid))
        refreshLists();
}

void TOffice_assignmentFrames::unassign()
{
    const QVariant worker = Grids::currentValue(m_assignedGrid, QStringLiteral("jo_employeeid"));
    // Before an office is picked the right list is empty, so no row can be current and nothing
    // happens.
    if (worker.isNull())
        return;
    if (m_assignment.unassignOffice(worker.toLongLong()))
        refreshLists();
}

// Both lists are fetched again because one move takes a worker out of one list and into the other;
// each query keeps its own search and office values.
void TOffice_assignmentFrames::refreshLists()
{
    m_unassigned.refresh(m_con);
    m_assigned.refresh(m_con);
}
