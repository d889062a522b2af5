#include "records/TOffice_assignmentFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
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
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kNameSearchWidth = 50; // employee_fname / employee_lname

void showWorkers(QTableView *grid, NamedQuery &query)
{
    grid->setModel(query.model());
    Grids::setColumns(grid, {"row_number", "fullname", "jo_employeeid"}, {"No", "Employee Name"},
                      {"jo_employeeid"});
    // The number keeps its width and the name takes the rest of the grid at any size.
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->resizeSection(0, 50);
    header->setStretchLastSection(true);
}

} // namespace

TOffice_assignmentFrames::TOffice_assignmentFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_assignment(con), m_offices(con),
      m_unassigned(con.catalogue().query(QStringLiteral("Emp_noAssignment"))),
      m_assigned(con.catalogue().query(QStringLiteral("Emp_AssignedList")))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("List of Employee's no Office assignment"), this));
    m_unassignedSearch = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    left->addWidget(m_unassignedSearch);
    m_unassignedGrid = Grids::create(this);
    left->addWidget(m_unassignedGrid, 1);
    row->addLayout(left, 1);

    auto *middle = new QVBoxLayout;
    m_assign = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    m_assign->setToolTip(QStringLiteral("Assign to the office"));
    m_unassign = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    m_unassign->setToolTip(QStringLiteral("Remove from the office"));
    middle->addStretch(1);
    middle->addWidget(m_assign);
    middle->addWidget(m_unassign);
    middle->addStretch(1);
    row->addLayout(middle);

    auto *right = new QVBoxLayout;
    auto *officeRow = new QFormLayout;
    officeRow->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_office = new OfficePicker(this);
    m_office->setOffices(m_offices.officeNames());
    m_office->setMinimumWidth(320);
    officeRow->addRow(QStringLiteral("Assigned Office :"), m_office);
    right->addLayout(officeRow);
    m_assignedSearch = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    right->addWidget(m_assignedSearch);
    m_assignedGrid = Grids::create(this);
    right->addWidget(m_assignedGrid, 1);
    row->addLayout(right, 1);

    // Both lists are current when the frame opens; the right one is empty until an office is
    // chosen.
    m_unassigned.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_unassigned.refresh(m_con);
    m_assigned.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_assigned.setParam(QStringLiteral("officeid"), -1);
    m_assigned.refresh(m_con);
    showWorkers(m_unassignedGrid, m_unassigned);
    showWorkers(m_assignedGrid, m_assigned);

    connect(m_office, &OfficePicker::officeChosen, this, &TOffice_assignmentFrames::chooseOffice);
    Fields::onSearch(m_unassignedSearch, this,
                     [this](const QString &text) { searchUnassigned(text); });
    Fields::onSearch(m_assignedSearch, this, [this](const QString &text) { searchAssigned(text); });
    connect(m_assign, &QPushButton::clicked, this, &TOffice_assignmentFrames::assign);
    connect(m_unassign, &QPushButton::clicked, this, &TOffice_assignmentFrames::unassign);
}

void TOffice_assignmentFrames::chooseOffice(qint64 officeid)
{
    m_officeid = officeid;
    m_assigned.setParam(QStringLiteral("officeid"), m_officeid);
    m_assigned.refresh(m_con);
}

void TOffice_assignmentFrames::assign()
{
    const QVariant worker = Grids::currentValue(m_unassignedGrid, QStringLiteral("jo_employeeid"));
    if (worker.isNull() || m_officeid == 0)
        return;
    if (m_assignment.assignOffice(worker.toLongLong(), m_officeid))
        refreshLists();
}

void TOffice_assignmentFrames::unassign()
{
    const QVariant worker = Grids::currentValue(m_assignedGrid, QStringLiteral("jo_employeeid"));
    if (worker.isNull())
        return;
    if (m_assignment.unassignOffice(worker.toLongLong()))
        refreshLists();
}

void TOffice_assignmentFrames::searchUnassigned(const QString &text)
{
    m_unassigned.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
    m_unassigned.refresh(m_con);
}

void TOffice_assignmentFrames::searchAssigned(const QString &text)
{
    m_assigned.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
    m_assigned.refresh(m_con);
}

void TOffice_assignmentFrames::refreshLists()
{
    m_unassigned.refresh(m_con);
    m_assigned.refresh(m_con);
}
