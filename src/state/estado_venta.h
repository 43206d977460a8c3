#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>

namespace tpv {

// The fields of the open sale, as plain data: the open sale itself
// (VentaAbierta, core/venta_abierta.h) owns one and is the only writer; a
// copy of them is a snapshot of the sale, as a deferred print keeps it.
struct DatosVenta {
    QString MesaActual;             // the open table or slot
    QString CodigoOperadorActual;
    QString NombreOperadorActual;
    QString TipoDocumentoVenta;     // type letter the sale closes as
    // Lines of the open table from index 1; index 0 is never a line.
    QList<LineaTicket> LineasTicket{LineaTicket{}};
    QString LugarMesaActual;        // service place (DefMesas.Lugar) of the open table
    double IvaDefecto = 0;          // VAT rate of new lines, set when the sales screen loads
    double DescuentoActual = 0;     // discount of the sale in percent; 0 none
    bool AplicaRecargoEquivalencia = false;  // the customer pays the equivalence surcharge
    QString PrecioUnitarioActual;   // unit price of the article being entered (the scale reads it)
    // Index of the next line to add to LineasTicket: the number of lines + 1.
    qint32 SiguienteLinea = 1;
    // The open table's pre-ticket is printed (DefMesas.Impreso), as last read
    // by CargarMesa or set by the pre-ticket printing since.
    bool MesaImpresa = false;
    // Number of the ticket ("T") printed for the open table; "" when none.
    QString NumeroTicketMesa;
    // The open table holds a recipe component line (type "K"); also known as HayLineasK.
    bool HayLineasEscandallo = false;
    // Operator who opened the open table (the sale's operator); "" none.
    QString OperadorVenta;
    // Covers of the open table, as text.
    QString ComensalesActual = QStringLiteral("0");
    // The open table's VAT flags as read when it was opened or loaded: its
    // place's IvaIncluido and the table's DesactivaIva; MesaFlagsIva names
    // the table they belong to ("" none read). The prices include VAT when
    // exactly one of the two is set.
    QString MesaFlagsIva;
    bool IvaIncluidoLugarMesa = true;
    bool DesactivaIvaMesa = false;
    // Customer of the sale and its internal code; "0" none.
    QString ClienteActual = QStringLiteral("0");
    QString CodInternoCliente = QStringLiteral("0");
    // The order's preparation time "HH:MM", "" none; emptied when a table
    // is opened or closed and when the delivery customer dialog opens.
    QString HoraPreparacionPedido;
};

} // namespace tpv
