#pragma once

#include "core/documento.h"
#include "printing/lineas_estilo.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The guest a room-charge receipt is signed by.
struct HuespedImpreso {
    QString nombre;
    QString apellidos;
    QString habitacion;
};

// The receipt of a sale charged to a hotel room, 42 columns: the till's
// header lines, the customer block, the title and date, table and waiter,
// one row a line, the payment methods (`nombresPago`: the names of a
// payment in two methods, with the document's two amounts; else, with
// ImprimirFcobro, `formaPagoDocumento`), the totals as the document's kind
// and price mode print them (the VAT breakdown of every rate the lines
// carry; a ticket or a delivery note without customer whose prices include
// VAT shows the tax note instead), then the guest's name and room and a
// line to sign, the footer lines, the feed and the cut.
DocumentoEstilo DisenoCargoHabitacion(App &app, const Documento &d, const HuespedImpreso &huesped, bool preciosConIva,
                                      bool esPreticket, const QString &formaPagoDocumento = {},
                                      const QStringList &nombresPago = {});

// The receipt of the document being printed (DocumentoEnImpresion) and its
// guest (DocumentoImpreso's hotel fields), written to the receipt port
// PuertoTicket after the drawer opens (not for internal consumption "COS",
// nor for a pre-ticket). False, told to the user, when the port failed.
// A `puerto` named prints there instead of PuertoTicket.
bool ImprimirCargoHabitacion(App &app, bool preciosConIva, bool esPreticket, const QString &puerto = {});

} // namespace tpv
