/*
 * Turns the catalogue's notice of a saved article into a restart request to the server program,
 * run as a guarded step with its own log label; the registered object holds no state.
 */
#include "sales/aviso_servidor_articulos_ventas.h"

#include "catalogue/aviso_servidor_articulos.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/servicios.h"
#include "services/peticiones_servidor.h"

#include <memory>

namespace tpv {

namespace {

class AvisoServidorArticulosVentas final : public AvisoServidorArticulos
{
public:
    void ArticuloGrabado(App &app) override
    {
        IntentaPaso(app, QStringLiteral("ReiniciaServidor "), [&] { ReiniciaServidor(app); });
    }
};

} // namespace

void RegistraAvisoServidorArticulos(App &app)
{
    RegistraServicio<AvisoServidorArticulos>(app, std::make_shared<AvisoServidorArticulosVentas>());
}

} // namespace tpv
