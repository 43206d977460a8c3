/*
 * Runs article codes through tpv::VerificaCodigo and checks the ticket lines, stored rows, prompts
 * and input boxes that result, with a small separate check of DameCantidadBalanza. A test adds its
 * articles to the catalogue, scripts answers for the dialogs it expects, fills the code and
 * quantity in EstadoPantallaVentas and starts the lookup. Answers have to be registered first,
 * because the forms open inside that call, and the pickers hand their choices back through shared
 * state. The second argument of VerificaCodigo selects between two sets of rules: true for an
 * article key, false or left out for a typed code. Lines pile up on table "1" during a test, so
 * looped cases look at the last line or at the growth in size.
 */
#include "sales/frm_modificaciones.h"
#include "catalogue/frm_combinado.h"
#include "catalogue/frm_combinado_tienda.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_menus.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "catalogue/resultados_constructores.h"
#include "core/articulos.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "support/sesion_cortada.h"
#include "support/sesion_que_falla.h"
#include "platform/schema.h"
#include "core/matriz_lineas.h"
#include "orders/curso_actual.h"
#include "state/acciones_pantalla_ventas.h"
#include "sales/busqueda_codigo.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/catalogo_listas.h"
#include "state/espera_sin_conexion.h"
#include "startup/parametros_globales.h"
#include "support/test_app.h"
#include "teclado_cantidad.h"
#include "support/test_database.h"
#include "documents/frm_cambia_cantidad_oferta.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using tpv::EstadoDialogos;
using tpv::EstadoPantallaVentas;
using tpv::LineaTicket;
using tpv::ParametrosCobro;
using tpv::ParametrosCocina;
using tpv::ParametrosDocumentos;
using tpv::ParametrosFilasCreadas;
using tpv::ParametrosPantallaVentas;

// One catalogue row for alta(). The tests mostly fill it by position, so the order of the fields
// is part of its use: a field inserted in the middle would silently shift values such as the
// qualifier, the weight mark and the points.
struct Articulo {
    QString codigo;
    QString descripcion;
    QString tipo = QStringLiteral("X");
    // A QVariant rather than a double, so that a test can pass an empty QVariant() and store a
    // missing price, which is a different row from one with price 0.
    QVariant pvp1 = 2.5;
    bool pararCantidad = false;
    int calificador = 0;
    // Any weighed case in these tests sets 1 here, and the default 0 means the weight box and the
    // scale are left alone for the article.
    double stockMax = 0;
    double puntos = 0;
    QString barras = QStringLiteral("0");
    bool vendible = true;
};

// Group 1 prices at tariff 1 all day, every weekday.
void tarifaUno(tpv::App &app)
{
    // Clears whatever bands were there before, so that the seven set below are the only ones the
    // price lookup can meet and a result does not depend on the hour the tests run.
    auto &h = app.state<tpv::EstadoHorariosTarifa>();
    h.reinicia();
    // Weekdays are counted 1 to 7, both ends included; leaving one out would make the price tests
    // depend on the day they are run.
    for (int dia = 1; dia <= 7; ++dia)
        h.tramo(1, dia, 1) = {QTime(0, 0), QTime(0, 0), 1};
}

// Fixture shared by the lookup tests. It opens table "1" and fixes the tariff, then offers helpers
// to add articles, start a lookup, script the forms and read the resulting lines. The tests are
// parameterised by database engine, which is why some of them branch on isServer().
class VerificaCodigoTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the statements after it already work on the application
        // state and the catalogue.
        AppTest::SetUp();
        // Lines are stored with the open table.
        t->state<tpv::EstadoVenta>().PonMesaActual(QStringLiteral("1"));
        // The server insert reads the article types from the in-memory articles.
        tpv::RecargaArticulos(t.app());
        // With tariff 1 in force all day the price of a plain article is its PVP1, so the expected
        // amounts are simply the ones given to alta().
        tarifaUno(t.app());
    }

    // Adds an article straight to the catalogue table. SetUp has loaded the in-memory articles by
    // then, so a row added here is not among them; a test that depends on the in-memory article
    // types has to call RecargaArticulos again after its last alta().
    void alta(const Articulo &a)
    {
        // Family "BEB", preparation place "1" and 10 per cent VAT are the same for all rows. The
        // touch text is the description with "T " in front, so "Cafe" and "T Cafe" tell a test
        // which of the two columns a line was filled from. The values are bound by position and
        // must follow the column list.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "DescripcionTactil, PVP1, TipoArticulo, Vendible, LugarPreparacion, "
                                    "PararCantidad, IVAarticulo, Calificador, StockMax, Puntos, CodigoBarras) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a.codigo, QStringLiteral("BEB"), a.descripcion, QStringLiteral("T ") + a.descripcion, a.pvp1,
                      a.tipo, a.vendible, QStringLiteral("1"), a.pararCantidad, 10.0, a.calificador, a.stockMax,
                      a.puntos, a.barras});
    }

    // A dish of the set menu MENU, so that its dishes are chosen.
    void platoDelMenu(const char *codigo)
    {
        // The menu code is fixed to MENU, so this only has an effect for a menu article added
        // under that code. It links the dish and does not create it; the dish's own article still
        // needs alta().
        db().execute(QStringLiteral("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('MENU', ?, '1')"),
                     {QString::fromLatin1(codigo)});
    }

    // Looks `codigo` up as the search or the reader leave it in the code box.
    void busca(const QString &codigo, const QString &cantidad = {})
    {
        // Both boxes are written on each call, so a quantity left by an earlier lookup cannot slip
        // into the next one. The second argument of VerificaCodigo is left out, which takes the
        // typed-code path; tests of the article key call it themselves with true.
        p().TxtCodigo = codigo;
        p().txtCantidad = cantidad;
        tpv::VerificaCodigo(t.app());
    }

    // The keypad answers `valor`, or is cancelled when it is null; the title
    // it showed is kept.
    void teclado(const QString &valor, QString *titulo = nullptr)
    {
        // The title is written when the keypad opens, not when this helper returns, so the string
        // behind the pointer has to live until the lookup is over. Without a pointer the title is
        // ignored.
        tpv::test::RespondeTeclado(t, valor, [titulo](const QString &visto) {
            if (titulo)
                *titulo = visto;
        });
    }

    // The notice shown next; its text is kept.
    void aviso(QString *texto)
    {
        // The text is taken from the shared dialog state while the notice is on screen, because a
        // later notice would write over it. As with the keypad title, the caller's string must
        // outlive the lookup.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            *texto = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    }

    void combinado(const QStringList &componentes)
    {
        // The picker's choices are counted from 1, so an empty entry goes in front at position 0:
        // {"RON", "COLA"} becomes {"", "RON", "COLA"}. An empty string passed by the caller is
        // therefore an entry left blank by the operator, not the unused position.
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [this, componentes](QDialog &d) {
            t->state<tpv::ResultadosConstructores>().CodigosElegidos = QStringList{QString()} + componentes;
            d.accept();
        });
    }

    // Returns a reference, so writing through it changes the boxes the lookup is about to read.
    EstadoPantallaVentas &p() { return t->state<EstadoPantallaVentas>(); }
    // Position 0 of LineasTicket is not a sale line and is cut off here, so index 0 of the result
    // is the first line sold. The list is built anew on each call and shows the ticket as it
    // stands at that moment.
    QList<LineaTicket> lineas() { return t->state<tpv::EstadoVenta>().LineasTicket.mid(1); }
};

// The base case the others vary: an article with the default type "X" and price 2.5 needs no
// dialog, and its line takes the catalogue's data as it is.
TEST_P(VerificaCodigoTest, PlainCodeBecomesOnePricedLine)
{
    // Only code and name are given, so type "X", price 2.5 and no qualifiers come from the
    // defaults of Articulo, and family, place and VAT from alta().
    alta({QStringLiteral("CAFE"), QStringLiteral("Cafe solo")});
    busca(QStringLiteral("CAFE"));
    ASSERT_EQ(lineas().size(), 1);
    // Taken by value, because the list that lineas() returns is gone at the end of the statement.
    const LineaTicket l = lineas().at(0);
    EXPECT_EQ(l.Codigo, QStringLiteral("CAFE"));
    EXPECT_EQ(l.Descripcion, QStringLiteral("Cafe solo"));
    EXPECT_EQ(l.DescripcionTactil, QStringLiteral("T Cafe solo"));
    EXPECT_DOUBLE_EQ(l.Cantidad, 1);
    EXPECT_DOUBLE_EQ(l.Punitario, 2.5);
    EXPECT_DOUBLE_EQ(l.Precio, 2.5);
    EXPECT_EQ(l.TipoArticulo, QStringLiteral("X"));
    EXPECT_EQ(l.Lugarpreparacion, QStringLiteral("1"));
    EXPECT_EQ(l.CodigoFamilia, QStringLiteral("BEB"));
    EXPECT_DOUBLE_EQ(l.IvaArticulo, 10);
    // The box is emptied after a sale, which leaves it ready for the next code without any action
    // by the operator.
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
    // One line sold occupies position 1, so the next free one is 2.
    EXPECT_EQ(t->state<tpv::EstadoVenta>().SiguienteLinea, 2);
}

// A code that is no article code is also tried as a barcode. The line then carries the article's
// own code, not the digits read.
TEST_P(VerificaCodigoTest, BarcodeOfASellableArticleGivesTheArticleCode)
{
    alta({QStringLiteral("CAFE"), QStringLiteral("Cafe solo"), QStringLiteral("X"), 2.5, false, 0, 0, 0,
          QStringLiteral("8410000000017")});
    // Differs from the first article in being marked as not sellable, which is what makes its
    // barcode count as unknown below.
    alta({QStringLiteral("VIEJO"), QStringLiteral("Retirado"), QStringLiteral("X"), 1.0, false, 0, 0, 0,
          QStringLiteral("8410000000024"), false});
    // The digits are nobody's article code, so a line can only come from the barcode column, and
    // it must be for CAFE.
    busca(QStringLiteral("8410000000017"));
    ASSERT_EQ(lineas().size(), 1);
    EXPECT_EQ(lineas().at(0).Codigo, QStringLiteral("CAFE"));

    p().FamiliaActual = QStringLiteral("BEB");  // no notice for an unknown code
    busca(QStringLiteral("8410000000024"));
    EXPECT_EQ(lineas().size(), 1);
}

// Shows which source gives a weighed article its quantity and what is left in the weight box and
// the label afterwards. The cases share one ticket, so each looks at the last line.
TEST_P(VerificaCodigoTest, WeighedArticleTakesTheWeight)
{
    // The three texts before the quantity are the state the lookup finds, the two after it the
    // state it must leave. Weights are written with a decimal comma, as on the sales screen.
    struct Caso {
        const char *nombre;
        double stockMax;
        const char *balanza;
        const char *etiqueta;
        const char *pesoTecleado;
        double cantidad;
        const char *pesoDespues;
        const char *etiquetaDespues;  // the weight label follows the weight box
    };
    // With scale kind "0" the label wins: "0,5" beats a typed "1,250", giving 0.5 and a box that
    // reads "0,500". A label of "0,000" is no weight, so the typed 1,250 is used and the box goes
    // back to "0". Kind "5" is not read here, so a label of "0,5" with "0" typed gives quantity 1.
    // An article that is not weighed sells 1 and leaves both texts untouched.
    const Caso casos[] = {
        {"TypedWeight", 1, "0", "0,000", "1,250", 1.25, "0", "0,000"},
        {"ScaleOverridesTypedWeight", 1, "0", "0,5", "1,250", 0.5, "0,500", "0,500"},
        {"OtherScaleKindIsNotRead", 1, "5", "0,5", "0", 1, "0", "0,000"},
        {"PolledWeightTakenLeavesTheLabel", 1, "5", "0,750", "0,75", 0.75, "0", "0,000"},
        {"ScaleKindNoNumberReadAsZero", 1, "NOTENGONADADENADA", "0,5", "0", 0.5, "0,500", "0,500"},
        {"NotWeighedKeepsItsQuantity", 0, "0", "0,5", "2", 1, "2", "0,5"},
    };
    // The articles have to differ between rounds, so the case name doubles as the code.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cut to 20 characters, for example "ScaleOverridesTypedW". The shortened names are still
        // different from one another; a new case must keep its first 20 characters distinct too.
        const QString codigo = QString::fromLatin1(c.nombre).left(20);
        alta({codigo, QStringLiteral("Queso"), QStringLiteral("X"), 10.0, false, 0, c.stockMax});
        // Scale kind, label and weight box are all set again before the lookup, since the previous
        // round has rewritten the last two.
        t->state<tpv::AjustesDispositivos>().BalanzaTipo = QString::fromLatin1(c.balanza);
        p().Label7 = QString::fromLatin1(c.etiqueta);
        p().TxtCantidadPeso = QString::fromLatin1(c.pesoTecleado);
        busca(codigo);
        ASSERT_FALSE(lineas().isEmpty());
        EXPECT_DOUBLE_EQ(lineas().last().Cantidad, c.cantidad);
        EXPECT_EQ(p().TxtCantidadPeso, QString::fromLatin1(c.pesoDespues));
        EXPECT_EQ(p().Label7, QString::fromLatin1(c.etiquetaDespues));
    }
}

// With no family on screen the lookup cannot offer to create the article, so it explains what is
// needed, adds nothing and still empties the code box.
TEST_P(VerificaCodigoTest, UnknownCodeWithoutAFamilyTellsHowToCreateIt)
{
    QString texto;
    aviso(&texto);
    busca(QStringLiteral("ZZ9"));
    EXPECT_EQ(texto, QStringLiteral("El articulo no existe ZZ9\rsi quiere crear el articulo, necesita seleccionar "
                                    "una familia"));
    // The two parts of the notice are separated by a single carriage return, with no line feed
    // beside it.
    EXPECT_EQ(texto.count(u'\r'), 1);
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
}

// With a family on screen an unknown code is dropped without a word, unless the new-article entry
// was pressed first; then the creation form opens and the family is shown again.
TEST_P(VerificaCodigoTest, UnknownCodeWithAFamilyShown)
{
    p().FamiliaActual = QStringLiteral("BEB");
    // Switched on beforehand so that the check below proves the failed lookup turns it off, rather
    // than finding it off from the start.
    t->state<ParametrosFilasCreadas>().ArticuloNuevoAuto = true;
    busca(QStringLiteral("ZZ9"));  // no notice
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
    EXPECT_FALSE(t->state<ParametrosFilasCreadas>().ArticuloNuevoAuto);

    // From the new-article entry: the creation form, then the family again.
    db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (10, 'Reducido')"));
    // This flag is the only thing in the set-up that separates the silent case above from the one
    // that opens the form. The family index 4 is kept to see which family is shown again.
    p().PulsadoArticuloNuevo = true;
    p().IndiceFamiliaPulsada = 4;
    // Starts at -1, which is no family button, so a hook that is never called cannot pass for a
    // press of button 4.
    int familia = -1;
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).BtFamilia_Click = [&](tpv::App &, int i) { familia = i; };
    t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [](QDialog &d) {
        auto &f = static_cast<tpv::FrmNuevoArticulo &>(d);
        // The code was typed as " ZZ9 ", so the form must receive it without the spaces, in a
        // field the operator cannot alter.
        EXPECT_EQ(f.txtNombre[0]->text(), QStringLiteral("ZZ9"));
        EXPECT_FALSE(f.txtNombre[0]->isEnabled());
        EXPECT_EQ(f.FamiliaActual, QStringLiteral("BEB"));
        // Even when the form is left without creating anything, the family is pressed again and
        // the code box emptied.
        d.reject();
    });
    busca(QStringLiteral(" ZZ9 "));
    EXPECT_EQ(familia, 4);
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
}

// An article that stops for its quantity asks only when the box is empty or holds 1. A larger
// quantity is taken as already decided.
TEST_P(VerificaCodigoTest, QuantityIsAskedOnlyWhenItIsOneOrNone)
{
    alta({QStringLiteral("PAN"), QStringLiteral("Pan"), QStringLiteral("X"), 1.0, true});
    // No keypad answer is registered yet, so this lookup has to manage without one.
    busca(QStringLiteral("PAN"), QStringLiteral("2"));  // no keypad
    teclado(QStringLiteral("3"));
    busca(QStringLiteral("PAN"));
    teclado(QStringLiteral("4"));
    // A typed 1 cannot be told apart from the usual single unit, so the keypad still opens and its
    // 4 replaces the 1.
    busca(QStringLiteral("PAN"), QStringLiteral("1"));
    teclado(QString());  // cancelled: no line
    busca(QStringLiteral("PAN"));
    // Four lookups give three lines, since the cancelled one adds none.
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 2);
    EXPECT_DOUBLE_EQ(lineas().at(1).Cantidad, 3);
    EXPECT_DOUBLE_EQ(lineas().at(2).Cantidad, 4);
    // The quantity box is empty even though the last lookup ended in a cancel, so nothing carries
    // over to the next article.
    EXPECT_TRUE(p().txtCantidad.isEmpty());
}

TEST_P(VerificaCodigoTest, AnEarlierCancelDoesNotDropALineNoDialogAskedFor)
{
    alta({QStringLiteral("PAN"), QStringLiteral("Pan"), QStringLiteral("X"), 1.0, true});
    busca(QStringLiteral("PAN"), QStringLiteral("2"));
    EXPECT_EQ(lineas().size(), 1);
}

// A price of 0 and no price at all are treated alike: the keypad asks for one, and a cancel gives
// up the line.
TEST_P(VerificaCodigoTest, PriceZeroOrMissingIsAsked)
{
    alta({QStringLiteral("LIBRE"), QStringLiteral("Varios"), QStringLiteral("X"), 0.0});
    // The empty QVariant stores a missing price, the case that reading the column as a plain
    // number could hide.
    alta({QStringLiteral("SINPVP"), QStringLiteral("Sin precio"), QStringLiteral("X"), QVariant()});
    QString titulo;
    // Typed with a decimal comma: "3,5" must become 3.5 as the unit price, not 35 or 3.
    teclado(QStringLiteral("3,5"), &titulo);
    busca(QStringLiteral("LIBRE"));
    EXPECT_EQ(titulo, QStringLiteral("Introduzca el Precio"));
    teclado(QStringLiteral("1,2"));
    busca(QStringLiteral("SINPVP"));
    // The quantity of 2 is already given, so the one answer waiting is for the price. Cancelling
    // it must clear that quantity along with description and price, which the three checks at the
    // end look at.
    teclado(QString());
    busca(QStringLiteral("LIBRE"), QStringLiteral("2"));

    ASSERT_EQ(lineas().size(), 2);
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 3.5);
    EXPECT_DOUBLE_EQ(lineas().at(1).Punitario, 1.2);
    EXPECT_TRUE(p().TxtDescripcion.isEmpty());
    EXPECT_TRUE(p().txtCantidad.isEmpty());
    EXPECT_TRUE(p().txtPrecio.isEmpty());
}

// The form only leaves its choice in the shared state; the lookup then moves it into the line
// being added and must not let it reach the next article.
TEST_P(VerificaCodigoTest, QualifiersChosenGoWithTheLine)
{
    // The trailing 1 is the qualifier switch that makes the lookup open the form. AGUA keeps 0 and
    // opens none.
    alta({QStringLiteral("FILETE"), QStringLiteral("Filete"), QStringLiteral("X"), 12.0, false, 1});
    alta({QStringLiteral("AGUA"), QStringLiteral("Agua")});
    t.dialogs().expect(QStringLiteral("FrmModificaciones"), [this](QDialog &d) {
        EXPECT_TRUE(static_cast<FrmModificaciones &>(d).LineaMesa.isEmpty());  // the choice is only kept
        // Positions 1 to 5 become Calificador1 to Calificador5, so the line gets 7, 8, 9, 0, 0.
        // Position 0 is not used, and the 6 at the last position shows that it does not end up in
        // any of those five.
        t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 7, 8, 9, 0, 0, 6};
        d.accept();
    });
    busca(QStringLiteral("FILETE"));
    busca(QStringLiteral("AGUA"));
    ASSERT_EQ(lineas().size(), 2);
    const LineaTicket f = lineas().at(0);
    EXPECT_EQ(std::vector<short>({f.Calificador1, f.Calificador2, f.Calificador3, f.Calificador4, f.Calificador5}),
              std::vector<short>({7, 8, 9, 0, 0}));
    // A 7 here would mean that the choice made for FILETE was still pending when AGUA was added.
    EXPECT_EQ(lineas().at(1).Calificador1, 0);
}

// A combination sells its components and no line of its own. The typed quantity belongs to the
// first component, while the others go in as one unit, and all of them take the combination's
// type.
TEST_P(VerificaCodigoTest, CombinationQuantityGoesToTheFirstComponent)
{
    // Price 0 on purpose: no keypad is scripted, so the combination itself must not ask for a
    // price.
    alta({QStringLiteral("COMBI"), QStringLiteral("Combinado"), QStringLiteral("T"), 0.0});
    alta({QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("X"), 5.0});
    alta({QStringLiteral("COLA"), QStringLiteral("Cola"), QStringLiteral("X"), 1.5});
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        auto &f = static_cast<FrmCombinado &>(d);
        EXPECT_EQ(f.Etiqueta->text(), QStringLiteral("Combinación para 3 Combinado"));
        EXPECT_EQ(f.CodigoBase, QStringLiteral("COMBI"));
        EXPECT_EQ(t->state<tpv::ResultadosConstructores>().TipoCombinado, QStringLiteral("T"));
        // The picker starts with the unused position 0 and three to fill, for the quantity of 3.
        EXPECT_EQ(t->state<tpv::ResultadosConstructores>().CodigosElegidos.size(), 4);
        // Three details in one answer: "ron" in small letters has to find RON, the blank in the
        // middle is passed over, and COLA after the blank is still added.
        t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("ron"), QString(),
                                                                        QStringLiteral("COLA")};
        d.accept();
    });
    busca(QStringLiteral("COMBI"), QStringLiteral("3"));
    ASSERT_EQ(lineas().size(), 2);
    EXPECT_EQ(lineas().at(0).Codigo, QStringLiteral("RON"));  // the stored code
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 3);
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 5);
    // The component's plain description, not its "T Ron" touch text.
    EXPECT_EQ(lineas().at(0).DescripcionTactil, QStringLiteral("Ron"));
    // The 3 has been used by RON, so COLA is a single unit.
    EXPECT_DOUBLE_EQ(lineas().at(1).Cantidad, 1);
    for (const LineaTicket &l : lineas())
        EXPECT_EQ(l.TipoArticulo, QStringLiteral("T"));
}

// A component that is not in the catalogue ends the combination there. Lines already added stay,
// and the missing code is left in the box for the operator to correct.
TEST_P(VerificaCodigoTest, MissingComponentStopsAndKeepsItsCodeSelected)
{
    alta({QStringLiteral("COMBI"), QStringLiteral("Combinado"), QStringLiteral("T"), 0.0});
    // The points are set to 7 so that the check on PuntosLinea has something to catch: a value
    // left from RON's line would show as 7.
    alta({.codigo = QStringLiteral("RON"), .descripcion = QStringLiteral("Ron"), .puntos = 7});
    int preticket = 0;
    // Counts the requests for the pre-ticket; a combination that was cut short must make none.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).CmdF1_Click = [&](tpv::App &) { ++preticket; };
    // The second RON comes after the missing code, so a single line at the end shows that the loop
    // stopped instead of skipping.
    combinado({QStringLiteral("RON"), QStringLiteral("NOPE"), QStringLiteral("RON")});
    QString texto;
    aviso(&texto);
    busca(QStringLiteral("COMBI"));
    EXPECT_EQ(texto, QStringLiteral("Combinación no generada"));
    EXPECT_EQ(lineas().size(), 1);
    EXPECT_EQ(p().TxtCodigo, QStringLiteral("NOPE"));
    // Start 0 and length 4 select the whole of "NOPE", so the next key typed replaces it.
    EXPECT_EQ(p().TxtCodigoSelStart, 0);
    EXPECT_EQ(p().TxtCodigoSelLength, 4);
    EXPECT_EQ(p().PuntosLinea, 0);  // the points of the line before are not carried on
    EXPECT_EQ(preticket, 0);
}

// Type "A" ignores the typed quantity: 4 packs still give one BOLO and one PISTA. Its notice for a
// missing component also has a wording of its own.
TEST_P(VerificaCodigoTest, SingleUnitCombinationGivesEachComponentOne)
{
    alta({QStringLiteral("PACK"), QStringLiteral("Pack"), QStringLiteral("A"), 0.0});
    alta({QStringLiteral("BOLO"), QStringLiteral("Bolera")});
    alta({QStringLiteral("PISTA"), QStringLiteral("Pista")});
    combinado({QStringLiteral("BOLO"), QStringLiteral("PISTA"), QStringLiteral("NOPE")});
    QString texto;
    aviso(&texto);
    busca(QStringLiteral("PACK"), QStringLiteral("4"));
    EXPECT_EQ(texto, QStringLiteral("Combinado no generado"));
    ASSERT_EQ(lineas().size(), 2);
    for (const LineaTicket &l : lineas()) {
        EXPECT_DOUBLE_EQ(l.Cantidad, 1);
        EXPECT_EQ(l.TipoArticulo, QStringLiteral("A"));
    }
}

// From an article key a fast-food component of a fixed combination is sold
// as that article with its builder, and the combination ends there.
TEST_P(VerificaCodigoTest, AFixedCombinationKeyHandsAFastFoodComponentToItsBuilder)
{
    // Type "Z" is the combination with fixed components, and BURGER's type "F" is what sends it to
    // the fast-food builder.
    alta({QStringLiteral("MENUZ"), QStringLiteral("Menu rapido"), QStringLiteral("Z"), 0.0});
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("AGUA"), QStringLiteral("Agua")});
    // AGUA is a valid article placed second, so its absence from the ticket shows that the
    // combination ended at BURGER.
    combinado({QStringLiteral("BURGER"), QStringLiteral("AGUA")});
    t.dialogs().expect(QStringLiteral("FrmFastFood"), tpv::platform::ScriptedDialogs::reject());
    p().TxtCodigo = QStringLiteral("MENUZ");
    // The true stands for the article key, which is needed here because a typed code sells a type
    // "Z" article as a plain line.
    tpv::VerificaCodigo(t.app(), true);
    // Confirms that the scripted picker and builder really opened; without it a lookup that
    // skipped the builder could still leave one line.
    t.dialogs().verifyAllShown();
    ASSERT_EQ(lineas().size(), 1);
    EXPECT_EQ(lineas().at(0).Codigo, QStringLiteral("BURGER"));
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("F"));
    // The builder left without a choice: no later option line belongs to it.
    EXPECT_EQ(t->state<tpv::EstadoLineasMesa>().LineaCombinadoActual, 0);
}

// From an article key each extra of a time-charged combination lengthens
// the table's time: from its opening time, or from its end time once the
// operators were warned; the warning is armed again. Typed, it does not.
TEST_P(VerificaCodigoTest, ATimeChargedCombinationKeyLengthensTheTablesTime)
{
    // The end time and the warning live in the row of DefMesas, so the table needs a row there,
    // and that row needs its place.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salon')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MesaAbierta, Norden, NPedido) "
                                "VALUES ('1', 'SAL', 'Mesa 1', ?, '0', 0)"),
                 {true});
    // The table's first line opens it now, at 20:00.
    t->clock().set(QDateTime(t->clock().now().date(), QTime(20, 0)));
    alta({QStringLiteral("PACK"), QStringLiteral("Pack"), QStringLiteral("A"), 0.0});
    // The time to add is read from the description: the "01:30" after the dash is an hour and a
    // half.
    alta({QStringLiteral("HORA"), QStringLiteral("Billar - 01:30")});
    alta({QStringLiteral("BOLA"), QStringLiteral("Bolas"), QStringLiteral("A")});
    // Each case gives the table's times before the lookup and the end time expected after it.
    // "SinHora" stands for a table without an end time.
    const struct {
        bool boton;
        const char *hora, *horaFin;
        bool avisado;
        const char *fin;
    } casos[] = {
        {true, "20:00", "SinHora", false, "21:30"},
        {true, "20:00", "22:00", true, "23:30"},
        {true, "20:00", "23:00", true, "00:30"},
        {false, "20:00", "SinHora", false, "SinHora"},
    };
    for (const auto &c : casos) {
        // The row is written afresh in each round, because the round before has just changed its
        // end time and its warning.
        db().execute(QStringLiteral("UPDATE DefMesas SET Hora = ?, HoraFin = ?, Avisado = ? WHERE nMesa = '1'"),
                     {QString::fromLatin1(c.hora), QString::fromLatin1(c.horaFin), c.avisado});
        // The extra of its own type "A" adds no time.
        combinado({QStringLiteral("HORA"), QStringLiteral("BOLA")});
        p().TxtCodigo = QStringLiteral("PACK");
        tpv::VerificaCodigo(t.app(), c.boton);
        db::Recordset rs = db().query(QStringLiteral("SELECT HoraFin, Avisado FROM DefMesas WHERE nMesa = '1'"));
        EXPECT_EQ(rs.text(QStringLiteral("HoraFin")), QString::fromLatin1(c.fin)) << c.horaFin << c.boton;
        // In the two cases that start with the warning set, the key has cleared it, so that a
        // warning can be given again for the new end time.
        EXPECT_EQ(rs.yes(QStringLiteral("Avisado")), c.avisado && !c.boton) << c.horaFin;
    }
}

// From an article key a combination asks for the qualifiers the pressed
// article calls for, whether or not a component stops for its quantity.
TEST_P(VerificaCodigoTest, ACombinationKeyAsksForThePressedArticlesQualifiers)
{
    // Only the combination has the qualifier switch; RON has none. If the form opens, it can only
    // be because of the article pressed.
    alta({QStringLiteral("COMBI"), QStringLiteral("Combinado"), QStringLiteral("T"), 0.0, false, 1});
    alta({QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("X"), 5.0});
    // The same combination is run from the key and then typed, and RON's last line is compared
    // between the two.
    for (const bool boton : {true, false}) {
        combinado({QStringLiteral("RON")});
        // Counts how often the form opens. A third-party look at the last line alone would not
        // show a form opened twice.
        int preguntas = 0;
        if (boton)
            t.dialogs().expect(QStringLiteral("FrmModificaciones"), [&](QDialog &d) {
                ++preguntas;
                t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 4, 0, 0, 0, 0, 0};
                d.accept();
            });
        p().TxtCodigo = QStringLiteral("COMBI");
        tpv::VerificaCodigo(t.app(), boton);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(preguntas, boton ? 1 : 0);
        EXPECT_EQ(lineas().last().Codigo, QStringLiteral("RON"));
        // The 4 chosen at position 1 lands in Calificador1 of the component's line, although it
        // was asked on behalf of COMBI.
        EXPECT_EQ(lineas().last().Calificador1, boton ? 4 : 0) << boton;
        // The key's lines carry the combination's name, a typed code's the component's.
        EXPECT_EQ(lineas().last().DescripcionTactil, boton ? QStringLiteral("Combinado") : QStringLiteral("Ron")) << boton;
    }
}

// A fixed-component combination opens the picker from an article button
// only, one unit per chosen component; typed, it is a plain article.
TEST_P(VerificaCodigoTest, FixedComponentCombinationFromAButton)
{
    // The combination has a price of its own, 1.0, because the typed lookup further down sells it
    // as an ordinary article and would otherwise ask for one.
    alta({QStringLiteral("CAFE"), QStringLiteral("Cafe"), QStringLiteral("Z"), 1.0});
    alta({QStringLiteral("CAFE0027"), QStringLiteral("Cortado"), QStringLiteral("C"), 1.3});
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        EXPECT_EQ(t->state<tpv::ResultadosConstructores>().TipoCombinado, QStringLiteral("Z"));
        // The same component is chosen twice and must give two lines of 1, not one line of 2.
        t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("CAFE0027"),
                                                                        QStringLiteral("CAFE0027")};
        d.accept();
    });
    p().TxtCodigo = QStringLiteral("CAFE");
    // The quantity typed beforehand is ignored on this path, as the checks for quantity 1 show.
    p().txtCantidad = QStringLiteral("2");
    tpv::VerificaCodigo(t.app(), true);
    ASSERT_EQ(lineas().size(), 2);
    for (const LineaTicket &l : lineas()) {
        EXPECT_EQ(l.Codigo, QStringLiteral("CAFE0027"));
        EXPECT_DOUBLE_EQ(l.Cantidad, 1);
    }
    // Typed, the same code adds one line for CAFE itself and opens no picker.
    busca(QStringLiteral("CAFE"));
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_EQ(lineas().at(2).Codigo, QStringLiteral("CAFE"));
    // A component gone from the catalogue is told as for any combination.
    combinado({QStringLiteral("NOPE")});
    QString texto;
    aviso(&texto);
    p().TxtCodigo = QStringLiteral("CAFE");
    tpv::VerificaCodigo(t.app(), true);
    EXPECT_EQ(texto, QStringLiteral("Combinación no generada"));
    // Still three: the failed combination has added nothing and has taken nothing away.
    EXPECT_EQ(lineas().size(), 3);
}

// A fast-food article puts its own line first and then one line per option of type "W". An option
// with a positive quantity is an addition, a negative one a removal, and 0 is not sold.
TEST_P(VerificaCodigoTest, FastFoodLineThenItsOptions)
{
    // The points differ per article, 5, 2 and 3, so each line shows whose points it was given.
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0, false, 0, 0, 5});
    alta({QStringLiteral("QUESO"), QStringLiteral("Queso"), QStringLiteral("X"), 0.5, false, 0, 0, 2});
    alta({QStringLiteral("CEBOLLA"), QStringLiteral("Cebolla"), QStringLiteral("X"), 0.0, false, 0, 0, 3});
    // A typed code's option is prepared where its own article is.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET LugarPreparacion = '3' WHERE Codigo = 'QUESO'"));
    auto &pg = t->state<ParametrosCocina>();
    // These two texts are put in front of an option's name, according to the sign of its quantity.
    pg.TextoConFast = QStringLiteral("CON");
    pg.TextoSinFast = QStringLiteral("SIN");
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [this](QDialog &d) {
        auto &f = static_cast<tpv::FrmFastFood &>(d);
        // The builder receives its values as text: the tariff in force, the typed quantity and the
        // basic price, where 6.0 is written as "6".
        EXPECT_EQ(f.PvpAplicar, QStringLiteral("1"));
        EXPECT_EQ(f.CantidadAplicar, QStringLiteral("2"));
        EXPECT_EQ(f.PvpBasico, QStringLiteral("6"));
        EXPECT_EQ(f.CodigoArticuloEscandallar, QStringLiteral("BURGER"));
        auto &opciones = t->state<tpv::ResultadosConstructores>().LineasFastFood;
        // The first index is the group of options and the second the place in it. The builder
        // fills this shared table, and the lookup reads it after the form is accepted.
        opciones(1, 1).Codigo = QStringLiteral("QUESO");
        opciones(1, 1).Cantidad = 1;
        opciones(1, 1).Precio = 0.5;
        // An entry that has a code but no quantity is skipped without ending the list, since
        // CEBOLLA after it is still sold.
        opciones(1, 2).Codigo = QStringLiteral("BURGER");  // quantity 0: skipped
        opciones(1, 3).Codigo = QStringLiteral("CEBOLLA");
        // A removal: it becomes "SIN Cebolla" with quantity -1. Its price of 0 does not bring up
        // the price keypad.
        opciones(1, 3).Cantidad = -1;
        d.accept();
    });
    busca(QStringLiteral("BURGER"), QStringLiteral("2"));
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("F"));
    EXPECT_EQ(lineas().at(0).Puntos, 5);
    EXPECT_EQ(lineas().at(1).Descripcion, QStringLiteral("CON Queso"));
    EXPECT_EQ(lineas().at(1).TipoArticulo, QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(lineas().at(1).Punitario, 0.5);
    EXPECT_EQ(lineas().at(1).Puntos, 2);
    EXPECT_EQ(lineas().at(2).Descripcion, QStringLiteral("SIN Cebolla"));
    EXPECT_DOUBLE_EQ(lineas().at(2).Cantidad, -1);
    // CEBOLLA has 3 points in the catalogue, but leaving something out earns none.
    EXPECT_EQ(lineas().at(2).Puntos, 0);
    // Both options carry the touch text of the article they belong to, not that of their own
    // article.
    for (const LineaTicket &l : lineas().mid(1))
        EXPECT_EQ(l.DescripcionTactil, QStringLiteral("T Hamburguesa"));
    EXPECT_EQ(lineas().at(1).Lugarpreparacion, QStringLiteral("3"));
    EXPECT_EQ(lineas().at(2).Lugarpreparacion, QStringLiteral("1"));
}

// A fast-food article without a price whose open price is cancelled adds
// no line of its own, and its builder still gets the quantity just typed.
TEST_P(VerificaCodigoTest, ACancelledFastFoodPriceStillHandsTheBuilderTheTypedQuantity)
{
    // Price 0 and a stop for the quantity, so two keypads open for one lookup.
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 0.0, true});
    QString titulo;
    // The answers are used in the order they are registered: the first is the quantity, the second
    // the price, as the title kept from the second one confirms.
    teclado(QStringLiteral("3"));
    teclado(QString(), &titulo);
    QString cantidadVista;
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
        // Only recorded here and checked after the lookup, where a missing value would show as an
        // empty string.
        cantidadVista = static_cast<tpv::FrmFastFood &>(d).CantidadAplicar;
        d.reject();
    });
    p().TxtCodigo = QStringLiteral("BURGER");
    // The box must be empty, or hold 1, for the quantity to be asked at all.
    p().txtCantidad.clear();
    tpv::VerificaCodigo(t.app(), true);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral("Introduzca el Precio"));
    EXPECT_EQ(cantidadVista, QStringLiteral("3"));
    // The builder did open, but the cancelled price left no article line for options to hang from.
    EXPECT_TRUE(lineas().isEmpty());
}

// From an article key the options go where their fast-food article goes
// and read as the builder wrote them (the half of a half-and-half too); a
// shop's key names the option's article.
TEST_P(VerificaCodigoTest, AFastFoodKeysOptionsArePreparedWithTheirArticle)
{
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("QUESO"), QStringLiteral("Queso"), QStringLiteral("X"), 0.5});
    // QUESO is moved to place 3 while BURGER stays at 1, so a place of "1" on the option can only
    // come from the article it was added to.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET LugarPreparacion = '3' WHERE Codigo = 'QUESO'"));
    t->state<ParametrosCocina>().TextoConFast = QStringLiteral("Con");
    // The builder's text "1ª Quesito" differs from the article's name "Queso" so that the two
    // sources can be told apart: outside a shop the line reads "Con 1ª Quesito", in a shop "Con
    // Queso".
    const struct {
        bool tienda;
        const char *descripcion;
    } casos[] = {{false, "Con 1ª Quesito"}, {true, "Con Queso"}};
    for (const auto &c : casos) {
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        t.dialogs().expect(QStringLiteral("FrmFastFood"), [this](QDialog &d) {
            auto &opciones = t->state<tpv::ResultadosConstructores>().LineasFastFood;
            opciones(1, 1).Codigo = QStringLiteral("QUESO");
            opciones(1, 1).Descripcion = QStringLiteral("1ª Quesito");
            opciones(1, 1).Cantidad = 1;
            opciones(1, 1).Precio = 0.5;
            d.accept();
        });
        p().TxtCodigo = QStringLiteral("BURGER");
        tpv::VerificaCodigo(t.app(), true);
        t.dialogs().verifyAllShown();
        // The rounds share a ticket, so the size is only a lower limit here and the option is the
        // last line.
        ASSERT_GE(lineas().size(), 2);
        const LineaTicket &opcion = lineas().last();
        EXPECT_EQ(opcion.Codigo, QStringLiteral("QUESO"));
        EXPECT_EQ(opcion.Descripcion, QString::fromUtf8(c.descripcion)) << c.tienda;
        EXPECT_EQ(opcion.Lugarpreparacion, QStringLiteral("1"));
    }
}

// From an article key a fast-food article with qualifiers asks for them
// before its price; typed, it does not.
TEST_P(VerificaCodigoTest, AFastFoodKeyAsksForTheQualifiersOfItsLine)
{
    // The last argument is the qualifier switch. The price is above 0, so no price keypad has to
    // be scripted.
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0, false, 1});
    // The typed round comes second; a choice still pending from the first would turn up as a 7 on
    // its line.
    for (const bool boton : {true, false}) {
        bool preguntados = false;
        if (boton)
            t.dialogs().expect(QStringLiteral("FrmModificaciones"), [&](QDialog &d) {
                preguntados = true;
                t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 7, 0, 0, 0, 0, 0};
                d.accept();
            });
        // Registered after the qualifier form, which opens first when the key is pressed. With a
        // typed code this is the only form.
        t.dialogs().expect(QStringLiteral("FrmFastFood"), tpv::platform::ScriptedDialogs::reject());
        p().TxtCodigo = QStringLiteral("BURGER");
        tpv::VerificaCodigo(t.app(), boton);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(preguntados, boton);
        EXPECT_EQ(lineas().last().Calificador1, boton ? 7 : 0) << boton;
    }
}

// Leaving the builder means no options; it does not take back the article that was pressed.
TEST_P(VerificaCodigoTest, CancelledFastFoodBuilderLeavesTheArticleLineOnly)
{
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    t.dialogs().expect(QStringLiteral("FrmFastFood"), tpv::platform::ScriptedDialogs::reject());
    busca(QStringLiteral("BURGER"));
    EXPECT_EQ(lineas().size(), 1);
}

// The touch text a fast-food line keeps: the article's description from
// its key, the article's key text from a typed code.
TEST_P(VerificaCodigoTest, AFastFoodLineKeepsTheTouchTextOfItsPath)
{
    // The "T " that alta() puts before the touch text is what tells the two origins apart in the
    // expected values.
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    const struct {
        bool boton;
        const char *tactil;
    } casos[] = {{true, "Hamburguesa"}, {false, "T Hamburguesa"}};
    for (const auto &c : casos) {
        t.dialogs().expect(QStringLiteral("FrmFastFood"), tpv::platform::ScriptedDialogs::reject());
        p().TxtCodigo = QStringLiteral("BURGER");
        tpv::VerificaCodigo(t.app(), c.boton);
        t.dialogs().verifyAllShown();
        ASSERT_FALSE(lineas().isEmpty());
        EXPECT_EQ(lineas().last().DescripcionTactil, QString::fromUtf8(c.tactil)) << c.boton;
    }
}

// A failing step of the fast-food branch is logged under the lookup that
// ran it, and the branch goes on: an option whose article cannot be read
// is still added with what the builder gave.
TEST_P(VerificaCodigoTest, AFailingFastFoodStepIsLoggedUnderTheLookupThatRanIt)
{
    // The first article is read normally; only the option's read is made to fail, once the builder
    // is open.
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("QUESO"), QStringLiteral("Queso"), QStringLiteral("X"), 0.5});
    t->state<ParametrosCocina>().TextoConFast = QStringLiteral("Con");
    // Wraps the till's main connection so that chosen statements can be refused. Statements are
    // picked by a piece of their text, so if the query that reads an article were worded
    // differently, nothing would fail and the check for a logged failure would catch it.
    auto &sesion = tpv::test::SesionQueFalla::envuelve(t->state<tpv::DataEnvironment>().Connection1());
    const struct {
        bool boton;
        const char *lugar;
    } casos[] = {{true, "VerificaCodigoTactil"}, {false, "VerificaCodigo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lugar);
        // The rule from the round before is taken off first; left in place it could also refuse
        // the read of BURGER itself.
        sesion.falla = nullptr;
        const qsizetype lineasAntes = lineas().size();
        t.dialogs().expect(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
            auto &opciones = t->state<tpv::ResultadosConstructores>().LineasFastFood;
            opciones(1, 1).Codigo = QStringLiteral("QUESO");
            opciones(1, 1).Descripcion = QStringLiteral("Quesito");
            opciones(1, 1).Cantidad = 1;
            opciones(1, 1).Precio = 0.5;
            // The option's article cannot be read.
            sesion.falla = [](const QString &sql) { return sql.contains(QStringLiteral("WHERE (Codigo = ?)")); };
            d.accept();
        });
        // The log runs on through the whole test, so its length is noted and only the part written
        // by this lookup is examined.
        const qsizetype antes = t.dayLog().size();
        p().TxtCodigo = QStringLiteral("BURGER");
        tpv::VerificaCodigo(t.app(), c.boton);
        t.dialogs().verifyAllShown();
        const QString escrito = t.dayLog().mid(antes);
        const QStringList fallos = escrito.split(u'\n').filter(QStringLiteral("sentencia rechazada"));
        ASSERT_FALSE(fallos.isEmpty()) << escrito.toStdString();
        for (const QString &f : fallos) {
            // "VerificaCodigo" is the beginning of "VerificaCodigoTactil", so this check passes
            // for both names. The next one is what keeps the typed path from being logged under
            // the key's name.
            EXPECT_TRUE(f.contains(QString::fromLatin1(c.lugar))) << f.toStdString();
            EXPECT_EQ(f.contains(QStringLiteral("VerificaCodigoTactil")), c.boton) << f.toStdString();
        }
        // Two more lines: BURGER and the option, which was added although its article could not be
        // read.
        ASSERT_EQ(lineas().size(), lineasAntes + 2);
        EXPECT_EQ(lineas().last().Codigo, QStringLiteral("QUESO"));
        // The name written by the builder is kept, since the catalogue's "Queso" could not be
        // fetched.
        EXPECT_EQ(lineas().last().Descripcion, QStringLiteral("Con Quesito"));
        EXPECT_TRUE(p().TxtCodigo.isEmpty());
    }
}

TEST_P(VerificaCodigoTest, ASetMenuWithoutDishesIsSoldAsItsLineAlone)
{
    // No dish is linked to MENU, which is what lets the menu be sold after the chooser is closed.
    // With dishes defined, leaving the chooser gives up the sale.
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0});
    // A typed code opens the dish chooser even with no dish defined; closing
    // it still sells the menu line.
    t.dialogs().expect(QStringLiteral("FrmMenus"), tpv::platform::ScriptedDialogs::reject());
    busca(QStringLiteral("MENU"), QStringLiteral("2"));
    t.dialogs().verifyAllShown();
    ASSERT_EQ(lineas().size(), 1);
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 2);
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 11);
    // A course assignment still switched on would put articles sold later into a course of this
    // menu.
    EXPECT_FALSE(t->state<tpv::CursoActual>().AsignaGrupoPlatos);

    // The number of menus: from a menu key anything not above 0 is one; a
    // typed code keeps any quantity but 0.
    struct Caso
    {
        bool desdeTecla;
        const char *cantidad;
        double menus;
    };
    // The two paths differ only for "-2": the key turns it into 1 menu, the typed code sells -2.
    // Empty and "0" give 1 on both, and "3" gives 3.
    const Caso casos[] = {
        {true, "", 1},  {true, "0", 1},  {true, "-2", 1},  {true, "3", 3},
        {false, "", 1}, {false, "0", 1}, {false, "-2", -2}, {false, "3", 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.desdeTecla ? "tecla " : "codigo ") + c.cantidad);
        // From a menu key the chooser stays shut; a typed code opens it.
        if (!c.desdeTecla)
            t.dialogs().expect(QStringLiteral("FrmMenus"), tpv::platform::ScriptedDialogs::accept());
        p().TxtCodigo = QStringLiteral("MENU");
        p().txtCantidad = QString::fromLatin1(c.cantidad);
        tpv::VerificaCodigo(t.app(), c.desdeTecla);
        t.dialogs().verifyAllShown();
        EXPECT_DOUBLE_EQ(lineas().last().Cantidad, c.menus);
    }
    t.dialogs().verifyAllShown();
    // One line from the first sale and eight from the cases must all be in the stored table too,
    // so none exists only in memory.
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), lineas().size());
}

// The menu line carries the price, and the dishes follow it as type "P" lines at price 0, in their
// courses, with the menu's touch text and points.
TEST_P(VerificaCodigoTest, SetMenuWithItsDishesInTheirCourses)
{
    db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'Primeros', '255')"));
    db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('2', 'Segundos', '65280')"));
    // Has to come after the two inserts, since the courses are read from that table.
    tpv::cargagrupoplatos(t.app());
    // The menu has 3 points and SOPA 5, so the 3 expected on the dish lines shows which of the two
    // was used.
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0, false, 0, 0, 3});
    platoDelMenu("SOPA");
    alta({QStringLiteral("SOPA"), QStringLiteral("Sopa"), QStringLiteral("X"), 4.0, false, 0, 0, 5});
    alta({QStringLiteral("POLLO"), QStringLiteral("Pollo"), QStringLiteral("X"), 7.0});
    // This text goes before the name of each dish, so "Sopa" becomes "> Sopa".
    t->state<ParametrosDocumentos>().TextoMenu = QStringLiteral("> ");
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &f = static_cast<tpv::FrmMenus &>(d);
        const auto &dl = t->state<EstadoDialogos>();
        EXPECT_EQ(f.TarifaActual, QStringLiteral("1"));
        EXPECT_FALSE(f.PlatosPendientes);
        EXPECT_EQ(dl.TextoMensaje, QStringLiteral("1"));
        EXPECT_EQ(f.DescripcionMenu, QStringLiteral("Menu del dia"));
        EXPECT_EQ(f.CodigoMenu, QStringLiteral("MENU"));
        auto &platos = t->state<tpv::ComponentesMenu>().PlatosMenuElegidos;
        // Fills one entry of the shared table: the first index is the course row, the second the
        // place in it, and the course itself is written into Grupo.
        const auto plato = [&](int i, int j, const char *codigo, double cantidad, const char *curso) {
            platos(i, j).Codigo = QString::fromLatin1(codigo);
            platos(i, j).Cantidad = cantidad;
            platos(i, j).Grupo = QString::fromLatin1(curso);
        };
        plato(1, 1, "SOPA", 1, "1");
        plato(1, 2, "POLLO", 0, "1");  // skipped, the course goes on
        plato(1, 3, "POLLO", 2, "1");
        plato(3, 1, "POLLO", 1, "2");  // course 2 is empty
        d.accept();
    });
    // A quantity of 0 sells one menu, as the first line's quantity confirms.
    busca(QStringLiteral("MENU"), QStringLiteral("0"));

    ASSERT_EQ(lineas().size(), 4);
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 1);
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 11);
    // Four entries were filled and three are expected: POLLO with quantity 0 is left out, the
    // entry after it is still read, and the empty second row does not hide the third.
    const struct {
        const char *codigo;
        const char *descripcion;
        double cantidad;
        const char *curso;
    } platos[] = {{"SOPA", "> Sopa", 1, "1"}, {"POLLO", "> Pollo", 2, "1"}, {"POLLO", "> Pollo", 1, "2"}};
    for (int i = 0; i < 3; ++i) {
        const LineaTicket l = lineas().at(i + 1);
        EXPECT_EQ(l.Codigo, QString::fromLatin1(platos[i].codigo));
        EXPECT_EQ(l.Descripcion, QString::fromLatin1(platos[i].descripcion));
        EXPECT_DOUBLE_EQ(l.Cantidad, platos[i].cantidad);
        // SOPA costs 4 and POLLO 7 on their own, but without priced menu lines the 11 of the menu
        // covers them.
        EXPECT_DOUBLE_EQ(l.Punitario, 0);
        EXPECT_EQ(l.TipoArticulo, QStringLiteral("P"));
        EXPECT_EQ(l.Grupo, QString::fromLatin1(platos[i].curso));
        EXPECT_EQ(l.DescripcionTactil, QStringLiteral("Menu del dia"));
        EXPECT_EQ(l.Puntos, 3);  // the menu's points, not the dish article's
    }
    EXPECT_EQ(lineas().at(0).Puntos, 3);
    const auto &curso = t->state<tpv::CursoActual>();
    EXPECT_FALSE(curso.AsignaGrupoPlatos);
    // The current course is back to "0", so the next article sold belongs to none.
    EXPECT_EQ(curso.GrupoPlatoActual, QStringLiteral("0"));
}

// A finished menu or fast-food article leaves nothing for the next lines to
// be linked to: a fast-food article sold after a menu is a head of its own.
TEST_P(VerificaCodigoTest, AFinishedMenuOrFastFoodArticleLinksNoLaterLine)
{
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0});
    platoDelMenu("SOPA");
    alta({QStringLiteral("SOPA"), QStringLiteral("Sopa"), QStringLiteral("X"), 4.0});
    alta({QStringLiteral("BURGER"), QStringLiteral("Hamburguesa"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("QUESO"), QStringLiteral("Queso"), QStringLiteral("X"), 0.5});
    // The server takes the article types from memory when it stores a line, and these articles
    // were added after SetUp had loaded them.
    tpv::RecargaArticulos(t.app());
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &platos = t->state<tpv::ComponentesMenu>().PlatosMenuElegidos;
        platos(1, 1).Codigo = QStringLiteral("SOPA");
        platos(1, 1).Cantidad = 1;
        platos(1, 1).Grupo = QStringLiteral("1");
        d.accept();
    });
    // The menu is sold first on purpose: a link left open by it would attach BURGER, the next
    // line, to the menu.
    busca(QStringLiteral("MENU"), QStringLiteral("0"));
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [this](QDialog &d) {
        auto &opciones = t->state<tpv::ResultadosConstructores>().LineasFastFood;
        opciones(1, 1).Codigo = QStringLiteral("QUESO");
        opciones(1, 1).Cantidad = 1;
        opciones(1, 1).Precio = 0.5;
        d.accept();
    });
    busca(QStringLiteral("BURGER"), QStringLiteral("1"));

    // Both maps are keyed by article code, which works because the four articles sold are all
    // different.
    QMap<QString, qint64> linea, referida;
    for (db::Recordset rs = tpv::DameLineasMesa(t.app(), QStringLiteral("1")); !rs.eof(); rs.moveNext()) {
        linea[rs.text(QStringLiteral("Codigo"))] = rs.integer(QStringLiteral("nlinea"));
        referida[rs.text(QStringLiteral("Codigo"))] = rs.integer(QStringLiteral("ReferenciaLinea"));
    }
    ASSERT_EQ(linea.size(), 4);
    // The stored links are checked on the server engine only: the dish points to the menu, the
    // option to its burger, and the burger to nothing, written as 0.
    if (isServer()) {
        EXPECT_EQ(referida[QStringLiteral("SOPA")], linea[QStringLiteral("MENU")]);
        EXPECT_EQ(referida[QStringLiteral("BURGER")], 0);
        EXPECT_EQ(referida[QStringLiteral("QUESO")], linea[QStringLiteral("BURGER")]);
    }
    const auto &enlaces = t->state<tpv::EstadoLineasMesa>();
    // These two hold the line that later ones would be linked to; 0 means that none is open.
    EXPECT_EQ(enlaces.LineaMenuActual, 0);
    EXPECT_EQ(enlaces.LineaCombinadoActual, 0);
}

// With priced menu lines (MENU_LINEA_PVP10 "S") each dish takes its menu
// price, a fast-food dish its tenth price and an extra its own price.
TEST_P(VerificaCodigoTest, PricedMenuLinesChargeEachDishItsMenuPrice)
{
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0});
    platoDelMenu("SOPA");
    alta({QStringLiteral("SOPA"), QStringLiteral("Sopa"), QStringLiteral("X"), 4.0});
    alta({QStringLiteral("BURGER"), QStringLiteral("Burger"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("BACON"), QStringLiteral("Bacon"), QStringLiteral("X"), 1.0});
    // The tenth price is set apart from both the normal 6.0 and the menu price of 3.00 given
    // below, so the result shows which was charged.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP10 = 7.25 WHERE Codigo = 'BURGER'"));
    t->state<ParametrosFilasCreadas>().MenuLineaPvp10 = QStringLiteral("S");
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &platos = t->state<tpv::ComponentesMenu>().PlatosMenuElegidos;
        platos(1, 1).Codigo = QStringLiteral("SOPA");
        platos(1, 1).Cantidad = 1;
        platos(1, 1).Grupo = QStringLiteral("1");
        // The chooser gives menu prices in hundredths: 150 becomes 1.5 on the line, in place of
        // the 4.0 in the catalogue.
        platos(1, 1).PrecioMenu = 150;
        platos(1, 2).Codigo = QStringLiteral("BURGER");
        platos(1, 2).Cantidad = 1;
        platos(1, 2).Grupo = QStringLiteral("1");
        // Not what is charged: a fast-food dish takes its tenth price, so the line comes out at
        // 7.25.
        platos(1, 2).PrecioMenu = 300;
        platos(1, 3).Codigo = QStringLiteral("BACON");
        platos(1, 3).Descripcion = QStringLiteral("Con Bacon");
        platos(1, 3).TipoArticulo = QStringLiteral("W");
        platos(1, 3).Cantidad = 1;
        // An extra of type "W" keeps the price the chooser gave it, 0.8, although BACON costs 1.0
        // on its own.
        platos(1, 3).Precio = 0.8;
        platos(1, 3).Grupo = QStringLiteral("1");
        d.accept();
    });
    busca(QStringLiteral("MENU"));
    ASSERT_EQ(lineas().size(), 4);
    EXPECT_DOUBLE_EQ(lineas().at(1).Punitario, 1.5);
    EXPECT_DOUBLE_EQ(lineas().at(2).Punitario, 7.25);
    EXPECT_DOUBLE_EQ(lineas().at(3).Punitario, 0.8);
    EXPECT_DOUBLE_EQ(lineas().at(3).Precio, 0.8);
}

// An option added to a menu's fast-food dish goes where its own article is
// prepared, under its own family; one whose article is gone keeps what the
// chooser gave it.
TEST_P(VerificaCodigoTest, AMenuOptionIsPreparedWhereItsOwnArticleIs)
{
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0});
    platoDelMenu("BURGER");
    alta({QStringLiteral("BURGER"), QStringLiteral("Burger"), QStringLiteral("F"), 6.0});
    alta({QStringLiteral("BACON"), QStringLiteral("Bacon"), QStringLiteral("X"), 1.0});
    // Place "3" and family "EXT" are found nowhere else in this test, so seeing them on the BACON
    // line proves that its own article was read.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET LugarPreparacion = '3', CodigoFamilia = 'EXT' "
                                "WHERE Codigo = 'BACON'"));
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &platos = t->state<tpv::ComponentesMenu>().PlatosMenuElegidos;
        // Gives all three entries the same place and family, so any difference between the lines
        // afterwards is the lookup's doing.
        const auto entrada = [&](int j, const char *codigo, const char *tipo) {
            platos(1, j).Codigo = QString::fromLatin1(codigo);
            platos(1, j).TipoArticulo = QString::fromLatin1(tipo);
            platos(1, j).Descripcion = QString::fromLatin1(codigo);
            platos(1, j).Cantidad = 1;
            platos(1, j).Grupo = QStringLiteral("1");
            // As the chooser leaves an option: its dish's place and family.
            platos(1, j).Lugarpreparacion = QStringLiteral("1");
            platos(1, j).CodigoFamilia = QStringLiteral("BEB");
        };
        entrada(1, "BURGER", "P");
        entrada(2, "BACON", "W");
        // There is no article with this code. The option is still added, with the place and family
        // set above.
        entrada(3, "NOEXISTE", "W");
        d.accept();
    });
    busca(QStringLiteral("MENU"));
    ASSERT_EQ(lineas().size(), 4);
    // BURGER keeps "1" and "BEB", BACON changes to "3" and "EXT", and NOEXISTE has nothing to
    // change to, so it stays with "1" and "BEB".
    const struct {
        const char *codigo, *lugar, *familia;
    } casos[] = {{"BURGER", "1", "BEB"}, {"BACON", "3", "EXT"}, {"NOEXISTE", "1", "BEB"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].codigo);
        const LineaTicket l = lineas().at(i + 1);
        EXPECT_EQ(l.Codigo, QString::fromLatin1(casos[i].codigo));
        EXPECT_EQ(l.Lugarpreparacion, QString::fromLatin1(casos[i].lugar));
        EXPECT_EQ(l.CodigoFamilia, QString::fromLatin1(casos[i].familia));
    }
}

// A set menu and its dishes are stored together or not at all, and each
// dish lowers its day stock with it.
TEST_P(VerificaCodigoTest, SetMenuIsStoredWholeOrNotAtAll)
{
    db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'Primeros', '255')"));
    tpv::cargagrupoplatos(t.app());
    // Day stock is counted only with this switched on; without it the stock comparisons would hold
    // for the wrong reason.
    t->state<ParametrosPantallaVentas>().ControlStockDia = true;
    alta({QStringLiteral("MENU"), QStringLiteral("Menu del dia"), QStringLiteral("M"), 11.0});
    platoDelMenu("SOPA");
    alta({QStringLiteral("SOPA"), QStringLiteral("Sopa"), QStringLiteral("X"), 4.0});
    alta({QStringLiteral("ROTO"), QStringLiteral("Plato que no se guarda"), QStringLiteral("X"), 4.0});
    // Run after the three articles are in, so that all of them start at 5 and lose 1 for each unit
    // sold.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CantidadRestarDia = 1, StockActualDia = 5"));
    // After a failure the table is reloaded from the store.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salon')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MesaAbierta, Norden, NPedido) "
                                "VALUES ('1', 'SAL', 'Mesa 1', ?, '0', 0)"),
                 {false});
    // The store refuses the line of ROTO.
    tpv::AseguraTablaLineasMesa(t.app(), QStringLiteral("1"));
    // The server keeps the lines of all tables in mesas, while the desktop file has one table per
    // dining table, here named "1". The trigger needs its table to exist, hence the call just
    // above.
    if (isServer()) {
        db().execute(QStringLiteral("CREATE FUNCTION rompe() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN IF NEW.codigo = ''ROTO'' THEN RAISE EXCEPTION ''roto''; END IF; RETURN NEW; END'"));
        db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON mesas FOR EACH ROW EXECUTE FUNCTION rompe()"));
    } else {
        db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON \"1\" WHEN NEW.Codigo = 'ROTO' "
                                    "BEGIN SELECT RAISE(ABORT, 'roto'); END"));
    }
    // Sorted by code so that two readings can be compared as plain lists such as "MENU=4".
    const auto stock = [this] {
        QStringList out;
        tpv::db::Recordset rs = db().query(QStringLiteral("SELECT Codigo, StockActualDia FROM MaestroArticulos ORDER BY Codigo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Codigo")) + u'=' + QString::number(rs.number(QStringLiteral("StockActualDia")));
        return out;
    };
    // Reads back what was stored rather than what the ticket in memory holds; the failure case has
    // to leave both empty.
    const auto guardadas = [this] {
        QStringList out;
        tpv::db::Recordset rs = tpv::DameLineasMesa(t.app(), QStringLiteral("1"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Codigo")) + u'|' + rs.text(QStringLiteral("TipoArticulo"));
        return out;
    };
    const QStringList stockAntes = stock();
    // Scripts the dish chooser with one unit of each code in the first course. It fills the table
    // even when it then rejects, so a cancelled form leaves chosen dishes behind that must not be
    // sold.
    const auto elige = [this](const QStringList &codigos, bool acepta) {
        t.dialogs().expect(QStringLiteral("FrmMenus"), [this, codigos, acepta](QDialog &d) {
            auto &platos = t->state<tpv::ComponentesMenu>().PlatosMenuElegidos;
            for (int j = 0; j < codigos.size(); ++j) {
                platos(1, j + 1).Codigo = codigos.at(j);
                platos(1, j + 1).Cantidad = 1;
                platos(1, j + 1).Grupo = QStringLiteral("1");
            }
            if (acepta)
                d.accept();
            else
                d.reject();
        });
    };

    // MENU has a dish linked to it, so leaving the chooser gives up the whole sale, the menu line
    // included.
    elige({QStringLiteral("SOPA")}, false);
    busca(QStringLiteral("MENU"));
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(stock(), stockAntes);

    QString texto;
    // ROTO is last, so MENU and SOPA come before the refused line. The checks below require their
    // rows and their stock to be undone as well.
    elige({QStringLiteral("SOPA"), QStringLiteral("ROTO")}, true);
    aviso(&texto);
    busca(QStringLiteral("MENU"));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido grabar la línea"))) << texto.toStdString();
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(stock(), stockAntes);

    // The same menu without the refused dish goes through, which shows that the failure left
    // nothing open behind it.
    elige({QStringLiteral("SOPA")}, true);
    busca(QStringLiteral("MENU"));
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("MENU|M"), QStringLiteral("SOPA|P")}));
    ASSERT_EQ(lineas().size(), 2);
    // MENU and SOPA each go from 5 to 4; ROTO was never sold and stays at 5.
    EXPECT_EQ(stock(), (QStringList{QStringLiteral("MENU=4"), QStringLiteral("ROTO=5"), QStringLiteral("SOPA=4")}));
}

// A draw article without a price: the prize is stated on the promotion
// screen and given as a voucher note of its own, its description naming the
// winning document; nothing goes into the table. With a price of its own it
// is a plain line.
TEST_P(VerificaCodigoTest, DrawArticleWithoutPriceIsSoldAtTheAmountAsked)
{
    // The price decides the path for a draw article of type "Y": 0 opens the promotion screen,
    // while the 2.0 of RIFA2 makes an ordinary line.
    alta({QStringLiteral("RIFA"), QStringLiteral("Rifa"), QStringLiteral("Y"), 0.0});
    alta({QStringLiteral("RIFA2"), QStringLiteral("Rifa fija"), QStringLiteral("Y"), 2.0});
    // Scripts the promotion screen. Cancelling presses its own button instead of rejecting the
    // dialog, so the form's handling of that button runs as well.
    const auto oferta = [this](bool acepta) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidadOferta"), [this, acepta](QDialog &d) {
            auto &f = static_cast<tpv::FrmCambiaCantidadOferta &>(d);
            if (!acepta) {
                f.Aceptarr[3]->click();
                return;
            }
            // The winning document: the till's last one, picked on the screen.
            t.dialogs().expect(QStringLiteral("FrmTipo"), tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
            f.Command3->click();
            // An amount of 40,00 and a share of 25 per cent make a prize of 10.
            f.txtCantidad[0]->setText(QStringLiteral("40,00"));
            f.txtCantidad[1]->setText(QStringLiteral("25"));
            f.Aceptarr[0]->click();
        });
    };
    // Counts the vouchers, which are stored as documents of type "A".
    const auto vales = [this] {
        return db().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Tipo = 'A'")).recordCount();
    };
    // Cancelled first: no voucher is written, yet the code box is emptied.
    oferta(false);
    busca(QStringLiteral("RIFA"));
    EXPECT_EQ(vales(), 0);
    EXPECT_TRUE(p().TxtCodigo.isEmpty());

    // Gives the till a last document for the screen to pick. The voucher's text names it without
    // the padding zeros, so it reads "Rifa TA12".
    t->state<EstadoCierreVenta>().CodigoDocumento = QStringLiteral("TA0000000000012");
    oferta(true);
    busca(QStringLiteral("RIFA"));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
    const tpv::db::Recordset vale = db().query(
        QStringLiteral("SELECT Importe, Documento FROM VentasSinZeta WHERE Tipo = 'A'"));
    ASSERT_EQ(vale.recordCount(), 1);
    // The prize of 10 is stored with a minus sign, as money the house owes.
    EXPECT_EQ(vale.number(QStringLiteral("Importe")), -10);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta WHERE Documento = ?"),
                         {vale.text(QStringLiteral("Documento"))})
                  .text(QStringLiteral("Descripcion")),
              QStringLiteral("Rifa TA12"));

    busca(QStringLiteral("RIFA2"));  // a price of its own: a plain line, no screen
    ASSERT_EQ(lineas().size(), 1);
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("Y"));
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 2);
}

// In a shop a type "L" article opens the picker of sizes and colours instead of the combination
// picker, and the article itself is never sold as a line.
TEST_P(VerificaCodigoTest, MixedDrinkInShopModeOpensTheVariantsOnly)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    alta({QStringLiteral("CAMISA"), QStringLiteral("Camisa"), QStringLiteral("L"), 20.0});
    t.dialogs().expect(QStringLiteral("FrmCombinadoTienda"), [](QDialog &d) {
        auto &f = static_cast<tpv::FrmCombinadoTienda &>(d);
        EXPECT_EQ(f.DescripcionArticuloMaster, QStringLiteral("Camisa"));
        EXPECT_EQ(f.CodigoArticulo, QStringLiteral("CAMISA"));
        // The typed quantity goes to the picker as a number, and the tariff as text.
        EXPECT_DOUBLE_EQ(f.CantidadArticulo, 2);
        EXPECT_EQ(f.TarifaAplicar, QStringLiteral("1"));
        // Accepted without choosing a variant, so there is nothing to add, but the code box is
        // still cleared.
        d.accept();
    });
    busca(QStringLiteral("CAMISA"), QStringLiteral("2"));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
}

TEST_P(VerificaCodigoTest, MixedDrinkOffersTheVipBottleAndPrintsThePreTicket)
{
    auto &filasCreadas = t->state<ParametrosFilasCreadas>();
    auto &cobro = t->state<ParametrosCobro>();
    // Vouchers switched on, mode "2" and a bottle count above 0 are set together here so that the
    // voucher screen is offered.
    filasCreadas.BotellasVip = 2;
    cobro.UsoBonos = true;
    cobro.BotellasVipTipo = QStringLiteral("2");
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(5);
    // Only the description of this entry is to be filled in by the lookup. The code "X" is there
    // to show that it is left as it was.
    t->state<tpv::CatalogoInicio>().ListaCombinados[3].Codigo = QStringLiteral("X");
    int preticket = 0;
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).CmdF1_Click = [&](tpv::App &) { ++preticket; };
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("X"), 2.0});
    // With the position the helper adds, the list is two blanks and then TONICA, so the operator's
    // first entry was left empty.
    combinado({QString(), QStringLiteral("TONICA")});
    // The empty first entry still looks at the drink itself.
    t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), tpv::platform::ScriptedDialogs::accept());
    // No bottle family is set: the voucher screen says so and closes, and
    // the sale goes on.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    busca(QStringLiteral("GIN"), QStringLiteral("3"));

    ASSERT_EQ(lineas().size(), 1);
    EXPECT_EQ(lineas().at(0).Codigo, QStringLiteral("TONICA"));
    // The typed 3 does not move on to the second entry: TONICA is one unit, and it carries the
    // drink's type "L".
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 1);
    EXPECT_EQ(lineas().at(0).TipoArticulo, QStringLiteral("L"));
    EXPECT_EQ(t->state<tpv::CatalogoInicio>().ListaCombinados[3].Descripcion, QStringLiteral("Ginebra"));
    EXPECT_EQ(t->state<tpv::CatalogoInicio>().ListaCombinados[3].Codigo, QStringLiteral("X"));
    // Asked for once, after the voucher was offered, and not once per entry.
    EXPECT_EQ(preticket, 1);
}

// From a liquor key a mixer goes in at no charge without the price prompt,
// and the liquor's qualifier switch asks for every line's qualifiers.
TEST_P(VerificaCodigoTest, ALiquorKeyAddsTheMixerFreeAndAsksTheLiquorsQualifiers)
{
    // The lookup of a liquor uses this list, so it is given entries before a type "L" article is
    // looked up.
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0, false, 1});
    // Type "R" marks the mixer. Its catalogue price of 2.0 must not be charged, and no price
    // keypad is scripted for the resulting 0.
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("R"), 2.0});
    alta({QStringLiteral("GINTON"), QStringLiteral("Gin tonic"), QStringLiteral("X"), 8.0});
    combinado({QStringLiteral("GINTON"), QStringLiteral("TONICA")});
    int preguntas = 0;
    // One form per line added, so two answers are needed, although only GIN has the qualifier
    // switch.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmModificaciones"), [&](QDialog &d) {
            ++preguntas;
            t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 3, 0, 0, 0, 0, 0};
            d.accept();
        });
    p().TxtCodigo = QStringLiteral("GIN");
    tpv::VerificaCodigo(t.app(), true);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(preguntas, 2);
    ASSERT_EQ(lineas().size(), 2);
    // GINTON keeps its own price of 8, so the free price applies to the mixer and not to the whole
    // combination.
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 8);
    EXPECT_EQ(lineas().at(1).Codigo, QStringLiteral("TONICA"));
    EXPECT_DOUBLE_EQ(lineas().at(1).Punitario, 0);
    for (const LineaTicket &l : lineas()) {
        EXPECT_EQ(l.TipoArticulo, QStringLiteral("L"));
        EXPECT_EQ(l.Calificador1, 3);
    }
}

// A VIP bottle of mode 1: after the bottle's line, its first optional
// recipe component as a "K" line of quantity and amount 0.
TEST_P(VerificaCodigoTest, AVipBottleAddsItsRecipeLine)
{
    auto &cobro = t->state<ParametrosCobro>();
    cobro.UsoBonos = true;
    // Mode "1" adds the recipe line, whereas mode "2" offers the voucher; no voucher screen is
    // scripted in this test.
    cobro.BotellasVipTipo = QStringLiteral("1");
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("BOTGIN"), QStringLiteral("Botella ginebra"), QStringLiteral("L"), 90.0});
    alta({QStringLiteral("BOTRON"), QStringLiteral("Botella ron"), QStringLiteral("L"), 80.0});
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("R"), 2.0});
    alta({QStringLiteral("LIMON"), QStringLiteral("Limon"), QStringLiteral("R"), 0.5});
    // LIMON is stored first but is not optional, so taking simply the first component of the
    // recipe would give the wrong line.
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
                                "('BOTGIN', 'LIMON', 1, ?), ('BOTGIN', 'TONICA', 4, ?)"),
                 {false, true});
    combinado({QStringLiteral("BOTGIN"), QString()});
    busca(QStringLiteral("GIN"), QStringLiteral("2"));
    ASSERT_EQ(lineas().size(), 2);
    EXPECT_EQ(lineas().at(0).Codigo, QStringLiteral("BOTGIN"));
    const LineaTicket k = lineas().at(1);
    EXPECT_EQ(k.Codigo, QStringLiteral("TONICA"));
    EXPECT_EQ(k.TipoArticulo, QStringLiteral("K"));
    // The recipe's quantity of 4 is shown in the text only, in braces before the name; the line's
    // own quantity stays 0.
    EXPECT_EQ(k.Descripcion, QStringLiteral("{4} Tonica"));
    EXPECT_EQ(k.DescripcionTactil, QStringLiteral("Tonica"));
    EXPECT_DOUBLE_EQ(k.Cantidad, 0);
    EXPECT_DOUBLE_EQ(k.Precio, 0);
    // The unit price is TONICA's normal 2, while the amount is 0, so the line tells the price
    // without charging it.
    EXPECT_DOUBLE_EQ(k.Punitario, 2);
    EXPECT_TRUE(t->state<tpv::EstadoVenta>().HayLineasEscandallo);
    const tpv::db::Recordset guardadas = tpv::DameLineasMesa(t.app(), QStringLiteral("1"));
    ASSERT_EQ(guardadas.recordCount(), 2);
    // Two lines are in, at positions 1 and 2. The position after the recipe line must be free, or
    // the next article would collide with it.
    EXPECT_EQ(t->state<tpv::EstadoVenta>().SiguienteLinea, 3);

    // A bottle without an optional component: its line alone, the flag set.
    t->state<tpv::EstadoVenta>().PonHayLineasEscandallo(false);
    combinado({QStringLiteral("BOTRON")});
    busca(QStringLiteral("GIN"));
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_EQ(lineas().at(2).Codigo, QStringLiteral("BOTRON"));
    // It was set to false just before the second bottle, so this shows the bottle sets it even
    // when its recipe has nothing to add.
    EXPECT_TRUE(t->state<tpv::EstadoVenta>().HayLineasEscandallo);
}

// A link lost under the recipe line's read: logged with the routine's
// name and the error, restored by the reconnection alone (its own two
// notices, none of the routine's), and the line added once.
TEST_P(VerificaCodigoTest, ALinkLostUnderTheRecipeLineIsLoggedAndTheLineAddedOnce)
{
    auto &cobro = t->state<ParametrosCobro>();
    cobro.UsoBonos = true;
    cobro.BotellasVipTipo = QStringLiteral("1");
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("BOTGIN"), QStringLiteral("Botella ginebra"), QStringLiteral("L"), 90.0});
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("R"), 2.0});
    // The recipe is written before the connection is wrapped, so this statement, which also names
    // the table, is not the one that gets cut.
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
                                "('BOTGIN', 'TONICA', 4, ?)"),
                 {true});
    // The reconnection finds the database where the till opened it.
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<tpv::AjustesConexion>().RutaServidorDatos = t.folder().path();
    // No pause between attempts, which keeps the test from waiting for real.
    t->state<tpv::EstadoReconexion>().EsperaIntentoMs = 0;
    auto &cortada = tpv::test::SesionCortada::envuelve(t->state<tpv::DataEnvironment>().Connection1());
    // Chooses the statement whose answer is lost: the one that reads the recipe. The bottle's line
    // has been added by then, so a lookup restarted from the beginning would add it twice.
    cortada.respuestaPerdida = [](const QString &sql) { return sql.contains(QStringLiteral("LineasEscandallos")); };
    combinado({QStringLiteral("BOTGIN"), QString()});
    QStringList avisos;
    // Just the two notices of the reconnection are expected; their texts are kept to make sure
    // that the routine's own one is not among them.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    busca(QStringLiteral("GIN"));
    t.dialogs().verifyAllShown();

    // Proves that the cut really happened. If the recipe were read in some other way, the
    // remaining checks could pass without testing anything.
    EXPECT_TRUE(cortada.cortada);
    EXPECT_FALSE(avisos.contains(QStringLiteral("base de datos sin conexion"))) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("BuscamosUañadimosEscandallosLicorserver closed the connection")))
        << t.dayLog().toStdString();
    ASSERT_EQ(lineas().size(), 2);
    EXPECT_EQ(lineas().at(1).Descripcion, QStringLiteral("{4} Tonica"));
    // Two stored rows, the bottle and its recipe line: the repeated read has not repeated a write.
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), 2);
}

// The VIP bottle step by mode, from a liquor key and from a typed code: the
// key acts after each bottle line added ("1" recipe line, "2" voucher,
// others nothing); a typed code after every entry, the empty one looking
// at the row read last (any number but 1 the voucher, 1 the recipe line).
TEST_P(VerificaCodigoTest, TheVipBottleStepFollowsItsModeOnEachPath)
{
    // A mode on one of the two paths, with the recipe lines and voucher screens it must produce
    // for one bottle followed by an empty entry.
    struct Caso
    {
        bool desdeTecla;
        const char *modo;
        int recetas;
        int bonos;
    };
    // The empty entry explains the 2s: a typed code offers the voucher for the bottle and again
    // for the blank, while the key acts on the bottle alone. In mode "1" the typed code still adds
    // just one recipe line. "X" is no number, so when typed it counts like "2" or "3".
    const Caso casos[] = {
        {true, "1", 1, 0},  {true, "2", 0, 1},  {true, "3", 0, 0},  {true, "X", 0, 0},
        {false, "1", 1, 0}, {false, "2", 0, 2}, {false, "3", 0, 2}, {false, "X", 0, 0},
    };
    auto &cobro = t->state<ParametrosCobro>();
    cobro.UsoBonos = true;
    t->state<ParametrosFilasCreadas>().BotellasVip = 4;
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("BOTGIN"), QStringLiteral("Botella ginebra"), QStringLiteral("L"), 90.0});
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("R"), 2.0});
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
                                "('BOTGIN', 'TONICA', 4, ?)"),
                 {true});
    // The ticket is never emptied between rounds, so each one judges only the lines it has added.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.desdeTecla ? "tecla " : "codigo ") + c.modo);
        cobro.BotellasVipTipo = QString::fromLatin1(c.modo);
        const qsizetype antes = lineas().size();
        // The bottle, then an entry left empty.
        combinado({QStringLiteral("BOTGIN"), QString()});
        int bonos = 0;
        // Two forms are scripted per voucher, in the order they open: the voucher screen and the
        // notice it shows.
        for (int i = 0; i < c.bonos; ++i) {
            t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &d) {
                ++bonos;
                d.accept();
            });
            // No bottle family is set: the voucher screen says so and closes.
            t.dialogs().expect(QStringLiteral("FrmMensaje"),
                               tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        }
        p().TxtCodigo = QStringLiteral("GIN");
        p().txtCantidad = QStringLiteral("2");
        tpv::VerificaCodigo(t.app(), c.desdeTecla);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(bonos, c.bonos);
        const QList<LineaTicket> nuevas = lineas().mid(antes);
        // The bottle's line is always expected, followed by the recipe line where the mode calls
        // for one.
        ASSERT_EQ(nuevas.size(), 1 + c.recetas);
        EXPECT_EQ(nuevas.at(0).Codigo, QStringLiteral("BOTGIN"));
        if (c.recetas) {
            EXPECT_EQ(nuevas.at(1).TipoArticulo, QStringLiteral("K"));
        }
    }
    // Eight bottles and two recipe lines make ten, in the stored table as well as on the ticket.
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), lineas().size());
}

// A shop's size-and-colour picker: from an article key a cancel ends the
// lookup with the code left in the box, and a variant that is a VIP bottle
// offers its voucher and the pre-ticket; a typed code ends through the
// final steps and offers no voucher.
TEST_P(VerificaCodigoTest, TheShopVariantPickerEndsAndOffersTheVoucherByPath)
{
    // Path and answer of the picker, with the vouchers offered and the text left in the code box.
    struct Caso
    {
        bool desdeTecla;
        bool elige;
        int bonos;
        const char *codigoQueda;
    };
    // Only the cancelled key press leaves "CAMISA" in the box. Only the key with a variant chosen
    // offers the voucher, and the pre-ticket goes with it.
    const Caso casos[] = {
        {true, false, 0, "CAMISA"}, {false, false, 0, ""}, {true, true, 1, ""}, {false, true, 0, ""}};
    // Shop mode is what brings up the variant picker for a type "L" article.
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    auto &cobro = t->state<ParametrosCobro>();
    cobro.UsoBonos = true;
    cobro.BotellasVipTipo = QStringLiteral("2");
    t->state<ParametrosFilasCreadas>().BotellasVip = 4;
    int preticket = 0;
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).CmdF1_Click = [&](tpv::App &) { ++preticket; };
    alta({QStringLiteral("CAMISA"), QStringLiteral("Camisa"), QStringLiteral("L"), 20.0});
    alta({QStringLiteral("CAMISAXL"), QStringLiteral("Camisa XL"), QStringLiteral("L"), 22.0});
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.desdeTecla ? "tecla" : "codigo") + (c.elige ? " elige" : " cancela"));
        const qsizetype antes = lineas().size();
        // The counter is set back in each round; the one call from the third case would otherwise
        // be counted again in the fourth.
        preticket = 0;
        t.dialogs().expect(QStringLiteral("FrmCombinadoTienda"), [&](QDialog &d) {
            if (!c.elige) {
                d.reject();
                return;
            }
            // The variant has its own article, and that is what gets sold. Position 0 is the
            // unused one, as with the other picker.
            t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("CAMISAXL")};
            d.accept();
        });
        int bonos = 0;
        for (int i = 0; i < c.bonos; ++i) {
            t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &d) {
                ++bonos;
                d.accept();
            });
            // No bottle family is set: the voucher screen says so and closes.
            t.dialogs().expect(QStringLiteral("FrmMensaje"),
                               tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        }
        p().TxtCodigo = QStringLiteral("CAMISA");
        p().txtCantidad.clear();
        tpv::VerificaCodigo(t.app(), c.desdeTecla);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(bonos, c.bonos);
        // One pre-ticket for each voucher offered, so the same expected number serves for both.
        EXPECT_EQ(preticket, c.bonos);
        EXPECT_EQ(lineas().size() - antes, c.elige ? 1 : 0);
        EXPECT_EQ(p().TxtCodigo, QString::fromLatin1(c.codigoQueda));
    }
}

// The combination picker left with a choice already made: from an article
// key nothing is added; a typed code adds what the picker holds.
TEST_P(VerificaCodigoTest, ALeftCombinationPickerAddsNothingFromAKey)
{
    // Which article, on which path, and how many lines a rejected picker adds.
    struct Caso
    {
        const char *codigo;
        bool desdeTecla;
        int lineas;
    };
    // COMBI of type "T" and GIN of type "L" are both listed because the two kinds are expected to
    // agree on each path.
    const Caso casos[] = {{"COMBI", true, 0}, {"GIN", true, 0}, {"COMBI", false, 1}, {"GIN", false, 1}};
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("COMBI"), QStringLiteral("Combinado"), QStringLiteral("T"), 0.0});
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("X"), 5.0});
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.desdeTecla ? " tecla" : " codigo"));
        const qsizetype antes = lineas().size();
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
            // The choice is written before the form is rejected, so the rejection is the only
            // reason for the key to add nothing.
            t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("RON"), QString()};
            d.reject();
        });
        p().TxtCodigo = QString::fromLatin1(c.codigo);
        p().txtCantidad = QStringLiteral("2");
        tpv::VerificaCodigo(t.app(), c.desdeTecla);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(lineas().size() - antes, c.lineas);
    }
    // The typed rounds are the ones that added a line, so ticket and store both end with two.
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), lineas().size());
}

// Each combination kind's lookup shows the busy pointer, its picker puts
// the arrow back while the operator chooses, and the arrow is up once the
// lines are in.
TEST_P(VerificaCodigoTest, EveryCombinationShowsTheBusyPointerUntilItsLinesAreIn)
{
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("X"), 5.0});
    // These are the four combination types the key opens this picker for; the liquor type "L" has
    // its own test below.
    for (const char *tipo : {"Z", "T", "V", "A"}) {
        SCOPED_TRACE(tipo);
        // Builds codes such as "CZ" and "CT", so the rounds never add the same article twice.
        const QString codigo = QStringLiteral("C") + QString::fromLatin1(tipo);
        alta({codigo, QStringLiteral("Combinado"), QString::fromLatin1(tipo), 0.0});
        const qsizetype antes = lineas().size();
        bool flecha = false;
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [&](QDialog &d) {
            // A null override cursor means the normal arrow is showing. It is read inside the
            // form's script because that is the moment when the operator would be choosing.
            flecha = QGuiApplication::overrideCursor() == nullptr;
            t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("RON")};
            d.accept();
        });
        p().TxtCodigo = codigo;
        p().txtCantidad.clear();
        tpv::VerificaCodigo(t.app(), true);
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(flecha);
        // An override left behind would keep the busy pointer on screen for the rest of the
        // program, since Qt stacks them until they are restored.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(lineas().size() - antes, 1);
    }
}

// A liquor key shows the busy pointer from the press until its picker
// opens, the picker puts the arrow back, and the arrow is up at the end.
TEST_P(VerificaCodigoTest, ALiquorKeyShowsTheBusyPointerUntilItsPickerOpens)
{
    t->state<tpv::CatalogoInicio>().ListaCombinados = QList<tpv::BotonCombinado>(3);
    alta({QStringLiteral("GIN"), QStringLiteral("Ginebra"), QStringLiteral("L"), 30.0});
    alta({QStringLiteral("TONICA"), QStringLiteral("Tonica"), QStringLiteral("R"), 2.0});
    // Separates the repaints before the picker from those after it, so a busy pointer shown later,
    // while lines are added, does not count.
    bool abierto = false;
    bool ocupadoAntes = false;
    // The screen is repainted just before the picker is shown.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).Refresca = [&](tpv::App &) {
        if (!abierto && QGuiApplication::overrideCursor() != nullptr)
            ocupadoAntes = true;
    };
    bool flecha = false;
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [&](QDialog &d) {
        // Set first, so that a repaint from this point on is no longer taken as one from before
        // the picker.
        abierto = true;
        flecha = QGuiApplication::overrideCursor() == nullptr;
        t->state<tpv::ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("TONICA")};
        d.accept();
    });
    p().TxtCodigo = QStringLiteral("GIN");
    tpv::VerificaCodigo(t.app(), true);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(ocupadoAntes);
    EXPECT_TRUE(flecha);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(lineas().size(), 1);
    // TONICA is a mixer of type "R" chosen from a liquor key, so it goes in free although it costs
    // 2.0.
    EXPECT_DOUBLE_EQ(lineas().at(0).Punitario, 0);
}

// The main connection is lost while codes are typed: the server ends the
// till's session (from a second session), the desktop file is closed.
TEST_P(VerificaCodigoTest, ALostConnectionIsReopenedAndNoTypedCodeIsDropped)
{
    // One plain article is enough: what matters is the number of codes typed and the number of
    // lines that reach the store.
    alta({QStringLiteral("CAFE"), QStringLiteral("Cafe solo")});
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<tpv::AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    // Both waits are set to 0 so that losing the connection costs the test no real time.
    t->state<tpv::EstadoReconexion>().EsperaIntentoMs = 0;
    t->state<tpv::EsperaSinConexion>().Milisegundos = 0;
    const auto guardadas = [&] { return tpv::DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(); };

    // One sale while the link is sound gives a known start of one stored line.
    busca(QStringLiteral("CAFE"));
    ASSERT_EQ(guardadas(), 1);

    auto &principal = t->state<tpv::DataEnvironment>().Connection1();
    if (isServer()) {
        // The process number has to be asked for on the till's own connection, since it names the
        // session that is about to be ended.
        const qlonglong pid = principal.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).value(QStringLiteral("pid")).toLongLong();
        auto otra = database().openAnother();
        // Waits up to 5000 ms for the session to be gone; without the wait the next code could
        // still get through on the old link.
        ASSERT_TRUE(otra->query(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).value(0).toBool());
    } else {
        principal.close();
    }
    // "base de datos sin conexion", then the reconnection's two notices.
    for (int i = 0; i < 3; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), tpv::platform::ScriptedDialogs::accept());
    // The first of the five meets the lost link and the other four the restored one. Only three
    // notices are expected in all, so the loss is dealt with once.
    for (int i = 0; i < 5; ++i)
        busca(QStringLiteral("CAFE"));
    t.dialogs().verifyAllShown();

    // The one sold before plus the five typed after the loss: the code that ran into the broken
    // link is stored as well.
    EXPECT_EQ(guardadas(), 6);
    EXPECT_EQ(lineas().size(), 6);
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
    EXPECT_TRUE(t->state<tpv::EstadoReconexion>().ConexionActiva);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("perdida la base de datos")));
}

// A lookup that fails is not the same as a code that does not exist. The notice gives the reason,
// and the code stays in the box so that it can be tried again.
TEST_P(VerificaCodigoTest, ACodeThatCannotBeLookedUpIsReportedAndKept)
{
    // Takes away the table that the lookup reads, so the query itself fails while the connection
    // stays up.
    db().execute(QStringLiteral("DROP TABLE MaestroArticulos"));
    QString texto;
    aviso(&texto);
    busca(QStringLiteral("CAFE"));
    // Puts the schema back before the checks, so that whatever runs after them finds the table
    // again.
    tpv::db::applySchema(db());

    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido buscar el código CAFE: "))) << texto.toStdString();
    EXPECT_EQ(p().TxtCodigo, QStringLiteral("CAFE"));
    EXPECT_TRUE(lineas().isEmpty());
}

// TEST_P bodies run once for each parameter of their suite; this line supplies the engines for the
// fixture above and needs its name.
TPV_ENGINE_TEST_SUITE(VerificaCodigoTest);

// Tested on its own with a plain TEST, because the result depends only on the label, the flag and
// the quantity passed in.
TEST(DameCantidadBalanza, WeightFromTheScaleLabel)
{
    // The flag tells whether the article is sold by weight; the label is the scale's reading, and
    // the last text is the quantity expected back.
    struct Caso {
        bool soloPeso;
        const char *etiqueta;
        const char *esperada;
    };
    // A reading is trimmed and written with three decimals, so " 1,25 " gives "1,250". A zero
    // weight and a text that is no number both fall back to the "2" passed in, and so does a good
    // reading when the flag is false.
    const Caso casos[] = {{true, "0,5", "0,500"}, {true, " 1,25 ", "1,250"}, {true, "0,000", "2"},
                          {true, "sin peso", "2"}, {false, "0,5", "2"}};
    tpv::test::TestApp t;
    for (const Caso &c : casos) {
        t->state<EstadoPantallaVentas>().Label7 = QString::fromLatin1(c.etiqueta);
        EXPECT_EQ(tpv::DameCantidadBalanza(t.app(), c.soloPeso, QStringLiteral("2")), QString::fromLatin1(c.esperada))
            << c.etiqueta;
    }
}

} // namespace
