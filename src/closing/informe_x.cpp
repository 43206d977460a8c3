/*
 * Works out a till's running sales report into one ModeloX and, as a separate step, records a
 * printed one. CalculaModeloX drives the work: it runs the Calcula functions in a fixed order over
 * rows whose Z is 0, and each one fills its part of the shared model. Later parts read what
 * earlier ones left there: the operator rows need the pending balances, the till totals need both
 * the operator rows and the payment methods, and the expected cash needs those totals. Money is
 * added up in whole cents, except the commission base, which stays a double until its percentage
 * is taken. GrabaX is the writing side: it stores the cash count and advances the till's counter
 * in one transaction.
 */
#include "closing/informe_x.h"
#include "closing/formas_pago_cierre.h"
#include "core/sistema.h"
#include "closing/periodo_cierre.h"
#include "closing/stock_cierre.h"

#include "core/venta_contada.h"
#include "printing/texto_impresora.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/movimientos_caja.h"
#include "core/numeracion.h"
#include "core/totales_documento.h"
#include "core/nombre_foto_operador.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace tpv {

namespace {

// "CON" is the code of the cash method. "XXX" in FormaPago is no method of its own: it marks a
// document split between FormaPago1 and FormaPago2. "NoEncontrado" stands in for both a missing
// place code and a missing place name.
const QString kContado = QStringLiteral("CON");
const QString kDosFormas = QStringLiteral("XXX");
const QString kNoEncontradoInformeX = QStringLiteral("NoEncontrado");

// The counted payment methods, by order and name.
QList<VentasFormaPago> formasPagoContadas(App &app)
{
    // The two zeros are Ventas and Propinas, which the callers fill or leave at 0. The order of
    // FormasPagoContadas is kept, since the lists are shown in it.
    QList<VentasFormaPago> formas;
    for (const FormaPagoCierre &f : FormasPagoContadas(app))
        formas.append({f.Codigo, f.Descripcion, 0, 0});
    return formas;
}

// The parts of one document paid with each method: the whole amount, or
// Importe1 and Importe2 of a document paid with two methods, each in cents.
template<class F>
void repartePorForma(const db::Recordset &rs, F &&anota)
{
    // A document of 30.00 with FormaPago "XXX", 20.00 in "CON" and 10.00 in another method, calls
    // anota twice, with 2000 and 1000 cents; its Importe is not read. Any other document calls it
    // once with the whole Importe. The recordset must stand on a row and hold all the columns read
    // here.
    const QString forma = rs.text(QStringLiteral("FormaPago"));
    if (forma == kDosFormas) {
        anota(rs.text(QStringLiteral("FormaPago1")), ACentimos(rs.number(QStringLiteral("Importe1"))));
        anota(rs.text(QStringLiteral("FormaPago2")), ACentimos(rs.number(QStringLiteral("Importe2"))));
    } else {
        anota(forma, ACentimos(rs.number(QStringLiteral("Importe"))));
    }
}

} // namespace

// Values are in cents, so 50000 is the 500 note and 1 the one cent coin. The order matches the
// C500 to C1Cent columns that GrabaX inserts, so changing one means changing the other.
const std::array<Centimos, 15> &ValoresMonedas()
{
    static const std::array<Centimos, 15> valores{50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    return valores;
}

// This is the number of the last X recorded, under a code such as "X1" for till "1". Reading it
// reserves nothing: two screens opened at once get the same number.
int LeeContadorX(App &app, const QString &caja)
{
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"),
                                             {QStringLiteral("X") + caja});
    return rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("Numero")));
}

// Outside orders mode the place '000' is left out of the list, so BuscaNombreLugar answers
// "NoEncontrado" for a table assigned to it.
void CargaLugaresServicios(App &app, ModeloX &m)
{
    m.ListaLugares.clear();
    db::Recordset rs = app.state<ParametrosCocina>().ModoPedidos
                           ? BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Nombre FROM LugaresServicios ORDER BY Nombre"))
                           : BasePrincipal(app).execute(TPV_SQL(
                                 "SELECT Codigo, Nombre FROM LugaresServicios WHERE Codigo <> '000' ORDER BY Nombre"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ImporteMesa lugar;
        lugar.CodigoLugar = rs.text(QStringLiteral("Codigo"));
        lugar.NombreLugar = rs.text(QStringLiteral("Nombre"));
        m.ListaLugares.append(lugar);
    }
}

// The amount comes from the same CalculaTotales that prices a document, so VAT is rounded per rate
// and not line by line. A table without matching lines adds nothing to the input.
Centimos DameSaldoMesa(App &app, const QString &mesa, const QString &caja, bool ivaIncluido)
{
    // What closing the sale charges for the lines: each line's amount in
    // cents and, with prices without VAT, each rate's VAT on its base.
    db::Recordset rs = DameLineasMesa(app, mesa);
    EntradaTotales lineas;
    lineas.ivaIncluido = ivaIncluido;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // An empty till means no filter, so the lines of every till count. Otherwise a table
        // shared by two tills owes each one only its own lines.
        if (!caja.isEmpty() && rs.text(QStringLiteral("caja")) != caja)
            continue;
        lineas.lineas << LineaTotales{ACentimos(rs.number(QStringLiteral("Precio"))),
                                      rs.number(QStringLiteral("IvaArticulo"))};
    }
    return CalculaTotales(lineas).total;
}

// SUM without GROUP BY gives one row even when nothing is parked, and its amount is then null
// rather than the result being empty.
Centimos DameImporteAparcado(App &app, const QString &caja)
{
    db::Recordset rs =
        BasePrincipal(app).execute(TPV_SQL("SELECT SUM(Precio) AS Importe FROM Aparcados WHERE caja=?"), {caja});
    return rs.isEmpty() ? 0 : ACentimos(rs.number(QStringLiteral("Importe")));
}

// The answer is a place code, to be turned into a name with BuscaNombreLugar. An existing table
// gives back its Lugar as stored, even if no such place is in the list.
QString BuscaLugarMesa(App &app, const QString &mesa)
{
    db::Recordset rs =
        BasePrincipal(app).execute(TPV_SQL("SELECT Descripcion, Cliente, Lugar FROM DefMesas WHERE (nMesa = ?)"), {mesa});
    return rs.isEmpty() ? kNoEncontradoInformeX : rs.text(QStringLiteral("Lugar"));
}

QString BuscaNombreLugar(const QList<ImporteMesa> &lugares, const QString &codigo)
{
    for (const ImporteMesa &l : lugares)
        if (l.CodigoLugar == codigo)
            return l.NombreLugar;
    return kNoEncontradoInformeX;
}

void AsignaLugaresMesas(App &app, const QList<ImporteMesa> &lugares, QList<ImporteMesa> &importes)
{
    // The last table looked up is remembered, so the list should come sorted by table: 40
    // documents over 6 tables then cost 6 queries. An unsorted list still gets the right places,
    // with more queries.
    QString mesa, codigo, nombre;
    for (ImporteMesa &i : importes) {
        if (i.Mesa != mesa) {
            mesa = i.Mesa;
            codigo = BuscaLugarMesa(app, mesa);
            nombre = BuscaNombreLugar(lugares, codigo);
        }
        i.CodigoLugar = codigo;
        i.NombreLugar = nombre;
    }
}

// Matching is by place code and not by name, so two places with the same name stay apart. The sum
// is made in cents and formatted once; a code without entries gives the text for zero.
QString SumaImportesLugar(const QList<ImporteMesa> &importes, const QString &codigo)
{
    Centimos suma = 0;
    for (const ImporteMesa &i : importes)
        if (i.CodigoLugar == codigo)
            suma += i.Importe;
    return FormateaCentimos(suma);
}

// Must run before CalculaVentasOperadores, which takes each operator's table balance from this
// list. The join drops a table whose Lugar has no row in LugaresServicios, as its VAT rule would
// be unknown.
void CalculaSaldosPendientes(App &app, ModeloX &m)
{
    m.SaldosPendientes.clear();
    m.HaySaldosPendientes = false;
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL(
        "SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.MesaAbierta, DefMesas.Operador, DefMesas.Fecha, "
        "DefMesas.Hora, LugaresServicios.IvaIncluido FROM DefMesas, LugaresServicios "
        "WHERE DefMesas.Lugar = LugaresServicios.Codigo ORDER BY DefMesas.Codigo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.yes(QStringLiteral("MesaAbierta")))
            continue;
        SaldoPendiente s;
        s.NMesa = rs.text(QStringLiteral("nMesa"));
        s.Descripcion = rs.text(QStringLiteral("Descripcion"));
        s.Fecha = rs.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("dd/MM/yy"));
        // Keeps hours and minutes: "21:35:10" becomes "21:35".
        s.Hora = rs.text(QStringLiteral("Hora")).left(5);
        s.Operador = rs.text(QStringLiteral("Operador"));
        s.NombreOperador = DameNombreFotoOperador(app, s.Operador).Nombre;
        // The place decides whether the prices already carry VAT, which is why the query brings
        // IvaIncluido along with the table.
        const Centimos saldo = DameSaldoMesa(app, s.NMesa, m.CajaElegida, rs.yes(QStringLiteral("IvaIncluido")));
        s.Importe = FormateaCentimos(saldo);
        // Tables with nothing to collect (or a negative amount) are not listed.
        if (saldo > 0) {
            m.HaySaldosPendientes = true;
            m.SaldosPendientes.append(s);
        }
    }
    // The parked entry is added even when it is zero, so the list is never empty and its last
    // element is always this one. HaySaldosPendientes, not the size of the list, tells whether
    // something is owed.
    SaldoPendiente aparcado;
    aparcado.Descripcion = QStringLiteral("Aparcado");
    const Centimos importeAparcado = DameImporteAparcado(app, m.CajaElegida);
    aparcado.Importe = FormateaCentimos(importeAparcado);
    if (importeAparcado > 0)
        m.HaySaldosPendientes = true;
    m.SaldosPendientes.append(aparcado);
}

QHash<QString, double> BaseComisionOperadores(db::Recordset &lineas) { return BaseComisionOperadores(PeriodoCierreDe(lineas)); }

// Keys are operator codes in lower case, so codes that differ only in case share one base; whoever
// looks one up must lower it too.
QHash<QString, double> BaseComisionOperadores(const PeriodoCierre &periodo)
{
    // Each operator's own lines of the period in sellable families, with VAT
    // on documents that carry it; documents that replace tickets and those
    // with a negative VAT earn nothing.
    QHash<QString, double> base;
    // The pointer goes into the hash, and an insertion may move its entries. It stays valid
    // because the only insertion is the one that sets it again. The run carries over from one
    // document to the next.
    QString operador;
    double *suma = nullptr;
    for (const DocumentoPeriodoCierre &d : periodo.Documentos) {
        // A document without a VAT value is left out as well, not taken as VAT 0.
        if (!d.NoSustituye || !d.Iva || *d.Iva < 0)
            continue;
        for (size_t i = d.PrimeraLinea; i < d.FinLineas; ++i) {
            const LineaPeriodoCierre &l = periodo.Lineas[i];
            if (!l.Operador || !l.FamiliaVendible)
                continue;
            // Runs of one operator's lines add to the same entry.
            if (!suma || *l.Operador != operador) {
                operador = *l.Operador;
                suma = &base[operador.toLower()];
            }
            // A line of 20 at 10 % adds 20 + 20 * 10 / 100 = 22 when the document carries VAT, and
            // 20 when the document's VAT is 0. A line without an amount adds 0.
            const double n = l.Numerico.value_or(0);
            *suma += *d.Iva > 0 ? n + n * l.IvaArticulo / 100 : n;
        }
    }
    return base;
}

LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja)
{
    return LeeVentasOperadores(app, caja, LeePeriodoCierre(app, caja));
}

LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja, db::Recordset &lineas)
{
    return LeeVentasOperadores(app, caja, PeriodoCierreDe(lineas));
}

// The two other overloads end here after obtaining the period. An empty till leaves PorOperador
// empty, while the commission base is still worked out from the period given.
LecturaVentasOperadores LeeVentasOperadores(App &app, const QString &caja, const PeriodoCierre &periodo)
{
    LecturaVentasOperadores leidas;
    // Amount per operator and method of the till's open documents whose
    // table lies in a known place.
    if (!caja.isEmpty()) {
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT VentasSinZeta.Operador, VentasSinZeta.FormaPago, VentasSinZeta.FormaPago1, "
                    "VentasSinZeta.FormaPago2, VentasSinZeta.Importe, VentasSinZeta.Importe1, VentasSinZeta.Importe2 "
                    "FROM VentasSinZeta, DefMesas, LugaresServicios WHERE VentasSinZeta.Mesa = DefMesas.nMesa "
                    "AND DefMesas.Lugar = LugaresServicios.Codigo AND LugaresServicios.IvaIncluido IS NOT NULL "
                    "AND VentasSinZeta.Z = 0 AND VentasSinZeta.Caja = ? AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta)),
            {caja});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The operator code is kept as the document stores it, unlike the lower case keys of
            // BaseComision. The reference lasts for this row only, since the next row may insert
            // another operator.
            auto &mapa = leidas.PorOperador[rs.text(QStringLiteral("Operador"))];
            repartePorForma(rs, [&](const QString &forma, Centimos importe) { mapa[forma] += importe; });
        }
    }
    leidas.BaseComision = BaseComisionOperadores(periodo);
    return leidas;
}

void CalculaVentasOperadores(App &app, ModeloX &m)
{
    CalculaVentasOperadores(app, m, LeeVentasOperadores(app, m.CajaElegida));
}

// Expects m.SaldosPendientes, m.CajaElegida and m.Regla to be set. It replaces the operator rows
// and their totals, so it can be run again on the same model.
void CalculaVentasOperadores(App &app, ModeloX &m, const LecturaVentasOperadores &leidas)
{
    m.Operadores.clear();
    const QList<VentasFormaPago> formas = formasPagoContadas(app);
    const auto &porOperador = leidas.PorOperador;
    const auto &baseComision = leidas.BaseComision;

    // Pending balances by operator (open tables), parked tickets of the till
    // and, in orders mode, parked orders.
    QHash<QString, Centimos> saldoMesas;
    // The parked entry has no operator name and is skipped here; parked tickets are added per
    // operator further down, so they count once. The amounts are read back from their formatted
    // text into cents.
    for (const SaldoPendiente &s : m.SaldosPendientes)
        if (!s.NombreOperador.isEmpty())
            saldoMesas[s.Operador] += ACentimos(s.Importe);
    const bool modoPedidos = app.state<ParametrosCocina>().ModoPedidos;

    Centimos totalSaldos = 0;
    m.TotalContado = m.TotalVentas = 0;
    db::Recordset ops = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Nombre, Comision FROM Operadores ORDER BY Nombre"));
    for (ops.moveFirst(); !ops.eof(); ops.moveNext()) {
        VentasOperador v;
        v.Codigo = ops.text(QStringLiteral("Codigo"));
        v.Nombre = ops.text(QStringLiteral("Nombre"));
        v.Comision = ops.number(QStringLiteral("Comision"));

        Centimos saldo = saldoMesas.value(v.Codigo);
        if (modoPedidos) {
            db::Recordset p = BasePrincipal(app).execute(
                TPV_SQL("SELECT SUM(Precio) AS pvp FROM AparcadosPedidos WHERE operador = ?"), {v.Codigo});
            saldo += p.isEmpty() ? 0 : ACentimos(p.number(QStringLiteral("pvp")));
        }
        db::Recordset a = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(precio) AS Importe FROM Aparcados WHERE caja = ? AND operador = ?"),
            {m.CajaElegida, v.Codigo});
        saldo += a.isEmpty() ? 0 : ACentimos(a.number(QStringLiteral("Importe")));
        v.Saldo = saldo;
        totalSaldos += saldo;

        // An operator without sales gets an empty map, so every figure below is 0 and the row is
        // still listed.
        const auto &mapa = porOperador.value(v.Codigo);
        // Only counted methods enter Total. What was paid with another method stays in the map and
        // is not added.
        for (const VentasFormaPago &f : formas) {
            const Centimos importe = mapa.value(f.Codigo);
            if (f.Codigo == kContado)
                v.Contado += importe;
            v.Total += importe;
        }
        // With "CON" not among the counted methods and 40.00 sold in cash, the X rule leaves
        // Contado at 0 and the closing rule gives 40.00. Total leaves the 40.00 out under both
        // rules.
        if (m.Regla == ReglaContado::Cierre)
            v.Contado = mapa.value(kContado);

        v.BaseComision = baseComision.value(v.Codigo.toLower());

        m.TotalContado += v.Contado;
        m.TotalVentas += v.Total;
        m.Operadores.append(v);
    }
    m.TotalSaldos = totalSaldos;
    // Sum of the operator rows only; TotalizaVentasCaja later puts the till's own figure here. A
    // caller that runs just this part gets cash without the documents no row shows.
    m.VentasContado = m.TotalContado;
}

void CalculaTotalesCaja(App &app, ModeloX &m)
{
    const MovimientosPeriodoCaja movimientos = MovimientosCajaSinZeta(app, m.CajaElegida);
    m.Entradas = movimientos.Entradas;
    m.Salidas = movimientos.Salidas;
    m.TotalesContado = m.Entradas - m.Salidas + m.VentasContado;
}

void CalculaVentasFormasPago(App &app, ModeloX &m, bool todasLasFormas)
{
    // Methods that are listed but whose sales do not count. It stays empty for the short list,
    // where every method counts.
    QSet<QString> sinVentas;
    if (todasLasFormas) {
        m.FormasPago.clear();
        for (const FormaPagoCierre &f : FormasPagoCierre(app)) {
            m.FormasPago.append({f.Codigo, f.Descripcion, 0, 0});
            if (!f.CuentaVentas)
                sinVentas.insert(f.Codigo);
        }
    } else {
        m.FormasPago = formasPagoContadas(app);
    }
    // Each document's part in whole cents, so that no sum drifts.
    QHash<QString, Centimos> ventas;
    // Tips are kept apart from sales, so a tip never raises a sales total.
    QHash<QString, Centimos> propinas;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT FormaPago, FormaPago1, FormaPago2, Importe, Importe1, Importe2 FROM VentasSinZeta "
                "WHERE Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA),
        {m.CajaElegida});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        repartePorForma(rs, [&](const QString &forma, Centimos importe) { ventas[forma] += importe; });
    db::Recordset b = BasePrincipal(app).execute(
        TPV_SQL("SELECT FormaPago, SUM(Importe) AS importe FROM bote WHERE NCaja = ? AND Z = 0 GROUP BY FormaPago"),
        {m.CajaElegida});
    for (b.moveFirst(); !b.eof(); b.moveNext())
        propinas[b.text(QStringLiteral("FormaPago"))] += ACentimos(b.number(QStringLiteral("importe")));
    // The list rules what is shown: sales or tips under a method that is not in it appear in no
    // row.
    for (VentasFormaPago &f : m.FormasPago) {
        f.Ventas = sinVentas.contains(f.Codigo) ? 0 : ventas.value(f.Codigo);
        f.Propinas = propinas.value(f.Codigo);
    }
    // Taken from the map before any filter, so it holds the cash sales even when "CON" is not
    // listed or its sales were set to 0 above.
    m.VentasContadoCierre = ventas.value(kContado);
}

// Sums the same tips as the payment method rows, but by the person who holds them. Rows are read
// one by one because the name has to be worked out from Responsable before they can be grouped.
void CalculaBotesOperador(App &app, ModeloX &m)
{
    m.BotesOperador.clear();
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Responsable, FormaPago, Importe FROM bote WHERE NCaja = ? AND Z = 0 ORDER BY Responsable"),
        {m.CajaElegida});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The options menu stores "Propina " and the operator's name, a card
        // payment the operator's code: either way the line names the person.
        QString quien = DameTextoAntesAlmohadilla(rs.text(QStringLiteral("Responsable"))).trimmed();
        bool esCodigo = false;
        // Only the success flag matters: text that reads as a whole number is taken for an
        // operator code, anything else for a name.
        quien.toInt(&esCodigo);
        if (quien.startsWith(QLatin1String("Propina ")) || quien == u"Propina")
            quien = quien.mid(8).trimmed();
        else if (esCodigo) {
            const QString nombre = DameNombreFotoOperador(app, quien).Nombre;
            // "..." is the name given to an unknown operator. The code is kept then, so tips of
            // two unknown operators do not merge into one line.
            if (nombre != u"...")
                quien = nombre;
        }
        // One line per person, whichever way the tip was recorded.
        qsizetype i = 0;
        // The order of Responsable does not put the two forms of one person together: "7" and
        // "Propina Ana" sort apart though both may mean Ana. The whole list is searched for that
        // reason, and people with equal names share a line.
        while (i < m.BotesOperador.size() && m.BotesOperador[i].Nombre != quien)
            ++i;
        if (i == m.BotesOperador.size())
            m.BotesOperador.append({quien, 0, 0, 0});
        BoteOperador &b = m.BotesOperador[i];
        const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
        if (rs.text(QStringLiteral("FormaPago")) == kContado)
            b.Contado += importe;
        else
            b.Tarjeta += importe;
        b.Total += importe;
    }
}

void CalculaPrepagosCaja(App &app, ModeloX &m)
{
    m.Prepagos.clear();
    // An amount held before the till recorded prepayments (no method) moved
    // no money in this period.
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT p.FormaPago, p.Tipo, SUM(p.Importe) AS importe, MAX(f.descripcion) AS descripcion "
                "FROM PrepagosReserva p LEFT JOIN FormasPago f ON f.Codigo = p.FormaPago "
                "WHERE p.Z = 0 AND p.Caja = ? AND p.FormaPago <> '' AND p.Tipo IN ('COBRO', 'DEVOLUCION') "
                "GROUP BY p.FormaPago, p.Tipo ORDER BY p.FormaPago"),
        {m.CajaElegida});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("FormaPago"));
        // A method gives at most two rows, COBRO and DEVOLUCION, and the ORDER BY keeps them
        // together, so comparing with the last entry is enough. Without that order a method could
        // be listed twice.
        if (m.Prepagos.isEmpty() || m.Prepagos.last().Codigo != codigo) {
            const QString descripcion = rs.isNull(QStringLiteral("descripcion")) ? QString() : rs.text(QStringLiteral("descripcion"));
            // A method with no row in FormasPago, or with a blank description, shows its code
            // instead.
            m.Prepagos.append({codigo, descripcion.trimmed().isEmpty() ? codigo : descripcion.trimmed(), 0, 0});
        }
        // This table's sum is taken directly as whole cents, with no ACentimos conversion, unlike
        // the amounts of bote and VentasSinZeta.
        const Centimos importe = rs.integer(QStringLiteral("importe"));
        if (rs.text(QStringLiteral("Tipo")) == u"COBRO")
            m.Prepagos.last().Cobrado += importe;
        else
            m.Prepagos.last().Devuelto += importe;
    }
}

// Contado is 0 when "CON" is not in the list, while ContadoCierre is not affected by the list.
// TotalizaVentasCaja picks one of them by the model's rule.
VentasCajaPeriodo VentasCaja(const ModeloX &m)
{
    Centimos total = 0, contado = 0;
    for (const VentasFormaPago &f : m.FormasPago) {
        total += f.Ventas;
        if (f.Codigo == kContado)
            contado += f.Ventas;
    }
    return {total, contado, m.VentasContadoCierre};
}

namespace {

// The totals of the X are the till's sales as the Z books them (by payment
// method); what the operator rows miss (a document whose table, place or
// operator has no row) shows in a row of its own, so the rows add up.
void TotalizaVentasCaja(ModeloX &m)
{
    // The difference has to be taken before the totals are replaced below. If the methods add up
    // to 500.00 and the operator rows to 480.00, "Otras ventas" gets 20.00 and TotalVentas becomes
    // 500.00. With no difference in either figure no row is added.
    const VentasCajaPeriodo v = VentasCaja(m);
    const Centimos contado = m.Regla == ReglaContado::Cierre ? v.ContadoCierre : v.Contado;
    VentasOperador resto;
    resto.Nombre = QStringLiteral("Otras ventas");
    resto.Total = v.Total - m.TotalVentas;
    resto.Contado = contado - m.TotalContado;
    if (resto.Total != 0 || resto.Contado != 0)
        m.Operadores.append(resto);
    m.TotalVentas = v.Total;
    m.TotalContado = m.VentasContado = contado;
}

// Names and descriptions come from the database: a control byte in one
// would reach a printer as a command.
void LimpiaTextos(ModeloX &m)
{
    // Runs once the model is complete, because names are compared and copied while it is built.
    // Codes such as Codigo and CodigoLugar are left as they are, so look-ups by code still match
    // the database.
    m.NombreCaja = TextoImprimible(m.NombreCaja);
    for (SaldoPendiente &s : m.SaldosPendientes) {
        s.Descripcion = TextoImprimible(s.Descripcion);
        s.NombreOperador = TextoImprimible(s.NombreOperador);
        s.NMesa = TextoImprimible(s.NMesa);
    }
    for (QList<ImporteMesa> *lista : {&m.ListaLugares, &m.VentasPorMesa})
        for (ImporteMesa &i : *lista) {
            i.Mesa = TextoImprimible(i.Mesa);
            i.NombreLugar = TextoImprimible(i.NombreLugar);
        }
    for (VentasOperador &o : m.Operadores)
        o.Nombre = TextoImprimible(o.Nombre);
    for (VentasFormaPago &f : m.FormasPago)
        f.Descripcion = TextoImprimible(f.Descripcion);
    for (PrepagosFormaPago &p : m.Prepagos)
        p.Descripcion = TextoImprimible(p.Descripcion);
    for (BoteOperador &b : m.BotesOperador)
        b.Nombre = TextoImprimible(b.Nombre);
}

} // namespace

void FijaInstantaneaCierre(db::Connection &c, bool transaccionPropia)
{
    // PostgreSQL accepts this statement only before the first query of a transaction, so nothing
    // may be read between opening it and this call.
    if (transaccionPropia && c.engine() == db::Engine::PostgreSQL)
        c.execute(TPV_SQL_SERVIDOR("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
}

ModeloX CalculaModeloX(App &app, const QString &caja, const LecturaVentasOperadores *ventas, ReglaContado regla)
{
    // On the server every figure comes from one picture of the database,
    // whatever other tills commit meanwhile (inside a closing, the
    // closing's own).
    db::Connection &sesion = BasePrincipal(app).session();
    // Stays empty when the caller already has a transaction, whose commit then remains the
    // caller's, and on the other engine.
    std::optional<db::Transaction> foto;
    if (!sesion.inTransaction() && sesion.engine() == db::Engine::PostgreSQL) {
        foto.emplace(sesion);
        FijaInstantaneaCierre(sesion, true);
    }
    ModeloX m;
    // Rule and till go in first: the parts below read them from the model and not from the
    // parameters.
    m.Regla = regla;
    m.CajaElegida = caja;
    m.Fecha = app.clock().today();
    m.Hora = app.clock().time();
    db::Recordset c = BasePrincipal(app).execute(TPV_SQL("SELECT DescripcionCaja FROM Cajas WHERE ncaja = ?"), {caja});
    m.NombreCaja = c.isEmpty() ? caja : c.text(QStringLiteral("DescripcionCaja"));
    // The number this X would take. Nothing is stored until GrabaX, so looking at the report uses
    // up no number.
    m.NumeroX = LeeContadorX(app, caja) + 1;
    CargaLugaresServicios(app, m);
    // The order from here to CalculaTotalesCaja matters: balances feed the operator rows, those
    // and the payment methods feed TotalizaVentasCaja, and the cash total uses the VentasContado
    // it leaves. Moved earlier, CalculaTotalesCaja would use a provisional or zero cash figure.
    CalculaSaldosPendientes(app, m);
    if (ventas)
        CalculaVentasOperadores(app, m, *ventas);
    else
        CalculaVentasOperadores(app, m);
    CalculaVentasFormasPago(app, m);
    TotalizaVentasCaja(m);
    CalculaTotalesCaja(app, m);
    CalculaBotesOperador(app, m);
    CalculaPrepagosCaja(app, m);

    // One entry per document, not per table. ORDER BY Mesa gives AsignaLugaresMesas the runs it
    // needs to look each table up once.
    db::Recordset vm = BasePrincipal(app).execute(
        TPV_SQL("SELECT Importe, Mesa FROM VentasSinZeta WHERE caja = ? AND " TPV_CUENTA_COMO_VENTA " AND Z = 0 ORDER BY Mesa"), {caja});
    for (vm.moveFirst(); !vm.eof(); vm.moveNext())
        m.VentasPorMesa.append(
            {vm.text(QStringLiteral("Mesa")), ACentimos(vm.number(QStringLiteral("Importe"))), kNoEncontradoInformeX, {}, caja});
    AsignaLugaresMesas(app, m.ListaLugares, m.VentasPorMesa);

    db::Recordset cm = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(nComensales) AS TotalComensales FROM VentasSinZeta WHERE caja = ? AND Z = 0"), {caja});
    // SUM over no rows, or over rows without covers, is null. That keeps "no covers recorded"
    // apart from covers that add up to 0.
    m.HayComensales = !cm.isEmpty() && !cm.isNull(QStringLiteral("TotalComensales"));
    m.Comensales = m.HayComensales ? int(cm.integer(QStringLiteral("TotalComensales"))) : 0;
    if (caja == QLatin1String("T")) {
        db::Recordset todas = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(nComensales) AS TotalComensales FROM VentasSinZeta WHERE Z = 0"));
        if (!todas.isEmpty() && !todas.isNull(QStringLiteral("TotalComensales")))
            m.ComensalesTodasCajas = int(todas.integer(QStringLiteral("TotalComensales")));
    }
    LimpiaTextos(m);
    if (foto)
        foto->commit();
    return m;
}

// In soles the result is a 0 followed by the first fourteen quantities, each moved one column on,
// so the 200 count lands in C200. Otherwise the fifteen quantities keep their places.
QVariantList ColumnasConteoCuadre(App &app, const ConteoDinero &conteo)
{
    QVariantList columnas;
    const bool soles = app.state<ParametrosMoneda>().TipoMoneda == QLatin1String("SOL");
    if (soles)
        columnas << 0;
    for (const MonedaConteo &mc : conteo) {
        // Stops at fifteen values, the number of denomination columns. Only the extra leading 0
        // makes this happen before the count ends.
        if (columnas.size() == int(conteo.size()))
            break;
        columnas << mc.Cantidad;
    }
    return columnas;
}

void GrabaX(App &app, const ModeloX &m, const CuadreX &cuadre)
{
    db::Connection &c = BasePrincipal(app).session();
    // The count and the counter go together: an error before the commit must not leave one stored
    // without the other.
    db::Transaction t(c);
    if (cuadre.Graba) {
        // One count per X of a till: an earlier one of this number goes.
        c.execute(TPV_SQL("DELETE FROM CuadresCaja WHERE NCaja = ? AND Z = ? AND EsZeta = ?"),
                  {m.CajaElegida, m.NumeroX, false});
        QVariantList valores = cuadre.PorMonedas ? ColumnasConteoCuadre(app, cuadre.Conteo) : QVariantList();
        // Fills up to fifteen zeros when there is no count by denomination. A shorter list would
        // shift every value after it into the wrong column.
        while (valores.size() < int(cuadre.Conteo.size()))
            valores << 0;
        // Seven values after the fifteen counts make the 22 placeholders, in the order of the
        // column list. Date and time are those of the recording, not the model's, and the time is
        // cut to the minute.
        valores << false << m.CajaElegida << DeCentimos(cuadre.TotalCaja) << DeCentimos(cuadre.TotalContado) << m.NumeroX
                << app.clock().today() << QTime(app.clock().time().hour(), app.clock().time().minute());
        c.execute(TPV_SQL("INSERT INTO CuadresCaja (C500, C200, C100, C50, C20, C10, C5, C2, C1, C50cent, C20Cent, "
                          "C10Cent, C5Cent, C2Cent, C1Cent, EsZeta, NCaja, TotalCaja, TotalContado, Z, Fecha, Hora) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  valores);
    }
    // The counter never goes back: another till may have printed a later X
    // of this till meanwhile.
    const QString codigo = QStringLiteral("X") + m.CajaElegida;
    // No row updated means either a missing counter or one already at this number or beyond, and
    // the query tells them apart. For X 8, a counter at 7 becomes 8, one at 9 stays, and a missing
    // one is inserted with 8.
    if (c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = ? WHERE Codigo = ? AND Numero < ?"),
                  {m.NumeroX, codigo, m.NumeroX}) == 0
        && c.query(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {codigo}).isEmpty())
        c.execute(TPV_SQL("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)"), {codigo, m.NumeroX});
    t.commit();
    // The emergency database's copy of the counter, on its own connection.
    GrabaCodigoEmergencias(app, m.NumeroX, codigo);
}

} // namespace tpv
