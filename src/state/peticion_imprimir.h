#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// What a caller asks of the paged print preview (FrmImprimir) before it
// shows it, and the preview's own state kept from one showing to the next.
// Reached through app.state<PeticionImprimir>().
struct PeticionImprimir {
    // The listing shown and printed: entries from index 1 (index 0 is never
    // shown nor printed).
    QStringList LineasListado{QString()};
    // LineasListado is filled and is shown as it is, without the receipt
    // option key; cleared when used.
    bool ListadoPreparado = false;
    // The caller's order list is in LineasListado; cleared when used.
    bool EnvioGridPedidos = false;
    // Build the listing from the document lines the caller put in
    // EstadoLineasImpresion::LineasImprimir; cleared when used.
    bool EnvioGridImpresion = false;
    // One extra line after the total of a built listing; cleared when used.
    QString TextoAnadirImpresion;
    // The open tables with their pending lines instead of a listing: all of
    // them with DetalleTodo, else those of the operator logged in. Cleared
    // when the screen closes.
    bool DetalleOperador = false;
    bool DetalleTodo = false;
    // The listing is the open table's: it starts with the table's title;
    // cleared by the exit key.
    bool listadomesa = false;
    // Operator code of the waiter the listing concerns.
    QString MiCamareroActual;
    // Detail state of the open table's listing (operator, time and
    // qualifiers per line); remembered as "DetallesIMP".
    bool Detallado = false;
};

} // namespace tpv
