#pragma once

#include "core/totales_documento.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tpv {

class App;

// Web-menu table notices. The web-menu server raises eight notice flags in
// DefMesas.AvisoCartaOnline ("00000000" none): position 1 an order finished
// (its lines in `mesas` with a `sesion` longer than 3 characters and
// operator "C"), 2 a call for the waiter, 3 a wish to pay; the till only
// reads and clears them. They exist with the server database only: on the
// desktop file every reader answers nothing and nothing is written.

// Position `posicion` (from 1) of the flags is set: "1" to "9", and any
// character that is not a digit or is missing, count as set.
bool PosicionAvisoActiva(const QString &flags, int posicion);

// The tables with notices as the sales screen announces them:
// "#" + table + "#" + place for each table, a table already listed not
// again; a table whose number is a listed place's code is still listed, as
// the graphic plan marks the tables from this list. Empty when there is
// none. Throws db::DbError.
QString ListaAvisosPedidosMesas(App &app);

// One table with notices as the notices screen lists it.
struct AvisoMesaCarta {
    QString NMesa;
    QString Descripcion;
    QString NombreLugar;
    QString Operador;        // code of the operator holding the table
    QString Flags;
    QDateTime FechaHora;     // when the notice was raised
    // What the sale would charge (VAT per rate on its base where prices
    // exclude it) for every line, and for the lines not yet confirmed.
    Centimos Total = 0;
    Centimos Nuevo = 0;
};

// The tables with notices, with their amounts. Throws db::DbError.
QList<AvisoMesaCarta> DameAvisosMesas(App &app);

// Minutes between the notice and now, without sign, and " min".
QString DameTiempoEspera(const QDateTime &aviso, const QDateTime &ahora);

// Takes the table's web order in, in one transaction: its lines confirmed
// (`sesion` "0"), the guest's lines ("C") given to `operador` and flag 1
// cleared. The guest's unconfirmed lines are checked first as an online
// order's are (MotivoRechazoLineasPedido): when one is refused, those lines
// are deleted instead, nothing is confirmed, flag 1 is cleared and the
// reason is answered ("Línea n: ...", n counting the unconfirmed lines);
// empty when the order was taken. Each flag is changed in the one
// statement that writes it, so a notice the web menu raises meanwhile is
// kept. Throws db::DbError.
QString TomaPedidoCartaMesa(App &app, const QString &mesa, const QString &operador);
// Clears the call (flag 2). Throws db::DbError.
void QuitaLlamadaMesa(App &app, const QString &mesa);
// Clears every flag (the table is opened to collect). Throws db::DbError.
void QuitaAvisosMesa(App &app, const QString &mesa);

// The listing of a table with notices from the seven texts of its row on
// the notices screen (table, its name, place, operator, total, new amount,
// notice time): the header, one line per line of the table (the guest's
// unconfirmed lines marked "**") with its qualifiers under it, the totals
// and the note on the mark. Empty for an empty table number. Throws
// db::DbError.
QStringList ListadoAvisoMesa(App &app, const QStringList &fila);

} // namespace tpv
