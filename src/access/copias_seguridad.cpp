/*
 * Copies the till's data aside from the shutdown window: a dump of the server database, a shadow
 * of the desktop database files, and the files named by the stored copy list. Small helpers turn
 * settings and list rows into real paths, and CopyFiles walks folders and hands each file to
 * CopiaFichero. Failures gather in FallosCopias, which recorreLista measures before and after its
 * rows and AvisaFallosCopias shows. CopiaBaseDatos has to run before RealizaCopiasLista, which
 * takes the path of the dump and copies it along with the first row.
 */
#include "access/copias_seguridad.h"

#include "access/frm_apagar.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/numeros_emitidos.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/errores.h"
#include "core/formato.h"
#include "ui/frm_mensaje_tiempo.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/database_backup.h"
#include "platform/vb_format.h"
#include "services/transferencias.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "core/rutas_ficheros.h"
#include "core/rutas_protegidas.h"
#include "ui/mensajes_pantalla.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tpv {

namespace {

// leeListaCopias runs this command by its name. The order matters to RealizaCopiasLista, because
// the row that comes first also receives the database dump.
const db::CommandDef kComandosCopias[] = {
    {"CopiaSeguridad", 1, "SELECT Destino, Orden, Origen FROM CopiasSeguridad ORDER BY Orden", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosCopias);

// The limit holds for the direct subfolders of one folder, not for the whole tree. CopyFiles
// throws on the 101st, before it copies any file of that folder.
constexpr int kMaxSubcarpetas = 100;

// NombreBase names a file or a database; it never carries a path.
QString nombreBase(App &app)
{
    const QString nombre = app.state<AjustesConexion>().NombreBase.trimmed();
    // The name is joined to folder paths further down, so a separator or a dot name would point
    // outside the folder meant, and an empty one would name the folder itself.
    if (nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\') || nombre == QLatin1String("..")
        || nombre == QLatin1String("."))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Nombre de base de datos no válido"));
    return nombre;
}

// The server is local when its setting equals the computer name followed directly by the instance
// text. With sinMayusculas a setting of "caja1" matches a computer "CAJA1"; without it the case
// has to agree too.
bool esServidorLocal(App &app, bool sinMayusculas)
{
    const QString servidor = app.state<AjustesConexion>().ServidorSql;
    const QString local = DameNombreEquipo(app) + app.state<EstadoConexiones>().InstanciaSql;
    return sinMayusculas ? servidor.toUpper() == local.toUpper() : servidor == local;
}

// The desktop database file the settings name.
QString ficheroBaseEscritorio(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    // "LOCAL", in any case, stands for the program folder; any other value is taken as the folder
    // that holds the database, with or without its final slash.
    if (aj.RutaServidorDatos.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) == 0)
        return RutaReal(app.folder().file(nombreBase(app)));
    QString carpeta = RutaLocal(aj.RutaServidorDatos);
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    return RutaReal(carpeta + nombreBase(app));
}

// A folder of the same name is left alone, since isFile is false for it.
void borraSiExiste(const QString &ruta)
{
    if (QFileInfo(ruta).isFile())
        QFile::remove(ruta);
}

// Wildcards as the file system of the stored lists understood them: "*.*"
// is every file, with or without a dot.
QStringList filtros(const QString &patron)
{
    // The pattern comes from what follows the last separator of a list row. It is empty for a row
    // such as "C:/datos/", which therefore means every file of the folder.
    const QString p = patron.trimmed();
    if (p.isEmpty() || p == QLatin1String("*.*"))
        return {QStringLiteral("*")};
    return {p};
}

// The rows of the copy list, read on Connection1 (opened for the read when
// an earlier step closed it).
struct FilaCopia {
    QString Origen;
    QString Destino;
};

QList<FilaCopia> leeListaCopias(App &app)
{
    auto &entorno = app.state<DataEnvironment>();
    DataConnection &c1 = BasePrincipal(app);
    // The connection is left as it was found: it is closed again only when this call opened it,
    // both after a good read and in the catch.
    const bool abrir = !c1.isOpen();
    if (abrir)
        c1.open();
    QList<FilaCopia> filas;
    try {
        db::Recordset &rs = entorno.rs(QStringLiteral("CopiaSeguridad"));
        // The recordset is shared by name, so one still open from an earlier use is closed before
        // the command runs again.
        if (rs.isOpen())
            rs.close();
        entorno.run(QStringLiteral("CopiaSeguridad"));
        db::Recordset &leidas = entorno.rs(QStringLiteral("CopiaSeguridad"));
        for (leidas.moveFirst(); !leidas.eof(); leidas.moveNext())
            filas.append({leidas.text(QStringLiteral("Origen")), leidas.text(QStringLiteral("Destino"))});
        // The rows are already copied into filas, so the recordset and the connection can be
        // closed before the slow file copies begin.
        leidas.close();
    } catch (...) {
        if (abrir && c1.isOpen())
            c1.close();
        throw;
    }
    if (abrir && c1.isOpen())
        c1.close();
    return filas;
}

// Runs one shadow copy under the wait pointer and says on the status line
// how it went; a failure is also noted through `anota` before the dialog
// is repainted by `refresca`.
template <class Copia, class Anota, class Refresca>
void haceShadow(QLabel *estado, Copia &&copia, Anota &&anota, Refresca &&refresca)
{
    // The pointer goes back to normal on both ways out, before any text is shown, so a failure
    // does not leave the wait pointer on the screen.
    PonPunteroEspera();
    try {
        copia();
        PonPunteroNormal();
        estado->setText(QStringLiteral("Realizando Shadow Correcta"));
    } catch (const std::exception &e) {
        PonPunteroNormal();
        anota(QStringLiteral("Error al crear Shadow.") + TextoError(e));
        estado->setText(QStringLiteral("Error al crear Shadow \r") + TextoError(e));
        refresca();
    }
}

} // namespace

// ---------------------------------------------------------------- names

QString DameEtiquetaDia(App &app)
{
    // The first four letters of the day's name: "lunes" gives "lune". The label comes round again
    // after seven days, so a copy named with it has the same path as the one of a week before.
    return fmt::formatDateTime(app.clock().now(), QStringLiteral("dddd")).left(4);
}

// For a base called "bar" and the label "lune" this gives "lune_bar.exe" in the backup folder. It
// throws when nombreBase refuses the name, so callers build the path inside their try.
QString RutaCopiaBaseDatos(App &app)
{
    return app.folder().file(QStringLiteral("backup/")) + DameEtiquetaDia(app) + u'_' + nombreBase(app)
           + QStringLiteral(".exe");
}

// Only the root is created here. The shadow folder itself is left to CreaCarpeta, which notes a
// failure.
QString CarpetaShadow(App &app)
{
    // The drive root the folder stands for always exists.
    QDir().mkpath(RaizUnidad(app));
    return RaizUnidad(app) + QStringLiteral("shadow");
}

// One folder for each day label. It lies inside CarpetaShadow, which has to be created first
// because CreaCarpeta makes a single level.
QString CarpetaShadowDia(App &app)
{
    return CarpetaShadow(app) + u'/' + DameEtiquetaDia(app);
}

// Names a file directly in the shadow folder, with the day in its name, and not one inside the
// day's folder. Both shadow methods delete it if it is there.
QString FicheroShadowSobrante(App &app)
{
    return CarpetaShadow(app) + u'/' + DameEtiquetaDia(app) + u'_' + nombreBase(app);
}

// Gives the length of the folder part, separator included: "C:\datos\a.txt" gives 9, so left(9) is
// the folder and mid(9) is "a.txt". Without a separator it gives 0, and the whole text is the file
// name.
int PosicionUltimaBarra(const QString &ruta)
{
    return int(std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'))) + 1;
}

// Turns a folder text of the copy list into a path that ends in a slash. "C:/datos" becomes
// "datos/" under the drive root, "D:/datos" gives no value so that callers pass over it, and a
// relative or empty text is taken from the program folder.
std::optional<QString> CarpetaListaCopias(App &app, const QString &ruta)
{
    QString r = RutaLocal(ruta.trimmed());
    // Only a whole path part of two dots is refused, so a name such as "a..b" is accepted.
    if (r.split(u'/').contains(QStringLiteral("..")))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Ruta no válida: ") + ruta);
    static const QRegularExpression unidad(QStringLiteral("^([A-Za-z]):(/?)"));
    if (const auto m = unidad.match(r); m.hasMatch()) {
        if (m.captured(1).compare(QLatin1String("C"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // The match covers the drive letter, the colon and a slash if there is one, so "C:/datos"
        // and "C:datos" lead to the same folder.
        r = RaizUnidad(app) + r.mid(m.capturedLength());
    } else if (r.isEmpty() || QFileInfo(r).isRelative()) {
        r = app.folder().file(r);
    }
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

// ---------------------------------------------------------------- file copies

bool FrmApagar::CopiaFichero(const QString &origen, const QString &destino)
{
    PunteroEsperaMientras espera;
    // The old copy is replaced only by a complete, checked new one, in one
    // step: rename(2) puts it in place without deleting the old one first.
    const QString temporal = destino + QStringLiteral(".tmp");
    // QFile::copy does not overwrite, so a temporary file left by an interrupted copy would make
    // this one fail.
    QFile::remove(temporal);
    QString fallo;
    // The steps form one chain, so the rename is reached only after a full copy of equal size, and
    // errno is read straight after the rename that set it.
    if (!QFile::copy(origen, temporal))
        fallo = QStringLiteral("no se puede escribir");
    else if (QFileInfo(temporal).size() != QFileInfo(origen).size())
        fallo = QStringLiteral("la copia no tiene el tamaño del original");
    else if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0)
        fallo = QString::fromLocal8Bit(std::strerror(errno));
    if (fallo.isEmpty())
        return true;
    // Whichever step failed, the half-made file is removed, and the old destination is still in
    // place because only the rename touches it.
    QFile::remove(temporal);
    anotaFalloCopia(QStringLiteral("No se ha podido copiar ") + origen + QStringLiteral(" a ") + destino
                    + QStringLiteral(": ") + fallo);
    return false;
}

bool FrmApagar::DestinoPermitido(const QString &ajuste, const QString &destino)
{
    // An empty reason means that the path may be used. The message shows the row's text as it was
    // written, while the check is made on the resolved path.
    const QString motivo = MotivoRutaProtegida(m_app, destino);
    if (motivo.isEmpty())
        return true;
    // A copy never lands on the live data: the row is refused and told.
    anotaFalloCopia(QStringLiteral("No se puede usar %1 como destino de copia: %2").arg(ajuste, motivo));
    return false;
}

// The entry in FallosCopias is what later turns the result of a copy list into a failure and fills
// the closing notice; the log and the text box only inform.
void FrmApagar::anotaFalloCopia(const QString &texto)
{
    FallosCopias << texto;
    EscribeLog(m_app, texto);
    txtInfo->appendPlainText(texto);
}

void FrmApagar::AvisaFallosCopias()
{
    // With no failures nothing is shown and the shutdown is not delayed. The list is not emptied
    // here, so another call would show the same entries again.
    if (FallosCopias.isEmpty())
        return;
    Label2->setText(QStringLiteral("La Copia de seguridad ha fallado") + u'\r' + FallosCopias.join(u'\r'));
    refresca();
    // A notice that closes itself: a shutdown nobody watches still goes on.
    m_app.state<EstadoFrmMensajeTiempo>().MasTiempo = true;
    // The notice takes its text from EstadoDialogos, so the text has to be set before the notice
    // is shown.
    m_app.state<EstadoDialogos>().TextoMensaje =
        QStringLiteral("ERROR EN LA COPIA DE SEGURIDAD") + u'\r' + FallosCopias.join(u'\r');
    frmmensajetiemposhow(m_app);
}

bool FrmApagar::CopyFiles(QString &srcPath, QString &dstPath, bool IncludeSubDirs, const QString &FilePat)
{
    // dstPath is the caller's own variable and comes back with its final slash, which the joins
    // below rely on. Callers pass local copies for this reason.
    if (!dstPath.endsWith(u'/') && !dstPath.endsWith(u'\\'))
        dstPath += u'/';
    QString origen = srcPath;
    if (!origen.isEmpty() && !origen.endsWith(u'/') && !origen.endsWith(u'\\'))
        origen += u'/';
    try {
        const QDir carpeta(RutaLocal(origen));
        QStringList subcarpetas;
        if (carpeta.exists()) {
            // Symbolic links are left out, so the walk cannot go round in circles through a link
            // to a parent folder. Hidden folders are included.
            for (const QString &nombre : carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                                         QDir::Name)) {
                if (subcarpetas.size() == kMaxSubcarpetas)
                    throw SubindiceFueraDeIntervalo();
                subcarpetas << nombre;
            }
            // The pattern filters the files only. The subfolders were listed without it, so
            // "*.txt" still reaches text files in a folder called "enero".
            QDir conFiltro(carpeta);
            conFiltro.setNameFilters(filtros(FilePat));
            for (const QString &nombre : conFiltro.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
                // The text box shows the paths as the list wrote them, and RutaLocal converts them
                // only for the copy itself.
                txtInfo->appendPlainText(QStringLiteral("Copiando ") + origen + nombre + QStringLiteral(" a ") + dstPath + nombre);
                txtInfo->verticalScrollBar()->setValue(txtInfo->verticalScrollBar()->maximum());
                txtInfo->repaint();
                CopiaFichero(RutaLocal(origen + nombre), RutaLocal(dstPath + nombre));
            }
        }
        bool todas = true;
        if (IncludeSubDirs) {
            // A subfolder that fails does not stop its siblings: each one is
            // walked, and the copy answers false when any of them failed.
            const QString recordado = dstPath;
            for (const QString &nombre : subcarpetas) {
                // dstPath serves as the working path of the recursion: from "/copias/" the
                // subfolder "enero" gives "/copias/enero/". It is set back after each subfolder,
                // or the next one would be nested inside this one.
                dstPath = recordado + nombre + u'/';
                if (!QFileInfo(RutaLocal(dstPath)).isDir()) {
                    txtInfo->appendPlainText(QStringLiteral("Creamos el directorio ") + dstPath);
                    txtInfo->repaint();
                    // mkdir makes one level, which is enough because the walk goes from the top
                    // down and the parent was dealt with one level up.
                    QDir().mkdir(RutaLocal(dstPath));
                }
                QString sub = origen + nombre + u'/';
                // The call stands to the left of the &&: with todas first, a false value would
                // skip the call for the remaining subfolders.
                todas = CopyFiles(sub, dstPath, IncludeSubDirs, FilePat) && todas;
                dstPath = recordado;
            }
        }
        return todas;
    } catch (const std::exception &e) {
        txtInfo->setPlainText(QStringLiteral("Error: ") + TextoError(e));
        return false;
    }
}

// Creates one level only, so a missing parent counts as a failure. A failure is noted and not
// thrown, so the caller goes on to its next step.
void FrmApagar::CreaCarpeta(const QString &carpeta)
{
    if (QFileInfo(carpeta).isDir())
        return;
    if (QDir().mkdir(carpeta))
        return;
    FallosCopias << QStringLiteral("Error copia seg en acceso a ") + carpeta;
    EscribeLog(m_app, QStringLiteral("Error copia seg en acceso a ") + carpeta);
    txtInfo->setPlainText(txtInfo->toPlainText() + QStringLiteral("\r ***********\r ***********Error al acceso a ")
                          + carpeta);
}

QVariant FrmApagar::seleccionaFolder()
{
    QFileDialog selector(this, QStringLiteral("Seleccione Una Carpeta..."));
    selector.setObjectName(QStringLiteral("seleccionaFolder"));
    selector.setFileMode(QFileDialog::Directory);
    selector.setOption(QFileDialog::ShowDirsOnly, true);
    // A cancelled selector gives an invalid QVariant, which a caller can tell apart from a chosen
    // folder.
    if (m_app.dialogs().show(selector) != QDialog::Accepted || selector.selectedFiles().isEmpty())
        return QVariant();
    QString ruta = selector.selectedFiles().constFirst();
    // A path that holds a null character is cut there, before the final slash is added; otherwise
    // the slash would end up behind the null.
    const qsizetype nulo = ruta.indexOf(QChar(u'\0'));
    if (nulo >= 0)
        ruta.truncate(nulo);
    if (!ruta.endsWith(u'/'))
        ruta += u'/';
    return ruta;
}

// ---------------------------------------------------------------- database backups

QString FrmApagar::CopiaBaseDatos()
{
    // The empty text means that there is no dump. RealizaCopiasLista then skips its extra copy and
    // works through the rows alone.
    if (!m_app.state<AjustesConexion>().EsSqlServer)
        return QString();
    try {
        // The backup folder is not made here: a till without one keeps no backup.
        const QString ruta = RutaCopiaBaseDatos(m_app);
        db::dumpPostgresDatabase(
            db::ConnectionString::parse(BasePrincipal(m_app).connectionString()), ruta);
        // What this till issued goes with the database's copy.
        CopiaNumerosEmitidos(m_app, QFileInfo(ruta).path() + u'/' + DameEtiquetaDia(m_app)
                                        + QStringLiteral("_numeros_emitidos.dat"));
        return ruta;
    } catch (const std::exception &e) {
        anotaFalloCopia(QStringLiteral("Error en la copia de seguridad: ") + TextoError(e));
        return QString();
    }
}

void FrmApagar::CopiaBaseDatosShadow(const QString &carpeta, const QString &, const QString &fichero)
{
    // The dump is written only on the machine that runs the server, and here the case of the name
    // does not matter. On any other till the method returns without noting a failure.
    if (!esServidorLocal(m_app, true))
        return;
    try {
        db::dumpPostgresDatabase(
            db::ConnectionString::parse(BasePrincipal(m_app).connectionString()),
            carpeta + u'/' + fichero + QStringLiteral(".exe"));
    } catch (const std::exception &e) {
        // The failure is noted here and goes no further, so RealizaShadowSql still copies the
        // issued numbers afterwards.
        anotaFalloCopia(QStringLiteral("No se puede shadow ") + TextoError(e));
    }
}

void FrmApagar::CopiaBaseDatosServidor()
{
    // Writes to the same path as CopiaBaseDatos, but only on the server's own machine and with the
    // case of its name compared too.
    if (!m_app.state<AjustesConexion>().EsSqlServer || !esServidorLocal(m_app, false))
        return;
    try {
        db::dumpPostgresDatabase(
            db::ConnectionString::parse(BasePrincipal(m_app).connectionString()),
            RutaCopiaBaseDatos(m_app));
    } catch (const std::exception &e) {
        // A failure here opens a message box and is not added to FallosCopias, unlike in
        // CopiaBaseDatos.
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error en la copia de seguridad"), TextoError(e), this,
                    QStringLiteral("ErrorCopiaSeguridad"));
    }
}

void FrmApagar::RealizaShadowSql()
{
    haceShadow(
        Label2,
        [&] {
            // The flag is shared state and stays set after this method. RealizaShadowLocal reads
            // the same flag to decide whether to make its own shadow.
            m_app.state<ParametrosCierre>().GrabaShadow = true;
            Label2->setText(QStringLiteral("Realizando Shadow"));
            // The order counts: the shadow folder comes before the day's folder inside it, and
            // both before the dump that is written there.
            CreaCarpeta(CarpetaShadow(m_app));
            borraSiExiste(FicheroShadowSobrante(m_app));
            CreaCarpeta(CarpetaShadowDia(m_app));
            CopiaBaseDatosShadow(CarpetaShadowDia(m_app), nombreBase(m_app),
                                 DameEtiquetaDia(m_app) + u'_' + nombreBase(m_app));
            CopiaNumerosEmitidos(m_app, CarpetaShadowDia(m_app) + QStringLiteral("/numeros_emitidos.dat"));
        },
        [this](const QString &texto) { anotaFalloCopia(texto); }, [this] { refresca(); });
}

void FrmApagar::RealizaShadowLocal()
{
    haceShadow(
        Label2,
        [&] {
            // The copies are made here and now, whole and consistent, before
            // the machine goes down.
            QStringList fallos;
            // Each error is collected and not thrown, so a database that cannot be copied does not
            // keep the next file from being tried.
            auto copia = [&](const QString &origen, const QString &destino, const QString &clave) {
                try {
                    db::backupSqliteFile(origen, clave, destino);
                } catch (const std::exception &e) {
                    fallos << TextoError(e);
                }
            };
            if (m_app.state<ParametrosCierre>().GrabaShadow) {
                const auto &aj = m_app.state<AjustesConexion>();
                Label2->setText(QStringLiteral("Realizando Shadow"));
                CreaCarpeta(CarpetaShadow(m_app));
                auto &entorno = m_app.state<DataEnvironment>();
                // These connections are closed before their files are copied, and nothing in this
                // method opens them again.
                for (int n : {1, 2, 7})
                    if (entorno.connection(n).isOpen())
                        entorno.connection(n).close();
                CreaCarpeta(CarpetaShadowDia(m_app));
                borraSiExiste(FicheroShadowSobrante(m_app));
                copia(ficheroBaseEscritorio(m_app), CarpetaShadowDia(m_app) + u'/' + nombreBase(m_app),
                      aj.ClaveBasesDatos);
                // The local parameters go to the shadow folder itself and not to the day's folder,
                // so every day uses the same file name.
                copia(RutaParametrosLocales(m_app),
                      CarpetaShadow(m_app) + u'/' + QFileInfo(RutaParametrosLocales(m_app)).fileName(),
                      aj.ClaveBasesDatos);
                if (!CopiaNumerosEmitidos(m_app, CarpetaShadowDia(m_app) + QStringLiteral("/numeros_emitidos.dat")))
                    fallos << QStringLiteral("No se pudo copiar numeros_emitidos.dat");
            }
            // Runs whether or not GrabaShadow is set; a non-empty text is its failure.
            if (const QString fallo = CopiaSeguridadBaseLocal(m_app); !fallo.isEmpty())
                fallos << fallo;
            // The collected failures leave as one exception, so haceShadow notes them together as
            // a single entry and shows them on the status line.
            if (!fallos.isEmpty())
                throw db::DbError(db::ErrorKind::Other, fallos.join(u'\r'));
        },
        [this](const QString &texto) { anotaFalloCopia(texto); }, [this] { refresca(); });
}

// ---------------------------------------------------------------- the copy list

void FrmApagar::RealizaCopiasSeguridad()
{
    const bool local = m_app.state<AjustesConexion>().CopiasSeguridadLocal;
    const QString trasferencias = QStringLiteral("Realizando copia de seguridad y pasando a trasferencias  ......");
    if (SalirTrasferencias)
        Label1->setText(trasferencias);
    else
        Label1->setText(local ? QStringLiteral("Realizando copia de seguridad y apagando el equipo ......")
                              : QStringLiteral("Apagando el equipo ......"));
    // Stays empty when the dump is switched off or fails, or when the base is not on the server.
    QString ruta;
    // The dump depends on its own setting and is made even when the copy list below is not run.
    if (m_app.state<ParametrosFilasCreadas>().CopiasDeSeguridad)
        ruta = CopiaBaseDatos();
    if (local) {
        Label2->clear();
        ProgressBar1->setVisible(true);
        refresca();
        RealizaCopiasLista(ruta);
    } else {
        ProgressBar1->setVisible(false);
        Label2->setText(QStringLiteral("Recuerde realizar copias de seguridad frecuentemente ."));
    }
}

namespace {

// The screen handling shared by both copy lists: rows read, progress bar,
// status lines and the failure text with the share of rows done.
template<class CopiaFila>
void recorreLista(App &app, QLabel *Label2, QPlainTextEdit *txtInfo, QProgressBar *barra,
                  const std::function<void()> &refresca, const QStringList &fallos, CopiaFila copiaFila)
{
    // FallosCopias may already hold entries from earlier steps, such as the dump. With 2 before
    // and 3 after, only the third belongs to this list. The parameter is a reference, so entries
    // added by copiaFila are seen here.
    const qsizetype fallosAntes = fallos.size();
    int filas = 0;
    int hechas = 0;
    txtInfo->setVisible(true);
    PonPunteroEspera();
    try {
        const QList<FilaCopia> lista = leeListaCopias(app);
        filas = int(lista.size());
        // One step more than there are rows: with 3 rows the bar shows 1, 2 and 3 while each is
        // being copied, and reaches 4 only when the last has finished.
        barra->setRange(0, filas + 1);
        barra->setValue(0);
        barra->setVisible(true);
        if (lista.isEmpty()) {
            barra->setVisible(false);
            Label2->setText(QStringLiteral("No hay nada para copiar"));
        } else {
            for (int i = 0; i < filas; ++i) {
                const FilaCopia &fila = lista.at(i);
                barra->setValue(barra->value() + 1);
                Label2->setText(QStringLiteral("copiando de ") + fila.Origen + QStringLiteral(" a ") + fila.Destino);
                refresca();
                copiaFila(i + 1, fila);
                // Counted after the row returns, so a row that throws is not included.
                ++hechas;
            }
            barra->setValue(barra->value() + 1);
            barra->setVisible(false);
            // Success only when every copy of the list was made and checked.
            if (fallos.size() == fallosAntes)
                Label2->setText(QStringLiteral("Copia de seguridad Completada con exito"));
            else
                Label2->setText(QStringLiteral("La Copia de seguridad ha fallado") + u'\r'
                                + fallos.mid(fallosAntes).join(u'\r'));
        }
        refresca();
        PonPunteroNormal();
        txtInfo->setVisible(false);
    } catch (const std::exception &e) {
        PonPunteroNormal();
        barra->setVisible(false);
        txtInfo->setVisible(false);
        // With 4 rows and an exception in the third, 2 are done and the text says 50 %. When
        // reading the list itself fails there are no rows, and the test avoids a division by zero.
        const double parte = filas > 0 ? RedondeaDosDecimales(double(hechas) / filas * 100.0) : 0.0;
        Label2->setText(QStringLiteral("La Copia de seguridad ha fallado al ") + fmt::formatNumber(parte, QString())
                        + QStringLiteral(" %") + u'\r' + TextoError(e));
        refresca();
    }
}

} // namespace

void FrmApagar::RealizaCopiasLista(const QString &rutaCopia)
{
    const bool servidor = m_app.state<AjustesConexion>().EsSqlServer;
    // An exception in a row, such as a refused path, ends the whole list here, because
    // recorreLista catches it outside its loop.
    recorreLista(m_app, Label2, txtInfo, ProgressBar1, [this] { refresca(); }, FallosCopias, [&](int n, const FilaCopia &fila) {
        std::optional<QString> destino = CarpetaListaCopias(m_app, fila.Destino);
        // A refused destination is treated like one on another drive: both copies below are
        // skipped and the list goes on.
        if (destino && !DestinoPermitido(fila.Destino, *destino))
            destino.reset();
        const int barra = PosicionUltimaBarra(fila.Origen);
        const std::optional<QString> origen = CarpetaListaCopias(m_app, fila.Origen.left(barra));
        // The first row's destination also receives the dump, with the dump's own file name as the
        // pattern, so the other days' dumps in that folder are not taken.
        if (n == 1 && servidor && !rutaCopia.isEmpty() && destino) {
            const int b = PosicionUltimaBarra(rutaCopia);
            QString desde = rutaCopia.left(b);
            QString hacia = *destino;
            CopyFiles(desde, hacia, false, rutaCopia.mid(b));
        }
        if (origen && destino) {
            QString desde = *origen;
            QString hacia = *destino;
            CopyFiles(desde, hacia, false, fila.Origen.mid(barra));
        }
        pausa(500);
    });
}

void FrmApagar::RealizaCopiasListaDirecta()
{
    // Here a row's origin may be a folder, a file or a pattern, and each row has its own try, so a
    // refused path stops that row alone.
    recorreLista(m_app, Label2, txtInfo, ProgressBar1, [this] { refresca(); }, FallosCopias, [&](int, const FilaCopia &fila) {
        try {
            const std::optional<QString> destino = CarpetaListaCopias(m_app, fila.Destino);
            // The whole origin goes through the folder conversion, even when it names a file, to
            // get its real path.
            const std::optional<QString> completo = CarpetaListaCopias(m_app, fila.Origen);
            if (!destino || !completo || !DestinoPermitido(fila.Destino, *destino))
                return;
            // Takes off the slash that CarpetaListaCopias puts at the end: "datos/a.txt/" becomes
            // "datos/a.txt" again, which can then be tested as a file or a folder.
            const QString origen = completo->chopped(1);
            const QString rutaDestino = destino->chopped(1);
            if (QFileInfo(origen).isDir()) {
                QDir().mkpath(rutaDestino);
                QString desde = *completo;
                QString hacia = *destino;
                // Only a folder origin is copied with its subfolders; the file and pattern case
                // below stays on one level.
                CopyFiles(desde, hacia, true, QStringLiteral("*"));
            } else if (QFileInfo(rutaDestino).isFile()) {
                // An existing file as destination is replaced under its own name, which may differ
                // from the origin's. Any other destination is taken as a folder and created with
                // its parents.
                CopiaFichero(origen, rutaDestino);
            } else {
                QDir().mkpath(rutaDestino);
                const int barra = PosicionUltimaBarra(fila.Origen);
                const std::optional<QString> carpeta = CarpetaListaCopias(m_app, fila.Origen.left(barra));
                if (!carpeta)
                    return;
                // As in RealizaCopiasLista, CopyFiles needs variables that it may change, so it
                // gets copies and not the resolved paths.
                QString desde = *carpeta;
                QString hacia = *destino;
                CopyFiles(desde, hacia, false, fila.Origen.mid(barra));
            }
        } catch (const std::exception &e) {
            // A failing row is passed over, and told.
            anotaFalloCopia(QStringLiteral("No se ha podido copiar ") + fila.Origen + QStringLiteral(": ") + TextoError(e));
        }
    });
}

} // namespace tpv
