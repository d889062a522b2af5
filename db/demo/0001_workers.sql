-- Talvoro demo data: a believable City of Brelos HR office to try the program on.
--
-- Run by the admin tool on a freshly migrated and seeded database, as one
-- transaction. The tool first sets the number of workers to create:
--   SELECT set_config('talvoro.demo_workers', '300', false);
--
-- What it creates (all dated in the current year):
--   * offices: departments of the executive and legislative branches, and
--     divisions, sections and units under some departments;
--   * funding charges of the offices, recommending persons, the holidays
--     of the year, four extra shifts, a small job description library;
--   * the workers, a deployment order per office for each half of the year
--     (January to June, July to December), and contract batches drawn from
--     those deployment lines; a few lines are left without a contract (and
--     some of those without a funding charge) so the contract screens have
--     candidates to show;
--   * the city's employer account at the bank;
--   * names for the signatories and signing heads that are still blank.
-- It creates no user accounts, no time records and no payrolls.
--
-- The content depends only on the number of workers and the current year:
-- random() is seeded and every random value is drawn in a fixed row order.
-- Only creation times (and with them the month in an order number) also
-- depend on the day of the run: they are never later than that moment.

BEGIN;

SET LOCAL max_parallel_workers_per_gather = 0;
SET LOCAL jit = off;   -- compiling these one-off statements costs more than running them
SELECT setseed(0.2026);

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM jo_emplyee) OR EXISTS (SELECT 1 FROM office) THEN
        RAISE EXCEPTION 'demo data needs an empty database';
    END IF;
    IF coalesce(current_setting('talvoro.demo_workers', true), '') !~ '^\s*[0-9]+\s*$' THEN
        RAISE EXCEPTION 'talvoro.demo_workers must be set to the number of workers to create';
    END IF;
END
$$;

-- Year, worker count and the moment of the run.
CREATE TEMP TABLE demo_param ON COMMIT DROP AS
SELECT extract(year FROM now())::int                 AS y,
       trim(current_setting('talvoro.demo_workers'))::int AS n,
       localtimestamp(0)                              AS run_at;


-- ===========================================================================
-- Offices
-- ===========================================================================

-- k orders the offices; weight is the office's share of the workers;
-- branch: E = executive (signed for by the mayor), L = legislative (vice mayor).
CREATE TEMP TABLE demo_office_src ON COMMIT DROP AS
SELECT * FROM (VALUES
 ( 1, 'Office of the City Mayor', 'CMO',
      'Mayor''s Office, 2nd Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2001', 'Rodolfo', 'Santiago', 'Villaflor', 'Jr.',
      'City Mayor', 'Department', '', 'Local Chief Executive', '1011', 8, 'E'),
 ( 2, 'Office of the City Vice Mayor', 'OCVM',
      'Legislative Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2021', 'Arturo', 'Buenaventura', 'Salcedo', '',
      'City Vice Mayor', 'Department', '', 'Presiding Officer, Sangguniang Panlungsod', '1021', 3, 'L'),
 ( 3, 'Sangguniang Panlungsod Secretariat', 'SPS',
      'Legislative Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2025', 'Gemma', 'Lacson', 'Obando', '',
      'Secretary to the Sangguniang Panlungsod', 'Department', '', 'City Government Department Head II', '1031', 3, 'L'),
 ( 4, 'City Human Resource Management Office', 'CHRMO',
      '3rd Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2014', 'Marilou', 'Dizon', 'Abella', '',
      'City Human Resource Management Officer', 'Department', '', 'City Government Department Head II', '1032', 3, 'E'),
 ( 5, 'City Treasurer''s Office', 'CTO',
      'Ground Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2030', 'Teodoro', 'Pascual', 'Magbanua', '',
      'City Treasurer', 'Department', '', 'City Government Department Head II', '1091', 5, 'E'),
 ( 6, 'City Engineering Office', 'CEO',
      'Engineering Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2040', 'Ernesto', 'Lagman', 'Cabrera', '',
      'City Engineer', 'Department', '', 'City Government Department Head II', '8751', 12, 'E'),
 ( 7, 'City Health Office', 'CHO',
      'Burgos Street, Barangay San Roque, Brelos City',
      '(085) 817-2050', 'Leonora', 'Quiambao', 'Sarmiento', '',
      'City Health Officer', 'Department', '', 'City Government Department Head II', '4411', 9, 'E'),
 ( 8, 'City Social Welfare and Development Office', 'CSWDO',
      'Kalayaan Street, Barangay Mabini, Brelos City',
      '(085) 817-2060', 'Evangeline', 'Tolentino', 'Ramos', '',
      'City Social Welfare and Development Officer', 'Department', '', 'City Government Department Head II', '7611', 7, 'E'),
 ( 9, 'City Agriculture Office', 'CAGRO',
      'Agri-Center, National Highway, Barangay Bagumbayan, Brelos City',
      '(085) 817-2070', 'Crisanto', 'Nepomuceno', 'Galang', '',
      'City Agriculturist', 'Department', '', 'City Government Department Head II', '8711', 6, 'E'),
 (10, 'City Environment and Natural Resources Office', 'CENRO',
      'Magsaysay Boulevard, Barangay Malinis, Brelos City',
      '(085) 817-2080', 'Bienvenido', 'Roxas', 'Esguerra', '',
      'City Environment and Natural Resources Officer', 'Department', '', 'City Government Department Head II', '8731', 8, 'E'),
 (11, 'City Budget Office', 'CBO',
      '2nd Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2090', 'Josefina', 'Manalo', 'Tiongson', '',
      'City Budget Officer', 'Department', '', 'City Government Department Head II', '1071', 2, 'E'),
 (12, 'City Accounting Office', 'CACCO',
      '2nd Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2095', 'Remedios', 'Natividad', 'Hilario', '',
      'City Accountant', 'Department', '', 'City Government Department Head II', '1081', 2, 'E'),
 (13, 'General Services Office', 'GSO',
      'GSO Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2100', 'Wilfredo', 'Espiritu', 'Samonte', '',
      'City General Services Officer', 'Department', '', 'City Government Department Head II', '1061', 8, 'E'),
 (14, 'Business Permits and Licensing Division', 'BPLD',
      'Ground Floor, Brelos City Hall, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2005', 'Charmaine', 'Ocampo', 'Vergara', '',
      'Licensing Officer IV', 'Division', 'CMO', 'Chief, Business Permits and Licensing Division', '1011-01', 3, 'E'),
 (15, 'Traffic Management Unit', 'TMU',
      'Public Safety Building, Mabini Street, Poblacion, Brelos City',
      '(085) 817-2008', 'Romeo', 'Baluyot', 'Fajardo', '',
      'Traffic Operations Officer III', 'Unit', 'CMO', 'Head, Traffic Management Unit', '1011-02', 7, 'E'),
 (16, 'Public Market Unit', 'PMU',
      'Brelos City Public Market, Luna Street, Poblacion, Brelos City',
      '(085) 817-2035', 'Perla', 'Yumul', 'Macapagal', '',
      'Market Supervisor III', 'Unit', 'CTO', 'Head, Public Market Unit', '1091-01', 4, 'E'),
 (17, 'Building and Grounds Maintenance Division', 'BGMD',
      'Engineering Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2045', 'Virgilio', 'Corpuz', 'Alcantara', '',
      'Engineer IV', 'Division', 'CEO', 'Chief, Building and Grounds Maintenance Division', '8751-01', 5, 'E'),
 (18, 'Sanitation and Inspection Section', 'SIS',
      'Burgos Street, Barangay San Roque, Brelos City',
      '(085) 817-2055', 'Nestor', 'Ilagan', 'Paredes', '',
      'Sanitation Inspector IV', 'Section', 'CHO', 'Head, Sanitation and Inspection Section', '4411-01', 2, 'E'),
 (19, 'Day Care Services Unit', 'DCSU',
      'Kalayaan Street, Barangay Mabini, Brelos City',
      '(085) 817-2065', 'Cecilia', 'Jacinto', 'Labrador', '',
      'Social Welfare Officer III', 'Unit', 'CSWDO', 'Head, Day Care Services Unit', '7611-01', 3, 'E'),
 (20, 'Solid Waste Management Division', 'SWMD',
      'Materials Recovery Facility, Barangay Dulangan, Brelos City',
      '(085) 817-2085', 'Danilo', 'Gatchalian', 'Umali', '',
      'Environmental Management Specialist III', 'Division', 'CENRO', 'Chief, Solid Waste Management Division', '8731-01', 9, 'E'),
 (21, 'Motor Pool Section', 'MPS',
      'Motor Pool, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2105', 'Efren', 'Tuazon', 'Dumalagan', '',
      'Administrative Officer IV', 'Section', 'GSO', 'Head, Motor Pool Section', '1061-01', 4, 'E'),
 (22, 'Records Management Section', 'RMS',
      'GSO Building, City Hall Compound, Rizal Avenue, Poblacion, Brelos City',
      '(085) 817-2108', 'Rosalinda', 'Sison', 'Abad', '',
      'Records Officer III', 'Section', 'GSO', 'Head, Records Management Section', '1061-02', 2, 'E')
) AS t(k, officename, shortname, office_address, contact_no, head_fname, head_mname, head_lname,
       head_ext, head_postion, office_type, main_office, head_designation, office_code, weight, branch);

INSERT INTO office (officename, shortname, office_address, contact_no, head_fname, head_mname,
                    head_lname, head_ext, head_postion, office_type, main_office,
                    head_designation, office_code)
SELECT officename, shortname, office_address, contact_no, head_fname, head_mname, head_lname,
       head_ext, head_postion, office_type, main_office, head_designation, office_code
FROM demo_office_src
ORDER BY k;

-- The offices with their keys, their department and their slice of the
-- worker range [lo, hi) used to spread the workers by weight.
CREATE TEMP TABLE demo_office ON COMMIT DROP AS
SELECT s.k, o.officeid, s.shortname, s.branch, s.weight,
       coalesce(p.k, s.k) AS dept_k,
       (sum(s.weight) OVER (ORDER BY s.k) - s.weight)::float8 / sum(s.weight) OVER () AS lo,
       sum(s.weight) OVER (ORDER BY s.k)::float8 / sum(s.weight) OVER ()              AS hi
FROM demo_office_src s
JOIN office o ON o.shortname = s.shortname
LEFT JOIN demo_office_src p ON p.shortname = s.main_office;


-- ===========================================================================
-- Funding charges
-- ===========================================================================

-- main = the office's usual charge (general fund; for a division or unit its own fund).
CREATE TEMP TABLE demo_charge_src ON COMMIT DROP AS
SELECT * FROM (VALUES
 ( 1, 'General Fund - Office of the City Mayor',                         'CMO',   '1-01-101', true),
 ( 2, 'LDRRM Fund - Office of the City Mayor',                           'CMO',   '1-06-101', false),
 ( 3, 'General Fund - Office of the City Vice Mayor',                    'OCVM',  '1-01-102', true),
 ( 4, 'General Fund - Sangguniang Panlungsod Secretariat',               'SPS',   '1-01-103', true),
 ( 5, 'General Fund - City Human Resource Management Office',            'CHRMO', '1-01-104', true),
 ( 6, 'General Fund - City Treasurer''s Office',                         'CTO',   '1-01-105', true),
 ( 7, 'Economic Enterprise Fund - Public Market',                        'PMU',   '1-05-105', true),
 ( 8, 'General Fund - City Engineering Office',                          'CEO',   '1-01-106', true),
 ( 9, '20% Development Fund - City Engineering Office',                  'CEO',   '1-07-106', false),
 (10, 'General Fund - City Health Office',                               'CHO',   '1-01-107', true),
 (11, 'Trust Fund - City Health Office',                                 'CHO',   '4-01-107', false),
 (12, 'General Fund - City Social Welfare and Development Office',       'CSWDO', '1-01-108', true),
 (13, 'GAD Fund - City Social Welfare and Development Office',           'CSWDO', '1-08-108', false),
 (14, 'General Fund - City Agriculture Office',                          'CAGRO', '1-01-109', true),
 (15, 'General Fund - City Environment and Natural Resources Office',    'CENRO', '1-01-110', true),
 (16, '20% Development Fund - Solid Waste Management',                   'SWMD',  '1-07-110', true),
 (17, 'General Fund - City Budget Office',                               'CBO',   '1-01-111', true),
 (18, 'General Fund - City Accounting Office',                           'CACCO', '1-01-112', true),
 (19, 'General Fund - General Services Office',                          'GSO',   '1-01-113', true)
) AS t(c, description, shortname, charge_code, main);

-- Signing office of a charge: the mayor's for the executive branch, the vice
-- mayor's for the legislative branch (left NULL if the seed lacks the code).
INSERT INTO funding_charges (description, officeid, charge_code, office_of)
SELECT c.description, o.officeid, c.charge_code,
       (SELECT oc.office_of FROM office_charge oc
        WHERE oc.office_of = CASE o.branch WHEN 'L' THEN 2 ELSE 1 END)
FROM demo_charge_src c
JOIN demo_office o ON o.shortname = c.shortname
ORDER BY c.c;

-- Charges an office's workers are put on: the office's own charges, and for a
-- division, section or unit also those of its department. Weights: own usual
-- charge 6, department's general fund 3, any other charge 1. [lo, hi) is the
-- charge's slice of [0, 1) within the office.
CREATE TEMP TABLE demo_office_charge ON COMMIT DROP AS
WITH pairs AS (
    SELECT o.k, o.officeid, c.c, f.fundingid,
           CASE WHEN co.k = o.k AND c.main AND o.dept_k <> o.k THEN 6
                WHEN c.main THEN 3
                ELSE 1 END AS w
    FROM demo_office o
    JOIN demo_office co ON co.k = o.k OR co.k = o.dept_k
    JOIN demo_charge_src c ON c.shortname = co.shortname
    JOIN funding_charges f ON f.description = c.description
)
SELECT k, officeid, c, fundingid,
       (sum(w) OVER (PARTITION BY k ORDER BY c) - w)::float8 / sum(w) OVER (PARTITION BY k) AS lo,
       sum(w) OVER (PARTITION BY k ORDER BY c)::float8 / sum(w) OVER (PARTITION BY k)       AS hi
FROM pairs;


-- ===========================================================================
-- Recommending persons: the vice mayor, councilors, and department heads
-- ===========================================================================

CREATE TEMP TABLE demo_recom_src ON COMMIT DROP AS
SELECT * FROM (VALUES
 ( 1, 'Rodolfo',   'Santiago',     'Villaflor',   'Jr.', 'City Mayor'),
 ( 2, 'Arturo',    'Buenaventura', 'Salcedo',     '',    'City Vice Mayor'),
 ( 3, 'Lorenzo',   'Agustin',      'Dela Peña',   '',    'City Councilor'),
 ( 4, 'Maricel',   'Evangelista',  'Ibañez',      '',    'City Councilor'),
 ( 5, 'Gregorio',  'Pangilinan',   'Santos',      'III', 'City Councilor'),
 ( 6, 'Angelica',  'Mercado',      'Muñoz',       '',    'City Councilor'),
 ( 7, 'Emmanuel',  'Javier',       'Panganiban',  '',    'City Councilor'),
 ( 8, 'Rosario',   'Domingo',      'Peñaflor',    '',    'City Councilor'),
 ( 9, 'Dante',     'Hernandez',    'Macaraeg',    '',    'City Councilor'),
 (10, 'Luzviminda','Estrada',      'Villareal',   '',    'City Councilor'),
 (11, 'Ronaldo',   'Castro',       'Quiñones',    '',    'Ex-Officio Member, ABC President'),
 (12, 'Marilou',   'Dizon',        'Abella',      '',    'City Human Resource Management Officer'),
 (13, 'Ernesto',   'Lagman',       'Cabrera',     '',    'City Engineer'),
 (14, 'Leonora',   'Quiambao',     'Sarmiento',   '',    'City Health Officer'),
 (15, 'Bienvenido','Roxas',        'Esguerra',    '',    'City Environment and Natural Resources Officer'),
 (16, 'Wilfredo',  'Espiritu',     'Samonte',     '',    'City General Services Officer')
) AS t(r, emp_fname, emp_mname, emp_lname, emp_ext, emp_position);

INSERT INTO emp_recommendation (emp_fname, emp_mname, emp_lname, emp_ext, emp_position)
SELECT emp_fname, emp_mname, emp_lname, emp_ext, emp_position
FROM demo_recom_src
ORDER BY r;

CREATE TEMP TABLE demo_recom ON COMMIT DROP AS
SELECT s.r, e.emp_recomid
FROM demo_recom_src s
JOIN emp_recommendation e
  ON e.emp_fname = s.emp_fname AND e.emp_lname = s.emp_lname AND e.emp_position = s.emp_position;


-- ===========================================================================
-- Signatories and signing heads still left blank by the installation
-- ===========================================================================

-- Printed name of an office head, e.g. "Marilou D. Abella".
CREATE TEMP TABLE demo_head ON COMMIT DROP AS
SELECT shortname,
       concat(head_fname, ' ', left(head_mname, 1), '. ', head_lname,
              CASE WHEN head_ext <> '' THEN ' ' || head_ext ELSE '' END) AS fullname,
       head_postion, head_designation
FROM office;

UPDATE signatories s
SET fullname     = v.fullname,
    positions    = CASE WHEN coalesce(s.positions, '') = '' THEN v.positions ELSE s.positions END,
    designations = CASE WHEN coalesce(s.designations, '') = '' THEN v.designations ELSE s.designations END
FROM (
    SELECT x.sid, coalesce(h.fullname, x.fullname) AS fullname,
           coalesce(h.head_postion, x.positions) AS positions,
           coalesce(h.head_designation, x.designations) AS designations
    FROM (VALUES
        (1, NULL,    'Rowena C. Castillo', 'Human Resource Management Officer III', 'Records and Personnel Section, CHRMO'),
        (2, 'CHRMO', NULL, NULL, NULL),
        (3, NULL,    'Kristine M. Soriano', 'Human Resource Management Officer II', 'Job Order Section, CHRMO'),
        (4, 'CBO',   NULL, NULL, NULL),
        (5, 'CACCO', NULL, NULL, NULL),
        (6, 'CBO',   NULL, NULL, NULL),
        (7, 'CTO',   NULL, NULL, NULL),
        (8, 'CACCO', NULL, NULL, NULL),
        (9, 'CMO',   NULL, NULL, NULL)
    ) AS x(sid, shortname, fullname, positions, designations)
    LEFT JOIN demo_head h ON h.shortname = x.shortname
) v
WHERE s.signatoriesid = v.sid
  AND coalesce(s.fullname, '') = '';

UPDATE office_charge oc
SET fullname = h.fullname
FROM demo_head h
WHERE h.shortname = CASE oc.office_of WHEN 1 THEN 'CMO' WHEN 2 THEN 'OCVM' END
  AND coalesce(oc.fullname, '') = '';


-- ===========================================================================
-- Holidays of the current year (1 = regular, 0 = special)
-- ===========================================================================

-- Easter Sunday by the anonymous Gregorian algorithm.
CREATE TEMP TABLE demo_easter ON COMMIT DROP AS
WITH a AS (
    SELECT y, y % 19 AS a, y / 100 AS b, y % 100 AS c FROM demo_param
), b AS (
    SELECT y, a, b, c, b / 4 AS d, b % 4 AS e, (b + 8) / 25 AS f, c / 4 AS i, c % 4 AS kk FROM a
), h AS (
    SELECT y, a, e, i, kk, (19 * a + b - d - (b - f + 1) / 3 + 15) % 30 AS h FROM b
), l AS (
    SELECT y, a, h, (32 + 2 * e + 2 * i - h - kk) % 7 AS l FROM h
), m AS (
    SELECT y, h, l, (a + 11 * h + 22 * l) / 451 AS m FROM l
)
SELECT make_date(y, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1) AS easter
FROM m;

-- One row per date: when a movable holiday falls on a fixed one (Maundy
-- Thursday on 9 April, say) the two names share the row.
INSERT INTO holidays_list (descriptions, holiday_date, holiday_status)
WITH d AS (
    SELECT p.y, e.easter,
           -- last Monday of August
           (make_date(p.y, 8, 31) - ((extract(isodow FROM make_date(p.y, 8, 31))::int - 1))) AS heroes
    FROM demo_param p, demo_easter e
), h(ord, descriptions, hdate, status) AS (
    SELECT  1, 'New Year''s Day',                        make_date(y, 1, 1),   1 FROM d UNION ALL
    SELECT  2, 'EDSA People Power Revolution Anniversary', make_date(y, 2, 25), 0 FROM d UNION ALL
    SELECT  3, 'Maundy Thursday',                        easter - 3,           1 FROM d UNION ALL
    SELECT  4, 'Good Friday',                            easter - 2,           1 FROM d UNION ALL
    SELECT  5, 'Black Saturday',                         easter - 1,           0 FROM d UNION ALL
    SELECT  6, 'Araw ng Kagitingan',                     make_date(y, 4, 9),   1 FROM d UNION ALL
    SELECT  7, 'Labor Day',                              make_date(y, 5, 1),   1 FROM d UNION ALL
    SELECT  8, 'Independence Day',                       make_date(y, 6, 12),  1 FROM d UNION ALL
    SELECT  9, 'Ninoy Aquino Day',                       make_date(y, 8, 21),  0 FROM d UNION ALL
    SELECT 10, 'National Heroes Day',                    heroes,               1 FROM d UNION ALL
    SELECT 11, 'All Saints'' Day',                       make_date(y, 11, 1),  0 FROM d UNION ALL
    SELECT 12, 'Bonifacio Day',                          make_date(y, 11, 30), 1 FROM d UNION ALL
    SELECT 13, 'Feast of the Immaculate Conception',     make_date(y, 12, 8),  0 FROM d UNION ALL
    SELECT 14, 'Christmas Eve',                          make_date(y, 12, 24), 0 FROM d UNION ALL
    SELECT 15, 'Christmas Day',                          make_date(y, 12, 25), 1 FROM d UNION ALL
    SELECT 16, 'Rizal Day',                              make_date(y, 12, 30), 1 FROM d UNION ALL
    SELECT 17, 'New Year''s Eve',                        make_date(y, 12, 31), 0 FROM d
)
SELECT left(string_agg(descriptions, ' / ' ORDER BY ord), 50), hdate::timestamp, max(status)
FROM h
GROUP BY hdate
ORDER BY hdate;


-- ===========================================================================
-- Extra shifts (user-defined, status 0); only the time of day counts
-- ===========================================================================

INSERT INTO duty_schedule (start_at, end_at, status_sche)
SELECT v.start_at, v.end_at, 0
FROM (VALUES
    (1, timestamp '2000-01-01 07:00', timestamp '2000-01-01 16:00'),
    (2, timestamp '2000-01-01 06:00', timestamp '2000-01-01 14:00'),
    (3, timestamp '2000-01-01 14:00', timestamp '2000-01-01 22:00'),
    (4, timestamp '2000-01-01 22:00', timestamp '2000-01-01 06:00')   -- ends the next morning
) AS v(ord, start_at, end_at)
WHERE NOT EXISTS (SELECT 1 FROM duty_schedule d
                  WHERE d.start_at::time = v.start_at::time AND d.end_at::time = v.end_at::time)
ORDER BY v.ord;


-- ===========================================================================
-- Job description library
-- ===========================================================================

CREATE TEMP TABLE demo_jobdesc_src ON COMMIT DROP AS
SELECT * FROM (VALUES
 ( 1, 'Performs clerical and administrative support work such as encoding, filing, photocopying and keeping of office records.'),
 ( 2, 'Assists in the cleaning, maintenance and upkeep of government buildings, offices and grounds.'),
 ( 3, 'Performs street sweeping, garbage collection, segregation and other solid waste management activities in the assigned area.'),
 ( 4, 'Assists in road, drainage and building repair and construction works under the supervision of the engineer in charge.'),
 ( 5, 'Drives and maintains the government vehicle assigned by the office and keeps its trip tickets in order.'),
 ( 6, 'Assists in traffic direction and control at assigned intersections, schools and public places.'),
 ( 7, 'Assists health personnel in the delivery of basic health services, immunization and community health programs.'),
 ( 8, 'Assists in the implementation of social welfare programs, day care services and relief operations.'),
 ( 9, 'Assists farmers and fisherfolk in the delivery of agricultural extension services and the distribution of farm inputs.'),
 (10, 'Assists in the collection of market fees, rentals and other local revenues.'),
 (11, 'Assists in the preparation of legislative records, minutes of sessions and committee hearings.'),
 (12, 'Performs other related tasks as may be assigned by the head of office.')
) AS t(j, descrip_content);

INSERT INTO job_description (descrip_content)
SELECT descrip_content FROM demo_jobdesc_src ORDER BY j;

-- The office-specific description of each office (the general one, 12, is added to every batch).
CREATE TEMP TABLE demo_office_jobdesc ON COMMIT DROP AS
SELECT o.officeid, jd.job_descripid
FROM (VALUES
    ('CMO', 1), ('OCVM', 11), ('SPS', 11), ('CHRMO', 1), ('CTO', 10), ('CEO', 4), ('CHO', 7),
    ('CSWDO', 8), ('CAGRO', 9), ('CENRO', 3), ('CBO', 1), ('CACCO', 1), ('GSO', 2), ('BPLD', 1),
    ('TMU', 6), ('PMU', 10), ('BGMD', 2), ('SIS', 7), ('DCSU', 8), ('SWMD', 3), ('MPS', 5), ('RMS', 1)
) AS v(shortname, j)
JOIN demo_office o ON o.shortname = v.shortname
JOIN demo_jobdesc_src s ON s.j = v.j
JOIN job_description jd ON jd.descrip_content = s.descrip_content;


-- ===========================================================================
-- Workers
-- ===========================================================================

CREATE TEMP TABLE demo_lists ON COMMIT DROP AS
SELECT
 ARRAY['Jose','Juan','Antonio','Roberto','Ricardo','Eduardo','Rodrigo','Ramon','Fernando',
       'Danilo','Rolando','Ernesto','Romeo','Reynaldo','Rogelio','Alfredo','Arnel','Jerome',
       'Mark Anthony','John Paul','Christian','Joshua','Jericho','Jayson','Michael','Angelo',
       'Carlo','Paolo','Rommel','Nestor','Manuel','Efren','Wilfredo','Virgilio','Renato',
       'Marlon','Ariel','Dennis','Jonathan','Noel','Edgar','Elmer','Jefferson','Kenneth',
       'Kevin','Ronaldo','Niño','Santiago','Benjamin','Lorenzo','Gregorio','Emmanuel',
       'Raymond','Rey','Dante','Joel','Allan','Melchor','Teodoro','Crisanto','Ireneo',
       'Jhon Rey','Ronnie','Vicente','Jun','Patrick','Cesar','Alvin','Nonito','Rodel']
   AS male,
 ARRAY['Maria','Ma. Cristina','Ana','Rosario','Teresita','Josefina','Lourdes','Erlinda',
       'Corazon','Imelda','Gloria','Marites','Maricel','Mary Grace','Jennifer','Rowena',
       'Lorna','Marilou','Analyn','Rhea','Kristine','Angelica','Princess','Jasmine','Nicole',
       'Camille','Janelle','Mae','Divina','Evangeline','Rosalinda','Leonora','Cecilia',
       'Milagros','Remedios','Nenita','Perla','Luzviminda','Susana','Editha','Herminia',
       'Charmaine','Joy','Rachelle','Sheila','Mylene','Gemma','Liezl','Aileen','Irene',
       'Carmela','Patricia','Catherine','Cherry Ann','Lovely','April','Mariel','Rose Ann',
       'Lea','Shirley','Norma','Peñafrancia','Nena','Concepcion','Dolores','Niña','Zenaida']
   AS female,
 ARRAY['Dela Cruz','Santos','Reyes','Garcia','Mendoza','Torres','Ramos','Flores','Gonzales',
       'Bautista','Villanueva','Aquino','Castillo','Rivera','Cruz','Fernandez','Lopez','Perez',
       'Navarro','Domingo','Mercado','Aguilar','Pascual','Valdez','Gutierrez','Santiago',
       'Salazar','Francisco','Marquez','Soriano','Castro','Manalo','Dizon','Tolentino','Cortez',
       'Rosales','Lim','Tan','Sy','Villareal','Dimaculangan','Macaraeg','Pangilinan',
       'Magbanua','Sarmiento','Esguerra','Padilla','Alcantara','Agustin','Panganiban','Lacson',
       'Ocampo','Buenaventura','Evangelista','Abad','Pineda','Samonte','Jimenez','Del Rosario',
       'De Leon','De Guzman','Dela Peña','Delos Santos','San Jose','Peñaflor','Ibañez','Muñoz',
       'Nuñez','Cañete','Zuñiga','Patiño','Quiambao','Sison','Tuazon','Galang','Manalastas',
       'Yap','Ong','Lagman','Bernardo','Corpuz','Estrada','Gatchalian','Hernandez','Ignacio',
       'Javier','Lazaro','Miranda','Natividad','Obando','Quiñones','Roxas','Sanchez',
       'Tiongson','Umali','Vergara','Yumul','Zamora','Abella','Baluyot','Cabrera','Dumalagan',
       'Espiritu','Fajardo','Gallardo','Hilario','Ilagan','Jacinto','Labrador','Macapagal',
       'Nepomuceno','Ordoñez','Paredes','Salcedo','Villaflor','Bañez','Magno','Tabora']
   AS surname,
 ARRAY['Poblacion','San Roque','San Jose','Santa Cruz','Bagong Silang','Mabini','Rizal',
       'Maligaya','San Isidro','Santo Niño','Lourdes','Magsaysay','Bonifacio','Malinis',
       'Tabuc','Dulangan','Sampaguita','Santa Rita','Bagumbayan','Kalayaan','Peñafrancia',
       'San Antonio','Burgos','Mabolo','Camansi']
   AS barangay,
 ARRAY['Brelos City, Vandelor','Brelos City, Vandelor','Brelos City, Vandelor',
       'Brelos City, Vandelor','Brelos City, Vandelor','Brelos City, Vandelor',
       'San Isidro, Vandelor','Santa Lucia, Vandelor','Dalican, Vandelor','Manila',
       'Quezon City','Cebu City','Davao City','Iloilo City','Tacloban City',
       'Cagayan de Oro City','Naga City']
   AS birthplace,
 ARRAY['917','918','919','920','921','927','928','929','935','936','945','946','955','956',
       '961','966','977','995','998','999']
   AS mobile,
 ARRAY['BS Information Technology','BS Civil Engineering','BS Accountancy','BS Nursing',
       'BS Agriculture','BS Social Work','BS Criminology','BS Business Administration',
       'Bachelor of Elementary Education','BS Environmental Science','BS Computer Science',
       'AB Political Science','BS Office Administration','BS Electrical Engineering']
   AS college_course,
 ARRAY['Automotive Servicing NC II','Electrical Installation and Maintenance NC II',
       'Computer Systems Servicing NC II','Housekeeping NC II','Caregiving NC II',
       'Shielded Metal Arc Welding NC II','Carpentry NC II','Masonry NC II',
       'Driving NC II','Bookkeeping NC III']
   AS voc_course,
 ARRAY['Driving (professional license)','Carpentry','Masonry','Plumbing','Electrical wiring',
       'Computer literate (MS Office)','Data encoding','Welding','Cooking','Landscaping',
       'Bookkeeping','Heavy equipment operation','First aid','Customer service',
       'Tailoring','Painting','Typing','Graphic design']
   AS skill;

-- Random draws, one row per worker, drawn in worker order.
CREATE TEMP TABLE demo_rand ON COMMIT DROP AS
SELECT g AS n,
       random() AS r_gender, random() AS r_fname, random() AS r_mname, random() AS r_mname_empty,
       random() AS r_lname, random() AS r_ext, random() AS r_birth, random() AS r_civil,
       random() AS r_place, random() AS r_addr, random() AS r_addr2, random() AS r_educ,
       random() AS r_course, random() AS r_religion, random() AS r_skill1, random() AS r_skill2,
       random() AS r_office, random() AS r_actual, random() AS r_recom, random() AS r_tin,
       random() AS r_bir, random() AS r_acct, random() AS r_acct9, random() AS r_card,
       random() AS r_cardexp, random() AS r_sss, random() AS r_ctc, random() AS r_bio,
       random() AS r_hire, random() AS r_mobile, random() AS r_dep1, random() AS r_dep2,
       random() AS r_rate, random() AS r_raise, random() AS r_fund1, random() AS r_fund2,
       random() AS r_pend1, random() AS r_pend2, random() AS r_digits
FROM generate_series(1, (SELECT n FROM demo_param)) AS g
ORDER BY g;

CREATE TEMP TABLE demo_worker ON COMMIT DROP AS
WITH base AS (
    SELECT r.*, p.y, l.*,
           CASE WHEN r.r_gender < 0.52 THEN 'Male' ELSE 'Female' END AS gender,
           (date '1965-01-01' + floor(r.r_birth * (date '2004-12-31' - date '1965-01-01' + 1))::int) AS bdate,
           CASE WHEN r.r_office < 0.04 THEN NULL
                ELSE (r.r_office - 0.04) / 0.96 END AS office_pos,
           CASE WHEN r.r_educ < 0.08 THEN 'Elementary'
                WHEN r.r_educ < 0.48 THEN 'High School'
                WHEN r.r_educ < 0.63 THEN 'Vocational'
                WHEN r.r_educ < 0.90 THEN 'College'
                ELSE 'Undergraduate' END AS educ
    FROM demo_rand r, demo_param p, demo_lists l
), named AS (
    SELECT b.*,
           CASE WHEN gender = 'Male' THEN male[1 + floor(r_fname * cardinality(male))::int]
                ELSE female[1 + floor(r_fname * cardinality(female))::int] END AS fname,
           surname[1 + floor(r_lname * cardinality(surname))::int] AS lname,
           1 + floor(r_mname * cardinality(surname))::int AS m_idx
    FROM base b
)
SELECT n, y, gender, fname, lname,
       CASE WHEN r_mname_empty < 0.06 THEN ''
            WHEN surname[m_idx] = lname THEN surname[m_idx % cardinality(surname) + 1]
            ELSE surname[m_idx] END::varchar(50) AS mname,
       CASE WHEN gender = 'Male' AND r_ext < 0.06 THEN 'Jr.'
            WHEN gender = 'Male' AND r_ext < 0.08 THEN 'Sr.'
            WHEN gender = 'Male' AND r_ext < 0.10 THEN 'III'
            ELSE '' END AS ext,
       bdate,
       CASE WHEN bdate >= date '1997-01-01' THEN
                CASE WHEN r_civil < 0.84 THEN 'Single' ELSE 'Married' END
            WHEN bdate >= date '1985-01-01' THEN
                CASE WHEN r_civil < 0.38 THEN 'Single' WHEN r_civil < 0.97 THEN 'Married' ELSE 'Widowed' END
            ELSE
                CASE WHEN r_civil < 0.12 THEN 'Single' WHEN r_civil < 0.88 THEN 'Married' ELSE 'Widowed' END
       END AS civil_status,
       birthplace[1 + floor(r_place * cardinality(birthplace))::int] AS bithplace,
       '0' || mobile[1 + floor(r_mobile * cardinality(mobile))::int]
           || lpad(floor(r_digits * 10000000)::int::text, 7, '0') AS contact_no,
       educ,
       CASE educ WHEN 'College'       THEN college_course[1 + floor(r_course * cardinality(college_course))::int]
                 WHEN 'Undergraduate' THEN college_course[1 + floor(r_course * cardinality(college_course))::int]
                 WHEN 'Vocational'    THEN voc_course[1 + floor(r_course * cardinality(voc_course))::int]
                 ELSE '' END AS course,
       -- nine in ten live in the city, the rest in neighbouring towns
       CASE WHEN r_addr2 < 0.90 THEN
                CASE WHEN r_addr < 0.25
                     THEN 'Blk ' || (1 + floor(r_addr2 * 400)::int % 24) || ' Lot ' || (1 + floor(r_digits * 40)::int)
                          || ', Barangay ' || barangay[1 + floor(r_addr * 4 * cardinality(barangay))::int]
                     ELSE 'Purok ' || (1 + floor(r_addr * 4000)::int % 7)
                          || ', Barangay ' || barangay[1 + floor(((r_addr - 0.25) / 0.75) * cardinality(barangay))::int]
                END || ', Brelos City, Vandelor'
            WHEN r_addr2 < 0.95 THEN 'Purok ' || (1 + floor(r_addr * 5)::int) || ', Barangay Poblacion, San Isidro, Vandelor'
            ELSE 'Sitio Malipayon, Barangay Bagong Silang, Santa Lucia, Vandelor' END AS address,
       CASE WHEN r_addr2 < 0.90 THEN '6130' WHEN r_addr2 < 0.95 THEN '6131' ELSE '6134' END AS zip_code,
       CASE WHEN r_religion < 0.78 THEN 'Roman Catholic'
            WHEN r_religion < 0.84 THEN 'Iglesia ni Cristo'
            WHEN r_religion < 0.89 THEN 'Born Again Christian'
            WHEN r_religion < 0.92 THEN 'Seventh-day Adventist'
            WHEN r_religion < 0.95 THEN 'Islam'
            WHEN r_religion < 0.97 THEN 'Aglipayan'
            WHEN r_religion < 0.99 THEN 'Baptist'
            ELSE 'Jehovah''s Witnesses' END AS religion,
       skill[1 + floor(r_skill1 * cardinality(skill))::int] AS specskills,
       CASE WHEN r_skill2 < 0.35 THEN ''
            ELSE skill[1 + floor(r_skill2 * cardinality(skill))::int] END AS skills,
       office_pos,
       r_actual, r_recom, r_tin, r_bir, r_acct, r_acct9, r_card, r_cardexp, r_sss, r_ctc,
       r_bio, r_hire, r_dep1, r_dep2, r_rate, r_raise, r_fund1, r_fund2, r_pend1, r_pend2,
       r_digits
FROM named;

-- No two workers may share first, middle and last name and extension (the
-- worker form refuses such a pair): give a later namesake another middle name.
DO $$
DECLARE
    pass int := 0;
    changed int;
BEGIN
    LOOP
        pass := pass + 1;
        UPDATE demo_worker w
        SET mname = l.surname[1 + ((w.n * 31 + pass * 17) % cardinality(l.surname))]
        FROM (SELECT n, row_number() OVER (PARTITION BY fname, mname, lname, ext ORDER BY n) AS dup
              FROM demo_worker) d, demo_lists l
        WHERE d.n = w.n AND d.dup > 1;
        GET DIAGNOSTICS changed = ROW_COUNT;
        EXIT WHEN changed = 0 OR pass >= 50;
    END LOOP;
END
$$;

-- Office, actual office, recommender, ID numbers and the rest.
CREATE TEMP TABLE demo_worker2 ON COMMIT DROP AS
WITH w AS (
    SELECT w.*, o.k AS office_k, o.officeid,
           -- the year of first hire gives the ID number its year
           CASE WHEN w.r_dep1 < 0.06 AND w.r_dep2 < 0.60 THEN w.y          -- hired this July
                ELSE least(w.y, greatest(w.y - floor(w.r_hire * 11)::int,
                                         extract(year FROM w.bdate)::int + 18)) END AS hire_year
    FROM demo_worker w
    LEFT JOIN demo_office o ON w.office_pos >= o.lo AND w.office_pos < o.hi
)
SELECT w.*,
       ('JO-' || hire_year || '-'
        || lpad((row_number() OVER (PARTITION BY hire_year ORDER BY n))::text,
                greatest(5, length((SELECT n FROM demo_param)::text)), '0'))::varchar(50) AS jo_employee_id,
       -- about one in eight office workers is enrolled on a time clock
       CASE WHEN officeid IS NOT NULL AND r_bio < 0.12
            THEN row_number() OVER (PARTITION BY (officeid IS NOT NULL AND r_bio < 0.12) ORDER BY n)
            ELSE 0 END AS bio,
       CASE WHEN officeid IS NOT NULL AND r_actual < 0.05 THEN
            (SELECT o2.officeid FROM demo_office o2
             WHERE o2.k = (office_k + floor(r_actual / 0.05 * ((SELECT count(*) FROM demo_office) - 1))::int)
                          % (SELECT count(*) FROM demo_office) + 1)
       END AS actual_officeid,
       -- recommenders: the mayor twice as often as anyone else
       (SELECT emp_recomid FROM demo_recom
        WHERE r = CASE WHEN floor(r_recom * 17)::int + 1 > 16 THEN 1
                       ELSE floor(r_recom * 17)::int + 1 END) AS emp_recomid,
       -- TIN: nine digits unique per worker (n -> n * a mod p is one-to-one) and branch 000
       CASE WHEN r_tin < 0.93 THEN
            regexp_replace(lpad(((n::bigint * 387420489 + 12345) % 999999937)::text, 9, '0'),
                           '^(\d{3})(\d{3})(\d{3})$', '\1-\2-\3') || '-000'
            ELSE '' END AS tin_no,
       CASE WHEN r_bir < 0.20 THEN y ELSE 0 END AS reg_bir,
       -- bank account as typed: ten digits, unique per worker
       CASE WHEN r_acct < 0.67 THEN
            (CASE WHEN r_acct9 < 0.35 THEN '9' ELSE (1 + floor(r_acct9 * 8)::int)::text END)
            || lpad((100 + floor(r_digits * 900)::int)::text, 3, '0')
            || lpad(((n::bigint * 738197) % 999983)::text, 6, '0')
       END AS account_typed
FROM w;

INSERT INTO jo_emplyee (jo_employee_id, jo_employee_bio, officeid, actual_officeid,
                        employee_fname, employee_mname, employee_lname, employee_ext,
                        civil_status, gender, birthdate, bithplace, contact_no, educ_attainment,
                        citizenshp, address, zip_code, religion, tin_no, ctc_no, ctc_place, ctc_date,
                        emp_recomid, emp_course, emp_specskills, emp_skills, emp_image,
                        account_number, card_number, card_expire, sss_num, reg_bir)
SELECT jo_employee_id, bio, coalesce(officeid, 0), actual_officeid,
       fname, mname, lname, ext,
       civil_status, gender, bdate::timestamp, bithplace, contact_no, educ,
       'Filipino', address, zip_code, religion, tin_no,
       -- community tax certificate of this year (of last year for a few)
       CASE WHEN r_ctc < 0.70 THEN (10000000 + (n::bigint * 53781811 + 4201) % 89999999)::text ELSE '' END,
       CASE WHEN r_ctc < 0.70 THEN 'Brelos City' ELSE '' END,
       CASE WHEN r_ctc < 0.70 THEN
            (SELECT CASE WHEN d > p.run_at::date THEN d - interval '1 year' ELSE d END
             FROM (SELECT make_date(y - CASE WHEN r_ctc < 0.08 THEN 1 ELSE 0 END, 1, 3)
                          + floor(r_ctc / 0.70 * 75)::int AS d) AS c, demo_param p)::timestamp
       END,
       emp_recomid, course, specskills, skills, NULL,
       -- an account number beginning with 9 is stored reordered:
       -- digits 4 to 9, then 1 to 3, then the tenth
       CASE WHEN account_typed IS NULL THEN ''
            WHEN left(account_typed, 1) = '9'
            THEN concat(substring(account_typed FROM 4 FOR 6), left(account_typed, 3), right(account_typed, 1))
            ELSE account_typed END,
       CASE WHEN r_card < 0.45 THEN '12' || lpad(((n::bigint * 6180339887 + 77) % 9999999967)::text, 10, '0') ELSE '' END,
       CASE WHEN r_card < 0.45 AND account_typed IS NOT NULL THEN
            (make_date(y + 1 + floor(r_cardexp * 4)::int, 1 + floor(r_cardexp * 48)::int % 12, 1)
             + interval '1 month' - interval '1 day')
       END,
       CASE WHEN r_sss < 0.62 THEN
            lpad((1 + floor(r_sss * 55)::int % 34)::text, 2, '0') || '-'
            || lpad(((n::bigint * 7368787 + 901) % 9999991)::text, 7, '0') || '-'
            || (floor(r_digits * 97)::int % 10)::text
            ELSE '' END,
       reg_bir
FROM demo_worker2
ORDER BY n;

CREATE TEMP TABLE demo_emp ON COMMIT DROP AS
SELECT w.n, e.jo_employeeid, w.officeid, w.office_k, w.fname, w.lname, w.educ,
       w.r_dep1, w.r_dep2, w.r_rate, w.r_raise, w.r_fund1, w.r_fund2, w.r_pend1, w.r_pend2
FROM demo_worker2 w
JOIN jo_emplyee e ON e.jo_employee_id = w.jo_employee_id;


-- ===========================================================================
-- Deployment orders: one per office for each half of the year
-- ===========================================================================

-- Deployment lines to create: half 1 = January to June, half 2 = July to
-- December. Most workers of an office are deployed in both halves; a few
-- only in one. Monthly rate from 9,000 to 18,000 in steps of 500 by
-- schooling; some get 500 more in the second half.
CREATE TEMP TABLE demo_line ON COMMIT DROP AS
WITH lines AS (
    SELECT e.*, h.half,
           CASE h.half WHEN 1 THEN e.r_fund1 ELSE e.r_fund2 END AS r_fund,
           CASE h.half WHEN 1 THEN e.r_pend1 ELSE e.r_pend2 END AS r_pend
    FROM demo_emp e
    CROSS JOIN (VALUES (1), (2)) AS h(half)
    WHERE e.officeid IS NOT NULL
      AND CASE h.half
              WHEN 1 THEN e.r_dep1 >= 0.06
              ELSE (e.r_dep1 >= 0.06 AND e.r_dep2 >= 0.05) OR (e.r_dep1 < 0.06 AND e.r_dep2 < 0.60)
          END
), rated AS (
    SELECT l.*,
           CASE l.educ WHEN 'College'       THEN 12000 + 500 * floor(l.r_rate * 13)::int
                       WHEN 'Undergraduate' THEN 10000 + 500 * floor(l.r_rate * 10)::int
                       WHEN 'Vocational'    THEN 10000 + 500 * floor(l.r_rate * 9)::int
                       ELSE                      9000  + 500 * floor(l.r_rate * 7)::int END AS base_rate
    FROM lines l
)
SELECT r.n, r.jo_employeeid, r.officeid, r.office_k, r.fname, r.lname, r.half,
       make_date(p.y, CASE r.half WHEN 1 THEN 1 ELSE 7 END, 1)::timestamp AS date_from,
       CASE r.half WHEN 1 THEN make_date(p.y, 6, 30) ELSE make_date(p.y, 12, 31) END::timestamp AS date_to,
       (CASE WHEN r.half = 2 AND r.r_raise < 0.15 THEN least(r.base_rate + 500, 18000)
             ELSE r.base_rate END)::float8 AS jo_rate,
       -- about 3 in 100 lines are still waiting for their contract; half of
       -- those have no funding charge yet either
       (r.r_pend < 0.03) AS pending,
       CASE WHEN r.r_pend < 0.015 THEN NULL ELSE c.fundingid END AS fundingid,
       c.c AS charge_c
FROM rated r
CROSS JOIN demo_param p
JOIN demo_office_charge c ON c.k = r.office_k AND r.r_fund >= c.lo AND r.r_fund < c.hi;

-- Order numbers run through the year in order of creation: month of
-- creation, year, sequence (for example Jan-2025-3). First-half orders are
-- made on 2 January, second-half orders on 22 June; no creation time lies
-- after the moment the script runs.
CREATE TEMP TABLE demo_order ON COMMIT DROP AS
WITH o AS (
    SELECT DISTINCT half, office_k, officeid FROM demo_line
), numbered AS (
    SELECT o.*, row_number() OVER (ORDER BY half, office_k) AS seq,
           row_number() OVER (PARTITION BY half ORDER BY office_k) AS seq_in_half
    FROM o
), timed AS (
    SELECT nb.*,
           least(CASE half WHEN 1 THEN make_timestamp(p.y, 1, 2, 8, 0, 0)
                           ELSE make_timestamp(p.y, 6, 22, 8, 0, 0) END
                 + (seq_in_half - 1) * interval '20 minutes',
                 p.run_at) AS exclusive_date,
           p.y
    FROM numbered nb CROSS JOIN demo_param p
)
SELECT half, office_k, officeid, seq, exclusive_date,
       (to_char(exclusive_date, 'Mon') || '-' || y || '-' || seq)::varchar(20) AS deployment_order
FROM timed;

INSERT INTO deployment_orderids (deployment_order, officeid, exclusive_date)
SELECT deployment_order, officeid, exclusive_date
FROM demo_order
ORDER BY seq;

-- Lines of each order, entered in name order.
INSERT INTO deployment_orders (deploymentid, jo_employeeid, date_from, date_to, date_custom, fundingid)
SELECT h.deploymentid, l.jo_employeeid, l.date_from, l.date_to, NULL, l.fundingid
FROM demo_line l
JOIN demo_order o ON o.half = l.half AND o.office_k = l.office_k
JOIN deployment_orderids h ON h.deployment_order = o.deployment_order
ORDER BY o.seq, l.lname, l.fname, l.n;


-- ===========================================================================
-- Contract batches drawn from the deployment lines
-- ===========================================================================

-- A batch holds the lines of one office, one funding charge and one half of
-- the year: at most 60 workers, larger groups split into batches of even
-- size (in name order).
CREATE TEMP TABLE demo_cline ON COMMIT DROP AS
SELECT l.*, d.deployment_ordersid,
       (row_number() OVER wo - 1) * ((count(*) OVER wp + 59) / 60) / count(*) OVER wp AS chunk
FROM demo_line l
JOIN demo_order o ON o.half = l.half AND o.office_k = l.office_k
JOIN deployment_orderids h ON h.deployment_order = o.deployment_order
JOIN deployment_orders d ON d.deploymentid = h.deploymentid AND d.jo_employeeid = l.jo_employeeid
WHERE NOT l.pending
WINDOW wp AS (PARTITION BY l.half, l.office_k, l.charge_c),
       wo AS (wp ORDER BY l.lname, l.fname, l.n);

-- Control numbers: year-sequence in order of creation. First-half batches
-- are drawn up from 5 January, second-half ones from 25 June, twenty-four
-- a day between 8:00 and 15:40.
CREATE TEMP TABLE demo_batch ON COMMIT DROP AS
WITH b AS (
    SELECT DISTINCT half, office_k, officeid, charge_c, chunk FROM demo_cline
), numbered AS (
    SELECT b.*, row_number() OVER (ORDER BY half, office_k, charge_c, chunk) AS seq,
           row_number() OVER (PARTITION BY half ORDER BY office_k, charge_c, chunk) - 1 AS i
    FROM b
)
SELECT nb.half, nb.office_k, nb.officeid, nb.charge_c, nb.chunk, nb.seq,
       (p.y || '-' || nb.seq)::varchar(20) AS contract_cntrl,
       least(CASE nb.half WHEN 1 THEN make_timestamp(p.y, 1, 5, 8, 0, 0)
                          ELSE make_timestamp(p.y, 6, 25, 8, 0, 0) END
             + (nb.i / 24) * interval '1 day' + (nb.i % 24) * interval '20 minutes',
             p.run_at) AS contract_datess
FROM numbered nb CROSS JOIN demo_param p;

INSERT INTO contract_servids (contract_cntrl, officeid, contract_datess, recomm_fullname, recomm_positions)
SELECT contract_cntrl, officeid, contract_datess, NULL, NULL
FROM demo_batch
ORDER BY seq;

INSERT INTO contract_services (jo_employeeid, deployment_ordersid, officeid, cdate_from, cdate_to,
                               jo_rate, fundingid, contract_ids)
SELECT l.jo_employeeid, l.deployment_ordersid, l.officeid, l.date_from, l.date_to,
       l.jo_rate, l.fundingid, s.contract_ids
FROM demo_cline l
JOIN demo_batch b ON b.half = l.half AND b.office_k = l.office_k AND b.charge_c = l.charge_c AND b.chunk = l.chunk
JOIN contract_servids s ON s.contract_cntrl = b.contract_cntrl
ORDER BY b.seq, l.lname, l.fname, l.n;

-- Job descriptions of each batch: the office's own, then the general one.
INSERT INTO cont_jodescrip (contract_ids, job_descripid)
SELECT s.contract_ids, j.job_descripid
FROM demo_batch b
JOIN contract_servids s ON s.contract_cntrl = b.contract_cntrl
JOIN LATERAL (
    SELECT 1 AS ord, oj.job_descripid FROM demo_office_jobdesc oj WHERE oj.officeid = b.officeid
    UNION ALL
    SELECT 2, jd.job_descripid FROM job_description jd
    JOIN demo_jobdesc_src src ON src.descrip_content = jd.descrip_content AND src.j = 12
) j ON true
ORDER BY b.seq, j.ord;


-- ===========================================================================
-- The city's employer account at the bank (stored reordered: it begins with 9)
-- ===========================================================================

INSERT INTO dbp_account (employer_name, employer_num)
SELECT 'City Government of Brelos',
       concat(substring(v FROM 4 FOR 6), left(v, 3), right(v, 1))
FROM (VALUES ('9350012467')) AS t(v)
WHERE NOT EXISTS (SELECT 1 FROM dbp_account);

COMMIT;
