-- Talvoro demo data for contracts: what the batches of 0001_workers.sql leave
-- out, so that every part of the contract screens and the printed contract
-- has something to show.
--
--   * a custom recommending approval on every fifth batch (the others print
--     without one, or propose the office head);
--   * two more job descriptions in the library that no batch uses yet.
--
-- Deterministic: it depends only on what 0001_workers.sql created.

BEGIN;

UPDATE contract_servids
SET recomm_fullname = 'Maricel D. Villanueva', recomm_positions = 'City Administrator'
WHERE contract_ids % 5 = 1;

INSERT INTO job_description (descrip_content)
SELECT t.descrip_content
FROM (VALUES
    ('Drives the office vehicle and keeps its trip tickets and maintenance records.'),
    ('Keeps the office premises, furniture and equipment clean and in order.')
) AS t(descrip_content)
WHERE NOT EXISTS (SELECT 1 FROM job_description j WHERE j.descrip_content = t.descrip_content);

COMMIT;
