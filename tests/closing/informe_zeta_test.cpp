// The sections of the Z report that its settings choose, the commissions
// paid from the till, and the detail lists of the Z screen.
#include "closing/cierre_z.h"
#include "closing/detalle_x.h"
#include "closing/stock_cierre.h"
#include "platform/recordset.h"
#include "support/imprime_qstring.h"

#include "backoffice/listados.h"
#include "platform/db_error.h"
#include "cierres_fixture.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class InformeZetaTest : public test::CierresTest
{
protected:
    DatosCierreZ datos()
    {
        DatosCierreZ d;
        d.CajaZeta = QStringLiteral("1");
        d.NombreCajaZeta = QStringLiteral("TPV1");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        d.DineroContado = 7850;
        d.DineroRetirar = 7850;
        d.Test = true;
        return d;
    }

    // The report as visible text, one line each, trimmed.
    QStringList informe(const DatosCierreZ &d)
    {
        QStringList l;
        for (const QString &linea : RealizaCierreCaja(t.app(), d).Informe)
            l << TextoVisibleLinea(linea).simplified();
        return l;
    }

    // The till's events the report's sections list.
    void sucesos()
    {
        exec("INSERT INTO AperturaCajon (Caja, Z, Fecha, Hora, Operador) VALUES ('1', 0, ?, ?, '1')",
             {QDate(2024, 3, 5), QTime(9, 0)});
        exec("INSERT INTO AperturaCajon (Caja, Z, Fecha, Hora, Operador) VALUES ('1', 0, ?, ?, '1')",
             {QDate(2024, 3, 5), QTime(9, 5)});
        exec("INSERT INTO AperturaCajon (Caja, Z, Fecha, Hora, Operador) VALUES ('2', 0, ?, ?, '2')",
             {QDate(2024, 3, 5), QTime(9, 5)});
        exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
             "VALUES ('ANA', 1, 'CAFE', ?, ?, 1.5, 0, '01', '1')",
             {true, false});
        exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
             "VALUES ('ANA', 1, 'CAFE', ?, ?, 2, 0, '01', '1')",
             {false, false});
        documento("8", "1", "1", "1", "CON", 0);
        documento("9", "2", "1", "1", "CON", 0);  // another till's
    }
};

TEST_P(InformeZetaTest, TheSectionsTheSettingsAskForFollowTheCashFigures)
{
    periodo();
    sucesos();
    auto &pc = t->state<ParametrosCierre>();
    pc.MostrarAnulaZeta = true;
    pc.ZImpVentas = true;
    t->state<ParametrosFilasCreadas>().ZImpDocum = true;
    t->state<ParametrosFilasCreadas>().ZImpDetalleMov = true;
    t->state<ParametrosDocumentos>().ImprimeComisiones = true;
    const QStringList l = informe(datos());
    const auto tras = [&](const QString &titulo, int n) {
        const qsizetype i = l.indexOf(titulo);
        return i < 0 ? QStringList{QStringLiteral("sin ") + titulo} : l.mid(i + 1, n);
    };
    EXPECT_EQ(tras(QStringLiteral("Cobros de Documentos pendientes"), 1), QStringList{QStringLiteral("-EFECTIVO 30,00")})
        << l.join(u'\n').toStdString();
    // The documents of each kind open the sales by method, which list the
    // methods with an amount; no second count of them further down.
    EXPECT_EQ(tras(QStringLiteral("Ventas segun las Formas de cobro"), 7),
              (QStringList{QStringLiteral("Ticket emitidos 6: 50,50"), QStringLiteral("A/1 - A/8"),
                           QStringLiteral("Albaran emitidos 1: 7,00"), QStringLiteral("A/4 - A/4"),
                           QStringLiteral("EFECTIVO 4: 21,50"), QStringLiteral("TARJETA 2: 24,00"),
                           QStringLiteral("INVITACION 1: 5,00")}))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("N documentos segun forma pago")));
    // The openings of the till being closed only.
    EXPECT_EQ(tras(QStringLiteral("Aperturas de cajón sin cobrar"), 1), QStringList{QStringLiteral("-ANA 2")});
    EXPECT_FALSE(l.contains(QStringLiteral("-LUIS 1")));
    EXPECT_EQ(tras(QStringLiteral("N articulos cancelados"), 3),
              (QStringList{QStringLiteral("1 productos Impresos"), QStringLiteral("1 productos No Impresos"),
                           QStringLiteral("Por un importe de 3,50")}));
    EXPECT_EQ(tras(QStringLiteral("N Invitaciones por Operador"), 3),
              (QStringList{QStringLiteral("-ANA 3"), QStringLiteral("-LUIS 2"), QStringLiteral("-MARTA 2")}));
    // Documents of no amount: this till's only.
    EXPECT_EQ(tras(QStringLiteral("N documentos importe 0 o menor"), 2),
              (QStringList{QStringLiteral("Se han encontrado 1 documentos"), QStringLiteral("TA8 05/03/24 09:30 0,00")}));
    // The tips come before the documents, their totals under a rule.
    const qsizetype propinas = l.indexOf(QStringLiteral("Propinas"));
    ASSERT_GE(propinas, 0) << l.join(u'\n').toStdString();
    EXPECT_LT(propinas, l.indexOf(QStringLiteral("Documentos emitidos")));
    const qsizetype totalesPropinas = l.indexOf(QRegularExpression(QStringLiteral("^Totales [0-9,]+ [0-9,]+ [0-9,]+$")), propinas);
    ASSERT_GT(totalesPropinas, propinas);
    EXPECT_TRUE(l[totalesPropinas - 1].startsWith(QStringLiteral("____")));
    // One line a document: its code, amount and method, two methods in one.
    EXPECT_EQ(tras(QStringLiteral("Documentos emitidos"), 5),
              (QStringList{QStringLiteral("Doc Total Cliente"), QStringLiteral("AA4 7,00 EFECTIVO"),
                           QStringLiteral("TA1 12,50 EFECTIVO"), QStringLiteral("TA2 20,00 TARJETA"),
                           QStringLiteral("TA3 10,00 EFECTIVO/TARJETA")}));
    // The balance as the screen shows it: expected, counted, difference.
    EXPECT_EQ(tras(QStringLiteral("Cuadre de Caja TPV1"), 4),
              (QStringList{QString(), QStringLiteral("Total Teorico 81,50"), QStringLiteral("Total Dinero en caja 78,50"),
                           QStringLiteral("Descuadre -3,00")}));
    EXPECT_TRUE(l[l.indexOf(QStringLiteral("Comisiones")) - 2].isEmpty());
    EXPECT_EQ(tras(QStringLiteral("Comisiones"), 4),
              (QStringList{QStringLiteral("ANA 0,00"), QStringLiteral("LUIS 1,87"), QStringLiteral("MARTA 0,00"),
                           QStringLiteral("Totales 1,87")}));
    EXPECT_TRUE(l.contains(QStringLiteral("Listado movimientos de Caja")));
    // The family listing's lines are cut to the receipt's width.
    EXPECT_TRUE(l.contains(QStringLiteral("Listado Ventas sin cierre de las familia")));
}

// The tax breakdown is the sum of each document's own breakdown, so it adds
// up to the documents' totals: two tickets of 0,16 without VAT at 10 % owe
// 0,02 each (0,04, where 10 % of the summed 0,32 gives 0,03), three of 1,00
// with 21 % included hold 0,83 of base each (2,49, not 3,00 / 1,21 = 2,48).
TEST_P(InformeZetaTest, TheTaxBreakdownAddsUpTheDocumentsOwnBreakdowns)
{
    for (const char *n : {"31", "32"}) {
        documento(QString::fromLatin1(n), "1", "1", "1", "CON", 0.18, "T", {}, 0, {}, 0, 0.02);
        exec("UPDATE LineasVentasSinZeta SET Numerico = 0.16 WHERE Documento = ? AND Linea = 1",
             {QStringLiteral("TA00000000000") + QString::fromLatin1(n)});
    }
    for (const char *n : {"33", "34", "35"}) {
        documento(QString::fromLatin1(n), "1", "1", "1", "CON", 1, "T", {}, 0, {}, 0, 0);
        exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 21 WHERE Documento = ?",
             {QStringLiteral("TA00000000000") + QString::fromLatin1(n)});
    }
    const QStringList l = informe(datos());
    EXPECT_TRUE(l.contains(QStringLiteral("10% 0,04 0,32"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("21% 0,51 2,49"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Total ventas caja TPV1 3,36")));
}

// The closing reads the period's lines once for its stock and its tax
// breakdown: the breakdown from that read is the one the period's own
// query gives, delivery notes and other tills' documents left out, the
// surcharge included, rates missing from TiposIva in rows of their own.
TEST_P(InformeZetaTest, TheClosingsOneReadOfTheLinesGivesTheSameTaxBreakdown)
{
    periodo();
    sucesos();
    documento("31", "1", "1", "1", "CON", 0.18, "T", {}, 0, {}, 0, 0.02);
    documento("32", "1", "1", "1", "CON", 1, "T", {}, 0, {}, 0, 0);
    exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 21, Recargo = 5.2, RecargoImporte = 0.05 WHERE Documento = ?",
         {QStringLiteral("TA0000000000032")});
    exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 7 WHERE Documento = ?", {QStringLiteral("AA0000000000004")});
    exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 13 WHERE Documento = ?", {QStringLiteral("TA0000000000031")});
    db::Recordset lineas = LeeLineasPeriodoCierre(t.app(), QStringLiteral("1"));
    const QList<DesgloseIva> leida = CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1"), lineas);
    const QList<DesgloseIva> propia = CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1"));
    ASSERT_EQ(leida.size(), propia.size());
    bool recargo = false, otraTasa = false;
    for (qsizetype k = 0; k < propia.size(); ++k) {
        SCOPED_TRACE(propia[k].PorcentajeIva);
        EXPECT_EQ(leida[k].PorcentajeIva, propia[k].PorcentajeIva);
        EXPECT_EQ(leida[k].PorcentajeRecargo, propia[k].PorcentajeRecargo);
        EXPECT_EQ(leida[k].BaseImponible, propia[k].BaseImponible);
        EXPECT_EQ(leida[k].CuotaIva, propia[k].CuotaIva);
        EXPECT_EQ(leida[k].TotalIva, propia[k].TotalIva);
        EXPECT_EQ(leida[k].CuotaRecargo, propia[k].CuotaRecargo);
        recargo = recargo || propia[k].CuotaRecargo != 0;
        otraTasa = otraTasa || propia[k].PorcentajeIva == 13;
        // The delivery note's rate counts nowhere.
        EXPECT_FALSE(propia[k].PorcentajeIva == 7 && propia[k].BaseImponible != 0);
    }
    EXPECT_TRUE(recargo);
    EXPECT_TRUE(otraTasa);
}

// The closing types the period's cells as the engine hands them over; the
// same rows held as values give the same figures: the documents issued
// with their totals and customers' tax ids, the commission base by
// operator, the tax table. Among them a document without lines, lines
// without amount or operator, a customer without a row, one without a tax
// id and a document of negative VAT.
TEST_P(InformeZetaTest, TheClosingsTypedReadOfThePeriodGivesWhatItsRowsAsValuesGive)
{
    periodo();
    documento("51", "1", "1", "1", "CON", 4);
    documento("52", "1", "2", "1", "CON", 6, "T", {}, 0, {}, 0, 0);
    documento("53", "1", "3", "1", "CON", -2);
    exec("DELETE FROM LineasVentasSinZeta WHERE Documento = 'TA0000000000051'");
    exec("UPDATE LineasVentasSinZeta SET Numerico = NULL, Operador = NULL WHERE Documento = 'TA0000000000002'");
    exec("UPDATE VentasSinZeta SET Cliente = '777' WHERE Documento = 'TA0000000000001'");
    exec("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('778', 'SIN NIF')");
    exec("UPDATE VentasSinZeta SET Cliente = '778' WHERE Documento = 'TA0000000000052'");
    exec("UPDATE VentasSinZeta SET IVA = -0.2 WHERE Documento = 'TA0000000000053'");
    db::Recordset lineas = LeeLineasPeriodoCierre(t.app(), QStringLiteral("1"));
    const FigurasZeta valores = CalculaFigurasZeta(t.app(), datos(), &lineas, false);
    const FigurasZeta leidas = CalculaFigurasZeta(t.app(), datos(), nullptr, false);
    ASSERT_EQ(leidas.DocumentosEmitidos.size(), valores.DocumentosEmitidos.size());
    bool sinLineas = false;
    for (qsizetype k = 0; k < leidas.DocumentosEmitidos.size(); ++k) {
        const DocumentoEmitidoZeta &a = leidas.DocumentosEmitidos[k], &b = valores.DocumentosEmitidos[k];
        SCOPED_TRACE(a.Codigo.toStdString());
        EXPECT_EQ(a.Codigo, b.Codigo);
        EXPECT_EQ(a.Base, b.Base);
        EXPECT_EQ(a.Cuota, b.Cuota);
        EXPECT_EQ(a.Total, b.Total);
        EXPECT_EQ(a.Recargo, b.Recargo);
        EXPECT_EQ(a.Nif, b.Nif);
        EXPECT_EQ(a.Fecha, QDate(2024, 3, 5));
        EXPECT_EQ(a.Fecha, b.Fecha);
        EXPECT_EQ(a.FormaPago, b.FormaPago);
        EXPECT_EQ(a.Importe, b.Importe);
        sinLineas = sinLineas || (a.Codigo == QLatin1String("TA0000000000051") && a.Total == 400);
        // A customer without a row reads as "0"; one without a tax id as none.
        if (a.Codigo == QLatin1String("TA0000000000001")) {
            EXPECT_EQ(a.Nif, QStringLiteral("0"));
        }
        if (a.Codigo == QLatin1String("TA0000000000052")) {
            EXPECT_TRUE(a.Nif.isEmpty());
        }
    }
    EXPECT_TRUE(sinLineas);
    ASSERT_EQ(leidas.DocumentosFormaPago.size(), valores.DocumentosFormaPago.size());
    for (qsizetype k = 0; k < leidas.DocumentosFormaPago.size(); ++k) {
        EXPECT_EQ(leidas.DocumentosFormaPago[k].Documentos, valores.DocumentosFormaPago[k].Documentos) << k;
        EXPECT_EQ(leidas.DocumentosFormaPago[k].Importe, valores.DocumentosFormaPago[k].Importe) << k;
    }
    ASSERT_EQ(leidas.X.Operadores.size(), valores.X.Operadores.size());
    for (qsizetype k = 0; k < leidas.X.Operadores.size(); ++k)
        EXPECT_EQ(leidas.X.Operadores[k].BaseComision, valores.X.Operadores[k].BaseComision) << k;
    ASSERT_EQ(leidas.Iva.size(), valores.Iva.size());
    for (qsizetype k = 0; k < leidas.Iva.size(); ++k) {
        EXPECT_EQ(leidas.Iva[k].BaseImponible, valores.Iva[k].BaseImponible) << k;
        EXPECT_EQ(leidas.Iva[k].CuotaIva, valores.Iva[k].CuotaIva) << k;
    }
}

// The surcharge of a rate is its counted lines' amounts summed, then
// rounded once: two half cents make one cent (two when rounded line by
// line); a delivery note's and another till's surcharges count nowhere. The
// same from the closing's one read of the lines, the period's own query and
// the closing itself.
TEST_P(InformeZetaTest, TheSurchargeOfARateIsItsLinesSummedThenRoundedOnce)
{
    const struct {
        const char *numero, *caja, *tipo;
        double recargo;
    } documentos[] = {{"41", "1", "T", 0.005}, {"42", "1", "T", 0.005}, {"43", "1", "A", 1}, {"44", "2", "T", 1}};
    for (const auto &d : documentos) {
        documento(QString::fromLatin1(d.numero), QString::fromLatin1(d.caja), "1", "1", "CON", 1,
                  QString::fromLatin1(d.tipo), {}, 0, {}, 0, 0);
        exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 21, Recargo = 5.2, RecargoImporte = ? "
             "WHERE Documento = ? AND Linea = 1",
             {d.recargo, QString::fromLatin1(d.tipo) + QStringLiteral("A") + QString::fromLatin1(d.numero).rightJustified(13, u'0')});
    }
    const auto cuota = [](const QList<DesgloseIva> &desglose) {
        Centimos total = 0;
        for (const DesgloseIva &d : desglose) {
            if (d.PorcentajeRecargo == 5.2)
                total += d.CuotaRecargo;
            else
                EXPECT_EQ(d.CuotaRecargo, 0) << d.PorcentajeIva;
        }
        return total;
    };
    db::Recordset lineas = LeeLineasPeriodoCierre(t.app(), QStringLiteral("1"));
    EXPECT_EQ(cuota(CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1"), lineas)), 1);
    EXPECT_EQ(cuota(CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1"))), 1);
    EXPECT_EQ(cuota(RealizaCierreCaja(t.app(), datos()).Figuras.Iva), 1);
}

// The listing on screen reads as Unicode text: accents as they are, no
// printer code-page characters.
TEST_P(InformeZetaTest, TheListingIsUnicodeText)
{
    periodo();
    sucesos();
    t->state<ParametrosDocumentos>().EmpresaNombre = QStringLiteral("Cafetería Ñandú");
    t->state<ParametrosDocumentos>().EmpresaPoblacion = QStringLiteral("Logroño");
    const QStringList l = informe(datos());
    const QString todo = l.join(u'\n');
    for (const char *texto : {"Cafetería Ñandú", "Logroño", "Sesión Abierta el 05/03/2024 08:00:00",
                              "Aperturas de cajón sin cobrar"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(texto))) << texto << '\n' << todo.toStdString();
    for (const QChar c : todo)
        EXPECT_FALSE(c.unicode() >= 128 && c.unicode() < 192) << int(c.unicode()) << '\n' << todo.toStdString();
}

TEST_P(InformeZetaTest, SectionsSwitchedOffPrintNothing)
{
    periodo();
    sucesos();
    auto &pc = t->state<ParametrosCierre>();
    pc.ZImpLug = false;
    pc.ZImpOper = false;
    pc.ZImpForm = false;
    pc.ZImpCajon = false;
    t->state<ParametrosFilasCreadas>().ZImpDocum = false;
    DatosCierreZ d = datos();
    d.Test = false;
    const QStringList l = informe(d);
    for (const char *titulo : {"Ventas por Lugares", "Ventas por Operador", "Ventas segun las Formas de cobro",
                               "N articulos cancelados", "Documentos emitidos", "Total Ingresos Contado", "Comisiones"})
        EXPECT_FALSE(l.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Aperturas de caj")));
    // The summary still records the ranges of the documents.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1 AND PrimerTicket = 'TA0000000000001'")), 1);
}

TEST_P(InformeZetaTest, ACountByDenominationIsPrintedWithItsTotal)
{
    periodo();
    DatosCierreZ d = datos();
    d.ModoContarDinero = true;
    d.DineroContado = 7050;
    d.DesgloseContado[3] = {1, QStringLiteral("50"), 5000};
    d.DesgloseContado[4] = {1, QStringLiteral("20"), 2000};
    d.DesgloseContado[9] = {1, QStringLiteral("0,5"), 50};
    d.DesgloseContado[0].Texto = QStringLiteral("500");
    const QStringList l = informe(d);
    // Its title joins the till's name as the report writes it; the total
    // as a plain number; two empty lines after.
    const qsizetype i = l.indexOf(QStringLiteral("Cuadre de CajaTPV1"));
    ASSERT_GE(i, 1) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l[i - 1].isEmpty());
    EXPECT_EQ(l.mid(i + 1, 7), (QStringList{QStringLiteral("50 1"), QStringLiteral("20 1"), QStringLiteral("0,5 1"),
                                            QStringLiteral("TOTAL 70,5"), QStringLiteral("Descuadre -11,00"), QString(),
                                            QString()}));
    // Counting by denomination with nothing counted, the report has no
    // count at all.
    DatosCierreZ sinContar = datos();
    sinContar.ModoContarDinero = true;
    const QString otro = informe(sinContar).join(u'\n');
    EXPECT_FALSE(otro.contains(QStringLiteral("Cuadre de Caja"))) << otro.toStdString();
    EXPECT_FALSE(otro.contains(QStringLiteral("Total Dinero en caja"))) << otro.toStdString();
}

TEST_P(InformeZetaTest, CommissionsPaidFromTheTillAreExitsOfTheClosedPeriod)
{
    periodo();
    t->state<ParametrosCierre>().ComisionesACaja = true;
    const CuadreCajaZ c = CalculaCuadreCaja(t.app(), QStringLiteral("1"), true);
    EXPECT_EQ(c.TotalComisionesCaja, 187);  // 10 % of LUIS's 18,70 with VAT
    EXPECT_EQ(LineasComisiones(c.Comisiones), QStringList{QStringLiteral("LUIS                  1,87")});
    DatosCierreZ d = datos();
    d.Test = false;
    const QStringList l = informe(d);
    EXPECT_TRUE(l.contains(QStringLiteral("-Comisiones 1,87"))) << l.join(u'\n').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'COMISION' AND Z = 1 "
                                    "AND ABS(Importe - 1.87) < 0.001 AND Responsable = 'Comision - LUIS' AND NCaja = '1'")),
              1);
}

TEST_P(InformeZetaTest, TheZDetailListsEveryTillsMethodsAndTheMovements)
{
    periodo();
    const QStringList todas = LineasVentasFormasPago(t.app(), QStringLiteral("T"), QString());
    EXPECT_EQ(todas.count(QStringLiteral("                      Ventas      Propinas ")), 2);
    EXPECT_TRUE(todas.contains(QStringLiteral("          BARRA")));
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Fondo#E')");
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    EXPECT_EQ(LineasDetalleMovimientos(t.app(), QStringLiteral("1"), true, true).last(),
              QStringLiteral(" -Albaran efectivo y cobros pendientes     30,00"));
    // Every till's entries, without collections.
    EXPECT_EQ(LineasDetalleMovimientos(t.app(), QStringLiteral("T"), true, true).size(), 2);
}

TEST_P(InformeZetaTest, RecipesLowerTheirComponentsToAnyDepth)
{
    // Two dishes of recipe 0101 take 0,25 of recipe R2 each, which takes 4
    // of article 0102: 2 of 0102 go, from the dish's warehouse BARRA.
    exec("UPDATE MaestroArticulos SET Almacen = 'BARRA' WHERE Codigo = '0101'");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('0101', 'PLATO')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R2', 'SALSA')");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('0101', 'R2', 0.25)");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('R2', '0102', 4)");
    exec("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('BARRA', '0102', 10)");
    exec("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('CENTRAL', '0102', 5)");
    documento("1", "1", "1", "1", "CON", 12.5);  // 0101 and an invitation line of 0101 at 0
    DatosCierreZ d = datos();
    d.Test = false;
    RealizaCierreCaja(t.app(), d);
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT Stock AS s FROM AlmacenProductos WHERE CodigoProducto = '0102' "
                                         "AND CodigoAlmacen = 'BARRA'")),
                     8);
    // The recipe itself keeps no stock row; the total follows the warehouses.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM AlmacenProductos WHERE CodigoProducto = '0101'")), 0);
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT Stock AS s FROM MaestroArticulos WHERE Codigo = '0102'")), 13);
}

TEST_P(InformeZetaTest, ARecipeThatContainsItselfStopsTheClosing)
{
    periodo();
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('0101', 'PLATO')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R2', 'SALSA')");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('0101', 'R2', 1)");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('R2', '0101', 1)");
    DatosCierreZ d = datos();
    d.Test = false;
    try {
        RealizaCierreCaja(t.app(), d);
        FAIL() << "the closing went on";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("REVISE LOS ESCANDALLOS"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("0101 > R2 > 0101"))) << e.message().toStdString();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
}

TEST_P(InformeZetaTest, AReportOfMoreThanThirtyTwoThousandLinesClosesTheTill)
{
    periodo();
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Fondo#E')");
    // 11,000 entries of three lines each in the movements listing.
    if (isServer())
        exec("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
             "SELECT 0, 'VARIOS', '1', 1, 1, DATE '2024-03-05', TIME '09:00', 'ANA' FROM generate_series(1, 11000)");
    else
        exec("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11000) "
             "SELECT 0, 'VARIOS', '1', 1, -1, '2024-03-05', '09:00:00', 'ANA' FROM n");
    t->state<ParametrosFilasCreadas>().ZImpDetalleMov = true;
    DatosCierreZ d = datos();
    d.Test = false;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    EXPECT_GT(r.Informe.size(), 33000);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 1")), 11003);  // with the two of the period and the withdrawal
}

TEST_P(InformeZetaTest, TheEmergencyCounterIsMirroredOnlyAfterACommittedClosing)
{
    periodo();
    // The emergency database is not open here: a mirror attempt is logged
    // and switches the mirroring off, which shows whether it was made.
    auto &ajustes = t->state<AjustesConexion>();
    ajustes.ContadoresOfflineActivos = true;
    RealizaCierreCaja(t.app(), datos());  // a test closing
    EXPECT_TRUE(ajustes.ContadoresOfflineActivos);
    DatosCierreZ d = datos();
    d.Test = false;
    EXPECT_EQ(RealizaCierreCaja(t.app(), d).NumeroZeta, 1);
    EXPECT_FALSE(ajustes.ContadoresOfflineActivos);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al grabar codigo en emergencias")));
    // The X mirrors its counter the same way, after it is recorded.
    ajustes.ContadoresOfflineActivos = true;
    GrabaX(t.app(), CalculaModeloX(t.app(), QStringLiteral("2")), {});
    EXPECT_FALSE(ajustes.ContadoresOfflineActivos);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("2")), 42);
}

TPV_ENGINE_TEST_SUITE(InformeZetaTest);

} // namespace
} // namespace tpv
