/*
 * Moves workers of one office between two lists. m_deployed is keyed by officeid and m_actual by
 * actualofficeid. Choosing the deployed office stores it in m_officeid, resets the actual-office
 * picker to the offices without it, zeroes m_actualOfficeid and refetches both lists. Choosing the
 * actual office refetches only the right list. assign and unassign write through OfficeAssignment
 * for the current grid row and refetch both lists only on success.
 */
#include "records/TActual_officeFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerMover.h"
#include "ui/FormRows.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

TActual_officeFrames::TActual_officeFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_assignment(con), m_offices(con),
      m_deployed(con.catalogue().query(QStringLiteral("Deployedofficelist"))),
      m_actual(con.catalogue().query(QStringLiteral("ActualOfficelist")))
{
    const OfficeNames offices = m_offices.officeNames();
    m_deployedOffice = new OfficePicker(this);
    m_deployedOffice->setOffices(offices);
    m_deployedOffice->setMinimumWidth(320);
    m_actualOffice = new OfficePicker(this);
    // The drop-down is refilled from m_officeid each time it opens, so it reflects the latest
    // deployed office and office names.
    m_actualOffice->beforePopup = [this] { refillActualOffices(); };
    m_actualOffice->setOffices(offices);
    m_actualOffice->setMinimumWidth(320);
    // WorkerMover builds the two lists, searches and buttons around the pickers; its widgets are
    // kept as members for the slots and accessors.
    const WorkerMover mover = WorkerMover::build(
        this, FormRows::row(QStringLiteral("Office to be Deployed :"), m_deployedOffice),
        FormRows::row(QStringLiteral("Actual Office Assignment:"), m_actualOffice),
        QStringLiteral("Assign the actual office"), QStringLiteral("Remove the actual office"));
    m_deployedSearch = mover.leftSearch;
    // Only the left search box is handed to setSearchBox.
    setSearchBox(m_deployedSearch);
    m_deployedGrid = mover.leftGrid;
    m_actualSearch = mover.rightSearch;
    m_actualGrid = mover.rightGrid;
    m_assign = mover.assign;
    m_unassign = mover.unassign;

    // Both lists are empty until their offices are chosen.
    m_deployed.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_deployed.setParam(QStringLiteral("officeid"), -1);
    m_deployed.refresh(m_con);
    m_actual.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_actual.setParam(QStringLiteral("actualofficeid"), -1);
    m_actual.refresh(m_con);
    // The lists are shown after their first refresh, so their models already have columns.
    mover.showLists(m_con, m_deployed, m_actual, this);

    connect(m_deployedOffice, &OfficePicker::officeChosen, this,
            &TActual_officeFrames::chooseDeployedOffice);
    connect(m_actualOffice, &OfficePicker::officeChosen, this,
            &TActual_officeFrames::chooseActualOffice);
    connect(m_assign, &QPushButton::clicked, this, &TActual_officeFrames::assign);
    connect(m_unassign, &QPushButton::clicked, this, &TActual_officeFrames::unassign);
}

void TActual_officeFrames::chooseDeployedOffice(qint64 officeid)
{
    m_officeid = officeid;
    // The actual office is chosen again for the new office. Its list leaves the new office
    // out at once, not only when it drops down: the keyboard can choose without a drop-down.
    {
        // The blocker keeps choose(0) from emitting officeChosen, which would run
        // chooseActualOffice and refetch m_actual. That reset is done by hand below instead.
        const QSignalBlocker quiet(m_actualOffice);
        m_actualOffice->choose(0);
        m_actualOffice->setOffices(m_offices.officeNamesExcept(m_officeid));
    }
    m_actualOfficeid = 0;
    m_deployed.setParam(QStringLiteral("officeid"), m_officeid);
    m_deployed.refresh(m_con);
    // The right list is refetched with 0, the same value m_actualOfficeid now holds.
    m_actual.setParam(QStringLiteral("actualofficeid"), 0);
    m_actual.refresh(m_con);
}

void TActual_officeFrames::refillActualOffices()
{
    m_actualOffice->setOffices(m_offices.officeNamesExcept(m_officeid));
}

void TActual_officeFrames::chooseActualOffice(qint64 officeid)
{
    // Stored for assign, which refuses to write while this is 0.
    m_actualOfficeid = officeid;
    m_actual.setParam(QStringLiteral("actualofficeid"), m_actualOfficeid);
    m_actual.refresh(m_con);
}

void TActual_officeFrames::assign()
{
    const QVariant worker = Grids::currentValue(m_deployedGrid, QStringLiteral("jo_employeeid"));
    // The check needs a current left row and a chosen actual office. m_actualOfficeid goes back to
    // 0 on each change of deployed office, so a worker is never assigned to an office picked for
    // an earlier one.
    if (worker.isNull() || m_actualOfficeid == 0)
        return;
    // The lists are refetched only after a successful write, because the worker then leaves the
    // left list and joins the right one.
    if (m_assignment.setActualOffice(worker.toLongLong(), m_actualOfficeid))
        refreshLists();
}

void TActual_officeFrames::unassign()
{
    // No office check is needed here, because only a worker in the right list can be cleared.
    const QVariant worker = Grids::currentValue(m_actualGrid, QStringLiteral("jo_employeeid"));
    if (worker.isNull())
        return;
    if (m_assignment.clearActualOffice(worker.toLongLong()))
        refreshLists();
}

void TActual_officeFrames::refreshLists()
{
    // Both lists are refetched because a worker moves between them.
    m_deployed.refresh(m_con);
    m_actual.refresh(m_con);
}
