// The closing of every till on both engines, full and blind: each till with
// sales closes in its own transaction, one that fails leaves the others to
// close, a till without sales only has its session closed, and the summary
// of all tills goes in front of the first report made.
#include "closing/cierre_z_todas.h"

#include "cierres_fixture.h"
#include "core/estado_sesion.h"

#include <QList>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class CierreTodasCajasTest : public test::CierresTest
{
protected:
    PeticionCierreTodasZ peticion(bool test)
    {
        exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('3', 'TERRAZA')");
        PeticionCierreTodasZ p;
        p.Cajas = {{QStringLiteral("1"), QStringLiteral("TPV1")},
                   {QStringLiteral("2"), QStringLiteral("BARRA")},
                   {QStringLiteral("3"), QStringLiteral("TERRAZA")}};
        p.Test = test;
        p.Inicio = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        return p;
    }

    static bool empiezaPorResumen(const CierreCajaZHecho &h)
    {
        return !h.Resultado.Informe.isEmpty()
               && h.Resultado.Informe[0].contains(QStringLiteral("Agupacion de todas las cajas"));
    }

    QList<CierreCajaZHecho> cierra(const PeticionCierreTodasZ &p)
    {
        QList<CierreCajaZHecho> hechos;
        CierraTodasCajasZ(t.app(), p, [&](const CierreCajaZHecho &h) { hechos.append(h); });
        return hechos;
    }
};

TEST_P(CierreTodasCajasTest, AFailedTillLeavesTheOthersToCloseAndHandsOnTheSummary)
{
    periodo();
    // Till 1 cannot close: one of its documents is already in the history.
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    const qsizetype antes = t.dayLog().size();
    const QList<CierreCajaZHecho> hechos = cierra(peticion(false));
    // Till 3, with nothing to close, has its run begun and ended in the day
    // log.
    const QString registro = t.dayLog().mid(antes);
    EXPECT_TRUE(registro.contains(QStringLiteral("Transaccion iniciada zeta 3"))) << registro.toStdString();
    EXPECT_GT(registro.lastIndexOf(QStringLiteral("Transaccion finalizada con exito")),
              registro.indexOf(QStringLiteral("Transaccion iniciada zeta 3")));
    ASSERT_EQ(hechos.size(), 2);  // till 3 has no sales
    EXPECT_EQ(hechos[0].Datos.CajaZeta, QStringLiteral("1"));
    EXPECT_FALSE(hechos[0].Hecho);
    EXPECT_FALSE(hechos[0].Error.isEmpty());
    EXPECT_EQ(hechos[1].Datos.CajaZeta, QStringLiteral("2"));
    EXPECT_EQ(hechos[1].Datos.NombreCajaZeta, QStringLiteral("BARRA"));
    ASSERT_TRUE(hechos[1].Hecho) << hechos[1].Error.toStdString();
    EXPECT_TRUE(hechos[1].Datos.TodasCajas);
    EXPECT_EQ(hechos[1].Datos.DineroRetirar, 10900);  // 100 cash sold plus 9 put in
    ASSERT_FALSE(hechos[1].Resultado.Informe.isEmpty());
    EXPECT_TRUE(empiezaPorResumen(hechos[1]));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
    EXPECT_TRUE(LeeEstadoSesion(t.app(), QStringLiteral("3")).Existe);
    // Nobody counted the till: no count row stands beside its Z.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja")), 0);
}

TEST_P(CierreTodasCajasTest, ACountByDenominationIsStoredWithEachTillsZ)
{
    periodo();
    PeticionCierreTodasZ p = peticion(false);
    p.ModoContarDinero = true;
    // Two 50 notes and one 20 counted in all tills, 5,00 more than they
    // should hold together.
    p.Conteo[3] = {2, QStringLiteral("50"), 5000};
    p.Conteo[4] = {1, QStringLiteral("20"), 2000};
    p.Conteo[0].Texto = QStringLiteral("500");
    p.Contado = 12000;
    p.Descuadre = 500;
    const QList<CierreCajaZHecho> hechos = cierra(p);
    ASSERT_EQ(hechos.size(), 2);
    ASSERT_TRUE(hechos[0].Hecho && hechos[1].Hecho);
    // Every till's Z stores the count and reports it as that of all tills.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE EsZeta <> 0 AND Z = 1 "
                                    "AND C50 = 2 AND C20 = 1 AND TotalContado = 120")),
              2);
    for (const CierreCajaZHecho &h : hechos) {
        const QString informe = h.Resultado.Informe.join(u'\n');
        EXPECT_TRUE(informe.contains(QStringLiteral("Cuadre de Todas las Cajas"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("Descuadre"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("5,00"))) << informe.toStdString();
    }
}

TEST_P(CierreTodasCajasTest, EveryTillsReportShowsTheCashCountedInAllTills)
{
    periodo();
    PeticionCierreTodasZ p = peticion(false);
    p.Contado = 98765;
    const QList<CierreCajaZHecho> hechos = cierra(p);
    ASSERT_EQ(hechos.size(), 2);
    for (const CierreCajaZHecho &h : hechos) {
        ASSERT_TRUE(h.Hecho) << h.Error.toStdString();
        const QString informe = h.Resultado.Informe.join(u'\n');
        EXPECT_TRUE(informe.contains(QStringLiteral("Cuadre del Dinero de Todas las Cajas"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("987,65"))) << informe.toStdString();
    }
}

TEST_P(CierreTodasCajasTest, ATestRunReportsEveryTillAndKeepsNothing)
{
    periodo();
    const QList<CierreCajaZHecho> hechos = cierra(peticion(true));
    ASSERT_EQ(hechos.size(), 2);
    EXPECT_TRUE(hechos[0].Hecho && hechos[1].Hecho);
    EXPECT_TRUE(empiezaPorResumen(hechos[0]));
    EXPECT_FALSE(empiezaPorResumen(hechos[1]));
    EXPECT_TRUE(hechos[0].Datos.CajaSesion.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 7);
    EXPECT_FALSE(LeeEstadoSesion(t.app(), QStringLiteral("3")).Existe);
}

TEST_P(CierreTodasCajasTest, TheBlindRunClosesEachTillWithSalesAndStopsWhenTold)
{
    periodo();
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('3', 'TERRAZA')");
    DatosCierreCiego base;
    base.NombreEntrada = QStringLiteral("Todas Cajas");
    base.Contado = QStringLiteral("80,00");
    base.Retirado = QStringLiteral("60,00");
    base.DineroContado = QStringLiteral("80,00");
    base.DineroADejar = 2000;
    const QStringList cajas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QList<CierreCajaCiegaHecho> hechos;
    // Stopped after the first till.
    CierreTodasCiegaHecho todas = CierraTodasCajasCiega(t.app(), base, cajas, [&](const CierreCajaCiegaHecho &h) {
        hechos.append(h);
        return false;
    });
    EXPECT_FALSE(todas.Hecho);
    EXPECT_TRUE(todas.TotalesLeidos);
    ASSERT_EQ(hechos.size(), 1);
    ASSERT_TRUE(hechos[0].Hecho) << hechos[0].Error.toStdString();
    EXPECT_TRUE(hechos[0].Datos.TodasCajas);
    EXPECT_EQ(hechos[0].Datos.CajaSesionCerrada, QStringLiteral("1"));
    EXPECT_EQ(hechos[0].Datos.DineroADejar, 2000);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2'")), 1);

    // Run again to the end: till 1 has nothing left, till 2 closes, till 3
    // has no sales. Each till's run begins and ends in the day log.
    hechos.clear();
    const qsizetype antes = t.dayLog().size();
    todas = CierraTodasCajasCiega(t.app(), base, cajas, [&](const CierreCajaCiegaHecho &h) {
        hechos.append(h);
        return h.Hecho;
    });
    EXPECT_TRUE(todas.Hecho);
    ASSERT_EQ(hechos.size(), 1);
    EXPECT_EQ(hechos[0].Datos.Caja, QStringLiteral("2"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 0);
    const QString registro = t.dayLog().mid(antes);
    EXPECT_EQ(registro.count(QStringLiteral("Transaccion iniciada z Ciega")), 3) << registro.toStdString();
    EXPECT_EQ(registro.count(QStringLiteral("Transaccion Fin zCiega command1")), 3) << registro.toStdString();
    EXPECT_GT(registro.lastIndexOf(QStringLiteral("Transaccion Fin zCiega command1")),
              registro.indexOf(QStringLiteral("Transaccion iniciada z Ciega3")));
}

TPV_ENGINE_TEST_SUITE(CierreTodasCajasTest);

} // namespace
} // namespace tpv
