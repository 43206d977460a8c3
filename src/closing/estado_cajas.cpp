/*
 * Writes the state of the tills as a text report and mails it at intervals. EnviaEstadoCajas
 * decides whether a report is due and calls imprimirEmailTodasCajas, which has InformeEstadoCajas
 * build the lines and then sends them. The report holds one block per till with sales, followed by
 * open tables and parked sales, which are added to the tills' total only in a closing sum. The
 * time of the last sending is kept in a machine setting, so the interval is measured from what was
 * stored there.
 */
#include "closing/estado_cajas.h"
#include "core/sistema.h"

#include "closing/informe_x.h"
#include "closing/formas_pago_cierre.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "core/registro_diario.h"
#include "core/venta_contada.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/textos_pantallas_email.h"

#include <QHash>
#include <QLocale>

#include <optional>

namespace tpv {

namespace {

QString MEstado(Centimos x) { return FormateaCentimos(x); }
QString REstado(const QString &t, int n) { return AlineaDerecha(t, n); }
// The text followed by blanks and cut to n characters.
QString PEstado(const QString &t, int n) { return t.leftJustified(n, u' ', true); }

// Holds text in the pattern of fechaHoraEstado, which EnviaEstadoCajas parses back. The two
// patterns must stay equal: a text that does not parse counts as no sending, and the report would
// be due at each call.
const Ajuste<QString> kAjusteUltimoEnvioCajas{kSeccionValoresDefecto, "ULTIMO_ENVIO_CAJAS"};

// The sum of a one-row amount query, in cents; 0 when empty.
Centimos importeEstado(App &app, const QString &sql, const QVariantList &params = {})
{
    // The statement has to name its amount column Importe.
    db::Recordset rs = BasePrincipal(app).execute(sql, params);
    return rs.isEmpty() ? 0 : ACentimos(rs.number(QStringLiteral("Importe")));
}

QString fechaHoraEstado(App &app)
{
    return QDateTime(app.clock().today(), app.clock().time()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// One till's block; its total, or nothing when it had no sales.
std::optional<Centimos> bloqueCajaEstado(App &app, const QString &caja, const QString &nombre, QStringList &l)
{
    QHash<QString, Centimos> sumas;
    // The first statement takes documents paid with one method, the other two the parts of those
    // marked 'XXX'. A document split into 6.00 and 4.00 thus adds 600 and 400 to its two methods,
    // and its whole amount is not counted a second time.
    const QString consultas[] = {
        TPV_SQL("SELECT FormaPago AS Forma, SUM(Importe) AS Total FROM VentasSinZeta WHERE FormaPago <> 'XXX' "
                "AND Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA " GROUP BY FormaPago"),
        TPV_SQL("SELECT FormaPago1 AS Forma, SUM(Importe1) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                "AND Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA " GROUP BY FormaPago1"),
        TPV_SQL("SELECT FormaPago2 AS Forma, SUM(Importe2) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                "AND Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA " GROUP BY FormaPago2")};
    for (const QString &sql : consultas) {
        db::Recordset rs = BasePrincipal(app).execute(sql, {caja});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            sumas[rs.text(QStringLiteral("Forma"))] += ACentimos(rs.number(QStringLiteral("Total")));
    }
    // total adds the methods that count as sales; contado follows "CON" whether it counts or not,
    // and serves only the test for an empty till below.
    Centimos total = 0, contado = 0;
    QStringList formas;
    for (const FormaPagoCierre &fp : FormasPagoCierre(app)) {
        const QString &codigo = fp.Codigo;
        // A method without sales gives 0 and gets no line. Sums under a code that FormasPagoCierre
        // does not return are left out of the block.
        const Centimos v = sumas.value(codigo);
        // A method marked "N" (or with no mark) counts in no sales total.
        if (codigo == u"CON")
            contado += v;
        if (!fp.CuentaVentas)
            continue;
        total += v;
        if (v != 0)
            formas << PEstado(fp.Descripcion, 20) + REstado(MEstado(v), 10);
    }
    // When "CON" counts as sales it is in both figures (1000 + 1000), which does no harm as the
    // sum is only compared with 0. Returning before anything is appended to l leaves no trace of a
    // skipped till, its cash movements included.
    if (total + contado == 0)
        return std::nullopt;
    l << QString(51, u'-') << QStringLiteral("     ** Caja ") + nombre + QStringLiteral(" **     ") << formas
      << QString(31, u'-') << PEstado(QStringLiteral(" TOTAL VENTAS"), 20) + REstado(MEstado(total), 10);

    // Two lists filled in one pass let the money put in print before the money taken out, each
    // still in order of entry.
    QStringList entradas, salidas;
    db::Recordset mov = BasePrincipal(app).execute(
        TPV_SQL("SELECT MovCaja.ENTRADA, MovCaja.Hora, MovCaja.Importe, MovCaja.Responsable, MovCaja.TMOVIMI, "
                "TiposMovCaja.Descripcion FROM MovCaja LEFT JOIN TiposMovCaja ON MovCaja.TMOVIMI = TiposMovCaja.Codigo "
                "WHERE MovCaja.NCaja = ? AND MovCaja.Z = 0 ORDER BY MovCaja.Codigo"),
        {caja});
    for (mov.moveFirst(); !mov.eof(); mov.moveNext()) {
        // A movement whose type has no row still shows, under its code.
        const QString tipo = mov.isNull(QStringLiteral("Descripcion")) ? mov.text(QStringLiteral("TMOVIMI"))
                                                                       : mov.text(QStringLiteral("Descripcion"));
        // The text before the responsible takes 2 + 18 + 10 + 1 + 8 + 1 = 40 characters while the
        // amount fits. A longer type is cut to 18, and an hour that cannot be read as a time
        // leaves eight blanks.
        const QString linea = QStringLiteral(" -") + PEstado(DameTextoAntesAlmohadilla(tipo), 18)
                              + REstado(MEstado(ACentimos(mov.number(QStringLiteral("Importe")))), 10) + u' '
                              + REstado(mov.value(QStringLiteral("Hora")).toTime().toString(QStringLiteral("HH:mm:ss")), 8)
                              + u' ' + mov.text(QStringLiteral("Responsable"));
        (mov.yes(QStringLiteral("ENTRADA")) ? entradas : salidas) << linea;
    }
    db::Recordset cobros = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(ImporteCobrado) AS ImporteCobrado, COUNT(NDocumento) AS Ndocumentos FROM Cobros "
                "WHERE Z = 0 AND FormaCobro = 'CON' AND Ncaja = ?"),
        {caja});
    // The aggregate returns a row even without collections, hence the test on the count. The label
    // has 20 characters, the same as the 2 + 18 of a movement, so the amounts line up.
    if (!cobros.isEmpty() && cobros.integer(QStringLiteral("Ndocumentos")) > 0)
        entradas << QStringLiteral(" -Cobros pendientes ")
                        + REstado(TextoNumeroComa(cobros.number(QStringLiteral("ImporteCobrado"))), 10);
    if (!entradas.isEmpty())
        l << QStringLiteral("   ENTRADAS                             ") << entradas;
    if (!salidas.isEmpty())
        l << QStringLiteral("   SALIDAS                             ") << salidas;
    // Sales only: movements and collections are listed but never added.
    return total;
}

} // namespace

// Appends what is not yet closed: open tables first, then parked sales. Nothing is appended when
// there is neither; totalCerrado is used only in the final sum.
void AgregaVentasPendientesInforme(App &app, Centimos totalCerrado, QStringList &l)
{
    Centimos pendiente = 0;
    QStringList mesas;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.MesaAbierta, DefMesas.Hora, "
                "LugaresServicios.IvaIncluido FROM DefMesas, LugaresServicios "
                "WHERE DefMesas.Lugar = LugaresServicios.Codigo ORDER BY DefMesas.Codigo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.yes(QStringLiteral("MesaAbierta")))
            continue;
        const Centimos mesa =
            DameSaldoMesa(app, rs.text(QStringLiteral("nMesa")), QString(), rs.yes(QStringLiteral("IvaIncluido")));
        // A table with a balance of zero or less is neither listed nor subtracted from the pending
        // amount.
        if (mesa <= 0)
            continue;
        pendiente += mesa;
        // The row takes 2 + 15 + 5 + 1 + 8 = 31 characters, as do the parked rows with 2 + 21 + 8.
        // The hour is cut to its first five characters, "14:05:00" to "14:05".
        mesas << QStringLiteral(" *") + PEstado(rs.text(QStringLiteral("Descripcion")), 15)
                     + rs.text(QStringLiteral("Hora")).left(5) + u' ' + REstado(MEstado(mesa), 8);
    }
    if (!mesas.isEmpty())
        l << QStringLiteral(" Mesas abiertas ") << QStringLiteral("--------------- ") << mesas;
    // Both amounts are read while the array is built, the lambda being called on the spot. An
    // error on Aparcados reaches the caller, unlike one on the orders.
    const std::pair<const char *, Centimos> aparcados[] = {
        {"Parking", importeEstado(app, TPV_SQL("SELECT SUM(Precio) AS Importe FROM Aparcados"))},
        {"Parking pedidos", [&] {
             // A failure on the parked orders counts as none.
             try {
                 return importeEstado(app, TPV_SQL("SELECT SUM(Precio) AS Importe FROM AparcadosPedidos"));
             } catch (const std::exception &) {
                 return Centimos(0);
             }
         }()}};
    for (const auto &[texto, valor] : aparcados) {
        if (valor <= 0)
            continue;
        pendiente += valor;
        l << QStringLiteral(" *") + PEstado(QString::fromLatin1(texto), 21) + REstado(MEstado(valor), 8);
    }
    // Only positive amounts were added, so a nonzero sum means something was listed. With 10000
    // cents closed and 2550 pending, the line ends in the text for 12550.
    if (pendiente != 0)
        l << QString(24, u'-')
          << QStringLiteral("Total cerrado + ventas pendientes ") + MEstado(totalCerrado) + QStringLiteral(" + ") + MEstado(pendiente)
                 + QStringLiteral(" = ") + MEstado(totalCerrado + pendiente)
          << QString(24, u'-');
}

QStringList InformeEstadoCajas(App &app)
{
    QStringList l{QString()};
    // A fixed locale keeps the day and month names in Spanish whatever the machine's settings.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    l << es.toString(app.clock().today(), QStringLiteral("dddd dd MMMM yyyy")) + u' '
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"));
    Centimos total = 0;
    int mostradas = 0;
    db::Recordset cajas = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    for (cajas.moveFirst(); !cajas.eof(); cajas.moveNext()) {
        const auto t =
            bloqueCajaEstado(app, cajas.text(QStringLiteral("ncaja")), cajas.text(QStringLiteral("DescripcionCaja")), l);
        if (!t)
            continue;
        total += *t;
        ++mostradas;
    }
    // With a single block this line would only repeat that till's own total.
    if (mostradas > 1)
        l << QString() << QStringLiteral(" TOTAL ventas todas cajas  ") + REstado(MEstado(total), 10);
    AgregaVentasPendientesInforme(app, total, l);
    return l;
}

void imprimirEmailTodasCajas(App &app)
{
    // The mail screen's subject is left naming the report, for a mail
    // screen made later; the screen itself is not made here.
    app.state<TextosFrmEmail>().AsuntoEmail =
        QStringLiteral("Estado  ") + app.state<ParametrosDocumentos>().EmpresaNombre + u' ' + fechaHoraEstado(app);
    // The report is built inside IntentaPaso, and without a result no mail goes out.
    auto lineas = IntentaPaso(app, QStringLiteral("Error al imprimirEmailTodasCajas "),
                              [&] { return InformeEstadoCajas(app); });
    if (!lineas)
        return;
    QString asunto =
        QStringLiteral("Estado caja  ") + app.state<ParametrosDocumentos>().EmpresaNombre + u' ' + fechaHoraEstado(app);
    EnviaListadoEmail(app, false, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas.valor());
}

// Suited to being called again and again: it returns at once unless the interval has passed and
// the hour is within the sending range.
void EnviaEstadoCajas(App &app)
{
    auto &pf = app.state<ParametrosFilasCreadas>();
    const QDateTime ahora(app.clock().today(), app.clock().time());
    const auto horas = fmt::parseNumber(pf.EnvioTiempoCajas);
    // An unreadable, zero or negative interval becomes 3 hours, also in the shared state, so later
    // readers see the value in use.
    if (!horas || *horas <= 0)
        pf.EnvioTiempoCajas = QStringLiteral("3");
    const double intervalo = horas && *horas > 0 ? *horas : 3;
    // No sending stored yet (or no date): due now, so that the first report
    // goes out and its time is stored.
    const QDateTime ultimo =
        QDateTime::fromString(kAjusteUltimoEnvioCajas.lee(app), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // With a last sending at 10:00:00 and 3 hours (10800 seconds), a call at 13:00:00 still
    // returns and one at 13:00:01 goes on.
    if (ultimo.isValid() && ultimo.addSecs(qint64(intervalo * 3600)) >= ahora)
        return;
    // Nothing is stored here, so a report due outside the hours stays due and goes out at the
    // first call inside them.
    if (!EstaEnRangoHorasEnvio(app, pf.EnvioHorarioCajas))
        return;
    imprimirEmailTodasCajas(app);
    // Stored after the attempt, also when no report could be built; the next try then waits a
    // whole interval.
    kAjusteUltimoEnvioCajas.guarda(app, fechaHoraEstado(app));
}

} // namespace tpv
