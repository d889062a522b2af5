#pragma once

#include "db/NamedQuery.h"
#include <QDialog>

class QTableView;
class TDataCon;

// The contracts of a payroll that spans several ("Contract Number", "Fullname"): a
// double-click shows that contract's payroll in the time book. Not modal; it belongs to the
// time book frame and closes with it.
class TMore_ContractForms : public QDialog
{
    Q_OBJECT

public:
    TMore_ContractForms(TDataCon &con, QWidget *parent);

    // Lists the payroll's contracts; returns how many it has.
    int setPayroll(qint64 payroll_listids);
    QTableView *grid() const { return m_grid; }

signals:
    void contractChosen(qint64 contract_ids);

private:
    TDataCon &m_con;
    NamedQuery m_list;
    QTableView *m_grid = nullptr;
};
