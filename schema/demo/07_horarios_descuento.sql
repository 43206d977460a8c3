-- A lunch window on weekdays and the bar till's reuse window.
INSERT INTO HorarioDes (Dia, HoraIni, HoraFin, importe) VALUES (1, '13:00:00', '16:00:00', 300);
INSERT INTO HorarioDes (Dia, HoraIni, HoraFin, importe) VALUES (5, '20:00:00', '23:30:00', 450);
INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('1', '08:00:00', '11:00:00');
