#pragma once

#include "state/centimos.h"

#include <QString>

#include <optional>

namespace tpv {

class App;

// Adding the line being entered to the open table.
//
// The pending line is what the code lookups leave on the sales screen
// (EstadoPantallaVentas): the boxes TxtCodigo, TxtDescripcion, txtCantidad
// and txtPrecio, and the members TipoArticuloLinea, LugarPreparacionLinea,
// FamiliaLinea, DescripcionPadreLinea (the button text), PuntosLinea,
// IvaLinea and CalificadoresLinea.

// Stores the pending line as a new line of the open table (MesaActual) and,
// only once the database has it, appends it to LineasTicket at
// SiguienteLinea, shows it on the customer display, sends the CCTV sale
// event, writes its grid row (AccionesPantallaVentas::CargaLineaEnGrid),
// advances SiguienteLinea, clears the qualifiers and the boxes and marks the
// new row (MarcaUltimaLinea). The stored row and the day stock
// (ModificaStockDia, with ControlStockDia) are written in one transaction.
//
// The line amount is quantity x unit price in whole cents (ImporteLinea);
// 0 for an invited line (EsInvitacion); `importe`, the cents the dialog
// that made the line worked out (the fuel dialog's fuel and discount
// lines), when there is one. With UsarOfertas a
// weight-tariff offer for the quantity replaces the unit price first.
// Type "E" (card top-up): with a price the notice "Para realizar la recarga,
// cierre la cuenta y introduzca la tarjeta" and the line goes on; without
// one the points exchange is offered (PreguntaCanjePuntos) and no line is
// added. Type "B" (voucher card): after the line is in, ParaACrearBono.
//
// When the line cannot be stored nothing of it is kept anywhere: the failure
// is written to the day log ("Error anade codigo. A la altura de ... " and
// the error) and the operator is told why with MuestraMensaje; the boxes
// keep the line for another try. A lost connection is recovered
// (ReconectaBaseDatos) and the store tried again. Returns true when the line
// was added.
bool MeteLineaEnMesa(App &app, std::optional<Centimos> importe = std::nullopt);

// Puts the order grid's row marker on the last line (LineaActual =
// SiguienteLinea - 1, then Colocacursor).
void MarcaUltimaLinea(App &app);

// Marks the open table (MesaActual) as opened now in DefMesas: today's
// date, the time "HH:MM", open, not warned, no end time ("SinHora").
// Called before the first line of a table is added. A failure is written
// to the day log as "PonerContadoresDeMesaAbierta" + the error; the table
// keeps its previous columns.
void PonerContadoresDeMesaAbierta(App &app);

// True when the text begins with the invitation word TextoInvitacion
// (default "Invita."), in any letter case.
bool EsInvitacion(App &app, const QString &texto);

// Counts one more unit on the first recipe component line ("K") of
// LineasTicket whose quantity is below the units written between braces at
// the start of its description ("{4} ..."), in memory and in the table's
// stored line (MesaActual's line table, or its row of `mesas` on the
// server). `cantidad` is not used. Errors are written to the day log with
// "ModificaSiEsNecesario" and the procedure goes on.
void ModificaSiEsNecesario(App &app, const QString &mesa, const QString &cantidad = QStringLiteral("1"));

// The customer display text of a new line (two 20-character lines):
// "<qty>x<price>=<amount>" ("<qty>=<amount>" for a quantity of 1) padded to
// 20 and the description (accents converted) right-aligned in 20 or cut to
// 20; display type "4" puts the description first. The amount shown is
// quantity x unit price whatever the stored amount.
QString TextoVisorLinea(const QString &cantidad, const QString &precio, const QString &descripcion,
                        const QString &tipoVisor);

// The price level (1 to 10) of the first weight-tariff offer (OfertasPeso,
// in threshold order) for the article, or for its family when the offer is
// by family, whose weight threshold is not above the quantity; 0 when none
// or the quantity is not a number.
int DameTarifaPorPeso(App &app, const QString &codigo, const QString &familia, const QString &cantidad);

} // namespace tpv
