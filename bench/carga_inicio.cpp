// The start-up load on a large catalogue: 20,000 articles in 400 families
// (all shown on till 1) and 500 tables, on SQLite (an encrypted file in a
// temporary folder, as the tills keep it) and, when PGHOST or PGPORT is set,
// on PostgreSQL. "Arranque" opens the main database and runs the load after
// the connection, each time on a fresh application object, taking turns
// with its raw counterpart, which opens the same database with the sqlite3
// C API or libpq and runs the very queries the load ran (recorded once),
// reading every cell; who goes first alternates, so that both see the same
// load of the machine and the same disk.
//
//   bench_carga_inicio [--benchmark_filter=...]
//   pg_virtualenv -t bench_carga_inicio
//   bench_carga_inicio --memoria=SQLite|PostgreSQL   (one load, then the peak memory)
//   bench_carga_inicio --proceso=build/tpv           (the whole program to the login,
//                                                     beside a raw process reading the same rows;
//                                                     on the server too when PGHOST or PGPORT is set;
//                                                     --motor=SQLite|PostgreSQL for one of them)
//
// TPV_BENCH_SENTENCIAS=1 lists the statements of the recorded load on
// stderr; TPV_BENCH_VUELTAS=N runs "Arranque" N times, the program's load
// alone (for instruction counts); TPV_BENCH_CONSERVA=1 keeps the program folder of --proceso (its
// path on stderr) and its server databases, to run or profile the program
// on them by hand.
#include "comun.h"
#include "programa.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/articulos.h"
#include "core/operadores.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/catalogo_inicio.h"
#include "startup/mesas_lugares_zonas.h"
#include "platform/machine_settings.h"
#include "platform/pg_connection.h"
#include "support/test_database.h"
#include "ui/aplicacion_tpv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using tpv::db::Engine;

// The articles of the catalogue: 20,000, or --articulos=N.
int kArticulos = 20000;
constexpr int kFamilias = 400;
constexpr int kMesas = 500;

// Inserts rows in multi-row statements inside one transaction.
// A hundred rows a statement, in one transaction.
void insertaFilas(tpv::db::Connection &conn, const QString &cabecera, int columnas, int filas,
                  const std::function<QVariantList(int)> &fila)
{
    tpv::db::Transaction tx(conn);
    bench::insertaFilas(conn, cabecera, columnas, filas, fila, 100);
    tx.commit();
}

// The large catalogue on a database that holds the demo bar.
void anadeCatalogo(tpv::db::Connection &conn)
{
    const auto familia = [](int i) { return QStringLiteral("F%1").arg(i % kFamilias + 1, 3, 10, QChar(u'0')); };
    insertaFilas(conn, QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil)"), 3, kFamilias,
                 [&](int i) -> QVariantList {
                     return {familia(i), QStringLiteral("Familia %1").arg(i + 1), QStringLiteral("FAM %1").arg(i + 1)};
                 });
    insertaFilas(conn, QStringLiteral("INSERT INTO familiacaja (ncaja, Codigo, norden)"), 3, kFamilias,
                 [&](int i) -> QVariantList { return {1, familia(i), i + 10}; });
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                "IVAarticulo, TipoArticulo)"),
                 7, kArticulos, [&](int i) -> QVariantList {
                     return {QStringLiteral("A%1").arg(i + 1, 5, 10, QChar(u'0')), familia(i),
                             QStringLiteral("Artículo %1").arg(i + 1), QStringLiteral("ART %1").arg(i + 1),
                             1.0 + (i % 300) / 10.0, 10.0, QStringLiteral("N")};
                 });
    insertaFilas(conn, QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion)"), 3, kMesas,
                 [](int i) -> QVariantList {
                     return {QString::number(1001 + i), QStringLiteral("SAL"), QStringLiteral("Mesa %1").arg(1001 + i)};
                 });
}

using bench::nombreMotor;

void llenaCatalogo(tpv::test::TestDatabase &base)
{
    base.loadDemoData();
    anadeCatalogo(base.conn());
}

// The whole program started to the operator login and ended there
// (--salir-tras-inicio), on a program folder made by the program itself
// (--crear-base --demo) with the large catalogue added: p50 of five starts,
// each timed from just before the process is started to the moment its
// output says "arranque terminado" (printed once the login is reached and
// its last read done). The time until each process ends goes to stderr.
// On PostgreSQL the main database and the till's offline database are made
// on the server by the installer's step (--crear-base --servidor, the demo
// bar on the main one), and the folder's local settings point at the
// server (host, port file, database name and login, as a till on the
// server is set up).
// Its raw counterpart is a process of its own started the same way
// (bench_lectura_cruda, or bench_lectura_cruda_pg with libpq on the
// server): it opens each desktop file the program read rows from (the
// local settings file, the main database ...) with the same key, and each
// server session the program opened, with the same libpq keywords, runs
// the same reading statements through the sqlite3 C API or libpq, every
// cell read, and exits; the statements, files, sessions and keys come
// from a start of the program recorded beforehand (bench_traza_sqlite
// preloaded), after two starts that did the first starts' own work (the
// day's emergency copy, the offline database's first copy ...). It is
// timed the same way, to the moment its output says "lecturas terminadas"
// (printed right after its last read). The two are started in turn, five
// times each.
int mideProceso(const QString &tpv, Engine engine)
{
    const bool servidor = engine == Engine::PostgreSQL;
    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("TPV_BENCH_CONSERVA"));
    if (!dir.autoRemove())
        std::fprintf(stderr, "carpeta: %s\n", qPrintable(dir.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TPV_REGISTRO"), dir.filePath(QStringLiteral("registro")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString carpeta = dir.filePath(QStringLiteral("tpv"));
    // Runs a process to its end; with marca, *hasta gets the ms from just
    // before its start to the moment its output first holds marca.
    const auto corre = [&](const QString &programa, const QStringList &args, QByteArray *salida,
                           const QProcessEnvironment &entorno, const char *marca = nullptr,
                           double *hasta = nullptr) {
        const auto desde = bench::Reloj::now();
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, args);
        QByteArray leido;
        if (marca && hasta) {
            *hasta = -1;
            while (p.waitForReadyRead(120000)) {
                leido += p.readAll();
                if (leido.contains(marca)) {
                    *hasta = bench::msDesde(desde);
                    break;
                }
            }
        }
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                        && (!hasta || *hasta >= 0);
        if (salida)
            *salida = leido + p.readAll();
        return ok;
    };
    QByteArray salida;
    const auto creaBase = [&](const QStringList &args) {
        const bool ok = corre(tpv, args, &salida, env);
        if (!ok)
            std::fprintf(stderr, "tpv %s: %s\n", qPrintable(args.join(u' ')), salida.constData());
        return ok;
    };
    if (!creaBase({QStringLiteral("--carpeta"), carpeta, QStringLiteral("--crear-base"), QStringLiteral("--demo")}))
        return 1;
    QString clave;
    QFile ini(dir.filePath(QStringLiteral("registro/ZeltRestaurantes.ini")));
    if (ini.open(QIODevice::ReadOnly))
        for (const QByteArray &linea : ini.readAll().split('\n'))
            if (linea.startsWith("ClaveBasesDatos="))
                clave = QString::fromLatin1(linea.mid(16).trimmed());
    ini.close();

    // The server's databases, named after this process, dropped at the end
    // (kept with the folder); the main one in capitals, as the till names
    // it (NOMBRE_BASE).
    const QString base = QStringLiteral("TPV_BENCH_PROCESO_%1").arg(QCoreApplication::applicationPid());
    const QString offline = QStringLiteral("emergencias");
    const auto admin = tpv::db::ConnectionString::parse(tpv::test::adminConnectionString());
    const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    const QString puerto = qEnvironmentVariable("PGPORT", QStringLiteral("5432"));
    const QString usuario = qEnvironmentVariable("PGUSER");
    const auto cadenaServidor = [&](const QString &nombre) {
        QString cadena = QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=%3").arg(host, puerto, nombre);
        if (!usuario.isEmpty())
            cadena += QStringLiteral(";User ID=") + usuario;
        return cadena;
    };
    const auto borraBases = qScopeGuard([&] {
        if (!servidor || !dir.autoRemove())
            return;
        try {
            tpv::db::dropDatabase(admin, base);
            tpv::db::dropDatabase(admin, offline);
        } catch (const tpv::db::DbError &) {
        }
    });
    if (servidor) {
        try {
            tpv::db::dropDatabase(admin, offline);
            tpv::db::createDatabase(admin, base);
            tpv::db::createDatabase(admin, offline);
        } catch (const tpv::db::DbError &e) {
            std::fprintf(stderr, "servidor: %s\n", qPrintable(e.message()));
            return 1;
        }
        if (!creaBase({QStringLiteral("--crear-base"), QStringLiteral("--servidor"), cadenaServidor(base),
                       QStringLiteral("--demo")})
            || !creaBase({QStringLiteral("--crear-base"), QStringLiteral("--servidor"), cadenaServidor(offline)}))
            return 1;
        // The till's settings: the server in its local settings file, the
        // port beside it, the login and the offline server in the machine's.
        auto local = tpv::db::openConnection(
            tpv::db::ConnectionString::desktop(carpeta + QStringLiteral("/ParametrosLocales.mdb"), clave));
        for (const auto &[codigo, valor] :
             {std::pair{QStringLiteral("RUTA_SERVIDOR_SQL"), host}, std::pair{QStringLiteral("NOMBRE_BASE"), base}})
            local->execute(QStringLiteral("UPDATE ParametrosLocales SET Valor = ? WHERE Codigo = ?"), {valor, codigo});
        local->close();
        QFile::remove(carpeta + QStringLiteral("/BASE2003.MDB"));
        QFile puertoSql(carpeta + QStringLiteral("/SQL_PUERTO_ventas.DAT"));
        if (!puertoSql.open(QIODevice::WriteOnly) || puertoSql.write(puerto.toUtf8()) < 0)
            return 1;
        puertoSql.close();
        tpv::platform::MachineSettings ajustes(dir.filePath(QStringLiteral("registro")));
        const QString app = QStringLiteral("ZeltRestaurantes"), seccion = QStringLiteral("Instalacion");
        if (!usuario.isEmpty())
            ajustes.saveSetting(app, seccion, QStringLiteral("UsuarioServidor"), usuario);
        ajustes.saveSetting(app, seccion, QStringLiteral("ServidorOffline"), host);
    }
    {
        auto conn = tpv::db::openConnection(
            servidor ? tpv::db::ConnectionString::parse(cadenaServidor(base))
                     : tpv::db::ConnectionString::desktop(carpeta + QStringLiteral("/BASE2003.MDB"), clave));
        anadeCatalogo(*conn);
        // The server's statistics of the new rows, as its autovacuum leaves
        // them on a database in use, before anything reads them.
        if (servidor)
            conn->executeScript(QStringLiteral("VACUUM ANALYZE"));
    }
    const QStringList inicio{QStringLiteral("--carpeta"), carpeta, QStringLiteral("--salir-tras-inicio")};
    const auto arranca = [&](const QProcessEnvironment &entorno, double *hasta = nullptr) {
        const bool ok = corre(tpv, inicio, &salida, entorno, "arranque terminado", hasta);
        if (!ok || !salida.contains("arranque terminado"))
            std::fprintf(stderr, "tpv --salir-tras-inicio: %s\n", salida.constData());
        return ok && salida.contains("arranque terminado");
    };

    // Two starts that do the first starts' own work (the second still
    // opens the day's emergency file the first one wrote), then one
    // recorded, as every later start runs; none timed.
    for (int i = 0; i < 2; ++i)
        if (!arranca(env))
            return 1;
    const QString traza = dir.filePath(QStringLiteral("traza"));
    QProcessEnvironment grabando = env;
    grabando.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(TPV_BENCH_TRAZA_SQLITE));
    grabando.insert(QStringLiteral("TPV_BENCH_TRAZA"), traza);
    if (!arranca(grabando))
        return 1;

    const QString crudo = QString::fromUtf8(servidor ? TPV_BENCH_LECTURA_CRUDA_PG : TPV_BENCH_LECTURA_CRUDA);
    std::vector<double> tiempos, tiemposSalida;
    std::vector<double> crudos, crudosSalida;
    // Eleven of each: a process start on this kind of machine varies by a
    // tenth between runs, and the median of five moved the ratio as much.
    for (int i = 0; i < 11; ++i) {
        double hasta = 0;
        auto desde = bench::Reloj::now();
        if (!arranca(env, &hasta))
            return 1;
        tiemposSalida.push_back(bench::msDesde(desde));
        tiempos.push_back(hasta);
        desde = bench::Reloj::now();
        if (!corre(crudo, {traza}, &salida, env, "lecturas terminadas", &hasta)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(crudo).fileName()), salida.constData());
            return 1;
        }
        crudosSalida.push_back(bench::msDesde(desde));
        crudos.push_back(hasta);
    }
    const double p50 = bench::percentil(tiempos, 0.5);
    const double p50Crudo = bench::percentil(crudos, 0.5);
    std::printf("arranque del programa hasta la entrada de operadores (%s, %d artículos): %.0f ms; "
                "proceso crudo con las mismas lecturas: %.0f ms\n",
                nombreMotor(engine), kArticulos, p50, p50Crudo);
    std::fprintf(stderr, "hasta el final de cada proceso (%s): programa %.0f ms; proceso crudo %.0f ms\n",
                 nombreMotor(engine), bench::percentil(tiemposSalida, 0.5), bench::percentil(crudosSalida, 0.5));
    const std::string tamano = std::to_string(kArticulos / 1000) + "k.";
    bench::cifras("proceso_ms." + tamano + nombreMotor(engine), tiempos);
    bench::cifras("proceso_ms.crudo." + tamano + nombreMotor(engine), crudos);
    return 0;
}

// A till on the database, as the load sequence finds it after the local
// settings step: the main database open and the global parameters read.
struct Caja : bench::Puesto {
    explicit Caja(Engine engine)
        : Puesto(engine)
    {
        llenaCatalogo(base);
        cadena = cadenaDe(engine);
        bench::preparaGrabacion();
        abre(engine);

        // The queries of one load, for the raw counterpart: a load as every
        // timed one runs it (on a fresh application object), after one that
        // did the first load's own writes.
        tpv::CargaDatosTrasConexion(*app);
        abre(engine);
        bench::empiezaGrabacion();
        arranca();
        crudas = bench::terminaGrabacion();
        if (qEnvironmentVariableIsSet("TPV_BENCH_SENTENCIAS"))
            for (const auto &s : crudas)
                std::fprintf(stderr, "%s %s\n", s.consulta ? "consulta" : "orden", s.texto.left(160).constData());
        for (const auto &s : crudas)
            (s.consulta ? consultas : ordenes) += 1;
        std::erase_if(crudas, [](const bench::SentenciaCruda &s) { return !s.consulta; });
    }

    // A fresh application object with the main database open.
    void abre(Engine engine)
    {
        app.reset();
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        auto &conexion = app->state<tpv::AjustesConexion>();
        auto &ajCaja = app->state<tpv::AjustesCaja>();
        conexion.EsSqlServer = engine == Engine::PostgreSQL;
        conexion.RutaServidorDatos = QStringLiteral("LOCAL");
        ajCaja.CajaDefecto = QStringLiteral("1");
        app->state<tpv::ParametrosCierre>().VersionBaseDatos = 44;
    }

    // Opens the main database and runs the load, as a start does.
    void arranca()
    {
        auto &c1 = app->state<tpv::DataEnvironment>().Connection1();
        if (c1.isOpen())
            c1.close();
        c1.open();
        tpv::CargaDatosTrasConexion(*app);
    }

    // The same queries through the C APIs on a fresh session.
    double arrancaCrudo(Engine engine)
    {
        double suma = 0;
        if (engine == Engine::SQLite) {
            const auto cs = tpv::db::ConnectionString::parse(cadena);
            bench::SqliteCrudo crudo(cs.path(), cs.password());
            for (const auto &s : crudas)
                suma += crudo.ejecuta(s);
        } else {
            bench::PgCrudo crudo(cadena);
            for (const auto &s : crudas)
                suma += crudo.ejecuta(s);
        }
        return suma;
    }

    std::vector<bench::SentenciaCruda> crudas;
    int consultas = 0;
    int ordenes = 0;
};

std::unique_ptr<Caja> &cajaDe(Engine engine)
{
    static std::unique_ptr<Caja> cajas[2];
    return cajas[engine == Engine::PostgreSQL ? 1 : 0];
}

tpv::App &app(Engine engine)
{
    auto &caja = cajaDe(engine);
    if (!caja)
        caja = std::make_unique<Caja>(engine);
    return *caja->app;
}

void Mide(benchmark::State &state, Engine engine, void (*paso)(tpv::App &))
{
    tpv::App &a = app(engine);
    for (auto _ : state)
        paso(a);
    state.counters["articulos"] = a.state<tpv::CatalogoArticulos>().RsArticulos.recordCount();
}

void MideArranque(benchmark::State &state, Engine engine, bool conCrudo)
{
    app(engine);
    Caja &caja = *cajaDe(engine);
    std::vector<double> tiempos, crudos;
    double suma = 0;
    const auto delPrograma = [&] {
        // Each load on a fresh application object, made off the clock, as a
        // start finds it: no catalogue of an earlier load to free.
        caja.abre(engine);
        const auto desde = bench::Reloj::now();
        caja.arranca();
        tiempos.push_back(bench::msDesde(desde));
    };
    const auto delCrudo = [&] {
        const auto desde = bench::Reloj::now();
        suma += caja.arrancaCrudo(engine);
        crudos.push_back(bench::msDesde(desde));
    };
    for (auto _ : state) {
        if (!conCrudo) {
            delPrograma();
        } else if (tiempos.size() % 2 == 0) {
            delPrograma();
            delCrudo();
        } else {
            delCrudo();
            delPrograma();
        }
        state.SetIterationTime(tiempos.back() / 1000);
    }
    benchmark::DoNotOptimize(suma);
    state.counters["articulos"] = caja.app->state<tpv::CatalogoArticulos>().RsArticulos.recordCount();
    state.counters["consultas"] = caja.consultas;
    state.counters["ordenes"] = caja.ordenes;
    const std::string tamano = std::to_string(kArticulos / 1000) + "k.";
    bench::cifras("arranque_ms." + tamano + nombreMotor(engine), tiempos);
    if (conCrudo) {
        state.counters["p50_ms"] = bench::percentil(tiempos, 0.5);
        state.counters["p50_ms_crudo"] = bench::percentil(crudos, 0.5);
        state.counters["consultas_crudo"] = double(caja.crudas.size());
        bench::cifras("arranque_ms.crudo." + tamano + nombreMotor(engine), crudos);
    }
}

void registra(Engine engine)
{
    const QString sufijo = QLatin1String(engine == Engine::PostgreSQL ? "/PostgreSQL" : "/SQLite");
    // A fixed number of loads, the program's alone, for counting its
    // instructions; otherwise the load and the raw reads take turns.
    const int vueltas = qEnvironmentVariableIntValue("TPV_BENCH_VUELTAS");
    auto *arranque = benchmark::RegisterBenchmark(
        (QStringLiteral("Arranque") + sufijo).toStdString().c_str(),
        [engine, vueltas](benchmark::State &s) { MideArranque(s, engine, vueltas <= 0); });
    arranque->Unit(benchmark::kMillisecond)->UseManualTime();
    if (vueltas > 0)
        arranque->Iterations(vueltas);
    else
        arranque->MinTime(3.0);
    const std::pair<const char *, void (*)(tpv::App &)> pasos[] = {
        {"CargaDatosTrasConexion", &tpv::CargaDatosTrasConexion},
        {"CargaFamiliasArticulos", &tpv::CargaFamiliasArticulos},
        {"CargaMesas", &tpv::CargaMesas},
        {"CargaLugaresPlano", &tpv::CargaLugaresPlano},
        {"CargaOperadores", &tpv::CargaOperadores},
        {"CargaCombinadosDelCatalogo", &tpv::CargaCombinadosDelCatalogo},
    };
    for (const auto &[nombre, paso] : pasos)
        benchmark::RegisterBenchmark((QLatin1String(nombre) + sufijo).toStdString().c_str(),
                                     [engine, paso = paso](benchmark::State &s) { Mide(s, engine, paso); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
}

} // namespace

// The program's streamed reads (one row at a time) go to the server through
// PQsendQueryParams followed by PQsetSingleRowMode: noted too, so the raw
// side reads those rows as well. libpq's own PQexecParams also passes
// through PQsendQueryParams, so a statement is noted only once its single-
// row mode is asked for.
namespace {
thread_local std::optional<bench::SentenciaCruda> tEnviada;
}

extern "C" int PQsendQueryParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                 const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                 int resultFormat)
{
    using Fn = int (*)(PGconn *, const char *, int, const Oid *, const char *const *, const int *, const int *, int);
    static const Fn real = bench::siguiente<Fn>("PQsendQueryParams");
    tEnviada.reset();
    const bench::DentroDeLibpq dentro;
    if (bench::grabacion().activa && !dentro.anidada()) {
        bench::SentenciaCruda s;
        s.texto = QByteArray(command);
        s.valores = bench::valoresPg(nParams, paramValues, paramLengths, paramFormats);
        s.consulta = bench::esConsulta(s.texto);
        // A cursor's declaration is sent with the transaction it opens;
        // any other read is noted when it goes on to single-row mode.
        if (bench::esLecturaPorCursor(command))
            bench::anota(std::move(s));
        else
            tEnviada = std::move(s);
    }
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

extern "C" int PQsetSingleRowMode(PGconn *conn)
{
    using Fn = int (*)(PGconn *);
    static const Fn real = bench::siguiente<Fn>("PQsetSingleRowMode");
    if (tEnviada) {
        bench::anota(std::move(*tEnviada));
        tEnviada.reset();
    }
    return real(conn);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tpv::AplicacionTpv qapp(argc, argv);
    QString memoria;
    QString proceso;
    QString motor;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--proceso=")))
            proceso = arg.mid(10);
        if (arg.startsWith(QLatin1String("--motor=")))
            motor = arg.mid(8);
        if (arg.startsWith(QLatin1String("--articulos=")))
            kArticulos = std::max(1, arg.mid(12).toInt());
        else if (arg.startsWith(QLatin1String("--memoria=")))
            memoria = arg.mid(10);
    }
    if (!proceso.isEmpty()) {
        // The desktop file, then the server when PGHOST or PGPORT says where.
        // --motor=SQLite|PostgreSQL measures one of them only.
        int codigo = 0;
        if (motor.isEmpty() || motor == u"SQLite")
            codigo = mideProceso(proceso, Engine::SQLite);
        if ((motor.isEmpty() && bench::hayServidor()) || motor == u"PostgreSQL")
            codigo = std::max(codigo, mideProceso(proceso, Engine::PostgreSQL));
        return codigo;
    }
    if (!memoria.isEmpty()) {
        // One start on one engine in this process, after the catalogue was
        // written: the peak resident memory of the raw reads, then of the
        // program's load on a fresh application object, each counted from
        // a peak reset once the memory freed before went back.
        const Engine engine = memoria == u"PostgreSQL" ? Engine::PostgreSQL : Engine::SQLite;
        app(engine);
        Caja &caja = *cajaDe(engine);
        caja.app.reset();
        bench::reiniciaPicoMemoria();
        benchmark::DoNotOptimize(caja.arrancaCrudo(engine));
        const double crudo = bench::picoMemoriaDesdeReinicioMiB();
        bench::reiniciaPicoMemoria();
        caja.abre(engine);
        tpv::CargaDatosTrasConexion(*caja.app);
        const double pico = bench::picoMemoriaDesdeReinicioMiB();
        const std::string sufijo = std::to_string(kArticulos / 1000) + "k." + nombreMotor(engine);
        std::printf("pico de memoria (%s, %d artículos): %.1f MiB; lecturas crudas %.1f MiB\n", nombreMotor(engine),
                    kArticulos, pico, crudo);
        bench::cifra("memoria_mib." + sufijo, pico);
        bench::cifra("memoria_mib.crudo." + sufijo, crudo);
        cajaDe(engine).reset();
        tpv::test::dropProgramDatabases();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    bench::porMotor(registra);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cajaDe(Engine::SQLite).reset();
    cajaDe(Engine::PostgreSQL).reset();
    tpv::test::dropProgramDatabases();
    return 0;
}
