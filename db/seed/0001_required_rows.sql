-- Rows every Talvoro database needs, applied after the core schema:
--   psql -v ON_ERROR_STOP=1 -d <database> -f db/seed/0001_required_rows.sql
--
-- Safe to run again: each row is added only when it is missing, and rows
-- already present (for instance signatories whose names the HR office has
-- filled in) are left exactly as they are.
--
-- No user accounts are created here.

BEGIN;

-- Working-day basis of pay: 0 = "22 Days Per Month".
INSERT INTO payroll_settings (payroll_setid, modess)
VALUES (1, 0)
ON CONFLICT (payroll_setid) DO NOTHING;


-- The office's default working time, 8:00 AM to 5:00 PM (status_sche = 1).
-- Only the time of day of start_at / end_at is used.
INSERT INTO duty_schedule (start_at, end_at, status_sche)
SELECT timestamp '2000-01-01 08:00', timestamp '2000-01-01 17:00', 1
WHERE NOT EXISTS (SELECT 1 FROM duty_schedule WHERE status_sche = 1);


-- Signature blocks of the printed documents. The HR office fills in the
-- names through Library / Signatories; the program never adds or removes
-- rows. Rows are found either by sig_type (deployment order, contract of
-- service, payroll "Approved" block) or by key:
--   4  obligation request (budget)
--   5  payroll summary and bank payroll report (accounting)
--   7  bank payroll report (treasury)
-- group_sig groups the list: 1 deployment, 2 contract, 3 payroll.
INSERT INTO signatories (signatoriesid, sig_type, fullname, positions, designations, group_sig)
VALUES
    (1, 'Deployment - Prepared by',    '', '',                                       '', 1),
    (2, 'Deployment - Noted by',       '', 'City Human Resource Management Officer', '', 1),
    (3, 'Contract - Prepared by',      '', '',                                       '', 2),
    (4, 'Obligation Request - Budget', '', 'City Budget Officer',                    '', 3),
    (5, 'Payroll - Accounting',        '', 'City Accountant',                        '', 3),
    (6, 'Contract - Budget',           '', 'City Budget Officer',                    '', 2),
    (7, 'Bank Payroll - Treasurer',    '', 'City Treasurer',                         '', 3),
    (8, 'Contract - Accounting',       '', 'City Accountant',                        '', 2),
    (9, 'Contract - Approved',         '', 'City Mayor',                             '', 2)
ON CONFLICT (signatoriesid) DO NOTHING;

-- Keep the key generator past the fixed keys above.
SELECT setval(pg_get_serial_sequence('signatories', 'signatoriesid'),
              (SELECT max(signatoriesid) FROM signatories));


-- Signing offices ("Branch" in the funding form). Two codes change documents:
--   1  executive: the bank payroll report prints this head only, without the
--      separate city mayor block (the head is the mayor);
--   2  legislative: the contract prints "Noted by:" with this head, and the
--      bank payroll report prints this head and the city mayor block.
INSERT INTO office_charge (office_of, type_of, fullname, designation)
VALUES
    (1, 'Office of the City Mayor',      '', 'City Mayor'),
    (2, 'Office of the City Vice Mayor', '', 'City Vice Mayor')
ON CONFLICT (office_of) DO NOTHING;


-- Newest program version; equals the version a fresh installation assumes,
-- so no update is offered until a newer updater is stored here.
INSERT INTO jo_update (update_ver, updaters)
SELECT '1.0', NULL
WHERE NOT EXISTS (SELECT 1 FROM jo_update);

COMMIT;
