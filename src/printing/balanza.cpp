/*
 * Exchanges values with the scale program through stored settings, with no signal that an answer
 * is ready: the price is written, a fixed time passes and whatever weight is stored by then is
 * taken. Both functions run inside IntentaPaso and touch the screen only when the keypad is
 * active.
 */
#include "printing/balanza.h"

#include "core/app.h"
#include "sales/frm_cambia_cantidad.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "state/ajustes_dispositivos.h"
#include "ui/touch_button.h"

#include <QThread>

#include <exception>

namespace tpv {

namespace {

const QString kAplicacionBalanza = QStringLiteral("ZeltRestaurantes");
const QString kSeccionBalanza = QStringLiteral("ValoresDefecto");

QString leeValor(App &app, const QString &clave)
{
    return app.machineSettings().getSetting(kAplicacionBalanza, kSeccionBalanza, clave);
}

} // namespace

void LeePesoBalanzaRegistro(App &app, const QString &precio)
{
    IntentaPaso(app, QStringLiteral("LeePesoBalanzaRegistro "), [&] {
        // This type leaves before the price is stored, so there is no wait and the label keeps the
        // enabled state it had.
        if (app.state<AjustesDispositivos>().BalanzaTipo == QLatin1String("6")) {
            LeePesoBalanzaSoloRegistro(app);
            return;
        }
        app.machineSettings().saveSetting(kAplicacionBalanza, kSeccionBalanza, QStringLiteral("PRECIO_BALANZA"), precio);
        // Held on purpose: no key of the screen may act meanwhile.
        const int espera = app.state<EstadoBalanza>().EsperaPrecioMs;
        // Zero or less reads at once; the test also keeps a negative value from turning into a
        // huge unsigned sleep.
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
        const QString peso = leeValor(app, QStringLiteral("PESO_BALANZA"));
        const QString estado = leeValor(app, QStringLiteral("ESTADO_BALANZA"));
        if (FrmCambiaCantidad *teclado = FrmCambiaCantidadActiva(app)) {
            teclado->Label7->setCaption(peso);
            // Only this exact text disables the label; an empty state enables it.
            teclado->Label7->setEnabled(estado != QLatin1String("NO ESTABLE"));
        }
    });
}

void LeePesoBalanzaSoloRegistro(App &app)
{
    IntentaPaso(app, QStringLiteral("LeePesoBalanzaSoloRegistro "), [&] {
        const QString peso = leeValor(app, QStringLiteral("PESO_BALANZA"));
        if (FrmCambiaCantidad *teclado = FrmCambiaCantidadActiva(app))
            teclado->Label7->setCaption(peso);
    });
}

} // namespace tpv
