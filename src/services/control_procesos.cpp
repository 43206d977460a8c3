#include "services/control_procesos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "ui/mensajes_pantalla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace tpv {

namespace {

QString nombreCompanero(const QString &nombre)
{
    QString n = QFileInfo(nombre.trimmed()).fileName().toLower();
    if (n.endsWith(QStringLiteral(".exe")))
        n.chop(4);
    return n;
}

bool esServidorGuardado(App &app, const QString &texto)
{
    return nombreCompanero(texto) == u"dozudarizir"
           && QFileInfo::exists(DameRutaPrograma(app) + QStringLiteral("/autoarranqueserver.bat"));
}

void olvida(App &app, qint64 pid)
{
    auto &v = app.state<CompanerosVigilados>();
    v.lista.removeIf([pid](const CompanerosVigilados::Companero &c) { return c.pid == pid; });
}

void terminaCompaneros(App &app, const QString &texto, const QString &prefijoLog, bool nombreDado,
             const std::function<bool(const QString &, const QString &)> &coincide)
{
    if (esServidorGuardado(app, texto))
        return;
    const QString buscado = texto.trimmed().toLower();
    if (buscado.isEmpty())
        return;
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(app)) {
        if (!coincide(p.nombre.toLower(), buscado) && !coincide(nombreCompanero(p.nombre), buscado))
            continue;
        EscribeLog(app, prefijoLog + (nombreDado ? texto : p.nombre));
        olvida(app, p.pid);
        DetieneProceso(app, p.pid);
    }
}

void avisaUnaVez(App &app, const QString &ruta, const QString &texto, const AvisoFalloCompanero &aviso)
{
    auto &v = app.state<CompanerosVigilados>();
    const QString clave = nombreCompanero(ruta);
    if (v.avisados.contains(clave))
        return;
    v.avisados.insert(clave);
    EscribeLog(app, aviso.registro.isEmpty() ? texto : aviso.registro);
    if (aviso.callado)
        return;
    if (aviso.titulo.isEmpty())
        Aviso(app, texto);
    else
        CajaSistema(app, QMessageBox::Critical, aviso.titulo, aviso.texto);
}

} // namespace

qint64 ArrancaCompanero(App &app, const QString &ruta, const QStringList &argumentos, const QString &carpeta,
                        bool vigilar, const AvisoFalloCompanero &avisoFallo)
{
    const QFileInfo fi(ruta);
    if (!fi.isFile() || !fi.isExecutable()) {
        avisaUnaVez(app, ruta,
                    QStringLiteral("No se puede arrancar ") + fi.fileName() + QStringLiteral(": no existe ")
                        + QDir::toNativeSeparators(ruta),
                    avisoFallo);
        return 0;
    }
    const QString dir = carpeta.isEmpty() ? fi.absolutePath() : carpeta;
    const qint64 pid = IniciaProceso(app, fi.absoluteFilePath(), argumentos, dir);
    if (pid == 0) {
        avisaUnaVez(app, ruta, QStringLiteral("No se puede arrancar ") + fi.fileName(), avisoFallo);
        return 0;
    }
    if (vigilar) {
        auto &v = app.state<CompanerosVigilados>();
        v.lista.removeIf([&](const CompanerosVigilados::Companero &c) {
            return QFileInfo(c.ruta).absoluteFilePath() == fi.absoluteFilePath();
        });
        v.lista.append({fi.absoluteFilePath(), argumentos, dir, pid, avisoFallo});
        // Started again: a later failure is told again.
        v.avisados.remove(nombreCompanero(ruta));
    }
    return pid;
}

int VigilaCompaneros(App &app)
{
    QSet<qint64> vivos;
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(app))
        vivos.insert(p.pid);
    int arrancados = 0;
    const QList<CompanerosVigilados::Companero> lista = app.state<CompanerosVigilados>().lista;
    for (const CompanerosVigilados::Companero &c : lista) {
        if (vivos.contains(c.pid))
            continue;
        EscribeLog(app, QStringLiteral("Se vuelve a arrancar ") + QFileInfo(c.ruta).fileName());
        olvida(app, c.pid);
        if (ArrancaCompanero(app, c.ruta, c.argumentos, c.carpeta, true, c.avisoFallo) != 0)
            ++arrancados;
    }
    return arrancados;
}

void TerminaProcesoExacto(App &app, const QString &nombre)
{
    terminaCompaneros(app, nombre, QStringLiteral("Terminado el proceso "), true,
            [](const QString &p, const QString &b) { return p == b || p == nombreCompanero(b); });
}

void TerminaProcesoQueEmpieza(App &app, const QString &prefijo)
{
    terminaCompaneros(app, prefijo, QStringLiteral("Terminando el proceso 2 "), false,
            [](const QString &p, const QString &b) { return p.startsWith(b); });
}

void TerminaProcesoQueContiene(App &app, const QString &texto)
{
    terminaCompaneros(app, texto, QStringLiteral("Terminando el proceso 3 "), false,
            [](const QString &p, const QString &b) { return p.contains(b); });
}

void RegistraProcesosEnEjecucion(App &app)
{
    const auto programas = ProgramasEnEjecucion(app);
    if (!programas) {
        EscribeLog(app, QStringLiteral("*** ERROR ***"));
        return;
    }
    EscribeLog(app, QStringLiteral("*** procesos en ejecucion"));
    for (const QString &p : *programas)
        EscribeLog(app, p.toLower());
    EscribeLog(app, QStringLiteral("*** **********************"));
}

} // namespace tpv
