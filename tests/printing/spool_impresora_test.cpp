/*
 * Checks the raw spool writer by the bytes that come out of it. Most cases run a short job through
 * a test printer and compare its output, CR LF and escape codes included, while the failure cases
 * call the open, write and close steps directly to see how each leaves the shared EstadoSpool.
 * Writing a line assumes a printer opened before it, and the flag, error text and last line in
 * that state tell how it went. The rest are tables of cases for printer names, settings and the
 * kitchen pulse.
 */
#include "printing/spool_impresora.h"
#include "printing/esc_pos.h"

#include "core/registro_diario.h"
#include "impresora_prueba.h"
#include "printing/cajon_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cocina.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::bytes;

// Spaces at both ends survive, since columns are made with them, and an empty text still prints a
// row: a bare CR LF.
TEST(SpoolImpresora, LineaSinEuroTalCualConCrLf)
{
    test::ImpresoraPrueba impresora;
    const QByteArray salida = impresora.trabajoSpool([](App &a) {
        EscribeLineaSpool(a, QStringLiteral("  CAFE SOLO   1,20  "));
        EscribeLineaSpool(a, QString());
    });
    EXPECT_EQ(salida, "  CAFE SOLO   1,20  \r\n\r\n");
    // The state holds the last line alone, with its CR LF, and not the whole job.
    EXPECT_EQ(impresora.app().state<EstadoSpool>().TextoImpresora, "\r\n");
}

// With the setting at "1" the euro sign grows into seven bytes: ESC t 19 selects the code table,
// 213 is the euro in it, and ESC t 19 selects the table again for what follows.
TEST(SpoolImpresora, EuroSustituidoYTextoEnCodigoWindows)
{
    test::ImpresoraPrueba impresora;
    impresora.app().state<AjustesImpresion>().PaginaCodigoEuro = QStringLiteral("1");
    const QByteArray salida = impresora.trabajoSpool([](App &a) { EscribeLineaSpool(a, QStringLiteral("Año 12,40€")); });
    // The line's own letters are not converted here: ñ goes as its Windows byte.
    EXPECT_EQ(salida.toHex(' '), bytes({'A', 0xF1, 'o', ' ', '1', '2', ',', '4', '0', 27, 116, 19, 213, 27, 116, 19, 13, 10}).toHex(' '));
}

// Whatever the euro setting, the printed line shows the euro sign in a job
// whose body is in table 19, and the text after it is back in that table.
TEST(SpoolImpresora, EuroImpresoSegunAjusteEnTrabajoConTablaDelCuerpo)
{
    // Two short codes and one literal list of bytes: the setting accepts either form, and the
    // paper must read the same.
    for (const char *pagina : {"1", "9", "27,116,19,213,27,116,19"}) {
        test::ImpresoraPrueba impresora;
        impresora.app().state<AjustesImpresion>().PaginaCodigoEuro = QString::fromLatin1(pagina);
        const QByteArray salida = impresora.trabajoSpool([](App &a) {
            EscribeLineaSpool(a, QStringLiteral("Total 12,40€") + ConvierteAcentos(QStringLiteral(" Año")));
        });
        // The decoder reads each byte by the table in force, so the job start goes first; the
        // output captured here is the line alone.
        const QList<escpos::PrintedLine> lineas = escpos::printedLines(escpos::jobStart() + salida);
        ASSERT_EQ(lineas.size(), 1) << pagina;
        EXPECT_EQ(lineas.first().text, QStringLiteral("Total 12,40€ Año")) << pagina;
    }
}

// After a failed open the error text is set, starting a document gives 0, and writing a line is
// harmless and doesn't raise the open flag.
TEST(SpoolImpresora, ImpresoraQueNoExisteNoSeAbre)
{
    test::TestApp t;
    auto &s = t->state<EstadoSpool>();
    EXPECT_FALSE(OpenPrinter(t.app(), QStringLiteral("TICKET_que_no_existe")));
    EXPECT_FALSE(s.ImpresoraAbierta);
    EXPECT_FALSE(s.ErrorImpresora.isEmpty());
    EXPECT_EQ(StartDocPrinter(t.app()), 0);
    EscribeLineaSpool(t.app(), QStringLiteral("x"));
    EXPECT_FALSE(s.ImpresoraAbierta);
}

TEST(SpoolImpresora, TrabajoQueNoLlegaQuedaEnElRegistro)
{
    test::TestApp t;
    auto &s = t->state<EstadoSpool>();
    // On Linux this device opens normally and fails each write with a disk-full error, so the
    // failure shows up after the open.
    ASSERT_TRUE(OpenPrinter(t.app(), QStringLiteral("/dev/full")));  // takes nothing
    StartDocPrinter(t.app());
    EscribeLineaSpool(t.app(), QStringLiteral("TOTAL"));
    // The first failed write already lowers the flag, before the printer is closed.
    EXPECT_FALSE(s.ImpresoraAbierta);
    EscribeLineaSpool(t.app(), QStringLiteral("GRACIAS"));  // still attempted, still failing
    EXPECT_EQ(s.TextoImpresora, "GRACIAS\r\n");
    // Closing returns false for the lost job, and the log names the printer, so a caller that
    // ignored the writes can still find out here.
    EXPECT_FALSE(ClosePrinter(t.app()));
    EXPECT_TRUE(t->state<EstadoRegistro>().UltimoTextoLog.startsWith(QStringLiteral("Fallo al imprimir en /dev/full: ")))
        << t->state<EstadoRegistro>().UltimoTextoLog.toStdString();
}

// "ticket" counts anywhere in the name and in either case; an "opos" name is a receipt printer as
// well, so opos_barra is both. An empty name is neither.
TEST(SpoolImpresora, TiposDeImpresoraPorNombre)
{
    const struct {
        const char *nombre;
        bool ticket;
        bool opos;
    } casos[] = {
        {"Caja ticket 2", true, false},
        {"opos_barra", true, true},
        {"TICKET", true, false},
        {"HP LaserJet", false, false},
        {"", false, false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(EsImpresoraTicket(QString::fromLatin1(c.nombre)), c.ticket) << c.nombre;
        EXPECT_EQ(EsImpresoraOpos(QString::fromLatin1(c.nombre)), c.opos) << c.nombre;
    }
}

// A name that begins with COM or LPT, in either case, is enough alone. Others need a computer or a
// port, and a "-" in either one rules the printer out: Cocina with "-" and LPT2 is not configured,
// with an empty computer and LPT2 it is. XCOM1 shows that the match is at the start.
TEST(SpoolImpresora, EstaConfiguradaImpresora)
{
    const struct {
        const char *impresora, *ordenador, *puerto;
        bool esperado;
    } casos[] = {
        {"com3", "-", "-", true},
        {"LPT1", "", "", true},
        {"Cocina", "-", "LPT2", false},
        {"Cocina", "PC2", "-", false},
        {"Cocina", "PC2", "", true},
        {"Cocina", "", "LPT2", true},
        {"Cocina", "", "", false},
        {"XCOM1", "", "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EstaConfiguradaImpresora(QString::fromLatin1(c.impresora), QString::fromLatin1(c.ordenador),
                                           QString::fromLatin1(c.puerto)),
                  c.esperado)
            << c.impresora << " / " << c.ordenador << " / " << c.puerto;
}

// ------------------------------------------------------ kitchen alerter

struct CasoAvisador {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *nombre;
    const char *tipo;
    // True sends the pulse through the spooler, false through a port.
    bool spool;
    QByteArray esperado;
};

class PulsoAvisador : public ::testing::TestWithParam<CasoAvisador> {};

TEST_P(PulsoAvisador, SegunTipo)
{
    const CasoAvisador &c = GetParam();
    test::ImpresoraPrueba impresora;
    impresora.app().state<ParametrosCocina>().CocinaAvisadorTipo = QString::fromLatin1(c.tipo);
    const QByteArray salida = c.spool ? impresora.trabajoSpool([](App &a) { AbreCajonSpool(a); })
                                      : impresora.trabajoPuerto([](App &a, PuertoImpresora &p) { AbreCajonPuerto(a, p); });
    EXPECT_EQ(salida.toHex(' '), c.esperado.toHex(' '));
}

// ESC p takes the connector pin and the on and off times in units of 2 ms: type 2 gives pin 1, 200
// ms on and 400 ms off. Blanks around the type are ignored, and both "0" and "x" fall to the same
// default pulse. The spool route ends with CR LF, the port route doesn't.
INSTANTIATE_TEST_SUITE_P(
    SpoolImpresora, PulsoAvisador,
    ::testing::Values(CasoAvisador{"Tipo1Spool", "1", true, bytes({27, 112, 0, 60, 240, 13, 10})},
                      CasoAvisador{"Tipo2Spool", "2", true, bytes({27, 112, 1, 100, 200, 13, 10})},
                      CasoAvisador{"Tipo2Recortado", " 2 ", true, bytes({27, 112, 1, 100, 200, 13, 10})},
                      CasoAvisador{"Tipo0Spool", "0", true, bytes({27, 109, 27, 112, 1, 60, 240, 13, 10})},
                      CasoAvisador{"Tipo2Puerto", "2", false, bytes({27, 112, 1, 100, 200})},
                      CasoAvisador{"OtroPuerto", "x", false, bytes({27, 109, 27, 112, 1, 60, 240})}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(SpoolImpresora, CortaYAbreCajonSoloConSonidoDeCocina)
{
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    app.state<AjustesImpresoras>().ModeloImpresora = QStringLiteral("TMT70");
    app.state<ParametrosCocina>().CocinaAvisadorTipo = QStringLiteral("1");

    // CocinaSonido is still at its default here, so neither cut nor pulse may reach the printer.
    CortaYAbreCajonSpool(app, impresora.ruta());
    EXPECT_EQ(impresora.leida(), QByteArray());
    EXPECT_FALSE(app.state<EstadoSpool>().HandleImpresora.isOpen());

    app.state<ParametrosCocina>().CocinaSonido = true;
    CortaYAbreCajonSpool(app, impresora.ruta());
    // First the cut, GS V 0 with its CR LF, then the type 1 pulse with its own.
    EXPECT_EQ(impresora.leida().toHex(' '), bytes({29, 86, 0, 13, 10, 27, 112, 0, 60, 240, 13, 10}).toHex(' '));
    EXPECT_FALSE(app.state<EstadoSpool>().HandleImpresora.isOpen());

    // A printer that cannot be opened: nothing, silently.
    CortaYAbreCajonSpool(app, impresora.t.folder().file(QStringLiteral("no_existe")));
    EXPECT_FALSE(app.state<EstadoSpool>().ImpresoraAbierta);
}

} // namespace
} // namespace tpv
