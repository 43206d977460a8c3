-- The demo bar's set menu and fast-food article, among the bar's portions.
-- "Menú del día": a first course, a second and a dessert of the bar's own
-- dishes.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1051', '04', 'Menú del día', 'MENÚ DEL DÍA', 12.50, 10, 'M', true, '0', '2024-01-01');
INSERT INTO Menus (Codigo) VALUES ('1051');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0302', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0404', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0405', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0401', '2');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0402', '2');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0501', '3');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0502', '3');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('1051', '0503', '3');

-- A burger whose lettuce, tomato and onion may be left out, and which may
-- be given cheese, bacon or an egg. Its ingredients are not sold
-- on their own.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1052', '04', 'Hamburguesa', 'HAMBURGUESA', 7.50, 10, 'F', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1101', '04', 'Lechuga', 'LECHUGA', 0.30, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1102', '04', 'Tomate', 'TOMATE', 0.30, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1103', '04', 'Cebolla', 'CEBOLLA', 0.30, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1111', '04', 'Queso', 'QUESO', 0.80, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1112', '04', 'Bacon', 'BACON', 1.00, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1113', '04', 'Huevo', 'HUEVO', 0.70, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO Escandallos (Codigo, Descripcion, CodExtras) VALUES ('1052', 'Hamburguesa', 1);
INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES ('1052', '1101', 1, true);
INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES ('1052', '1102', 1, true);
INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES ('1052', '1103', 1, true);
INSERT INTO Extras (CodExtras, CodArticulo, Descripcion, nextraspvpcero, Orden, PedirCantidad, CantidadMaxima, pvp)
  VALUES (1, '1111', 'Extras de hamburguesa', 0, 1, false, 0, 0.80);
INSERT INTO Extras (CodExtras, CodArticulo, Descripcion, nextraspvpcero, Orden, PedirCantidad, CantidadMaxima, pvp)
  VALUES (1, '1112', 'Extras de hamburguesa', 0, 2, false, 0, 1.00);
INSERT INTO Extras (CodExtras, CodArticulo, Descripcion, nextraspvpcero, Orden, PedirCantidad, CantidadMaxima, pvp)
  VALUES (1, '1113', 'Extras de hamburguesa', 0, 3, false, 0, 0.70);

-- A toast sold as one of its combinations, chosen on the combination
-- picker; its toppings are not sold on their own.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0306', '03', 'Tostada', 'TOSTADA', 1.80, 10, 'V', true, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1121', '03', 'Tomate rallado', 'TOMATE', 0.20, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('1122', '03', 'Mantequilla', 'MANTEQUILLA', 0.30, 10, 'N', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('03061121', '03', 'Tostada con tomate', 'Tostada con tomate', 2.00, 10, 'C', false, 'COCINA', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('03061122', '03', 'Tostada con mantequilla', 'Tostada con mantequilla', 2.10, 10, 'C', false, 'COCINA', '2024-01-01');
