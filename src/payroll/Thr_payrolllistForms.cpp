/*
 * A picker built with the month, funding id and release status bound to the catalogue query
 * "payroll_printlist". It loads its list once, in the constructor. "Add" is enabled only when the
 * caller passes canAdd, and it emits addRequested with the selected row's contract id. It does not
 * close itself, because the time book's handler accepts the dialog after adding. "Close" rejects
 * it.
 */
#include "payroll/Thr_payrolllistForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Grids.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Thr_payrolllistForms::Thr_payrolllistForms(TDataCon &con, const QDate &month, qint64 fundingid,
                                           int releaseStatus, bool canAdd, QWidget *parent)
    : QDialog(parent), m_list(con.catalogue().query(QStringLiteral("payroll_printlist")))
{
    setObjectName(QStringLiteral("Thr_payrolllistForms"));
    setWindowTitle(QStringLiteral("Payroll list"));
    auto *layout = new QVBoxLayout(this);
    m_grid = Grids::create(this);
    layout->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Add"), this);
    // The time book passes true only when a payroll number is shown, so with none the list can
    // only be viewed.
    m_add->setEnabled(canAdd);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    m_list.setParam(QStringLiteral("dates"), month);
    m_list.setParam(QStringLiteral("fundid"), fundingid);
    // The release status comes from the caller, mapped from the payroll type by
    // PayrollTimeBook::releaseStatus.
    m_list.setParam(QStringLiteral("pay_status"), releaseStatus);
    m_list.refresh(con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"fullname", "total_net"}, {"Fullname", "Total"}, {"contract_ids"});
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const QVariant id = Grids::currentValue(m_grid, QStringLiteral("contract_ids"));
        // With no row selected, "Add" emits nothing.
        if (!id.isNull())
            emit addRequested(id.toLongLong());
    });
    resize(480, 300);
}
