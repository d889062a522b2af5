#pragma once

#include "contracts/ContractBatchFrame.h"

class QTableView;
class RefreshingComboBox;

// "New Contracts": a new batch for an office. The user picks the office, one of its deployment
// orders of this year and a funding charge, then moves the order's workers one by one into the
// batch. The first add numbers the batch and locks the office and charge choosers for the rest
// of the visit; every later add goes to the same batch. The batch never becomes empty here.
//
// State texts as they have always been: ContractStatus ("save": this visit makes a batch),
// check_dup ("yes" once the shown number has a header), onchange_event ("Change" pressed) and
// general_statusup (a charge was saved through "Add"); the last two make the charge list offer
// every charge the next time it opens.
class TContract_ServicesFrames : public ContractBatchFrame
{
    Q_OBJECT

public:
    explicit TContract_ServicesFrames(TDataCon &con, QWidget *parent = nullptr);

    QTableView *orderGrid() const { return m_orders; }
    QPushButton *addChargeButton() const { return m_addCharge; }
    QPushButton *changeButton() const { return m_change; }
    const QString &check_dup() const { return m_check_dup; }
    const ContractBatches::FundingFlags &fundingFlags() const { return m_flags; }

    void chooseOffice(qint64 officeid);
    void chooseOrder(const QModelIndex &index);
    // The funding drop-down is about to open.
    void reloadCharges();
    void addCandidate();
    void removeCandidate();
    void addCharge();
    void change();
    void openRecommender();

private:
    void buildLayout();

    QTableView *m_orders = nullptr;
    QPushButton *m_addCharge = nullptr;
    QPushButton *m_change = nullptr;
    QString m_check_dup = QStringLiteral("no");
    QString m_ContractStatus = QStringLiteral("save");
    qint64 m_contractid = 0;
    ContractBatches::FundingFlags m_flags;
};
