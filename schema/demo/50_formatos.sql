-- An A4 invoice layout (number 1) for documents drawn on a page printer or
-- a PDF: header with the issuer as the till's receipt header gives it (bar,
-- company, tax number, address: fields CABECERA1 to CABECERA4), document,
-- date, table and customer (name, tax number, address, postal code, town);
-- one row per line; VAT breakdown, equivalence surcharge, total and payment
-- in the footer.
INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, Descripcion)
  VALUES (1, 21, 7, 16, 5, false, 'Factura A4');
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 0.6, 1, 'CABECERA1', '', 'Arial', 16, true, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 1.4, 1, 'CABECERA2', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 1.9, 1, 'CABECERA3', '', 'Arial', 10, true, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 2.4, 1, 'CABECERA4', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 3, 1, 'NDOCUMENTO', '', 'Arial', 11, true, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 3.6, 1, 'FECHA', 'Fecha:', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 4.2, 1, 'NMESA', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 4.8, 1, 'OPERADOR', 'Atendido por:', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 5.4, 1, 'DOCANULA', '', 'Arial', 10, true, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 3, 11, 'NOMBRE', 'Cliente:', 'Arial', 10, false, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 3.6, 11, 'DNI', 'NIF:', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 4.2, 11, 'DIRECCION', '', 'Arial', 10, false, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 4.8, 11, 'CODIGOPOSTAL', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 4.8, 12.6, 'POBLACION', '', 'Arial', 10, false, false, 34, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 6.3, 1, 'LINEA', '', 'Arial', 0, false, false, 20, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 0, 1, 'CANTIDAD', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 0, 3, 'DESCRIPCION', '', 'Arial', 10, false, false, 40, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 0, 13, 'PUNITARIO', '', 'Arial', 10, false, true, 8, '0', true);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 0, 16.5, 'IMPORTE', '', 'Arial', 10, false, true, 9, '0', true);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 22.6, 14, 'SUMAYSIGUE', 'Suma y sigue', 'Arial', 10, true, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 23.5, 1, 'LINEA', '', 'Arial', 0, false, false, 20, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 24, 1, 'BASE', 'Base', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 24, 6, 'IVA', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 24, 9.5, 'RECARGO', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 24, 14, 'TOTAL', 'EUR', 'Arial', 12, true, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 26, 1, 'FORMAPAGO', '', 'Arial', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (1, 27, 1, 'TEXTO', 'Gracias por su visita', 'Arial', 10, false, false, 0, '0', false);
-- A text layout (number 2) for invoices on a slip printer (FACTURASSLIP):
-- rows and columns are characters, a field's Alto the width it takes; the
-- issuer heads it as the till's receipt header gives it (CABECERA1 to 4).
INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, Descripcion)
  VALUES (2, 40, 9, 10, 4, false, 'Factura slip');
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 0, 'CABECERA1', '', 'Courier New', 10, true, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 1, 0, 'CABECERA2', '', 'Courier New', 10, false, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 2, 0, 'CABECERA3', '', 'Courier New', 10, false, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 3, 0, 'CABECERA4', '', 'Courier New', 10, false, false, 40, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 5, 0, 'TIPODOCUMENTO', '', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 5, 8, 'NDOCUMENTO', '', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 5, 32, 'FECHA', '', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 6, 0, 'NMESA', '', 'Courier New', 10, false, false, 30, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 7, 0, 'NOMBRE', '', 'Courier New', 10, false, false, 26, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 7, 28, 'DNI', '', 'Courier New', 10, false, false, 12, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 8, 0, 'DIRECCION', '', 'Courier New', 10, false, false, 22, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 8, 23, 'CODIGOPOSTAL', '', 'Courier New', 10, false, false, 5, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 8, 29, 'POBLACION', '', 'Courier New', 10, false, false, 11, '0', false);
INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 9, 0, 'TEXTO', 'Cant Artículo                    Importe', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 0, 'CANTIDAD', '', 'Courier New', 10, false, true, 4, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 5, 'DESCRIPCION', '', 'Courier New', 10, false, false, 24, '0', false);
INSERT INTO FacturaCuerpo (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 30, 'IMPORTE', '', 'Courier New', 10, false, true, 10, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 0, 'TEXTO', 'Base', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 5, 'BASE', '', 'Courier New', 10, false, true, 9, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 17, 'TEXTO', 'IVA', 'Courier New', 10, false, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 0, 21, 'IVA', '', 'Courier New', 10, false, true, 8, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 1, 0, 'FORMAPAGO', '', 'Courier New', 10, false, false, 20, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 2, 22, 'TEXTO', 'TOTAL', 'Courier New', 10, true, false, 0, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 2, 30, 'TOTAL', '', 'Courier New', 10, true, true, 10, '0', false);
INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano, Negrita, EsNumero, Alto, Color, FormatoDecimal)
  VALUES (2, 4, 0, 'TEXTO', 'Gracias por su visita', 'Courier New', 10, false, false, 0, '0', false);
