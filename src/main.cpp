// The tpv program: one till.
//
//   tpv [--carpeta DIR]                       start the till
//   tpv [--carpeta DIR] --crear-base [--demo] create the desktop database in the
//                                             program folder (and load the demo bar)
//   tpv --crear-base --servidor "Provider=PostgreSQL;Host=...;Database=..." [--demo]
//                                             the same on the server; the password
//                                             comes from PGPASSWORD or ~/.pgpass
#include "core/app.h"
#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "startup/inicio_parametros.h"
#include "startup/parametros_locales.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

// The desktop database files share one password, an installation setting
// kept in the machine settings store (it cannot live in the file it opens).
QString desktopPassword(tpv::App &app)
{
    return app.machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                            QStringLiteral("ClaveBasesDatos"), QStringLiteral("brevok1964"));
}

const QString kDesktopDatabase = QStringLiteral("BASE2003.MDB");

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The till's local settings file, pointing at the desktop database of the
// program folder, with the printer widths set so the first start asks nothing.
void createLocalSettings(tpv::App &app)
{
    using namespace tpv::db;
    tpv::CreaParametrosLocales(app);
    auto conn = openConnection(ConnectionString::desktop(tpv::RutaParametrosLocales(app), desktopPassword(app)));
    const std::pair<const char *, QString> keys[] = {
        {"RUTA_SERVIDOR", QStringLiteral("LOCAL")},
        {"NOMBRE_BASE", kDesktopDatabase},
        {"RUTA_SERVIDOR_SQL", QStringLiteral(" ")},
        {"CAJA_DEFECTO", QStringLiteral("1")},
        {"PUERTOTICKET_W", QStringLiteral("42")},
        {"IMPRESORAFACTURA_W", QStringLiteral("42")},
        {"IMPRESORAALBARANES_W", QStringLiteral("42")},
    };
    Transaction tx(*conn);
    for (const auto &[key, value] : keys) {
        const QString code = QString::fromLatin1(key);
        conn->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = ?"), {code});
        conn->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, ?)"),
                      {code, value, QStringLiteral("Sin Descripcion")});
    }
    tx.commit();
}

int createDatabase(tpv::App &app, const QString &server, bool demo)
{
    using namespace tpv::db;
    try {
        std::unique_ptr<Connection> conn;
        QString where;
        if (!server.isEmpty()) {
            const ConnectionString cs = ConnectionString::parse(server);
            if (!cs.isValid() || cs.engine() != Engine::PostgreSQL) {
                say(QStringLiteral("tpv: la cadena de --servidor debe ser de PostgreSQL (Provider=PostgreSQL;...)"));
                return 2;
            }
            conn = openConnection(cs);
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
        if (demo)
            loadDemoData(*conn);
        if (server.isEmpty())
            createLocalSettings(app);
        say(QStringLiteral("tpv: base de datos creada en %1%2").arg(where, demo ? QStringLiteral(" con los datos de demostración") : QString()));
        return 0;
    } catch (const DbError &e) {
        say(QStringLiteral("tpv: no se ha podido crear la base de datos: %1").arg(e.message()));
        return 1;
    }
}

int startTill(tpv::App &app)
{
    using namespace tpv::db;
    const QString path = app.folder().file(kDesktopDatabase);
    if (!QFileInfo::exists(tpv::RutaParametrosLocales(app))) {
        say(QStringLiteral("tpv: no hay fichero de parámetros locales en %1; créelo con --crear-base --demo")
                .arg(app.folder().path()));
        return 1;
    }
    switch (tpv::IniciaParametrosLocales(app)) {
    case tpv::ResultadoInicio::FinPrograma:
        say(QStringLiteral("tpv: el arranque ha terminado el programa; vea el registro del día en %1").arg(app.folder().path()));
        return 1;
    case tpv::ResultadoInicio::Interrumpido:
        say(QStringLiteral("tpv: el arranque se interrumpió; vea el registro del día en %1").arg(app.folder().path()));
        break;
    case tpv::ResultadoInicio::Completo:
        break;
    }
    QString summary;
    try {
        auto &main = app.state<tpv::DataEnvironment>().Connection1();
        if (!main.isOpen()) {
            say(QStringLiteral("tpv: no hay conexión con la base de datos principal"));
            return 1;
        }
        Connection *conn = &main.session();
        const Recordset rs = conn->query(QStringLiteral(
            "SELECT (SELECT count(*) FROM MaestroArticulos) AS articulos, (SELECT count(*) FROM DefMesas) AS mesas"));
        summary = QStringLiteral("Base de datos %1: %2 artículos, %3 mesas.")
                      .arg(main.engine() == Engine::PostgreSQL ? QStringLiteral("del servidor") : path, rs.text(QStringLiteral("articulos")), rs.text(QStringLiteral("mesas")));
    } catch (const DbError &e) {
        say(QStringLiteral("tpv: no se puede abrir la base de datos: %1").arg(e.message()));
        return 1;
    }
    const QString text = summary + QStringLiteral("\nParámetros locales y globales leídos. La entrada de operadores y la pantalla de venta aún no están construidas.");
    say(QStringLiteral("tpv: ") + text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal")) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("tpv"), text);
        box.exec();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tpv"));
    QApplication::setOrganizationName(QStringLiteral("ZeltRestaurantes"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Terminal punto de venta"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("carpeta"), QStringLiteral("Carpeta del programa."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("crear-base"), QStringLiteral("Crea la base de datos con el esquema actual.")});
    parser.addOption({QStringLiteral("servidor"), QStringLiteral("Cadena de conexión del servidor PostgreSQL."),
                      QStringLiteral("CADENA")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Carga los datos de demostración al crear la base.")});
    parser.process(qapp);

    tpv::App::Options options;
    options.programFolder =
        tpv::platform::ProgramFolder::resolve(QApplication::arguments(), QProcessEnvironment::systemEnvironment());
    options.machineSettingsFolder = qEnvironmentVariable("TPV_REGISTRO");
    tpv::App app(std::move(options));

    if (parser.isSet(QStringLiteral("crear-base")))
        return createDatabase(app, parser.value(QStringLiteral("servidor")), parser.isSet(QStringLiteral("demo")));
    return startTill(app);
}
