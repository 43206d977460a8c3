#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>

#include <memory>

namespace tpv {

class App;
struct DocumentoImpreso;
struct FilasVenta;
struct CabeceraVenta;

// The rows of stored documents that printing takes as they were written
// instead of reading them back. Reached through
// app.state<DocumentosGuardadosImpresion>().
struct DocumentosGuardadosImpresion {
    // The documents the last sale stored, set once its commit is known to
    // have reached the database; its queued prints carry them.
    QList<std::shared_ptr<const FilasVenta>> Recientes;
    // The rows of the document being printed (PreparaDocumentoGuardado),
    // which the printers' document (DocumentoEnImpresion) is made from.
    std::shared_ptr<const FilasVenta> EnImpresion;
};

// The rows of the last sale's document of that code; none when the sale
// did not store it.
std::shared_ptr<const FilasVenta> GuardadoReciente(App &app, const QString &codigo);

// Prepares a stored document (VentasSinZeta and its LineasVentasSinZeta)
// for the document printers, so that what is printed is what was stored:
// DocumentoImpreso takes the document's code, type, number, date, time,
// table, covers, operator, customer, annulled document, amount and
// discount, and the two methods with their names and amounts of a sale
// paid by two; LineasImprimir its lines (from index 1) as stored, the
// document's discount shared out over them (the layouts print them through
// LineasImprimirAntesDescuento); ListaTiposIva and EstadoTotalesVenta the
// VAT breakdown worked out from those lines (`ivaIncluido`: the amounts
// include VAT), and the header's amount as the total. The payment fields
// (method text, amount handed over, change) are left to the caller.
// False when no document has that code. `periodoCerrado` reads it from
// Ventas / LineasVentas instead. Throws db::DbError.
//
// A document stored under a print modifier (CodImpresion other than "0")
// prints one line with the modifier's text and quantity (NumImpresion) in
// place of its lines; the totals stay those of its lines.
//
// `datosArticulo`: each line takes its article's loyalty points (with
// TarjetaPuntos) and its article's button text (with ImprimeEntradas, the
// text an entry ticket prints), as the sale's lines carried them; an
// annulment prints without them.
bool PreparaDocumentoGuardado(App &app, const QString &codigo, bool ivaIncluido, bool periodoCerrado = false,
                              bool datosArticulo = true);
// The same from the document's rows as they were written.
void PreparaDocumentoGuardado(App &app, std::shared_ptr<const FilasVenta> filas, bool ivaIncluido,
                              bool datosArticulo = true);
// PreparaDocumentoGuardado for a document printed again (a copy, the
// collected document, its electronic receipt): with OrdenaFamilias its
// lines in family order (OrdenaLineasPorFamilia) before they are taken.
bool PreparaCopiaGuardada(App &app, const QString &codigo, bool ivaIncluido, bool periodoCerrado = false);

// The date and time a document of the open period prints with: the table's
// opening when the till prints it so (ImprimeHoraApertura), as its first
// print and its copies do; a certified document prints when it was made,
// as its record says. Sets FechaDocumento and HoraDocumento of the
// document being printed; nothing when the rule does not apply.
void PonFechaAperturaImpresa(App &app, const CabeceraVenta &cabecera);

// The payment method code of the document being printed: the stored
// rows' when they are the ones in print (a copy leaves the sale's payment
// texts empty), else the document's own FormaPagoDocumento.
QString FormaPagoCopiaGuardada(App &app);

// The amount handed over and the change of a stored collection, from its
// "handed over#change" text: no amount handed over when the text before the
// '#' is empty or no number; a change missing is 0.
void AnotaCobroGuardado(DocumentoImpreso &doc, const QString &cobro);

// The lines being printed (LineasImprimir, from index 1) as a layout shows
// them: those of a stored document whose discount is shared out over them
// (DocumentoImpreso's DescuentoDocumento and ImporteDescontado) at their
// unit price and amount as sold, before it (AntesDelDescuento), so that the
// discount row takes it off once; any others as they are. The lines being
// printed stay as stored: the points and the electronic receipt read them.
QList<LineaTicket> LineasImprimirAntesDescuento(App &app);

// Replaces the lines being printed by one line of that text and quantity
// that carries their whole amount (the gift ticket, a print modifier).
void LineaUnicaImpresion(App &app, const QString &descripcion, double cantidad);

// The description of a document's table read from the database (DefMesas),
// followed by " en " and its place's name when ImprimeLugar is on; empty
// when the table is not there or cannot be read. `lugar` gets the table's
// place code when found and is left as it was otherwise.
QString DameDescripcionMesaImpresion(App &app, const QString &mesa, QString &lugar);

} // namespace tpv
