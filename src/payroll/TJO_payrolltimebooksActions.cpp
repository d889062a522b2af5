// The actions of the time book frame: choosing, creating, adding, removing, opening.

#include "core/MonthNames.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/TJO_payrolltimebooks.h"
#include "payroll/TMore_ContractForms.h"
#include "payroll/Thr_payrolllistForms.h"
#include "report/ReportPreview.h"
#include "ui/AppState.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

// Turns a month name into the first day of that month in the current year; a name
// MonthNames::number gives 0 for yields a null date, which the callers treat as no month.
QDate monthOfName(const QString &name)
{
    const int m = MonthNames::number(name);
    return m == 0 ? QDate() : QDate(QDate::currentDate().year(), m, 1);
}

} // namespace

void TJO_payrolltimebooks::chooseCharge(const QString &description)
{
    // Create stays off until chooseMonth calls enableCreate for the new charge.
    m_create->setEnabled(false);
    m_preview->setReport({});
    const auto charge = m_book.findCharge(description);
    // An unknown description leaves the charging id 0, and the month list stays empty below.
    m_chargingid = charge.found ? charge.fundingid : 0;
    m_officeid = charge.officeid;
    m_month->clear();
    m_monthDate = QDate();
    m_count->setText(QStringLiteral("0"));
    m_readyCount = 0;
    if (charge.found)
        m_month->addItems(m_book.months(m_chargingid));
    // No month is left selected, so the user has to pick one, and chooseMonth then fills the date.
    m_month->setCurrentIndex(-1);
    // The record list is bound to no date, and the payroll list to a null value typed as a date,
    // until a month is chosen.
    m_recordList.setParam(QStringLiteral("dates"), QVariant());
    m_recordList.setParam(QStringLiteral("fundingid"), m_chargingid);
    refreshRecords();
    m_payrollList.setParam(QStringLiteral("value"), m_chargingid);
    m_payrollList.setParam(QStringLiteral("month"), QVariant(QMetaType::fromType<QDate>()));
    refreshPayrolls();
    // The charge change also drops the current payroll: no number and a control id of 0, so
    // removeMember and chooseDocument do nothing until a payroll is created or opened.
    m_number->setText(QLatin1String(PayrollTimeBook::kNoNumber));
    m_controlid = 0;
    refreshMembers();
    refreshCount();
}

void TJO_payrolltimebooks::chooseMonth(const QString &monthName)
{
    // An unrecognised name changes nothing, and the previous month and lists stay.
    const QDate month = monthOfName(monthName);
    if (!month.isValid())
        return;
    m_preview->setReport({});
    m_monthDate = month;
    m_recordList.setParam(QStringLiteral("dates"), month);
    refreshRecords();
    refreshCount();
    m_payrollList.setParam(QStringLiteral("month"), month);
    refreshPayrolls();
    m_number->setText(QLatin1String(PayrollTimeBook::kNoNumber));
    m_controlid = 0;
    refreshMembers();
    enableCreate();
}

void TJO_payrolltimebooks::chooseType()
{
    // Before a month is chosen there is nothing to recount. The payroll list and the current
    // payroll are left as they are.
    if (!m_monthDate.isValid())
        return;
    m_preview->setReport({});
    refreshCount();
    refreshRecords();
    enableCreate();
}

void TJO_payrolltimebooks::create()
{
    // Needs both a charge and a month; the payroll PayrollTimeBook creates becomes the current one
    // through its number and id.
    if (m_chargingid == 0 || !m_monthDate.isValid())
        return;
    const auto current = m_book.create(m_chargingid, m_officeid, m_monthDate, payrollType());
    m_number->setText(current.number);
    m_controlid = current.payroll_listids;
    refreshRecords();
    refreshMembers();
    refreshPayrolls();
}

void TJO_payrolltimebooks::openPicker()
{
    // Nothing closes quietly; UnableToMerge warns; any other check opens the picker.
    const auto check = m_book.checkPicker(m_number->text(), payrollType(), m_readyCount);
    if (check == PayrollTimeBook::PickerCheck::Nothing)
        return;
    if (check == PayrollTimeBook::PickerCheck::UnableToMerge) {
        Messages::warning(this, QStringLiteral("Unable to merge!"));
        return;
    }
    // The last argument lets "Add" work only while a payroll number is shown.
    Thr_payrolllistForms picker(
        m_con, m_monthDate, m_chargingid, PayrollTimeBook::releaseStatus(payrollType()),
        m_number->text() != QLatin1String(PayrollTimeBook::kNoNumber), this);
    // After one add the picker closes through accept, so each opening adds at most one contract;
    // exec blocks until then, and the stack dialog and its connection go away after.
    connect(&picker, &Thr_payrolllistForms::addRequested, this,
            [this, &picker](qint64 contract_ids) {
                addContract(contract_ids);
                picker.accept();
            });
    picker.exec();
}

void TJO_payrolltimebooks::addContract(qint64 contract_ids)
{
    PayrollTimeBook::AddRequest r;
    r.number = m_number->text();
    r.contract_ids = contract_ids;
    r.fundingid = m_chargingid;
    r.month = m_monthDate;
    r.payroll_type = payrollType();
    const auto result = m_book.add(r);
    // Nothing is the only outcome that skips the refresh below; even a refused merge or a
    // different month reloads all four lists.
    switch (result.outcome) {
    case PayrollTimeBook::AddOutcome::Nothing:
        return;
    case PayrollTimeBook::AddOutcome::UnableToMerge:
        Messages::warning(this, QStringLiteral("Unable to merge!"));
        break;
    case PayrollTimeBook::AddOutcome::DifferentMonth:
        Messages::warning(this, QStringLiteral("Different month please check!"));
        break;
    case PayrollTimeBook::AddOutcome::Moved:
        Messages::information(this, QStringLiteral("Please click again!"));
        break;
    case PayrollTimeBook::AddOutcome::Added:
        break;
    }
    refreshCount();
    refreshRecords();
    refreshMembers();
    refreshPayrolls();
}

void TJO_payrolltimebooks::removeMember()
{
    const QVariant member = Grids::currentValue(m_members, QStringLiteral("payroll_listempid"));
    // Needs a selected member row and a current payroll number.
    if (member.isNull() || m_number->text() == QLatin1String(PayrollTimeBook::kNoNumber))
        return;
    // The button stays off while the removal and the four refreshes run.
    m_remove->setEnabled(false);
    m_book.removeMember(m_number->text(), member.toLongLong());
    refreshRecords();
    refreshMembers();
    refreshPayrolls();
    refreshCount();
    m_remove->setEnabled(true);
}

void TJO_payrolltimebooks::openPayroll(qint64 payroll_listids, const QString &number)
{
    m_payrolls->setEnabled(false);
    m_controlid = payroll_listids;
    m_number->setText(number);
    refreshMembers();
    {
        // Blocked so resetting to the first document does not run chooseDocument for the old
        // state.
        const QSignalBlocker blocker(m_document);
        m_document->setCurrentIndex(0);
    }
    // The contract window is made once and owned by this frame; if it has been destroyed, the
    // QPointer is null and a new one is made and connected.
    if (!m_contracts) {
        m_contracts = new TMore_ContractForms(m_con, this);
        connect(m_contracts, &TMore_ContractForms::contractChosen, this,
                &TJO_payrolltimebooks::showContract);
    }
    // Two or more contracts: each prints on its own, chosen in the contract list window.
    if (m_contracts->setPayroll(payroll_listids) < 2) {
        // With fewer than two contracts, the whole payroll shows, because contract id 0 asks for
        // all of it.
        m_contracts->hide();
        showPayrollDocument(0);
    } else {
        // With two or more, a placeholder shows until a contract is double-clicked in the window,
        // which calls showContract.
        m_preview->setReport(PayrollCompanionDocuments::moreContracts());
        m_contracts->show();
    }
    m_payrolls->setEnabled(true);
}

void TJO_payrolltimebooks::showContract(qint64 contract_ids)
{
    showPayrollDocument(contract_ids);
}

void TJO_payrolltimebooks::showPayrollDocument(qint64 contract_ids)
{
    const auto document = PayrollDocuments::payroll(m_con, m_controlid, contract_ids);
    // If PayrollDocuments finds nothing, an empty layout clears the preview.
    m_preview->setReport(document ? PayrollReport::layout(*document) : report::ReportLayout());
}

void TJO_payrolltimebooks::chooseDocument(const QString &document)
{
    // Another document chosen before the records were ready: it is not printed.
    disconnect(m_printWhenReady);
    // Runs only with a current payroll.
    if (m_controlid == 0)
        return;
    using Kind = PayrollCompanionDocuments::Kind;
    if (document == QLatin1String("Payroll")) {
        showPayrollDocument(0);
        return;
    }
    // Any name not matched below gets the account list.
    Kind kind = Kind::AccountList;
    if (document == QLatin1String("DTR"))
        kind = Kind::Dtr;
    else if (document == QLatin1String("Summary of Payroll"))
        kind = Kind::Summary;
    else if (document == QLatin1String("Obligation Request"))
        kind = Kind::ObligationRequest;
    PayrollCompanionDocuments::Options options;
    // Whether the honorarium form is used follows the caption of the salaries button.
    options.honorarium = m_salaries->text() == QLatin1String("Honorarium");
    // The main window's progress bar runs while the document's data is read; it is reset to 0
    // at the end, whatever happens.
    QProgressBar *bar = AppState::progressBar();
    if (bar) {
        // A range of 0 to 0 makes the bar show busy rather than a percentage.
        bar->setRange(0, 0);
        bar->show();
    }
    // The guard runs when the function leaves, by return or by exception.
    const auto reset = qScopeGuard([bar] {
        if (bar) {
            bar->setRange(0, 100);
            bar->setValue(0);
        }
    });
    // The Dtr print connection is single-shot, so it prints on the first ready only; the handle is
    // kept so the next chooseDocument can cancel a print that has not fired yet.
    m_preview->setReport(PayrollCompanionDocuments::layout(m_con, kind, m_controlid, options));
    // The daily time records go to the printer at once.
    if (kind == Kind::Dtr)
        m_printWhenReady = connect(m_preview, &report::ReportPreview::ready, m_preview,
                                   &report::ReportPreview::printReport, Qt::SingleShotConnection);
}
