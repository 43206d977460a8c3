/*
 * Takes a payment file from the Zapper QR service, stores it in the Zapper table, prints a slip
 * and closes whatever the payment was for. GrabaPagoZapper hands back the reference and the
 * invoiced text, and AsignaPagoZapper uses them to look for an open table, a closed document, a
 * parked ticket or a parked order, in that order. A closed document can be paid this way only
 * while provisional: it is first turned back into a parked ticket under the same reference and
 * then closed from there. Failures while storing or closing are logged rather than raised, so the
 * payment row stays even when nothing could be closed.
 */
#include "sales/pagos_zapper.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "orders/aparcados.h"
#include "sales/cierre_zapper.h"
#include "payment/avisos_zapper.h"
#include "payment/marco_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "platform/dialog_service.h"
#include "orders/mesa_abierta.h"
#include "core/venta_abierta.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "printing/pagina_recibo.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_moneda.h"
#include "core/servicios.h"

#include <QLocale>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tpv {

namespace {

constexpr int kCamposZapper = 20;


// The first line of a payment file split at "#"; empty when it cannot be
// read or has fewer than 20 fields.
QStringList camposZapper(const QString &ruta)
{
    // An unreadable file or a short line leaves here as an exception. LeeIdFicheroZapper and
    // GrabaPagoZapper catch it, log it and return an empty result.
    bool ok = false;
    const QString linea = LeePrimeraLineaCajon(ruta, &ok);
    if (!ok)
        throw std::runtime_error("no se puede leer el fichero");
    const QStringList campos = linea.split(u'#');
    // More than 20 fields are accepted and the extra ones ignored. Fewer are refused, because the
    // callers read fixed positions up to 19 without checking again.
    if (campos.size() < kCamposZapper)
        throw std::runtime_error("el fichero no tiene los campos de un pago");
    return campos;
}

// The till's number form (its currency's decimal separator), as many
// decimals as the amount has.
QString numeroRegional(App &app, Centimos c)
{
    // The shortest form drops trailing zeros: 1250 cents become "12.5" and 1200 become "12",
    // before the decimal separator is adapted.
    return NormalizaDecimalTexto(app, QString::number(DeCentimos(c), 'f', QLocale::FloatingPointShortest));
}

void avisa(App &app, const QString &texto)
{
    // MuestraMensaje receives no text of its own, so the type and the text have to be in
    // EstadoDialogos before the call.
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = texto;
    MuestraMensaje(app);
}

void cuentaAparcados(App &app)
{
    Servicio<AccionesPantallaVentas>(app).ContarAparcados(app);
}

} // namespace

QString LeeIdFicheroZapper(App &app, const QString &ruta)
{
    try {
        // Position 18 is the one GrabaPagoZapper stores as ZapperId, so the value returned here
        // can be passed to ExisteZapperId to detect a payment already recorded. An empty result
        // means the file could not be read as a payment.
        return camposZapper(ruta).at(18);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral(" al sacar datos del fichero"));
        return {};
    }
}

bool ExisteZapperId(App &app, const QString &id)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT COUNT(*) AS n FROM Zapper WHERE ZapperId = ?"), {id});
    return !rs.isEmpty() && rs.number(QStringLiteral("n")) > 0;
}

PagoZapperGrabado GrabaPagoZapper(App &app, const QString &ruta)
{
    try {
        const QStringList c = camposZapper(ruta);
        // The order of this list is the order of the INSERT's columns: three till values (Z, Caja,
        // Tratado), the 20 file fields as they come, and the time. Moving a field means changing
        // the columns and the numeric positions below together.
        QVariantList valores{0, app.state<AjustesCaja>().CajaDefecto, 0};
        // The amounts are stored as numbers; one that is not a number is
        // stored as 0 and the invoiced text decides the dispatch.
        for (int i = 0; i < kCamposZapper; ++i) {
            // These positions are InvoicedAmount, PaidAmount, the tip, the three voucher totals
            // and the Zapper discount. The other fields are stored as the text they arrived in.
            if (i == 3 || i == 6 || (i >= 12 && i <= 15) || i == 17)
                valores << DeCentimos(ImporteZapper(c.at(i)).value_or(0));
            else
                valores << c.at(i);
        }
        valores << app.clock().now().toString(QStringLiteral("HH:mm:ss"));
        SesionPrincipal(app).execute(
            TPV_SQL("INSERT INTO Zapper (Z, Caja, Tratado, CurrenctIso, CustomerFullName, Id, InvoicedAmount, "
                    "MerchantOrderId, MerchantSiteId, PaidAmount, PaymentDate, PaymentStatus, PosReference, "
                    "ReceiptStatus, TableName, TipAmount, TotalGenericVoucherAmount, TotalMerchantVoucherAmount, "
                    "TotalVoucherAmount, WaiterName, ZapperDiscountAmount, ZapperId, ZapperMerchantId, SinUso1) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valores);
        const QString referencia = c.at(4);
        const QString moneda = app.state<ParametrosMoneda>().SimboloMoneda;
        const QString observaciones = QStringLiteral("Total doc ") + c.at(3) + moneda + QStringLiteral(". Suma pagado ")
            + numeroRegional(app, SumaPagadoZapper(app, referencia)) + moneda + QStringLiteral(" .Ref ") + c.at(9);
        ImprimePagoZapper(app, c.at(6), c.at(11), c.at(1), observaciones);
        // The invoiced amount goes back as the file's text, not as the stored number, so
        // AsignaPagoZapper can still tell a real 0 from something that was not a number.
        return {referencia, c.at(3)};
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral(" en Añade base datos"));
        return {};
    }
}

void AsignaPagoZapper(App &app, const QString &referencia, const QString &facturado)
{
    // A payment without a reference belongs to nothing that can be looked up. This also makes the
    // empty result of a failed GrabaPagoZapper harmless here.
    if (referencia.trimmed().isEmpty())
        return;
    const std::optional<Centimos> importe = ImporteZapper(facturado);
    db::Connection &c = SesionPrincipal(app);
    const auto cuenta = [&](const db::Recordset &rs) { return !rs.isEmpty() && rs.number(QStringLiteral("n")) > 0; };
    // Shared ending for the places a payment can be found: it checks the amount, runs the given
    // closing, logs the outcome, shows its notice and refreshes the parked count. The closing
    // comes in as a function so that its exceptions are caught in a single place.
    const auto cierra = [&](const std::function<ResultadoCierreZapper(Centimos)> &cierre) {
        if (!importe) {
            avisa(app, QStringLiteral("El pago QR de ") + referencia + QStringLiteral(" trae un importe que no es un número: ")
                           + facturado + QStringLiteral(". El pago queda anotado."));
            return;
        }
        // A closing that fails leaves everything as it was and the payment
        // recorded, not handled; the intake goes on with the next file.
        ResultadoCierreZapper r;
        try {
            r = cierre(*importe);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Pago zapper ") + referencia + TextoErrorRegistro(e));
            avisa(app, QStringLiteral("Error zapenado"));
            return;
        }
        EscribeLog(app, QStringLiteral("Pago zapper ") + referencia + QStringLiteral(" cierre ") + QString::number(int(r.fin)));
        // An empty text means this outcome has nothing to tell the operator. The log line above is
        // written either way.
        const QString aviso = AvisoCierreZapper(r);
        if (!aviso.isEmpty())
            avisa(app, aviso);
        if (r.fin == FinCierreZapper::Cerrado)
            cuentaAparcados(app);
    };
    // The first place that knows the reference wins and the function returns there, even if the
    // closing fails. Should several tables carry the same order number, the lowest nMesa is taken.
    const db::Recordset mesa = c.query(TPV_SQL("SELECT nMesa FROM DefMesas WHERE Norden = ? ORDER BY nMesa"), {referencia});
    if (!mesa.isEmpty()) {
        QString n = mesa.text(QStringLiteral("nMesa"));
        // `cierra` returns nothing, so the closing passes its success out through this variable.
        // It stays false when the amount is not a number or the closing throws, and the screen is
        // then left alone.
        bool cerrada = false;
        cierra([&](Centimos i) {
            const ResultadoCierreZapper r = ProcesarCierreMesa(app, n, referencia, i);
            cerrada = r.fin == FinCierreZapper::Cerrado;
            return r;
        });
        // The sales screen showing that table, with no dialog over it, shows
        // it emptied.
        if (cerrada && n == app.state<EstadoVenta>().MesaActual && app.dialogs().depth() == 0
            && Servicio<AccionesPantallaVentas>(app).Abierta(app))
            RecargaMesa(app, n);
        return;
    }
    // Documents are looked up by their normalized code, while tables and parked tickets are
    // matched against the reference exactly as the payment brought it.
    if (cuenta(c.query(TPV_SQL("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Documento = ?"),
                       {NormalizaCodigoDocumento(referencia)}))) {
        if (EsDocumentoProvisional(app, referencia))
            avisa(app, QStringLiteral("El documento ") + referencia + QStringLiteral(" se mueve al parking"));
        // When the document cannot be reopened the search ends here too. PasaDocumentoAParking has
        // already logged the reason, and the payment stays recorded without being assigned.
        if (PasaDocumentoAParking(app, referencia)) {
            // The parked ticket settles before it is closed as paid.
            Espera(1000);
            cierra([&](Centimos i) { return ProcesarCierrePArking(app, referencia, i); });
        }
        return;
    }
    if (cuenta(c.query(TPV_SQL("SELECT COUNT(*) AS n FROM Aparcados WHERE Norden = ?"), {referencia}))) {
        cierra([&](Centimos i) { return ProcesarCierrePArking(app, referencia, i); });
        return;
    }
    if (cuenta(c.query(TPV_SQL("SELECT COUNT(*) AS n FROM AparcadosPedidos WHERE Norden = ?"), {referencia}))) {
        cierra([&](Centimos i) { return ProcesarCierrePArkingPedidos(app, referencia, i); });
        return;
    }
    // Nothing matched the reference. The payment row written earlier is kept, and the operator is
    // told so that it can be dealt with by hand.
    avisa(app, QStringLiteral("Me llego un pedido que no se donde esta"));
}

namespace {

// A provisional document is one by its own row (type "X", never numbered in
// a series, never signed), whatever its code looks like.
bool esProvisional(db::Connection &c, const QString &codigo)
{
    // Three conditions must hold together: type 'X', no huella and no DocPrevio. NULL and the
    // empty string both count as absent, since either can stand in those columns.
    const db::Recordset rs = c.query(
        TPV_SQL("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Documento = ? AND Tipo = 'X' "
                "AND (huella IS NULL OR huella = '') AND (DocPrevio IS NULL OR DocPrevio = '')"),
        {codigo});
    return !rs.isEmpty() && rs.integer(QStringLiteral("n")) > 0;
}

} // namespace

bool EsDocumentoProvisional(App &app, const QString &codigo)
{
    // The code is normalized here, so callers may pass the reference as received.
    // AparcaDocumentoCerrado does not do this and needs the code as it is stored.
    return esProvisional(SesionPrincipal(app), NormalizaCodigoDocumento(codigo));
}

// Moves a provisional document from the sales tables to Aparcados in one transaction, so its lines
// are not left in both places or in neither. It returns the new parked number, or 0 when the
// document was not moved; each return of 0 comes before the commit. `norden` is the order number
// under which the ticket can be found afterwards.
int AparcaDocumentoCerrado(App &app, const QString &codigo, const QString &norden, const QString &observaciones,
                           ResponsableAparcado quien, QString *mesa, int *comensales)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // An issued document is never taken out of the sales records.
    if (!esProvisional(c, codigo))
        return 0;
    const db::Recordset cab =
        c.query(TPV_SQL("SELECT Fecha, Hora, Mesa, Cliente, nComensales, Operador FROM VentasSinZeta WHERE Documento = ?"),
                {codigo});
    if (cab.isEmpty())
        return 0;
    // Both outputs are optional and are filled before the move is complete, so a caller should use
    // them only when the result is not 0.
    if (mesa)
        *mesa = cab.text(QStringLiteral("Mesa")).trimmed();
    if (comensales)
        *comensales = cab.isNull(QStringLiteral("nComensales")) ? 0 : int(cab.number(QStringLiteral("nComensales")));
    // The time as the parked rows keep it, "hh:mm:ss".
    const QVariant h = cab.value(QStringLiteral("Hora"));
    // The column's value may arrive as a time, a date with time or plain text, and each is brought
    // to text. Plain text is trimmed and cut to 10 characters without checking its form.
    const QString hora = h.typeId() == QMetaType::QTime       ? h.toTime().toString(QStringLiteral("HH:mm:ss"))
                         : h.typeId() == QMetaType::QDateTime ? h.toDateTime().time().toString(QStringLiteral("HH:mm:ss"))
                                                              : h.toString().trimmed().left(10);
    // One number is taken for the whole document, and every line is stored under it. That shared
    // number is what makes the rows one ticket.
    const int aparcado = DameSiguienteAparcado(app);
    db::Recordset lineas = c.query(
        TPV_SQL("SELECT Operador, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, IvaArticulo, Numerico, "
                "PUnitario, TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
        {codigo});
    QString responsable;
    // With OperadorDocumento the header's operator is used for all rows, and a NULL becomes empty
    // text.
    if (quien == ResponsableAparcado::OperadorDocumento)
        responsable = cab.isNull(QStringLiteral("Operador")) ? QString() : cab.text(QStringLiteral("Operador"));
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        // The first operator found is kept for the lines that follow. With line operators "", "3"
        // and "5", the rows are stored with responsable "", "3" and "3", while each row's own
        // Operador is unchanged.
        if (quien == ResponsableAparcado::PrimeraLinea && responsable.isEmpty())
            responsable = lineas.text(QStringLiteral("Operador"));
        // Each row repeats the header's table, customer, date and time, because a parked ticket
        // has no header of its own here. PUnitario is the unit price and the line's Numerico goes
        // to Precio. The rows are stored with Cocina false and Impreso true.
        c.execute(TPV_SQL("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Norden, Codigo, Descripcion, Cantidad, "
                          "Punitario, Precio, IvaArticulo, CodigoFamilia, LugarPreparacion, TipoArticulo, Operador, "
                          "Cocina, Impreso, Grupo, Puntos, Clientes, Fecha, Hora, observaciones, responsable) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', ?, ?, ?, ?, '0', 0, ?, ?, ?, ?, ?)"),
                  {aparcado, app.state<AjustesCaja>().CajaDefecto, cab.text(QStringLiteral("Mesa")), norden,
                   lineas.text(QStringLiteral("CodigoArticulo")), lineas.text(QStringLiteral("Descripcion")),
                   lineas.number(QStringLiteral("Cantidad")), lineas.number(QStringLiteral("PUnitario")),
                   lineas.number(QStringLiteral("Numerico")), lineas.number(QStringLiteral("IvaArticulo")),
                   lineas.text(QStringLiteral("CodigoFamilia")), lineas.text(QStringLiteral("TipoArticulo")),
                   lineas.text(QStringLiteral("Operador")), false, true, cab.text(QStringLiteral("Cliente")),
                   cab.value(QStringLiteral("Fecha")), hora, observaciones, responsable});
    }
    // The provisional conditions are repeated in the DELETE, so a document that stopped being
    // provisional after the first check is not removed. Anything but exactly one deleted row
    // leaves without committing, and the parked rows just inserted are not kept.
    if (c.execute(TPV_SQL("DELETE FROM VentasSinZeta WHERE Documento = ? AND Tipo = 'X' "
                          "AND (huella IS NULL OR huella = '') AND (DocPrevio IS NULL OR DocPrevio = '')"),
                  {codigo})
        != 1)
        return 0;
    c.execute(TPV_SQL("DELETE FROM LineasVentasSinZeta WHERE Documento = ?"), {codigo});
    tx.commit();
    // The count is refreshed after the commit, so the sales screen is not told of a ticket that
    // could still be undone.
    cuentaAparcados(app);
    return aparcado;
}

bool PasaDocumentoAParking(App &app, const QString &referencia)
{
    const QString codigo = NormalizaCodigoDocumento(referencia);
    // An issued document is refused here with a log entry and a notice, before any row is touched.
    // The same test is made again inside the transaction of AparcaDocumentoCerrado.
    if (!EsDocumentoProvisional(app, codigo)) {
        EscribeLog(app, QStringLiteral(" El documento ") + referencia
                            + QStringLiteral(" ha sido pagado por zapper , pero no se puede recuperar"));
        avisa(app, QStringLiteral("El documento ") + referencia
                       + QStringLiteral(" ya está emitido y no se puede volver a abrir. El pago QR queda anotado sin asignar."));
        return false;
    }
    EscribeLog(app, QStringLiteral(" El documento ") + referencia + QStringLiteral(" zapper pasa de cerrado -> aparcado"));
    // The reference as received becomes the parked ticket's Norden, not the normalized code.
    // AsignaPagoZapper passes that same reference to ProcesarCierrePArking right afterwards, so
    // the two must stay equal.
    if (AparcaDocumentoCerrado(app, codigo, referencia, QStringLiteral("Zapper"), ResponsableAparcado::PrimeraLinea) == 0) {
        EscribeLog(app, QStringLiteral(" El documento ") + referencia
                            + QStringLiteral(" ha sido pagado por zapper , pero no se puede recuperar"));
        return false;
    }
    EscribeLog(app, QStringLiteral(" El documento ") + referencia + QStringLiteral(" aparcado correctamente"));
    return true;
}

// Prepares the same slip for three kinds of output (port, spool and drawn page) and lets
// ImprimeEnRuta work with them for the ticket printer. The three functions hold references to the
// locals and parameters here, so they must not be kept beyond this call.
void ImprimePagoZapper(App &app, const QString &pagado, const QString &mesa, const QString &cliente,
                       const QString &observaciones)
{
    const QDateTime ahora = app.clock().now();
    const QString fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    const QString hora = QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    const QString importe = FormateaTextoDosDecimales(app, pagado);
    const QString raya = RepiteCadena(QStringLiteral("_"), 32);
    const auto modo = [](int n) { return escpos::printModeText(n); };
    // The title ends with mode 0, as the amount does further down, so that its print mode does not
    // carry over to the lines after it.
    const QString titulo = modo(8) + QStringLiteral("Pago recibido por zapper") + modo(0);
    const int fin = app.state<AjustesImpresion>().LineasFinTicket;
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    SalidasImpresion s;
    s.puerto = [&] {
        QStringList l{raya, QString(), QString(), titulo, QString(), ConvierteAcentos(fecha), hora,
                      modo(32) + importe + modo(0), TextoImprimible(mesa), ConvierteAcentos(QStringLiteral("Cliente ") + cliente),
                      ConvierteAcentos(QStringLiteral("Observaciones : ") + observaciones), raya, QString(), QString()};
        for (int i = 0; i < fin; ++i)
            l << QString();
        // Failure to open or to close the port is raised as an exception with the port's own error
        // text. The close is checked as well, so an error that shows up only then is not taken for
        // a printed slip.
        PuertoImpresora puerto;
        if (!puerto.abre(app, nombre))
            throw std::runtime_error(puerto.error().toStdString());
        for (const QString &x : l)
            puerto.escribeLinea(x);
        CortaPapelPuerto(app, puerto);
        if (!puerto.cierra())
            throw std::runtime_error(puerto.error().toStdString());
        return true;
    };
    s.spool = [&] {
        // Here the table comes before the amount and there is one blank line less than in the port
        // version, so a change to the slip's layout has to be made in each of the three outputs.
        QStringList l{raya, QString(), QString(), titulo, ConvierteAcentos(fecha), hora, TextoImprimible(mesa),
                      modo(32) + importe + modo(0), ConvierteAcentos(QStringLiteral("Cliente ") + cliente),
                      ConvierteAcentos(QStringLiteral("Observaciones : ") + observaciones), raya, QString(), QString()};
        for (int i = 0; i < fin; ++i)
            l << QString();
        for (const QString &x : l)
            EscribeLineaSpool(app, x);
        CortaPapelSpool(app);
    };
    s.pagina = [&] {
        // Positions are in twips, and 567 twips are about one centimetre: the rows from 1134 to
        // 2835 lie at 2, 2.5, 3, 4 and 5 cm. The texts go in without the accent conversion and the
        // print modes used for the other two outputs.
        DibujaPaginaRecibo(app, nombre, [&](const EscribeEnTwips &en, double) {
            en(567, 567, QStringLiteral("Pago zapper"));
            en(1, 1134, fecha + hora);
            en(1, 1417.5, mesa);
            en(1, 1701, importe);
            en(1, 2268, QStringLiteral("Cliente ") + cliente);
            en(1, 2835, QStringLiteral("Observaciones : ") + observaciones);
        }, ImpresorasSistema::SiFalta::Predeterminada);
        return true;
    };
    ImprimeEnRuta(app, nombre, s);
}

} // namespace tpv
