-- The closing keys of the demo: the operation passwords of the partial
-- balance (X), the day closing (Z) and their blind forms (ZCIEGA), granted
-- to the administrators; the waiters close blind with the password of
-- ZCIEGA; the reserved cash-movement types the closings write and two of
-- the bar's own (a supplier paid from the till, change put in).

INSERT INTO claves (codigo, valor, descripcion) VALUES ('X', '1234', 'Saldo parcial');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('Z', '1234', 'Cierre del dia');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('ZCIEGA', '4321', 'Cierre ciego');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'X', '1234', true, false, 'Saldo parcial');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'Z', '1234', true, false, 'Cierre del dia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'ZCIEGA', '4321', true, true, 'Cierre ciego');

INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('ZETA_MOV', 'Retirado al cierre#S');
INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('INICIACAJA', 'Inicio de caja#E');
INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('COMISION', 'Comision#S');

INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('PAGO_PROV', 'Pago a proveedor#S');
INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('CAMBIO', 'Cambio#E');
