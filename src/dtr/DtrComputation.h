#pragma once

#include "dtr/DtrTypes.h"

#include <QDate>
#include <QString>

class TDataCon;
class QSqlQuery;

// The pay computation of one worker's month on the DTR screen: month set-up, basis, period
// choice and claim (reset_dtrdata), period totals, tardiness, the pending pay record
// (payroll_data) and "Done". Each action is one transaction under the (worker, month) lock and
// computes once, writing the pending record complete; each returns what the screen shows.
class DtrComputation
{
public:
    explicit DtrComputation(TDataCon &con) : m_con(con) {}

    const DtrState &state() const { return m_state; }
    const DtrView &view() const { return m_view; }
    qint64 worker() const { return m_worker; }

    // The month chosen: its four dates and working days. The period on show is cleared, so
    // that no later action writes into the month it came from.
    void monthSetUp(const QDate &month);

    // A worker chosen: amounts and the override cleared, the basis taken from the setting and
    // the day-count box, the first open period chosen, claimed, computed and saved. A month
    // whose first open day is neither the 1st nor the 16th shows no period and writes nothing.
    DtrView select(qint64 worker, const QString &dayBox);
    // The period popup's choice. Refused for a period with finished days.
    DtrView choosePeriod(DtrMode mode);
    // "Deduct": the contributions as typed.
    DtrView deduct(qint64 pagIbig, qint64 sss, qint64 medicare);
    // The override check box clicked by the user. Ticking it with no number of 1 or more is
    // refused with "Working days must be above 0!".
    DtrView setOverride(bool on, const QString &dayBox);
    // The override check box cleared by a search: the basis of the next action is the
    // setting's again (the day-count box is emptied), with nothing recomputed now.
    void clearOverride();
    // A correction of one of the period's days (the correction popup).
    DtrView correct(const DayChange &change);
    // "Done": the period's days consumed by the pending record, which is closed. Refused, with
    // nothing written, when the record moved on since shown, no contract covers the month or
    // the net pay is below zero.
    DtrFinish finish();

    // The basis the setting and the box give (22 for "22 Days Per Month" without a number).
    static int boxBasis(const QString &dayBox);

private:
    struct Request
    {
        std::optional<DtrMode> mode; // none: the first open period
        std::optional<qint64> pagIbig, sss, medicare;
        const DayChange *change = nullptr;
    };
    DtrView run(const Request &request);
    DtrView compute(QSqlQuery &facts, const Request &request);
    void chooseMode(QSqlQuery &facts, const Request &request, DtrView &view) const;
    DtrPay::Figures pay(const DtrView &view) const;
    void applyBasis(int modess);
    void save(DtrView &view);
    void requirePeriod() const;

    TDataCon &m_con;
    DtrState m_state;
    DtrView m_view;
    qint64 m_worker = 0;
    int m_boxBasis = 0;     // the day-count box at selection (0 = empty)
    int m_overrideDays = 0; // the box when the override was ticked
};
