// A till driven through its real keys: the sales screen of the demo bar
// shown offscreen (till 1, the bar's default table), a sale of ten lines
// pressed as a user presses it: the first article key of the panel ten
// times, then the quick cash key, each a mouse click on the widget, the
// print queue emptied and the event loop run after each press, as it runs
// before the next touch. Beside it, the same sales through the code's entry
// points on a till of its own (till 2: ten lines added with MeteLineaEnMesa,
// then CobraContado). The two take turns, twenty sales each, for ten
// rounds; each line is stored in its own transaction on both sides.
// Reported: p50 of one sale, sales per second, the process's CPU time over
// the wall time of each side, the keys' sales per second over the code's
// (goal >= 0.7x), and where a press's time goes: the click until it returns,
// then the event loop's run after it (the repaint), each as wall time and as
// CPU time of the window's thread.
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
// TPV_BENCH_SOLO=teclas (or =codigo) runs one side alone, to profile it;
// TPV_BENCH_RONDAS sets fewer rounds.
//
//   bench_teclas
//   pg_virtualenv -t bench_teclas
#include "comun.h"
#include "programa.h"
#include "core/app.h"
#include "platform/dialog_service.h"
#include "printing/cola_impresion.h"
#include "sales/cierre_venta.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/mete_linea.h"
#include "sales/panel_articulos.h"
#include "sales/servicios_programa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/touch_button.h"

#include <QCoreApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using tpv::db::Engine;
using bench::nombreMotor;

// TPV_BENCH_RONDAS sets fewer rounds for a quick look.
const int kRondas = qEnvironmentVariableIsSet("TPV_BENCH_RONDAS") ? qEnvironmentVariableIntValue("TPV_BENCH_RONDAS") : 10;
constexpr int kVentas = 20;
constexpr int kLineas = 10;

double cpuMs(clockid_t reloj = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(reloj, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Where a press's time goes: the key's own work until the click returns,
// then the event loop's run after it (the screen's repaint, queued calls),
// each as wall time and as CPU time of the window's thread.
struct Fase {
    double pared = 0, hilo = 0;
    long veces = 0;
    template<class F>
    void mide(F &&f)
    {
        const double h = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const auto desde = bench::Reloj::now();
        f();
        pared += bench::msDesde(desde);
        hilo += cpuMs(CLOCK_THREAD_CPUTIME_ID) - h;
        ++veces;
    }
    double paredMedia() const { return veces ? pared / double(veces) : 0; }
    double hiloMedio() const { return veces ? hilo / double(veces) : 0; }
};

// Till `caja` on the demo bar's default table, nothing printed.
struct CajaDemo : bench::Puesto {
    CajaDemo(Engine engine, const QString &caja) : Puesto(engine), numero(caja)
    {
        base.loadDemoData();
        cadena = cadenaDe(engine);
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        // The screen's keys reach the program's services, as at start-up.
        tpv::RegistraServiciosPrograma(*app);
        app->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
        app->state<tpv::AjustesCaja>().MesaDefectoBarra = true;
        bench::preparaVenta(*app, caja, QStringLiteral("20"));
        app->state<tpv::ColaImpresion>().Diferida = true;
        // The screen's load may ask to check the date: not part of a sale.
        static_cast<tpv::platform::ScriptedDialogs &>(app->dialogs()).setFailureHandler([](const QString &) {});
    }

    // The sales this till has stored (the server's database is shared).
    long guardadas()
    {
        return app->state<tpv::DataEnvironment>()
            .Connection1()
            .session()
            .query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = ?"), {numero})
            .value(QStringLiteral("n"))
            .toLongLong();
    }

    QString numero;
};

// The sales screen shown, its keys pressed.
struct CajaTeclas : CajaDemo {
    explicit CajaTeclas(Engine engine) : CajaDemo(engine, QStringLiteral("1"))
    {
        // The quick cash key, as the demo's local settings show it.
        app->state<tpv::AjustesPantallaVentas>().BotonContado = true;
        // The quick cash key, as the demo's local settings show it.
        app->state<tpv::AjustesPantallaVentas>().BotonContado = true;
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        pantalla->show();
        QCoreApplication::processEvents();
    }

    void pulsa(QAbstractButton *tecla)
    {
        tecla_.mide([&] { QTest::mouseClick(tecla, Qt::LeftButton); });
        trasTecla.mide([&] {
            tpv::VaciaColaImpresion(*app);
            QCoreApplication::processEvents();
        });
    }
    Fase tecla_, trasTecla;

    bool venta()
    {
        for (int i = 0; i < kLineas; ++i)
            pulsa(pantalla->panelArticulos->BtArticulo[0]);
        // The total the screen shows after the sale.
        pulsa(pantalla->FpContado);
        return pantalla->FpbTotal->isVisible();
    }

    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
};

// The same sales through the code's entry points.
struct CajaCodigo : CajaDemo {
    explicit CajaCodigo(Engine engine) : CajaDemo(engine, QStringLiteral("2")) {}

    bool venta()
    {
        for (int i = 0; i < kLineas; ++i) {
            bench::canaPendiente(*app);
            if (!tpv::MeteLineaEnMesa(*app))
                return false;
        }
        return tpv::CobraContado(*app) == tpv::FinCierre::Cobrada;
    }
};

struct Lado {
    std::vector<double> ms;
    double pared = 0, cpu = 0;
    long fallos = 0;

    template<class Caja>
    void corre(Caja &c)
    {
        const double cpu0 = cpuMs();
        const auto desde = bench::Reloj::now();
        for (int v = 0; v < kVentas; ++v) {
            const auto t = bench::Reloj::now();
            if (!c.venta())
                ++fallos;
            ms.push_back(bench::msDesde(t));
        }
        pared += bench::msDesde(desde);
        cpu += cpuMs() - cpu0;
    }
    double porSegundo() const { return pared > 0 ? double(ms.size()) * 1000.0 / pared : 0; }
};

void MideTeclas(benchmark::State &state, Engine engine)
{
    CajaTeclas teclas(engine);
    CajaCodigo codigo(engine);
    const std::string motor = nombreMotor(engine);
    if (!teclas.pantalla->panelArticulos->BtArticulo[0]->isVisible() || !teclas.pantalla->FpContado->isVisible()) {
        state.SkipWithError("la pantalla de ventas no muestra la tecla del artículo o la de contado");
        return;
    }
    for (auto _ : state) {
        Lado deTeclas, deCodigo;
        const long antesTeclas = teclas.guardadas(), antesCodigo = codigo.guardadas();
        const auto desde = bench::Reloj::now();
        // TPV_BENCH_SOLO=teclas or =codigo runs one side alone (to profile it).
        const QByteArray solo = qgetenv("TPV_BENCH_SOLO");
        bench::porTurnos(
            kRondas, [&] { if (solo != "codigo") deTeclas.corre(teclas); },
            [&] { if (solo != "teclas") deCodigo.corre(codigo); });
        state.SetIterationTime(bench::msDesde(desde) / 1000);
        const long hechasTeclas = teclas.guardadas() - antesTeclas;
        const long hechasCodigo = codigo.guardadas() - antesCodigo;
        bench::cifras("teclas_venta_ms." + motor, deTeclas.ms);
        bench::cifras("codigo_venta_ms." + motor, deCodigo.ms);
        const double razon = deCodigo.porSegundo() > 0 ? deTeclas.porSegundo() / deCodigo.porSegundo() : 0;
        bench::cifra("teclas_ventas_s." + motor, deTeclas.porSegundo());
        bench::cifra("codigo_ventas_s." + motor, deCodigo.porSegundo());
        bench::cifra("teclas_sobre_codigo." + motor, razon);
        state.counters["teclas_p50_ms"] = bench::percentil(deTeclas.ms, 0.5);
        state.counters["codigo_p50_ms"] = bench::percentil(deCodigo.ms, 0.5);
        state.counters["teclas_ventas_s"] = deTeclas.porSegundo();
        state.counters["codigo_ventas_s"] = deCodigo.porSegundo();
        state.counters["teclas_cpu_pared"] = deTeclas.cpu / deTeclas.pared;
        state.counters["codigo_cpu_pared"] = deCodigo.cpu / deCodigo.pared;
        state.counters["razon"] = razon;
        state.counters["ventas_teclas"] = double(hechasTeclas);
        state.counters["ventas_codigo"] = double(hechasCodigo);
        state.counters["pulsacion_ms"] = teclas.tecla_.paredMedia();
        state.counters["pulsacion_cpu_ms"] = teclas.tecla_.hiloMedio();
        state.counters["tras_pulsacion_ms"] = teclas.trasTecla.paredMedia();
        state.counters["tras_pulsacion_cpu_ms"] = teclas.trasTecla.hiloMedio();
        bench::cifra("teclas_pulsacion_ms." + motor, teclas.tecla_.paredMedia());
        bench::cifra("teclas_tras_pulsacion_ms." + motor, teclas.trasTecla.paredMedia());
        std::fprintf(stderr, "%s: una pulsación %.2f ms (%.2f ms de CPU de la ventana), después el bucle de eventos "
                             "(repintado) %.2f ms (%.2f ms de CPU)\n",
                     motor.c_str(), teclas.tecla_.paredMedia(), teclas.tecla_.hiloMedio(),
                     teclas.trasTecla.paredMedia(), teclas.trasTecla.hiloMedio());
        std::fprintf(stderr, "%s: teclas %.1f ventas/s (p50 %.2f ms, CPU %.0f %% de la pared), código %.1f ventas/s "
                             "(p50 %.2f ms, CPU %.0f %%): %.2f× %s el objetivo de 0.7×\n",
                     motor.c_str(), deTeclas.porSegundo(), bench::percentil(deTeclas.ms, 0.5),
                     100 * deTeclas.cpu / deTeclas.pared, deCodigo.porSegundo(), bench::percentil(deCodigo.ms, 0.5),
                     100 * deCodigo.cpu / deCodigo.pared, razon, razon >= 0.7 ? "cumple" : "NO cumple");
        std::fprintf(stderr, "%s: ventas guardadas %ld por las teclas y %ld por el código, de %zu y %zu\n", motor.c_str(),
                     hechasTeclas, hechasCodigo, deTeclas.ms.size(), deCodigo.ms.size());
        if (hechasTeclas != long(deTeclas.ms.size()) || hechasCodigo != long(deCodigo.ms.size()) || deTeclas.fallos
            || deCodigo.fallos)
            state.SkipWithError("no se guardó una venta por cada una pulsada");
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv, [] {
        bench::porMotor([](Engine engine) {
            bench::registraMedida("Teclas/" + std::string(nombreMotor(engine)),
                                  [engine](benchmark::State &s) { MideTeclas(s, engine); }, benchmark::kSecond);
        });
    });
}
