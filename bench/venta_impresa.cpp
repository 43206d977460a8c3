// A sale that prints: the quick cash press on the sales screen of the demo
// bar for a sale of ten lines, its ticket printed on the demo's PDF printer
// (a PDF file of the receipt roll in the program folder), beside the same
// press with the ticket off (the press's own statements and screen work);
// the lines are added before the clock starts. As in the program, the press
// leaves its ticket to the print queue: the press is timed until it returns,
// and the queue's run that prints the ticket apart; the sale until its
// ticket is out is the two together, beside the same sale with the ticket
// off until its queue is empty too (the figure the goal is for). The till's
// clock moves on a second before every sale, as a till's does between two.
// The two take turns, twenty presses each, for ten rounds; each side gives
// p50, min and max over all its presses. Beside them, the ticket's PDF file
// alone, from the same receipt lines: written with the fonts kept for the
// process, and drawn through Qt's PDF engine (which embeds the font anew
// in every file).
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
//
//   bench_venta_impresa
//   pg_virtualenv -t bench_venta_impresa
#include "comun.h"
#include "programa.h"
#include "core/app.h"
#include "core/operadores.h"
#include "sales/mete_linea.h"
#include "platform/dialog_service.h"
#include "platform/print_output.h"
#include "printing/cola_impresion.h"
#include "printing/esc_pos.h"
#include "printing/impresora_pdf.h"
#include "printing/rollo_pdf.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/servicios_programa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using tpv::db::Engine;

constexpr int kRondas = 10;
constexpr int kPulsaciones = 20;
constexpr int kLineas = 10;

using bench::nombreMotor;

// A till on the demo bar with the sales screen of the bar's default table,
// its tickets on the PDF printer.
struct CajaImpresora : bench::Puesto {
    explicit CajaImpresora(Engine engine)
        : Puesto(engine)
    {
        base.loadDemoData();
        cadena = cadenaDe(engine);
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        app->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
        app->state<tpv::AjustesCaja>().MesaDefectoBarra = true;
        bench::preparaVenta(*app, QStringLiteral("1"), QStringLiteral("20"));
        tpv::RegistraServiciosPrograma(*app);
        // The operators' names, as the start reads them for every print.
        tpv::CargaOperadores(*app);
        auto &impresoras = app->state<tpv::AjustesImpresoras>();
        impresoras.PuertoTicket = tpv::kImpresoraPdf;
        impresoras.AnchoTicket = QStringLiteral("42");
        tpv::InstalaImpresoraPdf(*app);
        app->state<tpv::AjustesImpresion>().NTicketEmitir = 1;
        // The sales screen of the program leaves its prints to the queue.
        app->state<tpv::ColaImpresion>().Diferida = true;
        // The screen's load may ask to check the date: not part of a press.
        static_cast<tpv::platform::ScriptedDialogs &>(app->dialogs()).setFailureHandler([](const QString &) {});
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        pantalla->show();
    }

    void imprime(bool si)
    {
        auto &imp = app->state<tpv::AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = si;
    }

    // The press of a sale of ten lines, in milliseconds, and then the run of
    // the print queue it left (`impresion`); negative when the sale was not
    // settled.
    double venta(double &impresion)
    {
        app->clock().set(app->clock().now().addSecs(1));
        for (int i = 0; i < kLineas; ++i) {
            bench::canaPendiente(*app);
            tpv::MeteLineaEnMesa(*app);
        }
        const auto desde = bench::Reloj::now();
        pantalla->FpContado->click();
        const double ms = bench::msDesde(desde);
        const auto cola = bench::Reloj::now();
        tpv::VaciaColaImpresion(*app);
        impresion = bench::msDesde(cola);
        return app->state<tpv::EstadoVenta>().LineasTicket.size() == 1 ? ms : -1;
    }

    qsizetype impresos() const
    {
        return QDir(tpv::CarpetaImpresionesPdf(*app)).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    }

    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
};

void publica(benchmark::State &state, const std::string &clave, const std::vector<double> &t)
{
    const double p50 = bench::percentil(t, 0.5);
    state.counters[clave] = p50;
    bench::cifra(clave, p50);
    bench::cifra(clave + ".min", bench::percentil(t, 0));
    bench::cifra(clave + ".max", bench::percentil(t, 1));
    bench::cifra(clave + ".n", double(t.size()));
}

void MideVentaImpresa(benchmark::State &state, Engine engine)
{
    CajaImpresora c(engine);
    const std::string motor = nombreMotor(engine);
    for (auto _ : state) {
        std::vector<double> con, sin, colaCon, enteraCon, enteraSin;
        long fallos = 0;
        const auto lado = [&](bool imprime, std::vector<double> &t) {
            c.imprime(imprime);
            for (int p = 0; p < kPulsaciones; ++p) {
                double impresion = 0;
                const double ms = c.venta(impresion);
                if (ms < 0) {
                    ++fallos;
                    continue;
                }
                t.push_back(ms);
                if (imprime)
                    colaCon.push_back(impresion);
                (imprime ? enteraCon : enteraSin).push_back(ms + impresion);
            }
        };
        const qsizetype antes = c.impresos();
        const auto desde = bench::Reloj::now();
        bench::porTurnos(kRondas, [&] { lado(true, con); }, [&] { lado(false, sin); });
        state.SetIterationTime(bench::msDesde(desde) / 1000);
        publica(state, "venta_impresa_ms." + motor, con);
        publica(state, "venta_sin_ticket_ms." + motor, sin);
        publica(state, "venta_impresa_cola_ms." + motor, colaCon);
        publica(state, "venta_impresa_hasta_ticket_ms." + motor, enteraCon);
        publica(state, "venta_sin_ticket_entera_ms." + motor, enteraSin);
        state.counters["tickets"] = double(c.impresos() - antes);
        state.counters["fallos"] = double(fallos);
        if (c.impresos() - antes != qsizetype(con.size()))
            state.SkipWithError("no se imprimió un ticket por venta");
    }
}

// The ticket's PDF alone, from a receipt of ten lines: written with the
// kept fonts, and drawn through the PDF engine.
void MideTicketPdf(benchmark::State &state)
{
    using tpv::escpos::Builder;
    Builder b;
    b.raw(tpv::escpos::jobStart());
    b.raw(tpv::escpos::ansi(tpv::escpos::printModeText(8 | 32))).line(QStringLiteral("BAR LA PLAZA")).raw(tpv::escpos::ansi(tpv::escpos::printModeText(0)));
    b.line(QStringLiteral("NIF B12345674"));
    for (int i = 0; i < kLineas; ++i)
        b.line(QStringLiteral("  1 Caña                          1,80"));
    b.raw(tpv::escpos::ansi(tpv::escpos::printModeText(8))).line(QStringLiteral("TOTAL                            18,00")).raw(tpv::escpos::ansi(tpv::escpos::printModeText(0)));
    b.line(QStringLiteral("Gracias por su visita"));
    const QList<tpv::escpos::PrintedLine> lineas = tpv::escpos::printedLines(b.data());
    QTemporaryDir carpeta;
    for (auto _ : state) {
        std::vector<double> escrito, dibujado;
        int n = 0;
        bench::porTurnos(
            kRondas,
            [&] {
                for (int i = 0; i < kPulsaciones; ++i) {
                    const QString ruta = carpeta.filePath(QStringLiteral("e%1.pdf").arg(n++));
                    const auto desde = bench::Reloj::now();
                    const auto r = tpv::EscribeRolloPdf(ruta, QStringLiteral("Ticket"), lineas, 42);
                    escrito.push_back(bench::msDesde(desde));
                    if (!r || !*r)
                        state.SkipWithError("el ticket no se escribió con las fuentes guardadas");
                }
            },
            [&] {
                for (int i = 0; i < kPulsaciones; ++i) {
                    const QString ruta = carpeta.filePath(QStringLiteral("d%1.pdf").arg(n++));
                    const auto desde = bench::Reloj::now();
                    tpv::platform::PageOutput salida;
                    salida.beginPdf(ruta, QStringLiteral("Ticket"),
                                    QSizeF(tpv::kAnchoRolloMm, tpv::LargoRolloMm(lineas, 42)));
                    tpv::DibujaRollo(salida, lineas, 42);
                    salida.end();
                    dibujado.push_back(bench::msDesde(desde));
                }
            });
        publica(state, "ticket_pdf_ms.fuentes_guardadas", escrito);
        publica(state, "ticket_pdf_ms.motor_pdf", dibujado);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv, [] {
        benchmark::RegisterBenchmark("TicketPdf", MideTicketPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
        bench::porMotor([](Engine engine) {
            bench::registraMedida("VentaImpresa/" + std::string(nombreMotor(engine)),
                                  [engine](benchmark::State &s) { MideVentaImpresa(s, engine); }, benchmark::kSecond);
        });
    });
}
