/*
 * Lists workers with their office and time-clock number in a grid fed by the catalogue query
 * "Biometricaviablelist", whose two parameters are the office and a name pattern. The office
 * picker and the search box each set a parameter and refresh the query, and the grid keeps the
 * same model, so each refresh shows in it. A double-click opens the enrolment form through the
 * screen registry with the current row's values, then refreshes the list.
 */
#include "devices/TBiometric_idregFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "records/OfficeLibrary.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TBiometric_idregFrames::TBiometric_idregFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_enrolment(con),
      m_list(con.catalogue().query(QStringLiteral("Biometricaviablelist"))),
      m_category(new OfficePicker(this)),
      m_search(Fields::text(this, 50, QStringLiteral("Search"))), m_grid(Grids::create(this))
{
    setObjectName(QStringLiteral("TBiometric_idregFrames"));
    setSearchBox(m_search);
    // The picker lists the office names with kAllEmployees as the entry for all of them, and
    // starts on that entry, which matches the null office parameter set below.
    m_category->setOffices(OfficeLibrary(con).officeNames(), QLatin1String(kAllEmployees));
    m_category->choose(OfficePicker::kAll);
    m_category->setMinimumWidth(320);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Category : "), this));
    bar->addWidget(m_category);
    bar->addStretch(1);
    bar->addWidget(m_search);
    auto *column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(m_grid, 1);

    // The list is current when the screen opens: all offices, any name.
    m_list.setParam(QStringLiteral("officeid"), QVariant(QMetaType::fromType<qlonglong>()));
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    // jo_employeeid is fetched but hidden; enrolCurrent reads it from the current row.
    Grids::setColumns(m_grid, {"fullname", "officename", "jo_employee_bio", "jo_employeeid"},
                      {"Fullname", "Officename", "Bio ID"}, {"jo_employeeid"});
    AdjustColumnWidths(m_grid);

    connect(m_category, &OfficePicker::officeChosen, this, &TBiometric_idregFrames::categoryChosen);
    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_grid, &QTableView::doubleClicked, this, &TBiometric_idregFrames::enrolCurrent);
}

void TBiometric_idregFrames::categoryChosen(qint64 officeid)
{
    const bool all = officeid == OfficePicker::kAll;
    m_list.setParam(QStringLiteral("officeid"),
                    all ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(officeid));
    // A newly chosen office shows all of its names, because the pattern goes back to "%".
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
}

// The office parameter is kept. likeLiteral escapes a typed "%" before the trailing "%" is added,
// so only the typed text itself counts as the start of a name.
void TBiometric_idregFrames::search(const QString &text)
{
    // The start of the surname or first name; typed "%" and "_" are letters.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QLatin1Char('%'));
    m_list.refresh(m_con);
}

void TBiometric_idregFrames::enrolCurrent()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    // With no current row the id is null and no form opens.
    if (id.isNull())
        return;
    ScreenRegistry::execDialog(
        QStringLiteral("TBiometric_idForms"),
        {{QStringLiteral("jo_employeeid"), id.toLongLong()},
         {QStringLiteral("fullname"), Grids::currentValue(m_grid, QStringLiteral("fullname"))},
         {QStringLiteral("jo_employee_bio"),
          Grids::currentValue(m_grid, QStringLiteral("jo_employee_bio"))}});
    // The list is refreshed whatever the form's outcome, so a number saved there appears in the
    // grid.
    m_list.refresh(m_con);
}

void TBiometric_idregFrames::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; then the columns are shared out again in the ratio 50:40:10 on
    // every resize.
    TFrameBaseMenu::resizeEvent(event);
    // The name and the office get the room; a number needs little.
    Grids::shareWidths(m_grid, {{"fullname", 50}, {"officename", 40}, {"jo_employee_bio", 10}});
}
