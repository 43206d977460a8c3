#include "startup/inicio_parametros.h"

#include "startup/avisos_inicio.h"
#include "startup/base_offline.h"
#include "startup/conexion_principal.h"
#include "startup/dispositivos_inicio.h"
#include "startup/emergencias.h"
#include "state/estado_inicio.h"
#include "startup/parametros_locales.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"

#include <functional>

namespace tpv {

namespace {

// One step under the error handler; false when the procedure must return.
bool Paso(App &app, const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const FinPrograma &) {
        throw;
    } catch (const std::exception &e) {
        try {
            return ManejaErrorInicio(app, NumeroError(e), TextoError(e)) == AccionError::Reanudar;
        } catch (const FinPrograma &) {
            throw;
        } catch (const std::exception &otro) {
            // a failure inside the handler itself ends the procedure
            EscribeLog(app, QStringLiteral("Fallo al iniciar parametros Locales. ") + TextoErrorRegistro(otro));
            return false;
        }
    }
}

bool FaseParametrosLocales(App &app)
{
    db::Recordset filas;
    if (!Paso(app, [&] { PreparaParametrosLocales(app); }))
        return false;
    if (!Paso(app, [&] { AbreConexionLocal(app); }))
        return false;
    if (!app.state<DataEnvironment>().Connection2().isOpen()) {
        // Resumed after a failed opening: the reading cannot run on the
        // closed file, which ends the procedure as any other failure.
        app.state<EstadoInicio>().TextoPaso = QStringLiteral("Cerrando Conexion");
        ManejaErrorInicio(app, kErrorConexionCerrada, QStringLiteral("La conexión con el fichero de parametros locales está cerrada"));
        return false;
    }
    // The rows are read once the built-in defaults are in the file, so that
    // a key added with its default takes effect at this start already.
    return Paso(app, [&] { CargaParametrosLocalesDefecto(app); })
           && Paso(app, [&] { filas = LeeTablaParametrosLocales(app); })
           && Paso(app, [&] { RecorreParametrosLocales(app, filas); })
           && Paso(app, [&] { AnadeParametrosLocalesFaltantes(app); })
           && Paso(app, [&] { TerminaParametrosLocales(app); });
}

bool FaseBasePrincipal(App &app)
{
    return Paso(app, [&] { AbreBasePrincipal(app); })
           && Paso(app, [&] { EnlazaBaseOffline(app); })
           && Paso(app, [&] { CreaTablasEquiposRed(app); })
           && Paso(app, [&] { NormalizaBaseServidor(app); })
           && Paso(app, [&] { LeeParametrosGlobalesInicio(app); })
           && Paso(app, [&] { AjustaParametrosDerivados(app); });
}

bool FaseDispositivos(App &app)
{
    PreparaPuertosImpresora(app);  // ignores its own failures
    return Paso(app, [&] { CompruebaBaseHotel(app); })
           && Paso(app, [&] { InicializaVisor(app); })
           && Paso(app, [&] { ComprobarContadorDocumento(app); })
           && Paso(app, [&] { MuestraEtiquetaOffline(app); })
           && Paso(app, [&] { CompruebaPuertoScaner(app); })
           && Paso(app, [&] { CompruebaPuertoPulsera(app); })
           && Paso(app, [&] { CargaHorariosTarifa(app); })
           && Paso(app, [&] { UltimosPasosInicio(app); });
}

} // namespace

ResultadoInicio IniciaParametrosLocales(App &app)
{
    auto &ei = app.state<EstadoInicio>();
    ei.TextoPaso.clear();
    ei.TextoContexto.clear();
    ei.AbriendoHotel = false;
    ei.HayDatosEmergencia = false;
    try {
        if (!FaseParametrosLocales(app) || !FaseBasePrincipal(app) || !FaseDispositivos(app))
            return ResultadoInicio::Interrumpido;
        return ResultadoInicio::Completo;
    } catch (const FinPrograma &) {
        return ResultadoInicio::FinPrograma;
    }
}

} // namespace tpv
