#include "printing/ruta_impresion.h"

#include "core/mensajes.h"
#include "impresora_prueba.h"
#include "printing/spool_impresora.h"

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
    EXPECT_EQ(leido(ticket), QByteArray("abc"));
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
    EXPECT_EQ(leido(opos), QByteArray("raw"));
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

} // namespace
} // namespace tpv
