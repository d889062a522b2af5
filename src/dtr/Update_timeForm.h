#pragma once

#include "dtr/CorrectionDay.h"
#include "dtr/DtrTypes.h"

#include <QDialog>

class DtrComputation;
class QLabel;
class QPushButton;
class QTimeEdit;
class TDataCon;

// The correction popup of one day: its schedule, the recorded times (each change becomes
// minutes late or early), and "Absent"/"Present" and "Off". Every change is one action of the
// DTR computation, which recomputes the period; changed() hands the screen what to show.
// A finished day opens read-only.
class Update_timeForm : public QDialog
{
    Q_OBJECT

public:
    Update_timeForm(TDataCon &con, DtrComputation &dtr, QWidget *parent = nullptr);

    // Opens for day dayss of the month on show (realdate, the first of the month) at pos.
    void popup(qint64 jo_mainid, int dayss, const QDate &realdate, const QPoint &pos);
    void load();

    QLabel *titleLabel() const { return m_title; }
    QLabel *scheduleLabel(int event) const { return m_schedule[event]; }
    QTimeEdit *picker(int event) const { return m_pickers[event]; }
    QLabel *totalTardy() const { return m_total; }
    QPushButton *offButton() const { return m_off; }
    QPushButton *absentButton() const { return m_absent; }
    QPushButton *okButton() const { return m_ok; }
    bool readOnly() const { return m_readOnly; }

    void timePicked(int event);
    void absentClicked();
    void offClicked();

signals:
    void changed(const DtrView &view);
    void refused(const QString &message);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void apply(const DayChange &change);

    TDataCon &m_con;
    DtrComputation &m_dtr;
    qint64 m_jo_mainid = 0;
    int m_dayss = 0;
    QDate m_realdate;
    CorrectionDay m_day;
    bool m_loading = false;
    bool m_readOnly = false;
    QLabel *m_title = nullptr;
    QLabel *m_schedule[4] = {};
    QTimeEdit *m_pickers[4] = {};
    QLabel *m_total = nullptr;
    QPushButton *m_off = nullptr;
    QPushButton *m_absent = nullptr;
    QPushButton *m_ok = nullptr;
};
