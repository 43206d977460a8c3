#include "sales/cobro_prepago_ventas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/mensajes.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_div_fac.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pago_tarjeta.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cajon.h"
#include "state/parametros_moneda.h"

#include <QTableWidget>

#include <optional>
#include <utility>

namespace tpv {

namespace {

// The peer's operation behind a prepayment: a card charge or a collection
// of the cash machine, or none (the drawer, another method).
class PrepagoPorPeer : public PrepagoCobrado
{
public:
    std::optional<CargoTarjeta> cargo;
    Centimos cajon = 0;

    void Anota(App &app, qint64 nReserva) override
    {
        if (cargo)
            RegistraCargoTarjeta(app, *cargo, QStringLiteral("RESERVA %1").arg(nReserva));
    }

    void Devuelve(App &app) override
    {
        if (cargo)
            DevuelveCargoTarjeta(app, *std::exchange(cargo, std::nullopt));
        if (const Centimos cobrado = std::exchange(cajon, 0); cobrado > 0)
            DevuelvePagoCajon(app, cobrado, cobrado);
    }
};

} // namespace

std::unique_ptr<PrepagoCobrado> CobroPrepagoVentas::Cobra(App &app, QWidget *parent, Centimos importe) const
{
    FrmDevForma formas(app, parent,
                       {QStringLiteral("COS"), QStringLiteral("CRE"), QStringLiteral("ZAP"), kFormaPagoPrepago}, false);
    formas.setWindowTitle(QStringLiteral("Cobro del prepago"));
    // The picker's heading says how much is taken.
    formas.FormasCobro->item(0, 1)->setText(QStringLiteral("Prepago ") + FormateaCentimos(importe) + u' '
                                            + app.state<ParametrosMoneda>().SimboloMoneda);
    app.dialogs().show(formas);
    if (!formas.Resultado())
        return nullptr;
    auto cobrado = std::make_unique<PrepagoPorPeer>();
    cobrado->Forma = formas.Resultado()->Codigo;
    cobrado->Descripcion = formas.Resultado()->Descripcion.trimmed();
    const QString texto = FormateaCentimos(importe);
    if (cobrado->Forma == u"CON" && app.state<EstadoCajon>().ConCajonAuto) {
        QString entregado, cambio;
        const auto &cobra = app.state<EnlaceCajonCobro>().CobraVentaCajon;
        if (!cobra || !cobra(app, texto, QStringLiteral("PREPAGO"), entregado, cambio)) {
            Aviso(app, QStringLiteral("No se ha cobrado el prepago"));
            return nullptr;
        }
        cobrado->cajon = importe;
    } else if (EsPagoTarjetaIntegrada(app, cobrado->Forma, QStringLiteral("CON"), QStringLiteral("CON"))) {
        // The terminal has told a refusal or an unknown outcome itself.
        cobrado->cargo = AutorizaCargoTarjeta(app, texto, ReferenciaVentaTarjeta(app, QStringLiteral("RESERVA"))).cargo;
        if (!cobrado->cargo)
            return nullptr;
    }
    return cobrado;
}

bool CobroPrepagoVentas::EntregaDevolucion(App &app, Centimos importe, qint64 nReserva) const
{
    return EntregaDevolucionPrepago(app, importe, QStringLiteral("RESERVA %1").arg(nReserva));
}

bool CobroPrepagoVentas::EntregaDevolucionForma(App &app, const DevolucionPrepago &d, qint64 nReserva) const
{
    return EntregaDevolucionPrepagoForma(app, d, QStringLiteral("RESERVA %1").arg(nReserva));
}

bool EntregaDevolucionPrepagoForma(App &app, const DevolucionPrepago &d, const QString &documento)
{
    if (d.Forma == u"CON")
        return EntregaDevolucionPrepago(app, d.Importe, documento);
    if (d.Importe <= 0 || !EsPagoTarjetaIntegrada(app, d.Forma, QStringLiteral("CON"), QStringLiteral("CON")))
        return true;
    // One reference per refund row: sent again, the terminal's unknown
    // outcome of the first is settled before any new refund, never two.
    const QString referencia = documento + QStringLiteral(" D%1").arg(d.Fila);
    const QString texto = FormateaCentimos(d.Importe);
    const QString noHecha = QStringLiteral("La devolución de ") + texto + QStringLiteral(" con tarjeta de ") + documento
                            + QStringLiteral(" no está hecha: hágala desde el terminal.");
    // Noted before the terminal is asked, closed once it refunded: one left
    // undone is told at the X and the Z.
    const auto id = IntentaPaso(app, QStringLiteral("Anota devolucion "), [&] {
        return AnotaDevolucionPlaneada(app, QStringLiteral("T"), documento, d.Importe);
    });
    if (!id) {
        AvisoImportante(app, noHecha);
        return false;
    }
    for (;;) {
        Aviso(app, QStringLiteral("Tarjeta para la devolucion ") + documento + QStringLiteral("\r ") + texto + QStringLiteral("€"));
        const QString r = DevuelveConTarjeta(app, texto, referencia, documento);
        if (r == QLatin1String(kTarjetaOk)) {
            IntentaPaso(app, QStringLiteral("Marca devolucion "), [&] {
                if (ResuelveOperacionPendiente(app, id.valor(), QStringLiteral("DEVUELTA")))
                    CompletaDevolucionPlaneada(app, id.valor(), documento);
            });
            return true;
        }
        // An unknown outcome has been told by the terminal and is kept
        // pending under the reference: the next try asks about it first.
        if (r != QLatin1String(kTarjetaPendiente))
            Aviso(app, QStringLiteral("Fallo al pasar la tarjeta"));
        if (!Pregunta(app, QStringLiteral("¿Desea volver a pasar la tarjeta para la devolución?")))
            break;
    }
    EscribeLog(app, QStringLiteral("Devolución del prepago con tarjeta no hecha: ") + referencia + u' ' + texto);
    AvisoImportante(app, noHecha + QStringLiteral(" Queda anotado para el cierre."));
    return false;
}

bool EntregaDevolucionPrepago(App &app, Centimos importe, const QString &documento)
{
    if (importe <= 0 || !app.state<EstadoCajon>().ConCajonAuto)
        return true;
    const QString texto = FormateaCentimos(importe);
    const auto id = IntentaPaso(app, QStringLiteral("Anota devolucion "), [&] {
        return AnotaDevolucionPlaneada(app, QStringLiteral("E"), documento, importe);
    });
    if (!id) {
        // Without the note the machine is not told: the drawer pays it.
        AvisoImportante(app, QStringLiteral("El cajón no ha pagado el prepago. Entregue a mano ") + texto
                                 + QStringLiteral(" del cajón."));
        return false;
    }
    const auto resuelve = [&](const QString &resolucion) {
        IntentaPaso(app, QStringLiteral("Marca devolucion "), [&] {
            if (ResuelveOperacionPendiente(app, id.valor(), resolucion) && resolucion == u"DEVUELTA")
                CompletaDevolucionPlaneada(app, id.valor(), documento);
        });
    };
    auto &clave = app.state<EstadoCajon>().ClaveComandoCajon;
    for (clave.clear(); !DevuelveCambioCajon(app, importe); clave.clear()) {
        // A command the machine took and never answered is kept pending by
        // it: asking again could pay twice, so the note stays planned.
        if (CajonSinRespuesta(app)) {
            AvisoImportante(app, QStringLiteral("El cajón no ha confirmado si ha pagado ") + texto
                                     + QStringLiteral(": compruébelo. Queda anotado para el cierre."));
            return false;
        }
        if (Pregunta(app, QStringLiteral("El cajón no ha pagado ") + texto + QStringLiteral(" del prepago de ") + documento
                              + QStringLiteral(". ¿Desea intentarlo otra vez?"))) {
            continue;
        }
        resuelve(QStringLiteral("A MANO"));
        EscribeLog(app, QStringLiteral("Devolución del prepago no pagada por el cajón, a mano: ") + documento + u' ' + texto);
        AvisoImportante(app, QStringLiteral("Entregue a mano ") + texto + QStringLiteral(" del cajón: queda anotado para el cierre."));
        return false;
    }
    resuelve(QStringLiteral("DEVUELTA"));
    return true;
}

} // namespace tpv
