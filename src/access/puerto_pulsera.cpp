#include "access/puerto_pulsera.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "state/ajustes_dispositivos.h"

namespace tpv {

void AbrePuertoPulsera(App &app)
{
    auto &ajustes = app.state<AjustesDispositivos>();
    auto &control = app.state<PuertoPulsera>().MSPulseraOperador;
    if (!control)
        control = std::make_unique<QSerialPort>();
    QSerialPort &puerto = *control;
    const auto falla = [&app](const QString &error) { EscribeLog(app, QStringLiteral("Mspulseras ") + error); };

    if (puerto.isOpen())
        puerto.close();

    const QString numero = QString(ajustes.PuertoPulseraOper).remove(QStringLiteral("COM"), Qt::CaseInsensitive).trimmed();
    const QString nombre = QStringLiteral("COM") + numero;
    if (platform::isPortName(nombre))
        puerto.setPortName(platform::devicePathForPort(app.machineSettings(), nombre));
    else
        falla(QStringLiteral("Número de puerto no válido: ") + ajustes.PuertoPulseraOper);

    platform::SerialSettings linea;
    if (platform::parseSerialSettings(ajustes.ConfigPuertoPulsera, linea))
        platform::applySerialSettings(puerto, linea, QSerialPort::NoFlowControl);
    else
        falla(QStringLiteral("Configuración no válida: ") + ajustes.ConfigPuertoPulsera);

    // Settings given before opening are applied by the open.
    if (puerto.portName().isEmpty())
        falla(QStringLiteral("Puerto sin asignar"));
    else if (!puerto.open(QIODevice::ReadWrite))
        falla(puerto.errorString());

    ajustes.PuertoPulseraOper = nombre;
}

} // namespace tpv
