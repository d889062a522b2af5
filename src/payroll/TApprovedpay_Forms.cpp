/*
 * A dialog that shows one payroll's control number, payee and amount as given in its argument map.
 * Its button asks for confirmation, then approves the payroll by its payroll_listids through
 * PayrollApproval and closes accepted.
 */
#include "payroll/TApprovedpay_Forms.h"

#include "payroll/PayrollApproval.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TApprovedpay_Forms::TApprovedpay_Forms(TDataCon &con, const QVariantMap &args, QWidget *parent)
    : QDialog(parent), m_con(con), m_id(args.value(QStringLiteral("payroll_listids")).toLongLong())
{
    setObjectName(QStringLiteral("TApprovedpay_Forms"));
    setWindowTitle(QStringLiteral("Approve Payroll"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Payroll Control :"),
                 new QLabel(args.value(QStringLiteral("payroll_contrl")).toString(), this));
    form->addRow(QStringLiteral("Payee :"),
                 new QLabel(args.value(QStringLiteral("payee")).toString(), this));
    form->addRow(QStringLiteral("Amount :"),
                 new QLabel(args.value(QStringLiteral("amounts")).toString(), this));
    m_approve = new QPushButton(QStringLiteral("A P P R O V E"), this);
    form->addRow(m_approve);
    connect(m_approve, &QPushButton::clicked, this, &TApprovedpay_Forms::approve);
}

// A payroll changed meanwhile (approved elsewhere, emptied) is left as it is, without a word:
// the list refreshes and shows where it stands.
void TApprovedpay_Forms::approve()
{
    if (m_id == 0 || !Messages::ask(this, QStringLiteral("Are you sure you want to Approve?")))
        return;
    PayrollApproval(m_con).approve(m_id);
    // Closing accepted returns control to the caller's exec, which then refreshes its list.
    accept();
}
