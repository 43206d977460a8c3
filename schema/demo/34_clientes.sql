-- Customers to choose on the payment screen: an invoice names its customer.
INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, poblacion, Descuento, Puntos, noferta)
  VALUES ('1001', '5001', 'Bar Cliente Habitual', '12345678Z', 'Calle Mayor 1', 'Bilbao', 5, 0, 'NO');
INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, poblacion, Descuento, Puntos, noferta)
  VALUES ('1002', '5002', 'Eventos Norte S.L.', 'B95000006', 'Gran Vía 20', 'Bilbao', 0, 0, 'NO');
