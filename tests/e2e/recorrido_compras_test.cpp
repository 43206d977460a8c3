// The walk's purchasing chapter: on the demo bar the manager opens the
// goods receipts from the options key, picks the supplier, types the
// supplier's invoice number on the keypad, enters a line with the article
// search, a conversion factor, quantity and price, pays the invoice from
// the till and saves; the stock and cost of the article follow, the till
// records the payment and prints its voucher, and the same number shown
// again is the stored receipt, for viewing only; the receipt reads back as
// the one document value.
#include "recorrido_demo.h"

#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "backoffice/frm_buscar.h"
#include "backoffice/frm_entradas_mercancia.h"
#include "backoffice/frm_factor_conversion.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "documents/frm_opciones.h"
#include "platform/dialog_service.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

class RecorridoCompras : public test::RecorridoConImpresora
{
protected:
    void responde(bool si) { dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))); }

    double valor(const QString &sql)
    {
        const db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(sql);
        return rs.isEmpty() ? -1 : rs.value(0).toDouble();
    }

    // The options key, then "Entradas de Almacén"; `trabajo` works the screen.
    void abreEntradas(std::function<void(FrmEntradasMercancia &)> trabajo)
    {
        espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
            auto &opciones = static_cast<FrmOpciones &>(d);
            dialogos->expect(QStringLiteral("FrmEntradasMercancia"), [&](QDialog &e) {
                trabajo(static_cast<FrmEntradasMercancia &>(e));
                EXPECT_TRUE(QTest::qWaitFor([&e] { return !e.isVisible(); }, 5000)) << "the receipt stayed open";
            });
            QTest::mouseClick(opciones.Command14, Qt::LeftButton);
            opciones.cmdCancelar->click();
        });
        QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    }
};

// On the desktop file and on the server.
using RecorridoComprasEnMotores = test::EnCadaMotor<RecorridoCompras>;

TEST_P(RecorridoComprasEnMotores, AShopsSearchAddsTheArticleAtOnceAndComesBackAsLeft)
{
    entra(QStringLiteral("1"));
    app->state<ParametrosPantallaVentas>().EsTienda = true;
    const QString mesa = app->state<EstadoVenta>().MesaActual;
    const auto lineas = [&] {
        QStringList l;
        db::Recordset rs = DameLineasMesa(*app, mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Codigo"));
        return l;
    };
    const QStringList antes = lineas();
    const QDialog *primero = nullptr;
    espera(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        primero = &d;
        EXPECT_TRUE(b.CmbOrdenar->isHidden());
        b.seleccionaArticulo(QStringLiteral("0101"));
        b.fpAceptar->click();
    });
    ventas().fpBtn1->click();
    EXPECT_EQ(lineas(), antes + QStringList{QStringLiteral("0101")});
    EXPECT_TRUE(ventas().TxtCodigo->text().isEmpty());
    espera(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        EXPECT_EQ(&d, primero);
        auto &b = static_cast<FrmBuscar &>(d);
        EXPECT_EQ(b.CodigoFila(b.Buscar->currentRow()), QStringLiteral("0101"));
        b.fpSalir->click();
    });
    ventas().fpBtn1->click();
    EXPECT_EQ(lineas().size(), antes.size() + 1);
}

TEST_P(RecorridoComprasEnMotores, TheManagerReceivesASupplierInvoiceAndPaysItFromTheTill)
{
    entra(QStringLiteral("1"));
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    abreEntradas([&](FrmEntradasMercancia &e) {
        ASSERT_EQ(e.CmbProveedor->currentText(), QStringLiteral("Bebidas del Norte"));
        EXPECT_EQ(e.CifProveedor, QStringLiteral("B12345678"));
        EXPECT_FALSE(e.MshEntrada->isVisible());
        EXPECT_EQ(e.Label9->text(), QStringLiteral("Teclee el número del albarán y pulse ENTER o Buscar"));
        for (int d : {5, 0, 1})
            e.FpNumeros[d]->click();
        e.FbTeclado[0]->click();  // "Q"
        EXPECT_EQ(e.TxtDocumento->text(), QStringLiteral("501Q"));
        e.FpEnter->click();
        ASSERT_TRUE(e.MshEntrada->isVisible());
        EXPECT_TRUE(e.EntradaNueva);
        EXPECT_EQ(e.MshEntrada->rowCount(), 2);
        // The article from the search, bought goods only.
        e.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColDescripcion);
        espera(QStringLiteral("FrmBuscar"), [](QDialog &d) {
            auto &b = static_cast<FrmBuscar &>(d);
            EXPECT_TRUE(b.EstamosCompras);
            EXPECT_EQ(b.Buscar->rowCount(), 7);
            b.TxtBuscar->setText(QStringLiteral("caña"));
            // By name, as the search opens: the descriptions only.
            EXPECT_TRUE(b.BuscarPorNombre);
            b.Command7->click();
            EXPECT_GE(b.Buscar->rowCount(), 1);
            b.seleccionaArticulo(QStringLiteral("0101"));
            b.fpAceptar->click();
        });
        e.FpBuscar->click();
        EXPECT_EQ(e.MshEntrada->rowCount(), 3);
        EXPECT_EQ(e.MshEntrada->item(1, FrmEntradasMercancia::ColCodigo)->text(), QStringLiteral("0101"));
        EXPECT_EQ(e.MshEntrada->item(1, FrmEntradasMercancia::ColIva)->text(), QStringLiteral("21"));
        // Its factor, a case of 24.
        espera(QStringLiteral("FrmFactorConversion"), [](QDialog &d) {
            auto &f = static_cast<FrmFactorConversion &>(d);
            ASSERT_EQ(f.Imprimir->item(1, 1)->text(), QStringLiteral("Caja de 24"));
            f.Elige(1);
        });
        e.FpBuscar->click();
        EXPECT_EQ(e.MshEntrada->item(1, FrmEntradasMercancia::ColProporcional)->text(), QStringLiteral("24"));
        // 2 cases at 12,50 each.
        e.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColCantidad);
        e.FpNumeros[2]->click();
        e.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColPrecio);
        for (int d : {1, 2})
            e.FpNumeros[d]->click();
        e.FpComa->click();
        for (int d : {5, 0})
            e.FpNumeros[d]->click();
        EXPECT_EQ(e.MshEntrada->item(1, FrmEntradasMercancia::ColPvp)->text(), QStringLiteral("25,00"));
        EXPECT_EQ(e.MshTotales->item(1, 2)->text(), QStringLiteral("30,25"));
        // An invoice paid from the till.
        responde(true);  // make it an invoice
        // Pay it from the till, asked with the button already showing on.
        dialogos->expect(QStringLiteral("FrmMensaje"), [&e](QDialog &d) {
            EXPECT_EQ(e.FpFacturar->foreColor(), QColor(255, 0, 0));
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        e.FpFacturar->click();
        EXPECT_TRUE(e.Check1->isChecked());
        EXPECT_TRUE(e.PagoPorCaja);
        responde(true);   // save the invoice and pay
        responde(false);  // no recipe costs now
        e.FpGrabar->click();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = '0101'")), 48);
    EXPECT_NEAR(valor(QStringLiteral("SELECT Costo FROM MaestroArticulos WHERE Codigo = '0101'")), 30.25 / 48, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("SELECT Total FROM EntradaMercancia WHERE NumeroEntrada = 'B12345678*501Q'")), 3025);
    EXPECT_EQ(valor(QStringLiteral("SELECT FacturaPagada FROM EntradaMercancia WHERE NumeroEntrada = 'B12345678*501Q'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Importe FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR'")), 30.25);
    // The receipt is one stored document: its value reads back with the line
    // received, and its totals are the header's.
    const std::optional<Documento> guardada = LeeDocumento(*app, QStringLiteral("B12345678#501Q"));
    ASSERT_TRUE(guardada.has_value());
    EXPECT_EQ(guardada->clase, ClaseDocumento::EntradaMercancia);
    EXPECT_TRUE(guardada->entrada.esFactura);
    ASSERT_EQ(guardada->lineas.size(), 1);
    EXPECT_EQ(guardada->lineas[0].codigo, QStringLiteral("0101"));
    EXPECT_EQ(guardada->lineas[0].UnidadesStock(), 48);
    EXPECT_EQ(guardada->Totales().total, 3025);
    QFile voucher(impresora);
    ASSERT_TRUE(voucher.open(QIODevice::ReadOnly));
    const QByteArray impreso = voucher.readAll();
    EXPECT_TRUE(impreso.contains("Pago a proveedor")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("30,25"));

    // The same number again: the stored receipt, which cannot be saved again.
    abreEntradas([&](FrmEntradasMercancia &e) {
        e.TxtDocumento->setText(QStringLiteral("501Q"));
        e.CampoTeclado = 3;
        e.FpEnter->click();
        EXPECT_EQ(e.Label9->text(), QStringLiteral("Albaran ya existente"));
        EXPECT_FALSE(e.FpBuscar->isEnabled());
        responde(true);
        dialogos->expect(QStringLiteral("QMessageBox"), ScriptedDialogs::accept());
        e.FpGrabar->click();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM EntradaMercancia")), 2);

    // A new number typed, then "Buscar" without ENTER: its lines open and
    // the article search comes up on the first.
    abreEntradas([&](FrmEntradasMercancia &e) {
        for (int d : {5, 0, 2})
            e.FpNumeros[d]->click();
        espera(QStringLiteral("FrmBuscar"), [](QDialog &d) { static_cast<FrmBuscar &>(d).fpSalir->click(); });
        e.FpBuscar->click();
        dialogos->verifyAllShown();
        EXPECT_TRUE(e.MshEntrada->isVisible());
        EXPECT_TRUE(e.EntradaNueva);
        e.FpSalir->click();
    });
}

// From the receipts, "Pedidos": the order screen proposes the next order
// number; a line from the article search, saved as a supplier order that
// reads back as one and moves the stock as its goods come in; the next
// order proposes the number after it.
TEST_P(RecorridoComprasEnMotores, TheManagerPlacesASupplierOrderFromTheReceipts)
{
    entra(QStringLiteral("1"));
    const double stock = valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = '0101'"));
    abreEntradas([&](FrmEntradasMercancia &e) {
        ASSERT_NE(e.FpPedidos, nullptr);
        espera(QStringLiteral("FrmEntra_Pedidos"), [&](QDialog &d) {
            auto &p = static_cast<FrmEntradasMercancia &>(d);
            EXPECT_TRUE(p.EsPedido);
            EXPECT_EQ(p.TxtDocumento->text(), QStringLiteral("1"));
            p.CampoTeclado = 3;
            p.FpEnter->click();
            ASSERT_TRUE(p.MshEntrada->isVisible());
            p.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColDescripcion);
            espera(QStringLiteral("FrmBuscar"), [](QDialog &b) {
                auto &buscar = static_cast<FrmBuscar &>(b);
                buscar.seleccionaArticulo(QStringLiteral("0101"));
                buscar.fpAceptar->click();
            });
            p.FpBuscar->click();
            ASSERT_EQ(p.MshEntrada->item(1, FrmEntradasMercancia::ColCodigo)->text(), QStringLiteral("0101"));
            p.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColCantidad);
            p.FpNumeros[3]->click();
            p.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColPrecio);
            p.FpNumeros[2]->click();
            EXPECT_EQ(p.MshTotales->item(1, 2)->text(), QStringLiteral("7,26"));
            p.FpGrabar->click();
        });
        e.FpPedidos->click();
        espera(QStringLiteral("FrmEntra_Pedidos"), [](QDialog &d) {
            auto &p = static_cast<FrmEntradasMercancia &>(d);
            EXPECT_EQ(p.TxtDocumento->text(), QStringLiteral("2"));
            p.FpSalir->click();
        });
        e.FpPedidos->click();
        e.FpSalir->click();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM pedidos WHERE npedido = '1' AND CodProveedor = 'B12345678'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = '0101'")), stock + 3);
    const std::optional<Documento> pedido = LeeDocumento(*app, QStringLiteral("B12345678#1"));
    ASSERT_TRUE(pedido.has_value());
    EXPECT_EQ(pedido->clase, ClaseDocumento::PedidoProveedor);
    EXPECT_EQ(pedido->entrada.pedido, QStringLiteral("1"));
    EXPECT_EQ(pedido->Totales().total, 726);
}

TPV_ENGINE_TEST_SUITE(RecorridoComprasEnMotores);

} // namespace
