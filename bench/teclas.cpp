// A till driven through its real keys: the sales screen of the demo bar
// shown offscreen (the bar's default table), a sale of ten lines pressed as
// a user presses it: the first article key of the panel ten times, then the
// quick cash key, each a mouse click on the widget, the print queue emptied
// and the event loop run after each press, as it runs before the next
// touch. Beside it, the same sales through the code's entry points on a
// till of its own (ten lines added with MeteLineaEnMesa, then
// CobraContado, then its queued after-sale jobs and the event loop run, as
// after a press). Each line is stored in its own transaction on both sides.
//
// One till: the two take turns, twenty sales each, for ten rounds.
// Reported: p50 of one sale, sales per second, the process's CPU time over
// the wall time of each side, the keys' sales per second over the code's
// (goal >= 0.7x), and where a press's time goes: the click until it
// returns, then the event loop's run after it (the repaint), each as wall
// time and as CPU time of the window's thread.
//
// 8 and 32 tills on the server: widgets live on one thread only, so each
// till is a process of its own (this program started again with
// --hija=i), every one on the same database: till i+1 through its keys on
// table 301+i and till 41+i through the code on table 401+i. Round after
// round the processes sell for two seconds through their keys, then two
// through the code (who goes first alternating); each side's figure is the
// median of its rounds' sales per second (every till's sales over the
// round's wall time), beside the fastest till's count over the slowest's.
//
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
// TPV_BENCH_SOLO=teclas (or =codigo) runs one side alone, to profile it;
// TPV_BENCH_RONDAS sets fewer rounds; TPV_BENCH_CAJAS="8" (or "8 32", the
// default, or "") the runs of several tills.
//
//   bench_teclas
//   pg_virtualenv -t bench_teclas
#include "comun.h"
#include "hijas.h"
#include "programa.h"
#include "core/app.h"
#include "platform/dialog_service.h"
#include "printing/cola_impresion.h"
#include "sales/cierre_venta.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/mete_linea.h"
#include "sales/servicios_programa.h"
#include "sales/panel_articulos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/touch_button.h"

#include <QCoreApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <ctime>
#include <iostream>
#include <numeric>

namespace {

using tpv::db::Engine;
using bench::nombreMotor;

// TPV_BENCH_RONDAS sets fewer rounds for a quick look.
const int kRondas = qEnvironmentVariableIsSet("TPV_BENCH_RONDAS") ? qEnvironmentVariableIntValue("TPV_BENCH_RONDAS") : 10;
constexpr int kVentas = 20;
constexpr int kLineas = 10;
// A round of the runs of several tills, and their count.
constexpr int kMsRondaCajas = 2000;
const int kRondasCajas = qEnvironmentVariableIsSet("TPV_BENCH_RONDAS") ? qEnvironmentVariableIntValue("TPV_BENCH_RONDAS") : 6;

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

// Till `numero` on table `mesa` (the bar's default table) of the database
// `cadena`, nothing printed.
struct Caja {
    Caja(Engine engine, const QString &cadena, const QString &caja, const QString &mesa) : numero(caja)
    {
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        app->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
        app->state<tpv::AjustesCaja>().MesaDefectoBarra = true;
        bench::preparaVenta(*app, caja, mesa);
        tpv::RegistraServiciosPrograma(*app);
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

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    std::unique_ptr<tpv::App> app;
    QString numero;
};

// The sales screen shown, its keys pressed.
struct CajaTeclas : Caja {
    CajaTeclas(Engine engine, const QString &cadena, const QString &caja, const QString &mesa)
        : Caja(engine, cadena, caja, mesa)
    {
        // The quick cash key, as the demo's local settings show it, and
        // the family keys of the demo's till 1 on every till.
        app->state<tpv::AjustesPantallaVentas>().BotonContado = true;
        app->state<tpv::AjustesCaja>().CajaFamilias = QStringLiteral("1");
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        pantalla->show();
        QCoreApplication::processEvents();
    }

    bool muestraTeclas() const
    {
        return pantalla->panelArticulos->BtArticulo[0]->isVisible() && pantalla->FpContado->isVisible();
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
        pulsa(pantalla->FpContado);
        // The total the screen shows after the sale.
        return pantalla->FpbTotal->isVisible();
    }

    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
};

// The same sales through the code's entry points.
struct CajaCodigo : Caja {
    using Caja::Caja;

    bool venta()
    {
        for (int i = 0; i < kLineas; ++i) {
            bench::canaPendiente(*app);
            if (!tpv::MeteLineaEnMesa(*app))
                return false;
        }
        const bool cobrada = tpv::CobraContado(*app) == tpv::FinCierre::Cobrada;
        // Its after-sale jobs run on its own clock, as the keys' side runs
        // theirs after each press (else the keys' event loop runs them).
        tpv::VaciaColaImpresion(*app);
        QCoreApplication::processEvents();
        return cobrada;
    }
};

// A till of the one-till run on a demo database of its own.
template<class C>
struct Propia {
    explicit Propia(Engine engine, const QString &caja) : puesto(engine)
    {
        puesto.base.loadDemoData();
        caja_ = std::make_unique<C>(engine, puesto.cadenaDe(engine), caja, QStringLiteral("20"));
    }
    bench::Puesto puesto;
    std::unique_ptr<C> caja_;
};

struct Lado {
    std::vector<double> ms;
    double pared = 0, cpu = 0;
    long fallos = 0;

    template<class C>
    void corre(C &c)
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
    Propia<CajaTeclas> propiaTeclas(engine, QStringLiteral("1"));
    Propia<CajaCodigo> propiaCodigo(engine, QStringLiteral("2"));
    CajaTeclas &teclas = *propiaTeclas.caja_;
    CajaCodigo &codigo = *propiaCodigo.caja_;
    const std::string motor = nombreMotor(engine);
    if (!teclas.muestraTeclas()) {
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
        bench::cifra("teclas_rondas." + motor, kRondas);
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

// The tables of the runs of several tills: 301… for the keys, 401… for
// the code, each as the demo bar's default table 20.
void creaMesas(tpv::db::Connection &conn, int cajas)
{
    for (int desde : {301, 401})
        for (int i = 0; i < cajas; ++i)
            conn.execute(
                QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, "
                               "Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible) "
                               "SELECT ?, Lugar, ?, ?, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, "
                               "Foto, PosX, PosY, Ancho, Largo, Visible FROM DefMesas WHERE nMesa = '20' "
                               "AND NOT EXISTS (SELECT 1 FROM DefMesas WHERE nMesa = ?)"),
                {QString::number(desde + i), desde + i, QStringLiteral("Mesa %1").arg(desde + i),
                 QString::number(desde + i)});
}

QString cajaTeclas(int i) { return QString::number(1 + i); }
QString cajaCodigo(int i) { return QString::number(41 + i); }

// One till process of the runs of several tills, on the database named by
// TPV_BENCH_CADENA: "listo" once its screen shows, then for each line
// "teclas <ms>" or "codigo <ms>" on its input it sells on that side for
// that long (ending the sale under way) and answers "<sales> <failures>";
// it ends at the end of its input.
int hija(int i)
{
    const QString cadena = qEnvironmentVariable("TPV_BENCH_CADENA");
    CajaTeclas teclas(Engine::PostgreSQL, cadena, cajaTeclas(i), QString::number(301 + i));
    CajaCodigo codigo(Engine::PostgreSQL, cadena, cajaCodigo(i), QString::number(401 + i));
    if (!teclas.muestraTeclas()) {
        std::fprintf(stderr, "caja %d: la pantalla de ventas no muestra sus teclas (artículo %d, contado %d)\n", i + 1,
                     int(teclas.pantalla->panelArticulos->BtArticulo[0]->isVisible()),
                     int(teclas.pantalla->FpContado->isVisible()));
        return 1;
    }
    std::cout << "listo" << std::endl;
    std::string lado;
    int ms = 0;
    while (std::cin >> lado >> ms) {
        long ventas = 0, fallos = 0;
        const auto desde = bench::Reloj::now();
        while (bench::msDesde(desde) < ms) {
            if (lado == "teclas" ? teclas.venta() : codigo.venta())
                ++ventas;
            else
                ++fallos;
        }
        std::cout << ventas << ' ' << fallos << std::endl;
    }
    return 0;
}

// The tills' processes, started and ready.
class Hijas
{
public:
    Hijas(int n, const QString &cadena) : m_hijas(n, {{QStringLiteral("TPV_BENCH_CADENA"), cadena}}) {}

    // Every till sells on `lado` for `ms`; each one's sales, and the
    // round's wall time in seconds.
    std::vector<long> ronda(const char *lado, int ms, double &segundos, long &fallos)
    {
        std::vector<long> ventas;
        for (const QByteArray &r : m_hijas.ronda(QByteArray(lado) + ' ' + QByteArray::number(ms), segundos)) {
            const QList<QByteArray> campos = r.split(' ');
            ventas.push_back(campos.value(0).toLong());
            fallos += campos.value(1).toLong();
        }
        return ventas;
    }

private:
    bench::Hijas m_hijas;
};

struct RondasCajas {
    std::vector<double> porSegundo;
    std::vector<long> porCaja;
    long fallos = 0;

    void anade(const std::vector<long> &ventas, double segundos)
    {
        porCaja.resize(ventas.size(), 0);
        long total = 0;
        for (size_t i = 0; i < ventas.size(); ++i) {
            porCaja[i] += ventas[i];
            total += ventas[i];
        }
        porSegundo.push_back(segundos > 0 ? double(total) / segundos : 0);
    }
    long total() const { return std::accumulate(porCaja.begin(), porCaja.end(), 0L); }
    double reparto() const
    {
        const long minimo = *std::min_element(porCaja.begin(), porCaja.end());
        const long maximo = *std::max_element(porCaja.begin(), porCaja.end());
        return minimo > 0 ? double(maximo) / double(minimo) : 0;
    }
};

std::unique_ptr<tpv::test::TestDatabase> baseCajas;

// The sales the tills `caja(0)` … `caja(n - 1)` have stored.
long guardadasDe(QString (*caja)(int), int n)
{
    QStringList marcas;
    QVariantList cajas;
    for (int i = 0; i < n; ++i) {
        marcas << QStringLiteral("?");
        cajas << caja(i);
    }
    return baseCajas->conn()
        .query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja IN (%1)").arg(marcas.join(u',')), cajas)
        .value(QStringLiteral("n"))
        .toLongLong();
}

void mideCajas(benchmark::State &state, int n)
{
    creaMesas(baseCajas->conn(), n);
    Hijas hijas(n, baseCajas->connectionString());
    const long antesTeclas = guardadasDe(cajaTeclas, n);
    const long antesCodigo = guardadasDe(cajaCodigo, n);
    for (auto _ : state) {
        RondasCajas teclas, codigo;
        const auto desde = bench::Reloj::now();
        bench::porTurnos(
            kRondasCajas,
            [&] {
                double s = 0;
                const auto v = hijas.ronda("teclas", kMsRondaCajas, s, teclas.fallos);
                teclas.anade(v, s);
            },
            [&] {
                double s = 0;
                const auto v = hijas.ronda("codigo", kMsRondaCajas, s, codigo.fallos);
                codigo.anade(v, s);
            });
        state.SetIterationTime(bench::msDesde(desde) / 1000);
        const long hechasTeclas = guardadasDe(cajaTeclas, n) - antesTeclas;
        const long hechasCodigo = guardadasDe(cajaCodigo, n) - antesCodigo;
        const std::string clave = std::to_string(n) + ".PostgreSQL";
        const double pt = bench::percentil(teclas.porSegundo, 0.5), pc = bench::percentil(codigo.porSegundo, 0.5);
        const double razon = pc > 0 ? pt / pc : 0;
        bench::cifras("teclas_ventas_s." + clave, teclas.porSegundo);
        bench::cifras("codigo_ventas_s." + clave, codigo.porSegundo);
        bench::cifra("teclas_rapida_sobre_lenta." + clave, teclas.reparto());
        bench::cifra("codigo_rapida_sobre_lenta." + clave, codigo.reparto());
        bench::cifra("teclas_rondas." + clave, kRondasCajas);
        state.counters["teclas_ventas_s"] = pt;
        state.counters["codigo_ventas_s"] = pc;
        state.counters["razon"] = razon;
        state.counters["ventas_teclas"] = double(hechasTeclas);
        state.counters["ventas_codigo"] = double(hechasCodigo);
        std::fprintf(stderr, "%d cajas: teclas %.1f ventas/s, código %.1f ventas/s (medianas de %d rondas de %d ms): "
                             "%.2f× %s el objetivo de 0.7×; rápida sobre lenta %.2f · %.2f\n",
                     n, pt, pc, kRondasCajas, kMsRondaCajas, razon, razon >= 0.7 ? "cumple" : "NO cumple",
                     teclas.reparto(), codigo.reparto());
        if (hechasTeclas != teclas.total() || hechasCodigo != codigo.total() || teclas.fallos || codigo.fallos)
            state.SkipWithError("no se guardó una venta por cada una pulsada");
    }
}

void MideCajas(benchmark::State &state, int n)
{
    try {
        mideCajas(state, n);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (const int i = bench::numeroHija(argc, argv); i >= 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        tpv::AplicacionTpv qapp(argc, argv);
        return hija(i);
    }
    return bench::ejecuta(
        argc, argv,
        [] {
            bench::porMotor([](Engine engine) {
                bench::registraMedida("Teclas/" + std::string(nombreMotor(engine)),
                                      [engine](benchmark::State &s) { MideTeclas(s, engine); }, benchmark::kSecond);
            });
            if (!bench::hayServidor())
                return;
            const QStringList cajas = qEnvironmentVariableIsSet("TPV_BENCH_CAJAS")
                                          ? qEnvironmentVariable("TPV_BENCH_CAJAS").split(u' ', Qt::SkipEmptyParts)
                                          : QStringList{QStringLiteral("8"), QStringLiteral("32")};
            if (cajas.isEmpty())
                return;
            baseCajas = std::make_unique<tpv::test::TestDatabase>(Engine::PostgreSQL);
            baseCajas->loadDemoData();
            for (const QString &c : cajas) {
                const int n = c.toInt();
                bench::registraMedida("Teclas" + std::to_string(n) + "Cajas/PostgreSQL",
                                      [n](benchmark::State &s) { MideCajas(s, n); }, benchmark::kSecond);
            }
        },
        [] { baseCajas.reset(); });
}
