#pragma once

#include "core/documento_servido.h"
#include "core/documentos_venta.h"
#include "ui/declaraciones_pantalla.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tpv {

// What the budget search handed back to the options screen.
struct PresupuestosElegidos {
    // One budget to bring into the sale ("" none).
    QString Presupuesto;
    // Budgets to issue as delivery notes, in order.
    QList<qint64> Albaranes;
    // The automatic station's "Salir": the exit dialog over the search
    // granted leaving to Windows; the program is to be ended.
    bool SalirAWindows = false;
};

// The options screen's "Presupuesto" key: the budget search with the
// budget editor, their printing, e-mailing, customer picker, credentials
// and listings wired in. ArranqueAuto when this till is the automatic
// budget station.
PresupuestosElegidos AbrePresupuestos(App &app, QWidget *parent);

// Registers the budget screens' steps (AccionesPresupuestos): the
// customer picker, printing, e-mail, credentials and listing.
void RegistraAccionesPresupuestos(App &app);

// The budget screen's "Email": when a mail still waits (another screen's
// PDF hand-over, or a budget mail in the mail queue), "Aun esta
// procesandose el envio un emails de" its addresses is told and "¿Desea
// cancelar el envio de emails?" asked (no: nothing more; yes: the hand-over
// is forgotten with its PDFs and the waiting budget mails leave the queue
// unsent; AtiendeEmailPendiente). Then the
// addresses are asked (PideDireccionesEmail), the stored budget is drawn
// as a PDF and mailed as "Presupuesto <n>.pdf" to those addresses only:
// queued and sent through the installation's SMTP server when there is
// one (a send that fails now waits in the queue, and is told), else left
// in the outbox. True when handed over ("Documento enviado").
bool EnviaPresupuestoEmail(App &app, qint64 npre, QWidget *parent);

// The lines of a stored budget as sale lines (a discounted line described
// "Dto " + discount + "% " + description, cut to 50 characters, at the unit
// price its amount gives), and its
// customer in `cliente`. Empty when there is no such budget. Throws
// db::DbError.
QList<LineaVenta> LineasPresupuestoVenta(App &app, qint64 npre, QString &cliente);

// The stored budget served as a document of `clase` (ticket, invoice or
// delivery note) of this till's series, dated `momento` to the minute,
// paid whole by `formaPago` ("CRE": left owing), through SirveDocumento:
// its lines, prices, discounts and customer as the budget stored them, the
// budget marked served with the new document's code in the same
// transaction, under certified invoicing chained as any sale. Throws
// DocumentoYaServido (told to the operator as it says) and db::DbError.
DocumentoServido SirvePresupuesto(App &app, qint64 npre, ClaseDocumento clase, const QDateTime &momento,
                                  const QString &formaPago);

} // namespace tpv
