// Event rows of the audit trail: their fixed values and texts, kept out of
// the closings' cancellation totals.
#include "core/eventos_anulaciones.h"

#include "core/apertura_cajon.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class EventosAnulacionesTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The writers take the operator and mostly the till from the app's state, not from
        // arguments. ANA and 2 are therefore expected in Camarero and Caja of every row.
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    }
};

TEST_P(EventosAnulacionesTest, EachWriterStoresItsTextAndTheCommonValues)
{
    // Longer than a line cancellation keeps: that writer cuts the text to 75 characters, while the
    // attempt below must store its prefix and all 100.
    const QString largo = QString(100, u'x');
    // Amounts go in as whole cents and are stored in units: 1250 becomes 12.5 and 800 becomes 8.
    GrabaAnulacionLinea(t.app(), largo, 1250);
    GrabaAnulacionDocumento(t.app(), QStringLiteral("Abono parcial del TA0000000000007"), 800);
    GrabaIntentoAnulacion(t.app(), largo);
    // The text goes before the document number, and its final space is what separates the two.
    GrabaRegistroAnulaciones(t.app(), QStringLiteral("TA0000000000007"), QStringLiteral("Repite doc "));
    GrabaCierreCajon(t.app());
    // The writers that run inside their caller's transaction write the same
    // row through the same insert.
    ASSERT_TRUE(GrabaAperturaCajon(t.app()));
    // The flag chooses the mark stored in nMesa: true gives *** ANULA DOC and false gives ***
    // ANULA LINEA DOC. The amounts are cents here as well, 123456 for 1234.56 and 5 for 0.05.
    GrabaAnulacionEnTransaccion(t.app(), SesionPrincipal(t.app()), QStringLiteral("Anula doc TA0000000000009"), 123456,
                                true, QStringLiteral("2"), t.app().clock().now());
    GrabaAnulacionEnTransaccion(t.app(), SesionPrincipal(t.app()), QStringLiteral("Abono parcial del TA0000000000009"), 5,
                                false, QStringLiteral("2"), t.app().clock().now());

    const struct {
        QString descripcion;
        const char *mesa;
        double pvp;
    } esperadas[] = {
        {QStringLiteral("Anula doc TA0000000000009"), "*** ANULA DOC", 1234.56},
        {QStringLiteral("Abono parcial del TA0000000000009"), "*** ANULA LINEA DOC", 0.05},
        {QString(75, u'x'), "*** ANULA LINEA DOC", 12.5},
        {QStringLiteral("Abono parcial del TA0000000000007"), "*** ANULA DOC", 8},
        {QStringLiteral("*** Intento anulacion sin validar cajon ") + largo, " ", 0},
        {QStringLiteral("Repite doc TA0000000000007"), " ", 0},
        {QStringLiteral("*** Cerrado cajon"), " ", 0},
        {QStringLiteral("*** Apertura cajon"), " ", 0},
    };
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Anulaciones ORDER BY Pvp DESC, Descripcion"));
    // With exactly eight rows, and eight different descriptions each found below, no writer can
    // have stored a row twice or left one out.
    ASSERT_EQ(rs.recordCount(), 8);
    QHash<QString, int> vistas;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("Camarero")), QStringLiteral("ANA"));
        EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 1);
        EXPECT_TRUE(rs.yes(QStringLiteral("Impreso")));
        EXPECT_TRUE(rs.yes(QStringLiteral("ImpresoLugar")));
        EXPECT_EQ(rs.text(QStringLiteral("LugarServicio")), QStringLiteral("000"));
        EXPECT_EQ(rs.integer(QStringLiteral("Z")), 0);
        EXPECT_EQ(rs.text(QStringLiteral("Familia")), QStringLiteral("00"));
        EXPECT_EQ(rs.text(QStringLiteral("Caja")), QStringLiteral("2"));
        vistas[rs.text(QStringLiteral("Descripcion"))] = 1;
        // Rows are matched by description, so their order does not matter, although several share
        // a price of 0. A row with an unexpected text matches nothing here and shows up as a
        // missing description afterwards.
        for (const auto &e : esperadas)
            if (e.descripcion == rs.text(QStringLiteral("Descripcion"))) {
                EXPECT_EQ(rs.text(QStringLiteral("nMesa")), QString::fromLatin1(e.mesa));
                EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Pvp")), e.pvp);
            }
    }
    for (const auto &e : esperadas)
        EXPECT_TRUE(vistas.contains(e.descripcion)) << e.descripcion.toStdString();
    // Family 00 is what keeps these rows apart: a total over the other families of the open period
    // must find none of them.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE familia <> '00' AND Z = 0 AND caja = '2'"))
                  .integer(QStringLiteral("n")),
              0);
}

TEST_P(EventosAnulacionesTest, AFailedRowIsToldAndTheCallerGoesOn)
{
    // With the connection closed the insert is bound to fail.
    t->state<DataEnvironment>().Connection1().close();
    QString texto;
    // Has to be set up before the call, which shows the dialog and waits for it. The handler
    // copies the message while the dialog is open and then accepts it, so that the writer can
    // return.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        texto = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    GrabaCierreCajon(t.app());
    // Only the start is compared, because what follows the carriage return is not fixed by this
    // test.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al guardar cerrar cajon\r"))) << texto.toStdString();
}

TPV_ENGINE_TEST_SUITE(EventosAnulacionesTest);

} // namespace
} // namespace tpv
