#pragma once

namespace tpv {

class App;
class FrmVentasTactilSuper;

// The CCTV overlay cleared once a sale is over. The closing of a sale
// starts TmrCamara on the loaded sales screen (with the CCTV link on); a
// while later its one tick clears the sale's text from the overlay.

// How long the settled sale's text stays on the overlay.
inline constexpr int kEsperaBorradoCamaras = 15000;

// Creates TmrCamara (stopped) and connects it; called once with the
// screen's keys.
void ConectaTmrCamara(App &app, FrmVentasTactilSuper &pantalla);

// After a sale is stored: with the CCTV link on, starts TmrCamara on the
// loaded sales screen (again from the start when it was running). Does
// nothing while no sales screen is loaded.
void ProgramaBorradoCamaras(App &app);

// One tick: only while the sales screen is the active screen, the CCTV link
// is on and the main database is reachable (otherwise the timer runs on).
// It stops itself; with deleted lines sent to the link (CamaraBorraLinea),
// a link of kind 0 gets one "BorradoPantalla" event whose description is
// "BORRARPANTALLA" and the overlay's line count (CAMARA_LINEAS_TXT), one of
// kind 2 that many events of two blanks, to blank each line; other kinds
// nothing. Then the camera program is started when it is not running. A
// failure goes to the day log as "tmrcamara_timer ".
void TmrCamara_Timer(App &app, FrmVentasTactilSuper &pantalla);

} // namespace tpv
