#pragma once

#include "report/ReportLayout.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

class TDataCon;

// The workforce listings of a period: by charging, by office and the active workers, read
// through their six named queries, and the "As of" text.
class WorkforceListings
{
public:
    explicit WorkforceListings(TDataCon &con) : m_con(con) {}

    // Sets the period on the six queries and refreshes them, all in one transaction (a period
    // never chosen is NULL, which lists nothing), then returns the "As of" text of the period.
    QString choosePeriod(const QDate &from, const QDate &to);
    // "January 01 - 31, 2025" and the like, without "As of ".
    QString asOf(const QDate &from, const QDate &to);

    // The rows the queries hold now.
    struct Data
    {
        QString asOf;                        // with "As of "
        std::vector<QVariantMap> charges;    // JOwithCharging1
        std::vector<QVariantMap> workers;    // JOwithCharging
        std::vector<QVariantMap> totals;     // Detailed_charging, "GRAND TOTAL : " last
        std::vector<QVariantMap> offices;    // JObyOffice
        std::vector<QVariantMap> officeRows; // JObyOffice1
        std::vector<QVariantMap> active;     // JO_ActiveonMonth
        int employees = 0;
    };
    Data data(const QString &asOfText);

    // Rows of a named query as maps of column name to value.
    static std::vector<QVariantMap> rows(TDataCon &con, const QString &queryName);

private:
    TDataCon &m_con;
};

// The three listings as documents (letter paper): "LIST OF JOB ORDER WITH CHARGING", "LIST OF
// JOB ORDER WORKERS BY OFFICE ASSIGNMENT" and "LIST OF ACTIVE JOB ORDER WORKERS".
namespace ListingReports {

enum class Kind { Charging, Office, Active };

report::ReportLayout layout(Kind kind, const WorkforceListings::Data &data);

} // namespace ListingReports
