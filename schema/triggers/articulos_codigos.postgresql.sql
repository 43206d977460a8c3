-- The barcodes of articulos_codigos follow every write of MaestroArticulos:
-- a barcode of digits is kept without its leading zeros, any other as it
-- is, and an empty or zero barcode is left out. Made only when missing, so
-- that a till's login that may not replace them starts as before.
DO $hecho$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'articulos_codigos_guarda'
                   AND pronamespace = current_schema()::regnamespace) THEN
        CREATE FUNCTION articulos_codigos_guarda() RETURNS trigger LANGUAGE plpgsql AS $cuerpo$
        BEGIN
            IF TG_OP <> 'INSERT' THEN
                DELETE FROM articulos_codigos WHERE articulo = OLD.Codigo;
            END IF;
            IF TG_OP <> 'DELETE' THEN
                INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
                SELECT n, NEW.Codigo, c FROM (
                    SELECT CASE WHEN b::text ~ '[^0-9]' THEN b::text ELSE ltrim(b::text, '0') END AS n, c
                    FROM (VALUES (NEW.CodigoBarras, 1), (NEW.CodigoBarras2, 2), (NEW.CodigoBarras3, 3),
                                 (NEW.CodigoBarras4, 4), (NEW.CodigoBarras5, 5), (NEW.CodigoBarras6, 6)) AS v (b, c)) AS x
                WHERE n <> '';
            END IF;
            RETURN NULL;
        END
        $cuerpo$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'articulos_codigos_guarda'
                   AND tgrelid = 'maestroarticulos'::regclass) THEN
        CREATE TRIGGER articulos_codigos_guarda AFTER INSERT OR DELETE OR UPDATE OF Codigo, CodigoBarras,
            CodigoBarras2, CodigoBarras3, CodigoBarras4, CodigoBarras5, CodigoBarras6 ON MaestroArticulos
            FOR EACH ROW EXECUTE FUNCTION articulos_codigos_guarda();
    END IF;
END
$hecho$;

-- fill
INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
SELECT n, Codigo, c FROM (
    SELECT m.Codigo, v.c, CASE WHEN v.b::text ~ '[^0-9]' THEN v.b::text ELSE ltrim(v.b::text, '0') END AS n
    FROM MaestroArticulos m
    CROSS JOIN LATERAL (VALUES (m.CodigoBarras, 1), (m.CodigoBarras2, 2), (m.CodigoBarras3, 3),
                               (m.CodigoBarras4, 4), (m.CodigoBarras5, 5), (m.CodigoBarras6, 6)) AS v (b, c)) AS x
WHERE n <> '';
