// Which printer a drawn receipt goes to when its own is not installed.
#include "printing/comprobante_pago.h"
#include "printing/impresoras_sistema.h"
#include "sales/pagos_zapper.h"
#include "state/ajustes_impresoras.h"
#include "support/test_app.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The QR payment receipt goes to the system's default printer; the payment
// receipt to the current printer, which is the default printer until one
// has been made current. An installed receipt printer always wins and
// becomes the current printer.
TEST(RecibosDibujados, APrinterNotInstalledLeavesTheReceiptToTheDefaultOrTheCurrentPrinter)
{
    const std::function<void(App &)> zapper = [](App &app) {
        ImprimePagoZapper(app, QStringLiteral("12,50"), QStringLiteral("MESA 4"), QStringLiteral("ANA"), QString());
    };
    const std::function<void(App &)> pago = [](App &app) {
        ImprimeComprobantePago(app, QStringLiteral("T1"), QStringLiteral("12,50"), QStringLiteral("CONTADO"),
                               QStringLiteral("ANA"));
    };
    const struct {
        const char *recibo;
        const std::function<void(App &)> &imprime;
        const char *puerto, *actual, *usada, *actualDespues;
    } casos[] = {
        {"zapper", zapper, "LASER", "COCINA", "LASER", "LASER"},
        {"zapper", zapper, "NINGUNA", "COCINA", "OFICINA", "COCINA"},
        {"zapper", zapper, "NINGUNA", "", "OFICINA", ""},
        {"pago", pago, "LASER", "COCINA", "LASER", "LASER"},
        {"pago", pago, "NINGUNA", "COCINA", "COCINA", "COCINA"},
        {"pago", pago, "NINGUNA", "", "OFICINA", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.recibo) + " " + c.puerto + " actual=" + c.actual);
        test::TestApp t;
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &n) { return n == u"LASER" || n == u"COCINA" || n == u"OFICINA"; };
        sistema.Predeterminada = [] { return QStringLiteral("OFICINA"); };
        QString usada;
        const QString pdf = t.folder().file(QStringLiteral("recibo.pdf"));
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            usada = nombre;
            return salida.beginPdf(pdf, QStringLiteral("TICKET"));
        };
        sistema.ImpresoraActual = QString::fromLatin1(c.actual);
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        c.imprime(t.app());
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
        EXPECT_EQ(sistema.ImpresoraActual, QString::fromLatin1(c.actualDespues));
    }
}

} // namespace
