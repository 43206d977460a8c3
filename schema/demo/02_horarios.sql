-- Tariff schedules: ten schedules of 7 weekdays x 48 half-hour slots, all on
-- tariff 1, so the demo till starts without the schedule notice.
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 3359)
INSERT INTO TablaHorarios (Codigo, Dia, Tarifa)
SELECT k % 48 + 1, (k / 48) % 7 + 1, 1 FROM n;
