#pragma once

#include <QtGlobal>

class TDataCon;

// Approval of an open payroll (status_pay 0 -> 1).
class PayrollApproval
{
public:
    explicit PayrollApproval(TDataCon &con) : m_con(con) {}

    // Approves only while the payroll is open and has members; false (nothing written) when
    // another station changed it meanwhile.
    bool approve(qint64 payroll_listids);

private:
    TDataCon &m_con;
};
