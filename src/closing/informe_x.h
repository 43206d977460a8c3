#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

#include "core/totales_documento.h"

namespace tpv::db {
class Connection;
class Recordset;
}

namespace tpv {

class App;
struct PeriodoCierre;

// The X report of one till: the running balance of its open period (every
// row whose Z is still 0) and what open tables and parked tickets still owe.
// The figures are computed once into ModeloX, from the stored documents,
// movements, collections and tips of the chosen till; the screen shows them
// and every printed form renders them. Nothing here writes to the database.

// One pending balance: an open table, or the parked tickets of the till
// (the last entry, "Aparcado", with no table, operator or time).
struct SaldoPendiente {
    QString Descripcion;
    QString Importe;         // "##,##0.00"
    QString Hora;            // "HH:MM"
    QString NombreOperador;  // "..." for an unknown operator; empty for the parked entry
    QString Fecha;           // "DD/MM/YY"
    QString Operador;
    QString NMesa;
};

// An amount of a table with its service place (also a place of the places
// list, which fills only the two place fields).
struct ImporteMesa {
    QString Mesa;
    Centimos Importe = 0;
    QString NombreLugar;
    QString CodigoLugar;  // "NoEncontrado" when the table does not exist
    QString Caja;
};

// One operator row of the sales grid.
struct VentasOperador {
    QString Codigo;
    QString Nombre;
    Centimos Contado = 0;     // cash sales
    Centimos Total = 0;       // sales over every counted payment method
    Centimos Saldo = 0;       // what the operator's open tables and parked tickets owe
    // The commission base as its lines add up, before any rounding: the
    // commission is a percentage of it, rounded once.
    double BaseComision = 0;
    double Comision = 0;      // percent

    // The commission: the percentage of the base, rounded once.
    Centimos ImporteComision() const { return ACentimos(BaseComision * (Comision / 100)); }
};

// Sales and tips of one payment method of the till.
struct VentasFormaPago {
    QString Codigo;
    QString Descripcion;
    Centimos Ventas = 0;
    Centimos Propinas = 0;
};

// Reservation prepayments of one method in the till's open period: taken
// and paid back. They count on the day they are taken; the sale that later
// uses one shows that part as the prepayment method, not as money taken
// again. Cash ones are already among the cash movements.
struct PrepagosFormaPago {
    QString Codigo;
    QString Descripcion;
    Centimos Cobrado = 0;
    Centimos Devuelto = 0;
};

// Tips held by one person: cash, other methods, total.
struct BoteOperador {
    QString Nombre;
    Centimos Contado = 0;
    Centimos Tarjeta = 0;
    Centimos Total = 0;
};

// One denomination of a cash count: quantity, face value as shown, value.
struct MonedaConteo {
    int Cantidad = 0;
    QString Texto;
    Centimos Valor = 0;
};
using ConteoDinero = std::array<MonedaConteo, 15>;

// The face values of a count, notes from the largest, then coins, as the
// count screen lists them and CuadresCaja stores them.
const std::array<Centimos, 15> &ValoresMonedas();

// Which rule a model's cash follows. The X's: a method takes part only
// while it is printed (TipoImpresion other than "N"), the cash method
// "CON" included. The closing's: the cash method counts as cash whatever
// its TipoImpresion, while the sales totals still leave the "N" methods
// out.
enum class ReglaContado { X, Cierre };

struct ModeloX {
    ReglaContado Regla = ReglaContado::X;
    QString CajaElegida;    // the till's number
    QString NombreCaja;     // its description
    int NumeroX = 0;        // the till's X counter + 1
    QDate Fecha;            // when the screen opened
    QTime Hora;

    QList<SaldoPendiente> SaldosPendientes;  // tables, then the parked entry (always last)
    bool HaySaldosPendientes = false;
    QList<ImporteMesa> ListaLugares;          // the service places by name

    // Every operator, by name; after them one "Otras ventas" row for the
    // sales no operator row shows (a document whose operator, table or
    // place has no row), so that the rows add up to the totals.
    QList<VentasOperador> Operadores;
    Centimos TotalContado = 0;                // the till's cash sales (VentasCaja, by Regla)
    Centimos TotalVentas = 0;                 // the till's sales (VentasCaja)
    Centimos TotalSaldos = 0;
    Centimos VentasContado = 0;               // the till's cash sales
    Centimos VentasContadoCierre = 0;         // the cash method's sales whatever its TipoImpresion

    Centimos Entradas = 0;                    // entry movements + cash collections
    Centimos Salidas = 0;                     // exit movements
    Centimos TotalesContado = 0;              // cash the till should hold

    QList<VentasFormaPago> FormasPago;        // counted methods, by order and name
    QList<PrepagosFormaPago> Prepagos;        // prepayment methods with money in the period
    QList<BoteOperador> BotesOperador;        // people holding tips
    QList<ImporteMesa> VentasPorMesa;         // documents of the till with their places
    int Comensales = 0;
    // Whether any document of the chosen till carries a number of covers.
    bool HayComensales = false;
    // For the all-tills entry ("T"), the covers of every till's open
    // documents; none when those documents carry no covers.
    std::optional<int> ComensalesTodasCajas;
};

// The open documents' rows the sales by operator come from, read once: the
// amount by operator and payment method of the documents whose table lies
// in a known place, and the commission base by operator code (lower case).
struct LecturaVentasOperadores {
    QHash<QString, QHash<QString, Centimos>> PorOperador;
    QHash<QString, double> BaseComision;
};
LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja);
// The same with the commission base taken from the period's lines already
// read (LeeLineasPeriodoCierre).
LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja, db::Recordset &lineas);
LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja, const PeriodoCierre &periodo);

// The commission base by operator code (lower case) from the period's
// lines as LeeLineasPeriodoCierre reads them.
QHash<QString, double> BaseComisionOperadores(db::Recordset &lineas);
QHash<QString, double> BaseComisionOperadores(const PeriodoCierre &periodo);

// Fills the whole model for the till: its name and X number, the pending
// balances, the sales by operator and by payment method, the cash figures,
// the tips, the sales by table and the covers; the sales by operator from
// `ventas` when given (read by LeeVentasOperadores in the same transaction).
// Throws db::DbError.
// `regla` gives the cash rule of the operators' cash and the till's cash
// sales.
ModeloX CalculaModeloX(App &app, const QString &caja, const LecturaVentasOperadores *ventas = nullptr,
                       ReglaContado regla = ReglaContado::X);

// The sales of a till's open period as both the X and the Z total them:
// every document but delivery notes, by counted payment method (a document
// paid two ways by its two parts); Contado the cash method's. Needs
// m.FormasPago (CalculaVentasFormasPago).
struct VentasCajaPeriodo {
    Centimos Total = 0;
    Centimos Contado = 0;
    Centimos ContadoCierre = 0;  // the cash method's, also when it is not printed (the Z's balance)
};
VentasCajaPeriodo VentasCaja(const ModeloX &m);

// A transaction just opened on the server reads one picture of the
// database (repeatable read): every query of it sees the rows committed
// before its first one and none committed later, so a report, its totals
// and a closing's moves take the same documents. The desktop engine's
// transaction holds the write lock from its start and needs nothing. Run it
// right after opening the transaction; inside another one
// (transaccionPropia false) it does nothing.
void FijaInstantaneaCierre(db::Connection &c, bool transaccionPropia);

// The parts, each for model.CajaElegida (empty: no till chosen).
// CalculaVentasOperadores sums the operator rows only; CalculaModeloX then
// sets the totals from VentasCaja.
void CalculaSaldosPendientes(App &app, ModeloX &m);
void CalculaVentasOperadores(App &app, ModeloX &m);
void CalculaVentasOperadores(App &app, ModeloX &m, const LecturaVentasOperadores &leidas);
void CalculaTotalesCaja(App &app, ModeloX &m);
// With `todasLasFormas` every payment method is listed, as the Z's sales
// detail lists them: one whose print type is "N" or empty with its tips and
// no sales.
void CalculaVentasFormasPago(App &app, ModeloX &m, bool todasLasFormas = false);
void CalculaBotesOperador(App &app, ModeloX &m);
void CalculaPrepagosCaja(App &app, ModeloX &m);
void CargaLugaresServicios(App &app, ModeloX &m);

// The X counter of a till (code "X" + till); 0 when it has no row.
int LeeContadorX(App &app, const QString &caja);

// What one open table owes: its lines (of the till, when one is given) as
// the sale charges them, VAT worked out per rate on its base where the
// place's prices exclude it.
Centimos DameSaldoMesa(App &app, const QString &mesa, const QString &caja, bool ivaIncluido);
// The parked tickets of a till; 0 when none.
Centimos DameImporteAparcado(App &app, const QString &caja);
// The service place of a table; "NoEncontrado" when the table does not exist.
QString BuscaLugarMesa(App &app, const QString &mesa);
// The place name in the list; "NoEncontrado" when it is not there.
QString BuscaNombreLugar(const QList<ImporteMesa> &lugares, const QString &codigo);
// Sets the place of every entry (one look-up per run of one table).
void AsignaLugaresMesas(App &app, const QList<ImporteMesa> &lugares, QList<ImporteMesa> &importes);
// The sum of the entries of that place, "##,##0.00".
QString SumaImportesLugar(const QList<ImporteMesa> &importes, const QString &codigo);

// The cash count an X stores: the counted quantities (all 0 when the cash
// was not counted by denomination), the expected and the counted cash.
struct CuadreX {
    ConteoDinero Conteo{};
    bool PorMonedas = false;
    Centimos TotalCaja = 0;
    Centimos TotalContado = 0;
    bool Graba = true;  // false: no count row, only the X counter
};

// The fifteen denomination columns of a CuadresCaja row (500 down to 1
// cent) for a count. A count in soles has no 500 piece: its pieces, 200
// first, go to the columns of the same face value and the 500 column holds
// 0 (the last of the fifteen counts is not stored).
QVariantList ColumnasConteoCuadre(App &app, const ConteoDinero &conteo);

// Records a printed X in one transaction: its cash count (never touching
// the count of another X) and the till's X counter, advanced to the X's
// number only when it still stands below it; then mirrors the counter into
// the emergency database when that is in use. Throws db::DbError, having
// stored nothing.
void GrabaX(App &app, const ModeloX &m, const CuadreX &cuadre);

} // namespace tpv
