#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "schedules/ShiftAssignment.h"

#include <QDate>
#include <QFrame>

class QPushButton;
class QTableView;
class TDataCon;

// The shift picker: a pop-up list of the shifts (the default time left out) under which a
// double-click puts the shift on one day, and "Reset" returns the day to its generated state.
// One picker serves its schedule screen, re-targeted for each click; after a write it closes and
// reports the days it changed and the new scheduled count.
class TPopupSch_Forms : public QFrame
{
    Q_OBJECT

public:
    explicit TPopupSch_Forms(TDataCon &con, QWidget *parent = nullptr);

    // Targets the picker: the worker, the day, mode "0" (main shift) or "1" (a second shift
    // after the tail that ends at first_times, e.g. "07:00 AM"). Refreshes the list.
    void target(qint64 empschid, const QDate &datess, const QString &modesss,
                const QString &first_times = {});

    const QDate &datess() const { return m_datess; }
    const QString &modesss() const { return m_modesss; }
    const QDate &lastdayMonths() const { return m_lastdayMonths; }
    QTableView *grid() const { return m_grid; }
    QPushButton *resetButton() const { return m_reset; }

    // A double-click on the current shift; "Reset".
    void pickCurrent();
    void resetDay();

signals:
    void written(const ShiftAssignment::Result &result);

private:
    void done(const std::function<ShiftAssignment::Result()> &write);

    TDataCon &m_con;
    ShiftAssignment m_assign;
    NamedQuery m_list;
    qint64 m_empschid = 0;
    QDate m_datess;
    QDate m_lastdayMonths;
    QString m_modesss = QStringLiteral("0");
    QTableView *m_grid;
    QPushButton *m_reset;
};
