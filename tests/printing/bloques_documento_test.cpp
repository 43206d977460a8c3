#include "printing/bloques_documento.h"

#include "core/documento.h"
#include "core/formato.h"

#include "core/operadores.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"

#include "printing/ticket_estrecho.h"
#include "state/ajustes_impresion.h"
#include "state/lineas_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/lineas_prueba.h"
#include "pagina_prueba.h"

#include "services/qr_recibo.h"
#include "state/estado_facturacion_certificada.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using Elemento = SuperficiePagina::Elemento;

CampoFormato campoBloque(const char *tipo, double columna, const char *texto = "", double fila = 0)
{
    return test::CampoPrueba(tipo, columna, fila, texto);
}

LineaDocumento lineaBloque(const char *descripcion, double cantidad, double punitario, const char *tipo = "")
{
    LineaDocumento l;
    l.descripcion = QString::fromUtf8(descripcion);
    l.cantidad = cantidad;
    l.FijaPrecio(punitario);
    l.importe = ACentimos(cantidad * punitario);
    l.tipoArticulo = QString::fromLatin1(tipo);
    return l;
}

class BloquesDocumento : public ::testing::Test
{
protected:
    // The rows (cm) of the texts equal to `texto`, with their page.
    QList<QPair<int, double>> filas(const QString &texto)
    {
        QList<QPair<int, double>> out;
        for (const Elemento &e : p.elementos())
            if (e.tipo == Elemento::Texto && e.texto == texto)
                out << qMakePair(e.pagina, e.twips.top() / 567);
        return out;
    }

    // A document of those lines.
    static Documento lineas(const QList<LineaDocumento> &l)
    {
        Documento d;
        d.lineas = l;
        return d;
    }

    test::TestApp t;
    test::PaginaPrueba p;
};

TEST_F(BloquesDocumento, LasLineasBajanMedioCentimetroYLaPaginaSaltaAntesDeSalirseDelCuerpo)
{
    const DisenoFormato diseno{campoBloque("DESCRIPCION", 1), campoBloque("IMPORTE", 15), campoBloque("SUMAYSIGUE", 12, "Suma y sigue", 27)};
    Documento d = lineas({lineaBloque("A", 1, 1), lineaBloque("B", 1, 2), lineaBloque("C", 1, 3), lineaBloque("D", 1, 4),
                          lineaBloque("E", 1, 5), lineaBloque("F", 1, 6)});
    // The next page gets the header of the document value.
    t->state<FormatoFactura>().Factura.Cabecera = {campoBloque("NDOCUMENTO", 1, "", 1)};
    d.serie = QStringLiteral("A");
    d.numero = QStringLiteral("0000000000042");

    ImprimeLineasDocumento(t.app(), p.sup(), d, diseno, {}, false, 8, 2);

    EXPECT_EQ(filas(QStringLiteral("Ticket: A/42")), (QList<QPair<int, double>>{{2, 1}}));

    EXPECT_EQ(filas(QStringLiteral("A")), (QList<QPair<int, double>>{{1, 8}}));
    EXPECT_EQ(filas(QStringLiteral("E")), (QList<QPair<int, double>>{{1, 10}}));
    EXPECT_EQ(filas(QStringLiteral("F")), (QList<QPair<int, double>>{{2, 8.5}}));
    EXPECT_EQ(p.saltos, 1);
    EXPECT_EQ(filas(QStringLiteral("Suma y sigue 15,00")), (QList<QPair<int, double>>{{2, 27}}));
    const auto &b = t->state<EstadoBloquesImpresion>();
    EXPECT_EQ(b.ImporteSumaYSigue, 2100);
    EXPECT_DOUBLE_EQ(b.FilaImpresionActual, 9);
}

TEST_F(BloquesDocumento, UnCuerpoQueNoEsMultiploDeMedioTambienSalta)
{
    const DisenoFormato diseno{campoBloque("DESCRIPCION", 1)};
    const Documento d = lineas({lineaBloque("A", 1, 1), lineaBloque("B", 1, 1), lineaBloque("C", 1, 1), lineaBloque("D", 1, 1)});
    ImprimeLineasDocumento(t.app(), p.sup(), d, diseno, {}, false, 8, 1.3);
    // 8, 8.5 and 9 fit in the body (to 9.3); 9.5 would not
    EXPECT_EQ(filas(QStringLiteral("C")), (QList<QPair<int, double>>{{1, 9}}));
    EXPECT_EQ(filas(QStringLiteral("D")), (QList<QPair<int, double>>{{2, 8.5}}));
    for (const Elemento &e : p.elementos())
        EXPECT_LE(e.twips.top() / 567, 9.3 + 1e-9);
}

TEST_F(BloquesDocumento, PesadosSinImporteMenusDescuentosYGrupos)
{
    t->state<ParametrosDocumentos>().ImprimirGrupo = true;
    OpcionesLineasDocumento o;
    o.grupos = {{QStringLiteral("BEBIDAS"), 2, 300}, {QStringLiteral("POSTRES"), 0, 0}};
    const DisenoFormato diseno{campoBloque("CANTIDAD", 1, " ud"), campoBloque("DESCRIPCION", 3), campoBloque("PUNITARIO", 10),
                               campoBloque("DTO_UNITARIO", 12), campoBloque("IMPORTE", 15)};
    const Documento d =
        lineas({lineaBloque("QUESO", 0.5, 0, "W"), lineaBloque("PLATO", 1, 0, "P"), lineaBloque(".DTO. 20% CAFE", 2, 8)});

    ImprimeLineasDocumento(t.app(), p.sup(), d, diseno, o, true, 8, 2);

    const QStringList textos = p.sup().textos();
    EXPECT_FALSE(textos.contains(QStringLiteral("QUESO")));
    EXPECT_FALSE(textos.contains(QStringLiteral("PLATO")));
    EXPECT_EQ(filas(QStringLiteral("CAFE")), (QList<QPair<int, double>>{{1, 8}}));
    EXPECT_TRUE(textos.contains(QStringLiteral("2 ud")));
    EXPECT_TRUE(textos.contains(QStringLiteral("10")));  // the price before the discount
    EXPECT_TRUE(textos.contains(QStringLiteral("20")));
    EXPECT_EQ(t->state<EstadoBloquesImpresion>().TotalDescuentoUnitario, 200);
    EXPECT_TRUE(textos.contains(QStringLiteral("BEBIDAS             3,00")));
    // A group its lines left empty prints no row.
    for (const QString &texto : textos)
        EXPECT_FALSE(texto.startsWith(QLatin1String("POSTRES"))) << texto.toStdString();

    // A split bill prints no groups.
    test::PaginaPrueba partida;
    o.divisorCuenta = 2;
    ImprimeLineasDocumento(t.app(), partida.sup(), d, diseno, o, true, 8, 2);
    EXPECT_EQ(partida.texto(QStringLiteral("BEBIDAS             3,00")), nullptr);
}

// The unit price prints to its third decimal; a copy without amounts
// prints neither amount nor unit price; equal lines print as one row when
// the till groups them, and the rows always add up to the lines.
TEST_F(BloquesDocumento, PrecioConTresDecimalesCopiaSinValorarYLineasIguales)
{
    const DisenoFormato diseno{campoBloque("CANTIDAD", 1), campoBloque("DESCRIPCION", 3), campoBloque("PUNITARIO", 10),
                               campoBloque("IMPORTE", 15)};
    // The coffee's unit price is its amount over its quantity: 3,60 / 7.
    LineaDocumento cafe = lineaBloque("CAFE", 1, 0);
    cafe.importe = 360;
    cafe.cantidad = 7;
    const Documento d = lineas({lineaBloque("GASOIL", 10, 1.459), cafe, cafe});
    ASSERT_EQ(d.lineas[0].precioMilesimas, 1459);
    ASSERT_EQ(d.lineas[0].importe, 1459);
    const QString milesimas = TextoNumero(1.459);
    struct Caso {
        const char *nombre;
        bool agrupar;
        bool sinValorar;
        int filasCafe;
        QStringList importes;
    };
    for (const Caso &c : {Caso{"una fila por línea", false, false, 2, {"14,59", "3,60", "3,60"}},
                          Caso{"iguales agrupadas", true, false, 1, {"14,59", "7,20"}},
                          Caso{"sin valorar", false, true, 2, {}}}) {
        SCOPED_TRACE(c.nombre);
        test::PaginaPrueba pagina;
        t->state<AjustesImpresion>().ImprimirAgrupar = c.agrupar;
        OpcionesLineasDocumento o;
        o.sinValorar = c.sinValorar;
        ImprimeLineasDocumento(t.app(), pagina.sup(), d, diseno, o, true, 8, 0);
        int cafe = 0;
        QStringList importes;
        bool hayPrecio = false;
        for (const Elemento &e : pagina.elementos()) {
            if (e.tipo != Elemento::Texto)
                continue;
            cafe += e.texto == u"CAFE";
            hayPrecio = hayPrecio || e.texto == milesimas;
            EXPECT_NE(e.texto, TextoNumero(3.6 / 7));
            if (e.twips.left() / 567 > 14)
                importes << e.texto;
        }
        EXPECT_EQ(cafe, c.filasCafe);
        EXPECT_EQ(importes, c.importes);
        EXPECT_EQ(hayPrecio, !c.sinValorar);
        EXPECT_EQ(pagina.texto(TextoNumero(0.514)) != nullptr, !c.sinValorar);
        // The carried sum is the lines' own, grouped or not.
        EXPECT_EQ(t->state<EstadoBloquesImpresion>().ImporteSumaYSigue, 2179);
    }
}

// A document not stored (a pre-ticket) is the value of the lines being
// printed: their unit prices to the thousandth, their observations and
// operators, which its page prints as a stored one's.
TEST_F(BloquesDocumento, UnDocumentoSinGuardarEsElValorDeSusLineas)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    LineaTicket clavos = test::LineaTicketDe(QStringLiteral("CLAVOS"), QStringLiteral("Clavos"), 3, 0.333, 1);
    clavos.Operador = QStringLiteral("2");
    clavos.Observaciones = QStringLiteral("de acero");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, clavos};
    const Documento d = DocumentoEnImpresion(t.app(), true);
    ASSERT_EQ(d.lineas.size(), 1);
    const LineaDocumento &l = d.lineas.first();
    EXPECT_EQ(l.precioMilesimas, 333);
    EXPECT_EQ(l.precio, 33);
    EXPECT_EQ(l.importe, 100);
    EXPECT_EQ(l.operador, QStringLiteral("2"));
    EXPECT_EQ(l.observaciones, QStringLiteral("de acero"));

    CampoFormato descripcion = campoBloque("DESCRIPCION", 3);
    descripcion.Alto = 20;
    ImprimeLineasDocumento(t.app(), p.sup(), d, {descripcion, campoBloque("PUNITARIO", 10), campoBloque("IMPORTE", 15)},
                           {}, false, 8, 10);
    EXPECT_EQ(filas(TextoNumero(0.333)), (QList<QPair<int, double>>{{1, 8}}));
    EXPECT_EQ(filas(QStringLiteral("1,00")), (QList<QPair<int, double>>{{1, 8}}));
    EXPECT_EQ(filas(QStringLiteral("de acero")), (QList<QPair<int, double>>{{1, 8.5}}));
}

TEST_F(BloquesDocumento, AlbaranesAgrupadosYObservacionesEnTienda)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    CampoFormato descripcion = campoBloque("DESCRIPCION", 3, ":");
    descripcion.Alto = 20;
    descripcion.Tamano = 10;
    const DisenoFormato diseno{descripcion, campoBloque("IMPORTE", 15)};
    LineaDocumento cabecera = lineaBloque("ALBARAN 1", 1, 10, "Z");
    LineaDocumento detalle = lineaBloque("_detalle", 1, 5);
    detalle.codigo = QStringLiteral("0098");
    LineaDocumento cafe = lineaBloque("CAFE", 1, 2);
    cafe.observaciones = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");

    ImprimeLineasDocumento(t.app(), p.sup(), lineas({cabecera, detalle, cafe}), diseno, {}, false, 8, 10);

    // The heading: its description and the field's text, in bold, no amount.
    ASSERT_NE(p.texto(QStringLiteral("ALBARAN 1:")), nullptr);
    EXPECT_TRUE(p.texto(QStringLiteral("ALBARAN 1:"))->fuente.bold());
    EXPECT_EQ(p.texto(QStringLiteral("10,00")), nullptr);
    // The detail line of the note prints nothing and takes no row.
    EXPECT_EQ(p.texto(QStringLiteral("_detalle")), nullptr);
    EXPECT_EQ(p.texto(QStringLiteral("5,00")), nullptr);
    // The observations wrap below the description, two points smaller; the
    // amount stays on the line's row.
    EXPECT_EQ(filas(QStringLiteral("CAFE")), (QList<QPair<int, double>>{{1, 8.5}}));
    EXPECT_EQ(filas(QStringLiteral("2,00")), (QList<QPair<int, double>>{{1, 8.5}}));
    EXPECT_EQ(filas(QStringLiteral("aaaa bbbb cccc dddd")), (QList<QPair<int, double>>{{1, 9}}));
    EXPECT_EQ(filas(QStringLiteral("iiii")), (QList<QPair<int, double>>{{1, 10}}));
    EXPECT_EQ(p.texto(QStringLiteral("iiii"))->fuente.pointSizeF(), 8);
    const auto &b = t->state<EstadoBloquesImpresion>();
    EXPECT_EQ(b.ImporteSumaYSigue, 700);
    EXPECT_DOUBLE_EQ(b.FilaImpresionActual, 10.5);
}

TEST(TextosDescuento, TextoPorcentajeYPartido)
{
    EXPECT_EQ(DameTextoTrasDescuento(QStringLiteral(".DTO. 10% CAFE SOLO")), QStringLiteral("CAFE SOLO"));
    EXPECT_EQ(DameTextoTrasDescuento(QStringLiteral(".dto. sin porcentaje ")), QStringLiteral(".dto. sin porcentaje"));
    EXPECT_EQ(DameTextoTrasDescuento(QStringLiteral("CAFE")), QStringLiteral("CAFE"));
    EXPECT_EQ(DamePorcentajeDescuento(QStringLiteral(".DTO. 12,5% CAFE")), 12.5);
    EXPECT_EQ(DamePorcentajeDescuento(QStringLiteral(".DTO. diez% CAFE")), 0);
    // The blank counted before the first word leaves entry 1 empty when
    // that word fills the width.
    EXPECT_EQ(PartirTextoEnLineas(QStringLiteral("AAAAAAAAAABBBBBBBBBBCCCCC"), 10),
              (QStringList{QString(), QString(), QStringLiteral("AAAAAAAAAA"), QStringLiteral("BBBBBBBBBB"), QStringLiteral("CCCCC")}));
    EXPECT_EQ(PartirTextoEnLineas(QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii"), 20),
              (QStringList{QString(), QStringLiteral("aaaa bbbb cccc dddd"), QStringLiteral("eeee ffff gggg hhhh"),
                           QStringLiteral("iiii")}));
}

// The PDF invoice's lines: its own body from its header height, set-menu
// dishes named without amount, a heading without the field's text, "0098"
// lines by their own kind, shop observations on one row whole; the page
// ends where the invoice format's body ends and the next page gets the
// invoice header.
TEST_F(BloquesDocumento, LaFacturaPdfSigueSuDisenoYSaltaConElCuerpoDeLaFactura)
{
    t->state<ParametrosDocumentos>().ImprimirPlatosMenu = true;
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    auto &f = t->state<FormatoFactura>();
    CampoFormato descripcion = campoBloque("DESCRIPCION", 3, ":");
    descripcion.Alto = 20;
    descripcion.Tamano = 10;
    f.Email.Documento = {campoBloque("CANTIDAD", 1, " ud"), campoBloque("CODIGO", 2), descripcion, campoBloque("IMPORTE", 15)};
    f.Email.AltoCabecera = 6;
    f.Email.AltoCuerpo = 20;  // not the one that ends the page
    f.Factura.Cabecera = {campoBloque("TEXTO", 1, "FACTURA", 1)};
    f.Factura.AltoCabecera = 8;
    f.Factura.AltoCuerpo = 1;
    LineaDocumento cabecera = lineaBloque("ALBARAN 1", 1, 10, "Z");
    LineaDocumento plato = lineaBloque("PLATO", 1, 0, "P");
    plato.codigo = QStringLiteral("M1");
    LineaDocumento detalle = lineaBloque("_detalle", 1, 5);
    detalle.codigo = QStringLiteral("0098");
    LineaDocumento cafe = lineaBloque("CAFE", 1, 2);
    cafe.observaciones = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");
    const Documento d = lineas({cabecera, plato, detalle, cafe, lineaBloque("AGUA", 1, 1), lineaBloque("VINO", 1, 3),
                                lineaBloque("PAN", 1, 0.5)});

    ImprimeLineasFacturaPdf(t.app(), p.sup(), d, {});

    ASSERT_NE(p.texto(QStringLiteral("ALBARAN 1")), nullptr);
    EXPECT_TRUE(p.texto(QStringLiteral("ALBARAN 1"))->fuente.bold());
    EXPECT_EQ(filas(QStringLiteral("ALBARAN 1")), (QList<QPair<int, double>>{{1, 6}}));
    EXPECT_EQ(filas(QStringLiteral("PLATO")), (QList<QPair<int, double>>{{1, 6.5}}));
    EXPECT_EQ(filas(QStringLiteral("M1")), (QList<QPair<int, double>>{{1, 6.5}}));
    EXPECT_EQ(filas(QStringLiteral("0,00")), (QList<QPair<int, double>>{}));
    EXPECT_EQ(filas(QStringLiteral("_detalle")), (QList<QPair<int, double>>{{1, 7}}));
    EXPECT_EQ(filas(QStringLiteral("5,00")), (QList<QPair<int, double>>{{1, 7}}));
    // The observations take the next row whole; the amount after them too.
    EXPECT_EQ(filas(QStringLiteral("CAFE")), (QList<QPair<int, double>>{{1, 7.5}}));
    EXPECT_EQ(filas(cafe.observaciones), (QList<QPair<int, double>>{{1, 8}}));
    EXPECT_EQ(p.texto(cafe.observaciones)->fuente.pointSizeF(), 8);
    EXPECT_EQ(filas(QStringLiteral("2,00")), (QList<QPair<int, double>>{{1, 8}}));
    // 9 is the last row of the invoice body (8 + 1): the next line goes
    // below the invoice header of a new page.
    EXPECT_EQ(filas(QStringLiteral("AGUA")), (QList<QPair<int, double>>{{1, 8.5}}));
    EXPECT_EQ(filas(QStringLiteral("VINO")), (QList<QPair<int, double>>{{1, 9}}));
    EXPECT_EQ(p.saltos, 1);
    EXPECT_EQ(filas(QStringLiteral("FACTURA")), (QList<QPair<int, double>>{{2, 1}}));
    EXPECT_EQ(filas(QStringLiteral("PAN")), (QList<QPair<int, double>>{{2, 8.5}}));
    EXPECT_EQ(t->state<EstadoBloquesImpresion>().ImporteSumaYSigue, 1150);
}

TEST_F(BloquesDocumento, EnLaFacturaPdfLasObservacionesVanBajoUnaDescripcionPartida)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    auto &f = t->state<FormatoFactura>();
    CampoFormato descripcion = campoBloque("DESCRIPCION", 3);
    descripcion.Tamano = 10;
    f.Email.Documento = {descripcion, campoBloque("IMPORTE", 5)};
    f.Email.AltoCabecera = 6;
    f.Factura.AltoCabecera = 8;
    f.Factura.AltoCuerpo = 20;
    LineaDocumento larga = lineaBloque("TORNILLOS DE ACERO INOXIDABLE", 1, 2);
    larga.observaciones = QStringLiteral("caja de cien");
    ImprimeLineasFacturaPdf(t.app(), p.sup(), lineas({larga, lineaBloque("PAN", 1, 1)}), {});

    double ultima = 0;
    int partes = 0;
    for (const Elemento &e : p.elementos())
        if (e.tipo == Elemento::Texto && e.twips.left() / 567 < 4.9 && e.texto != larga.observaciones
            && e.texto != QLatin1String("PAN")) {
            ++partes;
            ultima = std::max(ultima, e.twips.top() / 567);
        }
    ASSERT_GT(partes, 1);  // the description wraps
    ASSERT_EQ(filas(larga.observaciones).size(), 1);
    EXPECT_EQ(filas(larga.observaciones).first().second, ultima + 0.5);
    EXPECT_EQ(filas(QStringLiteral("PAN")).first().second, ultima + 1);
}

LineaDocumento lineaValor(const char *descripcion, Centimos importe, double tipoIva = 10, double tipoRecargo = 1.4)
{
    LineaDocumento l;
    l.descripcion = QString::fromUtf8(descripcion);
    l.cantidad = 1;
    l.precio = importe;
    l.importe = importe;
    l.tipoIva = tipoIva;
    l.tipoRecargo = tipoRecargo;
    return l;
}

class TotalesDocumento : public BloquesDocumento
{
protected:
    Documento d;

    void SetUp() override
    {
        t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO"), 1.4},
                                                    GrupoIva{21, QStringLiteral("GENERAL"), 5.2}};
        // 45,00 at 10 %: base 40,91, VAT 4,09.
        d.lineas = {lineaValor("CAFE", 2000), lineaValor("MENU", 2500)};
        t->state<FormatoFactura>().Factura.Pie = {campoBloque("IVA", 1, "", 20), campoBloque("BASE", 6, "Base", 20),
                                                  campoBloque("SUBTOTAL", 10, "Subtotal", 21), campoBloque("DESCUENTO", 10, "Dto", 22),
                                                  campoBloque("TOTAL", 10, "EUR", 23), campoBloque("FORMAPAGO", 1, "", 24)};
    }
};

TEST_F(TotalesDocumento, DesgloseDelDocumentoYSusImportes)
{
    auto &doc = t->state<DocumentoImpreso>();
    // 50,00 less 10 %: the discount is the value's, taken off once.
    d.lineas = {lineaValor("CAFE", 2000), lineaValor("MENU", 3000)};
    d.descuento = 10;
    doc.FormaPagoDocumento = QStringLiteral("CON");
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(p.sup().textos(), (QStringList{QStringLiteral("  4,09 al 10%"), QStringLiteral("40,91 Base"),
                                             QStringLiteral("50,00 Subtotal"), QStringLiteral("Dto 10%  -5,00 €"),
                                             QStringLiteral("45,00 EUR"), QStringLiteral("CON")}));
    EXPECT_EQ(doc.ImporteDocumento, 4500);
}

TEST_F(TotalesDocumento, SinIvaIncluidoLasCifrasSonLasDelDesgloseNoDeUnTipoPorDefecto)
{
    auto &doc = t->state<DocumentoImpreso>();
    doc.SinValorar = false;
    d.ivaIncluido = false;
    d.lineas = {lineaValor("CAFE", 4091)};
    ImprimeTotalesDocumento(t.app(), p.sup(), d, false, true);
    const QStringList textos = p.sup().textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("  4,09 al 10%")));
    EXPECT_TRUE(textos.contains(QStringLiteral("40,91 Base")));
    EXPECT_FALSE(textos.contains(QStringLiteral("50,00 Subtotal")));  // no subtotal in this mode
}

// A copy without amounts is the print's option: the block prints none of
// them and leaves the print in progress as it found it.
TEST_F(TotalesDocumento, SinValorarNoImprimeImportes)
{
    auto &doc = t->state<DocumentoImpreso>();
    doc.FormaPagoDocumento = QStringLiteral("CON");
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false, true);
    EXPECT_EQ(p.sup().textos(), QStringList{QStringLiteral("CON")});
    EXPECT_FALSE(doc.SinValorar);
    // The prepared print's mark alone is not the block's option.
    doc.SinValorar = true;
    test::PaginaPrueba otra;
    ImprimeTotalesDocumento(t.app(), otra.sup(), d, true, false, false);
    EXPECT_GT(otra.sup().textos().size(), 1);
    EXPECT_TRUE(doc.SinValorar);
}

// A surcharge customer: each rate's VAT, base and surcharge once, in the
// order of the till's VAT list whatever the lines' order, and the total
// printed is the value's (VAT and surcharge on the bases), never the
// surcharge added again.
TEST_F(TotalesDocumento, ElRecargoSaleUnaVezPorTipoYElTotalEsElDelDocumento)
{
    t->state<FormatoFactura>().Factura.Pie = {campoBloque("IVA", 1, "", 20), campoBloque("BASE", 6, "Base", 20),
                                              campoBloque("RECARGO", 1, "", 22), campoBloque("TOTAL", 10, "EUR", 23)};
    d.conRecargo = true;
    d.lineas = {lineaValor("VINO", 1210, 21, 5.2), lineaValor("CAFE", 1100, 10, 1.4)};
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(p.sup().textos(), (QStringList{QStringLiteral("  1,00 al 10%"), QStringLiteral("  2,10 al 21%"),
                                             QStringLiteral("10,00 Base"), QStringLiteral("10,00 Base"),
                                             QStringLiteral("Recargo   0,14 al 1,4%"),
                                             QStringLiteral("Recargo   0,52 al 5,2%"), QStringLiteral("23,76 EUR")}));
    EXPECT_EQ(ACentimos(QStringLiteral("23,76")), d.Totales().total);
    // The invoice's document amount leaves the surcharge out.
    EXPECT_EQ(t->state<DocumentoImpreso>().ImporteDocumento, 2310);
}

// Without VAT in the prices the invoice foot still prints money with two
// decimals: a customer's base and the amount handed over ("12,50", "1,50").
TEST_F(TotalesDocumento, SinIvaIncluidoLaBaseDelClienteYLoEntregadoLlevanDosDecimales)
{
    t->state<FormatoFactura>().Factura.Pie = {campoBloque("OPCCLIENTE", 1, "*BASE", 20), campoBloque("ENTREGADO", 1, "€", 21)};
    d.cliente = QStringLiteral("7");
    d.ivaIncluido = false;
    d.lineas = {lineaValor("CAFE", 1250)};
    auto &doc = t->state<DocumentoImpreso>();
    doc.EntregadoDocumento = 150;
    ImprimeTotalesDocumento(t.app(), p.sup(), d, false, false);
    EXPECT_EQ(p.sup().textos(), (QStringList{QStringLiteral("12,50"), QStringLiteral("1,50 €")}));
}

// A customer's VAT rows widen their field, and the widened width stays in
// the loaded layout. With VAT in the prices only the rates the document has
// count; without it every rate of the till does (5,5 % is the widest row
// here, though the document has none), and still only present rates print.
TEST_F(TotalesDocumento, LasFilasDeIvaDelClienteEnsanchanSuCampo)
{
    const struct {
        bool ivaIncluido;
        const char *fila;
        double alto;  // the field's width after the print
    } casos[] = {{true, "  4,09 al 10%", 14}, {false, "  4,50 al 10%", 15}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ivaIncluido);
        CampoFormato iva = campoBloque("OPCCLIENTE", 1, "*IVA", 20);
        iva.Alto = 5;
        auto &pie = t->state<FormatoFactura>().Factura.Pie;
        pie = {iva};
        d.cliente = QStringLiteral("7");
        d.ivaIncluido = caso.ivaIncluido;
        d.tipos = {10, 5.5, 21};
        test::PaginaPrueba pagina;
        ImprimeTotalesDocumento(t.app(), pagina.sup(), d, caso.ivaIncluido, false);
        EXPECT_EQ(pagina.sup().textos(), QStringList{QString::fromLatin1(caso.fila)});
        EXPECT_EQ(pie.first().Alto, caso.alto);
    }
}

// The PDF invoice's totals come from its own footer; the amount handed
// over shows with the change in both modes, and only when there is one.
TEST_F(TotalesDocumento, LaFacturaPdfImprimeSuPieYLoEntregadoConLaDevolucion)
{
    auto &f = t->state<FormatoFactura>();
    const DisenoFormato pieFactura = f.Factura.Pie;
    f.Email.Pie = {campoBloque("TOTAL", 10, "EUR", 23), campoBloque("ENTREGADO", 1, "€", 24)};
    // A surcharge customer: 1,4 % of the 40,91 base is 0,57.
    d.conRecargo = true;
    const QString conCambio = QStringLiteral("Entregado 20,00 € Devolución : 4,50 €");
    const struct {
        bool ivaIncluido;
        std::optional<Centimos> entregado;
        bool sinValorar;
        QString fila;  // empty: no row
    } casos[] = {{false, 2000, false, conCambio},
                 {true, 2000, false, conCambio},
                 {false, 0, false, {}},
                 {false, std::nullopt, false, {}},
                 {true, std::nullopt, false, {}},
                 {false, 2000, true, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE((c.entregado ? std::to_string(*c.entregado) : std::string("sin entregado"))
                     + (c.ivaIncluido ? " con iva" : " sin iva") + (c.sinValorar ? " sin valorar" : ""));
        test::PaginaPrueba pagina;
        auto &doc = t->state<DocumentoImpreso>();
        doc.EntregadoDocumento = c.entregado;
        doc.CambioDocumento = 450;
        ImprimeTotalesFacturaPdf(t.app(), pagina.sup(), d, c.ivaIncluido, c.sinValorar);
        QStringList esperado;
        if (!c.sinValorar)
            esperado << QStringLiteral("45,57 EUR");
        if (!c.fila.isEmpty())
            esperado << c.fila;
        EXPECT_EQ(pagina.sup().textos(), esperado);
        EXPECT_FALSE(doc.SinValorar);
        // The document's total, the surcharge not taken off.
        EXPECT_EQ(doc.ImporteDocumento, 4557);
    }
    EXPECT_EQ(f.Factura.Pie.size(), pieFactura.size());
}

// The receipt QR: only the picture the companion program made for this
// document is drawn; a picture left by an earlier document never is.
class QrTotalesDocumento : public TotalesDocumento
{
protected:
    void SetUp() override
    {
        TotalesDocumento::SetUp();
        QDir(t.folder().file(QStringLiteral("qr"))).mkpath(QStringLiteral("qr"));
        imagen = t.folder().file(QStringLiteral("qr/qr/qr.bmp"));
        t->state<EstadoQrRecibo>().EsperaQrMs = 300;
        t->state<FormatoFactura>().Factura.Pie = {campoBloque("QR", 2, "", 20)};
        auto &doc = t->state<DocumentoImpreso>();
        doc.CodigoDocumento = QStringLiteral("TA0000000000007");
        doc.TipoDocumentoImpreso = QStringLiteral("T");
        d.serie = QStringLiteral("A");
        d.numero = QStringLiteral("0000000000007");
    }

    int imagenes() const
    {
        int n = 0;
        for (const Elemento &e : p.elementos())
            n += e.tipo == Elemento::Imagen;
        return n;
    }

    // The companion program makes the picture after `ms`; the timer goes
    // with the test, so it never fires into a later one.
    void respondeCompanero(int ms)
    {
        companero.setSingleShot(true);
        QObject::connect(&companero, &QTimer::timeout, [this] { dejaImagen(); });
        companero.start(ms);
    }

    void dejaImagen()
    {
        QImage qr(20, 20, QImage::Format_RGB32);
        qr.fill(Qt::black);
        ASSERT_TRUE(qr.save(imagen, "BMP"));
    }

    QString imagen;
    QTimer companero;
};

TEST_F(QrTotalesDocumento, UnaImagenDeOtroDocumentoNoSeImprime)
{
    dejaImagen();  // left by the previous document; no companion answers now
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/doc.qr"), "de otro"));  // an earlier exchange's request
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/qr/doc.qr"), "sin leer"));  // a request nobody took
    t->state<ParametrosDocumentos>().CodigoQrLocal = QStringLiteral("6591");
    t->state<ParametrosDocumentos>().CodigoQrDimension = 175;
    t->state<DocumentoImpreso>().MesaDocumento = QStringLiteral("999");
    DatosOperador jose;
    jose.Nombre = QStringLiteral("José");
    jose.Codigo = QStringLiteral("1");
    t->state<EstadoOperadores>().ListaOperadores = {DatosOperador{}, jose};
    t->state<DocumentoImpreso>().OperadorDocumento = QStringLiteral("1");
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(imagenes(), 0);
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("qr/doc.qr"))));
    QFile datos(t.folder().file(QStringLiteral("qr/qr/doc.qr")));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    // One line ended by CR LF, in the system's single-byte code page.
    const QByteArray linea = datos.readAll();
    ASSERT_TRUE(linea.endsWith("\r\n"));
    const QList<QByteArray> campos = linea.chopped(2).split('#');
    ASSERT_EQ(campos.size(), 6);
    EXPECT_EQ(campos.at(0), "6591");
    EXPECT_EQ(campos.at(1), "TA0000000000007");
    EXPECT_EQ(campos.at(2), "4500");
    EXPECT_EQ(campos.at(3), "999-Mesa Borrada");  // a table no longer in the cache
    EXPECT_EQ(campos.at(4), "Jos\xe9");
    EXPECT_EQ(campos.at(5), "175");
    // The day log tells each file removed and the request written, in order.
    const QString log = t.dayLog();
    const QStringList pasos{QStringLiteral("Entramos generaDAtosFicheroQr"),
                            QStringLiteral(" borramos ") + imagen,
                            QStringLiteral("borramos ") + t.folder().file(QStringLiteral("qr/qr/doc.qr")),
                            QStringLiteral("Escribimos ") + t.folder().file(QStringLiteral("qr/qr/doc.qr")),
                            QStringLiteral("Borramos ") + t.folder().file(QStringLiteral("qr/doc.qr"))};
    qsizetype desde = 0;
    for (const QString &paso : pasos) {
        const qsizetype en = log.indexOf(paso, desde);
        EXPECT_GE(en, desde) << paso.toStdString() << "\n" << log.toStdString();
        if (en >= 0)
            desde = en + paso.size();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("Salimos y generamos el QR")));
}

TEST_F(QrTotalesDocumento, LaImagenHechaParaEsteDocumentoSeImprime)
{
    respondeCompanero(30);
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(imagenes(), 1);
}

TEST_F(QrTotalesDocumento, UnaPeticionQueNoSePuedeEscribirSeAnotaYNoImprimeQr)
{
    // The request's place is taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir(t.folder().file(QStringLiteral("qr/qr"))).mkpath(QStringLiteral("doc.qr")));
    respondeCompanero(30);
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(imagenes(), 0);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo al genera fichero QR "))) << t.dayLog().toStdString();
}

TEST_F(QrTotalesDocumento, UnAlbaranNoPideNiImprimeQr)
{
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("A");
    d.clase = ClaseDocumento::Albaran;
    respondeCompanero(30);
    ImprimeTotalesDocumento(t.app(), p.sup(), d, true, false);
    EXPECT_EQ(imagenes(), 0);
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("qr/qr/doc.qr"))));
}

// The receipt QR is asked for with certified invoicing too: "QR2" draws it
// there, beside the TicketBAI picture of "QR", on every page form; without
// certified invoicing "QR" draws it and "QR2" nothing. A certified till
// makes the folder "qr" for its own picture, so there the request is made
// only when the QR program is installed, and a till without it prints at
// once instead of waiting for a picture no program will make.
TEST_F(QrTotalesDocumento, ConYSinFacturacionCertificadaElQrDelReciboVaEnSuCampo)
{
    enum Pagina { Factura, Ticket, Pdf };
    struct Caso {
        const char *nombre;
        bool certificada;
        bool programa;   // "qr/qr.exe" installed (the folder alone without certified invoicing)
        bool responde;   // a companion program answers the requests it finds
        const char *campo;
        bool albaran;
        Centimos importe;
        Pagina pagina;
        bool pide;       // the request is written for the companion program
        bool dibujaQr;   // the receipt picture is drawn
    };
    const Caso casos[] = {
        {"sin certificar, QR", false, false, true, "QR", false, 4500, Factura, true, true},
        {"sin certificar, QR2", false, false, true, "QR2", false, 4500, Factura, true, false},
        {"certificada, QR2", true, true, true, "QR2", false, 4500, Factura, true, true},
        {"certificada, QR2 del ticket", true, true, true, "QR2", false, 4500, Ticket, true, true},
        {"certificada, QR2 del pdf", true, true, true, "QR2", false, 4500, Pdf, true, true},
        {"certificada, QR sin huella", true, true, true, "QR", false, 4500, Factura, true, false},
        {"certificada, QR2 de un albaran", true, true, true, "QR2", true, 4500, Factura, false, false},
        {"certificada, QR2 sin importe", true, true, true, "QR2", false, 0, Factura, false, false},
        {"certificada sin programa QR", true, false, false, "QR2", false, 4500, Factura, false, false},
        {"certificada sin programa QR, ticket", true, false, false, "QR2", false, 4500, Ticket, false, false},
    };
    // The whole wait a request may take: a print that makes one for no
    // program would show it.
    t->state<EstadoQrRecibo>().EsperaQrMs = 8000;
    const QString peticion = t.folder().file(QStringLiteral("qr/qr/doc.qr"));
    const QString programa = t.folder().file(QStringLiteral("qr/qr.exe"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(peticion);
        QFile::remove(imagen);
        QFile::remove(programa);
        if (c.programa) {
            ASSERT_TRUE(t.folder().write(QStringLiteral("qr/qr.exe"), "#!/bin/sh\n"));
        }
        t->state<EstadoFacturacionCertificada>().FacturacionCertificada = c.certificada;
        auto &doc = t->state<DocumentoImpreso>();
        doc.TipoDocumentoImpreso = QString::fromLatin1(c.albaran ? "A" : "T");
        d.clase = c.albaran ? ClaseDocumento::Albaran : ClaseDocumento::Ticket;
        d.lineas = {lineaValor("CAFE", c.importe)};
        auto &formato = t->state<FormatoFactura>();
        formato.Factura.Pie = formato.Ticket.Pie = formato.Email.Pie = {campoBloque("TEXTO", 1, "Gracias", 19),
                                                                      campoBloque(c.campo, 2, "", 20)};
        QTimer responde;
        QObject::connect(&responde, &QTimer::timeout, [&] {
            if (QFile::exists(peticion) && !QFile::exists(imagen))
                dejaImagen();
        });
        if (c.responde)
            responde.start(10);
        test::PaginaPrueba pagina;
        QElapsedTimer reloj;
        reloj.start();
        if (c.pagina == Factura)
            ImprimeTotalesDocumento(t.app(), pagina.sup(), d, true, false);
        else if (c.pagina == Ticket)
            ImprimeTotalesTicket(t.app(), pagina.sup(), d, true, false);
        else
            ImprimeTotalesFacturaPdf(t.app(), pagina.sup(), d, true);
        EXPECT_LT(reloj.elapsed(), 1000);
        EXPECT_EQ(QFile::exists(peticion), c.pide);
        int dibujadas = 0;
        for (const Elemento &e : pagina.elementos())
            dibujadas += e.tipo == Elemento::Imagen && e.texto == imagen;
        EXPECT_EQ(dibujadas, c.dibujaQr ? 1 : 0);
    }
}

// Under certified invoicing the e-mail PDF of a re-issue carries the
// identifier of the document it re-issues, where the invoice page takes the
// document's own; the invoice page of a pre-ticket carries none, and the PDF
// is never a pre-ticket.
class HuellaTotalesDocumento : public test::AppTest
{
};

TEST_P(HuellaTotalesDocumento, ElPdfDeUnaReemisionLlevaLaHuellaDelDocumentoDeOrigen)
{
    const QString propia = QStringLiteral("TBAI-B12345674-050324-PROPIAPROPIAP-111");
    const QString origen = QStringLiteral("TBAI-B12345674-040324-ORIGENORIGEN-222");
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, ?)"),
                 {QStringLiteral("TA0000000000007"), propia, QStringLiteral("https://qr.example/?id=7")});
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, ?)"),
                 {QStringLiteral("TA0000000000003"), origen, QStringLiteral("https://qr.example/?id=3")});
    auto &fc = t->state<EstadoFacturacionCertificada>();
    fc.FacturacionCertificada = true;
    fc.EsperaQrTbaiMs = 300;
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO"), 1.4}};
    auto &doc = t->state<DocumentoImpreso>();
    doc.CodigoDocumento = QStringLiteral("TA0000000000007");
    doc.CodigoDocumentoOrigen = QStringLiteral("TA0000000000003");
    doc.TipoDocumentoImpreso = QStringLiteral("T");
    auto &formato = t->state<FormatoFactura>();
    formato.Factura.Pie = formato.Email.Pie = {campoBloque("QR", 2, "", 20)};
    Documento d;
    d.lineas = {lineaValor("CAFE", 4500)};

    enum Pagina { Factura, Preticket, Pdf };
    const struct {
        const char *nombre;
        Pagina pagina;
        QString huella;  // the identifier's lines joined; empty: none printed
    } casos[] = {{"factura", Factura, propia}, {"preticket en factura", Preticket, QString()}, {"pdf", Pdf, origen}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        test::PaginaPrueba pagina;
        if (c.pagina == Pdf)
            ImprimeTotalesFacturaPdf(t.app(), pagina.sup(), d, true);
        else
            ImprimeTotalesDocumento(t.app(), pagina.sup(), d, true, c.pagina == Preticket);
        EXPECT_EQ(pagina.sup().textos().join(QString()), c.huella);
    }
}

TPV_ENGINE_TEST_SUITE(HuellaTotalesDocumento);

} // namespace
} // namespace tpv
