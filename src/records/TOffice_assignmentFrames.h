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

// "Office Assignment": moves workers between no office (0) and an office. The left list holds
// the workers without an office, the right list those of the office chosen above it. No
// confirmation is asked.
class TOffice_assignmentFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TOffice_assignmentFrames(TDataCon &con, QWidget *parent = nullptr);

    QLineEdit *unassignedSearch() const { return m_unassignedSearch; }
    QTableView *unassignedGrid() const { return m_unassignedGrid; }
    OfficePicker *officeList() const { return m_office; }
    QLineEdit *assignedSearch() const { return m_assignedSearch; }
    QTableView *assignedGrid() const { return m_assignedGrid; }
    QPushButton *assignButton() const { return m_assign; }
    QPushButton *unassignButton() const { return m_unassign; }
    // The office chosen above the right list, 0 before one is.
    qint64 officeid() const { return m_officeid; }

    // The worker selected in the left list joins the chosen office.
    void assign();
    // The worker selected in the right list goes back to no office.
    void unassign();

private:
    void chooseOffice(qint64 officeid);
    void refreshLists();

    TDataCon &m_con;
    OfficeAssignment m_assignment;
    OfficeLibrary m_offices;
    NamedQuery m_unassigned;
    NamedQuery m_assigned;
    qint64 m_officeid = 0;
    QLineEdit *m_unassignedSearch;
    QTableView *m_unassignedGrid;
    OfficePicker *m_office;
    QLineEdit *m_assignedSearch;
    QTableView *m_assignedGrid;
    QPushButton *m_assign;
    QPushButton *m_unassign;
};
