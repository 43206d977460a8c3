/*
 * Exchanges files with the cash machine's control program through two folders, one for commands
 * and one for answers, which may be the same. A command is checked, written whole under a
 * temporary name and renamed into place; its answer counts only once its first line is ended.
 * Handled or withdrawn files are moved to archive folders under the program folder, and a
 * withdrawn command is also noted as a pending operation. The shared state is on disk, so file
 * names, renames and the lock file do the coordinating.
 */
#include "payment/marco_cajon.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/errores.h"
#include "payment/control_cajon.h"
#include "payment/operaciones_pendientes.h"
#include "payment/programa_cajon.h"
#include "platform/wait.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "core/venta_abierta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tpv {

namespace {

// Exactly one character from '3' to '7': "5" locks, while "35", " 5" and an empty type do not.
bool tipoConBloqueo(App &app)
{
    const QString t = app.state<ParametrosCobro>().CajonTipo;
    return t.size() == 1 && t[0] >= u'3' && t[0] <= u'7';
}

// The archive folder is made first because neither a rename nor a copy creates it.
void mueveA(App &app, const QString &nombre, const QString &carpeta, const char *copia)
{
    const QString destino = app.folder().file(QLatin1String(copia));
    QDir().mkpath(destino);
    RenombraFichero(nombre, carpeta, destino);
}

} // namespace

QString CarpetaEnvioCajon(App &app)
{
    return CarpetaCajon(app, app.state<AjustesCajonAutomatico>().CajonRuta);
}

QString CarpetaRespuestaCajon(App &app)
{
    const auto &aj = app.state<AjustesCajonAutomatico>();
    // A setting of blanks alone counts as unset, so answers are then looked for in the folder
    // where commands are written.
    return CarpetaCajon(app, aj.CajonRutaResult.trimmed().isEmpty() ? aj.CajonRuta : aj.CajonRutaResult);
}

// Keeps a key from leading outside the exchange folder, or from holding a null character, which
// would cut the name short for the system. An empty key passes and gives a name of the letter
// alone.
bool EsClaveCajonValida(const QString &clave)
{
    return !clave.contains(u'/') && !clave.contains(u'\\') && clave != u"." && clave != u".."
           && !clave.contains(QChar(0));
}

QString RutaComandoCajon(App &app, const QString &letra, const QString &clave)
{
    const QString carpeta = CarpetaEnvioCajon(app);
    if (carpeta.isEmpty() || !EsClaveCajonValida(clave))
        return QString();
    // Joined without a separator because the folder already ends with '/': letter "V" and key "12"
    // give "V12.txt". Only the key is checked, so the letter must come from the code.
    return carpeta + letra + clave + QStringLiteral(".txt");
}

QString RutaRespuestaCajon(App &app, const QString &letra, const QString &clave, const QString &final)
{
    const QString carpeta = CarpetaRespuestaCajon(app);
    if (carpeta.isEmpty() || !EsClaveCajonValida(clave))
        return QString();
    return carpeta + letra + clave + final;
}

void CreaRutaCarpetas(App &app, const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return;
    if (!QDir().mkpath(ruta))
        EscribeLog(app, QStringLiteral("Número de error: 75Descripción del error: No se puede crear ") + ruta);
}

void AseguraRutaCarpetas(App &app, const QString &ruta)
{
    CreaRutaCarpetas(app, ruta);
}

bool EscribeFicheroCompletoCajon(const QString &ruta, const QByteArray &datos, QString *error)
{
    // Written under a name the peer ignores, then renamed whole: the peer
    // never sees a half-written file, and an existing one is never replaced.
    const QFileInfo destino(ruta);
    // Same folder as the target, so the final rename stays within one file system: "V12.txt" is
    // first written as "~V12.txt.tmp".
    const QString temporal = destino.absoluteDir().filePath(u'~' + destino.fileName() + QStringLiteral(".tmp"));
    // Common way out of every failure: drops the temporary file, passes the reason on if the
    // caller wants it, and returns false.
    auto falla = [&](const QString &texto) {
        QFile::remove(temporal);
        if (error)
            *error = texto;
        return false;
    };
    if (destino.exists())
        return falla(QStringLiteral("Ya existe ") + ruta);
    QFile f(temporal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falla(QStringLiteral("Error de acceso a la ruta o el archivo ") + ruta);
    if (f.write(datos) != datos.size() || !f.flush())
        return falla(QStringLiteral("Error de escritura en ") + ruta);
    // Closed before the rename, since Windows does not rename a file that is still open.
    f.close();
    // QFile::rename refuses an existing target, so a file that appeared after the check above is
    // still not replaced; the message then tells that case from a plain write error.
    if (!QFile::rename(temporal, ruta))
        return falla(QFileInfo::exists(ruta) ? QStringLiteral("Ya existe ") + ruta
                                             : QStringLiteral("Error de escritura en ") + ruta);
    return true;
}

void EscribeComandoCajon(App &app, const QString &letra, const QString &clave, const QStringList &lineas,
                         bool aseguraCarpeta)
{
    const QString ruta = RutaComandoCajon(app, letra, clave);
    // An unset folder and an invalid key both give an empty path and end here, before any folder
    // is created.
    if (ruta.isEmpty())
        throw ErrorPrograma(52, QStringLiteral("Nombre de fichero incorrecto"));
    if (aseguraCarpeta)
        AseguraRutaCarpetas(app, CarpetaEnvioCajon(app));
    QByteArray datos;
    for (const QString &l : lineas)
        datos += l.toLatin1() + "\r\n";
    // A command of the same name not yet taken belongs to another
    // operation: it is never written over nor added to.
    QString error;
    if (!EscribeFicheroCompletoCajon(ruta, datos, &error))
        throw ErrorPrograma(75, error);
}

void BloqueTemporalCajon(App &app, bool poner)
{
    if (!tipoConBloqueo(app))
        return;
    const QString carpeta = CarpetaEnvioCajon(app);
    if (carpeta.isEmpty())
        return;
    const QString ruta = carpeta + QStringLiteral("bloqueo_cg.blc");
    if (poner) {
        // A lock already standing is left as it is. There is no count of holders: one call with
        // false removes it however many calls asked for it.
        if (QFile::exists(ruta))
            return;
        QString error;
        // Failing because the lock turned up meanwhile is no error, as the lock is in place either
        // way.
        if (!EscribeFicheroCompletoCajon(ruta, "1\r\n", &error) && !QFile::exists(ruta))
            EscribeLog(app, QStringLiteral("Error al crear BloqueTemporalCajon ") + error);
    } else if (QFile::exists(ruta) && !QFile::remove(ruta)) {
        EscribeLog(app, QStringLiteral("Error al crear BloqueTemporalCajon No se puede borrar ") + ruta);
    }
}

bool HayBloqueoCajon(App &app)
{
    AseguraRutaCarpetas(app, CarpetaEnvioCajon(app));
    const QString carpeta = CarpetaRespuestaCajon(app);
    if (carpeta.isEmpty())
        return false;
    // When both folders are the same, the till's own "bloqueo_cg.blc" matches too and reads as
    // busy.
    return !QDir(carpeta).entryList({QStringLiteral("*.blc")}, QDir::Files).isEmpty();
}

void EsperaCajon(App &, int milisegundos)
{
    PonPunteroEspera();
    platform::sleepKeepingAlive(milisegundos);
    PonPunteroNormal();
}

void BorraFicheroCajon(const QString &ruta)
{
    if (!ruta.isEmpty())
        QFile::remove(ruta);
}

bool RetiraComandoCajon(App &app, const QString &ruta)
{
    if (ruta.isEmpty() || !QFile::exists(ruta))
        return false;
    const QString destino = app.folder().file(QStringLiteral("seg_CAJON"));
    QDir().mkpath(destino);
    const QString copia = QDir(destino).filePath(QFileInfo(ruta).fileName());
    // QFile::rename does not overwrite, so an earlier copy with this name has to go first.
    QFile::remove(copia);
    // If the machine took the command since the check above, the rename fails and nothing is
    // recorded as withdrawn.
    if (!QFile::rename(ruta, copia))
        return false;
    // Recorded as withdrawn, with the amount it carried: an answer the
    // machine writes for it later is recognised and booked.
    const QString nombre = QFileInfo(copia).completeBaseName();
    // "V12.txt" gives operation "V" and reference "12"; a name of the letter alone has no
    // reference and is not recorded.
    if (nombre.size() > 1) {
        OperacionPendientePago op;
        op.Dispositivo = QString::fromLatin1(kPendienteCajon);
        op.Operacion = nombre.left(1).toUpper();
        op.Referencia = nombre.mid(1);
        op.Mesa = app.state<EstadoVenta>().MesaActual;
        // Read from the archived copy, as the original is gone by now; a first line that is not
        // whole cents is recorded as 0.
        op.Centimos = CentimosCajonEstrictos(LeePrimeraLineaCajon(copia)).value_or(0);
        op.Motivo = QStringLiteral("Retirada antes de que el cajón la tomara");
        op.Resolucion = QStringLiteral("RETIRADA");
        try {
            AnotaOperacionPendiente(app, op);
        } catch (const std::exception &e) {
            // The command is already withdrawn at this point, so a failed record is only logged
            // and the result stays true.
            EscribeLog(app, QStringLiteral("No se pudo anotar la operación retirada del cajón ") + nombre + u' '
                                + TextoErrorRegistro(e));
        }
    }
    return true;
}

// Unlike LeeRespuestaCompletaCajon, takes a first line with no line end, so it suits files that
// are no longer being written. An empty file gives an empty text with ok true.
QString LeePrimeraLineaCajon(const QString &ruta, bool *ok)
{
    QFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QString();
    }
    QByteArray linea = f.readLine();
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    if (ok)
        *ok = true;
    return QString::fromLatin1(linea);
}

EstadoRespuestaCajon LeeRespuestaCompletaCajon(const QString &ruta, QString &linea)
{
    linea.clear();
    QFile f(ruta);
    if (ruta.isEmpty() || !f.exists())
        return EstadoRespuestaCajon::NoEsta;
    // A file that exists but cannot be opened is reported as unfinished, not as absent, so a
    // caller can try again.
    if (!f.open(QIODevice::ReadOnly))
        return EstadoRespuestaCajon::Incompleta;
    QByteArray primera = f.readLine();
    // The line end is the answer's terminator: without it the peer may
    // still be writing.
    if (!primera.endsWith('\n'))
        return EstadoRespuestaCajon::Incompleta;
    while (primera.endsWith('\n') || primera.endsWith('\r'))
        primera.chop(1);
    // Set only for a complete answer: "1250\r\n" gives "1250", while "1250" with no line end
    // leaves it empty.
    linea = QString::fromLatin1(primera);
    return EstadoRespuestaCajon::Completa;
}

std::optional<qint64> CentimosCajonEstrictos(const QString &texto, bool conSigno)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (conSigno && (t.startsWith(u'-') || t.startsWith(u'+'))) {
        negativo = t.startsWith(u'-');
        // The sign goes before the length check, so it does not use up one of the ten digits. With
        // `conSigno`, "-300" gives -300; without it the '-' fails the digit test.
        t = t.mid(1);
    }
    // Whole cents only: no decimals, exponents, separators or spaces, and at
    // most ten digits (99.999.999,99).
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Ten digits reach at most 9999999999, well inside qint64, so the conversion cannot overflow.
    const qint64 v = t.toLongLong();
    return negativo ? -v : v;
}

void GuardaCopiaCajon(App &app, const QString &nombre, const QString &carpeta)
{
    // Recorded before the move: if this throws, the file stays in its folder.
    RegistraDocumentoCajon(app, nombre);
    mueveA(app, nombre, carpeta, "seg_CAJON");
}

void ArchivaFicheroCajon(App &app, const QString &nombre, const QString &carpeta)
{
    mueveA(app, nombre, carpeta, "seg_CAJON");
}

void GuardaCopiaTarjetas(App &app, const QString &nombre, const QString &carpeta)
{
    mueveA(app, nombre, carpeta, "seg_tarjetas");
}

void GuardaCopiaZapper(App &app, const QString &nombre, const QString &carpeta)
{
    mueveA(app, nombre, carpeta, "seg_Zapper");
}

void RenombraFichero(const QString &nombre, const QString &origen, const QString &destino)
{
    if (nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\'))
        return;
    const QString de = QDir(origen).filePath(nombre);
    const QString a = QDir(destino).filePath(nombre);
    if (!QFileInfo::exists(de))
        return;
    // The newest file wins: rename and copy both refuse an existing target.
    QFile::remove(a);
    // The copy serves when a rename is not possible, as between drives; the source is deleted only
    // after the copy succeeded, so a failure leaves it in place.
    if (!QFile::rename(de, a) && QFile::copy(de, a))
        QFile::remove(de);
}

void VaciaCarpetaCajon(App &app, const QString &carpeta, int recientesMs)
{
    QDir().mkpath(app.folder().file(QStringLiteral("seg_CAJON")));
    if (carpeta.isEmpty())
        return;
    const QDateTime ahora = QDateTime::currentDateTime();
    // The listing is complete before the first move, so moving files does not disturb the loop.
    // With `recientesMs` 5000, a file written 3000 ms ago stays and one of 5000 ms goes; a file
    // dated in the future counts as recent.
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort))
        if (recientesMs <= 0 || f.lastModified().msecsTo(ahora) >= recientesMs)
            GuardaCopiaCajon(app, f.fileName(), carpeta);
}

} // namespace tpv
