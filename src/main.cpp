// The tpv program: one till.
//
//   tpv [--carpeta DIR] [--salir-tras-inicio] start the till (unattended: accept every
//                                             message and quit once the login is reached)
//   tpv [--carpeta DIR] --crear-base [--demo] create the desktop database in the
//                                             program folder (and load the demo bar)
//   tpv --crear-base --servidor "Provider=PostgreSQL;Host=...;Database=..." [--demo]
//                                             the same on the server; the password
//                                             comes from PGPASSWORD or ~/.pgpass
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "ui/mensajes_pantalla.h"
#include "ui/aplicacion_tpv.h"
#include "ui/pantalla_completa.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "printing/cola_impresion.h"
#include "printing/impresora_pdf.h"
#include "sales/servicios_programa.h"
#include "startup/avisos_inicio.h"
#include "startup/conexion_principal.h"
#include "startup/frm_inicio.h"
#include "startup/parametros_locales.h"
#include "startup/secuencia_arranque.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <iterator>
#include <thread>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace tpv {
// Loads the printing system's library on the calling thread (src/bibliotecas_diferidas.cpp).
void CargaImpresionDeAntemano();
}

namespace {

// The desktop database files share one password, an installation setting
// kept in the machine settings store (it cannot live in the file it opens);
// a new installation gets a random one.
QString desktopPassword(tpv::App &app)
{
    return tpv::ClaveBasesDatosInstalacion(app, true);
}

const QString kDesktopDatabase = QStringLiteral("BASE2003.MDB");

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The till's local settings file, pointing at the desktop database of the
// program folder, with the printer widths set so the first start asks nothing,
// the demo bar's first table as the till's default table and the quick cash
// key on the sales screen.
void createLocalSettings(tpv::App &app, bool demo)
{
    using namespace tpv::db;
    tpv::CreaParametrosLocales(app);
    auto conn = openConnection(ConnectionString::desktop(tpv::RutaParametrosLocales(app), desktopPassword(app)));
    const std::pair<const char *, QString> keys[] = {
        {"RUTA_SERVIDOR", QStringLiteral("LOCAL")},
        {"NOMBRE_BASE", kDesktopDatabase},
        {"RUTA_SERVIDOR_SQL", QStringLiteral(" ")},
        {"CAJA_DEFECTO", QStringLiteral("1")},
        {"MESA_DEFECTO", QStringLiteral("1")},
        {"PUERTOTICKET_W", QStringLiteral("42")},
        {"IMPRESORAFACTURA_W", QStringLiteral("42")},
        {"IMPRESORAALBARANES_W", QStringLiteral("42")},
        {"BOTON_CONTADO", QStringLiteral("S")},
    };
    // The demo bar prints its receipts, invoices, delivery notes, reports
    // and kitchen orders as PDF files in the program folder, where a
    // newcomer can look; the kitchen's printer is a drawn-page one.
    const std::pair<const char *, QString> demoKeys[] = {
        {"PUERTOTICKET", tpv::kImpresoraPdf},
        {"IMPRESORAFACTURA", tpv::kImpresoraPdf},
        {"IMPRESORAALBARANES", tpv::kImpresoraPdf},
        {"COCINA_WINDOWS", QStringLiteral("S")},
    };
    // A till made without the demo has no device known to be there: its
    // printers and drawer stay unset until the installer names them, rather
    // than writing blindly to the first serial port.
    const char *const sinDispositivo[] = {"PUERTOTICKET", "IMPRESORAFACTURA", "IMPRESORAALBARANES", "PUERTOCAJON",
                                          "PUERTOANULACION"};
    // The local file's own named commands, run on this session.
    const CommandCatalog &comandos = app.state<tpv::DataEnvironment>().commands();
    const QString &borra = comandos.get(QStringLiteral("BorraParametro")).sql;
    const QString &anade = comandos.get(QStringLiteral("AñadeParametro")).sql;
    Transaction tx(*conn);
    for (const auto &[key, value] : keys) {
        const QString code = QString::fromLatin1(key);
        conn->execute(borra, {code});
        conn->execute(anade, {code, QStringLiteral("Sin Descripcion"), value});
    }
    for (const auto &[key, value] : demoKeys) {
        if (!demo)
            break;
        const QString code = QString::fromLatin1(key);
        conn->execute(borra, {code});
        conn->execute(anade, {code, QStringLiteral("Sin Descripcion"), value});
    }
    for (const char *key : sinDispositivo) {
        if (demo)
            break;
        const QString code = QString::fromLatin1(key);
        conn->execute(borra, {code});
        conn->execute(anade, {code, QStringLiteral("Sin Descripcion"), QStringLiteral("")});
    }
    // The demo's place of preparation COCINA prints on the PDF printer.
    if (demo)
        conn->execute(TPV_SQL_LOCAL("INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES (?, ?)"),
                      {QStringLiteral("COCINA"), tpv::kImpresoraPdf});
    // The demo bar's ticket lines, six of header and five of footer in
    // order: a simplified invoice carries the issuer's name and tax number.
    const struct {
        const char *linea;
        bool negrita;
        bool expandido;
    } lineasTicket[] = {
        {"BAR LA PLAZA", true, true},
        {"Hostelería Demostración S.L.", false, false},
        {"NIF B12345674", true, false},
        {"Plaza Mayor 1, 28001 Madrid", false, false},
        {"", false, false},
        {"", false, false},
        {"Gracias por su visita", false, false},
        {"", false, false},
        {"", false, false},
        {"", false, false},
        {"", false, false},
    };
    for (int i = 0; demo && i < int(std::size(lineasTicket)); ++i) {
        const auto &l = lineasTicket[i];
        const QString texto = QString::fromUtf8(l.linea);
        conn->execute(TPV_SQL_LOCAL("INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (?, ?, ?, ?, ?)"),
                      {i + 1, texto, !texto.isEmpty(), l.negrita, l.expandido});
    }
    tx.commit();
    // The demo's floor plan opens on the dining room, its tables drawn.
    if (demo)
        tpv::kAjusteLugarServicio.guarda(app, QStringLiteral("SAL"));
}

int createDatabase(tpv::App &app, const QString &server, bool demo)
{
    using namespace tpv::db;
    try {
        std::unique_ptr<Connection> conn;
        QString where;
        if (!server.isEmpty()) {
            ConnectionString cs = ConnectionString::parse(server);
            if (!cs.isValid() || cs.engine() != Engine::PostgreSQL) {
                say(QStringLiteral("tpv: la cadena de --servidor debe ser de PostgreSQL (Provider=PostgreSQL;...)"));
                return 2;
            }
            // A password on the command line is seen by every user of the machine.
            if (!cs.value(QStringLiteral("Password")).isEmpty() || !cs.value(QStringLiteral("Pwd")).isEmpty()) {
                say(QStringLiteral("tpv: la cadena de --servidor no admite Password=: la contraseña se toma de "
                                   "PGPASSWORD o de ~/.pgpass"));
                return 2;
            }
            if (cs.value(QStringLiteral("sslmode")).isEmpty())
                cs.setValue(QStringLiteral("sslmode"), tpv::ModoSslServidor(app));
            conn = openConnection(cs);
            // The installer's once-only step: the extensions the tills' logins need not create.
            prepareServerDatabase(*conn);
            where = QStringLiteral("el servidor");
        } else {
            if (!app.folder().ensureExists()) {
                say(QStringLiteral("tpv: no se puede crear la carpeta %1").arg(app.folder().path()));
                return 1;
            }
            const QString path = app.folder().file(kDesktopDatabase);
            if (QFileInfo::exists(path)) {
                say(QStringLiteral("tpv: la base de datos %1 ya existe; no se toca").arg(path));
                return 0;
            }
            ConnectionString cs = ConnectionString::desktop(path, desktopPassword(app));
            cs.setValue(QStringLiteral("Create"), QStringLiteral("True"));
            conn = openConnection(cs);
            where = path;
        }
        applySchema(*conn);
        if (demo) {
            loadDemoData(*conn);
            // The demo bar's session opens as its database is made: a closing
            // reports the day it really began.
            conn->execute(TPV_SQL("UPDATE EstadoSesion SET FechaInicio = ? WHERE Ncaja = '1'"),
                          {QDateTime(app.clock().today(), app.clock().time())});
        }
        if (server.isEmpty())
            createLocalSettings(app, demo);
        say(QStringLiteral("tpv: base de datos creada en %1%2").arg(where, demo ? QStringLiteral(" con los datos de demostración") : QString()));
        return 0;
    } catch (const DbError &e) {
        say(QStringLiteral("tpv: no se ha podido crear la base de datos: %1").arg(e.message()));
        return 1;
    }
}

// Answers every modal screen with "Aceptar" without waiting for anyone,
// writing what it said to stderr: the unattended start of --salir-tras-inicio.
class UnattendedDialogs : public tpv::platform::DialogService
{
public:
    int show(QDialog &dialog) override
    {
        DepthGuard guard(*this, &dialog);
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QCoreApplication::processEvents();
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            text = box->text();
        else if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("LblMensaje")))
            text = label->text();
        say(QStringLiteral("tpv: %1: %2").arg(screenName(dialog), text.simplified()));
        dialog.accept();
        if (dialog.isVisible())
            dialog.hide();
        return dialog.result();
    }
};

QString summary(tpv::App &app)
{
    using namespace tpv::db;
    try {
        auto &main = BasePrincipal(app);
        if (!main.isOpen())
            return QStringLiteral("sin conexión con la base de datos principal");
        const Recordset rs = tpv::CuentaArticulosYMesas(app);
        return QStringLiteral("Base de datos %1: %2 artículos, %3 mesas.")
            .arg(main.engine() == Engine::PostgreSQL ? QStringLiteral("del servidor") : app.folder().file(kDesktopDatabase),
                 rs.text(QStringLiteral("articulos")), rs.text(QStringLiteral("mesas")));
    } catch (const DbError &e) {
        return QStringLiteral("no se puede leer la base de datos: %1").arg(e.message());
    }
}

// The start form runs the start-up once the event loop runs; the program
// ends there when the start-up ends it, or, unattended, once the start-up
// has reached the operator login.
int startTill(tpv::App &app, bool exitAfterStart)
{
    // The first desktop files open while the start form is built and painted.
    tpv::AbreAntesBasesEscritorio(app);
    // So does the printing system's library, which the start's devices may call.
    std::thread impresion(tpv::CargaImpresionDeAntemano);
    const auto espera = qScopeGuard([&impresion] { impresion.join(); });
    int endCode = -1;
    tpv::FrmInicio form(app);
    QObject::connect(&form, &tpv::FrmInicio::finPrograma, &form, [&endCode](int code) {
        endCode = code;
        QCoreApplication::exit(code);
    });
    if (exitAfterStart)
        QObject::connect(&form, &tpv::FrmInicio::arranqueTerminado, &form, [&app] {
            say(QStringLiteral("tpv: arranque terminado. ") + summary(app));
            QCoreApplication::exit(0);
        });
    tpv::ui::showFilling(form);
    const int code = QCoreApplication::exec();
    // A print the last press queued still comes out before the till closes.
    tpv::VaciaColaImpresion(app);
    if (endCode >= 0) {
        if (endCode != 0 && QFileInfo(app.folder().path()).isDir())
            say(QStringLiteral("tpv: el arranque ha terminado el programa; vea el registro del día en %1").arg(app.folder().path()));
        return endCode;
    }
    return code;
}

// Creating a database is an installer's step, often run on a server
// without a display: it needs no window system.
void sinPantallaParaCrearBase(int argc, char **argv)
{
    bool crear = false;
    for (int i = 1; i < argc; ++i)
        crear = crear || std::strcmp(argv[i], "--crear-base") == 0;
    if (crear && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char **argv)
{
    sinPantallaParaCrearBase(argc, argv);
    tpv::AplicacionTpv qapp(argc, argv);
    // QApplication takes the C library's locale from the environment; under a
    // Spanish one LC_NUMERIC makes printf write "2,5" and strtod stop at a
    // '.', in our code and in every library we call. Numbers are read and
    // written in the till's own locale-free forms, so the C library keeps the
    // "C" numbers whatever the machine says.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("tpv"));
    QApplication::setOrganizationName(QLatin1String(tpv::platform::kSettingsApplication));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Terminal punto de venta"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("carpeta"), QStringLiteral("Carpeta del programa."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("crear-base"), QStringLiteral("Crea la base de datos con el esquema actual.")});
    parser.addOption({QStringLiteral("servidor"), QStringLiteral("Cadena de conexión del servidor PostgreSQL."),
                      QStringLiteral("CADENA")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Carga los datos de demostración al crear la base.")});
    parser.addOption({QStringLiteral("salir-tras-inicio"),
                      QStringLiteral("Arranca sin nadie delante: acepta cada mensaje (y lo escribe en la salida de "
                                     "errores) y termina al llegar a la entrada de operadores.")});
    parser.process(qapp);

    tpv::App::Options options;
    options.programFolder =
        tpv::platform::ProgramFolder::resolve(QApplication::arguments(), QProcessEnvironment::systemEnvironment());
    options.machineSettingsFolder = qEnvironmentVariable("TPV_REGISTRO");
    const bool exitAfterStart = parser.isSet(QStringLiteral("salir-tras-inicio"));
    if (exitAfterStart)
        options.dialogs = std::make_unique<UnattendedDialogs>();
    tpv::App app(std::move(options));
    tpv::InstalaPantallasMensaje(app);
    tpv::RegistraServiciosPrograma(app);
    // An error escaping a key or timer handler is logged and shown; the till stays up.
    qapp.atiende(&app);
    const auto suelta = qScopeGuard([&qapp] { qapp.atiende(nullptr); });
    // Before the states go: the catalogue is left to the process's end.
    const auto catalogo = qScopeGuard([&app] { tpv::DejaCatalogoAlSalir(app); });

    if (parser.isSet(QStringLiteral("crear-base")))
        return createDatabase(app, parser.value(QStringLiteral("servidor")), parser.isSet(QStringLiteral("demo")));
    try {
        return startTill(app, exitAfterStart);
    } catch (const tpv::FinPrograma &) {
        // the start-up ended the program outside the start form's handler
        return app.state<tpv::EstadoSecuenciaArranque>().CodigoSalida;
    }
}
