-- Purchasing: two suppliers, the central warehouse, the packs drinks come
-- in, and the drinks bought from the suppliers (bought goods carry 21 %
-- VAT on purchase, 10 % for food).
INSERT INTO Proveedores (CIF, Nombre, RazonSocial) VALUES ('B12345678', 'Bebidas del Norte', 'Bebidas del Norte S.L.');
INSERT INTO Proveedores (CIF, Nombre, RazonSocial) VALUES ('A87654321', 'Cafés Molina', 'Cafés Molina S.A.');
INSERT INTO Almacenes (Codigo, Nombre) VALUES ('CENTRAL', 'Almacén central');
INSERT INTO FactoresConversion (codfactor, Descripcion, Unidades) VALUES ('CAJA24', 'Caja de 24', 24);
INSERT INTO FactoresConversion (codfactor, Descripcion, Unidades) VALUES ('PACK6', 'Pack de 6', 6);
UPDATE MaestroArticulos SET EsCompra = true, IvaCompra = 21 WHERE Codigo IN ('0101', '0102', '0106', '0107');
UPDATE MaestroArticulos SET EsCompra = true, IvaCompra = 10 WHERE Codigo IN ('0201', '0202', '0203');
