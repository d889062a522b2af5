-- Talvoro demo data: daily time records of the current and the previous month.
--
-- Every worker whose contract reaches the month and who has no day rows in it
-- (and no individual schedule in progress this month) gets the rows the DTR
-- generator writes: Monday to Friday 8:00-12:00 and 1:00-5:00, weekends and
-- holidays off. Recorded times lie a few minutes around the schedule, drawn
-- from the worker and the day instead of random(). Then a few hand
-- corrections: every fifth worker absent on the 5th, every third worker 15
-- minutes late on the working days up to the 10th.
-- Deterministic: depends only on the workers, contracts, holidays and today.

BEGIN;

CREATE TEMP TABLE demo_dtr_month ON COMMIT DROP AS
SELECT m::date AS f, (m + interval '1 month' - interval '1 day')::date AS l
FROM (VALUES (date_trunc('month', now())), (date_trunc('month', now()) - interval '1 month'))
    AS t(m);

CREATE TEMP TABLE demo_dtr_worker ON COMMIT DROP AS
SELECT DISTINCT m.f, m.l, c.jo_employeeid
FROM demo_dtr_month m
JOIN contract_services c ON c.cdate_from < m.l + 1 AND c.cdate_to >= m.f
WHERE c.jo_employeeid IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM dtr_final d WHERE d.jo_employeeid = c.jo_employeeid
                  AND d.date_start BETWEEN m.f AND m.l)
  AND NOT EXISTS (SELECT 1 FROM indevidual_schedule s WHERE s.jo_employeeid = c.jo_employeeid
                  AND s.date_start BETWEEN m.f AND m.l);
-- Statistics for the joins below: without them the planner takes the temporary table for a few
-- rows and the corrections crawl on a city's workforce.
ANALYZE demo_dtr_worker;

INSERT INTO dtr_final (jo_employeeid, date_start, dayss, date_starts, date_end, date_start1,
                       date_end1, date_startsfinal, date_endfinal, date_start1final,
                       date_end1final, work_days, final_sch, final_workdays, display_sch,
                       display_sch1)
SELECT w.jo_employeeid, t.d::date, extract(day FROM t.d),
       CASE WHEN t.off THEN NULL ELSE t.d + time '08:00' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '12:00' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '13:00' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '17:00' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '08:00'
            - ((w.jo_employeeid * 7 + extract(day FROM t.d) * 3)::int % 29 + 1) * interval '1 minute' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '12:00'
            + ((w.jo_employeeid * 5 + extract(day FROM t.d))::int % 10) * interval '1 minute' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '13:00'
            - ((w.jo_employeeid * 3 + extract(day FROM t.d) * 7)::int % 34 + 1) * interval '1 minute' END,
       CASE WHEN t.off THEN NULL ELSE t.d + time '17:00'
            + ((w.jo_employeeid + extract(day FROM t.d) * 11)::int % 15) * interval '1 minute' END,
       CASE WHEN t.off THEN 0 ELSE 1 END, CASE WHEN t.off THEN 0 ELSE 1 END,
       CASE WHEN t.off THEN 0 ELSE 1 END,
       CASE WHEN t.weekend AND t.hol THEN rtrim(to_char(t.d, 'Day')) || '/Holiday'
            WHEN t.weekend THEN to_char(t.d, 'Day')
            WHEN t.hol THEN 'Holiday'
            ELSE '08:00 AM - 12:00 PM' END,
       CASE WHEN t.off THEN '- - : - -' ELSE '01:00 PM - 05:00 PM' END
FROM demo_dtr_worker w
CROSS JOIN LATERAL (
    SELECT d, weekend, hol, weekend OR hol AS off
    FROM (SELECT d, extract(dow FROM d) IN (0, 6) AS weekend,
                 EXISTS (SELECT 1 FROM holidays_list h WHERE h.holiday_date >= d
                         AND h.holiday_date < d + interval '1 day') AS hol
          FROM generate_series(w.f::timestamp, w.l::timestamp, interval '1 day') AS g(d)) AS s
) AS t
ON CONFLICT (jo_employeeid, date_start) DO NOTHING;
ANALYZE dtr_final;

UPDATE dtr_final d
SET date_startsfinal = NULL, date_endfinal = NULL, date_start1final = NULL,
    date_end1final = NULL, absent_data = 1, final_workdays = 0, temp_sch = display_sch,
    display_sch = 'Absent'
FROM demo_dtr_worker w
WHERE d.jo_employeeid = w.jo_employeeid AND w.jo_employeeid % 5 = 0
  AND d.date_start = w.f + 4 AND d.work_days = 1;

UPDATE dtr_final d
SET date_startsfinal = date_starts + interval '15 minutes', tardy_data1 = 15, tardy_data = 15
FROM demo_dtr_worker w
WHERE d.jo_employeeid = w.jo_employeeid AND w.jo_employeeid % 3 = 0
  AND d.date_start BETWEEN w.f AND w.f + 9 AND d.work_days = 1 AND d.absent_data = 0;

COMMIT;
