// The preparation listing: equal lines folded into one per product, and the
// orders of the open period listed for the print preview, on both engines.
#include "printing/listado_preparacion.h"
#include "backoffice/presupuestos.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "support/till_test.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Precio is the amount of the whole line, cantidad times punitario: 2 at 1.5 gives 3. Codigo and
// Operador are the same for each line built here, so whether two lines fold depends on the
// arguments that differ.
LineaTicket linea(const char *nlinea, const char *descripcion, double cantidad, const char *tipo = "",
                  const char *grupo = "", short calificador = 0, bool cocina = false, double punitario = 1)
{
    LineaTicket l;
    l.Nlinea = QString::fromLatin1(nlinea);
    l.Descripcion = QString::fromLatin1(descripcion);
    l.Codigo = QStringLiteral("0101");
    l.Cantidad = cantidad;
    l.Precio = cantidad * punitario;
    l.Punitario = punitario;
    l.TipoArticulo = QString::fromLatin1(tipo);
    l.Grupo = QString::fromLatin1(grupo);
    l.Calificador1 = calificador;
    l.Cocina = cocina;
    l.Operador = QStringLiteral("1");
    return l;
}

TEST(AgrupaLineasPreparacion, EqualLinesFoldIntoTheFirstAndTheRestStayApart)
{
    const QList<LineaTicket> entrada{LineaTicket{},
                                     linea("1", "CAFE", 1, "", "1"),
                                     linea("2", "TE", 1),
                                     linea("3", "CAFE", 2, "", "1", 0, false, 1.5),
                                     linea("4", "CAFE", 1, "", "1"),
                                     linea("5", "cafe", 1, "", "1"),          // another description
                                     linea("6", "CAFE", 1, "", "1", 7),       // with a qualifier
                                     linea("7", "CAFE", 1, "", "1", 0, true), // already in the kitchen
                                     linea("8", "JAMON", 0.5, "W"),
                                     linea("9", "JAMON", 0.5, "W"),
                                     linea("10", "PAN", 1),
                                     linea("11", "PAN", 2)};
    const QList<LineaTicket> r = AgrupaLineasPreparacion(entrada);
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[1].Descripcion, QStringLiteral("CAFE"));
    EXPECT_DOUBLE_EQ(r[1].Cantidad, 4);
    EXPECT_DOUBLE_EQ(r[1].Precio, 5);       // 1 + 3 + 1
    EXPECT_EQ(r[1].Nlinea, QStringLiteral("1#3#4"));
    EXPECT_DOUBLE_EQ(r[1].Punitario, 1);    // the last line that joined
    EXPECT_TRUE(r[1].Operador.isEmpty());   // only the fields that take part
    EXPECT_EQ(r[2].Descripcion, QStringLiteral("TE"));
    EXPECT_EQ(r[2].Grupo, QStringLiteral("0"));  // a lone line without course
    EXPECT_EQ(r[3].Descripcion, QStringLiteral("cafe"));
    EXPECT_EQ(r[4].Calificador1, 7);
    EXPECT_TRUE(r[5].Cocina);
    // Type W lines stay apart even when equal in all but their number, so the two halves of JAMON
    // keep one Nlinea each.
    EXPECT_EQ(r[6].Nlinea, QStringLiteral("8"));
    EXPECT_EQ(r[7].Nlinea, QStringLiteral("9"));
    // Folded lines without course keep it empty: only a lone line gets "0".
    EXPECT_EQ(r[8].Nlinea, QStringLiteral("10#11"));
    EXPECT_TRUE(r[8].Grupo.isEmpty());
    EXPECT_EQ(AgrupaLineasPreparacion({LineaTicket{}}).size(), 1);
}

class ListadoPreparacionTest : public test::TillTest
{
protected:
    // Stores one document: the header first, then its lines, numbered from 1 and tied to it by
    // Documento, which is "TA" and the number filled with zeros to 13 places, so "1" gives
    // TA0000000000001. The way of payment decides what it counts as: PED is an order, CON a sale.
    void pedido(const QString &numero, const QString &forma, const QList<std::pair<const char *, double>> &lineas)
    {
        CabeceraVenta c;
        c.Documento = QStringLiteral("TA") + numero.rightJustified(13, u'0');
        c.Numero = numero;
        c.Serie = QStringLiteral("A");
        c.Tipo = QStringLiteral("T");
        c.Fecha = QDate(2024, 2, 1);  // orders of any day count
        c.Caja = QStringLiteral("1");
        c.FormaPago = forma;
        GrabaCabeceraVentaSinZeta(t.app(), c);
        int n = 0;
        for (const auto &[descripcion, cantidad] : lineas) {
            LineaVenta l;
            l.Documento = c.Documento;
            l.Linea = ++n;
            l.Cantidad = cantidad;
            l.CodigoArticulo = QStringLiteral("0101");
            l.Descripcion = QString::fromUtf8(descripcion);
            l.Caja = QStringLiteral("1");
            GrabaLineaVentaSinZeta(t.app(), l);
        }
    }
};

TEST_P(ListadoPreparacionTest, TheOrdersOfTheOpenPeriodOneLinePerProduct)
{
    pedido(QStringLiteral("1"), QStringLiteral("PED"), {{"CAFE", 2}, {"TOSTADA", 1}});
    pedido(QStringLiteral("2"), QStringLiteral("PED"), {{"CAFE", 1.5}});
    pedido(QStringLiteral("3"), QStringLiteral("CON"), {{"CAFE", 9}});  // a sale, not an order
    const QDateTime ahora(QDate(2024, 3, 5), QTime(10, 0));
    const QStringList l = ListadoPreparacion(t.app(), QDate(2024, 3, 5), QDate(2024, 3, 5), ahora);
    // Two products give 29 lines: ten of heading, one for each product and 17 blank ones at the
    // end. Each further product adds five lines, so the length checks how many were listed.
    ASSERT_EQ(l.size(), 5 * 2 + 19);
    // CAFE adds 2 and 1.5 from the two orders to 3,5, without the 9 of the sale. Both quantities
    // end at the ninth character, so the names line up.
    EXPECT_EQ(l.mid(0, 12), (QStringList{QString(), QString(), QStringLiteral("    P R E P A R A C I O N "),
                                        QStringLiteral("--------------------------"),
                                        QStringLiteral("    05/03/2024 10:00:00"), QString(),
                                        QStringLiteral("--------------------------"),
                                        QStringLiteral("    Para el dia 05/03/2024"),
                                        QStringLiteral("--------------------------"), QString(),
                                        QStringLiteral("      3,5 CAFE"), QStringLiteral("        1 TOSTADA")}));
    EXPECT_TRUE(l.mid(12).join(QString()).isEmpty());
    // Row 7 is the period's line: two different days name both ends, while one day taken as both
    // gives the "Para el dia" form above.
    EXPECT_EQ(ListadoPreparacion(t.app(), QDate(2024, 3, 5), QDate(2024, 3, 7), ahora)[7],
              QStringLiteral("    Entre fechas 05/03/2024 07/03/2024"));
    // At midnight the moment is the date alone.
    EXPECT_EQ(ListadoPreparacion(t.app(), QDate(2024, 3, 5), QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0)))[4],
              QStringLiteral("    05/03/2024"));
}

// With the budgets of the day: their open lines (a remark in brackets makes
// a product of its own) fold with the orders' equal products; a closed
// budget and one of another day stay out; set-menu dishes take no other line.
TEST_P(ListadoPreparacionTest, TheDaysOpenBudgetsFoldWithTheOrders)
{
    pedido(QStringLiteral("1"), QStringLiteral("PED"), {{"CAFE", 1.5}});
    struct Linea {
        const char *producto;
        double cantidad;
        const char *observacion;
        const char *tipo;
    };
    // Stores a budget for the day with its lines numbered from 1. ASSERT_EQ leaves the function it
    // stands in, so the lambda returns nothing, and a budget that is not stored ends the call with
    // a failure.
    const auto presupuesto = [&](const QDate &dia, bool cerrado, const QList<Linea> &lineas) {
        Presupuesto p;
        p.NombreCliente = QStringLiteral("Eva");
        p.Fecha = dia;
        p.Cerrado = cerrado;
        for (const Linea &l : lineas) {
            LineaPresupuesto b;
            b.linea = int(p.lineas.size()) + 1;
            b.Codigo = QStringLiteral("0101");
            b.Producto = QString::fromUtf8(l.producto);
            b.cantidad = l.cantidad;
            b.Observacion = QString::fromUtf8(l.observacion);
            b.TipoArticulo = QString::fromLatin1(l.tipo);
            p.lineas << b;
        }
        ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
    };
    // A remark of "-" counts as none, so this CAFE folds with the order's: 2 + 1.5 = 3,5. The two
    // equal dishes of type P must stay two rows.
    presupuesto(QDate(2024, 3, 5), false,
                {{"CAFE", 2, "-", "N"}, {"CAFE", 1, "sin azúcar", "N"}, {"MENU Sopa", 1, "-", "P"}, {"MENU Sopa", 1, "-", "P"}});
    presupuesto(QDate(2024, 3, 5), true, {{"CAFE", 10, "-", "N"}});
    presupuesto(QDate(2024, 3, 6), false, {{"CAFE", 20, "-", "N"}});
    const QDateTime ahora(QDate(2024, 3, 5), QTime(10, 0));
    const QStringList l = ListadoPreparacion(t.app(), QDate(2024, 3, 5), QDate(2024, 3, 5), ahora, true);
    ASSERT_EQ(l.size(), 5 * 4 + 19);
    EXPECT_EQ(l.mid(10, 5), (QStringList{QStringLiteral("      3,5 CAFE"), QStringLiteral("        1 CAFE [sin azúcar]"),
                                        QStringLiteral("        1 MENU Sopa"), QStringLiteral("        1 MENU Sopa"),
                                        QString()}));
}

// TEST_P cases run once for each value their suite is instantiated with; without this line neither
// of the two would run. The AgrupaLineasPreparacion test is a plain TEST and needs no engine.
TPV_ENGINE_TEST_SUITE(ListadoPreparacionTest);

} // namespace
} // namespace tpv
