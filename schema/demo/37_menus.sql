-- The demo bar's set menu: "Menú del día", a first course, a second and a
-- dessert of the bar's own dishes, in a family of its own.
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES ('06', 'Menús', 'MENÚS', true);
INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, '06', 6);
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0601', '06', 'Menú del día', 'MENÚ DEL DÍA', 12.50, 10, 'M', true, '0', '2024-01-01');
INSERT INTO Menus (Codigo) VALUES ('0601');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0302', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0404', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0405', '1');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0401', '2');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0402', '2');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0501', '3');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0502', '3');
INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('0601', '0503', '3');
