/*
 * Reopens an office's existing contract batches for viewing and adjustment. Choosing an office
 * re-queries Custom_updatecon into the batch grid. Double-clicking a batch loads its number,
 * charge, recommender and lines into the widgets shared with ContractBatchFrame. From there the
 * user can pick a deployment order through a search dialog and add its workers to the loaded
 * batch. The user can also remove lines, switch the batch's charge with the two-press Change
 * button, open the recommender form or print. Adds, removals and charge changes re-query the batch
 * grid afterwards.
 */
#include "contracts/TViewContract_ServicesFrames.h"

#include "contracts/ContractWidgets.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "deployment/DeploymentOrders.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TViewContract_ServicesFrames::TViewContract_ServicesFrames(TDataCon &con, QWidget *parent)
    : ContractBatchFrame(con, QStringLiteral("TViewContract_ServicesFrames"), parent),
      m_batchList(con.catalogue().query(QStringLiteral("Custom_updatecon")))
{
    // Until an office is chosen, the batch grid shows what the query returns for office 0.
    m_batchList.setParam(QStringLiteral("officeid"), 0);
    m_batchList.refresh(m_con);
    // buildLayout puts m_batchList's model into the grid, so the first refresh comes before it.
    // The connections below need the widgets that buildLayout creates.
    buildLayout();
    connect(m_office, &OfficePicker::officeChosen, this,
            &TViewContract_ServicesFrames::chooseOffice);
    connect(m_batchesGrid, &QTableView::doubleClicked, this,
            &TViewContract_ServicesFrames::loadBatch);
    connect(m_searchOrders, &QPushButton::clicked, this,
            &TViewContract_ServicesFrames::searchOrders);
    connect(m_add, &QPushButton::clicked, this, &TViewContract_ServicesFrames::addCandidate);
    connect(m_remove, &QPushButton::clicked, this, &TViewContract_ServicesFrames::removeCandidate);
    connect(m_change, &QPushButton::clicked, this, &TViewContract_ServicesFrames::change);
    connect(m_recommend, &QPushButton::clicked, this,
            &TViewContract_ServicesFrames::openRecommender);
    connect(m_print, &QPushButton::clicked, this, &ContractBatchFrame::print);
}

void TViewContract_ServicesFrames::buildLayout()
{
    // Base-class widgets placed below, such as m_office, m_funding and m_number, must exist before
    // the layout uses them, so this call comes first.
    createWidgets(QStringLiteral("Rate"));
    m_funding->setEnabled(false); // read-only until "Change"

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    auto *top = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Office : "), m_office);
    auto *chargeRow = new QHBoxLayout;
    chargeRow->addWidget(m_funding, 1);
    m_change = new QPushButton(QStringLiteral("Change"), this);
    chargeRow->addWidget(m_change);
    form->addRow(QStringLiteral("Funding/ Charges : "), chargeRow);
    top->addLayout(form, 1);
    auto *numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Contract Number :"), m_number);
    numbers->addRow(QStringLiteral("Deployment Number"), m_deploymentNumber);
    top->addLayout(numbers);
    page->addLayout(top);

    m_batchesGrid = Grids::create(this);
    m_batchesGrid->setItemDelegate(new ContractRowDelegate(m_batchesGrid));
    // contract_ids and fundingid get empty headers and are named again in the last list; loadBatch
    // and openRecommender read them by name from the current row.
    Grids::showList(m_batchesGrid, m_batchList.model(),
                    {"contract_cntrl", "contract_ids", "fundingid", "cdate_from", "cdate_to"},
                    {"Contract No.", "", "", "Date From", "Date to"},
                    {"contract_ids", "fundingid"});
    m_batchesGrid->setFixedWidth(300);
    auto *searchRow = new QHBoxLayout;
    m_searchOrders = new QPushButton(QStringLiteral("Search"), this);
    searchRow->addWidget(m_searchOrders);
    searchRow->addWidget(m_search, 1);
    page->addLayout(listsRow(m_batchesGrid, searchRow), 1);
    page->addLayout(buttonsRow(QStringLiteral("Print")));
}

void TViewContract_ServicesFrames::refreshBatches()
{
    // Runs the batch query for the office chosen last; it is called after each change that writes.
    m_batchList.setParam(QStringLiteral("officeid"), m_officeid);
    m_batchList.refresh(m_con);
}

void TViewContract_ServicesFrames::chooseOffice(qint64 officeid)
{
    m_officeid = officeid;
    refreshBatches();
}

void TViewContract_ServicesFrames::loadBatch(const QModelIndex &index)
{
    const QVariant id = Grids::currentValue(m_batchesGrid, QStringLiteral("contract_ids"));
    // The id comes from the grid's current row rather than from index. An invalid index, or a row
    // without contract_ids, loads nothing.
    if (!index.isValid() || id.isNull())
        return;
    m_number->setText(
        Grids::currentValue(m_batchesGrid, QStringLiteral("contract_cntrl")).toString());
    // m_fundid comes from the row's fundingid, while the drop-down is matched by the charge name
    // from chargeOfBatch. If that name is not in the list, findText gives -1 and the drop-down
    // shows no selection.
    m_fundid = Grids::currentValue(m_batchesGrid, QStringLiteral("fundingid")).toLongLong();
    m_funding->setCurrentIndex(m_funding->findText(m_review.chargeOfBatch(id.toLongLong())));
    showRecommender(id.toLongLong());
    refreshLines();
}

void TViewContract_ServicesFrames::searchOrders()
{
    const DialogResult picked = ScreenRegistry::execDialog(
        QStringLiteral("TSearch_DeployForms"), {{QStringLiteral("officeid"), m_officeid}});
    // A cancelled dialog or an id of 0 keeps the previous order; '#' is shown when the order has
    // no number.
    const qint64 order = picked.chosen.value(QStringLiteral("deploymentid")).toLongLong();
    if (picked.accepted && order != 0) {
        m_deployid = order;
        const QString number = m_batches.orderNumber(m_deployid);
        m_deploymentNumber->setText(number.isEmpty() ? QStringLiteral("#") : number);
    }
    // The candidate list is re-read even after a cancel, using the order already held.
    refreshCandidates(m_deployid);
}

void TViewContract_ServicesFrames::addCandidate()
{
    const QVariant worker = Grids::currentValue(m_candidates, QStringLiteral("jo_employeeid"));
    // A worker row, an office and a charge id are all required; without any one of them no request
    // is sent.
    if (worker.isNull() || m_officeid == 0 || m_fundid == 0)
        return;
    ContractBatches::AddRequest r;
    r.numberLabel = number();
    r.officeid = m_officeid;
    r.fundid = m_fundid;
    r.ContractStatus = QStringLiteral("view"); // never makes a batch
    // "yes" tells ContractBatches that the shown number already has a header, so the add goes into
    // that batch.
    r.check_dup = QStringLiteral("yes");
    r.workerId = worker.toLongLong();
    r.deployment_ordersid =
        Grids::currentValue(m_candidates, QStringLiteral("deployment_ordersid")).toLongLong();
    // The candidate row's date_from1 and date_to1 become the request's period.
    r.dateFrom = Grids::currentValue(m_candidates, QStringLiteral("date_from1")).toDate();
    r.dateTo = Grids::currentValue(m_candidates, QStringLiteral("date_to1")).toDate();
    // NoBatch means there was nothing to add to, and no list is re-read. Any other outcome
    // re-reads candidates, lines and batches.
    if (m_batches.add(r).outcome == ContractBatches::AddOutcome::NoBatch)
        return;
    m_candidateList.refresh(m_con);
    refreshLines();
    refreshBatches();
}

void TViewContract_ServicesFrames::removeCandidate()
{
    // The shared removeLine gets false; the batch grid is re-read afterwards either way.
    removeLine(false);
    refreshBatches();
}

void TViewContract_ServicesFrames::change()
{
    // The first press unlocks the drop-down and turns the button red. The second press locks it
    // again and clears the colour.
    if (!m_funding->isEnabled()) {
        m_funding->setEnabled(true);
        m_change->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    m_funding->setEnabled(false);
    m_change->setStyleSheet(QString());
    // The charge is written only when a batch number is shown and m_fundid is not 0; otherwise the
    // second press just relocks the drop-down.
    if (hasNumber() && m_fundid != 0) {
        m_review.changeCharge(number(), m_fundid);
        refreshBatches();
    }
}

void TViewContract_ServicesFrames::openRecommender()
{
    // Only for the batch loaded: the selected row must be it.
    const QVariant id = Grids::currentValue(m_batchesGrid, QStringLiteral("contract_ids"));
    // Example: after loading batch A, clicking row B without a double-click makes the row's
    // contract_cntrl differ from the number box, so nothing opens.
    if (!hasNumber() || id.isNull() ||
        Grids::currentValue(m_batchesGrid, QStringLiteral("contract_cntrl")).toString() != number())
        return;
    // The base class's recommend receives the row's contract_ids.
    recommend(id.toLongLong());
}
