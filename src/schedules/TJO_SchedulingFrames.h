#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "schedules/ShiftTemplates.h"
#include "ui/TFrameBaseMenu.h"

class QPushButton;
class QTableView;
class TDataCon;

// The shift templates ("DTR" / "Employee's Schedule"), in time-of-day order. The default time
// cannot be edited or deleted here.
class TJO_SchedulingFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    explicit TJO_SchedulingFrames(TDataCon &con, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }

    void newSchedule();
    void editSchedule();
    void deleteSchedule();

private:
    bool selectedIsDefault() const;

    TDataCon &m_con;
    ShiftTemplates m_shifts;
    NamedQuery m_list;
    QPushButton *m_new;
    QPushButton *m_edit;
    QPushButton *m_delete;
    QTableView *m_grid;
};
