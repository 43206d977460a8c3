#pragma once

#include "core/documentos_venta.h"
#include "ui/declaraciones_pantalla.h"

#include <QList>
#include <QString>

namespace tpv {

// What the options screen leaves for the sales screen.
struct ResultadoOpciones {
    // The lines of a stored document to copy into the open table, and its
    // code; empty when nothing is to be brought back.
    QList<LineaVenta> LineasTraer;
    QString DocumentoTraido;
    // "CAMBIOCONTADO", "CAMBIOTICKET" or "" after a setting button.
    QString Codigo{};
    // Budgets to close one by one as delivery notes on a chosen date.
    QList<qint64> PresupuestosAlbaran{};
    // The budget LineasTraer come from (0 none): they go onto its own
    // table, not the open one.
    qint64 PresupuestoTraido = 0;
    // The command was refused where the options screen stays: it is shown
    // again.
    bool SigueEnOpciones = false;
};

// The sales screen's shortcuts into one button of the options screen.
enum class AtajoOpciones : int {
    Ninguno,
    Clientes,    // the customers key: the customer options
    Documentos,  // the issued-documents key: the documents browser
};

// The options key of the sales screen: the options screen, and the
// command chosen on it once it is closed. `ultimoDocumento` is the last
// document closed at this till ("" none), offered for a copy. A shortcut
// runs its button at once and closes the screen when it ends.
ResultadoOpciones MuestraOpciones(App &app, QWidget *parent, const QString &ultimoDocumento,
                                  AtajoOpciones atajo = AtajoOpciones::Ninguno);

// A budget chosen in the budget search, by its number: one served already
// or missing is told and brings nothing; otherwise the lines picked of it
// (FrmTraspasoPedido) in LineasTraer, for its own table (PresupuestoTraido).
// Nothing when no line was picked.
ResultadoOpciones LineasPresupuestoElegido(App &app, QWidget *parent, const QString &numero);

// The lines of the stored document `codigo` (open or closed period) to
// bring into the sale; none when it is not stored (told).
QList<LineaVenta> LineasDocumentoTraido(App &app, const QString &codigo);

// "Recupera lineas doc": the kind of document (or the last one closed
// here) and its number; the stored document, open or closed period, whose
// lines go into the sale. Nothing when cancelled or not stored (told).
ResultadoOpciones TraerDatosDocumento(App &app, QWidget *parent, const QString &ultimoDocumento);

// "Documentos Sin Cierre": the documents browser, and what was chosen in
// it: an annulment, the lines brought back into the sale, or a copy
// printed (its mark cleared) after which the browser opens again.
ResultadoOpciones DocumentosSinCierre(App &app, QWidget *parent);

// The repeat command: the kind of document (or the last one closed here)
// and its number, then a copy printed from the stored document, open or
// closed period, on the printer of its kind or the one chosen.
void CmdRepetirClick(App &app, QWidget *parent, const QString &ultimoDocumento);

// Prints the stored document of that code again on the printer path of its
// kind (`impresora` when not empty), from its stored rows; a document of a
// closed period leaves an audit row. False, with a notice, when it is not
// stored or did not print.
// `regalo` prints it as a gift ticket: one line with the gift-ticket text
// and no prices; `desgloseIva` prints its totals with the VAT breakdown,
// as an invoice's. The stored document is not touched. Without a printer
// for its kind nothing prints and the day log says so; `avisaSinImpresora`
// (a copy someone asked for and waits for) tells the user as well.
bool REpiteUltimoDoc(App &app, const QString &codigo, const QString &impresora = {}, bool sinValorar = false,
                     bool regalo = false, bool desgloseIva = false, bool avisaSinImpresora = false);

// A document of the open period that the cash machine or the card terminal
// has collected, printed from its stored rows on the printer of its kind
// (or the one chosen for the sale), with the amount handed over and the
// change of its recorded collection; its mark is cleared. The code is the
// type letter, the series and the number padded to 13 digits. The caller's
// customer and print lines are put back afterwards. A document that is not
// in the open period prints nothing. False when nothing printed (logged).
bool RepiteDocumentoCajonCobro(App &app, const QString &Tipodocumento, const QString &lASERIE,
                               const QString &numerodocumento, const QString &Pagado, const QString &Devolucion);

// The print of a document a device collected (`codigo` as stored): under
// certified invoicing the copy of the stored document with its signature,
// else RepiteDocumentoCajonCobro.
bool ImprimeDocumentoCobrado(App &app, const QString &codigo, const QString &pagado, const QString &devolucion);

// The delivery note a budget became at a sale's close, printed from its
// stored rows on `impresora` (its kind's printer when empty) as any close
// prints its document: not as a copy, nor in the customer accounts' form.
// False when it is not in the open period or did not print (logged).
bool ImprimeAlbaranServido(App &app, const QString &codigo, const QString &impresora);

// The customer accounts' print of one of their stored invoices or delivery
// notes on the printer: as REpiteUltimoDoc, with the stored record's
// header on every page printer, the ticket-size ones included.
bool ImprimeFacturaImpresora(App &app, const QString &codigo, const QString &impresora);

} // namespace tpv
