#include "printing/bloques_documento.h"
#include "printing/bloques_simples.h"

#include "core/documento.h"
#include "core/venta_abierta.h"

#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "state/lineas_impresion.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/totales_venta.h"
#include "support/test_app.h"
#include "pagina_prueba.h"

#include <gtest/gtest.h>

#include <memory>

namespace tpv {
namespace {

using Elemento = SuperficiePagina::Elemento;

CampoFormato campoSimple(const char *tipo, double columna, const char *texto = "", double fila = 0)
{
    return test::CampoPrueba(tipo, columna, fila, texto, 9);
}

LineaTicket lineaSimple(const char *descripcion, double cantidad, double punitario, const char *tipo = "",
                        const char *codigo = "1")
{
    LineaTicket l;
    l.Descripcion = QString::fromUtf8(descripcion);
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = cantidad * punitario;
    l.TipoArticulo = QString::fromLatin1(tipo);
    l.Codigo = QString::fromLatin1(codigo);
    return l;
}

class BloquesSimples : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &f = t->state<FormatoFactura>().Factura;
        f.AltoCabecera = 8;
        f.AltoCuerpo = 10;
    }

    void lineas(const QList<LineaTicket> &l)
    {
        QList<LineaTicket> todas{LineaTicket{}};
        todas += l;
        t->state<EstadoLineasImpresion>().LineasImprimir = todas;
    }

    // The texts of each row (cm, page), left to right in drawing order.
    QStringList fila(double cm, int pagina = 1) const
    {
        QStringList out;
        for (const Elemento &e : p->elementos())
            if (e.tipo == Elemento::Texto && e.pagina == pagina && qAbs(e.twips.top() / 567 - cm) < 0.001)
                out << e.texto;
        return out;
    }

    test::TestApp t;
    std::unique_ptr<test::PaginaPrueba> p = std::make_unique<test::PaginaPrueba>();
    Documento d;  // the document the page prints
};

// Every line prints through the same fields whatever its kind; unit prices
// and amounts in general number form as the annulling document stores them;
// a discount line shows the price before the discount and its percentage.
TEST_F(BloquesSimples, CadaLineaPasaPorLosCamposYSuTipoNoCambia)
{
    const DisenoFormato diseno{campoSimple("CANTIDAD", 1, "x"), campoSimple("DESCRIPCION", 2), campoSimple("PUNITARIO", 6),
                               campoSimple("IMPORTE", 8), campoSimple("DTO_UNITARIO", 10)};
    lineas({lineaSimple("Tarta", -2, 6.25), lineaSimple(".DTO. 20% Bizcocho", -1, 8), lineaSimple("Pesado", 0, 3, "W"),
            lineaSimple("Primer plato", 1, 0, "P"), lineaSimple("Albaran 7", 1, 0, "", "0098")});
    const struct {
        bool tienda;
        QList<QStringList> filas;
    } casos[] = {
        {false,
         {{"-2", "Tarta", "6,25", "-12,5"}, {"-1", "Bizcocho", "10", "-8", "20"}, {"0", "Pesado", "3", "0"},
          {"1", "Primer plato", "0", "0"}, {"1", "Albaran 7", "0", "0"}}},
        {true,
         {{"-2x", "Tarta", "6,25", "-12,5"}, {"-1x", "Bizcocho", "10", "-8", "20"}, {"0x", "Pesado", "3", "0"},
          {"1x", "Primer plato", "0", "0"}, {"1x", "Albaran 7", "0", "0"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tienda ? "tienda" : "bar");
        p = std::make_unique<test::PaginaPrueba>();
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        ImprimeLineasSimple(t.app(), p->sup(), d, diseno);
        for (qsizetype i = 0; i < c.filas.size(); ++i)
            EXPECT_EQ(fila(8 + 0.5 * double(i)), c.filas[i]) << i;
        const auto &b = t->state<EstadoBloquesImpresion>();
        EXPECT_EQ(b.TotalDescuentoUnitario, 200);
        EXPECT_EQ(b.ImporteSumaYSigue, -2050);
        EXPECT_DOUBLE_EQ(b.FilaImpresionActual, 10.5);
        const auto &impresas = t->state<EstadoLineasImpresion>().LineasImprimir;
        EXPECT_EQ(impresas[3].TipoArticulo, QStringLiteral("W"));
        EXPECT_EQ(impresas[4].TipoArticulo, QStringLiteral("P"));
        EXPECT_EQ(impresas[5].TipoArticulo, QString());
    }
}

// A shop line's observations take one more row, with the fields after the
// description; without valuing the unit price goes and the amount stays.
TEST_F(BloquesSimples, ObservacionesDeTiendaYDocumentoSinValorar)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    t->state<DocumentoImpreso>().SinValorar = true;
    const DisenoFormato diseno{campoSimple("CANTIDAD", 1), campoSimple("DESCRIPCION", 2), campoSimple("PUNITARIO", 6),
                               campoSimple("IMPORTE", 8)};
    LineaTicket conNota = lineaSimple("Camisa", -1, 20);
    conNota.Observaciones = QStringLiteral("talla L, color azul marino, sin bolsillo");
    lineas({conNota, lineaSimple("Calcetines", -3, 2)});
    ImprimeLineasSimple(t.app(), p->sup(), d, diseno);
    EXPECT_EQ(fila(8), (QStringList{"-1", "Camisa"}));
    EXPECT_EQ(fila(8.5), (QStringList{"talla L, color azul marino, sin bolsillo", "-20"}));
    EXPECT_EQ(fila(9), (QStringList{"-3", "Calcetines", "-6"}));
}

// A full body goes on the next page under the invoice header, with the
// carried sum at the "SUMAYSIGUE" field, or in the top left corner when
// the layout has none; never past the body.
TEST_F(BloquesSimples, LaPaginaSaltaConLaSumaQueSigue)
{
    auto &f = t->state<FormatoFactura>().Factura;
    f.AltoCuerpo = 1.3;
    f.Cabecera = {campoSimple("TEXTO", 1, "CABECERA", 1), campoSimple("NDOCUMENTO", 1, "", 2)};
    // The header of the next page is the annulling document's, from its value.
    d.serie = QStringLiteral("A");
    d.numero = QStringLiteral("0000000000057");
    d.anula = QStringLiteral("TA0000000000009");
    lineas({lineaSimple("A", 1, -1), lineaSimple("B", 1, -2), lineaSimple("C", 1, -3), lineaSimple("D", 1, -4)});
    const struct {
        DisenoFormato diseno;
        const char *suma;
        double columna, fila;
    } casos[] = {
        {{campoSimple("DESCRIPCION", 2), campoSimple("SUMAYSIGUE", 12, "Suma y sigue", 7)}, "Suma y sigue -6,00", 12, 7},
        {{campoSimple("DESCRIPCION", 2)}, " -6,00", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.suma);
        p = std::make_unique<test::PaginaPrueba>();
        ImprimeLineasSimple(t.app(), p->sup(), d, c.diseno);
        EXPECT_EQ(p->saltos, 1);
        EXPECT_EQ(fila(9), QStringList{"C"});
        EXPECT_EQ(fila(8.5, 2), QStringList{"D"});
        EXPECT_EQ(fila(1, 2), QStringList{"CABECERA"});
        EXPECT_EQ(fila(2, 2), QStringList{"Ticket: A/57"});
        const Elemento *suma = p->texto(QString::fromUtf8(c.suma));
        ASSERT_NE(suma, nullptr);
        EXPECT_EQ(suma->pagina, 2);
        EXPECT_NEAR(suma->twips.top() / 567, c.fila, 0.001);
        EXPECT_NEAR(suma->twips.left() / 567, c.columna, 0.001);
    }
}

// The totals: the stored amounts alone as plain numbers (no fixed decimals,
// no thousands grouping), one VAT amount, the stored payment text, the
// amount handed over (two decimals only with VAT); the kinds this block
// lacks, lines and boxes draw nothing. SinValorar is neither read nor
// reset, and the sale is left without a customer.
TEST_F(BloquesSimples, LosTotalesSoloConocenSusCampos)
{
    GrupoIva total;
    total.Base = -1100;
    total.Cuota = -150;
    total.Total = -125050;
    t->state<EstadoTotalesVenta>().TotalesVenta = total;
    auto &doc = t->state<DocumentoImpreso>();
    doc.FormaPagoDocumento = QStringLiteral("CON");
    doc.EntregadoDocumento = 1000;
    doc.CambioDocumento = 150;
    t->state<EstadoBloquesImpresion>().TotalDescuentoUnitario = 200;
    t->state<FormatoFactura>().Factura.Pie = {
        campoSimple("TEXTO", 1, "Gracias", 1),        campoSimple("TOTAL", 1, "EUR", 2),
        campoSimple("IVA", 1, "IVA", 3),              campoSimple("BASE", 1, "Base", 4),
        campoSimple("FORMAPAGO", 1, "", 5),           campoSimple("ENTREGADO", 1, "EUR", 6),
        campoSimple("DTO_UNITARIO", 1, "Dto.", 7),    campoSimple("SUBTOTAL", 1, "Sub", 8),
        campoSimple("DESCUENTO", 1, "Desc", 8),       campoSimple("RECARGO", 1, "Rec", 8),
        campoSimple("QR2", 1, "", 8),                 campoSimple("OPCCLIENTE", 1, "*TOTAL", 8),
        campoSimple("CUADRADORELLENO", 1, "", 9),     campoSimple("LINEA", 1, "", 9),
        campoSimple("CUADRADO", 1, "", 9),            campoSimple("total", 1, "minusculas", 9)};
    const struct {
        bool conIva;
        QStringList textos;
    } casos[] = {
        {true, {"Gracias", "-1250,5", "-1,5", "-11", "CON", "Entregado 10,00 EUR Devolución : 1,50 EUR"}},
        {false, {"Gracias", "-1250,5", "-1,5", "-11", "CON", "Entregado 10 EUR Devolución : 1,5 EUR", "Dto. 2,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conIva ? "con IVA" : "sin IVA");
        for (const bool sinValorar : {false, true}) {
            SCOPED_TRACE(sinValorar ? "sin valorar" : "valorado");
            doc.SinValorar = sinValorar;
            t->state<EstadoVenta>().PonClienteActual(QStringLiteral("25"));
            p = std::make_unique<test::PaginaPrueba>();
            ImprimeTotalesSimple(t.app(), p->sup(), c.conIva);
            EXPECT_EQ(p->sup().textos(), c.textos) << "the amounts print whatever SinValorar holds";
            for (const Elemento &e : p->elementos())
                EXPECT_EQ(e.tipo, Elemento::Texto);
            EXPECT_EQ(doc.SinValorar, sinValorar) << "the block leaves SinValorar as it found it";
            EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QString()) << "no customer is left for the sale";
        }
    }
}

} // namespace
} // namespace tpv
