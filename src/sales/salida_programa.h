#pragma once

#include <QString>
#include <QTime>

namespace tpv {

class App;

// The counters of the sales screen's 30-second timer that live as long as
// the program. ContadorArranque counts the first connected ticks (up to 31):
// the end-of-day power-off window is looked at only after them.
// Reached through app.state<EstadoTimerPrincipal>().
struct EstadoTimerPrincipal {
    short ContadorArranque = 0;
};

// Whether `ahora` lies in the automatic power-off window of till `caja`
// that starts at `inicio` ("HH:MM"; empty: no window). The window opens
// 10 - caja minutes after `inicio` (so the tills go one after the other)
// and ends two hours after it; a window within one day excludes both ends,
// one across midnight includes them. An unreadable time gives false.
bool DentroHorarioApagado(const QString &inicio, const QString &caja, const QTime &ahora);
// The same for this till now (ZIniciaApagado, CajaDefecto, the till's clock).
bool DentroHorarioApagado(App &app);

// What the camera program is given to take the last event before its link
// closes, in milliseconds.
inline constexpr int kEsperaCierreCamaras = 3000;

// The end of the program's links, in order: the shutdown event of the
// camera link (kind 11, "APAGADO", the operator and this till) when the
// link is on; the database connections 1 to 4 that are open, one by one
// (main, local settings, hotel, desktop emergency); then the camera link
// closed after the notice "Cerrando aplicacion ..." and
// kEsperaCierreCamaras. Used when the program ends.
void CierraConexionesSalida(App &app);
// The same closing without the shutdown event, before a restart.
void CierraConexionesReinicio(App &app);

} // namespace tpv
