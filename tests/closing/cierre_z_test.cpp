// The Z closing transaction on both engines: every document of the period
// moved once with every line, the stamps, the summary, the counter, and a
// test closing that leaves everything as it was.
#include "closing/cierre_z.h"

#include "cierres_fixture.h"
#include "state/parametros_cocina.h"
#include "closing/informe_cierre_ciego.h"
#include "closing/informes_zeta.h"
#include "core/estado_sesion.h"
#include "core/mensajes.h"
#include "support/sesion_contada.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"

#include <QDialog>
#include <algorithm>
#include <QHash>
#include <QRegularExpression>

#include <QStringList>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class CierreZTest : public test::CierresTest
{
protected:
    DatosCierreZ datos(const QString &caja = QStringLiteral("1"))
    {
        DatosCierreZ d;
        d.CajaZeta = caja;
        d.NombreCajaZeta = caja == QLatin1String("1") ? QStringLiteral("TPV1") : QStringLiteral("BARRA");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        return d;
    }

    // Every row of the tables a closing writes, as text, in a fixed order.
    QStringList volcado()
    {
        QStringList filas;
        for (const char *sql :
             {"SELECT Documento, Caja, Z, Importe FROM VentasSinZeta ORDER BY Documento",
              "SELECT Documento, Linea, Z, Numerico FROM LineasVentasSinZeta ORDER BY Documento, Linea",
              "SELECT Documento, Z FROM Ventas ORDER BY Documento", "SELECT Documento, Linea, Z FROM LineasVentas ORDER BY Documento, Linea",
              "SELECT NCaja, Z, TMOVIMI, Importe FROM MovCaja ORDER BY Codigo", "SELECT NCaja, Z, Importe FROM bote ORDER BY Codigo",
              "SELECT Ncaja, Z, ImporteCobrado FROM Cobros ORDER BY NDocumento", "SELECT nCaja, Z FROM Zetas ORDER BY nCaja, Z",
              "SELECT NCaja, Z FROM CuadresCaja ORDER BY Codigo", "SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo"}) {
            db::Recordset rs = de().Connection1().session().query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList valores;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    valores << rs.value(i).toString();
                filas << QString::fromUtf8(sql).section(u' ', 3, 3) + u':' + valores.join(u'|');
            }
        }
        return filas;
    }
};

TEST_P(CierreZTest, TheClosingMovesEveryDocumentOfTheTillWithItsLines)
{
    periodo();
    DatosCierreZ d = datos();
    d.DineroRetirar = 6000;
    d.DineroDejarCaja = 1850;
    d.DineroContado = 7850;
    exec("INSERT INTO Zapper (Z, Caja, Id) VALUES (0, '1', 'Q1')");
    exec("INSERT INTO Zapper (Z, Caja, Id) VALUES (0, '2', 'Q2')");
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    EXPECT_EQ(r.NumeroZeta, 1);
    EXPECT_EQ(r.Documentos, 6);
    // The till's QR payments take the Z; the other till's stay open.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE Caja = '1' AND Z = 1")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE Caja = '2' AND Z = 0")), 1);
    EXPECT_EQ(r.Lineas, 12);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Caja = '1' AND Z = 1")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 1")), 12);
    // The totals stay as issued.
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT SUM(Importe) AS s FROM Ventas WHERE Z = 1")), 12.5 + 20 + 10 + 7 + 5 + 3);
    // The other till's period is untouched.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2' AND Z = 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '2' AND Z = 0")), 1);
    // Movements, tips and collections of the till carry the new Z; only the
    // cash left in the till opens the next period.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 1")), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 0 "
                                    "AND TMOVIMI = 'INICIACAJA' AND Importe = 18.5")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM bote WHERE NCaja = '1' AND Z = 1")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Cobros WHERE Ncaja = '1' AND Z = 1")), 1);
    // The summary, the count and the counter.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1' AND Z = 1 AND TotalVentas = 45.5 "
                                    "AND TotalVentasContado = 21.5 AND TotalRetirado = 60")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND EsZeta <> 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'Z1'")), 1);
    // The next closing of the till gets the next number.
    EXPECT_EQ(SiguienteNumeroZeta(t.app(), QStringLiteral("1")), 2);
}

TEST_P(CierreZTest, TheReportCarriesTheFiguresOfThePeriod)
{
    periodo();
    DatosCierreZ d = datos();
    d.DineroContado = 7000;
    d.DineroRetirar = 7000;
    // The cash total block, with the difference, is printed where Z_IMP_DESCUADRE asks for it.
    t->state<ParametrosFilasCreadas>().ZImpDescuadre = true;
    const QString informe = RealizaCierreCaja(t.app(), d).Informe.join(u'\n').simplified();
    EXPECT_TRUE(informe.contains(QStringLiteral("Cierre Caja Numero 1"))) << informe.toStdString();
    // The till's total stands between the title and the session times.
    const qsizetype titulo = informe.indexOf(QStringLiteral("Cierre Caja Numero 1"));
    const qsizetype total = informe.indexOf(QStringLiteral("Total ventas caja TPV1 45,50"));
    EXPECT_LT(titulo, total);
    EXPECT_LT(total, informe.indexOf(QStringLiteral("Sesión Abierta el ")));
    EXPECT_TRUE(informe.contains(QStringLiteral("EFECTIVO")));
    EXPECT_TRUE(informe.contains(QStringLiteral("-11,50")));  // counted 70,00 against 81,50
    EXPECT_FALSE(informe.contains(QStringLiteral("CIERRE DE CAJA TEST")));
    // The tax breakdown at 10%: the lines' amounts as the base.
    EXPECT_TRUE(informe.contains(QStringLiteral("10%"))) << informe.toStdString();
}

// An invoice in place of tickets is listed in its type's range apart,
// adding nothing to its amount (the tickets counted the sale); the
// counter-entries of documents cancelled as issued by mistake have a line
// of their own.
TEST_P(CierreZTest, TheRangesListReplacingInvoicesApartAndMistakesOnTheirOwnLine)
{
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), 10);
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), 4,
              QStringLiteral("F"));
    documento(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), 10,
              QStringLiteral("F"));
    exec("UPDATE VentasSinZeta SET Rectificacion = 'S' WHERE Documento = 'FA0000000000002'");
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), -3,
              QStringLiteral("N"));
    const RangoTipo f = RangoDocumentos(t.app(), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_EQ(f.Cuantos, 2);
    EXPECT_EQ(f.Importe, 400);
    EXPECT_EQ(f.Sustituyen, 1);
    EXPECT_EQ(f.Ultimo, QStringLiteral("FA0000000000002"));
    t->state<ParametrosCierre>().ZImpForm = true;
    DatosCierreZ d = datos();
    d.Test = true;
    // The printed lines without the printer's mode codes and padding.
    const QString informe =
        RealizaCierreCaja(t.app(), d).Informe.join(u'\n').remove(QRegularExpression(QStringLiteral("\\x1b!.|\\x00"))).simplified();
    for (const char *linea : {"emitidas 2: 4,00 1 sustituye tickets (sin importe) A/1 - A/2",
                              "Anul. error 1: -3,00", "EFECTIVO 3: 11,00"})
        EXPECT_TRUE(informe.contains(QString::fromUtf8(linea))) << linea << "\n" << informe.toStdString();
}

// One invoice replaces tickets and a second undoes that replacement: only
// the first counts as replacing, the second is listed for what it is, and
// neither adds to the amount.
TEST_P(CierreZTest, AnInvoiceThatUndoesAReplacementIsNotCountedAsReplacing)
{
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), 10);
    for (const char *numero : {"1", "2"})
        documento(QString::fromLatin1(numero), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"),
                  QStringLiteral("CON"), 10, QStringLiteral("F"));
    exec("UPDATE VentasSinZeta SET Rectificacion = 'S' WHERE Documento = 'FA0000000000001'");
    exec("UPDATE VentasSinZeta SET Rectificacion = 'R' WHERE Documento = 'FA0000000000002'");
    const RangoTipo f = RangoDocumentos(t.app(), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_EQ(f.Cuantos, 2);
    EXPECT_EQ(f.Importe, 0);
    EXPECT_EQ(f.Sustituyen, 1);
    EXPECT_EQ(f.Deshacen, 1);
    t->state<ParametrosCierre>().ZImpForm = true;
    DatosCierreZ d = datos();
    d.Test = true;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    const QString vivo = r.Informe.join(u'\n');
    const QString puerto = LineasZetaPuerto(t.app(), r.Figuras).join(u'\n');
    for (const QString &forma : {vivo, puerto}) {
        EXPECT_TRUE(forma.contains(QStringLiteral("1 sustituye tickets (sin importe)"))) << forma.toStdString();
        EXPECT_FALSE(forma.contains(QStringLiteral("2 sustituyen"))) << forma.toStdString();
    }
    EXPECT_TRUE(vivo.contains(QStringLiteral("1 deshace sustitución (sin importe)"))) << vivo.toStdString();
}

// A period with documents in two series: the Z's first and last numbers
// are of the terminal's series, on its printed forms and in its stored
// summary; the count and amount are of every series of the till. Another
// till's Z lists the series that till numbers in.
TEST_P(CierreZTest, TheRangesAreOfTheTerminalsSeries)
{
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    t->state<ParametrosCierre>().ZImpForm = true;
    t->state<ParametrosCierre>().ZImpNTick = true;
    // The document `numero` of type `tipo` moved to series `serie` at `hora`.
    const auto enSerie = [&](const char *numero, const char *caja, const char *tipo, const char *serie, const char *hora,
                             double importe) {
        const QString n = QString::fromLatin1(numero);
        documento(n, QString::fromLatin1(caja), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"), importe,
                  QString::fromLatin1(tipo));
        const QString viejo = QString::fromLatin1(tipo) + QStringLiteral("A") + n.rightJustified(13, u'0');
        const QString nuevo = QString::fromLatin1(tipo) + QString::fromLatin1(serie) + n.rightJustified(13, u'0');
        exec("UPDATE LineasVentasSinZeta SET Documento = ? WHERE Documento = ?", {nuevo, viejo});
        exec("UPDATE VentasSinZeta SET Documento = ?, Serie = ?, Hora = ? WHERE Documento = ?",
             {nuevo, QString::fromLatin1(serie), QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm")), viejo});
    };
    // Till 1: tickets 3 and 4 of its series A, tickets 1 and 9 and an
    // invoice of series B (numbered elsewhere, as offline); till 2: series C,
    // and an older ticket of series A.
    const struct {
        const char *numero, *caja, *tipo, *serie, *hora;
        double importe;
    } documentos[] = {{"3", "1", "T", "A", "09:00", 10}, {"4", "1", "T", "A", "09:10", 20}, {"1", "1", "T", "B", "09:20", 5},
                      {"9", "1", "T", "B", "09:30", 7},  {"2", "1", "F", "B", "09:40", 30}, {"7", "2", "T", "A", "08:00", 1},
                      {"5", "2", "T", "C", "10:00", 2},  {"6", "2", "T", "C", "10:05", 3}};
    for (const auto &d : documentos)
        enSerie(d.numero, d.caja, d.tipo, d.serie, d.hora, d.importe);

    // A document of till 2 with no date or time does not count as its latest.
    enSerie("8", "2", "T", "D", "10:10", 4);
    exec("UPDATE VentasSinZeta SET Fecha = NULL, Hora = NULL WHERE Documento = 'TD0000000000008'");
    EXPECT_EQ(SerieZeta(t.app(), QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_EQ(SerieZeta(t.app(), QStringLiteral("2")), QStringLiteral("C"));
    const QList<RangoTipo> rangos = RangosZeta(t.app(), QStringLiteral("1"), QStringLiteral("A"));
    ASSERT_GE(rangos.size(), 3);
    EXPECT_EQ(rangos[0].Cuantos, 4);
    EXPECT_EQ(rangos[0].Importe, 4200);
    EXPECT_EQ(rangos[0].Primero, QStringLiteral("TA0000000000003"));
    EXPECT_EQ(rangos[0].Ultimo, QStringLiteral("TA0000000000004"));
    // An invoice only in the other series: counted, with no range.
    EXPECT_EQ(rangos[1].Cuantos, 1);
    EXPECT_EQ(rangos[1].Primero, QString());
    EXPECT_EQ(rangos[1].Ultimo, QString());
    // One document only: the same number on both sides.
    const RangoTipo uno = RangoDocumentos(t.app(), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("B"));
    EXPECT_EQ(uno.Primero, QStringLiteral("FB0000000000002"));
    EXPECT_EQ(uno.Ultimo, uno.Primero);

    const auto limpio = [](const QStringList &l) {
        return l.join(u'\n').remove(QRegularExpression(QStringLiteral("\\x1b!.|\\x00"))).simplified();
    };
    DatosCierreZ prueba = datos();
    prueba.Test = true;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), prueba);
    EXPECT_EQ(r.Figuras.Rangos[0].Primero, QStringLiteral("TA0000000000003"));
    const struct {
        const char *forma;
        QString lineas;
    } formas[] = {{"listado", limpio(r.Informe)},
                  {"puerto", limpio(LineasZetaPuerto(t.app(), r.Figuras))},
                  {"columnas", limpio(LineasZetaColumnas(t.app(), r.Figuras))}};
    for (const auto &f : formas) {
        EXPECT_TRUE(f.lineas.contains(QStringLiteral("A/3 - A/4"))) << f.forma << "\n" << f.lineas.toStdString();
        EXPECT_FALSE(f.lineas.contains(QStringLiteral("B/"))) << f.forma << "\n" << f.lineas.toStdString();
    }
    // Till 2 closed from this terminal: its own series.
    const ResultadoCierreZ otra = RealizaCierreCaja(t.app(), [&] {
        DatosCierreZ d = datos(QStringLiteral("2"));
        d.Test = true;
        return d;
    }());
    EXPECT_EQ(otra.Figuras.Rangos[0].Primero, QStringLiteral("TC0000000000005"));
    EXPECT_EQ(otra.Figuras.Rangos[0].Ultimo, QStringLiteral("TC0000000000006"));
    EXPECT_EQ(otra.Figuras.Rangos[0].Cuantos, 4);

    // The stored summary of the real closing.
    RealizaCierreCaja(t.app(), datos());
    const db::Recordset z = de().Connection1().session().query(
        QStringLiteral("SELECT PrimerTicket, UltimoTicket, PrimerFactura, UltimaFactura, PrimerAlbaran, UltimoAlbaran "
                       "FROM Zetas WHERE nCaja = '1'"));
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.text(QStringLiteral("PrimerTicket")), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(z.text(QStringLiteral("UltimoTicket")), QStringLiteral("TA0000000000004"));
    for (const char *columna : {"PrimerFactura", "UltimaFactura", "PrimerAlbaran", "UltimoAlbaran"})
        EXPECT_EQ(z.text(QString::fromLatin1(columna)), QStringLiteral("0")) << columna;
}

// The counter-entry of a document cancelled as issued by mistake is a
// negative sale of a type of its own: the sales types' figures (tickets,
// invoices and those counter-entries; delivery notes are no sale) add up to
// the period's sales on the Z, its figures, its stored summary and the
// blind Z's lines by type.
TEST_P(CierreZTest, TheSalesTypesAddUpToTheTotalWithAMistakeCancelled)
{
    const QString caja = QStringLiteral("1");
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    const struct {
        const char *numero, *tipo;
        double importe;
    } documentos[] = {{"1", "T", 10}, {"2", "T", 6}, {"1", "F", 20}, {"1", "A", 7}, {"1", "N", -6}};
    for (const auto &d : documentos)
        documento(QString::fromLatin1(d.numero), caja, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("CON"),
                  d.importe, QString::fromLatin1(d.tipo));
    const Centimos ventas = CalculaCuadreCaja(t.app(), caja, false).TotalVentasCaja;
    ASSERT_EQ(ventas, 3000);
    const auto ventasPorTipo = [](const QList<RangoTipo> &r) { return r.at(0).Importe + r.at(1).Importe + r.at(3).Importe; };
    const QList<RangoTipo> rangos = RangosZeta(t.app(), caja, QStringLiteral("A"));
    ASSERT_EQ(rangos.size(), 4);
    EXPECT_EQ(rangos.at(3).Cuantos, 1);
    EXPECT_EQ(rangos.at(3).Importe, -600);
    EXPECT_EQ(rangos.at(3).Primero, QStringLiteral("NA0000000000001"));
    EXPECT_EQ(ventasPorTipo(rangos), ventas);

    // The blind Z's lines by type, read back as cents.
    PeticionCierreCiego p;
    p.CajaCierre = caja;
    p.NombreCaja = QStringLiteral("TPV1");
    p.TituloCierre = QStringLiteral("Cierre Caja Numero 1");
    p.Fecha = QStringLiteral("05/03/24");
    FigurasCierreCiego fig;
    // A kind, the count of its documents, and their amount.
    const QRegularExpression linea(
        QStringLiteral("^(Ticket|Factura|Albaran|Anul\\. error)[ 0-9:]*?(-?[0-9.]+,[0-9]{2})$"));
    QHash<QString, Centimos> porTipo;
    for (const QString &l : GeneraCierreCajaCiego(t.app(), p, fig))
        if (const QRegularExpressionMatch m = linea.match(l); m.hasMatch())
            porTipo[m.captured(1)] = ACentimos(m.captured(2).remove(u'.').replace(u',', u'.').toDouble());
    EXPECT_EQ(porTipo.value(QStringLiteral("Anul. error")), -600) << porTipo.keys().join(u',').toStdString();
    EXPECT_EQ(porTipo.value(QStringLiteral("Albaran")), 700);
    EXPECT_EQ(porTipo.value(QStringLiteral("Ticket")) + porTipo.value(QStringLiteral("Factura"))
                  + porTipo.value(QStringLiteral("Anul. error")),
              ventas);
    EXPECT_EQ(fig.NumeroAnulacionesError, QStringLiteral("1"));

    // The closing: its figures carry the four ranges, its stored summary the
    // same sales.
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos());
    ASSERT_EQ(r.Figuras.Rangos.size(), 4);
    EXPECT_EQ(ventasPorTipo(r.Figuras.Rangos), r.Figuras.Cuadre.TotalVentasCaja);
    EXPECT_EQ(r.Figuras.Cuadre.TotalVentasCaja, ventas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1' AND Z = 1 AND TotalVentas = 30")), 1);
    // The Z's forms list the counter-entries by type too.
    t->state<ParametrosCierre>().ZImpForm = true;
    for (const QStringList &forma : {LineasZetaPuerto(t.app(), r.Figuras), LineasZetaColumnas(t.app(), r.Figuras)}) {
        // Read without the print-mode codes around the cells.
        static const QRegularExpression modo(QStringLiteral("\x1b!."));
        const QString texto = forma.join(u'\n').remove(modo).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Anul. error 1: -6,00"))) << texto.toStdString();
    }
}

TEST_P(CierreZTest, ATestClosingChangesNothing)
{
    periodo();
    const QStringList antes = volcado();
    DatosCierreZ d = datos();
    d.Test = true;
    d.DineroRetirar = 1000;
    d.DineroDejarCaja = 500;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    EXPECT_EQ(r.Documentos, 6);
    EXPECT_TRUE(r.Informe.join(u'\n').contains(QStringLiteral("CIERRE DE CAJA TEST")));
    EXPECT_EQ(volcado(), antes);
}

// A Z count left for the number the closing takes (its summary row gone)
// gives way to the closing's own count: one count per till and Z.
TEST_P(CierreZTest, TheClosingsCountReplacesAnEarlierCountOfItsNumber)
{
    periodo();
    exec("INSERT INTO CuadresCaja (EsZeta, NCaja, TotalContado, Z) VALUES (?, '1', 99, 1)", {true});
    exec("INSERT INTO CuadresCaja (EsZeta, NCaja, TotalContado, Z) VALUES (?, '1', 98, 1)", {false});
    DatosCierreZ d = datos();
    d.DineroRetirar = 6000;
    d.DineroDejarCaja = 1850;
    d.DineroContado = 7850;
    ASSERT_EQ(RealizaCierreCaja(t.app(), d).NumeroZeta, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND EsZeta <> 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND EsZeta <> 0 "
                                    "AND TotalContado = 78.5")),
              1);
    // The X count of that number is of the other kind and stays.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND EsZeta = 0")), 1);
}

TEST_P(CierreZTest, TheNumberFollowsTheStoredSummariesWhenTheCounterFellBehind)
{
    periodo();
    exec("INSERT INTO Zetas (FechaZ, nCaja, Z) VALUES (?, '1', 7)", {QDate(2024, 3, 4)});
    EXPECT_EQ(SiguienteNumeroZeta(t.app(), QStringLiteral("1")), 8);
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos());
    EXPECT_EQ(r.NumeroZeta, 8);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'Z1'")), 8);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 8")), 6);
}

// The next number is one past both the counter and the highest stored
// summary: a till never closed starts at 1, and a number the counter has
// already given out is never given again, even when its summary row is gone.
TEST_P(CierreZTest, TheNextNumberIsPastTheCounterAndTheStoredSummaries)
{
    const struct {
        int contador;  // the till's Z counter; -1: no counter row
        int maximo;    // the highest stored Z; 0: never closed
        int siguiente;
    } casos[] = {
        {-1, 0, 1}, {0, 0, 1}, {41, 45, 46}, {41, 40, 42}, {41, 41, 42},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.contador) + " / " + std::to_string(c.maximo));
        exec("DELETE FROM ContadorDocumentos WHERE Codigo = 'Z1'");
        exec("DELETE FROM Zetas WHERE nCaja = '1'");
        if (c.contador >= 0)
            exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('Z1', ?)", {c.contador});
        if (c.maximo > 0)
            exec("INSERT INTO Zetas (FechaZ, nCaja, Z) VALUES (?, '1', ?)", {QDate(2024, 3, 4), c.maximo});
        EXPECT_EQ(SiguienteNumeroZeta(t.app(), QStringLiteral("1")), c.siguiente);
    }
}

TEST_P(CierreZTest, AFailedClosingLeavesTheDatabaseAsItWas)
{
    periodo();
    // A document already in the history under the number this closing
    // takes: the copy breaks the history's key and everything rolls back.
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    const QStringList antes = volcado();
    EXPECT_ANY_THROW(RealizaCierreCaja(t.app(), datos()));
    EXPECT_EQ(volcado(), antes);
}

// The session row after a test closing (untouched), a failed one (open,
// its start kept, "FALLO") and a completed one (closed today, "AUTO").
TEST_P(CierreZTest, TheClosingClosesTheSessionAndMarksHowItEnded)
{
    periodo();
    const auto sesion = [&](const QString &caja) { return LeeEstadoSesion(t.app(), caja); };
    const FilaEstadoSesion inicial = sesion(QStringLiteral("1"));
    ASSERT_TRUE(inicial.Existe && inicial.Estado);
    DatosCierreZ d = datos();
    d.CajaSesion = QStringLiteral("1");
    d.Test = true;
    RealizaCierreCaja(t.app(), d);
    FilaEstadoSesion s = sesion(QStringLiteral("1"));
    EXPECT_TRUE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, inicial.UltimaApertura);
    EXPECT_EQ(s.FechaInicio, inicial.FechaInicio);

    d.Test = false;
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    EXPECT_ANY_THROW(RealizaCierreCaja(t.app(), d));
    s = sesion(QStringLiteral("1"));
    EXPECT_TRUE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("FALLO"));
    EXPECT_EQ(s.FechaInicio, d.FechaInicioSesion);
    EXPECT_EQ(s.FechaCierre, FechaCierreSinCierre());

    exec("DELETE FROM Ventas");
    RealizaCierreCaja(t.app(), d);
    s = sesion(QStringLiteral("1"));
    EXPECT_FALSE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("AUTO"));
    EXPECT_EQ(s.FechaCierre, QDate(2024, 3, 5));
    EXPECT_EQ(s.FechaInicio, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));

    // A till that never had a session gets its row, closed by the closing.
    ASSERT_FALSE(sesion(QStringLiteral("2")).Existe);
    DatosCierreZ d2 = datos(QStringLiteral("2"));
    d2.CajaSesion = QStringLiteral("2");
    RealizaCierreCaja(t.app(), d2);
    s = sesion(QStringLiteral("2"));
    EXPECT_TRUE(s.Existe);
    EXPECT_FALSE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("AUTO"));
}

TEST_P(CierreZTest, AnEmptyPeriodStillClosesWithItsSummary)
{
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos(QStringLiteral("2")));
    EXPECT_EQ(r.Documentos, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '2' AND Z = 1")), 1);
}

TEST_P(CierreZTest, BalanceOfTheTillBeforeTheClosing)
{
    periodo();
    const CuadreCajaZ c = CalculaCuadreCaja(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(c.TotalVentasCaja, 4550);          // CON 21,50 + TAR 24,00
    EXPECT_EQ(c.TotalVentasContadoCaja, 2150);
    EXPECT_EQ(c.TotalEntradasCaja, 8000);
    EXPECT_EQ(c.TotalSalidasCaja, 2000);
    EXPECT_EQ(c.Teorico(), 8150);
    EXPECT_TRUE(c.HayDocumentos);
    // Commissions paid from the till count as exits.
    const CuadreCajaZ k = CalculaCuadreCaja(t.app(), QStringLiteral("1"), true);
    EXPECT_EQ(k.TotalComisionesCaja, 187);
    EXPECT_EQ(k.TotalSalidasCaja, 2187);
}

TEST_P(CierreZTest, CashMarkedNotPrintedStillCountsInTheZsCashButNotInTheX)
{
    periodo();
    exec("UPDATE FormasPago SET TipoImpresion = 'N' WHERE Codigo = 'CON'");
    // The live balance and the closing's own figures: the cash is expected in
    // the till, only the sales total leaves it out.
    const CuadreCajaZ c = CalculaCuadreCaja(t.app(), QStringLiteral("1"), false);
    const FigurasZeta f = CalculaFigurasZeta(t.app(), datos(), nullptr, false);
    for (const CuadreCajaZ &z : {c, f.Cuadre}) {
        EXPECT_EQ(z.TotalVentasCaja, 2400);
        EXPECT_EQ(z.TotalVentasContadoCaja, 2150);
        EXPECT_EQ(z.Teorico(), 8150);
    }
    EXPECT_EQ(f.Teorico, 8150);
    // The operators' cash and the cash takings of the closing count it as
    // well; the operators' totals leave it out.
    EXPECT_EQ(f.X.TotalContado, 2150);
    Centimos contado = 0, total = 0;
    for (const VentasOperador &o : f.X.Operadores) {
        contado += o.Contado;
        total += o.Total;
        if (o.Codigo == QLatin1String("1")) {
            EXPECT_EQ(o.Contado, 1250);
            EXPECT_EQ(o.Total, 2000);
        }
    }
    EXPECT_EQ(contado, 2150);
    EXPECT_EQ(total, 2400);
    // The report the closing key shows prints those takings.
    t->state<ParametrosFilasCreadas>().ZImpDescuadre = true;
    DatosCierreZ d = datos();
    d.Test = true;
    const QStringList informe = RealizaCierreCaja(t.app(), d).Informe;
    const auto ingreso = std::find_if(informe.begin(), informe.end(),
                                      [](const QString &l) { return l.contains(QStringLiteral("-Ingreso contado")); });
    ASSERT_NE(ingreso, informe.end()) << informe.join(u'\n').toStdString();
    EXPECT_TRUE(ingreso->trimmed().endsWith(QStringLiteral("21,50"))) << ingreso->toStdString();
    // The X walks the printed methods only.
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(m.VentasContado, 0);
    EXPECT_EQ(m.TotalContado, 0);
    EXPECT_EQ(m.TotalesContado, 6000);
}

// The listing the closing key shows gives the methods in their order, one
// marked not to be printed among them with its own amount.
TEST_P(CierreZTest, TheListingGivesEachMethodInItsOrder)
{
    periodo();
    exec("UPDATE FormasPago SET Orden = 0 WHERE Codigo = 'INV'");
    t->state<ParametrosCierre>().ZImpForm = true;
    DatosCierreZ d = datos();
    d.Test = true;
    const QString informe = RealizaCierreCaja(t.app(), d).Informe.join(u'\n');
    const qsizetype seccion = informe.indexOf(QStringLiteral("Ventas segun las Formas de cobro"));
    ASSERT_GE(seccion, 0) << informe.toStdString();
    const qsizetype invitacion = informe.indexOf(QStringLiteral("INVITACION"), seccion);
    const qsizetype efectivo = informe.indexOf(QStringLiteral("EFECTIVO"), seccion);
    ASSERT_GE(invitacion, 0) << informe.toStdString();
    EXPECT_LT(invitacion, efectivo) << informe.mid(seccion).toStdString();
    EXPECT_LT(efectivo, informe.indexOf(QStringLiteral("TARJETA"), seccion));
}

TEST_P(CierreZTest, PendingTablesAndParkedTicketsStopTheClosingUnlessAllowed)
{
    periodo();
    mesaAbierta(true);
    exec("UPDATE DefMesas SET MesaAbierta = ?, Operador = '3', Prepago = '1' WHERE nMesa = '7'", {true});  // open, without lines
    t->state<AjustesCaja>().OperadorDefecto = QStringLiteral("4");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(CompruebaPendientesCierre(t.app()));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Las siguientes mesas estan Abiertas , \r Mesa 6 DE "))) << aviso.toStdString();
    // The empty table was closed on the way, under this terminal's operator.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM DefMesas WHERE nMesa = '7' AND MesaAbierta <> 0")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM DefMesas WHERE nMesa = '7' AND Operador = '4' AND "
                                    "Hora = '00:00' AND Prepago = '0'")),
              1);
    // Allowed: a question, answered yes.
    t->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    EXPECT_TRUE(CompruebaPendientesCierre(t.app()));
    // A shop: the Z asks about open zones; its blind closing names them.
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    for (const bool ciega : {false, true}) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        EXPECT_TRUE(CompruebaPendientesCierre(t.app(), ciega));
        if (ciega)
            EXPECT_TRUE(aviso.startsWith(QStringLiteral("Existen zonas abiertas , \r Mesa 6 DE ")) &&
                        aviso.endsWith(QStringLiteral("\rCierrelas para podes hacer el cierre del día")))
                << aviso.toStdString();
        else
            EXPECT_EQ(aviso, QStringLiteral("Existen zonas abiertas\r¿Desea continuar con el cierre?"));
    }
}

// Parked tickets kept per till: another till's ticket does not stop this
// till's closing; this till's own does.
TEST_P(CierreZTest, ParkedTicketsKeptPerTillStopOnlyTheirOwnTillsClosing)
{
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
    exec("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Punitario, Precio, Operador) "
         "VALUES (2, '2', '0', '0101', 'CAFE', 1, 5, 5, '2')");
    QString aviso;
    const auto avisa = [&] {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    };
    // Every till's parked tickets count while they are not kept per till.
    avisa();
    EXPECT_FALSE(CompruebaPendientesCierre(t.app()));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Existen documentos aparcados en el Parking"))) << aviso.toStdString();
    t->state<ParametrosCocina>().ParkingPorCaja = true;
    EXPECT_TRUE(CompruebaPendientesCierre(t.app()));
    exec("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Punitario, Precio, Operador) "
         "VALUES (3, '1', '0', '0101', 'CAFE', 1, 5, 5, '2')");
    aviso.clear();
    avisa();
    EXPECT_FALSE(CompruebaPendientesCierre(t.app()));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Existen documentos aparcados en el Parking"))) << aviso.toStdString();
}

// Before the period is stamped each closing, full and blind, compares each
// document without a discount with its lines and only reports a mismatch
// to the day log; the documents stay as they were issued.
TEST_P(CierreZTest, EachClosingLogsADocumentWhoseLinesMissPartOfItsAmount)
{
    documento("1", "1", "1", "1", "CON", 11, "T", {}, 0, {}, 0, 0);     // VAT in the prices, as its lines
    documento("2", "1", "1", "2", "CON", 11, "T", {}, 0, {}, 0, 0);
    exec("UPDATE VentasSinZeta SET Importe = 11.01 WHERE Documento = 'TA0000000000002'");
    documento("3", "1", "1", "3", "CON", 9, "T", {}, 0, {}, 0, 0);      // discounted: not compared
    exec("UPDATE VentasSinZeta SET Importe = 8.1, Descuento = 10 WHERE Documento = 'TA0000000000003'");
    documento("4", "1", "1", "4", "CON", 12.5);                         // lines without VAT
    exec("UPDATE LineasVentasSinZeta SET Numerico = 11.36 WHERE Documento = 'TA0000000000004' AND Linea = 1");
    documento("5", "1", "1", "5", "CON", 20);
    exec("UPDATE LineasVentasSinZeta SET Numerico = 18 WHERE Documento = 'TA0000000000005' AND Linea = 1");
    documento("6", "2", "1", "6", "CON", 5, "T", {}, 0, {}, 0, 0);      // another till
    exec("UPDATE VentasSinZeta SET Importe = 6 WHERE Documento = 'TA0000000000006'");
    documento("7", "1", "1", "7", "CON", 7, "T", {}, 0, {}, 0, 0);      // its lines lost
    exec("DELETE FROM LineasVentasSinZeta WHERE Documento = 'TA0000000000007'");
    DatosCierreZ d = datos();
    d.Test = true;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    const QString log = t.dayLog();
    EXPECT_EQ(log.count(QStringLiteral("Linea faltante ")), 3) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Linea faltante TA0000000000002 diferencia 0,01"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Linea faltante TA0000000000005 diferencia 0,2"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Linea faltante TA0000000000007 diferencia 7"))) << log.toStdString();
    // The document without lines is still listed with its own amount.
    bool listado = false;
    for (const DocumentoEmitidoZeta &e : r.Figuras.DocumentosEmitidos)
        if (e.Codigo == QLatin1String("TA0000000000007")) {
            listado = true;
            EXPECT_EQ(e.Total, 700);
        }
    EXPECT_TRUE(listado);
    EXPECT_EQ(suma(QStringLiteral("SELECT Importe AS s FROM VentasSinZeta WHERE Documento = 'TA0000000000002'")), 11.01);

    // The blind closing runs the same check.
    RealizaCierreCiego(t.app(), datosCierreCiego(QStringLiteral("1"), false));
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Linea faltante ")), 6);
    EXPECT_EQ(suma(QStringLiteral("SELECT Importe AS s FROM Ventas WHERE Documento = 'TA0000000000002'")), 11.01);
}

// Each closing, full and blind, gives an annulling document of its till the
// operator of the document it annuls when that one is still in the open
// period, so the sale and its annulment count for one operator in the Z.
TEST_P(CierreZTest, EachClosingGivesAnAnnulmentTheOperatorOfTheSaleItAnnuls)
{
    struct Caso {
        const char *numero;
        const char *caja;
        const char *operador;
        double importe;
        QVariant anula;  // DocumentoAnula as stored
        const char *queda;  // operator once closed
    };
    const QVariant nulo(QMetaType(QMetaType::QString));
    const Caso casos[] = {
        {"1", "1", "1", 10, QStringLiteral("0"), "1"},
        {"2", "1", "2", -10, QStringLiteral("TA0000000000001"), "1"},  // the sale's operator
        {"3", "1", "2", 5, QStringLiteral("TA0000000000999"), "2"},    // annulled one not in the period
        {"4", "1", "1", 6, QStringLiteral("0"), "1"},
        {"5", "1", "1", -6, QStringLiteral("TA0000000000004"), "1"},   // already the sale's operator
        {"6", "1", "2", 3, QString(), "2"},                            // empty: found nowhere
        {"7", "1", "2", 4, nulo, "2"},                                 // Null: annuls nothing
        {"8", "2", "3", -10, QStringLiteral("TA0000000000001"), "3"},  // another till: closed after the sale's
        {"9", "2", "3", 7, QStringLiteral("0"), "3"},
        {"10", "2", "4", -7, QStringLiteral("TA0000000000009"), "3"},  // the blind closing's own
    };
    for (const Caso &c : casos) {
        documento(QString::fromLatin1(c.numero), QString::fromLatin1(c.caja), QString::fromLatin1(c.operador), "1", "CON", c.importe);
        exec("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Numero = ?", {c.anula, QString::fromLatin1(c.numero)});
    }
    const auto operadorCerrado = [&](const Caso &c) {
        db::Recordset rs = de().Connection1().session().query(
            QStringLiteral("SELECT Operador FROM Ventas WHERE Numero = ?"), {QString::fromLatin1(c.numero)});
        return rs.isEmpty() ? QStringLiteral("(abierto)") : rs.text(QStringLiteral("Operador")).trimmed();
    };

    // The Z's operator figures already see it.
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos());
    QHash<QString, Centimos> porOperador;
    for (const VentasOperador &o : r.Figuras.X.Operadores)
        porOperador[o.Codigo] += o.Total;
    EXPECT_EQ(porOperador.value(QStringLiteral("1")), 0);
    EXPECT_EQ(porOperador.value(QStringLiteral("2")), 1200);
    // The other till's annulment of a sale of this one is its own till's.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Numero = '8' AND Operador = '3'")), 1);

    RealizaCierreCiego(t.app(), datosCierreCiego(QStringLiteral("2"), false));
    for (const Caso &c : casos)
        EXPECT_EQ(operadorCerrado(c), QString::fromLatin1(c.queda)) << "document " << c.numero;
}

TEST_P(CierreZTest, FiveThousandDocumentsOfTwoTillsMoveExactlyOnce)
{
    if (!isServer())
        GTEST_SKIP() << "the large period runs on the server";
    exec("INSERT INTO VentasSinZeta (Anio, Documento, Numero, Serie, Tipo, Caja, Operador, Mesa, FormaPago, Importe, "
         "FormaPago1, Importe1, FormaPago2, Importe2, IVA, Z, Fecha) "
         "SELECT '24', 'TA' || lpad(g::text, 13, '0'), g::text, 'A', CASE WHEN g % 10 = 0 THEN 'A' ELSE 'T' END, "
         "CASE WHEN g % 2 = 0 THEN '1' ELSE '2' END, '1', (1 + g % 20)::text, "
         "CASE WHEN g % 3 = 0 THEN 'XXX' WHEN g % 3 = 1 THEN 'CON' ELSE 'TAR' END, g % 97 + 0.5, "
         "CASE WHEN g % 3 = 0 THEN 'CON' END, (g % 97 + 0.5) / 2, CASE WHEN g % 3 = 0 THEN 'TAR' END, "
         "(g % 97 + 0.5) / 2, 10, 0, DATE '2024-03-05' FROM generate_series(1, 5000) AS g");
    exec("INSERT INTO LineasVentasSinZeta (Documento, Linea, Numerico, Caja, Operador, CodigoFamilia, IvaArticulo, Z) "
         "SELECT Documento, l, Importe / 2, Caja, '1', '01', 10, 0 FROM VentasSinZeta, generate_series(1, 2) AS l");
    const double esperado = suma(QStringLiteral(
        "SELECT SUM(CASE WHEN FormaPago = 'XXX' THEN Importe1 + Importe2 ELSE Importe END) AS s FROM VentasSinZeta "
        "WHERE Caja = '1' AND Tipo <> 'A'"));
    const double contado = suma(QStringLiteral(
        "SELECT SUM(CASE WHEN FormaPago = 'XXX' THEN Importe1 WHEN FormaPago = 'CON' THEN Importe ELSE 0 END) AS s "
        "FROM VentasSinZeta WHERE Caja = '1' AND Tipo <> 'A'"));

    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos());
    EXPECT_EQ(r.Documentos, 2500);
    EXPECT_EQ(r.Lineas, 5000);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Caja = '1' AND Z = 1")), 2500);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT Documento) AS n FROM Ventas")), 2500);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 1")), 5000);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2' AND Z = 0")), 2500);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentasSinZeta")), 5000);
    EXPECT_NEAR(suma(QStringLiteral("SELECT TotalVentas AS s FROM Zetas WHERE nCaja = '1'")), esperado, 0.005);
    EXPECT_NEAR(suma(QStringLiteral("SELECT TotalVentasContado AS s FROM Zetas WHERE nCaja = '1'")), contado, 0.005);
}

// The closing's statements do not grow with the day: with every report
// section on, a period of forty documents (two payment methods, customers)
// costs the statements a period of two costs; the copies and stamps go one
// statement per table.
TEST_P(CierreZTest, TheClosingsStatementsDoNotGrowWithTheDocuments)
{
    auto &pc = t->state<ParametrosCierre>();
    pc.MostrarAnulaZeta = pc.ZImpVentas = true;
    auto &fc = t->state<ParametrosFilasCreadas>();
    fc.ZImpDocum = fc.ZImpDetalleMov = fc.ZImpDescuadre = true;
    int n = 0;
    const auto documentos = [&](int cuantos) {
        for (int i = 0; i < cuantos; ++i, ++n) {
            if (n % 3 == 2)
                documento(QString::number(100 + n), "1", "1", "1", "XXX", 10, "T", "CON", 6, "TAR", 4);
            else
                documento(QString::number(100 + n), "1", n % 2 ? "1" : "2", "1", n % 2 ? "CON" : "TAR", 5 + n);
            if (n % 4 == 0)
                exec("UPDATE VentasSinZeta SET Cliente = '1001' WHERE Numero = ?", {QString::number(100 + n)});
        }
    };
    const auto sentencias = [&] {
        auto &s = test::SesionContada::envuelve(de().Connection1());
        DatosCierreZ d = datos();
        d.Test = true;  // nothing kept: the same period closes again
        RealizaCierreCaja(t.app(), d);
        return s.sentencias;
    };
    documentos(2);
    const QStringList pocas = sentencias();
    documentos(38);
    const QStringList muchas = sentencias();
    EXPECT_EQ(muchas.size(), pocas.size()) << muchas.join(u'\n').toStdString();
    for (const char *tabla : {"INSERT INTO Ventas ", "INSERT INTO LineasVentas ", "DELETE FROM VentasSinZeta",
                              "DELETE FROM LineasVentasSinZeta", "UPDATE VentasSinZeta SET Z",
                              "UPDATE VentasSinZeta SET Operador"})
        EXPECT_EQ(muchas.filter(QString::fromLatin1(tabla)).size(), 1) << tabla;
    // The open lines are stamped as they are copied, never rewritten first.
    EXPECT_EQ(muchas.filter(QStringLiteral("UPDATE LineasVentasSinZeta")).size(), 0);
}

TPV_ENGINE_TEST_SUITE(CierreZTest);

} // namespace
} // namespace tpv
