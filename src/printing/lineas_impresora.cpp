#include "printing/lineas_impresora.h"

#include "core/app.h"
#include "core/fechas.h"
#include "printing/comandos_impresora.h"
#include "printing/fichero_opos.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

namespace tpv {

QString PausaImpresionX() { return QString(QChar(0xFFFF)); }
QString ReabrePuertoX() { return QString(QChar(0xFFFE)); }
QString CortePapelX() { return QString(QChar(0xFDD0)); }

bool EsPuertoTicket(const QString &puerto)
{
    return RutaDeImpresora(puerto) == RutaImpresion::Puerto;
}

void EscribeLineasSpool(App &app, const QStringList &lineas, bool logo)
{
    if (logo)
        ImprimeLogoSpool(app, QStringLiteral("T"));
    for (const QString &linea : lineas) {
        if (linea == PausaImpresionX()) {
            if (app.state<EstadoSpool>().HandleImpresora.writesAsItGoes())
                Espera(app.state<AjustesImpresion>().PausaImpresion);
            continue;
        }
        if (linea == CortePapelX()) {
            CortaPapelSpool(app);
            continue;
        }
        EscribeLineaSpool(app, linea);
    }
    CortaPapelSpool(app);
}

bool ImprimeLineasSpool(App &app, const QStringList &lineas, QString &error, bool logo)
{
    const ResultadoSpool r = ImprimeTrabajoSpool(
        app, app.state<AjustesImpresoras>().PuertoTicket, [&] { EscribeLineasSpool(app, lineas, logo); },
        AvisoImpresora::Ninguno);
    error = r.error;
    return r.ok;
}

bool ImprimeElementosOpos(App &app, const QList<ElementoOpos> &elementos, QString &error)
{
    const QString fichero = DameNombreFicheroOpos(app);
    // An element that cannot be written is lost (the day log tells which
    // file); the job goes on with the next one and is handed over.
    for (const ElementoOpos &e : elementos)
        EscribeLineaOpos(app, fichero, e.Tipo, e.Tamano, e.Alineacion, e.Texto);
    if (!EnviaFicheroOpos(app, fichero, app.state<RutasOpos>().RutaOposTicket)) {
        error = QStringLiteral("no se pudo pasar el fichero ") + fichero + QStringLiteral(" a la impresora");
        return false;
    }
    return true;
}

bool ImprimeLineasPuerto(App &app, const QStringList &lineas, QString &error)
{
    const QString &nombre = app.state<AjustesImpresoras>().PuertoTicket;
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre)) {
        error = puerto.error();
        return false;
    }
    // The first line not written, or the port not opened again, ends the
    // job: it is what is told, and nothing after it counts as printed.
    bool ok = true;
    for (const QString &linea : lineas) {
        if (linea == PausaImpresionX()) {
            Espera(app.state<AjustesImpresion>().PausaImpresion);
            continue;
        }
        if (linea == CortePapelX()) {
            CortaPapelPuerto(app, puerto);
            continue;
        }
        ok = linea == ReabrePuertoX() ? puerto.cierra() && puerto.abre(app, nombre, false) : puerto.escribeLinea(linea);
        if (!ok)
            break;
    }
    error = ok ? QString() : puerto.error();
    if (ok)
        CortaPapelPuerto(app, puerto);
    // Closed whatever happened; a close that fails is a failure too.
    const bool cerrado = puerto.cierra();
    if (ok && !cerrado)
        error = puerto.error();
    return ok && cerrado;
}

} // namespace tpv
