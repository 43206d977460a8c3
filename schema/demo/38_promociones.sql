-- Promotions of the demo bar, sold by typed code only (no panel button):
-- the prize of a draw, stated against the ticket that won it and given as
-- a voucher, and a gift voucher bought for a later visit, which the till
-- credits back at once as a voucher note.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0901', '02', 'Premio sorteo', 'PREMIO SORTEO', 0, 21, 'Y', false, '0', '2024-01-01');
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, FechaCreacion)
  VALUES ('0902', '02', 'Vale regalo', 'VALE REGALO', 10.00, 21, 'U', false, '0', '2024-01-01');
