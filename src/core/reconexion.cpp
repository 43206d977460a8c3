#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/reconexion.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/carga_grupos_usuarios.h"
#include "core/lineas_mesa.h"
#include "core/registro_diario.h"
#include "core/sondas_base.h"
#include "core/servicios.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_conexion.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <cstdlib>

namespace tpv {

namespace {

void espera(App &app)
{
    const int ms = app.state<EstadoReconexion>().EsperaIntentoMs;
    if (ms > 0)
        Espera(ms);
}

// The users and groups read again on the new connection. A link that drops
// again right away fails the attempt: nothing of it reaches the caller.
bool recargaUsuarios(App &app)
{
    try {
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Usuarios.Descripcion AS Usuario, Grupos.Descripcion AS Grupo FROM Grupos, Usuarios "
                    "WHERE Grupos.Descripcion = Usuarios.Grupo"));
        CargaGruposUsuarios(app, rs);
        app.state<EstadoGruposUsuarios>().RsUsuariosGrupos = std::move(rs);
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Reconexion: no se leen los usuarios ") + TextoErrorRegistro(e));
        return false;
    }
}

// The main connection opened again (on the desktop file at `ruta` when
// given) and tried.
void reabre(App &app, const QString &ruta = QString())
{
    auto &estado = app.state<EstadoReconexion>();
    if (ruta.isEmpty()) {
        CierraConexionPrincipal(app);
        ReabreConexionRecordada(app);
    } else {
        ReabreConexionPrincipal(app, CadenaConexionBaseDatos(app, ruta));
    }
    estado.ConexionActiva = PruebaConexionPrincipal(app) && recargaUsuarios(app);
    if (estado.ConexionActiva && !app.state<AjustesConexion>().EsSqlServer)
        BorraLineasAlmohadillaMesas(app);
}

// A desktop file of the program folder: opened again only when it is sound.
void intentoLocal(App &app)
{
    const QString ruta = FicheroBaseDatosEn(app, QStringLiteral("LOCAL"));
    if (!ruta.isEmpty() && CompruebaBaseDatosMdb(app, ruta)) {
        CierraConexionPrincipal(app);
        AvisoTemporal(app, QStringLiteral("Reconexion con la base"), false);
        reabre(app, ruta);
        return;
    }
    app.state<EstadoFrmMensaje>().EsImportante = true;
    AvisoTemporal(app, QStringLiteral("la base de datos local esta defectuosa") + QChar(13)
                           + QStringLiteral("Pruebe a reiniciar el equipo y entrar en Emergencias"),
                  false);
}

// A desktop file in a network folder; when the folder is gone, the copy in
// the secondary folder, which then stays the data folder for the run.
void intentoRed(App &app)
{
    auto &ajustes = app.state<AjustesConexion>();
    if (const QString ruta = FicheroBaseDatosEn(app, ajustes.RutaServidorDatos); !ruta.isEmpty()) {
        reabre(app, ruta);
        return;
    }
    const QString secundaria = ajustes.RutaSecundaria + ajustes.NombreBase;
    AvisoTemporal(app, QStringLiteral("Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria ")
                           + QChar(13) + secundaria,
                  false);
    CierraConexionPrincipal(app);
    const QString copia = FicheroBaseDatosEn(app, ajustes.RutaSecundaria);
    if (copia.isEmpty()) {
        AvisoTemporal(app, QStringLiteral("no se encuentra la ruta secundaria ") + QChar(13) + secundaria, true);
        return;
    }
    if (!CompruebaBaseDatosMdb(app, copia))
        return;
    ajustes.RutaServidorDatos = ajustes.RutaSecundaria;
    AvisoTemporal(app, QStringLiteral("Conectando con la ruta secundaria"), false);
    reabre(app, copia);
}

// One attempt to get the main connection back.
void intento(App &app)
{
    auto &estado = app.state<EstadoReconexion>();
    const auto &ajustes = app.state<AjustesConexion>();
    if (ajustes.EsSqlServer) {
        if (!ExisteCarpetaDatos(ajustes.RutaServidorDatos)) {
            estado.ConexionActiva = false;
            return;
        }
        reabre(app);
        return;
    }
    // Settings that name no desktop file: the connection the start opened.
    if (ajustes.NombreBase.trimmed().isEmpty()) {
        reabre(app);
        return;
    }
    if (ajustes.RutaServidorDatos.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) == 0)
        intentoLocal(app);
    else
        intentoRed(app);
}

// The move onto the offline database; a failure of it is logged and
// answers no.
bool pasaAOffline(App &app)
{
    const auto r = IntentaPaso(app, QStringLiteral("Paso a OFFLINE "),
                               [&] { return app.state<EstadoReconexion>().PasaAOffline(app); });
    return r.valorO(false);
}

void termina(App &app, const QString &registro)
{
    EscribeLog(app, registro);
    if (const auto &fin = app.state<EstadoReconexion>().TerminaPrograma)
        fin(app);
    else
        std::_Exit(EXIT_FAILURE);
}

const QString kPreguntaOffline = QStringLiteral("¿Quiere seguir vendiendo con la base de datos de OFFLINE?");

// The server named by its host and port; a desktop database by its folder.
QString servidorPerdido(App &app)
{
    const auto &ajustes = app.state<AjustesConexion>();
    const db::ConnectionString cadena =
        db::ConnectionString::parse(app.state<EstadoConexiones>().CadenaConexionPrincipal);
    if (!cadena.isValid() || cadena.engine() != db::Engine::PostgreSQL)
        return ajustes.RutaServidorDatos;
    const QMap<QString, QString> p = cadena.libpqParams();
    return p.value(QStringLiteral("host"), QStringLiteral("localhost")) + u':'
           + p.value(QStringLiteral("port"), QStringLiteral("5432"));
}

} // namespace

bool PruebaConexionPrincipal(App &app)
{
    try {
        BasePrincipal(app).execute(TPV_SQL("select * from equiposred"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void ReconectaBaseDatos(App &app)
{
    auto &estado = app.state<EstadoReconexion>();
    EscribeLog(app, QStringLiteral("perdida la base de datos"));
    estado.ConexionActiva = false;
    AvisoTemporal(app,
                  QStringLiteral("Se ha perdidos la conexion con el servidor ") + QChar(13) + servidorPerdido(app),
                  true);
    espera(app);
    AvisoTemporal(app, QStringLiteral("Reconexion con la base"), false);

    int intentos = 0;
    bool abandona = false;
    for (;;) {
        espera(app);
        intento(app);
        if (intentos > 5) {
            if (estado.ConexionActiva) {
                EscribeLog(app, QStringLiteral("se reconecto y continuamos"));
            } else if (estado.PasaAOffline
                       && Pregunta(app, QStringLiteral("No se encuentra la base de datos") + QChar(13)
                                            + kPreguntaOffline,
                                   true)
                       && pasaAOffline(app)) {
                EscribeLog(app, QStringLiteral("Conectamos Bd OFFLINE"));
                estado.ConexionActiva = true;
            } else {
                auto &dialogos = app.state<EstadoDialogos>();
                dialogos.TipoMensaje = 2;
                dialogos.TextoMensaje = QStringLiteral("No se encuentra la base de datos") + QChar(13)
                                        + QStringLiteral("¿desea intentar buscarla otra vez?") + QChar(13)
                                        + QStringLiteral("Si selecciona no , el programa se apagara");
                abandona = true;
                if (MuestraMensaje(app)) {
                    abandona = false;
                    AvisoTemporal(app, QStringLiteral("Reconexion con la base"), false);
                    intentos = 1;
                }
            }
        }
        ++intentos;
        if (estado.ConexionActiva || abandona)
            break;
    }

    estado.Abandonada = abandona;
    if (abandona) {
        termina(app, QStringLiteral("Reiniciamos porque no encontramos la base"));
        return;
    }

    // What the screen shows of the new connection; a failure there is
    // logged, the link itself is back.
    IntentaPaso(app, QStringLiteral("TrasReconectar "),
                [&] { Servicio<AccionesPantallaVentas>(app).MuestraEstadoLinea(app); });
}

SalidaSinServidor OfreceSalidaSinServidor(App &app, const QString &motivo)
{
    auto &estado = app.state<EstadoReconexion>();
    EscribeLog(app, QStringLiteral("No se puede seguir: ") + motivo);
    if (Pregunta(app, motivo + QChar(13) + QStringLiteral("¿Quiere intentarlo de nuevo?")))
        return SalidaSinServidor::Reintenta;
    if (estado.PasaAOffline && !app.state<AjustesConexion>().ModoOffline && Pregunta(app, kPreguntaOffline, true)
        && pasaAOffline(app)) {
        EscribeLog(app, QStringLiteral("Conectamos Bd OFFLINE"));
        estado.ConexionActiva = true;
        return SalidaSinServidor::Offline;
    }
    termina(app, QStringLiteral("Se cierra el programa: ") + motivo);
    return SalidaSinServidor::Termina;
}

} // namespace tpv
