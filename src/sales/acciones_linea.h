#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The actions of the line edit dialog FrmModificarLinea on the open table's
// lines. Each works on the dialog's members (EstadoFrmModificarLinea: Mesa,
// CodigoInterno, Producto, Cantidad, Punitario, PVP, Codigo, AuxCocina and
// the operator and table texts), asks what it needs on the keypad and the
// message screens, writes the stored lines (never a stored document) and
// answers whether the dialog closes afterwards. The sales screen reloads
// the table from the database when the dialog is gone.

enum class FinAccionLinea {
    Cierra,  // the dialog closes
    Queda,   // refused before anything was asked: the dialog stays open
};

// The quantity key: right C_M_CANT, then asks the new quantity (and, through the keypad's unit
// price key, a new unit price) and writes quantity, unit price and amount,
// the "*** CAMBIO " row of Anulaciones and the daily stock in one
// transaction. A line already sent gets its change notice afterwards, and
// "Producto Modificado en cocina . Correctamente" only when every slip went
// out. A printed line needs PermisoLineaImpresa.
FinAccionLinea CambiaCantidadLinea(App &app);

// The price key: right NUEVO_PVP, then the new line amount on the keypad;
// the unit price becomes amount / quantity (0 for quantity 0). Line and
// change row in one transaction; no kitchen notice.
FinAccionLinea CambiaPrecioLinea(App &app);

// The delete-all key: right C_B_LINEA and its confirmation, then empties
// the open table except its top-up lines ("E"),
// recording every removed line in Anulaciones, giving the daily stock and
// the refund vouchers of its voucher lines back and resetting the table in
// DefMesas, all in one transaction; then the cancellation notices of the
// lines that had been sent and the CCTV events. A table whose order number
// is "TA0" is refused to an operator whose right B_LINEA_I asks a password.
FinAccionLinea BorraTodo(App &app);

// The discount key: right DESCUENTO; with CLAVENUEVOPRECIO, the discount password first;
// a discounted line (".DTO.") offers only the removal of its discount; any
// other line asks a percentage (0 to 100) and lowers unit price and amount,
// marking the description ".DTO." + percentage + "% ".
FinAccionLinea AplicaDescuentoLinea(App &app);

// The invitation keys: right C_INVITA, the printed-line check, then the
// line (or, once the operator confirms the whole document, every line of
// the table) toggles between invited (TextoInvitacion in front, amount 0) and
// charged (amount = quantity x unit price).
FinAccionLinea InvitaLinea(App &app);
FinAccionLinea InvitaTodo(App &app);

// The shop-mode extra data of a line: "Añadir + datos" asks a free text on
// the on-screen keyboard and stores it as a temporary qualifier in the
// line's fifth qualifier place (replacing what was there); a cancelled or
// empty prompt leaves the line as it was. "Eliminar + datos" takes it off.
void AnadeDatosLinea(App &app);
void QuitaDatosLinea(App &app);

// The document code of a refund voucher line's description ("Vale
// devolucion (T1123)" -> "T10000000000123"): the two-character prefix and
// the number padded with zeros to 13; empty when the description names none.
QString CodigoValeDeLinea(const QString &descripcion);

// The description, unit price and amount of a discount as they are stored
// on the line. The unit price keeps its fractions of a cent.
struct LineaConDescuento {
    QString Descripcion;
    double Punitario = 0;
    Centimos Precio = 0;
};
// p per cent off: the description marked and cut to 50 characters, the
// amount in whole cents.
LineaConDescuento AplicaDescuento(const QString &descripcion, double cantidad, double punitario,
                                  const QString &porcentaje);
// The discount taken off again: the percentage read from the description.
// A 100 per cent discount or a quantity 0 cannot be undone; the caller
// refuses them before. The price comes back from the discounted unit price
// (`punitario`), the amount again in whole cents.
LineaConDescuento QuitaDescuento(const QString &descripcion, double cantidad, double punitario, Centimos precio);

} // namespace tpv
