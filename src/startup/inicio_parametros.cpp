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
#include "core/reintento_conexion.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"

#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/rutas_ficheros.h"
#include "core/sondas_base.h"
#include "platform/db_error.h"
#include "state/ajustes_conexion.h"
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>

namespace tpv {

const QString kTextoCargaSinServidor =
    QStringLiteral("No se puede llegar al servidor de datos: la red no responde bien y la carga no ha terminado.");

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

// The local settings file that is there and does not open is told once as
// what it is, and the start stops before anything is written to it; a
// missing one goes to the handler as ever.
void AbreLocalODetiene(App &app)
{
    try {
        AbreConexionLocal(app);
    } catch (const db::DbError &e) {
        const QString ruta = RutaParametrosLocales(app);
        if (!QFileInfo(ruta).isFile())
            throw;
        FalloFicheroBase fallo = DiagnosticaFicheroBase(ruta, !app.state<AjustesConexion>().ClaveBasesDatos.isEmpty());
        if (e.kind() == db::ErrorKind::Conflict)
            fallo = FalloFicheroBase::Bloqueado;
        EscribeLog(app, QStringLiteral("No abre el fichero de parametros locales: ") + TextoErrorRegistro(e));
        Aviso(app, TextoFalloFicheroBase(fallo, ruta));
        throw FinPrograma();
    }
}

bool FaseParametrosLocales(App &app)
{
    db::Recordset filas;
    if (!Paso(app, [&] { PreparaParametrosLocales(app); }))
        return false;
    if (!Paso(app, [&] { AbreLocalODetiene(app); }))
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

// A step on the main database once it is open: a link cut under it opens
// the connection again and runs the step again; a server that stays out of
// reach is told once, with the ways out.
bool PasoEnLinea(App &app, const char *nombre, const std::function<void()> &paso)
{
    // A step's own trap passes a lost link up to here (EnlaceCaidoEnPaso).
    auto &reconexion = app.state<EstadoReconexion>();
    const bool antes = reconexion.CargaVigilada;
    reconexion.CargaVigilada = true;
    const auto restaura = qScopeGuard([&] { app.state<EstadoReconexion>().CargaVigilada = antes; });
    return Paso(app, [&] {
        ReintentaEnlaceSinVenta(app, paso,
                                QStringLiteral("Inicio sin conexion ") + QLatin1String(nombre) + u' ',
                                kTextoCargaSinServidor);
    });
}

// The main database's part once it is open.
bool FaseBaseAbierta(App &app)
{
    return PasoEnLinea(app, "EnlazaBaseOffline", [&] { EnlazaBaseOffline(app); })
           && PasoEnLinea(app, "CreaTablasEquiposRed", [&] { CreaTablasEquiposRed(app); })
           && PasoEnLinea(app, "NormalizaBaseServidor", [&] { NormalizaBaseServidor(app); })
           && PasoEnLinea(app, "LeeParametrosGlobales", [&] { LeeParametrosGlobalesInicio(app); })
           && PasoEnLinea(app, "AjustaParametrosDerivados", [&] { AjustaParametrosDerivados(app); });
}

bool FaseDispositivos(App &app)
{
    PreparaPuertosImpresora(app);  // ignores its own failures
    // The hotel check touches only the hotel's file: a file there that does
    // not read is the hotel's failure, never a lost link to the main database.
    return Paso(app, [&] { CompruebaBaseHotel(app); })
           && Paso(app, [&] { InicializaVisor(app); })
           && PasoEnLinea(app, "ComprobarContadorDocumento", [&] { ComprobarContadorDocumento(app); })
           && Paso(app, [&] { MuestraEtiquetaOffline(app); })
           && Paso(app, [&] { CompruebaPuertoScaner(app); })
           && Paso(app, [&] { CompruebaPuertoPulsera(app); })
           && PasoEnLinea(app, "CargaHorariosTarifa", [&] { CargaHorariosTarifa(app); })
           && PasoEnLinea(app, "UltimosPasosInicio", [&] { UltimosPasosInicio(app); });
}

} // namespace

bool IniciaTrasAbrirBase(App &app)
{
    return FaseBaseAbierta(app) && FaseDispositivos(app);
}

ResultadoInicio IniciaParametrosLocales(App &app)
{
    auto &ei = app.state<EstadoInicio>();
    ei.TextoPaso.clear();
    ei.TextoContexto.clear();
    ei.AbriendoHotel = false;
    ei.HayDatosEmergencia = false;
    try {
        if (!FaseParametrosLocales(app) || !Paso(app, [&] { AbreBasePrincipal(app); }) || !IniciaTrasAbrirBase(app))
            return ResultadoInicio::Interrumpido;
        return ResultadoInicio::Completo;
    } catch (const FinPrograma &) {
        return ResultadoInicio::FinPrograma;
    }
}

} // namespace tpv
