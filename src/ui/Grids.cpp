/*
 * Sets up read-only list grids and matches their columns by name: a SQL model by its record's
 * field names, any other model by the text under UserRole in its horizontal header. showList
 * reapplies captions and visibility at each model reset, and shareWidths and AdjustColumnWidths
 * fit column widths to the viewport.
 */
#include "ui/Grids.h"

#include "ui/GridExport.h"
#include "ui/Keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>

namespace Grids {
namespace {

int columnOf(const QAbstractItemModel *model, const QString &name)
{
    if (const auto *sql = qobject_cast<const QSqlQueryModel *>(model))
        return sql->record().indexOf(name);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
            return c;
    }
    return -1;
}

} // namespace

QTableView *create(QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // Every list grid is made here, so every one gets Copy and the exports.
    GridExport::attach(grid);
    Keyboard::prepareGrid(grid);
    return grid;
}

void setColumns(QTableView *grid, const QStringList &columns, const QStringList &captions,
                const QStringList &hidden)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    // Hiding every column first means any column not named in columns stays hidden.
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnHidden(c, true);
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columnOf(model, columns.at(i));
        if (c < 0)
            continue;
        // A caption list shorter than columns gives the later columns empty captions; a hidden
        // column still gets its caption.
        model->setHeaderData(c, Qt::Horizontal, captions.value(i));
        grid->setColumnHidden(c, hidden.contains(columns.at(i)));
    }
}

QMetaObject::Connection showList(QTableView *grid, QAbstractItemModel *model,
                                 const QStringList &columns, const QStringList &captions,
                                 const QStringList &hidden)
{
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto apply = [=] {
        // Once the grid is given another model, this connection still fires on the old model's
        // reset but changes nothing.
        if (grid->model() != model)
            return;
        setColumns(grid, columns, captions, hidden);
        const int number = columnOf(model, QStringLiteral("row_number"));
        if (number >= 0)
            grid->setColumnWidth(number, 56);
    };
    apply();
    // A list first run after the grid got it has no columns until then.
    return QObject::connect(model, &QAbstractItemModel::modelReset, grid, apply);
}

void shareWidths(QTableView *grid, const QList<std::pair<QString, int>> &shares)
{
    if (!grid->model())
        return;
    // Shares are percentages of the viewport: width 800 and share 25 give 200 pixels; unknown
    // names are skipped.
    const int width = grid->viewport()->width();
    for (const auto &[column, share] : shares) {
        const int c = columnOf(grid->model(), column);
        if (c >= 0)
            grid->setColumnWidth(c, width * share / 100);
    }
}

QVariant currentValue(const QTableView *grid, const QString &column)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || !grid->model())
        return {};
    const int c = columnOf(grid->model(), column);
    return c < 0 ? QVariant() : grid->model()->index(current.row(), c).data();
}

} // namespace Grids

void AdjustColumnWidths(QTableView *grid)
{
    if (!grid->model())
        return;
    QList<int> visible;
    int sum = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        visible.append(c);
        sum += grid->columnWidth(c);
    }
    const int n = int(visible.size());
    if (n == 0)
        return;
    // Before the viewport has a width, avail is 0 and nothing changes; the scroll bar's width is
    // held back whether or not one is shown.
    const int avail = grid->viewport()->width() > 0
                          ? grid->width() - 2 * grid->frameWidth() -
                                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                          : 0;
    if (avail <= 0 || sum == avail)
        return;
    const int diff = avail - sum;
    // Each visible column gets diff / n, truncated, and a shrink that does not divide evenly takes
    // one more. Diff -7 over 3 columns takes 3 from each (9 in all), while diff +7 adds 2 to each
    // (6 in all).
    for (int c : visible) {
        int width = grid->columnWidth(c) + diff / n;
        if (diff < 0 && (-diff) % n != 0)
            width -= 1;
        // No column goes below 20 pixels, so a large shrink can leave the total wider than avail.
        grid->setColumnWidth(c, qMax(20, width));
    }
}
