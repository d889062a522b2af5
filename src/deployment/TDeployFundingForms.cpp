/*
 * Moves the lines of one deployment order between two grids. Deploynofunding lists the order's
 * lines that have no charge, and DeployFundingEmp lists those charged to the charge chosen in the
 * combo box, whose key m_fundid feeds that query. The arrows call DeploymentOrders to set or clear
 * a line's charge, then rerun both queries. reloadCharges refills the combo box just before each
 * popup, and offer keeps or drops the current choice so that m_fundid never names a charge the
 * list does not show.
 */
#include "deployment/TDeployFundingForms.h"
#include "db/SqlText.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "deployment/DeploymentWidgets.h"
#include "icons/Icons.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/RefreshingComboBox.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace {

// Both grids share one layout: the row number and name under the headers "No" and "Employee Name",
// plus the line and worker keys. assign and unassign read deployment_ordersid from the current
// row.
void showLines(QTableView *grid, NamedQuery &list)
{
    Grids::showList(grid, list.model(),
                    {"row_number", "fullname", "deployment_ordersid", "jo_employeeid"},
                    {"No", "Employee Name"}, {"deployment_ordersid", "jo_employeeid"});
}

} // namespace

TDeployFundingForms::TDeployFundingForms(TDataCon &con, const QString &deploycontrolnum,
                                         QWidget *parent)
    : QDialog(parent), m_orders(con), m_con(con),
      m_noFunding(con.catalogue().query(QStringLiteral("Deploynofunding"))),
      m_withFunding(con.catalogue().query(QStringLiteral("DeployFundingEmp"))),
      m_deploycontrolnum(deploycontrolnum)
{
    setObjectName(QStringLiteral("TDeployFundingForms"));
    setWindowTitle(QStringLiteral("Funding/ Charges"));
    // m_fundid must be 0 before refreshLists, because refreshCharged binds it as the fundingid
    // parameter of the right grid's query.
    m_fundid = 0;
    refreshLists();
    // buildLayout creates the grids, combo box and buttons, so it must run before the charge list
    // is filled and before the connects below. The queries were refreshed first, and showLines
    // binds their models.
    buildLayout();
    {
        const QSignalBlocker quiet(m_charges);
        m_charges->addItems(m_orders.chargeDescriptions());
        // Index -1 leaves no charge chosen, which matches m_fundid 0.
        m_charges->setCurrentIndex(-1);
    }

    connect(m_charges, &QComboBox::currentTextChanged, this, &TDeployFundingForms::chooseCharge);
    connect(m_assign, &QPushButton::clicked, this, &TDeployFundingForms::assign);
    connect(m_unassign, &QPushButton::clicked, this, &TDeployFundingForms::unassign);
    connect(m_add, &QPushButton::clicked, this, &TDeployFundingForms::addCharge);
}

void TDeployFundingForms::buildLayout()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 14, 16, 14);
    page->setSpacing(8);
    auto *number =
        new QLabel(QStringLiteral("Deployement Order : %1").arg(m_deploycontrolnum), this);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    page->addWidget(number);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *leftTitle = new QLabel(QStringLiteral("LIST OF EMPLOYEE'S NO CHARGES"), this);
    leftTitle->setFont(bold);
    leftTitle->setMinimumHeight(28);
    left->addWidget(leftTitle);
    m_uncharged = Grids::create(this);
    showLines(m_uncharged, m_noFunding);
    left->addWidget(m_uncharged, 1);
    lists->addLayout(left, 1);

    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    m_assign = new QPushButton(Icons::arrow(Icons::Arrow::Right), QString(), this);
    m_assign->setToolTip(QStringLiteral("Assign"));
    m_unassign = new QPushButton(Icons::arrow(Icons::Arrow::Left), QString(), this);
    m_unassign->setToolTip(QStringLiteral("Unassign"));
    for (QPushButton *b : {m_assign, m_unassign}) {
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(44, 40);
        moves->addWidget(b);
    }
    moves->addStretch(1);
    lists->addLayout(moves);

    auto *right = new QVBoxLayout;
    auto *charge = new QHBoxLayout;
    charge->addWidget(new QLabel(QStringLiteral("Funding/ Charges : "), this));
    auto *box = new RefreshingComboBox(this);
    // RefreshingComboBox calls beforePopup before its list drops down, so the offered charges are
    // worked out again at every opening rather than kept from construction.
    box->beforePopup = [this] { reloadCharges(); };
    box->setEditable(false);
    box->setMinimumWidth(300);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(30);
    m_charges = box;
    charge->addWidget(m_charges, 1);
    m_add = new QPushButton(QStringLiteral("Add"), this);
    charge->addWidget(m_add);
    right->addLayout(charge);
    m_charged = Grids::create(this);
    showLines(m_charged, m_withFunding);
    right->addWidget(m_charged, 1);
    lists->addLayout(right, 1);
    page->addLayout(lists, 1);

    resize(900, 480);
}

void TDeployFundingForms::refreshCharged()
{
    // The order's number and the chosen charge key select the right grid's lines; the left grid
    // needs only the number.
    m_withFunding.setParam(QStringLiteral("deployid"), SqlText::likeLiteral(m_deploycontrolnum));
    m_withFunding.setParam(QStringLiteral("fundingid"), m_fundid);
    m_withFunding.refresh(m_con);
}

void TDeployFundingForms::refreshLists()
{
    refreshCharged();
    m_noFunding.setParam(QStringLiteral("deployid"), SqlText::likeLiteral(m_deploycontrolnum));
    m_noFunding.refresh(m_con);
}

void TDeployFundingForms::chooseCharge(const QString &description)
{
    // Empty text, as when the list has no current item, means no charge: m_fundid becomes 0 and
    // the right grid is rerun for it.
    m_fundid = description.isEmpty() ? 0 : m_orders.chargeIdByDescription(description);
    refreshCharged();
}

void TDeployFundingForms::offer(const QStringList &descriptions)
{
    const QString chosen = m_charges->currentText();
    // Without the blocker, clear and addItems would emit currentTextChanged, and chooseCharge
    // would reset m_fundid and rerun the query for each passing text.
    const QSignalBlocker quiet(m_charges);
    m_charges->clear();
    m_charges->addItems(descriptions);
    // indexOf gives -1 when the chosen description is missing from the new list, and
    // setCurrentIndex(-1) then leaves nothing chosen. Example: with "B" chosen and a new list of
    // {"A","B"}, keep is 1 and the choice stays.
    const int keep = descriptions.indexOf(chosen);
    m_charges->setCurrentIndex(keep);
    // A charge that is no longer offered is no longer chosen either: nothing may be assigned
    // to a charge the list does not show.
    if (keep < 0 && m_fundid != 0) {
        m_fundid = 0;
        refreshCharged();
    }
}

void TDeployFundingForms::reloadCharges()
{
    // The flag is cleared only here, so one save through Add widens only the next popup.
    if (m_chargeAdded) {
        offer(m_orders.chargeDescriptions());
        m_chargeAdded = false;
    } else if (m_orders.hasUnchargedLine(m_deploycontrolnum)) {
        offer(m_orders.chargeDescriptions());
    } else {
        offer(m_orders.chargesUsedOn(m_deploycontrolnum));
    }
}

void TDeployFundingForms::assign()
{
    // Nothing happens unless a row is current in the left grid and a charge is chosen.
    const QVariant line = Grids::currentValue(m_uncharged, QStringLiteral("deployment_ordersid"));
    if (line.isNull() || m_fundid == 0)
        return;
    m_orders.assignCharge(line.toLongLong(), m_fundid);
    // Both queries are rerun so that each grid reflects the line's new charge.
    refreshLists();
}

void TDeployFundingForms::unassign()
{
    const QVariant line = Grids::currentValue(m_charged, QStringLiteral("deployment_ordersid"));
    // Like assign, this does nothing while no charge is chosen, even though unassignCharge takes
    // only the line.
    if (line.isNull() || m_fundid == 0)
        return;
    m_orders.unassignCharge(line.toLongLong());
    refreshLists();
}

void TDeployFundingForms::addCharge()
{
    // A charge saved in the form makes the next opening of the list offer every charge.
    const DialogResult result = ScreenRegistry::execDialog(
        QStringLiteral("Tfunding_forms"), {{QStringLiteral("mode"), QStringLiteral("save")}});
    // The dialog reports a saved charge by putting fundingid in chosen. The list itself stays as
    // it is until reloadCharges runs at the next popup.
    if (result.chosen.contains(QStringLiteral("fundingid")))
        m_chargeAdded = true;
}
