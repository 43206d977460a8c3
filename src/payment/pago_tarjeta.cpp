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
#include "state/ajustes_terminal.h"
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

QString opera(App &app, Operacion operacion, const QString &importe, const QString &referencia, const QString &documento)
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
    const QStringList respuesta = st.DatosRespuestaTarjeta;
    QString mensaje;
    const QString resultado = EvaluaRespuestaTarjeta(respuesta, mensaje);
    if (operacion == Operacion::Devolucion && resultado != QLatin1String(kTarjetaOk)) {
        const QString codigo = respuesta.value(0).left(3);
        if (codigo == u"003")
            mensaje.clear();
    }
    d.TipoMensaje = 1;
    d.TextoMensaje = mensaje;
    if (resultado != QLatin1String(kTarjetaOk)) {
        ImprimeFalloTarjeta(app, referencia + u' ' + importe, mensaje, respuesta);
        if (operacion == Operacion::Venta) {
            d.TipoMensaje = 1;
            d.TextoMensaje = mensaje;
            MuestraMensaje(app);
        }
        return resultado;
    }
    registraPago(app, referencia, documento, respuesta, st.DatosPeticionTarjeta, false);
    const double euros = fmt::parseNumber(importe).value_or(0);
    if (operacion == Operacion::Venta) {
        auto &venta = app.state<EstadoVenta>();
        if (venta.ClienteActual.isEmpty())
            venta.ClienteActual = QStringLiteral("0");
        if (venta.NombreClienteVenta.isEmpty())
            venta.NombreClienteVenta = QStringLiteral(" ");
        anadeMovimiento(app, venta.ClienteActual, QStringLiteral("VENTA PAY"), euros, venta.NombreClienteVenta,
                        documento);
    } else {
        anadeMovimiento(app, QStringLiteral("0"), QStringLiteral("DEVOLUCION PAY"), euros, QString(), documento);
    }
    return resultado;
}

} // namespace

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

QString CobraConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    return opera(app, Operacion::Venta, importe, referencia, documento);
}

QString DevuelveConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento)
{
    return opera(app, Operacion::Devolucion, importe, referencia, documento);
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
    if (auto r = AtrapaPaso([&] { return DameDescripcionCaja(app, app.state<AjustesTerminal>().CajaDefecto); }))
        caja = r.valor();
    if (caja.isEmpty())
        caja = QStringLiteral("Sin Nombre");
    return CobraConTarjeta(app, importe, documento + u' ' + caja, documento) == QLatin1String(kTarjetaOk);
}

} // namespace tpv
