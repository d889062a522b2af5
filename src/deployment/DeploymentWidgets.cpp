#include "deployment/DeploymentWidgets.h"

#include "ui/Grids.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace DeploymentWidgets {

QIcon funding()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 3));
    p.setBrush(QColor(0xf2, 0xc6, 0x2e));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    QFont f = p.font();
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x5c, 0x48, 0x00));
    p.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, QString(QChar(0x20B1)));
    return QIcon(pixmap);
}

QMetaObject::Connection showList(QTableView *grid, QAbstractItemModel *model,
                                 const QStringList &columns, const QStringList &captions,
                                 const QStringList &hidden)
{
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto apply = [=] {
        if (grid->model() != model)
            return;
        Grids::setColumns(grid, columns, captions, hidden);
        if (const auto *sql = qobject_cast<const QSqlQueryModel *>(model)) {
            const int number = sql->record().indexOf(QStringLiteral("row_number"));
            if (number >= 0)
                grid->setColumnWidth(number, 56);
        }
    };
    apply();
    // A list first run after the grid got it has no columns until then.
    return QObject::connect(model, &QAbstractItemModel::modelReset, grid, apply);
}

} // namespace DeploymentWidgets
