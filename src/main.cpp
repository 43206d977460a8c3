// The tpv program: one till.
//
//   tpv [--carpeta DIR]                       start the till
//   tpv [--carpeta DIR] --crear-base [--demo] create the desktop database in the
//                                             program folder (and load the demo bar)
//   tpv --crear-base --servidor "Provider=PostgreSQL;Host=...;Database=..." [--demo]
//                                             the same on the server; the password
//                                             comes from PGPASSWORD or ~/.pgpass
#include "core/app.h"
#include "platform/connection.h"
#include "platform/schema.h"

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
    if (!QFileInfo::exists(path)) {
        say(QStringLiteral("tpv: no hay base de datos en %1; créela con --crear-base --demo").arg(path));
        return 1;
    }
    QString summary;
    try {
        auto conn = openConnection(ConnectionString::desktop(path, desktopPassword(app)));
        const Recordset rs = conn->query(QStringLiteral(
            "SELECT (SELECT count(*) FROM MaestroArticulos) AS articulos, (SELECT count(*) FROM DefMesas) AS mesas"));
        summary = QStringLiteral("Base de datos %1: %2 artículos, %3 mesas.")
                      .arg(path, rs.text(QStringLiteral("articulos")), rs.text(QStringLiteral("mesas")));
    } catch (const DbError &e) {
        say(QStringLiteral("tpv: no se puede abrir la base de datos: %1").arg(e.message()));
        return 1;
    }
    const QString text = summary + QStringLiteral("\nLas pantallas de arranque y venta aún no están construidas.");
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
