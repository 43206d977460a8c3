#pragma once

#include "core/app.h"
#include "core/energia.h"
#include "platform/power_service.h"

#include <QStringList>
#include <memory>

namespace tpv::test {

// Records every request instead of acting on it, in one ordered list shared
// with whatever else a test records ("apagar", "pausa 3000", "salir" ...).
class EnergiaFalsa : public platform::PowerService
{
public:
    explicit EnergiaFalsa(QStringList &registro) : m_registro(registro) {}

    bool powerOff(bool force) override { return anota(force ? "apagar forzado" : "apagar") && !rechazaApagado; }
    bool restart(bool force) override { return anota(force ? "reiniciar forzado" : "reiniciar"); }
    bool logOff(bool force) override { return anota(force ? "cerrar sesion forzado" : "cerrar sesion"); }
    void quit() override { anota("salir"); }
    void pause(int milisegundos) override { m_registro << QStringLiteral("pausa %1").arg(milisegundos); }

    // Puts a recording service in the application.
    static EnergiaFalsa &instala(App &app, QStringList &registro)
    {
        auto servicio = std::make_shared<EnergiaFalsa>(registro);
        app.state<EstadoEnergia>().Servicio = servicio;
        return *servicio;
    }

    // The system refuses the power-off (no power manager, no right).
    bool rechazaApagado = false;

private:
    bool anota(const char *que)
    {
        m_registro << QString::fromUtf8(que);
        return true;
    }
    QStringList &m_registro;
};

} // namespace tpv::test
