-- A budget for the events customer, to try the budget screens with.
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PRE', 1);
INSERT INTO presupuesto (npre, NombreCliente, DniCliente, Telefono, Fecha, Hora, FechaHora, Operador, Observaciones,
                         base, IVa, total, IvaIncluido, Cerrado, impreso, DocAsociado, SeRepite, PreparadoFacturar, Revision)
  VALUES (1, 'Eventos Norte S.L.', '1002', '944000000', '2024-01-15', '12:30', '2024-01-08 10:00:00', 'Ana',
          '15/01/2024 *Entregar en la sala', 29.25, 0, 29.25, true, false, false, '0', '0#0#0#0#0#0#0', 1, 1);
INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Observacion, cantidad, Punitario, DescuentoLinea, Precio,
                               IvaProducto, TipoArticulo)
  VALUES (1, 1, '0101', 'Caña', '-', 10, 1.80, 0, 18.00, 10, 'N');
INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Observacion, cantidad, Punitario, DescuentoLinea, Precio,
                               IvaProducto, TipoArticulo)
  VALUES (1, 2, '0103', 'Tinto de verano', 'Con hielo', 5, 2.50, 10, 11.25, 10, 'N');
