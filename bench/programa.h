#pragma once

// What every benchmark program does around its measures: the engines it
// runs on, one measured run registered, the rows of its data written in
// batches, and its main() from the window system to the dropped test
// databases.

#include "comun.h"
#include "core/app.h"
#include "platform/connection.h"
#include "support/test_database.h"
#include "ui/aplicacion_tpv.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace bench {

inline const char *nombreMotor(tpv::db::Engine engine)
{
    return engine == tpv::db::Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

// Whether the PG* environment names a server (PGHOST or PGPORT) for the
// benchmarks' PostgreSQL half.
inline bool hayServidor()
{
    return !qEnvironmentVariableIsEmpty("PGHOST") || !qEnvironmentVariableIsEmpty("PGPORT");
}

// `registra` once for the desktop file and once more for the server when
// there is one.
inline void porMotor(const std::function<void(tpv::db::Engine)> &registra)
{
    registra(tpv::db::Engine::SQLite);
    if (hayServidor())
        registra(tpv::db::Engine::PostgreSQL);
}

// One measured run named `nombre`: a single iteration timed by the
// benchmark itself, in `unidad`.
inline benchmark::internal::Benchmark *registraMedida(const std::string &nombre,
                                                      std::function<void(benchmark::State &)> mide,
                                                      benchmark::TimeUnit unidad = benchmark::kMillisecond)
{
    return benchmark::RegisterBenchmark(nombre.c_str(), std::move(mide))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(unidad);
}

// `filas` rows written by `cabecera` ("INSERT INTO T (a, b)"), `fila(i)`
// the values of row i, several rows a statement: `porSentencia`, or as
// many as the desktop engine's 999 bound values a statement allow.
inline void insertaFilas(tpv::db::Connection &conn, const QString &cabecera, int columnas, int filas,
                         const std::function<QVariantList(int)> &fila, int porSentencia = 0)
{
    const int kPorSentencia = porSentencia > 0 ? porSentencia : 999 / columnas;
    const QString marcas = u'(' + QStringList(columnas, QStringLiteral("?")).join(u',') + u')';
    for (int desde = 0; desde < filas; desde += kPorSentencia) {
        const int hasta = std::min(filas, desde + kPorSentencia);
        QStringList valores;
        QVariantList params;
        for (int i = desde; i < hasta; ++i) {
            valores << marcas;
            params << fila(i);
        }
        conn.execute(cabecera + QStringLiteral(" VALUES ") + valores.join(u','), params);
    }
}

// A benchmark's till: its program and settings folders, its test
// database, the string its Connection1 opens and its application object.
struct Puesto {
    explicit Puesto(tpv::db::Engine engine) : base(engine) {}

    // The string of the database as the till opens it: on the desktop
    // engine an encrypted copy of `conn` in the program folder.
    QString cadenaDe(tpv::db::Engine engine, tpv::db::Connection &conn)
    {
        return engine == tpv::db::Engine::SQLite ? copiaCifrada(conn, carpeta.filePath(QStringLiteral("tpv.db")))
                                                 : base.connectionString();
    }
    QString cadenaDe(tpv::db::Engine engine) { return cadenaDe(engine, base.conn()); }

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    tpv::test::TestDatabase base;
    QString cadena;
    std::unique_ptr<tpv::App> app;
};

// The program's main(): the program's own application object (its touch
// style draws every screen as the till does), the offscreen window system
// unless another is asked for, the benchmarks `registra` registers run,
// then `alFinal` (the program's own tills closed) and the test databases
// dropped. A program that measures the server alone names itself in
// `soloServidor`: without a server it says so and runs nothing.
inline int ejecuta(int argc, char **argv, const std::function<void()> &registra,
                   const std::function<void()> &alFinal = {}, const char *soloServidor = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tpv::AplicacionTpv qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (soloServidor && !hayServidor()) {
        std::fprintf(stderr, "%s necesita PostgreSQL (PGHOST o PGPORT)\n", soloServidor);
        return 0;
    }
    registra();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (alFinal)
        alFinal();
    tpv::test::dropProgramDatabases();
    return 0;
}

} // namespace bench
