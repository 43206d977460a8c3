#pragma once

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;
struct ImpresoraRemota;

// The kitchen tickets of an online order: the lines loaded in
// LineasPedidoOnline (EstadoDespachoCocina) go, place by place, to every
// kitchen printer whose place code occurs in a line's place text, whatever
// the printer profile, drawn on installed printers only and only while the
// kitchen draws its slips (CocinaWindows). The kitchen screen, port and raw
// printers get nothing; nothing is marked as sent.

// What one ticket says besides its lines.
struct CabeceraPedidoOnlineCocina {
    QString origen;      // platform name, "#", platform order code
    bool llevar = true;  // take-away label, else the dine-in one
    QString numero;      // the order number
    QString entrega;     // the delivery text (DameTextoEntregaPedidoOnline)
    QString comentario;
    bool anulacion = false;  // the ticket tells the kitchen the order is cancelled
};

// Some line of LineasPedidoOnline has `codigo` inside its place text.
bool HayLineasPedidoOnlineParaImpresora(App &app, const QString &codigo);

// Sends the loaded order: `fechaHora` (the order's time stamp) is replaced
// by its delivery text. A failure of the send itself (a time stamp of
// another form, a printer that cannot be started) ends it: "Error al mandar
// productos cocina" and the reason are shown and "Error al mandar productos
// a cocina" logged. Never throws.
void EnviaPedidoOnlineCocina(App &app, QString &fechaHora, bool llevar, const QString &origen,
                             const QString &numero, const QString &comentario, bool anulacion);

// Draws the ticket of one kitchen printer on a page the caller has begun
// and ends; answers the number of item rows.
int DibujaCocinaPedidoOnline(App &app, SuperficiePagina &pagina, const ImpresoraRemota &impresora,
                             const CabeceraPedidoOnlineCocina &cabecera);

} // namespace tpv
