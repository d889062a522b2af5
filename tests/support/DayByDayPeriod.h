#pragma once

// The form of "deployed in the period" that the overlap test on date ranges replaced: every
// deployment line expanded into its days, each day tested. Kept to prove, in a test and a
// benchmark, that the overlap test returns the same workers.
inline constexpr char kDayByDay[] =
    "EXISTS (SELECT 1 FROM (SELECT deployment_orders.jo_employeeid, getdatelist(date_from::date, "
    "case when date_custom IS null then date_to::date else date_custom::date end) AS results "
    "FROM deployment_orders) AS t WHERE t.jo_employeeid = jo_emplyee.jo_employeeid AND "
    "t.results BETWEEN CAST(:date1 AS date) AND CAST(:date2 AS date) AND EXTRACT(YEAR FROM "
    "t.results) = EXTRACT(YEAR FROM CAST(:date1 AS date)))";
