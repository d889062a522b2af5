-- Talvoro demo data for the bank screens: the bank's list of accounts it opened, and one bank
-- batch of January's approved payrolls with its payrolls' workers.
--
--   * dbp_tempaccount: the accounts the bank opened for twenty workers who have none yet,
--     names as the bank writes them (capitals, a period after the middle initial);
--   * when no approved payroll of January exists yet (the payroll demo makes none), two
--     approved January payrolls of the first two funding charges, each with the pay records
--     of up to twenty contracted workers of the charge;
--   * a bank batch "DBP-PAYROLL-<year>-1" holding them.
--
-- Deterministic: it depends only on what the earlier demo scripts created.

BEGIN;

INSERT INTO dbp_tempaccount (emp_name, account_num)
SELECT upper(concat(employee_lname, ', ', employee_fname,
                    CASE WHEN employee_mname <> '' THEN concat(' ', left(employee_mname, 1), '.') ELSE '' END)),
       lpad((3000000000 + jo_employeeid * 7919)::text, 10, '0')
FROM jo_emplyee
WHERE coalesce(account_number, '') = ''
ORDER BY jo_employeeid
LIMIT 20;

CREATE TEMP TABLE demo_bank_payroll ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY f.fundingid) AS n, f.fundingid, f.officeid
FROM (SELECT fundingid, officeid FROM funding_charges ORDER BY fundingid LIMIT 2) f
WHERE NOT EXISTS (SELECT 1 FROM payroll_listid WHERE status_pay IN (1, 2)
                  AND payroll_condate = date_trunc('year', now()));

INSERT INTO payroll_listid (payroll_contrl, payroll_condate, officeid, fundingid, payroll_type, status_pay)
SELECT concat('payroll-', to_char(now(), 'yyyy'), '-', (SELECT count(*) FROM payroll_listid) + n),
       date_trunc('year', now()), officeid, fundingid, 1, 1
FROM demo_bank_payroll ORDER BY n;

-- A whole month of each contracted worker of the charge, at the line's rate less 5% SSS.
CREATE TEMP TABLE demo_bank_pay ON COMMIT DROP AS
SELECT p.payroll_listids, c.jo_employeeid, c.jo_rate, c.contract_ids,
       row_number() OVER (PARTITION BY p.payroll_listids ORDER BY c.contract_servid) AS k
FROM demo_bank_payroll d
JOIN payroll_listid p ON p.fundingid = d.fundingid AND p.payroll_condate = date_trunc('year', now())
JOIN contract_services c ON c.fundingid = d.fundingid
WHERE c.cdate_from <= date_trunc('year', now()) + interval '1 month' - interval '1 day'
  AND c.cdate_to >= date_trunc('year', now());

DELETE FROM demo_bank_pay WHERE k > 20;

INSERT INTO dtr_payroll (jo_employeeid, date_pay, modes, rate_month, rate_day, gross_pay, absents,
                         tardy_deduc, pag_ibig, sss, medicare, bir_deduct, total_deduc, net_pay,
                         duplicate_id, contract_ids, payroll_status)
SELECT jo_employeeid, date_trunc('year', now()), 0, jo_rate, round((jo_rate / 22)::numeric, 2),
       jo_rate, 0, 0, 0, round((jo_rate * 0.05)::numeric, 2), 0, 0,
       round((jo_rate * 0.05)::numeric, 2), jo_rate - round((jo_rate * 0.05)::numeric, 2),
       -2, contract_ids, 4
FROM demo_bank_pay ORDER BY payroll_listids, k;

UPDATE dtr_payroll SET duplicate_id = dtr_payrollid WHERE duplicate_id = -2;

INSERT INTO payroll_listemp (payroll_listids, dtr_payrollid, jo_employeeid)
SELECT b.payroll_listids, d.dtr_payrollid, b.jo_employeeid
FROM demo_bank_pay b
JOIN dtr_payroll d ON d.jo_employeeid = b.jo_employeeid AND d.contract_ids = b.contract_ids
                  AND d.date_pay = date_trunc('year', now());

-- The batch of January's approved payrolls.
INSERT INTO dbp_bath (dbp_bathcont, created_dates, createfinal_dates)
SELECT concat('DBP-PAYROLL-', to_char(now(), 'yyyy'), '-1'), date_trunc('year', now()),
       date_trunc('year', now()) + interval '20 days 10 hours'
WHERE NOT EXISTS (SELECT 1 FROM dbp_bath)
  AND EXISTS (SELECT 1 FROM payroll_listid WHERE status_pay = 1
              AND payroll_condate = date_trunc('year', now()));

INSERT INTO dbp_bathlist (dbp_bathid, payroll_listids)
SELECT b.dbp_bathid, p.payroll_listids
FROM dbp_bath b, payroll_listid p
WHERE b.dbp_bathcont = concat('DBP-PAYROLL-', to_char(now(), 'yyyy'), '-1')
  AND p.status_pay = 1 AND p.payroll_condate = date_trunc('year', now())
  AND NOT EXISTS (SELECT 1 FROM dbp_bathlist)
ORDER BY p.payroll_listids;

UPDATE payroll_listid SET status_pay = 2
WHERE payroll_listids IN (SELECT payroll_listids FROM dbp_bathlist);

COMMIT;
