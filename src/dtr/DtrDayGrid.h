#pragma once

#include "dtr/DtrTypes.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The DTR screen's day grid: days 1 to 15 on the left, 16 to 31 on the right, each a button
// with the day number, morning IN/OUT, afternoon IN/OUT and Tardy; under them the two
// "Sub Total" figures, "Total Tardy in Minutes" and "Equiv. Day" (the undertime pair exists
// and stays hidden). Only the days of the period on show are visible.
class DtrDayGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DtrDayGrid(QWidget *parent = nullptr);

    // Hides every day, cell and footer.
    void hideAll();
    // Shows the period's days (and the footers) with their cells and figures.
    void showPeriod(const DtrView &view);

    QPushButton *dayButton(int day) const { return m_buttons[day - 1]; }
    QLabel *cell(int day, int column) const { return m_cells[day - 1][column]; }
    QLabel *subTotal(int half) const { return half == 1 ? m_sub1 : m_sub2; }
    QLabel *totalTardy() const { return m_total; }
    QLabel *equivDay() const { return m_equiv; }
    QLabel *undertime() const { return m_undertime; }

signals:
    void dayPressed(int day);

private:
    QPushButton *m_buttons[31] = {};
    QLabel *m_cells[31][5] = {};
    QList<QWidget *> m_footers;
    QLabel *m_sub1 = nullptr, *m_sub2 = nullptr, *m_total = nullptr, *m_equiv = nullptr;
    QLabel *m_undertime = nullptr, *m_undertimeEquiv = nullptr;
};
