#include "startup/cargas_pendientes.h"

namespace tpv {

// Each body is filled by the work on its own catalogue.

void CompruebaFinDeSemana(App &) {}
void CargaHorariosDes(App &) {}
void BorraBonosCaducados(App &) {}
void CargaOfertas(App &) {}
void CargaOfertasPeso(App &) {}
void CargaDefinicionTicket(App &) {}
void CargaFormatoFactura(App &) {}
void CargaFormatoMenu(App &) {}
void ActualizaImpresorasRemotas(App &, bool) {}
void CreaTiposMovCaja(App &) {}
void ActualizaTablasTicketBai(App &) {}

} // namespace tpv
