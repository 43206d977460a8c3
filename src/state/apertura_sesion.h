#pragma once

namespace tpv {

// The flags the callers of a lock screen set before showing it. They
// belong to the screen, not to one showing: OcultaSalir keeps the value
// last set, PoderComunicar is cleared when the screen goes away and
// ESTOYENZETA at the end of every load.
struct BanderasAperturaSesion {
    bool OcultaSalir = false;     // no exit key and no countdown (but the transfer countdown)
    bool PoderComunicar = false;  // this closing may transfer data
    bool ESTOYENZETA = false;     // shown after a Z closing
};
// Those of the keypad screen: app.state<EstadoFrmAperturaSesion>().
struct EstadoFrmAperturaSesion : BanderasAperturaSesion {};

} // namespace tpv
