#pragma once

#include "dtr/DtrTypes.h"

#include <QDialog>

class QPushButton;

// The period popup ("Semi-monthly") of the DTR screen's "Custom": "First", "Second" and
// "Monthly" choose the period shown; only periods without finished days are offered.
class TSemiMonthly_Forms : public QDialog
{
    Q_OBJECT

public:
    explicit TSemiMonthly_Forms(QWidget *parent = nullptr);

    // Opens at pos for the month named fixed_month.
    void popup(const QString &fixed_month, const bool offered[3], const QPoint &pos);

    const QString &fixed_month() const { return m_fixed_month; }
    QPushButton *button(DtrMode mode) const { return m_buttons[int(mode)]; }
    // The caption the DTR screen shows for a mode and month.
    static QString caption(DtrMode mode, const QString &monthName);

signals:
    void chosen(DtrMode mode);

private:
    QString m_fixed_month;
    QPushButton *m_buttons[3] = {};
};
