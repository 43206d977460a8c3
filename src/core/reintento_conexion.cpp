/*
 * Runs a database step again after the main connection is lost, in loops that differ in how the
 * link is reopened and when they give up. The step is a callback run inside a try: a database
 * error of another kind is rethrown at once, while a lost link is logged, reopened and the step
 * started over from its beginning, so it must bear being repeated.
 */
#include "core/reintento_conexion.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/conexiones.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"

namespace tpv {

// Has no limit of runs: the loop ends when the step succeeds or an exception leaves it, from the
// step or from the reconnection.
void ReintentaSinConexion(App &app, const std::function<void()> &paso, const QString &registro,
                          bool conDescripcion, const QString &aviso)
{
    for (;;) {
        try {
            paso();
            return;
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::ConnectionLost)
                throw;
            EscribeLog(app, conDescripcion ? registro + e.message() : registro);
            if (!aviso.isEmpty())
                AvisoTemporal(app, aviso);
            const int ms = app.state<EsperaSinConexion>().Milisegundos;
            if (ms > 0)
                Espera(ms);
            // Returns only with the link back (or ends the program).
            ReconectaBaseDatos(app);
        }
    }
}

void ReintentaEnlace(App &app, const std::function<void()> &paso, const QString &registro, int intentos)
{
    for (int intento = 1;; ++intento) {
        try {
            paso();
            return;
        } catch (const db::DbError &e) {
            // Tested before logging, so the failure handed to the caller writes no line here: with
            // intentos 4, three are logged and reconnected, the fourth is rethrown.
            if (e.kind() != db::ErrorKind::ConnectionLost || intento >= intentos
                || app.state<EstadoReconexion>().Abandonada)
                throw;
            EscribeLog(app, registro + TextoErrorRegistro(e));
            ReconectaBaseDatos(app);
        }
    }
}

void ReintentaEnlaceSinVenta(App &app, const std::function<void()> &paso, const QString &registro,
                             const QString &motivo, int intentos)
{
    for (;;) {
        for (int intento = 1;; ++intento) {
            try {
                paso();
                return;
            } catch (const db::DbError &e) {
                if (e.kind() != db::ErrorKind::ConnectionLost)
                    throw;
                EscribeLog(app, registro + TextoErrorRegistro(e));
                // The last failure of a round is logged too, but goes to the question below
                // without a wait or a reopening.
                if (intento >= intentos)
                    break;
                const int ms = app.state<EstadoReconexion>().EsperaIntentoMs;
                if (ms > 0)
                    Espera(ms);
                CierraConexionPrincipal(app);
                ReabreConexionRecordada(app);
            }
        }
        switch (OfreceSalidaSinServidor(app, motivo)) {
        case SalidaSinServidor::Reintenta:
            CierraConexionPrincipal(app);
            ReabreConexionRecordada(app);
            // Leaves only the switch; the outer loop then starts a new round, counting from 1.
            break;
        case SalidaSinServidor::Offline:
            // Outside the try, so a failure here goes straight to the caller.
            paso();
            return;
        case SalidaSinServidor::Termina:
            throw FinPrograma();
        }
    }
}

void ReintentaPulsacion(App &app, const std::function<void()> &paso)
{
    ReintentaSinConexion(app, paso, QStringLiteral("No hay conexion con base de datos Carga mesa"), false,
                         QStringLiteral("base de datos sin conexion") + QChar(13) + QStringLiteral("Por favor espere ...."));
}

} // namespace tpv
