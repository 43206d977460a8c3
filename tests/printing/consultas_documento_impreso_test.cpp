// What the lines to print tell a printer: a gift ticket, voucher lines,
// entry tickets, return vouchers.
#include "printing/consultas_documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Puts each row's lines in the app's state and asks the four questions about them. HayLineasTipoD
// takes the list itself; the other three read it from EstadoLineasImpresion.
TEST(ConsultasDocumentoImpreso, TheLinesToPrintAreTestedByKindAndTheGiftTicketByItsWholeText)
{
    struct Linea {
        const char *tipo, *descripcion;
    };
    const struct {
        const char *caso;
        QList<Linea> lineas;
        // Kinds "D" and "J" both count as vale, but only "D" as tipoD, and "G" alone is an entry
        // ticket.
        bool vale, regalo, entrada, tipoD;
    } casos[] = {
        {"no lines", {}, false, false, false, false},
        {"a plain sale", {{"N", "Cafe"}}, false, false, false, false},
        {"a voucher", {{"N", "Cafe"}, {"D", "Vale"}}, true, false, false, true},
        {"a second kind of voucher", {{"J", "Vale"}}, true, false, false, false},
        {"kinds compared exactly", {{"d", "Vale"}, {"g", "Entrada"}, {"D ", "Vale"}}, false, false, false, false},
        {"an entry ticket", {{"G", "Entrada"}}, false, false, true, false},
        {"the gift line in capitals", {{"N", "TICKET REGALO"}}, false, true, false, false},
        {"the gift line in small letters", {{"N", "ticket regalo"}}, false, true, false, false},
        {"a text holding the gift line", {{"N", "Ticket Regalo 2"}}, false, false, false, false},
    };
    test::TestApp t;
    // The gift rows depend on this default text: it must match the whole description, whatever its
    // case, so "Ticket Regalo 2" does not count.
    ASSERT_EQ(t->state<ParametrosDocumentos>().TextoTicketRegalo, QStringLiteral("Ticket Regalo"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts with one blank element so that the row's lines begin at index 1.
        QList<LineaTicket> lineas{LineaTicket{}};
        for (const Linea &d : c.lineas) {
            LineaTicket l;
            l.TipoArticulo = QString::fromLatin1(d.tipo);
            l.Descripcion = QString::fromLatin1(d.descripcion);
            lineas << l;
        }
        // Element 0 is never a line, whatever it holds.
        lineas[0].TipoArticulo = QStringLiteral("D");
        // With these values in element 0, the row without lines would answer true to three of the
        // questions if a loop began at 0.
        lineas[0].Descripcion = QStringLiteral("Ticket Regalo");
        t->state<EstadoLineasImpresion>().LineasImprimir = lineas;
        EXPECT_EQ(HayLineasVale(t.app()), c.vale);
        EXPECT_EQ(EsTicketRegalo(t.app()), c.regalo);
        EXPECT_EQ(HayLineasEntrada(t.app()), c.entrada);
        EXPECT_EQ(HayLineasTipoD(lineas), c.tipoD);
    }
}

} // namespace
} // namespace tpv
