#include "records/TActual_officeFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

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

QFormLayout *formRow(const QString &label, QWidget *field)
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(label, field);
    return form;
}

} // namespace

TActual_officeFrames::TActual_officeFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_assignment(con), m_offices(con),
      m_deployed(con.catalogue().query(QStringLiteral("Deployedofficelist"))),
      m_actual(con.catalogue().query(QStringLiteral("ActualOfficelist")))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    const OfficeNames offices = m_offices.officeNames();

    auto *left = new QVBoxLayout;
    m_deployedOffice = new OfficePicker(this);
    m_deployedOffice->setOffices(offices);
    m_deployedOffice->setMinimumWidth(320);
    left->addLayout(formRow(QStringLiteral("Office to be Deployed :"), m_deployedOffice));
    m_deployedSearch = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    left->addWidget(m_deployedSearch);
    m_deployedGrid = Grids::create(this);
    left->addWidget(m_deployedGrid, 1);
    row->addLayout(left, 1);

    auto *middle = new QVBoxLayout;
    m_assign = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    m_assign->setToolTip(QStringLiteral("Assign the actual office"));
    m_unassign = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    m_unassign->setToolTip(QStringLiteral("Remove the actual office"));
    middle->addStretch(1);
    middle->addWidget(m_assign);
    middle->addWidget(m_unassign);
    middle->addStretch(1);
    row->addLayout(middle);

    auto *right = new QVBoxLayout;
    m_actualOffice = new OfficePicker(this);
    m_actualOffice->beforePopup = [this] { refillActualOffices(); };
    m_actualOffice->setOffices(offices);
    m_actualOffice->setMinimumWidth(320);
    right->addLayout(formRow(QStringLiteral("Actual Office Assignment:"), m_actualOffice));
    m_actualSearch = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    right->addWidget(m_actualSearch);
    m_actualGrid = Grids::create(this);
    right->addWidget(m_actualGrid, 1);
    row->addLayout(right, 1);

    // Both lists are empty until their offices are chosen.
    m_deployed.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_deployed.setParam(QStringLiteral("officeid"), -1);
    m_deployed.refresh(m_con);
    m_actual.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_actual.setParam(QStringLiteral("actualofficeid"), -1);
    m_actual.refresh(m_con);
    showWorkers(m_deployedGrid, m_deployed);
    showWorkers(m_actualGrid, m_actual);

    connect(m_deployedOffice, &OfficePicker::officeChosen, this,
            &TActual_officeFrames::chooseDeployedOffice);
    connect(m_actualOffice, &OfficePicker::officeChosen, this,
            &TActual_officeFrames::chooseActualOffice);
    Fields::onSearch(m_deployedSearch, this, [this](const QString &text) { searchDeployed(text); });
    Fields::onSearch(m_actualSearch, this, [this](const QString &text) { searchActual(text); });
    connect(m_assign, &QPushButton::clicked, this, &TActual_officeFrames::assign);
    connect(m_unassign, &QPushButton::clicked, this, &TActual_officeFrames::unassign);
}

void TActual_officeFrames::chooseDeployedOffice(qint64 officeid)
{
    m_officeid = officeid;
    // The actual office is chosen again for the new office. Its list leaves the new office
    // out at once, not only when it drops down: the keyboard can choose without a drop-down.
    {
        const QSignalBlocker quiet(m_actualOffice);
        m_actualOffice->choose(0);
        m_actualOffice->setOffices(m_offices.officeNamesExcept(m_officeid));
    }
    m_actualOfficeid = 0;
    m_deployed.setParam(QStringLiteral("officeid"), m_officeid);
    m_deployed.refresh(m_con);
    m_actual.setParam(QStringLiteral("actualofficeid"), 0);
    m_actual.refresh(m_con);
}

void TActual_officeFrames::refillActualOffices()
{
    m_actualOffice->setOffices(m_offices.officeNamesExcept(m_officeid));
}

void TActual_officeFrames::chooseActualOffice(qint64 officeid)
{
    m_actualOfficeid = officeid;
    m_actual.setParam(QStringLiteral("actualofficeid"), m_actualOfficeid);
    m_actual.refresh(m_con);
}

void TActual_officeFrames::assign()
{
    const QVariant worker = Grids::currentValue(m_deployedGrid, QStringLiteral("jo_employeeid"));
    if (worker.isNull() || m_actualOfficeid == 0)
        return;
    if (m_assignment.setActualOffice(worker.toLongLong(), m_actualOfficeid))
        refreshLists();
}

void TActual_officeFrames::unassign()
{
    const QVariant worker = Grids::currentValue(m_actualGrid, QStringLiteral("jo_employeeid"));
    if (worker.isNull())
        return;
    if (m_assignment.clearActualOffice(worker.toLongLong()))
        refreshLists();
}

void TActual_officeFrames::searchDeployed(const QString &text)
{
    m_deployed.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
    m_deployed.refresh(m_con);
}

void TActual_officeFrames::searchActual(const QString &text)
{
    m_actual.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
    m_actual.refresh(m_con);
}

void TActual_officeFrames::refreshLists()
{
    m_deployed.refresh(m_con);
    m_actual.refresh(m_con);
}
