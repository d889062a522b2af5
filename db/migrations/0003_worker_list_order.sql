-- The worker list is read a page at a time in name order: this index gives the first page
-- without sorting every worker.
BEGIN;

CREATE INDEX ix_jo_emplyee_name_order ON jo_emplyee (employee_lname, employee_fname, jo_employeeid);

INSERT INTO schema_version (version, name) VALUES (3, 'worker list order');

COMMIT;
