#pragma once

#include "core/estado_mesas.h"
#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tpv {

class App;
struct CambiosLineaMesa;

// One line of the origin table as the line transfer picker holds it, with
// the quantity chosen to move (CantidadTraspaso, "0" = not chosen).
struct LineaTraspaso {
    QString Nlinea;
    QString Descripcion;
    double Cantidad = 0;
    Centimos Precio = 0;   // line amount
    double Punitario = 0;  // unit price
    QString Codigo;
    QString Lugarpreparacion;
    QString CodigoFamilia;
    QString Operador;
    QDate Fecha;
    QString hora;
    short Calificador1 = 0, Calificador2 = 0, Calificador3 = 0, Calificador4 = 0, Calificador5 = 0;
    QString Grupo;
    double IvaArticulo = 0;
    QString TipoArticulo;
    bool Cocina = false;  // already sent to the kitchen
    QString CantidadTraspaso = QStringLiteral("0");
};

// The lines of the table, by line number (DameLineasMesa). Throws db::DbError.
QList<LineaTraspaso> LeeLineasTraspaso(App &app, const QString &mesa);

// Every stored line of the table has gone to its preparation place already
// (false for a table without lines). Throws db::DbError.
bool TodoImpresoEnLugar(App &app, const QString &mesa);
// The tariff text of the table's service place; none when the table has no
// DefMesas row or its place no LugaresServicios row. Throws db::DbError.
std::optional<QString> TarifaLugarMesa(App &app, const QString &mesa);

// The chosen quantity as a number; 0 for "0" or a text that is not a number.
double CantidadElegida(const LineaTraspaso &l);
// Some line holds a chosen quantity other than 0.
bool HayLineasSeleccionadas(const QList<LineaTraspaso> &lineas);
// Every line is chosen in full (true also without lines).
bool EstaTodoSeleccionado(const QList<LineaTraspaso> &lineas);

// The price an article costs now in a service place: the day kind "Normal"
// takes the tariff of the place's group (whole part of `tarifa`) in force
// now, "Festivo" that of group 0; tariff t from 1 to 10 gives precios[t-1].
// Any other kind, a tariff outside 1 to 10 or a failed look-up gives "0".
QString DamePvpSegunTarifa(App &app, const QString &tipoDia, const QString &tarifa,
                           const std::array<QString, 10> &precios);

// What the transfer window hands to the move.
struct DatosTraspaso {
    QString Origen;
    QString Destino;
    QString CajaOrigen;
    bool EstaImpresoOrigen = false;
    bool EstaImpresoDestino = false;
    bool CambiarPvpTraspaso = false;  // re-price the moved lines for the destination's place
    QString TipoDia = QStringLiteral("Normal");
    QList<LineaTraspaso> LineasTraspaso;
};

// What the move did.
struct ResultadoTraspaso {
    enum Estado {
        Rechazado,  // both tables printed and every line chosen: nothing moved
        Cambiada,   // a chosen line changed or went on another till meanwhile: nothing moved
        Fallido,    // the database failed: nothing moved
        Hecho,
    };
    Estado estado = Fallido;
    bool OrigenVacio = false;   // the origin was left without lines (its state went over)
    QString Lugares;            // "#place" of each moved line already sent to the kitchen
    QString PedidoOrigen;       // order numbers read after the lines moved
    QString PedidoDestino;
    QString error;
};

inline const QString kTraspasoRechazado = QStringLiteral(
    "La mesa destino y la mesa origen tiene documento emitido, Tiene que dejar una linea sin traspasar");
inline const QString kTraspasoCambiado =
    QStringLiteral("Las líneas de la mesa han cambiado en otra caja. No se ha traspasado nada; vuelva a intentarlo.");

// The move itself, in one transaction of the main database: every chosen
// line is added to the destination with its chosen quantity (re-priced when
// asked) and taken off the origin only while it still holds the quantity
// read, so a line another till changed or removed meanwhile rolls the whole
// move back. When the origin is left without lines its kitchen-send counter
// goes over, its whole state too when its bill was printed, the destination
// takes its order number and their covers are added. No dialog is shown.
ResultadoTraspaso MueveLineasMesa(App &app, const DatosTraspaso &datos);

// The accept of the transfer window: refuses (notice) when both tables are
// printed and every line is chosen; otherwise moves, then tells the merge of
// order numbers ("Los pedidos nº d se fusiona con el nº o") and, when the
// origin was emptied and sent lines moved, offers the table-change slip.
// Hecho when the lines moved (the window then closes).
ResultadoTraspaso::Estado TraspasoLineasMesaImpresa(App &app, const DatosTraspaso &datos);

// The sales screen's copy of a table's lines: every line of `mesa`, by
// line number, is added to `destino` as this till's (CajaDefecto) and linked
// to no other line; `mesa` keeps its lines and neither table's state
// changes, so a second run copies them again. With `cambiaPvp` a line still
// at its article's price under the service place of `origen` takes the
// price under the place of `destino` (DamePrecioTarifaLugar with the tariff
// label `etiquetaTarifa`); a price set by hand stays. The amount is quantity
// x unit price, unrounded; a line of amount 0 keeps 0 and its unit price.
// A failed step is written to the day log as "<error>TraspasoLineasMesaImpresa"
// and the copy goes on. Returns the number of lines added.
int CopiaLineasMesaConPrecio(App &app, const QString &mesa, const QString &destino, const QString &origen,
                             bool cambiaPvp, const QString &etiquetaTarifa);

// Adds to table `mesa` a copy of its line `linea` with the fields of
// `cambios` given (an empty text keeps the line's own), linked to no other
// line, and answers the new line's number; 0 when the line is gone.
qint64 CopiaLineaMesa(App &app, const QString &mesa, const QString &linea, const CambiosLineaMesa &cambios);

} // namespace tpv
