/*
 * Drives the deployment order frame. Choosing an office decides which candidate query feeds the
 * candidate grid, the two period boxes filter it, and Add or Remove turn candidates into order
 * lines through DeploymentOrders. The state texts in the header decide how an addition is
 * requested and which candidate query search reruns. Opening an earlier order locks the office and
 * period until Done resets the frame to a blank new order, while Change unlocks the period and
 * writes it back on its second press. Most actions end by rerunning the order lines and the
 * date-filtered candidates with the current search text.
 */
#include "deployment/TJODeployment_Frames.h"
#include "db/SqlText.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/OfficeLibrary.h"
#include "report/ReportPreviewDialog.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <stdexcept>

namespace {

QString isoDate(const QDate &date)
{
    // Dates go to the queries as text in ISO form, with the four-digit year first.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TJODeployment_Frames::TJODeployment_Frames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_orders(con),
      m_employees(con.catalogue().query(QStringLiteral("OrderEmployeelist"))),
      m_employeesDate(con.catalogue().query(QStringLiteral("OrderEmployeelistDate"))),
      m_final(con.catalogue().query(QStringLiteral("OrderEmployeelistFinal"))),
      m_previousList(con.catalogue().query(QStringLiteral("Prevdepbyoffice"))),
      m_candidateList(&m_employees)
{
    setObjectName(QStringLiteral("TJODeployment_Frames"));
    // Until an office is chosen the lists are those of office 0: the workers not yet assigned
    // to an office, and no order.
    m_employees.setParam(QStringLiteral("officeid"), 0);
    m_employees.refresh(m_con);
    m_final.setParam(QStringLiteral("officeid"), 0);
    m_final.setParam(QStringLiteral("deployment"), QString());
    m_final.refresh(m_con);
    m_previousList.setParam(QStringLiteral("officeid"), 0);
    m_previousList.refresh(m_con);
    // buildLayout creates the grids, boxes and picker. setOffices, bindCandidates and the connects
    // use them, so they must come after it.
    buildLayout();
    m_office->setOffices(OfficeLibrary(con).officeNames());
    bindCandidates(m_employees);
    // Change is enabled only by openPrevious. Done is enabled by openPrevious or by an addition
    // that reports enableDone.
    m_change->setEnabled(false);
    m_done->setEnabled(false);

    connect(m_office, &OfficePicker::officeChosen, this, &TJODeployment_Frames::chooseOffice);
    connect(m_dateFrom, &DateBox::changed, this, &TJODeployment_Frames::datesChanged);
    connect(m_dateTo, &DateBox::changed, this, &TJODeployment_Frames::datesChanged);
    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_previous, &QTableView::doubleClicked, this, &TJODeployment_Frames::openPrevious);
    connect(m_lines, &QTableView::doubleClicked, this, &TJODeployment_Frames::openActualOffice);
    connect(m_add, &QPushButton::clicked, this, &TJODeployment_Frames::addWorker);
    connect(m_remove, &QPushButton::clicked, this, &TJODeployment_Frames::removeWorker);
    connect(m_funding, &QPushButton::clicked, this, &TJODeployment_Frames::openFunding);
    connect(m_otherEmployee, &QPushButton::clicked, this, &TJODeployment_Frames::otherEmployee);
    connect(m_print, &QPushButton::clicked, this, &TJODeployment_Frames::printPreview);
    connect(m_change, &QPushButton::clicked, this, &TJODeployment_Frames::change);
    connect(m_done, &QPushButton::clicked, this, &TJODeployment_Frames::done);
}

bool TJODeployment_Frames::bothDates() const
{
    // True only when both period boxes return valid dates.
    return m_dateFrom->value().isValid() && m_dateTo->value().isValid();
}

QVariant TJODeployment_Frames::dateParam(const DateBox *box) const
{
    // An empty box passes a null QVariant instead of text.
    return box->value().isValid() ? QVariant(isoDate(box->value())) : QVariant();
}

void TJODeployment_Frames::setPeriodEditable(bool editable)
{
    m_dateFrom->setReadOnly(!editable);
    m_dateTo->setReadOnly(!editable);
}

void TJODeployment_Frames::bindCandidates(NamedQuery &list)
{
    m_candidateList = &list;
    // The model check keeps showList from running again for the list the grid already shows.
    // m_candidateList is updated first either way.
    if (m_candidates->model() == list.model())
        return;
    // The connection returned by the previous showList is dropped before the new model is bound,
    // so only one stays live.
    QObject::disconnect(m_candidateColumns);
    m_candidateColumns =
        Grids::showList(m_candidates, list.model(), {"row_number", "fullname", "jo_employeeid"},
                        {"No", "Employee Name"}, {"jo_employeeid"});
}

void TJODeployment_Frames::refreshCandidatesByDate(const QString &value)
{
    m_employeesDate.setParam(QStringLiteral("officeid"), m_officeid);
    m_employeesDate.setParam(QStringLiteral("value"), value);
    m_employeesDate.setParam(QStringLiteral("date1"), dateParam(m_dateFrom));
    m_employeesDate.setParam(QStringLiteral("date2"), dateParam(m_dateTo));
    m_employeesDate.refresh(m_con);
}

void TJODeployment_Frames::refreshLines()
{
    m_final.setParam(QStringLiteral("officeid"), m_officeid);
    const QString number = m_number->text();
    // While the label shows kNoNumber the order has no number yet, so an empty deployment
    // parameter is passed.
    m_final.setParam(QStringLiteral("deployment"),
                     number == QLatin1String(DeploymentOrders::kNoNumber)
                         ? QString()
                         : SqlText::likeLiteral(number));
    m_final.refresh(m_con);
}

void TJODeployment_Frames::refreshPrevious()
{
    m_previousList.setParam(QStringLiteral("officeid"), m_officeid);
    m_previousList.refresh(m_con);
}

void TJODeployment_Frames::chooseOffice(qint64 officeid)
{
    m_officeid = officeid;
    // Office 0 leaves the candidate lists as they were; only the previous orders are reloaded.
    if (m_officeid != 0) {
        if (!m_orders.officeHasOrders(m_officeid)) {
            // An office without orders gets the unfiltered list ("null"). One with orders gets the
            // period-filtered list ("not"), and search reruns that list from then on.
            m_search_mode = QStringLiteral("null");
            m_employees.setParam(QStringLiteral("officeid"), m_officeid);
            m_employees.setParam(QStringLiteral("value"), QStringLiteral("%"));
            m_employees.refresh(m_con);
            bindCandidates(m_employees);
        } else {
            // Free today onwards; the end of the period is what it was.
            m_search_mode = QStringLiteral("not");
            m_employeesDate.setParam(QStringLiteral("officeid"), m_officeid);
            m_employeesDate.setParam(QStringLiteral("value"), QStringLiteral("%"));
            m_employeesDate.setParam(QStringLiteral("date1"), isoDate(QDate::currentDate()));
            m_employeesDate.refresh(m_con);
            bindCandidates(m_employeesDate);
        }
    }
    refreshPrevious();
}

void TJODeployment_Frames::datesChanged()
{
    // Nothing to compare while either date is empty or half typed.
    if (!bothDates())
        return;
    // The end must fall after the start; equal dates also clear the end box. Example: a From and
    // To on the same day clears To, while To one day later is kept and the candidates rerun. A
    // cleared box holds no date, so any changed signal it sends stops at bothDates.
    if (m_dateTo->value() <= m_dateFrom->value()) {
        m_dateTo->clear();
        return;
    }
    refreshCandidatesByDate(QStringLiteral("%"));
}

void TJODeployment_Frames::search(const QString &text)
{
    // Typing "Ma" gives "Ma%"; empty text gives "%", the value used whenever the lists are reset.
    const QString value = text + QStringLiteral("%");
    if (m_search_mode == QLatin1String("null")) {
        m_employees.setParam(QStringLiteral("value"), value);
        m_employees.refresh(m_con);
    } else {
        refreshCandidatesByDate(value);
    }
}

void TJODeployment_Frames::openPrevious(const QModelIndex &index)
{
    // A double click on no row gives an invalid index and does nothing.
    const QVariant key = index.isValid()
                             ? Grids::currentValue(m_previous, QStringLiteral("deploymentid"))
                             : QVariant();
    if (key.isNull())
        return;
    const auto order = m_orders.openOrder(key.toLongLong());
    // When openOrder finds no order, only the previous list is reloaded and the frame stays as it
    // was.
    if (!order) {
        refreshPrevious();
        return;
    }
    // The opened order's office and period are locked. Change unlocks the period, and m_changing
    // starts false so that its first press only begins editing.
    setPeriodEditable(false);
    m_office->setEnabled(false);
    m_change->setEnabled(true);
    m_change->setText(QStringLiteral("Change"));
    m_changing = false;
    m_done->setEnabled(true);
    m_status_all = QStringLiteral("edit");
    // The number label must be set before refreshLines, which reads it for the deployment
    // parameter.
    m_number->setText(
        Grids::currentValue(m_previous, QStringLiteral("deployment_order")).toString());
    m_deploymentid = QString::number(order->deploymentid);
    {
        // The blockers keep datesChanged from running between the two assignments. Once From alone
        // was set, the old To could fall on or before it, and datesChanged would clear it.
        const QSignalBlocker quietFrom(m_dateFrom);
        const QSignalBlocker quietTo(m_dateTo);
        m_dateFrom->setValue(order->dateFrom);
        m_dateTo->setValue(order->dateTo);
    }
    refreshLines();
    refreshCandidatesByDate(QStringLiteral("%"));
    refreshPrevious();
}

void TJODeployment_Frames::addWorker()
{
    const QVariant worker = Grids::currentValue(m_candidates, QStringLiteral("jo_employeeid"));
    // Adding needs a selected candidate, a whole period and an office. From the first addition on,
    // the period and office are locked.
    if (worker.isNull() || !bothDates() || m_officeid == 0)
        return;
    setPeriodEditable(false);
    m_office->setEnabled(false);

    DeploymentOrders::AddRequest request;
    request.numberLabel = m_number->text();
    request.officeid = m_officeid;
    request.status_all = m_status_all;
    // check_dup goes to add and comes back in its result, which then replaces the frame's value
    // for the next addition.
    request.check_dup = m_check_dup;
    request.workerId = worker.toLongLong();
    request.dateFrom = m_dateFrom->value();
    request.dateTo = m_dateTo->value();
    DeploymentOrders::AddResult added;
    try {
        added = m_orders.add(request);
    } catch (const std::invalid_argument &) {
        return; // the order shown has no header any more
    }

    m_check_dup = added.check_dup;
    if (added.enableDone)
        m_done->setEnabled(true);
    // Once the order exists, the candidates always come from the period-filtered list, which is
    // rebound after the refresh.
    m_search_mode = QStringLiteral("not");
    m_number->setText(added.number);
    m_deploymentid = QString::number(added.deploymentid);
    refreshLines();
    refreshCandidatesByDate(m_search->text() + QStringLiteral("%"));
    bindCandidates(m_employeesDate);
}

void TJODeployment_Frames::removeWorker()
{
    const QVariant line = Grids::currentValue(m_lines, QStringLiteral("deployment_ordersid"));
    if (line.isNull() || !bothDates())
        return;
    // A line with a contract stays, with a warning and no refresh. Removing the last line disables
    // Done and reloads the previous orders. Both removal cases then rerun the lines and the
    // candidates.
    switch (m_orders.remove(line.toLongLong(), m_number->text())) {
    case DeploymentOrders::RemoveResult::HasContract:
        Messages::warning(this, QStringLiteral("Unable to Delete this employee!"));
        return;
    case DeploymentOrders::RemoveResult::RemovedLast:
        m_done->setEnabled(false);
        refreshPrevious();
        break;
    case DeploymentOrders::RemoveResult::Removed:
        break;
    }
    refreshLines();
    refreshCandidatesByDate(m_search->text() + QStringLiteral("%"));
}

void TJODeployment_Frames::change()
{
    // The first press starts editing and relabels the button "Done"; the second press saves the
    // period.
    if (!m_changing) {
        m_changing = true;
        m_change->setText(QStringLiteral("Done"));
        setPeriodEditable(true);
        return;
    }
    // Without a whole period every line would lose its dates: keep editing instead.
    if (!bothDates())
        return;
    // The new period is written for the order named by the number label. The frame then locks the
    // period again and reruns both lists.
    m_orders.changePeriod(m_number->text(), m_dateFrom->value(), m_dateTo->value());
    m_changing = false;
    m_change->setText(QStringLiteral("Change"));
    setPeriodEditable(false);
    refreshLines();
    refreshCandidatesByDate(m_search->text() + QStringLiteral("%"));
}

void TJODeployment_Frames::done()
{
    // Returns to a blank new order: office and period editable, number kNoNumber, status_all
    // "save" and check_dup "no". The dates are cleared under blockers so datesChanged does not
    // run, and the candidates are then rerun with both dates null. m_deploymentid is kept, so
    // Print Preview still prints the last order.
    setPeriodEditable(true);
    m_office->setEnabled(true);
    {
        const QSignalBlocker quietFrom(m_dateFrom);
        const QSignalBlocker quietTo(m_dateTo);
        m_dateFrom->clear();
        m_dateTo->clear();
    }
    m_number->setText(QLatin1String(DeploymentOrders::kNoNumber));
    refreshCandidatesByDate(m_search->text() + QStringLiteral("%"));
    refreshLines();
    m_done->setEnabled(false);
    m_change->setEnabled(false);
    m_change->setText(QStringLiteral("Change"));
    m_changing = false;
    m_status_all = QStringLiteral("save");
    m_check_dup = QStringLiteral("no");
    refreshPrevious();
}

void TJODeployment_Frames::openActualOffice(const QModelIndex &index)
{
    const QVariant worker = index.isValid()
                                ? Grids::currentValue(m_lines, QStringLiteral("jo_employeeid"))
                                : QVariant();
    if (worker.isNull())
        return;
    // The worker's key and the frame's office go to the dialog; its result is not used.
    ScreenRegistry::execDialog(
        QStringLiteral("TActual_AssignForms"),
        {{QStringLiteral("joid"), worker.toLongLong()}, {QStringLiteral("officeid"), m_officeid}});
}

void TJODeployment_Frames::otherEmployee()
{
    if (!bothDates())
        return;
    // The dialog lists the workers of other offices free for this period; a worker it moved
    // into this office becomes a candidate here.
    const DialogResult result = ScreenRegistry::execDialog(
        QStringLiteral("Tchangeemp_officesForm"), {{QStringLiteral("officeid"), m_officeid},
                                                   {QStringLiteral("date1"), dateParam(m_dateFrom)},
                                                   {QStringLiteral("date2"), dateParam(m_dateTo)}});
    // Both candidate queries rerun with their current parameters, whichever one the grid shows.
    if (result.accepted) {
        m_employees.refresh(m_con);
        m_employeesDate.refresh(m_con);
    }
}

void TJODeployment_Frames::openFunding()
{
    const QString number = m_number->text();
    // An order that has no number yet has nothing to charge.
    if (number == QLatin1String(DeploymentOrders::kNoNumber))
        return;
    ScreenRegistry::execDialog(QStringLiteral("TDeployFundingForms"),
                               {{QStringLiteral("deploycontrolnum"), number}});
}

report::ReportLayout TJODeployment_Frames::printLayout()
{
    // With no opened or extended order, or one whose document is no longer found, the layout is
    // empty. Otherwise it is built with today's date.
    if (m_deploymentid.isEmpty())
        return {};
    const auto document = m_orders.document(m_deploymentid.toLongLong());
    if (!document)
        return {};
    return DeploymentOrderReport::layout(*document, QDate::currentDate());
}

void TJODeployment_Frames::printPreview()
{
    report::ReportLayout pages = printLayout();
    // An empty layout has zero pages, so no preview opens.
    if (pages.pageCount() == 0)
        return;
    report::ReportPreviewDialog preview(std::move(pages), this);
    preview.exec();
}
