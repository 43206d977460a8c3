#include "ui/frm_dibujos_mesas.h"
#include "state/accion_boton_operador.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "state/secuencia_teclado.h"
#include "sales/catalogo_panel.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/catalogo_listas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tpv::AjustesCaja;
using tpv::AjustesDispositivos;
using tpv::AjustesPantallaVentas;
using tpv::BotonFamilia;
using tpv::DatosFamilia;
using tpv::EstadoPaneles;
using tpv::EstadoPantallaVentas;
using tpv::PanelArticulos;
using tpv::PanelFamilias;

BotonFamilia familia(const char *codigo, const char *padre, qint16 caja = 1, bool barra = false, bool invent = false,
                     const char *dtactil = nullptr)
{
    BotonFamilia f;
    f.Codigo = QString::fromLatin1(codigo);
    f.Descripcion = QStringLiteral("Familia ") + f.Codigo;
    f.DTactil = dtactil ? QString::fromUtf8(dtactil) : f.Codigo;
    f.Dibujo = QStringLiteral("SINFOTO");
    f.Color = QStringLiteral("255");
    f.ColorTexto = QStringLiteral("0");
    f.NCaja = caja;
    f.Padre = QString::fromLatin1(padre);
    f.VerEnBarra = barra;
    f.Invent = invent;
    return f;
}

// Captions of the family buttons shown, in index order.
QStringList familiasVisibles(const PanelFamilias &p)
{
    QStringList out;
    for (auto *b : p.BtFamilia)
        if (!b->isHidden())
            out << (b->caption().isEmpty() ? QStringLiteral("<") : b->caption());
    return out;
}

QStringList articulosVisibles(const PanelArticulos &p)
{
    QStringList out;
    for (auto *b : p.BtArticulo)
        if (!b->isHidden())
            out << b->caption();
    return out;
}

// Family tree of till group 1 (and one family of group 2):
//   A > A1 > A1x, A2;  B;  C (bar only);  D (bar, shown everywhere);  E in group 2.
struct Paneles {
    tpv::test::TestApp t;
    PanelArticulos articulos{t.app()};
    PanelFamilias familias{t.app(), articulos};

    Paneles()
    {
        auto &aj = t->state<AjustesCaja>();
        aj.CajaDefecto = QStringLiteral("1");
        aj.CajaFamilias = QStringLiteral("1");
        t->state<tpv::CatalogoInicio>().ListaFamiliasCaja = {
            BotonFamilia{},         familia("A", "XX"),       familia("A1", "A"),
            familia("A1x", "A1"),   familia("A2", "A"),       familia("B", "XX"),
            familia("C", "XX", 1, true), familia("D", "XX", 1, true, true), familia("E", "XX", 2)};
    }
    // Presses the visible family button with that caption.
    void pulsa(const QString &caption)
    {
        for (int i = 0; i < 30; ++i)
            if (!familias.BtFamilia[size_t(i)]->isHidden() && familias.BtFamilia[size_t(i)]->caption() == caption)
                return familias.BtFamilia_Click(i);
        ADD_FAILURE() << "no family button " << caption.toStdString();
    }
};

struct CasoBarra {
    const char *nombre;
    bool barra;
    QStringList esperadas;
};

class FamiliasBarraScreen : public ::testing::TestWithParam<CasoBarra> {};

TEST_P(FamiliasBarraScreen, TopLevelOfTheGroupByBarFlag)
{
    Paneles p;
    p.familias.RefrescaFamilias(GetParam().barra);
    EXPECT_EQ(familiasVisibles(p.familias), GetParam().esperadas);
    EXPECT_TRUE(p.familias.IMAGE1->isHidden());
    EXPECT_TRUE(p.familias.IMAGE2->isHidden());
    EXPECT_EQ(p.t->state<EstadoPaneles>().HistorialFamilias.valores(), QStringList{"XX"});
}

INSTANTIATE_TEST_SUITE_P(Casos, FamiliasBarraScreen,
                         ::testing::Values(CasoBarra{"OtherTable", false, {"A", "B", "D"}},
                                           CasoBarra{"BarTable", true, {"C", "D"}}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(FamiliasNavegacionScreen, DownThroughSubfamiliesAndBackToTheTop)
{
    Paneles p;
    auto &pv = p.t->state<EstadoPantallaVentas>();
    const auto &historial = p.t->state<EstadoPaneles>().HistorialFamilias;
    p.familias.RefrescaFamilias(false);

    p.pulsa("A");
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"<", "A1", "A2"})) << "back entry first";
    EXPECT_EQ(p.familias.entrada(0).Codigo, "PATRAS");
    // The back button shows the store's back arrow, no text.
    EXPECT_EQ(p.familias.BtFamilia[0]->picture().toImage(), tpv::ui::FrmDibujosMesas::NuevosimagenBotones48(7).toImage());
    EXPECT_TRUE(p.familias.BtFamilia[0]->caption().isEmpty());
    EXPECT_TRUE(p.articulos.Frame4->isHidden());
    EXPECT_EQ(pv.TxtCodigo, "A");
    EXPECT_EQ(pv.TxtCodigoSelLength, 1);
    EXPECT_EQ(p.familias.FpbFamilias->text(), "A");

    p.pulsa("A1");
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"<", "A1x"}));
    EXPECT_EQ(historial.valores(), (QStringList{"XX", "A", "A1"}));

    p.familias.BtFamilia_Click(0);  // back: A's children
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"<", "A1", "A2"}));
    EXPECT_EQ(historial.valores(), (QStringList{"XX", "A"}));
    EXPECT_TRUE(pv.TxtCodigo.isEmpty());
    EXPECT_EQ(p.t->state<EstadoPaneles>().FamiliaPulsada, "PATRAS");

    p.familias.BtFamilia_Click(0);  // back: the top
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(historial.valores(), QStringList{"XX"});
    EXPECT_TRUE(p.familias.FpbFamilias->text().isEmpty());
}

// The back key's caption is the family's caption in the catalogue, as the
// last reload read it, found by its exact code (the first of two alike).
TEST(FamiliasNavegacionScreen, GoingBackShowsTheCataloguesCaptionOfTheFamily)
{
    Paneles p;
    p.t->state<tpv::CatalogoInicio>().ListaFamilias = {
        DatosFamilia{},
        DatosFamilia{QStringLiteral("A "), QStringLiteral("Familia A"), QStringLiteral("Con blanco"), QStringLiteral("0")},
        DatosFamilia{QStringLiteral("A"), QStringLiteral("Familia A"), QStringLiteral("Aperitivos"), QStringLiteral("0")},
        DatosFamilia{QStringLiteral("A"), QStringLiteral("Familia A"), QStringLiteral("Otra"), QStringLiteral("0")}};
    p.familias.RefrescaFamilias(false);
    p.pulsa("A");
    p.pulsa("A1");

    p.familias.BtFamilia_Click(0);  // back: A's children
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"<", "A1", "A2"}));
    EXPECT_EQ(p.familias.FpbFamilias->text(), "Aperitivos");
}

TEST(FamiliasNavegacionScreen, EmptyFamilyGroupTakesThisTill)
{
    Paneles p;
    p.familias.RefrescaFamilias(false);
    auto &aj = p.t->state<AjustesCaja>();
    aj.CajaFamilias.clear();
    p.pulsa("A");
    EXPECT_EQ(aj.CajaFamilias, "1");
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"<", "A1", "A2"}));
}

TEST(FamiliasNavegacionScreen, PagesOfThirtyAndPrintGroupCut)
{
    Paneles p;
    auto &lista = p.t->state<tpv::CatalogoInicio>().ListaFamiliasCaja;
    lista = {BotonFamilia{}};
    for (int i = 1; i <= 31; ++i)
        lista << familia(QByteArray::number(100 + i).constData(), "XX", 1, false, false,
                         (QByteArray::number(100 + i) + "#2").constData());
    p.t->state<tpv::ParametrosDocumentos>().ImprimirGrupo = true;
    p.familias.RefrescaFamilias(false);
    EXPECT_EQ(p.familias.TotalPaginasFamilias, 2);
    EXPECT_EQ(familiasVisibles(p.familias).size(), 30);
    EXPECT_EQ(familiasVisibles(p.familias).first(), "101") << "the text after # is not shown";
    EXPECT_FALSE(p.familias.IMAGE2->isHidden());

    p.familias.IMAGE2_Click();
    EXPECT_EQ(familiasVisibles(p.familias), QStringList{"131"});
    EXPECT_TRUE(p.familias.IMAGE2->isHidden());
    EXPECT_FALSE(p.familias.IMAGE1->isHidden());
    p.familias.IMAGE2_Click();  // no page beyond the last
    EXPECT_EQ(p.familias.PaginaFamilias, 1);
    p.familias.IMAGE1_Click();
    EXPECT_EQ(p.familias.PaginaFamilias, 0);
    EXPECT_TRUE(p.familias.IMAGE1->isHidden());
}

TEST(FamiliasNavegacionScreen, DallasExitSequenceOnlyRunsTheOperatorButton)
{
    Paneles p;
    p.familias.RefrescaFamilias(false);
    auto &dispositivos = p.t->state<AjustesDispositivos>();
    auto &pantallaLocal = p.t->state<AjustesPantallaVentas>();
    dispositivos.LlaveDallas = true;
    pantallaLocal.CodigoSalidaOculta = QStringLiteral("ZELT");
    auto &secuencia = p.t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas;
    secuencia = QStringLiteral("xxzelt");
    int operador = 0;
    tpv::test::Ganchos<tpv::BotonOperador>(p.t.app()).Accion = [&](tpv::App &) { ++operador; };
    p.pulsa("A");
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(secuencia.isEmpty());
    EXPECT_EQ(familiasVisibles(p.familias), (QStringList{"A", "B", "D"})) << "the press did nothing else";
}

// --- Article panel, on both engines.

class PanelArticulosScreen : public tpv::test::AppTest
{
protected:
    void articulo(const QString &codigo, const QString &familia, const QVariant &tipo = QStringLiteral("N"),
                  bool vendible = true, const QString &tactil = {}, const QVariant &color = QStringLiteral("255"))
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "DescripcionTactil, TipoArticulo, Vendible, Color, PVP1, PVP2, Orden) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1.5, 2.25, 0)"),
                     {codigo, familia, QStringLiteral("Art ") + codigo, tactil.isEmpty() ? codigo : tactil, tipo,
                      vendible, color});
    }
    void familiaDe(int n, const QString &familia = QStringLiteral("F1"))
    {
        for (int i = 1; i <= n; ++i)
            articulo(QStringLiteral("%1%2").arg(familia).arg(i, 3, 10, QChar('0')), familia);
    }
};

TEST_P(PanelArticulosScreen, FamilyArticlesOnlyWithPagesOfThirty)
{
    familiaDe(61);
    articulo(QStringLiteral("XC"), QStringLiteral("F1"), QStringLiteral("C"));
    articulo(QStringLiteral("XN"), QStringLiteral("F1"), QVariant());
    articulo(QStringLiteral("XV"), QStringLiteral("F1"), QStringLiteral("N"), false);
    articulo(QStringLiteral("Y1"), QStringLiteral("F2"));
    PanelArticulos p(t.app());
    p.DimensionaArticulos(QStringLiteral("F1"));
    p.MueveArticulos();
    const auto &cat = p.catalogo();
    EXPECT_EQ(cat.TotalPaginasArticulos, 3) << "type C, no type and not for sale are left out";
    EXPECT_EQ(articulosVisibles(p).size(), 30);
    EXPECT_EQ(articulosVisibles(p).first(), "F1001");
    EXPECT_EQ(p.BtArticulo[29]->caption(), "F1030");
    EXPECT_FALSE(p.command4->isHidden());
    EXPECT_TRUE(p.Command6->isHidden());

    p.command4_Click();
    EXPECT_EQ(p.BtArticulo[0]->caption(), "F1031");
    EXPECT_FALSE(p.Command6->isHidden());
    EXPECT_FALSE(p.command4->isHidden());
    p.command4_Click();
    EXPECT_EQ(articulosVisibles(p), QStringList{"F1061"});
    EXPECT_TRUE(p.command4->isHidden()) << "last page";
    p.Command6_Click();
    p.Command6_Click();
    EXPECT_EQ(cat.PaginaArticulos, 0);
    EXPECT_TRUE(p.Command6->isHidden());
    EXPECT_FALSE(p.command4->isHidden());
}

TEST_P(PanelArticulosScreen, NewArticleEntryIsLastAndNeverSold)
{
    familiaDe(30);
    t->state<tpv::ParametrosFilasCreadas>().ArticuloNuevoFam = true;
    PanelArticulos p(t.app());
    QStringList vendidos, nuevos;
    bool marcado = false;
    QObject::connect(&p, &PanelArticulos::articuloPulsado, [&](const QString &c) { vendidos << c; });
    QObject::connect(&p, &PanelArticulos::nuevoArticuloPulsado, [&](const QString &c) {
        nuevos << c;
        marcado = t->state<EstadoPantallaVentas>().PulsadoArticuloNuevo;
    });
    p.DimensionaArticulos(QStringLiteral("F1"));
    EXPECT_EQ(p.catalogo().TotalPaginasArticulos, 2);
    p.command4_Click();
    EXPECT_EQ(articulosVisibles(p), QStringList{"NUEVO Articulo"});
    t->state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("3");
    p.BtArticulo[0]->click();
    EXPECT_TRUE(vendidos.isEmpty());
    EXPECT_EQ(nuevos, QStringList{tpv::kCodigoArticuloNuevo});
    EXPECT_TRUE(marcado);
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().PulsadoArticuloNuevo);
    EXPECT_EQ(t->state<EstadoPantallaVentas>().txtCantidad, "1");
}

TEST_P(PanelArticulosScreen, PressedButtonHandsTheCode)
{
    articulo(QStringLiteral("A1"), QStringLiteral("F1"), QStringLiteral("N"), true, QStringLiteral("&Caña"));
    articulo(QStringLiteral("A2"), QStringLiteral("F1"));
    PanelArticulos p(t.app());
    QStringList vendidos;
    QObject::connect(&p, &PanelArticulos::articuloPulsado, [&](const QString &c) { vendidos << c; });
    p.DimensionaArticulos(QStringLiteral("F1"));
    p.MueveArticulos();
    auto &pv = t->state<EstadoPantallaVentas>();
    pv.txtCantidad = QStringLiteral("4");
    p.BtArticulo[0]->click();
    EXPECT_EQ(vendidos, QStringList{"A1"});
    EXPECT_EQ(pv.TxtCodigo, "A1");
    EXPECT_EQ(pv.txtCantidad, "1");
    EXPECT_EQ(t->state<EstadoPaneles>().TextoBotonArticulo, QStringLiteral("Caña"));
    EXPECT_EQ(p.entradaPulsada().Pvp[1], 2.25) << "the lookup gets the whole record";

    // A secondary press opens the article card instead of selling.
    QStringList fichas;
    QObject::connect(&p, &PanelArticulos::fichaArticuloPedida, [&](const QString &c) { fichas << c; });
    p.BtArticulo_MouseDown(1, 2);
    EXPECT_EQ(fichas, QStringList{"A2"});
    EXPECT_EQ(vendidos, QStringList{"A1"});
    EXPECT_FALSE(t->state<EstadoPaneles>().EditarArticuloPulsado);
}

TEST_P(PanelArticulosScreen, ColoursPriceOfTheTariffAndLowStock)
{
    articulo(QStringLiteral("A1"), QStringLiteral("F1"), QStringLiteral("N"), true, {}, QVariant());
    articulo(QStringLiteral("A2"), QStringLiteral("F1"), QStringLiteral("T"));
    articulo(QStringLiteral("A3"), QStringLiteral("F1"), QStringLiteral("N"), true, QStringLiteral("Rojo&"),
             QStringLiteral("16711680"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockDia = 10, MinimoDia = 5, StockActualDia = 2 "
                                "WHERE Codigo = ?"),
                 {QStringLiteral("A1")});
    t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    // Tariff 2 all Tuesday long in schedule 1.
    auto &h = t->state<tpv::EstadoHorariosTarifa>();
    h.reinicia();
    for (int n = 1; n <= tpv::EstadoHorariosTarifa::kTramos; ++n)
        h.tramo(1, 2, n) = {QTime(10, 0), QTime(10, 0), 9};
    h.tramo(1, 2, 1) = {QTime(0, 0), QTime(0, 0), 2};

    PanelArticulos p(t.app());
    p.DimensionaArticulos(QStringLiteral("F1"));
    p.MueveArticulos();
    EXPECT_EQ(p.catalogo().entrada(0).Color, "5237992");
    EXPECT_EQ(p.BtArticulo[0]->backColor(), QColor(232, 236, 79));
    EXPECT_EQ(p.LblPrecio[0]->text(), "2,25") << "price of the tariff in force";
    EXPECT_EQ(p.LblTextoArti[0]->text(), " * BAJO MIN =2");
    EXPECT_FALSE(p.LblTextoArti[0]->isHidden());
    EXPECT_TRUE(p.LblPrecio[1]->isHidden()) << "combinations show no price";
    EXPECT_EQ(p.BtArticulo[2]->caption(), "Rojo");
    EXPECT_EQ(p.BtArticulo[2]->backColor(), QColor(255, 0, 0));
    EXPECT_EQ(p.BtArticulo[2]->foreColor(), QColor(0, 0, 0));
}

// A button shows its picture only when the stored path is a file: a path
// that is missing, or that names a folder, leaves a text button.
TEST_P(PanelArticulosScreen, PictureOnlyFromAFile)
{
    const QString foto = t.folder().file(QStringLiteral("a.png"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(foto));
    const QString carpeta = t.folder().file(QStringLiteral("fotos"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const struct {
        const char *codigo;
        QVariant ruta;
        QString esperada;
    } casos[] = {
        {"A1", foto, foto},
        {"A2", carpeta, QStringLiteral("SINFOTO")},
        {"A3", t.folder().file(QStringLiteral("no_esta.png")), QStringLiteral("SINFOTO")},
        {"A4", QStringLiteral("SINFOTO"), QStringLiteral("SINFOTO")},
        {"A5", QVariant(), QStringLiteral("SINFOTO")},
    };
    for (const auto &c : casos) {
        articulo(QString::fromLatin1(c.codigo), QStringLiteral("F1"));
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Foto = ? WHERE Codigo = ?"),
                     {c.ruta, QString::fromLatin1(c.codigo)});
    }
    PanelArticulos p(t.app());
    p.DimensionaArticulos(QStringLiteral("F1"));
    p.MueveArticulos();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].codigo);
        EXPECT_EQ(p.catalogo().entrada(i).Foto, casos[i].esperada);
        EXPECT_EQ(p.BtArticulo[size_t(i)]->caption(), i == 0 ? QString() : QString::fromLatin1(casos[i].codigo));
    }
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("MueveArticulos"))) << t.dayLog().toStdString();
}

// A colour that is not a number is logged and only that colour is missing:
// the caption colour and the font of that button, and the next buttons,
// are still drawn.
TEST_P(PanelArticulosScreen, AColourThatIsNotANumberLeavesOnlyThatColourOut)
{
    articulo(QStringLiteral("A1"), QStringLiteral("F1"), QStringLiteral("N"), true, {}, QStringLiteral("verde"));
    articulo(QStringLiteral("A2"), QStringLiteral("F1"), QStringLiteral("N"), true, {}, QStringLiteral("255"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET ColorTexto = '16711680'"));
    t->state<tpv::AjustesPantallaVentas>().TamanoLetraArticulo = 14;

    PanelArticulos p(t.app());
    p.DimensionaArticulos(QStringLiteral("F1"));
    p.MueveArticulos();
    EXPECT_EQ(p.BtArticulo[0]->caption(), "A1");
    EXPECT_EQ(p.BtArticulo[0]->foreColor(), QColor(0, 0, 255));
    EXPECT_EQ(p.BtArticulo[0]->font().pointSize(), p.BtArticulo[1]->font().pointSize());
    EXPECT_EQ(p.BtArticulo[1]->backColor(), QColor(255, 0, 0));
    EXPECT_EQ(p.BtArticulo[1]->foreColor(), QColor(0, 0, 255));
    EXPECT_FALSE(p.Frame4->isHidden());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("MueveArticulos"))) << t.dayLog().toStdString();
}

TEST_P(PanelArticulosScreen, FamilyPressLoadsItsArticlesAndSecondPressClearsTheCode)
{
    familiaDe(3, QStringLiteral("B"));
    Paneles p;
    p.t.connectMain(connectionString());
    p.familias.RefrescaFamilias(false);
    p.pulsa("B");
    EXPECT_EQ(articulosVisibles(p.articulos), (QStringList{"B001", "B002", "B003"}));
    EXPECT_EQ(p.t->state<EstadoPantallaVentas>().TxtCodigo, "B");
    EXPECT_FALSE(p.articulos.Frame4->isHidden());
    p.pulsa("B");
    EXPECT_TRUE(p.t->state<EstadoPantallaVentas>().TxtCodigo.isEmpty());
    EXPECT_EQ(articulosVisibles(p.articulos).size(), 3);
}

TEST_P(PanelArticulosScreen, DefaultFamilyOpensOnlyWhenForSale)
{
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("F1"), QStringLiteral("Bebidas"), QStringLiteral("Refrescos y zumos 18"), true});
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("F9"), QStringLiteral("Baja"), QString(), false});
    familiaDe(2);
    familiaDe(2, QStringLiteral("F9"));
    Paneles p;
    p.t.connectMain(connectionString());
    auto &aj = p.t->state<AjustesCaja>();
    aj.FamiliaDefecto = QStringLiteral("F9");
    p.familias.pasaaabrirfamiliapordefecto();
    EXPECT_TRUE(articulosVisibles(p.articulos).isEmpty()) << "not for sale: panels unchanged";
    aj.FamiliaDefecto = QStringLiteral("F1");
    p.familias.pasaaabrirfamiliapordefecto();
    EXPECT_EQ(articulosVisibles(p.articulos), (QStringList{"F1001", "F1002"}));
    EXPECT_EQ(p.familias.FpbFamilias->text(), "Refrescos y zumos 18");
    EXPECT_EQ(p.familias.FpbFamilias->font().pointSize(), 12) << "18 characters";
}

// The options menu's all-families view: every family listed for any till,
// flat, by touch caption then description; a picture only where its file is
// there; no back entry, no print-group cut, and the way back untouched.
TEST_P(PanelArticulosScreen, AllFamiliesOfEveryTillFlatByCaption)
{
    QTemporaryDir carpeta;
    const QString foto = carpeta.filePath(QStringLiteral("fam.png"));
    QImage(8, 8, QImage::Format_RGB32).save(foto);
    const auto fam = [&](const char *codigo, const char *descripcion, const char *tactil, const QString &dibujo) {
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, "
                                    "ColorTexto, Padre) VALUES (?, ?, ?, ?, '255', '65280', 'A')"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(descripcion), QString::fromLatin1(tactil),
                      dibujo});
    };
    fam("F1", "Bbb", "Beta", QStringLiteral("SINFOTO"));
    fam("F2", "Aaa", "Beta", carpeta.filePath(QStringLiteral("no_esta.png")));
    fam("F3", "Zzz", "Alfa#3", foto);
    fam("F9", "Suelta", "Aaaa", QString());
    db().execute(QStringLiteral("INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (1, 'F1', 1), (2, 'F2', 1), "
                                "(2, 'F3', 2)"));
    Paneles p;
    p.t.connectMain(connectionString());
    p.t->state<tpv::ParametrosDocumentos>().ImprimirGrupo = true;
    p.familias.RefrescaFamilias(false);
    p.pulsa("A");
    const auto &historial = p.t->state<EstadoPaneles>().HistorialFamilias;
    ASSERT_EQ(historial.valores(), (QStringList{"XX", "A"}));

    p.familias.MuestraTodasFamilias();
    QStringList codigos;
    for (int i = 0; i < 30; ++i)
        if (!p.familias.entrada(i).Descripcion.isEmpty())
            codigos << p.familias.entrada(i).Codigo;
    EXPECT_EQ(codigos, (QStringList{"F3", "F2", "F1"})) << "F9 is in no till; no back entry";
    const auto &f3 = p.familias.entrada(0);
    EXPECT_EQ(f3.DTactil, "Alfa#3") << "no print-group cut";
    EXPECT_EQ(f3.Dibujo, foto);
    EXPECT_EQ(f3.Color, 255);
    EXPECT_EQ(f3.ColorTexto, 65280);
    EXPECT_TRUE(f3.Padre.isEmpty());
    EXPECT_EQ(p.familias.entrada(1).Dibujo, "SINFOTO") << "its file is not there";
    EXPECT_EQ(p.familias.entrada(2).Dibujo, "SINFOTO");
    EXPECT_EQ(p.familias.lbltexto[0]->text(), "Alfa#3");
    EXPECT_FALSE(p.familias.lbltexto[0]->isHidden());
    EXPECT_EQ(p.familias.BtFamilia[1]->caption(), "Beta");
    EXPECT_EQ(familiasVisibles(p.familias).size(), 3);
    EXPECT_EQ(p.familias.TotalPaginasFamilias, 1);
    EXPECT_TRUE(p.familias.IMAGE2->isHidden());
    EXPECT_EQ(historial.valores(), (QStringList{"XX", "A"})) << "the way back is untouched";
}

// The captions lie on the buttons: a touch on one, through the window as a
// real touch arrives, goes to the sales screen's handler of the button under
// it (here the panels alone stand for the screen), the secondary press of
// an article caption opening the article card as on the button.
TEST_P(PanelArticulosScreen, ATouchOnACaptionPressesTheButtonUnderIt)
{
    familiaDe(2, QStringLiteral("B"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockDia = 10, MinimoDia = 5, StockActualDia = 2 "
                                "WHERE Codigo = ?"),
                 {QStringLiteral("B001")});
    Paneles p;
    p.t.connectMain(connectionString());
    p.t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    // Family B shows a picture: its caption is a label over the button.
    const QString foto = p.t.folder().file(QStringLiteral("b.png"));
    QImage(8, 8, QImage::Format_RGB32).save(foto);
    for (BotonFamilia &f : p.t->state<tpv::CatalogoInicio>().ListaFamiliasCaja)
        if (f.Codigo == u"B")
            f.Dibujo = foto;
    p.familias.RefrescaFamilias(false);
    QStringList vendidos, fichas;
    QObject::connect(&p.articulos, &PanelArticulos::articuloPulsado, [&](const QString &c) { vendidos << c; });
    QObject::connect(&p.articulos, &PanelArticulos::fichaArticuloPedida, [&](const QString &c) { fichas << c; });
    std::vector<int> articulos, familias;
    auto &acciones = tpv::test::Ganchos<tpv::AccionesPantallaVentas>(p.t.app());
    acciones.BtArticulo_Click = [&](tpv::App &, int i) {
        articulos.push_back(i);
        p.articulos.BtArticulo_Click(i);
    };
    acciones.BtFamilia_Click = [&](tpv::App &, int i) {
        familias.push_back(i);
        p.familias.BtFamilia_Click(i);
    };
    const auto toca = [](QWidget &ventana, QWidget *etiqueta, Qt::MouseButton boton = Qt::LeftButton) {
        ASSERT_TRUE(etiqueta->isVisibleTo(&ventana));
        QTest::mouseClick(ventana.windowHandle(), boton, {}, etiqueta->mapTo(&ventana, etiqueta->rect().center()));
    };

    p.familias.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.familias));
    int b = -1;
    for (int i = 0; i < 30; ++i)
        if (p.familias.lbltexto[size_t(i)]->text() == u"B")
            b = i;
    ASSERT_GE(b, 0);
    toca(p.familias, p.familias.lbltexto[size_t(b)]);
    EXPECT_EQ(p.t->state<EstadoPantallaVentas>().TxtCodigo, "B") << "the family under its caption was pressed";
    EXPECT_EQ(articulosVisibles(p.articulos), (QStringList{"B001", "B002"}));

    p.articulos.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.articulos));
    toca(p.articulos, p.articulos.LblTextoArti[0]);
    toca(p.articulos, p.articulos.LblPrecio[1]);
    EXPECT_EQ(vendidos, (QStringList{"B001", "B002"}));
    EXPECT_EQ(familias, (std::vector<int>{b}));
    EXPECT_EQ(articulos, (std::vector<int>{0, 1}));

    toca(p.articulos, p.articulos.LblPrecio[0], Qt::RightButton);
    EXPECT_EQ(fichas, (QStringList{"B001"}));
    toca(p.articulos, p.articulos.LblTextoArti[0]);
    EXPECT_EQ(vendidos, (QStringList{"B001", "B002", "B001"})) << "the next touch sells again";

    // A caption over a button that does not take touches does nothing.
    p.articulos.BtArticulo[1]->setEnabled(false);
    toca(p.articulos, p.articulos.LblPrecio[1]);
    EXPECT_EQ(vendidos.size(), 3);
}

TPV_ENGINE_TEST_SUITE(PanelArticulosScreen);

} // namespace
