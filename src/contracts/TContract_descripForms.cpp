/*
 * Shows two lists side by side: the library of job descriptions, and the descriptions attached to
 * one batch number. Each list is read from a named query in the connection's catalogue. The arrow
 * buttons call attach or detach, which read the id of one side's current row, write through
 * ContractReview and then re-query only the attached list. follow ties each grid to its memo, so
 * the full text of the current row stays visible. The batch number given to the constructor is
 * used unchanged for every query and write.
 */
#include "contracts/TContract_descripForms.h"

#include "contracts/ContractWidgets.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "deployment/DeploymentWidgets.h"
#include "icons/Icons.h"
#include "ui/Grids.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TContract_descripForms::TContract_descripForms(TDataCon &con, const QString &control_cont,
                                               QWidget *parent)
    : QDialog(parent), m_con(con), m_review(con), m_number(control_cont),
      m_libraryList(con.catalogue().query(QStringLiteral("JOB_Descriptionlist"))),
      m_attachedList(con.catalogue().query(QStringLiteral("JOB_ContDescriplist")))
{
    setObjectName(QStringLiteral("TContract_descripForms"));
    setWindowTitle(QStringLiteral("Job Descriptions"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("List of JOB Descriptions"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Current Contract Services"), this), 0, 2);
    m_library = Grids::create(this);
    m_attached = Grids::create(this);
    m_libraryMemo = new QPlainTextEdit(this);
    m_attachedMemo = new QPlainTextEdit(this);
    for (QPlainTextEdit *memo : {m_libraryMemo, m_attachedMemo}) {
        memo->setReadOnly(true);
        memo->setMaximumHeight(90);
    }
    auto *arrows = new QVBoxLayout;
    auto *right = ContractWidgets::iconButton(Icons::arrow(Icons::Arrow::Right),
                                              QStringLiteral("Attach"), this);
    auto *left = ContractWidgets::iconButton(Icons::arrow(Icons::Arrow::Left),
                                             QStringLiteral("Detach"), this);
    arrows->addStretch(1);
    arrows->addWidget(right);
    arrows->addWidget(left);
    arrows->addStretch(1);
    grid->addWidget(m_library, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(m_attached, 1, 2);
    grid->addWidget(m_libraryMemo, 2, 0);
    grid->addWidget(m_attachedMemo, 2, 2);
    resize(820, 460);

    // The library query is run once, here, with '%' alone. Nothing later in this dialog re-queries
    // it, so texts added elsewhere while the dialog is open do not appear.
    m_libraryList.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_libraryList.refresh(m_con);
    // job_descripid is listed with the shown columns so that attach can read it by name from the
    // current row.
    Grids::showList(m_library, m_libraryList.model(),
                    {"row_number", "descrip_content", "job_descripid"}, {"No.", "Description"},
                    {"job_descripid"});
    // The attached query runs before showList, so that grid receives a model that already holds
    // the batch's rows.
    refreshAttached();
    Grids::showList(m_attached, m_attachedList.model(),
                    {"row_number", "descrip_content", "cont_jodescripid"}, {"No.", "Description"},
                    {"cont_jodescripid"});
    // follow reads each grid's model and selection model, which only exist once showList has given
    // the grid a model, so these calls must come after both showList calls.
    follow(m_library, m_libraryMemo);
    follow(m_attached, m_attachedMemo);
    connect(right, &QPushButton::clicked, this, &TContract_descripForms::attach);
    connect(left, &QPushButton::clicked, this, &TContract_descripForms::detach);
}

// The memo shows the whole text of the grid's current row, on click and while scrolling.
void TContract_descripForms::follow(QTableView *grid, QPlainTextEdit *memo)
{
    // Both queries name their text column descrip_content, so one lambda body serves either side.
    const auto show = [grid, memo] {
        memo->setPlainText(Grids::currentValue(grid, QStringLiteral("descrip_content")).toString());
    };
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, memo, show);
    // modelReset fires when refreshAttached re-runs the query and the old current row is gone, so
    // the memo does not keep a detached text. Using the memo as context ends all three connections
    // when it is destroyed.
    connect(grid->model(), &QAbstractItemModel::modelReset, memo, show);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, memo, show);
}

void TContract_descripForms::refreshAttached()
{
    // No '%' is appended, unlike the library search, so the pattern matches this batch number
    // rather than every number that begins with it.
    m_attachedList.setParam(QStringLiteral("value"), SqlText::likeLiteral(m_number));
    m_attachedList.refresh(m_con);
}

void TContract_descripForms::attach()
{
    const QVariant id = Grids::currentValue(m_library, QStringLiteral("job_descripid"));
    // A null id means there is no current row, for example in an empty list, so nothing is
    // written.
    if (id.isNull())
        return;
    m_review.attachDescription(m_number, id.toLongLong());
    // Only the attached side is re-read; the library grid keeps its rows and its current row.
    refreshAttached();
}

void TContract_descripForms::detach()
{
    const QVariant id = Grids::currentValue(m_attached, QStringLiteral("cont_jodescripid"));
    if (id.isNull())
        return;
    // Detach passes the attachment's own id, cont_jodescripid, not the library text's id, so it
    // removes that one attachment row.
    m_review.detachDescription(id.toLongLong());
    refreshAttached();
}
