/*
 * The time book screen. The user picks a charge, a month and a type, then sees the existing
 * records, the current payroll's members, the payrolls, and the records not offered, with a
 * document preview on the right. Each of the four NamedQuery lists comes from a catalogue query.
 * Its refresh helper first sets the parameters it depends on from member state (m_controlid,
 * m_monthDate, m_chargingid, the type box) and then queries again. PayrollTimeBook m_book supplies
 * the charge names and the ready count. enableCreate turns on Create from the record list and that
 * count.
 */
#include "payroll/TJO_payrolltimebooks.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "icons/Icons.h"
#include "payroll/TMore_ContractForms.h"
#include "report/ReportPreview.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

// Placeholder text for the month list.
const char kSelect[] = "- - S e l e c t - -";

} // namespace

TJO_payrolltimebooks::TJO_payrolltimebooks(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_book(con),
      m_recordList(con.catalogue().query(QStringLiteral("ExistingDtrslist"))),
      m_memberList(con.catalogue().query(QStringLiteral("List_BookPayroll"))),
      m_payrollList(con.catalogue().query(QStringLiteral("Payroll_Contrllist"))),
      m_unofferedList(con.catalogue().query(QStringLiteral("Payroll_unofferedlist")))
{
    setObjectName(QStringLiteral("TJO_payrolltimebooks"));
    buildLayout();
    // The charges come from chargeDescriptions and are left unselected.
    m_charge->addItems(m_book.chargeDescriptions());
    m_charge->setCurrentIndex(-1);
    // Lists start empty: no charge, month or payroll is chosen yet.
    m_recordList.setParam(QStringLiteral("fundingid"), 0);
    m_memberList.setParam(QStringLiteral("values"), 0);
    m_payrollList.setParam(QStringLiteral("value"), 0);
    // A NULL month together with value 0 gives an empty payroll list.
    m_payrollList.setParam(QStringLiteral("month"), QVariant());
    m_unofferedList.setParam(QStringLiteral("fundingid"), 0);
    // refreshRecords also sets the dbp parameter from the type box before querying.
    refreshRecords();
    refreshMembers();
    refreshPayrolls();
    // This list is refreshed directly instead of through refreshCount, so its dates and status
    // parameters stay unset until a month is chosen.
    m_unofferedList.refresh(m_con);
    m_records->setModel(m_recordList.model());
    // The third list holds columns kept out of the headings, such as payroll_listids, which the
    // double-click reads with Grids::currentValue.
    Grids::setColumns(m_records, {"fullname", "modess"}, {"Fullname", "DTR's"},
                      {"dtr_payrollid", "date_pay", "jo_employeeid"});
    m_members->setModel(m_memberList.model());
    Grids::setColumns(m_members, {"fullname", "modess"}, {"Fullname", "DTR's"},
                      {"payroll_listempid", "dtr_payrollid"});
    m_payrolls->setModel(m_payrollList.model());
    Grids::setColumns(m_payrolls, {"payroll_contrl"}, {"Payroll No."},
                      {"payroll_listids", "officeid", "payroll_type"});
    m_unoffered->setModel(m_unofferedList.model());
    Grids::setColumns(m_unoffered, {"fullname", "worker_office", "line_office"},
                      {"Not offered: worker", "Registered office", "Contract office"},
                      {"dtr_payrollid"});

    connect(m_charge, &QComboBox::textActivated, this, &TJO_payrolltimebooks::chooseCharge);
    connect(m_month, &QComboBox::textActivated, this, &TJO_payrolltimebooks::chooseMonth);
    // The lambda drops the activated text, since chooseType is called with no arguments.
    connect(m_type, &QComboBox::textActivated, this, [this] { chooseType(); });
    connect(m_create, &QPushButton::clicked, this, &TJO_payrolltimebooks::create);
    connect(m_picker, &QPushButton::clicked, this, &TJO_payrolltimebooks::openPicker);
    connect(m_remove, &QPushButton::clicked, this, &TJO_payrolltimebooks::removeMember);
    // Only the button's label switches between "Salaries" and "Honorarium" here.
    connect(m_salaries, &QPushButton::clicked, this, [this] {
        m_salaries->setText(m_salaries->text() == QLatin1String("Salaries")
                                ? QStringLiteral("Honorarium")
                                : QStringLiteral("Salaries"));
    });
    connect(m_payrolls, &QTableView::doubleClicked, this, [this] {
        const QVariant id = Grids::currentValue(m_payrolls, QStringLiteral("payroll_listids"));
        // A null id means no payroll row is current, and nothing opens.
        if (!id.isNull())
            openPayroll(
                id.toLongLong(),
                Grids::currentValue(m_payrolls, QStringLiteral("payroll_contrl")).toString());
    });
    connect(m_document, &QComboBox::textActivated, this, &TJO_payrolltimebooks::chooseDocument);
}

TJO_payrolltimebooks::~TJO_payrolltimebooks()
{
    // The contract list window closes with its frame.
    if (m_contracts)
        m_contracts->close();
}

void TJO_payrolltimebooks::buildLayout()
{
    // Left: choices, records and members; middle: the payrolls; right: the document.
    auto *left = new QWidget(this);
    // The width cap, together with the stretch on the right side, gives the preview all the extra
    // width.
    left->setMaximumWidth(440);
    auto *grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    m_charge = Fields::list(left);
    m_month = Fields::list(left, {}, QLatin1String(kSelect));
    m_type = Fields::list(left, {QStringLiteral("DBP"), QStringLiteral("No DBP")});
    m_count = new QLabel(QStringLiteral("0"), left);
    m_picker = new QPushButton(Icons::arrow(Icons::Arrow::Right), QString(), left);
    m_picker->setToolTip(QStringLiteral("Choose the DTR's to put on the payroll"));
    m_remove = new QPushButton(Icons::arrow(Icons::Arrow::Left), QString(), left);
    m_remove->setToolTip(QStringLiteral("Take the selected worker off the payroll"));
    m_create = new QPushButton(QStringLiteral("Create"), left);
    // Create starts disabled; enableCreate turns it on once there are records or a ready count.
    m_create->setEnabled(false);
    m_salaries = new QPushButton(QStringLiteral("Salaries"), left);
    m_records = Grids::create(left);
    m_members = Grids::create(left);
    m_unoffered = Grids::create(left);
    grid->addWidget(new QLabel(QStringLiteral("Funding/Charging : "), left), 0, 0);
    grid->addWidget(m_charge, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Month : "), left), 1, 0);
    grid->addWidget(m_month, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Type : "), left), 1, 2);
    grid->addWidget(m_type, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Existing DTR's"), left), 2, 0, 1, 4);
    grid->addWidget(m_records, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("DTR's on - - >"), left), 4, 0);
    grid->addWidget(m_count, 4, 1);
    grid->addWidget(m_picker, 4, 3);
    grid->addWidget(m_members, 5, 0, 1, 4);
    grid->addWidget(m_remove, 6, 0);
    grid->addWidget(m_create, 6, 2);
    grid->addWidget(m_salaries, 6, 3);
    grid->addWidget(m_unoffered, 7, 0, 1, 4);
    // The month box takes the room left over, so that its "- - Select - -" is not cut short.
    grid->setColumnStretch(1, 1);

    auto *right = new QWidget(this);
    auto *rightGrid = new QGridLayout(right);
    rightGrid->setContentsMargins(0, 0, 0, 0);
    // The number label shows kNoNumber until a payroll number is put in it.
    m_number = new QLabel(QLatin1String(PayrollTimeBook::kNoNumber), right);
    m_payrolls = Grids::create(right);
    m_payrolls->setMaximumWidth(170);
    m_document = Fields::list(right, {QStringLiteral("Payroll"), QStringLiteral("DTR"),
                                      QStringLiteral("Summary of Payroll"),
                                      QStringLiteral("Obligation Request"),
                                      QStringLiteral("DBP Account list")});
    m_preview = new report::ReportPreview(right);
    rightGrid->addWidget(new QLabel(QStringLiteral("Payroll No."), right), 0, 0);
    rightGrid->addWidget(m_number, 0, 1);
    rightGrid->addWidget(m_document, 0, 2);
    rightGrid->addWidget(m_payrolls, 1, 0, 1, 2);
    rightGrid->addWidget(m_preview, 1, 2);
    rightGrid->setColumnStretch(2, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(right, 1);
}

void TJO_payrolltimebooks::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // After the base class handles the resize, each of the four grids gets AdjustColumnWidths.
    for (QTableView *grid : {m_records, m_members, m_payrolls, m_unoffered})
        AdjustColumnWidths(grid);
}

int TJO_payrolltimebooks::payrollType() const
{
    // Any other text, including an empty one, gives 0, so "DBP" maps to payroll_type 1 and
    // everything else to 0, as PayrollTimeBook expects.
    return m_type->currentText() == QLatin1String("DBP") ? 1 : 0;
}

void TJO_payrolltimebooks::refreshRecords()
{
    // The dbp parameter is set again on each refresh, so a change of type takes effect.
    m_recordList.setParam(QStringLiteral("dbp"), payrollType());
    m_recordList.refresh(m_con);
}

void TJO_payrolltimebooks::refreshMembers()
{
    m_memberList.setParam(QStringLiteral("values"), m_controlid);
    m_memberList.refresh(m_con);
}

void TJO_payrolltimebooks::refreshPayrolls()
{
    m_payrollList.refresh(m_con);
}

void TJO_payrolltimebooks::refreshCount()
{
    // With no valid month, the count is 0 and no query runs. Otherwise the release status follows
    // the type: "No DBP" gives payrollType 0, and releaseStatus gives 2.
    m_readyCount = m_monthDate.isValid()
                       ? m_book.readyCount(m_chargingid, m_monthDate,
                                           PayrollTimeBook::releaseStatus(payrollType()))
                       : 0;
    m_count->setText(QString::number(m_readyCount));
    // The unoffered list gets the same charge, month and release status, so it is filtered like
    // the count.
    m_unofferedList.setParam(QStringLiteral("dates"), m_monthDate);
    m_unofferedList.setParam(QStringLiteral("fundingid"), m_chargingid);
    m_unofferedList.setParam(QStringLiteral("status"),
                             PayrollTimeBook::releaseStatus(payrollType()));
    m_unofferedList.refresh(m_con);
}

void TJO_payrolltimebooks::enableCreate()
{
    // Create is enabled when the record grid has rows or the count is nonzero; e.g. no records but
    // a count of 3 still enables it.
    m_create->setEnabled(m_recordList.model()->rowCount() > 0 || m_readyCount != 0);
}
