/*
 * Prints the bill of the open table ahead of payment. CmdF1_Click is the way in and hands over to
 * ImprimirPreticket, which works out the totals, settles the document code, stores the printed
 * marks through the helpers above it, and only then prints. The printing call gets few arguments:
 * the header data travel in the shared DocumentoImpreso, the lines in EstadoLineasImpresion and
 * the total in EstadoTotalesVenta, so these must be filled before ImprimeDocumentoPorTipo runs.
 */
#include "printing/preticket.h"

#include "printing/documento_impreso.h"
#include "printing/imprimir_documento.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/descripcion_calificador.h"
#include "core/dialecto_sql.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "sales/caja_codigo.h"
#include "sales/estado_mesa_abierta.h"
#include "sales/lineas_impresion.h"
#include "sales/ordena_lineas_familia.h"
#include "sales/total_mesa.h"
#include "sales/totales_iva.h"
#include "state/ajustes_terminal.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/parametros_globales.h"

namespace tpv {

namespace {

// The table's printed state: printed, its document code, covers, operator,
// open.
void CambioImpreso(App &app, const QString &norden)
{
    const auto &venta = app.state<EstadoVenta>();
    // The yes value passes through TraduceSql to take the form of the connected database, and one
    // integer then serves both Impreso and MesaAbierta.
    const int si = TraduceSql(app, QStringLiteral("-1")).toInt();
    // Covers that do not parse as a number are stored as 0, and a fraction is cut off.
    app.state<DataEnvironment>().Connection1().execute(
        TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                "WHERE nMesa = ?"),
        {si, norden, int(fmt::parseNumber(venta.ComensalesActual).value_or(0)), venta.CodigoOperadorActual, si,
         venta.MesaActual});
}

// Every line of the open table marked printed.
void MarcaImpresoLineas(App &app, const QString &mesa)
{
    const int si = TraduceSql(app, QStringLiteral("-1")).toInt();
    auto &c1 = app.state<DataEnvironment>().Connection1();
    // On SQL Server the lines of the tables share `mesas`, so the update filters by nmesa.
    // Otherwise a table has its own line table, whose name cannot be a bound parameter and is put
    // into the SQL text.
    if (app.state<AjustesTerminal>().EsSqlServer) {
        c1.execute(TPV_SQL_SERVIDOR("UPDATE mesas SET impreso = ? WHERE nmesa = ?"), {si, mesa.toInt()});
        return;
    }
    // Must come before the update, which would fail if the line table did not exist.
    AseguraTablaLineasMesa(app, mesa);
    c1.execute(TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET impreso = ?", "\"1\"").arg(NombreTablaLineasMesa(mesa)), {si});
}

struct FilaMesa {
    QString Norden;
    bool IvaIncluido = true;
    bool DesactivaIva = false;
};

// The join needs both the table and its place: a table whose Lugar matches no LugaresServicios row
// throws just as an unknown table does.
FilaMesa leeMesa(App &app, const QString &mesa)
{
    const db::Recordset rs = app.state<DataEnvironment>().Connection1().execute(
        TPV_SQL("SELECT DefMesas.Norden, DefMesas.DesactivaIva, LugaresServicios.IvaIncluido FROM DefMesas, "
                "LugaresServicios WHERE DefMesas.Lugar = LugaresServicios.Codigo AND DefMesas.nMesa = ?"),
        {mesa});
    if (rs.isEmpty())
        throw std::runtime_error(QStringLiteral("No existe la mesa %1 o su lugar").arg(mesa).toStdString());
    // A null IvaIncluido stops the bill, since the VAT mode would be unknown, whereas a null
    // DesactivaIva below simply counts as false.
    if (rs.isNull(QStringLiteral("IvaIncluido")))
        throw std::runtime_error("Uso no válido de Null");
    return {rs.text(QStringLiteral("Norden")), rs.yes(QStringLiteral("IvaIncluido")),
            !rs.isNull(QStringLiteral("DesactivaIva")) && rs.yes(QStringLiteral("DesactivaIva"))};
}

QString letraTipo(int tipoF1)
{
    // 0 gives F, 2 gives A, and any other value, 1 included, gives T.
    return tipoF1 == 0 ? QStringLiteral("F") : (tipoF1 == 2 ? QStringLiteral("A") : QStringLiteral("T"));
}

} // namespace

// Standard exceptions end in the log and do not reach the caller, which gets no sign of whether a
// bill was printed.
void ImprimirPreticket(App &app, bool /*sinEnvioCocina*/)
{
    auto &venta = app.state<EstadoVenta>();
    auto &doc = app.state<DocumentoImpreso>();
    const auto &aj = app.state<AjustesTerminal>();
    const auto &pg = app.state<ParametrosGlobales>();
    QString mesa = venta.MesaActual;
    try {
        doc.DosFormasPago = false;
        venta.AplicaRecargoEquivalencia = false;
        if (TavaciaMesa(app, mesa)) {
            RecargaMesa(app, mesa);
            // The choice of a bill without number holds for one request, so it returns to its
            // default even when the table is empty.
            doc.PreticketSinNumero = doc.PreticketSinNumeroDefecto;
            return;
        }
        // A second pre-ticket after changes: the change state is cleared.
        if (venta.MesaImpresa && app.state<EstadoPantallaVentas>().ModificadaTrasPreticket) {
            MarcaMesaModificada(app, QStringLiteral("0"), mesa);
            ActivaModificacion(app, false);
        }
        venta.MesaImpresa = true;
        MuestraBotonTotal(app, false);
        doc.DniClienteHotel.clear();
        doc.DivisorCuenta = 1;
        app.state<EstadoImpresionDocumentos>().ImpresoraElegida.clear();
        BorrarOrdenesCocina(app, mesa);
        // Index 0 is not a sale line, so a size of 1 already means there is nothing to bill.
        if (venta.LineasTicket.size() <= 1) {
            PonerFocoCodigo(app);
            return;
        }

        const FilaMesa fila = leeMesa(app, mesa);
        // DesactivaIva inverts the place's setting: an included place with it on gives false, a
        // non-included one gives true.
        const bool preciosConIva = fila.IvaIncluido ? !fila.DesactivaIva : fila.DesactivaIva;

        double total = 0;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            total += venta.LineasTicket[i].Precio;
        total = RedondeaDosDecimales(total);
        // The amount taken off, not the amount left: 50 with a 10 % discount gives 50 - (50 - 5) =
        // 5.
        if (venta.DescuentoActual != 0)
            doc.ImporteDescontado = total - (total - total * (venta.DescuentoActual / 100));
        CalculaDesgloseIva(app, preciosConIva);
        app.state<EstadoTotalesVenta>().TotalesVenta = DameTotalesIva(app, preciosConIva);

        // The document code: kept from an earlier pre-ticket, or a new
        // number from the series' counter, or "TA0" without number.
        QString codigo;
        QString numero;
        QString tipo = venta.TipoDocumentoVenta;
        // "TA0" marks a table billed without number. It has three characters and would pass the
        // length test, so it is excluded by name. A kept code does not advance the counter.
        if (fila.Norden != QLatin1String("0") && fila.Norden != QLatin1String("TA0") && fila.Norden.size() > 2) {
            codigo = fila.Norden;
            tipo = codigo.left(1);
            // The last 13 characters are the number: "TA0000000000042" gives 42, and text that
            // does not parse gives 0.
            numero = fmt::formatNumber(fmt::parseNumber(codigo.right(13)).value_or(0), QString());
        } else if (doc.PreticketSinNumero) {
            // `codigo` stays empty here; only the table row receives "TA0", so a later bill
            // chooses its code afresh.
            numero = QStringLiteral("0");
            CambioImpreso(app, QStringLiteral("TA0"));
        } else {
            const QString letra = letraTipo(app.state<EstadoMesaAbierta>().TipoDocumentoF1);
            numero = DameSiguienteNumeroDocumento(app, aj.SerieTerminal, letra);
            // The counter is saved under letter plus series, the same pair the number was
            // requested with.
            GrabaSiguienteCodigo(app, numero, letra + aj.SerieTerminal);
            tipo = letra;
            codigo = ComponeNumeroDocumento(letra, aj.SerieTerminal, numero);
            CambioImpreso(app, codigo);
        }
        // Only the branch without number can arrive here with an empty type, as the other two set
        // it from the code or the letter.
        if (tipo.isEmpty())
            tipo = letraTipo(app.state<EstadoMesaAbierta>().TipoDocumentoF1);
        venta.TipoDocumentoVenta = tipo;
        // Drops the first two characters, so "TA0000000000042" leaves "0000000000042".
        if (codigo.startsWith(u'T'))
            venta.NumeroTicketMesa = codigo.mid(2);
        MarcaImpresoLineas(app, mesa);

        // The document.
        const QDateTime ahora = app.clock().now();
        doc.NombreOperadorDocumento = DameNombreFotoOperador(app, venta.OperadorVenta).Nombre;
        doc.OperadorDocumento = venta.OperadorVenta;
        doc.ComensalesDocumento = venta.ComensalesActual;
        doc.ClienteDocumento = venta.ClienteActual;
        doc.FechaDocumento = ahora.date().toString(QStringLiteral("dd/MM/yy"));
        doc.HoraDocumento = ahora.time().toString(QStringLiteral("HH:mm"));
        doc.MesaDocumento = mesa;
        // The flag wins over a kept code: the printed number is then "0" although CodigoDocumento
        // still holds that code.
        doc.NumeroDocumentoImpreso = doc.PreticketSinNumero ? QStringLiteral("0") : RellenaCeros(numero);
        if (doc.PreticketSinNumero)
            doc.CodigoDocumentoOrigen.clear();
        doc.TipoDocumentoImpreso = tipo;
        doc.FormaPagoDocumento.clear();
        doc.EntregadoDocumento.clear();
        doc.CambioDocumento.clear();
        doc.DescuentoDocumento = venta.DescuentoActual;
        doc.ImporteDescuentoDocumento = doc.ImporteDescontado;
        doc.TicketBaiId.clear();
        doc.TicketBaiQr.clear();
        doc.CodigoDocumento = codigo;
        doc.DocumentoAnulado = QStringLiteral("0");

        auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
        // Works on a copy, so the remarks and the family order set below do not alter the sale's
        // own lines.
        imprimir = venta.LineasTicket;
        imprimir[0] = LineaTicket{};
        // In shop mode a non-zero fifth qualifier replaces the line's remark with its description.
        if (pg.EsTienda)
            for (qsizetype i = 1; i < imprimir.size(); ++i)
                if (imprimir[i].Calificador5 != 0)
                    imprimir[i].Observaciones = DameDescripcionCalificador(app, imprimir[i].Calificador5);
        if (pg.OrdenaFamilias)
            OrdenaLineasPorFamilia(app);

        // Taken from the VAT totals; the local `total` serves only the discount amount.
        doc.ImporteDocumento = app.state<EstadoTotalesVenta>().TotalesVenta.Total;
        // A configured count below 1 is raised to 1.
        ImprimeDocumentoPorTipo(app, letraTipo(app.state<EstadoMesaAbierta>().TipoDocumentoF1), preciosConIva, true,
                                qMax<int>(aj.NFacturasEmitirF1, 1));
        doc.PreticketSinNumero = doc.PreticketSinNumeroDefecto;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Err Preimp ") + TextoError(e));
        PonerFocoCodigo(app);
    }
}

void CmdF1_Click(App &app)
{
    const auto &venta = app.state<EstadoVenta>();
    app.state<DocumentoImpreso>().DocumentoAnulado = QStringLiteral("0");
    // Logged before the test, so a press on the orders table leaves a trace too.
    EscribeLog(app, QStringLiteral("Preticket de  ") + venta.MesaActual);
    // The orders table's bill goes out with its kitchen order, not here.
    if (venta.MesaActual != app.state<AjustesTerminal>().PedidosMesa)
        ImprimirPreticket(app, false);
    PonerFocoCodigo(app);
}

} // namespace tpv
