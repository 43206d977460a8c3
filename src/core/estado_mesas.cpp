/*
 * Reads and changes the live row of each table in DefMesas, mostly with one bound statement per
 * question. Where two tills may compete, the condition is part of the UPDATE or the row is locked
 * first, so the test and the write cannot be separated. Some readers go through filaMesa, which
 * turns a missing row into a DbError; each caller then passes it on or replaces it with a default.
 * The named commands share recordsets in the DataEnvironment, which must be closed before they run
 * again. The VAT flags are kept in EstadoVenta instead, filled by AnotaIvaMesa and read by
 * PreciosConIvaAnotados.
 */
#include "core/estado_mesas.h"

#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/registro_diario.h"
#include "state/estado_facturacion_certificada.h"
#include "platform/command_catalog.h"
#include "core/venta_abierta.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

namespace tpv {

using db::DbError;
using db::ErrorKind;
using db::Recordset;

namespace {

// The placeholders are filled by position, so a change in the order of a SET list must be repeated
// in the value lists of MarcaMesaModificada and CierraMesaSinLineas.
const db::CommandDef kComandosEstadoMesas[] = {
    {"Mesas", 1,
     "SELECT * FROM Defmesas, LugaresServicios WHERE Defmesas.Lugar = LugaresServicios.Codigo "
     "AND (Defmesas.nMesa = ?)",
     nullptr, true},
    {"PedidoMesa", 1, "SELECT NPedido FROM DefMesas WHERE nmesa=?", nullptr, true},
    {"MesaModificada", 1, "UPDATE DefMesas SET Modificado =? WHERE nmesa=?", nullptr, false},
    {"ModificarMesa", 1, "UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago = ? WHERE nMesa = ?",
     nullptr, false},
    // The test for lines and the close in one statement: a line another
    // till adds meanwhile keeps the table open.
    {"CierraMesaSinLineas", 1,
     "UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago = ? WHERE nMesa = ? "
     "AND NOT EXISTS (SELECT 1 FROM mesas WHERE mesas.nmesa = ?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosEstadoMesas);

DataEnvironment &entornoEstadoMesas(App &app) { return app.state<DataEnvironment>(); }

// A table's row, or an error when the table has none.
Recordset filaMesa(App &app, const QString &columnas, const QString &mesa)
{
    // Column names cannot be bound, so they are put into the SQL text; the callers here pass
    // literals only. The table number stays a bound parameter.
    Recordset rs = SesionPrincipal(app).query(TPV_SQL_PLANTILLA("SELECT %1 FROM DefMesas WHERE nMesa = ?",
                                                         "CantidadEnvioCocina, MesaAbierta, OperadorBloqueo, "
                                                         "Operador, ObservaParking")
                                           .arg(columnas),
                                       {mesa});
    // Being a DbError, a missing table takes the same path as a database failure in callers that
    // catch one: DameOperadorMesa falls back to the current operator, while
    // DameOperadorBloqueoMesa lets it through.
    if (rs.isEmpty())
        throw DbError(ErrorKind::Other, QStringLiteral("No existe la mesa %1").arg(mesa));
    return rs;
}

// "-1" / "0" as the callers give them, or the words true / false.
bool banderaSiNo(const QString &valor)
{
    // Case and outer spaces do not matter. "-1" parses to -1 and gives true, "0" gives false, "
    // True " gives true; an empty text is not a number and throws.
    const QString t = valor.trimmed().toLower();
    if (t == u"true")
        return true;
    if (t == u"false")
        return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        throw DbError(ErrorKind::Other, QStringLiteral("«%1» no es un valor sí/no").arg(valor));
    return n != 0;
}

} // namespace

// ---------------------------------------------------------------- kitchen-send counter

void EnvioCocinaCero(App &app, const QString &mesa)
{
    try {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = 0 WHERE nMesa = ?"), {mesa});
    } catch (const DbError &) {
        EscribeLog(app, QStringLiteral("error al EnvioCocinaCero Envio cocina"));
    }
}

// COALESCE is needed because NULL + 1 is NULL in SQL and the counter would never start: null
// becomes 1, 4 becomes 5. A table without a row changes nothing and logs nothing.
void IncrementaEnvioCocina(App &app, const QString &mesa)
{
    try {
        // One statement, so two sends never count as one.
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = "
                                             "COALESCE(CantidadEnvioCocina, 0) + 1 WHERE nMesa = ?"),
                              {mesa});
    } catch (const DbError &) {
        EscribeLog(app, QStringLiteral("error al incremento Envio cocina"));
    }
}

QString TextoEnvioCocina(const QVariant &contador)
{
    // Stays false for a null, which is never converted, and for a text that is not a number, so
    // both end as an empty text. A stored 3 gives "3"; 0 and -2 give an empty text.
    bool numero = false;
    const qlonglong n = contador.isNull() ? 0 : contador.toLongLong(&numero);
    return numero && n > 0 ? QString::number(n) : QString();
}

QString DameEnvioCocina(App &app, const QString &mesa)
{
    try {
        const Recordset rs = filaMesa(app, QStringLiteral("CantidadEnvioCocina"), mesa);
        return TextoEnvioCocina(rs.value(QStringLiteral("CantidadEnvioCocina")));
    } catch (const DbError &) {
        EscribeLog(app, QStringLiteral("error al incremento Envio cocina"));
        return {};
    }
}

void TraspasaEnvioCocina(App &app, const QString &origen, const QString &destino)
{
    // The copy must run before the source is cleared, and the commit comes after both. With 3 on
    // the source and 5 on the target, the target ends with 3 and the source with 0. CASE turns a
    // null or negative count into 0, and COALESCE covers a source without a row. The two tables
    // must be different, because the second UPDATE clears whatever origen holds.
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    c.execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = COALESCE(("
                             "SELECT CASE WHEN o.CantidadEnvioCocina > 0 THEN o.CantidadEnvioCocina ELSE 0 END "
                             "FROM DefMesas o WHERE o.nMesa = ?), 0) WHERE nMesa = ?"),
              {origen, destino});
    c.execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = 0 WHERE nMesa = ?"), {origen});
    tx.commit();
}

// ---------------------------------------------------------------- table lock

void GrabaBloqueoMesa(App &app, const QString &mesa, const QString &operador)
{
    if (!EsServidorSql(app))
        return;
    try {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET OperadorBloqueo = ? WHERE nMesa = ?"),
                              {operador, mesa});
    } catch (const DbError &) {
    }
}

QString DameOperadorBloqueoMesa(App &app, const QString &mesa, const QString &operador)
{
    // Returns before any read, so a table without a row is an error only on the server with
    // ControlMesas on.
    if (!EsServidorSql(app) || !app.state<ParametrosPantallaVentas>().ControlMesas)
        return {};
    const Recordset rs = filaMesa(app, QStringLiteral("MesaAbierta, OperadorBloqueo"), mesa);
    // A holder left on a closed table is harmless.
    if (!rs.yes(QStringLiteral("MesaAbierta")))
        return {};
    const QString titular = rs.text(QStringLiteral("OperadorBloqueo"));
    if (titular.isEmpty() || titular == operador)
        return {};
    return titular;
}

QString TomaBloqueoMesa(App &app, const QString &mesa, const QString &operador)
{
    if (!EsServidorSql(app))
        return {};
    // Without table control the holder is still recorded but not tested, and a failed write goes
    // unnoticed because GrabaBloqueoMesa ignores database errors.
    if (!app.state<ParametrosPantallaVentas>().ControlMesas) {
        GrabaBloqueoMesa(app, mesa, operador);
        return {};
    }
    // The test and the take are one statement; when it changes nothing the
    // holder is read to tell the user. A holder who left in between lets the
    // next attempt through.
    for (int intento = 0; intento < 3; ++intento) {
        // The row matches when the table is closed, has no holder or is already held by this
        // operator, so taking one's own lock again succeeds. If the table is open and held by "3",
        // operator "5" changes 0 rows and the read below answers "3".
        const int tomadas = SesionPrincipal(app).execute(
            TPV_SQL("UPDATE DefMesas SET OperadorBloqueo = ? WHERE nMesa = ? AND ("
                           "MesaAbierta IS NULL OR MesaAbierta = 0 OR OperadorBloqueo IS NULL "
                           "OR OperadorBloqueo = '' OR OperadorBloqueo = ?)"),
            {operador, mesa, operador});
        if (tomadas > 0)
            return {};
        const QString titular = DameOperadorBloqueoMesa(app, mesa, operador);
        if (!titular.isEmpty())
            return titular;
    }
    // Reached when three attempts changed nothing and yet found no holder to report. A table
    // without a row does not get here, because the holder read throws on the first attempt.
    throw DbError(ErrorKind::Conflict, QStringLiteral("No se ha podido bloquear la mesa %1").arg(mesa));
}

// ---------------------------------------------------------------- open state and table values

void MarcaMesaAbierta(App &app, const QString &mesa, const QString &cliente, const QVariant &comensales,
                      const QString &norden, const QString &operador)
{
    // Under certified invoicing the caller's norden is dropped, so DameNordenMesaImpresa can later
    // answer "TA0"; its result must not be taken for a number.
    const QString orden = app.state<EstadoFacturacionCertificada>().FacturacionCertificada ? QStringLiteral("TA0")
                                                                                           : norden;
    SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET MesaAbierta = ?, Impreso = ?, Operador = ?, "
                                         "Norden = ?, Comensales = ?, Cliente = ? WHERE nMesa = ?"),
                          {true, true, operador, orden, comensales, cliente, mesa});
}

bool PonClienteMesa(App &app, const QString &cliente, double descuento, const QString &mesa, ClienteDeMesa de)
{
    // Lock, test and write share this transaction, so the table cannot be settled between the test
    // and the write. MesaDeLaPantalla skips both lock and test. For VentaAbierta, a table marked
    // closed that still has lines counts as the sale and is written; one closed and empty is not.
    db::Connection &c = SesionPrincipal(app);
    db::Transaction t(c);
    // For a sale a screen holds, the row first: a close on another till has
    // ended, or waits for this write, before the table is read.
    const bool deLaVenta = de == ClienteDeMesa::MesaDeLaPantalla || (BloqueaFilaMesa(app, mesa) && [&] {
        const Recordset rs = c.query(TPV_SQL("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesa});
        return rs.yes(QStringLiteral("MesaAbierta")) || !DameLineasMesa(app, mesa).isEmpty();
    }());
    // A table without a row takes no customer.
    const bool puesto = deLaVenta
                        && c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?"),
                                     {cliente, descuento, mesa}) == 1;
    // Committed either way: a caller's own transaction stays usable.
    t.commit();
    return puesto;
}

void MarcaMesaModificada(App &app, const QString &modificada, const QString &mesa)
{
    // The flag is converted before the command runs, so a text that is neither a number nor
    // true/false throws and leaves the table as it was.
    entornoEstadoMesas(app).run(QStringLiteral("MesaModificada"), {banderaSiNo(modificada), mesa});
}

QString DameNordenMesaImpresa(App &app, const QString &mesa)
{
    const Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Impreso, Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
    if (rs.isEmpty() || !rs.yes(QStringLiteral("Impreso")) || rs.isNull(QStringLiteral("Norden")))
        return QStringLiteral("0");
    return rs.text(QStringLiteral("Norden"));
}

bool EstaImpresaMesa(App &app, const QString &mesa)
{
    const Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Impreso FROM DefMesas WHERE nMesa = ?"), {mesa});
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("Impreso")) && rs.yes(QStringLiteral("Impreso"));
}

QString DamePedidoMesa(App &app, const QString &mesa)
{
    DataEnvironment &de = entornoEstadoMesas(app);
    // The recordset is shared under its command name and may still be open: when the table has no
    // row, the read below throws before its close(). Closing it here lets the next call run the
    // command again.
    Recordset &rs = de.rs(QStringLiteral("PedidoMesa"));
    if (rs.isOpen())
        rs.close();
    de.run(QStringLiteral("PedidoMesa"), {mesa});
    Recordset &leido = de.rs(QStringLiteral("PedidoMesa"));
    const QVariant v = leido.value(QStringLiteral("NPedido"));  // no row: an error for the caller
    leido.close();
    return v.isNull() ? QStringLiteral("0") : v.toString();
}

QString DameOperadorMesa(App &app, const QString &mesa)
{
    // A missing row arrives as a DbError and a null falls out of the block, so both reach the
    // current operator below. An operator stored as an empty text is returned as it is.
    try {
        const Recordset rs = filaMesa(app, QStringLiteral("Operador"), mesa);
        if (!rs.isNull(QStringLiteral("Operador")))
            return rs.text(QStringLiteral("Operador"));
    } catch (const DbError &) {
    }
    return app.state<EstadoVenta>().CodigoOperadorActual;
}

QString DameObservaParkingMesa(App &app, const QString &mesa)
{
    try {
        // An empty answer can mean no remark, no such table or a failed read; the caller cannot
        // tell them apart.
        return filaMesa(app, QStringLiteral("ObservaParking"), mesa).text(QStringLiteral("ObservaParking"));
    } catch (const DbError &) {
        return {};
    }
}

void BorraObservaParkingMesa(App &app, const QString &mesa)
{
    try {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET ObservaParking = '' WHERE nMesa = ?"), {mesa});
    } catch (const DbError &) {
    }
}

bool EstaDefinidaMesa(App &app, const QString &mesa)
{
    try {
        DataEnvironment &de = entornoEstadoMesas(app);
        Recordset &rs = de.rs(QStringLiteral("Mesas"));
        if (rs.isOpen())
            rs.close();
        // The command joins the table with its place, so a table whose Lugar has no row in
        // LugaresServicios counts as not defined. The recordset is left open after the count,
        // which is why it is closed before each run.
        de.run(QStringLiteral("Mesas"), {mesa});
        return de.rs(QStringLiteral("Mesas")).recordCount() > 0;
    } catch (const DbError &e) {
        // A lost link says nothing of the table: with a connection to get
        // back, the caller's retry runs the question again once it is back.
        if (e.kind() == db::ErrorKind::ConnectionLost && !app.state<EstadoConexiones>().CadenaConexionPrincipal.isEmpty())
            throw;
        return false;
    }
}

// ---------------------------------------------------------------- lists of open tables

Recordset BuscaMesasAbiertas(App &app)
{
    // The join drops an open table whose place is missing from LugaresServicios, so
    // NumerosMesasAbiertas omits it too, although BuscaMesasAbiertasLugar would list it. A null
    // MesaAbierta does not count as open, since NULL <> 0 is not true in SQL.
    return SesionPrincipal(app).query(
        TPV_SQL("SELECT LugaresServicios.Nombre, DefMesas.Descripcion, DefMesas.nMesa "
                       "FROM LugaresServicios, DefMesas WHERE LugaresServicios.Codigo = DefMesas.Lugar "
                       "AND DefMesas.MesaAbierta <> 0"));
}

QStringList NumerosMesasAbiertas(App &app)
{
    Recordset abiertas = BuscaMesasAbiertas(app);
    QStringList mesas;
    for (abiertas.moveFirst(); !abiertas.eof(); abiertas.moveNext())
        mesas << abiertas.text(QStringLiteral("NMesa"));
    return mesas;
}

Recordset BuscaMesasAbiertasLugar(App &app, const QString &lugar)
{
    return SesionPrincipal(app).query(TPV_SQL("SELECT * FROM DefMesas WHERE MesaAbierta <> 0 AND Lugar = ? "
                                              "ORDER BY Codigo, Descripcion"),
                               {lugar});
}

void CierraMesaSinLineas(App &app, const QString &mesa, const QString &operador)
{
    // These five values fill the SET list shared by both commands, in its order: MesaAbierta,
    // Operador, Fecha, Hora, Prepago. The table number follows, twice for CierraMesaSinLineas
    // because its NOT EXISTS needs it as well.
    const QVariantList cerrada{false, operador, QDate(2001, 1, 1), QStringLiteral("00:00"), QStringLiteral("0")};
    // On the desktop database the lines are read first and the close is a separate statement, so
    // the single-statement guarantee holds only on the server.
    if (EsServidorSql(app))
        entornoEstadoMesas(app).run(QStringLiteral("CierraMesaSinLineas"), cerrada + QVariantList{mesa, mesa});
    else if (DameLineasMesa(app, mesa).isEmpty())
        entornoEstadoMesas(app).run(QStringLiteral("ModificarMesa"), cerrada + QVariantList{mesa});
}

// ---------------------------------------------------------------- VAT flags of the open table

void AnotaIvaMesa(App &app, const QString &mesa, const db::Recordset &fila)
{
    auto &venta = app.state<EstadoVenta>();
    // A place without the flag is left to the row read at each use.
    if (fila.isEmpty() || fila.isNull(QStringLiteral("IvaIncluido"))) {
        // Drops what was kept before, so that flags of an earlier table do not outlive this call.
        venta.QuitaIvaMesa();
        return;
    }
    // A null DesactivaIva is stored as false, whereas a null IvaIncluido was already turned away
    // above.
    venta.PonIvaMesa(mesa, fila.yes(QStringLiteral("IvaIncluido")),
                     !fila.isNull(QStringLiteral("DesactivaIva")) && fila.yes(QStringLiteral("DesactivaIva")));
}

std::optional<bool> PreciosConIvaAnotados(App &app, const QString &mesa)
{
    const auto &venta = app.state<EstadoVenta>();
    // The empty test comes first because an empty mesa would otherwise equal an empty MesaFlagsIva
    // and pass for a kept table. Callers must tell the empty optional from false: it means
    // unknown, not prices without VAT.
    if (venta.MesaFlagsIva.isEmpty() || venta.MesaFlagsIva != mesa)
        return std::nullopt;
    // DesactivaIva inverts the place's flag: included and not deactivated gives true, included and
    // deactivated gives false, and not included but deactivated gives true.
    return venta.IvaIncluidoLugarMesa != venta.DesactivaIvaMesa;
}

} // namespace tpv
