-- A prepaid balance to pay with: the company card of Eventos Norte, and
-- the prepaid card method for the two-method screen.
UPDATE Clientes SET SaldoActual = 100 WHERE CodInterno = '1002';
INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets)
  VALUES ('TJE', 'TARJETA PREPAGO', 'F', 3, false, true);
-- Ten beers on the same card, used at payment when vouchers are in use.
INSERT INTO Bonos (CodigoTarjeta, Nombre, ArticuloBono, CodArticuloBono, BonoFamilia, CodigoCliente, NombreCliente,
  FechaExpedicion, Caduca, FechaCaduca, Numero, MaxBono, Observaciones)
  VALUES ('5002', 'Bono 10 cañas', 'Caña', '0101', false, '1002', 'Eventos Norte S.L.', '2024-01-01', false, '1990-01-01', 0, 10, '1');
