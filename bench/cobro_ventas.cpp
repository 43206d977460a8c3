// Sales settled on PostgreSQL, on the demo database.
//
// Eight tills at once, and then 32, each with its own application object,
// session and table: each sale is three lines added through the
// program (MeteLineaEnMesa) and the quick cash key (CobraContado: the
// table's rows locked and read, the number of the shared series "A", the
// header, lines, table reset, one transaction). Reported: sales per second,
// the fastest till's count over the slowest's, and the 99th percentile of
// one sale's time over every till. Beside it, the raw
// counterpart: the same tills writing the same rows with prepared
// libpq statements (three line inserts, then one transaction that locks and
// reads the table, takes the number with UPDATE ... RETURNING, writes the
// header and the lines, empties and resets the table). The two take turns,
// a second and a half each, for ten rounds; each side reports the median
// of its rounds' sales per second and its tills' counts over all rounds.
//
// Eight tills run twice: as eight processes (this program started again
// with --hija=i, each one till and its raw counterpart), as tills stand
// in a shop, and as eight threads of this process, sharing its memory
// allocator and its scheduler's share. 32 tills run as threads.
//
// One till alone, the quick cash press on the sales screen (grid and
// after-sale reset included; the bar's default table), p50, beside the same
// raw settling transaction, the two taking turns for ten rounds; the lines
// are added before the clock starts.
//
//   pg_virtualenv -t bench_cobro_ventas
#include "comun.h"
#include "hijas.h"
#include "programa.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "sales/mete_linea.h"
#include "platform/dialog_service.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/cierre_venta.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "sales/servicios_programa.h"
#include "ui/aplicacion_tpv.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <iostream>
#include <numeric>
#include <thread>

namespace {

using tpv::db::Engine;

// The tills of the run under way (8, then 32).
int kCajas = 8;
constexpr double kSegundos = 1.5;  // one round of one side
constexpr int kRondas = 10;
constexpr int kLineas = 3;

std::unique_ptr<tpv::test::TestDatabase> base;
// The string every till opens: the test database's, or in a till's
// process the one its parent gave (TPV_BENCH_CADENA).
QString cadenaBase;

// A till of its own on table `mesa` of the demo database.
struct Caja {
    Caja(int numero, const QString &mesa)
    {
        app = bench::abreCaja(carpeta.path(), registro.path(), cadenaBase);
        app->state<tpv::AjustesConexion>().EsSqlServer = true;
        bench::preparaVenta(*app, QString::number(numero), mesa);
        tpv::RegistraServiciosPrograma(*app);
    }

    void pendiente() { bench::canaPendiente(*app); }

    // One sale: its lines, then the quick cash key. False when it was not stored.
    bool venta()
    {
        for (int i = 0; i < kLineas; ++i) {
            pendiente();
            if (!tpv::MeteLineaEnMesa(*app))
                return false;
        }
        return tpv::CobraContado(*app) == tpv::FinCierre::Cobrada;
    }

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    std::unique_ptr<tpv::App> app;
};

// The same rows written raw on a session of its own, prepared once.
class VentaCruda
{
public:
    VentaCruda(const QString &mesa, int caja) : m_mesa(mesa.toUtf8()), m_caja(QByteArray::number(caja))
    {
        prepara("linea",
                "INSERT INTO mesas (AceleraBorrado, Caja, Cantidad, Codigo, CodigoFamilia, Descripcion, Fecha, Hora, "
                "Impreso, IvaArticulo, LugarPreparacion, NMESA, Operador, Precio, Punitario, TipoArticulo, puntos, "
                "referencialinea) VALUES (0, $1, 1, '0101', '01', 'Caña', '2024-03-05', '10:00', 0, 10, '1', $2, '1', "
                "1.8, 1.8, 'N', 0, 0) RETURNING nlinea");
        // The table's lock, answering the table's flags, its place's and
        // whether a payment of it awaits confirmation, as the program's lock
        // of a quick cash sale does (the lines' total comes from the lines
        // read next).
        prepara("bloquea",
                "UPDATE DefMesas SET Impreso = DefMesas.Impreso FROM LugaresServicios WHERE DefMesas.nMesa = $1 "
                "AND LugaresServicios.Codigo = DefMesas.Lugar RETURNING DefMesas.Norden, DefMesas.Prepago, "
                "DefMesas.Impreso, DefMesas.DesactivaIva, LugaresServicios.F12, LugaresServicios.IvaIncluido, "
                "EXISTS (SELECT 1 FROM OperacionesPendientesPago WHERE Mesa = $1 AND Operacion IN ('V', 'D') "
                "AND Resolucion = '')");
        // The columns the program's closing reads.
        prepara("lee",
                "SELECT nlinea, Codigo, CodigoFamilia, Descripcion, TipoArticulo, Operador, Cantidad, Punitario, "
                "Precio, IvaArticulo FROM mesas WHERE NMESA = $1 ORDER BY nlinea");
        prepara("numero", "UPDATE ContadorDocumentos SET Numero = Numero + 1 WHERE Codigo = 'TZ' RETURNING Numero");
        prepara("cabecera",
                "INSERT INTO VentasSinZeta (Anio, Base, Cliente, Documento, Fecha, FormaPago, Hora, Importe, IVA, Mesa, "
                "nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, NumImpresion, Descuento, "
                "ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, Importe1, Importe2, Devido, EstoyAnulado) "
                "VALUES ('24', 4.91, '0', $1, '2024-03-05', 'CON', '10:00', 5.4, 0.49, $2, 0, $3, '1', 'Z', 'T', 0, "
                "$4, '0', '0', 0, 0, '0', 'CON', 'CON', 0, 0, 0, 0)");
        // The sale's lines in one statement, as the program writes them.
        std::string lineasVenta =
            "INSERT INTO LineasVentasSinZeta (Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, "
            "Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Recargo, RecargoImporte, "
            "Observaciones) VALUES ";
        for (int i = 1; i <= kLineas; ++i)
            lineasVenta += (i > 1 ? ", " : "") + std::string("(1, '0101', '01', 'Caña', $1, ") + std::to_string(i)
                           + ", 1.8, '1', 1.8, 'N', 10, $2, 0, 0, '')";
        prepara("lineaventa", lineasVenta.c_str());
        prepara("vacia", "DELETE FROM mesas WHERE NMESA = $1");
        prepara("reinicia",
                "UPDATE DefMesas SET Impreso = 0, Norden = '0', Comensales = 1, Operador = '1', MesaAbierta = 0, "
                "CantidadEnvioCocina = 0, NPedido = 0, Cliente = '0', Descuento = 0, Modificado = 0, "
                "DesactivaIva = 0, ObservaParking = '' WHERE nMesa = $1");
    }

    bool venta() { return lineas() && cobra(); }

    bool lineas()
    {
        for (int i = 0; i < kLineas; ++i)
            if (!corre("linea", {m_caja.constData(), m_mesa.constData()}))
                return false;
        return true;
    }

    // The settling transaction alone.
    bool cobra()
    {
        // BEGIN, the table's lock and the read of its lines in one exchange,
        // as the program sends them.
        bool ok = beginConLectura();
        ok = ok && corre("vacia", {m_mesa.constData()}) && corre("reinicia", {m_mesa.constData()});
        QByteArray numero;
        ok = ok && corre("numero", {}, &numero);
        const QByteArray documento = "TZ" + numero.rightJustified(13, '0');
        ok = ok && corre("cabecera", {documento.constData(), m_mesa.constData(), numero.constData(), m_caja.constData()});
        ok = ok && corre("lineaventa", {documento.constData(), m_caja.constData()});
        return simple(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    void prepara(const char *nombre, const char *sql)
    {
        PGresult *r = PQprepare(m_pg.conn(), nombre, sql, 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string error = ok ? std::string() : PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("PQprepare ") + nombre + ": " + error);
    }

    bool corre(const char *nombre, std::vector<const char *> valores, QByteArray *primero = nullptr)
    {
        PGresult *r = PQexecPrepared(m_pg.conn(), nombre, int(valores.size()), valores.data(), nullptr, nullptr, 0);
        const ExecStatusType e = PQresultStatus(r);
        const bool ok = e == PGRES_TUPLES_OK || e == PGRES_COMMAND_OK;
        if (ok) {
            for (int f = 0; f < PQntuples(r); ++f)
                for (int c = 0; c < PQnfields(r); ++c)
                    PQgetvalue(r, f, c);
            if (primero && PQntuples(r) > 0)
                *primero = QByteArray(PQgetvalue(r, 0, 0));
        } else {
            std::fprintf(stderr, "%s: %s", nombre, PQresultErrorMessage(r));
        }
        PQclear(r);
        return ok;
    }

    // BEGIN, "bloquea" and "lee" sent in one pipeline and their answers read.
    bool beginConLectura()
    {
        PGconn *c = m_pg.conn();
        const char *mesa[] = {m_mesa.constData()};
        bool ok = PQenterPipelineMode(c) == 1;
        ok = ok && PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        ok = ok && PQsendQueryPrepared(c, "bloquea", 1, mesa, nullptr, nullptr, 0) == 1;
        ok = ok && PQsendQueryPrepared(c, "lee", 1, mesa, nullptr, nullptr, 0) == 1;
        ok = ok && PQpipelineSync(c) == 1;
        int respuestas = 0;
        for (int vacias = 0; vacias < 2;) {
            PGresult *r = PQgetResult(c);
            if (!r) {
                ++vacias;
                if (PQstatus(c) == CONNECTION_BAD)
                    break;
                continue;
            }
            vacias = 0;
            const ExecStatusType e = PQresultStatus(r);
            if (e == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            if (e == PGRES_TUPLES_OK) {
                for (int f = 0; f < PQntuples(r); ++f)
                    for (int col = 0; col < PQnfields(r); ++col)
                        PQgetvalue(r, f, col);
            } else if (e != PGRES_COMMAND_OK) {
                std::fprintf(stderr, "BEGIN con lectura: %s", PQresultErrorMessage(r));
                ok = false;
            }
            ++respuestas;
            PQclear(r);
        }
        PQexitPipelineMode(c);
        return ok && respuestas == 3;
    }

    bool simple(const char *sql)
    {
        PGresult *r = PQexec(m_pg.conn(), sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    bench::PgCrudo m_pg{cadenaBase};
    QByteArray m_mesa;
    QByteArray m_caja;
};

struct Resultado {
    std::vector<long> porCaja = std::vector<long>(kCajas, 0);
    std::vector<double> ms;  // each sale's time, every till's
    long errores = 0;
    double segundos = 0;
    long total() const { return std::accumulate(porCaja.begin(), porCaja.end(), 0L); }
};

template<class Vende>
Resultado reparte(Vende vende)
{
    Resultado r;
    std::atomic<bool> salida{false};
    std::vector<long> errores(kCajas, 0);
    std::vector<std::vector<double>> ms(kCajas);
    std::vector<std::thread> hilos;
    const auto desde = bench::Reloj::now();
    const auto hasta = desde + std::chrono::duration_cast<bench::Reloj::duration>(std::chrono::duration<double>(kSegundos));
    for (int i = 0; i < kCajas; ++i) {
        hilos.emplace_back([&, i] {
            while (!salida.load()) {
                const auto venta = bench::Reloj::now();
                const bool ok = vende(i);
                ms[size_t(i)].push_back(bench::msDesde(venta));
                if (ok)
                    ++r.porCaja[size_t(i)];
                else
                    ++errores[size_t(i)];
                if (bench::Reloj::now() >= hasta)
                    salida = true;
            }
        });
    }
    for (auto &h : hilos)
        h.join();
    r.segundos = std::chrono::duration<double>(bench::Reloj::now() - desde).count();
    r.errores = std::accumulate(errores.begin(), errores.end(), 0L);
    for (const auto &caja : ms)
        r.ms.insert(r.ms.end(), caja.begin(), caja.end());
    return r;
}

// The figures of several rounds: the median sales per second, and each
// till's sales over all the rounds, for the fastest over the slowest.
struct Rondas {
    std::vector<double> porSegundo;
    std::vector<long> porCaja = std::vector<long>(kCajas, 0);
    std::vector<double> ms;
    long errores = 0;
    double segundos = 0;

    void anade(const Resultado &r)
    {
        porSegundo.push_back(double(r.total()) / r.segundos);
        ms.insert(ms.end(), r.ms.begin(), r.ms.end());
        for (int i = 0; i < kCajas; ++i)
            porCaja[size_t(i)] += r.porCaja[size_t(i)];
        errores += r.errores;
        segundos += r.segundos;
    }

    double reparto() const
    {
        const long minimo = *std::min_element(porCaja.begin(), porCaja.end());
        const long maximo = *std::max_element(porCaja.begin(), porCaja.end());
        return minimo > 0 ? double(maximo) / double(minimo) : 0;
    }
};

void publica(benchmark::State &state, const Rondas &r, const std::string &sufijo, const std::string &clave)
{
    const double porSegundo = bench::percentil(r.porSegundo, 0.5);
    const double reparto = r.reparto();
    state.counters["ventas_s" + sufijo] = porSegundo;
    state.counters["rapida_sobre_lenta" + sufijo] = reparto;
    state.counters["errores" + sufijo] = double(r.errores);
    state.counters["p99_ms" + sufijo] = bench::percentil(r.ms, 0.99);
    bench::cifras("ventas_s." + clave, r.porSegundo);
    bench::cifra("rapida_sobre_lenta." + clave, reparto);
    bench::cifra("errores_venta." + clave, double(r.errores));
    bench::cifra("venta_p99_ms." + clave, bench::percentil(r.ms, 0.99));
}

// Till i's table (0-based) for the program's side, and i + 10 for the raw
// side's: the demo's tables up to eight tills, the bench's own past that.
QString mesaDeCaja(int i) { return kCajas <= 8 ? QString::number(i + 1) : QString::number(101 + i); }
QString mesaCruda(int i) { return kCajas <= 8 ? mesaDeCaja(i + 10) : QString::number(201 + i); }

// The tables 101… and 201… of a run of more than eight tills, as the demo's
// table 1.
void creaMesas(int cajas)
{
    for (int desde : {101, 201})
        for (int i = 0; i < cajas; ++i)
            base->conn().execute(
                QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, "
                               "Operador, Comensales, Fecha, Hora, Foto, PosX, PosY, Ancho, Largo, Visible) "
                               "SELECT ?, Lugar, ?, ?, MesaAbierta, Impreso, Norden, Operador, Comensales, Fecha, Hora, "
                               "Foto, PosX, PosY, Ancho, Largo, Visible FROM DefMesas WHERE nMesa = '1' "
                               "AND NOT EXISTS (SELECT 1 FROM DefMesas WHERE nMesa = ?)"),
                {QString::number(desde + i), desde + i, QStringLiteral("Mesa %1").arg(desde + i),
                 QString::number(desde + i)});
}

// One sale after another on one side until `ms` have passed (the sale
// under way ended): its sales, failures and each sale's time.
template<class Vende>
Resultado vendeDurante(int ms, Vende vende)
{
    Resultado r;
    r.porCaja.assign(1, 0);
    const auto desde = bench::Reloj::now();
    while (bench::msDesde(desde) < ms) {
        const auto venta = bench::Reloj::now();
        const bool ok = vende();
        r.ms.push_back(bench::msDesde(venta));
        if (ok)
            ++r.porCaja[0];
        else
            ++r.errores;
    }
    return r;
}

// Till i's process (TPV_BENCH_CADENA the database, TPV_BENCH_NCAJAS the
// tills of the run): its till and its raw counterpart open, "listo", then
// for each line "programa <ms>" or "crudo <ms>" it sells on that side for
// that long and answers "<sales> <failures> <ms of each sale>...".
int hija(int i)
{
    cadenaBase = qEnvironmentVariable("TPV_BENCH_CADENA");
    kCajas = qEnvironmentVariableIntValue("TPV_BENCH_NCAJAS");
    Caja caja(i + 1, mesaDeCaja(i));
    VentaCruda cruda(mesaCruda(i), i + 1);
    std::cout << "listo" << std::endl;
    std::string lado;
    int ms = 0;
    while (std::cin >> lado >> ms) {
        const Resultado r = lado == "programa" ? vendeDurante(ms, [&] { return caja.venta(); })
                                               : vendeDurante(ms, [&] { return cruda.venta(); });
        std::cout << r.total() << ' ' << r.errores;
        for (double t : r.ms)
            std::cout << ' ' << t;
        std::cout << std::endl;
    }
    return 0;
}

// A round of every till's process on one side: each one's sales, and the
// round's wall time from the first order to the last answer.
Resultado rondaHijas(bench::Hijas &hijas, const char *lado)
{
    Resultado r;
    r.porCaja.clear();
    const int ms = int(kSegundos * 1000);
    for (const QByteArray &linea : hijas.ronda(QByteArray(lado) + ' ' + QByteArray::number(ms), r.segundos)) {
        const QList<QByteArray> campos = linea.split(' ');
        r.porCaja.push_back(campos.value(0).toLong());
        r.errores += campos.value(1).toLong();
        for (qsizetype c = 2; c < campos.size(); ++c)
            r.ms.push_back(campos[c].toDouble());
    }
    return r;
}

void MideCobrosProcesos(benchmark::State &state, int numCajas)
{
    kCajas = numCajas;
    try {
        bench::Hijas hijas(kCajas, {{QStringLiteral("TPV_BENCH_CADENA"), cadenaBase},
                                    {QStringLiteral("TPV_BENCH_NCAJAS"), QString::number(kCajas)}});
        for (auto _ : state) {
            Rondas programa, crudo;
            bench::porTurnos(
                kRondas, [&] { programa.anade(rondaHijas(hijas, "programa")); },
                [&] { crudo.anade(rondaHijas(hijas, "crudo")); });
            state.SetIterationTime(programa.segundos + crudo.segundos);
            publica(state, programa, "", "PostgreSQL");
            publica(state, crudo, "_crudo", "crudo.PostgreSQL");
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

// The program's tills and the raw sessions take turns, round after round
// (who goes first alternating), so that both sides see the same load of
// the machine; each side's figure is the median of its rounds. Every
// till a thread of this process.
void MideCobros(benchmark::State &state, int numCajas)
{
    kCajas = numCajas;
    if (kCajas > 8)
        creaMesas(kCajas);
    const std::string motor = (kCajas == 8 ? std::string("hilos.") : std::to_string(kCajas) + ".") + "PostgreSQL";
    std::vector<std::unique_ptr<Caja>> cajas;
    for (int i = 0; i < kCajas; ++i)
        cajas.push_back(std::make_unique<Caja>(i + 1, mesaDeCaja(i)));
    std::vector<std::unique_ptr<VentaCruda>> crudas;
    for (int i = 0; i < kCajas; ++i)
        crudas.push_back(std::make_unique<VentaCruda>(mesaCruda(i), i + 1));
    for (auto _ : state) {
        Rondas programa, crudo;
        bench::porTurnos(
            kRondas, [&] { programa.anade(reparte([&cajas](int i) { return cajas[size_t(i)]->venta(); })); },
            [&] { crudo.anade(reparte([&crudas](int i) { return crudas[size_t(i)]->venta(); })); });
        state.SetIterationTime(programa.segundos + crudo.segundos);
        publica(state, programa, "", motor);
        publica(state, crudo, "_crudo", "crudo." + motor);
    }
}

// The quick cash press on the sales screen of the bar's default table,
// beside the raw settling transaction on a table of its own. The two take
// turns, kPulsaciones presses each, for kRondas rounds (who goes first
// alternating), so that both see the same load of the machine and the same
// disk; each side's figure is the median of its rounds' p50.
constexpr int kPulsaciones = 60;

// The calling thread's CPU time, in milliseconds.
double cpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void MideContado(benchmark::State &state)
{
    Caja caja(9, QStringLiteral("20"));
    tpv::App &app = *caja.app;
    app.state<tpv::AjustesCaja>().MesaDefectoBarra = true;
    // The screen's load may ask to check the date: not part of the press.
    static_cast<tpv::platform::ScriptedDialogs &>(app.dialogs()).setFailureHandler([](const QString &) {});
    tpv::FrmVentasTactilSuper pantalla(app);
    pantalla.show();
    VentaCruda cruda(QStringLiteral("19"), 10);

    long fallos = 0, fallosCrudo = 0;
    // The thread's CPU of each press, beside the wall time (read outside it).
    std::vector<double> cpu, cpuCrudo;
    const auto delPrograma = [&](std::vector<double> &tiempos) {
        for (int p = 0; p < kPulsaciones; ++p) {
            for (int i = 0; i < kLineas; ++i) {
                caja.pendiente();
                tpv::MeteLineaEnMesa(app);
            }
            const double cpuDesde = cpuHiloMs();
            const auto desde = bench::Reloj::now();
            pantalla.FpContado->click();
            tiempos.push_back(bench::msDesde(desde));
            cpu.push_back(cpuHiloMs() - cpuDesde);
            if (app.state<tpv::EstadoVenta>().LineasTicket.size() != 1)
                ++fallos;
        }
    };
    const auto delCrudo = [&](std::vector<double> &tiempos) {
        for (int p = 0; p < kPulsaciones; ++p) {
            cruda.lineas();
            const double cpuDesde = cpuHiloMs();
            const auto desde = bench::Reloj::now();
            const bool ok = cruda.cobra();
            tiempos.push_back(bench::msDesde(desde));
            cpuCrudo.push_back(cpuHiloMs() - cpuDesde);
            if (!ok)
                ++fallosCrudo;
        }
    };
    for (auto _ : state) {
        std::vector<double> programa, crudo;
        const auto desde = bench::Reloj::now();
        bench::porTurnos(
            kRondas,
            [&] {
                std::vector<double> tp;
                delPrograma(tp);
                programa.push_back(bench::percentil(tp, 0.5));
            },
            [&] {
                std::vector<double> tc;
                delCrudo(tc);
                crudo.push_back(bench::percentil(tc, 0.5));
            });
        state.SetIterationTime(bench::msDesde(desde) / 1000);
        const double p50 = bench::percentil(programa, 0.5);
        const double p50Crudo = bench::percentil(crudo, 0.5);
        state.counters["p50_ms"] = p50;
        state.counters["p50_ms_crudo"] = p50Crudo;
        state.counters["sobre_crudo"] = p50Crudo > 0 ? p50 / p50Crudo : 0;
        state.counters["cpu_ms"] = bench::percentil(cpu, 0.5);
        state.counters["cpu_ms_crudo"] = bench::percentil(cpuCrudo, 0.5);
        state.counters["fallos"] = double(fallos);
        state.counters["fallos_crudo"] = double(fallosCrudo);
        bench::cifras("contado_p50_ms.PostgreSQL", programa);
        bench::cifras("contado_p50_ms.crudo.PostgreSQL", crudo);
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
    const auto registra = [] {
        base = std::make_unique<tpv::test::TestDatabase>(Engine::PostgreSQL);
        base->loadDemoData();
        cadenaBase = base->connectionString();
        // The raw sales' own series, for every raw benchmark whichever runs.
        base->conn().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TZ', 0)"));
        bench::registraMedida("Cobro8Cajas/PostgreSQL", [](benchmark::State &s) { MideCobrosProcesos(s, 8); },
                              benchmark::kSecond);
        bench::registraMedida("Cobro8CajasHilos/PostgreSQL", [](benchmark::State &s) { MideCobros(s, 8); },
                              benchmark::kSecond);
        bench::registraMedida("Cobro32Cajas/PostgreSQL", [](benchmark::State &s) { MideCobros(s, 32); },
                              benchmark::kSecond);
        bench::registraMedida("CobroContado/PostgreSQL", MideContado, benchmark::kSecond);
    };
    return bench::ejecuta(argc, argv, registra, [] { base.reset(); }, "bench_cobro_ventas");
}
