/*
 * Reads one signatory row by key into three editable boxes under a bold type label, and writes the
 * boxes back through Signatories::change when Change is confirmed. A key with no row leaves the
 * boxes empty, the label without a type and Change disabled.
 */
#include "records/TSignature_changeForms.h"

#include "db/DataCon.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using W = Signatories::Widths;

TSignature_changeForms::TSignature_changeForms(TDataCon &con, qint64 Sigid, QWidget *parent)
    : QDialog(parent), m_signatories(con), m_Sigid(Sigid)
{
    setObjectName(QStringLiteral("TSignature_changeForms"));
    setWindowTitle(QStringLiteral("Signatories"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    m_type = new QLabel(this);
    QFont bold = m_type->font();
    bold.setBold(true);
    m_type->setFont(bold);
    column->addWidget(m_type);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = Fields::text(this, W::fullname);
    m_position = Fields::text(this, W::positions);
    m_designation = Fields::text(this, W::designations);
    m_name->setMinimumWidth(360);
    form->addRow(QStringLiteral("Signatory Name :"), m_name);
    form->addRow(QStringLiteral("Positions :"), m_position);
    form->addRow(QStringLiteral("Designation :"), m_designation);
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    m_change = new QPushButton(QStringLiteral("Change"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_change);
    column->addLayout(buttons);

    const std::optional<Signatories::Signatory> row = m_signatories.read(m_Sigid);
    m_type->setText(QStringLiteral("Type : ") + (row ? row->sig_type : QString()));
    if (row) {
        m_name->setText(row->fullname);
        m_position->setText(row->positions);
        m_designation->setText(row->designations);
    } else {
        // Rows are never added by the program: without one there is nothing to change.
        m_change->setEnabled(false);
    }

    connect(m_change, &QPushButton::clicked, this, &TSignature_changeForms::change);
}

void TSignature_changeForms::change()
{
    // change() is public, so it checks the button itself: with no row loaded a direct call does
    // nothing.
    if (!m_change->isEnabled())
        return;
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to change?")))
        return;
    m_signatories.change(m_Sigid, m_name->text(), m_position->text(), m_designation->text());
    // accept is reached only after the change is stored, and is what makes the opening frame fetch
    // its list again; the form has no cancel button, and closing the dialog otherwise rejects it.
    accept();
}
