/*
 * Builds and drives the widgets shared by the contract batch screens: a candidate grid fed by
 * Contract_depEmplist, a line grid fed by Contract_finalList, and buttons that open related
 * dialogs through ScreenRegistry. The constructor only prepares the three NamedQuery lists.
 * listsRow and buttonsRow place widgets that createWidgets makes, so it has to run before them,
 * and buttonsRow itself creates the print button. The shown batch is whatever text the number
 * label holds, so number, hasNumber, refreshLines and the dialog openers all read it back from the
 * label. After each dialog or removal the affected lists are re-read from the database.
 */
#include "contracts/ContractBatchFrame.h"

#include "contracts/ContractServiceReport.h"
#include "contracts/ContractWidgets.h"
#include "contracts/Tcontact_hintFrames.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "deployment/DeploymentOrders.h"
#include "deployment/DeploymentWidgets.h"
#include "icons/Icons.h"
#include "records/OfficeLibrary.h"
#include "report/ReportPreviewDialog.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

ContractBatchFrame::ContractBatchFrame(TDataCon &con, const QString &objectName, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_batches(con), m_review(con),
      m_orderList(con.catalogue().query(QStringLiteral("Contract_depcontlist"))),
      m_candidateList(con.catalogue().query(QStringLiteral("Contract_depEmplist"))),
      m_lineList(con.catalogue().query(QStringLiteral("Contract_finalList")))
{
    setObjectName(objectName);
    // The three lists open empty: no office, no order, no batch. The name pattern is reset
    // too: a search left over from another visit would hide candidates.
    m_candidateList.setParam(QStringLiteral("deployid"), 0);
    m_candidateList.setParam(QStringLiteral("officeid"), 0);
    m_candidateList.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_candidateList.refresh(m_con);
    m_orderList.setParam(QStringLiteral("officeid"), 0);
    m_orderList.refresh(m_con);
    m_lineList.setParam(QStringLiteral("contractid"), QString());
    m_lineList.refresh(m_con);
}

void ContractBatchFrame::createWidgets(const QString &rateCaption)
{
    DeploymentOrders orders(m_con);
    m_office = new OfficePicker(this);
    m_office->setOffices(OfficeLibrary(m_con).officeNames());
    m_office->setMinimumWidth(320);
    m_funding = Fields::list(this, orders.chargeDescriptions());
    // Index -1 leaves no charge selected, so m_fundid stays 0 until the user activates a
    // description.
    m_funding->setCurrentIndex(-1);
    m_funding->setMinimumWidth(320);
    // The label starts at ContractBatches::kNoNumber, the text hasNumber compares against to tell
    // that no batch is loaded.
    m_number = new QLabel(QLatin1String(ContractBatches::kNoNumber), this);
    m_number->setObjectName(QStringLiteral("Contract Number"));
    m_deploymentNumber = new QLabel(QStringLiteral("#"), this);
    QFont big = m_number->font();
    big.setBold(true);
    // Both number labels are drawn bold at 1.3 times the default point size; for example, 9 pt
    // becomes 11.7 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_number->setFont(big);
    m_deploymentNumber->setFont(big);
    m_search = Fields::text(this, 50, QStringLiteral("Search Employee"));
    setSearchBox(m_search);

    m_candidates = Grids::create(this);
    m_candidates->setItemDelegate(new ContractRowDelegate(m_candidates));
    // Mouse tracking makes the view emit entered as the pointer crosses rows, which drives
    // hoverCandidate; the viewport filter catches Leave to hide the hint.
    m_candidates->setMouseTracking(true);
    m_candidates->viewport()->installEventFilter(this);
    Grids::showList(m_candidates, m_candidateList.model(),
                    {"fullname", "date_from", "date_to", "jo_employeeid", "deployment_ordersid",
                     "account_number"},
                    {"Employee", "Date From", "Date to"},
                    {"jo_employeeid", "deployment_ordersid", "account_number"});
    m_lines = Grids::create(this);
    m_lines->setItemDelegate(new ContractRowDelegate(m_lines));
    // contract_servid, fullname, cdate_from, cdate_to, jo_rate and deployment_ordersid are read
    // back by name in openLine and removeLine, so they have to stay in this column list.
    Grids::showList(m_lines, m_lineList.model(),
                    {"fullname", "jo_rate", "cdate_from", "cdate_to", "contract_servid",
                     "deployment_ordersid", "account_number", "jo_employeeid"},
                    {"Employee", rateCaption, "From", "To"},
                    {"contract_servid", "deployment_ordersid", "account_number", "jo_employeeid"});
    m_add =
        ContractWidgets::iconButton(Icons::arrow(Icons::Arrow::Right), QStringLiteral("Add"), this);
    m_remove = ContractWidgets::iconButton(Icons::arrow(Icons::Arrow::Left),
                                           QStringLiteral("Remove"), this);
    m_rate = new QPushButton(QStringLiteral("Rate"), this);
    m_jobDescriptions = new QPushButton(QStringLiteral("Job Descriptions"), this);
    m_recommend = ContractWidgets::linkButton(QStringLiteral("Recommending Approval"), this);
    m_hint = new Tcontact_hintFrames(this);
    m_hint->hide();

    connect(m_funding, &QComboBox::textActivated, this, &ContractBatchFrame::chooseCharge);
    Fields::onSearch(m_search, this, [this](const QString &text) { searchEmployee(text); });
    connect(m_lines, &QTableView::doubleClicked, this, &ContractBatchFrame::openLine);
    // QCursor::pos() is the global pointer position, so the hint is placed in screen coordinates
    // rather than grid coordinates.
    connect(m_candidates, &QTableView::entered, this,
            [this](const QModelIndex &index) { hoverCandidate(index, QCursor::pos()); });
    connect(m_rate, &QPushButton::clicked, this, &ContractBatchFrame::openRate);
    connect(m_jobDescriptions, &QPushButton::clicked, this,
            &ContractBatchFrame::openJobDescriptions);
}

QLayout *ContractBatchFrame::listsRow(QWidget *left, QLayout *searchRow)
{
    auto *lists = new QHBoxLayout;
    lists->addWidget(left);
    auto *candidates = new QVBoxLayout;
    candidates->addLayout(searchRow);
    candidates->addWidget(m_candidates, 1);
    lists->addLayout(candidates, 1);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_add);
    arrows->addWidget(m_remove);
    arrows->addStretch(1);
    lists->addLayout(arrows);
    lists->addWidget(m_lines, 1);
    return lists;
}

QLayout *ContractBatchFrame::buttonsRow(const QString &printCaption)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_recommend);
    buttons->addStretch(1);
    m_print = new QPushButton(printCaption, this);
    // The print button, Rate and Job Descriptions share a 120-pixel minimum width so they line up
    // at the right of the row.
    for (QPushButton *b : {m_print, m_rate, m_jobDescriptions}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    return buttons;
}

QString ContractBatchFrame::number() const
{
    return m_number->text();
}

bool ContractBatchFrame::hasNumber() const
{
    // Any label text other than kNoNumber counts as a batch number.
    return number() != QLatin1String(ContractBatches::kNoNumber);
}

void ContractBatchFrame::chooseCharge(const QString &description)
{
    m_fundid = DeploymentOrders(m_con).chargeIdByDescription(description);
}

void ContractBatchFrame::refreshCandidates(qint64 deployid)
{
    // The office filter reuses m_officeid, so that has to be set beforehand for the list to show
    // that office's candidates for the order.
    m_deployid = deployid;
    m_candidateList.setParam(QStringLiteral("deployid"), deployid);
    m_candidateList.setParam(QStringLiteral("officeid"), m_officeid);
    m_candidateList.refresh(m_con);
}

void ContractBatchFrame::refreshLines()
{
    // Without a number the parameter is an empty string; with one, likeLiteral escapes the number
    // so a % or _ in it matches only itself.
    m_lineList.setParam(QStringLiteral("contractid"),
                        hasNumber() ? SqlText::likeLiteral(number()) : QString());
    m_lineList.refresh(m_con);
}

void ContractBatchFrame::searchEmployee(const QString &text)
{
    // The last or first name starts with the text; "%" and "_" typed are letters.
    m_candidateList.setParam(QStringLiteral("value"),
                             SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_candidateList.refresh(m_con);
}

void ContractBatchFrame::openLine(const QModelIndex &index)
{
    const QVariant line = Grids::currentValue(m_lines, QStringLiteral("contract_servid"));
    // An invalid index and a current row without a contract_servid both end here, so the editor
    // never opens without a line id.
    if (!index.isValid() || line.isNull())
        return;
    ScreenRegistry::execDialog(
        QStringLiteral("TContract_byEmpForms"),
        {{QStringLiteral("title"), Grids::currentValue(m_lines, QStringLiteral("fullname"))},
         {QStringLiteral("date_from"),
          Grids::currentValue(m_lines, QStringLiteral("cdate_from")).toDate()},
         {QStringLiteral("date_to"),
          Grids::currentValue(m_lines, QStringLiteral("cdate_to")).toDate()},
         {QStringLiteral("rate"),
          QString::number(Grids::currentValue(m_lines, QStringLiteral("jo_rate")).toDouble(), 'f',
                          2)},
         {QStringLiteral("contractid"), line},
         {QStringLiteral("deployid"),
          Grids::currentValue(m_lines, QStringLiteral("deployment_ordersid"))}});
    // The list is re-read after the modal dialog closes so any change made there shows.
    refreshLines();
}

void ContractBatchFrame::openRate()
{
    // Unlike openJobDescriptions this does not test hasNumber, so the label text is passed as it
    // stands.
    ScreenRegistry::execDialog(QStringLiteral("Trate_contForms"),
                               {{QStringLiteral("control_number"), number()}});
    refreshLines();
}

void ContractBatchFrame::openJobDescriptions()
{
    if (!hasNumber())
        return;
    ScreenRegistry::execDialog(QStringLiteral("TContract_descripForms"),
                               {{QStringLiteral("control_cont"), number()}});
}

void ContractBatchFrame::recommend(qint64 contract_ids)
{
    // Zero means no batch, so no form opens and the caption is left as it is.
    if (contract_ids == 0)
        return;
    ScreenRegistry::execDialog(QStringLiteral("TRecomm_approvedForms"),
                               {{QStringLiteral("recommid"), contract_ids}});
    // The caption is rebuilt after the form closes, since the recommender may have been set or
    // changed there.
    showRecommender(contract_ids);
}

void ContractBatchFrame::showRecommender(qint64 contract_ids)
{
    // With no batch or an empty name the link falls back to its plain caption; a name N gives
    // Recommending Approval : N.
    const QString name = contract_ids == 0 ? QString() : m_review.recommenderName(contract_ids);
    m_recommend->setText(name.isEmpty() ? QStringLiteral("Recommending Approval")
                                        : QStringLiteral("Recommending Approval : ") + name);
}

void ContractBatchFrame::removeLine(bool fromNewContracts)
{
    const QVariant line = Grids::currentValue(m_lines, QStringLiteral("contract_servid"));
    if (line.isNull())
        return;
    // OnlyLine returns without refreshing because nothing changed; Paid warns and still refreshes;
    // Gone, a line already deleted, refreshes silently so the stale row drops out.
    switch (m_batches.remove(line.toLongLong(), fromNewContracts)) {
    case ContractBatches::RemoveOutcome::OnlyLine:
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
        return;
    case ContractBatches::RemoveOutcome::Paid:
        Messages::warning(this, QStringLiteral("Unable to delete!"));
        break;
    case ContractBatches::RemoveOutcome::Removed:
    case ContractBatches::RemoveOutcome::Gone:
        break;
    }
    // A removed line can make its deployment line addable again, so the order and candidate lists
    // are re-read along with the batch's lines.
    m_orderList.refresh(m_con);
    m_candidateList.refresh(m_con);
    refreshLines();
}

report::ReportLayout ContractBatchFrame::printLayout()
{
    // The document is looked up by the label text; when none is found an empty layout is returned,
    // which print treats as nothing to print.
    const auto document = readContractDocument(m_con, number());
    if (!document)
        return {};
    // Building the printout also refreshes the recommender caption, but only when a real number is
    // shown.
    if (hasNumber())
        showRecommender(document->contract_ids);
    return ContractServiceReport::layout(*document);
}

void ContractBatchFrame::print()
{
    report::ReportLayout layout = printLayout();
    // A layout with no pages means there is no document, so no preview opens.
    if (layout.pageCount() == 0)
        return;
    // The layout is moved into a modal preview that lives on the stack until exec returns.
    report::ReportPreviewDialog(std::move(layout), this).exec();
}

void ContractBatchFrame::hoverCandidate(const QModelIndex &index, const QPoint &globalMouse)
{
    // m_CurrentRow stops the hint from being redrawn while the pointer stays on one row;
    // eventFilter resets it to -1 on Leave, so re-entering the same row shows the hint again.
    if (!index.isValid() || index.row() == m_CurrentRow)
        return;
    m_CurrentRow = index.row();
    const QAbstractItemModel *model = index.model();
    // Columns are found by name in the SQL record; a non-SQL model or a missing column gives an
    // empty string, so the hint still shows with that part blank.
    const auto value = [&](const char *name) {
        const auto *sql = qobject_cast<const QSqlQueryModel *>(model);
        const int column = sql ? sql->record().indexOf(QLatin1String(name)) : -1;
        return column < 0 ? QString() : model->index(index.row(), column).data().toString();
    };
    m_hint->showFor(value("fullname"), value("description"), globalMouse);
}

bool ContractBatchFrame::eventFilter(QObject *watched, QEvent *event)
{
    // m_candidates is null until createWidgets runs, so it is tested before its viewport is
    // compared.
    if (m_candidates && watched == m_candidates->viewport() && event->type() == QEvent::Leave) {
        m_CurrentRow = -1;
        m_hint->hide();
    }
    // The event is always passed on, so the viewport still receives its Leave.
    return TFrameBaseMenu::eventFilter(watched, event);
}

void ContractBatchFrame::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // Every table view under the frame, not only the two grids made here, is refitted after each
    // resize.
    for (QTableView *grid : findChildren<QTableView *>())
        AdjustColumnWidths(grid);
}
