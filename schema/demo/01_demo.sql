-- Demo bar: one till, three operators, a dining room and a terrace with ten
-- tables each, five families and thirty articles.
-- Desktop dialect: yes/no values as true/false, dates as 'yyyy-mm-dd'.

INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'TPV1');
-- Its session, open since the till first started; never closed yet.
INSERT INTO EstadoSesion (Ncaja, Estado, FechaInicio, FechaCierre, UltimaApertura)
  VALUES ('1', true, '2024-01-08 09:00:00', '2003-01-01', '0000');

INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('AA', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('Z1', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('X1', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', 0);
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', 0);

INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES');
INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS');
INSERT INTO Grupos (Descripcion) VALUES ('OPERADORES');

INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto, Comision, CodigoBarras, IdGrupo)
  VALUES ('1', 'ANA', 'SINFOTO', true, false, 0, '0', 'ADMINISTRADORES');
INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto, Comision, CodigoBarras, IdGrupo)
  VALUES ('2', 'LUIS', 'SINFOTO', true, false, 0, '0', 'OPERADORES');
INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto, Comision, CodigoBarras, IdGrupo)
  VALUES ('3', 'MARTA', 'SINFOTO', true, false, 0, '0', 'OPERADORES');
-- A delivery driver, offered when a customer order is given its driver.
INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto, Comision, CodigoBarras, IdGrupo)
  VALUES ('4', 'PEDRO', 'SINFOTO', true, true, 0, '1004', 'OPERADORES');

-- Users: the code typed at login, one row each (the login matches a row's
-- code whole, so a comma list would let none of its codes in).
INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('1', 'ADMINISTRADORES');
INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('2', 'OPERADORES');
INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('3', 'OPERADORES');

INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (4, 'IVA SUPERREDUCIDO', 0.5);
INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (10, 'IVA RESTAURACION', 1.4);
INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (21, 'IVA GENERAL', 5.2);

INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'Primeros', '8454143');
INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('2', 'Segundos', '8454016');
INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('3', 'Postres', '16744703');

INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets)
  VALUES ('CON', 'EFECTIVO', 'F', 1, false, true);
INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets)
  VALUES ('TAR', 'TARJETA', 'F', 2, false, true);

INSERT INTO LugaresServicios (Codigo, Nombre, Caja, ColorFondo, F1, F8, F12, FotoFondo, IvaIncluido,
  PedirComensales, PedirOperador, Responsable, Serie, Tarifa, TarifaFestivo, TarifaFinSemana, TarifaNocturna,
  VerReservas, VerPlaning)
  VALUES ('SAL', 'Salón', '1', '0', 'T', 'T', 'T', 'SINFOTO', true, false, false, '1', 'A', 1, 1, 1, 1, true, true);
INSERT INTO LugaresServicios (Codigo, Nombre, Caja, ColorFondo, F1, F8, F12, FotoFondo, IvaIncluido,
  PedirComensales, PedirOperador, Responsable, Serie, Tarifa, TarifaFestivo, TarifaFinSemana, TarifaNocturna,
  VerReservas, VerPlaning)
  VALUES ('TER', 'Terraza', '1', '0', 'T', 'T', 'T', 'SINFOTO', true, false, false, '1', 'A', 1, 1, 1, 1, true, true);

-- Tables 1 to 10 in the dining room, 11 to 20 on the terrace, five to a row
-- across the whole floor plan (13560 x 11520 twips), each 1800 twips square,
-- with room below each for its amount.
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('1', 'SAL', 1, 'Mesa 1', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 450, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('2', 'SAL', 2, 'Mesa 2', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 3150, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('3', 'SAL', 3, 'Mesa 3', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 5850, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('4', 'SAL', 4, 'Mesa 4', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 8550, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('5', 'SAL', 5, 'Mesa 5', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 11250, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('6', 'SAL', 6, 'Mesa 6', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 450, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('7', 'SAL', 7, 'Mesa 7', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 3150, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('8', 'SAL', 8, 'Mesa 8', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 5850, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('9', 'SAL', 9, 'Mesa 9', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 8550, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('10', 'SAL', 10, 'Mesa 10', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 11250, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('11', 'TER', 1, 'Terraza 1', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 450, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('12', 'TER', 2, 'Terraza 2', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 3150, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('13', 'TER', 3, 'Terraza 3', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 5850, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('14', 'TER', 4, 'Terraza 4', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 8550, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('15', 'TER', 5, 'Terraza 5', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 11250, 1500, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('16', 'TER', 6, 'Terraza 6', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 450, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('17', 'TER', 7, 'Terraza 7', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 3150, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('18', 'TER', 8, 'Terraza 8', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 5850, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('19', 'TER', 9, 'Terraza 9', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 8550, 6000, 1800, 1800, true);
INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible)
  VALUES ('20', 'TER', 10, 'Terraza 10', false, false, '0', '0', 0, '2024-01-01', '00:00', '1', 11250, 6000, 1800, 1800, true);
-- The persons a reservation of each table is meant for.
UPDATE DefMesas SET MinPax = 2, MaxPax = 8 WHERE Lugar = 'SAL';
UPDATE DefMesas SET MinPax = 1, MaxPax = 4 WHERE Lugar = 'TER';

-- The families show at the bar table (the counter) and at the other tables
-- alike.
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible, Invent) VALUES ('01', 'Bebidas', 'BEBIDAS', true, true);
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible, Invent) VALUES ('02', 'Cafés', 'CAFÉS', true, true);
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible, Invent) VALUES ('03', 'Tapas', 'TAPAS', true, true);
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible, Invent) VALUES ('04', 'Raciones', 'RACIONES', true, true);
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible, Invent) VALUES ('05', 'Postres', 'POSTRES', true, true);

INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '01', 1);
INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '02', 2);
INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '03', 3);
INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '04', 4);
INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '05', 5);

-- Served food and drink carry the hospitality VAT of 10 %; goods sold to take
-- away that are not food (a bottle of wine, a souvenir mug) 21 %.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0101', '01', 'Caña', 'CAÑA', 1.80, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0102', '01', 'Doble de cerveza', 'DOBLE', 2.80, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0103', '01', 'Tinto de verano', 'TINTO VERANO', 2.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0104', '01', 'Copa de vino tinto', 'VINO TINTO', 2.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0105', '01', 'Copa de vino blanco', 'VINO BLANCO', 2.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0106', '01', 'Refresco', 'REFRESCO', 2.20, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0107', '01', 'Agua mineral', 'AGUA', 1.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0108', '01', 'Zumo de naranja natural', 'ZUMO NARANJA', 3.00, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0109', '01', 'Vermú de grifo', 'VERMÚ', 2.80, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0110', '01', 'Botella de vino para llevar', 'VINO LLEVAR', 12.00, 21, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0201', '02', 'Café solo', 'SOLO', 1.30, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0202', '02', 'Cortado', 'CORTADO', 1.40, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0203', '02', 'Café con leche', 'CAFÉ LECHE', 1.60, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0204', '02', 'Carajillo', 'CARAJILLO', 2.00, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0205', '02', 'Infusión', 'INFUSIÓN', 1.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0206', '02', 'Colacao', 'COLACAO', 1.80, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0207', '02', 'Taza de recuerdo', 'TAZA', 6.00, 21, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0301', '03', 'Tapa de tortilla', 'TORTILLA', 2.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0302', '03', 'Tapa de ensaladilla', 'ENSALADILLA', 2.80, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0303', '03', 'Patatas bravas', 'BRAVAS', 3.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0304', '03', 'Montadito de lomo', 'MONTADITO', 2.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0305', '03', 'Aceitunas aliñadas', 'ACEITUNAS', 1.50, 10, 'N', true, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0401', '04', 'Ración de calamares', 'CALAMARES', 9.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0402', '04', 'Ración de croquetas', 'CROQUETAS', 8.00, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0403', '04', 'Ración de jamón ibérico', 'JAMÓN', 16.00, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0404', '04', 'Pulpo a la gallega', 'PULPO', 15.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0405', '04', 'Huevos rotos', 'HUEVOS ROTOS', 9.00, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0501', '05', 'Tarta de queso', 'TARTA QUESO', 4.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0502', '05', 'Flan casero', 'FLAN', 3.50, 10, 'N', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0503', '05', 'Arroz con leche', 'ARROZ LECHE', 3.50, 10, 'N', true, 'COCINA', '2024-01-01');
