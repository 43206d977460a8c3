// The X report's figures from the stored documents, on both engines, and
// the record a printed X leaves.
#include "closing/informe_x.h"
#include "closing/cierre_z.h"
#include "core/bote.h"
#include "state/parametros_moneda.h"

#include "cierres_fixture.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class InformeXTest : public test::CierresTest {};

const VentasOperador *operador(const ModeloX &m, const QString &nombre)
{
    for (const VentasOperador &o : m.Operadores)
        if (o.Nombre == nombre)
            return &o;
    return nullptr;
}

TEST_P(InformeXTest, SalesByOperatorAndCashFiguresOfTheChosenTill)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(m.NombreCaja, QStringLiteral("TPV1"));
    EXPECT_EQ(m.NumeroX, 1);
    // The demo's four operators (the driver PEDRO sells nothing) and the
    // row of other sales.
    ASSERT_EQ(m.Operadores.size(), 5);
    // A two-method ticket counts its cash part as cash and both parts in the
    // total; delivery notes and a method counted nowhere count in no
    // operator figure, nor does a ticket whose table does not exist: its
    // 3,00 in cash shows in a row of its own, so the rows add up to the
    // till's sales as the Z books them.
    EXPECT_EQ(operador(m, QStringLiteral("ANA"))->Contado, 1250);
    EXPECT_EQ(operador(m, QStringLiteral("ANA"))->Total, 3250);
    EXPECT_EQ(operador(m, QStringLiteral("LUIS"))->Contado, 600);
    EXPECT_EQ(operador(m, QStringLiteral("LUIS"))->Total, 1000);
    EXPECT_EQ(operador(m, QStringLiteral("MARTA"))->Total, 0);
    EXPECT_EQ(operador(m, QStringLiteral("PEDRO"))->Total, 0);
    ASSERT_NE(operador(m, QStringLiteral("Otras ventas")), nullptr);
    EXPECT_EQ(operador(m, QStringLiteral("Otras ventas"))->Contado, 300);
    EXPECT_EQ(operador(m, QStringLiteral("Otras ventas"))->Total, 300);
    EXPECT_EQ(m.TotalContado, 2150);
    EXPECT_EQ(m.TotalVentas, 4550);
    const CuadreCajaZ z = CalculaCuadreCaja(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(m.TotalVentas, z.TotalVentasCaja);
    EXPECT_EQ(m.TotalContado, z.TotalVentasContadoCaja);
    // Entries: the movement and the cash collection; the other till's
    // movement is not counted.
    EXPECT_EQ(m.Entradas, 8000);
    EXPECT_EQ(m.Salidas, 2000);
    EXPECT_EQ(m.TotalesContado, 8150);
    EXPECT_EQ(m.TotalesContado, z.Teorico());
    // The commission base: the operator's own lines with their VAT, delivery
    // notes included.
    EXPECT_NEAR(operador(m, QStringLiteral("LUIS"))->BaseComision, 18.7, 1e-9);
    // Every operator's base as a sum in SQL over that operator's lines.
    for (const VentasOperador &o : m.Operadores) {
        if (o.Codigo.isEmpty())
            continue;
        EXPECT_NEAR(o.BaseComision,
                    suma(QStringLiteral("SELECT SUM(CASE WHEN v.IVA > 0 THEN l.Numerico + l.Numerico * l.IvaArticulo / 100 "
                                        "ELSE l.Numerico END) AS s FROM LineasVentasSinZeta l, VentasSinZeta v, "
                                        "MaestroFamilia f WHERE l.Documento = v.Documento AND l.CodigoFamilia = f.Codigo "
                                        "AND f.Vendible <> 0 AND l.Operador = ? AND v.Caja = '1' AND v.IVA >= 0"),
                         {o.Codigo}),
                    1e-9)
            << o.Nombre.toStdString();
    }
    EXPECT_EQ(m.Comensales, 12);
}

TEST_P(InformeXTest, PaymentMethodFiguresMatchTheSumsRecomputedInSql)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ASSERT_EQ(m.FormasPago.size(), 2);  // "INV" counts in no figure
    for (const VentasFormaPago &f : m.FormasPago) {
        SCOPED_TRACE(f.Codigo.toStdString());
        const double enteros = suma(QStringLiteral("SELECT SUM(Importe) AS s FROM VentasSinZeta WHERE FormaPago = ? "
                                                   "AND Caja = '1' AND Z = 0 AND Tipo <> 'A'"),
                                    {f.Codigo});
        const double partes1 = suma(QStringLiteral("SELECT SUM(Importe1) AS s FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                                                   "AND FormaPago1 = ? AND Caja = '1' AND Z = 0 AND Tipo <> 'A'"),
                                    {f.Codigo});
        const double partes2 = suma(QStringLiteral("SELECT SUM(Importe2) AS s FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                                                   "AND FormaPago2 = ? AND Caja = '1' AND Z = 0 AND Tipo <> 'A'"),
                                    {f.Codigo});
        EXPECT_EQ(f.Ventas, ACentimos(enteros + partes1 + partes2));
        EXPECT_EQ(f.Propinas, ACentimos(suma(QStringLiteral("SELECT SUM(Importe) AS s FROM bote WHERE NCaja = '1' AND Z = 0 "
                                                         "AND FormaPago = ?"),
                                          {f.Codigo})));
    }
    ASSERT_EQ(m.BotesOperador.size(), 1);
    EXPECT_EQ(m.BotesOperador[0].Contado, 200);
    EXPECT_EQ(m.BotesOperador[0].Tarjeta, 150);
    EXPECT_EQ(m.BotesOperador[0].Total, 350);
}

// The options menu stores a tip as "Propina " and the operator's name, a
// card payment the operator's code: both are the same person's line.
TEST_P(InformeXTest, TipsAreListedUnderTheNameOfWhoHoldsThem)
{
    periodo();
    const QDateTime ahora = t->clock().now();
    const QString operadorAna =
        de().Connection1().session().query(QStringLiteral("SELECT Codigo FROM Operadores WHERE Nombre = 'ANA'")).text(QStringLiteral("Codigo"));
    GrabaBote(t.app(), ApunteBote{ahora, QStringLiteral("CON"), 500, QStringLiteral("1"), QStringLiteral("Propina ANA"), 0, {}});
    GrabaBote(t.app(), ApunteBote{ahora, QStringLiteral("TAR"), 200, QStringLiteral("1"), QStringLiteral("Propina ANA"), 0, {}});
    GrabaBote(t.app(), ApunteBote{ahora, QStringLiteral("CON"), 300, QStringLiteral("1"), QStringLiteral("Propina LUIS"), 0, {}});
    GrabaBote(t.app(), ApunteBote{ahora, QStringLiteral("CON"), 100, QStringLiteral("1"), QStringLiteral("Propina "), 0, {}});
    GrabaBote(t.app(), ApunteBote{ahora, QStringLiteral("TAR"), 50, QStringLiteral("1"), operadorAna, 0, {}});
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    QStringList vistos;
    for (const BoteOperador &b : m.BotesOperador) {
        vistos << b.Nombre;
        SCOPED_TRACE(b.Nombre.toStdString());
        if (b.Nombre == u"ANA") {
            EXPECT_EQ(b.Contado, 500);
            EXPECT_EQ(b.Tarjeta, 250);
            EXPECT_EQ(b.Total, 750);
        } else if (b.Nombre == u"LUIS") {
            EXPECT_EQ(b.Contado, 500);
            EXPECT_EQ(b.Tarjeta, 150);
        }
    }
    // A tip with no name counts in the method's tips and gets no line.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QString(), QStringLiteral("ANA"), QStringLiteral("LUIS")}));
}

TEST_P(InformeXTest, PendingBalancesUseEachLinesOwnVatWherePricesExcludeIt)
{
    periodo();
    mesaAbierta(false);
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ASSERT_EQ(m.SaldosPendientes.size(), 2);
    EXPECT_EQ(m.SaldosPendientes[0].NMesa, QStringLiteral("6"));
    EXPECT_EQ(m.SaldosPendientes[0].Importe, QStringLiteral("17,05"));  // 10 + 10 % and 5 + 21 %
    EXPECT_EQ(m.SaldosPendientes[0].NombreOperador, QStringLiteral("MARTA"));
    EXPECT_EQ(m.SaldosPendientes[1].Descripcion, QStringLiteral("Aparcado"));
    EXPECT_EQ(m.SaldosPendientes[1].Importe, QStringLiteral("5,00"));
    EXPECT_TRUE(m.HaySaldosPendientes);
    EXPECT_EQ(operador(m, QStringLiteral("MARTA"))->Saldo, 1705);
    EXPECT_EQ(operador(m, QStringLiteral("LUIS"))->Saldo, 500);  // parked by LUIS on this till
    EXPECT_EQ(m.TotalSaldos, 2205);
}

TEST_P(InformeXTest, AnOpenTablesBalanceIsWhatTheSaleWillCharge)
{
    // Per case: the lines (amount, VAT rate) of a table and what it owes.
    // Without VAT in the prices each rate's VAT is rounded on its base, as
    // the sale's total is: 0,50 at 21 % owes 0,61 and 0,05 at 10 % 0,06,
    // 0,67 together, where the lines' unrounded VAT would come to 0,66.
    struct Caso {
        bool ivaIncluido;
        QList<QPair<double, double>> lineas;
        Centimos saldo;
    };
    const Caso casos[] = {
        {false, {{0.5, 21}, {0.05, 10}}, 67},
        {false, {{0.05, 10}, {0.05, 10}}, 11},
        {false, {{10, 10}, {5, 21}}, 1705},
        {true, {{0.5, 21}, {0.05, 10}}, 55},
    };
    int mesa = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.saldo);
        const QString numero = QString::number(++mesa);
        for (const auto &l : c.lineas)
            lineaMesa(numero, l.first, l.second);
        EXPECT_EQ(DameSaldoMesa(t.app(), numero, QString(), c.ivaIncluido), c.saldo);
    }
}

TEST_P(InformeXTest, AnotherTillSeesOnlyItsOwnOpenPeriod)
{
    periodo();
    mesaAbierta(true);
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("2"));
    EXPECT_EQ(m.NumeroX, 42);
    EXPECT_EQ(m.TotalVentas, 10000);
    EXPECT_EQ(m.Entradas, 900);
    EXPECT_EQ(m.TotalesContado, 10900);
    // The sales by payment method printed under the chosen till's name are
    // that till's, not those of this terminal's till 1.
    Centimos porFormas = 0;
    for (const VentasFormaPago &f : m.FormasPago)
        porFormas += f.Ventas;
    EXPECT_EQ(porFormas, 10000);
    // The open table's lines belong to till 1; till 2 has no parked tickets.
    ASSERT_EQ(m.SaldosPendientes.size(), 1);
    EXPECT_FALSE(m.HaySaldosPendientes);
}

TEST_P(InformeXTest, SalesByPlaceGroupTheTablesAndKeepDeletedTablesApart)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(SumaImportesLugar(m.VentasPorMesa, QStringLiteral("SAL")), QStringLiteral("37,50"));
    EXPECT_EQ(SumaImportesLugar(m.VentasPorMesa, QStringLiteral("TER")), QStringLiteral("10,00"));
    EXPECT_EQ(SumaImportesLugar(m.VentasPorMesa, QStringLiteral("NoEncontrado")), QStringLiteral("3,00"));
}

TEST_P(InformeXTest, APrintedXStoresItsCountAndAdvancesTheCounterOnly)
{
    periodo();
    ModeloX m = CalculaModeloX(t.app(), QStringLiteral("2"));
    CuadreX q;
    q.TotalCaja = m.TotalesContado;
    q.TotalContado = 10000;  // typed as one amount: stored as counted
    GrabaX(t.app(), m, q);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("2")), 42);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '2' AND Z = 42 AND EsZeta = 0 "
                                    "AND TotalContado = 100 AND TotalCaja = 109")),
              1);
    // A later X of the till printed elsewhere: this one does not take the
    // counter back; its count stands once, in place of the earlier count of
    // the same number.
    exec("UPDATE ContadorDocumentos SET Numero = 50 WHERE Codigo = 'X2'");
    GrabaX(t.app(), m, q);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("2")), 50);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '2'")), 1);
    // A till without a counter row gets one.
    exec("DELETE FROM ContadorDocumentos WHERE Codigo = 'X1'");
    m = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(m.NumeroX, 1);
    GrabaX(t.app(), m, q);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 1);
    // The sales are untouched.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Z = 0")), 7);
}

// The X and the Z store a count by denomination in the columns of the
// pieces' face value: a count in soles, whose largest note is 200, leaves
// the 500 column at 0.
TEST_P(InformeXTest, ACountIsStoredInTheColumnsOfItsPiecesFaceValue)
{
    const struct {
        const char *moneda;
        QList<int> columnas;  // C500, C200, C5Cent, C2Cent, C1Cent
    } casos[] = {
        {"EUR", {1, 2, 13, 14, 15}},
        {"SOL", {0, 1, 12, 13, 14}},
    };
    ConteoDinero conteo{};
    for (size_t i = 0; i < conteo.size(); ++i)
        conteo[i].Cantidad = int(i) + 1;
    const auto columnas = [&](const char *donde) {
        auto &c = de().Connection1().session();
        const db::Recordset rs = c.query(QStringLiteral("SELECT C500, C200, C5Cent, C2Cent, C1Cent FROM CuadresCaja WHERE ")
                                         + QString::fromUtf8(donde));
        QList<int> v;
        for (int k = 0; k < 5 && !rs.isEmpty(); ++k)
            v << int(rs.row(0).at(k).toLongLong());
        return v;
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.moneda);
        exec("DELETE FROM CuadresCaja");
        t->state<ParametrosMoneda>().TipoMoneda = QString::fromUtf8(caso.moneda);
        ModeloX m = CalculaModeloX(t.app(), QStringLiteral("2"));
        CuadreX q;
        q.Conteo = conteo;
        q.PorMonedas = true;
        GrabaX(t.app(), m, q);
        EXPECT_EQ(columnas("EsZeta = 0"), caso.columnas);
        GrabaCuadreCajaZeta(t.app(), conteo, QStringLiteral("2"), 0, 0, 7);
        EXPECT_EQ(columnas("EsZeta <> 0"), caso.columnas);
    }
}

TPV_ENGINE_TEST_SUITE(InformeXTest);

} // namespace
} // namespace tpv
