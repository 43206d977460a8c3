// The start-up's daily steps: the day logs of earlier days archived, the
// public-address report of a new day and the housekeeping of old logs.
#include "startup/tareas_arranque_pendientes.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "payment/marco_cajon.h"
#include "core/sistema.h"
#include "services/ip_publica.h"
#include "startup/secuencia_arranque.h"
#include "startup/servicios_arranque.h"
#include "state/ajustes_conexion.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tpv {

namespace {

// A day log of another day: "log_ddMMyy.dat", whatever the letter case.
bool esLogDeOtroDia(const QString &nombre, const QString &hoy)
{
    if (nombre.size() != 14 || !nombre.startsWith(QLatin1String("LOG"), Qt::CaseInsensitive)
        || !nombre.contains(u'_') || nombre.section(u'.', 1).compare(QLatin1String("DAT"), Qt::CaseInsensitive) != 0)
        return false;
    return nombre.mid(nombre.indexOf(u'_') + 1, 6) != hoy;
}

void ArchivaLog(const QFileInfo &fichero, const QString &archivo, const QString &hoy)
{
    if (!fichero.isFile() || !esLogDeOtroDia(fichero.fileName(), hoy))
        return;
    const QString destino = archivo + u'/' + fichero.fileName();
    const QString copia = destino + QStringLiteral(".tmp");
    QFile::remove(copia);
    // Deleted only once its copy stands in the archive.
    if (!QFile::copy(fichero.absoluteFilePath(), copia))
        return;
    QFile::remove(destino);
    if (QFile::rename(copia, destino))
        QFile::remove(fichero.absoluteFilePath());
    else
        QFile::remove(copia);
}

void BorraLogAntiguo(App &app, const QFileInfo &fichero, const QDate &hoy)
{
    MuestraEstadoArranque(app, fichero.fileName());
    const QString nombre = fichero.fileName();
    const QString fin = nombre.right(3).toUpper();
    if (!fichero.isFile() || !nombre.toLower().contains(QLatin1String("log_"))
        || (fin != u"TXT" && fin != u"DAT" && fin != u"LOG"))
        return;
    // Its age by the day it was last written: a log is written on its own
    // day only, and the file systems here keep no settable creation date.
    if (fichero.lastModified().date().daysTo(hoy) < 3)
        return;
    // A read-only log is not forced: the system here would delete it all
    // the same, so it is refused before the attempt.
    QFile f(fichero.absoluteFilePath());
    QString error;
    if (!(fichero.permissions() & QFileDevice::WriteOwner))
        error = QStringLiteral("El fichero es de solo lectura");
    else if (!f.remove())
        error = f.errorString();
    if (!error.isEmpty()) {
        MuestraEstadoArranque(app, error);
        EscribeLog(app, QStringLiteral("Fallo al borrar el documento ") + nombre);
        EscribeLog(app, error);
    }
}

// Removes a folder with everything in it, read-only subfolders included:
// each is made writable first, or its files could not go.
bool BorraCarpetaEntera(const QString &ruta)
{
    QDir carpeta(ruta);
    if (!carpeta.exists())
        return true;
    const QFileInfo info(ruta);
    if (!info.isSymLink())
        QFile::setPermissions(ruta, info.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner
                                        | QFileDevice::ExeOwner);
    for (const QFileInfo &sub : carpeta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (!sub.isSymLink())
            BorraCarpetaEntera(sub.absoluteFilePath());
    return carpeta.removeRecursively();
}

} // namespace

void EscribeAyudaPdf(App &app)
{
    const QString nombre = QStringLiteral("Factura_pdf_email.txt");
    if (QFileInfo(RutaEnCarpetaPrograma(app, nombre)).isFile())
        return;
    const QString carpeta = RutaEnCarpetaPrograma(app, QStringLiteral("pdfemail"));
    CreaRutaCarpetas(app, carpeta);
    CreaRutaCarpetas(app, RutaEnCarpetaPrograma(app, QStringLiteral("pdf")));
    const QStringList lineas{
        QStringLiteral("Para poder imprimir en pdf, tenemos que instalar el software"),
        QStringLiteral("pdf24, lo puede bajar de nuestro ftp o de la paguina web "),
        QStringLiteral("https://www.pdf24.org"),
        QStringLiteral("Para que la impresora imprima correctamente y sin solicitar datos "),
        QStringLiteral("al cliente, tendremo que cambiar varios parametros"),
        QStringLiteral("herramientas preferencias. En Guardado automatico marcaremos la ruta"),
        // The folder of this installation.
        QDir::toNativeSeparators(carpeta) + QStringLiteral(" , todo lo que envie a esta carpeta sera enviado por email "),
        QStringLiteral("si tenemos activo la impresoraEmail , el FACTURASNUMERO_pdf y la actualizacion email"),
        QStringLiteral("este pdf se enviara por email a la direccion enviada"),
    };
    const auto escribe = [&](const QString &ruta) {
        for (const QString &l : lineas)
            if (!EscribeLineaFichero(l, ruta)) {
                EscribeLog(app, QStringLiteral("No se puede escribir ") + ruta);
                return;
            }
    };
    escribe(app.folder().file(nombre));
    const QString copia = RutaEnCarpetaPrograma(app, QStringLiteral("pdfemail/") + nombre);
    if (!QFileInfo(copia).isFile())
        escribe(copia);
}

void ArchivaLogsAnteriores(App &app)
{
    try {
        const QString hoy = app.clock().today().toString(QStringLiteral("ddMMyy"));
        if (LeeAjuste(app, "ValoresDefecto", QStringLiteral("LOG"), QStringLiteral("010101")) != hoy) {
            const QString programa = DameRutaPrograma(app);
            const QString archivo = programa + QStringLiteral("/logs");
            if (!QDir().mkpath(archivo))
                return;
            for (const QFileInfo &f : QDir(programa).entryInfoList(QDir::Files)) {
                QCoreApplication::processEvents();
                ArchivaLog(f, archivo, hoy);
            }
        }
        GuardaAjuste(app, "ValoresDefecto", QStringLiteral("LOG"), hoy);
    } catch (const std::exception &) {
        // The next start tries again.
    }
}

void LimpiaCarpetasLog(App &app)
{
    const QString programa = DameRutaPrograma(app);
    const QDate hoy = app.clock().today();
    for (const QString &carpeta : {programa, programa + QStringLiteral("/logs")}) {
        if (!QFileInfo(carpeta).isDir())
            continue;
        for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files)) {
            BorraLogAntiguo(app, f, hoy);
            QCoreApplication::processEvents();
        }
    }
    const QString cajon = programa + QStringLiteral("/SEG_CAJON");
    if (!BorraCarpetaEntera(cajon))
        EscribeLog(app, QStringLiteral("Fallo al borrar la carpeta ") + cajon);
    MuestraEstadoArranque(app, QString());
}

void TareasDiarias(App &app)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QDate ultimo = QDate::fromString(LeeAjuste(app, "ValoresDefecto", QStringLiteral("UltimoAcceso"), QStringLiteral("01/01/2001")), formato);
    if (!ultimo.isValid())
        ultimo = QDate(2001, 1, 1);
    const QDate hoy = app.clock().today();
    if (hoy > ultimo) {
        EscribeLog(app, QStringLiteral("Saca ip"));
        IntentaPaso(app, QStringLiteral("Saca ip "), [&] {
            if (!kAjusteServicioIpPublica.lee(app).isEmpty()) {
                auto &secuencia = app.state<EstadoSecuenciaArranque>();
                const ResultadoIpPublica r =
                    EnviaIpPublica(app, secuencia.IpPublica, app.state<AjustesConexion>().NombreBase, false);
                if (r.Hecho && !r.Ip.isEmpty())
                    secuencia.IpPublica = r.Ip;
            }
        });
        EscribeLog(app, QStringLiteral("fin saca ip"));
    }
    if (hoy > ultimo.addDays(3)) {
        IntentaPaso(app, QStringLiteral("LimpiaCarpetasLog "), [&] { LimpiaCarpetasLog(app); });
        GuardaAjuste(app, "ValoresDefecto", QStringLiteral("UltimoAcceso"), hoy.toString(formato));
    }
}

} // namespace tpv
