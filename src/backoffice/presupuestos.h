#pragma once

#include "core/documento_presupuesto.h"
#include "core/matriz_lineas.h"
#include "core/totales_documento.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace tpv {

class App;

// Budgets: a priced list of articles prepared for a customer and a day
// (table presupuesto, its lines in LineasPresupuesto, joined by npre),
// stored and read as documents of the budget kind (GrabaDocumento,
// LeeDocumento). Amounts are whole cents here; the tables hold them in
// euros.

// The weekday flags of a budget that does not repeat.
inline const QString kSinRepeticion = QStringLiteral("0#0#0#0#0#0#0");

struct LineaPresupuesto {
    int linea = 0;                 // position in the editor's grid, from 1
    QString Codigo;
    QString Producto;
    QString Observacion = QStringLiteral("-");  // "-": none
    double cantidad = 0;
    Centimos Punitario = 0;
    double DescuentoLinea = 0;     // percent
    Centimos Precio = 0;           // the line's amount
    double IvaProducto = 0;        // VAT rate in percent
    QString TipoArticulo = QStringLiteral("N");
};

struct Presupuesto {
    qint64 npre = 0;               // 0 until stored
    QString NombreCliente;
    QString DniCliente = QStringLiteral("0");  // customer's CodInterno; "0" none
    QString NifCliente;            // that customer's tax number, where a list reads it
    QString Telefono;
    QDate Fecha;
    QString Hora;                  // "HH:MM"
    QDateTime FechaHora;           // last save
    QString Operador;
    QString Observaciones;         // as stored: marks, "*", the typed text
    Centimos base = 0;
    Centimos IVa = 0;
    Centimos total = 0;
    bool IvaIncluido = true;
    bool Cerrado = false;
    bool impreso = false;
    QString DocAsociado = QStringLiteral("0");
    QString SeRepite = kSinRepeticion;
    int PreparadoFacturar = 0;
    int Revision = 0;              // as read; a save checks it still stands
    QList<LineaPresupuesto> lineas;
};

// The amount of a line: price x quantity less the discount percentage,
// rounded to the cent once.
Centimos CalculaLineaPresupuesto(double cantidad, Centimos punitario, double descuento);

// The budget's totals from its lines through the one totals calculation,
// every rate apart (rates compared as numbers).
TotalesDocumento TotalesPresupuesto(const Presupuesto &p);
// Sets base, IVa and total from TotalesPresupuesto; with VAT included the
// whole total is the base and IVa is 0, as the budget is stored.
void AplicaTotalesPresupuesto(Presupuesto &p);

// Observaciones as stored: the date mark (dd/MM/yyyy), one blank, the time
// mark (HH:MM or empty), "*", then the typed text.
QString ComponeObservacionesPresupuesto(const QDate &marca, const QString &hora, const QString &texto);
// The parts of a stored Observaciones; a text without the marks is all
// typed text.
struct ObservacionesPresupuesto {
    QDate marca;
    QString hora;
    QString texto;
};
ObservacionesPresupuesto SeparaObservacionesPresupuesto(const QString &guardado);

// The weekday flags (Monday first) as stored and back; missing flags are
// "0".
QString DameDiasRepite(const QList<bool> &dias);
QList<bool> MarcaDiasRepite(const QString &seRepite);
// The letters "L","M","X","J","V","S","D" of the set flags, run together.
QString DameLetrasRepite(const QString &seRepite);
// The budget repeats on the weekday of `dia`.
bool RepiteEnDia(const QString &seRepite, const QDate &dia);

// Brings the budget tables' columns up to date on an older database:
// FechaHora, SeRepite (existing budgets set not to repeat),
// PreparadoFacturar, Revision. A failing statement is skipped.
void AgregaCamposPresupuesto(App &app);

// The number a new budget would get now (shown on "Nuevo"); the save takes
// its own from the counter, so two tills never store the same one.
qint64 SiguienteNumeroPresupuesto(App &app);

enum class GrabacionPresupuesto {
    Grabado,
    ModificadoEnOtraCaja,  // changed (or deleted) by another till since it was loaded
};

// Stores the budget through the document store, in one transaction: a new
// one (npre 0) takes the next number of the counter; a stored one is
// written only when its Revision is still the one it was read with (else
// nothing is written). Header and lines are written whole; FechaHora is
// now; impreso reset, and DocAsociado unless the budget was served (then
// it keeps that document and stays closed); Revision, npre and FechaHora
// of `p` follow the stored row. Throws db::DbError (nothing is stored).
GrabacionPresupuesto GrabaPresupuesto(App &app, Presupuesto &p);

// The budget as a document of the budget kind, and back.
Documento DocumentoDePresupuesto(const Presupuesto &p);
Presupuesto PresupuestoDeDocumento(const Documento &d);

// The discount of the customer of that internal code, as the budget's
// "Dto" box shows it; "0" when there is no such customer or it cannot be read.
QString DameDescuentoCliente(App &app, const QString &codigo);

// The budget with its lines by linea; nothing when no such number.
std::optional<Presupuesto> LeePresupuesto(App &app, qint64 npre);

// Deletes the budget and its lines in one transaction, unless a document
// served it (Servido, nothing deleted) or it is gone (NoExiste).
enum class BorradoPresupuesto { Borrado, Servido, NoExiste };
BorradoPresupuesto BorraPresupuesto(App &app, qint64 npre);

// The bakery invoicing of delivery notes that goes with the automatic
// budget station, for every till: the shared parameter DESGLOSE_ALB_PANAD
// (added when missing, "Facturacion panaderia.Articulos 6 tipos") is set to
// "S" or "N" and this till's DesgloseAlbPanad follows. A database failure
// is logged and leaves the shared row as it was; this till's flag follows
// the switch all the same. Never throws.
void ActivaDesgloseAlbPanad(App &app, bool activo);

// Marks the budget printed or sent (GrabaComoImpreso).
void GrabaComoImpreso(App &app, qint64 npre, bool impreso = true);

// The budgets a search lists: headers only (no lines).
struct BusquedaPresupuestos {
    bool todos = false;        // every budget, no date condition
    QDate dia;                 // the chosen day
    bool sieteDias = false;    // from the day before to the seventh day after
    QString texto;             // in NombreCliente, Operador or Telefono ("" none)
};
// One budget of a search; `Fecha` of a repeating budget found for its
// weekday is the chosen day (its occurrence), the stored one otherwise.
struct PresupuestoListado {
    Presupuesto cabecera;
    bool repetido = false;     // listed for its weekday, not its stored day
};
// By date, time and name. A date search also lists the repeating budgets
// whose flag for the chosen day's weekday is set, on that day; nothing is
// written. The text is bound as a value (% and _ keep their meaning).
QList<PresupuestoListado> BuscaPresupuestos(App &app, const BusquedaPresupuestos &b);

// The open period holds an ordered delivery note ("PED") of that day with
// its lines: the day's order can be printed. Throws db::DbError.
bool HayPedidosDia(App &app, const QDate &dia);

// Every budget, by number (the editor's list); with a search text, the
// budget of that very number and those whose customer name or phone hold
// it ("*" every budget; an empty text every one with a name or a phone).
QList<Presupuesto> ListaPresupuestos(App &app, const std::optional<QString> &busqueda = std::nullopt);

// The open (not closed) budgets of a day, with their lines: those dated that
// day and the repeating ones whose weekday it is.
QList<Presupuesto> PresupuestosDelDia(App &app, const QDate &desde, const QDate &hasta);

// The production list of the open budgets of some days: per article the
// summed quantity and each customer's part, articles grouped under their
// parent (an article of type "C" under the article of its code's first four
// characters), groups in the order of their largest article, products in
// the order of their totals.
struct ProductoProduccion {
    QString descripcion;
    QString codigo;
    double total = 0;
    QList<QPair<QString, double>> clientes;  // customer name, quantity; largest first
};
struct GrupoProduccion {
    QString padre;  // the parent's description; "" an article without one
    QList<ProductoProduccion> productos;
};
// Throws db::DbError.
QList<GrupoProduccion> ProduccionPresupuestos(App &app, const QDate &desde, const QDate &hasta);

// The component lines that a set-menu ("M") or fast-food ("F") line of a
// budget brings below it, from what the builders chose (any other letter
// brings none). Fast food, from the entries (1, 1), (1, 2)... up to the
// first without a code: each added or removed component (quantity 0
// skipped) described TextoConFast or TextoSinFast, a blank and its
// description, at its own price, for `cantidad` articles times its own
// quantity. Set menu, course by course and each course up to its first
// dish without a code: each dish (quantity 0 skipped) at its own quantity,
// described TextoMenu (" --- " in a shop) + the article's description, or
// an extra ("W") by its own text; priced 0, an extra at its amount, and
// with MENU_LINEA_PVP10 "S" at the article's PVP10 when that article is
// fast food, else at the dish's menu price. VAT from the article (the
// dish's own when the article is gone); no discount. Throws db::DbError.
QList<LineaPresupuesto> LineasComponentesPresupuesto(App &app, const QString &tipo, double cantidad,
                                                     const MatrizLineas &componentes);

// A budget line as the lists show it: "Dto " + discount + "% " in front of
// the description when it has one.
QString DescripcionLineaPresupuesto(const LineaPresupuesto &l);

} // namespace tpv
