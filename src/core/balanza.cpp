/*
 * Talks to the scale program through values in the machine settings: the price goes out, and the
 * weight and state come back after a wait. Both readers run inside AtrapaPaso, so a failure ends
 * as a log entry and the caller is not told.
 */
#include "core/balanza.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_pantalla_ventas.h"
#include "core/servicios.h"

#include <QThread>

#include <exception>

namespace tpv {

namespace {

QString leeValorBalanza(App &app, const QString &clave, const QString &siFalta = {})
{
    return LeeAjuste(app, kSeccionValoresDefecto, clave, siFalta);
}

void muestraPesoBalanza(App &app, const QString &peso, std::optional<bool> estable)
{
    Servicio<PesoEnTeclado>(app).MuestraPeso(app, peso, estable);
}

} // namespace

void RegistraFalloLecturaBalanza(App &app, const QString &error)
{
    const auto &e = app.state<EstadoBalanza>();
    EscribeLog(app, QStringLiteral(" FALLO TIMER ") + error + QStringLiteral(" linea error ")
                        + QString::number(e.PasoBalanza) + QStringLiteral(" txt ") + e.TextoPasoBalanza);
}

void LeePesoBalanzaRegistro(App &app, const QString &precio)
{
    const auto r = AtrapaPaso([&] {
        // This return leaves only the lambda. The inner reader traps and logs its own failures, so
        // none is logged twice.
        if (app.state<AjustesDispositivos>().BalanzaTipo == QLatin1String("6")) {
            LeePesoBalanzaSinPrecio(app);
            return;
        }
        kAjustePrecioBalanza.guarda(app, precio);
        // Held on purpose: no key of the screen may act meanwhile.
        const int espera = app.state<EstadoBalanza>().EsperaPrecioMs;
        // The test also guards the cast: a negative wait turned into unsigned would become an
        // enormous one.
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
        const QString peso = leeValorBalanza(app, QStringLiteral("PESO_BALANZA"), QStringLiteral("0"));
        // Only the exact text "NO ESTABLE" counts as unstable; any other state, a missing one
        // included, enables the label.
        const bool estable = leeValorBalanza(app, QStringLiteral("ESTADO_BALANZA")) != QLatin1String("NO ESTABLE");
        // The sales screen's weight label greys with the keypad's.
        app.state<EstadoPantallaVentas>().Label7Habilitado = estable;
        muestraPesoBalanza(app, peso, estable);
    });
    if (!r)
        RegistraFalloLecturaBalanza(app, r.registro());
}

void LeePesoBalanzaSinPrecio(App &app)
{
    const auto r = AtrapaPaso([&] {
        const QString peso = leeValorBalanza(app, QStringLiteral("PESO_BALANZA"), QStringLiteral("0"));
        // No state is read here, so none is passed on, and Label7Habilitado keeps its earlier
        // value.
        muestraPesoBalanza(app, peso, std::nullopt);
    });
    if (!r)
        RegistraFalloLecturaBalanza(app, r.registro());
}

} // namespace tpv
