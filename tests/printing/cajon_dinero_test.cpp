/*
 * Checks which route the opening of the cash drawer takes for each kind of PuertoCajon value and
 * what result it reports. A printer port gets pulse bytes, the OPOS and Orderman names go to
 * driver callbacks, and PT-6200 and POSLAB start a separate program. The tests build an
 * ImpresoraPrueba, set the port in the app's state and then call AbreCajonDinero or
 * AbreCajonEnTicket, so the settings must be in place before the call. Pulse bytes are read back
 * from the test printer, while drivers and programs are replaced with lambdas that record their
 * calls.
 */
#include "printing/cajon_dinero.h"

#include "core/mensajes.h"
#include "impresora_prueba.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::bytes;

// The drawer on a printer: what the device gets, by drawer name and model.
struct CasoCajon {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as gtest requires.
    const char *nombre;
    const char *puerto;  // "" for the test printer's path; "TICKET" for a raw job on it
    const char *modelo;
    bool defWindows;
    QByteArray esperado;
};

class PulsoCajon : public ::testing::TestWithParam<CasoCajon> {};

TEST_P(PulsoCajon, LlegaAlDispositivo)
{
    const CasoCajon &c = GetParam();
    test::ImpresoraPrueba impresora;
    auto &aj = impresora.app().state<AjustesDispositivos>();
    impresora.app().state<AjustesImpresoras>().ModeloImpresora = QString::fromLatin1(c.modelo);
    impresora.app().state<AjustesImpresoras>().TicketDefWindows = c.defWindows;
    // A port name mapped to the test printer; a raw job opens its path.
    impresora.app().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                  QStringLiteral("COM1"), impresora.ruta());
    // Only emptiness counts here: an empty puerto gives COM1, which the setting above maps to the
    // test printer's path, and other text such as "x" gives that path itself as the port.
    aj.PuertoCajon = QString::fromLatin1(c.puerto).isEmpty() ? QStringLiteral("COM1") : impresora.ruta();
    impresora.vacia();
    EXPECT_EQ(AbreCajonDinero(impresora.app()), AperturaDinero::Abierto);
    EXPECT_EQ(impresora.leida(), c.esperado);
}

// Two models crossed with two routes. The pulse is ESC p (27, 112), the connector, then on and off
// times in units of 2 ms, so 60, 240 means 120 ms on and 480 ms off. Only SEIKO through the mapped
// port adds a line end (13, 10); the same model in a raw job does not.
INSTANTIATE_TEST_SUITE_P(
    Cajon, PulsoCajon,
    ::testing::Values(CasoCajon{"PuertoEpson", "", "EPSON", false, bytes({27, 112, 0, 60, 240})},
                      CasoCajon{"PuertoSeiko", "", "SEIKO", false, bytes({27, 112, 0, 50, 250, 13, 10})},
                      CasoCajon{"TrabajoSeiko", "x", "SEIKO", true, bytes({27, 112, 0, 50, 250})},
                      CasoCajon{"TrabajoEpson", "x", "EPSON", true, bytes({27, 112, 0, 60, 240})}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(Cajon, OposAndOrdermanGoThroughTheirDevices)
{
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    QStringList abiertos;
    auto &d = app.state<DispositivosCajon>();
    d.AbreCajonOpos = [&](App &) { abiertos << QStringLiteral("opos"); return true; };
    d.AbreCajonOrderman = [&](App &) { abiertos << QStringLiteral("orderman"); return true; };
    // The port names are matched without regard to case, and "opos1" with its digit still reaches
    // the OPOS callback.
    app.state<AjustesDispositivos>().PuertoCajon = QStringLiteral("opos1");
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Abierto);
    app.state<AjustesDispositivos>().PuertoCajon = QStringLiteral("Orderman");
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Abierto);
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("opos"), QStringLiteral("orderman")}));
    // Without a driver the drawer reports that it did not open.
    d.AbreCajonOpos = nullptr;
    // The Orderman callback is still set, but an OPOS port does not fall back on it: the result is
    // Fallo.
    app.state<AjustesDispositivos>().PuertoCajon = QStringLiteral("OPOS1");
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Fallo);
}

TEST(Cajon, DrawerProgramsAreStartedAndEndedByTheirOwnId)
{
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    QStringList arrancados;
    QList<qint64> terminados;
    auto &d = app.state<DispositivosCajon>();
    // The returned number stands for the process id, which is what TerminaPrograma must be given
    // later.
    d.ArrancaPrograma = [&](App &, const QString &programa) { arrancados << programa; return qint64(4242); };
    d.TerminaPrograma = [&](App &, qint64 pid) { terminados << pid; };
    app.state<AjustesDispositivos>().PuertoCajon = QStringLiteral("PT-6200");
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Abierto);
    app.state<AjustesDispositivos>().PuertoCajon = QStringLiteral("poslab");
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Abierto);
    EXPECT_EQ(arrancados, (QStringList{QStringLiteral("DRAWER.exe"), QStringLiteral("Bsapio_ap.exe")}));
    // Two programs were started but one id was ended, so one of the two openings leaves its
    // program running.
    EXPECT_EQ(terminados, QList<qint64>{4242});
}

// A drawer program missing from the program folder is nothing to open; one
// that is there and does not start has failed.
TEST(Cajon, AMissingDrawerProgramIsNothingToOpen)
{
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    for (const char *nombre : {"PT-6200", "POSLAB"}) {
        SCOPED_TRACE(nombre);
        app.state<AjustesDispositivos>().PuertoCajon = QString::fromLatin1(nombre);
        // With no starter set and no drawer program put in place by the test, there is nothing to
        // open, and AbreCajonEnTicket returns false as well.
        app.state<DispositivosCajon>().ArrancaPrograma = nullptr;
        EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::NadaQueAbrir);
        EXPECT_FALSE(AbreCajonEnTicket(app));
        // An id of 0 means that the program did not start, which turns the result from
        // NadaQueAbrir into Fallo.
        app.state<DispositivosCajon>().ArrancaPrograma = [](App &, const QString &) { return qint64(0); };
        EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Fallo);
    }
    app.state<AjustesDispositivos>().PuertoCajon.clear();
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::NadaQueAbrir);
}

TEST(Cajon, ADrawerPrinterThatCannotBeOpenedIsReported)
{
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    // A path through folders that the test never creates, so opening it fails.
    const QString nombre = impresora.t.folder().file(QStringLiteral("TICKET/no/existe"));
    app.state<AjustesDispositivos>().PuertoCajon = nombre;
    QString aviso;
    // The expectation has to be registered before the opening, since the message is shown during
    // that call. The text is copied while the dialog is up and accept() lets the call go on.
    impresora.t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = app.state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_EQ(AbreCajonDinero(app), AperturaDinero::Fallo);
    EXPECT_EQ(aviso, QStringLiteral("La impresora ") + nombre + QStringLiteral(" no esta reconocida O DISPONIBLE . No se puede abrir el cajon"));
}

TEST(Cajon, InsideAnOpenTicketJobThePulseJoinsTheJob)
{
    test::ImpresoraPrueba impresora;
    // COM1 is not mapped to a path in this test: the pulse is expected among the bytes of the
    // spool job already open, with no line end after it.
    impresora.app().state<AjustesDispositivos>().PuertoCajon = QStringLiteral("COM1");
    EXPECT_EQ(impresora.trabajoSpool([](App &app) { AbreCajonEnTicket(app); }), bytes({27, 112, 0, 60, 240}));
}

} // namespace
} // namespace tpv
