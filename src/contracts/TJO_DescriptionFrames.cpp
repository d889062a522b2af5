/*
 * Lists the job-description library through the JOB_Descriptionlist query and lets the user filter
 * it. Both buttons open the description form for a new text or the selected one. search rewrites
 * the query's value parameter and re-runs it. Each button opens the form modally through
 * ScreenRegistry and re-queries afterwards, keeping whatever filter was last applied.
 */
#include "contracts/TJO_DescriptionFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"
#include "ui/ScreenRegistry.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Name under which ScreenRegistry finds the description dialog; both buttons use it.
const QString kForm = QStringLiteral("TJO_DescriptionForms");

} // namespace

TJO_DescriptionFrames::TJO_DescriptionFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("JOB_Descriptionlist")))
{
    setObjectName(QStringLiteral("TJO_DescriptionFrames"));
    const ListLayout layout =
        ListLayout::build(this, 100, {"New Job Description", "Edit Job Description"});
    m_search = layout.search;
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_new = layout.buttons.at(0);
    m_edit = layout.buttons.at(1);
    m_grid = layout.grid;
    // '%' alone lists every text before anything is typed.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"row_number", "descrip_content", "job_descripid"},
                      {"No.", "Description"}, {"job_descripid"});
    m_grid->horizontalHeader()->setStretchLastSection(true);

    // Fields::onSearch decides when the callback fires; search itself only rebuilds the pattern
    // and re-queries.
    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_new, &QPushButton::clicked, this, &TJO_DescriptionFrames::newDescription);
    connect(m_edit, &QPushButton::clicked, this, &TJO_DescriptionFrames::editDescription);
}

void TJO_DescriptionFrames::search(const QString &text)
{
    // The typed text, passed through likeLiteral, gets a trailing '%', so it matches texts that
    // begin with it rather than texts that merely contain it.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TJO_DescriptionFrames::newDescription()
{
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("save")}});
    // The list is re-queried whether the form was saved or closed, since the execDialog result is
    // not read.
    m_list.refresh(m_con);
}

void TJO_DescriptionFrames::editDescription()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("job_descripid"));
    // No current row means there is nothing to edit, so no dialog opens.
    if (id.isNull())
        return;
    // The form receives the text from the grid row, not from a fresh read, so it starts from what
    // the list last showed.
    ScreenRegistry::execDialog(kForm,
                               {{QStringLiteral("mode"), QStringLiteral("edit")},
                                {QStringLiteral("job_descripid"), id.toLongLong()},
                                {QStringLiteral("descrip_content"),
                                 Grids::currentValue(m_grid, QStringLiteral("descrip_content"))}});
    m_list.refresh(m_con);
}

void TJO_DescriptionFrames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // The description widens to fill the grid; the number needs little.
    const int number = m_list.model()->record().indexOf(QStringLiteral("row_number"));
    // indexOf gives -1 when the model has no row_number field; the width is then left alone.
    if (number >= 0)
        m_grid->setColumnWidth(number, 56);
}
