#pragma once

#include "payroll/PayAmounts.h"

#include <QDate>
#include <QString>

class TDataCon;

// Corrections of one finished pay record not yet on a payroll (dtr_payroll with
// payroll_status 0, 1 or 2 and duplicate_id other than -1), and its unlock: the record goes
// back to pending and the days of its period are released, so that the DTR computes and
// finishes it again. Failures of the database throw DbError; each action is one transaction.
class PayRecordCorrection
{
public:
    explicit PayRecordCorrection(TDataCon &con) : m_con(con) {}

    struct View
    {
        bool found = false;
        qint64 dtr_payrollid = 0;
        qint64 jo_employeeid = 0;
        QString fullname;
        QDate date_pay;
        PayAmounts::Record record;
        PayAmounts::Opening opening;
        // As stored.
        qint64 total_deduc = 0;
        qint64 net_pay = 0;
        qint64 tardy = 0;
        PayAmounts::Deductions stored; // pag_ibig, sss, medicare; withholding = opening's
    };
    // The record as the correction window opens it; found false when it is not correctable.
    View open(qint64 dtr_payrollid);

    // The withholding box's "Deduct": 0.00 registers the worker with the BIR for the current
    // year (reg_bir = year), any other amount unregisters (reg_bir = 0). Written at once.
    void recordWithholding(qint64 jo_employeeid, qint64 withholding);

    // "Update": the net is computed again from the boxes (gross - deductions), so the stored
    // record always foots. False when the record is no longer correctable.
    struct Written
    {
        qint64 total = 0;
        qint64 net = 0;
    };
    bool update(qint64 dtr_payrollid, qint64 gross, const PayAmounts::Deductions &d,
                Written *written = nullptr);

    enum class UnlockOutcome { Unlocked, Refused, Nothing };
    struct UnlockResult
    {
        UnlockOutcome outcome = UnlockOutcome::Nothing;
        int releasedDays = 0;
    };
    // Refused ("Unable to unlock!") when the record is on a payroll or its worker's month
    // already has a pending record.
    UnlockResult unlock(qint64 dtr_payrollid);

private:
    TDataCon &m_con;
};
