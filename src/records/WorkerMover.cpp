/*
 * Lays out two searchable worker lists side by side, with assign and unassign buttons between
 * them, and binds each list's query to its grid and search box. build() only creates widgets and
 * layouts owned by the screen. showLists() must follow it, because the grids have no model until
 * then. Each search box re-runs its own query with the typed text as a prefix.
 */
#include "records/WorkerMover.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "icons/Icons.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Caps the search box at the width of the name columns it is matched against.
constexpr int kNameSearchWidth = 50; // employee_fname / employee_lname

// Builds one side: the caller's top row, then the search box, then the grid, which takes all spare
// height. The new box and grid are handed back through the reference parameters.
QVBoxLayout *side(QWidget *screen, QLayout *top, QLineEdit *&search, QTableView *&grid)
{
    auto *column = new QVBoxLayout;
    column->addLayout(top);
    search = Fields::text(screen, kNameSearchWidth, QStringLiteral("Search"));
    column->addWidget(search);
    grid = Grids::create(screen);
    column->addWidget(grid, 1);
    return column;
}

void showWorkers(TDataCon &con, QTableView *grid, QLineEdit *search, NamedQuery &list,
                 QWidget *screen)
{
    grid->setModel(list.model());
    // Only the row number and the name get captions. jo_employeeid stays in the model, hidden, so
    // the selected worker's key can still be read.
    Grids::setColumns(grid, {"row_number", "fullname", "jo_employeeid"}, {"No", "Employee Name"},
                      {"jo_employeeid"});
    // The number keeps its width and the name takes the rest of the grid at any size.
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Section 0 is the number column, held at 50 pixels. With every section Fixed, only the
    // stretched last visible section, the name, grows with the grid.
    header->resizeSection(0, 50);
    header->setStretchLastSection(true);
    Fields::onSearch(search, screen, [&con, &list](const QString &text) {
        // The trailing % makes the pattern a prefix match: typing "dela" searches for "dela%". The
        // query and connection are captured by reference, so they must outlive the search box.
        list.setParam(QStringLiteral("value"), text + QLatin1Char('%'));
        list.refresh(con);
    });
}

} // namespace

WorkerMover WorkerMover::build(QWidget *screen, QLayout *leftTop, QLayout *rightTop,
                               const QString &assignTip, const QString &unassignTip)
{
    WorkerMover m;
    auto *row = new QHBoxLayout(screen);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // Both sides get stretch 1 and share the width equally; the button column between them keeps
    // its natural width.
    row->addLayout(side(screen, leftTop, m.leftSearch, m.leftGrid), 1);

    m.assign = new QPushButton(Icons::arrow(Icons::Arrow::Right), QString(), screen);
    m.assign->setToolTip(assignTip);
    m.unassign = new QPushButton(Icons::arrow(Icons::Arrow::Left), QString(), screen);
    m.unassign->setToolTip(unassignTip);
    auto *middle = new QVBoxLayout;
    // A stretch above and below the buttons centres them vertically.
    middle->addStretch(1);
    middle->addWidget(m.assign);
    middle->addWidget(m.unassign);
    middle->addStretch(1);
    row->addLayout(middle);

    row->addLayout(side(screen, rightTop, m.rightSearch, m.rightGrid), 1);
    return m;
}

void WorkerMover::showLists(TDataCon &con, NamedQuery &left, NamedQuery &right,
                            QWidget *screen) const
{
    showWorkers(con, leftGrid, leftSearch, left, screen);
    showWorkers(con, rightGrid, rightSearch, right, screen);
}
