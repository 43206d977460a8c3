// Which printer a drawn receipt goes to when its own is not installed.
#include "backoffice/ticket_reserva.h"
#include "closing/pagina_cierre.h"
#include "orders/cambio_mesa_cocina.h"
#include "orders/hojas_qr.h"
#include "payment/ticket_fallo_tarjeta.h"
#include "printing/comprobante_pago.h"
#include "printing/hoja_menu.h"
#include "printing/impresoras_sistema.h"
#include "printing/imprimir_documento.h"
#include "printing/lineas_estilo.h"
#include "printing/listado_impreso.h"
#include "printing/superficie_pagina.h"
#include "state/listado_visor.h"
#include "sales/acciones_reservas_ventas.h"
#include "sales/pagos_zapper.h"
#include "state/ajustes_impresoras.h"
#include "state/formato_menu.h"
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

// Right after start-up no printer has been made current: a drawn document
// whose own printer is not installed goes to the system's default printer
// instead of failing; once a printer is current, it goes there.
TEST(RecibosDibujados, ADrawnDocumentWithNoCurrentPrinterGoesToTheDefaultPrinter)
{
    const auto listado = [](test::TestApp &t) {
        App &app = t.app();
        ListadoVisor l;
        l.TituloListado = QStringLiteral("VENTAS");
        l.Lineas.append(LineaVisor{});
        ImprimeListadoVisor(app, l, QStringLiteral("NINGUNA"));
    };
    const auto cierre = [](test::TestApp &t) {
        QString error;
        ImprimePaginaCierre(t.app(), QStringLiteral("NINGUNA"), QStringLiteral("Z"),
                            [](SuperficiePagina &p) { p.escribe(0, 0, QStringLiteral("Z")); }, error);
    };
    // The slip names the till from the database, which this fixture lacks:
    // that is told once the page has begun.
    const auto cocina = [](test::TestApp &t) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
        ImprimeCambioMesaWindows(t.app(), QStringLiteral("COCINA"), QStringLiteral("MESA 1 -> MESA 2"), QString());
    };
    const auto falloTarjeta = [](test::TestApp &t) {
        ImprimeFalloTarjeta(t.app(), QStringLiteral("R1 1250"), QStringLiteral("Denegada"), {QString(), QStringLiteral("V")});
    };
    // Sales documents, styled text documents, menu sheets, reservation
    // tickets and QR sheets on a page printer.
    const auto documento = [](test::TestApp &t) {
        ImprimeDocumentoPagina(t.app(), QStringLiteral("NINGUNA"), true, false, QStringLiteral("F"));
    };
    const auto estilo = [](test::TestApp &t) {
        DocumentoEstilo doc;
        doc.linea(QStringLiteral("HOLA"));
        ImprimeDocumentoEstilo(t.app(), QStringLiteral("NINGUNA"), doc, QStringLiteral("Listado"));
    };
    const auto menu = [](test::TestApp &t) {
        t->state<FormatoMenu>().Cargado = true;
        ImprimeHojasMenu(t.app(), QStringLiteral("NINGUNA"), 1);
    };
    const auto reserva = [](test::TestApp &t) {
        InstalaAccionesReservas(t.app());
        ImprimeTicketReserva(t.app(), {QStringLiteral("RESERVA MESA 4")}, false);
    };
    const auto qr = [](test::TestApp &t) { ImprimeHojasQr(t.app(), QStringLiteral("NINGUNA"), {CeldasQrWifi({}, 1)}, 1); };
    const struct {
        const char *documento;
        std::function<void(test::TestApp &)> imprime;
        const char *actual, *usada;
    } casos[] = {
        {"listado", listado, "", "OFICINA"},    {"listado", listado, "COCINA", "COCINA"},
        {"cierre", cierre, "", "OFICINA"},      {"cierre", cierre, "COCINA", "COCINA"},
        {"cocina", cocina, "", "OFICINA"},      {"cocina", cocina, "COCINA", "COCINA"},
        {"tarjeta", falloTarjeta, "", "OFICINA"}, {"tarjeta", falloTarjeta, "COCINA", "COCINA"},
        {"documento", documento, "", "OFICINA"}, {"documento", documento, "COCINA", "COCINA"},
        {"estilo", estilo, "", "OFICINA"},      {"estilo", estilo, "COCINA", "COCINA"},
        {"menu", menu, "", "OFICINA"},          {"menu", menu, "COCINA", "COCINA"},
        {"reserva", reserva, "", "OFICINA"},    {"reserva", reserva, "COCINA", "COCINA"},
        {"qr", qr, "", "OFICINA"},              {"qr", qr, "COCINA", "COCINA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " actual=" + c.actual);
        test::TestApp t;
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &n) { return n == u"COCINA" || n == u"OFICINA"; };
        sistema.Instaladas = [] { return QStringList{QStringLiteral("COCINA"), QStringLiteral("OFICINA")}; };
        sistema.Predeterminada = [] { return QStringLiteral("OFICINA"); };
        QString usada;
        const QString pdf = t.folder().file(QStringLiteral("documento.pdf"));
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            usada = nombre;
            return salida.beginPdf(pdf, QStringLiteral("TICKET"));
        };
        sistema.ImpresoraActual = QString::fromLatin1(c.actual);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("NINGUNA");
        c.imprime(t);
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
    }
}

// The card failure ticket takes the installed printer whose name in
// capitals is the receipt printer setting as it stands, with the name the
// system gives it; a setting in small letters matches none.
TEST(RecibosDibujados, TheCardFailureTicketMatchesTheSettingWithTheInstalledNameInCapitals)
{
    const struct {
        const char *puerto, *usada;
    } casos[] = {{"LASER", "Laser"}, {"laser", "OFICINA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto);
        test::TestApp t;
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &n) { return n == u"Laser" || n == u"OFICINA"; };
        sistema.Instaladas = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("OFICINA")}; };
        sistema.Predeterminada = [] { return QStringLiteral("OFICINA"); };
        QString usada;
        const QString pdf = t.folder().file(QStringLiteral("fallo.pdf"));
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            usada = nombre;
            return salida.beginPdf(pdf, QStringLiteral("TICKET"));
        };
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        ImprimeFalloTarjeta(t.app(), QStringLiteral("R1 1250"), QStringLiteral("Denegada"), {QString(), QStringLiteral("V")});
        EXPECT_EQ(usada, QString::fromLatin1(c.usada));
        EXPECT_EQ(sistema.ImpresoraActual, QString::fromLatin1(*c.usada == 'L' ? "Laser" : ""));
    }
}

} // namespace
