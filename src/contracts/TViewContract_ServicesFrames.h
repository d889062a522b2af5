#pragma once

#include "contracts/ContractBatchFrame.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

class QTableView;

// "View Contracts": this year's batches of an office. A double-click loads a batch (its number,
// charge and recommender); workers of a deployment order picked through "Search" can be added
// to it, lines removed (a batch may become empty here; paid lines stay), the charge of the
// whole batch changed ("Change" twice), and the batch printed again.
class TViewContract_ServicesFrames : public ContractBatchFrame
{
    Q_OBJECT

public:
    explicit TViewContract_ServicesFrames(TDataCon &con, QWidget *parent = nullptr);

    QTableView *batchGrid() const { return m_batchesGrid; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *searchButton() const { return m_searchOrders; }

    void chooseOffice(qint64 officeid);
    void loadBatch(const QModelIndex &index);
    void searchOrders();
    void addCandidate();
    void removeCandidate();
    void change();
    void openRecommender();

private:
    void buildLayout();
    void refreshBatches();

    NamedQuery m_batchList; // Custom_updatecon
    QTableView *m_batchesGrid = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_searchOrders = nullptr;
};
