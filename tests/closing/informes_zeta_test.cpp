// The Z report in every form it takes (receipt port, drawn page with full
// and short labels, "#" columns on the raw ticket printer, print-job file,
// complete report for the outbox), each rendered from the figures of the
// one closing; the sales by till, the session check and the blind closing
// in columns.
#include "backoffice/listados.h"
#include "closing/informe_x.h"
#include "closing/cierre_ciego_columnas.h"
#include "closing/cierre_z_ciega.h"
#include "closing/columnas_recibo.h"
#include "closing/informe_cierre_ciego.h"
#include "closing/informes_zeta.h"
#include "closing/ventas_cajas.h"

#include "cierres_fixture.h"
#include "core/estado_sesion.h"
#include "core/formato.h"
#include "core/operadores.h"
#include "printing/texto_impresora.h"
#include "printing/esc_pos.h"
#include "printing/fichero_opos.h"
#include "printing/definicion_ticket.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "startup/dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/rutas_opos.h"
#include "state/estado_cajon.h"
#include "state/diseno_actual.h"
#include "state/formato_factura.h"
#include "printing/lineas_impresora.h"
#include "core/venta_abierta.h"
#include "support/eventos_camaras_prueba.h"
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class InformesZetaTest : public test::CierresTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        ticketEnFichero();
        t->state<AjustesImpresion>().ImprimeLogo = false;
        t->state<AjustesImpresion>().LineasFinTicket = 2;
        auto &pg = t->state<ParametrosDocumentos>();
        pg.EmpresaNombre = QStringLiteral("BAR DEMO");
        pg.EmpresaNif = QStringLiteral("B12345678");
        pg.EmpresaCodigoPostal = QStringLiteral("20001");
        pg.EmpresaPoblacion = QStringLiteral("Donostia");
        pg.EmpresaProvincia = QStringLiteral("Gipuzkoa");
        pg.ImprimeComisiones = true;
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(22, 15, 30)));
    }

    DatosCierreZ datos(const QString &caja = QStringLiteral("1"))
    {
        DatosCierreZ d;
        d.CajaZeta = caja;
        d.NombreCajaZeta = caja == QLatin1String("1") ? QStringLiteral("TPV1") : QStringLiteral("BARRA");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        d.DineroContado = 10000;
        d.DineroRetirar = 8000;
        d.DineroDejarCaja = 2000;
        return d;
    }

    QByteArray leido(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray dibujado(const SuperficiePagina &p)
    {
        QByteArray out;
        for (const auto &e : p.elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto)
                out += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + ' '
                       + QByteArray::number(e.fuente.pointSizeF()) + (e.fuente.bold() ? " b" : "") + '|'
                       + e.texto.toUtf8() + '\n';
        return out;
    }

    QByteArray pagina(const FigurasZeta &f, bool breve)
    {
        QImage lienzo(850, 1100, QImage::Format_RGB32);
        QPainter painter(&lienzo);
        SuperficiePagina p(painter);
        DibujaZetaPagina(t.app(), p, f, breve);
        return dibujado(p);
    }

    // The print-job folder, empty.
    QString carpetaOpos()
    {
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("TICKET OPOS");
        EstableceRutasOpos(t.app());
        const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        return carpeta;
    }
};

// A figure as the forms print it, after its label.
QString importe(Centimos c) { return FormateaDosDecimales(DeCentimos(c)); }

TEST_P(InformesZetaTest, EveryFormRendersTheFiguresTheLiveClosingStored)
{
    periodo();
    // The live report with its cash total block: what stays in the till is
    // the cash counted less the cash withdrawn.
    t->state<ParametrosFilasCreadas>().ZImpDescuadre = true;
    DatosCierreZ d = datos();
    d.DineroRetirar = 7300;
    d.DineroDejarCaja = 2700;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    const FigurasZeta &f = r.Figuras;
    EXPECT_EQ(f.TotalEnCaja(), 2700);
    db::Recordset z = de().Connection1().session().query(
        QStringLiteral("SELECT TotalVentas, TotalVentasContado, TotalEntradas, TotalSalidas, TotalRetirado, PrimerTicket, "
                       "UltimoTicket, AperturasCajon FROM Zetas WHERE nCaja = '1' AND Z = ?"),
        {r.NumeroZeta});
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(f.Cuadre.TotalVentasCaja, ACentimos(z.number(QStringLiteral("TotalVentas"))));
    EXPECT_EQ(f.Cuadre.TotalVentasContadoCaja, ACentimos(z.number(QStringLiteral("TotalVentasContado"))));
    // The period's entries and exits as the paper gives them, before the
    // closing's withdrawal and carried cash, with the difference found at
    // the count (here a surplus, among the entries) since the cash total
    // block is printed.
    ASSERT_EQ(f.Descuadre(), 10000 - 8150);
    EXPECT_EQ(f.Cuadre.TotalEntradasCaja, 5000 + 3000);
    EXPECT_EQ(f.Cuadre.TotalSalidasCaja, 2000);
    EXPECT_EQ(f.Cuadre.TotalEntradasCaja + f.Descuadre(), ACentimos(z.number(QStringLiteral("TotalEntradas"))));
    EXPECT_EQ(f.Cuadre.TotalSalidasCaja, ACentimos(z.number(QStringLiteral("TotalSalidas"))));
    EXPECT_EQ(f.DineroRetirar, ACentimos(z.number(QStringLiteral("TotalRetirado"))));
    EXPECT_EQ(f.AperturasCajon, z.integer(QStringLiteral("AperturasCajon")));
    // Document numbers, not counts, where the numbers belong.
    EXPECT_EQ(z.text(QStringLiteral("PrimerTicket")), f.Rangos.value(0).Primero);
    EXPECT_EQ(z.text(QStringLiteral("UltimoTicket")), f.Rangos.value(0).Ultimo);
    EXPECT_EQ(f.Rangos.value(0).Cuantos, 5);
    // Every form prints the same sales total, cash withdrawn and VAT as the
    // live report of the same closing.
    const QString ventas = importe(f.Cuadre.TotalVentasCaja);
    const QString retirado = importe(f.DineroRetirar);
    ASSERT_GT(f.Cuadre.TotalVentasCaja, 0);
    EXPECT_TRUE(f.Informe.join(u'\n').contains(ventas));
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const QStringList formas{LineasZetaPuerto(t.app(), f).join(u'\n'), LineasZetaColumnas(t.app(), f).join(u'\n'),
                             QString::fromUtf8(pagina(f, false)), QString::fromUtf8(pagina(f, true)), opos.join(u'\n'),
                             LineasCierreCajaCompleto(t.app(), f).join(u'\n')};
    for (const QString &forma : formas) {
        EXPECT_TRUE(forma.contains(ventas)) << forma.toStdString();
        EXPECT_TRUE(forma.contains(retirado)) << forma.toStdString();
        EXPECT_TRUE(forma.contains(QStringLiteral("27,00"))) << forma.toStdString();
        for (const DesgloseIva &i : f.Iva) {
            if (i.BaseImponible > 0) {
                EXPECT_TRUE(forma.contains(importe(i.CuotaIva))) << forma.toStdString();
            }
        }
    }
    // The operators add up to the live Z's sales.
    Centimos operadores = 0;
    for (const VentasOperador &o : f.X.Operadores)
        operadores += o.Total;
    EXPECT_EQ(operadores, ACentimos(z.number(QStringLiteral("TotalVentas"))));
}

// Z_IMP_NTICK: each form prints the tickets' first and last number, or
// only their count and amount.
TEST_P(InformesZetaTest, TheDocumentRangeLineFollowsItsSetting)
{
    periodo();
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), datos());
    const FigurasZeta &f = r.Figuras;
    ASSERT_GT(f.Rangos.value(0).Cuantos, 0);
    const QString rango = SerieNumeroDocumento(f.Rangos.value(0).Primero) + QStringLiteral(" - ")
                          + SerieNumeroDocumento(f.Rangos.value(0).Ultimo);
    EXPECT_FALSE(rango.contains(QStringLiteral("000"))) << rango.toStdString();
    for (const bool imprime : {true, false}) {
        t->state<ParametrosCierre>().ZImpNTick = imprime;
        QStringList opos;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            opos << e.Texto;
        const QStringList formas{LineasZetaPuerto(t.app(), f).join(u'\n'), LineasZetaColumnas(t.app(), f).join(u'\n'),
                                 QString::fromUtf8(pagina(f, false)), opos.join(u'\n')};
        for (qsizetype i = 0; i < formas.size(); ++i) {
            const QString &forma = formas[i];
            // The column printout and the full page give each kind's range
            // whatever the setting.
            EXPECT_EQ(forma.contains(rango), imprime || i == 1 || i == 2) << forma.toStdString();
            EXPECT_TRUE(forma.contains(importe(f.Rangos.value(0).Importe))) << forma.toStdString();
        }
        // The short page lists the kinds' amounts, never their numbers.
        const QString breve = QString::fromUtf8(pagina(f, true));
        EXPECT_FALSE(breve.contains(rango)) << breve.toStdString();
        EXPECT_TRUE(breve.contains(importe(f.Rangos.value(0).Importe))) << breve.toStdString();
    }
}

TEST_P(InformesZetaTest, TheFormsOfAClosingMatchTheirGoldenFiles)
{
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;  // the figures of the closing, nothing kept
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_TRUE(f.Test);
    QString error;
    ASSERT_TRUE(ImprimeLineasPuerto(t.app(), LineasZetaPuerto(t.app(), f), error)) << error.toStdString();
    EXPECT_TRUE(test::matchesGolden(leido(ruta), QStringLiteral("z_formas/puerto.prn")));
    EXPECT_TRUE(test::matchesGolden(pagina(f, false), QStringLiteral("z_formas/pagina.txt")));
    EXPECT_TRUE(test::matchesGolden(pagina(f, true), QStringLiteral("z_formas_breve/pagina.txt")));

    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
    ASSERT_TRUE(ImprimeLineasSpool(t.app(), LineasZetaColumnas(t.app(), f), error)) << error.toStdString();
    EXPECT_TRUE(test::matchesGolden(leido(impresora), QStringLiteral("z_formas/spool.prn")));

    const QString carpeta = carpetaOpos();
    ASSERT_TRUE(ImprimeElementosOpos(t.app(), ElementosZetaOpos(t.app(), f), error)) << error.toStdString();
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_TRUE(test::matchesGolden(leido(QDir(carpeta).filePath(trabajos[0])), QStringLiteral("z_formas/opos.txt")));

    EXPECT_TRUE(test::matchesGolden(LineasCierreCajaCompleto(t.app(), f).join(QStringLiteral("\r\n")).toUtf8(),
                                    QStringLiteral("z_formas/email.txt")));
}

// Each form in its own words on a day with cancellations, annulments,
// documents of no amount, covers and an automatic cash machine, and on the
// same day without them (the forms that say so print their "No ..." lines).
TEST_P(InformesZetaTest, EachFormPrintsItsOwnLinesOnABusyAndAQuietDay)
{
    periodo();
    auto &pc = t->state<ParametrosCierre>();
    auto &fc = t->state<ParametrosFilasCreadas>();
    pc.MostrarAnulaZeta = true;
    pc.ZImpCajon = true;
    fc.ZImpDocum = true;
    fc.ZImpDescuadre = true;
    t->state<AjustesImpresion>().ImprimirComensales = true;
    t->state<AjustesImpresion>().TicketCorto = true;
    t->state<AjustesImpresion>().PausaImpresion = 0;
    const auto formas = [&](const QString &carpeta) {
        DatosCierreZ d = datos();
        d.Test = true;
        const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
        QString error;
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        EXPECT_TRUE(ImprimeLineasPuerto(t.app(), LineasZetaPuerto(t.app(), f), error)) << error.toStdString();
        EXPECT_TRUE(test::matchesGolden(leido(ruta), carpeta + QStringLiteral("/puerto.prn")));
        EXPECT_TRUE(test::matchesGolden(pagina(f, false), carpeta + QStringLiteral("/pagina.txt")));
        EXPECT_TRUE(test::matchesGolden(pagina(f, true), carpeta + QStringLiteral("_breve/pagina.txt")));
        const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QString puerto = t->state<AjustesImpresoras>().PuertoTicket;
        t->state<AjustesImpresoras>().PuertoTicket = impresora;
        t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
        EXPECT_TRUE(ImprimeLineasSpool(t.app(), LineasZetaColumnas(t.app(), f), error)) << error.toStdString();
        EXPECT_TRUE(test::matchesGolden(leido(impresora), carpeta + QStringLiteral("/spool.prn")));
        const QString trabajos = carpetaOpos();
        EXPECT_TRUE(ImprimeElementosOpos(t.app(), ElementosZetaOpos(t.app(), f), error)) << error.toStdString();
        const QStringList hechos = QDir(trabajos).entryList({QStringLiteral("Ticket_opos_*.txt")});
        EXPECT_EQ(hechos.size(), 1);
        EXPECT_TRUE(test::matchesGolden(leido(QDir(trabajos).filePath(hechos.value(0))), carpeta + QStringLiteral("/opos.txt")));
        t->state<AjustesImpresoras>().PuertoTicket = puerto;
        EXPECT_TRUE(test::matchesGolden(LineasCierreCajaCompleto(t.app(), f).join(QStringLiteral("\r\n")).toUtf8(),
                                        carpeta + QStringLiteral("/email.txt")));
        return f;
    };

    const FigurasZeta tranquilo = formas(QStringLiteral("z_dia_sin_incidencias"));
    // The short page's heading: the session's opening day and the
    // closing's day, each as its long date alone, the closing's time under.
    const QString breve = QString::fromUtf8(this->pagina(tranquilo, true));
    EXPECT_TRUE(breve.contains(QStringLiteral("b|Sesión Abierta el \n1077 0 8 b|martes, 5 marzo 2024\n"
                                              "1247 0 8 b|martes, 5 marzo 2024\n1418 0 8 b|22:15\n")))
        << breve.toStdString();
    EXPECT_EQ(tranquilo.ArticulosCancelados, 0);
    EXPECT_TRUE(tranquilo.DocumentosImporteCero.isEmpty());
    const QString pagina = QString::fromUtf8(this->pagina(tranquilo, false));
    for (const char *no : {" No hay aperturas de cajón", " No se han cancelado articulos.", " No se han anulado documentos."})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(no))) << no;
    // The stored report counts the covers of a till with documents only.
    EXPECT_TRUE(LineasZetaListado(t.app(), tranquilo).join(u'\n').contains(QStringLiteral(" -Total Comensales ")));
    FigurasZeta sinDocumentos = tranquilo;
    sinDocumentos.Cuadre.HayDocumentos = false;
    EXPECT_FALSE(LineasZetaListado(t.app(), sinDocumentos).join(u'\n').contains(QStringLiteral("Comensales")));

    // The busy day: two cancelled articles (one sent to the kitchen), an
    // annulment, a document of no amount, the cash machine.
    exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
         "VALUES ('ANA', 1, 'CAFE', ?, ?, 1.5, 0, '01', '1')",
         {false, true});
    exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
         "VALUES ('ANA', 1, 'CAFE', ?, ?, 2, 0, '01', '1')",
         {false, false});
    exec("INSERT INTO AperturaCajon (Caja, Operador, Z) VALUES ('1', '1', 0)");
    documento("8", "1", "1", "1", "CON", -12.5);
    exec("UPDATE VentasSinZeta SET DocumentoAnula = 'TA0000000000001' WHERE Documento = 'TA0000000000008'");
    documento("9", "1", "1", "1", "CON", 0);
    t->state<EstadoCajon>().ConCajonAuto = true;
    const FigurasZeta ocupado = formas(QStringLiteral("z_dia_completo"));
    EXPECT_EQ(ocupado.ArticulosCancelados, 2);
    EXPECT_EQ(ocupado.CanceladosCocina, 1);
    EXPECT_EQ(ocupado.DocumentosAnulados, 1);
    ASSERT_EQ(ocupado.DocumentosImporteCero.size(), 1);
    EXPECT_GT(ocupado.X.Comensales, 0);
    const QString columnas = LineasZetaColumnas(t.app(), ocupado).join(u'\n');
    for (const char *linea : {"N documentos importe 0 o menor", "Se han encontrado 1 documentos", "TOTAL CAJA",
                              "1 productos Impresos Cocina", "Doc"})
        EXPECT_TRUE(columnas.contains(QString::fromUtf8(linea))) << linea << "\n" << columnas.toStdString();
    // The stored report of a till whose cash machine keeps the cash says
    // what the machine holds, and nothing withdrawn or left.
    const QString listado = LineasZetaListado(t.app(), ocupado).join(u'\n');
    EXPECT_TRUE(listado.contains(QStringLiteral("TOTAL CAJA "))) << listado.toStdString();
    EXPECT_FALSE(listado.contains(QStringLiteral("TOTAL RETIRADO"))) << listado.toStdString();
    EXPECT_FALSE(listado.contains(QStringLiteral("TOTAL EN CAJA"))) << listado.toStdString();
    const QString puerto = LineasZetaPuerto(t.app(), ocupado).join(u'\n');
    for (const char *linea : {"Se han cancelado 2 Productos", "Se han anulado 1 documentos ", "     TOTAL contado "})
        EXPECT_TRUE(puerto.contains(QString::fromUtf8(linea))) << linea;
    // The short receipt waits where its layout names the pause.
    EXPECT_TRUE(LineasZetaPuerto(t.app(), ocupado).contains(PausaImpresionX()));
    // ... before the operators' totals and the money out among them.
    const QStringList corto = LineasZetaPuerto(t.app(), ocupado);
    const auto antes = [&](const QString &texto) {
        const auto i = std::find_if(corto.begin(), corto.end(), [&](const QString &l) { return l.contains(texto); });
        return i != corto.begin() && i != corto.end() && *(i - 1) == PausaImpresionX();
    };
    // (the operators' totals come under a rule of their own)
    const qsizetype operadores = corto.indexOf(QStringLiteral("Ventas por Operador"));
    ASSERT_GT(operadores, 0);
    const qsizetype reglaTotales = corto.indexOf(RepiteCadena(QStringLiteral("_"), 32), operadores);
    ASSERT_GT(reglaTotales, operadores);
    EXPECT_EQ(corto[reglaTotales - 1], PausaImpresionX());
    EXPECT_TRUE(antes(QStringLiteral(" Salidas de dinero")));
    EXPECT_EQ(corto.count(PausaImpresionX()), 8);
    // With the cash machine the receipt still tells what was withdrawn and
    // what stays. Its tips go in four columns of 10, in the small font with
    // the short layout, under a rule of 40, the normal font back after them
    // and two empty lines.
    const auto modo = [](int n) { return escpos::printModeText(n); };
    const QString tique = corto.join(u'\n');
    for (const QString &texto :
         {QStringLiteral("    TOTAL RETIRADO "), QStringLiteral("    TOTAL EN CAJA  "),
          modo(1) + modo(8) + QStringLiteral("Propinas") + modo(1) + QStringLiteral("\nOperador     Contado  Tarjetas     TOTAL\n"),
          QString(40, u'_') + QStringLiteral("\nTotales   "), QStringLiteral("      3,50\n") + modo(0) + QStringLiteral("\n\n")})
        EXPECT_TRUE(tique.contains(texto)) << texto.toStdString() << "\n" << tique.toStdString();
    t->state<AjustesImpresion>().TicketCorto = false;
    EXPECT_FALSE(LineasZetaPuerto(t.app(), ocupado).contains(PausaImpresionX()));
    const QString largo = LineasZetaPuerto(t.app(), ocupado).join(u'\n');
    EXPECT_TRUE(largo.contains(modo(8) + QStringLiteral("Propinas") + modo(0))) << largo.toStdString();
    EXPECT_FALSE(largo.contains(modo(1))) << largo.toStdString();
    t->state<AjustesImpresion>().TicketCorto = true;
    // The raw ticket job waits after the money in, the drawer openings, the
    // cancellations, the tips' heading and rows, and the cash count.
    EXPECT_EQ(LineasZetaColumnas(t.app(), ocupado).count(PausaImpresionX()), 8);
    // The wait after the drawer openings stays when there is none to list.
    FigurasZeta sinAperturas = ocupado;
    sinAperturas.AperturasOperador.clear();
    EXPECT_EQ(LineasZetaColumnas(t.app(), sinAperturas).count(PausaImpresionX()), 8);
    // The port hands the cash totals to the printer before the document
    // kinds: closed and opened again right after their closing rule.
    const QStringList recibo = LineasZetaPuerto(t.app(), ocupado);
    const qsizetype reabre = recibo.indexOf(ReabrePuertoX());
    ASSERT_GT(reabre, 1);
    EXPECT_EQ(recibo.count(ReabrePuertoX()), 1);
    EXPECT_EQ(recibo[reabre - 1], RepiteCadena(QStringLiteral("_"), 32));
    EXPECT_TRUE(recibo[reabre - 2].contains(QStringLiteral("TOTAL EN CAJA"))) << recibo[reabre - 2].toStdString();
    EXPECT_TRUE(QString::fromUtf8(this->pagina(ocupado, false)).contains(QStringLiteral("    TOTAL       ")));
}

// The short page's movements and counts in its own columns: an entry's
// whole name, its "#" part too, and its amount on two lines, the cash
// collected and the commissions in 18 and 10, an exit's whole name cut to
// 18 with no dash (the receipt names the type by the text before "#"); every
// method counted, one with no document too; the collections and the
// drawer openings as the receipt writes them, the openings whatever their
// switch; no covers; every operator with sales in the commissions, in 15
// and 10 with no rule. The receipt keeps its own lines.
TEST_P(InformesZetaTest, TheShortPageWritesItsMovementsAndCountsInItsOwnColumns)
{
    periodo();
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', ?)", {QStringLiteral("Pagos varios#de caja")});
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('VAL', 'VALE', 'S', 9)");
    exec("INSERT INTO AperturaCajon (Caja, Operador, Z) VALUES ('1', '1', 0)");
    t->state<ParametrosCierre>().ComisionesACaja = true;
    t->state<ParametrosCierre>().ZImpCajon = false;
    t->state<AjustesImpresion>().ImprimirComensales = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    ASSERT_GT(f.X.Comensales, 0);
    const QString puerto = LineasZetaPuerto(t.app(), f).join(u'\n');
    EXPECT_EQ(puerto.count(QStringLiteral("  -Pagos varios ")), 2) << puerto.toStdString();
    EXPECT_FALSE(puerto.contains(u'#')) << puerto.toStdString();
    EXPECT_TRUE(puerto.contains(QStringLiteral(" -Cobros pendientes      30,00"))) << puerto.toStdString();

    const QString dibujo = QString::fromUtf8(pagina(f, true));
    QStringList lineas;
    for (const QString &x : dibujo.split(u'\n'))
        lineas << x.section(u'|', 1);
    const struct {
        const char *titulo;
        QStringList siguen;
    } bloques[] = {
        {" Entradas dinero",
         {QStringLiteral("  -Pagos varios#de caja"), QStringLiteral("     50,00"),
          QStringLiteral("Cobros pendientes      30,00"), QStringLiteral(" Salidas de dinero"),
          QStringLiteral("Pagos varios#de ca     20,00"), QStringLiteral("Comisiones              1,87")}},
        {"N' doc segun forma pago",
         {QStringLiteral("EFECTIVO           : 4"), QStringLiteral("TARJETA            : 2"),
          QStringLiteral("INVITACION         : 1"), QStringLiteral("VALE               : 0")}},
        {"Cobros doc pendientes", {QStringLiteral(" -EFECTIVO               30,00")}},
        {"Aperturas de cajon sin cobrar", {QStringLiteral(" -ANA                     1")}},
        {"Comisiones",
         {QStringLiteral("ANA                  0,00"), QStringLiteral("LUIS                 1,87"),
          QStringLiteral("MARTA                0,00"), QStringLiteral("Totales              1,87")}},
    };
    for (const auto &b : bloques) {
        const qsizetype i = lineas.indexOf(QString::fromUtf8(b.titulo));
        ASSERT_GE(i, 0) << b.titulo << '\n' << dibujo.toStdString();
        EXPECT_EQ(lineas.mid(i + 1, b.siguen.size()), b.siguen) << dibujo.toStdString();
    }
    EXPECT_FALSE(dibujo.contains(QStringLiteral("Comensales"))) << dibujo.toStdString();
}

// The full page's sales by method: every method in the methods' order, one
// of print type "N" among them in its place, with "0,00" when no document
// names it.
TEST_P(InformesZetaTest, TheFullPageListsEveryMethodInItsOrder)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CAS', 'CONSUMO CASA', 'N', 0)");
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('VAL', 'VALE', 'F', 9)");
    t->state<ParametrosCierre>().ZImpOper = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const QString dibujo = QString::fromUtf8(pagina(f, false));
    QStringList lineas;
    for (const QString &x : dibujo.split(u'\n'))
        lineas << x.section(u'|', 1);
    const qsizetype i = lineas.indexOf(QStringLiteral("Ventas segun Forma Pago"));
    ASSERT_GE(i, 0) << dibujo.toStdString();
    EXPECT_EQ(lineas.mid(i + 1, 5), (QStringList{QStringLiteral(" -CONSUMO CASA            0,00"),
                                                 QStringLiteral(" -EFECTIVO               21,50"),
                                                 QStringLiteral(" -TARJETA                24,00"),
                                                 QStringLiteral(" -INVITACION              5,00"),
                                                 QStringLiteral(" -VALE                    0,00")}))
        << dibujo.toStdString();
}

// A method with no print type stored counts as one of type "N": in no
// sales figure, and listed with what its documents hold, a delivery note
// paid with it too, in the e-mailed report, on the full page, in the print
// job and on the receipt port; its amount in the invitations the tax
// table includes.
TEST_P(InformesZetaTest, AMethodWithNoPrintTypeIsListedAsOwnConsumption)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('REG', 'REGALO', NULL, 4)");
    documento("8", "1", "1", "1", "REG", 4);
    documento("9", "1", "1", "1", "REG", 2.5, QStringLiteral("A"));
    t->state<ParametrosCierre>().ZImpOper = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    for (const VentasFormaPago &p : f.X.FormasPago)
        EXPECT_NE(p.Codigo, QStringLiteral("REG"));
    QStringList pagina;
    for (const QString &x : QString::fromUtf8(this->pagina(f, false)).split(u'\n'))
        pagina << x.section(u'|', 1);
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const struct {
        const char *forma;
        QStringList lineas;
    } formas[] = {{"correo", LineasCierreCajaCompleto(t.app(), f)}, {"pagina", pagina}, {"opos", opos}};
    for (const auto &c : formas) {
        SCOPED_TRACE(c.forma);
        EXPECT_TRUE(c.lineas.contains(QStringLiteral(" -REGALO                  6,50"))) << c.lineas.join(u'\n').toStdString();
        const auto incluidas = std::find_if(c.lineas.cbegin(), c.lineas.cend(), [](const QString &l) {
            return l.startsWith(QLatin1String("Invitaciones incluidas"));
        });
        ASSERT_NE(incluidas, c.lineas.cend()) << c.lineas.join(u'\n').toStdString();
        EXPECT_TRUE(incluidas->endsWith(QLatin1String(" 9,00"))) << incluidas->toStdString();
    }
}

// A method whose print type is stored as a lower-case "n" is a method of
// its own print type, not one marked "N": its sales count in the X and in
// the Z, and every form of the Z lists them under the sales by method; the
// invitations the tax table includes leave them out.
TEST_P(InformesZetaTest, ALowerCasePrintTypeCountsAsASale)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('VAL', 'VALE', 'n', 9)");
    documento("8", "1", "1", "1", "VAL", 4);
    t->state<ParametrosCierre>().ZImpOper = true;

    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    const auto enX = std::find_if(x.FormasPago.cbegin(), x.FormasPago.cend(),
                                  [](const VentasFormaPago &p) { return p.Codigo == u"VAL"; });
    ASSERT_NE(enX, x.FormasPago.cend());
    EXPECT_EQ(enX->Ventas, 400);

    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const auto enZ = std::find_if(f.X.FormasPago.cbegin(), f.X.FormasPago.cend(),
                                  [](const VentasFormaPago &p) { return p.Codigo == u"VAL"; });
    ASSERT_NE(enZ, f.X.FormasPago.cend());
    EXPECT_EQ(enZ->Ventas, 400);
    EXPECT_EQ(f.X.TotalVentas, x.TotalVentas);
    EXPECT_EQ(f.InvitacionesIncluidas, 500);

    QStringList pagina;
    for (const QString &l : QString::fromUtf8(this->pagina(f, false)).split(u'\n'))
        pagina << l.section(u'|', 1);
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const struct {
        const char *forma;
        QStringList lineas;
    } formas[] = {{"correo", LineasCierreCajaCompleto(t.app(), f)},
                  {"pagina", pagina},
                  {"opos", opos},
                  {"puerto", LineasZetaPuerto(t.app(), f)}};
    for (const auto &c : formas) {
        SCOPED_TRACE(c.forma);
        const bool listada = std::any_of(c.lineas.cbegin(), c.lineas.cend(), [](const QString &l) {
            return l.startsWith(QLatin1String(" -VALE")) && l.trimmed().endsWith(QLatin1String(" 4,00"));
        });
        EXPECT_TRUE(listada) << c.lineas.join(u'\n').toStdString();
    }
}

// The receipt port prints the methods' names, as the operators' and the
// places', as stored (an accented letter in the system's own byte); only
// the commissions' names take the receipt printer's letters. Both pages
// print them all as stored, the commissions' names too: a page draws
// letters, never the receipt printer's bytes.
TEST_P(InformesZetaTest, TheReceiptPrintsTheMethodsNamesAsStored)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('BIZ', ?, 'T', 8)",
         {QStringLiteral("Bizúm")});
    exec("UPDATE Operadores SET Nombre = ? WHERE Codigo = '2'", {QStringLiteral("LUÍS")});
    CargaOperadores(t.app());
    t->state<ParametrosDocumentos>().ImprimeComisiones = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const QStringList puerto = LineasZetaPuerto(t.app(), f);
    const QString todo = puerto.join(u'\n');
    const qsizetype i = puerto.indexOf(QStringLiteral("Ventas segun Forma Pago"));
    ASSERT_GE(i, 0) << todo.toStdString();
    EXPECT_TRUE(puerto.mid(i).contains(AlineaIzquierda(QStringLiteral(" -Bizúm"), 20) + AlineaDerecha(QStringLiteral("0,00"), 10)))
        << todo.toStdString();
    EXPECT_FALSE(todo.contains(ConvierteAcentos(QStringLiteral("Bizúm")))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("- LUÍS"))) << todo.toStdString();
    const qsizetype comisiones = puerto.lastIndexOf(QRegularExpression(QStringLiteral(".*Comisiones.*")));
    ASSERT_GE(comisiones, 0) << todo.toStdString();
    EXPECT_TRUE(puerto.mid(comisiones).join(u'\n').contains(AlineaIzquierda(ConvierteAcentos(QStringLiteral("LUÍS")), 15)))
        << todo.toStdString();
    EXPECT_TRUE(QString::fromUtf8(pagina(f, true)).contains(QStringLiteral(" -Bizúm")));
    for (const bool breve : {true, false}) {
        SCOPED_TRACE(breve ? "short page" : "page");
        const QString hoja = QString::fromUtf8(pagina(f, breve));
        const qsizetype desde = hoja.lastIndexOf(QStringLiteral("Comisiones"));
        ASSERT_GE(desde, 0) << hoja.toStdString();
        EXPECT_TRUE(hoja.mid(desde).contains(AlineaIzquierda(QStringLiteral("LUÍS"), 15))) << hoja.toStdString();
        EXPECT_FALSE(hoja.contains(ConvierteAcentos(QStringLiteral("LUÍS")))) << hoja.toStdString();
    }
}

// The receipt port and the print job count every method, one no document
// names with 0, under their counts' heading.
TEST_P(InformesZetaTest, TheReceiptAndThePrintJobCountEveryMethod)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('VAL', 'VALE', 'S', 9)");
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    for (const auto &[nombre, lineas] : {std::pair{"puerto", LineasZetaPuerto(t.app(), f)}, std::pair{"opos", opos}}) {
        SCOPED_TRACE(nombre);
        const qsizetype i = lineas.indexOf(QStringLiteral("N documentos segun forma pago"));
        ASSERT_GE(i, 0) << lineas.join(u'\n').toStdString();
        EXPECT_EQ(lineas.mid(i + 1, 4), (QStringList{QStringLiteral("EFECTIVO             : 4"),
                                                     QStringLiteral("TARJETA              : 2"),
                                                     QStringLiteral("INVITACION           : 1"),
                                                     QStringLiteral("VALE                 : 0")}))
            << lineas.join(u'\n').toStdString();
    }
}

// The covers of a till without documents: the receipt, the column
// printout and the print job have none to sum and print no covers lines;
// with documents they do.
TEST_P(InformesZetaTest, ATillWithoutDocumentsPrintsNoCovers)
{
    t->state<AjustesImpresion>().ImprimirComensales = true;
    movimiento("1", 50, true);
    for (const bool documentos : {false, true}) {
        SCOPED_TRACE(documentos);
        if (documentos)
            periodo();
        const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
        QStringList opos;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            opos << e.Texto;
        for (const QString &forma :
             {LineasZetaPuerto(t.app(), f).join(u'\n'), LineasZetaColumnas(t.app(), f).join(u'\n'), opos.join(u'\n')}) {
            EXPECT_EQ(forma.contains(QStringLiteral("Comensales TPV1")), documentos) << forma.toStdString();
        }
    }
}

// The print job's covers are the sum of the till it closes, in a closing
// of every till as in one till's: a till without documents has no sum and
// prints no covers lines.
TEST_P(InformesZetaTest, ThePrintJobPrintsCoversOnlyForATillWithASum)
{
    t->state<AjustesImpresion>().ImprimirComensales = true;
    movimiento("1", 50, true);
    struct Caso {
        const char *nombre;
        bool todas;
        bool documentos;
    };
    for (const Caso &c : {Caso{"one till, no documents", false, false}, Caso{"every till, no documents", true, false},
                          Caso{"every till, documents", true, true}}) {
        SCOPED_TRACE(c.nombre);
        if (c.documentos)
            periodo();
        DatosCierreZ d = datos();
        d.TodasCajas = c.todas;
        const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
        QStringList opos;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            opos << e.Texto;
        const qsizetype i = opos.indexOf(QStringLiteral("Comensales TPV1"));
        EXPECT_EQ(i >= 0, c.documentos) << opos.join(u'\n').toStdString();
        if (i >= 0) {
            EXPECT_EQ(opos.value(i + 1), QStringLiteral(" -Total Comensales ") + QString::number(f.X.Comensales));
        }
    }
}

// The invitations are counted per operator: two operators of one name
// get a line each, one under the other.
TEST_P(InformesZetaTest, TwoOperatorsOfOneNameCountTheirInvitationsApart)
{
    periodo();
    exec("UPDATE Operadores SET Nombre = 'PEPE' WHERE Codigo IN ('1', '2')");
    CargaOperadores(t.app());
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const QStringList puerto = LineasZetaPuerto(t.app(), f);
    const qsizetype i = puerto.indexOf(QStringLiteral("N Invitaciones por Operador"));
    ASSERT_GE(i, 0) << puerto.join(u'\n').toStdString();
    const QString pepe = QStringLiteral(" -") + AlineaIzquierda(QStringLiteral("PEPE"), 20) + QStringLiteral(" 2");
    const qsizetype primero = puerto.indexOf(pepe, i);
    ASSERT_GT(primero, i) << puerto.join(u'\n').toStdString();
    EXPECT_EQ(puerto.value(primero + 1), pepe) << puerto.join(u'\n').toStdString();
    EXPECT_EQ(puerto.count(pepe), 2) << puerto.join(u'\n').toStdString();
}

// The drawer openings by the operator's name, not by code.
TEST_P(InformesZetaTest, TheDrawerOpeningsFollowTheOperatorsNames)
{
    periodo();
    exec("UPDATE Operadores SET Nombre = 'ZOE' WHERE Codigo = '1'");
    CargaOperadores(t.app());
    exec("INSERT INTO AperturaCajon (Caja, Operador, Z) VALUES ('1', '1', 0)");
    exec("INSERT INTO AperturaCajon (Caja, Operador, Z) VALUES ('1', '2', 0)");
    t->state<ParametrosCierre>().ZImpCajon = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const QStringList puerto = LineasZetaPuerto(t.app(), f);
    const qsizetype luis = puerto.indexOf(QStringLiteral(" -LUIS                    1"));
    ASSERT_GE(luis, 0) << puerto.join(u'\n').toStdString();
    EXPECT_EQ(puerto.value(luis + 1), QStringLiteral(" -ZOE                     1")) << puerto.join(u'\n').toStdString();
}

// The documents list of the full page, the print job and the mailed
// report: each document's own stored base, VAT and total (the VAT in an
// amount with VAT included from its lines),
// the customer's tax id ("0" for a code no customer has) and the surcharge
// its lines carry. The job and the mail keep the documents' order and
// write a date line wherever the date changes.
// Both pages' cash count tell the cash counted before the
// discrepancy, and its commissions head whenever they are printed.
TEST_P(InformesZetaTest, TheFullPageCountsTheCashBeforeItsDiscrepancy)
{
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_NE(f.Descuadre(), 0);
    const QString hoja = QString::fromUtf8(pagina(f, false));
    const auto donde = [&](const QString &texto) { return hoja.lastIndexOf(u'|' + texto); };
    EXPECT_LT(donde(QStringLiteral("Total Dinero en caja")), donde(QStringLiteral("Descuadre "))) << hoja.toStdString();
    EXPECT_GT(donde(QStringLiteral("Comisiones")), donde(QStringLiteral("Descuadre "))) << hoja.toStdString();
    // So does the short page.
    const QString breve = QString::fromUtf8(pagina(f, true));
    EXPECT_LT(breve.lastIndexOf(QStringLiteral("|Total Dinero en caja")), breve.lastIndexOf(QStringLiteral("|Descuadre ")));
}

// The cash count of the print job and of the column printout, each in its
// own form: a count by denomination (its plain total, no rule on the job,
// the heading on the left of the printout), nothing when counting by
// denomination left no count, the counted cash of every till. The column
// printout ends with the cash movements when the Z lists them, and the feed.
TEST_P(InformesZetaTest, ThePrintJobAndTheColumnPrintoutGiveTheCountInTheirOwnForms)
{
    periodo();
    t->state<ParametrosFilasCreadas>().ZImpDetalleMov = true;
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta dia = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_EQ(dia.DineroContado, 10000);
    const QString descuadre = FormateaCentimos(dia.Descuadre());
    ASSERT_NE(dia.Descuadre(), 0);
    const auto trabajo = [&](const FigurasZeta &f) {
        QStringList l;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            l << (e.Tipo == 9 ? QStringLiteral("<regla>") : e.Texto);
        return l;
    };
    const auto impreso = [&](const FigurasZeta &f) {
        QStringList l;
        for (const QString &x : LineasZetaColumnas(t.app(), f))
            l << TextoVisibleLinea(x).simplified();
        return l;
    };
    // The line before the heading and the lines from it on.
    const auto tramo = [](const QStringList &l, const QStringList &esperado) {
        const qsizetype i = l.indexOf(esperado.value(1));
        return i < 1 ? QStringList{} : l.mid(i - 1, esperado.size());
    };
    // The texts drawn on a page, one a line.
    const auto hoja = [&](const FigurasZeta &f, bool breve) {
        QStringList l;
        for (const QString &x : QString::fromUtf8(pagina(f, breve)).split(u'\n'))
            l << x.section(u'|', 1);
        return l;
    };
    const QString izq = QStringLiteral("Cuadre de Caja TPV1").leftJustified(29);
    // The short page lists every denomination, "0" for one not counted.
    const QString monedasTitulo = QStringLiteral("Cuadre de Caja").leftJustified(29);
    QStringList breveMonedas{monedasTitulo};
    for (const char *m : {"500", "200", "100", "50", "20", "10", "5", "2", "1", "0,5", "0,2", "0,1", "0,05", "0,02", "0,01"})
        breveMonedas << QString::fromLatin1(m).leftJustified(7) + (qstrcmp(m, "50") == 0 ? "   2" : "   0");
    breveMonedas << QStringLiteral("TOTAL   100") << QStringLiteral("Comisiones");
    const ColumnasRecibo recibo = LeeColumnasRecibo(t.app());
    const QString regla(recibo.margen + recibo.ancho, u'_');
    struct Caso {
        const char *caso;
        bool monedas, contado, todas;
        QStringList opos, columnas, pagina, breve;
    };
    const Caso casos[] = {
        {"by denomination", true, true, false,
         {QString(), izq, QStringLiteral("50        2"), QStringLiteral("TOTAL   100"),
          QStringLiteral("Descuadre            ") + descuadre.rightJustified(8), QString(), QString()},
         {QString(), QStringLiteral("Cuadre de CajaTPV1"), QStringLiteral("50 2"), QStringLiteral("TOTAL 100"),
          QStringLiteral("Descuadre ") + descuadre, QString(), QString()},
         {monedasTitulo, QStringLiteral("50        2"), QStringLiteral("TOTAL   100"), QStringLiteral("Comisiones")},
         breveMonedas},
        {"no count entered", true, false, false, {}, {}, {}, {}},
        {"every till", false, false, true,
         {QString(), QStringLiteral("Cuadre del Dinero de Todas las Cajas"), QString(), QString(21, u' ') + QStringLiteral("  100,00")},
         {regla, QStringLiteral("Cuadre del Dinero de Todas las Cajas"), QString(), QStringLiteral("100,00")},
         {QStringLiteral("Cuadre del Dinero de Todas las Cajas"), QString(21, u' ') + QStringLiteral("  100,00")},
         {QStringLiteral("Cuadre del Dinero de Todas las Cajas"), QString(21, u' ') + QStringLiteral("  100,00")}},
    };
    // The lines from the heading on.
    const auto desde = [](const QStringList &l, const QStringList &esperado) {
        const qsizetype i = l.indexOf(esperado.value(0));
        return i < 0 ? QStringList{} : l.mid(i, esperado.size());
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        FigurasZeta f = dia;
        f.ModoContarDinero = k.monedas;
        f.TodasCajas = k.todas;
        // Closing every till, the balance shows the cash counted in all of
        // them, not the till's own.
        if (k.todas) {
            f.ContadoTodasCajas = f.DineroContado;
            f.DineroContado = 4200;
        }
        f.DesgloseContado = {};
        if (k.contado)
            f.DesgloseContado[3] = {2, QStringLiteral("50"), 5000};
        const QStringList opos = trabajo(f), columnas = impreso(f);
        if (k.opos.isEmpty()) {
            EXPECT_FALSE(opos.join(u'\n').contains(QStringLiteral("Cuadre"))) << opos.join(u'\n').toStdString();
            EXPECT_FALSE(columnas.join(u'\n').contains(QStringLiteral("Cuadre"))) << columnas.join(u'\n').toStdString();
            for (const bool breve : {false, true})
                EXPECT_FALSE(hoja(f, breve).join(u'\n').contains(QStringLiteral("Cuadre de Caja"))) << breve;
            continue;
        }
        EXPECT_EQ(tramo(opos, k.opos), k.opos) << opos.join(u'\n').toStdString();
        EXPECT_EQ(tramo(columnas, k.columnas), k.columnas) << columnas.join(u'\n').toStdString();
        const QStringList completa = hoja(f, false), corta = hoja(f, true);
        EXPECT_EQ(desde(completa, k.pagina), k.pagina) << completa.join(u'\n').toStdString();
        EXPECT_EQ(desde(corta, k.breve), k.breve) << corta.join(u'\n').toStdString();
    }
    // The movements after a rule, then two empty lines for the cutter.
    const QStringList columnas = impreso(dia);
    const qsizetype listado = columnas.indexOf(QStringLiteral("Listado movimientos de Caja"));
    ASSERT_GT(listado, 0) << columnas.join(u'\n').toStdString();
    EXPECT_EQ(columnas[listado - 1], regla);
    EXPECT_EQ(columnas.mid(columnas.size() - 2), (QStringList{QString(), QString()}));
}

TEST_P(InformesZetaTest, TheFullPageOposAndMailListEachDocumentsBaseVatAndCustomersTaxId)
{
    t->state<ParametrosFilasCreadas>().ZImpDocum = true;
    exec("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('7', '7', 'ANA', '12345678Z')");
    documento("1", "1", "1", "1", "CON", 12.5);                       // VAT added to the line
    documento("2", "1", "1", "2", "CON", 11.52, "T", {}, 0, {}, 0, 0);  // VAT in the price, with a surcharge
    documento("3", "1", "1", "3", "CON", 5, "T", {}, 0, {}, 0, 0);
    exec("UPDATE VentasSinZeta SET Cliente = '7' WHERE Documento = 'TA0000000000001'");
    exec("UPDATE VentasSinZeta SET Cliente = '99' WHERE Documento = 'TA0000000000002'");
    exec("UPDATE LineasVentasSinZeta SET Recargo = 5.2, RecargoImporte = 0.52 "
         "WHERE Documento = 'TA0000000000002' AND Linea = 1");
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_EQ(f.DocumentosEmitidos.size(), 3);
    const QString pagina = QString::fromUtf8(this->pagina(f, false));
    for (const char *linea : {"|TA1      11,36   1,14    12,50 (12345678Z)\n",
                              "|TA2      10,00   1,00    11,52 (0) Recargo 0,52\n",
                              "|TA3       4,55   0,45     5,00\n"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(linea))) << linea << pagina.toStdString();

    exec("UPDATE VentasSinZeta SET Fecha = ? WHERE Documento = 'TA0000000000002'", {QDate(2024, 3, 4)});
    const FigurasZeta g = RealizaCierreCaja(t.app(), d).Figuras;
    const QStringList lista{QStringLiteral("     martes, 05 marzo 2024"),
                            QStringLiteral("TA1      11,36   1,14    12,50 (12345678Z)"),
                            QStringLiteral("     lunes, 04 marzo 2024"),
                            QStringLiteral("TA2      10,00   1,00    11,52 (0) Recargo 0,52"),
                            QStringLiteral("     martes, 05 marzo 2024"),
                            QStringLiteral("TA3       4,55   0,45     5,00")};
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), g))
        opos << e.Texto;
    const QStringList correo = LineasCierreCajaCompleto(t.app(), g);
    for (const auto &[nombre, forma, cabecera] :
         {std::tuple{"opos", opos, QStringLiteral("#     Total      Forma Pago    Cliente")},
          std::tuple{"correo", correo, QStringLiteral("#      Forma Pago    Total     Cliente")}}) {
        const qsizetype i = forma.indexOf(cabecera);
        ASSERT_GE(i, 0) << nombre << "\n" << forma.join(u'\n').toStdString();
        EXPECT_EQ(forma.mid(i + 1, lista.size()), lista) << nombre << "\n" << forma.join(u'\n').toStdString();
        EXPECT_FALSE(forma.mid(i + 1, lista.size() + 1).contains(QStringLiteral("  EFECTIVO"))) << nombre;
    }
}

// A day of sales with VAT added and with VAT in the prices, and an
// annulment: the mailed documents list adds up to the day's sales, each
// line to its own total; on every form the cash balance's signed rows add
// up to each total they stand under, and the closing's own withdrawal and
// carried cash are no movements of the period.
TEST_P(InformesZetaTest, EveryFormsFiguresAddUpOnPaper)
{
    t->state<ParametrosFilasCreadas>().ZImpDocum = true;
    t->state<ParametrosFilasCreadas>().ZImpDescuadre = true;
    documento("1", "1", "1", "1", "CON", 12.5);                        // VAT added
    documento("2", "1", "1", "2", "CON", 11, "T", {}, 0, {}, 0, 0);     // VAT in the price
    documento("3", "1", "1", "3", "TAR", 7.3, "T", {}, 0, {}, 0, 0);
    documento("4", "1", "1", "1", "CON", -12.5);                       // annuls the first
    exec("UPDATE VentasSinZeta SET DocumentoAnula = 'TA0000000000001' WHERE Documento = 'TA0000000000004'");
    movimiento("1", 20, true, QStringLiteral("INICIACAJA"));
    movimiento("1", 50, true);
    movimiento("1", 15, false);
    DatosCierreZ d = datos();
    d.Test = true;
    d.DineroContado = 7000;
    d.DineroRetirar = 5000;
    d.DineroDejarCaja = 2000;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    EXPECT_EQ(f.Cuadre.TotalVentasCaja, 1830);
    EXPECT_EQ(f.Teorico, 2000 + 1100 + 5000 - 1500);

    // The mailed list: the third figure of each line is its total.
    const QStringList correo = LineasCierreCajaCompleto(t.app(), f);
    const qsizetype i = correo.indexOf(QStringLiteral("#      Forma Pago    Total     Cliente"));
    ASSERT_GE(i, 0) << correo.join(u'\n').toStdString();
    Centimos suma = 0;
    int listados = 0;
    // The documents' lines, each under its short number (a ticket's "TA"
    // and its number), up to the next section.
    static const QRegularExpression numeroCorto(QStringLiteral("^T[A-Z][0-9]"));
    for (qsizetype k = i + 1; k < correo.size() && !correo[k].startsWith(u'-') && !correo[k].startsWith(QStringLiteral("Cuadre"));
         ++k) {
        const QStringList cifras = correo[k].mid(8).split(u' ', Qt::SkipEmptyParts);
        if (cifras.size() < 3 || !numeroCorto.match(correo[k]).hasMatch())
            continue;
        ++listados;
        const Centimos base = ACentimos(NumeroDeTexto(cifras[0])), iva = ACentimos(NumeroDeTexto(cifras[1])),
                       total = ACentimos(NumeroDeTexto(cifras[2]));
        EXPECT_EQ(base + iva, total) << correo[k].toStdString();
        suma += total;
    }
    EXPECT_EQ(listados, 4);
    EXPECT_EQ(suma, f.Cuadre.TotalVentasCaja);

    // The closing's own movements are no movements of the period.
    for (const SumaMovimiento &s : f.Entradas) {
        if (s.Codigo == QLatin1String("INICIACAJA")) {
            EXPECT_EQ(s.Importe, 2000);
        }
    }
    for (const SumaMovimiento &s : f.Salidas)
        EXPECT_NE(s.Codigo, QStringLiteral("ZETA_MOV"));

    // Each form's balance: the last figure of a row by its label.
    for (const RutaZeta ruta : {RutaZeta::Puerto, RutaZeta::Impresora, RutaZeta::ImpresoraBreve, RutaZeta::Columnas,
                                RutaZeta::Opos, RutaZeta::Correo}) {
        SCOPED_TRACE(int(ruta));
        QHash<QString, Centimos> fila;
        QStringList vistas;
        for (const LineaInformeZeta &l : SeccionesZeta(t.app(), f, ruta)) {
            // (both pages and the receipt port write their cash lines in
            // fixed columns)
            QStringList textos = l.Textos;
            if ((ruta == RutaZeta::Impresora || ruta == RutaZeta::Puerto || ruta == RutaZeta::ImpresoraBreve)
                && textos.size() == 1)
                textos = textos[0].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
            if (l.Clase != LineaInformeZeta::Celdas || textos.size() < 2)
                continue;
            const QString etiqueta = textos[0].trimmed().remove(QStringLiteral("-")).trimmed();
            if (!fila.contains(etiqueta))
                fila.insert(etiqueta, ACentimos(NumeroDeTexto(textos.last())));
            vistas << etiqueta;
        }
        const auto v = [&](const char *e) {
            EXPECT_TRUE(fila.contains(QString::fromUtf8(e))) << e << "\n" << vistas.join(u'\n').toStdString();
            return fila.value(QString::fromUtf8(e));
        };
        // The column printout tells the expected and the counted cash with
        // its count.
        const bool columnas = ruta == RutaZeta::Columnas;
        const Centimos teorico = v(columnas ? "Total Teorico" : "TOTAL Teorico");
        EXPECT_EQ(teorico, f.Teorico);
        // Exits and withdrawals print as amounts taken out: they subtract.
        EXPECT_EQ(v("Dinero inicio día") + v("Ingreso contado") + v("Entradas de fondos") - v("Salida de fondos"), teorico);
        const Centimos contado = columnas                                        ? v("Total Dinero en caja")
                                 : fila.contains(QStringLiteral("TOTAL Contado")) ? v("TOTAL Contado")
                                                                                  : v("TOTAL contado");
        EXPECT_EQ(teorico + v("Descuadre"), contado);
        EXPECT_EQ(contado - v("TOTAL RETIRADO"), v("TOTAL EN CAJA"));
        EXPECT_EQ(v("TOTAL EN CAJA"), 2000);
    }
}

// A bill an outside prepayment paid part of ("0099" line, at a rate of its
// own): the VAT table's rows add up to what the document was stored at, and
// the Z names the prepayment's part.
TEST_P(InformesZetaTest, TheVatTableHoldsAnOutsidePrepaymentsPart)
{
    documento("1", "1", "1", "1", "CON", 166.7, "T", {}, 0, {}, 0, 0);
    exec("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
         "Numerico, PUnitario, IvaArticulo, Operador, Caja, Z) "
         "VALUES ('TA0000000000001', 3, 1, '0099', '00', 'Prepago', -22.4, -22.4, 21, '1', '1', 0)");
    exec("UPDATE VentasSinZeta SET Importe = 144.3, Base = 144.3 WHERE Documento = 'TA0000000000001'");
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    EXPECT_EQ(f.Cuadre.TotalVentasCaja, 14430);
    EXPECT_EQ(f.PrepagoExterno, -2240);
    for (const RutaZeta ruta : {RutaZeta::Puerto, RutaZeta::Impresora, RutaZeta::Correo}) {
        SCOPED_TRACE(int(ruta));
        Centimos suma = 0;
        bool nombrado = false;
        for (const LineaInformeZeta &l : SeccionesZeta(t.app(), f, ruta)) {
            if (l.Clase != LineaInformeZeta::Celdas)
                continue;
            // The mailed report's rate lines are one text in fixed columns.
            const QStringList c = l.Textos.size() == 1
                                      ? l.Textos[0].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")))
                                      : l.Textos;
            if (c.size() == 3 && c[0].endsWith(u'%'))
                suma += ACentimos(NumeroDeTexto(c[1])) + ACentimos(NumeroDeTexto(c[2]));
            if (l.Textos.size() < 2)
                continue;
            if (l.Textos[0] == QLatin1String("Prepago externo incluido")) {
                nombrado = true;
                EXPECT_EQ(l.Textos[1], QStringLiteral("-22,40"));
            }
        }
        EXPECT_EQ(suma, 14430);
        EXPECT_TRUE(nombrado);
    }
}

// Every form of the Z lists the same rates of the tax table: a rate whose
// lines sum below zero (an outside prepayment at a rate of its own) and
// none whose base is zero; the surcharge heading only with a surcharge.
TEST_P(InformesZetaTest, EveryFormListsTheSameRatesOfTheTaxTable)
{
    if (cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM TiposIva WHERE CodigoIva = 4")) == 0)
        exec("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (4, 'Superreducido')");
    CargaTiposIva(t.app());
    documento("1", "1", "1", "1", "CON", 100, "T", {}, 0, {}, 0, 0);
    exec("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
         "Numerico, PUnitario, IvaArticulo, Operador, Caja, Z) "
         "VALUES ('TA0000000000001', 3, 1, '0099', '00', 'Prepago', -22.4, -22.4, 21, '1', '1', 0)");
    exec("UPDATE VentasSinZeta SET Importe = 77.6, Base = 77.6 WHERE Documento = 'TA0000000000001'");
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    const auto base = [&](double tasa) {
        for (const DesgloseIva &i : f.Iva)
            if (i.PorcentajeIva == tasa)
                return std::optional<Centimos>(i.BaseImponible);
        return std::optional<Centimos>();
    };
    ASSERT_LT(base(21).value_or(0), 0);
    ASSERT_EQ(base(4), std::optional<Centimos>(0));
    const QRegularExpression fila(QStringLiteral("^\\s*(\\d+) ?%"));
    for (const RutaZeta ruta : {RutaZeta::Puerto, RutaZeta::Impresora, RutaZeta::ImpresoraBreve, RutaZeta::Columnas,
                                RutaZeta::Opos, RutaZeta::Correo, RutaZeta::Listado, RutaZeta::Ciega}) {
        SCOPED_TRACE(int(ruta));
        QStringList tasas;
        bool recargo = false;
        for (const LineaInformeZeta &l : SeccionesZeta(t.app(), f, ruta)) {
            if (l.Clase != LineaInformeZeta::Celdas || l.Textos.isEmpty())
                continue;
            recargo = recargo || l.Textos[0].startsWith(QStringLiteral("Recargo Equivalencia"));
            if (const QRegularExpressionMatch m = fila.match(l.Textos[0]); m.hasMatch())
                tasas << m.captured(1);
        }
        EXPECT_EQ(tasas, QStringList({QStringLiteral("10"), QStringLiteral("21")}));
        EXPECT_FALSE(recargo);
    }
}

// One day read through every path the Z takes: the listing the closing
// shows, each printed, drawn, queued and mailed form, the blind closing's
// report, the camera events and the stored summary. The day holds an
// outside prepayment, a 0 % line, a delivery note, an invitation, a
// withdrawal and an article cancelled after its kitchen print; every path
// prints the same figure for each row, the VAT rows add up to the sales
// and each count is that of the documents its amount sums.
TEST_P(InformesZetaTest, EveryPathPrintsTheSameFigureForEachRow)
{
    periodo();
    // The period's documents with VAT in their prices, as their lines are.
    exec("UPDATE VentasSinZeta SET IVA = 0, Base = Importe WHERE Caja = '1'");
    // 30,00 with VAT in the price, 4,00 of it paid by an outside prepayment.
    documento("9", "1", "1", "1", "CON", 30, "T", {}, 0, {}, 0, 0);
    exec("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
         "Numerico, PUnitario, IvaArticulo, Operador, Caja, Z) "
         "VALUES ('TA0000000000009', 3, 1, '0099', '00', 'Prepago', -4, -4, 21, '1', '1', 0)");
    exec("UPDATE VentasSinZeta SET Importe = 26, Base = 26 WHERE Documento = 'TA0000000000009'");
    // A 0 % line.
    documento("8", "1", "1", "1", "CON", 2, "T", {}, 0, {}, 0, 0);
    exec("UPDATE LineasVentasSinZeta SET IvaArticulo = 0 WHERE Documento = 'TA0000000000008'");
    // Cancelled after its receipt and kitchen prints, and before any.
    exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
         "VALUES ('ANA', 1, 'CAFE', ?, ?, 1.5, 0, '01', '1')",
         {true, true});
    exec("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Impreso, ImpresoLugar, Pvp, Z, Familia, Caja) "
         "VALUES ('ANA', 1, 'CAFE', ?, ?, 2, 0, '01', '1')",
         {false, false});
    t->state<ParametrosFilasCreadas>().ZImpDescuadre = true;
    t->state<ParametrosCierre>().MostrarAnulaZeta = true;

    // What the day holds, read from the documents themselves: the sales
    // (no delivery note, no invitation), their cash part and the documents
    // that part sums, the tickets and their amount.
    const Centimos ventas = 1250 + 2000 + 1000 + 300 + 200 + 2600, contado = 1250 + 600 + 300 + 200 + 2600;
    EXPECT_EQ(ACentimos(suma(QStringLiteral("SELECT SUM(Importe) AS s FROM VentasSinZeta WHERE Caja = '1' "
                                            "AND Tipo <> 'A' AND FormaPago <> 'INV'"))),
              ventas);
    const int documentosContado = 5;  // tickets 1, 3 (its cash part), 6, 8 and 9
    const int tickets = 7;
    const QString nombreTicket = t->state<ParametrosDocumentos>().TextoDocT;
    const Centimos importeTickets = ventas + 500;

    // The blind closing's report of the same period, then the closing.
    PeticionCierreCiego p;
    p.CajaCierre = QStringLiteral("1");
    p.NombreCaja = QStringLiteral("TPV1");
    p.TituloCierre = QStringLiteral("Cierre Caja Numero 1");
    p.Fecha = QStringLiteral("05/03/24");
    FigurasCierreCiego ciega;
    const QString textoCiega = GeneraCierreCajaCiego(t.app(), p, ciega).join(u'\n');
    DatosCierreZ d = datos();
    d.DineroContado = 10000;
    d.DineroRetirar = 8000;
    d.DineroDejarCaja = 2000;
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    const FigurasZeta &f = r.Figuras;
    ASSERT_EQ(f.Cuadre.TotalVentasCaja, ventas);
    const QString listado = r.Informe.join(u'\n');

    // The period's cash, once, before the closing's own movements: 50,00
    // in and the 30,00 collected, 20,00 out.
    const Centimos entradas = 5000 + 3000, salidas = 2000, teorico = contado + entradas - salidas;
    EXPECT_EQ(f.Cuadre.TotalEntradasCaja, entradas);
    EXPECT_EQ(f.Cuadre.TotalSalidasCaja, salidas);
    EXPECT_EQ(f.Teorico, teorico);

    const QList<RutaZeta> rutas{RutaZeta::Puerto,  RutaZeta::Impresora, RutaZeta::ImpresoraBreve, RutaZeta::Columnas,
                                RutaZeta::Opos,    RutaZeta::Correo,    RutaZeta::Listado,        RutaZeta::Ciega};
    for (const RutaZeta ruta : rutas) {
        SCOPED_TRACE(int(ruta));
        const QList<LineaInformeZeta> lineas = SeccionesZeta(t.app(), f, ruta);
        QStringList vistas;
        Centimos iva = 0, invitaciones = 0;
        bool ceroPorCiento = false, invitacion = false, operadores = false;
        QString teoricoVisto, salidaVista, efectivoVentas, efectivoDocumentos;
        const bool conCuentas = ruta == RutaZeta::Columnas || ruta == RutaZeta::Listado;
        bool enFormas = false, enDocumentos = false;
        // The blind, mailed and print-job forms (and the receipt port's sales
        // lines) compose lines in fixed columns: read back as cells, the
        // figures after a rule with no label being the operators' totals.
        const bool fijas = ruta == RutaZeta::Opos || ruta == RutaZeta::Correo || ruta == RutaZeta::Ciega;
        bool trasRegla = false, enOperadores = false, trasNombre = false;
        const auto leeCeldas = [&](LineaInformeZeta l) {
            // The column printout's operators' totals go under a rule, with
            // no label.
            if ((ruta == RutaZeta::Columnas || ruta == RutaZeta::Listado) && trasRegla && l.Clase == LineaInformeZeta::Celdas
                && l.Textos.size() == 2
                && !l.Textos[0].isEmpty() && l.Textos[0][0].isDigit())
                l.Textos.prepend(QStringLiteral("Totales"));
            const bool pagina = ruta == RutaZeta::Impresora;
            // (both pages print their cash count in fixed columns)
            if (!(fijas || pagina || ruta == RutaZeta::Puerto || ruta == RutaZeta::ImpresoraBreve) || l.Clase != LineaInformeZeta::Celdas || l.Textos.size() != 1)
                return l;
            QStringList c = l.Textos[0].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
            for (QString &t : c)
                if (t.startsWith(QStringLiteral(": ")))
                    t = t.mid(2);
            // (the full page's operators' totals have no label either)
            // (nor the short page's, which follow a line that is no name)
            const bool breveTotales = ruta == RutaZeta::ImpresoraBreve && enOperadores && !trasNombre;
            if ((trasRegla || (pagina && enOperadores) || breveTotales) && c.size() == 2 && !c[0].isEmpty() && (c[0][0].isDigit() || c[0][0] == u'-'))
                c.prepend(QStringLiteral("Totales"));
            l.Textos = c;
            return l;
        };
        for (const LineaInformeZeta &sin : lineas) {
            const LineaInformeZeta l = leeCeldas(sin);
            trasNombre = sin.Clase == LineaInformeZeta::Celdas && sin.Textos.value(0).startsWith(u'-');
            trasRegla = sin.Clase == LineaInformeZeta::Separador
                        || (sin.Clase == LineaInformeZeta::Celdas && sin.Textos.value(0) == QString(15, u'-'));
            if (l.Clase == LineaInformeZeta::Titulo) {
                const QString titulo = l.Textos.value(0);
                enDocumentos = (titulo.startsWith(u'N') && titulo.contains(QStringLiteral(" segun forma pago")))
                               || titulo == QLatin1String("Ventas Formas de cobro");
                enFormas = !enDocumentos && titulo.contains(QStringLiteral("forma"), Qt::CaseInsensitive);
                enOperadores = titulo.contains(QStringLiteral("por Operador"), Qt::CaseInsensitive);
            }
            if (l.Clase != LineaInformeZeta::Celdas)
                continue;
            vistas << l.Textos.join(u'|');
            const QString etiqueta = l.Textos.value(0).trimmed().remove(QStringLiteral("-")).trimmed();
            if (l.Textos.size() == 3 && l.Textos[0].endsWith(u'%')) {
                iva += ACentimos(NumeroDeTexto(l.Textos[1])) + ACentimos(NumeroDeTexto(l.Textos[2]));
                ceroPorCiento = ceroPorCiento || l.Textos[0].startsWith(u'0');
            }
            if (l.Textos.value(0) == QLatin1String("Invitaciones incluidas"))
                invitaciones = ACentimos(NumeroDeTexto(l.Textos.value(1)));
            if (etiqueta == QLatin1String("INVITACION") && enFormas)
                invitacion = l.Textos.value(1).endsWith(QStringLiteral("5,00"));
            if (etiqueta == QLatin1String("Totales") && l.Textos.size() == 3) {
                operadores = true;
                EXPECT_EQ(l.Textos[2], importe(ventas));
                EXPECT_EQ(l.Textos[1], importe(contado));
            }
            // (the column printout tells it with its count only)
            if (etiqueta.startsWith(QStringLiteral("TOTAL"), Qt::CaseInsensitive) && etiqueta.contains(QStringLiteral("Teorico")))
                teoricoVisto = l.Textos.value(1);
            if (etiqueta == QLatin1String("Salida de fondos"))
                salidaVista = l.Textos.value(1);
            if (etiqueta == QLatin1String("EFECTIVO") && enFormas)
                efectivoVentas = l.Textos.mid(1).join(QString());
            if (etiqueta == QLatin1String("EFECTIVO") && enDocumentos)
                efectivoDocumentos = l.Textos.value(1);
        }
        const QString todas = vistas.join(u'\n');
        // The sales, and the VAT rows that add up to them once the part of
        // the invitation method's document, which no sale counts, is taken
        // off; the outside prepayment's part is in the rows already (its
        // line is negative); the 0 % row too.
        ASSERT_FALSE(lineas.isEmpty());
        // The stored report and the column receipt head their session
        // times with the total itself.
        if (ruta == RutaZeta::Listado)
            EXPECT_TRUE(listado.contains(QStringLiteral("Total ventas caja ") + f.NombreCaja + u' ' + importe(ventas)));
        else if (ruta == RutaZeta::Columnas)  // in the printout's heading
            EXPECT_TRUE(LineasZetaColumnas(t.app(), f).join(u'\n').contains(QStringLiteral("Total ventas caja ") + f.NombreCaja
                                                                               + u' ' + importe(ventas)));
        else if (ruta == RutaZeta::Opos)  // in the job's heading
            EXPECT_NE(lineas.first().Textos.value(0).indexOf(QStringLiteral("Tasa")), -1);
        else if (ruta == RutaZeta::Puerto)  // in bold, ending at column 30
            EXPECT_EQ(lineas.value(1).Textos.value(0), QString(20, u' ') + escpos::printModeText(8)
                                                           + AlineaDerecha(importe(ventas), 10) + escpos::printModeText(0));
        else if (fijas)
            EXPECT_EQ(lineas.value(1).Textos.value(0), AlineaDerecha(importe(ventas), 10));
        else if (ruta == RutaZeta::Impresora)  // the label in 20, the amount in 10
            EXPECT_EQ(lineas.first().Textos.value(0),
                      AlineaIzquierda(QStringLiteral("Total ventas caja ") + f.NombreCaja + QStringLiteral("  "), 20)
                          + AlineaDerecha(importe(ventas), 10));
        else if (ruta == RutaZeta::ImpresoraBreve)  // run together after two blanks
            EXPECT_EQ(lineas.first().Textos.value(0), QStringLiteral("Total ") + f.NombreCaja + QStringLiteral("  ") + importe(ventas));
        else
            EXPECT_EQ(lineas.first().Textos.value(1), importe(ventas));
        EXPECT_EQ(invitaciones, 500) << todas.toStdString();
        EXPECT_EQ(iva - invitaciones, ventas) << todas.toStdString();
        EXPECT_TRUE(ceroPorCiento) << todas.toStdString();
        EXPECT_TRUE(todas.contains(QStringLiteral("Prepago externo incluido|-4,00"))) << todas.toStdString();
        // The cash sales beside the documents they sum.
        EXPECT_TRUE(efectivoVentas.endsWith(importe(contado))) << todas.toStdString();
        if (conCuentas) {
            // The column printout counts every document of the method,
            // the delivery note too.
            EXPECT_EQ(efectivoVentas, QString::number(ruta == RutaZeta::Columnas ? documentosContado + 1 : documentosContado)
                                          + QStringLiteral(": ") + importe(contado));
        }
        // Documents by method: a count only, but on the full page, which
        // tells the method's sales beside it (the figure of its sales row)
        // in one text.
        if (ruta == RutaZeta::Impresora)
            EXPECT_TRUE(todas.contains(QStringLiteral("EFECTIVO 6:|") + importe(contado))) << todas.toStdString();
        else if (!efectivoDocumentos.isEmpty()) {
            EXPECT_EQ(efectivoDocumentos, ruta == RutaZeta::Impresora ? QStringLiteral("6: ") + importe(contado)
                                                                      : QStringLiteral("6"))
                << todas.toStdString();
        }
        // The invitation where the form lists it: the fixed forms list every
        // method.
        EXPECT_EQ(invitacion, ruta == RutaZeta::Impresora || ruta == RutaZeta::Listado || fijas || ruta == RutaZeta::Puerto
                                  || ruta == RutaZeta::ImpresoraBreve)
            << todas.toStdString();
        EXPECT_TRUE(operadores) << todas.toStdString();
        // The expected cash and the exits, before the closing's withdrawal.
        EXPECT_EQ(teoricoVisto, importe(teorico)) << todas.toStdString();
        // Every form writes the exits as taken, without a sign.
        EXPECT_EQ(salidaVista, importe(salidas)) << todas.toStdString();
        // The tickets' count beside the amount it sums (the short page and
        // the blind report print the amount alone).
        bool ticketsVistos = false;
        const QRegularExpression cuentaTickets(QStringLiteral("(^|[^0-9,])") + QString::number(tickets) + QStringLiteral("[^0-9,]"));
        for (const LineaInformeZeta &sin : lineas)
            if (const LineaInformeZeta l = leeCeldas(sin);
                l.Clase == LineaInformeZeta::Celdas && l.Textos.size() >= 2 && l.Textos[0].startsWith(nombreTicket)
                && l.Textos.last().endsWith(importe(importeTickets)))
                ticketsVistos = ticketsVistos || ruta == RutaZeta::ImpresoraBreve || ruta == RutaZeta::Ciega
                                || (l.Textos.join(u' ') + u' ').contains(cuentaTickets);
        EXPECT_TRUE(ticketsVistos) << todas.toStdString();
        // The article cancelled after its kitchen print counts once.
        if (ruta == RutaZeta::Columnas || ruta == RutaZeta::Listado) {
            EXPECT_TRUE(todas.contains(QStringLiteral("1 productos Impresos\n1 productos Impresos Cocina\n"
                                                      "1 productos No Impresos")))
                << todas.toStdString();
        }
    }

    // The listing and the blind report print those rows as their lines.
    for (const QString &texto : {listado, textoCiega}) {
        EXPECT_TRUE(texto.contains(importe(ventas))) << texto.toStdString();
        for (const DesgloseIva &i : f.Iva)
            if (i.BaseImponible != 0) {
                EXPECT_TRUE(texto.contains(importe(i.BaseImponible))) << texto.toStdString();
            }
        EXPECT_TRUE(texto.contains(QStringLiteral("Otras ventas"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Invitaciones incluidas *5,00"))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(importe(teorico))) << texto.toStdString();
    }
    // One spelling of the ranges.
    EXPECT_TRUE(listado.contains(SerieNumeroDocumento(f.Rangos[0].Primero) + QStringLiteral(" - ")
                                 + SerieNumeroDocumento(f.Rangos[0].Ultimo)))
        << listado.toStdString();
    EXPECT_EQ(ciega.NumeroTickets, QString::number(tickets));
    EXPECT_EQ(ciega.ImporteEntradas, 5000);
    EXPECT_EQ(ciega.ImporteSalidas, salidas);

    // The cameras: the expected cash is the cash sales, the entries and the
    // exits they send.
    const QList<QStringList> camaras = TextosCamarasZeta(t.app(), f, RutaZeta::Impresora);
    ASSERT_EQ(camaras.size(), 9);
    EXPECT_EQ(camaras[1][5], QStringLiteral("Total Ventas Contado : ") + importe(contado));
    EXPECT_EQ(camaras[3][5], QStringLiteral(" Total entradas           : ") + importe(entradas));
    EXPECT_EQ(camaras[4][5], QStringLiteral(" Total salidas : ") + importe(salidas));
    EXPECT_EQ(camaras[5][5], QStringLiteral("OTAL teórico : ") + importe(teorico));

    // The stored row: the same reading, the shortfall of 9,50 among its
    // exits, so that its money adds up to what was counted.
    db::Recordset z = de().Connection1().session().query(
        QStringLiteral("SELECT TotalVentas, TotalVentasContado, TotalEntradas, TotalSalidas, TotalRetirado FROM Zetas "
                       "WHERE nCaja = '1' AND Z = ?"),
        {r.NumeroZeta});
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalVentas"))), ventas);
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalVentasContado"))), contado);
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalEntradas"))), entradas);
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalSalidas"))), salidas + (teorico - d.DineroContado));
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalVentasContado")) + z.number(QStringLiteral("TotalEntradas"))
                        - z.number(QStringLiteral("TotalSalidas"))),
              d.DineroContado);
    EXPECT_EQ(ACentimos(z.number(QStringLiteral("TotalRetirado"))), 8000);
}

// A wait or a re-opening of the port is no text: the port and a raw job
// written to a device print the same bytes as without them, the port's job
// start once.
TEST_P(InformesZetaTest, PausesAndThePortsReopeningPrintNothing)
{
    t->state<AjustesImpresion>().PausaImpresion = 0;
    const auto puerto = [&](const QStringList &lineas) {
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString error;
        EXPECT_TRUE(ImprimeLineasPuerto(t.app(), lineas, error)) << error.toStdString();
        return leido(ruta);
    };
    const QByteArray seguido = puerto({QStringLiteral("uno"), QStringLiteral("dos")});
    EXPECT_EQ(puerto({QStringLiteral("uno"), ReabrePuertoX(), PausaImpresionX(), QStringLiteral("dos")}), seguido);
    EXPECT_TRUE(seguido.contains("uno\r\ndos\r\n"));

    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    const auto trabajo = [&](const QStringList &lineas) {
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString error;
        EXPECT_TRUE(ImprimeLineasSpool(t.app(), lineas, error)) << error.toStdString();
        return leido(impresora);
    };
    EXPECT_EQ(trabajo({QStringLiteral("uno"), PausaImpresionX(), QStringLiteral("dos")}),
              trabajo({QStringLiteral("uno"), QStringLiteral("dos")}));
}

// Every form of the report as one text, for the checks that hold on all.
struct FormasZeta {
    QString puerto, pagina, breve, columnas, opos, correo;
    QList<std::pair<const char *, QString>> todas() const
    {
        return {{"puerto", puerto}, {"pagina", pagina}, {"breve", breve},
                {"columnas", columnas}, {"opos", opos}, {"correo", correo}};
    }
};

// Each form reads the section switches its own layout reads: the port and
// the column and print-job forms all five, the full page all of them with
// the methods under the operators' switch, the short page none, the
// e-mailed report only those of the drawer openings and documents.
TEST_P(InformesZetaTest, EachFormReadsItsOwnSectionSwitches)
{
    periodo();
    exec("INSERT INTO AperturaCajon (Caja, Operador, Z) VALUES ('1', '1', 0)");
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_EQ(f.AperturasOperador.size(), 1);
    const auto formas = [&] {
        QStringList opos;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            opos << e.Texto;
        return FormasZeta{QString::fromLatin1(LineasZetaPuerto(t.app(), f).join(u'\n').toLatin1()),
                          QString::fromUtf8(pagina(f, false)), QString::fromUtf8(pagina(f, true)),
                          LineasZetaColumnas(t.app(), f).join(u'\n'), opos.join(u'\n'),
                          LineasCierreCajaCompleto(t.app(), f).join(u'\n')};
    };
    struct Caso {
        const char *ajuste;
        std::function<void(bool)> pon;
        const char *seccion;
        // puerto, pagina, breve, columnas, opos, correo: does the switch off
        // take the section away?
        std::array<bool, 6> lee;
    };
    auto &pc = t->state<ParametrosCierre>();
    auto &fc = t->state<ParametrosFilasCreadas>();
    const QList<Caso> casos{
        {"Z_IMP_LUG", [&](bool v) { pc.ZImpLug = v; }, "Lugar Borrado", {true, true, false, true, true, false}},
        {"Z_IMP_OPER", [&](bool v) { pc.ZImpOper = v; }, "Ventas por Operador", {true, true, false, true, true, false}},
        {"Z_IMP_OPER", [&](bool v) { pc.ZImpOper = v; }, "Ventas segun Forma Pago", {false, true, false, false, false, false}},
        {"Z_IMP_FORM", [&](bool v) { pc.ZImpForm = v; }, "Ticket emitidos", {true, true, false, true, true, false}},
        {"Z_IMP_FORM", [&](bool v) { pc.ZImpForm = v; }, "Ventas Formas de cobro", {false, true, false, false, false, false}},
        {"Z_IMP_CAJON", [&](bool v) { pc.ZImpCajon = v; }, "sin cobrar", {true, true, false, true, true, true}},
        {"Z_IMP_DOCUM", [&](bool v) { fc.ZImpDocum = v; }, "Documentos emitidos", {false, true, false, true, true, true}},
    };
    t->state<ParametrosDocumentos>().TextoDocT = QStringLiteral("Ticket");
    fc.ZImpDocum = true;
    for (const Caso &c : casos) {
        const FormasZeta encendido = formas();
        c.pon(false);
        const FormasZeta apagado = formas();
        c.pon(true);
        const auto on = encendido.todas(), off = apagado.todas();
        for (qsizetype i = 0; i < on.size(); ++i) {
            const QString seccion = QString::fromUtf8(c.seccion);
            // Where the section is printed at all, the switch off removes it
            // only on the forms that read it.
            if (!on[i].second.contains(seccion, Qt::CaseInsensitive))
                continue;
            EXPECT_EQ(off[i].second.contains(seccion, Qt::CaseInsensitive), !c.lee[size_t(i)])
                << c.ajuste << " " << c.seccion << " on " << on[i].first;
        }
    }
    // The forms that list documents issued and drawer openings do so with
    // them on.
    const FormasZeta todas = formas();
    EXPECT_TRUE(todas.pagina.contains(QStringLiteral("Documentos emitidos")));
    // (the receipt's "ó" is the printer's own byte)
    EXPECT_TRUE(todas.puerto.contains(QStringLiteral("Aperturas de caj")));
    EXPECT_TRUE(todas.puerto.contains(QStringLiteral("n sin cobrar \n")));
    EXPECT_FALSE(todas.puerto.contains(QStringLiteral("Documentos emitidos")));

    // The full page has no invitations section (the receipt's is in its
    // golden files).
    FigurasZeta invitadas = f;
    invitadas.InvitacionesOperador = {{QStringLiteral("ANA"), 2}};
    EXPECT_FALSE(QString::fromUtf8(pagina(invitadas, false)).contains(QStringLiteral("Invitaciones por")));
}

// The receipt port counts the documents by method and the covers of a till
// with documents whatever the sales-by-method switch and the receipts'
// covers setting say; the switch still takes its sales by method away. The
// mailed report too, a method no document names with its 0.
TEST_P(InformesZetaTest, TheReceiptCountsDocumentsAndCoversWhateverTheirNeighboursSwitches)
{
    periodo();
    exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('VAL', 'VALE', 'S', 9)");
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    ASSERT_GT(f.X.Comensales, 0);
    const QString cubiertos = QStringLiteral(" -Total Comensales ") + QString::number(f.X.Comensales);
    const struct {
        bool formas, comensales;
        bool ventasFormaPago;
    } casos[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "Z_IMP_FORM " << c.formas << " IMPRIMIR_COMENSALES " << c.comensales);
        t->state<ParametrosCierre>().ZImpForm = c.formas;
        t->state<AjustesImpresion>().ImprimirComensales = c.comensales;
        const QStringList puerto = LineasZetaPuerto(t.app(), f);
        const qsizetype i = puerto.indexOf(QStringLiteral("N documentos segun forma pago"));
        ASSERT_GE(i, 0) << puerto.join(u'\n').toStdString();
        EXPECT_EQ(puerto.value(i + 1), QStringLiteral("EFECTIVO             : 4")) << puerto.join(u'\n').toStdString();
        EXPECT_EQ(puerto.contains(QStringLiteral("Ventas segun Forma Pago")), c.ventasFormaPago);
        const qsizetype k = puerto.indexOf(QStringLiteral("Comensales TPV1"));
        ASSERT_GT(k, 0) << puerto.join(u'\n').toStdString();
        EXPECT_EQ(puerto[k - 1], RepiteCadena(QStringLiteral("_"), 32));
        EXPECT_EQ(puerto.value(k + 1), cubiertos);
        EXPECT_TRUE(puerto.contains(QStringLiteral("VALE                 : 0")));

        const QStringList correo = LineasCierreCajaCompleto(t.app(), f);
        const qsizetype j = correo.indexOf(QStringLiteral("N documentos segun forma pago"));
        ASSERT_GE(j, 0) << correo.join(u'\n').toStdString();
        EXPECT_EQ(correo.mid(j + 1, 4),
                  (QStringList{QStringLiteral("EFECTIVO             : 4"), QStringLiteral("TARJETA              : 2"),
                               QStringLiteral("INVITACION           : 1"), QStringLiteral("VALE                 : 0")}))
            << correo.join(u'\n').toStdString();
        EXPECT_EQ(correo.mid(j + 5, 2), (QStringList{QStringLiteral("Comensales TPV1"), cubiertos}))
            << correo.join(u'\n').toStdString();
    }
}

// Big figures on every width: a tax amount and its base, or four tips, are
// always apart (no "421,934.641,47").
TEST_P(InformesZetaTest, FiguresNeverRunTogetherOnAnyForm)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TERRAZA DE VERANO");
    f.Numero = 12;
    f.InicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    f.Cierre = QDateTime(QDate(2024, 3, 5), QTime(22, 15));
    f.Iva = {{10, 0, 464147, 42193, 506340, 0}, {21, 5.2, 12345678, 2592593, 14938271, 641947}};
    f.Cuadre.TotalVentasCaja = 15444611;
    f.X.Operadores = {{QStringLiteral("1"), QStringLiteral("MARIA DEL CARMEN"), 1234567, 9876543}};
    f.X.BotesOperador = {{QStringLiteral("MARIA DEL CARMEN"), 123456, 654321, 777777}};
    f.X.FormasPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 1234567, 0}};
    f.DocumentosFormaPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 12345, 1234567}};
    f.Rangos = {{1234, 9876543}, {}, {}};
    f.DineroContado = 12345678;
    f.Teorico = 1234567;
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const FormasZeta formas{LineasZetaPuerto(t.app(), f).join(u'\n'), QString::fromUtf8(pagina(f, false)),
                            QString::fromUtf8(pagina(f, true)), LineasZetaColumnas(t.app(), f).join(u'\n'),
                            opos.join(u'\n'), LineasCierreCajaCompleto(t.app(), f).join(u'\n')};
    // Two decimals followed straight away by another figure.
    static const QRegularExpression juntas(QStringLiteral(",\\d\\d[\\d.,-]"));
    for (const auto &[nombre, texto] : formas.todas()) {
        EXPECT_FALSE(juntas.match(texto).hasMatch()) << nombre << "\n" << texto.toStdString();
        for (const char *cifra : {"421,93", "4.641,47", "25.925,93", "123.456,78", "6.543,21", "7.777,77"})
            EXPECT_TRUE(texto.contains(QString::fromLatin1(cifra))) << nombre << " " << cifra;
    }
    // The port, both pages and the print job write the difference as the
    // screen's cell holds it: without thousands on the shared database.
    const QString descuadre = FormateaTextoDosDecimales(t.app(), FormateaCentimos(f.Descuadre()));
    ASSERT_EQ(descuadre, t->state<AjustesConexion>().EsSqlServer ? QStringLiteral("111111,11")
                                                                : QStringLiteral("111.111,11"));
    for (const QString *texto : {&formas.puerto, &formas.pagina, &formas.breve, &formas.opos})
        EXPECT_TRUE(texto->contains(QStringLiteral("Descuadre")) && texto->contains(u' ' + descuadre))
            << texto->toStdString();
    EXPECT_TRUE(formas.puerto.contains(QStringLiteral(" -Descuadre         ") + descuadre.rightJustified(10)))
        << formas.puerto.toStdString();
}

// The sums of the cancelled articles and of the annulling documents, on
// every form and the stored listing, as their stored text: without
// thousands on the server database, a negative sum with its sign.
TEST_P(InformesZetaTest, CancellationsAndAnnulmentsGiveTheirSumsAsStoredText)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.ArticulosCancelados = 3;
    f.CanceladosSinImprimir = 3;
    f.ImporteCancelado = 123456;
    f.DocumentosAnulados = 1;
    f.ImporteAnulado = -125000;
    t->state<ParametrosCierre>().MostrarAnulaZeta = true;
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    const QString cancelado = QStringLiteral("Por un importe de ") + (servidor ? QStringLiteral("1234,56") : QStringLiteral("1.234,56"));
    const QString anulado = QStringLiteral("Por un importe de ") + (servidor ? QStringLiteral("-1250,00") : QStringLiteral("-1.250,00"));
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const FormasZeta formas{LineasZetaPuerto(t.app(), f).join(u'\n'), QString::fromUtf8(pagina(f, false)),
                            QString::fromUtf8(pagina(f, true)), LineasZetaColumnas(t.app(), f).join(u'\n'),
                            opos.join(u'\n'), LineasCierreCajaCompleto(t.app(), f).join(u'\n')};
    auto todas = formas.todas();
    todas.append({"listado", LineasZetaListado(t.app(), f).join(u'\n')});
    for (const auto &[nombre, texto] : todas) {
        EXPECT_TRUE(texto.contains(cancelado)) << nombre << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(anulado)) << nombre << "\n" << texto.toStdString();
    }
}

// The kinds of document under the cash totals give their amount as the
// stored figure's text on every form that lists them there: without
// thousands on the server database.
TEST_P(InformesZetaTest, TheDocumentKindsGiveTheirAmountsAsStoredText)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.Rangos = {{3, 123456, 0, 0, QStringLiteral("TA0000000000001"), QStringLiteral("TA0000000000003")}, {}, {}};
    t->state<ParametrosDocumentos>().TextoDocT = QStringLiteral("Ticket");
    const QString importe =
        AlineaDerecha(t->state<AjustesConexion>().EsSqlServer ? QStringLiteral("1234,56") : QStringLiteral("1.234,56"), 10);
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const QList<std::pair<const char *, QString>> formas{
        {"puerto", LineasZetaPuerto(t.app(), f).join(u'\n')},
        {"breve", QString::fromUtf8(pagina(f, true))},
        {"opos", opos.join(u'\n')},
        {"correo", LineasCierreCajaCompleto(t.app(), f).join(u'\n')},
        {"ciega", LineasZetaCiega(t.app(), f).join(u'\n')}};
    for (const auto &[nombre, texto] : formas)
        EXPECT_TRUE(texto.contains(QStringLiteral(": ") + importe)) << nombre << "\n" << texto.toStdString();
}

// The column printout gives the discrepancy of its cash totals, the
// documents of no amount or less and the documents issued as the stored
// figure's text: without thousands on the server database.
TEST_P(InformesZetaTest, TheColumnPrintoutGivesItsCashAndDocumentFiguresAsStoredText)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.DineroContado = 123456;
    f.DocumentosImporteCero = {{QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("7"), QDate(2024, 3, 5),
                                QStringLiteral("13:20"), -125000}};
    DocumentoEmitidoZeta d;
    d.Documento = QStringLiteral("TA8");
    d.Importe = 234500;
    d.FormaPago = QStringLiteral("Contado");
    f.DocumentosEmitidos = {d};
    auto &fc = t->state<ParametrosFilasCreadas>();
    fc.ZImpDescuadre = true;
    fc.ZImpDocum = true;
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    const auto texto = [servidor](const char *plano, const char *agrupado) {
        return QString::fromLatin1(servidor ? plano : agrupado);
    };
    const QString lineas = LineasZetaColumnas(t.app(), f).join(u'\n');
    const struct {
        const char *que;
        QString esperado;
    } casos[] = {
        {"descuadre", texto("1234,56", "1.234,56")},
        {"importe cero", QStringLiteral("TA7 05/03/24 13:20 ") + texto("-1250,00", "-1.250,00")},
        {"emitido", texto("2345,00", "2.345,00")},
    };
    for (const auto &c : casos)
        EXPECT_TRUE(lineas.contains(c.esperado)) << c.que << "\n" << lineas.toStdString();
    const QString agrupado = QStringLiteral("2.345,00");
    if (servidor) {
        EXPECT_FALSE(lineas.contains(agrupado)) << lineas.toStdString();
    }
}

// The print job lists the documents of no amount or less with the stored
// figure's text: without thousands on the server database.
TEST_P(InformesZetaTest, ThePrintJobGivesTheDocumentsOfNoAmountAsStoredText)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.DocumentosImporteCero = {{QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("7"), QDate(2024, 3, 5),
                                QStringLiteral("13:20"), -125000}};
    t->state<ParametrosCierre>().MostrarAnulaZeta = true;
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const QString esperado =
        QStringLiteral(" TA7 05/03/24 13:20 ") + (servidor ? QStringLiteral("-1250,00") : QStringLiteral("-1.250,00"));
    EXPECT_TRUE(opos.join(u'\n').contains(esperado)) << opos.join(u'\n').toStdString();
}

// The session's start as the system writes a moment: the date alone at
// midnight, else with its time; the column printout, the print job, the
// receipt port and the full page alike.
TEST_P(InformesZetaTest, TheSessionStartIsWrittenAsAMoment)
{
    const struct {
        QTime hora;
        const char *texto;
    } casos[] = {{QTime(0, 0), "05/03/2024"}, {QTime(8, 0), "05/03/2024 08:00:00"}};
    for (const auto &c : casos) {
        FigurasZeta f;
        f.Caja = QStringLiteral("1");
        f.NombreCaja = QStringLiteral("TPV1");
        f.InicioSesion = QDateTime(QDate(2024, 3, 5), c.hora);
        f.Cierre = QDateTime(QDate(2024, 3, 5), QTime(22, 15));
        QStringList opos;
        for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
            opos << e.Texto;
        EXPECT_TRUE(opos.contains(QString::fromLatin1(c.texto))) << c.texto << "\n" << opos.join(u'\n').toStdString();
        QStringList columnas;
        for (const QString &l : LineasZetaColumnas(t.app(), f))
            columnas << TextoVisibleLinea(l).trimmed();
        EXPECT_TRUE(columnas.contains(QStringLiteral("Sesi") + QChar(162) + QStringLiteral("n Abierta el ")
                                      + QString::fromLatin1(c.texto)))
            << c.texto << "\n" << columnas.join(u'\n').toStdString();
        EXPECT_TRUE(LineasZetaPuerto(t.app(), f).contains(QString::fromLatin1(c.texto))) << c.texto;
        const QString hoja = QString::fromUtf8(pagina(f, false));
        EXPECT_TRUE(hoja.contains(QRegularExpression(QStringLiteral("b\\|Sesión Abierta el \n\\d+ \\d+ 11 b\\|")
                                                     + QRegularExpression::escape(QString::fromLatin1(c.texto))
                                                     + QStringLiteral("\n"))))
            << c.texto << "\n" << hoja.toStdString();
    }
}

// A payment method of print type "N" (invitations) lists its stored sum as
// its text on the forms of the fixed columns: without thousands on the
// server database; a sold method keeps the money form.
TEST_P(InformesZetaTest, AMethodOfPrintTypeNListsItsSumAsStoredText)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.X.FormasPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 123456, 0}};
    f.DocumentosFormaPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 3, 123456, 3},
                             {QStringLiteral("INV"), QStringLiteral("INVITACION"), 2, 150000, 2}};
    f.ConsumosFormaPago = {{QStringLiteral("INV"), QStringLiteral("INVITACION"), 2, 150000, 2}};
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    const QString invitacion = AlineaDerecha(servidor ? QStringLiteral("1500,00") : QStringLiteral("1.500,00"), 10);
    const QString efectivo = AlineaDerecha(QStringLiteral("1.234,56"), 10);
    QStringList opos;
    for (const ElementoOpos &e : ElementosZetaOpos(t.app(), f))
        opos << e.Texto;
    const QList<std::pair<const char *, QString>> formas{
        {"puerto", LineasZetaPuerto(t.app(), f).join(u'\n')},
        {"breve", QString::fromUtf8(pagina(f, true))},
        {"opos", opos.join(u'\n')}};
    for (const auto &[nombre, texto] : formas) {
        EXPECT_TRUE(texto.contains(QStringLiteral("INVITACION")) && texto.contains(invitacion))
            << nombre << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(efectivo)) << nombre << "\n" << texto.toStdString();
    }
}

// A run moves the screen's progress on as its report goes through.
TEST_P(InformesZetaTest, ARunShowsItsProgress)
{
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;
    QList<int> pasos;
    d.Progreso = [&](int v) { pasos << v; };
    const ZetaImpresa z = ImprimeZetaPuerto(t.app(), d);
    ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    EXPECT_EQ(pasos, (QList<int>{20, 30, 40, 50, 60, 65}));
}

// On the camera printer's link the full page sends its nine events, the
// receipt port none; with no camera printer here each text sent is told.
TEST_P(InformesZetaTest, TheCameraPrinterLinkTakesTheFullPagesEvents)
{
    periodo();
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    t->state<EstadoCamaras>().ConCamaras = true;
    t->state<ParametrosCobro>().CamaraSegurTipo = 2;
    const struct {
        RutaZeta ruta;
        int enviados;
    } casos[] = {{RutaZeta::Impresora, 9}, {RutaZeta::Puerto, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.ruta));
        int avisos = 0;
        for (int i = 0; i < c.enviados; ++i)
            t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
                ++avisos;
                d.accept();
            });
        EventosCamarasZeta(t.app(), f, c.ruta);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(avisos, c.enviados);
    }
}

// The nine camera events of a closing, a test closing's too, from its own
// figures; the balance's labels as the screen's grid holds them, blanks
// kept: the port's as the grid of every till pads them, the full page's as
// this closing shows.
TEST_P(InformesZetaTest, TheClosingsCameraEvents)
{
    periodo();
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const QList<QStringList> e = TextosCamarasZeta(t.app(), f, RutaZeta::Puerto);
    ASSERT_EQ(e.size(), 9);
    EXPECT_EQ(e[0], (QStringList{QStringLiteral("17"), QStringLiteral("Z ") + QString::number(f.Numero) + " TPV1",
                                 importe(f.DineroContado), importe(f.DineroRetirar), importe(f.DineroDejarCaja),
                                 QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("1"), importe(f.Descuadre())}));
    for (qsizetype i = 1; i < e.size(); ++i) {
        ASSERT_EQ(e[i].size(), 11);
        EXPECT_EQ(e[i][0], QStringLiteral("22"));
    }

    // Each run as the camera link receives it.
    test::ConCamarasEnCola(t.app());
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(t.folder().file(QStringLiteral("z.pdf")), QStringLiteral("Z"));
    };
    using Run = ZetaImpresa (*)(App &, const DatosCierreZ &);
    const struct {
        const char *nombre;
        Run run;
        bool todas, prueba;
        const char *ventas, *entradas, *salidas, *teorico, *retirado;
    } casos[] = {
        {"puerto", &ImprimeZetaPuerto, false, false, " Total ventas   : ", " Total entradas           : ",
         " Total salidas            : ", "TOTAL teórico : ", "Total Retirado : "},
        {"puerto, test closing", &ImprimeZetaPuerto, false, true, " Total ventas   : ", " Total entradas           : ",
         " Total salidas            : ", "TOTAL teórico : ", "Total Retirado : "},
        // The full page sends its last label without its first letter, and
        // the withdrawal under the label the screen gives one till.
        {"pagina", &ImprimeZetaImpresora, false, false, " Total ventas : ", " Total entradas           : ",
         " Total salidas : ", "OTAL teórico : ", "Dinero a retirar : "},
        {"pagina, every till", &ImprimeZetaImpresora, true, false, " Total ventas   : ", " Total entradas           : ",
         " Total salidas            : ", "OTAL teórico : ", "Total Retirado : "},
        {"breve", &ImprimeZetaImpresoraBreve, false, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    int numero = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        documento(QString::number(numero++), "2", "1", "1", "CON", 12.5);
        DatosCierreZ d = datos(QStringLiteral("2"));
        d.TodasCajas = c.todas;
        d.Test = c.prueba;
        const ZetaImpresa z = c.run(t.app(), d);
        ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
        const CuadreCajaZ &q = z.Cierre.Resultado.Figuras.Cuadre;
        const QStringList enviados = test::TomaEventosCamaras(t.app());
        if (!c.ventas) {
            EXPECT_TRUE(enviados.isEmpty()) << enviados.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(enviados.size(), 9) << enviados.join(u'|').toStdString();
        EXPECT_EQ(enviados[0], QStringLiteral("Z ") + QString::number(z.Cierre.Resultado.Figuras.Numero) + " BARRA");
        EXPECT_EQ(enviados[2], QString::fromUtf8(c.ventas) + importe(q.TotalVentasCaja));
        EXPECT_EQ(enviados[3], QString::fromUtf8(c.entradas) + importe(q.TotalEntradasCaja));
        EXPECT_EQ(enviados[4], QString::fromUtf8(c.salidas) + importe(q.TotalSalidasCaja));
        EXPECT_EQ(enviados[5], QString::fromUtf8(c.teorico) + importe(z.Cierre.Resultado.Figuras.Teorico));
        EXPECT_EQ(enviados[7], QString::fromUtf8(c.retirado) + importe(z.Cierre.Resultado.Figuras.DineroRetirar));
    }
}

// The documents of each payment method, a document paid two ways counting
// under both of its methods, on both engines.
TEST_P(InformesZetaTest, DocumentsAreCountedByPaymentMethod)
{
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    QHash<QString, std::pair<int, Centimos>> cuenta;
    for (const CuentaFormaPago &k : f.DocumentosFormaPago)
        cuenta.insert(k.Codigo, {k.Documentos, k.Importe});
    EXPECT_EQ(cuenta.value(QStringLiteral("CON")), (std::pair<int, Centimos>{4, 1250 + 600 + 700 + 300}));
    EXPECT_EQ(cuenta.value(QStringLiteral("TAR")), (std::pair<int, Centimos>{2, 2000 + 400}));
    EXPECT_EQ(f.DocumentosEmitidos.size(), 6);
    // The full page tells each method's documents (the delivery note too)
    // beside its sales, which leave the delivery note out.
    const QString hoja = QString::fromUtf8(pagina(f, false));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\|EFECTIVO 4:  21,50\n")).match(hoja).hasMatch()) << hoja.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\|TARJETA 2:  24,00\n")).match(hoja).hasMatch()) << hoja.toStdString();
    // A kind the till issued none of is left out there.
    ASSERT_EQ(f.Rangos.value(1).Cuantos, 0);
    EXPECT_FALSE(hoja.contains(u'|' + t->state<ParametrosDocumentos>().TextoDocF + QStringLiteral(" emitidas")))
        << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(u'|' + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" emitidos")));
    const auto dos = std::find_if(f.DocumentosEmitidos.begin(), f.DocumentosEmitidos.end(),
                                  [](const DocumentoEmitidoZeta &e) { return e.Documento == QLatin1String("TA3"); });
    ASSERT_NE(dos, f.DocumentosEmitidos.end());
    EXPECT_EQ(dos->FormaPago, QStringLiteral("EFECTIVO/TARJETA"));
    // The e-mailed report is its own: its subject (the moment it is
    // written, past midnight here, not the closing's day), and the places
    // with their switch off.
    t->state<ParametrosCierre>().ZImpLug = false;
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(0, 5, 10)));
    const QString correo = LineasCierreCajaCompleto(t.app(), f).join(u'\n');
    EXPECT_TRUE(correo.contains(QStringLiteral("\nCierre de caja completo 06/03/2024 00:05:10\n"))) << correo.toStdString();
    EXPECT_TRUE(correo.contains(QStringLiteral("Ventas por Lugares")));
    EXPECT_TRUE(correo.contains(QStringLiteral("N documentos segun forma pago")));
}

// The column printout's and the listing's closing line gives the day the
// closing screen was opened on, with the time the closing runs: a screen
// opened before midnight and closed after it keeps its day. A session
// started at midnight shows its date alone, and the listing's tax rates
// carry their "%" close.
TEST_P(InformesZetaTest, TheColumnPrintoutClosesOnTheScreensDay)
{
    periodo();
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(0, 5, 10)));
    const struct {
        QDate pantalla;
        const char *linea;
    } casos[] = {
        {QDate(2024, 3, 5), "Cerrada el 05/03/2024 00:05:10"},
        {QDate(2024, 3, 6), "Cerrada el 06/03/2024 00:05:10"},
        {QDate(), "Cerrada el 06/03/2024 00:05:10"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linea);
        DatosCierreZ d = datos();
        d.Test = true;
        d.FechaPantalla = caso.pantalla;
        const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
        // The listing the closing shows closes on the same day.
        for (const QStringList &forma : {LineasZetaColumnas(t.app(), f), LineasZetaListado(t.app(), f)}) {
            const auto cerrada = std::find_if(forma.begin(), forma.end(),
                                              [](const QString &l) { return l.contains(QStringLiteral("Cerrada el ")); });
            ASSERT_NE(cerrada, forma.end());
            EXPECT_TRUE(cerrada->contains(QString::fromLatin1(caso.linea))) << cerrada->toStdString();
        }
    }
    DatosCierreZ d = datos();
    d.Test = true;
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    const QString listado = LineasZetaListado(t.app(), RealizaCierreCaja(t.app(), d).Figuras).join(u'\n');
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("Sesión Abierta el 05/03/2024(?! ?\\d)"))))
        << listado.toStdString();
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("\\b\\d+%")))) << listado.toStdString();
    EXPECT_FALSE(listado.contains(QRegularExpression(QStringLiteral("\\d %"))));
    // Its operators as the column printout gives them: each name on a line
    // of its own, the figures under it, the totals under a rule unlabelled.
    const qsizetype desde = listado.indexOf(QStringLiteral("Ventas por Operador"));
    const qsizetype hasta = listado.indexOf(QStringLiteral("Ventas segun las Formas de cobro"));
    ASSERT_TRUE(desde >= 0 && hasta > desde) << listado.toStdString();
    const QString operadores = listado.mid(desde, hasta - desde);
    EXPECT_FALSE(operadores.contains(QStringLiteral("Totales"))) << operadores.toStdString();
    EXPECT_TRUE(operadores.contains(QRegularExpression(QStringLiteral("- [A-Z][^\\n\\d]*\\n[^\\n]*\\d+,\\d\\d"))))
        << operadores.toStdString();
}

// The Z report runs head with the company's own fields, whatever the
// receipts' header, the port's right-aligned in 20 with accents in the
// printer's code page, the post code's label also without a code; the live
// report and the other receipts name the issuer as the receipts do.
TEST_P(InformesZetaTest, TheHeadingNamesTheIssuerAsTheTillsReceiptsDo)
{
    const test::EntradaGolden e{QStringLiteral("z_cabecera_recibo")};
    auto &tt = t->state<TextosTicket>();
    for (const QString &clave : e.numeradas("Texto")) {
        const QStringList c = e.campos(clave);
        tt.DefinicionesTicket[size_t(clave.mid(5).toInt())] = {QString(), c.value(0), false, false, c.value(1) != u"oculta"};
    }
    t->state<ParametrosDocumentos>().EmpresaCodigoPostal.clear();
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;
    const FigurasZeta f = RealizaCierreCaja(t.app(), d).Figuras;
    QString error;
    ASSERT_TRUE(ImprimeLineasPuerto(t.app(), LineasZetaPuerto(t.app(), f), error)) << error.toStdString();
    const QByteArray puerto = leido(ruta);
    EXPECT_TRUE(test::matchesGolden(puerto, QStringLiteral("z_cabecera_recibo/puerto.prn")));
    EXPECT_TRUE(puerto.contains("            BAR DEMO\r\n           B12345678\r\n                Cp: \r\n"))
        << puerto.toStdString();
    EXPECT_FALSE(puerto.contains("Hosteler"));
    EXPECT_TRUE(test::matchesGolden(pagina(f, false), QStringLiteral("z_cabecera_recibo/pagina.txt")));
    const QString breve = QString::fromUtf8(pagina(f, true));
    EXPECT_TRUE(breve.contains(QStringLiteral("b|BAR DEMO   B12345678\n"))) << breve.toStdString();
    EXPECT_TRUE(breve.contains(QStringLiteral("b|Donostia    Cp: \n"))) << breve.toStdString();
    EXPECT_FALSE(breve.contains(QStringLiteral("Hosteler"))) << breve.toStdString();
    const QStringList columnas = LineasZetaColumnas(t.app(), f);
    // The column printout heads with the company's own fields, whatever the
    // receipts' header.
    EXPECT_TRUE(columnas.join(u'\n').contains(QStringLiteral("BAR DEMO"))) << columnas.join(u'\n').toStdString();
    EXPECT_FALSE(columnas.join(u'\n').contains(QStringLiteral("NIF B12345674"))) << columnas.join(u'\n').toStdString();

    // Without header lines the company parameters head it, those given.
    tt = {};
    const QStringList empresa = CabeceraEmpresaRecibo(t.app());
    EXPECT_EQ(empresa.size(), 4);
    EXPECT_FALSE(empresa.join(u'|').contains(QStringLiteral("Cp:")));
    // So does the live report, with no "Cp:" label on its own; the full
    // page keeps its label after the town.
    const QString hoja = QString::fromUtf8(pagina(f, false));
    EXPECT_TRUE(hoja.contains(QStringLiteral("b|BAR DEMO\n"))) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(QStringLiteral("b|Donostia    Cp: \n"))) << hoja.toStdString();
    const QString vivo = RealizaCierreCaja(t.app(), d).Informe.join(u'\n');
    EXPECT_TRUE(vivo.contains(QStringLiteral("BAR DEMO"))) << vivo.toStdString();
    EXPECT_FALSE(vivo.contains(QStringLiteral("Cp:"))) << vivo.toStdString();
}

// The short page's bold is one state over its sections: on from the title
// through places, operators and methods; off after the methods' heading
// unless receipts go through the page printer (the cash movements plain
// too); on again for the cash totals; off after a count's title.
TEST_P(InformesZetaTest, TheShortPagesBoldRunsFromTheTitleUntilASectionEndsIt)
{
    periodo();
    FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    f.ModoContarDinero = true;
    f.DesgloseContado = {};
    f.DesgloseContado[3] = {2, QStringLiteral("50"), 5000};
    for (const bool ventana : {false, true}) {
        SCOPED_TRACE(ventana);
        t->state<AjustesImpresoras>().TicketDefWindows = ventana;
        const QString dibujo = QString::fromUtf8(pagina(f, true));
        const QStringList filas = dibujo.split(u'\n', Qt::SkipEmptyParts);
        const auto indice = [&](const QString &inicio) {
            for (qsizetype i = 0; i < filas.size(); ++i)
                if (filas.at(i).section(u'|', 1).startsWith(inicio))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype metodo = indice(QStringLiteral(" -EFECTIVO"));
        const qsizetype movimientos = indice(QStringLiteral("Movimientos de caja"));
        const qsizetype totales = indice(QStringLiteral("Total ingresos contado"));
        const qsizetype cuadre = indice(QStringLiteral("Cuadre de Caja"));
        ASSERT_GT(metodo, 10) << dibujo.toStdString();
        ASSERT_GT(movimientos, metodo);
        ASSERT_GT(totales, movimientos);
        ASSERT_GT(cuadre, totales);
        ASSERT_LT(cuadre + 1, filas.size());
        const auto negrita = [&](qsizetype i) { return filas.at(i).section(u'|', 0, 0).endsWith(QStringLiteral(" b")); };
        // Title, header, totals, VAT, places and operators, the methods'
        // heading with them.
        for (qsizetype i = 0; i < metodo; ++i)
            EXPECT_TRUE(negrita(i)) << filas.at(i).toStdString();
        // The methods and the movements: plain unless through the page
        // printer.
        for (qsizetype i = metodo; i < totales; ++i)
            EXPECT_EQ(negrita(i), ventana) << filas.at(i).toStdString();
        for (qsizetype i = totales; i <= cuadre; ++i)
            EXPECT_TRUE(negrita(i)) << filas.at(i).toStdString();
        for (qsizetype i = cuadre + 1; i < filas.size(); ++i)
            EXPECT_FALSE(negrita(i)) << filas.at(i).toStdString();
    }
    t->state<AjustesImpresoras>().TicketDefWindows = false;
}

// The short page after its document kinds: each heading of the counts,
// collections, drawer openings, cancellations and annulments on the line
// the page has reached, with a line's advance after the counts, before and
// after the drawer openings and after the cancellations whether each block
// prints or not.
TEST_P(InformesZetaTest, TheShortPageHeadsItsCountsOnTheLineItReached)
{
    periodo();
    const FigurasZeta dia = RealizaCierreCaja(t.app(), datos()).Figuras;
    ASSERT_FALSE(dia.CobrosFormaPago.isEmpty());
    const struct {
        bool cobros, aperturas, cancelados, anulados;
        // Each line from the last method's count on, in tenths of a
        // centimetre under it.
        QList<std::pair<const char *, int>> lineas;
    } casos[] = {
        {true, true, true, true,
         {{"Cobros doc pendientes", 3}, {" -EFECTIVO", 6}, {"Aperturas de cajon sin cobrar", 9}, {" -ANA", 12},
          {"N articulos cancelados", 15}, {"Se han cancelado 2", 18}, {"Por un importe de 3,50", 21},
          {"N de doc anulados", 24}, {"Se han anulado 1", 27}, {"Por un importe de -12,50", 30}, {"Propinas", 33}}},
        {false, false, false, false, {{"Propinas", 15}}},
        {false, true, false, true,
         {{"Aperturas de cajon sin cobrar", 6}, {" -ANA", 9}, {"N de doc anulados", 15}, {"Se han anulado 1", 18},
          {"Por un importe de -12,50", 21}, {"Propinas", 24}}},
        {true, false, true, false,
         {{"Cobros doc pendientes", 3}, {" -EFECTIVO", 6}, {"N articulos cancelados", 12}, {"Se han cancelado 2", 15},
          {"Por un importe de 3,50", 18}, {"Propinas", 24}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cobros << c.aperturas << c.cancelados << c.anulados);
        FigurasZeta f = dia;
        if (!c.cobros)
            f.CobrosFormaPago.clear();
        f.AperturasOperador.clear();
        if (c.aperturas)
            f.AperturasOperador.append({QStringLiteral("ANA"), 1});
        f.ArticulosCancelados = c.cancelados ? 2 : 0;
        f.ImporteCancelado = c.cancelados ? 350 : 0;
        f.DocumentosAnulados = c.anulados ? 1 : 0;
        f.ImporteAnulado = c.anulados ? -1250 : 0;
        const QString dibujo = QString::fromUtf8(pagina(f, true));
        QList<std::pair<QString, int>> filas;  // text, tenths of a centimetre
        for (const QString &x : dibujo.split(u'\n', Qt::SkipEmptyParts))
            filas.append({x.section(u'|', 1), qRound(x.section(u' ', 0, 0).toDouble() / 56.7)});
        const auto fila = [&](const QString &inicio, qsizetype desde = 0) {
            for (qsizetype i = desde; i < filas.size(); ++i)
                if (filas.at(i).first.startsWith(inicio))
                    return i;
            return qsizetype(-1);
        };
        // The counts' heading a line under the last kind, their lines a
        // line apart under it.
        const qsizetype cabecera = fila(QStringLiteral("N' doc segun forma pago"));
        ASSERT_GT(cabecera, 0) << dibujo.toStdString();
        EXPECT_TRUE(filas.at(cabecera - 1).first.startsWith(QStringLiteral("Albaran"))) << dibujo.toStdString();
        EXPECT_EQ(filas.at(cabecera).second - filas.at(cabecera - 1).second, 3) << dibujo.toStdString();
        const qsizetype ultimo = fila(QStringLiteral("INVITACION"), cabecera);
        ASSERT_EQ(ultimo, cabecera + 3) << dibujo.toStdString();
        EXPECT_EQ(filas.at(ultimo).second - filas.at(cabecera).second, 9) << dibujo.toStdString();
        QList<std::pair<QString, int>> vistas;
        for (qsizetype i = ultimo + 1; i < filas.size() && !filas.at(i - 1).first.startsWith(QStringLiteral("Propinas")); ++i)
            vistas.append({filas.at(i).first, filas.at(i).second - filas.at(ultimo).second});
        QList<std::pair<QString, int>> esperadas;
        for (const auto &[texto, decimas] : c.lineas) {
            const qsizetype i = fila(QString::fromUtf8(texto), ultimo);
            esperadas.append({i < 0 ? QString() : filas.at(i).first, decimas});
        }
        EXPECT_EQ(vistas, esperadas) << dibujo.toStdString();
    }
}

TEST_P(InformesZetaTest, ThePageFollowsTheInvoiceLayoutsFrame)
{
    periodo();
    const FigurasZeta f = RealizaCierreCaja(t.app(), datos()).Figuras;
    const auto dibuja = [&](bool breve) {
        QImage lienzo(850, 1100, QImage::Format_RGB32);
        QPainter painter(&lienzo);
        SuperficiePagina p(painter);
        DibujaZetaPagina(t.app(), p, f, breve);
        QList<SuperficiePagina::Elemento> textos;
        for (const auto &e : p.elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto)
                textos << e;
        return textos;
    };
    // A layout whose first header row is 2.5 cm, whose lines start at
    // 1.5 cm and whose page is 8 cm high.
    auto &zeta = t->state<FormatoFactura>().Zeta;
    zeta.Cabecera = {CampoFormato{QStringLiteral("FECHA"), {}, 4, 2.5}, CampoFormato{QStringLiteral("NOMBRE"), {}, 1, 3}};
    zeta.Documento = {CampoFormato{QStringLiteral("DESCRIPCION"), {}, 3, 0}, CampoFormato{QStringLiteral("CANTIDAD"), {}, 1.5, 0}};
    t->state<DisenoActual>() = {2, 5, 1};
    const QList<SuperficiePagina::Elemento> completa = dibuja(false);
    ASSERT_GT(completa.size(), 20);
    EXPECT_EQ(qRound(completa.first().twips.top()), qRound(2.5 * 567));
    int segunda = -1;
    for (qsizetype i = 0; i < completa.size(); ++i) {
        EXPECT_EQ(qRound(completa.at(i).twips.left()), qRound(1.5 * 567)) << completa.at(i).texto.toStdString();
        // Nothing below the page height less 1 cm.
        EXPECT_LE(completa.at(i).twips.top(), 7 * 567 + 1) << completa.at(i).texto.toStdString();
        if (segunda < 0 && completa.at(i).pagina == 2)
            segunda = int(i);
    }
    // The line that passes it opens the next page at the first header row.
    ASSERT_GT(segunda, 0);
    EXPECT_EQ(qRound(completa.at(segunda).twips.top()), qRound(2.5 * 567));
    // The short page starts at the edge.
    const QList<SuperficiePagina::Elemento> breve = dibuja(true);
    ASSERT_FALSE(breve.isEmpty());
    EXPECT_EQ(qRound(breve.first().twips.top()), 0);
    EXPECT_EQ(qRound(breve.first().twips.left()), 0);
    EXPECT_NE(breve.last().texto, QStringLiteral("-"));
    // Receipts through the page printer: a "-" 4 cm under the short
    // page's last line, 1 cm from the edge.
    t->state<AjustesImpresoras>().TicketDefWindows = true;
    const QList<SuperficiePagina::Elemento> marcada = dibuja(true);
    ASSERT_EQ(marcada.size(), breve.size() + 1);
    EXPECT_EQ(marcada.last().texto, QStringLiteral("-"));
    EXPECT_EQ(qRound(marcada.last().twips.left()), 567);
    EXPECT_GE(qRound(marcada.last().twips.top() - marcada.at(marcada.size() - 2).twips.top()), 4 * 567);
    EXPECT_NE(dibuja(false).last().texto, QStringLiteral("-"));
    // The methods under their heading: in its size and not bold unless
    // receipts go through the page printer; the label in 18, the amount in 10.
    const auto metodo = [](const QList<SuperficiePagina::Elemento> &textos) {
        const auto e = std::find_if(textos.begin(), textos.end(), [](const SuperficiePagina::Elemento &x) {
            return x.texto.startsWith(QStringLiteral(" -EFECTIVO"));
        });
        return e == textos.end() ? SuperficiePagina::Elemento{} : *e;
    };
    EXPECT_EQ(metodo(breve).texto, QStringLiteral(" -EFECTIVO") + QString(13, u' ') + QStringLiteral("21,50"));
    EXPECT_EQ(metodo(breve).fuente.pointSizeF(), 10);
    EXPECT_FALSE(metodo(breve).fuente.bold());
    EXPECT_EQ(metodo(marcada).fuente.pointSizeF(), 8);
    // The tax rows: narrow when receipts go through the page printer.
    const auto fila = [](const QList<SuperficiePagina::Elemento> &textos, const QString &inicio) {
        return std::any_of(textos.begin(), textos.end(),
                           [&](const SuperficiePagina::Elemento &x) { return x.texto.startsWith(inicio) && x.fuente.bold(); });
    };
    const auto diez = std::find_if(f.Iva.begin(), f.Iva.end(), [](const DesgloseIva &d) { return d.PorcentajeIva == 10; });
    ASSERT_NE(diez, f.Iva.end());
    EXPECT_TRUE(fila(marcada, QStringLiteral("10%") + AlineaDerecha(importe(diez->CuotaIva), 7)));
    EXPECT_TRUE(fila(breve, AlineaDerecha(QStringLiteral("10 %"), 7) + AlineaDerecha(importe(diez->CuotaIva), 19)));
    t->state<AjustesImpresoras>().TicketDefWindows = false;
    // A layout with no header field nor line field: 1 cm from the top and
    // from the left.
    zeta.Cabecera.clear();
    zeta.Documento.clear();
    const QList<SuperficiePagina::Elemento> sinCampos = dibuja(false);
    EXPECT_EQ(qRound(sinCampos.first().twips.top()), 567);
    EXPECT_EQ(qRound(sinCampos.first().twips.left()), 567);
}

TEST(SerieNumeroDocumento, TheStoredCodeAsTheReceiptNamesIt)
{
    const std::pair<const char *, const char *> casos[] = {
        {"TA0000000000001", "A/1"}, {"FB0000000000120", "B/120"}, {"TA0000000000000", "A/0"},
        {"0", "0"}, {"", ""}, {"TA00001X", "TA00001X"},
    };
    for (const auto &[codigo, legible] : casos)
        EXPECT_EQ(SerieNumeroDocumento(QString::fromLatin1(codigo)), QString::fromLatin1(legible)) << codigo;
}

TEST_P(InformesZetaTest, EachRunClosesOnceAndPrintsThatClosing)
{
    const QString carpetaEmail = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = carpetaEmail;
    periodo();
    // The port run: one Z, every document of the period moved once, the
    // printout that of its figures, the complete report in the outbox.
    ZetaImpresa z = ImprimeZetaPuerto(t.app(), datos());
    ASSERT_TRUE(z.Cierre.Hecho) << z.Error.toStdString();
    EXPECT_TRUE(z.Impreso) << z.Error.toStdString();
    EXPECT_EQ(QString::fromLatin1(leido(ruta)).count(QStringLiteral("Cierre Caja Numero ")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Caja = '1'")), 6);
    QFile correo(carpetaEmail + QStringLiteral("/Cierre_Caja_Completo.txt"));
    ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(correo.readAll()).contains(importe(z.Cierre.Resultado.Figuras.Cuadre.TotalVentasCaja)));
    correo.close();

    // A test run prints its TEST line and keeps nothing; its complete
    // report reaches the outbox under the same TEST banner.
    QFile::remove(correo.fileName());
    documento("8", "2", "1", "5", "CON", 4);
    DatosCierreZ prueba = datos(QStringLiteral("2"));
    prueba.Test = true;
    z = ImprimeZetaPuerto(t.app(), prueba);
    ASSERT_TRUE(z.Cierre.Hecho);
    EXPECT_TRUE(leido(ruta).contains("CIERRE DE CAJA TEST"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '2'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2'")), 2);
    ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(correo.readAll()).contains(QStringLiteral("CIERRE DE CAJA TEST")));
    correo.close();
    QFile::remove(correo.fileName());

    // The page runs, full and short, on the receipt printer's page.
    auto &sistema = t->state<ImpresorasSistema>();
    const QString pdf = t.folder().file(QStringLiteral("z.pdf"));
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("Z"));
    };
    for (auto run : {&ImprimeZetaImpresora, &ImprimeZetaImpresoraBreve}) {
        z = run(t.app(), prueba);
        EXPECT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        QFile::remove(pdf);
    }
    // The column run on the raw ticket printer.
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    z = ImprimeCierreCajaColumnas(t.app(), prueba);
    EXPECT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    EXPECT_TRUE(leido(impresora).contains("CIERRE DE CAJA TEST"));
    EXPECT_TRUE(QFile::exists(correo.fileName()));
}

// Each run reads its own setting before handing the complete report over:
// the port, the full page and the print job EMAIL_Z (whichever outbox), the
// short page the outbox folder alone, the column printout any outbox.
TEST_P(InformesZetaTest, EachRunMailsTheCompleteReportAsItsOwnSettingSays)
{
    using Run = ZetaImpresa (*)(App &, const DatosCierreZ &);
    const struct {
        const char *nombre;
        Run run;
        bool emailZ, carpeta, telegram;
        bool enCarpeta, enTelegram;
    } casos[] = {
        {"puerto, EMAIL_Z through Telegram", &ImprimeZetaPuerto, true, false, true, false, true},
        {"puerto, EMAIL_Z off", &ImprimeZetaPuerto, false, true, false, false, false},
        {"pagina, EMAIL_Z", &ImprimeZetaImpresora, true, true, false, true, false},
        {"pagina, EMAIL_Z off", &ImprimeZetaImpresora, false, true, true, false, false},
        {"breve, the folder without EMAIL_Z", &ImprimeZetaImpresoraBreve, false, true, false, true, false},
        {"breve, Telegram alone", &ImprimeZetaImpresoraBreve, true, false, true, false, false},
        {"columnas, the folder without EMAIL_Z", &ImprimeCierreCajaColumnas, false, true, false, true, false},
        {"columnas, Telegram alone", &ImprimeCierreCajaColumnas, false, false, true, false, true},
        {"opos, EMAIL_Z off", &ImprimeCierreCajaOpos, false, true, true, false, false},
        {"opos, EMAIL_Z through Telegram", &ImprimeCierreCajaOpos, true, false, true, false, true},
    };
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    const QString enCarpeta = carpeta + QStringLiteral("/Cierre_Caja_Completo.txt");
    const QString enTelegram = t.folder().file(QStringLiteral("Telegram/Envio/Cierre_Caja_Completo.txt"));
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(t.folder().file(QStringLiteral("z.pdf")), QStringLiteral("Z"));
    };
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    int numero = 1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(enCarpeta);
        QFile::remove(enTelegram);
        if (c.run == &ImprimeCierreCajaColumnas) {
            QFile(impresora).open(QIODevice::WriteOnly);
            t->state<AjustesImpresoras>().PuertoTicket = impresora;
        } else if (c.run == &ImprimeCierreCajaOpos) {
            carpetaOpos();
        } else {
            t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        }
        t->state<ParametrosCierre>().EmailZ = c.emailZ;
        t->state<DispositivosInicio>().EnvioEmailCarpeta = c.carpeta;
        t->state<AjustesCaja>().ConTelegram = c.telegram;
        documento(QString::number(numero++), "1", "1", "1", "CON", 12.5);
        const ZetaImpresa z = c.run(t.app(), datos());
        ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
        EXPECT_EQ(QFile::exists(enCarpeta), c.enCarpeta);
        EXPECT_EQ(QFile::exists(enTelegram), c.enTelegram);
    }
}

TEST_P(InformesZetaTest, ATillOfAnAllTillsClosingWithdrawsWhatItShouldHold)
{
    periodo();
    DatosCierreZ d = datos(QStringLiteral("2"));
    d.TodasCajas = true;
    const ZetaImpresa z = ImprimeZetaPuerto(t.app(), d);
    ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    const FigurasZeta &f = z.Cierre.Resultado.Figuras;
    EXPECT_EQ(f.DineroRetirar, f.Teorico);
    EXPECT_EQ(f.Descuadre(), 0);
    const QByteArray impreso = leido(ruta);
    EXPECT_TRUE(impreso.contains("Cuadre del Dinero de Todas las Cajas"));
    EXPECT_TRUE(impreso.contains(importe(f.Teorico).toLatin1()));
    EXPECT_EQ(ACentimos(suma(QStringLiteral("SELECT TotalRetirado AS s FROM Zetas WHERE nCaja = '2'"))), f.Teorico);
}

TEST_P(InformesZetaTest, PrintJobsOfOneSecondNeverCollideAndAFailedHandOverIsTold)
{
    periodo();
    DatosCierreZ d = datos();
    d.Test = true;
    const QString carpeta = carpetaOpos();
    for (int i = 0; i < 3; ++i) {
        const ZetaImpresa z = ImprimeCierreCajaOpos(t.app(), d);
        ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    }
    EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}).size(), 3);

    // The job folder cannot take the job: the closing is done, the
    // printout is told as failed.
    QDir(carpeta).removeRecursively();
    QFile(carpeta).open(QIODevice::WriteOnly);  // a file where the folder should be
    const ZetaImpresa z = ImprimeCierreCajaOpos(t.app(), datos());
    EXPECT_TRUE(z.Cierre.Hecho);
    EXPECT_FALSE(z.Impreso);
    EXPECT_FALSE(z.Error.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1'")), 1);
}

// The column printout lists the family sales after a cut of their own,
// with their own feed and the last cut.
TEST_P(InformesZetaTest, TheColumnPrintoutCutsBeforeTheFamilySales)
{
    periodo();
    t->state<ParametrosCierre>().ZImpVentas = true;
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    const ZetaImpresa z = ImprimeCierreCajaColumnas(t.app(), datos());
    ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    const QByteArray impreso = leido(impresora);
    const QByteArray corte = "\x1bi";
    ASSERT_EQ(impreso.count(corte), 2) << impreso.toStdString();
    const qsizetype primero = impreso.indexOf(corte);
    const qsizetype familias = impreso.indexOf("Listado Ventas sin cierre");
    EXPECT_GT(primero, impreso.indexOf("Cierre Caja Numero"));
    EXPECT_GT(familias, primero) << impreso.toStdString();
    EXPECT_LT(familias, impreso.lastIndexOf(corte));
}

// The column printout's sales by method: each kind's documents with their
// count and amount, the label cut to its column like any cell, the amount
// (and that of a method of print type "N") as its stored text, without
// thousands on the server database; the wait after the counts is kept
// when the section is switched off.
TEST_P(InformesZetaTest, TheColumnPrintoutsSalesByMethodInItsOwnCells)
{
    FigurasZeta f;
    f.Caja = QStringLiteral("1");
    f.NombreCaja = QStringLiteral("TPV1");
    f.Rangos = {{3, 123456, 0, 0, QStringLiteral("TA0000000000001"), QStringLiteral("TA0000000000003")},
                {1, 250000, 0, 0, QStringLiteral("FA0000000000001"), QStringLiteral("FA0000000000001")},
                {}};
    f.X.FormasPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 123456, 0}};
    f.DocumentosFormaPago = {{QStringLiteral("CON"), QStringLiteral("EFECTIVO"), 3, 123456, 3},
                             {QStringLiteral("INV"), QStringLiteral("INVITACION"), 2, 150000, 2}};
    f.ConsumosFormaPago = {{QStringLiteral("INV"), QStringLiteral("INVITACION"), 2, 150000, 2}};
    auto &pg = t->state<ParametrosDocumentos>();
    pg.TextoDocT = QStringLiteral("Ticket");
    pg.TextoDocF = QStringLiteral("Factura");
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
    t->state<AjustesImpresion>().TicketCorto = true;
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    QStringList visibles;
    for (const QString &l : LineasZetaColumnas(t.app(), f))
        visibles << TextoVisibleLinea(l);
    const struct {
        const char *que;
        QString linea;
    } casos[] = {
        {"tickets, every cell on the right",
         QStringLiteral("Ticket emitido") + QString(12, u' ') + QStringLiteral("3:")
             + (servidor ? QStringLiteral("       1234,56") : QStringLiteral("      1.234,56"))},
        {"invoices, the name on the left",
         QStringLiteral("Factura emitid") + QString(12, u' ') + QStringLiteral("1:")
             + (servidor ? QStringLiteral("       2500,00") : QStringLiteral("      2.500,00"))},
        {"a sold method", QStringLiteral("EFECTIVO") + QString(18, u' ') + QStringLiteral("3:") + QStringLiteral("      1.234,56")},
        {"a method of print type N",
         QStringLiteral("INVITACION") + QString(16, u' ') + QStringLiteral("2:")
             + (servidor ? QStringLiteral("       1500,00") : QStringLiteral("      1.500,00"))},
    };
    for (const auto &c : casos)
        EXPECT_TRUE(visibles.contains(c.linea)) << c.que << "\n" << c.linea.toStdString() << "\n"
                                                << visibles.join(u'\n').toStdString();
    // Nothing of a label is moved onto a line of its own.
    EXPECT_FALSE(visibles.contains(QStringLiteral("Ticket emitidos"))) << visibles.join(u'\n').toStdString();

    const qsizetype pausas = LineasZetaColumnas(t.app(), f).count(PausaImpresionX());
    t->state<ParametrosCierre>().ZImpForm = false;
    const QStringList sinFormas = LineasZetaColumnas(t.app(), f);
    EXPECT_FALSE(sinFormas.join(u'\n').contains(QStringLiteral("EFECTIVO")));
    EXPECT_EQ(sinFormas.count(PausaImpresionX()), pausas);
}

TEST_P(InformesZetaTest, ThePrintJobAppendsTheCashMovementsAndSendsTheFamilySalesApart)
{
    periodo();
    t->state<ParametrosFilasCreadas>().ZImpDetalleMov = true;
    t->state<ParametrosCierre>().ZImpVentas = true;
    const QString carpeta = carpetaOpos();
    const ZetaImpresa z = ImprimeCierreCajaOpos(t.app(), datos());
    ASSERT_TRUE(z.Cierre.Hecho && z.Impreso) << z.Error.toStdString();
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 2);
    QByteArray informe, familias;
    for (const QString &n : trabajos) {
        const QByteArray b = leido(QDir(carpeta).filePath(n));
        (b.contains("Cierre Caja Numero") ? informe : familias) = b;
    }
    // The movements listing closes the report, before its cut; the
    // withdrawal the closing booked is among them.
    const qsizetype listado = informe.indexOf("Listado movimientos de Caja");
    ASSERT_GE(listado, 0);
    EXPECT_GT(informe.indexOf("Retirado al cierre caja"), listado);
    EXPECT_LT(listado, informe.lastIndexOf("CORTE"));
    EXPECT_FALSE(informe.contains("Listado Ventas sin cierre"));
    EXPECT_TRUE(familias.startsWith("1#1#izquierda#Listado Ventas sin cierre de las familias seleccionadas"))
        << familias.left(120).toStdString();
    EXPECT_TRUE(familias.trimmed().endsWith("CORTE"));
}

// A report job that cannot be handed over does not keep the family sales
// from their own job: both stay written in the program folder, and the
// failure is told.
TEST_P(InformesZetaTest, TheFamilySalesJobIsWrittenWhenTheReportCannotBeHandedOver)
{
    periodo();
    t->state<ParametrosCierre>().ZImpVentas = true;
    QDir(carpetaOpos()).removeRecursively();
    const QDir programa = QFileInfo(t.app().folder().file(QStringLiteral("x"))).absoluteDir();
    const auto trabajos = [&] { return programa.entryList({QStringLiteral("Ticket_opos_*.txt")}); };
    const QStringList antes = trabajos();
    const ZetaImpresa z = ImprimeCierreCajaOpos(t.app(), datos());
    ASSERT_TRUE(z.Cierre.Hecho);
    EXPECT_FALSE(z.Impreso);
    EXPECT_FALSE(z.Error.isEmpty());
    QByteArray informe, familias;
    for (const QString &n : trabajos()) {
        if (antes.contains(n))
            continue;
        const QByteArray b = leido(programa.filePath(n));
        (b.contains("Cierre Caja Numero") ? informe : familias) = b;
    }
    EXPECT_TRUE(informe.trimmed().endsWith("CORTE"));
    EXPECT_TRUE(familias.startsWith("1#1#izquierda#Listado Ventas sin cierre de las familias seleccionadas"))
        << familias.left(120).toStdString();
}

TEST_P(InformesZetaTest, AFailedClosingPrintsNothing)
{
    periodo();
    // A document already in the history under the number this closing
    // takes: the copy breaks the history's key and everything rolls back.
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    const ZetaImpresa z = ImprimeZetaPuerto(t.app(), datos());
    EXPECT_FALSE(z.Cierre.Hecho);
    EXPECT_FALSE(z.Impreso);
    EXPECT_FALSE(z.Error.isEmpty());
    EXPECT_TRUE(leido(ruta).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
}

TEST_P(InformesZetaTest, SalesByTillAgreeWithTheAllTillsSummary)
{
    periodo();
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('3', 'TERRAZA CON NOMBRE LARGO')");
    const QList<VentasDeCaja> cajas = CalculaVentasCajas(t.app());
    ASSERT_EQ(cajas.size(), 3);
    // Delivery notes never count; a till without sales shows 0.
    EXPECT_EQ(cajas[0].Total, 1250 + 2000 + 1000 + 500 + 300);
    EXPECT_EQ(cajas[1].Total, 10000);
    EXPECT_EQ(cajas[2].Total, 0);
    QStringList lineasResumen;
    GeneraResumenTodasCajas(t.app(), false, lineasResumen);
    const QString resumen = lineasResumen.join(u'\n');
    for (const VentasDeCaja &c : cajas)
        EXPECT_TRUE(resumen.contains(importe(c.Total)));
    const QDateTime cuando(QDate(2024, 3, 5), QTime(22, 15));
    QString error;
    ASSERT_TRUE(ImprimeLineasPuerto(t.app(), LineasVentasCajasPuerto(t.app(), cajas, cuando), error));
    EXPECT_TRUE(test::matchesGolden(leido(ruta), QStringLiteral("ventas_cajas/puerto.prn")));
    QImage lienzo(850, 1100, QImage::Format_RGB32);
    QPainter painter(&lienzo);
    SuperficiePagina p(painter);
    DibujaVentasCajas(t.app(), p, cajas, cuando);
    EXPECT_TRUE(test::matchesGolden(dibujado(p), QStringLiteral("ventas_cajas/pagina.txt")));
    // No till at all: the header, the title and a sum of 0.
    exec("DELETE FROM Cajas");
    const QStringList vacio = LineasVentasCajasPuerto(t.app(), CalculaVentasCajas(t.app()), cuando);
    EXPECT_TRUE(vacio.join(u'\n').contains(QStringLiteral("Acumulado de todas las Cajas")));
    EXPECT_TRUE(vacio.join(u'\n').contains(QStringLiteral("0,00")));
}

TEST_P(InformesZetaTest, AnAllTillsSummaryCutByAFailureKeepsTheLinesMadeBeforeIt)
{
    periodo();
    QStringList lineas;
    bool fallo = false;
    {
        // The list of tills cannot be read: the header is made, the tills
        // and the sum are not.
        db::Transaction tx(de().Connection1().session());
        exec("DROP TABLE Cajas");
        try {
            GeneraResumenTodasCajas(t.app(), true, lineas);
        } catch (const std::exception &) {
            fallo = true;
        }
    }
    EXPECT_TRUE(fallo);
    const QString texto = lineas.join(u'\n');
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.first().contains(QStringLiteral("Agupacion de todas las cajas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CIERRE DE CAJA TEST")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ventas por Cajas"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Acumulado de todas las Cajas"))) << texto.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Cajas")), 2);
}

TEST_P(InformesZetaTest, TheSessionCheckOfAllTills)
{
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        bool cerradas;
        QStringList abiertas;
    };
    const QDateTime inicio(QDate(2024, 3, 5), QTime(8, 0));
    const QList<Caso> casos{
        {"no session rows", [&] { exec("DELETE FROM EstadoSesion"); }, true, {}},
        {"both closed", [&] {
             exec("DELETE FROM EstadoSesion");
             for (const char *c : {"1", "2"})
                 GrabaEstadoSesion(t.app(), false, QDate(2024, 3, 5), inicio, QString::fromLatin1(c), QStringLiteral("0000"));
         }, true, {}},
        {"the second open", [&] { exec("UPDATE EstadoSesion SET Estado = ? WHERE Ncaja = '2'", {true}); }, false,
         {QStringLiteral("BARRA")}},
        {"a null state", [&] { exec("UPDATE EstadoSesion SET Estado = NULL WHERE Ncaja = '2'"); }, true, {}},
        {"no tills", [&] { exec("DELETE FROM Cajas"); }, true, {}},
    };
    for (const Caso &c : casos) {
        c.prepara();
        EXPECT_EQ(CompruebaSesionesCerradas(t.app()), c.cerradas) << c.nombre;
        EXPECT_EQ(CajasConSesionAbierta(t.app()), c.abiertas) << c.nombre;
    }
}

TEST_P(InformesZetaTest, TheClosingScreensCashTotalsAreTheLiveBalance)
{
    periodo();
    const TotalesCajaCierre t1 = CalculaTotalesCajaCierre(t.app(), QStringLiteral("1"));
    const CuadreCajaZ c = CalculaCuadreCaja(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(t1.VentasTotales, c.TotalVentasCaja);
    EXPECT_EQ(t1.Teorico(), c.Teorico());
    EXPECT_EQ(CalculaTotalesCajaCierre(t.app(), QStringLiteral("3")).VentasTotales, 0);
}

TEST_P(InformesZetaTest, TheBlindColumnClosingClosesOnceAndPrintsItsSummary)
{
    periodo();
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.CajaSesionCerrada.clear(); // no open session ends here
    const TotalesCajaCiega antes = CalculaTotalesCajaCiega(t.app(), QStringLiteral("1"));
    const CierreCiegoColumnas c = ImprimeCierreCiegoColumnas(t.app(), d);
    ASSERT_TRUE(c.Cierre.Hecho) << c.Error.toStdString();
    EXPECT_TRUE(c.Impreso) << c.Error.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1'")), 1);
    EXPECT_EQ(ACentimos(suma(QStringLiteral("SELECT TotalVentas AS s FROM Zetas WHERE nCaja = '1'"))), antes.TotalVentas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
    const QByteArray impreso = leido(impresora);
    EXPECT_TRUE(test::matchesGolden(impreso, QStringLiteral("z_ciega_columnas/spool.prn")));
    EXPECT_TRUE(impreso.contains("80,00"));
    // The column summary never shows the expected cash.
    EXPECT_FALSE(impreso.contains(importe(antes.EfectivoTeorico()).toLatin1()));
}

// With a receipt margin the blind column closing's rules take in the
// margin, reaching as far as its composed lines, and its count lines
// take the whole width; the blind closing screen's own summary keeps its
// rules to the width and its count to half of it.
TEST_P(InformesZetaTest, TheBlindColumnClosingsRulesAndCountSpanTheWholeLine)
{
    periodo();
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
    t->state<ParametrosDocumentos>().MargenTicket = QStringLiteral("2");
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.CajaSesionCerrada.clear();
    const char *piezas[] = {"500", "200", "100", "50", "20", "10", "5", "2", "1", "0,50", "0,20", "0,10", "0,05", "0,02", "0,01"};
    for (int i = 0; i < 15; ++i)
        d.Conteo[size_t(i)].Texto = QString::fromLatin1(piezas[i]);
    d.Conteo[3].Cantidad = 2;
    const CierreCiegoColumnas c = ImprimeCierreCiegoColumnas(t.app(), d);
    ASSERT_TRUE(c.Impreso) << c.Error.toStdString();
    const QRegularExpression conteo(QStringLiteral("^ +50 +2$"));
    const QString impreso = QString::fromLatin1(leido(impresora));
    const QRegularExpression regla(QStringLiteral("^-+$"));
    QList<qsizetype> largos;
    for (const QString &l : impreso.split(QStringLiteral("\r\n")))
        if (regla.match(l).hasMatch())
            largos << l.size();
    ASSERT_GE(largos.size(), 4) << impreso.toStdString();
    for (const qsizetype n : largos)
        EXPECT_EQ(n, 42) << impreso.toStdString();
    const QStringList lineas = impreso.split(QStringLiteral("\r\n"));
    const auto cincuenta = std::find_if(lineas.cbegin(), lineas.cend(), [&](const QString &l) { return conteo.match(l).hasMatch(); });
    ASSERT_NE(cincuenta, lineas.cend()) << impreso.toStdString();
    EXPECT_EQ(cincuenta->size(), 42);
    for (const QString &l : LineasZetaCiegaSpool(t.app(), d, c.Cierre.Resultado)) {
        if (regla.match(l).hasMatch()) {
            EXPECT_EQ(l.size(), 40);
        }
        if (conteo.match(l).hasMatch()) {
            EXPECT_EQ(l.size(), 22);
        }
    }
}

TPV_ENGINE_TEST_SUITE(InformesZetaTest);

} // namespace
} // namespace tpv
