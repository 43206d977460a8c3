/*
 * Lays out a stored sale as ESC/POS bytes and, through ImprimeReciboPuerto, sends them to a port
 * printer. The header row and its lines are read first, then one builder collects the title, the
 * item rows, the totals and the cut in paper order. Totals come from the header row and are not
 * summed again from the lines. Amount handed over, change and table are printed from the caller's
 * ReciboDocumento.
 */
#include "printing/ticket_documento.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "core/formato.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

#include <QList>

namespace tpv {

namespace {

// Any type other than F or A, an empty one included, takes the ticket's text.
QString nombreTipo(App &app, const QString &tipo)
{
    if (tipo == u"F")
        return app.state<ParametrosDocumentos>().TextoDocF;
    if (tipo == u"A")
        return app.state<ParametrosDocumentos>().TextoDocA;
    return app.state<ParametrosDocumentos>().TextoDocT;
}

// Text at the left and the amount at the right of one line.
QString dosColumnas(const QString &izquierda, const QString &derecha, int ancho)
{
    // The amount is kept whole and the label gives way, cut one short so that a blank stays
    // between them: with 40 columns and "12,50", hueco is 35 and the label keeps at most 34
    // characters. An amount wider than the line drops the label.
    const int hueco = ancho - int(derecha.size());
    return AlineaIzquierda(izquierda.left(qMax(0, hueco - 1)), qMax(0, hueco)) + derecha;
}

} // namespace

QByteArray BytesReciboDocumento(App &app, const ReciboDocumento &recibo, int ancho)
{
    if (ancho < 24 || ancho > 80)
        ancho = 40;
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset cab =
        c.query(TPV_SQL("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {recibo.Documento});
    if (cab.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + recibo.Documento);
    const CabeceraVenta cabecera = CabeceraVenta::desdeRegistro(cab);
    // SQL promises no row order without ORDER BY, so Linea fixes the order of the printed rows.
    db::Recordset rs =
        c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {recibo.Documento});
    QList<LineaVenta> lineas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lineas << LineaVenta::desdeRegistro(rs);

    const QString moneda = app.state<ParametrosMoneda>().SimboloMoneda;
    const QString separador(ancho, u'-');
    escpos::Builder b(escpos::CodePage::PC858);
    // Initialising resets the printer's settings, so the code page is selected after it; it must
    // be the page the builder was created with, or accents and the euro sign print as other
    // characters.
    b.init().codePage(escpos::CodePage::PC858);
    b.align(escpos::Align::Center).bold(true).size(1, 2);
    b.line(nombreTipo(app, cabecera.Tipo) + u' ' + cabecera.Serie + u'-' + cabecera.Numero);
    b.size(1, 1).bold(false);
    b.line(cabecera.Fecha.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("  ")
           + cabecera.Hora.toString(QStringLiteral("HH:mm")));
    b.align(escpos::Align::Left);
    if (!recibo.Mesa.isEmpty())
        b.line(QStringLiteral("Mesa: ") + recibo.Mesa);
    b.line(separador);
    const int anchoImporte = 10;
    const int anchoCantidad = 6;
    for (const LineaVenta &l : lineas) {
        const QString cantidad = AlineaDerecha(fmt::formatNumber(l.Cantidad, QString()), anchoCantidad - 1) + u' ';
        // The three columns add up to `ancho`: 40 leaves 24 characters for the description and the
        // minimum of 24 leaves 8. A longer description is cut.
        const int anchoTexto = ancho - anchoCantidad - anchoImporte;
        QString texto = AlineaIzquierda(l.Descripcion.left(anchoTexto), anchoTexto);
        // An unpriced copy fills the amount column with ten blanks, so its rows keep the same
        // width.
        const QString importe = recibo.SinValorar ? QString(anchoImporte, u' ')
                                                  : AlineaDerecha(FormateaDosDecimales(l.Numerico), anchoImporte);
        b.line(cantidad + texto + importe);
    }
    b.line(separador);
    if (!recibo.SinValorar) {
        if (cabecera.IVA > 0) {
            b.line(dosColumnas(QStringLiteral("Base imponible"), FormateaDosDecimales(cabecera.Base), ancho));
            b.line(dosColumnas(QStringLiteral("IVA"), FormateaDosDecimales(cabecera.IVA), ancho));
        }
        // The sign is turned: a stored discount of 2,50 prints as a deduction of -2,50.
        if (cabecera.ImporteDescuento != 0)
            b.line(dosColumnas(QStringLiteral("Descuento ") + fmt::formatNumber(cabecera.Descuento, QString())
                                   + QStringLiteral(" %"),
                               FormateaDosDecimales(-cabecera.ImporteDescuento), ancho));
        b.bold(true).size(1, 2);
        b.line(dosColumnas(QStringLiteral("TOTAL"), FormateaDosDecimales(cabecera.Importe) + u' ' + moneda, ancho));
        b.size(1, 1).bold(false);
        // Change is printed only along with an amount handed over, and an empty one shows as "0".
        if (!recibo.Entregado.isEmpty()) {
            b.line(dosColumnas(QStringLiteral("Entregado"), recibo.Entregado, ancho));
            b.line(dosColumnas(QStringLiteral("Cambio"), recibo.Cambio.isEmpty() ? QStringLiteral("0") : recibo.Cambio,
                               ancho));
        }
    }
    // The feed moves the last printed rows past the cutter before the cut.
    b.feed(4).cut();
    return b.data();
}

bool ImprimeReciboPuerto(App &app, const QString &puerto, const ReciboDocumento &recibo, int ancho,
                         QString &error)
{
    // Built before the port is opened, so a missing document or a database error throws with
    // nothing sent to the printer.
    const QByteArray bytes = BytesReciboDocumento(app, recibo, ancho);
    PuertoImpresora p;
    if (!p.abre(app, puerto)) {
        error = p.error();
        return false;
    }
    p.escribeBytes(bytes);
    // Success is decided on closing, after the bytes are handed over; `error` is left untouched
    // when all went well.
    const bool ok = p.cierra();
    if (!ok)
        error = p.error();
    return ok;
}

} // namespace tpv
