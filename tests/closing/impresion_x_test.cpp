// The printed X report on a receipt port, byte for byte.
#include "closing/impresion_x.h"
#include "closing/saldo_parcial.h"
#include "printing/esc_pos.h"

#include "backoffice/listados.h"
#include "entrada_x.h"
#include "core/formato.h"
#include "printing/fichero_opos.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ImpresionXTest : public test::EntradaXTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        ruta = t.folder().file(QStringLiteral("puerto.prn"));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("COM1"), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        t->state<AjustesImpresion>().PausaImpresion = 0;  // the short layout's pauses take no time here
        // Company data is on file; the X never heads with it.
        auto &pg = t->state<ParametrosDocumentos>();
        pg.EmpresaNombre = QStringLiteral("BAR DEMO");
        pg.EmpresaNif = QStringLiteral("B12345678");
        pg.EmpresaPoblacion = QStringLiteral("Donostia");
    }

    QByteArray imprime(const QStringList &lineas)
    {
        // The device stands for a port: it exists before it is opened.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString error;
        EXPECT_TRUE(ImprimeLineasPuerto(t.app(), lineas, error)) << error.toStdString();
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(ImpresionXTest, FullReportWithEverySection)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_completo"), QStringLiteral("entrada_puerto.txt")), c);
    EXPECT_TRUE(test::matchesGolden(imprime(LineasXPuerto(t.app(), m, c)), QStringLiteral("x_completo/puerto.prn")));
    // What the X stores: the counted denominations and the counted cash.
    const CuadreX q = CuadreDeConteo(m, c);
    EXPECT_TRUE(q.PorMonedas);
    EXPECT_EQ(q.TotalContado, 7010);
    EXPECT_EQ(q.TotalCaja, 8150);
}

TEST_P(ImpresionXTest, QuietPeriodPrintsNoCountNoTipsNoPending)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_vacio")), c);
    const QStringList l = LineasXPuerto(t.app(), m, c);
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Cuadre de Caja")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Propinas\x1b")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Saldos Pendientes")));
    EXPECT_TRUE(test::matchesGolden(imprime(l), QStringLiteral("x_vacio/puerto.prn")));
    // Without a count the X stores the expected cash as counted.
    const CuadreX q = CuadreDeConteo(m, c);
    EXPECT_FALSE(q.PorMonedas);
    EXPECT_EQ(q.TotalContado, q.TotalCaja);
}

TEST_P(ImpresionXTest, BlindReportShowsTheCountedCashButNoFigures)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_ciega")), c);
    const QByteArray bytes = imprime(LineasXCiegaPuerto(t.app(), m, c));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("x_ciega/puerto.prn")));
    EXPECT_FALSE(bytes.contains("81,50"));
    EXPECT_FALSE(bytes.contains("Descuadre"));
    // ZCIEGA_DESCUADRE lets the blind report print the difference too.
    t->state<AjustesImpresion>().ZCiegaDescuadre = true;
    EXPECT_TRUE(imprime(LineasXCiegaPuerto(t.app(), m, c)).contains("Descuadre            -6,50"));
}

TEST_P(ImpresionXTest, ShortLayoutHasItsOwnTextsAndNoHeadingForACountOfOneAmount)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_corto")), c);
    const QByteArray bytes = imprime(LineasXPuertoCorto(t.app(), m, c));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("x_corto/puerto.prn")));
    EXPECT_FALSE(bytes.contains("Cuadre de Caja"));
    EXPECT_TRUE(bytes.contains("Entradas         80,00"));
    EXPECT_TRUE(bytes.contains("Total Real (Contado) + Pendiente  103,55"));
    // Pauses after the operators, before the tips, the pending balances,
    // the places, the deleted place and the places of the pending balances.
    EXPECT_EQ(LineasXPuertoCorto(t.app(), m, c).count(PausaImpresionX()), 6);
    EXPECT_EQ(LineasXPuerto(t.app(), m, c).count(PausaImpresionX()), 0);
}

TEST_P(ImpresionXTest, ShortLayoutUsesTheSmallFontAndLeavesOutTheCovers)
{
    periodo();
    t->state<AjustesImpresion>().ImprimirComensales = true;
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ConteoPantallaX c;
    c.DineroEnCaja = m.TotalesContado;
    const QByteArray bytes = imprime(LineasXPuertoCorto(t.app(), m, c));
    EXPECT_TRUE(bytes.startsWith(escpos::jobStart() + QByteArray("\x1b!\x01") + QByteArray(40, '_')));
    EXPECT_FALSE(bytes.contains("BAR DEMO"));
    EXPECT_FALSE(bytes.contains("Comensales"));
    EXPECT_FALSE(bytes.contains(QByteArray("\x1b!\x00", 3)));
    EXPECT_TRUE(bytes.contains("\x1b!\x09Ventas por formas de pago\x1b!\x01"));
}

TEST_P(ImpresionXTest, TheCoversOfOneTillOrOfAllTills)
{
    // Till 1 holds 12 covers and till 2 another 2; the all-tills entry
    // names itself in the heading and adds every till's covers.
    periodo();
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('T', 'TODAS')");
    t->state<AjustesImpresion>().ImprimirComensales = true;
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    struct Caso {
        const char *caja, *cabecera, *total;
    };
    // Till 3 holds only a delivery note, with 4 covers: no sale by table,
    // but its covers are counted.
    documento("8", "3", "1", "1", "CON", 6, "A");
    exec("UPDATE VentasSinZeta SET nComensales = 4 WHERE Documento = 'AA0000000000008'");
    for (const Caso &k : {Caso{"1", "Comensales", "12"}, Caso{"T", "Comensales TODAS", "18"}, Caso{"3", "Comensales", "4"}}) {
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        const ModeloX m = CalculaModeloX(t.app(), QLatin1String(k.caja));
        ConteoPantallaX c;
        QString error;
        ASSERT_TRUE(ImprimeLineasSpool(t.app(), LineasXSpool(t.app(), m, c), error)) << error.toStdString();
        QFile f(impresora);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The lines without their print modes (ESC ! n).
        const QString texto = QString::fromLatin1(f.readAll()).remove(
            QRegularExpression(QStringLiteral("\x1b!."), QRegularExpression::DotMatchesEverythingOption));
        const qsizetype desde = texto.indexOf(QStringLiteral("Comensales"));
        ASSERT_GE(desde, 0) << k.caja;
        EXPECT_EQ(texto.mid(desde).section(u'\n', 0, 0).simplified(), QLatin1String(k.cabecera)) << k.caja;
        // The figure's text is cut to the first of the line's three columns.
        EXPECT_EQ(texto.mid(desde).section(u'\n', 1, 1).simplified(),
                  QStringLiteral("Total comensa ") + QLatin1String(k.total))
            << texto.mid(desde, 120).toStdString();
        // The port layouts, full and blind, give the same figure.
        for (const QStringList &puerto : {LineasXPuerto(t.app(), m, c), LineasXCiegaPuerto(t.app(), m, c)})
            EXPECT_TRUE(puerto.contains(QStringLiteral(" -Total Comensales ") + QLatin1String(k.total)))
                << k.caja << ' ' << puerto.join(u'|').toStdString();
    }
}

TEST_P(ImpresionXTest, TheCommissionsTotalAddsTheCommissionsAsPrinted)
{
    // 10 % of 0,25 is 0,025: each commission prints as 0,03, and so the two
    // make 0,06 (not the 0,05 of the unrounded figures).
    t->state<ParametrosDocumentos>().ImprimeComisiones = true;
    ModeloX m;
    m.CajaElegida = QStringLiteral("1");
    for (const char *nombre : {"ANA", "LUIS"}) {
        VentasOperador o;
        o.Codigo = o.Nombre = QLatin1String(nombre);
        o.BaseComision = 0.25;
        o.Comision = 10;
        m.Operadores.append(o);
    }
    EXPECT_EQ(m.Operadores[0].ImporteComision(), 3);
    for (const QStringList &l : {LineasXPuerto(t.app(), m, ConteoPantallaX{}), LineasXSpool(t.app(), m, ConteoPantallaX{})}) {
        const QString texto = l.join(u'\n');
        const qsizetype desde = texto.indexOf(QStringLiteral("Comisiones"));
        ASSERT_GE(desde, 0) << texto.toStdString();
        const QString comisiones = texto.mid(desde);
        EXPECT_EQ(comisiones.count(QStringLiteral("0,03")), 2) << comisiones.toStdString();
        const qsizetype totales = comisiones.indexOf(QStringLiteral("Totales"));
        ASSERT_GE(totales, 0) << comisiones.toStdString();
        EXPECT_TRUE(comisiones.mid(totales).section(u'\n', 0, 0).contains(QStringLiteral("0,06"))) << comisiones.toStdString();
    }
}

TEST_P(ImpresionXTest, APortThatCannotBeOpenedIsReported)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                     QStringLiteral("COM1"), t.folder().file(QStringLiteral("no/existe/puerto")));
    QString error;
    EXPECT_FALSE(ImprimeLineasPuerto(t.app(), {QStringLiteral("x")}, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(ImpresionXTest, RawPrinterKnownByNamePrintsTheColumnLayout)
{
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_completo"), QStringLiteral("entrada_spool.txt")), c);
    QString error;
    ASSERT_TRUE(ImprimeLineasSpool(t.app(), LineasXSpool(t.app(), m, c), error)) << error.toStdString();
    QFile f(impresora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::matchesGolden(f.readAll(), QStringLiteral("x_completo/spool.prn")));
}

TEST_P(ImpresionXTest, ControlBytesInNamesNeverReachThePrinter)
{
    // A till name, a place name and a tips holder carrying printer commands
    // (DLE: real-time request; ESC p: drawer kick).
    periodo();
    const QString dle = QStringLiteral("\x10\x14\x01");
    const QString cajon = QStringLiteral("\x1bp0\x19");
    exec("UPDATE Cajas SET DescripcionCaja = ? WHERE ncaja = '1'", {QStringLiteral("BAR") + dle + QStringLiteral("RA")});
    exec("UPDATE LugaresServicios SET Nombre = ?", {QStringLiteral("SALON") + cajon});
    exec("UPDATE bote SET Responsable = ?", {QStringLiteral("LU") + dle + QStringLiteral("IS")});
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ConteoPantallaX c;
    QString error;
    ASSERT_TRUE(ImprimeLineasSpool(t.app(), LineasXSpool(t.app(), m, c), error)) << error.toStdString();
    QFile f(impresora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("BARRA"));
    EXPECT_FALSE(bytes.contains('\x10'));
    EXPECT_FALSE(bytes.contains("\x1bp"));
    // The port layout too.
    const QByteArray puerto = imprime(LineasXPuerto(t.app(), m, c));
    EXPECT_FALSE(puerto.contains('\x10'));
    EXPECT_FALSE(puerto.contains("\x1bp"));
}

TEST_P(ImpresionXTest, PrintJobPrinterGetsAJobFileOfElements)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("TICKET OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_completo"), QStringLiteral("entrada_opos.txt")), c);
    QString error;
    ASSERT_TRUE(ImprimeElementosOpos(t.app(), ElementosXOpos(t.app(), m, c, false), error)) << error.toStdString();
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 1);
    QFile f(QDir(carpeta).filePath(trabajos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("x_completo/opos.txt")));
    EXPECT_TRUE(bytes.startsWith("1#3#centrado#X n"));
    EXPECT_FALSE(bytes.contains("BAR DEMO"));
    EXPECT_TRUE(bytes.endsWith("99#1#centrado#CORTE\r\n"));
    // The blind job: heading and count only, centred.
    const QList<ElementoOpos> ciega = ElementosXOpos(t.app(), m, c, true);
    ASSERT_EQ(ciega.size(), 6);
    EXPECT_EQ(ciega[4].Texto, QStringLiteral("500       2"));
    EXPECT_EQ(ciega[4].Alineacion, 1);

    // A count typed as one amount writes no count heading; the table text
    // and the commission names stand as written, without code-page letters.
    ModeloX otro = m;
    otro.HaySaldosPendientes = true;
    otro.SaldosPendientes.prepend({QStringLiteral("Salón 1"), QStringLiteral("4,00"), QStringLiteral("10:30"),
                                   QStringLiteral("Íñigo"), {}, QStringLiteral("2"), QStringLiteral("1")});
    otro.Operadores = {{QStringLiteral("2"), QStringLiteral("Íñigo"), 0, 1000, 0, 10, 10}};
    t->state<ParametrosDocumentos>().ImprimeComisiones = true;
    ConteoPantallaX tecleado;
    tecleado.Introducido = true;
    tecleado.DineroEnCaja = 7000;
    QStringList textos;
    for (const ElementoOpos &e : ElementosXOpos(t.app(), otro, tecleado, false))
        textos << e.Texto;
    EXPECT_FALSE(textos.join(u'|').contains(QStringLiteral("Cuadre de Caja")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Salón 1").leftJustified(11) + QStringLiteral(" 10:30 ")
                                + ConvierteAcentos(QStringLiteral("Íñigo")).rightJustified(11) + u' '
                                + FormateaTextoDosDecimales(t.app(), QStringLiteral("4,00")).rightJustified(10)));
    EXPECT_TRUE(textos.contains(QStringLiteral("Íñigo").leftJustified(15) + QStringLiteral("1,00").rightJustified(10)));
    for (const ElementoOpos &e : ElementosXOpos(t.app(), otro, tecleado, true))
        EXPECT_FALSE(e.Texto.contains(QStringLiteral("Cuadre de Caja")));
}

// A count by denomination whose count screen was left by its cancel key:
// the port's full and blind layouts and the raw printer leave it out and
// store no count; the short port layout, the print-job printer and the page
// head it (after a pause on the short port) and store a row of no
// denominations with the cash cell as counted cash.
// The count block of the full port report by case: no count prints
// nothing; a count heads itself (a count by denomination after an empty
// line, each denomination counted in 7 + 4); the counted cash and the
// difference only when the count differs from the expected cash. What is
// stored as counted follows the count. All tills head the count with the
// whole 36-character text.
TEST_P(ImpresionXTest, TheCountBlockOfTheFullReportByCase)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    const Centimos esperado = m.TotalesContado;
    const QString cabecera = CabeceraCuadreX(m);
    ASSERT_EQ(cabecera, QStringLiteral("Cuadre de Caja TPV1          "));
    ConteoDinero dosDe500{};
    dosDe500[0] = {2, QStringLiteral("500"), 50000};
    const struct {
        const char *caso;
        bool introducido, porMonedas;
        Centimos enCaja;
        bool conCabecera, conDescuadre;
    } casos[] = {
        {"sin conteo", false, false, esperado, false, false},
        {"un importe igual", true, false, esperado, true, false},
        {"un importe menor", true, false, esperado - 500, true, true},
        {"por monedas", true, true, 100000, true, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        ConteoPantallaX c;
        c.Introducido = k.introducido;
        c.PorMonedas = k.porMonedas;
        c.DineroEnCaja = k.enCaja;
        if (k.porMonedas)
            c.Conteo = dosDe500;
        const QStringList l = LineasXPuerto(t.app(), m, c);
        const qsizetype i = l.indexOf(cabecera);
        EXPECT_EQ(i >= 0, k.conCabecera) << l.join(u'\n').toStdString();
        if (k.porMonedas && i > 0) {
            EXPECT_TRUE(l[i - 1].isEmpty());
            EXPECT_EQ(l.value(i + 1), QStringLiteral("500    ") + QStringLiteral("   2"));
        }
        const qsizetype contado = l.indexOf(QStringLiteral("Contado en Caja ") + AlineaDerecha(FormateaCentimos(k.enCaja), 9));
        EXPECT_EQ(contado >= 0, k.conDescuadre);
        if (contado >= 0) {
            EXPECT_EQ(l.value(contado + 1),
                      QStringLiteral("Descuadre        ") + AlineaDerecha(FormateaCentimos(k.enCaja - esperado), 9));
        }
        const CuadreX q = CuadreDeConteo(m, c);
        EXPECT_TRUE(q.Graba);
        EXPECT_EQ(q.PorMonedas, k.porMonedas);
        EXPECT_EQ(q.TotalCaja, esperado);
        EXPECT_EQ(q.TotalContado, k.enCaja);
    }
    ModeloX todas = m;
    todas.CajaElegida = QStringLiteral("T");
    EXPECT_EQ(CabeceraCuadreX(todas), QStringLiteral("Cuadre del Dinero de Todas las Cajas"));
}

TEST_P(ImpresionXTest, ACountLeftUnconfirmedIsHeadedAndStoredWhereItsRouteSaysSo)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ConteoPantallaX c;
    c.SinConfirmar = true;
    c.DineroEnCaja = 7000;
    const QString cabecera = CabeceraCuadreX(m);

    const QStringList corto = LineasXPuertoCorto(t.app(), m, c);
    const qsizetype i = corto.indexOf(cabecera);
    ASSERT_GT(i, 0) << corto.join(u'\n').toStdString();
    EXPECT_EQ(corto[i - 1], PausaImpresionX());
    EXPECT_FALSE(LineasXPuerto(t.app(), m, c).contains(cabecera));
    EXPECT_FALSE(LineasXCiegaPuerto(t.app(), m, c).contains(cabecera));
    EXPECT_FALSE(LineasXSpool(t.app(), m, c).join(u'|').contains(cabecera.trimmed()));
    for (const bool ciega : {false, true}) {
        QStringList textos;
        for (const ElementoOpos &e : ElementosXOpos(t.app(), m, c, ciega))
            textos << e.Texto.trimmed();
        EXPECT_TRUE(textos.contains(cabecera.trimmed())) << ciega;
    }

    struct Caso {
        const char *impresora;
        bool corto, ciega, graba;
    };
    int numero = 40;
    for (const Caso &k : {Caso{"COM1", true, false, true}, Caso{"COM1", false, false, false}, Caso{"COM1", true, true, false},
                          Caso{"OPOS1", false, false, true}, Caso{"OPOS1", false, true, true},
                          Caso{"FACTURAS", false, false, true}, Caso{"FACTURAS", false, true, true},
                          Caso{"TICKET1", false, false, false}}) {
        t->state<AjustesImpresoras>().PuertoTicket = QLatin1String(k.impresora);
        t->state<AjustesImpresion>().TicketCorto = k.corto;
        ResultadoX x{QStringLiteral("1"), k.ciega, ++numero, m, c};
        x.Modelo.NumeroX = numero;
        GrabaSaldoParcial(t.app(), x);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = ? AND EsZeta = 0 "
                                        "AND TotalContado = 70 AND C500 = 0 AND C50 = 0 AND C1Cent = 0"),
                         {numero}),
                  k.graba ? 1 : 0)
            << k.impresora << ' ' << k.corto << ' ' << k.ciega;
        EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), numero) << k.impresora;
    }
}

TPV_ENGINE_TEST_SUITE(ImpresionXTest);

TEST(EsPuertoTicket, OnlyUpperCasePortNames)
{
    EXPECT_TRUE(EsPuertoTicket(QStringLiteral("COM1")));
    EXPECT_TRUE(EsPuertoTicket(QStringLiteral("LPT2")));
    EXPECT_FALSE(EsPuertoTicket(QStringLiteral("com2")));
    EXPECT_FALSE(EsPuertoTicket(QStringLiteral("TICKET")));
}

struct CasoColumnas {
    const char *textos;
    const char *alineaciones;
    int ancho;
    const char *esperado;
};

class ComponeLineaColumnasTest : public ::testing::TestWithParam<CasoColumnas> {};

TEST_P(ComponeLineaColumnasTest, Cells)
{
    const CasoColumnas &c = GetParam();
    EXPECT_EQ(ComponeLineaColumnas(QString::fromUtf8(c.textos), QString::fromUtf8(c.alineaciones), c.ancho, {}),
              QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ComponeLineaColumnasTest,
    ::testing::Values(CasoColumnas{"Titulo", "1", 20, "       Titulo       "},
                      CasoColumnas{"-Salon#12,50", "0#2", 20, "-Salon         12,50"},
                      CasoColumnas{"a##b", "0##2", 12, "a          b"},          // an empty cell widens the one before
                      CasoColumnas{"Tasa#Total#Sin", "", 12, "TasaTotaSin "},      // cut to the column, last takes the rest
                      // a span up to the end takes its columns, not the rest: 3 x 13 of 40
                      CasoColumnas{"A##", "0", 40, "A                                      "},
                      CasoColumnas{"", "", 10, ""},
                      // an empty first cell takes no room: its share goes to the last
                      CasoColumnas{"#B#C", "0#0#0", 40, "B            C                          "},
                      // the column width rounds halves to even: 46 / 4 gives 12, the last the rest
                      CasoColumnas{"A#B#C#D", "0#0#0#0", 46, "A           B           C           D         "},
                      CasoColumnas{"A#B#C#D", "0#0#0#0", 42, "A         B         C         D           "}));

// The cells carry the size's print mode; the byte form wraps exactly those
// cells in ESC ! n ... ESC ! 0.
TEST(CeldasLineaColumnas, MarginThenEachCellInItsMode)
{
    const QList<CeldaColumna> celdas =
        CeldasLineaColumnas(QStringLiteral("Total#12,50#x"), QStringLiteral("0#2#0"), 21, QStringLiteral("1##3"), 2);
    EXPECT_EQ(celdas, (QList<CeldaColumna>{{QStringLiteral("  "), -1},
                                           {QStringLiteral("Total  "), 8},
                                           {QStringLiteral("  12,50"), -1},
                                           {QStringLiteral("x      "), 0x80}}));
    const QString esc = QString(QChar(27)) + QChar(33);
    EXPECT_EQ(ComponeLineaColumnas(QStringLiteral("Total#12,50#x"), QStringLiteral("0#2#0"), 21, QStringLiteral("1##3"), 2),
              QStringLiteral("  ") + esc + QChar(8) + QStringLiteral("Total  ") + esc + QChar(0) + QStringLiteral("  12,50")
                  + esc + QChar(0x80) + QStringLiteral("x      ") + esc + QChar(0));
    EXPECT_EQ(CeldasLineaColumnas(QString(), QString(), 10, QString(), 3), (QList<CeldaColumna>{{QStringLiteral("   "), -1}}));
}

} // namespace
} // namespace tpv
