/*
 * Edits the head-of-office details of one office through a dialog. The constructor loads the
 * office head via PayrollByContract::officeHead and shows the office name read-only. It builds the
 * seven editable boxes in Box enum order. update() reads those boxes back by the same enum, writes
 * them with updateOfficeHead and closes the dialog as accepted.
 */
#include "payroll/Tpayrollbyoff_changesForms.h"

#include "payroll/PayrollByContract.h"
#include "ui/Fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

Tpayrollbyoff_changesForms::Tpayrollbyoff_changesForms(TDataCon &con, qint64 officeid,
                                                       QWidget *parent)
    : QDialog(parent), m_con(con), m_officeid(officeid)
{
    setObjectName(QStringLiteral("Tpayrollbyoff_changesForms"));
    setWindowTitle(QStringLiteral("Office Signatory"));
    auto *form = new QFormLayout(this);
    const auto head = PayrollByContract(con).officeHead(officeid);
    auto *name = new QLineEdit(head.officename, this);
    name->setReadOnly(true);
    // The office name is shown only and is not part of the update.
    form->addRow(QStringLiteral("Officename :"), name);
    // Bounded to the office columns they fill.
    const std::tuple<const char *, int, QString> boxes[] = {
        {"Office shortname :", 30, head.shortname},
        {"Firstname :", 50, head.head_fname},
        {"Middlename :", 50, head.head_mname},
        {"Lastname :", 50, head.head_lname},
        {"Ext  :", 20, head.head_ext},
        {"Position :", 90, head.head_postion},
        {"Position code :", 200, head.head_designation}};
    // The bound 7 matches both the rows of boxes and m_boxes[7].
    for (int i = 0; i < 7; ++i) {
        const auto &[caption, length, value] = boxes[i];
        m_boxes[i] = Fields::text(this, length);
        m_boxes[i]->setText(value);
        form->addRow(QLatin1String(caption), m_boxes[i]);
    }
    auto *buttons = new QHBoxLayout;
    auto *update = new QPushButton(QStringLiteral("Update"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(update);
    buttons->addWidget(close);
    form->addRow(buttons);
    connect(update, &QPushButton::clicked, this, &Tpayrollbyoff_changesForms::update);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tpayrollbyoff_changesForms::update()
{
    // Officename is left unset; only the seven editable boxes are copied.
    PayrollByContract::OfficeHead head;
    head.shortname = m_boxes[Shortname]->text();
    head.head_fname = m_boxes[Firstname]->text();
    head.head_mname = m_boxes[Middlename]->text();
    head.head_lname = m_boxes[Lastname]->text();
    head.head_ext = m_boxes[Ext]->text();
    head.head_postion = m_boxes[Position]->text();
    head.head_designation = m_boxes[PositionCode]->text();
    PayrollByContract(m_con).updateOfficeHead(m_officeid, head);
    // The dialog closes as accepted only after the write call returns.
    accept();
}
