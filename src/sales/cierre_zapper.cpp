#include "sales/cierre_zapper.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documento.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "fiscal/cadena_ticketbai.h"
#include "orders/cierra_mesa.h"
#include "payment/avisos_zapper.h"
#include "payment/tarjetas_tratadas.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "sales/cierre_venta.h"
#include "state/ajustes_caja.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "documents/documentos_sin_cierre.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace tpv {

namespace {

bool sinCodigo(const QString &c) { return c.trimmed().isEmpty() || c.trimmed() == u"0"; }

bool documentoGuardado(db::Connection &c, const QString &codigo)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    return !rs.isEmpty() && rs.number(QStringLiteral("n")) > 0;
}

// The line of a table or parked row as the document stores it.
LineaDocumento lineaDe(const db::Recordset &rs)
{
    LineaDocumento l;
    l.codigo = rs.text(QStringLiteral("Codigo"));
    l.familia = rs.text(QStringLiteral("CodigoFamilia"));
    l.descripcion = rs.text(QStringLiteral("Descripcion")).left(100);
    l.tipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
    l.operador = rs.text(QStringLiteral("Operador"));
    l.cantidad = rs.number(QStringLiteral("Cantidad"));
    l.precio = ACentimos(rs.number(QStringLiteral("Punitario")));
    l.importe = ACentimos(rs.number(QStringLiteral("Precio")));
    l.tipoIva = rs.number(QStringLiteral("IvaArticulo"));
    return l;
}

// The document the reference names, its lines still to be added.
std::optional<Documento> documentoDe(App &app, const QString &codigo)
{
    if (codigo.size() < 3)
        return std::nullopt;
    const bool provisional = codigo.startsWith(u'X');
    const auto clase = ClaseDeLetra(provisional ? codigo.mid(1, 1) : codigo.left(1));
    if (!clase || (*clase != ClaseDocumento::Ticket && *clase != ClaseDocumento::Factura
                   && *clase != ClaseDocumento::Albaran))
        return std::nullopt;
    bool ok = false;
    const qlonglong n = codigo.mid(2).toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    Documento d;
    d.clase = *clase;
    d.serie = codigo.mid(1, 1);
    d.numero = QString::number(n);
    if (provisional) {
        // A provisional document takes its number now, in the till's series.
        d.serie = app.state<AjustesCaja>().SerieTerminal;
        d.numero.clear();
    }
    d.caja = app.state<AjustesCaja>().CajaDefecto;
    d.fecha = app.clock().now();
    d.diaInicio = d.fecha.date();
    d.horaInicio = d.fecha.time();
    d.numImpresion = QStringLiteral("1");
    return d;
}

GrabacionDocumento grabacionZapper(const std::function<void(App &, const QString &)> &movimientos)
{
    GrabacionDocumento g;
    g.cadena = [](App &a, const QString &codigo) { EntraDocumentoEnCadena(a, codigo); };
    g.movimientos = movimientos;
    return g;
}

// The checks every closing makes once its lines are read, under its lock:
// with the customer's discount (the document's `descuento`, as read; none
// unless it is above 0) shared out over the lines, the total must be what
// was billed and what Zapper paid must cover it; then the document is paid
// by Zapper. When a check fails, `r.fin` says which.
bool cubierto(App &app, Documento &d, const QString &referencia, Centimos facturado, ResultadoCierreZapper &r)
{
    d.AplicaDescuento(d.descuento > 0 ? d.descuento : 0);
    // A discounted line's unit price is what the line adds now, per unit.
    if (d.descuento > 0)
        for (LineaDocumento &l : d.lineas)
            if (l.cantidad != 0) {
                l.precio = Centimos(std::llround(double(l.importe) / l.cantidad));
                l.precioMilesimas = 0;
            }
    r.total = d.Totales().total;
    r.pagado = SumaPagadoZapper(app, referencia);
    if (r.total != facturado) {
        r.fin = FinCierreZapper::Cambiado;
        return false;
    }
    if (r.pagado < r.total) {
        r.fin = FinCierreZapper::NoCubre;
        return false;
    }
    d.pagos = {{QStringLiteral("ZAP"), r.total}};
    return true;
}

// The closing's end once its document is written.
ResultadoCierreZapper cerrado(db::Transaction &tx, const Documento &d, ResultadoCierreZapper &r)
{
    tx.commit();
    r.documento = d.Codigo();
    r.fin = FinCierreZapper::Cerrado;
    return r;
}

// A parked ticket or parked order closed: which of the two tables.
struct TablaAparcados {
    bool pedidos = false;
};

ResultadoCierreZapper cierraAparcado(App &app, const QString &referencia, Centimos facturado, TablaAparcados t)
{
    db::Connection &c = SesionPrincipal(app);
    ResultadoCierreZapper r;
    r.documento = NormalizaCodigoDocumento(referencia);
    db::Transaction tx(c);
    if (documentoGuardado(c, r.documento)) {
        r.fin = FinCierreZapper::YaCerrado;
        return r;
    }
    // The rows locked, then read.
    if (t.pedidos)
        c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Aparcado = Aparcado WHERE Norden = ?"), {referencia});
    else
        c.execute(TPV_SQL("UPDATE Aparcados SET Aparcado = Aparcado WHERE Norden = ?"), {referencia});
    const db::Recordset primero =
        t.pedidos ? c.query(TPV_SQL("SELECT Aparcado FROM AparcadosPedidos WHERE Norden = ? ORDER BY Aparcado"), {referencia})
                  : c.query(TPV_SQL("SELECT Aparcado FROM Aparcados WHERE Norden = ? ORDER BY Aparcado"), {referencia});
    std::optional<Documento> d = documentoDe(app, r.documento);
    if (primero.isEmpty() || !d) {
        r.fin = FinCierreZapper::NoEncontrado;
        return r;
    }
    const int aparcado = int(primero.number(QStringLiteral("Aparcado")));
    db::Recordset rs = t.pedidos
        ? c.query(TPV_SQL("SELECT * FROM AparcadosPedidos WHERE Aparcado = ?"), {aparcado})
        : c.query(TPV_SQL("SELECT * FROM Aparcados WHERE Aparcado = ?"), {aparcado});
    const auto &caja = app.state<AjustesCaja>();
    d->mesa = t.pedidos ? caja.PedidosMesa : caja.MesaDefecto;
    d->comensales = 1;
    d->ivaIncluido = true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (d->lineas.isEmpty()) {
            d->operador = rs.text(QStringLiteral("Operador"));
            const QString cliente = rs.isNull(QStringLiteral("Clientes")) ? QString() : rs.text(QStringLiteral("Clientes"));
            if (!sinCodigo(cliente)) {
                d->cliente = cliente.trimmed();
                const db::Recordset cli =
                    c.query(TPV_SQL("SELECT Descuento FROM Clientes WHERE CodInterno = ?"), {d->cliente});
                // A customer code that names no customer stops the closing:
                // its discount cannot be known.
                if (cli.isEmpty())
                    throw std::runtime_error("el cliente " + d->cliente.toStdString() + " del aparcado no existe");
                if (!cli.isNull(QStringLiteral("Descuento")))
                    d->descuento = cli.number(QStringLiteral("Descuento"));
            }
        }
        d->lineas << lineaDe(rs);
    }
    if (!cubierto(app, *d, referencia, facturado, r))
        return r;
    GrabaDocumento(app, *d, grabacionZapper([&](App &, const QString &) {
                       if (t.pedidos)
                           c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE Aparcado = ?"), {aparcado});
                       else
                           c.execute(TPV_SQL("DELETE FROM Aparcados WHERE Aparcado = ?"), {aparcado});
                       MarcaZapperTratado(app, referencia);
                   }));
    return cerrado(tx, *d, r);
}

} // namespace

std::optional<Centimos> ImporteZapper(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,10}([.,]\\d{1,3})?$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    QString punto = t;
    punto.replace(u',', u'.');
    return ACentimos(punto.toDouble());
}

ResultadoCierreZapper ProcesarCierreMesa(App &app, const QString &mesa, const QString &referencia, Centimos facturado)
{
    db::Connection &c = SesionPrincipal(app);
    ResultadoCierreZapper r;
    r.documento = NormalizaCodigoDocumento(referencia);
    // The covers of the sale on the sales screen are that table's own: a
    // closing of another table leaves them alone.
    if (mesa == app.state<EstadoVenta>().MesaActual)
        app.state<EstadoVenta>().PonComensalesActual(QStringLiteral("0"));
    db::Transaction tx(c);
    if (documentoGuardado(c, r.documento)) {
        r.fin = FinCierreZapper::YaCerrado;
        return r;
    }
    // The table's row locked first: a till closing it at the same moment
    // waits, then finds it emptied.
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = Impreso WHERE nMesa = ?"), {mesa});
    const db::Recordset fila = c.query(
        TPV_SQL("SELECT Norden, Impreso, Operador, Comensales, Cliente, Descuento FROM DefMesas WHERE nMesa = ?"), {mesa});
    std::optional<Documento> d = documentoDe(app, r.documento);
    if (fila.isEmpty() || !d || fila.text(QStringLiteral("Norden")).trimmed() != referencia.trimmed()) {
        r.fin = FinCierreZapper::NoEncontrado;
        return r;
    }
    const QString cliente = fila.isNull(QStringLiteral("Cliente")) ? QString() : fila.text(QStringLiteral("Cliente"));
    d->descuento = sinCodigo(cliente) || fila.isNull(QStringLiteral("Descuento"))
        ? 0 : fila.number(QStringLiteral("Descuento"));
    d->mesa = mesa;
    d->operador = fila.text(QStringLiteral("Operador"));
    d->cliente = sinCodigo(cliente) ? QStringLiteral("0") : cliente.trimmed();
    d->comensales = fila.isNull(QStringLiteral("Comensales")) ? 0 : int(fila.number(QStringLiteral("Comensales")));
    d->ivaIncluido = PreciosConIva(app, mesa);
    db::Recordset lineas = DameLineasMesaCobro(app, mesa);
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        d->lineas << lineaDe(lineas);
    if (d->lineas.isEmpty()) {
        r.fin = FinCierreZapper::Cambiado;
        return r;
    }
    if (!cubierto(app, *d, referencia, facturado, r))
        return r;
    // The lines charged leave the table, those only and each while it holds
    // what was read: a line another till added since stays on the table, a
    // line it changed since leaves the account open (rolled back).
    if (!BorraLineasLeidas(app, mesa, lineas)) {
        r.fin = FinCierreZapper::Cambiado;
        return r;
    }
    const QString operadorCaja = app.state<EstadoVenta>().CodigoOperadorActual;
    GrabaDocumento(app, *d, grabacionZapper([&](App &a, const QString &) {
                       CierraMesaCobradaEnTransaccion(a, mesa, operadorCaja.isEmpty() ? d->operador : operadorCaja);
                       MarcaZapperTratado(app, referencia);
                   }));
    return cerrado(tx, *d, r);
}

ResultadoCierreZapper ProcesarCierrePArking(App &app, const QString &referencia, Centimos facturado)
{
    return cierraAparcado(app, referencia, facturado, TablaAparcados{false});
}

ResultadoCierreZapper ProcesarCierrePArkingPedidos(App &app, const QString &referencia, Centimos facturado)
{
    return cierraAparcado(app, referencia, facturado, TablaAparcados{true});
}

bool MarcaDocumentoPagadoZapper(App &app, const QString &documento)
{
    QString motivo;
    try {
        CorreccionDocumento cambio;
        cambio.FormaPago = QStringLiteral("ZAP");
        switch (CorrigeDocumento(app, documento, cambio, app.state<EstadoVenta>().CodigoOperadorActual)) {
        case ResultadoCorreccion::Hecha:
            return true;
        case ResultadoCorreccion::NoExiste:
            motivo = QStringLiteral("no es un documento del periodo abierto");
            break;
        case ResultadoCorreccion::Certificada:
            motivo = QStringLiteral("la facturación certificada no permite cambiar la forma de pago");
            break;
        case ResultadoCorreccion::ConCobros:
            motivo = QStringLiteral("tiene cobros anotados");
            break;
        }
    } catch (const std::exception &e) {
        motivo = TextoErrorRegistro(e);
    }
    EscribeLog(app, QStringLiteral("MarcaDocumentoPagadoZapper ") + documento + QStringLiteral(": ") + motivo);
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("Error zapenado");
    MuestraMensaje(app);
    return false;
}

QString AvisoCierreZapper(const ResultadoCierreZapper &r)
{
    const QString doc = CodigoDocumentoCorto(r.documento);
    switch (r.fin) {
    case FinCierreZapper::Cerrado:
        return {};
    case FinCierreZapper::YaCerrado:
        return QStringLiteral("El documento ") + doc
            + QStringLiteral(" ya está cerrado. El pago QR queda anotado sin asignar.");
    case FinCierreZapper::NoCubre:
        // A payment short of the total waits, untold, for the next payment
        // of the reference: the notices screen lists it.
        return {};
    case FinCierreZapper::Cambiado:
        return QStringLiteral("La cuenta de ") + doc + QStringLiteral(" ha cambiado desde que se imprimió el QR (total ")
            + FormateaCentimos(r.total) + QStringLiteral("). El pago queda anotado y la cuenta sigue abierta.");
    case FinCierreZapper::NoEncontrado:
        return QStringLiteral("Me llego un pedido que no se donde esta");
    }
    return {};
}

} // namespace tpv
