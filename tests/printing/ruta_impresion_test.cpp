#include "printing/ruta_impresion.h"
#include "printing/esc_pos.h"

#include "core/mensajes.h"
#include "impresora_prueba.h"
#include "printing/impresoras_sistema.h"
#include "printing/spool_impresora.h"
#include "platform/print_output.h"
#include "state/ajustes_cocina.h"
#include "state/despacho_cocina.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tpv {
namespace {

// The one rule that picks a printer's route, by name.
struct CasoRuta {
    const char *nombre;
    RutaImpresion ruta;
};

class RutaDeImpresoraTest : public ::testing::TestWithParam<CasoRuta> {};

TEST_P(RutaDeImpresoraTest, PicksTheRouteByName)
{
    EXPECT_EQ(RutaDeImpresora(QString::fromUtf8(GetParam().nombre)), GetParam().ruta);
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, RutaDeImpresoraTest,
    ::testing::Values(CasoRuta{"LPT1", RutaImpresion::Puerto}, CasoRuta{"COM2", RutaImpresion::Puerto},
                      // The port prefix is compared as written, and wins over the name.
                      CasoRuta{"lpt1", RutaImpresion::Pagina}, CasoRuta{"LPT1 TICKET", RutaImpresion::Puerto},
                      CasoRuta{"COMOPOS", RutaImpresion::Puerto},
                      CasoRuta{"Ticket barra", RutaImpresion::Spool}, CasoRuta{"opos1", RutaImpresion::Opos},
                      CasoRuta{"TICKET_OPOS", RutaImpresion::Opos}, CasoRuta{"HP LaserJet", RutaImpresion::Pagina},
                      CasoRuta{"", RutaImpresion::Pagina}));

class ImprimeEnRutaTest : public ::testing::Test
{
protected:
    test::ImpresoraPrueba p;
    // A raw printer whose name says so: a device path holding "TICKET".
    QString ticket = p.t.folder().file(QStringLiteral("TICKET.prn"));

    QByteArray leido(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
    }
};

// Each route runs the document's own output, and only that one.
TEST_F(ImprimeEnRutaTest, EachRouteRunsItsOwnOutput)
{
    QFile(ticket).open(QIODevice::WriteOnly);
    QStringList hechos;
    SalidasImpresion s;
    s.puerto = [&] { hechos << QStringLiteral("puerto"); return true; };
    s.opos = [&] { hechos << QStringLiteral("opos"); return true; };
    s.spool = [&] { hechos << QStringLiteral("spool"); WritePrinter(p.app(), "abc"); };
    s.pagina = [&] { hechos << QStringLiteral("pagina"); return false; };
    EXPECT_TRUE(ImprimeEnRuta(p.app(), QStringLiteral("COM1"), s));
    EXPECT_TRUE(ImprimeEnRuta(p.app(), QStringLiteral("OPOS"), s));
    EXPECT_TRUE(ImprimeEnRuta(p.app(), ticket, s));
    EXPECT_FALSE(ImprimeEnRuta(p.app(), QStringLiteral("Laser"), s));
    EXPECT_EQ(hechos, (QStringList{QStringLiteral("puerto"), QStringLiteral("opos"), QStringLiteral("spool"),
                                   QStringLiteral("pagina")}));
    EXPECT_EQ(leido(ticket), escpos::jobStart() + QByteArray("abc"));
    EXPECT_FALSE(p.app().state<EstadoSpool>().HandleImpresora.isOpen());
}

// A document without its own job file prints the raw job on a print-job printer.
TEST_F(ImprimeEnRutaTest, APrintJobPrinterWithoutJobFileGetsTheRawJob)
{
    const QString opos = p.t.folder().file(QStringLiteral("OPOS.prn"));
    QFile(opos).open(QIODevice::WriteOnly);
    SalidasImpresion s;
    s.spool = [&] { WritePrinter(p.app(), "raw"); };
    EXPECT_TRUE(ImprimeEnRuta(p.app(), opos, s));
    EXPECT_EQ(leido(opos), escpos::jobStart() + QByteArray("raw"));
}

// A printer that cannot be opened gives the one failure message, told as
// the document asks; the body never runs.
TEST_F(ImprimeEnRutaTest, APrinterThatCannotBeOpenedGivesTheOneMessage)
{
    const QString nombre = QStringLiteral("TICKET_que_no_existe");
    const QString texto = QStringLiteral("La impresora TICKET_que_no_existe no esta reconocida O DISPONIBLE");
    EXPECT_EQ(TextoImpresoraNoDisponible(nombre), texto);
    bool corrio = false;
    QString error;
    SalidasImpresion s;
    s.spool = [&] { corrio = true; };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    EXPECT_FALSE(ImprimeEnRuta(p.app(), nombre, s));
    EXPECT_EQ(error, texto);
    EXPECT_FALSE(p.t.dayLog().contains(texto));

    s.aviso = AvisoImpresora::Log;
    EXPECT_FALSE(ImprimeEnRuta(p.app(), nombre, s));
    EXPECT_TRUE(p.t.dayLog().contains(texto));

    QString aviso;
    p.t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = p.app().state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    s.aviso = AvisoImpresora::Aviso;
    EXPECT_FALSE(ImprimeEnRuta(p.app(), nombre, s));
    EXPECT_EQ(aviso, texto);
    EXPECT_FALSE(corrio);
}

// A till with no printer set (a new one, made without the demo) says so
// plainly on a raw job, and a drawn page fails with the same words.
TEST_F(ImprimeEnRutaTest, NoPrinterSetIsToldPlainly)
{
    const QString texto = QStringLiteral("No hay ninguna impresora configurada en esta caja: "
                                         "indíquela en Parámetros locales (PUERTOTICKET)");
    for (const QString &nombre : {QString(), QStringLiteral("  ")})
        EXPECT_EQ(TextoImpresoraNoDisponible(nombre), texto);
    bool corrio = false;
    QString error;
    SalidasImpresion s;
    s.spool = [&] { corrio = true; };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    EXPECT_FALSE(ImprimeEnRuta(p.app(), QString(), s));
    EXPECT_EQ(error, texto);
    EXPECT_FALSE(corrio);
    platform::PageOutput pagina;
    const platform::PrintResult r = pagina.beginQueue(QString(), QStringLiteral("Ticket"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, texto);
}

// A body that fails never leaves the raw job open; the failure goes on.
TEST_F(ImprimeEnRutaTest, AFailingBodyClosesTheRawJob)
{
    QFile(ticket).open(QIODevice::WriteOnly);
    const auto falla = [&] {
        WritePrinter(p.app(), "parte");
        throw std::runtime_error("sin cliente");
    };
    EXPECT_THROW(ImprimeTrabajoSpool(p.app(), ticket, falla, AvisoImpresora::Ninguno), std::runtime_error);
    EXPECT_FALSE(p.app().state<EstadoSpool>().HandleImpresora.isOpen());
}

// The kitchen's printers: a port name or a port entry goes to its port; an
// installed printer is drawn or gets a raw job as the kitchen says; a
// printer that is not installed gets nothing. The drawn slip is made on the
// printer it was routed to.
struct CasoCocina {
    const char *nombre;
    const char *remoto;    // the entry's remote computer ("-" none)
    const char *virtual_;  // the entry's virtual port ("-" none)
    bool dibuja;           // CocinaWindows
    const char *hecho;     // the output that ran, "" none
};

class ImprimeEnRutaCocinaTest : public ::testing::TestWithParam<CasoCocina> {};

TEST_P(ImprimeEnRutaCocinaTest, RunsTheOutputOfTheKitchenRoute)
{
    const CasoCocina &c = GetParam();
    test::ImpresoraPrueba p;
    auto &sistema = p.app().state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &n) { return n == QLatin1String("Cocina1") || n == QLatin1String("COM3"); };
    sistema.ImpresoraActual = QStringLiteral("otra");
    p.app().state<AjustesCocina>().CocinaWindows = c.dibuja;
    QString hecho;
    SalidasImpresion s;
    s.puerto = [&] { hecho = QStringLiteral("puerto"); return true; };
    s.pagina = [&] { hecho = QStringLiteral("pagina:") + sistema.ImpresoraActual; return true; };
    s.trabajo = [&] { hecho = QStringLiteral("trabajo"); return false; };
    ImpresoraRemota e;
    e.impresora = QString::fromUtf8(c.nombre);
    e.OrdenadorRemoto = QString::fromUtf8(c.remoto);
    e.PuertoVirtual = QString::fromUtf8(c.virtual_);
    const std::optional<bool> r = ImprimeEnRutaCocina(p.app(), RutaImpresoraRemota(p.app(), e), e.impresora, s);
    EXPECT_EQ(hecho, QString::fromUtf8(c.hecho));
    EXPECT_EQ(r.has_value(), !hecho.isEmpty());
    if (r) {
        EXPECT_EQ(*r, hecho != QLatin1String("trabajo"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rutas, ImprimeEnRutaCocinaTest,
    ::testing::Values(CasoCocina{"COM3", "-", "-", true, "puerto"}, CasoCocina{"lpt1", "-", "-", false, "puerto"},
                      CasoCocina{"Remota", "PC2", "LPT2", true, "puerto"},
                      CasoCocina{"Cocina1", "-", "-", true, "pagina:Cocina1"},
                      CasoCocina{"Cocina1", "-", "-", false, "trabajo"},
                      CasoCocina{"Cocina1", "PC2", "-", false, "trabajo"},
                      CasoCocina{"Cocina2", "-", "-", true, ""}));

// A kitchen entry printed as a port opens its virtual port when that is a
// parallel port, else its own printer.
TEST(PuertoImpresoraRemota, TheVirtualParallelPortWins)
{
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"COM3", "-", "COM3"}, {"Remota", "LPT2", "LPT2"}, {"Remota", "lpt3", "lpt3"}, {"Remota", "COM4", "Remota"}};
    for (const auto &[impresora, virtual_, puerto] : casos)
        EXPECT_EQ(PuertoImpresoraRemota(QString::fromLatin1(impresora), QString::fromLatin1(virtual_)),
                  QString::fromLatin1(puerto))
            << impresora << ' ' << virtual_;
}

} // namespace
} // namespace tpv
