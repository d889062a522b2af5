/*
 * Shows one pay record for correction and writes changes through PayRecordCorrection. The
 * constructor opens the record and fills read-only boxes (gross, tardy, absent, total, net) and
 * four editable deduction boxes, each with a "Deduct" button. "Deduct" recomputes the total and
 * net from the boxes on screen, and for withholding it records the BIR registration at once.
 * "Update" stores the gross and deductions and shows the total and net written back. "Unlock" asks
 * the correction to unlock the record and closes unless refused. Both emit changed() for the list.
 */
#include "payroll/Tpayroll_updateForms.h"

#include "core/Money.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Amounts in the window show "0.00" without grouping, as typed.
QString shown(qint64 centavos)
{
    // Amounts are whole centavos, as the parameter name says, and are turned into text only here.
    return PayAmounts::plain(centavos);
}

QLineEdit *amountBox(QWidget *parent, bool editable)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(!editable);
    // Twelve characters fit the validator's largest value: 9 digits, the point and 2 decimals, so
    // 123456789.99 is accepted and 1.234 is refused.
    box->setMaxLength(12);
    if (editable)
        box->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), box));
    return box;
}

} // namespace

// m_correction is declared before m_view, so it is built before open() is called on it here.
Tpayroll_updateForms::Tpayroll_updateForms(TDataCon &con, qint64 dtr_payrollid, QWidget *parent)
    : QDialog(parent), m_con(con), m_correction(con), m_view(m_correction.open(dtr_payrollid))
{
    setObjectName(QStringLiteral("Tpayroll_updateForms"));
    setWindowTitle(QStringLiteral("Payroll Update"));
    auto *grid = new QGridLayout(this);
    // An English short month and year, so a March date shows as "Mar" and the year; a missing date
    // leaves the period blank.
    const QString period =
        m_view.date_pay.isValid()
            ? QLocale(QLocale::English).toString(m_view.date_pay, QStringLiteral("MMM yyyy"))
            : QString();
    grid->addWidget(new QLabel(QStringLiteral("Employee name : ") + m_view.fullname, this), 0, 0, 1,
                    3);
    grid->addWidget(new QLabel(QStringLiteral("Period Covered :  ") + period +
                                   QStringLiteral(" | ") +
                                   PayAmounts::modeText(m_view.record.modes),
                               this),
                    1, 0, 1, 3);
    m_gross = amountBox(this, false);
    m_total = amountBox(this, false);
    m_net = amountBox(this, false);
    auto *tardy = amountBox(this, false);
    auto *absent = amountBox(this, false);
    // Both arrays follow the Box order (PagIbig, Sss, Philhealth, Withholding), so index b is
    // Box(b). Withholding starts from the opening figures, and the other three from the stored
    // record.
    const char *captions[] = {"Pag-ibig : ", "SSS : ", "Philhealth : ", "Withholding : "};
    const qint64 values[] = {m_view.stored.pag_ibig, m_view.stored.sss, m_view.stored.philhealth,
                             m_view.opening.withholding};
    int row = 2;
    for (const auto &[caption, box] :
         {std::pair{"Gross : ", m_gross}, {"Tardy : ", tardy}, {"Absent : ", absent}}) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    for (int b = 0; b < 4; ++b) {
        m_boxes[b] = amountBox(this, true);
        m_boxes[b]->setText(shown(values[b]));
        m_deduct[b] = new QPushButton(QStringLiteral("Deduct"), this);
        grid->addWidget(new QLabel(QLatin1String(captions[b]), this), row, 0);
        grid->addWidget(m_boxes[b], row, 1);
        grid->addWidget(m_deduct[b], row++, 2);
        connect(m_deduct[b], &QPushButton::clicked, this, [this, b] { deduct(Box(b)); });
        // An emptied box shows "0.00" again.
        connect(m_boxes[b], &QLineEdit::editingFinished, this, [this, b] {
            if (m_boxes[b]->text().trimmed().isEmpty())
                m_boxes[b]->setText(QStringLiteral("0.00"));
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("Total Deduct : "), this), row, 0);
    grid->addWidget(m_total, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Net Pay : "), this), row, 0);
    grid->addWidget(m_net, row++, 1);
    m_update = new QPushButton(QStringLiteral("Update"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_unlock = new QPushButton(QStringLiteral("Unlock"), this);
    grid->addWidget(m_update, row, 0);
    grid->addWidget(cancel, row, 1);
    grid->addWidget(m_unlock, row, 2);
    m_gross->setText(shown(m_view.opening.gross));
    tardy->setText(shown(m_view.tardy));
    // Absents are a count, shown as a plain number rather than money.
    absent->setText(QString::number(m_view.record.absents));
    m_total->setText(shown(m_view.total_deduc));
    m_net->setText(shown(m_view.net_pay));
    // If the record was not found, both actions stay off; update and unlock also check found
    // again.
    m_update->setEnabled(m_view.found);
    m_unlock->setEnabled(m_view.found);
    connect(m_update, &QPushButton::clicked, this, &Tpayroll_updateForms::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_unlock, &QPushButton::clicked, this, &Tpayroll_updateForms::unlock);
}

qint64 Tpayroll_updateForms::amount(const QLineEdit *box) const
{
    return Money::fromText(box->text());
}

PayAmounts::Deductions Tpayroll_updateForms::boxes() const
{
    PayAmounts::Deductions d;
    d.pag_ibig = amount(m_boxes[PagIbig]);
    d.sss = amount(m_boxes[Sss]);
    d.philhealth = amount(m_boxes[Philhealth]);
    d.withholding = amount(m_boxes[Withholding]);
    return d;
}

void Tpayroll_updateForms::deduct(Box b)
{
    // The withholding's "Deduct" records the worker's registration with the BIR at once:
    // 0.00 registers for this year, any other amount unregisters.
    if (b == Withholding && m_view.found)
        m_correction.recordWithholding(m_view.jo_employeeid, amount(m_boxes[Withholding]));
    // Read before the boxes are reformatted; the values are the same either way, so the total and
    // net match what the boxes show.
    const PayAmounts::Deductions d = boxes();
    for (QLineEdit *box : m_boxes)
        box->setText(shown(amount(box)));
    m_total->setText(shown(d.total()));
    // Nothing is stored here apart from the withholding registration; only "Update" writes the
    // amounts.
    m_net->setText(shown(PayAmounts::net(amount(m_gross), d)));
}

// The net is computed again from the boxes first, so the stored record always foots.
void Tpayroll_updateForms::update()
{
    if (!m_view.found || !Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
        return;
    PayRecordCorrection::Written written;
    // The total and net are taken from what update reports as written, not from the boxes.
    m_correction.update(m_view.dtr_payrollid, amount(m_gross), boxes(), &written);
    m_total->setText(shown(written.total));
    m_net->setText(shown(written.net));
    // The window stays open after an update, and only unlock closes it.
    emit changed();
}

void Tpayroll_updateForms::unlock()
{
    if (!m_view.found || !Messages::ask(this, QStringLiteral("Are you sure you want to unlock?")))
        return;
    const auto result = m_correction.unlock(m_view.dtr_payrollid);
    // A refused unlock warns and leaves the window open with nothing emitted.
    if (result.outcome == PayRecordCorrection::UnlockOutcome::Refused) {
        Messages::warning(this, QStringLiteral("Unable to unlock!"));
        return;
    }
    emit changed();
    accept();
}
