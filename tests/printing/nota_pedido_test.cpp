// The order note of a customer order on each route of the receipt printer.
#include "core/mensajes.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_impresora.h"
#include "printing/nota_pedido.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "state/rutas_opos.h"
#include "support/test_app.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Builds the note of one customer order in its three forms, as text lines for a port, as text
// lines for the spooler and as elements for a job file, and then prints it through
// ImprimeNotaPedido, which picks the route from PuertoTicket. The builder tests compare the forms
// position by position, so adding or moving a line of the note shifts their indexes. The printing
// tests look at what comes out: a file in the job folder, an entry in the day log or the name of
// the printer that was opened. Each test gets its own TestApp, so settings changed in one don't
// reach the next.
class NotaPedido : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &c = t->state<EstadoClienteVenta>();
        // Character 27 is ESC, which receipt printers read as the start of a command. The tests
        // expect "ANAp": the control character is dropped and the letter after it stays as text.
        c.NombreClienteVenta = QStringLiteral("ANA") + QChar(27) + QStringLiteral("p");
        c.DireccionCliente = QStringLiteral("Calle Mayor 1");
        c.TelefonoCliente = QStringLiteral("600111222");
        // These two closing lines are the "+ 2" in the size check of the port note.
        t->state<AjustesImpresion>().LineasFinTicket = 2;
    }

    test::TestApp t;
};

TEST_F(NotaPedido, EachRouteHasItsTitleAndOnlyTheRawRoutesThePreparationTime)
{
    // The empty string stands for an order without a preparation time.
    for (const QString &hora : {QString(), QStringLiteral("21:30")}) {
        SCOPED_TRACE(hora.toStdString());
        t->state<EstadoVenta>().PonHoraPreparacionPedido(hora);
        const QStringList puerto = LineasNotaPedidoPuerto(t.app(), QStringLiteral("17"));
        // value() gives an empty string past the end of the list, so a note that is too short
        // fails the comparison instead of crashing the test.
        EXPECT_EQ(puerto.value(1), QStringLiteral("*** P E D I D O n 17 ***"));
        EXPECT_EQ(puerto.value(4), QStringLiteral("10:00"));
        EXPECT_EQ(puerto.value(6), QStringLiteral("Nombre : ANAp"));
        EXPECT_EQ(puerto.value(7), QStringLiteral("Calle Mayor 1"));
        EXPECT_EQ(puerto.value(8), QStringLiteral("Telf   : 600111222"));
        EXPECT_EQ(puerto.contains(QStringLiteral("Hora envio 21:30")), !hora.isEmpty());
        // Ten fixed lines, one more for the time and two closing ones: 12 without a time, 13 with
        // 21:30.
        EXPECT_EQ(puerto.size(), 10 + (hora.isEmpty() ? 0 : 1) + 2);

        const QStringList spool = LineasNotaPedidoSpool(t.app(), QStringLiteral("17"));
        EXPECT_EQ(spool.value(2), QStringLiteral("*** PEDIDO n 17 ***"));
        EXPECT_TRUE(spool.value(4).endsWith(QStringLiteral(" 10:00")));
        EXPECT_EQ(spool.contains(QStringLiteral("Hora preparacion 21:30")), !hora.isEmpty());

        const QList<ElementoOpos> job = ElementosNotaPedido(t.app(), QStringLiteral("17"));
        // Must stop the test on a mismatch, because the checks below index the list directly.
        ASSERT_EQ(job.size(), 10);
        EXPECT_EQ(job[0].Tipo, 9);
        EXPECT_EQ(job[1].Texto, ConvierteAcentos(QStringLiteral("*** PEDIDO Nº 17 ***")));
        EXPECT_EQ(job[4].Texto, QStringLiteral(" a las 10:00"));
        EXPECT_EQ(job[6].Texto, QStringLiteral("Nombre : ANAp"));
        EXPECT_EQ(job[9].Tipo, 99);
        for (const ElementoOpos &e : job)
            EXPECT_FALSE(e.Texto.contains(QStringLiteral("21:30")));
    }
}

// The raw routes convert the date line only (a weekday with an accent), the
// job file the date and the customer's name too.
TEST_F(NotaPedido, AccentsAreConvertedOnTheDateOfTheRawRoutesAndInTheNameOfTheJobFile)
{
    t->clock().set(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));  // a Saturday
    t->state<EstadoClienteVenta>().NombreClienteVenta = QStringLiteral("NUÑO");
    const QString fecha = ConvierteAcentos(QStringLiteral("sábado 09 marzo 2024"));
    // If the conversion left this text unchanged, the comparisons below would pass even on a route
    // that never converts.
    ASSERT_NE(fecha, QStringLiteral("sábado 09 marzo 2024"));

    const QStringList puerto = LineasNotaPedidoPuerto(t.app(), QStringLiteral("17"));
    EXPECT_EQ(puerto.value(3), fecha);
    EXPECT_EQ(puerto.value(6), QStringLiteral("Nombre : NUÑO"));
    const QStringList spool = LineasNotaPedidoSpool(t.app(), QStringLiteral("17"));
    EXPECT_EQ(spool.value(4), fecha + QStringLiteral(" 10:00"));
    EXPECT_EQ(spool.value(6), QStringLiteral("Nombre : NUÑO"));
    const QList<ElementoOpos> job = ElementosNotaPedido(t.app(), QStringLiteral("17"));
    EXPECT_EQ(job.value(3).Texto, fecha);
    EXPECT_EQ(job.value(6).Texto, QStringLiteral("Nombre : ") + ConvierteAcentos(QStringLiteral("NUÑO")));
}

// A job printer's name is tested before the port prefix: a name that starts
// like a port but names a job printer gets the job file, not a port.
TEST_F(NotaPedido, AJobPrinterNamedLikeAPortGetsTheJobFile)
{
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    QDir().mkpath(carpeta);
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COMANDERA OPOS");
    ImprimeNotaPedido(t.app(), QStringLiteral("7"), QStringLiteral("17"));
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}, QDir::Files);
    // The first entry is read below, so an empty folder has to end the test here.
    ASSERT_EQ(trabajos.size(), 1) << t.dayLog().toStdString();
    QFile f(carpeta + u'/' + trabajos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the plain ASCII end of the title is searched, since the "Nº" before it is written
    // converted.
    EXPECT_TRUE(f.readAll().contains("17 ***"));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al imprimir pedido"))) << t.dayLog().toStdString();
}

TEST_F(NotaPedido, APrinterThatFailsIsWrittenToTheDayLogAndTheOrderGoesOn)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM7");
    // Maps COM7 to a file inside a folder that doesn't exist, so opening the port fails on any
    // machine.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM7"),
                                     t.folder().file(QStringLiteral("no/existe/puerto")));
    EXPECT_NO_THROW(ImprimeNotaPedido(t.app(), QStringLiteral("7"), QStringLiteral("17")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al imprimir pedido"))) << t.dayLog().toStdString();
}

// The drawn note goes to the installed printer of that name; a name that is
// not installed leaves it to the system's default printer, whichever
// printer drew last.
TEST_F(NotaPedido, ADrawnNoteOfAPrinterNotInstalledGoesToTheDefaultPrinter)
{
    auto &sistema = t->state<ImpresorasSistema>();
    // Only the upper-case name counts as installed, so the "laser" case also shows that the
    // configured name is upper-cased before the lookup.
    sistema.EstaInstalada = [](const QString &n) { return n == u"LASER"; };
    sistema.Predeterminada = [] { return QStringLiteral("OFICINA"); };
    QString usada;
    const QString pdf = t.folder().file(QStringLiteral("nota.pdf"));
    // Replaces the start of a print job: it notes the chosen printer and draws into a PDF, so no
    // real printer is needed. It captures locals by reference and may be called only while this
    // test body runs.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usada = nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    const struct {
        const char *puerto, *usada;
    } casos[] = {{"laser", "LASER"}, {"NINGUNA", "OFICINA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto);
        // A kitchen slip drew last on another printer.
        sistema.ImpresoraActual = QStringLiteral("COCINA");
        // Without this, a second case that never started a job would be compared with the printer
        // left by the first.
        usada.clear();
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        ImprimeNotaPedido(t.app(), QStringLiteral("7"), QStringLiteral("17"));
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
        EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al imprimir pedido"))) << t.dayLog().toStdString();
    }
}

} // namespace
