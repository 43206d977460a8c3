// Purchasing records: the line and VAT arithmetic of a receipt, saving a
// delivery note or an invoice with its stock and average cost, two tills
// receiving the same article at once, loading stored and last purchases,
// recipe costs in dependency order, and paying an invoice from the till.
#include "backoffice/busqueda_articulos.h"
#include "backoffice/compras.h"
#include "backoffice/frm_factor_conversion.h"
#include "backoffice/pago_proveedor.h"
#include "core/mensajes.h"
#include "payment/cobro_cajon.h"
#include "payment/maquina_falsa.h"
#include "payment/marco_cajon.h"
#include "payment/pago_cajon.h"

#include "core/base_principal.h"
#include "platform/connection.h"
#include "printing/comprobante_pago_proveedor.h"
#include "state/acciones_compras.h"
#include "state/resultados_busqueda.h"
#include "core/formato.h"
#include "ui/touch_button.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/servidores_locales.h"
#include "core/ajustes_maquina.h"
#include "sales/refresca_pantalla_ventas.h"
#include "state/destino_email.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_cierre.h"

#include <QFile>
#include <QTableWidget>
#include <QThread>

#include <latch>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Builds one receipt line from plain numbers and runs the production arithmetic on it, so Bruto
// and IvaTotal are filled in before a test sees the line. prop is the number of stock units in
// each unit bought: 2 with prop 12 brings in 24. A line comes out accepted unless a test clears
// Aceptada afterwards.
LineaEntrada linea(const char *codigo, double cantidad, double precio, double dto, double iva, double prop = 1)
{
    LineaEntrada l;
    l.CodigoProducto = QString::fromLatin1(codigo);
    l.Descripcion = QStringLiteral("Artículo ") + l.CodigoProducto;
    l.CantidadEntrada = cantidad;
    // The price is held in ten-thousandths, so 6.00 becomes 60000, while Bruto and IvaTotal are in
    // cents. That lets a unit price carry fractions of a cent: 0.005 is 50 here.
    l.PrecioEntrada = ADiezmilesimas(precio);
    l.DescuentoLinea = dto;
    l.IvaAplicado = iva;
    l.CantidadProporcional = prop;
    // Has to come after the other assignments, because the amounts are worked out from the
    // quantity, price, discount and rate already in the line.
    RecalculaLinea(l, false);
    return l;
}

// A plain TEST, outside the ComprasTest fixture: the arithmetic works on the line objects alone
// and needs neither an app nor a database.
TEST(LineaEntradaCompras, AmountsAndVatInCentsAndRatesComparedAsNumbers)
{
    // The first row worked through: 2 x 10.00 less 15 % is 17.00, and 21 % of that is 3.57. VAT is
    // taken on the discounted amount.
    const struct {
        double q, p, d, iva;
        Centimos bruto, cuota;
    } casos[] = {
        {2, 10, 15, 21, 1700, 357},
        {2, 6, 10, 21, 1080, 227},     // 2.268 rounds to 2.27
        {3, 0, 0, 10, 0, 0},           // no price yet
        {1, 0.005, 0, 0, 1, 0},        // half a cent rounds away from zero
    };
    for (const auto &c : casos) {
        const LineaEntrada l = linea("A", c.q, c.p, c.d, c.iva);
        EXPECT_EQ(l.Bruto, c.bruto) << c.q << " x " << c.p;
        EXPECT_EQ(l.IvaTotal, c.cuota) << c.q << " x " << c.p;
    }
    LineaEntrada sin = linea("A", 2, 10, 15, 21);
    // With true as the second argument the line carries no VAT although its rate is still 21, and
    // the 3.57 worked out when it was built is replaced by 0.
    RecalculaLinea(sin, true);
    EXPECT_EQ(sin.IvaTotal, 0);

    // 21 and 21.00 are one rate; a sixth rate is an error and counts nowhere.
    QList<LineaEntrada> l{linea("A", 1, 10, 0, 21), linea("B", 1, 10, 0, 21.00), linea("C", 1, 5, 0, 10)};
    // The only line at 4 %. Because it is not accepted it must not open a slot in the VAT table,
    // which is why slot 2 is still unused after slots 0 (21 %) and 1 (10 %).
    LineaEntrada noAceptada = linea("D", 1, 100, 0, 4);
    noAceptada.Aceptada = false;
    l.append(noAceptada);
    // Slots are given out in the order in which the rates appear. The two 21 % lines share slot 0,
    // with base 20.00 and VAT 4.20; the 10 % line adds 5.00 and 0.50, for a total of 29.70.
    TotalesEntrada t = RecalculaTotales(l);
    EXPECT_FALSE(t.ErrorIvas);
    EXPECT_EQ(t.TablaIvas[0].Base, 2000);
    EXPECT_EQ(t.TablaIvas[0].Cuota, 420);
    EXPECT_FALSE(t.TablaIvas[2].usado);
    EXPECT_EQ(t.Total, 2000 + 420 + 500 + 50);
    // With 21 and 10 already in the table, the rates 4, 5 and 7 fill the remaining three slots and
    // 8 finds none. Each line is worth 1.00, so the base grows by 3.00 and not by 4.00.
    for (double iva : {4.0, 5.0, 7.0, 8.0})
        l.append(linea("E", 1, 1, 0, iva));
    t = RecalculaTotales(l);
    EXPECT_TRUE(t.ErrorIvas);
    EXPECT_EQ(t.Base, 2000 + 500 + 100 * 3);  // the sixth rate (8) is left out
}

// Shared ground for the database tests: four articles with no stock and no cost, two suppliers, a
// default till and a named operator. The articles start from zero, so the stock and cost a test
// finds come from its own steps.
class ComprasTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the statements after it already use db() and the app
        // behind t.
        AppTest::SetUp();
        for (const char *a : {"A", "B", "R1", "R2"})
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Stock, Costo) VALUES (?, ?, 0, 0)"),
                         {QString::fromLatin1(a), QStringLiteral("Artículo ") + QString::fromLatin1(a)});
        // The two tax codes are chosen so that A1 with document 77 and A17 with document 7 give
        // the same characters when joined without a separator. A test below relies on that to show
        // that the two stay apart.
        db().execute(QStringLiteral("INSERT INTO Proveedores (CIF, Nombre) VALUES ('A1', 'PROV1')"));
        db().execute(QStringLiteral("INSERT INTO Proveedores (CIF, Nombre) VALUES ('A17', 'PROV2')"));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        // This name turns up again in the payment tests, at the end of the payment forecast's
        // remarks and on the voucher.
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("OP1"));
    }

    // A receipt into warehouse CENTRAL, as a delivery note unless factura is true. The supplier's
    // name is PROV1 whatever cif is passed, so tests that use A17 should not check the name.
    EntradaMercancia entrada(const char *cif, const char *documento, QList<LineaEntrada> lineas, bool factura = false)
    {
        EntradaMercancia e;
        e.CifProveedor = QString::fromLatin1(cif);
        e.NombreProveedor = QStringLiteral("PROV1");
        e.CodigoAlmacen = QStringLiteral("CENTRAL");
        e.NFactura = QString::fromLatin1(documento);
        e.EsFactura = factura;
        e.Lineas = std::move(lineas);
        return e;
    }

    // Runs a query and gives the first column of its first row as a number. No row at all gives
    // -1, so a check against 0 cannot pass just because the row is missing.
    double valor(const QString &sql, const QVariantList &p = {})
    {
        db::Recordset rs = db().query(sql, p);
        return rs.isEmpty() ? -1 : rs.value(0).toDouble();
    }
};

TEST_P(ComprasTest, ADeliveryNoteStoresLinesLastPurchaseStockAndAverageCost)
{
    // 2 packs of 12 at 6.00 with 10 % off and 21 % VAT: 10.80 + 2.27 for 24 units.
    LineaEntrada fuera = linea("B", 5, 1, 0, 21);
    fuera.Aceptada = false;
    // The document number is passed with blanks around it and the key comes back as A1#77, so it
    // is trimmed before the key is built. Only A is stored: the line for B is not accepted and
    // must leave no trace in the stock either.
    const EntradaGrabada g = GrabaEntradaMercancia(t.app(), entrada("A1", " 77 ", {linea("A", 2, 6, 10, 21, 12), fuera}));
    EXPECT_EQ(g.ClaveEntrada, QStringLiteral("A1#77"));
    EXPECT_EQ(g.LineasGrabadas, 1);
    // Totals are stored in cents with VAT included: 1080 + 227 = 1307.
    EXPECT_EQ(valor(QStringLiteral("SELECT Total FROM EntradaMercancia WHERE CodProveedor = 'A1' AND NFactura = '77'")), 1307);
    EXPECT_EQ(valor(QStringLiteral("SELECT CantidadEntradaTotal FROM LineasEntradaMercancia WHERE NumeroEntrada = 'A1#77'")), 24);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM UltimaCompraProveedor WHERE CIF = 'A1'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM AlmacenProductos WHERE CodigoProducto = 'A'")), 24);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")), 24);
    // The average cost is per stock unit and includes VAT: 13.07 over 24 units is about 0.5446.
    // Unlike the totals, it is not in cents.
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'A'")), 13.07 / 24, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'B'")), 0);

    // A second receipt in another warehouse: 10 units for 5.00 + 1.05.
    EntradaMercancia otra = entrada("A1", "78", {linea("A", 10, 0.5, 0, 21)});
    otra.CodigoAlmacen = QStringLiteral("BAR");
    GrabaEntradaMercancia(t.app(), otra);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")), 34);
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'A'")), (13.07 + 6.05) / 34, 1e-9);
    // Still one row: the second purchase of A from the same supplier replaces the last purchase
    // instead of adding another.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM UltimaCompraProveedor WHERE CIF = 'A1'")), 1);

    // Units that add up to nothing leave the cost as it was.
    GrabaEntradaMercancia(t.app(), entrada("A1", "79", {linea("B", 0, 3, 0, 21)}));
    EXPECT_EQ(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'B'")), 0);
}

TEST_P(ComprasTest, RefusedSavesWriteNothing)
{
    // Takes number 77 for supplier A1, which the duplicate case below needs. It receives A only,
    // so the stock of B shows whether a refused save leaked through.
    GrabaEntradaMercancia(t.app(), entrada("A1", "77", {linea("A", 1, 1, 0, 21)}));
    QList<LineaEntrada> seis;
    // Six different rates, with 0 % among them: an exempt line uses up a slot in the VAT table
    // like any other rate.
    for (double iva : {0.0, 4.0, 5.0, 7.0, 10.0, 21.0})
        seis.append(linea("B", 1, 1, 0, iva));
    const struct {
        EntradaMercancia e;
        const char *texto;
    } casos[] = {
        {entrada("A1", "  ", {linea("B", 1, 1, 0, 21)}), "Falta el número de documento del proveedor"},
        {entrada("A1", "77", {linea("B", 1, 1, 0, 21)}), "Ya existe el documento 77 de este proveedor"},
        {entrada("A1", "80", seis), "No se puede grabar la entrada de mercancia.Existen mas de 5 IVAs"},
    };
    for (const auto &c : casos) {
        // Each refusal must arrive as EntradaRechazada with exactly this text. Returning normally
        // is reported by ADD_FAILURE, and an exception of another type is not caught here, so it
        // fails the test as well.
        try {
            GrabaEntradaMercancia(t.app(), c.e);
            ADD_FAILURE() << c.texto;
        } catch (const EntradaRechazada &r) {
            EXPECT_EQ(QString::fromUtf8(r.what()), QString::fromUtf8(c.texto));
        }
    }
    // The three refused receipts all carried B. Finding one document and no stock of B shows that
    // neither the header nor the stock was touched.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM EntradaMercancia")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'B'")), 0);
    // Supplier A17 with document 7 and A1 with 77 are two documents.
    GrabaEntradaMercancia(t.app(), entrada("A17", "7", {linea("B", 1, 1, 0, 21)}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM EntradaMercancia")), 2);
}

TEST_P(ComprasTest, AnInvoiceIsPaidFromTheTillAfterItIsStored)
{
    // Saving as an invoice writes two documents: the delivery note under A1#77, marked as
    // invoiced, and the invoice itself under A1*77. The separator is what tells the two keys
    // apart. The total is 20.00 + 4.20 = 24.20.
    const EntradaGrabada g = GrabaEntradaMercancia(t.app(), entrada("A1", "77", {linea("A", 2, 10, 0, 21)}, true));
    EXPECT_EQ(g.ClaveFactura, QStringLiteral("A1*77"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Facturado FROM EntradaMercancia WHERE NumeroEntrada = 'A1#77'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Esfactura FROM EntradaMercancia WHERE NumeroEntrada = 'A1*77'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NPedido FROM EntradaMercancia WHERE NumeroEntrada = 'A1*77'")), 0);
    // The summary line: one unit of the whole invoice, no proportional quantity.
    const struct {
        // The units differ by column: Bruto and IvaTotal are in cents, while PrecioEntrada is in
        // ten-thousandths and includes the VAT, so 24.20 is stored as 242000. The rate is 0 even
        // though the VAT amount is 420.
        const char *columna;
        double esperado;
    } resumen[] = {{"Bruto", 2000},           {"CantidadEntrada", 1}, {"CantidadEntradaTotal", 1},
                   {"CantidadProporcional", 0}, {"IvaAplicado", 0},     {"IvaTotal", 420},
                   {"PrecioEntrada", 242000},  {"Linea", 1}};
    for (const auto &c : resumen)
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM LineasEntradaMercancia WHERE NumeroEntrada = 'A1*77'")
                            .arg(QLatin1String(c.columna))),
                  c.esperado)
            << c.columna;
    // It moves no stock.
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")), 2);

    // The machine refuses: nothing is recorded.
    t->state<EstadoCajon>().ConCajonAuto = true;
    QList<qint64> pedidos;
    // The replacement captures pedidos by reference and notes every amount it is asked for, in
    // cents, before refusing.
    tpv::test::Ganchos<AccionesCompras>(t.app()).DispensaImporte = [&](App &, qint64 c) {
        pedidos.append(c);
        return DesenlacePago::Rechazado;
    };
    QStringList impresos;
    tpv::test::Ganchos<AccionesCompras>(t.app()).ImprimeComprobantePago = [&](App &, const QString &op, const QString &prov,
                                                             const QString &obs, qint64 c) {
        impresos << op + u'|' + prov + u'|' + obs + u'|' + QString::number(c);
    };
    const PagoFactura p{g.ClaveFactura, QStringLiteral("A1"), QStringLiteral("77"), QStringLiteral("PROV1"), g.Totales.Total};
    // The answer to the message has to be set up before the call, because the dialog opens and
    // closes inside PagaFacturaProveedor.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    // The machine was asked once for the full 24.20, and its refusal left neither a cash movement
    // nor a printed voucher.
    EXPECT_EQ(pedidos, QList<qint64>{2420});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MovCaja")), 0);
    EXPECT_TRUE(impresos.isEmpty());

    // The same payment again, now paid by the machine. The earlier refusal must not stand in the
    // way of a retry.
    tpv::test::Ganchos<AccionesCompras>(t.app()).DispensaImporte = [](App &, qint64) { return DesenlacePago::Hecho; };
    EXPECT_TRUE(PagaFacturaProveedor(t.app(), p));
    // The movement's amount is in whole currency units, 24.2, whereas the machine and the voucher
    // are given 2420 cents.
    EXPECT_EQ(valor(QStringLiteral("SELECT Importe FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR'")), 24.2);
    db::Recordset mov = db().query(QStringLiteral("SELECT Responsable, ENTRADA FROM MovCaja"));
    EXPECT_EQ(mov.text(QStringLiteral("Responsable")), QStringLiteral("Fact n 77 de PROV1"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Observaciones FROM PrevisionDePagos")).text(QStringLiteral("Observaciones")),
              QStringLiteral("Fact n 77 de PROV1 OP1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FacturaPagada FROM EntradaMercancia WHERE NumeroEntrada = 'A1*77'")), 1);
    // A single entry: the voucher is printed for the payment that went through and not for the
    // refused one.
    EXPECT_EQ(impresos, QStringList{QStringLiteral("OP1|PROV1|Fact n 77 de PROV1|2420")});
    // A long supplier name: the movement gets the first 50 characters.
    PagoFactura largo = p;
    // "Fact n 77 de " takes 13 characters, so with 60 more the text would be 73 long and has to be
    // cut.
    largo.NombreProveedor = QString(60, u'X');
    EXPECT_EQ(ConceptoCortoPagoFactura(largo).size(), 50);
    EXPECT_EQ(ImprimeComprobantePagoTexto(t.app(), 123450, QStringLiteral("SALIDA"), QStringLiteral("PROVEEDOR"),
                                          QStringLiteral("x"))[9],
              QStringLiteral("1.234,50"));
    // The voucher for the receipt printer's port: the title emphasized, the
    // amount in double width, then the rule and two blank lines of its own
    // and the till's feed lines before the cut.
    t->state<AjustesImpresion>().LineasFinTicket = 4;
    const QString esc(QChar(27));
    const QStringList puerto = LineasComprobantePagoProveedor(t.app(), QStringLiteral("OP1"), QStringLiteral("PROV1"),
                                                              QStringLiteral("x"), 123450);
    ASSERT_EQ(puerto.size(), 20);
    EXPECT_EQ(puerto[0], QString(32, u'_'));
    // ESC ! sets the printer's whole mode with a single byte, 8 for emphasis and 32 for double
    // width. The closing 0 is needed, or the lines after it would print in the same style.
    EXPECT_EQ(puerto[3], esc + u'!' + QChar(8) + QStringLiteral("Comprobante de movimientos de la caja") + esc + u'!' + QChar(0));
    EXPECT_EQ(puerto.mid(8, 5), (QStringList{QStringLiteral("Pago a proveedor : "), QStringLiteral("PROV1 "),
                                             esc + u'!' + QChar(32) + QStringLiteral("1.234,50") + esc + u'!' + QChar(0),
                                             QStringLiteral("Operador actual OP1"), QStringLiteral("Observaciones : x")}));
    EXPECT_EQ(puerto[13], QString(32, u'_'));
    EXPECT_EQ(puerto.mid(14), QStringList(6, QString()));
}

// With the installation's mail server set and no outbox, the payout's cash
// movement goes to the manager by the till's own SMTP (a real server on
// the loopback), as the cash in/out screen's movements do.
TEST_P(ComprasTest, ThePayoutsCashMovementIsMailedByTheTillsOwnServer)
{
    test::ServidorSmtp smtp;
    // Stops here if the local server did not start; otherwise the failures further down would look
    // like faults in the mail code.
    ASSERT_TRUE(smtp.error().isEmpty()) << smtp.error().toStdString();
    // The server address is given as host:port, with the port read from the running server. Inside
    // this loop valor is the setting's text and hides the fixture's query helper of the same name.
    for (const auto &[codigo, valor] : {std::pair{"MAIL_SERVI", QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto())},
                                        std::pair{"MAIL_USER", QStringLiteral("caja")}})
        db().execute(QStringLiteral("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(codigo), valor});
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bar.es"));
    // The test server's own certificate is given as the authority file, so that the till has
    // something to check this server against.
    GuardaAjuste(t.app(), "Correo", QStringLiteral("FicheroCa"), smtp.certificado());
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Segundos"), QStringLiteral("5"));
    t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("gerencia@bar.es");
    t->state<DispositivosInicio>().EnvioEmailCarpeta = false;
    t->state<ParametrosCierre>().EmailMov = true;
    // The sales folder's own steps: the real mail path.
    InstalaCompletaArticulosBuscados(t.app());
    // Only the printing is replaced, and after the install, so that nothing installed above can
    // take its place. The mail step stays the real one.
    tpv::test::Ganchos<AccionesCompras>(t.app()).ImprimeComprobantePago = [](App &, const QString &, const QString &,
                                                                             const QString &, qint64) {};
    QString dicho;
    // The message's text is shared state, so it is copied while the dialog is open and checked
    // once the payment has returned.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        dicho = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    const EntradaGrabada g = GrabaEntradaMercancia(t.app(), entrada("A1", "77", {linea("A", 2, 10, 0, 21)}, true));
    const PagoFactura p{g.ClaveFactura, QStringLiteral("A1"), QStringLiteral("77"), QStringLiteral("PROV1"), g.Totales.Total};
    EXPECT_TRUE(PagaFacturaProveedor(t.app(), p));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("Enviado por email"))) << dicho.toStdString();
    // The mail is read without any waiting: by the time the payment returns, the sending has
    // already finished.
    const auto correos = smtp.correos();
    ASSERT_EQ(correos.size(), 1);
    EXPECT_EQ(correos[0].value(QStringLiteral("to")).toVariant().toStringList(), QStringList{QStringLiteral("gerencia@bar.es")});
    // The raw message as the server received it. The amount is looked for as "24,20", the 2420
    // cents in the till's own number format.
    const QString datos = correos[0].value(QStringLiteral("data")).toString();
    EXPECT_TRUE(datos.contains(QStringLiteral("Subject: Movimiento de caja"))) << datos.toStdString();
    EXPECT_TRUE(datos.contains(QStringLiteral("Comprobante de movimientos de la caja"))) << datos.toStdString();
    EXPECT_TRUE(datos.contains(QStringLiteral("24,20"))) << datos.toStdString();
}

// The payout is recorded before the cash machine (the fake control
// program) is told to pay: a record that cannot be written pays nothing; a
// booking that fails after the cash left keeps the record, which the next
// payout books without a question; an outcome not heard is put to the
// operator first. Never a payout without its record, never two bookings.
TEST_P(ComprasTest, ASupplierPayoutIsRecordedBeforeTheCashLeavesAndNeverLost)
{
    const EntradaGrabada g = GrabaEntradaMercancia(t.app(), entrada("A1", "77", {linea("A", 2, 10, 0, 21)}, true));
    const PagoFactura p{g.ClaveFactura, QStringLiteral("A1"), QStringLiteral("77"), QStringLiteral("PROV1"), g.Totales.Total};
    test::ConCajonAutomatico(t.app());
    // The commands left unanswered below have to wait out this limit, so a low value keeps the
    // test short.
    t->state<TiemposCajon>().LimiteComando = 300;
    // The fake machine is given the folder where commands arrive and the one where its answers go.
    // tomados lists the commands it has taken, which is how the test tells whether it was asked to
    // pay.
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    // Sets the answer to a P command: an answer file ending in .OK that contains OK. The answer
    // stays in force until it is set again, and an empty ending, used further down, means no
    // answer at all.
    maquina.responde(u'P', QStringLiteral(".OK"), "OK");
    auto &acciones = tpv::test::Ganchos<AccionesCompras>(t.app());
    std::function<void()> trasPagar;
    // Wraps the real payout so that trasPagar runs at the worst moment: the machine has finished,
    // but the caller has not yet booked anything. trasPagar is captured by reference, so the test
    // can change it between payments.
    acciones.DispensaImporte = [&](App &a, qint64 c) {
        const DesenlacePago d = DispensaPagoCajon(a, c);
        if (trasPagar)
            trasPagar();
        return d;
    };
    // The real steps for settling an operation left open and for learning whether the machine
    // confirmed a payment. The later parts of the test depend on both.
    acciones.ResuelveOperacionCajon = ResuelveOperacionCajon;
    acciones.CajonConfirmoPago = CajonConfirmoPago;
    const auto cuenta = [&](const char *sql) { return int(valor(QString::fromLatin1(sql))); };
    // Moves a table out of the way so that writing to it fails in the database itself. Table names
    // cannot be bound as parameters, so they are put into the text. Each rename has to be undone
    // before the next payment.
    const auto renombra = [&](const char *de, const char *a) {
        db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(de), QLatin1String(a)));
    };
    // Queues a message that must begin with the given text. The handler runs after this lambda has
    // returned, so it keeps its own copy of empieza; a reference would be dangling by then.
    const auto avisa = [&](const QString &empieza) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(empieza))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            d.accept();
        });
    };

    // The record cannot be written (its table read-only, as a view): the
    // machine is never asked.
    renombra("PagosProveedorCaja", "PagosProveedorCaja_fuera");
    // DISTINCT matters: some engines accept writes through a plain view of one table, but not
    // through this one. Reading still works, so it is the writing of the record that fails.
    db().execute(QStringLiteral("CREATE VIEW PagosProveedorCaja AS SELECT DISTINCT * FROM PagosProveedorCaja_fuera"));
    avisa(QStringLiteral("No se ha podido anotar el pago y no se ha pagado nada"));
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    db().execute(QStringLiteral("DROP VIEW PagosProveedorCaja"));
    renombra("PagosProveedorCaja_fuera", "PagosProveedorCaja");
    // The proof of the order: the record failed first, so no command reached the machine.
    EXPECT_TRUE(maquina.tomados.isEmpty());
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MovCaja"), 0);

    // Paid out, then the booking fails: the record says the cash left.
    trasPagar = [&] { renombra("PrevisionDePagos", "PrevisionDePagos_fuera"); };
    avisa(QStringLiteral("El pago de 24,20 ha salido de la caja pero no se ha podido anotar"));
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    // Cleared before the next payment, or the table would be renamed away again after that payout
    // too.
    trasPagar = nullptr;
    renombra("PrevisionDePagos_fuera", "PrevisionDePagos");
    EXPECT_EQ(maquina.tomados.size(), 1);
    // MovCaja itself was available and still has no row: the movement and the payment forecast are
    // written together or not at all.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MovCaja"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PagosProveedorCaja WHERE Estado = 'PAGADO'"), 1);

    // The next payout books it first, without asking, then pays its own.
    EXPECT_TRUE(PagaFacturaProveedor(t.app(), p));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(maquina.tomados.size(), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR' AND ENTRADA = 0"), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PrevisionDePagos"), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PagosProveedorCaja WHERE Estado = 'ANOTADO'"), 2);

    // The machine takes the command and never answers: kept pending, with
    // the machine's own pending operation; the next payout asks first.
    maquina.responde(u'P', QString());
    avisa(QStringLiteral("No se sabe si el cajón ha hecho la operación P"));
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PagosProveedorCaja WHERE Estado = ''"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM OperacionesPendientesPago WHERE Dispositivo = 'CAJON' AND Resolucion = ''"), 1);
    // Sets up the next call: the operator says that the unknown payout was made, and then the
    // machine refuses the new one. The question has to be queued before the warning, in the order
    // in which they appear.
    maquina.responde(u'P', QStringLiteral(".KO"), "KO");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿Lo pagó el cajón?")));
        d.accept();
    });
    avisa(QStringLiteral("Problema con pago"));
    // False refers to this call's own payout, which ends as NO PAGADO. The older one was still
    // booked on the operator's word, which brings the movements to 3.
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR' AND ENTRADA = 0"), 3);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PagosProveedorCaja WHERE Estado = 'ANOTADO'"), 3);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PagosProveedorCaja WHERE Estado = 'NO PAGADO'"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM OperacionesPendientesPago WHERE Resolucion = ''"), 0);
    EXPECT_TRUE(PagosProveedorPendientes(t.app()).isEmpty());

    // Unheard again, and the machine's answer comes late: the payout it
    // reports done is booked without a question, once.
    maquina.responde(u'P', QString());
    avisa(QStringLiteral("No se sabe si el cajón ha hecho la operación P"));
    EXPECT_FALSE(PagaFacturaProveedor(t.app(), p));
    const QList<PagoProveedorPendiente> sinSaber = PagosProveedorPendientes(t.app());
    ASSERT_EQ(sinSaber.size(), 1);
    // The late answer is written by hand where the till looks for it. The file name comes from the
    // pending payout's ClaveCajon, which is what ties the answer to that payout and to no other.
    QFile tarde(RutaRespuestaCajon(t.app(), QStringLiteral("P"), sinSaber.first().ClaveCajon, QStringLiteral(".OK")));
    ASSERT_TRUE(tarde.open(QIODevice::WriteOnly));
    tarde.write("OK\r\n");
    // Closing flushes the answer to disk before the till goes looking for it.
    tarde.close();
    AtiendeRespuestasTardiasCajon(t.app());
    maquina.responde(u'P', QStringLiteral(".OK"), "OK");
    EXPECT_TRUE(PagaFacturaProveedor(t.app(), p));
    t.dialogs().verifyAllShown();
    // The five movements: the one whose booking failed, the payment that booked it, the one
    // confirmed by the operator, the late one, and this last one. Each is counted once.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR' AND ENTRADA = 0"), 5);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM OperacionesPendientesPago WHERE Resolucion = ''"), 0);
    EXPECT_TRUE(PagosProveedorPendientes(t.app()).isEmpty());
}

TEST_P(ComprasTest, LoadingShowsStoredLinesOrStartsFromTheLastPurchase)
{
    LineaEntrada conFactor = linea("A", 2, 6, 10, 21, 12);
    conFactor.FactorConversion = QStringLiteral("CAJA12");
    db().execute(QStringLiteral("INSERT INTO FactoresConversion (codfactor, Descripcion, Unidades) VALUES ('CAJA12', 'Caja de 12', 12)"));
    GrabaEntradaMercancia(t.app(), entrada("A1", "77", {conFactor, linea("B", 1, 2, 0, 10)}));
    // Removes the article but not its stored line, so loading has to cope with a line whose
    // article no longer exists.
    db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = 'B'"));

    EntradaCargada e = CargaEntrada(t.app(), QStringLiteral("77"), QStringLiteral("A1"));
    EXPECT_TRUE(e.Existente);
    ASSERT_EQ(e.Lineas.size(), 2);
    EXPECT_EQ(e.Lineas[0].DescripcionFactor, QStringLiteral("Caja de 12"));
    EXPECT_EQ(e.Lineas[0].PrecioEntrada, 60000);
    EXPECT_EQ(e.Lineas[1].Descripcion, QStringLiteral("Articulo Borrado"));
    // Typed with blanks, the number still finds the document stored trimmed.
    EXPECT_TRUE(CargaEntrada(t.app(), QStringLiteral(" 77 "), QStringLiteral("A1")).Existente);

    // Number 78 does not exist, so the supplier's last purchases are offered as a starting point,
    // and Existente is false to tell them from stored lines. The pack size of 12 comes along, and
    // the deleted B is still offered.
    e = CargaEntrada(t.app(), QStringLiteral("78"), QStringLiteral("A1"));
    EXPECT_FALSE(e.Existente);
    ASSERT_EQ(e.Lineas.size(), 2);
    EXPECT_EQ(e.Lineas[0].CodigoProducto, QStringLiteral("A"));
    EXPECT_EQ(e.Lineas[0].CantidadProporcional, 12);
    // The same number of another supplier is a new receipt.
    EXPECT_FALSE(CargaEntrada(t.app(), QStringLiteral("77"), QStringLiteral("A17")).Existente);

    // A note saved as an invoice comes back with the invoice's summary line
    // among its lines by line number: the note's first line, the summary
    // (line 1 of the invoice, no article), then the note's second line.
    GrabaEntradaMercancia(t.app(), entrada("A1", "90", {linea("A", 1, 2, 0, 21), linea("R1", 1, 3, 0, 21)}, true));
    e = CargaEntrada(t.app(), QStringLiteral("90"), QStringLiteral("A1"));
    EXPECT_TRUE(e.Existente);
    ASSERT_EQ(e.Lineas.size(), 3);
    EXPECT_EQ(e.Lineas[0].CodigoProducto, QStringLiteral("A"));
    // The summary line's article code starts with the document number and a blank. It matches no
    // article, so it is shown with the text used for deleted ones.
    EXPECT_TRUE(e.Lineas[1].CodigoProducto.startsWith(QStringLiteral("90 ")));
    EXPECT_EQ(e.Lineas[1].Descripcion, QStringLiteral("Articulo Borrado"));
    EXPECT_EQ(e.Lineas[2].CodigoProducto, QStringLiteral("R1"));
}

// The factor picker: the headers alone over an empty table; a touch hands
// back the hidden code, the name and the units as shown; "Salir" leaves
// an earlier choice as it was.
TEST_P(ComprasTest, TheFactorPickerHandsBackTheTouchedFactorOrNothing)
{
    {
        FrmFactorConversion vacia(t.app());
        // The headers are an ordinary first row of the table, so an empty list has one row and the
        // factors start at row 1.
        ASSERT_EQ(vacia.Imprimir->rowCount(), 1);
        EXPECT_EQ(vacia.Imprimir->item(0, 1)->text(), QStringLiteral("Descripcion"));
        EXPECT_EQ(vacia.Imprimir->item(0, 2)->text(), QStringLiteral("Unidades"));
    }
    db().execute(QStringLiteral("INSERT INTO FactoresConversion (codfactor, Descripcion, Unidades) VALUES ('MEDIA', 'Media caja', 0.5)"));
    auto &res = t->state<ResultadosBusqueda>();
    {
        // A new picker, because the factor was added after the first one had been filled.
        FrmFactorConversion f(t.app());
        ASSERT_EQ(f.Imprimir->rowCount(), 2);
        EXPECT_TRUE(f.Imprimir->isColumnHidden(0));
        // Row 1 is the first factor. Choosing it closes the dialog as accepted and leaves the
        // choice in the shared search results, where the caller reads it.
        f.Elige(1);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(res.CodigoBuscado + u'|' + res.DescripcionBuscada + u'|' + res.DatoBuscado,
                  QStringLiteral("MEDIA|Media caja|") + f.Imprimir->item(1, 2)->text());
        EXPECT_EQ(res.DatoBuscado, TextoNumero(0.5));
    }
    FrmFactorConversion otra(t.app());
    otra.FpSalir->click();
    EXPECT_EQ(otra.result(), QDialog::Rejected);
    EXPECT_FALSE(otra.Resultado());
    // The results still hold the earlier choice, so a caller has to look at Resultado() to know
    // whether anything was picked this time.
    EXPECT_EQ(res.CodigoBuscado, QStringLiteral("MEDIA"));
    EXPECT_EQ(res.DatoBuscado, TextoNumero(0.5));
}

TEST_P(ComprasTest, RecipeCostsFollowTheirComponentsInnerRecipesFirstAndCyclesAreRefused)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Costo = 1.5 WHERE Codigo = 'A'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Costo = 0.2 WHERE Codigo = 'B'"));
    for (const char *c : {"R1", "R2", "R3", "C1", "C2"})
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo) VALUES (?)"), {QString::fromLatin1(c)});
    // The cost of 9 is a marker. R3 must lose it, and the two recipes in a cycle must keep it. It
    // also shows up a wrong order: if R2 were costed before R3 it would come to 0.6 + 9 = 9.6.
    for (const char *a : {"R3", "C1", "C2"})
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Costo) VALUES (?, 9)"), {QString::fromLatin1(a)});
    // R1 = 2 A + 1 R2, R2 = 3 B + 1 R3, R3 = 1 A; C1 and C2 contain each other.
    const char *lineas[][3] = {{"R1", "A", "2"}, {"R1", "R2", "1"}, {"R2", "B", "3"}, {"R2", "R3", "1"},
                               {"R3", "A", "1"}, {"C1", "C2", "1"}, {"C2", "C1", "1"}};
    for (const auto &l : lineas)
        db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]).toDouble()});
    const CostesEscandallos r = ActualizaCostesMedios(t.app());
    // R3 costs 1.5, so R2 is 3 x 0.2 + 1.5 = 2.1, and R1 is 2 x 1.5 + 2.1 = 5.1. A cycle does not
    // stop the others: the three sound recipes are updated, and C1 and C2 are reported.
    EXPECT_EQ(r.Actualizados, 3);
    EXPECT_EQ(r.EnCiclo, (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'R3'")), 1.5, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'R2'")), 2.1, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'R1'")), 5.1, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'C1'")), 9);
}

TEST_P(ComprasTest, TheArticleSearchBindsItsTextAndComparesBarcodesAsText)
{
    // Yes and no are stored differently from one engine to another, so the value is asked of the
    // connection and bound.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = '0042', EsCompra = ? WHERE Codigo = 'A'"),
                 {db().yesValue()});
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = '100% zumo', CodigoBarras = '42' WHERE Codigo = 'B'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'X' WHERE Codigo = 'R2'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoFamilia = '01' WHERE Codigo IN ('A', 'R1')"));
    // Gives just the codes found, in the order of the search. By default it does not limit the
    // list to purchase articles and passes no family.
    const auto codigos = [&](const char *texto, bool compras = false, const char *familia = "") {
        QStringList l;
        for (const ArticuloBuscado &a :
             ArticulosBuscados(t.app(), QString::fromUtf8(texto), compras, QString::fromLatin1(familia)))
            l << a.Codigo;
        return l;
    };
    // As numbers 0042 and 42 would be equal and both searches would find both articles. Searching
    // for 42 does not find 0042 either, so a barcode has to match whole.
    EXPECT_EQ(codigos("0042"), QStringList{QStringLiteral("A")});
    EXPECT_EQ(codigos("42"), QStringList{QStringLiteral("B")});
    EXPECT_EQ(codigos("0%"), QStringList{QStringLiteral("B")});    // "%" is itself, not a wildcard
    // The quote and the dashes are just characters to look for: nothing matches, and the statement
    // still runs.
    EXPECT_EQ(codigos("a'; --"), QStringList{});
    EXPECT_EQ(codigos("", true), QStringList{QStringLiteral("A")});
    EXPECT_FALSE(codigos("").contains(QStringLiteral("R2")));       // type X is never listed
    EXPECT_EQ(codigos("", false, "01"), (QStringList{QStringLiteral("A"), QStringLiteral("R1")}));
    // A has this barcode but belongs to family 01, so the family filter applies to barcode matches
    // too.
    EXPECT_EQ(codigos("0042", false, "02"), QStringList{});
}

// A warehouse row stored without a stock takes the units received as its
// stock, and the article's stock counts them.
TEST_P(ComprasTest, AWarehouseRowWithoutStockTakesTheUnitsReceived)
{
    // In SQL, NULL plus 3 is still NULL, so simply adding to this row would lose the units
    // received.
    db().execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('CENTRAL', 'A', NULL)"));
    GrabaEntradaMercancia(t.app(), entrada("A1", "5", {linea("A", 3, 2, 0, 0)}));
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM AlmacenProductos WHERE CodigoProducto = 'A'")), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")), 3);
}

// Two tills receive the same article at once: both receipts count in the
// stock and the cost, none lost.
TEST_P(ComprasTest, TwoTillsReceivingTheSameArticleAtOnceLoseNoUnits)
{
    if (!isServer())
        GTEST_SKIP() << "one desktop file has one till";
    // The second till is a separate app on the same database, so the two meet only through the
    // database's locks.
    test::TestApp otra(connectionString());
    GrabaEntradaMercancia(t.app(), entrada("A1", "1", {linea("A", 1, 1, 0, 0)}));
    // The first till holds the article's lock inside an open transaction.
    db::Connection &c1 = SesionPrincipal(t.app());
    c1.begin();
    // Adds 5 units and takes the article's lock, which stays held until the commit below. No
    // purchase line goes with these units, which matters for the cost at the end.
    ActualizaStockCoste(t.app(), QStringLiteral("CENTRAL"), 5, QStringLiteral("A"));
    bool hecha = false;
    QThread *segunda = QThread::create([&] {
        GrabaEntradaMercancia(otra.app(), entrada("A17", "2", {linea("A", 3, 2, 0, 0)}));
        hecha = true;
    });
    segunda->start();
    // Gives the second till time to reach the lock. Without a lock it would normally have finished
    // by now, and the next check would fail.
    QThread::msleep(300);
    EXPECT_FALSE(hecha);  // waits for the first till's commit
    // The commit must come before the wait: the second till needs the lock this transaction holds,
    // so waiting first would never end.
    c1.commit();
    segunda->wait();
    delete segunda;
    EXPECT_TRUE(hecha);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM AlmacenProductos WHERE CodigoProducto = 'A'")), 9);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")), 9);
    // The stock is 1 + 5 + 3 = 9, but the cost is averaged over purchased units only: 1.00 + 6.00
    // over 1 + 3 units, or 1.75. The 5 units added by hand have no price and do not pull it down.
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'A'")), 7.0 / 4, 1e-9);
}

// Two tills receive the same two articles at once, listed in the other
// order: neither deadlocks, both count in stock and cost as if one had
// followed the other.
TEST_P(ComprasTest, TwoTillsReceivingTwoArticlesInOtherOrdersBothCount)
{
    if (!isServer())
        GTEST_SKIP() << "one desktop file has one till";
    test::TestApp otra(connectionString());
    // Counts on across the rounds, because a supplier's document number cannot be used twice.
    int numero = 0;
    double rondas = 0;
    // The delays shift where the second save falls within the first, so that different steps of
    // the two overlap. SCOPED_TRACE names the delay in a failure.
    for (const int retraso : {0, 2, 10, 40}) {
        SCOPED_TRACE(retraso);
        const QByteArray uno = QByteArray::number(++numero), dos = QByteArray::number(++numero);
        std::string error[2];
        // Holds both threads until each has started, so they begin together. A latch works once
        // only, hence a new one in each round.
        std::latch salida(2);
        std::thread primera([&] {
            salida.arrive_and_wait();
            // An exception that leaves a std::thread ends the whole process, so each thread keeps
            // its message for the main one to check.
            try {
                GrabaEntradaMercancia(t.app(), entrada("A1", uno.constData(), {linea("A", 1, 1, 0, 0), linea("B", 2, 1, 0, 0)}));
            } catch (const std::exception &e) {
                error[0] = e.what();
            }
        });
        std::thread segunda([&] {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
            try {
                // B before A, the reverse of the first till. If locks were taken in the order of
                // the lines, each till could hold the article the other is waiting for.
                GrabaEntradaMercancia(otra.app(), entrada("A17", dos.constData(), {linea("B", 1, 3, 0, 0), linea("A", 2, 3, 0, 0)}));
            } catch (const std::exception &e) {
                error[1] = e.what();
            }
        });
        // Both threads use this round's variables by reference, so they must have ended before the
        // errors are read and the round is left.
        primera.join();
        segunda.join();
        ASSERT_TRUE(error[0].empty() && error[1].empty()) << error[0] << " / " << error[1];
        ++rondas;
        for (const char *a : {"A", "B"}) {
            SCOPED_TRACE(a);
            const QVariantList p{QString::fromLatin1(a)};
            // Each round adds 3 units of either article: 1 + 2 of A and 2 + 1 of B.
            EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM AlmacenProductos WHERE CodigoProducto = ?"), p), 3 * rondas);
            EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = ?"), p), 3 * rondas);
        }
        // A costs 1 x 1 + 2 x 3 = 7 for 3 units and B 2 x 1 + 1 x 3 = 5 for 3. Each round repeats
        // the same purchases, so the averages stay the same however many have run.
        EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'A'")), 7.0 / 3, 1e-9);
        EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = 'B'")), 5.0 / 3, 1e-9);
    }
}

// The TEST_P cases above are only patterns and run once the suite is instantiated with its
// parameters, so a new one added to ComprasTest needs no registration of its own.
TPV_ENGINE_TEST_SUITE(ComprasTest);

} // namespace
