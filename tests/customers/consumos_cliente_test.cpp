// A customer's consumption history, on both engines: the sales of the
// closed periods and the open one newest first with the month's and overall figures, the lines of the
// chosen sale, and the sale taken over from the customer picker.
#include "customers/consumos_cliente.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_consumos.h"
#include "core/operadores.h"
#include "core/venta_abierta.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ConsumosClienteTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Today is 5 March 2024: the month runs from 5 February.
        venta(QStringLiteral("TA0000000000123"), QDate(2024, 3, 4), QStringLiteral("13:05:00"), 20.5);
        // A negative sale on the first day of the month: it tests the lower limit and the red cell
        // at once. The next one, on 4 February, falls one day short of the month.
        venta(QStringLiteral("TA0000000000100"), QDate(2024, 2, 5), QStringLiteral("21:40:00"), -4.5);
        venta(QStringLiteral("FA0000000000007"), QDate(2024, 2, 4), QStringLiteral("12:00:00"), 30);
        // Another customer's sale: its 9.00 must stay out of C30's figures.
        venta(QStringLiteral("TA0000000000090"), QDate(2024, 2, 1), QStringLiteral("12:00:00"), 9, QStringLiteral("C99"));
        db().execute(QStringLiteral("INSERT INTO LineasVentas (Documento, Linea, Cantidad, Descripcion, Operador, Numerico) VALUES "
                                    "('TA0000000000123', 2, 1, 'Caña', '1', 2.5), ('TA0000000000123', 1, 2, 'Ración', '2', 18)"));
        // Operator 2 was removed after selling the "Ración": between the two
        // loaded operators, its name comes from the removed operators.
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('1', 'ANA', ?, ?), "
                                    "('3', 'LUIS', ?, ?)"),
                     {true, false, true, false});
        db().execute(QStringLiteral("INSERT INTO OperadoresBorrados (Codigo, Nombre) VALUES ('2', 'PEDRO')"));
        // Comes after the operator rows are stored, since this is where the operators get loaded.
        CargaOperadores(t.app());
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono) VALUES ('C30', 'Luisa Habitual', '600111222'), "
                                    "('C31', 'Nueva', '')"));
    }

    // Stores a sale of a closed period, with Z 1. Tipo is taken from the document's first letter,
    // T or F here, so the code passed must begin with it.
    void venta(const QString &documento, const QDate &fecha, const QString &hora, double importe,
               const QString &cliente = QStringLiteral("C30"))
    {
        db().execute(QStringLiteral("INSERT INTO Ventas (Documento, Fecha, Hora, Importe, nComensales, Cliente, Tipo, Serie, Z) "
                                    "VALUES (?, ?, ?, ?, 2, ?, ?, 'A', 1)"),
                     {documento, fecha, QTime::fromString(hora, QStringLiteral("HH:mm:ss")), importe, cliente, documento.left(1)});
    }
};

TEST_P(ConsumosClienteTest, TheFiguresCountTheMonthBackFromTodayBothEndsIncluded)
{
    // The reference day is an argument, so the month's limits do not hang on the clock.
    const ConsumosCliente c = CargaConsumosCliente(t.app(), QStringLiteral("C30"), QDate(2024, 3, 5));
    ASSERT_EQ(c.Ventas.size(), 3);
    EXPECT_EQ(c.Ventas.at(0).Documento, QStringLiteral("TA0000000000123"));
    EXPECT_EQ(c.Ventas.at(2).Documento, QStringLiteral("FA0000000000007"));
    EXPECT_EQ(c.UltimaVenta, 2050);
    // 20.50 - 4.50 + 30.00 = 46.00: the negative sale lowers the total and still counts as one of
    // the three sales.
    EXPECT_EQ(c.Total, 4600);
    // 4 March and 5 February are in the month: 20.50 - 4.50 = 16.00 over two sales, a mean of
    // 8.00.
    EXPECT_EQ(c.TotalMes, 1600);
    EXPECT_EQ(c.NumeroVentas, 3);
    EXPECT_EQ(c.NumeroVentasMes, 2);
    EXPECT_EQ(c.MediaMes, 800);
    // 4600 / 3 = 1533.33, kept as whole hundredths.
    EXPECT_EQ(c.Media, 1533);
    EXPECT_TRUE(CargaConsumosCliente(t.app(), QStringLiteral("C31"), QDate(2024, 3, 5)).Ventas.isEmpty());
    // The short code keeps the two letters and drops the zeros that pad the number; the way back
    // pads it to 13 digits again, so both forms name the same sale.
    for (const auto &[largo, corto] : {std::pair{"TA0000000000123", "TA123"}, {"FA0000000000007", "FA7"}}) {
        EXPECT_EQ(CodigoCortoConsumo(QString::fromLatin1(largo)), QString::fromLatin1(corto));
        EXPECT_EQ(DocumentoDeCodigoCorto(QString::fromLatin1(corto)), QString::fromLatin1(largo));
    }
}

// Today's sales, still in the open period, count as the closed ones do:
// the newest, the total, the month's figures and their lines.
TEST_P(ConsumosClienteTest, TheOpenPeriodsSalesCountToo)
{
    // An open sale sits in its own table, with Z 0 and its till in Caja. Being dated on the
    // reference day itself, it also tests the upper end of the month.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Fecha, Hora, Importe, nComensales, Cliente, Tipo, "
                                "Serie, Z, Caja) VALUES ('TA0000000000130', ?, ?, 10, 1, 'C30', 'T', 'A', 0, '1')"),
                 {QDate(2024, 3, 5), QTime(9, 15)});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Descripcion, Operador, "
                                "Numerico, Z, Caja) VALUES ('TA0000000000130', 1, 1, 'Menú', '1', 10, 0, '1')"));
    const ConsumosCliente c = CargaConsumosCliente(t.app(), QStringLiteral("C30"), QDate(2024, 3, 5));
    ASSERT_EQ(c.Ventas.size(), 4);
    EXPECT_EQ(c.Ventas.at(0).Documento, QStringLiteral("TA0000000000130"));
    EXPECT_EQ(c.UltimaVenta, 1000);
    // The open 10.00 joins both sums: 46.00 becomes 56.00 overall and 16.00 becomes 26.00 for the
    // month.
    EXPECT_EQ(c.Total, 5600);
    EXPECT_EQ(c.TotalMes, 2600);
    EXPECT_EQ(c.NumeroVentasMes, 3);
    // The call gives just the document code, so the lines have to be found in the open period's
    // table without being told where the sale is.
    const QList<LineaConsumo> l = LineasConsumo(t.app(), QStringLiteral("TA0000000000130"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).Descripcion, QStringLiteral("Menú"));
    EXPECT_EQ(l.at(0).Importe, 1000);
}

TEST_P(ConsumosClienteTest, TheScreenShowsTheSalesAndTheChosenSalesLines)
{
    // The script receives a plain QDialog; the cast below holds because the expectation names
    // FrmConsumos.
    t.dialogs().expect(QStringLiteral("FrmConsumos"), [](QDialog &d) {
        auto &f = static_cast<FrmConsumos &>(d);
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Luisa Habitual Tlf: 600111222"));
        // The arrows the picture holder draws.
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.cmdArriba, ui::FrmDibujosMesas::ImageList48(24)},
                                                                 {f.cmdAbajo, ui::FrmDibujosMesas::ImageList48(25)}};
        for (const auto &[tecla, dibujo] : dibujos) {
            // Two null pictures would compare equal, so the expected one is checked first.
            ASSERT_FALSE(dibujo.isNull());
            EXPECT_EQ(tecla->picture().toImage(), dibujo.toImage()) << tecla->objectName().toStdString();
        }
        ASSERT_EQ(f.MshTotales->rowCount(), 3);
        EXPECT_EQ(f.MshTotales->item(0, 0)->text(), QStringLiteral("TA123"));
        EXPECT_EQ(f.MshTotales->item(0, 1)->text(), QStringLiteral("20,50"));
        EXPECT_EQ(f.MshTotales->item(0, 2)->text(), QStringLiteral("lun, 04 mar 2024"));
        EXPECT_EQ(f.MshTotales->item(0, 3)->text(), QStringLiteral("13:05"));
        // Row 1 is the sale of -4,50: a negative amount gets a red cell.
        EXPECT_EQ(f.MshTotales->item(1, 1)->background().color(), QColor(255, 0, 0));
        EXPECT_EQ(f.Label16->text(), QStringLiteral("46,00"));
        // Label14 is the month's count, 2, and not the overall 3; Label6 below is the overall
        // mean, 46,00 / 3.
        EXPECT_EQ(f.Label14->text(), QStringLiteral("2"));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("15,33"));
        // The newest sale's lines in line order.
        ASSERT_EQ(f.MshConsumos->rowCount(), 2);
        // No row has been touched yet: the newest sale is already the chosen one when the screen
        // opens.
        EXPECT_EQ(f.MshConsumos->item(0, 1)->text(), QStringLiteral("Ración"));
        EXPECT_EQ(f.MshConsumos->item(0, 2)->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(f.MshConsumos->item(0, 3)->text(), QStringLiteral("18,00"));
        EXPECT_EQ(f.MshConsumos->item(1, 2)->text(), QStringLiteral("ANA"));
        // One step down goes from TA123 to TA100. That sale has no stored lines, so the grid must
        // be emptied of the previous sale's.
        f.cmdAbajo->click();
        EXPECT_EQ(f.Label1->text(), QStringLiteral("TA100"));
        EXPECT_EQ(f.MshConsumos->rowCount(), 0);
        f.CmdSalir->click();
    });
    FrmConsumos f(t.app());
    f.DniTratar = QStringLiteral("C30");
    f.myCLIENTE = QStringLiteral("Luisa Habitual Tlf: 600111222");
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
    // The screen was left through CmdSalir with no sale taken over, hence a false result.
    EXPECT_FALSE(f.Resultado());
}

// Both grids write a sale's and a line's amount as its stored text:
// without thousands on the server database; the figures as money.
TEST_P(ConsumosClienteTest, TheGridsWriteAmountsAsTheirStoredText)
{
    venta(QStringLiteral("TA0000000000200"), QDate(2024, 3, 5), QStringLiteral("10:00:00"), 1234.5, QStringLiteral("C31"));
    db().execute(QStringLiteral("INSERT INTO LineasVentas (Documento, Linea, Cantidad, Descripcion, Operador, Numerico) VALUES "
                                "('TA0000000000200', 1, 1, 'Banquete', '1', 1234.5)"));
    // The expected text depends on the engine; Label16, checked below, keeps its thousands point
    // on both.
    const QString texto = t->state<AjustesConexion>().EsSqlServer ? QStringLiteral("1234,50") : QStringLiteral("1.234,50");
    t.dialogs().expect(QStringLiteral("FrmConsumos"), [&](QDialog &d) {
        auto &f = static_cast<FrmConsumos &>(d);
        ASSERT_EQ(f.MshTotales->rowCount(), 1);
        EXPECT_EQ(f.MshTotales->item(0, 1)->text(), texto);
        ASSERT_EQ(f.MshConsumos->rowCount(), 1);
        EXPECT_EQ(f.MshConsumos->item(0, 3)->text(), texto);
        EXPECT_EQ(f.Label16->text(), QStringLiteral("1.234,50"));
        f.CmdSalir->click();
    });
    FrmConsumos f(t.app());
    f.DniTratar = QStringLiteral("C31");
    f.myCLIENTE = QStringLiteral("Nueva");
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
}

TEST_P(ConsumosClienteTest, ASaleTakenOverChoosesTheCustomerAndACustomerWithoutSalesCancels)
{
    for (const bool conVentas : {true, false}) {
        SCOPED_TRACE(conVentas);
        // Emptied at each pass, so the C30 expected below can come only from the take-over.
        t->state<EstadoVenta>().PonClienteActual({});
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            auto &picker = static_cast<FrmClientes2 &>(d);
            picker.Buscar(conVentas ? QStringLiteral("Luisa") : QStringLiteral("Nueva"));
            // Queued inside the picker's script, because FrmConsumos is opened by the picker's
            // Command3 while the picker is still up.
            t.dialogs().expect(QStringLiteral("FrmConsumos"), [conVentas](QDialog &c) {
                if (conVentas) {
                    static_cast<FrmConsumos &>(c).cmdAbajo->click();
                    static_cast<FrmConsumos &>(c).CmdTranspaso->click();
                } else {
                    // For a customer without sales the script still runs, but it finds the screen
                    // not visible and has nothing to click.
                    EXPECT_FALSE(c.isVisible());
                }
            });
            EXPECT_FALSE(picker.Command3->isEnabled()) << "no row touched yet";
            picker.TocaFila(0);
            picker.Command3->click();
            // A take-over closes the picker as well. Without sales the picker stays open, so the
            // script has to leave it through cmdSalir.
            EXPECT_EQ(picker.isVisible(), !conVentas);
            if (!conVentas)
                picker.cmdSalir->click();
        });
        const ResultadoClientes2 r = FrmClientes2::pide(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(r.Elegido, conVentas);
        if (conVentas) {
            EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("C30"));
            // The sale reached with cmdAbajo is returned under its full code, not under the short
            // one the grid shows.
            EXPECT_EQ(r.DocumentoTraido, QStringLiteral("TA0000000000100"));
        } else {
            EXPECT_TRUE(r.DocumentoTraido.isEmpty());
        }
    }
}

// GoogleTest runs a TEST_P body only for an instantiated suite, so the tests above depend on this
// line.
TPV_ENGINE_TEST_SUITE(ConsumosClienteTest);

} // namespace
} // namespace tpv
