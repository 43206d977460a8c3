-- Rights of the demo groups, so that the administrator (ANA, code 1, card
-- 1001) and the waiters (LUIS and MARTA, codes 2 and 3, cards 1002 and
-- 1003) can be told apart.
-- The other default keys are added with their rights at the first login.
-- Operation password of the guarded keys: 1234.

UPDATE Operadores SET CodigoBarras = '1001' WHERE Codigo = '1';
UPDATE Operadores SET CodigoBarras = '1002' WHERE Codigo = '2';
UPDATE Operadores SET CodigoBarras = '1003' WHERE Codigo = '3';

INSERT INTO claves (codigo, valor, descripcion) VALUES ('BACKOFFICE', '1234', 'Acceso backoffice');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('SALIR_WIN2', '1234', 'Salir a windows');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('CONS_VENTA', '1234', 'Acceso al cosumo de ventas');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('DESCUENTO', '1234', 'Descuentos');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_ANULA', '1234', 'Anular documentos');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_B_LINEA', '1234', 'Borrar lineas');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'BACKOFFICE', '1234', true, false, 'Acceso backoffice');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'SALIR_WIN2', '1234', true, false, 'Salir a windows');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'CONS_VENTA', '1234', true, false, 'Acceso al cosumo de ventas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'DESCUENTO', '1234', true, false, 'Descuentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_ANULA', '1234', true, false, 'Anular documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_B_LINEA', '1234', true, false, 'Borrar lineas');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'BACKOFFICE', '1234', true, true, 'Acceso backoffice');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'SALIR_WIN2', '1234', true, false, 'Salir a windows');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'CONS_VENTA', '1234', true, false, 'Acceso al cosumo de ventas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'DESCUENTO', '1234', true, false, 'Descuentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_ANULA', '1234', true, true, 'Anular documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_B_LINEA', '1234', true, false, 'Borrar lineas');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'BACKOFFICE', '1234', false, false, 'Acceso backoffice');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'SALIR_WIN2', '1234', false, false, 'Salir a windows');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'CONS_VENTA', '1234', true, false, 'Acceso al cosumo de ventas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'DESCUENTO', '1234', true, true, 'Descuentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_ANULA', '1234', false, false, 'Anular documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_B_LINEA', '1234', true, true, 'Borrar lineas');

-- The session right: every demo group holds it without a password, so a
-- waiter's card (1002, 1003) logs in as the administrator's does; a right
-- that asks for a password never lets a card in. The opening password 1234
-- opens a closed session for anyone.
INSERT INTO claves (codigo, valor, descripcion) VALUES ('SESION', '1234', 'Abrir sesion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'SESION', '1234', true, false, 'Abrir sesion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'SESION', '1234', true, false, 'Abrir sesion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'SESION', '1234', true, false, 'Abrir sesion');
