-- Shared settings of the demo bar: the business day ends at 05:59, so the
-- night after a holiday still prices as the holiday.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('HORARIO_CIERRE', '5:59', 'Hora de cierre del dia de negocio');
-- The drinks family opens with each table.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('FAMILIA_DEFECTO', '01', 'Familia que se abre con la mesa');
-- The kitchen key is on the sales screen: the kitchen dishes go to their
-- place COCINA (its printer is set up in the local settings).
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('BOTONCOCINA', 'S', 'Boton de envio a cocina');
-- The "Mesas" key opens the floor plan of each place, its tables placed
-- and sized, with what each holds.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('PLANING_GRAFICO', 'S', 'Plano grafico de mesas');
-- A refund ("Anulación") gives back the lines chosen, not the whole ticket.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('ANULACION_OPCIONES', 'S', 'Anulacion por lineas');
-- The line editor's "Descuento" key puts a discount on the chosen line.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('DESCUENTOLINEA', 'S', 'Descuento por linea');
-- The options screen's "Presupuesto" key: budgets and their search.
INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('MOSTRAR_PRESUPUESTO', 'S', 'Boton de presupuestos');
