#pragma once

#include "db/NamedQuery.h"
#include <QDate>
#include <QDialog>

class QPushButton;
class QTableView;
class TDataCon;

// The contracts ready to add to the current payroll ("Fullname", "Total"), with "Add" and
// "Close". "Add" asks the time book to add the selected contract.
class Thr_payrolllistForms : public QDialog
{
    Q_OBJECT

public:
    Thr_payrolllistForms(TDataCon &con, const QDate &month, qint64 fundingid, int releaseStatus,
                         bool canAdd, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QPushButton *addButton() const { return m_add; }

signals:
    void addRequested(qint64 contract_ids);

private:
    NamedQuery m_list;
    QTableView *m_grid = nullptr;
    QPushButton *m_add = nullptr;
};
