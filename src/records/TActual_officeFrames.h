#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "records/OfficeAssignment.h"
#include "records/OfficeLibrary.h"
#include "ui/TFrameBaseMenu.h"

class OfficePicker;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;

// "Actual Office Assignment": sets or clears the office that workers of an office actually
// report to. The left list holds the workers of "Office to be Deployed :" without an actual
// office, the right list the workers whose actual office is "Actual Office Assignment:". The
// second list of offices never offers the first office.
class TActual_officeFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TActual_officeFrames(TDataCon &con, QWidget *parent = nullptr);

    OfficePicker *deployedOfficeList() const { return m_deployedOffice; }
    OfficePicker *actualOfficeList() const { return m_actualOffice; }
    QLineEdit *deployedSearch() const { return m_deployedSearch; }
    QLineEdit *actualSearch() const { return m_actualSearch; }
    QTableView *deployedGrid() const { return m_deployedGrid; }
    QTableView *actualGrid() const { return m_actualGrid; }
    QPushButton *assignButton() const { return m_assign; }
    QPushButton *unassignButton() const { return m_unassign; }
    // The offices chosen in the two lists, 0 before one is.
    qint64 officeid() const { return m_officeid; }
    qint64 actualOfficeid() const { return m_actualOfficeid; }

    // The worker selected in the left list reports to the chosen actual office.
    void assign();
    // The worker selected in the right list reports to no other office any more.
    void unassign();
    // Fills "Actual Office Assignment:" with every office but the first, keeping the choice.
    void refillActualOffices();

private:
    void chooseDeployedOffice(qint64 officeid);
    void chooseActualOffice(qint64 officeid);
    void refreshLists();

    TDataCon &m_con;
    OfficeAssignment m_assignment;
    OfficeLibrary m_offices;
    NamedQuery m_deployed;
    NamedQuery m_actual;
    qint64 m_officeid = 0;
    qint64 m_actualOfficeid = 0;
    OfficePicker *m_deployedOffice;
    OfficePicker *m_actualOffice;
    QLineEdit *m_deployedSearch;
    QLineEdit *m_actualSearch;
    QTableView *m_deployedGrid;
    QTableView *m_actualGrid;
    QPushButton *m_assign;
    QPushButton *m_unassign;
};
