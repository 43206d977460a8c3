#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>

namespace tpv {

// One entry of the kitchen printer list (a row of the local table
// ImpresorasCocina).
struct ImpresoraRemota {
    QString Codigo;     // preparation-place code
    QString impresora;  // port name, printer (queue) name, or "PANTALLA" for the kitchen screen
    QString OrdenadorRemoto = QStringLiteral("-");  // remote computer of a shared printer; "-" none
    QString PuertoVirtual = QStringLiteral("-");    // local port mapped to it; "-" none
    int espaciocab = 0;  // blank lines (or centimetres, drawn) before the ticket
    int espaciopie = 0;  // blank lines after it
    int Grupo = 1;       // the printer profile the entry belongs to
};

// What the kitchen dispatch keeps for the sales screen.
// Reached through app.state<EstadoDespachoCocina>().
struct EstadoDespachoCocina {
    // The kitchen printers, from index 0.
    QList<ImpresoraRemota> ListaImpresorasRemotas;
    // The lines of the online order being sent to the kitchen, from index 1
    // (index 0 stays empty); kept until the next order is loaded.
    QList<LineaTicket> LineasPedidoOnline{LineaTicket{}};
};

} // namespace tpv
