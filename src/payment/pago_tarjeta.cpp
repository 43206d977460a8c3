#include "payment/pago_tarjeta.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "payment/frm_tarjetas_spire.h"
#include "payment/intercambio_tarjeta.h"
#include "payment/registro_tarjeta.h"
#include "payment/ticket_fallo_tarjeta.h"
#include "platform/command_catalog.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_tarjeta.h"
#include "state/estado_venta.h"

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
void anadeMovimiento(App &app, const QString &cliente, const QString &descripcion, double importe,
                     const QString &nombre, const QString &documento)
{
    const QDateTime ahora = app.clock().now();
    const auto r = AtrapaPaso([&] {
        app.state<DataEnvironment>().run(QStringLiteral("AñadeMovTarjeta"),
                                         {cliente, descripcion, ahora.toString(QStringLiteral("dd/MM/yy")),
                                          ahora.toString(QStringLiteral("HH:mm")), importe, nombre, documento});
    });
    if (!r) {
        EscribeLog(app, QStringLiteral("Error al grabar el movimiento de tarjeta ") + documento + QStringLiteral(": ")
                            + r.error());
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
};

// One exchange through the terminal dialog and its evaluation. On failure
// the failure ticket is printed and, for a sale, the message shown;
// TextoMensaje holds the message (empty on success).
Intercambio intercambia(App &app, Operacion operacion, const QString &importe, const QString &referencia)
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
    if (centimos.isEmpty()) {
        st.DatosRespuestaTarjeta = RespuestaFalloTarjeta(QStringLiteral("Importe no válido: ") + importe);
    } else {
        Frm_TarjetasSpire dialogo(app);
        app.dialogs().show(dialogo);
    }
    Intercambio i{QString(), st.DatosRespuestaTarjeta, st.DatosPeticionTarjeta};
    QString mensaje;
    i.resultado = EvaluaRespuestaTarjeta(i.respuesta, mensaje);
    if (operacion == Operacion::Devolucion && i.resultado != QLatin1String(kTarjetaOk)
        && i.respuesta.value(0).left(3) == u"003")
        mensaje.clear();
    d.TipoMensaje = 1;
    d.TextoMensaje = mensaje;
    if (i.resultado != QLatin1String(kTarjetaOk)) {
        ImprimeFalloTarjeta(app, referencia + u' ' + importe, mensaje, i.respuesta);
        if (operacion == Operacion::Venta) {
            d.TipoMensaje = 1;
            d.TextoMensaje = mensaje;
            MuestraMensaje(app);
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
        venta.ClienteActual = QStringLiteral("0");
    if (cliente.NombreClienteVenta.isEmpty())
        cliente.NombreClienteVenta = QStringLiteral(" ");
    anadeMovimiento(app, venta.ClienteActual, QStringLiteral("VENTA PAY"), fmt::parseNumber(importe).value_or(0),
                    cliente.NombreClienteVenta, documento);
}

} // namespace

std::optional<CargoTarjeta> AutorizaCargoTarjeta(App &app, const QString &importe, const QString &referencia)
{
    const Intercambio i = intercambia(app, Operacion::Venta, importe, referencia);
    if (i.resultado != QLatin1String(kTarjetaOk))
        return std::nullopt;
    return CargoTarjeta{importe, referencia, i.respuesta, i.peticion};
}

void RegistraCargoTarjeta(App &app, const CargoTarjeta &cargo, const QString &documento)
{
    registraVenta(app, cargo.importe, cargo.referencia, documento, cargo.respuesta, cargo.peticion);
}

bool DevuelveCargoTarjeta(App &app, const CargoTarjeta &cargo)
{
    EscribeLog(app, QStringLiteral("Se devuelve el cobro con tarjeta no guardado ") + cargo.referencia);
    const Intercambio i = intercambia(app, Operacion::Devolucion, cargo.importe, cargo.referencia);
    if (i.resultado == QLatin1String(kTarjetaOk)) {
        anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"),
                        fmt::parseNumber(cargo.importe).value_or(0), QString(), cargo.referencia);
        return true;
    }
    EscribeLog(app, QStringLiteral("No se pudo devolver el cobro con tarjeta ") + cargo.referencia);
    Aviso(app, QStringLiteral("La venta no se ha guardado y no se pudo devolver el cobro con tarjeta de ")
                   + cargo.importe + QStringLiteral(". Devuélvalo desde el terminal."));
    return false;
}

QString CobraConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    const std::optional<CargoTarjeta> cargo = AutorizaCargoTarjeta(app, importe, referencia);
    if (!cargo)
        return QString::fromLatin1(kTarjetaFallo);
    RegistraCargoTarjeta(app, *cargo, documento);
    return QString::fromLatin1(kTarjetaOk);
}

QString DevuelveConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    const Intercambio i = intercambia(app, Operacion::Devolucion, importe, referencia);
    if (i.resultado != QLatin1String(kTarjetaOk))
        return i.resultado;
    registraPago(app, referencia, documento, i.respuesta, i.peticion, false);
    anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"), fmt::parseNumber(importe).value_or(0),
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
    const std::optional<CargoTarjeta> cargo = AutorizaCargoTarjeta(app, importe, referencia);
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
    const std::optional<double> valor = fmt::parseNumber(importe.trimmed());
    if (!valor || *valor < 0 || *valor > 99999999.99)
        return {};
    return QString::number(std::llround(fmt::roundHalfAway(*valor, 2) * 100.0));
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
    anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("VENTA PAY"), double(cent) / 100.0, QStringLiteral(" "),
                    documento);
    return resultado;
}

bool CobraVentaConTarjeta(App &app, const QString &importe, const QString &documento)
{
    QString caja;
    if (auto r = AtrapaPaso([&] { return DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto); }))
        caja = r.valor();
    if (caja.isEmpty())
        caja = QStringLiteral("Sin Nombre");
    return CobraConTarjeta(app, importe, documento + u' ' + caja, documento) == QLatin1String(kTarjetaOk);
}

} // namespace tpv
