/*
 * Connects the till with the external signing program: where it lives, how it is started, and what
 * happens to the files it writes. LeerRutaFCertificada fills the shared RutasProgramaFirma, which
 * the start, wait and archive functions read, so it has to run before them. EsperaResultadoFirma
 * watches the output folder for a document's signed file, restarts the program once if none
 * appears, and passes a result to ArchivaResultadoFirma. Results of another till's documents
 * travel through a database table until that till collects them with
 * RecogeArchivoFirmasOtrasCajas.
 */
#include "fiscal/programa_firma.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "platform/wait.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "ui/mensajes_pantalla.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace tpv {

namespace {

// The three paths are set together from one folder, so falling back to the default cannot leave
// them pointing to different places.
void PonRutas(RutasProgramaFirma &r, const QString &carpeta)
{
    r.RutaEntradaFirma = carpeta + QStringLiteral("/input");
    r.RutaSalidaFirma = carpeta + QStringLiteral("/output");
    r.RutaProgramaFirma = carpeta + QStringLiteral("/fcertificada.exe");
}

} // namespace

void LeerRutaFCertificada(App &app)
{
    auto &r = app.state<RutasProgramaFirma>();
    const QString defecto = app.folder().file(QStringLiteral("fcertificada"));
    const QString fichero = app.folder().file(QStringLiteral("Ruta_FCertificada.dat"));
    QString carpeta = defecto;
    if (QFileInfo::exists(fichero)) {
        carpeta = LeePrimeraLineaFichero(fichero, QString());
        // A file that names no folder would be read again at every start.
        if (carpeta.trimmed().isEmpty()) {
            QFile::remove(fichero);
            carpeta = defecto;
        }
    } else {
        // The folder taken by default is noted beside the program, as the
        // form of the file that would name another.
        QFile nota(app.folder().file(QStringLiteral("Ruta_FCertificada_XXX.dat")));
        if (nota.open(QIODevice::WriteOnly | QIODevice::Append))
            nota.write((defecto + QStringLiteral("\r\n")).toLocal8Bit());
    }
    // "C:\firma\" becomes "C:/firma", so the parts added by PonRutas do not produce a double
    // slash. A lone "/" is kept.
    carpeta.replace(u'\\', u'/');
    while (carpeta.size() > 1 && carpeta.endsWith(u'/'))
        carpeta.chop(1);
    PonRutas(r, carpeta);
    // The signing folder itself is the installer's: only its subfolders are made.
    const QDir firma(carpeta);
    for (const QString &sub : {QStringLiteral("input"), QStringLiteral("output"), QStringLiteral("respuestas")}) {
        // QDir::mkdir does not create missing parents. If the named folder is gone, making "input"
        // fails and all three paths return to the default folder, whose subfolders are not made in
        // this call.
        if (!firma.exists(sub) && !firma.mkdir(sub)) {
            PonRutas(r, defecto);
            return;
        }
    }
}

bool ExisteProgramaFirma(App &app)
{
    const QString &ruta = app.state<RutasProgramaFirma>().RutaProgramaFirma;
    // The path is empty until LeerRutaFCertificada has run. A folder with the program's name does
    // not count.
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

} // namespace tpv

// ------------------------------------------------------------------ signing



namespace tpv {

namespace {

const QString kProgramaFirma = QStringLiteral("fcertificada.exe");

QString carpetaFirma(App &app)
{
    return QFileInfo(app.state<RutasProgramaFirma>().RutaProgramaFirma).absolutePath();
}

QString marcaEnvio(App &app)
{
    // The mark stays under the till's own folder, even when Ruta_FCertificada.dat places the
    // signing program elsewhere.
    return app.folder().file(QStringLiteral("fcertificada/EnvioDatos.dat"));
}

} // namespace

// Server and database name as the signing program receives them on its command line. They follow
// the connection actually in use when that is PostgreSQL, and the stored settings otherwise.
std::pair<QString, QString> ServidorFirma(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    const db::ConnectionString cadena =
        db::ConnectionString::parse(BasePrincipal(app).connectionString());
    if (!cadena.isValid() || cadena.engine() != db::Engine::PostgreSQL)
        return {aj.ServidorSql, aj.NombreBase};
    const QMap<QString, QString> pq = cadena.libpqParams();
    // hostaddr is used when host is absent; if the result is empty, the server is taken to be this
    // machine.
    QString servidor = pq.value(QStringLiteral("host"), pq.value(QStringLiteral("hostaddr")));
    if (servidor.isEmpty())
        servidor = QStringLiteral("localhost");
    // The port follows a comma: host "db1" with port 5433 gives "db1,5433".
    if (const QString puerto = pq.value(QStringLiteral("port")); !puerto.isEmpty())
        servidor += u',' + puerto;
    return {servidor, pq.value(QStringLiteral("dbname"), aj.NombreBase)};
}

bool ExisteProgramaQrTbai(App &app)
{
    return QFileInfo(app.folder().file(QStringLiteral("qr/tbai/qr.exe"))).isFile();
}

bool EstaArrancadoProgramaFirma(App &app)
{
    return EstaProcesoEnMarcha(app, kProgramaFirma);
}

void ReiniciaProgramaFirma(App &app)
{
    const QString envio = EsEquipoEnvioDatos(app) ? QStringLiteral("True") : QStringLiteral("False");
    // The running copy is ended first, so the new one does not start beside it. This happens even
    // if the program file turns out to be missing.
    TerminaProceso(app, kProgramaFirma);
    const QString &programa = app.state<RutasProgramaFirma>().RutaProgramaFirma;
    const auto [servidor, base] = ServidorFirma(app);
    // A result of 0 from IniciaProceso is treated as a failed start. The program runs in its own
    // folder and gets server, database and "True" or "False" for sending, in that order.
    if (ExisteProgramaFirma(app) && IniciaProceso(app, programa, {servidor, base, envio}, carpetaFirma(app)) != 0) {
        platform::sleepKeepingAlive(500);
        return;
    }
    const QString texto = QStringLiteral("No se ha podido arrancar la certificacion ") + programa;
    CajaSistema(app, QMessageBox::Critical, QStringLiteral("La certificación no funciona."), texto);
    EscribeLog(app, texto);
}

// Blocks until the signed file appears or both rounds are used up. The return value tells whether
// it was found, not whether it was archived.
bool EsperaResultadoFirma(App &app, const QString &documento)
{
    const auto &espera = app.state<EsperaFirma>();
    QElapsedTimer reloj;
    reloj.start();
    EscribeLog(app, QStringLiteral("Esperando resultado firma."));
    const QString firmado =
        QDir(app.state<RutasProgramaFirma>().RutaSalidaFirma).filePath(documento + QStringLiteral(".xml"));
    bool encontrado = false;
    for (int ronda = 0; ronda < 2 && !encontrado; ++ronda) {
        // One look more than there are pauses: with PasadasFirma 3 and PausaFirmaMs 100, a round
        // looks four times over about 300 ms. The second round repeats this after the restart.
        for (int pasada = 0; pasada <= espera.PasadasFirma; ++pasada) {
            if (QFile::exists(firmado)) {
                encontrado = true;
                break;
            }
            if (pasada < espera.PasadasFirma)
                platform::sleepKeepingAlive(espera.PausaFirmaMs);
        }
        // The restart belongs to the first round alone; after the second the user is told instead.
        if (!encontrado && ronda == 0) {
            EscribeLog(app, QStringLiteral("Salimios sin respuesta del programa de firma"));
            EscribeLog(app, QStringLiteral("Intentamos arrancar fcertificada.exe"));
            ReiniciaProgramaFirma(app);
            platform::sleepKeepingAlive(espera.PausaReinicioMs);
        }
    }
    if (encontrado) {
        ArchivaResultadoFirma(app, documento);
    } else {
        app.state<EstadoFrmMensaje>().EsImportante = true;
        Aviso(app, QStringLiteral("No se esta pudiendo firmar los documentos.") + QChar(13)
                       + QStringLiteral("Repita el documento mas tarde"));
    }
    EscribeLog(app, QStringLiteral("Fin resultado firma. Tardo ") + QString::number(reloj.elapsed() / 1000 % 60)
                        + QStringLiteral(" seg"));
    return encontrado;
}

namespace {

QString cajaPropia(App &app)
{
    // The till's code is the first two characters of CajaDefecto; it is what the Caja columns are
    // compared with.
    return app.state<AjustesCaja>().CajaDefecto.left(2);
}

// The till whose chain row the document has; empty when it has none.
QString cajaEmisora(App &app, const QString &documento)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Caja FROM FCertificadaConcatena WHERE Documento = ? ORDER BY Id"), {documento});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Caja")).trimmed();
}

// A result signed here for another till's document: its files go into the
// database for that till, and leave this till's output folder.
void guardaParaOtraCaja(App &app, const QDir &salida, const QString &documento, const QString &caja)
{
    const QStringList nombres{documento + QStringLiteral(".xml"), documento + QStringLiteral("_firma.txt")};
    db::Connection &c = SesionPrincipal(app);
    for (const QString &nombre : nombres) {
        QFile f(salida.filePath(nombre));
        if (!f.exists())
            continue;
        // Leaving here skips the removal at the end, so both files stay in the output folder.
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray contenido = f.readAll();
        // Removing an earlier copy first means that archiving the same document again replaces its
        // row instead of adding a second one.
        c.execute(TPV_SQL("DELETE FROM FCertificadaArchivoPendiente WHERE Caja = ? AND Nombre = ?"), {caja, nombre});
        // Base64 carries the file's bytes unchanged through a text value;
        // RecogeArchivoFirmasOtrasCajas decodes it.
        c.execute(TPV_SQL("INSERT INTO FCertificadaArchivoPendiente (Caja, Documento, Nombre, Contenido) VALUES (?, ?, ?, ?)"),
                  {caja, documento, nombre, QString::fromLatin1(contenido.toBase64())});
    }
    EscribeLog(app, QStringLiteral("Firma de la caja ") + caja + QStringLiteral(" guardada para su archivo ") + documento);
    // The files go only after the loop has stored both, so an early exit does not lose one.
    for (const QString &nombre : nombres)
        QFile::remove(salida.filePath(nombre));
}

} // namespace

// The collecting side of guardaParaOtraCaja: writes the files stored for this till into its
// archive folder and deletes each row once its file is written.
void RecogeArchivoFirmasOtrasCajas(App &app)
{
    const QString archivo = app.folder().file(QStringLiteral("XmlCertificados"));
    if (!QDir().mkpath(archivo))
        return;
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Id, Nombre, Contenido FROM FCertificadaArchivoPendiente WHERE Caja = ? ORDER BY Id"),
                               {cajaPropia(app)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Only the last part of the name is used, so "a/b.xml" is written as "b.xml" directly in
        // the archive folder.
        const QString nombre = QFileInfo(rs.text(QStringLiteral("Nombre"))).fileName();
        if (nombre.isEmpty())
            continue;
        QFile f(QDir(archivo).filePath(nombre));
        const QByteArray contenido = QByteArray::fromBase64(rs.text(QStringLiteral("Contenido")).toLatin1());
        // On a failed write the row is kept, and so are those after it; the next call starts again
        // from there.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
            return;
        // Closed before the row is deleted, so buffered data has been passed on to the file while
        // the database still holds its copy.
        f.close();
        c.execute(TPV_SQL("DELETE FROM FCertificadaArchivoPendiente WHERE Id = ?"), {rs.value(QStringLiteral("Id"))});
    }
}

void ArchivaResultadoFirma(App &app, const QString &documento)
{
    const QDir salida(app.state<RutasProgramaFirma>().RutaSalidaFirma);
    const QString emisora = cajaEmisora(app, documento);
    // A document without a chain row has no known till and is archived here as this till's own.
    if (!emisora.isEmpty() && emisora != cajaPropia(app)) {
        guardaParaOtraCaja(app, salida, documento, emisora);
        return;
    }
    const QString archivo = app.folder().file(QStringLiteral("XmlCertificados"));
    if (!QDir().mkpath(archivo))
        return;
    const QStringList nombres{documento + QStringLiteral(".xml"), documento + QStringLiteral("_firma.txt")};
    for (const QString &nombre : nombres) {
        const QString destino = QDir(archivo).filePath(nombre);
        // QFile::copy refuses to overwrite, so an earlier archive copy must be removed first.
        if (QFile::exists(destino) && !QFile::remove(destino))
            return;
        if (!QFile::copy(salida.filePath(nombre), destino))
            return;
    }
    // A second loop, so that no original is deleted until both copies exist. If the "_firma.txt"
    // file is missing, its copy fails and the output folder is left as it was.
    for (const QString &nombre : nombres)
        if (!QFile::remove(salida.filePath(nombre)))
            return;
}

// The existence of the mark file is the setting; its text is for people and EsEquipoEnvioDatos
// does not read it. ReiniciaProgramaFirma passes the setting on, so a running signing program
// learns of a change at its next start.
void ActivaEnvioDatos(App &app, bool activa)
{
    if (!activa) {
        QFile::remove(marcaEnvio(app));
        return;
    }
    QDir().mkpath(QFileInfo(marcaEnvio(app)).absolutePath());
    EscribeLineaFichero(QStringLiteral("Este equipo enviar datos a los servidores de hacienda. Solo tiene que enviarlo un equipo"),
                        marcaEnvio(app));
}

bool EsEquipoEnvioDatos(App &app)
{
    return QFileInfo(marcaEnvio(app)).isFile();
}

// Gives "address#identifier", or the address alone while no identifier is stored. An unknown
// document and a database error both give empty text, which LeeHuellaTicketBai treats as having no
// identifier.
QString DameUrlHuellaDocumento(App &app, const QString &documento)
{
    try {
        // If the document has several rows, the one with the lowest Id is used.
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT Url, Huella FROM FCertificadaDocumento WHERE Doc = ? ORDER BY Id"), {documento});
        if (rs.isEmpty()) {
            EscribeLog(app, QStringLiteral("El doc ") + documento + QStringLiteral(" no esta en concatenado"));
            return {};
        }
        const QString url = rs.text(QStringLiteral("Url"));
        const QString huella = rs.isNull(QStringLiteral("Huella")) ? QString() : rs.text(QStringLiteral("Huella"));
        return huella.isEmpty() ? url : url + u'#' + huella;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace tpv
