// The offers applied to the sale lines at payment: units split out, the
// first offer of the list deciding, "n for m" and percentage groups,
// family offers and tariff offers, and the points the lines earn.
#include "pricing/ofertas_venta.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tpv {
namespace {

LineaTicket lineaOfertas(const QString &codigo, const QString &familia, double cantidad, double unitario)
{
    LineaTicket l;
    l.Codigo = codigo;
    l.CodigoFamilia = familia;
    l.Descripcion = QStringLiteral("Art ") + codigo;
    l.Cantidad = cantidad;
    l.Punitario = unitario;
    l.Precio = cantidad * unitario;
    return l;
}

Oferta ofertaDe(const QString &articulo, const QString &tipo, double dto = 0, const QString &familia = QString())
{
    Oferta o;
    o.Norden = QStringLiteral("1");
    o.Articulo = articulo;
    o.Familia = familia;
    o.dtofamilia = !familia.isEmpty();
    o.Tipo = tipo;
    o.DTo = dto;
    o.Descripcion = QStringLiteral("Oferta");
    return o;
}

// Applies the list line by line as the payment does after the unit split.
QList<LineaTicket> aplica(QList<LineaTicket> lineas, const QList<Oferta> &ofertas)
{
    DesglosaLineasUnidades(lineas);
    const int ultima = int(lineas.size()) - 1;
    for (int i = 1; i <= ultima; ++i) {
        if (lineas.at(i).Precio <= 0 || lineas.at(i).MarcaOferta)
            continue;
        const OfertaEncontrada e = BuscaOfertaArticulo(ofertas, lineas.at(i).Codigo, lineas.at(i).CodigoFamilia);
        if (e.NoEncontrada)
            continue;
        const Oferta &o = ofertas.at(e.IndiceOferta.toInt());
        if (e.PorFamilia)
            AplicaOfertaFamilia(lineas, i, o);
        else
            AplicaOfertaArticulo(lineas, i, o);
    }
    return lineas;
}

double suma(const QList<LineaTicket> &lineas)
{
    double s = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        s += lineas.at(i).Precio;
    return s;
}

TEST(OfertasVenta, SplitsWholeQuantitiesIntoUnits)
{
    QList<LineaTicket> lineas{LineaTicket{}, lineaOfertas("A", "F1", 3, 2), lineaOfertas("B", "F1", 1.5, 2),
                              lineaOfertas("C", "F1", 2, 0)};
    lineas[3].Precio = 0;
    DesglosaLineasUnidades(lineas);
    ASSERT_EQ(lineas.size(), 7);
    EXPECT_DOUBLE_EQ(lineas.at(1).Cantidad, 1);
    EXPECT_DOUBLE_EQ(lineas.at(1).Precio, 2);
    EXPECT_DOUBLE_EQ(lineas.at(2).Cantidad, 1.5);  // fractional quantities stay
    EXPECT_EQ(lineas.at(4).Codigo, QStringLiteral("A"));
    EXPECT_EQ(lineas.at(5).Codigo, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(lineas.at(6).Precio, 0);      // a free line gives free units
    EXPECT_DOUBLE_EQ(suma(lineas), 9);
}

struct CasoOferta {
    const char *nombre;
    double cantidad;
    const char *tipo;
    double dto;
    double total;
};

class OfertasVentaGrupos : public ::testing::TestWithParam<CasoOferta>
{
};

TEST_P(OfertasVentaGrupos, GroupsOfUnitsTakeTheOffer)
{
    const CasoOferta &c = GetParam();
    const QList<LineaTicket> lineas =
        aplica({LineaTicket{}, lineaOfertas("A", "F1", c.cantidad, 2.5)}, {Oferta{}, ofertaDe("A", c.tipo, c.dto)});
    EXPECT_NEAR(suma(lineas), c.total, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Casos, OfertasVentaGrupos,
                         ::testing::Values(CasoOferta{"DosPorUno", 2, "2X1", 0, 2.5},
                                           CasoOferta{"TresPorDosConUnidadSuelta", 4, "3X2", 0, 7.5},
                                           CasoOferta{"GrupoIncompleto", 2, "3X2", 0, 5},
                                           CasoOferta{"SegundaUnidadAlCincuenta", 3, "2", 50, 6.25},
                                           CasoOferta{"PorcentajeRedondeado", 1, "1", 33, 1.68}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(OfertasVenta, FreeUnitsCarryTheOfferText)
{
    const QList<LineaTicket> lineas =
        aplica({LineaTicket{}, lineaOfertas("A", "F1", 2, 3)}, {Oferta{}, ofertaDe("A", "2X1")});
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_DOUBLE_EQ(lineas.at(1).Precio, 3);
    EXPECT_DOUBLE_EQ(lineas.at(2).Precio, 0);
    EXPECT_EQ(lineas.at(2).Descripcion, QStringLiteral("Oferta Art A"));
    EXPECT_TRUE(lineas.at(1).MarcaOferta && lineas.at(2).MarcaOferta);
}

// The discounted unit of an article's percentage offer is written as a free
// unit is; a family's keeps its own text first.
TEST(OfertasVenta, PercentageUnitsCarryTheOfferTextByKind)
{
    const QList<LineaTicket> articulo =
        aplica({LineaTicket{}, lineaOfertas("A", "F1", 2, 3)}, {Oferta{}, ofertaDe("A", "2", 50)});
    EXPECT_EQ(articulo.at(2).Descripcion, QStringLiteral("Oferta Art A"));
    const QList<LineaTicket> familia = aplica({LineaTicket{}, lineaOfertas("A", "F1", 2, 3)},
                                              {Oferta{}, ofertaDe(QString(), "2", 50, QStringLiteral("F1"))});
    EXPECT_EQ(familia.at(2).Descripcion, QStringLiteral("Art A Oferta"));
}

TEST(OfertasVenta, TheFirstOfferOfTheListDecides)
{
    const Oferta todos = ofertaDe(QStringLiteral("XXX"), QStringLiteral("1"), 10);
    const Oferta propia = ofertaDe(QStringLiteral("A"), QStringLiteral("2X1"));
    const OfertaEncontrada e = BuscaOfertaArticulo({Oferta{}, todos, propia}, QStringLiteral("A"), QStringLiteral("F1"));
    EXPECT_FALSE(e.NoEncontrada);
    EXPECT_EQ(e.IndiceOferta, QStringLiteral("1"));
    const QList<LineaTicket> lineas =
        aplica({LineaTicket{}, lineaOfertas("A", "F1", 2, 10)}, {Oferta{}, todos, propia});
    EXPECT_DOUBLE_EQ(suma(lineas), 18);
    EXPECT_TRUE(BuscaOfertaArticulo({Oferta{}, propia}, QStringLiteral("B"), QStringLiteral("F1")).NoEncontrada);
}

TEST(OfertasVenta, FamilyOffersGatherUnitsOfDifferentArticles)
{
    const QList<LineaTicket> lineas = aplica({LineaTicket{}, lineaOfertas("A", "F1", 1, 4), lineaOfertas("B", "F2", 1, 9),
                                              lineaOfertas("C", "F1", 1, 4)},
                                             {Oferta{}, ofertaDe(QString(), "2X1", 0, QStringLiteral("F1"))});
    EXPECT_DOUBLE_EQ(suma(lineas), 13);
    EXPECT_DOUBLE_EQ(lineas.at(3).Precio, 0);
}

TEST(OfertasVenta, OffersMarkedNoChangeNothing)
{
    Oferta o = ofertaDe(QStringLiteral("A"), QStringLiteral("2X1"));
    o.Descripcion = QStringLiteral("NO");
    EXPECT_DOUBLE_EQ(suma(aplica({LineaTicket{}, lineaOfertas("A", "F1", 2, 3)}, {Oferta{}, o})), 6);
}

// A kind whose count is no digit is an offer set up wrong: the error reaches
// the offer procedure (which logs it and puts the lines back) instead of the
// offer being passed over unseen. The tariff offer, applied before the
// lines are visited, is no such kind.
TEST(OfertasVenta, AKindWithoutItsCountIsAnError)
{
    for (const char *tipo : {"AX1", "3XA", "X"}) {
        QList<LineaTicket> lineas{LineaTicket{}, lineaOfertas("A", "F1", 1, 3), lineaOfertas("A", "F1", 1, 3)};
        EXPECT_THROW(AplicaOfertaArticulo(lineas, 1, ofertaDe("A", tipo)), std::invalid_argument) << tipo;
        EXPECT_THROW(AplicaOfertaFamilia(lineas, 1, ofertaDe(QString(), tipo, 0, QStringLiteral("F1"))),
                     std::invalid_argument)
            << tipo;
    }
    QList<LineaTicket> lineas{LineaTicket{}, lineaOfertas("A", "F1", 1, 3)};
    EXPECT_FALSE(AplicaOfertaArticulo(lineas, 1, ofertaDe(QStringLiteral("XXX"), QStringLiteral("N PVP"), 0.4)));
    EXPECT_DOUBLE_EQ(suma(lineas), 3);
}

// A family's global discount takes each of its lines in turn; the offer for
// every article ("XXX") takes no line through a family.
TEST(OfertasVenta, AFamilysGlobalDiscountTakesEachLineAndXxxNoneThroughTheFamily)
{
    const QList<LineaTicket> lineas =
        aplica({LineaTicket{}, lineaOfertas("A", "F1", 1, 10), lineaOfertas("B", "F2", 1, 10), lineaOfertas("C", "F1", 1, 20)},
               {Oferta{}, ofertaDe(QString(), "DTO GLOBAL", 10, QStringLiteral("F1"))});
    EXPECT_DOUBLE_EQ(lineas.at(1).Precio, 9);
    EXPECT_DOUBLE_EQ(lineas.at(2).Precio, 10);
    EXPECT_DOUBLE_EQ(lineas.at(3).Precio, 18);
    EXPECT_EQ(lineas.at(3).Descripcion, QStringLiteral("Art C Oferta"));
    EXPECT_TRUE(lineas.at(1).MarcaOferta && !lineas.at(2).MarcaOferta && lineas.at(3).MarcaOferta);
    QList<LineaTicket> dos{LineaTicket{}, lineaOfertas("A", "F1", 1, 3), lineaOfertas("A", "F1", 1, 3)};
    Oferta todos = ofertaDe(QStringLiteral("XXX"), QStringLiteral("2X1"), 0, QStringLiteral("F1"));
    EXPECT_FALSE(AplicaOfertaFamilia(dos, 1, todos));
    EXPECT_TRUE(AplicaOfertaArticulo(dos, 1, todos));
    EXPECT_DOUBLE_EQ(suma(dos), 3);
}

TEST(OfertasVenta, TariffOfferIsFoundByItsKind)
{
    Oferta tarifa = ofertaDe(QStringLiteral("XXX"), QStringLiteral("N PVP"), 2.5);
    EXPECT_EQ(DameOfertaNPvp({Oferta{}, ofertaDe(QStringLiteral("A"), QStringLiteral("2X1")), tarifa}), 2);
    EXPECT_EQ(DameOfertaNPvp({Oferta{}}), 0);
}

TEST(OfertasVenta, PointsRoundLineByLineHalvesToEven)
{
    QList<LineaTicket> lineas{LineaTicket{}, lineaOfertas("A", "F1", 1, 2.5), lineaOfertas("B", "F1", 1, 1.5),
                              lineaOfertas("C", "F1", 1, -4)};
    for (qsizetype i = 1; i < lineas.size(); ++i)
        lineas[i].Puntos = 1;
    EXPECT_EQ(CalculaPuntosLineas(lineas.mid(0, 2)), 2);
    EXPECT_EQ(CalculaPuntosLineas(lineas), 4);  // a negative line earns nothing
}

} // namespace
} // namespace tpv
