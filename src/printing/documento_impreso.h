#pragma once

#include "state/documento_impreso.h"

#include <QString>

namespace tpv {

class App;

// LineasImprimir holds a voucher line (article kind "D" or "J").
bool HayLineasVale(App &app);
// A line of LineasImprimir is the gift-ticket line (TextoTicketRegalo, any case).
bool EsTicketRegalo(App &app);
// LineasImprimir holds an entry-ticket line (kind "G").
bool HayLineasEntrada(App &app);

} // namespace tpv
