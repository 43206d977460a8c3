#include "printing/puerto_impresora.h"

#include "printing/esc_pos.h"

#include "core/app.h"
#include "platform/device_ports.h"

namespace tpv {

bool PuertoImpresora::anota(const platform::PrintResult &r)
{
    if (!r)
        m_error = r.error;
    return r.ok;
}

bool PuertoImpresora::abre(App &app, const QString &puerto, bool documento)
{
    m_error.clear();
    const QString dispositivo = platform::devicePathForPort(app.machineSettings(), puerto);
    if (dispositivo.isEmpty())
        return anota(platform::PrintResult::failed(QStringLiteral("El puerto %1 no es valido").arg(puerto)));
    // Every document begins on a freshly initialised printer in the body's
    // table, written with its first bytes (an output left empty stays so).
    m_inicioPendiente = documento;
    return anota(m_salida.open(dispositivo));
}

bool PuertoImpresora::escribe(const QString &texto)
{
    return escribeBytes(escpos::ansi(texto));
}

bool PuertoImpresora::escribeLinea(const QString &texto)
{
    return escribeBytes(escpos::ansi(texto) + "\r\n");
}

bool PuertoImpresora::escribeBytes(const QByteArray &bytes)
{
    if (m_inicioPendiente && !bytes.isEmpty()) {
        m_inicioPendiente = false;
        return anota(m_salida.write(escpos::jobStart() + bytes));
    }
    return anota(m_salida.write(bytes));
}

bool PuertoImpresora::cierra()
{
    return anota(m_salida.close());
}

} // namespace tpv
