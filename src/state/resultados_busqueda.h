#pragma once

#include <QString>
#include <array>

namespace tpv {

// What the article search and the conversion factor list hand back to the
// screen that opened them, read only when a choice was made. A
// choice fills every member; nothing empties them between uses.
// Reached through app.state<ResultadosBusqueda>().
struct ResultadosBusqueda {
    QString CodigoBuscado;
    QString DescripcionBuscada;
    // The article's family code (the first price for a sales-price search);
    // a factor's units.
    QString DatoBuscado;
    double IvaCompraBuscado = 0;
    double IvaBuscado = 0;
    std::array<double, 10> PvpBuscado{};
    QString TipoArticuloBuscado;
};

} // namespace tpv
