// The widgets of the deployment frame and where they sit.

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "deployment/DeploymentWidgets.h"
#include "deployment/TJODeployment_Frames.h"
#include "icons/Icons.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the deployment-order screen. A header holds the office picker, the date range and the
// order number. Below it is a row of four columns: earlier orders, a searchable candidate grid,
// the add/remove/funding buttons, and the order's deployed employees. The action buttons run along
// the bottom. The two helpers make the square icon buttons and the bold headings used here.
// buildLayout only creates and places widgets and binds two grids to their models; it connects no
// signals.
QPushButton *iconButton(const QIcon &icon, const QString &tip, QWidget *parent)
{
    // The text is empty, so the button shows only its icon and the tooltip carries its name.
    auto *button = new QPushButton(icon, QString(), parent);
    button->setIconSize(QSize(24, 24));
    // A fixed 44 by 40 leaves a margin round the 24-pixel icon and keeps the three move buttons
    // the same size whatever room the column offers.
    button->setFixedSize(44, 40);
    button->setToolTip(tip);
    return button;
}

// Starts from the label's own font and only turns on bold, so size and family still follow the
// style.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

void TJODeployment_Frames::buildLayout()
{
    // Installed on this widget, so every row built below ends up in this page layout.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    page->setSpacing(10);

    // Office, number and period.
    auto *top = new QHBoxLayout;
    auto *office = new QFormLayout;
    office->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_office = new OfficePicker(this);
    m_office->setMinimumWidth(360);
    office->addRow(QStringLiteral("Office : "), m_office);
    m_dateFrom = new DateBox(this);
    m_dateTo = new DateBox(this);
    auto *period = new QHBoxLayout;
    period->addWidget(m_dateFrom);
    period->addSpacing(16);
    period->addWidget(new QLabel(QStringLiteral("Date to : "), this));
    period->addWidget(m_dateTo);
    period->addStretch(1);
    office->addRow(QStringLiteral("Date From : "), period);
    // Stretch 1 gives the form all the spare width, and the number row keeps its natural size at
    // the right.
    top->addLayout(office, 1);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(heading(QStringLiteral("Deployement Order :"), this));
    m_number = new QLabel(QStringLiteral("#"), this);
    QFont numberFont = m_number->font();
    // The order number is drawn bold at 1.3 times the label's default size.
    numberFont.setPointSizeF(numberFont.pointSizeF() * 1.3);
    numberFont.setBold(true);
    m_number->setFont(numberFont);
    // The 140-pixel minimum stops the header from shifting as the number gains digits.
    m_number->setMinimumWidth(140);
    numberRow->addWidget(m_number);
    top->addLayout(numberRow);
    // The form is two rows tall. Aligning the number to the top keeps it level with the office row
    // instead of centred between the rows.
    top->setAlignment(numberRow, Qt::AlignTop);
    page->addLayout(top);

    // Earlier orders | candidates | buttons | the order's lines.
    auto *lists = new QHBoxLayout;
    m_previous = Grids::create(this);
    // deploymentid is fetched but hidden, so a row's key can be read while only the order number
    // is shown.
    Grids::showList(m_previous, m_previousList.model(), {"deployment_order", "deploymentid"},
                    {"Previous Deployment No."}, {"deploymentid"});
    // A fixed 200 pixels keeps this list narrow, leaving the width for the two main grids.
    m_previous->setFixedWidth(200);
    lists->addWidget(m_previous);

    auto *candidates = new QVBoxLayout;
    m_search = Fields::text(this, 50, QStringLiteral("Search Employee"));
    setSearchBox(m_search);
    candidates->addWidget(m_search);
    m_candidates = Grids::create(this);
    // Stretch 1 lets the grid, not the search box, take the column's height.
    candidates->addWidget(m_candidates, 1);
    // The candidate and deployed columns both have stretch 1, so they split equally whatever width
    // the fixed list and the button column leave.
    lists->addLayout(candidates, 1);

    auto *moves = new QVBoxLayout;
    // Stretches above and below centre the three buttons vertically between the grids.
    moves->addStretch(1);
    m_add = iconButton(Icons::arrow(Icons::Arrow::Right), QStringLiteral("Add"), this);
    m_remove = iconButton(Icons::arrow(Icons::Arrow::Left), QStringLiteral("Remove"), this);
    m_funding = iconButton(DeploymentWidgets::funding(), QStringLiteral("Funding"), this);
    for (QPushButton *b : {m_add, m_remove, m_funding})
        moves->addWidget(b);
    moves->addStretch(1);
    lists->addLayout(moves);

    auto *order = new QVBoxLayout;
    order->addWidget(heading(QStringLiteral("Deployed Employees"), this));
    m_lines = Grids::create(this);
    // Only the row number and the name show. The employee and order-line keys stay hidden for
    // looking up the selected line.
    Grids::showList(m_lines, m_final.model(),
                    {"row_number", "fullname", "jo_employeeid", "deployment_ordersid"},
                    {"No", "Employee Name"}, {"jo_employeeid", "deployment_ordersid"});
    order->addWidget(m_lines, 1);
    lists->addLayout(order, 1);
    page->addLayout(lists, 1);

    auto *buttons = new QHBoxLayout;
    m_otherEmployee = new QPushButton(QStringLiteral("other employee"), this);
    m_print = new QPushButton(QStringLiteral("Print Preview"), this);
    m_change = new QPushButton(QStringLiteral("Change"), this);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    buttons->addWidget(m_otherEmployee);
    // The stretch keeps "other employee" at the left and pushes the three action buttons, each at
    // least 110 pixels wide, to the right.
    buttons->addStretch(1);
    for (QPushButton *b : {m_print, m_change, m_done}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    page->addLayout(buttons);
}
