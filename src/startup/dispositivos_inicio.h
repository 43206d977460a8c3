#pragma once

#include "startup/conexion_principal.h"
#include "state/estado_dispositivos_inicio.h"

namespace tpv {

class App;

// The last phase of IniciaParametrosLocales, once the main database is
// open: printer ports, hotel database, customer display, document counters,
// scanner and wristband ports, tariff schedule and the last settings.

// The serial ports of the receipt printer (COM1..COM11) and of the
// invoice printer (COM1..COM9) are left set to 9600 baud, no parity, 8 data
// bits, 1 stop bit and XON/XOFF. Every failure is ignored.
void PreparaPuertosImpresora(App &app);

// When ConHotel: proves that the hotel database file can be opened (in
// RutaHotel, RaizUnidad() + "kopra/" for "LOCAL", or RutaSecundariaHotel),
// or switches the hotel link off with its notice.
void CompruebaBaseHotel(App &app);
// The error handler's branch for a provider failure while the hotel is
// opened: the secondary hotel folder, or the hotel link off.
AccionError ManejaErrorHotel(App &app);

// Wakes the customer display.
void InicializaVisor(App &app);

// 6 and 7. The card scanner's and the wristband reader's ports: dropped with
// a notice when they clash with another device, else reduced to what
// follows "COM" (the scanner to its first character).
void CompruebaPuertoScaner(App &app);
void CompruebaPuertoPulsera(App &app);

// The tariff schedules (HorariosTarifa) from TablaHorarios, which must
// hold 3,360 rows; a shorter table is an error (ErrorPrograma) after the
// rows read so far are in place.
void CargaHorariosTarifa(App &app);

// The last settings: e-mail by folder, an empty report-lines buffer and,
// out of orders mode, no orders printer.
void UltimosPasosInicio(App &app);

} // namespace tpv
