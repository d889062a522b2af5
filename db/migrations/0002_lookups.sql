-- Indexes for the look-ups that compare without regard to letter case.
BEGIN;

-- The duplicate check of a worker's ID number: lower(jo_employee_id) = lower(:value).
CREATE INDEX ix_jo_emplyee_lower_id ON jo_emplyee (lower(jo_employee_id));

INSERT INTO schema_version (version, name) VALUES (2, 'case-blind look-ups');

COMMIT;
