/*
 * A screen for making a contract-of-services batch. Choosing an office loads its deployment
 * orders, and choosing an order loads its candidate workers. After a charge is chosen, each added
 * candidate becomes a line of the batch. The first line that is added gives the batch its number,
 * locks the office and charge choices, and keeps the batch id. Printing and the recommender need
 * that number. The screen builds on ContractBatchFrame's connection, lists, flags and batch calls.
 */
#include "contracts/TContract_ServicesFrames.h"

#include "contracts/ContractWidgets.h"
#include "db/DataCon.h"
#include "deployment/DeploymentOrders.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"
#include "ui/RefreshingComboBox.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

TContract_ServicesFrames::TContract_ServicesFrames(TDataCon &con, QWidget *parent)
    : ContractBatchFrame(con, QStringLiteral("TContract_ServicesFrames"), parent)
{
    // The buttons and the orders grid connected below are created in buildLayout, so it must run
    // first.
    buildLayout();
    connect(m_office, &OfficePicker::officeChosen, this, &TContract_ServicesFrames::chooseOffice);
    connect(m_orders, &QTableView::clicked, this, &TContract_ServicesFrames::chooseOrder);
    connect(m_orders, &QTableView::doubleClicked, this, &TContract_ServicesFrames::chooseOrder);
    connect(m_add, &QPushButton::clicked, this, &TContract_ServicesFrames::addCandidate);
    connect(m_remove, &QPushButton::clicked, this, &TContract_ServicesFrames::removeCandidate);
    connect(m_addCharge, &QPushButton::clicked, this, &TContract_ServicesFrames::addCharge);
    connect(m_change, &QPushButton::clicked, this, &TContract_ServicesFrames::change);
    connect(m_recommend, &QPushButton::clicked, this, &TContract_ServicesFrames::openRecommender);
    // Nothing to print before the first line makes the batch.
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (hasNumber())
            print();
    });
}

void TContract_ServicesFrames::buildLayout()
{
    // The charge list brings its items up to date each time it opens.
    auto *funding = new RefreshingComboBox(this);
    // Each opening rebuilds the list through reloadCharges.
    funding->beforePopup = [this] { reloadCharges(); };
    createWidgets(QStringLiteral("Ray/Day"));
    funding->addItems(DeploymentOrders(m_con).chargeDescriptions());
    funding->setCurrentIndex(-1);
    funding->setMinimumWidth(320);
    // Whatever widget m_funding held is deleted and replaced by the refreshing list, so the
    // connection below binds to the new list.
    delete m_funding;
    m_funding = funding;
    connect(m_funding, &QComboBox::textActivated, this, &ContractBatchFrame::chooseCharge);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    auto *top = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Office :"), m_office);
    auto *chargeRow = new QHBoxLayout;
    chargeRow->addWidget(m_funding, 1);
    m_addCharge = new QPushButton(QStringLiteral("Add"), this);
    m_change = new QPushButton(QStringLiteral("Change"), this);
    chargeRow->addWidget(m_addCharge);
    chargeRow->addWidget(m_change);
    form->addRow(QStringLiteral("Funding/ Charges : "), chargeRow);
    top->addLayout(form, 1);
    auto *numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Deployment Number :"), m_deploymentNumber);
    numbers->addRow(QStringLiteral("Contract Number :"), m_number);
    top->addLayout(numbers);
    page->addLayout(top);

    m_orders = Grids::create(this);
    Grids::showList(m_orders, m_orderList.model(),
                    {"deployment_order", "deploymentid", "date_from", "date_to"},
                    {"Deployment \nControl Number"}, {"deploymentid", "date_from", "date_to"});
    m_orders->setFixedWidth(190);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search);
    page->addLayout(listsRow(m_orders, searchRow), 1);
    page->addLayout(buttonsRow(QStringLiteral("Print Preview")));
}

void TContract_ServicesFrames::chooseOffice(qint64 officeid)
{
    // A new office clears the chosen order: the candidates are reloaded for order 0 and the
    // deployment number is reset to "#".
    m_officeid = officeid;
    m_orderList.setParam(QStringLiteral("officeid"), m_officeid);
    m_orderList.refresh(m_con);
    refreshCandidates(0);
    m_deploymentNumber->setText(QStringLiteral("#"));
}

void TContract_ServicesFrames::chooseOrder(const QModelIndex &index)
{
    const QVariant key = Grids::currentValue(m_orders, QStringLiteral("deploymentid"));
    // Clicks on rows without a deploymentid are ignored.
    if (!index.isValid() || key.isNull())
        return;
    m_deploymentNumber->setText(
        Grids::currentValue(m_orders, QStringLiteral("deployment_order")).toString());
    refreshCandidates(key.toLongLong());
}

void TContract_ServicesFrames::reloadCharges()
{
    const QStringList charges = m_batches.fundingChoices(m_flags, m_deploymentNumber->text());
    const QString chosen = m_funding->currentText();
    // Signals stay quiet while the list is rebuilt. The earlier choice is reselected by its text,
    // or the list is left at -1 when that charge is no longer offered.
    const QSignalBlocker quiet(m_funding);
    m_funding->clear();
    m_funding->addItems(charges);
    m_funding->setCurrentIndex(charges.indexOf(chosen));
}

void TContract_ServicesFrames::addCandidate()
{
    const QVariant worker = Grids::currentValue(m_candidates, QStringLiteral("jo_employeeid"));
    // Nothing is added without a chosen worker, an office and a charge.
    if (worker.isNull() || m_officeid == 0 || m_fundid == 0)
        return;
    ContractBatches::AddRequest r;
    r.numberLabel = number();
    r.officeid = m_officeid;
    r.fundid = m_fundid;
    r.ContractStatus = m_ContractStatus;
    r.check_dup = m_check_dup;
    r.workerId = worker.toLongLong();
    r.deployment_ordersid =
        Grids::currentValue(m_candidates, QStringLiteral("deployment_ordersid")).toLongLong();
    r.dateFrom = Grids::currentValue(m_candidates, QStringLiteral("date_from1")).toDate();
    r.dateTo = Grids::currentValue(m_candidates, QStringLiteral("date_to1")).toDate();
    const ContractBatches::AddResult result = m_batches.add(r);
    // Only a line that was actually added locks the office and charge, shows the batch number and
    // keeps its id for openRecommender.
    if (result.outcome == ContractBatches::AddOutcome::Added) {
        m_office->setEnabled(false);
        m_funding->setEnabled(false);
        m_number->setText(result.number);
        m_check_dup = QStringLiteral("yes");
        m_contractid = result.contract_ids;
    }
    // Added or taken meanwhile by another station: the lists show what is there now.
    m_orderList.refresh(m_con);
    m_candidateList.refresh(m_con);
    refreshLines();
}

void TContract_ServicesFrames::removeCandidate()
{
    removeLine(true);
}

void TContract_ServicesFrames::addCharge()
{
    // A charge saved in the form makes the next opening of the list offer every charge.
    const DialogResult result = ScreenRegistry::execDialog(
        QStringLiteral("Tfunding_forms"), {{QStringLiteral("mode"), QStringLiteral("save")}});
    // This flag is set only when the form returns a fundingid; it reaches fundingChoices through
    // m_flags.
    if (result.chosen.contains(QStringLiteral("fundingid")))
        m_flags.general_statusup = 1;
}

void TContract_ServicesFrames::change()
{
    // Sets a flag that reloadCharges passes on to fundingChoices.
    m_flags.onchange_event = 1;
}

void TContract_ServicesFrames::openRecommender()
{
    if (!hasNumber())
        return;
    // Uses the id kept by this screen's first add, or else looks the batch up by its number and
    // office.
    recommend(m_contractid != 0 ? m_contractid : m_batches.batchId(number(), m_officeid));
}
