#include "sales/preticket.h"

#include "state/documento_impreso.h"

#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "orders/cargar_mesa.h"
#include "platform/print_output.h"
#include "printing/carga_formatos.h"
#include "state/estado_mesa_abierta.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ofertas_cargadas.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "support/lineas_prueba.h"
#include "support/till_test.h"

#include "platform/device_ports.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class PreticketTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaTiposIva(t.app());
        // The receipt printer on COM1, a file standing for the device.
        ruta = t.folder().file(QStringLiteral("com1.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM1"), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        auto &venta = t->state<EstadoVenta>();
        venta.PonMesaActual(QStringLiteral("5"));
        venta.PonOperadorVenta(QStringLiteral("1"));
        venta.PonCodigoOperadorActual(QStringLiteral("1"));
    }

    void anadeLinea(const char *codigo, const char *descripcion, double precio)
    {
        LineaMesaNueva l =
            test::LineaDeCajaUno(QStringLiteral("5"), QString::fromLatin1(codigo), QString::fromLatin1(descripcion), 1, precio);
        l.IvaArticulo = 10;
        l.CodigoFamilia = QStringLiteral("02");
        InsertaLineaMesa(t.app(), l);
    }

    QByteArray impreso() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString norden()
    {
        return t->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = '5'"))
            .text(QStringLiteral("Norden"));
    }

    qlonglong contador()
    {
        return t->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"))
            .integer(QStringLiteral("Numero"));
    }

    QString ruta;
};

TEST_P(PreticketTest, ElPrimerPreticketTomaNumeroDelContadorYElSegundoLoConserva)
{
    anadeLinea("0201", "CAFE", 1.2);
    anadeLinea("0303", "TOSTADA", 2.5);
    CargarMesa(t.app(), QStringLiteral("5"));
    ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);

    CmdF1_Click(t.app());
    QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("\x1b!\x80 Ticket:1 ")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("TOSTADA"));
    EXPECT_TRUE(recibo.contains("3,70"));
    EXPECT_EQ(norden(), QStringLiteral("TA0000000000001"));
    EXPECT_EQ(contador(), 1);
    EXPECT_TRUE(t->state<EstadoVenta>().MesaImpresa);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Preticket de  5")));
    db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("5"));
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        EXPECT_TRUE(lineas.yes(QStringLiteral("impreso")));

    // a second pre-ticket: the same number, no new one; three copies
    t->state<AjustesImpresion>().NFacturasEmitirF1 = 3;
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    CmdF1_Click(t.app());
    recibo = impreso();
    EXPECT_EQ(recibo.count("\x1b!\x80 Ticket:1 "), 3) << recibo.toStdString();
    EXPECT_EQ(contador(), 1);
}

// With equal lines grouped the order prefix in braces leaves each text
// once: a text holding a brace of its own keeps what follows the prefix,
// and equal lines still print as one.
TEST_P(PreticketTest, AgrupadoElPrefijoEntreLlavesSaleUnaSolaVez)
{
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    anadeLinea("0201", "{2} PIZZA}XL", 9);
    anadeLinea("0303", "TOSTADA", 2.5);
    anadeLinea("0303", "TOSTADA", 2.5);
    CargarMesa(t.app(), QStringLiteral("5"));
    CmdF1_Click(t.app());
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("PIZZA}XL")) << recibo.toStdString();
    EXPECT_FALSE(recibo.contains("{2}")) << recibo.toStdString();
    EXPECT_EQ(recibo.count("TOSTADA"), 1) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("14,00")) << recibo.toStdString();
}

TEST_P(PreticketTest, EnUnaImpresoraDeTicketsPorNombreSaleElTicketEnteroEnCrudo)
{
    const QString crudo = t.folder().file(QStringLiteral("TICKET_barra.prn"));
    QFile(crudo).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = crudo;
    anadeLinea("0201", "CAFE", 1.2);
    anadeLinea("0303", "TOSTADA", 2.5);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<AjustesImpresion>().NFacturasEmitirF1 = 2;

    CmdF1_Click(t.app());
    QFile f(crudo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray trabajo = f.readAll();
    // Two whole jobs, each with its number, lines, total and cut, and no
    // paid or change lines.
    EXPECT_EQ(trabajo.count("Ticket: A/1"), 2) << trabajo.toStdString();
    EXPECT_TRUE(trabajo.contains("TOSTADA")) << trabajo.toStdString();
    EXPECT_EQ(trabajo.count("Total IVA incluido"), 2) << trabajo.toStdString();
    EXPECT_TRUE(trabajo.contains("3,70")) << trabajo.toStdString();
    EXPECT_FALSE(trabajo.contains("Pagado"));
    EXPECT_TRUE(trabajo.endsWith("\x1bi\r\n")) << trabajo.toHex(' ').toStdString();
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(PreticketTest, SinNumeroSeGuardaTA0YSeImprimeElTitulo)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    auto &doc = t->state<DocumentoImpreso>();
    doc.PreticketSinNumero = true;

    CmdF1_Click(t.app());
    EXPECT_TRUE(impreso().contains(" COMPROBANTE")) << impreso().toStdString();
    EXPECT_EQ(norden(), QStringLiteral("TA0"));
    EXPECT_EQ(contador(), 0);
    EXPECT_FALSE(doc.PreticketSinNumero);  // back to this till's default
}

TEST_P(PreticketTest, UnaMesaVaciaNoImprimeNada)
{
    CmdF1_Click(t.app());
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(norden(), QStringLiteral("0"));
}

TEST_P(PreticketTest, FacturaEnImpresoraDePaginaConSuPropioContador)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    CargaFormatoFactura(t.app());
    t->state<EstadoMesaAbierta>().TipoDocumentoF1 = 0;
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("Oficina");
    const QString pdf = t.folder().file(QStringLiteral("factura.pdf"));
    QStringList impresoras;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == QLatin1String("Oficina"); };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };

    CmdF1_Click(t.app());
    EXPECT_EQ(impresoras, QStringList{QStringLiteral("Oficina")});
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_TRUE(impreso().isEmpty());  // nothing on the receipt port
    EXPECT_EQ(norden(), QStringLiteral("FA0000000000001"));
    EXPECT_EQ(contador(), 0);
    EXPECT_EQ(t->state<DocumentoImpreso>().TipoDocumentoImpreso, QStringLiteral("F"));
}

TEST_P(PreticketTest, LaMesaDePedidosNoImprimeYPasaALaCocina)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<AjustesCaja>().PedidosMesa = QStringLiteral("5");
    t->state<ParametrosCocina>().ModoPedidos = true;
    int cocina = 0;
    AccionesPreticket acciones;
    acciones.CmdCocina_Click = [&] { ++cocina; };
    CmdF1_Click(t.app(), acciones);
    EXPECT_EQ(cocina, 1);
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(norden(), QStringLiteral("0"));
}

// The tariff timer waits while the bill is prepared and printed, and runs
// again afterwards; a table without lines starts it again at once.
TEST_P(PreticketTest, ElTemporizadorDeTarifasEsperaMientrasSeImprime)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    QList<QPair<bool, qsizetype>> tarifa;
    AccionesPreticket acciones;
    acciones.ActivaTmrTarifa = [&](bool activa) { tarifa << qMakePair(activa, impreso().size()); };
    CmdF1_Click(t.app(), acciones);
    ASSERT_EQ(tarifa.size(), 2);
    EXPECT_FALSE(tarifa[0].first);
    EXPECT_EQ(tarifa[0].second, 0);  // stopped before anything printed
    EXPECT_TRUE(tarifa[1].first);
    EXPECT_GT(tarifa[1].second, 0);  // started again once the bill is out
}

TEST_P(PreticketTest, ConPretiParkLaBarraAparcaYLasDemasMesasVuelvenAlPlano)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<ParametrosDocumentos>().PretiPark = QStringLiteral("S");
    struct Caso {
        const char *mesaDefecto;
        bool barra;
        int aparcados, planos;
    };
    const Caso casos[] = {{"5", true, 1, 0}, {"5", false, 0, 1}, {"1", true, 0, 1}};
    for (const Caso &c : casos) {
        t->state<AjustesCaja>().MesaDefecto = QString::fromLatin1(c.mesaDefecto);
        t->state<AjustesCaja>().MesaDefectoBarra = c.barra;
        int aparcados = 0, planos = 0;
        AccionesPreticket acciones;
        acciones.AparcarTicket = [&] { ++aparcados; };
        acciones.CmdPlaning_Click = [&] { ++planos; };
        CmdF1_Click(t.app(), acciones);
        EXPECT_EQ(aparcados, c.aparcados) << c.mesaDefecto << c.barra;
        EXPECT_EQ(planos, c.planos) << c.mesaDefecto << c.barra;
    }
}

TEST_P(PreticketTest, ConFacturacionCertificadaNoSeTomaNumero)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    CmdF1_Click(t.app());
    EXPECT_TRUE(impreso().contains(" COMPROBANTE")) << impreso().toStdString();
    EXPECT_EQ(norden(), QStringLiteral("TA0"));
    EXPECT_EQ(contador(), 0);
}

TEST_P(PreticketTest, LasOfertasSeAplicanSoloALaCuenta)
{
    anadeLinea("0201", "CAFE", 1.2);
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    Oferta dosPorUno;
    dosPorUno.Norden = QStringLiteral("1");
    dosPorUno.Articulo = QStringLiteral("0201");
    dosPorUno.Tipo = QStringLiteral("2X1");
    dosPorUno.Descripcion = QStringLiteral("Oferta");
    dosPorUno.Dias = QStringLiteral("LMXJVSD");
    dosPorUno.HoraInicio = QStringLiteral("NO");
    dosPorUno.DiasFijos = QStringLiteral("NO");
    t->state<OfertasCargadas>().OfertasCopia = {Oferta{}, dosPorUno};
    int recargas = 0;
    AccionesPreticket acciones;
    acciones.Cargagrid = [&] { ++recargas; };

    CmdF1_Click(t.app(), acciones);
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("TOTAL IVA incluido    \x1b!\x18       1,20")) << recibo.toStdString();
    // The table keeps its lines as they were, and the grid shows them again.
    const auto &lineas = t->state<EstadoVenta>().LineasTicket;
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_DOUBLE_EQ(lineas.at(1).Precio + lineas.at(2).Precio, 2.4);
    EXPECT_EQ(recargas, 1);
}

TEST_P(PreticketTest, UnFalloSeAnotaYNoImprimeNiNumera)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<DataEnvironment>().Connection1().execute(QStringLiteral(
        "UPDATE LugaresServicios SET IvaIncluido = NULL WHERE Codigo = (SELECT Lugar FROM DefMesas WHERE nMesa = '5')"));
    CmdF1_Click(t.app());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Err Preimp Uso no válido de Null"))) << t.dayLog().toStdString();
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(norden(), QStringLiteral("0"));
    EXPECT_EQ(contador(), 0);
}

TEST_P(PreticketTest, CadaCopiaLlevaSuPropiaClaveWifi)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    auto &c = t->state<DataEnvironment>().Connection1();
    c.execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('ABCDE12345')"));
    c.execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('FGHIJ67890')"));
    c.execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('KLMNO00000')"));
    t->state<AjustesDispositivos>().PincodeDireccion = QStringLiteral("https://claves.example");
    t->state<AjustesImpresion>().NFacturasEmitirF1 = 2;
    CmdF1_Click(t.app());
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("\x1b!\x08 Claves de acceso a la WIFI \x1b!\x00\r\n\r\n Usuario:ABCDE Contrase\xa4"
                                "a:12345\r\n"))
        << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(" Usuario:FGHIJ Contrase\xa4" "a:67890\r\n")) << recibo.toStdString();
    EXPECT_EQ(c.execute(QStringLiteral("SELECT Codigo FROM PinCode")).recordCount(), 1);
}

TEST_P(PreticketTest, UnaFacturaVaAlPuertoDeLaImpresoraDeFacturas)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    const QString facturas = t.folder().file(QStringLiteral("com2.prn"));
    QFile(facturas).open(QIODevice::WriteOnly);
    t.app().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                          QStringLiteral("COM2"), facturas);
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("COM2");
    t->state<EstadoMesaAbierta>().TipoDocumentoF1 = 0;
    CmdF1_Click(t.app());
    QFile f(facturas);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\x1b!\x80 Factura:1 "));
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(PreticketTest, UnPuertoEnMinusculasNoEsUnPuerto)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("com1");
    QStringList impresoras;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &) { return false; };
    sistema.ImpresoraActual = QStringLiteral("Predeterminada");
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(t.folder().file(QStringLiteral("pagina.pdf")), QStringLiteral("TICKET"));
    };
    CmdF1_Click(t.app());
    // Drawn on the current printer, not written to a port.
    EXPECT_EQ(impresoras, QStringList{QStringLiteral("Predeterminada")});
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(PreticketTest, LaHoraDeAperturaDeLaMesa)
{
    anadeLinea("0201", "CAFE", 1.2);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<ParametrosDocumentos>().ImprimeHoraApertura = true;
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    t->state<EstadoMesaAbierta>().FechaAperturaMesa = QDate(2024, 3, 4);
    t->state<EstadoPantallaVentas>().HoraAperturaMesa = QStringLiteral("23:05");
    CmdF1_Click(t.app());
    EXPECT_TRUE(impreso().contains(" 04/03/24 23:05\r\n")) << impreso().toStdString();
    EXPECT_EQ(t->state<DocumentoImpreso>().HoraDocumento, QStringLiteral("23:05"));
}

// The sale's discount is taken off the bill's total and printed with it;
// the open table keeps its percentage.
TEST_P(PreticketTest, ElDescuentoDeLaVentaSaleEnLaCuenta)
{
    anadeLinea("0201", "CAFE", 20);
    anadeLinea("0303", "TOSTADA", 30);
    CargarMesa(t.app(), QStringLiteral("5"));
    t->state<EstadoVenta>().PonDescuentoActual(10);

    CmdF1_Click(t.app());
    const auto &doc = t->state<DocumentoImpreso>();
    EXPECT_EQ(doc.ImporteDescontado, 500);
    EXPECT_EQ(doc.ImporteDescuentoDocumento, 500);
    EXPECT_DOUBLE_EQ(doc.DescuentoDocumento, 10);
    EXPECT_EQ(doc.ImporteDocumento, 4500);
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("Dto ")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("45,00")) << recibo.toStdString();
    EXPECT_DOUBLE_EQ(t->state<EstadoVenta>().DescuentoActual, 10);
}

TPV_ENGINE_TEST_SUITE(PreticketTest);

} // namespace
} // namespace tpv
