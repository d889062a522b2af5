/*
 * Lists the contracts of one payroll, from the catalogue query "Payroll_bycontlist" keyed by
 * "value". The constructor binds 0 so the grid has a model before any payroll. setPayroll rebinds
 * to a payroll and returns its full row count, which the time book uses to choose between a
 * whole-payroll preview and this window. A double-click emits contractChosen with the row's
 * contract id, while the grid is disabled and the cursor is busy.
 */
#include "payroll/TMore_ContractForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Grids.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TMore_ContractForms::TMore_ContractForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("Payroll_bycontlist")))
{
    setObjectName(QStringLiteral("TMore_ContractForms"));
    setWindowTitle(QStringLiteral("Contracts"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    m_grid = Grids::create(this);
    layout->addWidget(m_grid);
    m_list.setParam(QStringLiteral("value"), 0);
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"contract_cntrl", "fullname"}, {"Contract Number", "Fullname"},
                      {"contract_ids"});
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        const QVariant id = Grids::currentValue(m_grid, QStringLiteral("contract_ids"));
        // A double-click with no current row does nothing.
        if (id.isNull())
            return;
        m_grid->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The time book's slot runs directly inside this emit in the same thread, so the busy
        // cursor and disabled grid last until its preview is built.
        emit contractChosen(id.toLongLong());
        QApplication::restoreOverrideCursor();
        m_grid->setEnabled(true);
    });
    resize(420, 260);
}

int TMore_ContractForms::setPayroll(qint64 payroll_listids)
{
    m_list.setParam(QStringLiteral("value"), payroll_listids);
    m_list.refresh(m_con);
    QSqlQueryModel *model = m_list.model();
    // QSqlQueryModel fetches rows in batches and rowCount counts only fetched ones, so all rows
    // are fetched first to give a true count.
    while (model->canFetchMore())
        model->fetchMore();
    return model->rowCount();
}
