-- Schedules and holidays: the keys that keep a worker's month consistent when two
-- workstations (or the DTR generator) work on it at once.

BEGIN;

-- A worker owns one slot per day number; set-up creates only the missing ones.
CREATE UNIQUE INDEX ux_indevidual_schedule_emp_day ON indevidual_schedule (jo_employeeid, dayss);

-- One carry-over row per worker and first day of a month (written by upsert).
DROP INDEX IF EXISTS ix_temp_sch_emp_date;
CREATE UNIQUE INDEX ux_temp_sch_emp_date ON temp_sch (jo_employeeid, date_start);

-- One day row per worker and date, whoever writes it first: the schedule commit or the DTR
-- generator. The non-unique index it replaces served the same look-ups.
DROP INDEX IF EXISTS ix_dtr_final_emp_date;
CREATE UNIQUE INDEX ux_dtr_final_emp_date ON dtr_final (jo_employeeid, date_start);

-- Two shifts never share both their times of day.
CREATE UNIQUE INDEX ux_duty_schedule_times ON duty_schedule ((start_at::time), (end_at::time));

INSERT INTO schema_version (version, name) VALUES (20, 'schedules');

COMMIT;
