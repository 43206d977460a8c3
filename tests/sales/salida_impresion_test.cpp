// The print of a closed sale leaves the key press: with the queue deferred
// the press stores the sale and returns, and the prints come out once the
// event loop runs, in the order of the sales, each of its own sale, with
// the same messages as a print made inside the press. A request for another
// printer prints there and leaves the till's printer settings as they are.
// On both engines.
#include "printing/cola_impresion.h"
#include "printing/documento_guardado.h"
#include "printing/imprimir_documento.h"
#include "sales/preticket.h"

#include "platform/device_ports.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "support/caja_certificada.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class SalidaImpresion : public test::TillCom1Test
{
protected:
    // `n` article lines on the open table, then the quick cash key.
    void venta(int n)
    {
        for (int i = 0; i < n; ++i)
            screen->panelArticulos->BtArticulo[size_t(i)]->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), n + 1);
        screen->FpContado->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    }

    QByteArray leido(const QString &fichero) const
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The next messages shown, their texts kept in `avisos`.
    void anotaAvisos(int n)
    {
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
    }

    // The offer to print the stored sale again after a failure, answered no.
    void rehusaRepetir()
    {
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                              QStringLiteral("El documento no se ha impreso en la impresora COM1. ¿Desea intentarlo otra vez?"),
                              false);
    }

    // A second port printer COM2 on a file of its own.
    QString segundaImpresora()
    {
        const QString fichero = t.folder().file(QStringLiteral("com2.prn"));
        t.folder().write(QStringLiteral("com2.prn"), "");
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM2"), fichero);
        return fichero;
    }

    QStringList avisos;
};

TEST_P(SalidaImpresion, SeveralSalesPrintAfterTheirPressesInTheirOrderEachItsOwnTicket)
{
    t->state<ColaImpresion>().Diferida = true;
    venta(1);
    venta(3);
    venta(2);
    // The presses returned with their sales stored and nothing printed yet.
    EXPECT_TRUE(HayImpresionPendiente(t.app()));
    EXPECT_FALSE(leido(impresora).contains("TOTAL"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !HayImpresionPendiente(t.app()); }, 10000));
    const QByteArray bytes = leido(impresora);
    const qsizetype uno = bytes.indexOf(" Ticket:1 "), dos = bytes.indexOf(" Ticket:2 "), tres = bytes.indexOf(" Ticket:3 ");
    ASSERT_GE(uno, 0) << bytes.constData();
    EXPECT_LT(uno, dos) << bytes.constData();
    EXPECT_LT(dos, tres) << bytes.constData();
    EXPECT_EQ(bytes.count("TOTAL"), 3) << bytes.constData();
    // Each ticket holds its own sale's lines: one, three and two.
    const auto lineasDe = [&](qsizetype desde, qsizetype hasta) {
        return bytes.mid(desde, hasta < 0 ? -1 : hasta - desde).count("\r\n");
    };
    EXPECT_LT(lineasDe(uno, dos), lineasDe(dos, tres)) << bytes.constData();
    EXPECT_GT(lineasDe(tres, -1), lineasDe(uno, dos)) << bytes.constData();
    EXPECT_LT(lineasDe(tres, -1), lineasDe(dos, tres)) << bytes.constData();
    // The screen is left with the sale that came after, untouched.
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
}

// A failure is told the same whether the print waits or not, and the
// stored sale is offered again each time.
TEST_P(SalidaImpresion, AFailingPrinterTellsTheSameWhetherThePrintWaitsOrNot)
{
    // The receipt printer's device cannot be opened.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM1"), t.folder().file(QStringLiteral("falta/com1.prn")));
    anotaAvisos(1);
    rehusaRepetir();
    venta(1);
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 1);
    const QString enLaPulsacion = avisos.takeFirst();
    EXPECT_FALSE(enLaPulsacion.isEmpty());

    t->state<ColaImpresion>().Diferida = true;
    venta(2);
    EXPECT_TRUE(avisos.isEmpty());
    anotaAvisos(1);
    rehusaRepetir();
    VaciaColaImpresion(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList{enLaPulsacion});
}

struct CasoOtraImpresora {
    const char *nombre;
    bool ticketCorto;
    bool preticket;
};

TEST_P(SalidaImpresion, ARequestForAnotherPrinterPrintsThereAndLeavesTheTillsPrintersAsTheyAre)
{
    const std::vector<CasoOtraImpresora> casos = {
        {"the receipt of a stored ticket", false, false},
        {"the narrow receipt of a stored ticket", true, false},
        {"the bill of the open table", false, true},
    };
    const QString otra = segundaImpresora();
    venta(2);
    const QString codigo = QStringLiteral("TA0000000000001");
    const AjustesImpresoras antes = t->state<AjustesImpresoras>();
    for (const CasoOtraImpresora &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        t.folder().write(QStringLiteral("com2.prn"), "");
        const QByteArray enCom1 = leido(impresora);
        t->state<AjustesImpresion>().TicketCorto = caso.ticketCorto;
        if (caso.preticket) {
            screen->panelArticulos->BtArticulo[0]->click();
            ImprimirPreticket(t.app(), true, {}, QStringLiteral("COM2"));
        } else {
            ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
            PeticionImpresion p;
            p.tipo = QStringLiteral("T");
            p.impresora = QStringLiteral("COM2");
            EXPECT_TRUE(ImprimeDocumentoPorTipo(t.app(), p));
        }
        EXPECT_FALSE(leido(otra).isEmpty());
        EXPECT_EQ(leido(impresora), enCom1);
        const AjustesImpresoras &ahora = t->state<AjustesImpresoras>();
        EXPECT_EQ(ahora.PuertoTicket, antes.PuertoTicket);
        EXPECT_EQ(ahora.ImpresoraFactura, antes.ImpresoraFactura);
        EXPECT_EQ(ahora.ImpresoraAlbaranes, antes.ImpresoraAlbaranes);
        EXPECT_EQ(ahora.ImpresoraPedidos, antes.ImpresoraPedidos);
    }
}

TPV_ENGINE_TEST_SUITE(SalidaImpresion);

} // namespace
} // namespace tpv
