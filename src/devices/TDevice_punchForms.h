#pragma once

#include "db/NamedQuery.h"
#include <QDialog>

class QLabel;
class QTableView;
class TDataCon;

// "Read Records": the punches stored for one clock, newest first, with the worker's name where
// the user id is a worker's time-clock number.
class TDevice_punchForms : public QDialog
{
    Q_OBJECT

public:
    // Rows shown at most; the caption gives the total.
    static constexpr int kShown = 1000;

    TDevice_punchForms(TDataCon &con, qint64 zkteco_deviceid, const QString &zkteco_ipadd,
                       QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QLabel *caption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    NamedQuery m_list;
    QTableView *m_grid;
    QLabel *m_caption;
};
