#pragma once

#include "records/OfficeAssignment.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TDataCon;

// Sets or clears the actual office of one worker, opened from the deployment frame with the
// worker's key (joid) and the name of the deployment frame's office, which the list leaves
// out.
class TActual_AssignForms : public QDialog
{
    Q_OBJECT

public:
    TActual_AssignForms(TDataCon &con, qint64 joid, const QString &officename,
                        QWidget *parent = nullptr);

    QComboBox *officeList() const { return m_office; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *nullButton() const { return m_null; }

    // "Select": the chosen office becomes the worker's actual office. Without a worker or an
    // office nothing is written and the dialog stays open.
    void selectOffice();
    // "Null": the worker reports to no other office any more.
    void clearOffice();

private:
    void chooseOffice(const QString &name);

    OfficeAssignment m_offices;
    qint64 m_joid;
    qint64 m_officeids = 0;
    QComboBox *m_office;
    QPushButton *m_select;
    QPushButton *m_null;
};
