/*
 * Edits the rate and period of one contract line in a small form filled from the caller's argument
 * map. Each of the three inputs reruns check. check enables Save only when
 * ContractReview::parseRate accepts the rate text, periodValid holds and a contract id was passed.
 * save repeats the same three tests before it writes through ContractReview::saveLine, so a call
 * made while the button is disabled writes nothing. After the write it accepts the dialog.
 */
#include "contracts/TContract_byEmpForms.h"

#include "ui/DateBox.h"
#include "ui/Fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// A missing or non-numeric contractid or deployid converts to 0. A zero contractid keeps Save
// disabled for the dialog's whole life, since nothing here changes it.
TContract_byEmpForms::TContract_byEmpForms(TDataCon &con, const QVariantMap &args, QWidget *parent)
    : QDialog(parent), m_review(con),
      m_contractid(args.value(QStringLiteral("contractid")).toLongLong()),
      m_deployid(args.value(QStringLiteral("deployid")).toLongLong())
{
    setObjectName(QStringLiteral("TContract_byEmpForms"));
    const QString title = args.value(QStringLiteral("title")).toString();
    setWindowTitle(title);
    auto *form = new QFormLayout(this);
    m_title = new QLabel(title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    form->addRow(m_title);
    // Digits and one '.', as the rate has always been typed.
    m_rate = Fields::text(this, 12);
    // The pattern fully matches an empty text and a lone '.', so both get past the validator;
    // whether they count as a number is decided by parseRate, not here.
    m_rate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), m_rate));
    // QLineEdit::setText does not run the validator, so a passed rate that breaks the pattern is
    // still shown as given.
    m_rate->setText(args.value(QStringLiteral("rate")).toString());
    m_from = new DateBox(this);
    m_from->setValue(args.value(QStringLiteral("date_from")).toDate());
    m_to = new DateBox(this);
    m_to->setValue(args.value(QStringLiteral("date_to")).toDate());
    form->addRow(QStringLiteral("Rate : "), m_rate);
    form->addRow(QStringLiteral("Date From : "), m_from);
    form->addRow(QStringLiteral("Date to : "), m_to);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Save"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    form->addRow(buttons);

    connect(m_rate, &QLineEdit::textChanged, this, &TContract_byEmpForms::check);
    connect(m_from, &DateBox::changed, this, &TContract_byEmpForms::check);
    connect(m_to, &DateBox::changed, this, &TContract_byEmpForms::check);
    connect(m_save, &QPushButton::clicked, this, &TContract_byEmpForms::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once so the button starts in the right state for the values passed in; the connections
    // above fire only on later edits.
    check();
}

void TContract_byEmpForms::check()
{
    m_save->setEnabled(ContractReview::parseRate(m_rate->text()).has_value() && periodValid() &&
                       m_contractid != 0);
}

bool TContract_byEmpForms::periodValid() const
{
    // A contract line always has both dates, the end not before the start.
    const QDate from = m_from->value(), to = m_to->value();
    // Example: 1 March to 1 March is valid, a one-day period; 1 March to 28 February is not. A box
    // whose value is an invalid QDate makes the whole period invalid.
    return from.isValid() && to.isValid() && to >= from;
}

void TContract_byEmpForms::save()
{
    const auto rate = ContractReview::parseRate(m_rate->text());
    // Guards a direct call to the public save with the same conditions check uses for the button.
    if (!rate || !periodValid() || m_contractid == 0)
        return;
    m_review.saveLine(m_contractid, m_deployid, *rate, m_from->value(), m_to->value());
    // The dialog closes with QDialog::Accepted only after a write; Cancel gives Rejected.
    accept();
}
