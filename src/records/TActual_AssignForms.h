#pragma once

#include "records/OfficeAssignment.h"
#include "records/OfficeLibrary.h"

#include <QDialog>

class OfficePicker;
class QPushButton;
class TDataCon;

// Sets or clears the actual office of one worker, opened from the deployment frame with the
// worker's key (joid) and the key of the deployment frame's office (officeid), which the list
// leaves out.
class TActual_AssignForms : public QDialog
{
    Q_OBJECT

public:
    TActual_AssignForms(TDataCon &con, qint64 joid, qint64 officeid, QWidget *parent = nullptr);

    OfficePicker *officeList() const { return m_office; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *nullButton() const { return m_null; }

    // "Select": the chosen office becomes the worker's actual office. Without a worker or an
    // office nothing is written and the dialog stays open.
    void selectOffice();
    // "Null": the worker reports to no other office any more.
    void clearOffice();

private:
    OfficeAssignment m_assignment;
    qint64 m_joid;
    OfficePicker *m_office;
    QPushButton *m_select;
    QPushButton *m_null;
};
