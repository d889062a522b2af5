#include "deployment/TSearch_DeployForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/AppState.h"
#include "ui/Grids.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kOrders = QStringLiteral("Contract_depcontlist");
const QString kWorkers = QStringLiteral("Contract_depEmplist");

} // namespace

TSearch_DeployForms::TSearch_DeployForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con), m_grid(Grids::create(this))
{
    setObjectName(QStringLiteral("TSearch_DeployForms"));
    setWindowTitle(QStringLiteral("Deployment Number"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_grid);
    resize(460, 360);

    if (!m_con.catalogue().contains(kOrders))
        return;
    NamedQuery &orders = m_con.catalogue().query(kOrders);
    orders.setParam(QStringLiteral("officeid"), officeid);
    orders.refresh(m_con);
    m_grid->setModel(orders.model());
    Grids::setColumns(m_grid, {"deployment_order", "date_from", "date_to", "deploymentid"},
                      {"Deployment Number", "Date From", "Date to"}, {"deploymentid"});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, &TSearch_DeployForms::chooseOrder);
}

void TSearch_DeployForms::chooseOrder(const QModelIndex &index)
{
    const QVariant key =
        index.isValid() ? Grids::currentValue(m_grid, QStringLiteral("deploymentid")) : QVariant();
    if (key.isNull() || !m_con.catalogue().contains(kWorkers))
        return;
    m_deploymentid = key.toLongLong();
    NamedQuery &workers = m_con.catalogue().query(kWorkers);
    workers.setParam(QStringLiteral("deployid"), m_deploymentid);
    workers.setParam(QStringLiteral("officeid"), officeid);
    workers.refresh(m_con);
    accept();
}
