-- Quick article buttons of the demo bar, all day in every place.
INSERT INTO ProductosRapidos (Codigo, MostrarConTarifa, MostrarLugar) VALUES ('0101', 'T', 'T');
INSERT INTO ProductosRapidos (Codigo, MostrarConTarifa, MostrarLugar) VALUES ('0102', 'T', 'T');
INSERT INTO ProductosRapidos (Codigo, MostrarConTarifa, MostrarLugar) VALUES ('0201', 'T', 'T');
INSERT INTO ProductosRapidos (Codigo, MostrarConTarifa, MostrarLugar) VALUES ('0202', 'T', 'T');
