-- The demo staff are at work: each has clocked in once, so the start-up
-- keeps them active and the waiter prompts list them.
INSERT INTO ControlPresencia (Operador, NombreOperador, Caja, DescripcionCaja, Fecha, Hora, TipoMovimiento, Entrada, Motivo)
  VALUES ('1', 'ANA', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', true, '');
INSERT INTO ControlPresencia (Operador, NombreOperador, Caja, DescripcionCaja, Fecha, Hora, TipoMovimiento, Entrada, Motivo)
  VALUES ('2', 'LUIS', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', true, '');
INSERT INTO ControlPresencia (Operador, NombreOperador, Caja, DescripcionCaja, Fecha, Hora, TipoMovimiento, Entrada, Motivo)
  VALUES ('3', 'MARTA', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', true, '');
