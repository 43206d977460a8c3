// The prepaid invoice picker, on both engines: the invoices of both periods
// with what the delivery notes charged to them consumed, and the invoice
// ticked handed back.
#include "customers/frm_muestra_prepago.h"
#include "customers/prepagos_factura.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"
#include "support/comma_locale.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QPixmap>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Checks which prepaid invoices are loaded, and how the picker shows them and hands one back,
// against a small fixed set of documents. SetUp writes customers, invoices, delivery notes and the
// links between them. A test that needs the dialog builds its own picker, whose table is already
// filled once it is constructed, so label texts, the engine flag or a renamed table have to be in
// place before that. Messages are scripted before the action that raises them, because they are
// answered while that action is still running.
class PrepagosFacturaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C40', 'Colegio Sur')"));
        // A closed-period invoice of 500 and an open-period one of 200 for a
        // customer since deleted, and one of no customer.
        documento(true, QStringLiteral("FA0000000000010"), QDate(2024, 2, 1), 500, QStringLiteral("C40"), QStringLiteral("0099"));
        // C77 has no row in Clientes, which is what makes this invoice show "Cliente Borrado"; the
        // code "0" on the next one gives "Cliente Varios" instead.
        documento(false, QStringLiteral("FA0000000000020"), QDate(2024, 3, 1), 200, QStringLiteral("C77"), QStringLiteral("0099"));
        documento(false, QStringLiteral("FA0000000000021"), QDate(2024, 2, 20), 50, QStringLiteral("0"), QStringLiteral("0099"));
        // Belongs to a known customer but differs from the three invoices in both its first letter
        // and its article, so it must stay out of the list.
        documento(false, QStringLiteral("TA0000000000030"), QDate(2024, 3, 2), 9, QStringLiteral("C40"), QStringLiteral("0201"));
        // Delivery notes charged to the first: one closed, one open, one not stored yet.
        documento(true, QStringLiteral("AA0000000000001"), QDate(2024, 2, 10), 120.5, QStringLiteral("C40"), QStringLiteral("0201"));
        documento(false, QStringLiteral("AA0000000000002"), QDate(2024, 3, 3), 30, QStringLiteral("C40"), QStringLiteral("0201"));
        // The third link names a note that is in neither period's table, so it adds nothing: 120.5
        // + 30 gives the 150.50 expected as consumed.
        db().execute(QStringLiteral("INSERT INTO LineasPagosAnticipados (Albaran, Factura, Nif) VALUES "
                                    "('AA0000000000001', 'FA0000000000010', 'C40'), ('AA0000000000002', 'FA0000000000010', 'C40'), "
                                    "('AA0000000000003', 'FA0000000000010', 'C40')"));
    }

    // Stores a header and a single line carrying the same amount, in the closed or the open pair
    // of tables. Tipo is the first letter of the code, so the code's prefix decides the kind of
    // document. The table name is spliced in with arg() because a bound parameter cannot stand for
    // a table.
    void documento(bool cerrado, const QString &codigo, const QDate &fecha, double importe, const QString &cliente,
                   const QString &articulo)
    {
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Fecha, Importe, Cliente, Tipo, Serie) VALUES (?, ?, ?, ?, ?, 'A')")
                         .arg(cerrado ? QStringLiteral("Ventas") : QStringLiteral("VentasSinZeta")),
                     {codigo, fecha, importe, cliente, codigo.left(1)});
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, CodigoArticulo, Numerico) VALUES (?, 1, ?, ?)")
                         .arg(cerrado ? QStringLiteral("LineasVentas") : QStringLiteral("LineasVentasSinZeta")),
                     {codigo, articulo, importe});
    }
};

TEST_P(PrepagosFacturaTest, TheInvoicesOfBothPeriodsShowWhatTheirStoredDeliveryNotesConsumed)
{
    const QList<FacturaPrepago> f = CargaFacturasPrepago(t.app());
    // An assertion rather than an expectation, since the at() calls below need all three entries
    // to exist.
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f.at(0).Documento, QStringLiteral("FA0000000000010"));
    EXPECT_EQ(f.at(0).Nombre, QStringLiteral("Colegio Sur"));
    // Amounts are held in whole cents: the 500 stored becomes 50000, and 150.50 becomes 15050.
    EXPECT_EQ(f.at(0).Limite, 50000);
    EXPECT_EQ(f.at(0).Consumido, 15050);
    // The open period follows, by date.
    EXPECT_EQ(f.at(1).Documento, QStringLiteral("FA0000000000021"));
    // Invoice 021 was inserted after 020 but is dated 20 February against 1 March, so finding it
    // here shows the order comes from the date.
    EXPECT_EQ(f.at(1).Nombre, QStringLiteral("Cliente Varios"));
    EXPECT_EQ(f.at(2).Nombre, QStringLiteral("Cliente Borrado"));
    EXPECT_EQ(f.at(2).Consumido, 0);
}

TEST_P(PrepagosFacturaTest, TheTickedInvoiceIsHandedBackAndNoneTickedCancels)
{
    {
        // The two labels get different texts so that the header check below can tell which of them
        // was used.
        t.app().state<ParametrosMoneda>().TextoNif = QStringLiteral("NIF");
        t.app().state<ParametrosMoneda>().TextoCif = QStringLiteral("CIF");
        FrmMuestraPrepago picker(t.app());
        ASSERT_EQ(picker.MSHfacturas->rowCount(), 3);
        // The hidden customer-code column is headed by the company tax-id label.
        EXPECT_EQ(picker.MSHfacturas->horizontalHeaderItem(1)->text(), QStringLiteral("CIF"));
        EXPECT_EQ(picker.MSHfacturas->item(0, 6)->text(), QStringLiteral("150,50"));
        EXPECT_EQ(picker.MSHfacturas->item(2, 6)->text(), QStringLiteral("0,00"));
        // Row 2 is ticked first so that ticking row 0 has an earlier mark to remove; a picker that
        // kept both would fail the checks on row 2.
        picker.MarcaFila(2);
        picker.MarcaFila(0);
        // The tick is the picture store's mark of a chosen row, on one row only.
        const auto tick = [&](int fila) {
            // Compared as images because QPixmap has no equality operator; a cell without a
            // picture yields a null image.
            return picker.MSHfacturas->item(fila, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage();
        };
        EXPECT_EQ(tick(0), ui::FrmDibujosMesas::ImageList48(29).toImage());
        EXPECT_TRUE(tick(2).isNull());
        EXPECT_TRUE(picker.MSHfacturas->item(2, 0)->text().isEmpty());
        // The keys' pictures: up, down, accept, cancel.
        const struct {
            ui::TouchButton *tecla;
            int dibujo;
        } teclas[] = {{picker.cmdArriba, 24}, {picker.cmdAbajo, 25}, {picker.Command1, 45}, {picker.Command3, 46}};
        for (const auto &c : teclas)
            EXPECT_EQ(c.tecla->picture().toImage(), ui::FrmDibujosMesas::ImageList48(c.dibujo).toImage())
                << c.tecla->objectName().toStdString();
        // Two null images compare equal, so the loop above would also pass if no picture were
        // loaded at all. This check rules that out for the accept key.
        EXPECT_FALSE(picker.Command1->picture().isNull());
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Asignación realizada correctamente."));
            d.accept();
        });
        picker.Command1->click();
        t.dialogs().verifyAllShown();
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(picker.Resultado());
        EXPECT_EQ(picker.Resultado()->Cliente, QStringLiteral("C40"));
        EXPECT_EQ(picker.Resultado()->Documento, QStringLiteral("FA0000000000010"));
    }
    FrmMuestraPrepago picker(t.app());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se ha señalado ninguna Factura\rse cancela la operación"));
        d.accept();
    });
    picker.Command1->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(picker.Resultado());

    // "Cancelar" answers nothing.
    FrmMuestraPrepago otro(t.app());
    // A row is ticked here so that the empty result can come only from cancelling, not from having
    // nothing chosen.
    otro.MarcaFila(0);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    otro.Command3->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(otro.Resultado());
}

// The limit and the consumed amount in the two-decimal form of the
// installation: thousands marked on a desktop file, not on a server.
TEST_P(PrepagosFacturaTest, AmountsTakeTheInstallationsTwoDecimalForm)
{
    test::CommaDecimalLocale coma;
    TPV_REQUIRE_COMMA_LOCALE(coma);
    // Changes the header amount and leaves the line's Numerico at 500, so the limit shown has to
    // come from the header.
    db().execute(QStringLiteral("UPDATE Ventas SET Importe = 1234.5 WHERE Documento = 'FA0000000000010'"));
    const struct {
        bool servidor;
        const char *limite;
    } casos[] = {{false, "1.234,50"}, {true, "1234,50"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.servidor);
        // The flag is set by hand, whichever engine the test runs on, so both forms are checked on
        // each. The picker is built anew for each case to format its cells under the new value.
        t->state<AjustesConexion>().EsSqlServer = c.servidor;
        FrmMuestraPrepago picker(t.app());
        ASSERT_EQ(picker.MSHfacturas->rowCount(), 3);
        EXPECT_EQ(picker.MSHfacturas->item(0, 5)->text(), QString::fromUtf8(c.limite));
        EXPECT_EQ(picker.MSHfacturas->item(0, 6)->text(), QStringLiteral("150,50"));
    }
}

// The open period cannot be read: the failure is told and the closed
// period's invoice, already listed, can still be chosen.
TEST_P(PrepagosFacturaTest, AFailureKeepsTheInvoicesListedBeforeIt)
{
    // Only the open period's lines table goes missing, so the closed period can still be read
    // before the failure.
    db().execute(QStringLiteral("ALTER TABLE LineasVentasSinZeta RENAME TO LineasVentasSinZetaFuera"));
    QString aviso;
    // Registered before the picker exists, because the message comes up during its construction.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    FrmMuestraPrepago picker(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(aviso.isEmpty());
    ASSERT_EQ(picker.MSHfacturas->rowCount(), 1);
    // Column 4 holds the document code.
    EXPECT_EQ(picker.MSHfacturas->item(0, 4)->text(), QStringLiteral("FA0000000000010"));
    picker.MarcaFila(0);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    picker.Command1->click();
    ASSERT_TRUE(picker.Resultado());
    EXPECT_EQ(picker.Resultado()->Documento, QStringLiteral("FA0000000000010"));
    db().execute(QStringLiteral("ALTER TABLE LineasVentasSinZetaFuera RENAME TO LineasVentasSinZeta"));
}

TPV_ENGINE_TEST_SUITE(PrepagosFacturaTest);

} // namespace
} // namespace tpv
