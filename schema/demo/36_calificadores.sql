-- Kitchen notes for the line modifiers: codes 1-49 for food, 50-99 for
-- drinks, 100 and up for the rest.
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('1', 'Poco hecho', 1);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('2', 'Al punto', 1);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('3', 'Muy hecho', 1);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('4', 'Sin sal', 1);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('5', 'Sin cebolla', 1);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('50', 'Con hielo', 2);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('51', 'Sin hielo', 2);
INSERT INTO Calificadores (Codigo, Descripcion, grupo_id) VALUES ('100', 'Para llevar', 3);
-- Their groups, in the order of grupo_id above.
INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Cocina', 1);
INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Bebidas', 2);
INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Otros', 3);
