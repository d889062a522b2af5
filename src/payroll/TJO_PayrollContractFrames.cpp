/*
 * Lets the user pick a contract and month through the search dialog and then a type, with or
 * without a bank account. It builds the plain payroll document for that choice and shows it in the
 * preview. The ids of the shown rows are kept in m_shown. When the preview reports that it was
 * printed or saved, releaseShown passes that list and the type to PayrollByContract for release.
 * The signatory button opens the signatory dialog of the current contract's office.
 */
#include "payroll/TJO_PayrollContractFrames.h"

#include "db/DataCon.h"
#include "payroll/PayrollByContract.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/TSearchprintpay_Forms.h"
#include "payroll/Tpayrollbyoff_changesForms.h"
#include "report/ReportPreview.h"
#include "ui/Fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

TJO_PayrollContractFrames::TJO_PayrollContractFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con)
{
    setObjectName(QStringLiteral("TJO_PayrollContractFrames"));
    auto *layout = new QGridLayout(this);
    m_search = new QPushButton(QStringLiteral("Search"), this);
    m_contractBox = new QLineEdit(this);
    m_contractBox->setReadOnly(true);
    m_signatory = new QPushButton(QStringLiteral("Change office Signatory"), this);
    m_type = Fields::list(this, {QStringLiteral("DBP Account"), QStringLiteral("No DBP Account")},
                          QStringLiteral("- - Select - -"));
    // No type is selected at the start, so no document is built until the user picks one.
    m_type->setCurrentIndex(-1);
    m_preview = new report::ReportPreview(this);
    layout->addWidget(m_search, 0, 0);
    layout->addWidget(m_contractBox, 0, 1);
    layout->addWidget(m_signatory, 0, 2);
    layout->addWidget(m_type, 0, 3);
    layout->addWidget(m_preview, 1, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    connect(m_search, &QPushButton::clicked, this, &TJO_PayrollContractFrames::openSearch);
    connect(m_type, &QComboBox::textActivated, this, &TJO_PayrollContractFrames::chooseType);
    connect(m_signatory, &QPushButton::clicked, this, &TJO_PayrollContractFrames::changeSignatory);
    // A cancelled print dialog or a failed save releases nothing.
    connect(m_preview, &report::ReportPreview::printed, this,
            &TJO_PayrollContractFrames::releaseShown);
    connect(m_preview, &report::ReportPreview::saved, this,
            &TJO_PayrollContractFrames::releaseShown);
}

void TJO_PayrollContractFrames::openSearch()
{
    // Emptying the preview and the row list first means a print made while another contract is
    // being chosen cannot release the old document's rows.
    m_preview->setReport({});
    m_shown.clear();
    TSearchprintpay_Forms search(m_con, this);
    // A cancelled search, or one that returns contract 0, keeps the earlier contract set, so
    // choosing a type again rebuilds that contract's document.
    if (search.exec() == QDialog::Accepted && search.contract_ids() != 0)
        setContract(search.contract_ids(), search.contract_cntrl(), search.month());
}

void TJO_PayrollContractFrames::setContract(qint64 contract_ids, const QString &contract_cntrl,
                                            const QDate &month)
{
    m_contract = contract_ids;
    m_month = month;
    // For example, control "C-12" with a March month shows "C-12 - March".
    m_contractBox->setText(contract_cntrl + QStringLiteral(" - ") +
                           QLocale(QLocale::English).monthName(month.month()));
}

void TJO_PayrollContractFrames::chooseType(const QString &type)
{
    if (m_contract == 0 || m_contractBox->text().isEmpty())
        return;
    // Any text other than "DBP Account" counts as No DBP.
    m_dbp = type == QLatin1String("DBP Account");
    const PayrollDocument document = PayrollDocuments::plain(m_con, m_contract, m_month, m_dbp);
    // m_shown is rebuilt from exactly the document's rows, so a release covers what the preview
    // shows and nothing more.
    m_shown.clear();
    for (const PayrollRow &row : document.rows)
        m_shown.append(row.dtr_payrollid);
    m_preview->setReport(PayrollReport::layout(document));
}

int TJO_PayrollContractFrames::releaseShown()
{
    // Returns the count from PayrollByContract; the list passed is empty when nothing was shown
    // since the last search.
    return PayrollByContract(m_con).release(m_shown, m_dbp);
}

void TJO_PayrollContractFrames::changeSignatory()
{
    if (m_contract == 0)
        return;
    const auto office = PayrollByContract(m_con).office(m_contract);
    // A contract with no office (id 0) opens no dialog.
    if (office.officeid == 0)
        return;
    Tpayrollbyoff_changesForms form(m_con, office.officeid, this);
    form.exec();
}
