// A reservation ticket on a receipt printer that is a page printer (neither
// a raw ticket queue nor a port) is drawn: on the receipt printer when it is
// installed, else on the printer chosen for the document, every line of the
// text in ARIAL 12 bold, 1 cm from the left edge, 0,5 cm apart.
#include "core/servicios.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "state/acciones_reservas.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cobro.h"
#include "support/texto_pdf.h"
#include "support/till_test.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class TicketReservaPagina : public test::TillTest
{
};

TEST_P(TicketReservaPagina, APagePrinterGetsTheTicketDrawn)
{
    auto &sistema = t->state<ImpresorasSistema>();
    QString usada;
    const QString pdf = t.folder().file(QStringLiteral("reserva.pdf"));
    sistema.EstaInstalada = [](const QString &n) { return n == u"LASER" || n == u"OTRA"; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usada = nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    t->state<EstadoCobro>().ImpresoraElegida = QStringLiteral("otra");
    const QStringList lineas{QString(), QStringLiteral("Reserva n 7"), QStringLiteral("Familia Soto")};
    const struct {
        const char *puerto, *usada;
    } casos[] = {{"LASER", "LASER"}, {"NINGUNA", "OTRA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto);
        QFile::remove(pdf);
        usada.clear();
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        Servicio<AccionesReservas>(t.app()).ImprimeTicket(t.app(), lineas, true);
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
        const QString texto = test::TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("Reserva n 7"))) << texto.toStdString();
        EXPECT_LT(texto.indexOf(QStringLiteral("Reserva n 7")), texto.indexOf(QStringLiteral("Familia Soto")))
            << texto.toStdString();
    }
}

// On a raw ticket printer the text, then the feed lines, then one cut;
// the search's copy (no header) and the editor's alike.
TEST_P(TicketReservaPagina, ARawTicketPrinterCutsAfterTheFeedLines)
{
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().ModeloImpresora = QStringLiteral("EPSON");
    t->state<AjustesImpresion>().LineasFinTicket = 2;
    const QStringList lineas{QString(), QStringLiteral("Reserva n 7")};
    for (const bool cabecera : {false, true}) {
        SCOPED_TRACE(cabecera);
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        Servicio<AccionesReservas>(t.app()).ImprimeTicket(t.app(), lineas, cabecera);
        QFile f(impresora);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains("Reserva n 7\r\n\r\n\r\n\x1bi")) << bytes.toHex(' ').toStdString();
        EXPECT_TRUE(bytes.endsWith("\x1bi\r\n")) << bytes.toHex(' ').toStdString();
        // One cut: a second one would waste a strip of paper under it.
        EXPECT_EQ(bytes.count("\x1bi"), 1) << bytes.toHex(' ').toStdString();
    }
}

TPV_ENGINE_TEST_SUITE(TicketReservaPagina);

} // namespace
} // namespace tpv
