// The open sale keeps its own rules: its fields are read-only from outside,
// each operation keeps index 0 of the lines a placeholder and the next line
// where the sale expects it, and says which part of the sale it changed.
#include "core/venta_abierta.h"
#include "support/test_app.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

namespace {

using tpv::LineaTicket;
using tpv::VentaAbierta;
using Parte = VentaAbierta::Parte;

// Nothing outside the open sale writes its fields, and no one copies it.
static_assert(!std::is_assignable_v<decltype((std::declval<VentaAbierta &>().MesaActual)), QString>);
// The doubled parentheses make decltype treat the member access as an expression, so the check
// sees the type an outside caller would assign to. With single parentheses it would see the
// declared type of the member instead.
static_assert(!std::is_assignable_v<decltype((std::declval<VentaAbierta &>().DescuentoActual)), double>);
static_assert(!std::is_assignable_v<decltype((std::declval<VentaAbierta &>().LineasTicket)), QList<LineaTicket>>);
static_assert(!std::is_copy_constructible_v<VentaAbierta> && !std::is_copy_assignable_v<VentaAbierta>);

// Only the code is filled in and everything else keeps its default, so in these tests a line is
// recognised by its code alone.
LineaTicket lineaVentaAbierta(const char *codigo)
{
    LineaTicket l;
    l.Codigo = QString::fromLatin1(codigo);
    return l;
}

// Index 0 is included on purpose: comparing the whole list also proves that the placeholder is
// still there and that nothing has moved into its place.
QStringList codigosVentaAbierta(const VentaAbierta &v)
{
    QStringList out;
    for (const LineaTicket &l : v.LineasTicket)
        out << l.Codigo;
    return out;
}

// One row of the table: the operation runs once on the freshly loaded sale, and the other fields
// are what must hold afterwards.
struct CasoVentaAbierta {
    const char *nombre;
    std::function<void(VentaAbierta &)> operacion;
    QStringList lineas;  // the codes of every line, index 0 first
    qint32 siguiente;
    std::optional<Parte> parte;  // none: nothing is told
};

// Each case starts from a sale with two lines, the next line the third.
class VentaAbiertaCasos : public ::testing::TestWithParam<CasoVentaAbierta>
{
};

TEST_P(VentaAbiertaCasos, KeepsTheLinesRulesAndTellsThePartChanged)
{
    const CasoVentaAbierta &c = GetParam();
    tpv::test::TestApp t;
    auto &venta = t->state<tpv::EstadoVenta>();
    venta.CargaLineas({LineaTicket{}, lineaVentaAbierta("A"), lineaVentaAbierta("B")});
    // Three entries, placeholder included, put the next line at 3. The expected numbers in the
    // cases count from here, so a wrong start ends the test.
    ASSERT_EQ(venta.SiguienteLinea, 3);
    // The spy is attached after the load, so the signals of the load itself are not counted as
    // coming from the operation.
    QSignalSpy avisos(&venta, &VentaAbierta::cambiada);
    c.operacion(venta);
    EXPECT_EQ(codigosVentaAbierta(venta), c.lineas) << c.nombre;
    EXPECT_EQ(venta.SiguienteLinea, c.siguiente) << c.nombre;
    // A case without a part demands complete silence, and returns here because there is no signal
    // to read below.
    if (!c.parte) {
        EXPECT_TRUE(avisos.isEmpty()) << c.nombre;
        return;
    }
    // This has to be an ASSERT: last() on an empty list is not allowed.
    ASSERT_FALSE(avisos.isEmpty()) << c.nombre;
    // Only the last signal is compared, since an operation may make several calls, as the one that
    // removes lines four times does.
    EXPECT_EQ(avisos.last().at(0).value<Parte>(), *c.parte) << c.nombre;
}

// Tests are named by index because the descriptions contain spaces, which gtest does not accept in
// test names; the description is printed on failure instead. Note the two empty lists: CargaLineas
// brings the next line back to 1, while SustituyeLineas leaves it at 3.
INSTANTIATE_TEST_SUITE_P(
    Operaciones, VentaAbiertaCasos,
    ::testing::Values(
        CasoVentaAbierta{"a table loaded with no lines keeps the placeholder", [](VentaAbierta &v) { v.CargaLineas({}); }, {""}, 1,
             Parte::Lineas},
        CasoVentaAbierta{"lines emptied", [](VentaAbierta &v) { v.VaciaLineas(); }, {""}, 1, Parte::Lineas},
        CasoVentaAbierta{"lines changed as a whole keep the next line",
             [](VentaAbierta &v) { v.SustituyeLineas({LineaTicket{}, lineaVentaAbierta("C"), lineaVentaAbierta("D")}); }, {"", "C", "D"}, 3,
             Parte::Lineas},
        CasoVentaAbierta{"an empty list put in keeps the placeholder", [](VentaAbierta &v) { v.SustituyeLineas({}); }, {""}, 3,
             Parte::Lineas},
        CasoVentaAbierta{"a new line goes at the next line and the next moves past it",
             [](VentaAbierta &v) { v.ConfirmaLineaNueva(v.ColocaLineaNueva(lineaVentaAbierta("C"))); }, {"", "A", "B", "C"}, 4,
             Parte::Lineas},
        CasoVentaAbierta{"a new line never goes at index 0",
             [](VentaAbierta &v) {
                 // With the next line forced to 0, the new line lands at index 1 and replaces A,
                 // giving C, B after the placeholder. ConfirmaLineaNueva is not called here, so
                 // the next line ends at 1 and not at 2.
                 v.PonSiguienteLinea(0);
                 v.ColocaLineaNueva(lineaVentaAbierta("C"));
             },
             {"", "C", "B"}, 1, Parte::Lineas},
        CasoVentaAbierta{"a line changed in place",
             [](VentaAbierta &v) { v.CambiaLinea(2, [](LineaTicket &l) { l.Codigo = QStringLiteral("Z"); }); },
             {"", "A", "Z"}, 3, Parte::Lineas},
        CasoVentaAbierta{"a line number outside the lines changes nothing",
             [](VentaAbierta &v) { v.CambiaLinea(7, [](LineaTicket &l) { l.Codigo = QStringLiteral("Z"); }); },
             {"", "A", "B"}, 3, std::nullopt},
        CasoVentaAbierta{"the placeholder is never taken off",
             [](VentaAbierta &v) {
                 // Four removals on two real lines: the first two take B and A, the other two find
                 // just the placeholder and leave it. The next line stays at 3 throughout.
                 for (int i = 0; i < 4; ++i)
                     v.QuitaUltimaLinea();
             },
             {""}, 3, Parte::Lineas},
        CasoVentaAbierta{"the document stored leaves no line", [](VentaAbierta &v) { v.TrasGuardarDocumento(QStringLiteral("5")); },
             {""}, 1, Parte::Todo},
        CasoVentaAbierta{"a reset sale is a sale not begun", [](VentaAbierta &v) { v.Reinicia(); }, {""}, 1, Parte::Todo},
        CasoVentaAbierta{"the customer set", [](VentaAbierta &v) { v.PonCliente(QStringLiteral("C1"), QStringLiteral("T1"), 5); },
             {"", "A", "B"}, 3, Parte::Cliente},
        CasoVentaAbierta{"the operator set", [](VentaAbierta &v) { v.PonCodigoOperadorActual(QStringLiteral("4")); },
             {"", "A", "B"}, 3, Parte::Operador},
        CasoVentaAbierta{"the table set", [](VentaAbierta &v) { v.PonMesaActual(QStringLiteral("9")); }, {"", "A", "B"}, 3,
             Parte::Mesa}),
    [](const ::testing::TestParamInfo<CasoVentaAbierta> &i) { return "caso" + std::to_string(i.index); });

TEST(VentaAbierta, TheStoredDocumentTakesTheCustomerAndOnlyThatTablesVatInversion)
{
    tpv::test::TestApp t;
    auto &venta = t->state<tpv::EstadoVenta>();
    // Both passes set the inversion for table 5. Storing the document of table 5 clears it;
    // storing that of table 6 leaves it on, while the customer, discount, printed mark and ticket
    // number are cleared in both.
    for (const auto &[mesa, desactivada] : {std::pair{"5", false}, std::pair{"6", true}}) {
        // Everything is set again on each pass, because the previous pass has already cleared it.
        venta.PonIvaMesa(QStringLiteral("5"), venta.IvaIncluidoLugarMesa, true);
        venta.PonCliente(QStringLiteral("C1"), QStringLiteral("T1"), 10);
        venta.PonMesaImpresa(true);
        venta.PonNumeroTicketMesa(QStringLiteral("12"));
        venta.TrasGuardarDocumento(QString::fromLatin1(mesa));
        EXPECT_EQ(venta.DesactivaIvaMesa, desactivada) << mesa;
        EXPECT_EQ(venta.ClienteActual, QStringLiteral("0"));
        EXPECT_EQ(venta.DescuentoActual, 0);
        EXPECT_FALSE(venta.MesaImpresa);
        EXPECT_EQ(venta.NumeroTicketMesa, QString());
    }
}

TEST(VentaAbierta, ALoadedTableSaysWhetherOneOfItsLinesIsARecipe)
{
    tpv::test::TestApp t;
    auto &venta = t->state<tpv::EstadoVenta>();
    // The article type is all that sets this line apart from the plain ones.
    LineaTicket receta = lineaVentaAbierta("R");
    receta.TipoArticulo = QStringLiteral("K");
    const struct {
        QList<LineaTicket> lineas;
        bool receta;
    } casos[] = {
        {{LineaTicket{}, lineaVentaAbierta("A"), receta}, true},
        {{LineaTicket{}, lineaVentaAbierta("A")}, false},
        // The placeholder is never a line, whatever it holds.
        {{receta, lineaVentaAbierta("A")}, false},
        {{}, false},
    };
    for (const auto &c : casos) {
        // A recipe is loaded first so that the flag starts out set: a false result must then come
        // from the second load working it out again, even for an empty list, and not from a
        // leftover default.
        venta.CargaLineas({LineaTicket{}, receta});
        venta.CargaLineas(c.lineas);
        EXPECT_EQ(venta.HayLineasEscandallo, c.receta) << c.lineas.size();
    }
}

TEST(VentaAbierta, ASnapshotPutBackIsTheSaleAsItWas)
{
    tpv::test::TestApp t;
    auto &venta = t->state<tpv::EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("7"));
    venta.PonCliente(QStringLiteral("C1"), QStringLiteral("T1"), 10);
    venta.CargaLineas({LineaTicket{}, lineaVentaAbierta("A")});
    // Held by value, so the changes made to the sale below do not reach it.
    const tpv::DatosVenta antes = venta.Datos();
    venta.QuitaCliente();
    venta.VaciaLineas();
    venta.PonMesaActual(QStringLiteral("8"));
    tpv::DatosVenta otra;
    // The swap exchanges contents with a blank set of data: table 8 moves out to the other side
    // and the sale is left with no table.
    swap(venta, otra);
    EXPECT_EQ(venta.MesaActual, QString());
    EXPECT_EQ(otra.MesaActual, QStringLiteral("8"));
    // The snapshot goes back over a sale that now holds none of its values, so each field checked
    // below must come from it.
    venta.Restaura(antes);
    EXPECT_EQ(venta.MesaActual, QStringLiteral("7"));
    EXPECT_EQ(venta.ClienteActual, QStringLiteral("C1"));
    EXPECT_EQ(venta.CodInternoCliente, QStringLiteral("T1"));
    EXPECT_EQ(venta.DescuentoActual, 10);
    EXPECT_EQ(codigosVentaAbierta(venta), (QStringList{QString(), QStringLiteral("A")}));
    // Placeholder plus one line gives 2, so the next line is restored along with the lines.
    EXPECT_EQ(venta.SiguienteLinea, 2);
}

} // namespace
