#include "documents/acciones_opciones.h"

#include "access/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_tarjeta.h"
#include "state/estado_venta.h"
#include "ui/frm_cambia_cantidad.h"

namespace tpv {

namespace {

// The local setting's row, written (or added when the file lacks it).
void guardaParametroLocal(App &app, const QString &codigo, bool valor)
{
    db::Connection &c = app.state<DataEnvironment>().Connection2().session();
    const QString texto = valor ? QStringLiteral("S") : QStringLiteral("N");
    if (c.execute(TPV_SQL_LOCAL("UPDATE ParametrosLocales SET Valor = ? WHERE Codigo = ?"), {texto, codigo}) == 0)
        c.execute(TPV_SQL_LOCAL("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, ?)"),
                  {codigo, texto, QString()});
}

FinAccionOpciones cambiaImpresion(App &app, bool &flag, const char *codigo, const QString &log, const char *resultado)
{
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        flag = true;
        return {};
    }
    const bool nuevo = !flag;
    // The setting is stored first; a failure leaves the flag as it was.
    if (const auto r = IntentaPaso(app, QStringLiteral("CambiaParametro "),
                                   [&] { guardaParametroLocal(app, QString::fromLatin1(codigo), nuevo); });
        !r) {
        Aviso(app, QStringLiteral("No se ha podido guardar el cambio: ") + r.error());
        return {};
    }
    flag = nuevo;
    EscribeLog(app, log + (nuevo ? QStringLiteral("S") : QStringLiteral("N")));
    return {true, QString::fromLatin1(resultado)};
}

// The keypad with a title and a starting value; nothing when cancelled.
std::optional<QString> teclado(App &app, QWidget *parent, const QString &titulo, const QString &inicio)
{
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = titulo;
    d.ValorDevuelto = inicio;
    d.ModoDialogo.clear();
    d.DialogoCancelado = false;
    FrmCambiaCantidad k(app, parent);
    if (app.dialogs().show(k) != QDialog::Accepted || d.DialogoCancelado)
        return std::nullopt;
    return d.ValorDevuelto.trimmed();
}

} // namespace

FinAccionOpciones CambiaImprimeContado(App &app)
{
    auto &a = app.state<AjustesImpresion>();
    return cambiaImpresion(app, a.ImprimeContado, "IMPRIME_CONTADO", QStringLiteral("Cambio Imprime contado "),
                           "CAMBIOCONTADO");
}

FinAccionOpciones CambiaImprimeTicket(App &app)
{
    auto &a = app.state<AjustesImpresion>();
    FinAccionOpciones r = cambiaImpresion(app, a.ImprimeTicket, "IMPRIME_TICKET",
                                          QStringLiteral("Cambio Imprime cont/tarjeta "), "CAMBIOTICKET");
    a.ImprimeTicketFijo = a.ImprimeTicket;
    return r;
}

FinAccionOpciones DescuentoMesaOpciones(App &app, QWidget *parent)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(app, operador, QStringLiteral("DESCUENTO"))
        && !PideClaveOperacion(app, operador, QStringLiteral("DESCUENTO"), QStringLiteral("Permisos para aplicar descuento")))
        return {true, {}};
    const auto texto = teclado(app, parent, QStringLiteral("Descuento a aplicar"), QStringLiteral("0"));
    if (!texto)
        return {};
    const auto valor = fmt::parseNumber(*texto);
    if (!valor)
        return {true, {}};
    if (*valor > 100 || *valor < 0) {
        AvisoTemporal(app, QStringLiteral("El importe es mayor al 100%"));
        return {true, {}};
    }
    auto &venta = app.state<EstadoVenta>();
    const auto r = IntentaPaso(app, QStringLiteral("DescuentoMesa "), [&] {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Descuento = ? WHERE nMesa = ?"), {*valor, venta.MesaActual});
    });
    if (!r) {
        Aviso(app, QStringLiteral("No se ha podido aplicar el descuento: ") + r.error());
        return {true, {}};
    }
    venta.DescuentoActual = *valor;
    AvisoTemporal(app, QStringLiteral("Se aplica un descuento del ") + *texto + u'%');
    return {true, {}};
}

FinAccionOpciones AnadeBoteOpciones(App &app, QWidget *parent)
{
    const auto texto = teclado(app, parent, QStringLiteral("Introduzca el Dinero a añadir al Bote. (Solo contado)"), QString());
    if (!texto)
        return {true, {}};
    const double importe = fmt::parseNumber(*texto).value_or(0);
    if (importe <= 0)
        return {};
    const QDateTime ahora = app.clock().now();
    const auto r = IntentaPaso(app, QStringLiteral("GrabaBote "), [&] {
        SesionPrincipal(app).execute(
            TPV_SQL("INSERT INTO bote (NCaja, Z, FormaPago, Importe, Responsable, Fecha, Hora) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {app.state<AjustesCaja>().CajaDefecto, 0, QStringLiteral("CON"), importe,
             (QStringLiteral("Propina ") + app.state<EstadoVenta>().NombreOperadorActual).left(50), ahora.date(),
             ahora.time().toString(QStringLiteral("HH:mm:ss"))});
    });
    if (!r)
        Aviso(app, QStringLiteral("Error al añadir el Bote ") + r.error());
    return {};
}

bool DesactivaPagoTarjetas(App &app)
{
    auto &st = app.state<EstadoTarjeta>();
    if (!st.ConPagoTarjetas)
        return false;
    if (!Pregunta(app, QStringLiteral("¿Desea desactivar el cobro automatico por tarjetas?\rVolvera a estar activo al reiniciar el sistema")))
        return false;
    st.ConPagoTarjetas = false;
    return true;
}

} // namespace tpv
