/*
 * Builds the order picker with a single grid and fills it from the office's order query, when the
 * catalogue holds that query. A double-click becomes the choice: the key is stored, reported
 * through ScreenRegistry, and the dialog is accepted.
 */
#include "deployment/TSearch_DeployForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kOrders = QStringLiteral("Contract_depcontlist");

} // namespace

TSearch_DeployForms::TSearch_DeployForms(TDataCon &con, qint64 officeid, QWidget *parent)
    : QDialog(parent), m_grid(Grids::create(this))
{
    setObjectName(QStringLiteral("TSearch_DeployForms"));
    setWindowTitle(QStringLiteral("Deployment Number"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_grid);
    resize(460, 360);

    // Without the query the dialog opens with an empty grid and no double-click handler, so
    // nothing can be chosen and deploymentid() stays 0.
    if (!con.catalogue().contains(kOrders))
        return;
    NamedQuery &orders = con.catalogue().query(kOrders);
    orders.setParam(QStringLiteral("officeid"), officeid);
    orders.refresh(con);
    m_grid->setModel(orders.model());
    Grids::setColumns(m_grid, {"deployment_order", "date_from", "date_to", "deploymentid"},
                      {"Deployment Number", "Date From", "Date to"}, {"deploymentid"});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, &TSearch_DeployForms::chooseOrder);
}

void TSearch_DeployForms::chooseOrder(const QModelIndex &index)
{
    // The key is read by column name from the grid's current row; an invalid index gives a null
    // key.
    const QVariant key =
        index.isValid() ? Grids::currentValue(m_grid, QStringLiteral("deploymentid")) : QVariant();
    // A row without a key leaves the dialog open and the stored choice unchanged.
    if (key.isNull())
        return;
    m_deploymentid = key.toLongLong();
    // The member is set first, so an opener that reads deploymentid() after acceptance sees the
    // same value that was reported.
    ScreenRegistry::setChosen(this, {{QStringLiteral("deploymentid"), m_deploymentid}});
    accept();
}
