-- Demo time clocks: one at 127.0.0.1:4370, where ./talvoro device-sim listens, and a few on
-- the office network that a desk without them shows as not answering; and a week of punches
-- already read from the first clock, so "Read Records" has something to list.
--
-- Deterministic: depends only on the workers and offices of 0001_workers.sql and the day of
-- the run.

BEGIN;

INSERT INTO zkteco_devices (zkteco_ipadd, zkteco_port, zkteco_devicenum, officeid)
SELECT d.ip, 4370, d.num, coalesce(o.officeid, 0)
FROM (VALUES ('127.0.0.1',     1, 'Office of the City Mayor'),
             ('192.168.10.21', 2, 'City Human Resource Management Office'),
             ('192.168.10.22', 3, 'City Treasurer''s Office'),
             ('192.168.10.23', 4, 'City Health Office')) AS d(ip, num, officename)
LEFT JOIN office o ON o.officename = d.officename
WHERE NOT EXISTS (SELECT 1 FROM zkteco_devices);

-- Arrival before 8:00 and departure after 17:00 on the weekdays of the last seven days, for
-- every enrolled worker, spread by the worker's number.
INSERT INTO zkteco_punches (zkteco_deviceid, bio_userid, punch_time, punch_status, punch_type)
SELECT d.zkteco_deviceid, e.jo_employee_bio,
       day + CASE WHEN s.status = 0 THEN time '07:30' ELSE time '17:00' END
           + make_interval(secs => (e.jo_employee_bio * 397 + extract(doy FROM day)::int * 31) % 1800),
       s.status, 1
FROM zkteco_devices d
CROSS JOIN jo_emplyee e
CROSS JOIN generate_series(current_date - 7, current_date - 1, interval '1 day') AS g(day)
CROSS JOIN (VALUES (0), (1)) AS s(status)
WHERE d.zkteco_ipadd = '127.0.0.1' AND e.jo_employee_bio <> 0
  AND extract(isodow FROM day) < 6
ON CONFLICT DO NOTHING;

COMMIT;
