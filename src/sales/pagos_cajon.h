#pragma once

#include "state/estado_cobro.h"
#include "state/linea_ticket.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// The documents of one sale closing whose cash is collected through the
// automatic cash machine: each is collected before its transaction begins,
// and what was collected is paid back when the closing then fails.

// One entry: the document's record and its lines.
struct PagoCajon {
    DatosDocumento Documento;
    QList<LineaTicket> Lineas;
};

// Reached through app.state<EstadoPagosCajon>().
struct EstadoPagosCajon {
    // Entries from 1; entry 0 stays empty.
    QList<PagoCajon> PagosCajon{PagoCajon{}};
    // The amount handed over and the change of the last collection.
    QString EntregadoCajon;
    QString CambioCajon;
};

// Empties the list.
void IniciaPagosCajon(App &app);
// Appends an entry with copies of the record and the lines.
void AñadePagoCajon(App &app, const DatosDocumento &documento, const QList<LineaTicket> &lineas);
// Collects the entry's cash parts through the machine (the method "CON", or
// each "CON" part of a two-method payment) while the machine is in use:
// the tip and the amount, or the entry's base when the document is a part
// of a split bill. True unless a collection was cancelled; the entry keeps
// the amount handed over and the change the machine reported.
bool CobraDocumentoCajon(App &app, int indice);
// Books the collection of an entry that went through the machine, under the
// stored document's code: one row of ControlTicketsCajonCobrosManuales per
// cash or card part, each with the whole amount handed over. Runs inside the
// sale's transaction and raises its errors, so the sale is never stored
// without the record of its collection (the caller then pays the cash back).
void RegistraPagoCajon(App &app, int indice, const QString &codigo);
// After the commit: the document of an entry that went through the machine
// joins the handled-payments log.
void AnotaPagoCajon(App &app, int indice);
// The lines of the sale on `mesa` whose collection was cancelled, parked
// (a sale not collected, or what a split bill's cancelled parts left on the
// table once the parts collected were stored):
// for the first entry marked cancelled, every stored line of the table becomes a
// new parked ticket noted "Pago multiple", whose responsible operator is
// the operator of the entry's last line, and the table is emptied and
// closed, under the table's row lock as every park of a table (orders/
// aparcados.h); then the timed notice "Aparcando documento cancelado".
// True when a ticket was parked. Database errors reach the caller, with
// nothing changed.
bool AparcaDocumentosCancelados(App &app, const QString &mesa);
// Clears the entry's pending mark.
void DesmarcaPagoCajon(App &app, int indice);
// Pays back, entry by entry, the cash the machine collected for documents
// that were not stored: handed over minus change, in cents.
void DevuelvePagosCajon(App &app);

} // namespace tpv
