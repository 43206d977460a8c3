// The supplier payment voucher drawn on a page printer.
#include "printing/comprobante_pago_proveedor.h"
#include "printing/impresoras_sistema.h"
#include "platform/print_output.h"
#include "state/ajustes_impresoras.h"
#include "support/test_app.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class ComprobantePagoProveedorTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &n) { return n == u"Laser" || n == u"OFICINA" || n == u"COCINA"; };
        sistema.Instaladas = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("OFICINA"), QStringLiteral("COCINA")}; };
        sistema.Predeterminada = [] { return QStringLiteral("OFICINA"); };
    }
};

// The installed printer whose name in capitals is the receipt printer
// setting, which becomes the current one; else the current printer, the
// system's default while none has been made current.
TEST_P(ComprobantePagoProveedorTest, TheVoucherGoesToTheReceiptPrinterOrTheCurrentOne)
{
    const struct {
        const char *puerto, *actual, *usada, *actualDespues;
    } casos[] = {
        {"LASER", "", "Laser", "Laser"},
        {"LASER", "COCINA", "Laser", "Laser"},
        {"NINGUNA", "", "OFICINA", ""},
        {"NINGUNA", "COCINA", "COCINA", "COCINA"},
    };
    auto &sistema = t->state<ImpresorasSistema>();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.puerto) + " actual=" + c.actual);
        QString usada;
        const QString pdf = t.folder().file(QStringLiteral("proveedor.pdf"));
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            usada = nombre;
            return salida.beginPdf(pdf, QStringLiteral("TICKET"));
        };
        sistema.ImpresoraActual = QString::fromLatin1(c.actual);
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        EXPECT_NO_THROW(
            ImprimeComprobantePagoProveedor(t.app(), QStringLiteral("ANA"), QStringLiteral("BEBIDAS SL"), QString(), 1250));
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
        EXPECT_EQ(sistema.ImpresoraActual, QString::fromLatin1(c.actualDespues));
    }
}

// A printer that cannot begin the page is told to the caller, with the
// print system's reason.
TEST_P(ComprobantePagoProveedorTest, APrinterThatCannotBeginIsReported)
{
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.Comienza = [](platform::PageOutput &, const QString &) {
        return platform::PrintResult::failed(QStringLiteral("sin papel"));
    };
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("LASER");
    try {
        ImprimeComprobantePagoProveedor(t.app(), QStringLiteral("ANA"), QStringLiteral("BEBIDAS SL"), QString(), 1250);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const std::exception &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("sin papel")), -1) << e.what();
    }
}

TPV_ENGINE_TEST_SUITE(ComprobantePagoProveedorTest);

} // namespace
