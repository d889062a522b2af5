/*
 * Shows and saves the employer's bank account. The row is loaded once into m_shown. That value
 * picks the button caption and the confirmation question, and it is handed back to
 * EmployerAccount::save together with the edited texts.
 */
#include "bank_tax/TDBP_EmployerForms.h"

#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TDBP_EmployerForms::TDBP_EmployerForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con), m_shown(EmployerAccount(con).load())
{
    setObjectName(QStringLiteral("TDBP_EmployerForms"));
    setWindowTitle(QStringLiteral("Employer Account"));
    auto *form = new QFormLayout(this);
    m_name = Fields::text(this, 200);
    m_number = Fields::digits(this, 10);
    m_name->setText(m_shown.employer_name);
    m_number->setText(m_shown.employer_num);
    m_save =
        new QPushButton(m_shown.exists ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    form->addRow(QStringLiteral("Account Name : "), m_name);
    form->addRow(QStringLiteral("Account Number : "), m_number);
    form->addRow(QString(), m_save);
    // textEdited fires only for user edits, not for the setText above, so m_numberTyped tells save
    // whether the user touched the number.
    connect(m_number, &QLineEdit::textEdited, this, [this] { m_numberTyped = true; });
    connect(m_save, &QPushButton::clicked, this, &TDBP_EmployerForms::save);
}

void TDBP_EmployerForms::save()
{
    // An empty number stops here and leaves the dialog open for correction.
    if (m_number->text().isEmpty()) {
        Messages::warning(this, QLatin1String(EmployerAccount::kEmptyNumber));
        return;
    }
    const QString question = m_shown.exists ? QStringLiteral("Are you sure you want to Update?")
                                            : QStringLiteral("Are you sure you want to save?");
    if (Messages::ask(this, question))
        EmployerAccount(m_con).save(m_shown, m_name->text(), m_number->text(), m_numberTyped);
    // The dialog closes whether or not the user confirmed.
    close();
}
