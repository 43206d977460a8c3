/*
 * Starts the companion programs that live in folders under the program folder, and keeps the print
 * server alive. VigilaServidor looks for the server in the process list and, when it is gone,
 * calls ArrancaProgramaServidor with no prefix and with restart on. ArrancaProgramaServidor finds
 * the program, deals with a running copy, picks the arguments by program name and launches it.
 * ConstruyeRuta is a separate path helper.
 */
#include "services/programa_servidor.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/sistema.h"
#include "services/control_procesos.h"
#include "state/ajustes_conexion.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace tpv {

bool ExisteConectorRecever(App &app)
{
    return QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("conectorRecever"))).isDir();
}

void VigilaServidor(App &app)
{
    if (QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("autoarranqueserver.bat"))).isFile())
        return;
    // The returns inside the lambda leave the step, not the function; an exception becomes a
    // failed `r`, logged below.
    const auto r = AtrapaPaso([&] {
        // A process table that cannot be read says nothing about the
        // server: it is not started (nor a running copy stopped) blind.
        const std::optional<bool> enMarcha = BuscaEnEjecucion(app, QStringLiteral("dozudarizir.exe"));
        // Thrown so that an unreadable list ends in the same log line as other failures, before
        // anything is started.
        if (!enMarcha)
            throw std::runtime_error("no se puede leer la lista de procesos");
        if (*enMarcha)
            return;
        // The hourglass while the server starts again, the arrow after.
        PunteroEsperaMientras espera;
        EscribeLog(app, QStringLiteral("Server apagado, se intenta volver a arrancar"));
        ArrancaProgramaServidor(app, QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), true);
    });
    if (!r)
        EscribeLog(app, QStringLiteral("Server apagado con errores. ") + r.registro());
}

QString ConstruyeRuta(const QString &carpeta, const QString &subruta, bool crea)
{
    // Separators are stripped on both sides of the joint: "C:/tpv//" and "\img/a.png" give
    // "C:/tpv/img/a.png". A folder of just "/" becomes empty here and gets its slash back in the
    // join.
    QString sub = subruta;
    while (sub.startsWith(u'/') || sub.startsWith(u'\\'))
        sub.remove(0, 1);
    QString base = carpeta;
    while (base.endsWith(u'/') || base.endsWith(u'\\'))
        base.chop(1);
    const QString ruta = base + u'/' + sub;
    if (crea) {
        // This is the folder holding the last component. For "img/a.png" it is "img" under the
        // base; for "x/y/a.png" mkdir makes "y" only if "x" already exists, and the path is
        // returned either way.
        const QString dir = QFileInfo(ruta).absolutePath();
        if (!QFileInfo(dir).isDir())
            QDir().mkdir(dir);
    }
    return ruta;
}

bool ArrancaProgramaServidor(App &app, const QString &carpeta, const QString &programa, const QString &prefijo,
                             bool reinicia)
{
    // With a prefix, `carpeta` and `reinicia` play no part: the old processes are stopped first,
    // even if the program file then turns out to be missing.
    if (!prefijo.isEmpty()) {
        TerminaProcesoQueEmpieza(app, prefijo);
        const QString ruta = RutaEnCarpetaPrograma(app, programa);
        const bool arrancado = QFileInfo(ruta).isFile() && IniciaProceso(app, ruta, {}, app.folder().path()) != 0;
        if (!arrancado)
            Aviso(app, QStringLiteral("No se puede arrancar ") + ruta);
        return arrancado;
    }
    const QString dir = RutaEnCarpetaPrograma(app, carpeta);
    const QString ruta = RutaEnCarpetaPrograma(app, carpeta + u'/' + programa);
    if (!QFileInfo(ruta).isFile()) {
        EscribeLog(app, QStringLiteral("No existe ") + ruta);
        return false;
    }
    // A copy running on this machine, whoever started it, is left alone
    // unless the program is restarted.
    if (EstaEnEjecucion(app, programa)) {
        // False here means "already running", so callers cannot read it as a failed start.
        if (!reinicia)
            return false;
        TerminaProceso(app, programa);
    }
    const auto &conexion = app.state<AjustesConexion>();
    // Reduced to the bare name in capitals, so the comparisons below hold for any letter case and
    // for a program given with a subfolder.
    const QString nombre = QFileInfo(programa).fileName().toUpper();
    QStringList argumentos;
    if (nombre == u"NGINX_CARTA.EXE" || nombre == u"NGINX.EXE") {
        // nginx takes its configuration and logs relative to the -p folder. Programs matching
        // neither branch start without arguments.
        argumentos = {QStringLiteral("-p"), dir};
    } else if (nombre == u"PALVOCARTASERVER.EXE" || nombre == u"DOZUDARIZIR.EXE" || nombre == u"CONECTORRECEVER.EXE") {
        if (nombre == u"CONECTORRECEVER.EXE")
            EscribeLog(app, QStringLiteral("Arrancando recever"));
        argumentos = {conexion.ServidorSql, conexion.NombreBase};
    }
    return IniciaProceso(app, ruta, argumentos, dir) != 0;
}

} // namespace tpv
