#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "deployment/DeploymentOrders.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;
class TDataCon;

// Charges the lines of a deployment order: the lines without a charge on the left, the lines
// charged to the chosen charge on the right, and arrows between them. "Add" opens the funding
// form for a new charge, which the charge list offers the next time it drops down.
//
// fundid is the key of the chosen charge, 0 while none is chosen. No move asks for
// confirmation.
class TDeployFundingForms : public QDialog
{
    Q_OBJECT

public:
    TDeployFundingForms(TDataCon &con, const QString &deploycontrolnum, QWidget *parent = nullptr);

    const QString &deploycontrolnum() const { return m_deploycontrolnum; }
    qint64 fundid() const { return m_fundid; }

    QTableView *unchargedGrid() const { return m_uncharged; }
    QTableView *chargedGrid() const { return m_charged; }
    QComboBox *chargeList() const { return m_charges; }
    QPushButton *assignButton() const { return m_assign; }
    QPushButton *unassignButton() const { return m_unassign; }
    QPushButton *addButton() const { return m_add; }

    void chooseCharge(const QString &description);
    // What the charge list offers when it drops down: every charge after a new one was saved,
    // or while a line is uncharged; otherwise only the charges used on this order.
    void reloadCharges();
    void assign();
    void unassign();
    void addCharge();

private:
    void buildLayout();
    void refreshLists();
    void refreshCharged();
    void offer(const QStringList &descriptions);

    DeploymentOrders m_orders;
    TDataCon &m_con;
    NamedQuery m_noFunding;   // Deploynofunding
    NamedQuery m_withFunding; // DeployFundingEmp
    QString m_deploycontrolnum;
    qint64 m_fundid = 0;
    bool m_chargeAdded = false; // a charge was saved through "Add" since the list was filled

    QTableView *m_uncharged = nullptr;
    QTableView *m_charged = nullptr;
    QComboBox *m_charges = nullptr;
    QPushButton *m_assign = nullptr;
    QPushButton *m_unassign = nullptr;
    QPushButton *m_add = nullptr;
};
