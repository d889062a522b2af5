-- Talvoro demo data: individual schedules in progress for the current month.
--
-- Three contracted workers (the first by id whose contract covers the current
-- month) get their 31 day slots for this month: day shifts of 7:00 AM to
-- 3:00 PM on the working days up to the 14th, then night shifts of 10:00 PM
-- to 6:00 AM starting Monday to Thursday (each tail credited to the next
-- day, which may start a night of its own as its second shift). The month is
-- left uncommitted, so the schedule screen shows it under EDIT.
-- Deterministic: depends only on the workers, contracts, holidays and the
-- current month.

BEGIN;

CREATE TEMP TABLE demo_sched_worker ON COMMIT DROP AS
SELECT DISTINCT c.jo_employeeid
FROM contract_services c
WHERE c.cdate_from < (date_trunc('month', now()) + interval '1 month')::date
  AND c.cdate_to >= date_trunc('month', now())::date
ORDER BY c.jo_employeeid
LIMIT 3;

CREATE TEMP TABLE demo_sched_day ON COMMIT DROP AS
SELECT n, d,
       d IS NOT NULL AND extract(dow FROM d) NOT IN (0, 6)
         AND NOT EXISTS (SELECT 1 FROM holidays_list h
                         WHERE extract(month FROM h.holiday_date) = extract(month FROM d)
                           AND extract(day FROM h.holiday_date) = extract(day FROM d)) AS working,
       EXISTS (SELECT 1 FROM holidays_list h
               WHERE extract(month FROM h.holiday_date) = extract(month FROM d)
                 AND extract(day FROM h.holiday_date) = extract(day FROM d)) AS holiday
FROM (SELECT n, CASE WHEN n <= extract(day FROM date_trunc('month', now()) + interval '1 month - 1 day')
                     THEN date_trunc('month', now())::date + (n - 1) END AS d
      FROM generate_series(1, 31) AS n) AS g;

-- Which days start a night and which hold the tail of the night before.
CREATE TEMP TABLE demo_sched_plan ON COMMIT DROP AS
SELECT s.*,
       s.working AND s.n >= 15 AND extract(dow FROM s.d) BETWEEN 1 AND 4
         AND s.d < (date_trunc('month', now()) + interval '1 month - 1 day')::date AS night,
       coalesce(p.working AND p.n >= 15 AND extract(dow FROM p.d) BETWEEN 1 AND 4, false) AS tail
FROM demo_sched_day s
LEFT JOIN demo_sched_day p ON p.n = s.n - 1;

INSERT INTO indevidual_schedule (jo_employeeid, dayss, date_start, date_starts, date_end,
                                 display_sch, date_start1, date_end1, display_sch1, work_days,
                                 group_days, final_workdays)
SELECT w.jo_employeeid, p.n, p.d,
       CASE WHEN p.working AND p.n <= 14 THEN p.d + time '07:00'
            WHEN p.night AND NOT p.tail THEN p.d + time '22:00' END,
       CASE WHEN p.working AND p.n <= 14 THEN p.d + time '15:00'
            WHEN p.tail THEN p.d + time '06:00' END,
       CASE WHEN p.d IS NULL THEN NULL
            WHEN p.tail THEN '06:00 AM'
            WHEN p.working AND p.n <= 14 THEN '07:00 AM - 03:00 PM'
            WHEN p.night THEN '10:00 PM'
            WHEN p.holiday AND extract(dow FROM p.d) IN (0, 6)
                 THEN concat(trim(to_char(p.d, 'Day')), '/', 'Holiday')
            WHEN p.holiday THEN 'Holiday'
            WHEN extract(dow FROM p.d) IN (0, 6) THEN to_char(p.d, 'Day')
            ELSE '- - : - -' END,
       CASE WHEN p.night AND p.tail THEN p.d + time '22:00' END,
       NULL,
       CASE WHEN p.night AND p.tail THEN '10:00 PM' ELSE '- - : - -' END,
       CASE WHEN p.working THEN 1 ELSE 0 END,
       CASE WHEN p.tail THEN 1 ELSE 0 END,
       CASE WHEN (p.working AND p.n <= 14) OR p.tail THEN 1 ELSE 0 END
FROM demo_sched_worker w CROSS JOIN demo_sched_plan p;

COMMIT;
