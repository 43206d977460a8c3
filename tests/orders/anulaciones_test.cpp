/*
 * Voids ticket lines through GuardaAnulacion and reads back the rows it leaves in the Anulaciones
 * table. The fixture sets the till and the clock and holds the dialog's values; a test adds
 * description, place, flags, price and family, then compares the stored row. Rows are read sorted
 * by description, so expected values follow that order and not the order of the calls. The last
 * test closes the connection first, to see the failure shown and returned.
 */
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/anulaciones.h"
#include "orders/componentes_menu.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using tpv::DatosLineaAnulada;
using tpv::db::Recordset;

// The till and the clock are pinned, so the Caja, Fecha and Hora stamped on a row can be compared
// exactly.
class GuardaAnulacionTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("3");
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(21, 45, 10)));
    }

    Recordset filas()
    {
        return db().query(QStringLiteral("SELECT * FROM Anulaciones ORDER BY Descripcion"));
    }

    // The quantity is 2 while the menu lines further down carry 1, which shows where a row's
    // Cantidad comes from.
    const DatosLineaAnulada dialogo{QStringLiteral("Ana López"), QStringLiteral("2"),
                                    QStringLiteral("Mesa 12 ventana"), QStringLiteral("Terraza")};
};

TEST_P(GuardaAnulacionTest, RecordsAPlainLineWithItsValuesCut)
{
    // Five characters over the 75 that the row keeps.
    const QString descripcion = QString(80, u'x');
    // The price arrives as typed text with a decimal comma: "3,50" is stored as 3.5.
    ASSERT_TRUE(tpv::GuardaAnulacion(t.app(), dialogo, descripcion, QStringLiteral("COCINA"), true, true,
                                     QStringLiteral("3,50"), QStringLiteral("Bebidas con alcohol y refrescos")));

    Recordset rs = filas();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Camarero")), QStringLiteral("Ana López"));
    EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QString(75, u'x'));
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.value(QStringLiteral("Hora")).toTime(), QTime(21, 45, 10));
    EXPECT_TRUE(rs.yes(QStringLiteral("Impreso")));
    EXPECT_TRUE(rs.yes(QStringLiteral("ImpresoLugar")));
    EXPECT_EQ(rs.text(QStringLiteral("LugarServicio")), QStringLiteral("COCINA"));
    // Table and room are joined with " de " and cut at 20: "Mesa 12 ventana" is 15 characters, so
    // " de T" is what still fits.
    EXPECT_EQ(rs.text(QStringLiteral("nMesa")), QStringLiteral("Mesa 12 ventana de T"));
    EXPECT_EQ(rs.number(QStringLiteral("Pvp")), 3.5);
    EXPECT_EQ(rs.integer(QStringLiteral("Z")), 0);
    // Cut at 20 as well; the last character kept is the space after "alcohol", so the value must
    // not be trimmed.
    EXPECT_EQ(rs.text(QStringLiteral("Familia")), QStringLiteral("Bebidas con alcohol "));
    EXPECT_EQ(rs.text(QStringLiteral("Caja")), QStringLiteral("3"));
}

TEST_P(GuardaAnulacionTest, ALineNeverSentRecordsNoPlace)
{
    // The descriptions "a" and "b" make the sorted rows come back in this same false, true order.
    for (const bool impreso : {false, true})
        tpv::GuardaAnulacion(t.app(), dialogo, impreso ? QStringLiteral("b") : QStringLiteral("a"),
                             QStringLiteral("COCINA"), impreso, false, QStringLiteral("1"), QStringLiteral("F"));
    Recordset rs = filas();
    ASSERT_EQ(rs.recordCount(), 2);
    for (const bool impreso : {false, true}) {
        EXPECT_EQ(rs.yes(QStringLiteral("Impreso")), impreso);
        EXPECT_FALSE(rs.yes(QStringLiteral("ImpresoLugar")));
        EXPECT_EQ(rs.text(QStringLiteral("LugarServicio")), QStringLiteral("NO"));
        rs.moveNext();
    }
}

TEST_P(GuardaAnulacionTest, TheComponentsOfASetMenuCarryTheMenuQuantityAndNoPrice)
{
    auto &venta = t->state<tpv::EstadoVenta>();
    // A reference to the live ticket, so its size grows with each line added below.
    const auto &lineas = venta.LineasTicket;
    for (const char *d : {"Menú del día", "Ensalada", "Merluza"}) {
        tpv::LineaTicket l;
        l.Nlinea = QString::number(lineas.size());
        l.Descripcion = QString::fromUtf8(d);
        l.TipoArticulo = lineas.size() == 1 ? QStringLiteral("M") : QStringLiteral("P");
        l.Grupo = QString::number(lineas.size() - 1);
        l.Cantidad = 1;  // per menu: the record takes the edited line's quantity
        venta.AnadeAlFinal(l);
    }
    tpv::PreparaComponentesMenu(t.app(), 1, tpv::LanzamientoEditor::PulsacionGrid);

    // What the deletion of the menu records: the menu line, then each component.
    tpv::GuardaAnulacion(t.app(), dialogo, lineas[1].Descripcion, QStringLiteral("0"), false, false,
                         QStringLiteral("24"), QStringLiteral("MENU"));
    const auto &componentes = t->state<tpv::ComponentesMenu>().PlatosMenuLinea;
    for (int curso = 1; curso <= 2; ++curso) {
        const tpv::LineaTicket c = componentes.entrada(curso, 1);
        // An empty Nlinea would mean that the course has no dish in its first place.
        ASSERT_FALSE(c.Nlinea.isEmpty());
        tpv::GuardaAnulacion(t.app(), dialogo, c.Descripcion, dialogo.AuxLugarServicio, false, false,
                             QStringLiteral("0"), QStringLiteral("MENU"));
    }

    Recordset rs = filas();
    ASSERT_EQ(rs.recordCount(), 3);
    const struct {
        const char *descripcion;
        double pvp;
    } esperadas[] = {{"Ensalada", 0}, {"Menú del día", 24}, {"Merluza", 0}};
    for (const auto &e : esperadas) {
        EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QString::fromUtf8(e.descripcion));
        EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 2);
        EXPECT_EQ(rs.number(QStringLiteral("Pvp")), e.pvp);
        EXPECT_EQ(rs.text(QStringLiteral("Familia")), QStringLiteral("MENU"));
        rs.moveNext();
    }
}

TEST_P(GuardaAnulacionTest, ARefusedRowIsShownAndReportedToTheCaller)
{
    // With the connection closed the insert cannot succeed.
    t->state<tpv::DataEnvironment>().Connection1().close();
    QString mostrado;
    // The text is copied while the dialog is open, and accepting it lets the call return.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        mostrado = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    EXPECT_FALSE(tpv::GuardaAnulacion(t.app(), dialogo, QStringLiteral("Caña"), QStringLiteral("BARRA"), false,
                                      true, QStringLiteral("1,20"), QStringLiteral("Bebidas")));
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("Fallo al guardar Anulaciones\r"))) << mostrado.toStdString();
}

TPV_ENGINE_TEST_SUITE(GuardaAnulacionTest);

} // namespace
