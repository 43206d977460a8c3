#pragma once

#include "platform/recordset.h"
#include "state/acciones_venta_cocina.h"

#include <QList>
#include <QString>
#include <functional>

namespace tpv {

class App;

// The delete key of the line edit dialog FrmModificarLinea. Works on the
// dialog's members (EstadoFrmModificarLinea: Mesa, CodigoInterno, Producto,
// Cantidad, PVP, AuxCocina, ElTipoArticulo, EsFastFood, EsMenu, operator and
// table texts). Checks the operator's rights on a printed or sent line
// before anything is written; then records every removed item in
// Anulaciones, deletes the line (and a set menu's or fast-food article's
// component lines) and gives the daily stock back, all in one transaction;
// after the commit it sends the cancellation notices to the preparation
// places, reports to the CCTV link and runs the closing steps (table
// modified, K-line decrement, the counter table's customer reset when it
// empties). A refusal or failure is shown and nothing is removed. The
// caller closes the dialog afterwards, whatever happened.
void BorraLinea(App &app);

// May the operator change or delete the dialog's line (read by Mesa and
// CodigoInterno)? A printed line is decided by right B_LINEA_I, a sent one
// by B_LINEA_C (a line both printed and sent by B_LINEA_C, after the
// B_LINEA_I password may have been asked); a password is asked when the
// right requires one. A line neither printed nor sent is allowed.
bool PermisoLineaImpresa(App &app);

// False when the table has an order number other than "0" and one line or
// none left: its last printed line may not go. A "TA0" table in that state
// is reset first (MesaAbierta, Norden '0', Impreso, Modificado) and answers
// true. Also fills the dialog's sql through DameLineasImpresas.
bool CompruebaUltimaImpresa(App &app, const QString &mesa);

// True when the table has no line.
bool MesaSinLineas(App &app, const QString &mesa);

// Norden of the table (command Mesas) is "TA0" and the condition holds.
bool EsMesaTA0(App &app, const QString &mesa, bool condicion);

// The table's lines printed (or not) that are not set-menu dishes, by line
// number; the statement's text is left in the dialog's sql.
db::Recordset DameLineasImpresas(App &app, const QString &mesa, bool impreso);

// Takes one unit off the first line of LineasTicket of type "K" whose
// quantity, rounded, is above 0: the stored line first, then the line in
// memory (quantity - 1, amount = unit price x quantity). Nothing when there
// is none. The second argument is not used. Database errors reach the caller.
void QuitaUnidadLineaK(App &app, const QString &mesa, const QString &cantidad);

// Writes the items of the dialog's line in one transaction (a savepoint
// inside a caller's transaction): for each, its Anulaciones row, the delete
// of its line and the stock give-back; then `extra` when given. Any failure
// rolls everything back and is shown ("Fallo al guardar Anulaciones" and
// the reason when the audit row is refused).
ResultadoRetirada RetiraLineas(App &app, const QString &mesa, const QList<RetiradaLinea> &items,
                               const std::function<void()> &extra = {});

} // namespace tpv
