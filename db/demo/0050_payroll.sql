-- Talvoro demo data for payroll: finished whole-month pay records of the
-- current year's January, February and March for every worker whose contract
-- line covers the month in the worker's own office, so that each payroll
-- screen has something to show:
--
--   * January: released and put on payrolls, one per funding charge and type
--     (DBP for workers with a bank account, No DBP for the others); every
--     third payroll approved; the January days of its members consumed;
--   * February: released, ready for the time book to add;
--   * March: computed, waiting to be printed by contract.
--
-- Pag-IBIG 100.00 for everyone, withholding 10 % unless the worker is
-- registered with the BIR for the year. Deterministic; leaves alone any
-- worker's month that already has a pay record.

BEGIN;

CREATE TEMP TABLE demo_pay ON COMMIT DROP AS
SELECT DISTINCT ON (l.jo_employeeid, m.month)
       l.jo_employeeid, l.contract_ids, l.fundingid, m.month, m.status,
       l.jo_rate, round((l.jo_rate / 22)::numeric, 2)::double precision AS rate_day,
       CASE WHEN w.reg_bir = extract(year FROM now())::int THEN 0
            ELSE round((l.jo_rate * 0.1)::numeric, 2)::double precision END AS bir,
       coalesce(w.account_number, '') <> '' AS dbp
FROM contract_services l
JOIN jo_emplyee w ON w.jo_employeeid = l.jo_employeeid AND w.officeid = l.officeid
JOIN (VALUES (1, 4), (2, 1), (3, 0)) AS v(m, status) ON true
CROSS JOIN LATERAL (SELECT make_date(extract(year FROM now())::int, v.m, 1) AS month,
                           v.status) AS m
WHERE l.cdate_from::date <= m.month
  AND l.cdate_to::date >= (m.month + interval '1 month - 1 day')::date
  AND NOT EXISTS (SELECT 1 FROM dtr_payroll p
                  WHERE p.jo_employeeid = l.jo_employeeid AND p.date_pay = m.month)
ORDER BY l.jo_employeeid, m.month, l.contract_servid;

INSERT INTO dtr_payroll (jo_employeeid, date_pay, modes, rate_month, rate_day, gross_pay, absents,
                         tardy_deduc, pag_ibig, sss, medicare, bir_deduct, total_deduc, net_pay,
                         duplicate_id, num_worked, contract_ids, payroll_status,
                         as_1, as_2, as_3, as_4, as_5, as_6, as_7, as_8, as_9, as_10, as_11,
                         as_12, as_13, as_14, as_15, as_16, as_17, as_18, as_19, as_20, as_21,
                         as_22, as_23, as_24, as_25, as_26, as_27, as_28, as_29, as_30, as_31)
SELECT d.jo_employeeid, d.month, 0, d.jo_rate, d.rate_day, d.jo_rate, 0, 0, 100, 0, 0, d.bir,
       100 + d.bir, d.jo_rate - 100 - d.bir, 0, 22, d.contract_ids,
       CASE WHEN d.status = 0 THEN 0 WHEN d.dbp THEN 1 ELSE 2 END,
       k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], k[10], k[11], k[12], k[13], k[14],
       k[15], k[16], k[17], k[18], k[19], k[20], k[21], k[22], k[23], k[24], k[25], k[26], k[27],
       k[28], k[29], k[30], k[31]
FROM demo_pay d
CROSS JOIN LATERAL (
    SELECT array_agg(CASE WHEN day > extract(day FROM d.month + interval '1 month - 1 day') THEN NULL
                          WHEN extract(isodow FROM d.month + (day - 1)) > 5 THEN ''
                          ELSE 'X' END ORDER BY day) AS k
    FROM generate_series(1, 31) AS day
) AS marks
ORDER BY d.month, d.jo_employeeid;

-- Finished: each record holds its own key.
UPDATE dtr_payroll SET duplicate_id = dtr_payrollid WHERE duplicate_id = 0;

-- January's payrolls: one per charge and type, numbered in that order.
CREATE TEMP TABLE demo_payroll ON COMMIT DROP AS
SELECT g.fundingid, g.dbp,
       concat('payroll-', extract(year FROM now())::int, '-',
              row_number() OVER (ORDER BY g.fundingid, g.dbp DESC))::varchar(20) AS number,
       row_number() OVER (ORDER BY g.fundingid, g.dbp DESC) AS n
FROM (SELECT DISTINCT fundingid, dbp FROM demo_pay WHERE status = 4) AS g
WHERE NOT EXISTS (SELECT 1 FROM payroll_listid
                  WHERE extract(year FROM payroll_condate) = extract(year FROM now()));

INSERT INTO payroll_listid (payroll_contrl, payroll_condate, officeid, fundingid, payroll_type,
                            status_pay)
SELECT p.number, make_date(extract(year FROM now())::int, 1, 1), f.officeid, p.fundingid,
       CASE WHEN p.dbp THEN 1 ELSE 0 END, CASE WHEN p.n % 3 = 0 THEN 1 ELSE 0 END
FROM demo_payroll p
JOIN funding_charges f ON f.fundingid = p.fundingid
ORDER BY p.n;

INSERT INTO payroll_listemp (payroll_listids, dtr_payrollid, jo_employeeid)
SELECT l.payroll_listids, r.dtr_payrollid, r.jo_employeeid
FROM demo_pay d
JOIN demo_payroll p ON p.fundingid = d.fundingid AND p.dbp = d.dbp
JOIN payroll_listid l ON l.payroll_contrl = p.number
JOIN dtr_payroll r ON r.jo_employeeid = d.jo_employeeid AND r.date_pay = d.month
WHERE d.status = 4
ORDER BY l.payroll_listids, r.dtr_payrollid;

UPDATE dtr_payroll SET payroll_status = 4
WHERE dtr_payrollid IN (SELECT dtr_payrollid FROM payroll_listemp);

-- January's days of the payrolls' members, consumed by their records.
INSERT INTO dtr_final (jo_employeeid, date_start, dayss, date_startsfinal, date_endfinal,
                       date_start1final, date_end1final, display_sch, work_days, final_workdays,
                       dtr_data)
SELECT r.jo_employeeid, day::date, extract(day FROM day)::int,
       CASE WHEN working THEN day + interval '7 hours 52 minutes' END,
       CASE WHEN working THEN day + interval '12 hours 1 minute' END,
       CASE WHEN working THEN day + interval '12 hours 56 minutes' END,
       CASE WHEN working THEN day + interval '17 hours 4 minutes' END,
       CASE WHEN working THEN '08:00 AM - 05:00 PM' ELSE 'SATURDAY/SUNDAY' END,
       working::int, working::int, r.dtr_payrollid
FROM payroll_listemp m
JOIN dtr_payroll r ON r.dtr_payrollid = m.dtr_payrollid
CROSS JOIN LATERAL generate_series(r.date_pay, r.date_pay + interval '1 month - 1 day',
                                   interval '1 day') AS day
CROSS JOIN LATERAL (SELECT extract(isodow FROM day) <= 5 AS working) AS w
ON CONFLICT (jo_employeeid, date_start) DO NOTHING;

COMMIT;
