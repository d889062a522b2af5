/*
 * Builds the bank batch page: the approved payrolls of a chosen month, the current batch's
 * payrolls below them, and the DBP or treasury report of that batch beside them. State flows in
 * one order. chooseMonth sets m_date_string and empties the batch. createBatch or updateBatch set
 * m_batch through showBatch. The arrows move payrolls in and out through BankBatches. The DBP
 * report stores m_shownFingerprint and enables Export, and exportFile hands the batch and
 * fingerprint to TDBP_ExportForms. Every step that can change the batch clears the fingerprint and
 * disables Export, so no file is written without a DBP report of the current batch.
 */
#include "bank_tax/TDBP_PayrollFrames.h"

#include "bank_tax/BankBatches.h"
#include "bank_tax/BankExport.h"
#include "bank_tax/BankFile.h"
#include "bank_tax/BankReports.h"
#include "bank_tax/TDBP_BatchlistForms.h"
#include "bank_tax/TDBP_BatchopForms.h"
#include "bank_tax/TDBP_EmployerForms.h"
#include "bank_tax/TDBP_ExportForms.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "icons/Icons.h"
#include "report/ReportPreview.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Square arrow button: a 24-pixel icon on a button at least 36 by 36, with the tooltip as its only
// text.
QToolButton *arrow(QWidget *parent, Icons::Arrow type, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setIcon(Icons::arrow(type));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setMinimumSize(36, 36);
    return b;
}

} // namespace

// m_approvedList is initialised by approvedList(), which may set m_noApprovedList. This works
// because m_noApprovedList is declared before m_approvedList and is already constructed when
// approvedList() runs.
TDBP_PayrollFrames::TDBP_PayrollFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_approvedList(approvedList(con)),
      m_batchPayrolls(con.catalogue().query(QStringLiteral("DBP_Bathlist")))
{
    setObjectName(QStringLiteral("TDBP_PayrollFrames"));
    auto *split = new QSplitter(this);
    split->addWidget(buildLists());
    split->addWidget(buildReports());
    split->setStretchFactor(1, 2);
    split->setSizes({440, 900});
    auto *page = new QVBoxLayout(this);
    page->addWidget(split);

    // Until a month is chosen both lists are empty: no month, no batch.
    m_approvedList.setParam(QStringLiteral("value1"), 1);
    m_approvedList.setParam(QStringLiteral("value"), QVariant());
    m_approvedList.setParam(QStringLiteral("value2"), QStringLiteral("%"));
    m_batchPayrolls.setParam(QStringLiteral("value"), QString());
    refreshLists();
    // payroll_listids is kept in both models under an empty title and named in the third argument.
    // The arrows read it from the current row with Grids::currentValue.
    m_approved->setModel(m_approvedList.model());
    Grids::setColumns(m_approved, {"payroll_contrl", "payroll_listids", "fullname", "amounts"},
                      {"Payroll Control", "", "Payee", "Amounts"}, {"payroll_listids"});
    m_batchList->setModel(m_batchPayrolls.model());
    Grids::setColumns(m_batchList, {"payroll_listids", "payroll_contrl"},
                      {"", "Payroll Control No."}, {"payroll_listids"});
    m_approved->horizontalHeader()->setStretchLastSection(true);
    m_batchList->horizontalHeader()->setStretchLastSection(true);

    // textActivated fires on every user pick, even of the same month again. That re-runs
    // chooseMonth and drops the current batch.
    connect(m_month, &QComboBox::textActivated, this, &TDBP_PayrollFrames::chooseMonth);
    connect(m_menuButton, &QToolButton::clicked, this, &TDBP_PayrollFrames::openBatchMenu);
    connect(m_add, &QToolButton::clicked, this, &TDBP_PayrollFrames::addSelected);
    connect(m_remove, &QToolButton::clicked, this, &TDBP_PayrollFrames::removeSelected);
    connect(m_report, &QComboBox::activated, this, &TDBP_PayrollFrames::chooseReport);
    connect(m_export, &QPushButton::clicked, this, &TDBP_PayrollFrames::exportFile);
}

QWidget *TDBP_PayrollFrames::buildLists()
{
    auto *lists = new QWidget(this);
    auto *left = new QVBoxLayout(lists);
    auto *monthRow = new QHBoxLayout;
    m_month =
        Fields::list(lists, BankBatches(m_con).payrollMonths(), QStringLiteral("- - Select - -"));
    m_month->setCurrentIndex(-1);
    monthRow->addWidget(new QLabel(QStringLiteral("Month "), lists));
    monthRow->addWidget(m_month, 1);
    left->addLayout(monthRow);
    m_approved = Grids::create(lists);
    left->addWidget(m_approved, 3);

    auto *arrows = new QHBoxLayout;
    m_add = arrow(lists, Icons::Arrow::Down, QStringLiteral("Add to the batch"));
    m_remove = arrow(lists, Icons::Arrow::Up, QStringLiteral("Take out of the batch"));
    m_batchLabel = new QLabel(lists);
    m_menuButton = new QToolButton(lists);
    m_menuButton->setText(QStringLiteral("..."));
    arrows->addWidget(new QLabel(QStringLiteral("Batch :"), lists));
    arrows->addWidget(m_batchLabel, 1);
    arrows->addWidget(m_menuButton);
    arrows->addWidget(m_add);
    arrows->addWidget(m_remove);
    left->addLayout(arrows);
    m_batchList = Grids::create(lists);
    left->addWidget(m_batchList, 2);

    return lists;
}

QWidget *TDBP_PayrollFrames::buildReports()
{
    auto *reports = new QWidget(this);
    auto *right = new QVBoxLayout(reports);
    auto *reportRow = new QHBoxLayout;
    m_report = Fields::list(reports, {QStringLiteral("DBP"), QStringLiteral("Treasury")});
    m_report->setCurrentIndex(-1);
    m_export = new QPushButton(QStringLiteral("Export"), reports);
    // Export stays off until chooseReport shows the DBP report.
    m_export->setEnabled(false);
    reportRow->addWidget(m_report);
    reportRow->addWidget(m_export);
    reportRow->addStretch(1);
    right->addLayout(reportRow);
    m_viewer = new report::ReportPreview(reports);
    right->addWidget(m_viewer, 1);

    return reports;
}

// The approved payrolls are the payroll subsystem's list, registered once by it.
NamedQuery &TDBP_PayrollFrames::approvedList(TDataCon &con)
{
    const QString name = QStringLiteral("Payroll_listApprove");
    // The list is taken from the catalogue when it is registered there. Otherwise an owned query
    // that returns no rows is built and kept in m_noApprovedList, so the returned reference stays
    // valid for the frame's life.
    if (con.catalogue().contains(name))
        return con.catalogue().query(name);
    // Its columns match those the grid shows, and it names value1, value and value2. The setParam
    // calls in the constructor and in chooseMonth therefore bind just as they would on the
    // catalogue's query, while WHERE false keeps the result empty.
    m_noApprovedList = std::make_unique<NamedQuery>(
        name, QStringLiteral("SELECT NULL::bigint AS payroll_listids, NULL::text AS "
                             "payroll_contrl, NULL::text AS fullname, NULL::float8 AS amounts, "
                             "CAST(:value1 AS int) AS status_pay, CAST(:value AS date) AS d, "
                             "CAST(:value2 AS text) AS n WHERE false"));
    return *m_noApprovedList;
}

void TDBP_PayrollFrames::refreshLists()
{
    m_approvedList.refresh(m_con);
    m_batchPayrolls.refresh(m_con);
}

void TDBP_PayrollFrames::chooseMonth(const QString &monthName)
{
    // The year is always the current one. A name that monthDate cannot turn into a date leaves
    // everything as it was.
    const QDate month = BankBatches::monthDate(monthName, QDate::currentDate().year());
    if (!month.isValid())
        return;
    // Kept in ISO form and parsed back by createBatch and updateBatch. An empty string means no
    // month has been chosen yet.
    m_date_string = month.toString(Qt::ISODate);
    m_approvedList.setParam(QStringLiteral("value"), month);
    // Batches belong to a month, so the current batch, its label, its list filter and the DBP
    // fingerprint are all dropped.
    m_batch.clear();
    m_batchLabel->clear();
    m_batchPayrolls.setParam(QStringLiteral("value"), QString());
    m_export->setEnabled(false);
    m_shownFingerprint.clear();
    refreshLists();
}

void TDBP_PayrollFrames::openBatchMenu()
{
    TDBP_BatchopForms menu(this);
    // The menu opens at the mouse. Closing it without a choice does nothing.
    menu.move(QCursor::pos());
    if (menu.exec() != QDialog::Accepted)
        return;
    switch (menu.chosen()) {
    case TDBP_BatchopForms::Item::Create:
        createBatch();
        break;
    case TDBP_BatchopForms::Item::Update:
        updateBatch();
        break;
    case TDBP_BatchopForms::Item::Account:
        employerAccount();
        break;
    }
}

void TDBP_PayrollFrames::createBatch()
{
    const QDate month = QDate::fromString(m_date_string, Qt::ISODate);
    // Without a parseable month, create is not called; a default-built result goes through the
    // same check instead.
    const auto result =
        month.isValid() ? BankBatches(m_con).create(month) : BankBatches::CreateResult{};
    if (result.outcome == BankBatches::CreateOutcome::NoApprovedPayroll) {
        Messages::warning(this, QStringLiteral("Unable to create!"));
        return;
    }
    showBatch(result.number);
}

void TDBP_PayrollFrames::updateBatch()
{
    // Checks only that a month was chosen. The chooser then lists the batches of that month.
    if (m_date_string.isEmpty()) {
        Messages::warning(this, QStringLiteral("Select month first!"));
        return;
    }
    TDBP_BatchlistForms chooser(m_con, QDate::fromString(m_date_string, Qt::ISODate), this);
    // An empty number from an accepted chooser is ignored, and the current batch stays.
    if (chooser.exec() == QDialog::Accepted && !chooser.dbp_bathcont().isEmpty())
        showBatch(chooser.dbp_bathcont());
}

void TDBP_PayrollFrames::employerAccount()
{
    TDBP_EmployerForms(m_con, this).exec();
}

void TDBP_PayrollFrames::showBatch(const QString &number)
{
    m_batch = number;
    m_batchLabel->setText(number);
    // The batch list is filtered by the number after likeLiteral, and only that list is refreshed.
    // A newly shown batch also invalidates any DBP report shown before.
    m_batchPayrolls.setParam(QStringLiteral("value"), SqlText::likeLiteral(number));
    m_batchPayrolls.refresh(m_con);
    m_export->setEnabled(false);
    m_shownFingerprint.clear();
}

void TDBP_PayrollFrames::addSelected()
{
    const QVariant id = Grids::currentValue(m_approved, QStringLiteral("payroll_listids"));
    // The batch check comes before the selection check, so the warning appears even when no row is
    // selected.
    if (m_batch.isEmpty()) {
        Messages::warning(this, QStringLiteral("Please create batch control first!"));
        return;
    }
    if (id.isNull())
        return;
    switch (BankBatches(m_con).addPayroll(m_batch, id.toLongLong())) {
    case BankBatches::AddOutcome::Added:
        break;
    case BankBatches::AddOutcome::NoBatch:
        Messages::warning(this, QStringLiteral("Please create batch control first!"));
        break;
    case BankBatches::AddOutcome::AlreadyInBatch:
        Messages::warning(this, QStringLiteral("This payroll is already in a batch!"));
        break;
    case BankBatches::AddOutcome::NotApproved:
        Messages::warning(this, QStringLiteral("This payroll is no longer approved!"));
        break;
    }
    // Every outcome, success or not, clears the fingerprint and refreshes both lists, so the grids
    // show the database as it is now.
    m_shownFingerprint.clear();
    m_export->setEnabled(false);
    refreshLists();
}

void TDBP_PayrollFrames::removeSelected()
{
    const QVariant id = Grids::currentValue(m_batchList, QStringLiteral("payroll_listids"));
    if (id.isNull())
        return;
    BankBatches(m_con).removePayroll(id.toLongLong());
    m_shownFingerprint.clear();
    m_export->setEnabled(false);
    refreshLists();
}

void TDBP_PayrollFrames::chooseReport(int index)
{
    if (m_batch.isEmpty())
        return;
    if (index == 0) {
        // The fingerprint is taken before the report is read: a change in between makes the
        // export refuse rather than slip through.
        m_shownFingerprint = BankExport(m_con).snapshot(m_batch).fingerprint;
        m_viewer->setReport(BankReports::dbpLayout(BankReports::dbpDocument(m_con, m_batch)));
        m_export->setEnabled(true);
    } else {
        // The treasury list is for viewing only: Export is turned off and the fingerprint is
        // dropped.
        m_export->setEnabled(false);
        m_shownFingerprint.clear();
        m_viewer->setReport(
            BankReports::treasuryLayout(BankReports::treasuryDocument(m_con, m_batch)));
    }
}

void TDBP_PayrollFrames::exportFile()
{
    // A batch and a fingerprint from the DBP report are both needed. A call without them returns
    // quietly.
    if (m_batch.isEmpty() || m_shownFingerprint.isEmpty())
        return;
    // m_chooseFile, when set through setFileChooser, replaces the save dialog. An empty answer
    // from either one cancels the export.
    const QString chosen = m_chooseFile
                               ? m_chooseFile()
                               : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                              QStringLiteral("Dbp file (*.dbp)"));
    if (chosen.isEmpty())
        return;
    // The file name goes through BankFile::withExtension. The export uses the fingerprint of the
    // report that was shown, not a fresh one.
    TDBP_ExportForms window(m_con, BankFile::withExtension(chosen), m_batch, m_shownFingerprint,
                            this);
    window.exec();
}
