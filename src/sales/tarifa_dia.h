#pragma once

#include <QString>
#include <QtGlobal>

namespace tpv {

class App;

// The tariff kind of the moment and the tariff shown on the sales screen.
// The kind is the caption of the tariff label (EstadoPantallaVentas::
// LblTarifa): "Normal", "Festivo", "Nocturna" or "Fin Semana"; only
// holidays switch it by themselves, the other two are chosen by the
// operator. The current tariff number (NumeroTarifaActual) is
// EstadoPantallaVentas::TarifaSeleccionada.

// Text colours (0xRRGGBB) of the tariff label.
inline constexpr quint32 kColorTarifaNormal = 0xFF0000;
inline constexpr quint32 kColorTarifaFestivo = 0x00FFFF;
inline constexpr quint32 kColorTarifaNocturna = 0xFFFF00;
inline constexpr quint32 kColorTarifaFinSemana = 0x00FFFF;

// The holiday check: "Festivo" (label shown, cyan text) from the minute
// after the business day's closing time (HorarioCierre) on a holiday of
// ListaFestivos to the minute before it on the next date; "Normal" (label
// hidden, red text) otherwise, the closing minute itself included. Any
// error (no readable HorarioCierre) gives the caption "Normal" with colour
// and visibility left as they were, and writes "calculo tarifa " and the
// error to the day log.
void CalculoTarifa(App &app);

// Runs CalculoTarifa once (the sales screen's load).
void AsignacionDearifa(App &app);

// Shows tariff `tarifa` (a number 0 to 10 as text, rounded) on the tariff
// button: the name NombresTarifa[n] up to its first "&", in the colour whose
// code follows the "&" (white without one or for an unknown code); and sets
// NumeroTarifaActual from the screen's Tarifa. Throws ErrorPrograma for a
// text that is not a number or a number outside 0 to 10.
void MuestraTarifa(App &app, QString &tarifa);

// Text colour (0xRRGGBB) of the tariff button for a tariff name's colour
// code "1" to "11"; white for any other.
quint32 ColorCodigoTarifa(const QString &codigo);

// Press of the tariff button FpbTarifas: after the Dallas-key guard, moves
// to the next tariff (back to 1 after NumeroTarifas), stores it in
// NumeroTarifaActual and Tarifa, shows it and puts the focus on the code box.
void FpbTarifas_Click(App &app);

} // namespace tpv
