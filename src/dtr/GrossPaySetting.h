#pragma once

#include <QString>

class TDataCon;

// The working-day basis setting (payroll_settings.modess): 0 = "22 Days Per Month",
// 1 = "Total Working Days in Month". Changing it asks the account's password again.
class GrossPaySetting
{
public:
    explicit GrossPaySetting(TDataCon &con) : m_con(con) {}

    int modess();
    // True when password is the account's (checked against its stored hash).
    bool checkPassword(qint64 endUserId, const QString &password);
    void setModess(qint64 endUserId, int modess);

private:
    TDataCon &m_con;
};
