-- The default kitchen printer profile: every day, all day, every place.
-- Added only where no profile has its code.
INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, HoraFin, Emergencias, Lugares, TicketPda, FacturaPda)
  SELECT 1, 'Defecto', 'LMXJVSD', '00:00', '23:59', false, '', '', ''
  WHERE NOT EXISTS (SELECT 1 FROM ImpresorasRemotasPerfiles WHERE Codigo = 1);
