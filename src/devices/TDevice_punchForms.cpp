/*
 * Shows the punches stored for one clock in a grid fed by the catalogue query "Device_punchlist".
 * That query is limited to kShown rows, and a caption gives the stored total, which PunchStore
 * counts separately.
 */
#include "devices/TDevice_punchForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "devices/PunchStore.h"
#include "ui/Grids.h"

#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TDevice_punchForms::TDevice_punchForms(TDataCon &con, qint64 zkteco_deviceid,
                                       const QString &zkteco_ipadd, QWidget *parent)
    : QDialog(parent), m_list(con.catalogue().query(QStringLiteral("Device_punchlist"))),
      m_grid(Grids::create(this)), m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("TDevice_punchForms"));
    setWindowTitle(QStringLiteral("Records of ") + zkteco_ipadd);
    setModal(true);
    setMinimumSize(640, 420);
    resize(720, 520);
    m_list.setParam(QStringLiteral("deviceid"), zkteco_deviceid);
    m_list.setParam(QStringLiteral("shown"), kShown);
    m_list.refresh(con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"punch_time", "bio_userid", "fullname", "punch_status"},
                      {"Date and Time", "Bio ID", "Fullname", "Status"});
    // The total is counted apart from the list so the caption can go beyond it. With 2500 stored,
    // it reads "2500 records stored; the newest 1000 are shown."; with 1000 or fewer, only the
    // count appears.
    const int total = PunchStore(con).count(zkteco_deviceid);
    m_caption->setText(
        total > kShown
            ? QStringLiteral("%1 records stored; the newest %2 are shown.").arg(total).arg(kShown)
            : QStringLiteral("%1 records stored.").arg(total));
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_caption);
    column->addWidget(m_grid, 1);
}

void TDevice_punchForms::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // After the base handler, the columns are shared in the ratio 28:12:42:18 on every resize.
    Grids::shareWidths(
        m_grid, {{"punch_time", 28}, {"bio_userid", 12}, {"fullname", 42}, {"punch_status", 18}});
}
