-- The barcodes of articulos_codigos follow every write of MaestroArticulos:
-- a barcode of digits is kept without its leading zeros, any other as it
-- is, and an empty or zero barcode is left out.
CREATE TRIGGER IF NOT EXISTS articulos_codigos_alta AFTER INSERT ON MaestroArticulos
BEGIN
    INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
    SELECT n, NEW.Codigo, c FROM (
        SELECT CASE WHEN b GLOB '*[^0-9]*' THEN b ELSE ltrim(b, '0') END AS n, c FROM (
            SELECT NEW.CodigoBarras AS b, 1 AS c UNION ALL SELECT NEW.CodigoBarras2, 2
            UNION ALL SELECT NEW.CodigoBarras3, 3 UNION ALL SELECT NEW.CodigoBarras4, 4
            UNION ALL SELECT NEW.CodigoBarras5, 5 UNION ALL SELECT NEW.CodigoBarras6, 6))
    WHERE n <> '';
END;

CREATE TRIGGER IF NOT EXISTS articulos_codigos_cambio AFTER UPDATE OF Codigo, CodigoBarras, CodigoBarras2,
    CodigoBarras3, CodigoBarras4, CodigoBarras5, CodigoBarras6 ON MaestroArticulos
BEGIN
    DELETE FROM articulos_codigos WHERE articulo = OLD.Codigo;
    INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
    SELECT n, NEW.Codigo, c FROM (
        SELECT CASE WHEN b GLOB '*[^0-9]*' THEN b ELSE ltrim(b, '0') END AS n, c FROM (
            SELECT NEW.CodigoBarras AS b, 1 AS c UNION ALL SELECT NEW.CodigoBarras2, 2
            UNION ALL SELECT NEW.CodigoBarras3, 3 UNION ALL SELECT NEW.CodigoBarras4, 4
            UNION ALL SELECT NEW.CodigoBarras5, 5 UNION ALL SELECT NEW.CodigoBarras6, 6))
    WHERE n <> '';
END;

CREATE TRIGGER IF NOT EXISTS articulos_codigos_baja AFTER DELETE ON MaestroArticulos
BEGIN
    DELETE FROM articulos_codigos WHERE articulo = OLD.Codigo;
END;

-- fill
INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
SELECT n, Codigo, c FROM (
    SELECT Codigo, c, CASE WHEN b GLOB '*[^0-9]*' THEN b ELSE ltrim(b, '0') END AS n FROM (
        SELECT Codigo, CodigoBarras AS b, 1 AS c FROM MaestroArticulos
        UNION ALL SELECT Codigo, CodigoBarras2, 2 FROM MaestroArticulos
        UNION ALL SELECT Codigo, CodigoBarras3, 3 FROM MaestroArticulos
        UNION ALL SELECT Codigo, CodigoBarras4, 4 FROM MaestroArticulos
        UNION ALL SELECT Codigo, CodigoBarras5, 5 FROM MaestroArticulos
        UNION ALL SELECT Codigo, CodigoBarras6, 6 FROM MaestroArticulos))
WHERE n <> '';
