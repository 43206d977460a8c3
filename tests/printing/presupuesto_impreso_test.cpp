// A stored budget loaded into the print data and written as the wide and
// the short text layouts of a ticket printer, and drawn with the
// ticket-size layout of a page printer.
#include "backoffice/presupuestos.h"
#include "core/documento.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "printing/lineas_estilo.h"
#include "printing/lineas_impresora.h"
#include "printing/presupuesto_impreso.h"
#include "printing/bloques_documento.h"
#include "printing/impresoras_sistema.h"
#include "platform/print_output.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"

#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/formato_factura.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"
#include "pagina_prueba.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/linea_presupuesto.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tpv;

// A layout field of `tipo` at its row and column, its text `texto`.
CampoFormato campo(const char *tipo, double fila, double columna, const char *texto = "")
{
    return test::CampoPrueba(tipo, columna, fila, texto);
}

class PresupuestoImpresoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        GrupoIva diez, veintiuno;
        diez.CodigoIva = 10;
        veintiuno.CodigoIva = 21;
        t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, diez, veintiuno};
    }
    // A budget with a discounted line, a remark and a set menu's dish.
    qint64 grabaPresupuesto()
    {
        Presupuesto p;
        p.NombreCliente = QStringLiteral("Eva Peña");
        p.Telefono = QStringLiteral("944");
        p.Fecha = QDate(2024, 3, 7);
        p.Hora = QStringLiteral("13:30");
        p.Operador = QStringLiteral("Ana");
        p.Observaciones = ComponeObservacionesPresupuesto(p.Fecha, QString(), QStringLiteral("Sin gluten * tarta aparte"));
        p.IvaIncluido = true;
        const auto linea = [](const char *producto, double cantidad, Centimos precio, double iva, double dto = 0) {
            return test::LineaPresupuestoDe(QStringLiteral("0101"), QString::fromUtf8(producto), cantidad, precio, iva, dto);
        };
        p.lineas = {linea("Menú del día", 2, 1200, 10), linea("MENU Ensalada", 2, 0, 10), linea("Tinto de verano", 5, 250, 21, 10)};
        p.lineas[1].TipoArticulo = QStringLiteral("P");
        p.lineas[2].Observacion = QStringLiteral("Con hielo");
        for (int i = 0; i < p.lineas.size(); ++i)
            p.lineas[i].linea = i + 1;
        AplicaTotalesPresupuesto(p);
        EXPECT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        return p.npre;
    }

    void definicionesTicket()
    {
        auto &defs = t->state<TextosTicket>().DefinicionesTicket;
        for (auto &d : defs)
            d = DefinicionTicket{};
        defs[0] = DefinicionTicket{QString(), QStringLiteral("BAR DEMO"), false, true, true};
        defs[1] = DefinicionTicket{QString(), QStringLiteral("CIF B00000000"), true, false, true};
        defs[2] = DefinicionTicket{QString(), QStringLiteral("Calle Mayor 1"), false, false, true};
        defs[3] = DefinicionTicket{QString(), QStringLiteral("oculta"), false, false, false};
        defs[6] = DefinicionTicket{QString(), QStringLiteral("Gracias"), false, false, true};
        defs[7] = DefinicionTicket{QString(), QStringLiteral("Validez 15 días"), true, false, true};
    }
};

TEST_P(PresupuestoImpresoTest, TheWideTextLayoutOfABudget)
{
    Presupuesto p;
    p.NombreCliente = QStringLiteral("Eva");
    p.Telefono = QStringLiteral("944");
    p.Fecha = QDate(2024, 3, 7);
    p.Operador = QStringLiteral("Ana");
    p.Observaciones = ComponeObservacionesPresupuesto(p.Fecha, QString(), QStringLiteral("Sin gluten"));
    p.IvaIncluido = true;
    LineaPresupuesto a = test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Caña"), 10, 180, 10);
    a.linea = 1;
    LineaPresupuesto b = test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Tinto de verano"), 5, 250, 10, 10);
    b.linea = 2;
    b.Observacion = QStringLiteral("Con hielo");
    p.lineas = {a, b};
    AplicaTotalesPresupuesto(p);
    ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);

    EXPECT_FALSE(CargaPresupuestoImprimir(t.app(), 999));
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    EXPECT_EQ(t->state<DocumentoImpreso>().TipoDocumentoImpreso, QStringLiteral("P"));
    EXPECT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir[2].Descripcion,
              QStringLiteral(".Dto. 10% Tinto de verano"));
    const QString esc = QString(QChar(27)) + QChar(33);
    const QStringList l = ImprimePresupuestoSpool(t.app());
    const QStringList esperado{
        esc + QChar(8) + QStringLiteral("Eva 944") + esc + QChar(0),
        QString(42, u'_'),
        QString(),
        QStringLiteral("Sin gluten"),
        QString(),
        QStringLiteral(" Presupuesto     1       07/03/2024"),
        QStringLiteral(" Atendido por Ana"),
        esc + QChar(140) + QStringLiteral("Cant   Articulo                       PVP ") + esc + QChar(0),
        QStringLiteral(" 10 ") + ConvierteAcentos(QStringLiteral("Caña")) + QString(29, u' ') + QStringLiteral("18,00"),
        QStringLiteral("  5 .Dto. 10% Tinto de verano        11,25"),
        QStringLiteral("   -Con hielo"),
        QString(42, u'_'),
        QStringLiteral("                      Base           26,59"),
        QStringLiteral("                     IVA 10 %         2,66"),
        QString(32, u' ') + QString(10, u'_'),
        QStringLiteral("                      Total    ") + esc + QChar(24) + QStringLiteral("      29,25") + esc + QChar(0),
    };
    ASSERT_GE(l.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i], esperado[i]) << i;
    // The blank feed of the till follows.
    EXPECT_EQ(l.size(), esperado.size() + 1 + t->state<AjustesImpresion>().LineasFinTicket);
    // Observations stored without the "*" of the budget screen print whole;
    // none at all print no lines.
    const QString guardadas = LeePresupuesto(t.app(), p.npre)->Observaciones;
    for (const char *obs : {"Recoger a las 12", ""}) {
        SCOPED_TRACE(obs);
        Presupuesto otro = *LeePresupuesto(t.app(), p.npre);
        otro.Observaciones = QString::fromUtf8(obs);
        ASSERT_EQ(GrabaPresupuesto(t.app(), otro), GrabacionPresupuesto::Grabado);
        ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
        const QStringList o = ImprimePresupuestoSpool(t.app());
        ASSERT_GE(o.size(), 5);
        if (*obs)
            EXPECT_EQ(o.mid(2, 3), (QStringList{QString(), QStringLiteral("Recoger a las 12"), QString()}));
        else
            EXPECT_EQ(o[2], QStringLiteral(" Presupuesto     1       07/03/2024"));
    }
    Presupuesto vuelta = *LeePresupuesto(t.app(), p.npre);
    vuelta.Observaciones = guardadas;
    ASSERT_EQ(GrabaPresupuesto(t.app(), vuelta), GrabacionPresupuesto::Grabado);
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));

    // The same layout as styled lines: the mode changes within a line are
    // its segments, the text of every line is free of commands, and each
    // route takes the sizes they set.
    const DocumentoEstilo estilo = EstiloPresupuestoSpool(t.app());
    EXPECT_EQ(LineasConModos(estilo), l);
    const QStringList textos = TextosImpreso(estilo);
    EXPECT_EQ(textos.value(0), QStringLiteral("Eva 944"));
    EXPECT_EQ(textos.value(15), QStringLiteral("                      Total          29,25"));
    EXPECT_EQ(estilo.lineas.value(15).segmentos,
              (QList<SegmentoImpreso>{{QStringLiteral("                      Total    "), kModoSigue},
                                      {QStringLiteral("      29,25"), 24},
                                      {QString(), 0}}));
    const QList<ElementoOpos> elementos = ElementosOposImpreso(estilo);
    ASSERT_GT(elementos.size(), 15);
    EXPECT_EQ(elementos[0].Tamano, 2);   // the typed name in bold
    EXPECT_EQ(elementos[1].Tamano, 1);
    EXPECT_EQ(elementos[15].Tamano, 3);  // the total in double height

    // The header rows shown print their texts; the footer rows shown are an
    // empty line each on the raw printer, their texts on a port.
    definicionesTicket();
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    const QStringList conPie = ImprimePresupuestoSpool(t.app());
    EXPECT_FALSE(conPie.contains(QStringLiteral("Gracias")));
    EXPECT_TRUE(conPie.contains(esc + QChar(32) + QStringLiteral("BAR DEMO") + esc + QChar(0)));
    EXPECT_EQ(conPie.size(), esperado.size() + 1 + 3 + 2 + t->state<AjustesImpresion>().LineasFinTicket);
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    const QStringList puerto = ImprimePresupuestoTexto(t.app());
    EXPECT_TRUE(puerto.contains(QStringLiteral("Gracias")));
    EXPECT_TRUE(puerto.contains(esc + QChar(8) + ConvierteAcentos(QStringLiteral("Validez 15 días")) + esc + QChar(0)));
}

// The wide layout on a port prints " Atendido por " whatever it holds and
// observations only after a "*"; the raw printer's leaves an empty
// operator out and prints observations without "*" whole.
TEST_P(PresupuestoImpresoTest, TheWideTextLayoutOnAPortPrintsItsFixedLines)
{
    Presupuesto p;
    p.NombreCliente = QStringLiteral("Eva");
    p.Fecha = QDate(2024, 3, 7);
    p.Observaciones = QStringLiteral("Recoger a las 12");
    p.IvaIncluido = true;
    LineaPresupuesto a = test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Agua"), 2, 150, 10);
    a.linea = 1;
    p.lineas = {a};
    AplicaTotalesPresupuesto(p);
    ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t->state<AjustesImpresion>().TicketCorto = false;
    QString error;
    ASSERT_TRUE(ImprimePresupuesto(t.app(), p.npre, false, QStringLiteral("COM1"), error)) << error.toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString puerto = QString::fromLatin1(f.readAll());
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    const QString crudo = ImprimePresupuestoSpool(t.app()).join(QStringLiteral("\r\n"));
    const struct {
        const char *linea;
        bool enPuerto, enCrudo;
    } casos[] = {{"\r\n Atendido por \r\n", true, false},
                 {"Recoger a las 12", false, true},
                 {" Presupuesto     ", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        EXPECT_EQ(puerto.contains(QLatin1String(c.linea)), c.enPuerto) << puerto.toStdString();
        EXPECT_EQ((QStringLiteral("\r\n") + crudo + QStringLiteral("\r\n")).contains(QLatin1String(c.linea)), c.enCrudo)
            << crudo.toStdString();
    }

    // The logo first, the one stored for the budget's kind "1" (that of the
    // delivery notes), not the ticket's.
    auto &logos = t->state<AjustesImpresion>();
    logos.LogoTicket = 3;
    logos.LogoFacturas = 4;
    logos.LogoAlbaran = 5;
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    ASSERT_TRUE(ImprimePresupuesto(t.app(), p.npre, true, QStringLiteral("COM1"), error)) << error.toStdString();
    {
        QFile conLogo(ruta);
        ASSERT_TRUE(conLogo.open(QIODevice::ReadOnly));
        const QString impreso = QString::fromLatin1(conLogo.readAll());
        EXPECT_TRUE(impreso.contains(escpos::storedLogoText(5)));
        EXPECT_FALSE(impreso.contains(escpos::storedLogoText(3)));
    }
    // A line handed over with an empty remark (not "-") gets its dash line
    // on the port.
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    t->state<EstadoLineasImpresion>().LineasImprimir[1].Observaciones.clear();
    EXPECT_TRUE(ImprimePresupuestoTexto(t.app()).contains(QStringLiteral("   -")));

    // With unit prices the heading and each line carry their codes with no
    // line end of their own: the heading in its mode, the plain mode and
    // font B in front of the 56-column line, the plain mode in front of the
    // rule; no row of a code alone (an empty row on the paper).
    t->state<AjustesImpresion>().ImprimePUnitario = true;
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    const QStringList conPrecio = ImprimePresupuestoTexto(t.app());
    const QString esc141 = escpos::printModeText(141), esc1 = escpos::printModeText(1), esc0 = escpos::printModeText(0);
    const qsizetype cabecera = conPrecio.indexOf(esc141 + QStringLiteral("Cant   Articulo                      Punit          PVP"));
    ASSERT_GE(cabecera, 0) << conPrecio.join(u'\n').toStdString();
    ASSERT_LT(cabecera + 2, conPrecio.size());
    const QString detalle = conPrecio[cabecera + 1];
    EXPECT_TRUE(detalle.startsWith(esc0 + esc1 + QStringLiteral("  2 Agua "))) << detalle.toStdString();
    EXPECT_EQ(detalle.size() - 2 * esc0.size(), 56) << detalle.toStdString();
    EXPECT_EQ(conPrecio[cabecera + 2], esc0 + RepiteCadena(QStringLiteral("_"), 42));
    static const QRegularExpression soloCodigos(QStringLiteral("^(\x1b![\\s\\S])+$"));
    for (const QString &fila : conPrecio)
        EXPECT_FALSE(soloCodigos.match(fila).hasMatch()) << fila.toStdString();
    t->state<AjustesImpresion>().ImprimePUnitario = false;

    // Without a VAT breakdown (nothing charged) the raw printer writes no
    // total; the port does.
    Presupuesto gratis = p;
    gratis.npre = 0;
    gratis.lineas = {test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Agua"), 1, 0, 10)};
    gratis.lineas[0].linea = 1;
    AplicaTotalesPresupuesto(gratis);
    ASSERT_EQ(GrabaPresupuesto(t.app(), gratis), GrabacionPresupuesto::Grabado);
    const auto conTotal = [](const QStringList &lineas) {
        return std::any_of(lineas.begin(), lineas.end(), [](const QString &l) { return l.contains(QLatin1String("Total    ")); });
    };
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), gratis.npre));
    EXPECT_FALSE(conTotal(ImprimePresupuestoSpool(t.app())));
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), gratis.npre));
    EXPECT_TRUE(conTotal(ImprimePresupuestoTexto(t.app())));
}

// On a till with the short layout the port gets it: font B around the
// header and the customer, the 42-column lines, the total in double
// height, the footer and the blank feed, then the cut.
TEST_P(PresupuestoImpresoTest, TheShortTextLayoutOnAPort)
{
    definicionesTicket();
    const qint64 n = grabaPresupuesto();
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    auto &aj = t->state<AjustesImpresion>();
    aj.TicketCorto = true;
    aj.PausaImpresion = 0;
    aj.LineasFinTicket = 2;
    t->state<ParametrosDocumentos>().TextoNombImpuesto = QStringLiteral("IVA");
    QString error;
    ASSERT_TRUE(ImprimePresupuesto(t.app(), n, false, QStringLiteral("COM1"), error)) << error.toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("presupuesto_corto/puerto.prn")));
    // The header in font B; the typed name and phone in bold font B.
    EXPECT_TRUE(bytes.contains("\x1b!\x1d" "BAR DEMO\x1b!\x01"));
    EXPECT_TRUE(bytes.contains("\x1b!\x01" "Calle Mayor 1"));
    EXPECT_FALSE(bytes.contains("oculta"));
    // Everything after the first "*" of the observations.
    EXPECT_TRUE(bytes.contains("\r\nSin gluten * tarta aparte\r\n"));
    EXPECT_TRUE(bytes.contains(" Presupuesto     1       07/03/2024"));
    // Observations stored without the "*" print nothing in this layout.
    Presupuesto otro = *LeePresupuesto(t.app(), n);
    otro.Observaciones = QStringLiteral("Recoger a las 12");
    ASSERT_EQ(GrabaPresupuesto(t.app(), otro), GrabacionPresupuesto::Grabado);
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), n));
    const QStringList corto = ImprimePresupuestoTextoCorto(t.app());
    EXPECT_FALSE(corto.join(u'|').contains(QStringLiteral("Recoger"))) << corto.join(u'|').toStdString();
}

// A page printer of the ticket size draws the budget's own blocks: its
// lines (the remark under its line, the discount apart in a layout with a
// discount column) and its totals floating under them.
TEST_P(PresupuestoImpresoTest, TheTicketSizeLayoutOfABudget)
{
    definicionesTicket();
    const qint64 n = grabaPresupuesto();
    auto &f = t->state<FormatoFactura>().Ticket;
    f.AnchoPapel = 7;
    f.Cabecera = {campo("CABECERA1", 0, 1, "BAR DEMO"), campo("TIPODOCUMENTO", 0.5, 0.5, "no se dibuja"),
                  campo("NDOCUMENTO", 0.5, 3), campo("NOMBRE", 1, 0.5, "Cliente:"), campo("TELEFONO", 1.5, 0.5, "Tel.:"),
                  campo("FECHA", 2, 0.5, "Fecha:"), campo("OBSERVACIONES", 2.5, 0.5, "Obs.:")};
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    f.Documento = {campo("CANTIDAD", 0, 0.2), campo("DESCRIPCION", 0, 1), campo("DTO_UNITARIO", 0, 4.5),
                   campo("IMPORTE", 0, 5.5)};
    f.Pie = {campo("PIE1", 0, 1, "Gracias por su visita"), campo("TOTAL", 2, 4, "EUR"), campo("TEXTO", 2, 0.5, "TOTAL"),
             campo("IVA", 3, 0.5), campo("BASE", 3, 4), campo("PIE5", 0, 1, "apagada")};
    const std::optional<Documento> valor = CargaPresupuestoImprimir(t.app(), n);
    ASSERT_TRUE(valor);
    test::PaginaPrueba pagina;
    DibujaPresupuestoFormatoTicket(t.app(), pagina.sup(), *valor);
    EXPECT_EQ(pagina.saltos, 0);
    QByteArray volcado;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Texto)
            volcado += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + '|'
                       + e.texto.toUtf8() + '\n';
    EXPECT_TRUE(test::matchesGolden(volcado, QStringLiteral("presupuesto_ticket/pagina.txt")));
    const QStringList textos = pagina.sup().textos();
    // The header of a budget: its kind and number, the name and phone typed
    // on it, its day without the time.
    for (const QString &texto : {QStringLiteral("Presupuesto"), QStringLiteral("Presupuesto ") + QString::number(n),
                                 QStringLiteral("Cliente: Eva Peña"), QStringLiteral("Tel.: 944"),
                                 QStringLiteral("Fecha: 07/03/2024")})
        EXPECT_TRUE(textos.contains(texto)) << texto.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Tinto de verano")));
    EXPECT_TRUE(textos.contains(QStringLiteral("   -Con hielo")));
    EXPECT_TRUE(textos.contains(QStringLiteral("10")));
    EXPECT_FALSE(textos.contains(QStringLiteral("apagada")));
    // The remark takes a row of its own: the next line starts 1 cm lower.
    const auto fila = [&](const QString &texto) {
        const auto *e = pagina.texto(texto);
        return e ? e->twips.top() / 567 : -1.0;
    };
    EXPECT_NEAR(fila(QStringLiteral("MENU Ensalada")) - fila(QStringLiteral("Menú del día")), 0.5, 0.001);
    EXPECT_NEAR(fila(QStringLiteral("   -Con hielo")) - fila(QStringLiteral("Tinto de verano")), 0.5, 0.001);
    // The footer's highest field 1 cm under the row after the lines.
    EXPECT_NEAR(fila(QStringLiteral("TOTAL")), fila(QStringLiteral("Tinto de verano")) + 1 + 1, 0.001);
    // The drawing of a budget never leaves it without amounts.
    EXPECT_FALSE(t->state<DocumentoImpreso>().SinValorar);
}

// The ticket-size header of a budget: its logo at the field's own column,
// no table, covers or operator rows, and the voucher bar code flag left as
// it was.
TEST_P(PresupuestoImpresoTest, TheTicketSizeHeaderOfABudgetKeepsItsLogoColumnAndNoTableRows)
{
    const qint64 n = grabaPresupuesto();
    const QString logo = t.folder().file(QStringLiteral("logo.png"));
    QImage imagen(20, 10, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    ASSERT_TRUE(imagen.save(logo));
    auto &f = t->state<FormatoFactura>().Ticket;
    f.AnchoPapel = 7;
    CampoFormato campoLogo = campo("LOGO", 0, 2);
    campoLogo.Texto = logo;
    campoLogo.Tamano = 1;
    campoLogo.Alto = 2;
    f.Cabecera = {campoLogo, campo("NDOCUMENTO", 1, 1), campo("OPERADOR", 1.5, 1, "Atiende:"),
                  campo("COMENSALES", 2, 1, "Pax:"), campo("NMESA", 2.5, 1)};
    f.Documento = {};
    f.Pie = {};
    t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras = true;
    const std::optional<Documento> valor = CargaPresupuestoImprimir(t.app(), n);
    ASSERT_TRUE(valor);
    test::PaginaPrueba pagina;
    DibujaPresupuestoFormatoTicket(t.app(), pagina.sup(), *valor);
    const SuperficiePagina::Elemento *dibujo = nullptr;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Imagen)
            dibujo = &e;
    ASSERT_NE(dibujo, nullptr);
    EXPECT_NEAR(dibujo->twips.left() / 567, 2, 0.01);
    EXPECT_EQ(pagina.sup().textos(), QStringList{QStringLiteral("Presupuesto ") + QString::number(n)});
    EXPECT_TRUE(t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras);
}

// On a page printer of the invoice format a full body breaks the page: the
// header again, the sum so far at the "SUMAYSIGUE" field (a plain number),
// the lines going on under the header; the totals at their own rows.
TEST_P(PresupuestoImpresoTest, TheInvoiceFormatBreaksThePageWithTheSumSoFar)
{
    const qint64 n = grabaPresupuesto();
    auto &f = t->state<FormatoFactura>().Factura;
    f.Cabecera = {campo("NDOCUMENTO", 1, 1)};
    f.Documento = {campo("DESCRIPCION", 0, 1), campo("IMPORTE", 0, 8), campo("SUMAYSIGUE", 1.5, 1, "Suma y sigue")};
    f.Pie = {campo("TOTAL", 10, 8)};
    f.AltoCabecera = 2;
    f.AltoCuerpo = 0.5;
    const std::optional<Documento> valor = CargaPresupuestoImprimir(t.app(), n);
    ASSERT_TRUE(valor);
    test::PaginaPrueba pagina;
    DibujaPresupuestoFactura(t.app(), pagina.sup(), *valor);
    EXPECT_EQ(pagina.saltos, 1);
    QStringList vistos;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Texto)
            vistos << QString::number(e.pagina) + u'@' + QString::number(e.twips.top() / 567, 'f', 1) + u'|' + e.texto;
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1@1.0|Presupuesto 1"), QStringLiteral("1@2.0|Menú del día"),
                                   QStringLiteral("1@2.0|24,00"), QStringLiteral("1@2.5|MENU Ensalada"),
                                   QStringLiteral("1@2.5|0,00"), QStringLiteral("2@1.0|Presupuesto 1"),
                                   QStringLiteral("2@1.5|Suma y sigue 24"), QStringLiteral("2@2.5|.Dto. 10% Tinto de verano"),
                                   QStringLiteral("2@3.0|   -Con hielo"), QStringLiteral("2@2.5|11,25"),
                                   QStringLiteral("2@10.0|35,25")}));
}

// The header of a drawn budget is the stored budget's value: its number,
// the name, phone and observations typed on it, its day; whatever an
// earlier print left in the print data. The kinds a budget has no use for
// (operator, covers, the issuer's lines) draw nothing.
TEST_P(PresupuestoImpresoTest, TheHeaderOfADrawnBudgetIsItsStoredValue)
{
    const qint64 n = grabaPresupuesto();
    auto &f = t->state<FormatoFactura>().Factura;
    f.Cabecera = {campo("NDOCUMENTO", 1, 1), campo("NOMBRE", 2, 1, "Cliente:"), campo("TELEFONO", 3, 1, "Tel.:"),
                  campo("FECHA", 4, 1, "Fecha:"), campo("OPERADOR", 5, 1, "Atiende:"), campo("COMENSALES", 6, 1, "Pax:"),
                  campo("DESCUENTO", 7, 1, "Dto."), campo("CABECERA1", 8, 1, "Bar Demo")};
    f.Documento = {};
    f.Pie = {};
    const std::optional<Documento> valor = CargaPresupuestoImprimir(t.app(), n);
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->clase, ClaseDocumento::Presupuesto);
    EXPECT_EQ(valor->nombreOperador, QStringLiteral("Ana"));
    auto &doc = t->state<DocumentoImpreso>();
    doc.NombreOperadorDocumento = QStringLiteral("OTRO");
    doc.ComensalesDocumento = QStringLiteral("9");
    doc.DescuentoDocumento = 15;
    t->state<DatosPresupuestoImpreso>().Telefono = QStringLiteral("000");
    test::PaginaPrueba pagina;
    DibujaPresupuestoFactura(t.app(), pagina.sup(), *valor);
    EXPECT_EQ(pagina.sup().textos(),
              (QStringList{QStringLiteral("Presupuesto ") + QString::number(n), QStringLiteral("Cliente: Eva Peña"),
                           QStringLiteral("Tel.: 944"), QStringLiteral("Fecha: 07/03/2024")}));

    // Observations of several lines print one under the other, the later
    // ones after a blank.
    f.Cabecera = {campo("OBSERVACIONES", 8, 1, "Obs.:")};
    Documento varias = *valor;
    varias.presupuesto.observaciones = QStringLiteral("Recoger 12h\r\nSin gluten\r\nPagado");
    test::PaginaPrueba otra;
    DibujaPresupuestoFactura(t.app(), otra.sup(), varias);
    EXPECT_EQ(otra.sup().textos(), (QStringList{QStringLiteral("Obs.: Recoger 12h"), QStringLiteral(" Sin gluten"),
                                                QStringLiteral(" Pagado")}));
}

// A loaded budget's breakdown takes the base out of its amounts when it
// was saved with VAT included (its VAT stored as 0) and adds VAT to them
// otherwise; a discounted line's description, prefix and all, is cut to 50
// characters.
TEST_P(PresupuestoImpresoTest, TheLoadedBreakdownFollowsTheStoredVatAndTheDiscountPrefixIsCut)
{
    const QString larga = QStringLiteral("Botella de vino tinto crianza de la casa, seleccion especial");
    const struct {
        bool incluido;
        Centimos base, cuota;
    } casos[] = {{true, 1000, 100}, {false, 1100, 110}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.incluido);
        Presupuesto p;
        p.NombreCliente = QStringLiteral("Eva");
        p.Fecha = QDate(2024, 3, 7);
        p.IvaIncluido = c.incluido;
        p.lineas = {test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Vino"), 1, 1100, 10),
                    test::LineaPresupuestoDe(QStringLiteral("0102"), larga, 1, 2000, 21, 10)};
        for (int i = 0; i < p.lineas.size(); ++i)
            p.lineas[i].linea = i + 1;
        AplicaTotalesPresupuesto(p);
        ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
        const QList<GrupoIva> &tipos = t->state<CatalogoCobros>().ListaTiposIva;
        const auto diez = std::find_if(tipos.cbegin(), tipos.cend(), [](const GrupoIva &g) { return g.CodigoIva == 10; });
        ASSERT_NE(diez, tipos.cend());
        EXPECT_EQ(diez->Base, c.base);
        EXPECT_EQ(diez->Cuota, c.cuota);
        EXPECT_EQ(t->state<DatosPresupuestoImpreso>().IvaIncluido, c.incluido);
        const QString descrita = t->state<EstadoLineasImpresion>().LineasImprimir.value(2).Descripcion;
        EXPECT_EQ(descrita, (QStringLiteral(".Dto. 10% ") + larga).left(50));
        EXPECT_EQ(descrita.size(), 50);
    }
}

// The printer's name picks the route: a raw ticket printer (any case of
// "ticket" or "opos") gets the text layout with the logo of that layout's
// kind, the short one the budget's as on a port; a page printer that is
// installed becomes the current one, and a name that matches none prints
// on the current one.
TEST_P(PresupuestoImpresoTest, ThePrinterNameChoosesTheRouteAndTheLogo)
{
    const qint64 n = grabaPresupuesto();
    auto &aj = t->state<AjustesImpresion>();
    aj.PausaImpresion = 0;
    aj.LogoTicket = 3;
    aj.LogoFacturas = 4;
    aj.LogoAlbaran = 5;
    const QString carpeta = t.folder().file(QString());
    const struct {
        const char *nombre;
        bool corto;
        int logo;
    } crudas[] = {{"/Ticket.prn", true, 5}, {"/ticket.prn", false, 3}, {"/oPos.prn", true, 5}};
    for (const auto &c : crudas) {
        const QString ruta = carpeta + QLatin1String(c.nombre);
        SCOPED_TRACE(ruta.toStdString());
        aj.TicketCorto = c.corto;
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString error;
        ASSERT_TRUE(ImprimePresupuesto(t.app(), n, true, ruta, error)) << error.toStdString();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString impreso = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(impreso.contains(QStringLiteral("Tinto de verano"))) << impreso.toStdString();
        for (const int logo : {3, 5})
            EXPECT_EQ(impreso.contains(escpos::storedLogoText(logo)), logo == c.logo) << logo;
    }

    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("ANTERIOR");
    sistema.EstaInstalada = [](const QString &nombre) { return nombre.toUpper() == u"OFICINA"; };
    QStringList usadas;
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usadas << nombre;
        return salida.beginPdf(t.folder().file(QStringLiteral("presupuesto.pdf")), QStringLiteral("TICKET"));
    };
    for (const char *nombre : {"Lpt1", "Oficina", "Otra"}) {
        QString error;
        EXPECT_TRUE(ImprimePresupuesto(t.app(), n, false, QString::fromLatin1(nombre), error)) << error.toStdString();
    }
    EXPECT_EQ(usadas, (QStringList{QStringLiteral("ANTERIOR"), QStringLiteral("Oficina"), QStringLiteral("Oficina")}));
    EXPECT_EQ(sistema.ImpresoraActual, QStringLiteral("Oficina"));

    // Right after start-up no printer has been made current: a budget on a
    // printer not installed goes to the system's default printer.
    sistema.ImpresoraActual.clear();
    sistema.Predeterminada = [] { return QStringLiteral("DEFECTO"); };
    usadas.clear();
    QString error;
    EXPECT_TRUE(ImprimePresupuesto(t.app(), n, false, QStringLiteral("Otra"), error)) << error.toStdString();
    EXPECT_EQ(usadas, QStringList{QStringLiteral("DEFECTO")});
}

// A VAT field narrower than a rate's row ("  2,18 al 10%", measured with a
// blank after the "%") is widened in the loaded layout, in either layout,
// and stays widened for the next print.
TEST_P(PresupuestoImpresoTest, ANarrowVatFieldStaysWidenedInTheLoadedLayout)
{
    const qint64 n = grabaPresupuesto();
    auto &formatos = t->state<FormatoFactura>();
    for (FormatoDocumento *f : {&formatos.Ticket, &formatos.Factura}) {
        CampoFormato iva = campo("IVA", 3, 0.5);
        iva.Alto = 5;
        f->Cabecera = {};
        f->Documento = {campo("DESCRIPCION", 0, 1)};
        f->Pie = {campo("TOTAL", 2, 4), iva};
    }
    const std::optional<Documento> valor = CargaPresupuestoImprimir(t.app(), n);
    ASSERT_TRUE(valor);
    test::PaginaPrueba ticket, factura;
    DibujaPresupuestoFormatoTicket(t.app(), ticket.sup(), *valor);
    DibujaPresupuestoFactura(t.app(), factura.sup(), *valor);
    for (test::PaginaPrueba *p : {&ticket, &factura})
        EXPECT_TRUE(p->sup().textos().contains(QStringLiteral("  2,18 al 10%"))) << p->sup().textos().join(u'|').toStdString();
    EXPECT_EQ(formatos.Ticket.Pie[1].Alto, 14);
    EXPECT_EQ(formatos.Factura.Pie[1].Alto, 14);
}

// A budget of a stored customer heads with the customer's record between
// two rules: name and phone in bold, then the address lines that are not
// empty (a postcode without a town alone on its line); a code with no
// record leaves the two rules only.
TEST_P(PresupuestoImpresoTest, TheWideLayoutHeadsWithTheStoredCustomer)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Direccion, CodigoPostal, provincia) "
                                "VALUES ('C1', 'Iñigo', '  ', '48001', 'Bizkaia')"));
    const qint64 n = grabaPresupuesto();
    const QString esc = QString(QChar(27)) + QChar(33);
    const QString raya(42, u'_');
    const struct {
        const char *codigo;
        QStringList cabecera;
    } casos[] = {{"C1", {raya, esc + QChar(8) + ConvierteAcentos(QStringLiteral("Iñigo")) + QStringLiteral(" 944") + esc + QChar(0),
                         QStringLiteral("     48001"), QStringLiteral("   Bizkaia"), raya}},
                 {"C9", {raya, raya}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        Presupuesto p = *LeePresupuesto(t.app(), n);
        p.DniCliente = QString::fromLatin1(c.codigo);
        ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), n));
        const QStringList l = ImprimePresupuestoSpool(t.app());
        EXPECT_EQ(l.mid(0, c.cabecera.size()), c.cabecera) << l.join(u'|').toStdString();
    }
}

TPV_ENGINE_TEST_SUITE(PresupuestoImpresoTest);

} // namespace
