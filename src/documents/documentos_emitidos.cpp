#include "documents/documentos_emitidos.h"
#include "backoffice/reservas.h"

#include "core/eventos_anulaciones.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/saldo_tarjeta.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/importe_letras_peru.h"
#include "payment/control_cajon.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"

#include <QHash>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

qint64 milesimas(double v) { return qint64(std::llround(v * 1000)); }

db::DbError rechazo(const QString &texto) { return db::DbError(db::ErrorKind::Other, texto); }

// The claims table, made when a database of an older program lacks it.
void aseguraTablaReservas(db::Connection &c)
{
    if (c.tableExists(QStringLiteral("ReservasAnulacion")))
        return;
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(QLatin1String("ReservasAnulacion"), Qt::CaseInsensitive) == 0)
            tablas.push_back(std::move(t));
    db::applySchema(c, tablas);
}

// A claim older than this has lapsed.
QDateTime limiteReserva(App &app) { return app.clock().now().addSecs(-60 * kMinutosReservaAnulacion); }

// The document's flag is set by a claim that still holds.
bool reservaVigente(App &app, db::Connection &c, const QString &codigo)
{
    aseguraTablaReservas(c);
    const db::Recordset rs =
        c.query(TPV_SQL("SELECT FechaHora FROM ReservasAnulacion WHERE Documento = ?"), {codigo});
    // A flag left without a claim (an older program stopped half-way) holds nothing.
    if (rs.isEmpty() || rs.value(QStringLiteral("FechaHora")).isNull())
        return false;
    return rs.value(QStringLiteral("FechaHora")).toDateTime() >= limiteReserva(app);
}

QList<LineaVenta> leeLineas(db::Connection &c, const QString &codigo, bool cerrado)
{
    db::Recordset rs = cerrado
                           ? c.query(TPV_SQL("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea"), {codigo})
                           : c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                     {codigo});
    QList<LineaVenta> lineas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lineas << LineaVenta::desdeRegistro(rs);
    return lineas;
}

// The documents of the open period that take this one back.
QStringList documentosQueAnulan(db::Connection &c, const QString &codigo)
{
    QStringList r;
    db::Recordset rs = c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ? "
                                       "UNION SELECT Documento FROM Ventas WHERE DocumentoAnula = ? ORDER BY 1"),
                               {codigo, codigo});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << rs.text(QStringLiteral("Documento"));
    return r;
}

// Quantities already taken back per article code, in thousandths.
QHash<QString, qint64> devueltoPorArticulo(db::Connection &c, const QString &codigo)
{
    QHash<QString, qint64> devuelto;
    for (const QString &doc : documentosQueAnulan(c, codigo)) {
        for (bool cerrado : {false, true})
            for (const LineaVenta &l : leeLineas(c, doc, cerrado))
                devuelto[l.CodigoArticulo.trimmed()] += -milesimas(l.Cantidad);
    }
    return devuelto;
}

QList<double> devolvibles(const DocumentoEmitido &doc, QHash<QString, qint64> devuelto)
{
    QList<double> r;
    for (const LineaVenta &l : doc.lineas) {
        const qint64 cantidad = milesimas(l.Cantidad);
        qint64 &ya = devuelto[l.CodigoArticulo.trimmed()];
        const qint64 tomado = cantidad > 0 ? std::min(ya, cantidad) : 0;
        ya -= tomado;
        r << double(std::max<qint64>(0, cantidad - tomado)) / 1000.0;
    }
    return r;
}

// The parts of a document paid with the customer's prepaid card ("TJE"),
// each with what its movement says: the whole document ("Anulación - " and
// the document), or each method of a two-method one that is the card
// ("Anulacion FPago 1", "Anulacion FPago 2").
struct PartePrepago {
    Centimos importe = 0;
    QString texto;
    bool conDocumento = false;  // the document's type, series and number follow
};
QList<PartePrepago> partesPrepago(const CabeceraVenta &c)
{
    if (c.FormaPago.trimmed() == u"TJE")
        return {{c.Importe, QStringLiteral("Anulación - "), true}};
    if (c.FormaPago.trimmed() != u"XXX")
        return {};
    QList<PartePrepago> partes;
    if (c.FormaPago1.trimmed() == u"TJE")
        partes << PartePrepago{c.Importe1, QStringLiteral("Anulacion FPago 1")};
    if (c.FormaPago2.trimmed() == u"TJE")
        partes << PartePrepago{c.Importe2, QStringLiteral("Anulacion FPago 2")};
    return partes;
}

// What the prepaid card paid goes back to the customer's balance, each part
// with its movement row; how many refunds were made. A customer that no
// longer exists gets nothing. A balance that cannot be written stops the
// whole annulment.
int devuelvePartesPrepago(App &app, db::Connection &c, const CabeceraVenta &o, const QList<PartePrepago> &partes,
                          const QString &sufijo)
{
    const QString cliente = o.Cliente.trimmed();
    if (partes.isEmpty() || cliente.isEmpty() || cliente == u"0")
        return 0;
    const db::Recordset rs = c.query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {cliente});
    if (rs.isEmpty())
        return 0;
    int devueltas = 0;
    for (const PartePrepago &p : partes) {
        if (p.importe <= 0)
            continue;
        const CambioSaldo cambio = DevuelveSaldoTarjeta(app, cliente, p.importe);
        if (cambio.Estado != EstadoSaldo::Hecho)
            throw rechazo(QStringLiteral("No se ha podido devolver el saldo de la tarjeta prepago"));
        const QDateTime ahora = app.clock().now();
        c.execute(TPV_SQL("INSERT INTO Movimiento (CodigoCliente, NombreCliente, Hora, Fecha, Descripcion, Importe, numerodocumento) "
                          "VALUES (?, ?, ?, ?, ?, ?, '0')"),
                  {cliente, rs.text(QStringLiteral("Nombre")), ahora.toString(QStringLiteral("hh:mm:ss")),
                   ahora.toString(QStringLiteral("dd/MM/yyyy")),
                   (p.conDocumento ? p.texto + sufijo : p.texto).left(100), DeCentimos(p.importe)});
        ++devueltas;
    }
    return devueltas;
}

int devuelvePrepago(App &app, db::Connection &c, const CabeceraVenta &o, const QString &numero)
{
    return devuelvePartesPrepago(app, c, o, partesPrepago(o), o.Tipo.trimmed() + o.Serie.trimmed() + numero);
}

// An invoice made from delivery notes carries one line "0098" per note,
// its description starting with the note's code and "-". Annulling the
// invoice frees those notes for a new invoice; the notes themselves keep
// everything else. A description that names no delivery note (the fuel
// discount line) frees nothing.
void liberaAlbaranesFacturados(db::Connection &c, const QList<LineaVenta> &lineas)
{
    for (const LineaVenta &l : lineas) {
        if (l.CodigoArticulo.trimmed() != u"0098")
            continue;
        const QString texto = l.Descripcion.section(u'-', 0, 0).trimmed();
        const QString numero = texto.mid(2);
        bool esNumero = false;
        numero.toLongLong(&esNumero);
        if (!texto.startsWith(u'A') || texto.size() < 3 || !esNumero)
            continue;
        const QString codigo = texto.left(2) + RellenaCeros(numero);
        c.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND Tipo = 'A'"), {false, codigo});
        c.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ? AND Tipo = 'A'"), {false, codigo});
    }
}

// Once committed: the counter mirrored into the emergency database (under
// certified invoicing the numbering stored it already).
void copiaContadorEmergencias(App &app, const DocumentoGrabado &g, const Documento &d)
{
    if (!g.numeroNuevo.isEmpty() && !app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        GrabaCodigoEmergencias(app, g.numeroNuevo, LetraClaseDocumento(d.clase) + d.serie);
}

// The tickets an undone invoice in place of tickets named: invoiceable
// again, as issued.
void liberaTicketsSustituidos(db::Connection &c, const QString &factura)
{
    c.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento IN "
                      "(SELECT Ticket FROM TicketsSustituidos WHERE Factura = ?)"),
              {false, factura});
    c.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento IN "
                      "(SELECT Ticket FROM TicketsSustituidos WHERE Factura = ?)"),
              {false, factura});
    c.execute(TPV_SQL("DELETE FROM TicketsSustituidos WHERE Factura = ?"), {factura});
}

// The voucher's payment method has its row (hidden from the payment
// screen's list), so the per-method figures name it.
void CreaFormaPagoVale(db::Connection &c)
{
    if (c.query(TPV_SQL("SELECT Codigo FROM FormasPago WHERE Codigo = ?"), {kFormaPagoVale}).isEmpty())
        c.execute(TPV_SQL("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
                  {kFormaPagoVale, QStringLiteral("VALE DEVOLUCION"), QStringLiteral("F"), 100, false, false});
}

// The moment a document taken back is issued: to the minute, as a sale.
QDateTime alMinuto(const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

} // namespace

QString CodigoDocumentoEmitido(const QString &tipo, const QString &serie, const QString &numero)
{
    return tipo + serie + RellenaCeros(numero.trimmed());
}

qlonglong UltimoNumeroDocumento(App &app, const QString &tipo, const QString &serie)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT MAX(Documento) AS MaxDocumento FROM VentasSinZeta WHERE Tipo = ? AND Serie = ?"), {tipo, serie});
    if (rs.isEmpty() || rs.value(QStringLiteral("MaxDocumento")).isNull())
        return 0;
    return rs.text(QStringLiteral("MaxDocumento")).mid(2, 13).toLongLong();
}

bool DocumentoEmitido::tieneLinea0098() const
{
    for (const LineaVenta &l : lineas)
        if (l.CodigoArticulo.trimmed() == u"0098")
            return true;
    return false;
}

std::optional<DocumentoEmitido> CargaDocumentoEmitido(App &app, const QString &codigo)
{
    db::Connection &c = SesionPrincipal(app);
    DocumentoEmitido d;
    db::Recordset cab = c.query(TPV_SQL("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    if (cab.isEmpty()) {
        cab = c.query(TPV_SQL("SELECT * FROM Ventas WHERE Documento = ?"), {codigo});
        if (cab.isEmpty())
            return std::nullopt;
        d.cerrado = true;
    }
    d.cabecera = CabeceraVenta::desdeRegistro(cab);
    d.lineas = leeLineas(c, codigo, d.cerrado);
    return d;
}

QString TicketFacturado(App &app, const QString &codigo)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Factura FROM TicketsSustituidos WHERE Ticket = ?"), {codigo});
    if (rs.isEmpty())
        return {};
    const QString factura = rs.text(QStringLiteral("Factura")).trimmed();
    return QStringLiteral("El ticket está facturado en la factura ") + factura.left(2) + QString::number(factura.mid(2).toLongLong())
           + QChar(13) + QStringLiteral(" Devuelva la factura");
}

QString AnulacionNoPermitida(App &app, const QString &codigo, bool porLineas)
{
    db::Connection &c = SesionPrincipal(app);
    // Where lines are taken back one refund at a time (a shop, or the
    // annulment chooser), a document already partly refunded may still
    // give back what remains of it.
    const bool devuelvePorPartes = porLineas
                                   && (app.state<ParametrosPantallaVentas>().EsTienda
                                       || app.state<ParametrosDocumentos>().AnulacionOpciones);
    const QStringList anulan = devuelvePorPartes ? QStringList() : documentosQueAnulan(c, codigo);
    if (!anulan.isEmpty())
        return QStringLiteral("El documento ya esta anulado por el documento ") + QChar(13) + anulan.first();
    const auto doc = CargaDocumentoEmitido(app, codigo);
    if (!doc)
        return {};
    const QString anula = doc->cabecera.DocumentoAnula.trimmed();
    if (!anula.isEmpty() && anula != u"0")
        return QStringLiteral("El documento esta anulando otro documento  ") + QChar(13) + QStringLiteral(" No puede anularlo");
    if (const QString motivo = TicketFacturado(app, codigo); !motivo.isEmpty())
        return motivo;
    const db::Recordset rs =
        c.query(doc->cerrado ? TPV_SQL("SELECT EstoyAnulado FROM Ventas WHERE Documento = ?")
                             : TPV_SQL("SELECT EstoyAnulado FROM VentasSinZeta WHERE Documento = ?"),
                {codigo});
    if (!rs.isEmpty() && !rs.value(QStringLiteral("EstoyAnulado")).isNull() && rs.yes(QStringLiteral("EstoyAnulado"))
        && reservaVigente(app, c, codigo))
        return QStringLiteral("El documento se está anulando en otra caja");
    return {};
}

std::optional<QString> ReservaAnulacion(App &app, const DocumentoEmitido &doc)
{
    db::Connection &c = SesionPrincipal(app);
    aseguraTablaReservas(c);
    const QString codigo = doc.cabecera.Documento;
    const QString reserva = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime ahora = app.clock().now();
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    db::Transaction tx(c);
    const QString marca = doc.cerrado
                              ? TPV_SQL("UPDATE Ventas SET EstoyAnulado = ? WHERE Documento = ? AND EstoyAnulado = 0")
                              : TPV_SQL("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = ? AND EstoyAnulado = 0");
    if (c.execute(marca, {true, codigo}) != 1) {
        // Flagged already: annulled, or claimed. A lapsed claim is taken
        // over; of two tills taking it over at once, one changes the row.
        if (!documentosQueAnulan(c, codigo).isEmpty()) {
            tx.commit();
            return std::nullopt;
        }
        const db::Recordset rs =
            c.query(TPV_SQL("SELECT FechaHora FROM ReservasAnulacion WHERE Documento = ?"), {codigo});
        if (!rs.isEmpty()) {
            const int tomadas = c.execute(
                TPV_SQL("UPDATE ReservasAnulacion SET Caja = ?, Reserva = ?, FechaHora = ? "
                        "WHERE Documento = ? AND (FechaHora IS NULL OR FechaHora < ?)"),
                {caja, reserva, ahora, codigo, limiteReserva(app)});
            tx.commit();
            if (tomadas != 1)
                return std::nullopt;
            return reserva;
        }
    }
    c.execute(TPV_SQL("DELETE FROM ReservasAnulacion WHERE Documento = ?"), {codigo});
    // The key on Documento refuses a second till claiming at the same moment.
    c.execute(TPV_SQL("INSERT INTO ReservasAnulacion (Documento, Caja, Reserva, FechaHora) VALUES (?, ?, ?, ?)"),
              {codigo, caja, reserva, ahora});
    tx.commit();
    return reserva;
}

bool ConfirmaAnulacion(App &app, const DocumentoEmitido &doc, const QString &reserva)
{
    return SesionPrincipal(app).execute(
               TPV_SQL("UPDATE ReservasAnulacion SET FechaHora = ? WHERE Documento = ? AND Reserva = ?"),
               {app.clock().now(), doc.cabecera.Documento, reserva})
           == 1;
}

void LiberaAnulacion(App &app, const DocumentoEmitido &doc, const QString &reserva)
{
    db::Connection &c = SesionPrincipal(app);
    aseguraTablaReservas(c);
    const QString codigo = doc.cabecera.Documento;
    db::Transaction tx(c);
    if (!reserva.isEmpty()
        && c.query(TPV_SQL("SELECT Documento FROM ReservasAnulacion WHERE Documento = ? AND Reserva = ?"), {codigo, reserva})
               .isEmpty()) {
        tx.commit();
        return;
    }
    c.execute(TPV_SQL("DELETE FROM ReservasAnulacion WHERE Documento = ?"), {codigo});
    if (documentosQueAnulan(c, codigo).isEmpty())
        c.execute(doc.cerrado ? TPV_SQL("UPDATE Ventas SET EstoyAnulado = ? WHERE Documento = ?")
                              : TPV_SQL("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = ?"),
                  {false, codigo});
    tx.commit();
}

ReceverDocumento DameReceverDocumento(App &app, const QString &codigo)
{
    try {
        db::Connection &c = SesionPrincipal(app);
        db::Recordset rs = c.query(TPV_SQL("SELECT ReceverQr, ReceverQrCliente FROM VentasSinZeta WHERE Documento = ?"), {codigo});
        if (rs.isEmpty())
            rs = c.query(TPV_SQL("SELECT ReceverQr, ReceverQrCliente FROM Ventas WHERE Documento = ?"), {codigo});
        if (rs.isEmpty())
            return {};
        return {rs.text(QStringLiteral("ReceverQr")).trimmed(), rs.text(QStringLiteral("ReceverQrCliente")).trimmed()};
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("DameReceverDocumento ") + e.message());
        return {};
    }
}

QString BuscaDocumentoRecever(App &app, const QString &qr)
{
    if (qr.trimmed().isEmpty())
        return {};
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE ReceverQr = ?"), {qr.trimmed()});
    if (rs.isEmpty())
        rs = c.query(TPV_SQL("SELECT Documento FROM Ventas WHERE ReceverQr = ?"), {qr.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Documento")).trimmed();
}

void AnotaRepeticion(App &app, const QString &codigo)
{
    GrabaRegistroAnulaciones(app, codigo, QStringLiteral("Repite doc "));
}

QList<double> CantidadesDevolvibles(App &app, const DocumentoEmitido &doc)
{
    return devolvibles(doc, devueltoPorArticulo(SesionPrincipal(app), doc.cabecera.Documento));
}

QList<LineaDocumento> LineasDevolucion(const Documento &original, const QList<LineaADevolver> &lineas,
                                       const QList<double> &devolvibles)
{
    QList<LineaDocumento> r;
    for (const LineaADevolver &d : lineas) {
        const LineaDocumento &o = original.lineas.at(d.indice);
        // What is taken back of a line so far and now, as shares of its
        // amount: the shares of all its refunds add up to it.
        const double quedaba = d.indice < devolvibles.size() ? devolvibles.at(d.indice) : o.cantidad;
        const auto parte = [&](double cantidad) -> Centimos {
            if (o.cantidad == 0 || milesimas(cantidad) >= milesimas(o.cantidad))
                return o.importe;
            return ACentimos(DeCentimos(o.importe) * cantidad / o.cantidad);
        };
        const double antes = o.cantidad - quedaba;
        LineaDocumento n = o;
        n.cantidad = d.cantidad;
        n.importe = parte(antes + d.cantidad) - parte(antes);
        // The surcharge again at the line's rate, when it had one.
        n.recargo = 0;
        if (o.recargo == 0)
            n.tipoRecargo = 0;
        r << n;
    }
    return r;
}

Centimos ImporteLineasDevolver(const DocumentoEmitido &doc, const QList<LineaADevolver> &lineas,
                               const QList<double> &devolvibles)
{
    Documento d = DocumentoDeFilas(doc.cabecera, doc.lineas);
    d.lineas = LineasDevolucion(d, lineas, devolvibles);
    d.conRecargo = std::any_of(d.lineas.cbegin(), d.lineas.cend(), [](const LineaDocumento &l) { return l.tipoRecargo != 0; });
    return d.Totales().total;
}

Documento DocumentoRectificacion(const Documento &o, const Rectificacion &r, const QList<double> &devolvibles,
                                 const QDateTime &ahora)
{
    Documento n;
    const auto clase = ClaseDeLetra(r.tipo);
    if (!clase)
        throw rechazo(QStringLiteral("Tipo de documento desconocido: ") + r.tipo);
    n.clase = *clase;
    n.serie = r.serie;
    n.caja = r.caja;
    n.fecha = alMinuto(ahora);
    n.diaInicio = n.fecha.date();
    n.horaInicio = n.fecha.time();
    n.cliente = o.cliente.isEmpty() ? QStringLiteral("0") : o.cliente;
    n.mesa = r.completa || r.mesa.isEmpty() ? o.mesa : r.mesa;
    n.operador = r.conDevolucionDinero ? o.operador : r.operador;
    n.ivaIncluido = o.ivaIncluido;
    n.anula = o.Codigo();
    n.correccion = r.completa && r.emitidoPorError ? TipoRectificacion::Anulacion
                   : r.deshaceSustitucion          ? TipoRectificacion::DeshaceSustitucion
                                                   : TipoRectificacion::Devolucion;

    if (r.completa || r.abonoTienda) {
        // Every line of the original with the sign turned.
        n.conRecargo = o.conRecargo;
        n.tipos = o.tipos;
        n.recargos = o.recargos;
        for (const LineaDocumento &l : o.lineas) {
            LineaDocumento v = l;
            v.cantidad = -l.cantidad;
            v.importe = -l.importe;
            v.recargo = -l.recargo;
            // The shop credit lines become vouchers.
            if (r.abonoTienda && l.tipoArticulo.trimmed() == u"U")
                v.tipoArticulo = QStringLiteral("D");
            n.lineas << v;
        }
    } else {
        // The lines taken back, from the stored document: VAT as its prices
        // were, its surcharge at the lines' rates.
        const QString prefijo = QStringLiteral("(Devol ") + LetraClaseDocumento(o.clase) + o.serie
                                + QString::number(o.numero.toLongLong()) + QStringLiteral(") ");
        for (LineaDocumento v : LineasDevolucion(o, r.lineas, devolvibles)) {
            v.cantidad = -v.cantidad;
            v.importe = -v.importe;
            v.descripcion = (prefijo + v.descripcion).left(100);
            v.tipoArticulo = QStringLiteral("D");
            if (!r.conDevolucionDinero)
                v.operador = r.operador;
            n.conRecargo = n.conRecargo || v.tipoRecargo != 0;
            n.lineas << v;
        }
    }
    const Centimos total = n.Totales().total;
    if (r.completa) {
        // The whole document back: its covers, print modifier and the way
        // it was paid, each amount turned.
        n.comensales = -o.comensales;
        n.codImpresion = o.codImpresion;
        // Its copies turned too, as its lines' quantities are.
        bool esNumero = false;
        const int copias = o.numImpresion.trimmed().toInt(&esNumero);
        n.numImpresion = esNumero ? QString::number(-copias) : o.numImpresion;
        const bool conCliente = !n.cliente.isEmpty() && n.cliente != u"0";
        n.descuento = conCliente ? -o.descuento : 0;
        n.importeDescuento = conCliente ? -o.importeDescuento : 0;
        if (o.pagos.size() == 2) {
            // Two methods: each its part back, the second what is left of the total.
            const Centimos primera = -o.pagos.at(0).importe;
            n.pagos = {{o.pagos.at(0).forma, primera}, {o.pagos.at(1).forma, total - primera}};
        } else {
            n.pagos = {{o.pagos.isEmpty() ? QStringLiteral("CON") : o.pagos.first().forma, total}};
        }
    } else {
        // Money back by hand for a document paid by two methods is cash; a
        // refund without money back is a voucher, "CON" too.
        const QString forma = o.pagos.size() == 1 ? o.pagos.first().forma : QStringLiteral("CON");
        // A ticket or invoice given back as a voucher keeps the drawer's cash.
        const QString vale = n.clase == ClaseDocumento::Albaran ? QStringLiteral("CON") : kFormaPagoVale;
        n.pagos = {{r.conDevolucionDinero ? forma : vale, total}};
    }
    return n;
}

// What the document was paid by the method `forma`: all of it, or its
// share of a payment by two methods ("XXX").
static Centimos importePagadoCon(const CabeceraVenta &c, QStringView forma)
{
    if (c.FormaPago == forma)
        return c.Importe;
    if (c.FormaPago == u"XXX")
        return (c.FormaPago1 == forma ? c.Importe1 : 0) + (c.FormaPago2 == forma ? c.Importe2 : 0);
    return 0;
}

Centimos ImporteTarjetaDocumento(const CabeceraVenta &c) { return importePagadoCon(c, u"TAR"); }

Centimos ImporteTarjetaAbono(const Documento &abono)
{
    Centimos tarjeta = 0;
    for (const PagoDocumento &p : abono.pagos)
        if (p.forma == u"TAR")
            tarjeta -= p.importe;
    return std::max<Centimos>(tarjeta, 0);
}

Centimos ImporteTarjetaRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r,
                                     const QList<double> &devolvibles)
{
    const std::optional<Documento> guardado = LeeDocumento(app, original.cabecera.Documento);
    if (!guardado)
        return 0;
    return ImporteTarjetaAbono(DocumentoRectificacion(*guardado, r, devolvibles, app.clock().now()));
}

Centimos ImportePrepagoReservaDocumento(const CabeceraVenta &c) { return importePagadoCon(c, kFormaPagoPrepago); }

namespace {

// Lines taken back with money from a sale the reservation's prepayment
// paid in part: their share of it goes back to the reservation, as a whole
// annulment's does, never more over every refund than it paid. `total` is
// the refund's (negative).
Centimos prepagoLineas(App &app, const CabeceraVenta &o, const Rectificacion &r, const QList<double> &quedan,
                       Centimos total)
{
    if (r.completa || r.abonoTienda || !r.conDevolucionDinero || total >= 0)
        return 0;
    const Centimos prepagado = ImportePrepagoReservaDocumento(o);
    if (prepagado <= 0 || o.Importe <= 0)
        return 0;
    // Its part of the amount; the refund that takes the last lines back
    // takes what is left of it, so no cent stays behind.
    QList<double> despues = quedan;
    for (const LineaADevolver &l : r.lineas)
        if (l.indice >= 0 && l.indice < despues.size())
            despues[l.indice] -= l.cantidad;
    const bool ultima = std::all_of(despues.cbegin(), despues.cend(), [](double q) { return milesimas(q) <= 0; });
    const Centimos pendiente = PrepagoPendienteDocumento(app, o.Documento);
    const Centimos parte =
        ultima ? pendiente : std::min(pendiente, Centimos(std::llround(double(-total) * double(prepagado) / double(o.Importe))));
    return std::clamp<Centimos>(parte, 0, -total);
}

} // namespace

QList<DevolucionPrepago> PrepagoRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r,
                                              const QList<double> &devolvibles)
{
    const CabeceraVenta &o = original.cabecera;
    if (!r.conDevolucionDinero)
        return {};
    Centimos prepago = 0;
    if (r.completa) {
        prepago = ImportePrepagoReservaDocumento(o);
    } else {
        const std::optional<Documento> guardado = LeeDocumento(app, o.Documento);
        if (!guardado)
            return {};
        const Documento n = DocumentoRectificacion(*guardado, r, devolvibles, app.clock().now());
        prepago = prepagoLineas(app, o, r, devolvibles, n.Totales().total);
    }
    return prepago > 0 ? RepartoPrepagoDocumento(app, o.Documento, prepago) : QList<DevolucionPrepago>{};
}

DocumentoRectificativo GuardaRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r)
{
    db::Connection &c = SesionPrincipal(app);
    const CabeceraVenta &o = original.cabecera;
    const QString codigoOriginal = o.Documento;
    EscribeLog(app, QStringLiteral("Transaccion Ini"));
    db::Transaction tx(c);

    QList<double> quedan;  // of each line, what was left to take back
    // The original's row first: two tills taking the same document back
    // queue here. A whole annulment sets its flag only when nothing took it
    // back yet.
    if (r.completa) {
        if (r.deshaceSustitucion) {
            if (o.Rectificacion.trimmed() != u"S")
                throw rechazo(QStringLiteral("El documento no sustituye tickets"));
            // Its record names the tickets from their rows: it is signed
            // before they are freed.
            if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada
                && c.query(TPV_SQL("SELECT Id FROM FCertificadaConcatena WHERE Documento = ? "
                                   "AND SignatureValue IS NOT NULL AND TRIM(SignatureValue) <> ''"),
                           {codigoOriginal})
                       .isEmpty())
                throw rechazo(QStringLiteral("La factura ") + codigoOriginal + QStringLiteral(" está pendiente de firma"));
        }
        // Sets the flag again when this till claimed it first. Looked at
        // once the row is held: a till that annulled it meanwhile has
        // committed by then.
        if (MarcaDocumentoAnulado(app, codigoOriginal) != 1)
            throw rechazo(QStringLiteral("No existe el documento ") + codigoOriginal);
        if (!documentosQueAnulan(c, codigoOriginal).isEmpty())
            throw rechazo(QStringLiteral("El documento ya esta anulado"));
    } else {
        const QString bloqueo = original.cerrado
                                    ? TPV_SQL("UPDATE Ventas SET Marcado = Marcado WHERE Documento = ?")
                                    : TPV_SQL("UPDATE VentasSinZeta SET Marcado = Marcado WHERE Documento = ?");
        if (c.execute(bloqueo, {codigoOriginal}) != 1)
            throw rechazo(QStringLiteral("No existe el documento ") + codigoOriginal);
        if (r.abonoTienda) {
            // Every line goes back: nothing of the document may be back already.
            if (!documentosQueAnulan(c, codigoOriginal).isEmpty())
                throw rechazo(QStringLiteral("El documento ya esta anulado"));
            const QString anula = o.DocumentoAnula.trimmed();
            if (!anula.isEmpty() && anula != u"0")
                throw rechazo(QStringLiteral("El documento esta anulando otro documento"));
            if (original.lineas.isEmpty())
                throw rechazo(QStringLiteral("No hay líneas que devolver"));
        } else {
            quedan = devolvibles(original, devueltoPorArticulo(c, codigoOriginal));
            if (r.lineas.isEmpty())
                throw rechazo(QStringLiteral("No hay líneas que devolver"));
            for (const LineaADevolver &l : r.lineas) {
                if (l.indice < 0 || l.indice >= original.lineas.size() || l.cantidad <= 0
                    || milesimas(l.cantidad) > milesimas(quedan.at(l.indice)))
                    throw rechazo(QStringLiteral("La línea ya está devuelta"));
            }
        }
    }

    // Worked out from the document as it is stored, its row now held.
    const std::optional<Documento> guardado = LeeDocumento(app, codigoOriginal);
    if (!guardado || guardado->lineas.size() != original.lineas.size())
        throw rechazo(QStringLiteral("No existe el documento ") + codigoOriginal);
    const QDateTime ahora = app.clock().now();
    Documento n = DocumentoRectificacion(*guardado, r, quedan, ahora);
    n.anula = codigoOriginal;  // the code as the original's row holds it
    const Centimos total = n.Totales().total;
    if (r.completa && r.cobradoAlbaran) {
        // What was paid back is what its collections still hold.
        if (DameImporteCobradoDocumento(app, codigoOriginal) != *r.cobradoAlbaran)
            throw rechazo(QStringLiteral("Los cobros del albarán han cambiado en otra caja"));
        // Each method's collections reversed, so that the period's figures
        // no longer count money that went back; the stored ones stay.
        QList<QString> formas;
        QHash<QString, Centimos> cobrado;
        for (const CobroApunte &a : guardado->cobros) {
            if (a.cobrado == 0)
                continue;
            if (!cobrado.contains(a.forma))
                formas << a.forma;
            cobrado[a.forma] += a.cobrado;
        }
        const QString observacion = QStringLiteral("Anula ALBARAN  ") + codigoOriginal.left(2)
                                    + QString::number(codigoOriginal.mid(2).toLongLong());
        for (const QString &forma : formas)
            if (cobrado.value(forma) != 0)
                n.cobros << CobroApunte{forma, -cobrado.value(forma), 0, observacion, {}};
    }
    const Centimos prepagoDevuelto = prepagoLineas(app, o, r, quedan, total);
    if (prepagoDevuelto > 0)
        n.pagos = {{kFormaPagoPrepago, -prepagoDevuelto}, {QStringLiteral("CON"), total + prepagoDevuelto}};

    int devolucionesPrepago = 0;
    GrabacionDocumento grabacion;
    grabacion.cadena = [](App &a, const QString &codigo) {
        EntraDocumentoEnCadena(a, codigo);
        GrabaImporteEnLetras(a, codigo);
    };
    grabacion.movimientos = [&](App &a, const QString &codigo) {
        // The audit row of the event (family "00"), the codes without their
        // zeros: a whole annulment names the annulling document, a refund
        // the document it takes lines back from and itself.
        const auto corto = [](const QString &d) { return d.left(2) + QString::number(d.mid(2).toLongLong()); };
        const QString texto = r.completa ? corto(codigo)
                                         : QStringLiteral("Abono parcial del ") + corto(codigoOriginal)
                                               + QStringLiteral(" x el ") + corto(codigo);
        GrabaAnulacionEnTransaccion(a, c, texto, total, r.completa, r.caja, ahora);
        if (r.completa) {
            if (r.conDevolucionDinero) {
                devolucionesPrepago = devuelvePrepago(a, c, o, QString::number(codigoOriginal.mid(2).toLongLong()));
                // What the reservation's prepayment paid goes back as the
                // reservation's, once with this annulment.
                if (const Centimos prepago = ImportePrepagoReservaDocumento(o);
                    prepago > 0 && !DevuelvePrepagoAnulado(a, codigoOriginal, prepago))
                    throw rechazo(QStringLiteral("No se encuentra la reserva cuyo prepago pagó el documento"));
            }
            liberaAlbaranesFacturados(c, original.lineas);
            if (r.deshaceSustitucion)
                liberaTicketsSustituidos(c, codigoOriginal);
        } else if (prepagoDevuelto > 0 && !DevuelvePrepagoAnulado(a, codigoOriginal, prepagoDevuelto)) {
            throw rechazo(QStringLiteral("No se encuentra la reserva cuyo prepago pagó el documento"));
        } else if (prepagoDevuelto == 0 && r.conDevolucionDinero && o.FormaPago.trimmed() == u"TJE") {
            // Money given back from a sale the prepaid card paid whole goes
            // back to the card.
            devolucionesPrepago = devuelvePartesPrepago(a, c, o, {{-total, QStringLiteral("Anulacion ")}}, QString());
        }
        if (!n.pagos.isEmpty() && n.pagos.first().forma == kFormaPagoVale)
            CreaFormaPagoVale(c);
    };
    const DocumentoGrabado g = GrabaDocumento(app, n, grabacion);
    tx.commit();
    copiaContadorEmergencias(app, g, n);
    EscribeLog(app, QStringLiteral("Transaccion ok"));
    return {g.codigo, total, devolucionesPrepago};
}

DocumentoRectificativo GuardaValeSorteo(App &app, const ValeSorteo &v)
{
    if (v.importe <= 0)
        throw rechazo(QStringLiteral("El premio no tiene importe"));
    if (v.serie.isEmpty())
        throw rechazo(QStringLiteral("La caja no tiene serie de documentos"));
    Documento d;
    d.clase = ClaseDocumento::Albaran;
    d.serie = v.serie;
    d.caja = v.caja;
    d.fecha = alMinuto(app.clock().now());
    d.diaInicio = d.fecha.date();
    d.horaInicio = d.fecha.time();
    d.operador = v.operador;
    d.mesa = v.mesa;
    // One voucher line of the prize: the amount given away negative.
    LineaDocumento l;
    l.cantidad = 1;
    l.precio = v.importe;
    l.importe = -v.importe;
    l.codigo = v.codigo;
    l.familia = v.familia;
    l.descripcion = v.descripcion;
    l.operador = v.operador;
    l.tipoArticulo = QStringLiteral("D");
    l.tipoIva = v.tipoIva;
    d.lineas << l;
    d.pagos = {{QStringLiteral("CON"), -v.importe}};
    EscribeLog(app, QStringLiteral("Transaccion Ini"));
    db::Transaction tx(SesionPrincipal(app));
    const DocumentoGrabado g = GrabaDocumento(app, d);
    tx.commit();
    copiaContadorEmergencias(app, g, d);
    EscribeLog(app, QStringLiteral("Transaccion ok"));
    return {g.codigo, -v.importe};
}

std::optional<double> ImporteDocumentoEmitido(App &app, const QString &donde, const QString &codigo)
{
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset rs = donde == u"ZETA"
                                 ? c.query(TPV_SQL("SELECT Importe FROM Ventas WHERE Documento = ?"), {codigo})
                                 : c.query(TPV_SQL("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    if (rs.isEmpty() || rs.value(QStringLiteral("Importe")).isNull())
        return std::nullopt;
    return rs.number(QStringLiteral("Importe"));
}

} // namespace tpv
