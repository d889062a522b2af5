#pragma once

#include <QDialog>

class QTableView;
class TDataCon;

// The order picker of the contract screens: this year's deployment orders of the office the
// opener names (Contract_depcontlist, registered by the contract screens; without it the
// picker lists nothing). Double-clicking an order closes the picker, accepted, and reports the
// order (ScreenRegistry::setChosen, "deploymentid"); the contract screen then loads its own
// list of that order's workers.
class TSearch_DeployForms : public QDialog
{
    Q_OBJECT

public:
    TSearch_DeployForms(TDataCon &con, qint64 officeid, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // The order chosen, 0 before one is.
    qint64 deploymentid() const { return m_deploymentid; }

    void chooseOrder(const QModelIndex &index);

private:
    QTableView *m_grid;
    qint64 m_deploymentid = 0;
};
