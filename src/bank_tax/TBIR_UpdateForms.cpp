/*
 * Edits one worker's tax details, keyed by the "ids" value of args, which is read once into m_ids
 * (a missing or non-numeric value becomes 0). The constructor builds the form, fills the TIN from
 * args and the three CTC fields from TaxRegister::ctc for that id, and wires the buttons. Each
 * button slot builds a fresh TaxRegister on the shared connection and acts on m_ids alone, so the
 * slots can run in any order and as often as they are clicked.
 */
#include "bank_tax/TBIR_UpdateForms.h"

#include "bank_tax/TaxRegister.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TBIR_UpdateForms::TBIR_UpdateForms(TDataCon &con, const QVariantMap &args, QWidget *parent)
    : QDialog(parent), m_con(con), m_ids(args.value(QStringLiteral("ids")).toLongLong())
{
    setObjectName(QStringLiteral("TBIR_UpdateForms"));
    setWindowTitle(QStringLiteral("BIR / CTC Record"));
    auto *form = new QFormLayout(this);
    form->addRow(new QLabel(
        QStringLiteral("Fullname : ") + args.value(QStringLiteral("fullname")).toString(), this));
    m_tin = Fields::digits(this, 30, QStringLiteral("-"));
    m_tin->setText(args.value(QStringLiteral("tin_no")).toString());
    form->addRow(QStringLiteral("TIN Num.:"), m_tin);
    auto *birButtons = new QHBoxLayout;
    auto *mark = new QPushButton(QStringLiteral("BIR Record this year"), this);
    auto *reset = new QPushButton(QStringLiteral("Reset Record"), this);
    birButtons->addWidget(mark);
    birButtons->addWidget(reset);
    form->addRow(birButtons);
    m_ctcNo = Fields::text(this, 50);
    m_ctcPlace = Fields::text(this, 100);
    m_ctcDate = new DateBox(this);
    form->addRow(QStringLiteral("CTC No.: "), m_ctcNo);
    form->addRow(QStringLiteral("Place : "), m_ctcPlace);
    form->addRow(QStringLiteral("Date : "), m_ctcDate);
    auto *ctcButtons = new QHBoxLayout;
    auto *ctc = new QPushButton(QStringLiteral("CTC Update"), this);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    ctcButtons->addWidget(ctc);
    ctcButtons->addWidget(closeButton);
    form->addRow(ctcButtons);

    // The CTC boxes start with what is stored now, so "CTC Update" with no edits writes the same
    // values back.
    const auto current = TaxRegister(con).ctc(m_ids);
    m_ctcNo->setText(current.ctc_no);
    m_ctcPlace->setText(current.ctc_place);
    m_ctcDate->setValue(current.ctc_date);

    connect(mark, &QPushButton::clicked, this, &TBIR_UpdateForms::markThisYear);
    connect(reset, &QPushButton::clicked, this, &TBIR_UpdateForms::resetRecord);
    connect(ctc, &QPushButton::clicked, this, &TBIR_UpdateForms::updateCtc);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void TBIR_UpdateForms::markThisYear()
{
    // The TIN sent is the box's current text, edited or not. The message appears only when
    // markRegistered reports success; otherwise the slot says nothing.
    if (TaxRegister(m_con).markRegistered(m_ids, m_tin->text()))
        Messages::information(this, QStringLiteral("BIR records are now updating!"));
}

void TBIR_UpdateForms::resetRecord()
{
    // The reset runs at once, with no question asked and no message shown.
    TaxRegister(m_con).reset(m_ids);
}

void TBIR_UpdateForms::updateCtc()
{
    // A date typed that is not a real date is refused rather than stored as none.
    if (!m_ctcDate->isValid()) {
        Messages::warning(this, QStringLiteral("Please enter a valid date."));
        return;
    }
    // This is reached only with a valid date. Number and place are sent as typed, including when
    // they are empty.
    TaxRegister(m_con).updateCtc(m_ids, m_ctcNo->text(), m_ctcPlace->text(), m_ctcDate->value());
    Messages::information(this, QStringLiteral("CTC records are now updating!"));
}
