/*
 * Checks the slips that ImprimeAvisoLinea produces when a line is cancelled, over its three
 * outputs: a port, a spooled printer and a drawn page. SetUp fills the app state with the table,
 * waiter, course and qualifier that a slip can draw on, then empties one output file. The port and
 * spool tests pass that file's path as the device, so the printed bytes can be read back and
 * compared with golden files or searched for a phrase. The page test sends its output to a PDF
 * instead. The spool tests also settle which stored lines must have been sent before a kitchen
 * slip goes out.
 */
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "state/estado_curso_actual.h"
#include "state/formato_factura.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "kitchen/tickets_anulacion.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "entrada_cocina.h"
#include "support/golden.h"
#include "startup/parametros_globales.h"
#include "support/lineas_prueba.h"
#include "support/sesion_contada.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Table 5 of order 7 at till 1 ("Caja uno"); course 2 "Segundos";
// qualifier 3 "Sin sal" as the fifth qualifier of the line; footer 2.
class TicketsAnulacionTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        test::MesaCincoCajaUno(db());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        // Entry 0 is a blank filler, so the course with code 2 sits at index 1. A lookup that took
        // the code as an index would run past the end of this list.
        t->state<CursoActual>().ListaTiposPlatos = {TipoPlato{}, TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), {}}};
        // Index 0 does not count as a qualifier: the 3 at index 5 is the fifth one.
        t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 0, 0, 0, 0, 3};
        t->state<FormatoFactura>().PieAltoFactura = 2;
        t->state<ParametrosCocina>().ModoPedidos = true;
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.CamareroActualNombre = QStringLiteral("ANA");
        d.AuxDefinicionMesaActual = QStringLiteral("Mesa 5");
        d.AuxLugarServicio = QStringLiteral("Salon");
        // Creates the file empty, so a test that prints nothing reads back zero bytes. The
        // temporary QFile closes it at the end of the statement, before the printing code needs
        // it.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    // Reads in binary, without text translation, so control bytes and line ends arrive just as
    // they were written.
    QByteArray impreso()
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Initialised while the fixture is constructed, before SetUp runs. That works because t
    // belongs to the base class and is already built by then.
    QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
};

TEST_P(TicketsAnulacionTest, KitchenPortSlipBytes)
{
    const test::SlipCocina s = test::LeeSlipCocina(test::EntradaGolden(QStringLiteral("anulacion_cocina")));
    // A copy that can be modified, because the call may write the course back through this
    // argument.
    QString grupo = s.Grupo;
    // On the port route the slip lands in the first device path, and "-" fills the other two. The
    // assertion stops the test here, as a golden comparison means nothing without a slip.
    ASSERT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Puerto, s.Lugar, grupo, s.Cantidad,
                                  s.Producto, ruta, QStringLiteral("-"), QStringLiteral("-")));
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("anulacion_cocina/puerto.prn")));
}

TEST_P(TicketsAnulacionTest, StoredTextsPrintWithoutTheirControlBytes)
{
    // The same slip printed from clean texts and from texts holding printer
    // commands (ESC @ resets, GS V cuts) and line breaks.
    const auto imprime = [&](const QString &producto, const QString &camarero, const QString &lugar) {
        // Empties the file before each slip, so the bytes returned belong to this call alone.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->state<EstadoFrmModificarLinea>().CamareroActualNombre = camarero;
        QString grupo = QStringLiteral("2");
        EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Puerto, lugar, grupo,
                                      QStringLiteral("1"), producto, ruta, QStringLiteral("-"), QStringLiteral("-")));
        return impreso();
    };
    // These texts are the expected outcome written by hand: ESC and GS vanish, while CR and LF
    // become one space each. So V, CR, LF, x turns into V, two spaces, x, and the line break after
    // COCINA1 into a trailing space.
    const QByteArray limpio = imprime(QStringLiteral("Ca@ñaV  x"), QStringLiteral("ANA"), QStringLiteral("COCINA1 "));
    // The waiter's literal is split after \x1b because a hex escape swallows every hex digit that
    // follows it, and the A of the name is one.
    const QByteArray sucio = imprime(QStringLiteral("Ca\x1b@ña\x1dV\r\nx"), QStringLiteral("AN\x1b" "A"),
                                     QStringLiteral("COCINA1\n"));
    EXPECT_EQ(sucio, limpio);
    // Equality alone would also hold for two empty slips, so the product text must be present too,
    // with its ñ as the single byte A4.
    EXPECT_FALSE(sucio.contains("\x1d"));
    EXPECT_TRUE(sucio.contains("Ca@\xa4" "aV  x"));
}

TEST_P(TicketsAnulacionTest, OfficeSpoolSlipBytes)
{
    const test::SlipCocina s = test::LeeSlipCocina(test::EntradaGolden(QStringLiteral("anulacion_office")));
    QString grupo = s.Grupo;
    // The same path fills all three device arguments, so the slip reaches the file whichever of
    // them this route uses.
    ASSERT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionOffice, SalidaAviso::Impresora, s.Lugar, grupo,
                                  s.Cantidad, s.Producto, ruta, ruta, ruta));
    EXPECT_EQ(grupo, QStringLiteral("0"));  // an empty course comes back as "0"
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("anulacion_office/spool.prn")));
}

TEST_P(TicketsAnulacionTest, KitchenSpoolSlipOnlyForAPlaceWhoseLinesAreSent)
{
    QString grupo = QStringLiteral("0");
    // Holding a slip back still returns true, so only the empty file shows that nothing went out.
    EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Impresora,
                                  QStringLiteral("COCINA1"), grupo, QStringLiteral("1"), QStringLiteral("Caña"), ruta,
                                  ruta, ruta));
    EXPECT_TRUE(impreso().isEmpty());
}

// The kitchen slip goes out when a line of its place was sent; the kitchen
// state of all the table's lines is read in one query, not one per line.
TEST_P(TicketsAnulacionTest, KitchenSpoolSlipReadsTheKitchenStateOfAllLinesInOneQuery)
{
    auto &venta = t->state<EstadoVenta>();
    venta.SustituyeLineas({});
    // Adds a line in two places: the stored table, which keeps the sent mark, and the open sale,
    // tied to it by the number InsertaLineaMesa returns.
    const auto linea = [&](const QString &lugar, bool cocina) {
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("5"), QStringLiteral("CA"), QStringLiteral("Caña"), 1, 0);
        l.LugarPreparacion = lugar;
        l.Cocina = cocina;
        l.TipoArticulo = QStringLiteral("X");
        LineaTicket lt;
        lt.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
        lt.Lugarpreparacion = lugar;
        venta.AnadeAlFinal(lt);
    };
    linea(QStringLiteral("COCINA1"), false);
    linea(QStringLiteral("COCINA1"), false);
    // A sent line of another place must not let the COCINA1 slip out.
    linea(QStringLiteral("BARRA"), true);
    // Wrapped after the first three inserts, so their statements stay out of the count.
    auto &sesion = test::SesionContada::envuelve(t->state<DataEnvironment>().Connection1());
    // Counts the recorded reads of the table's lines and clears the record, so the next count
    // starts at zero. The server keeps the lines in mesas, the other engine in a table named after
    // the number, here "5".
    const auto lecturasLineas = [&] {
        int n = 0;
        for (const QString &sql : sesion.sentencias)
            if (sql.contains(isServer() ? QStringLiteral("FROM mesas") : QStringLiteral("FROM \"5\"")))
                ++n;
        sesion.sentencias.clear();
        return n;
    };

    QString grupo = QStringLiteral("0");
    EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Impresora,
                                  QStringLiteral("COCINA1"), grupo, QStringLiteral("1"), QStringLiteral("Caña"), ruta,
                                  ruta, ruta));
    EXPECT_TRUE(impreso().isEmpty());  // no line of the place was sent
    EXPECT_EQ(lecturasLineas(), 1);

    linea(QStringLiteral("COCINA1"), false);
    linea(QStringLiteral("COCINA1"), true);
    // The two new lines went through the wrapped connection, so their statements are dropped
    // before measuring. One sent line among the four of COCINA1 is now enough for a slip, and five
    // lines still cost one read.
    sesion.sentencias.clear();
    EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Impresora,
                                  QStringLiteral("COCINA1"), grupo, QStringLiteral("1"), QStringLiteral("Caña"), ruta,
                                  ruta, ruta));
    EXPECT_TRUE(impreso().contains("Anulaci\xa2n del siguiente Producto"));
    EXPECT_EQ(lecturasLineas(), 1);
}

// A sale line that stands for several table lines counts as sent only when
// all of them are.
TEST_P(TicketsAnulacionTest, KitchenSpoolSlipForALineStandingForSeveralWantsThemAllSent)
{
    auto &venta = t->state<EstadoVenta>();
    const auto lineaMesa = [&](bool cocina) {
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("5"), QStringLiteral("CA"), QStringLiteral("Caña"), 1, 0);
        l.LugarPreparacion = QStringLiteral("COCINA1");
        l.Cocina = cocina;
        l.TipoArticulo = QStringLiteral("X");
        return QString::number(InsertaLineaMesa(t.app(), l));
    };
    // Takes one or more line numbers joined by '#'. The sale is left with this single line, so the
    // result rests only on the stored lines it names.
    const auto imprime = [&](const QString &nlineas) {
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        LineaTicket lt;
        lt.Nlinea = nlineas;
        lt.Lugarpreparacion = QStringLiteral("COCINA1");
        venta.SustituyeLineas({});
        venta.AnadeAlFinal(lt);
        QString grupo = QStringLiteral("0");
        EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Impresora,
                                      QStringLiteral("COCINA1"), grupo, QStringLiteral("1"), QStringLiteral("Caña"),
                                      ruta, ruta, ruta));
        return impreso().contains("Anulaci\xa2n del siguiente Producto");
    };
    const QString enviada = lineaMesa(true);
    const QString otraEnviada = lineaMesa(true);
    const QString sinEnviar = lineaMesa(false);
    EXPECT_FALSE(imprime(enviada + u'#' + sinEnviar));
    EXPECT_TRUE(imprime(enviada + u'#' + otraEnviada));
}

TEST_P(TicketsAnulacionTest, ASlipThatCannotBePrintedIsReported)
{
    QString grupo = QStringLiteral("0");
    // The folder "no" is never created, so the path cannot be opened for writing.
    const QString sinDispositivo = t.folder().file(QStringLiteral("no/existe"));
    QStringList avisos;
    // Copies the text while the message is up, then accepts it so that the print call can return.
    // It is queued twice, once for each failing slip.
    auto anota = [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    };
    t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
    EXPECT_FALSE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Puerto, QStringLiteral("COCINA1"),
                                   grupo, QStringLiteral("1"), QStringLiteral("Caña"), sinDispositivo,
                                   QStringLiteral("-"), QStringLiteral("-")));
    EXPECT_FALSE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionOffice, SalidaAviso::Impresora, QStringLiteral("X"),
                                   grupo, QStringLiteral("1"), QStringLiteral("Caña"), sinDispositivo, sinDispositivo,
                                   sinDispositivo));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_FALSE(avisos.at(0).isEmpty());
    EXPECT_EQ(avisos.at(1), QStringLiteral("La impresora ") + sinDispositivo + QStringLiteral(" no esta reconocida O DISPONIBLE"));
}

TEST_P(TicketsAnulacionTest, DrawnKitchenSlipSkipsTheOfficePlace)
{
    int abiertos = 0;
    auto &sistema = t->state<ImpresorasSistema>();
    const QString pdf = t.folder().file(QStringLiteral("anulacion.pdf"));
    // Takes over the start of a print job, counting it and drawing into a PDF, so no printer is
    // needed. It captures locals by reference and is valid only while this test body runs.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &) {
        ++abiertos;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    QString grupo = QStringLiteral("2");
    EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Pagina, QStringLiteral("OFFICE"),
                                  grupo, QStringLiteral("1"), QStringLiteral("Caña")));
    // The OFFICE call succeeded without starting a job; the same call for COCINA1 starts exactly
    // one.
    EXPECT_EQ(abiertos, 0);
    EXPECT_TRUE(ImprimeAvisoLinea(t.app(), AvisoLinea::AnulacionCocina, SalidaAviso::Pagina, QStringLiteral("COCINA1"),
                                  grupo, QStringLiteral("1"), QStringLiteral("Caña")));
    EXPECT_EQ(abiertos, 1);
    EXPECT_GT(QFile(pdf).size(), 0);
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line.
TPV_ENGINE_TEST_SUITE(TicketsAnulacionTest);

} // namespace
