#include "payment/pago_tarjeta.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/descripciones_codigos.h"
#include "core/errores.h"
#include "platform/db_error.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "payment/frm_tarjetas_spire.h"
#include "payment/cobro_cajon.h"
#include "payment/intercambio_tarjeta.h"
#include "payment/operaciones_pendientes.h"
#include "payment/registro_tarjeta.h"
#include "payment/ticket_fallo_tarjeta.h"
#include "platform/command_catalog.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "ui/mensajes_pantalla.h"

#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

const db::CommandDef kComandosTarjeta[] = {
    {"AñadeMovTarjeta", 1,
     "INSERT INTO movimiento (CodigoCliente, Descripcion, Fecha, Hora, importe, NombreCliente, numerodocumento) "
     "VALUES (?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosTarjeta);

enum class Operacion { Venta, Devolucion };

// The movement row of an operation that went through. The charge is real
// by now: a failure to write it is logged and told, never turned into a
// failed payment.
void anadeMovimiento(App &app, const QString &cliente, const QString &descripcion, Centimos importe,
                     const QString &nombre, const QString &documento)
{
    const QDateTime ahora = app.clock().now();
    const auto r = AtrapaPaso([&] {
        app.state<DataEnvironment>().run(QStringLiteral("AñadeMovTarjeta"),
                                         {cliente, descripcion, ahora.toString(QStringLiteral("dd/MM/yy")),
                                          ahora.toString(QStringLiteral("HH:mm")), DeCentimos(importe), nombre, documento});
    });
    if (!r) {
        EscribeLog(app, QStringLiteral("Error al grabar el movimiento de tarjeta ") + documento + QStringLiteral(": ")
                            + r.registro());
        Aviso(app, QStringLiteral("El cobro con tarjeta se ha realizado pero no se pudo anotar su movimiento: ")
                       + r.error());
    }
}

void registraPago(App &app, const QString &referencia, const QString &documento, const QStringList &respuesta,
                  const QStringList &peticion, bool desatendido)
{
    if (GrabaPagoTarjeta(app, referencia, documento, respuesta, peticion) || desatendido)
        return;
    Aviso(app, QStringLiteral("El cobro con tarjeta se ha realizado pero no se pudo registrar. Anote la operación "
                              "del documento ")
                   + documento);
}

struct Intercambio {
    QString resultado;
    QStringList respuesta;
    QStringList peticion;
    DesenlaceTarjeta desenlace = DesenlaceTarjeta::NoEnviado;
};

QString textoCentimos(qint64 centimos) { return FormateaDosDecimales(double(centimos) / 100.0); }

Intercambio intercambia(App &app, Operacion operacion, const QString &importe, const QString &referencia,
                        const QString &mesa);

// What the terminal reported in an answer that did not answer the request:
// its operation letter, terminal and amount, on the pending operation.
void anotaRespuesta(OperacionPendientePago &op, const QStringList &recibida)
{
    if (recibida.size() != kEntradasRespuestaTarjeta)
        return;
    op.OperacionRespuesta = recibida.value(1).trimmed();
    op.TerminalRespuesta = recibida.value(3).trimmed();
    bool ok = false;
    const qlonglong centimos = recibida.value(10).trimmed().toLongLong(&ok);
    if (ok)
        op.CentimosRespuesta = centimos;
}

// The terminal approved this sale's operation on this terminal for another
// amount than the one asked.
bool esAprobacionDeOtroImporte(const OperacionPendientePago &op, const QStringList &recibida,
                               const QStringList &peticion)
{
    return op.Operacion == u"V" && recibida.value(6).trimmed() == u"A" && op.OperacionRespuesta.toUpper() == u"V"
           && op.TerminalRespuesta == peticion.value(6).trimmed() && op.CentimosRespuesta
           && *op.CentimosRespuesta > 0 && *op.CentimosRespuesta != op.Centimos;
}

// Refunds the amount a terminal approved instead of the one asked; the
// pending operation, written before, is closed "DEVUELTA" once refunded and
// stays pending, with what the terminal reported, for the manager when not.
// The sale is not paid either way.
void devuelveOtroImporte(App &app, const OperacionPendientePago &op, const QString &mesa)
{
    const QString aprobado = textoCentimos(*op.CentimosRespuesta);
    const QString pedido = textoCentimos(op.Centimos);
    EscribeLog(app, QStringLiteral("El terminal aprobó ") + aprobado + QStringLiteral(" en lugar de ") + pedido
                        + QStringLiteral(": se devuelve, ref. ") + op.Referencia);
    const Intercambio i = intercambia(app, Operacion::Devolucion, aprobado, op.Referencia, mesa);
    if (i.resultado == QLatin1String(kTarjetaOk)
        && AtrapaPaso([&] { return ResuelveOperacionPendiente(app, op.Id, QStringLiteral("DEVUELTA")); }).valorO(false)) {
        Aviso(app, QStringLiteral("El terminal aprobó %1 en lugar de %2 y se ha devuelto.\rLa venta no está cobrada: "
                                  "vuelva a cobrarla.")
                       .arg(aprobado, pedido));
        return;
    }
    // A refund whose own outcome is unknown is pending on its own too.
    Aviso(app, QStringLiteral("El terminal aprobó %1 en lugar de %2 y no se ha podido devolver.\rLa operación queda "
                              "pendiente con el importe aprobado: el encargado debe devolverlo desde el terminal.")
                   .arg(aprobado, pedido));
}

// An exchange whose outcome is not known is kept pending for its sale, with
// what the terminal reported, and the operator is told to check the
// terminal; nothing is printed as failed. An approval of another amount is
// refunded at once: the operation is still written first.
void anotaDesconocida(App &app, Operacion operacion, const QString &importe, const QString &referencia,
                      const QString &mesa, const QString &motivo, const QStringList &recibida,
                      const QStringList &peticion)
{
    OperacionPendientePago op;
    op.Dispositivo = QString::fromLatin1(kPendienteTarjeta);
    op.Operacion = operacion == Operacion::Venta ? QStringLiteral("V") : QStringLiteral("D");
    op.Referencia = referencia;
    op.Mesa = mesa;
    op.Centimos = ImporteCentimosTarjeta(importe).toLongLong();
    op.Motivo = motivo;
    anotaRespuesta(op, recibida);
    const auto r = AtrapaPaso([&] { AnotaOperacionPendiente(app, op); });
    if (!r)
        EscribeLog(app, QStringLiteral("No se pudo anotar la operación de tarjeta pendiente ") + referencia + u' '
                            + r.registro());
    if (r && esAprobacionDeOtroImporte(op, recibida, peticion)) {
        devuelveOtroImporte(app, op, mesa);
        return;
    }
    Aviso(app, QStringLiteral("No se sabe si el terminal ha %1 %2 (%3).\rLa operación queda pendiente: compruebe el "
                              "terminal antes de volver a cobrar.")
                   .arg(operacion == Operacion::Venta ? QStringLiteral("cobrado") : QStringLiteral("devuelto"),
                        importe, motivo));
}

// One exchange through the terminal dialog and its evaluation. On failure
// the failure ticket is printed and, for a sale, the message shown;
// TextoMensaje holds the message (empty on success). An unknown outcome is
// "PENDIENTE", kept pending for `mesa`.
Intercambio intercambia(App &app, Operacion operacion, const QString &importe, const QString &referencia,
                        const QString &mesa)
{
    auto &st = app.state<EstadoTarjeta>();
    auto &d = app.state<EstadoDialogos>();
    const QString centimos = ImporteCentimosTarjeta(importe);
    if (st.DatosPeticionTarjeta.size() < 10)
        st.DatosPeticionTarjeta.resize(10);
    st.DatosPeticionTarjeta[2] = operacion == Operacion::Venta ? QStringLiteral("V") : QStringLiteral("D");
    st.DatosPeticionTarjeta[4] = centimos;
    st.DatosPeticionTarjeta[5] = referencia;
    // The outcome stays a cancel unless this exchange replaces it.
    st.DatosRespuestaTarjeta = RespuestaCanceladaTarjeta();
    st.Desenlace = DesenlaceTarjeta::NoEnviado;
    st.RespuestaTerminal.clear();
    if (centimos.isEmpty()) {
        // No request can be built: the operator is told why, as the dialog
        // tells a request it cannot build, and nothing is sent.
        const QString motivo = QStringLiteral("El importe «%1» no es válido para la tarjeta").arg(importe);
        EscribeLog(app, QStringLiteral("Tarjeta: ") + motivo);
        CajaSistema(app, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), motivo);
    } else {
        Frm_TarjetasSpire dialogo(app);
        app.dialogs().show(dialogo);
    }
    Intercambio i{QString(), st.DatosRespuestaTarjeta, st.DatosPeticionTarjeta, st.Desenlace};
    if (i.desenlace == DesenlaceTarjeta::Desconocido) {
        i.resultado = QString::fromLatin1(kTarjetaPendiente);
        d.TipoMensaje = 1;
        d.TextoMensaje = i.respuesta.value(0).mid(4);
        const QStringList recibida = st.RespuestaTerminal;
        anotaDesconocida(app, operacion, importe, referencia, mesa, d.TextoMensaje, recibida, i.peticion);
        return i;
    }
    QString mensaje;
    i.resultado = EvaluaRespuestaTarjeta(i.respuesta, mensaje);
    // Only an approval that answers this request is a payment.
    if (i.resultado == QLatin1String(kTarjetaOk) && i.desenlace != DesenlaceTarjeta::Aprobado) {
        i.resultado = QString::fromLatin1(kTarjetaFallo);
        mensaje = QStringLiteral(" Error en lectura ") + i.respuesta.value(0).trimmed();
    }
    if (operacion == Operacion::Devolucion && i.resultado != QLatin1String(kTarjetaOk)
        && i.respuesta.value(0).left(3) == u"003")
        mensaje.clear();
    d.TipoMensaje = 1;
    d.TextoMensaje = mensaje;
    if (i.resultado != QLatin1String(kTarjetaOk)) {
        ImprimeFalloTarjeta(app, referencia + u' ' + importe, mensaje, i.respuesta);
        if (operacion == Operacion::Venta) {
            Aviso(app, mensaje);
        }
    }
    return i;
}

void registraVenta(App &app, const QString &importe, const QString &referencia, const QString &documento,
                   const QStringList &respuesta, const QStringList &peticion)
{
    registraPago(app, referencia, documento, respuesta, peticion, false);
    auto &venta = app.state<EstadoVenta>();
    auto &cliente = app.state<EstadoClienteVenta>();
    if (venta.ClienteActual.isEmpty())
        venta.PonClienteActual(QStringLiteral("0"));
    if (cliente.NombreClienteVenta.isEmpty())
        cliente.NombreClienteVenta = QStringLiteral(" ");
    anadeMovimiento(app, venta.ClienteActual, QStringLiteral("VENTA PAY"), ACentimos(importe),
                    cliente.NombreClienteVenta, documento);
}

} // namespace

AutorizacionTarjeta AutorizaCargoTarjeta(App &app, const QString &importe, const QString &referencia)
{
    const Intercambio i =
        intercambia(app, Operacion::Venta, importe, referencia, app.state<EstadoVenta>().MesaActual);
    if (i.resultado != QLatin1String(kTarjetaOk))
        return {i.resultado, std::nullopt};
    return {i.resultado, CargoTarjeta{importe, referencia, i.respuesta, i.peticion}};
}

void RegistraCargoTarjeta(App &app, const CargoTarjeta &cargo, const QString &documento)
{
    registraVenta(app, cargo.importe, cargo.referencia, documento, cargo.respuesta, cargo.peticion);
}

bool DevuelveCargoTarjeta(App &app, const CargoTarjeta &cargo)
{
    EscribeLog(app, QStringLiteral("Se devuelve el cobro con tarjeta no guardado ") + cargo.referencia);
    const Intercambio i = intercambia(app, Operacion::Devolucion, cargo.importe, cargo.referencia,
                                      app.state<EstadoVenta>().MesaActual);
    if (i.resultado == QLatin1String(kTarjetaOk)) {
        anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"),
                        ACentimos(cargo.importe), QString(), cargo.referencia);
        return true;
    }
    EscribeLog(app, QStringLiteral("No se pudo devolver el cobro con tarjeta ") + cargo.referencia);
    Aviso(app, QStringLiteral("La venta no se ha guardado y no se pudo devolver el cobro con tarjeta de ")
                   + cargo.importe + QStringLiteral(". Devuélvalo desde el terminal."));
    return false;
}

namespace {

// A refund whose answer was lost and that the operator says the terminal
// made: its card row under the reference the gateway was sent, and its
// movement, as for an answered one.
void registraDevolucionConfirmada(App &app, const OperacionPendientePago &op, const QString &documento)
{
    const QString centimos = QString::number(op.Centimos);
    QStringList respuesta = RespuestaConfirmadaTarjeta(centimos, QStringLiteral("D"));
    QStringList peticion = app.state<EstadoTarjeta>().DatosPeticionTarjeta;
    if (peticion.size() < 10)
        peticion.resize(10);
    peticion[2] = QStringLiteral("D");
    peticion[4] = centimos;
    peticion[5] = op.Referencia;
    EscribeLog(app, QStringLiteral("Devolución con tarjeta de %1 de %2 hecha por el terminal según el operador %3")
                        .arg(textoCentimos(op.Centimos), op.Referencia,
                             app.state<EstadoVenta>().CodigoOperadorActual));
    registraPago(app, op.Referencia, documento, respuesta, peticion, false);
    anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"), op.Centimos, QString(), documento);
}

} // namespace

QString CobraConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    const AutorizacionTarjeta a = AutorizaCargoTarjeta(app, importe, referencia);
    if (a.cargo)
        RegistraCargoTarjeta(app, *a.cargo, documento);
    return a.resultado;
}

QString DevuelveConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    // A refund of the same reference whose outcome is unknown goes first.
    std::optional<OperacionPendientePago> pendiente;
    if (auto r = AtrapaPaso([&] {
            return OperacionPendienteReferencia(app, QString::fromLatin1(kPendienteTarjeta), referencia);
        }))
        pendiente = r.valor();
    if (pendiente) {
        const QString texto = QStringLiteral("Hay una devolución con tarjeta de ") + textoCentimos(pendiente->Centimos)
                              + QStringLiteral(" de ") + referencia + QStringLiteral(" sin confirmar (")
                              + pendiente->Momento + QStringLiteral(").\r¿La hizo el terminal?");
        if (Pregunta(app, texto)) {
            // Recorded as one the terminal made, by the call that closed it.
            if (ResuelveOperacionPendiente(app, pendiente->Id, QStringLiteral("APROBADA")))
                registraDevolucionConfirmada(app, *pendiente, documento);
            return QString::fromLatin1(kTarjetaOk);
        }
        ResuelveOperacionPendiente(app, pendiente->Id, QStringLiteral("NO COBRADA"));
    }
    const Intercambio i = intercambia(app, Operacion::Devolucion, importe, referencia, documento);
    if (i.resultado != QLatin1String(kTarjetaOk))
        return i.resultado;
    registraPago(app, referencia, documento, i.respuesta, i.peticion, false);
    anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"), ACentimos(importe),
                    QString(), documento);
    return i.resultado;
}

bool CobraTarjetaVenta(App &app, const QString &formaPago, const QString &formaPago1, const QString &formaPago2,
                       const QString &importe, const QString &referencia)
{
    auto &st = app.state<EstadoTarjeta>();
    st.CargoVentaImporte.clear();
    if (!EsPagoTarjetaIntegrada(app, formaPago, formaPago1, formaPago2))
        return true;
    // A charge the operator confirmed from the terminal pays this sale.
    if (!st.CargoConfirmadoImporte.isEmpty()) {
        const bool mismo = ImporteCentimosTarjeta(st.CargoConfirmadoImporte) == ImporteCentimosTarjeta(importe);
        if (mismo) {
            st.CargoVentaImporte = st.CargoConfirmadoImporte;
            st.CargoVentaReferencia = st.CargoConfirmadoReferencia;
            st.CargoVentaRespuesta = RespuestaConfirmadaTarjeta(ImporteCentimosTarjeta(importe));
            st.CargoVentaPeticion = st.DatosPeticionTarjeta;
            st.CargoConfirmadoImporte.clear();
            return true;
        }
        st.CargoConfirmadoImporte.clear();
    }
    const std::optional<CargoTarjeta> cargo = AutorizaCargoTarjeta(app, importe, referencia).cargo;
    if (!cargo)
        return false;
    st.CargoVentaImporte = cargo->importe;
    st.CargoVentaReferencia = cargo->referencia;
    st.CargoVentaRespuesta = cargo->respuesta;
    st.CargoVentaPeticion = cargo->peticion;
    return true;
}

namespace {

std::optional<CargoTarjeta> tomaCargoVenta(App &app)
{
    auto &st = app.state<EstadoTarjeta>();
    if (st.CargoVentaImporte.isEmpty())
        return std::nullopt;
    CargoTarjeta c{st.CargoVentaImporte, st.CargoVentaReferencia, st.CargoVentaRespuesta, st.CargoVentaPeticion};
    st.CargoVentaImporte.clear();
    return c;
}

} // namespace

void RegistraTarjetaVenta(App &app, const QString &documento)
{
    if (const auto cargo = tomaCargoVenta(app))
        RegistraCargoTarjeta(app, *cargo, documento);
}

void DevuelveTarjetaVenta(App &app)
{
    if (const auto cargo = tomaCargoVenta(app))
        DevuelveCargoTarjeta(app, *cargo);
}

bool EsPagoTarjetaIntegrada(App &app, const QString &formaPago, const QString &formaPago1, const QString &formaPago2)
{
    if (!app.state<EstadoTarjeta>().ConPagoTarjetas)
        return false;
    return formaPago == u"TAR" || (formaPago == u"XXX" && (formaPago1 == u"TAR" || formaPago2 == u"TAR"));
}

QString ImporteCentimosTarjeta(const QString &importe)
{
    const QString texto = importe.trimmed();
    if (!fmt::parseNumber(texto))
        return {};
    const Centimos centimos = ACentimos(texto);
    if (centimos < 0 || centimos > Centimos(9999999999))
        return {};
    return QString::number(centimos);
}

QString EvaluaRespuestaTarjeta(const QStringList &respuesta, QString &mensaje)
{
    mensaje.clear();
    const QString entrada0 = respuesta.value(0);
    const QString codigo = entrada0.left(3);
    const QString texto = entrada0.mid(4);
    if (codigo == u"000" && (entrada0.size() == 3 || entrada0.at(3) == u' '))
        return QString::fromLatin1(kTarjetaOk);
    if (codigo == u"001" || codigo == u"002" || codigo == u"003")
        mensaje = QStringLiteral("Codigo resultado ") + codigo + u' ' + texto;
    else
        mensaje = QStringLiteral(" Error en lectura ") + entrada0.trimmed();
    return QString::fromLatin1(kTarjetaFallo);
}

QString ProcesaResultadoTarjeta(App &app, const QString &textoRespuesta, const QString &textoPeticion)
{
    const QStringList respuesta = textoRespuesta.split(u'#');
    const QStringList peticion = textoPeticion.split(u'#');
    QString mensaje;
    QString resultado = EvaluaRespuestaTarjeta(respuesta, mensaje);
    // A result whose fields do not line up cannot be trusted as approved.
    if (resultado == QLatin1String(kTarjetaOk)
        && (respuesta.size() != kEntradasRespuestaTarjeta || peticion.size() < 6)) {
        resultado = QString::fromLatin1(kTarjetaFallo);
        mensaje = QStringLiteral(" Error en lectura ") + respuesta.value(0).trimmed();
    }
    // An approval of another operation, terminal or amount is not this one.
    QString diferencia;
    if (resultado == QLatin1String(kTarjetaOk) && !CuadraRespuestaTarjeta(respuesta, peticion, diferencia)) {
        resultado = QString::fromLatin1(kTarjetaFallo);
        mensaje = QStringLiteral(" Aprobación que no corresponde a la petición: ") + diferencia;
    }
    const QString referencia = peticion.value(5);
    const QString centimos = peticion.value(4);
    bool ok = false;
    const qlonglong cent = centimos.trimmed().toLongLong(&ok);
    const QString documento = NormalizaDocumentoTarjeta(referencia.trimmed());
    if (resultado == QLatin1String(kTarjetaOk) && (!ok || referencia.trimmed().size() < 3)) {
        resultado = QString::fromLatin1(kTarjetaFallo);
        mensaje = QStringLiteral(" Error en lectura ") + referencia;
    }
    app.state<EstadoDialogos>().TipoMensaje = 1;
    if (resultado != QLatin1String(kTarjetaOk)) {
        EscribeLog(app, QStringLiteral("Resultado de tarjeta no aprobado ") + referencia + QStringLiteral(": ") + mensaje);
        ImprimeFalloTarjeta(app, referencia + u' ' + centimos, mensaje, respuesta);
        return resultado;
    }
    registraPago(app, referencia, documento, respuesta, peticion, true);
    anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("VENTA PAY"), Centimos(cent), QStringLiteral(" "),
                    documento);
    return resultado;
}

QStringList RespuestaConfirmadaTarjeta(const QString &centimos, const QString &operacion)
{
    QStringList r(kEntradasRespuestaTarjeta, QString());
    r[0] = QStringLiteral("000 CONFIRMADA POR EL OPERADOR");
    r[1] = operacion;
    r[6] = QStringLiteral("A");
    r[10] = centimos.rightJustified(10, u'0');
    r[13] = QStringLiteral("CONFIRMADA POR EL OPERADOR");
    return r;
}

namespace {

// A charge the terminal approved for another amount than the one asked and
// that was not refunded: that amount goes back through the terminal, or the
// operator says it went back from the terminal itself; otherwise it stays
// pending for the manager and the sale is not charged (false).
bool resuelveOtroImporte(App &app, const OperacionPendientePago &op, const QString &mesa)
{
    const QString aprobado = textoCentimos(*op.CentimosRespuesta);
    const QString pedido = textoCentimos(op.Centimos);
    const QString texto = QStringLiteral("El terminal aprobó %1 en una operación de %2 que no se ha devuelto (%3 %4).\r"
                                         "¿Devolver %1 ahora por el terminal?")
                              .arg(aprobado, pedido, op.Momento.right(8), op.Motivo);
    if (Pregunta(app, texto)) {
        const Intercambio i = intercambia(app, Operacion::Devolucion, aprobado, op.Referencia, mesa);
        if (i.resultado == QLatin1String(kTarjetaOk)) {
            ResuelveOperacionPendiente(app, op.Id, QStringLiteral("DEVUELTA"));
            return true;
        }
    } else if (Pregunta(app, QStringLiteral("¿Se devolvieron ya %1 desde el terminal?").arg(aprobado))) {
        EscribeLog(app, QStringLiteral("Devolución de %1 hecha desde el terminal según el operador %2")
                            .arg(aprobado, app.state<EstadoVenta>().CodigoOperadorActual));
        ResuelveOperacionPendiente(app, op.Id, QStringLiteral("DEVUELTA"));
        return true;
    }
    Aviso(app, QStringLiteral("No se han devuelto %1: la operación sigue pendiente para el encargado y la venta no se "
                              "cobra.")
                   .arg(aprobado));
    return false;
}

} // namespace

bool ResuelvePendientesVenta(App &app, const QString &mesa, const QString &importeTarjeta,
                             std::optional<bool> hayPendientes)
{
    auto &st = app.state<EstadoTarjeta>();
    st.CargoConfirmadoImporte.clear();
    if (hayPendientes == false)
        return true;
    std::vector<OperacionPendientePago> pendientes;
    try {
        pendientes = OperacionesPendientesMesa(app, mesa);
    } catch (const std::exception &e) {
        // Unknown whether one is pending: no new payment.
        const auto *perdida = dynamic_cast<const db::DbError *>(&e);
        if (perdida && perdida->kind() == db::ErrorKind::ConnectionLost) {
            EscribeLog(app, QStringLiteral("Conexion perdida al mirar los cobros pendientes: ") + perdida->message());
            Aviso(app, QStringLiteral("Se ha perdido la conexión con la base de datos y no se ha podido comprobar si hay "
                                      "cobros pendientes de confirmar. La venta no se ha cobrado: cóbrela de nuevo."));
            return false;
        }
        Aviso(app, QStringLiteral("No se pudo comprobar si hay cobros pendientes de confirmar: ") + TextoError(e));
        return false;
    }
    const QString centimosVenta = ImporteCentimosTarjeta(importeTarjeta);
    // A card refund of unknown outcome is settled before the charge it
    // corrects (same reference): a charge whose refund went through is
    // closed as refunded, never refunded a second time.
    const auto esDevolucionTarjeta = [](const OperacionPendientePago &op) {
        return op.Dispositivo == QLatin1String(kPendienteTarjeta) && op.Operacion == u"D";
    };
    std::stable_partition(pendientes.begin(), pendientes.end(), esDevolucionTarjeta);
    QSet<QString> devueltas;
    for (const OperacionPendientePago &op : pendientes) {
        const bool tarjeta = op.Dispositivo == QLatin1String(kPendienteTarjeta);
        if (tarjeta && op.Operacion == u"V" && devueltas.contains(op.Referencia)) {
            ResuelveOperacionPendiente(app, op.Id, QStringLiteral("DEVUELTA"));
            continue;
        }
        if (tarjeta && op.Operacion == u"V" && op.CentimosRespuesta && *op.CentimosRespuesta > 0
            && *op.CentimosRespuesta != op.Centimos) {
            if (!resuelveOtroImporte(app, op, mesa))
                return false;
            continue;
        }
        // A collection the cash machine itself reported is not put to the
        // operator: it is settled (paid back) as a confirmed one.
        const bool confirmadaCajon = !tarjeta && (op.Operacion.isEmpty() || op.Operacion == u"V") && op.CentimosRespuesta
                                     && *op.CentimosRespuesta > 0;
        const QString importe = textoCentimos(op.Centimos);
        const QString queHizo = tarjeta ? (op.Operacion == u"D" ? QStringLiteral("¿La devolvió el terminal?")
                                                                 : QStringLiteral("¿Lo cobró el terminal?"))
                                        : QStringLiteral("¿Lo cobró el cajón?");
        const QString texto = (tarjeta ? QStringLiteral("Hay una operación con tarjeta de ")
                                       : QStringLiteral("Hay un cobro del cajón de "))
                              + importe + QStringLiteral(" sin confirmar (") + op.Momento.right(8) + u' '
                              + op.Motivo + QStringLiteral(").\r") + queHizo;
        const bool hecho = confirmadaCajon || Pregunta(app, texto);
        if (!hecho) {
            // Two tills may answer at once: the one that closes it logs it.
            ResuelveOperacionPendiente(app, op.Id, QStringLiteral("NO COBRADA"));
            continue;
        }
        if (tarjeta && op.Operacion == u"D") {
            ResuelveOperacionPendiente(app, op.Id, QStringLiteral("APROBADA"));
            devueltas.insert(op.Referencia);
            continue;
        }
        if (tarjeta && !centimosVenta.isEmpty() && QString::number(op.Centimos) == centimosVenta
            && st.CargoConfirmadoImporte.isEmpty()) {
            // The confirmed charge pays this sale.
            if (ResuelveOperacionPendiente(app, op.Id, QStringLiteral("APROBADA"))) {
                st.CargoConfirmadoImporte = importe;
                st.CargoConfirmadoReferencia = op.Referencia;
            }
            continue;
        }
        // Charged for another amount, or by the cash machine: it goes back.
        bool devuelto = false;
        if (tarjeta) {
            const Intercambio i = intercambia(app, Operacion::Devolucion, importe, op.Referencia, mesa);
            devuelto = i.resultado == QLatin1String(kTarjetaOk);
            if (devuelto)
                anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"), op.Centimos,
                                QString(), op.Referencia);
        } else {
            devuelto = DevuelvePagoCajon(app, op.Centimos, confirmadaCajon ? *op.CentimosRespuesta : op.Centimos);
        }
        if (!devuelto || !ResuelveOperacionPendiente(app, op.Id, QStringLiteral("DEVUELTA"))) {
            if (!devuelto)
                Aviso(app, QStringLiteral("No se pudo devolver ") + importe
                               + QStringLiteral(": la operación sigue pendiente y la venta no se cobra."));
            return false;
        }
    }
    return true;
}

QString ReferenciaVentaTarjeta(App &app, const QString &documento)
{
    QString caja;
    if (auto r = AtrapaPaso([&] { return DameNombreCaja(app, app.state<AjustesCaja>().CajaDefecto); }))
        caja = r.valor();
    if (caja.isEmpty())
        caja = QStringLiteral("Sin Nombre");
    // Each request its own: the time and this till's count of requests.
    const int n = ++app.state<EstadoTarjeta>().ReferenciasPedidas % 1000;
    return documento + u' ' + caja + u' ' + app.clock().now().toString(QStringLiteral("yyMMddHHmmss"))
           + QString::number(n).rightJustified(3, u'0');
}

bool CobraVentaConTarjeta(App &app, const QString &importe, const QString &documento)
{
    return CobraConTarjeta(app, importe, ReferenciaVentaTarjeta(app, documento), documento)
           == QLatin1String(kTarjetaOk);
}

} // namespace tpv
