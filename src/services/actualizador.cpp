/*
 * Checks a downloaded version against its digest list and starts the separate updater program to
 * download or install one. An install goes through a fixed order: check the folder, close
 * connections and companion programs, then launch. The check gives back a reason as text, and an
 * empty text is what lets the install go on. The question dialog at the end is independent of this
 * and answers Yes by itself when its countdown runs out.
 */
#include "services/actualizador.h"

#include "core/ficheros_carpeta.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "services/buzon_email.h"
#include "services/cierre_conexiones.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTimer>

namespace tpv {

namespace {

// Digests are separated by ";"; blanks around them and capitals are accepted, because the reader
// trims and lowers each one.
inline const Ajuste<QString> kAjusteActualizacionesConfiables{"Actualizador", "Confiables"};
constexpr const char *kLista = "actualizacion.sha256";

// Gives the SHA-256 as 64 lowercase hex digits, or an empty array when the file cannot be opened
// or read. An empty result never equals a list entry, since those are 64 characters long, so an
// unreadable file counts as a mismatch.
QByteArray digestoFichero(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return h.result().toHex();
}

// The arguments go in a fixed order: installation code, verb, the till's executable name. True
// means only that the process started; its outcome is not known here.
bool lanzaActualizador(App &app, const QString &verbo)
{
    const QString programa = ProgramaActualizador(app);
    if (!QFileInfo(programa).isFile())
        return false;
    const QStringList argumentos{CodigoInstalacion(app), verbo,
                                 QFileInfo(QCoreApplication::applicationFilePath()).fileName()};
    // Started on its own: it outlives the till, which it may replace.
    return QProcess::startDetached(programa, argumentos, QFileInfo(programa).absolutePath());
}

// The till's closing steps before the updater may touch its files: the
// database connections closed, the companion programs it started stopped.
void pasosCierreActualizacion(App &app)
{
    CierraConexionesAbiertas(app, 7);
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(app))
        DetieneProceso(app, p.pid);
}

} // namespace

QString ProgramaActualizador(App &app)
{
    return DameRutaPrograma(app) + QStringLiteral("/actualizador/palvo.actualizador");
}

QString CarpetaActualizacionNueva(App &app)
{
    return DameRutaPrograma(app) + QStringLiteral("/actualizador/new");
}

bool HayActualizacionPendiente(App &app)
{
    return HayFicherosEnCarpeta(CarpetaActualizacionNueva(app));
}

// The checks run from cheap to costly and stop at the first failure, whose reason is returned.
// Links are ruled out before any file is read, and the list must match a configured digest before
// its contents are parsed.
QString VerificaActualizacion(App &app)
{
    const QDir dir(CarpetaActualizacionNueva(app));
    // A link could make the updater write or read outside the folder: the
    // whole version is refused, whatever the link points at (or if broken).
    if (QFileInfo(dir.path()).isSymLink())
        return QStringLiteral("La carpeta de la actualización es un enlace simbólico");
    // QDir::System is needed for broken links to be listed at all, and Hidden for names that start
    // with a dot.
    for (const QFileInfo &f :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (f.isSymLink())
            return QStringLiteral("La actualización trae un enlace simbólico: ") + f.fileName();
    const QString lista = dir.filePath(QLatin1String(kLista));
    if (!QFileInfo(lista).isFile())
        return QStringLiteral("La actualización no trae su lista de comprobación");
    QStringList confiables;
    for (const QString &d : kAjusteActualizacionesConfiables.lee(app).split(u';', Qt::SkipEmptyParts))
        confiables << d.trimmed().toLower();
    // The list holds the digest of every other file, so accepting this one digest fixes the names
    // and contents of the whole version.
    if (!confiables.contains(QString::fromLatin1(digestoFichero(lista))))
        return QStringLiteral("La actualización no es de una fuente de confianza de esta instalación");
    QFile f(lista);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("No se puede leer la lista de comprobación");
    QMap<QString, QByteArray> esperados;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        // Trimming also drops the carriage return of a list written with Windows line ends.
        const QByteArray linea = bruta.trimmed();
        if (linea.isEmpty())
            continue;
        const qsizetype blanco = linea.indexOf(' ');
        // The digest fills positions 0 to 63, so the first blank must be at 64. A shorter digest,
        // or a line without a blank, refuses the whole list.
        if (blanco != 64)
            return QStringLiteral("La lista de comprobación no es válida");
        QString nombre = QString::fromUtf8(linea.mid(blanco).trimmed());
        // The sha256sum tool puts "*" before the name of a file read in binary mode; it is not
        // part of the name.
        if (nombre.startsWith(u'*'))
            nombre.remove(0, 1);
        // A name is a file of the folder itself: no path, absolute or relative.
        if (nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\') || nombre.contains(u':')
            || nombre == u"." || nombre == u"..")
            return QStringLiteral("La lista de comprobación no es válida");
        // If a name appears twice, the later line replaces the earlier one.
        esperados.insert(nombre, linea.left(64).toLower());
    }
    QStringList ficheros = dir.entryList(QDir::Files | QDir::Hidden);
    // The list cannot contain its own digest, so it is left out of the comparison. A list that
    // names itself is refused further down as a missing file.
    ficheros.removeAll(QLatin1String(kLista));
    if (!dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        return QStringLiteral("La actualización trae carpetas que su lista no comprueba");
    // This loop and the next compare both ways, so the two sets of names must be equal. With files
    // a and b and a list of a and c, b is refused here; without b, c is reported as missing below.
    for (const QString &n : ficheros)
        if (!esperados.contains(n))
            return QStringLiteral("La actualización trae un fichero que su lista no comprueba: ") + n;
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it) {
        if (!ficheros.contains(it.key()))
            return QStringLiteral("Falta un fichero de la actualización: ") + it.key();
        if (digestoFichero(dir.filePath(it.key())) != it.value())
            return QStringLiteral("Un fichero de la actualización no coincide con su comprobación: ") + it.key();
    }
    return {};
}

bool LanzaDescargaActualizacion(App &app)
{
    return lanzaActualizador(app, QStringLiteral("descargar"));
}

bool LanzaActualizacion(App &app)
{
    EscribeLog(app, QStringLiteral("Intentando desgargar actualizacion"));
    // Looked up first, so without the updater nothing is checked and the user sees no notice.
    if (!QFileInfo(ProgramaActualizador(app)).isFile())
        return false;
    const QString motivo = VerificaActualizacion(app);
    if (!motivo.isEmpty()) {
        EscribeLog(app, QStringLiteral("Actualizacion rechazada: ") + motivo);
        Aviso(app, QStringLiteral("No se instala la actualización: ") + motivo);
        return false;
    }
    // Comes after the check, so a refused version leaves the connections and companion programs
    // running. It comes before the launch because the updater may replace files they use.
    pasosCierreActualizacion(app);
    if (!lanzaActualizador(app, QStringLiteral("actualizar"))) {
        EscribeLog(app, QStringLiteral("Desgar error "));
        return false;
    }
    EscribeLog(app, QStringLiteral("procesando la descarga"));
    return true;
}

// Builds the widgets and connects the signals only; the message, the button visibility and the
// countdown are set in showEvent.
FRmActualizaDescargaMsg::FRmActualizaDescargaMsg(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FRmActualizaDescargaMsg"));
    setWindowTitle(QStringLiteral("Actualizar"));
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(520, 260);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 20, 480, 80);
    Label2->setWordWrap(true);
    Label2->setFont(ui::dialogFont(14, true));
    Label1 = new QLabel(QStringLiteral("Auto pulsacion de SI en 10 segundos"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 110, 480, 30);
    Command1 = new ui::TouchButton(QStringLiteral("Sí"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(100, 160, 140, 80);
    Command2 = new ui::TouchButton(QStringLiteral("No"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(280, 160, 140, 80);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FRmActualizaDescargaMsg::Timer1_Timer);
    connect(Command1, &QAbstractButton::clicked, this, &FRmActualizaDescargaMsg::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &FRmActualizaDescargaMsg::Command2_Click);
}

// Each showing starts a new countdown with the answer at No. mensajetiempo and EsError are read
// here, so they must be set before the dialog is shown.
void FRmActualizaDescargaMsg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Solucion = false;
    m_segundos = 0;
    Label2->setText(mensajetiempo);
    Command1->setVisible(!EsError);
    Command2->setVisible(!EsError);
    Timer1->start();
}

// The first tick, after one second, shows 10 and the eleventh shows 0. That last tick raises
// m_segundos to 11, which passes the limit and presses Yes.
void FRmActualizaDescargaMsg::Timer1_Timer()
{
    Label1->setText(QStringLiteral("Auto pulsacion de SI en %1 segundos").arg(10 - m_segundos));
    ++m_segundos;
    if (m_segundos > 10)
        Command1_Click();
}

// Reached from the button and from the countdown alike. The timer is stopped before closing so
// that no later tick answers again.
void FRmActualizaDescargaMsg::Command1_Click()
{
    Solucion = true;
    Timer1->stop();
    accept();
}

void FRmActualizaDescargaMsg::Command2_Click()
{
    Solucion = false;
    Timer1->stop();
    reject();
}

} // namespace tpv
