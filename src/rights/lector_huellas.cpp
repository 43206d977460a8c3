/*
 * Gives a reader its default behaviour, which keeps templates as plain bytes and enrols nothing,
 * and decides between fingerprint and keypad screens.
 */
#include "rights/lector_huellas.h"

#include "core/app.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"

#include <stdexcept>

namespace tpv {

LectorHuellas::~LectorHuellas() = default;

PlantillaHuellaPtr LectorHuellas::restaura(const QByteArray &datos) const
{
    return plantillaDe(datos);
}

PlantillaHuellaPtr LectorHuellas::plantillaDe(const QByteArray &datos)
{
    if (datos.isEmpty())
        throw std::runtime_error("La huella guardada está vacía");
    return std::make_shared<const PlantillaHuella>(PlantillaHuella{datos});
}

// Calls fin before returning, so a caller must be ready for the answer inside its own call.
void LectorHuellas::registra(FinRegistro fin)
{
    fin(QByteArray(), QStringLiteral("Este lector no registra huellas"));
}

bool ModoHuella(App &app)
{
    return app.state<ParametrosCobro>().HuellaActivo && app.state<AjustesConexion>().EsSqlServer;
}

} // namespace tpv
