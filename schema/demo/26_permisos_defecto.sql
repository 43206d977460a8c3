-- Every other right the till checks, for the three demo groups, as the
-- till itself adds them to a database that lacks them: the administrators
-- without a password, the others asked for it (1234) on the guarded keys.
-- The demo's administrator may also hide the program (C_MINIMIZA), which
-- the till grants nobody by itself.

INSERT INTO claves (codigo, valor, descripcion) VALUES ('ENTRADA_$', '1234', 'Entrada mov caja');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('SALIDA_$', '1234', 'Clave salida dinero');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('TRAER_DTS', '1234', 'TRAER DATOS');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_LUGAR', '1234', 'Ver lugares servicio');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('CLAVE_OFF', '1234', 'Desactivar identificacion');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('CAJON_OFF', '1234', 'APAGAR CAJON AUTO');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_DOC', '1234', 'Ver doc. del dia');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('TRAS_MESA', '1234', 'Traspaso mesa');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('PAGOS_CLI', '1234', 'acceso a pagos clientes');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('ALMACEN', '1234', 'acceso a entrada mercancia');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_MOVIMI', '1234', 'Ver movimientos de caja');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('B_LINEA_I', '1234', 'Borrar linea impresa');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('B_LINEA_C', '1234', 'Borrar linea impresa Remotas');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_MINIMIZA', '1234', 'Minimiza aplicacion');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_CAJON', '1234', 'Cajon Nivel 1');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_CAJON_2', '1234', 'Cajon Nivel 2');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_CAJON_3', '1234', 'Cajon Nivel 3');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_CAJON_M', '1234', 'Cajon Nivel manual');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_IMP_PRFL', '1234', 'Cambiar perfiles impresoras');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_M_CANT', '1234', 'Modificar cantidad');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('NUEVO_PVP', '1234', 'Modificar precio');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_INVITA', '1234', 'Invitar lineas');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_REPITE', '1234', 'Repetir documentos');
INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_TARIFA', '1234', 'Cambiar tarifa');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'ENTRADA_$', '1234', true, false, 'Entrada mov caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'SALIDA_$', '1234', true, false, 'Clave salida dinero');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'TRAER_DTS', '1234', true, false, 'Traer datos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'VER_LUGAR', '1234', true, false, 'Ver lugares servicio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'CLAVE_OFF', '1234', true, false, 'Desactivar identificacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'CAJON_OFF', '1234', true, false, 'Apagar cajon auto');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'VER_DOC', '1234', true, false, 'Ver doc. del dia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'TRAS_MESA', '1234', true, false, 'Traspaso mesa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'PAGOS_CLI', '1234', true, false, 'Acceso a pagos clientes');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'ALMACEN', '1234', true, false, 'Acceso a entrada mercancia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'VER_MOVIMI', '1234', true, false, 'Ver movimientos de caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'B_LINEA_I', '1234', true, false, 'Borrar linea impresa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'B_LINEA_C', '1234', true, false, 'Borrar linea impresa remotas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_MINIMIZA', '1234', true, false, 'Minimiza aplicacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_CAJON', '1234', true, false, 'Cajon nivel 1');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_CAJON_2', '1234', true, false, 'Cajon nivel 2');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_CAJON_3', '1234', true, false, 'Cajon nivel 3');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_CAJON_M', '1234', true, false, 'Cajon manual');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_IMP_PRFL', '1234', true, false, 'Cambiar perfiles impresoras');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_M_CANT', '1234', true, false, 'Modificar cantidad');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'NUEVO_PVP', '1234', true, false, 'Modificar precio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_INVITA', '1234', true, false, 'Invitar lineas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_REPITE', '1234', true, false, 'Repetir documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('ADMINISTRADORES', 'C_TARIFA', '1234', true, false, 'Cambiar tarifa');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'ENTRADA_$', '1234', true, true, 'Entrada mov caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'SALIDA_$', '1234', true, true, 'Clave salida dinero');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'TRAER_DTS', '1234', true, false, 'Traer datos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'VER_LUGAR', '1234', true, false, 'Ver lugares servicio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'CLAVE_OFF', '1234', true, true, 'Desactivar identificacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'CAJON_OFF', '1234', true, true, 'Apagar cajon auto');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'VER_DOC', '1234', true, false, 'Ver doc. del dia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'TRAS_MESA', '1234', true, false, 'Traspaso mesa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'PAGOS_CLI', '1234', true, false, 'Acceso a pagos clientes');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'ALMACEN', '1234', true, false, 'Acceso a entrada mercancia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'VER_MOVIMI', '1234', true, false, 'Ver movimientos de caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'B_LINEA_I', '1234', true, true, 'Borrar linea impresa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'B_LINEA_C', '1234', true, true, 'Borrar linea impresa remotas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_MINIMIZA', '1234', false, false, 'Minimiza aplicacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_CAJON', '1234', true, true, 'Cajon nivel 1');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_CAJON_2', '1234', true, true, 'Cajon nivel 2');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_CAJON_3', '1234', true, true, 'Cajon nivel 3');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_CAJON_M', '1234', true, true, 'Cajon manual');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_IMP_PRFL', '1234', true, false, 'Cambiar perfiles impresoras');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_M_CANT', '1234', true, true, 'Modificar cantidad');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'NUEVO_PVP', '1234', true, true, 'Modificar precio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_INVITA', '1234', true, true, 'Invitar lineas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_REPITE', '1234', true, false, 'Repetir documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'C_TARIFA', '1234', true, true, 'Cambiar tarifa');

INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'ENTRADA_$', '1234', true, true, 'Entrada mov caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'SALIDA_$', '1234', true, true, 'Clave salida dinero');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'TRAER_DTS', '1234', true, false, 'Traer datos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'VER_LUGAR', '1234', true, false, 'Ver lugares servicio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'CLAVE_OFF', '1234', true, true, 'Desactivar identificacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'CAJON_OFF', '1234', true, true, 'Apagar cajon auto');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'VER_DOC', '1234', true, false, 'Ver doc. del dia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'TRAS_MESA', '1234', true, false, 'Traspaso mesa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'PAGOS_CLI', '1234', true, false, 'Acceso a pagos clientes');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'ALMACEN', '1234', true, false, 'Acceso a entrada mercancia');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'VER_MOVIMI', '1234', true, false, 'Ver movimientos de caja');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'B_LINEA_I', '1234', true, true, 'Borrar linea impresa');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'B_LINEA_C', '1234', true, true, 'Borrar linea impresa remotas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_MINIMIZA', '1234', false, false, 'Minimiza aplicacion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_CAJON', '1234', true, true, 'Cajon nivel 1');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_CAJON_2', '1234', true, true, 'Cajon nivel 2');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_CAJON_3', '1234', true, true, 'Cajon nivel 3');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_CAJON_M', '1234', true, true, 'Cajon manual');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_IMP_PRFL', '1234', true, false, 'Cambiar perfiles impresoras');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_M_CANT', '1234', true, true, 'Modificar cantidad');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'NUEVO_PVP', '1234', true, true, 'Modificar precio');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_INVITA', '1234', true, true, 'Invitar lineas');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_REPITE', '1234', true, false, 'Repetir documentos');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'C_TARIFA', '1234', true, true, 'Cambiar tarifa');

-- Opening a closed session: the waiters are asked for its password.
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('AVANZADOS', 'SESION', '1234', true, true, 'Abrir sesion');
INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) VALUES ('OPERADORES', 'SESION', '1234', true, true, 'Abrir sesion');
