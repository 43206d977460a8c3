#include "documents/acciones_sistema.h"

#include "access/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "startup/impresoras_remotas.h"
#include "state/estado_venta.h"
#include "state/interruptores_inicio.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace tpv {

namespace {

// An installed program of the program folder: a file that may be run.
QString programaInstalado(App &app, const QString &ruta)
{
    const QString fichero = app.folder().file(ruta);
    const QFileInfo info(fichero);
    return info.isFile() && info.isExecutable() ? fichero : QString();
}

} // namespace

void ReiniciaImpresoraOpos(App &app)
{
    IntentaPaso(app, QStringLiteral("Reinicio qr "), [&] {
        const QString programa = programaInstalado(app, QStringLiteral("qr/qr"));
        if (programa.isEmpty() || EstaProcesoEnMarcha(app, QStringLiteral("qr")))
            return;
        const QString marca = app.folder().file(QStringLiteral("qr/muere.qr"));
        if (QFileInfo::exists(marca))
            QFile::remove(marca);
        IniciaProceso(app, programa, {}, QFileInfo(programa).absolutePath());
    });
    IntentaPaso(app, QStringLiteral("Recarga impresoras "), [&] { CargaImpresorasRemotas(app); });
}

void ReiniciaConectorDadiva(App &app, int esperaMs)
{
    if (app.state<InterruptoresInicio>().ConRepartoOnline)
        TerminaProceso(app, QStringLiteral("Conectordadiva"));
    Espera(esperaMs);
    const QString programa = programaInstalado(app, QStringLiteral("ConectorDadiva/Conectordadiva"));
    if (!programa.isEmpty())
        IniciaProceso(app, programa, {}, QFileInfo(programa).absolutePath());
    Espera(esperaMs);
    AvisoTemporal(app, QStringLiteral("Proceso realizado"));
}

bool MinimizaPrograma(App &app, QWidget *pantalla)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(app, operador, QStringLiteral("C_MINIMIZA"))
        && !PideClaveOperacion(app, operador, QStringLiteral("C_MINIMIZA"), QStringLiteral("Permisos para minimizar el programa")))
        return false;
    if (pantalla)
        pantalla->window()->showMinimized();
    return true;
}

} // namespace tpv
