// The named list queries of holidays, shift templates and individual schedules, registered when
// the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

namespace {

void registerScheduleQueries(QueryCatalogue &c)
{
    // This year's holidays by date. `current_month` set (to anything) keeps only the server's
    // current month ("View selection :" "Current Month").
    c.add(QStringLiteral("Holidays_listQuery"),
          QStringLiteral("SELECT holidayid,descriptions,holiday_date,case when holiday_status = 1 "
                         "then 'Regular' else 'Special' end as holiday_status FROM holidays_list "
                         "WHERE EXTRACT(YEAR FROM holiday_date::DATE) = EXTRACT(YEAR FROM now()) "
                         "and (CAST(:current_month AS integer) IS NULL or EXTRACT(MONTH FROM "
                         "now()::date) = EXTRACT(MONTH FROM holiday_date)) ORDER BY "
                         "holiday_date"));

    // Every shift, numbered in time-of-day order.
    c.add(QStringLiteral("Schedule_list"),
          QStringLiteral("SELECT ROW_NUMBER() OVER(ORDER BY t.start_ts::time, t.end_ts::time ASC) "
                         "AS row_number, t.duty_schid, t.start_at, t.end_at, t.status_sche FROM "
                         "(SELECT duty_schid, to_char(start_at,'HH12:MI AM') as start_at, "
                         "to_char(end_at,'HH12:MI AM') as end_at, status_sche, start_at AS "
                         "start_ts, end_at AS end_ts FROM duty_schedule) AS t ORDER BY "
                         "t.start_ts::time, t.end_ts::time ASC"));

    // The shift picker's list: every shift but the default time, by start time; with `after`
    // (a time, mode "1") only the shifts that start after it.
    c.add(QStringLiteral("Schedule_ex8"),
          QStringLiteral("SELECT to_char(start_at::time, 'HH:MI AM') as start_at1, duty_schid, "
                         "to_char(end_at::time, 'HH:MI AM') as end_at, status_sche, "
                         "start_at::time AS start_at, end_at as end_at1 FROM duty_schedule WHERE "
                         "status_sche <> 1 and (CAST(:after AS time) IS NULL or CAST(:after AS "
                         "time) < start_at::time) ORDER BY start_at::time"));

    // Workers whose contract of this year covers a day of the current month, one row each, by
    // name: an overlap test of the contract period with the month, not a list of its days.
    // `value` filters the contract's office id (as text), `name` the first or last name.
    c.add(QStringLiteral("Indi_Schlist"),
          QStringLiteral(
              "SELECT t.jo_employeeid, t.ind_sch, t.fullname, t.date_results, t.ind_blank FROM "
              "(SELECT DISTINCT ON (jo_emplyee.jo_employeeid) jo_emplyee.jo_employeeid, CASE "
              "WHEN EXISTS (SELECT 1 FROM indevidual_schedule WHERE "
              "indevidual_schedule.jo_employeeid = jo_emplyee.jo_employeeid) THEN 1 ELSE 0 END "
              "AS ind_sch, upper(concat(jo_emplyee.employee_lname, ', ', "
              "jo_emplyee.employee_fname, ' ', CASE WHEN jo_emplyee.employee_mname IS NOT NULL "
              "THEN concat(left(jo_emplyee.employee_mname, 1), '. ') ELSE '' END, "
              "jo_emplyee.employee_ext)) AS fullname, greatest(contract_services.cdate_from::date, "
              "date_trunc('month', now())::date) AS date_results, ''::text AS ind_blank FROM "
              "jo_emplyee INNER JOIN contract_services ON contract_services.jo_employeeid = "
              "jo_emplyee.jo_employeeid INNER JOIN office ON contract_services.officeid = "
              "office.officeid WHERE contract_services.officeid::text ilike :value AND "
              "(jo_emplyee.employee_fname ilike :name OR jo_emplyee.employee_lname ilike :name) "
              "AND contract_services.cdate_from >= date_trunc('year', now())::date AND "
              "contract_services.cdate_from < (date_trunc('year', now()) + interval '1 "
              "year')::date AND contract_services.cdate_from < (date_trunc('month', now()) + "
              "interval '1 month')::date AND contract_services.cdate_to >= date_trunc('month', "
              "now())::date ORDER BY jo_emplyee.jo_employeeid, contract_services.cdate_from) AS t "
              "ORDER BY t.fullname"));
}

const QueryRegistrar queries(registerScheduleQueries);

} // namespace
