-- A new deployment order's number is checked against every header's number without regard to
-- letter case: lower(deployment_order) = lower(:number) on this index.
BEGIN;

CREATE INDEX ix_deployment_orderids_lower_number ON deployment_orderids (lower(deployment_order));

INSERT INTO schema_version (version, name) VALUES (4, 'order number look-up');

COMMIT;
