/*
 * Lists pay records from the catalogue query "Payroll_uplist", searched by name through its
 * "value" parameter, which starts at "%" for all. Each keystroke rebinds the pattern as a prefix
 * and reloads. A double-click opens the correction window for that row's dtr_payrollid and waits
 * for it to close. Each changed() it emits reloads the list, so updated or unlocked records show
 * at once.
 */
#include "payroll/Tpayroll_updateFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "payroll/Tpayroll_updateForms.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"

#include <QLineEdit>
#include <QTableView>

Tpayroll_updateFrames::Tpayroll_updateFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("Payroll_uplist")))
{
    setObjectName(QStringLiteral("Tpayroll_updateFrames"));
    const ListLayout layout = ListLayout::build(this, 50, {});
    m_search = layout.search;
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_grid = layout.grid;
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid,
                      {"fullname", "date_pay", "modess", "pag_ibig", "sss", "medicare",
                       "bir_deduct", "tardy_deduc", "absents", "gross_pay", "total_deduc",
                       "net_pay"},
                      {"Employee name", "Month", "Mode", "Pag-ibig", "SSS", "Med.", "Tax", "Tardy",
                       "Absent", "Gross", "Deduct", "Netpay"},
                      {"dtr_payrollid", "jo_employeeid", "rate_day", "rate_month"});
    connect(m_search, &QLineEdit::textChanged, this, &Tpayroll_updateFrames::search);
    connect(m_grid, &QTableView::doubleClicked, this, &Tpayroll_updateFrames::openCorrection);
}

void Tpayroll_updateFrames::search(const QString &text)
{
    // The text after SqlText::likeLiteral gets a trailing % for a prefix match.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void Tpayroll_updateFrames::openCorrection()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("dtr_payrollid"));
    // No current row opens nothing.
    if (id.isNull())
        return;
    Tpayroll_updateForms form(m_con, id.toLongLong(), this);
    // The connection ends with the form, which is destroyed when this function returns.
    connect(&form, &Tpayroll_updateForms::changed, this, [this] { m_list.refresh(m_con); });
    form.exec();
}

void Tpayroll_updateFrames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // Runs after the base class has resized the frame, so the widths follow the new size.
    AdjustColumnWidths(m_grid);
}
