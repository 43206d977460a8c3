// Eight tills taking ticket numbers of one series at once on PostgreSQL,
// each with its own application object and session in its own thread, for
// five seconds, through the program's numbering (DameSiguienteNumeroDocumento
// then GrabaSiguienteCodigo, which stores the number and frees the lock).
// Reported: numbers per second, the slowest till's count, the longest wait
// for one number and the numbers handed out twice. Beside it, the raw
// counterpart: the same eight sessions running one
// "UPDATE ... RETURNING" each on a counter of their own series.
// Needs PGHOST or PGPORT (pg_virtualenv -t bench_numeracion).
#include "comun.h"
#include "programa.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <mutex>
#include <set>
#include <thread>

namespace {

using tpv::db::Engine;

constexpr int kCajas = 8;
constexpr double kSegundos = 5.0;

struct Caja {
    Caja(const QString &cadena, int numero)
    {
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        auto &conexion = app->state<tpv::AjustesConexion>();
        auto &ajCaja = app->state<tpv::AjustesCaja>();
        conexion.EsSqlServer = true;
        ajCaja.CajaDefecto = QString::number(numero);
        ajCaja.SerieTerminal = QStringLiteral("A");
        ajustaEspera(app->state<tpv::EstadoNumeracion>());
    }

    // Off the screen thread a till that finds the lock taken pauses instead
    // of showing the timed notice (where the numbering still has such a hook).
    template<class Estado>
    static void ajustaEspera(Estado &estado)
    {
        if constexpr (requires { estado.EsperaBloqueo; }) {
            estado.EsperaBloqueo = [ms = estado.EsperaBloqueoMs](tpv::App &) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, ms)));
            };
        }
        // Nobody to ask off the screen thread: keep waiting.
        if constexpr (requires { estado.SigueEsperandoBloqueo; })
            estado.SigueEsperandoBloqueo = [](tpv::App &, qlonglong) { return true; };
    }

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    std::unique_ptr<tpv::App> app;
};

struct Resultado {
    std::vector<long> porCaja = std::vector<long>(kCajas, 0);
    double esperaMaxMs = 0;
    long duplicados = 0;
    long errores = 0;
    double segundos = 0;

    long total() const { return std::accumulate(porCaja.begin(), porCaja.end(), 0L); }
    long minimo() const { return *std::min_element(porCaja.begin(), porCaja.end()); }
};

// Runs tomaUno(caja) in kCajas threads for kSegundos; tomaUno returns the
// number taken, or -1 on a failure.
template<class Toma>
Resultado reparte(Toma tomaUno)
{
    Resultado r;
    std::mutex cerrojo;
    std::set<long long> vistos;
    std::atomic<bool> salida{false};
    std::vector<std::thread> hilos;
    std::vector<double> esperas(kCajas, 0);
    const auto desde = bench::Reloj::now();
    const auto hasta = desde + std::chrono::duration_cast<bench::Reloj::duration>(std::chrono::duration<double>(kSegundos));
    for (int i = 0; i < kCajas; ++i) {
        hilos.emplace_back([&, i] {
            while (!salida.load()) {
                const auto t0 = bench::Reloj::now();
                const long long n = tomaUno(i);
                esperas[size_t(i)] = std::max(esperas[size_t(i)], bench::msDesde(t0));
                std::lock_guard<std::mutex> g(cerrojo);
                if (n < 0) {
                    ++r.errores;
                } else {
                    ++r.porCaja[size_t(i)];
                    if (!vistos.insert(n).second)
                        ++r.duplicados;
                }
                if (bench::Reloj::now() >= hasta)
                    salida = true;
            }
        });
    }
    for (auto &h : hilos)
        h.join();
    r.segundos = std::chrono::duration<double>(bench::Reloj::now() - desde).count();
    r.esperaMaxMs = *std::max_element(esperas.begin(), esperas.end());
    return r;
}

void publica(benchmark::State &state, const Resultado &r, const std::string &clave)
{
    state.SetIterationTime(r.segundos);
    state.counters["numeros_s"] = double(r.total()) / r.segundos;
    state.counters["caja_mas_lenta"] = double(r.minimo());
    state.counters["espera_max_ms"] = r.esperaMaxMs;
    state.counters["duplicados"] = double(r.duplicados);
    state.counters["errores"] = double(r.errores);
    bench::cifra("numeros_s." + clave, double(r.total()) / r.segundos);
    bench::cifra("caja_mas_lenta." + clave, double(r.minimo()));
    bench::cifra("espera_max_ms." + clave, r.esperaMaxMs);
    bench::cifra("duplicados." + clave, double(r.duplicados));
}

std::unique_ptr<tpv::test::TestDatabase> base;

void MideNumeracion(benchmark::State &state)
{
    std::vector<std::unique_ptr<Caja>> cajas;
    for (int i = 0; i < kCajas; ++i)
        cajas.push_back(std::make_unique<Caja>(base->connectionString(), i + 1));
    base->conn().execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo IN ('TA', 'BL')"));
    for (auto _ : state) {
        const Resultado r = reparte([&cajas](int i) -> long long {
            tpv::App &app = *cajas[size_t(i)]->app;
            try {
                const QString n = tpv::DameSiguienteNumeroDocumento(app, QStringLiteral("A"), QStringLiteral("1"));
                tpv::GrabaSiguienteCodigo(app, n, QStringLiteral("TA"));
                bool ok = false;
                const long long numero = n.toLongLong(&ok);
                return ok ? numero : -1;
            } catch (const tpv::db::DbError &) {
                return -1;
            }
        });
        publica(state, r, "PostgreSQL");
    }
}

void MideNumeracionCruda(benchmark::State &state)
{
    std::vector<std::unique_ptr<bench::PgCrudo>> sesiones;
    for (int i = 0; i < kCajas; ++i)
        sesiones.push_back(std::make_unique<bench::PgCrudo>(base->connectionString()));
    base->conn().execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo = 'TZ'"));
    base->conn().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TZ', 0)"));
    for (auto _ : state) {
        const Resultado r = reparte([&sesiones](int i) -> long long {
            PGconn *conn = sesiones[size_t(i)]->conn();
            const char *codigo = "TZ";
            PGresult *res = PQexecParams(conn,
                                         "UPDATE ContadorDocumentos SET Numero = Numero + 1 WHERE Codigo = $1 "
                                         "RETURNING Numero",
                                         1, nullptr, &codigo, nullptr, nullptr, 0);
            long long n = -1;
            if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1)
                n = std::atoll(PQgetvalue(res, 0, 0));
            PQclear(res);
            return n;
        });
        publica(state, r, "crudo.PostgreSQL");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto registra = [] {
        base = std::make_unique<tpv::test::TestDatabase>(Engine::PostgreSQL);
        bench::registraMedida("Numeracion8Cajas/PostgreSQL", MideNumeracion, benchmark::kSecond);
        bench::registraMedida("Numeracion8Cajas/PostgreSQL/crudo", MideNumeracionCruda, benchmark::kSecond);
    };
    return bench::ejecuta(argc, argv, registra, [] { base.reset(); }, "bench_numeracion");
}
