#include "core/balanza.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "state/ajustes_dispositivos.h"
#include "core/servicios.h"

#include <QThread>

#include <exception>

namespace tpv {

namespace {

QString leeValorBalanza(App &app, const QString &clave)
{
    return LeeAjuste(app, kSeccionValoresDefecto, clave);
}

void muestraPesoBalanza(App &app, const QString &peso, std::optional<bool> estable)
{
    Servicio<PesoEnTeclado>(app).MuestraPeso(app, peso, estable);
}

} // namespace

void LeePesoBalanzaRegistro(App &app, const QString &precio)
{
    IntentaPaso(app, QStringLiteral("LeePesoBalanzaRegistro "), [&] {
        if (app.state<AjustesDispositivos>().BalanzaTipo == QLatin1String("6")) {
            LeePesoBalanzaSoloRegistro(app);
            return;
        }
        kAjustePrecioBalanza.guarda(app, precio);
        // Held on purpose: no key of the screen may act meanwhile.
        const int espera = app.state<EstadoBalanza>().EsperaPrecioMs;
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
        const QString peso = leeValorBalanza(app, QStringLiteral("PESO_BALANZA"));
        const QString estado = leeValorBalanza(app, QStringLiteral("ESTADO_BALANZA"));
        muestraPesoBalanza(app, peso, estado != QLatin1String("NO ESTABLE"));
    });
}

void LeePesoBalanzaSoloRegistro(App &app)
{
    IntentaPaso(app, QStringLiteral("LeePesoBalanzaSoloRegistro "), [&] {
        const QString peso = leeValorBalanza(app, QStringLiteral("PESO_BALANZA"));
        muestraPesoBalanza(app, peso, std::nullopt);
    });
}

} // namespace tpv
