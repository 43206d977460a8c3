/*
 * Reads, totals and clears the notices that guests' web-menu activity leaves on tables, and builds
 * the text listing of one table's notice. Two stored values carry the state: AvisoCartaOnline in
 * DefMesas holds one flag character per kind of notice, and a sesion longer than three characters
 * in mesas marks a guest's line not yet confirmed. Taking the order settles those lines and drops
 * the first flag in one transaction; clearing a call touches only the second flag. Functions that
 * use server-only statements first check the engine and otherwise return empty or do nothing.
 */
#include "orders/avisos_carta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripcion_calificador.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/totales_documento.h"
#include "orders/pedidos_online.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

#include <QStringList>

namespace tpv {

namespace {

bool conServidor(db::Connection &c)
{
    return c.engine() == db::Engine::PostgreSQL;
}

} // namespace

// Positions count from 1. With "01000000", position 1 is off and position 2 is on; position 9 lies
// past the end and counts as on, so an empty flags text reads as on everywhere. A character that
// is not a digit also counts as on.
bool PosicionAvisoActiva(const QString &flags, int posicion)
{
    if (posicion < 1 || posicion > flags.size())
        return true;
    const QChar c = flags.at(posicion - 1);
    return !c.isDigit() || c != u'0';
}

QString ListaAvisosPedidosMesas(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    if (!conServidor(c))
        return {};
    // A row whose AvisoCartaOnline is null is left out too, since the comparison is then unknown.
    db::Recordset rs = c.query(TPV_SQL_SERVIDOR(
        "SELECT nMesa, Lugar FROM DefMesas WHERE AvisoCartaOnline <> '00000000' ORDER BY nMesa"));
    // Each table once, with its place; a table is never taken for a place
    // of the same code.
    QStringList mesas;
    QString lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString mesa = rs.text(QStringLiteral("nMesa")).trimmed();
        if (mesas.contains(mesa))
            continue;
        const QString lugar = rs.isNull(QStringLiteral("Lugar")) ? QString() : rs.text(QStringLiteral("Lugar")).trimmed();
        mesas << mesa;
        // Table 3 in place 1 followed by table 7 without a place gives "#3#1#7#": the place is
        // written even when empty, so table and place keep alternating.
        lista += u'#' + mesa + u'#' + lugar;
    }
    return lista;
}

QList<AvisoMesaCarta> DameAvisosMesas(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    QList<AvisoMesaCarta> lista;
    if (!conServidor(c))
        return lista;
    // The inner join leaves out a table whose Lugar matches no row of LugaresServicios, so this
    // list can be shorter than the one from ListaAvisosPedidosMesas.
    db::Recordset rs = c.query(TPV_SQL_SERVIDOR(
        "SELECT d.nMesa, d.Descripcion, d.Operador, d.AvisoCartaOnline, d.AvisoFechaHora, l.Nombre, l.IvaIncluido "
        "FROM DefMesas d JOIN LugaresServicios l ON d.Lugar = l.Codigo WHERE d.AvisoCartaOnline <> '00000000' "
        "ORDER BY d.nMesa"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        AvisoMesaCarta a;
        const auto texto = [&rs](const char *campo) {
            const QString n = QString::fromLatin1(campo);
            return rs.isNull(n) ? QString() : rs.text(n).trimmed();
        };
        a.NMesa = texto("nMesa");
        a.Descripcion = texto("Descripcion");
        a.NombreLugar = texto("Nombre");
        a.Operador = texto("Operador");
        a.Flags = texto("AvisoCartaOnline");
        // A value that does not convert to a date leaves FechaHora invalid, which DameTiempoEspera
        // shows as "0 min".
        a.FechaHora = rs.value(QStringLiteral("AvisoFechaHora")).toDateTime();
        const bool ivaIncluido = !rs.isNull(QStringLiteral("IvaIncluido")) && rs.yes(QStringLiteral("IvaIncluido"));
        db::Recordset lineas = c.query(
            TPV_SQL_SERVIDOR("SELECT Precio, IvaArticulo, sesion FROM mesas WHERE nmesa = CAST(? AS INTEGER)"), {a.NMesa});
        // Every line and the new ones, each charged as the sale charges them.
        EntradaTotales todas, nuevas;
        todas.ivaIncluido = nuevas.ivaIncluido = ivaIncluido;
        for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
            const LineaTotales linea{
                lineas.isNull(QStringLiteral("Precio")) ? 0 : ACentimos(lineas.number(QStringLiteral("Precio"))),
                lineas.isNull(QStringLiteral("IvaArticulo")) ? 0 : lineas.number(QStringLiteral("IvaArticulo"))};
            todas.lineas << linea;
            const QString sesion =
                lineas.isNull(QStringLiteral("sesion")) ? QString() : lineas.text(QStringLiteral("sesion"));
            // The "0" that TomaPedidoCartaMesa writes is one character long, so a confirmed line
            // counts in Total but no longer in Nuevo.
            if (sesion.size() > 3)
                nuevas.lineas << linea;
        }
        a.Total = CalculaTotales(todas).total;
        a.Nuevo = CalculaTotales(nuevas).total;
        lista << a;
    }
    return lista;
}

// Both times are cut to whole minutes before subtracting: 12:00:59 to 12:01:00 gives "1 min",
// while 12:01:00 to 12:01:59 gives "0 min". The absolute value keeps the result from going
// negative when the notice is stamped ahead of this clock.
QString DameTiempoEspera(const QDateTime &aviso, const QDateTime &ahora)
{
    if (!aviso.isValid())
        return QStringLiteral("0 min");
    const qint64 desde = aviso.toSecsSinceEpoch() / 60;
    const qint64 hasta = ahora.toSecsSinceEpoch() / 60;
    return QString::number(qAbs(hasta - desde)) + QStringLiteral(" min");
}

// Accepts or refuses the guest's lines as a whole: one reason for refusal deletes every line read,
// not just the one at fault. Returns that reason, or an empty text when the lines were accepted or
// there is no server.
QString TomaPedidoCartaMesa(App &app, const QString &mesa, const QString &operador)
{
    db::Connection &c = SesionPrincipal(app);
    if (!conServidor(c))
        return {};
    db::Transaction tx(c);
    // The guest's lines are outside input: checked, and locked so that the
    // lines refused are the lines read.
    db::Recordset nuevas = c.query(
        TPV_SQL_SERVIDOR("SELECT m.nlinea, m.codigo AS Codigo, m.cantidad AS Cantidad, m.Precio, m.Punitario, "
                         "(SELECT COUNT(*) FROM MaestroArticulos a WHERE a.Codigo = m.codigo) AS Existe "
                         "FROM mesas m WHERE m.nmesa = CAST(? AS INTEGER) AND LENGTH(m.sesion) > 3 "
                         "ORDER BY m.nlinea FOR UPDATE OF m"),
        {mesa});
    const QString motivo = MotivoRechazoLineasPedido(nuevas, false);
    // A line the web menu writes meanwhile waits for its own notice.
    for (nuevas.moveFirst(); !nuevas.eof(); nuevas.moveNext()) {
        const QVariant nlinea = nuevas.value(QStringLiteral("nlinea"));
        if (motivo.isEmpty())
            c.execute(TPV_SQL_SERVIDOR("UPDATE mesas SET sesion = '0' WHERE nlinea = ?"), {nlinea});
        else
            c.execute(TPV_SQL_SERVIDOR("DELETE FROM mesas WHERE nlinea = ?"), {nlinea});
    }
    if (motivo.isEmpty()) {
        // COALESCE brings in lines with a null sesion. The length test spares guest lines added
        // since the read, which stay unconfirmed.
        c.execute(TPV_SQL_SERVIDOR("UPDATE mesas SET sesion = '0' WHERE nmesa = CAST(? AS INTEGER) AND COALESCE(LENGTH(sesion), 0) <= 3"),
                  {mesa});
        // Must follow the updates above: only once sesion is '0' do the accepted lines pass the
        // length test and move from 'C' to the operator.
        c.execute(TPV_SQL_SERVIDOR("UPDATE mesas SET Operador = ? WHERE nmesa = CAST(? AS INTEGER) AND Operador = 'C' "
                                   "AND COALESCE(LENGTH(sesion), 0) <= 3"),
                  {operador, mesa});
    }
    // Runs after a refusal as well. Only the first character changes: '11000000' becomes
    // '01000000', so a pending call survives.
    c.execute(TPV_SQL_SERVIDOR("UPDATE DefMesas SET AvisoCartaOnline = '0' || SUBSTR(AvisoCartaOnline, 2) WHERE nMesa = ?"),
              {mesa});
    tx.commit();
    return motivo;
}

void QuitaLlamadaMesa(App &app, const QString &mesa)
{
    db::Connection &c = SesionPrincipal(app);
    if (!conServidor(c))
        return;
    // The first flag and those from the third on are kept: '11000000' becomes '10000000'.
    c.execute(TPV_SQL_SERVIDOR("UPDATE DefMesas SET AvisoCartaOnline = SUBSTR(AvisoCartaOnline, 1, 1) || '0' || "
                               "SUBSTR(AvisoCartaOnline, 3) WHERE nMesa = ?"),
              {mesa});
}

void QuitaAvisosMesa(App &app, const QString &mesa)
{
    db::Connection &c = SesionPrincipal(app);
    if (!conServidor(c))
        return;
    c.execute(TPV_SQL_SERVIDOR("UPDATE DefMesas SET AvisoCartaOnline = '00000000' WHERE nMesa = ?"), {mesa});
}

QStringList ListadoAvisoMesa(App &app, const QStringList &fila)
{
    // A row shorter than expected reads as empty text in its missing columns instead of going out
    // of range.
    const auto columna = [&](int i) { return i < fila.size() ? fila.at(i) : QString(); };
    const QString mesa = columna(0).trimmed();
    if (mesa.isEmpty())
        return {};
    QStringList lineas{u' ' + QStringLiteral("Aviso de las ") + columna(6), u' ' + columna(1) + u' ' + columna(2),
                       u' ' + columna(3), QString()};
    db::Recordset rs = DameLineasMesa(app, mesa);
    // This listing has no engine check of its own, so the column is tested before it is read;
    // without it no line gets the ** mark.
    const bool conSesion = rs.hasField(QStringLiteral("sesion"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto numero = [&](const char *campo) {
            const QString c = QString::fromLatin1(campo);
            return rs.isNull(c) ? 0.0 : rs.number(c);
        };
        const QString sesion = conSesion && !rs.isNull(QStringLiteral("sesion")) ? rs.text(QStringLiteral("sesion")) : QString();
        const QString texto = rs.isNull(QStringLiteral("Descripcion")) ? QString() : rs.text(QStringLiteral("Descripcion"));
        // The mark and its blank substitute are both five characters wide, and descriptions are
        // padded or cut to 20, which keeps the columns aligned.
        lineas << (sesion.size() > 3 ? QStringLiteral("  ** ") : QString(5, u' '))
                      + AlineaDerecha(fmt::formatNumber(RedondeaDosDecimales(numero("Cantidad")), QString()), 5) + u' '
                      + texto.leftJustified(20, u' ', true) + u' '
                      + AlineaDerecha(FormateaDosDecimales(ACentimos(numero("Precio"))), 5);
        for (int k = 1; k <= 5; ++k) {
            // The temporary byte array lives until the end of the full expression, so the pointer
            // stays valid while numero runs. A null qualifier reads as 0 and prints nothing.
            const int codigo = int(numero(QStringLiteral("Calificador%1").arg(k).toLatin1().constData()));
            if (codigo != 0)
                lineas << QString(9, u' ') + u'>' + DameDescripcionCalificador(app, codigo);
        }
    }
    lineas << QString();
    // Both totals come from the row passed in, not from the lines just read, so they show the
    // amounts as of when that row was filled.
    lineas << u' ' + QStringLiteral("TOTAL MESA ") + FormateaTextoDosDecimales(app, columna(4));
    lineas << u' ' + QStringLiteral("TOTAL NUEVO PEDIDO ") + FormateaTextoDosDecimales(app, columna(5));
    lineas << QStringLiteral("  ** Pedidos del cliente sin confirmar");
    return lineas;
}

} // namespace tpv
