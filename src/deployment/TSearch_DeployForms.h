#pragma once

#include <QDialog>

class QTableView;
class TDataCon;

// The order picker of the contract screens: this year's deployment orders of the office picked
// last (Contract_depcontlist). Double-clicking an order loads its workers into
// Contract_depEmplist (deployid = the order, officeid = the office) and closes the picker,
// accepted; the contract screen then shows that list.
//
// Both lists belong to the contract screens; without them the picker lists nothing.
class TSearch_DeployForms : public QDialog
{
    Q_OBJECT

public:
    explicit TSearch_DeployForms(TDataCon &con, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // The order chosen, 0 before one is.
    qint64 deploymentid() const { return m_deploymentid; }

    void chooseOrder(const QModelIndex &index);

private:
    TDataCon &m_con;
    QTableView *m_grid;
    qint64 m_deploymentid = 0;
};
