/*
 * Runs the combination picker FrmCombinado as an operator would, against a small catalogue written
 * to the test database. The fixture's SetUp fills that database and the shared state, and elige
 * opens the picker for one kind letter and base article, runs the given presses while it is open
 * and keeps its answer. The picker leaves its choices in ResultadosConstructores, where the tests
 * read them during and after the showing. Kind, quantity and settings must therefore be in place
 * before the picker is shown.
 */
#include "catalogue/combinaciones.h"
#include "catalogue/frm_combinado.h"
#include "catalogue/resultados_constructores.h"

#include "core/articulos.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "state/catalogo_listas.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Wine (type "V") with three combinations; gin (type "L") with a serving
// form "0001", two mixes and the mixers COLA and LIMA; coffee (type "Z")
// with components 0020, 0026, 0027 and 0052.
class CombinadoTest : public test::AppTest
{
protected:
    // Order matters here: the articles go into the database first, RecargaArticulos then copies
    // them into memory, and a test adds its own changes on top. Rows a test inserts later with
    // alta reach the database only, since nothing reloads the memory catalogue after this method.
    void SetUp() override
    {
        AppTest::SetUp();
        alta("VINO", "Vino", "V", 2.0);
        alta("GIN", "GIN", "L", 6.0);
        alta("CAFE", "Cafe", "Z", 1.2);
        // The components are articles of their own. A combination's code is the base code followed
        // by the component's, as in VINO + 0101, and the tests set Orden, Foto and Color on the
        // component's row rather than on the combination's.
        for (const char *c : {"0101", "0102", "0103", "0105", "0106", "0020", "0026", "0027", "0052"})
            alta(c, c, "N", 0);
        alta("0001", "copa", "X", 0);
        alta("0003", "chupito", "X", 0);
        alta("COLA", "Cola", "R", 1.0);
        alta("LIMA", "Lima", "R", 1.0);
        // Family B on the first code and A on the other two makes the family order differ from the
        // code order: by family the wines come as 0102, 0103, 0101.
        alta("VINO0101", "Vino tinto", "C", 2.2, "B");
        alta("VINO0102", "Vino blanco", "C", 2.4, "A");
        alta("VINO0103", "Vino rosado", "C", 2.6, "A");
        alta("GIN0001", "copa de GIN", "C", 7.0);
        alta("GIN0105", "GIN con tonica", "C", 8.0);
        alta("GIN0106", "GIN con limon", "C", 8.5);
        // The description repeats the last four characters of the code, so CAFE0020 is "Cafe 0020"
        // and its button should read "0020". The temporary byte array behind constData lives until
        // the call to alta has ended, which is long enough because alta makes its own strings from
        // the pointer.
        for (const char *c : {"CAFE0020", "CAFE0026", "CAFE0027", "CAFE0052"})
            alta(c, (QStringLiteral("Cafe ") + QString::fromLatin1(c).right(4)).toLatin1().constData(), "C", 1.5);
        auto &cat = t->state<CatalogoInicio>();
        // Candidates for the option row, in display order. GIN has a combination only for 0001, so
        // its row becomes 0001 and X; the codes 0003 and 0006 are there to be left out. X stands
        // for the base article itself.
        for (const char *c : {"0003", "0001", "0006", "X"}) {
            BotonCombinado b;
            b.Codigo = QString::fromLatin1(c);
            cat.ListaCombinados << b;
        }
        for (const char *c : {"COLA", "LIMA", ""}) {
            BotonCombinado b;
            b.Codigo = QString::fromLatin1(c);
            cat.ListaRefrescos << b;
        }
        // The base articles (GIN, VINO) are looked up in the catalogue in memory.
        RecargaArticulos(t.app());
        // These joining texts are taken out of the captions together with the base name: "GIN con
        // tonica" less "GIN" and " con " leaves "tonica", and "copa de GIN" less "GIN" and "copa
        // de " leaves nothing.
        t->state<ParametrosCobro>().UnionCombinado = QStringLiteral(" con ");
        t->state<ParametrosCobro>().UnionChupito = QStringLiteral("chupito de ");
        t->state<ParametrosCobro>().UnionCopaLicor = QStringLiteral("copa de ");
    }

    // Inserts one sellable article, with the same text as its normal and its touch description, so
    // a caption can be checked whichever of the two the picker reads. The code must not exist
    // already if the table keeps codes unique.
    void alta(const char *codigo, const char *descripcion, const char *tipo, double pvp, const char *familia = "A")
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, TipoArticulo, Vendible) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(familia), QString::fromLatin1(descripcion),
                      QString::fromLatin1(descripcion), pvp, QString::fromLatin1(tipo), true});
    }

    // Opens the picker for the article and runs the presses.
    void elige(const char *tipo, const char *codigo, const char *descripcion, const QString &cantidad,
               const std::function<void(FrmCombinado &)> &pulsa, bool multi = false)
    {
        // Values an earlier screen left behind choose nothing.
        auto &d = t->state<EstadoDialogos>();
        // The kind letter travels through the shared state and not through Pregunta, so it has to
        // be written before the picker is shown.
        t->state<ResultadosConstructores>().TipoCombinado = QString::fromLatin1(tipo);
        d.TextoMensaje = QStringLiteral("Viejo");
        // Registered before show, because show returns only once the picker has closed; the
        // presses run from this handler while it is open. They must end by closing the picker,
        // through a final choice or cmdSalir, or the visibility check fails.
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [&](QDialog &dlg) {
            pulsa(static_cast<FrmCombinado &>(dlg));
            EXPECT_FALSE(dlg.isVisible());
        });
        // A new picker for each call, so page, mode and captions of an earlier showing cannot leak
        // into the next one. What does carry over between two calls in one test is the state held
        // by t, such as the settings and the article rows.
        FrmCombinado f(t.app());
        f.Pregunta(QString::fromLatin1(descripcion), QString::fromLatin1(codigo), cantidad);
        // The price labels get their text through this callback, so it is set before show. It
        // turns Pvp1 from cents back into units, which lets a test compare a label with
        // precio(2.4).
        f.PrecioTarifa = [](const BotonCombinado &b) { return fmt::formatNumber(DeCentimos(b.Pvp1), QString()); };
        f.ModoMultiOperador = multi;
        resultado = t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
    }

    // The start value -1 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a check
    // made before any showing cannot pass by chance.
    int resultado = -1;  // what the picker's showing answered
    // Place 0 stays empty and unit n is at place n, so a quantity of 3 gives four entries. The
    // list is read from the shared state at each call, which makes it usable inside the presses as
    // well as after the picker has closed.
    QStringList elegidos() { return t->state<ResultadosConstructores>().CodigosElegidos; }
    // Builds the expected text with the application's own two-decimal formatter, so the tests do
    // not fix a decimal separator themselves.
    QString precio(double p) { return FormateaTextoDosDecimales(t.app(), fmt::formatNumber(p, QString())); }
};

// The picker is built but never shown, so the pictures have to be there after construction alone.
// The comparison goes through QImage because QPixmap has no equality by content.
TEST_P(CombinadoTest, TheArrowsAndTheExitKeyCarryTheirPictures)
{
    FrmCombinado f(t.app());
    namespace D = ui::FrmDibujosMesas;
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {f.cmdArriba, D::ImageList48(24)}, {f.cmdabajo, D::ImageList48(25)}, {f.cmdSalir, D::ImageList128(1)}};
    for (const auto &[b, dibujo] : dibujos) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    }
}

// Covers both sources of the combinations: the database, and the list in memory once CombiVerPvp
// is "S".
TEST_P(CombinadoTest, CombinationsOfAPrefixByFamilyThenComponentOrder)
{
    // Orden 5 on component 0102 moves VINO0102 behind VINO0103 inside family A. VINO0101 still
    // comes last because its family B is compared before the order.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Orden = 5 WHERE Codigo = '0102'"));
    QStringList codigos;
    for (const BotonCombinado &b : CargaArticulosCombinacion(t.app(), QStringLiteral("VINO")))
        codigos << b.Codigo;
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("VINO0103"), QStringLiteral("VINO0102"), QStringLiteral("VINO0101")}));
    // A quote in the prefix must be treated as plain text: it matches no code and gives an empty
    // list instead of a broken query.
    EXPECT_TRUE(CargaArticulosCombinacion(t.app(), QStringLiteral("VINO'")).isEmpty());
    // From the priced start-up list: the matches that lie together.
    t->state<ParametrosFilasCreadas>().CombiVerPvp = QStringLiteral("S");
    // ZUMO splits the wines on purpose. The search starts at the first match, VINO0101, takes
    // VINO0102 and stops at ZUMO, so VINO0103 is not returned. A list that is not grouped by
    // prefix therefore loses its later matches.
    for (const char *c : {"GIN0105", "VINO0101", "VINO0102", "ZUMO", "VINO0103"}) {
        BotonCombinado b;
        b.Codigo = QString::fromLatin1(c);
        t->state<CatalogoInicio>().ListaBebidasCombinadas << b;
    }
    codigos.clear();
    for (const BotonCombinado &b : CargaArticulosCombinacion(t.app(), QStringLiteral("VINO")))
        codigos << b.Codigo;
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("VINO0101"), QStringLiteral("VINO0102")}));
}

// Checks how the quantity text becomes a number of units: zero and negative values count as 1, and
// halves go to the even neighbour, so "2,5" gives 2 and "3,5" gives 4. The decimal sign in these
// texts is a comma.
TEST_P(CombinadoTest, TheQuantityAndTheTitles)
{
    const struct {
        const char *valor;
        int n;
    } casos[] = {{"0", 1}, {"-2", 1}, {"2,5", 2}, {"3,5", 4}, {"3", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        elige("V", "VINO", "Vino", QString::fromLatin1(c.valor), [&](FrmCombinado &f) {
            // The list already has its full size before the first press, with one empty entry per
            // unit still to choose.
            EXPECT_EQ(elegidos().size(), c.n + 1);
            if (c.n == 1) {
                EXPECT_EQ(f.Etiqueta->text(), QStringLiteral("Combinación para Vino"));
                EXPECT_TRUE(f.Etiqueta2->text().isEmpty());
            } else {
                EXPECT_EQ(f.Etiqueta->text(), QStringLiteral("Combinación para %1 Vino").arg(c.n));
                EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("1 Vino"));
            }
            f.cmdSalir->click();
        });
        EXPECT_EQ(resultado, QDialog::Rejected);
    }
}

// "V": every combination and the wine itself last on the option row; one
// press ends the choice whatever the quantity. An option shows its text
// even when its combination has a picture, its price in the top right.
TEST_P(CombinadoTest, AnOptionRowOfTheCombinationsAndTheBaseArticle)
{
    // The directory is deleted with its contents when this object goes out of scope, so it has to
    // outlive the showing that follows. The image's pixels do not matter, only that a loadable
    // file exists.
    QTemporaryDir dir;
    const QString foto = dir.filePath(QStringLiteral("blanco.png"));
    QImage(8, 8, QImage::Format_RGB32).save(foto);
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Foto = ? WHERE Codigo = '0102'"), {foto});
    elige("V", "VINO", "Vino", QStringLiteral("3"), [&](FrmCombinado &f) {
        EXPECT_FALSE(f.Frame1->isVisible());
        ASSERT_EQ(f.CodigosOpciones, (QStringList{QStringLiteral("0102"), QStringLiteral("0103"), QStringLiteral("0101"),
                                                  QStringLiteral("X")}));
        // The option row only removes the base name, so "Vino blanco" keeps its leading blank. The
        // coffee buttons on the grid are trimmed.
        EXPECT_EQ(f.FpCombinaB[0]->caption(), QStringLiteral(" blanco"));
        EXPECT_TRUE(f.FpCombinaB[0]->picture().isNull());
        // First and last option. QRect::right() is left + width - 1, so being equal to the
        // button's width - 1 means the label ends exactly on the button's edge.
        for (int i : {0, 3}) {
            EXPECT_EQ(f.LblPreciob[size_t(i)]->y(), 0) << i;
            EXPECT_EQ(f.LblPreciob[size_t(i)]->geometry().right(), f.FpCombinaB[size_t(i)]->width() - 1) << i;
        }
        EXPECT_EQ(f.FpCombinaB[3]->caption(), QStringLiteral("Vino"));
        EXPECT_FALSE(f.FpCombinaB[4]->isVisible());
        EXPECT_EQ(f.LblPreciob[0]->text(), precio(2.4));
        EXPECT_EQ(f.LblPreciob[3]->text(), precio(2.0));
        f.FpCombinaB[1]->click();
    });
    // A single press was accepted for a quantity of 3: unit 1 holds the choice and the places of
    // units 2 and 3 stay empty, so a reader of the list must expect blanks.
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("VINO0103"), QString(), QString()}));
    // Closed by a choice or by "Salir", the picker leaves the default
    // pointer whatever busy pointer was set over it.
    for (const bool sale : {false, true}) {
        SCOPED_TRACE(sale);
        elige("V", "VINO", "Vino", QStringLiteral("1"), [&](FrmCombinado &f) {
            // Set after the picker has opened, so the default pointer found afterwards can only
            // come from the way it closed and not from its opening.
            PonPunteroEspera();
            sale ? f.cmdSalir->click() : f.FpCombinaB[0]->click();
        });
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        PonPunteroNormal();
    }
}

// The busy pointer the caller set goes while the operator chooses, in each
// kind the picker offers; another letter leaves it.
TEST_P(CombinadoTest, ThePickerPutsTheDefaultPointerBackForItsKinds)
{
    const struct {
        const char *tipo, *codigo;
        bool normal;
    } casos[] = {{"Z", "CAFE", true}, {"L", "GIN", true}, {"V", "VINO", true},
                 {"T", "VINO", true}, {"A", "VINO", true}, {"Q", "VINO", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        PonPunteroEspera();
        elige(c.tipo, c.codigo, "Base", QStringLiteral("1"), [&](FrmCombinado &f) {
            EXPECT_EQ(QGuiApplication::overrideCursor() == nullptr, c.normal);
            f.cmdSalir->click();
        });
        // The override cursor belongs to the whole application. Without this call the busy pointer
        // of one case could still be there for the next case or test.
        PonPunteroNormal();
    }
}

// "L": the mixes on the grid, the serving form and the gin on the row, a
// unit at a time.
TEST_P(CombinadoTest, AMixedDrinkChoosesUnitByUnit)
{
    elige("L", "GIN", "GIN", QStringLiteral("3"), [&](FrmCombinado &f) {
        EXPECT_EQ(f.CodigosOpciones, (QStringList{QStringLiteral("0001"), QStringLiteral("X")}));
        EXPECT_EQ(f.FpCombinaB[0]->caption(), QString());  // "copa de GIN" less the joining text
        EXPECT_EQ(f.FpCombina[0]->caption(), QStringLiteral("tonica"));
        EXPECT_EQ(f.FpCombina[1]->caption(), QStringLiteral("limon"));
        EXPECT_FALSE(f.FpCombina[2]->isVisible());
        EXPECT_FALSE(f.cmdabajo->isVisible());
        // Each press fills one unit and the second label then names the unit being chosen, going
        // from "2 GIN" to "3 GIN". The third press closes the picker, so no cmdSalir follows. Grid
        // and option row can be mixed freely: here GIN0106, then the gin itself, then GIN0001.
        f.FpCombina[1]->click();
        EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("2 GIN"));
        f.FpCombinaB[1]->click();
        EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("3 GIN"));
        f.FpCombinaB[0]->click();
    });
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("GIN0106"), QStringLiteral("GIN"), QStringLiteral("GIN0001")}));
    // The multi-operator order ends with the first grid press.
    elige("L", "GIN", "GIN", QStringLiteral("3"), [&](FrmCombinado &f) { f.FpCombina[0]->click(); }, true);
    // Units 2 and 3 stay blank here too, although kind "L" without the multi-operator mode would
    // have gone on asking for them.
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("GIN0105"), QString(), QString()}));
}

// With these three settings, pressing the base article does not end a quantity of 1. It switches
// the picker to ModoRefrescos, which asks for BotellasVip mixers and appends them to the list.
TEST_P(CombinadoTest, AVipBottleGoesOnToItsMixers)
{
    t->state<ParametrosFilasCreadas>().BotellasVip = 2;
    t->state<ParametrosCobro>().UsoBonos = true;
    t->state<ParametrosCobro>().BotellasVipTipo = QStringLiteral("3");
    elige("L", "GIN", "GIN", QStringLiteral("1"), [&](FrmCombinado &f) {
        // The prompt opens from inside the click on the bottle and must be expected before it. The
        // handler closes the prompt, and only then does the click return and the next check run.
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Seleccione 2 refrescos "));
            d.accept();
        });
        f.FpCombinaB[1]->click();  // the bottle
        EXPECT_TRUE(f.ModoRefrescos);
        // In this mode the second label counts mixers already chosen, starting from 0, while the
        // ordinary mode names the unit about to be chosen.
        EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("0 de 2"));
        EXPECT_EQ(f.FpCombina[0]->caption(), QStringLiteral("Cola"));
        f.FpCombina[0]->click();
        EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("1 de 2"));
        f.FpCombina[1]->click();
    });
    // The quantity was 1, yet the list has four places: the blank one, the bottle and its two
    // mixers. The mixers keep their plain codes and are not joined to GIN.
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("GIN"), QStringLiteral("COLA"), QStringLiteral("LIMA")}));
    // Without the bottle kind 3 the gin counts as any option.
    t->state<ParametrosCobro>().BotellasVipTipo = QStringLiteral("2");
    elige("L", "GIN", "GIN", QStringLiteral("1"), [&](FrmCombinado &f) { f.FpCombinaB[1]->click(); });
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("GIN")}));
}

// The serving buttons of the mixers' row: the copy (0001) takes its
// colours only when its picture file is missing, the jug (0006) always.
TEST_P(CombinadoTest, TheMixersRowPaintsEachServingItsOwnWay)
{
    t->state<ParametrosFilasCreadas>().BotellasVip = 2;
    t->state<ParametrosCobro>().UsoBonos = true;
    t->state<ParametrosCobro>().BotellasVipTipo = QStringLiteral("3");
    t->state<ParametrosCobro>().CombiVendeBotella = true;
    t->state<ParametrosPantallaVentas>().Cantidad0006 = 1;
    alta("0006", "jarra", "X", 0);
    // Colours are stored as decimal numbers with red in the lowest byte: 255 is pure red and
    // 16777215, the three bytes full, is white.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Color = '255', ColorTexto = '16777215' "
                                "WHERE Codigo IN ('0001', '0006')"));
    const QColor rojo(255, 0, 0);
    const struct {
        const char *foto;
        bool coloreada;
    } casos[] = {{"SINFOTO", false}, {"/no/existe.png", true}};
    // The text SINFOTO counts as having no picture to look for and leaves the colours alone, while
    // a path that does not exist makes the button fall back on them.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.foto);
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Foto = ? WHERE Codigo = '0001'"), {QString::fromLatin1(c.foto)});
        elige("L", "GIN", "GIN", QStringLiteral("1"), [&](FrmCombinado &f) {
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
            // Taken before the press because the same button object is used for both rows; in the
            // first case it should keep this colour. The assertion makes sure that red would be a
            // visible change.
            const QColor antes = f.FpCombinaB[1]->backColor();
            ASSERT_NE(antes, rojo);
            f.FpCombinaB[1]->click();  // the bottle: the mixers' row
            ASSERT_TRUE(f.ModoRefrescos);
            EXPECT_EQ(f.FpCombinaB[1]->caption(), QStringLiteral("copa"));
            EXPECT_EQ(f.FpCombinaB[1]->backColor(), c.coloreada ? rojo : antes);
            EXPECT_EQ(f.FpCombinaB[2]->caption(), QStringLiteral("jarra"));
            EXPECT_EQ(f.FpCombinaB[2]->backColor(), rojo);
            EXPECT_EQ(f.FpCombinaB[2]->foreColor(), QColor(Qt::white));
            // Place 0 is skipped, as the row keeps it hidden. The jug takes place 2 because its
            // quantity is 1, which moves the base article to place 3.
            EXPECT_EQ(f.CodigosOpciones.mid(1, 3), (QStringList{QStringLiteral("0001"), QStringLiteral("0006"), QStringLiteral("X")}));
            f.cmdSalir->click();
        });
    }
}

// Which serving buttons the mixers' row offers, by the jug's quantity and
// whether the bottle itself is sold: the copy always, the shot never.
TEST_P(CombinadoTest, TheMixersRowOffersTheJugAndTheBottleAsTheSettingsSay)
{
    t->state<ParametrosFilasCreadas>().BotellasVip = 2;
    t->state<ParametrosCobro>().UsoBonos = true;
    t->state<ParametrosCobro>().BotellasVipTipo = QStringLiteral("3");
    alta("0006", "jarra", "X", 0);
    const struct {
        double jarra;
        bool botella;
        bool dos, tres;
        const char *codigoDos;
    } casos[] = {
        {0, true, true, false, "X"},
        {0, false, false, false, "X"},
        {1, false, true, false, "0006"},
        {1, true, true, true, "0006"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.jarra << " " << c.botella);
        // Both settings are changed between showings and each new picker has to follow them. With
        // no jug quantity X moves up to place 2, and it holds that code even when the bottle is
        // not sold and the button is hidden, so the code list alone does not tell what can be
        // pressed.
        t->state<ParametrosPantallaVentas>().Cantidad0006 = c.jarra;
        t->state<ParametrosCobro>().CombiVendeBotella = c.botella;
        elige("L", "GIN", "GIN", QStringLiteral("1"), [&](FrmCombinado &f) {
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
            f.FpCombinaB[1]->click();  // the bottle: the mixers' row
            ASSERT_TRUE(f.ModoRefrescos);
            EXPECT_TRUE(f.Frame2->isVisible());
            EXPECT_FALSE(f.FpCombinaB[0]->isVisible());
            EXPECT_TRUE(f.FpCombinaB[1]->isVisible());
            EXPECT_EQ(f.FpCombinaB[2]->isVisible(), c.dos);
            EXPECT_EQ(f.FpCombinaB[3]->isVisible(), c.tres);
            EXPECT_FALSE(f.FpCombinaB[4]->isVisible());
            EXPECT_EQ(f.CodigosOpciones.value(2), QString::fromLatin1(c.codigoDos));
            if (c.dos) {
                // The row stays usable: the serving or the bottle fills the
                // mixer's entry; the bottle asks for its own mixers again.
                if (c.jarra == 0)
                    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
                f.FpCombinaB[2]->click();
                // Place 1 already holds the bottle, so this press lands in place 2, the first
                // mixer's. GIN0006 is simply base plus serving: no article with that code was
                // inserted, so the choice does not depend on finding one.
                EXPECT_EQ(elegidos().value(2), c.jarra != 0 ? QStringLiteral("GIN0006") : QStringLiteral("GIN"));
                // A serving counts as a unit, told with the mixers' prompt.
                if (c.jarra != 0) {
                    // The 3 is the next unit, after the bottle and the serving. The text behind it
                    // is the prompt's message, which here takes the place of the article's name.
                    EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("3 Seleccione 2 refrescos "));
                }
            }
            f.cmdSalir->click();
        });
    }
}

// For kind "Z" the component code fixes the button: 0020 is at place 0, while 0027 and 0052 are at
// 6 and 31, their number less 21. Code 0026 gets no button, and a component without a combination
// leaves its place hidden instead of moving the others up.
TEST_P(CombinadoTest, FixedButtonsByComponentCode)
{
    elige("Z", "CAFE", "Cafe", QStringLiteral("2"), [&](FrmCombinado &f) {
        EXPECT_EQ(f.FpCombina[0]->caption(), QStringLiteral("0020"));  // less the base text, trimmed
        EXPECT_EQ(f.LblPrecio[0]->text(), precio(1.5));
        EXPECT_FALSE(f.FpCombina[5]->isVisible());
        EXPECT_EQ(f.FpCombina[6]->caption(), QStringLiteral("0027"));
        EXPECT_EQ(f.FpCombina[31]->caption(), QStringLiteral("0052"));
        // The price in the top right corner, the text along the bottom.
        for (int n : {0, 31}) {
            const QWidget *b = f.FpCombina[size_t(n)];
            EXPECT_EQ(f.LblPrecio[size_t(n)]->y(), 1) << n;
            EXPECT_EQ(f.LblPrecio[size_t(n)]->geometry().right(), b->width() - 1) << n;
            EXPECT_EQ(f.lbltexto[size_t(n)]->geometry(),
                      QRect(2, b->height() - f.lbltexto[size_t(n)]->height(), b->width() - 4, f.lbltexto[size_t(n)]->height()))
                << n;
        }
        // CAFE0026 does exist in the database, so its absence here comes from the picker and not
        // from missing data.
        for (const BotonCombinado &b : f.ArticulosBotones)
            EXPECT_NE(b.Codigo, QStringLiteral("0026"));
        f.FpCombina[6]->click();
        EXPECT_EQ(f.Etiqueta2->text(), QStringLiteral("2 Cafe"));
        // Left after one of two units: what was chosen stays.
        f.cmdSalir->click();
    });
    // Leaving early answers Rejected but does not clear the list: unit 1 keeps CAFE0027 and unit 2
    // is blank. A caller has to look at the answer as well as at the codes.
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("CAFE0027"), QString()}));
}

// First with no article of type S, where there are 0 pages and the base article is the outcome,
// then with 33. A page holds 32 buttons, so 33 articles make two pages and the second shows a
// single one.
TEST_P(CombinadoTest, AutomaticModePagesTheArticlesOfTypeS)
{
    elige("A", "VINO", "Vino", QStringLiteral("1"), [&](FrmCombinado &f) {
        EXPECT_EQ(f.NumeroPaginas, 0);
        EXPECT_FALSE(f.cmdabajo->isVisible());
        EXPECT_EQ(f.FpCombinaB[0]->caption(), QStringLiteral("Automatico"));
        f.test();
    });
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("VINO")}));
    // The number is padded to two digits so that sorting the codes as text matches their numeric
    // order; S33 is then the last one and the only one on page 2.
    for (int i = 1; i <= 33; ++i)
        alta(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "s", "S", 0);
    elige("A", "VINO", "Vino", QStringLiteral("1"), [&](FrmCombinado &f) {
        EXPECT_EQ(f.NumeroPaginas, 2);
        ASSERT_TRUE(f.cmdabajo->isVisible());
        // On the last page the down arrow disappears and the up arrow appears. Button 0 now stands
        // for the 33rd article, so a press must add the page's offset to the button's place.
        f.cmdabajo->click();
        EXPECT_TRUE(f.cmdArriba->isVisible());
        EXPECT_FALSE(f.cmdabajo->isVisible());
        EXPECT_TRUE(f.FpCombina[0]->isVisible());
        EXPECT_FALSE(f.FpCombina[1]->isVisible());
        f.FpCombina[0]->click();
    });
    // The base code and the article's code are joined here as well; VINOS33 is not an article of
    // its own in the database.
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("VINOS33")}));
}

// A grid button shows its picture, no text, and its name on the label of
// its place; without a picture, its text on its colours, the default ones
// when it has none; an empty place shows the zero price.
TEST_P(CombinadoTest, AGridButtonShowsItsPictureOrItsTextOnItsColours)
{
    QTemporaryDir dir;
    const QString foto = dir.filePath(QStringLiteral("s.png"));
    QImage(8, 8, QImage::Format_RGB32).save(foto);
    alta("S01", "sin color", "S", 0);
    alta("S02", "con foto", "S", 0);
    alta("S03", "azul", "S", 0);
    // The explicit order ties S01, S02 and S03 to places 0, 1 and 2, which the checks below rely
    // on.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Orden = 1 WHERE Codigo = 'S01'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Foto = ?, Orden = 2 WHERE Codigo = 'S02'"), {foto});
    // With red in the lowest byte, 16711680 (FF0000 in hexadecimal) is blue and 65535 (00FFFF) is
    // yellow, as the two colour checks expect.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Color = '16711680', ColorTexto = '65535', Orden = 3 "
                                "WHERE Codigo = 'S03'"));
    elige("A", "VINO", "Vino", QStringLiteral("1"), [&](FrmCombinado &f) {
        EXPECT_EQ(f.FpCombina[0]->caption(), QStringLiteral("sin color"));
        EXPECT_EQ(f.FpCombina[0]->backColor(), QColor(232, 236, 79));
        EXPECT_FALSE(f.lbltexto[0]->isVisible());
        EXPECT_FALSE(f.FpCombina[1]->picture().isNull());
        EXPECT_TRUE(f.FpCombina[1]->caption().isEmpty());
        EXPECT_TRUE(f.lbltexto[1]->isVisible());
        EXPECT_EQ(f.lbltexto[1]->text(), QStringLiteral("con foto"));
        EXPECT_EQ(f.FpCombina[2]->caption(), QStringLiteral("azul"));
        EXPECT_EQ(f.FpCombina[2]->backColor(), QColor(0, 0, 255));
        EXPECT_EQ(f.FpCombina[2]->foreColor(), QColor(255, 255, 0));
        EXPECT_FALSE(f.FpCombina[3]->isVisible());
        // The button at place 3 is hidden, but its price label is still written.
        EXPECT_EQ(f.LblPrecio[3]->text(), precio(0));
        f.FpCombina[1]->click();
    });
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("VINOS02")}));
}

// TEST_P only defines the bodies; they run through an instantiation of the suite, so without this
// line none of the cases above would be executed.
TPV_ENGINE_TEST_SUITE(CombinadoTest);

} // namespace
