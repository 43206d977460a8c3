/*
 * These tests check how catalogue articles and extras are created and changed from the till, first
 * through the functions that pick codes, search and save, then through the form that calls on
 * them. The first fixture fills the catalogue database and the local connection. The second
 * inherits that data and adds helpers that open a dialog, run a list of steps inside it and keep
 * its answer. Screen tests set parameters and public fields before showing the form, move the
 * focus to trigger its look-ups, press its keys, and afterwards read the stored rows, since the
 * database is what tells a real save from a refused one.
 */
#include "catalogue/articulo_rapido.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_nuevo_articulo.h"

#include "core/mensajes.h"
#include "core/data_environment.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/parametros_locales.h"
#include "support/imprime_qstring.h"
#include "support/servicios_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTest>
#include <QAbstractItemView>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace tpv;

// Families 12 "BEBIDAS" (codes 1200 and 1201 taken) and 20 "POSTRES" (not
// sellable); VAT 10 with surcharge 1.4 and 21 with 5.2; extras group 7
// "SALSAS" with one free extra; kitchen printers BARRA and COCINA.
class ArticuloRapidoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because everything below uses the database and the
        // application it leaves ready.
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES ('12', 'BEBIDAS', 'BEBIDAS', ?)"), {true});
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES ('20', 'POSTRES', 'POSTRES', ?)"), {false});
        for (const char *c : {"1200", "1201"})
            alta(QString::fromLatin1(c), QStringLiteral("AGUA ") + QString::fromLatin1(c));
        db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (10, 'Reducido', 1.4)"));
        db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (21, 'General', 5.2)"));
        db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, Descripcion, nextraspvpcero) VALUES (7, '1200', 'SALSAS', 1)"));
        CreaParametrosLocales(t.app());
        // The local connection has to be open before Connection2 is used just below. The kitchen
        // printers are stored there, apart from the catalogue tables.
        AbreConexionLocal(t.app());
        // COCINA goes in before BARRA on purpose: tests that later expect BARRA#COCINA then show
        // that the order comes from the screen's list and not from the order of insertion.
        for (const char *l : {"COCINA", "BARRA"})
            t->state<DataEnvironment>().Connection2().execute(QStringLiteral("INSERT INTO ImpresorasCocina (Codigo) VALUES (?)"),
                                                              {QString::fromLatin1(l)});
        // This is the sale tax the form proposes when it opens, so the screen tests find 10 in
        // txtIva until they choose another rate.
        t->state<ParametrosDocumentos>().IvaVenta = 10;
    }

    // Adds an ordinary article, type N, to family 12 whatever its code. The barcode is 84 followed
    // by the code, so article 1200 has barcode 841200, the value the barcode tests look for.
    // Columns not named here keep the database's own defaults.
    void alta(const QString &codigo, const QString &descripcion)
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, CodigoBarras, TipoArticulo) "
                                    "VALUES (?, '12', ?, ?, ?, 'N')"),
                     {codigo, descripcion, descripcion, QStringLiteral("84") + codigo});
    }

    // Returns the article's row with the cursor already on it, so callers can read columns at
    // once. Tests that expect no such article count the rows of a query instead of calling this.
    db::Recordset articulo(const QString &codigo)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
        rs.moveFirst();
        return rs;
    }

    // Counts the group rows of one article. A count, rather than a yes or no, lets a test notice a
    // second row written by a repeated save.
    int extras(const QString &codigo)
    {
        return db().query(QStringLiteral("SELECT * FROM Extras WHERE CodArticulo = ?"), {codigo}).recordCount();
    }
};

TEST_P(ArticuloRapidoTest, TheFirstFreeCodeOfAFamily)
{
    // Codes are the family code plus a running number: 1200 and 1201 are taken, so 1202 comes
    // next. Family 20 has no articles and starts at 2000, and being marked not sellable does not
    // stop it from getting a code.
    EXPECT_EQ(DameSiguienteCodigoFamilia(t.app(), QStringLiteral("12")), QStringLiteral("1202"));
    EXPECT_EQ(DameSiguienteCodigoFamilia(t.app(), QStringLiteral("20")), QStringLiteral("2000"));
    // Fills 1202 to 1209, so that the next free code has to carry into the tens and become 1210.
    for (int i = 2; i <= 9; ++i)
        alta(QStringLiteral("120%1").arg(i), QStringLiteral("X"));
    EXPECT_EQ(DameSiguienteCodigoFamilia(t.app(), QStringLiteral("12")), QStringLiteral("1210"));
}

// Saves the same extra twice, first as an insert (third argument false) and then as an update
// (true), passing the same group both times.
TEST_P(ArticuloRapidoTest, AnExtraIsStoredWithItsGroupOnceAndAnUpdateClearsTheWeightMark)
{
    ArticuloRapido a;
    a.Codigo = QStringLiteral("1202");
    a.CodigoFamilia = QStringLiteral("12");
    a.Descripcion = QStringLiteral("ALIOLI");
    a.DescripcionTactil = QStringLiteral("alioli");
    // Prices are indexed from zero and columns from one: Pvp[0] is PVP1 and Pvp[9] is PVP10.
    a.Pvp[0] = 0.5;
    a.Pvp[9] = 0.75;
    a.Iva = 21;
    a.IvaCompra = 10;
    // These five are the further barcodes. The last one, 66, lands in CodigoBarras6, so the list
    // begins at the second barcode column; the main barcode is not set here and is stored as 0.
    a.CodigosBarras = {QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("66")};
    a.LugarPreparacion = QStringLiteral("COCINA#BARRA");
    a.Peso = true;
    // The third value is the extra's zero-price mark and ends up in the pvpcero column of its
    // group row.
    const AltaExtra grupo{QStringLiteral("7"), QStringLiteral("SALSAS"), true};
    GrabaArticuloRapido(t.app(), a, false, grupo);
    db::Recordset rs = articulo(a.Codigo);
    // Being saved with a group is what makes the article type O; the structure itself is given no
    // type.
    EXPECT_EQ(rs.text(QStringLiteral("TipoArticulo")), QStringLiteral("O"));
    EXPECT_TRUE(rs.yes(QStringLiteral("Vendible")));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PVP10")), 0.75);
    EXPECT_EQ(rs.text(QStringLiteral("CodigoBarras")), QStringLiteral("0"));
    EXPECT_EQ(rs.text(QStringLiteral("CodigoBarras6")), QStringLiteral("66"));
    EXPECT_EQ(rs.text(QStringLiteral("UnidadesPeso")), QStringLiteral("Unidades"));
    EXPECT_EQ(rs.text(QStringLiteral("LugarPreparacion")), QStringLiteral("COCINA#BARRA"));
    // StockMax carries the weight mark: Peso true is stored as 1, and the later save with Peso
    // false turns it to 0. UnidadesPeso stays at Unidades even while the mark is on.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("StockMax")), 1);
    // The caller gives only the tax rate. The surcharge is looked up in TiposIva, so 21 brings 5.2
    // here and 10 brings 1.4 after the update.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("RecargoEquivalencia")), 5.2);
    EXPECT_EQ(rs.text(QStringLiteral("Foto")), QStringLiteral("SINFOTO"));
    EXPECT_EQ(rs.text(QStringLiteral("TextoImpresoraRemota")), QStringLiteral("ALIOLI"));
    db::Recordset e = db().query(QStringLiteral("SELECT * FROM Extras WHERE CodArticulo = '1202'"));
    ASSERT_EQ(e.recordCount(), 1);
    e.moveFirst();
    EXPECT_EQ(e.integer(QStringLiteral("CodExtras")), 7);
    EXPECT_EQ(e.text(QStringLiteral("Descripcion")), QStringLiteral("SALSAS"));
    // The number of free extras belongs to the group and is not part of the call; it is taken over
    // from the row that group 7 already has.
    EXPECT_EQ(e.integer(QStringLiteral("nextraspvpcero")), 1);
    EXPECT_TRUE(e.yes(QStringLiteral("pvpcero")));

    // Saved again as an update: no second member row, the weight mark off,
    // the new VAT's surcharge.
    a.Peso = false;
    a.Iva = 10;
    a.Descripcion = QStringLiteral("ALIOLI CASERO");
    GrabaArticuloRapido(t.app(), a, true, grupo);
    rs = articulo(a.Codigo);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("ALIOLI CASERO"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("StockMax")), 0);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("RecargoEquivalencia")), 1.4);
    EXPECT_EQ(extras(a.Codigo), 1);
}

// The quick form changes only its own columns: what the back office keeps
// of an article (stock, type, dates, store, picture, colours, order) stays,
// and a description with an apostrophe goes in as typed.
TEST_P(ArticuloRapidoTest, AnUpdateKeepsTheColumnsTheFormDoesNotHold)
{
    // Gives each of these columns a recognisable value, so that a save which reset one to the
    // value of a new article would show up in the comparison below.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Stock = 7, StockMin = 2, Vendible = ?, PararCantidad = ?, "
                                "Calificador = 3, Almacen = 'CENTRAL', Foto = 'agua.bmp', Color = '255', "
                                "ColorTexto = '16', Orden = 4 WHERE Codigo = '1200'"),
                 {true, true});
    // Taken before the save, as the reference for the columns that must not move.
    const db::Recordset antes = articulo(QStringLiteral("1200"));
    ArticuloRapido a;
    a.Codigo = QStringLiteral("1200");
    a.CodigoFamilia = QStringLiteral("12");
    a.Descripcion = QStringLiteral("AGUA D'ORO");
    a.DescripcionTactil = QStringLiteral("AGUA D'ORO");
    a.Pvp[0] = 1.25;
    a.Iva = 21;
    a.IvaCompra = 21;
    GrabaArticuloRapido(t.app(), a, true);
    const db::Recordset rs = articulo(a.Codigo);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("AGUA D'ORO"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PVP1")), 1.25);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IVAarticulo")), 21);
    // Values are compared as text so that one loop can handle numbers, dates, flags and strings
    // alike. Columns the fixture never filled, such as the dates, must also come back as they
    // were.
    for (const char *columna : {"Stock", "StockMin", "TipoArticulo", "Vendible", "PararCantidad", "FechaCreacion",
                                "FechaCaducidad", "Calificador", "Almacen", "Foto", "Color", "ColorTexto", "Orden"}) {
        const QString c = QString::fromLatin1(columna);
        EXPECT_EQ(rs.value(c).toString(), antes.value(c).toString()) << columna;
    }
}

// Each of the three refusals has to end in a DbError and leave both the article table and the
// group table as they were before the call.
TEST_P(ArticuloRapidoTest, AFailedSaveLeavesNothingWritten)
{
    ArticuloRapido a;
    a.Codigo = QStringLiteral("1202");
    a.Descripcion = QStringLiteral("MOSTAZA");
    // A group that has no rows: neither the article nor a member row stays.
    EXPECT_THROW(GrabaArticuloRapido(t.app(), a, false, AltaExtra{QStringLiteral("9"), QStringLiteral("NADA"), false}),
                 db::DbError);
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MaestroArticulos WHERE Codigo = '1202'")).recordCount(), 0);
    // A code that is taken.
    a.Codigo = QStringLiteral("1200");
    // An insert must not turn into an update when the code exists: article 1200 keeps its old
    // description and MOSTAZA is written nowhere.
    EXPECT_THROW(GrabaArticuloRapido(t.app(), a, false), db::DbError);
    EXPECT_EQ(articulo(a.Codigo).text(QStringLiteral("Descripcion")), QStringLiteral("AGUA 1200"));
    // An update of a code no article has: refused, the extra's group row
    // not written either.
    a.Codigo = QStringLiteral("1299");
    EXPECT_THROW(GrabaArticuloRapido(t.app(), a, true, AltaExtra{QStringLiteral("7"), QStringLiteral("SALSAS"), false}),
                 db::DbError);
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MaestroArticulos WHERE Codigo = '1299'")).recordCount(), 0);
    EXPECT_EQ(extras(a.Codigo), 0);
}

TEST_P(ArticuloRapidoTest, SimilarNamesAndBarcodes)
{
    alta(QStringLiteral("1210"), QStringLiteral("AGUA CON GAS"));
    // Type C takes 1201 out of the name search, which is why only 1200 and 1210 are expected
    // although all three names contain the text.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'C' WHERE Codigo = '1201'"));
    QStringList codigos;
    // The text may stand anywhere in the name and in either case: "gua" finds AGUA 1200 and AGUA
    // CON GAS. Each result carries the family's description, not its code.
    for (const ArticuloParecido &p : BuscaNombresParecidos(t.app(), QStringLiteral("gua")))
        codigos << p.Codigo + u'/' + p.Familia;
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1200/BEBIDAS"), QStringLiteral("1210/BEBIDAS")}));
    // The apostrophe has to reach the query as data; pasted into the SQL it would end the string
    // literal and the search would fail instead of finding nothing.
    EXPECT_TRUE(BuscaNombresParecidos(t.app(), QStringLiteral("%'")).isEmpty());
    EXPECT_TRUE(ExisteCodigoBarras(t.app(), QStringLiteral("841200")));
    // A barcode must match as a whole: 84 is the beginning of both stored barcodes and still does
    // not count as taken.
    EXPECT_FALSE(ExisteCodigoBarras(t.app(), QStringLiteral("84")));
}

TPV_ENGINE_TEST_SUITE(ArticuloRapidoTest);

// ---------------------------------------------------------------- the screen

class FrmNuevoArticuloScreen : public ArticuloRapidoTest
{
protected:
    // Opens the screen, runs the steps and leaves it as they left it.
    void abre(FrmNuevoArticulo &f, const std::function<void(FrmNuevoArticulo &)> &pasos)
    {
        // The steps are registered before show is called, because show returns only when the
        // dialog has closed; they run while it is open.
        t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &d) {
            // The window must be active and its pending events handled before the steps start,
            // otherwise setFocus would not deliver the focus events the form works from.
            d.activateWindow();
            QApplication::processEvents();
            pasos(static_cast<FrmNuevoArticulo &>(d));
            // A successful save has already closed the form with Accepted. Only a form still open
            // is rejected here, so the result tells a test whether the save went through.
            if (d.isVisible())
                d.reject();
        });
        resultado = t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
    }
    // Moves the focus and lets the events run before returning. Entering or leaving a field is
    // what loads an article, checks a barcode or opens the family list, so tests call this after
    // setText to set that work going.
    void foco(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
    }

    // Starts at -1, which is neither Accepted nor Rejected, so a screen that was never shown
    // cannot pass for one that answered.
    int resultado = -1;  // what the screen's showing answered
};

TEST_P(FrmNuevoArticuloScreen, TheKeysCarryTheirPictures)
{
    FrmNuevoArticulo f(t.app());
    namespace D = ui::FrmDibujosMesas;
    // The pictures are compared as images, pixel by pixel, since QPixmap has no comparison of its
    // own. The form need not be shown for this; its keys have their pictures once it is
    // constructed.
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.FpGrabar, D::NuevosimagenBotones48(6)},
                                                             {f.FpSalir, D::ImageList128(1)},
                                                             {f.fpBtn3, D::NuevosimagenBotones128(2)},
                                                             {f.fpBtn4, D::NuevosimagenBotones128(2)}};
    for (const auto &[b, dibujo] : dibujos) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    }
}

// The on-screen keys act on the field that last had the focus, so each block first focuses a
// field. Fields 3 to 7 hold PVP1 to PVP5, field 8 holds PVP6, 14 the purchase tax and 15 to 19 the
// further barcodes.
TEST_P(FrmNuevoArticuloScreen, TheKeyboardWritesIntoTheFieldThatHadTheFocus)
{
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        foco(s.txtNombre[3]);
        s.FpNumeros[2]->click();
        s.fpPunto->click();  // the comma in PVP1 to PVP5 with the decimal comma
        s.FpNumeros[5]->click();
        EXPECT_EQ(s.txtNombre[3]->text(), QStringLiteral("2,5"));
        // From PVP6 on display the keys are literal: the point writes a point and the comma a
        // comma, unlike in PVP1 just above.
        foco(s.txtNombre[8]);
        s.fpPunto->click();
        s.FpComa->click();
        EXPECT_EQ(s.txtNombre[8]->text(), QStringLiteral(".,"));
        s.fpBtn2->click();
        s.fpBtn2->click();
        s.fpBtn2->click();  // nothing left to take
        EXPECT_TRUE(s.txtNombre[8]->text().isEmpty());
        foco(s.txtNombre[2]);
        // The keyboard starts in capitals, so the first key gives Q. After fpBtn1 the letters come
        // in lower case, and the next key gives ñ in the same field.
        s.FbTeclado[0]->click();
        s.fpBtn1->click();
        EXPECT_EQ(s.fpBtn1->text(), QStringLiteral("Bloq. Minus."));
        s.FbTeclado[19]->click();
        s.FpEspacio->click();
        EXPECT_EQ(s.txtNombre[2]->text(), QStringLiteral("Qñ "));
        // ENTER: from the purchase tax to the families, then the touch text.
        foco(s.txtNombre[14]);
        s.FpEnter->click();
        EXPECT_TRUE(s.TecladoEnFamilias);
        s.FpEnter->click();
        EXPECT_EQ(s.CampoActivo, 2);
        // With the further barcodes shown: the next field, the purchase tax
        // to the first barcode, and within them ENTER cycles.
        s.fpBtn4->click();
        // The pair 19 to 15 is the wrap from the last barcode to the first. Both CampoActivo and
        // the real focus are checked, because the keys write by the one and the user sees the
        // other.
        for (const auto &[desde, hacia] : {std::pair{1, 2}, {14, 15}, {17, 18}, {19, 15}}) {
            foco(s.txtNombre[size_t(desde)]);
            s.FpEnter->click();
            EXPECT_EQ(s.CampoActivo, hacia) << desde;
            EXPECT_TRUE(s.txtNombre[size_t(hacia)]->hasFocus()) << desde;
        }
    });
    // Changed before the second form is built. Without the decimal comma, both the point key and
    // the comma key write a point into a price field.
    t->state<ParametrosMoneda>().ComaDecimal = false;
    FrmNuevoArticulo g(t.app());
    abre(g, [&](FrmNuevoArticulo &s) {
        foco(s.txtNombre[3]);
        s.fpPunto->click();
        s.FpComa->click();
        EXPECT_EQ(s.txtNombre[3]->text(), QStringLiteral(".."));
    });
}

TEST_P(FrmNuevoArticuloScreen, AFamilyByLetterProposesItsFirstFreeCode)
{
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        // Only the sellable families.
        EXPECT_EQ(s.CMDFamilias->count(), 1);
        EXPECT_EQ(s.Label5->text(), QStringLiteral("Creación de un nuevo Articulo."));
        EXPECT_EQ(s.txtIva->currentText(), QStringLiteral("10"));
        // The purchase tax opens empty although a sale tax is proposed; it is settled only when
        // the article is saved.
        EXPECT_TRUE(s.txtNombre[14]->text().isEmpty());
        // Entered, the list opens on its first family and proposes its code.
        foco(s.txtNombre[3]);
        foco(s.CMDFamilias);
        EXPECT_EQ(s.CMDFamilias->currentIndex(), 0);
        EXPECT_EQ(s.lblcodigo->text(), QStringLiteral("1202"));
        EXPECT_TRUE(s.CMDFamilias->view()->isVisible());
        // The open popup would take the input, so it is closed before the letter key is tried. The
        // code is cleared as well, so that the second 1202 can only come from the letter.
        s.CMDFamilias->hidePopup();
        s.lblcodigo->clear();
        s.FbTeclado[s.FbTeclado.size() - 3]->click();  // "B"
        EXPECT_EQ(s.FamiliaElegida, QStringLiteral("12"));
        EXPECT_EQ(s.lblcodigo->text(), QStringLiteral("1202"));
    });
}

// A digit typed while the family list has the focus picks the family of
// that name, and the save takes that family; a digit no family bears
// changes nothing and writes into no field.
TEST_P(FrmNuevoArticuloScreen, ADigitInTheFamilyListChoosesTheFamilyItNames)
{
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Vendible) VALUES ('30', '3', '3', ?)"),
                 {true});
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        foco(s.txtNombre[3]);
        foco(s.CMDFamilias);
        s.CMDFamilias->hidePopup();
        ASSERT_TRUE(s.TecladoEnFamilias);
        // Chooses BEBIDAS first, so that the digit has a different choice to replace:
        // FamiliaElegida must go from 12 to 30.
        s.FbTeclado[s.FbTeclado.size() - 3]->click();  // "B"
        ASSERT_EQ(s.FamiliaElegida, QStringLiteral("12"));
        s.FpNumeros[3]->click();
        EXPECT_EQ(s.CMDFamilias->currentText(), QStringLiteral("3"));
        EXPECT_EQ(s.FamiliaElegida, QStringLiteral("30"));
        s.FpNumeros[7]->click();
        EXPECT_EQ(s.FamiliaElegida, QStringLiteral("30"));
        // The price field had the focus before the list, so it is where stray digits would have
        // landed.
        EXPECT_TRUE(s.txtNombre[3]->text().isEmpty());
    });
}

// Typing a known code and leaving the field puts the form in update mode, shown by the mark
// MODIFICADO, and the save then changes that row instead of adding one.
TEST_P(FrmNuevoArticuloScreen, AnExistingCodeLoadsTheArticleAndTheSaveUpdatesIt)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET LugarPreparacion = 'COCINA#BARRA', PVP2 = 1.5 WHERE Codigo = '1200'"));
    // The server program is told of the saved article once.
    int avisos = 0;
    // The hook replaces the notice to the server for this application and has to be in place
    // before the save. Its counter shows both that the notice went out and that it was not
    // repeated.
    test::Ganchos<AvisoServidorArticulos>(t.app()).ArticuloGrabado = [&avisos](App &) { ++avisos; };
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        foco(s.lblcodigo);
        s.lblcodigo->setText(QStringLiteral("1200"));
        foco(s.txtNombre[3]);
        EXPECT_EQ(s.marcaEdicion(), QStringLiteral("MODIFICADO"));
        EXPECT_EQ(s.txtNombre[1]->text(), QStringLiteral("AGUA 1200"));
        EXPECT_EQ(s.txtNombre[4]->text(), QStringLiteral("1,50"));
        EXPECT_EQ(s.FamiliaElegida, QStringLiteral("12"));
        EXPECT_EQ(s.cmdlugar->text(), QStringLiteral("BARRA#COCINA"));  // places in list order
        EXPECT_FALSE(s.Frame1->isVisible());  // loading starts no search
        s.txtNombre[4]->setText(QStringLiteral("1,75"));
        s.FpGrabar->click();
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_DOUBLE_EQ(articulo(QStringLiteral("1200")).number(QStringLiteral("PVP2")), 1.75);
    // Still the two articles of the fixture: the save updated 1200 and inserted nothing.
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MaestroArticulos")).recordCount(), 2);
    EXPECT_EQ(avisos, 1);
}

// An article loaded by its code and saved untouched keeps its prices: a
// fuel's third decimal and a price of thousands come back as stored, with
// the decimal comma in use and without it.
TEST_P(FrmNuevoArticuloScreen, AnArticleLoadedAndSavedUntouchedKeepsItsPrices)
{
    // One stored price, the decimal sign in use, and the text the box must show for it. At least
    // two decimals are shown, a third only when the price has one, and thousands get no separator:
    // 2 becomes 2,00, 1.459 becomes 1,459 and 1234.5 becomes 1234,50.
    struct Caso {
        double pvp;
        bool coma;
        const char *caja;
    };
    const Caso casos[] = {{1.459, true, "1,459"}, {1.459, false, "1.459"}, {1234.5, true, "1234,50"},
                          {1234.5, false, "1234.50"}, {2, true, "2,00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.caja));
        // PVP1 and PVP6 are both set because the form treats the two ranges of price fields
        // differently when typing; loading and saving must agree for both.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP1 = ?, PVP6 = ? WHERE Codigo = '1200'"), {c.pvp, c.pvp});
        t->state<ParametrosMoneda>().ComaDecimal = c.coma;
        FrmNuevoArticulo f(t.app());
        abre(f, [&](FrmNuevoArticulo &s) {
            foco(s.lblcodigo);
            s.lblcodigo->setText(QStringLiteral("1200"));
            foco(s.txtNombre[3]);
            ASSERT_EQ(s.marcaEdicion(), QStringLiteral("MODIFICADO"));
            EXPECT_EQ(s.txtNombre[3]->text(), QString::fromLatin1(c.caja));
            EXPECT_EQ(s.txtNombre[8]->text(), QString::fromLatin1(c.caja));
            s.FpGrabar->click();
        });
        EXPECT_EQ(resultado, QDialog::Accepted);
        // The text has to be read back with the same decimal sign it was written with. If the
        // comma of 1,459 were taken for a thousands mark, the price would come back as 1459.
        EXPECT_DOUBLE_EQ(articulo(QStringLiteral("1200")).number(QStringLiteral("PVP1")), c.pvp);
        EXPECT_DOUBLE_EQ(articulo(QStringLiteral("1200")).number(QStringLiteral("PVP6")), c.pvp);
    }
}

// A family chosen after an article was loaded proposes a new code; the
// save of the loaded article then finds no row at that code and says so:
// the form stays, nothing is written and nothing claims it was saved.
TEST_P(FrmNuevoArticuloScreen, AnUpdateThatFindsNoArticleIsNoSave)
{
    int avisos = 0;
    test::Ganchos<AvisoServidorArticulos>(t.app()).ArticuloGrabado = [&avisos](App &) { ++avisos; };
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        foco(s.lblcodigo);
        s.lblcodigo->setText(QStringLiteral("1200"));
        foco(s.txtNombre[3]);
        ASSERT_EQ(s.marcaEdicion(), QStringLiteral("MODIFICADO"));
        s.txtNombre[1]->setText(QStringLiteral("AGUA GRANDE"));
        // The code changes to 1202 but the form still means to update, which is how the save comes
        // to look for a row that does not exist.
        s.eligeFamilia(0);
        EXPECT_EQ(s.lblcodigo->text(), QStringLiteral("1202"));
        // The message box is modal and opens inside the click on the save key, so its handler must
        // be registered before that click.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(
                QStringLiteral("Error al grabar nuevo articulo .")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("1202")));
            m.accept();
        });
        s.FpGrabar->click();
        EXPECT_TRUE(s.isVisible());
    });
    // Rejected comes from the helper closing a form that the failed save left open.
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(articulo(QStringLiteral("1200")).text(QStringLiteral("Descripcion")), QStringLiteral("AGUA 1200"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MaestroArticulos")).recordCount(), 2);
}

// An article another till changes between the look-up and the save keeps
// that till's change: each column the form read is a change elsewhere.
TEST_P(FrmNuevoArticuloScreen, AnArticleChangedAtAnotherTillIsNotOverwritten)
{
    // Each case gives the statement the other till runs, the column it touches and the value that
    // must still be there after the refused save.
    const struct {
        const char *cambio;
        const char *columna;
        const char *queda;
    } kCasos[] = {
        {"UPDATE MaestroArticulos SET PVP2 = 2 WHERE Codigo = '1200'", "PVP2", "2"},
        {"UPDATE MaestroArticulos SET Descripcion = 'AGUA FRIA' WHERE Codigo = '1200'", "Descripcion", "AGUA FRIA"},
        {"UPDATE MaestroArticulos SET IVAarticulo = 21 WHERE Codigo = '1200'", "IVAarticulo", "21"},
    };
    for (const auto &c : kCasos) {
        SCOPED_TRACE(c.columna);
        // Puts the row back to a known state, since the previous case left its change in it. The
        // tax starts as NULL so that a change from no value to a value is covered too.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = 'AGUA 1200', PVP2 = 1.5, IVAarticulo = NULL "
                                    "WHERE Codigo = '1200'"));
        int avisos = 0;
        test::Ganchos<AvisoServidorArticulos>(t.app()).ArticuloGrabado = [&avisos](App &) { ++avisos; };
        FrmNuevoArticulo f(t.app());
        abre(f, [&](FrmNuevoArticulo &s) {
            foco(s.lblcodigo);
            s.lblcodigo->setText(QStringLiteral("1200"));
            foco(s.txtNombre[3]);
            ASSERT_EQ(s.marcaEdicion(), QStringLiteral("MODIFICADO"));
            // Runs after the form has read the article and before it saves, which is the moment
            // another till could step in.
            db().execute(QString::fromLatin1(c.cambio));
            // The user's own edit is always to PVP2. In the description and tax cases the two
            // changes touch different columns, and the save is refused all the same.
            s.txtNombre[4]->setText(QStringLiteral("1,75"));
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("otra caja")))
                    << t->state<EstadoDialogos>().TextoMensaje.toStdString();
                m.accept();
            });
            s.FpGrabar->click();
            s.reject();
        });
        EXPECT_EQ(avisos, 0);
        EXPECT_EQ(articulo(QStringLiteral("1200")).value(QString::fromLatin1(c.columna)).toString(),
                  QString::fromLatin1(c.queda));
    }
}

// The search starts with the third letter: AG shows nothing and AGU opens the frame. List5 holds
// the articles and List7 their families, row by row.
TEST_P(FrmNuevoArticuloScreen, TypingANameListsSimilarArticlesAndABarcodeTakenIsRefused)
{
    FrmNuevoArticulo f(t.app());
    abre(f, [&](FrmNuevoArticulo &s) {
        foco(s.txtNombre[1]);
        s.FbTeclado[10]->click();  // A
        s.FbTeclado[14]->click();  // G
        EXPECT_FALSE(s.Frame1->isVisible());
        s.FbTeclado[6]->click();  // U
        ASSERT_TRUE(s.Frame1->isVisible());
        EXPECT_EQ(s.Frame1->title(), QStringLiteral("Nombre Parecidos"));
        EXPECT_EQ(s.List5->count(), 2);
        EXPECT_EQ(s.List7->item(0)->text(), QStringLiteral("BEBIDAS"));
        // A touch loads the article.
        s.eligeParecido(1);
        EXPECT_EQ(s.lblcodigo->text(), QStringLiteral("1201"));
        EXPECT_EQ(s.marcaEdicion(), QStringLiteral("MODIFICADO"));
        EXPECT_FALSE(s.Frame1->isVisible());

        foco(s.txtNombre[0]);
        // The spaces are trimmed before the look-up, so this matches 841200. That barcode belongs
        // to 1200, not to the loaded 1201; leaving the field raises the message and empties the
        // box.
        s.txtNombre[0]->setText(QStringLiteral(" 841200 "));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El codigo de barras seleccionado ya existe"));
            m.accept();
        });
        foco(s.txtNombre[2]);
        EXPECT_TRUE(s.txtNombre[0]->text().isEmpty());
    });
    // In shop mode no list follows the typing.
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    FrmNuevoArticulo g(t.app());
    abre(g, [&](FrmNuevoArticulo &s) {
        EXPECT_FALSE(s.ListLugares->isVisible());
        s.txtNombre[1]->setText(QStringLiteral("AGUA"));
        EXPECT_FALSE(s.Frame1->isVisible());
    });
}

TEST_P(FrmNuevoArticuloScreen, ANewArticleIsSavedWithItsRules)
{
    FrmNuevoArticulo f(t.app());
    // These three fields are the caller's input and must be set before the form opens.
    // CodigoArticuloNuevo becomes the barcode, not the article code: 8400 is stored in
    // CodigoBarras, while the code 1202 is proposed from the family. Both boxes are locked.
    f.AnadeArticuloNuevo = true;
    f.CodigoArticuloNuevo = QStringLiteral("8400");
    f.FamiliaActual = QStringLiteral("12");
    abre(f, [&](FrmNuevoArticulo &s) {
        EXPECT_FALSE(s.txtNombre[0]->isEnabled());
        EXPECT_FALSE(s.lblcodigo->isEnabled());
        EXPECT_EQ(s.lblcodigo->text(), QStringLiteral("1202"));
        EXPECT_EQ(s.CampoActivo, 1);
        s.txtNombre[1]->setText(QStringLiteral(" tónica "));
        // A price that is not a number stops the save with a message and keeps the form open, so
        // the same form can be corrected and saved below.
        s.txtNombre[3]->setText(QStringLiteral("dos"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El precio no es correcto"));
            m.accept();
        });
        s.FpGrabar->click();
        ASSERT_TRUE(s.isVisible());
        s.txtNombre[3]->setText(QStringLiteral("2,5"));
        s.txtNombre[14]->setText(QStringLiteral("x"));  // the sale tax instead
        // Field 16 is the second of the further barcodes and is stored in CodigoBarras3. Text that
        // is not a number is saved there as 0, without a message.
        s.txtNombre[16]->setText(QStringLiteral("abc"));
        s.ListLugares->item(0)->setCheckState(Qt::Checked);
        s.ListLugares->item(1)->setCheckState(Qt::Checked);
        s.Check1->setChecked(true);
        s.FpGrabar->click();
    });
    db::Recordset rs = articulo(QStringLiteral("1202"));
    // The description is trimmed and put in capitals, accent included. The touch text was left
    // empty and takes the name exactly as typed, spaces and lower case kept.
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("TÓNICA"));
    EXPECT_EQ(rs.text(QStringLiteral("DescripcionTactil")), QStringLiteral(" tónica "));
    EXPECT_EQ(rs.text(QStringLiteral("CodigoBarras")), QStringLiteral("8400"));
    EXPECT_EQ(rs.text(QStringLiteral("CodigoBarras3")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PVP1")), 2.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IvaCompra")), 10);
    EXPECT_EQ(rs.text(QStringLiteral("LugarPreparacion")), QStringLiteral("BARRA#COCINA"));
    // Check1 is the weight mark on the form, stored as 1 in StockMax.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("StockMax")), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("Orden")), 0);
}

// A purchase tax left empty takes the sale tax chosen before the save,
// not the rate the screen proposed when it opened.
TEST_P(FrmNuevoArticuloScreen, AnUntouchedPurchaseTaxFollowsTheSaleTaxChosen)
{
    FrmNuevoArticulo f(t.app());
    f.AnadeArticuloNuevo = true;
    f.FamiliaActual = QStringLiteral("12");
    abre(f, [&](FrmNuevoArticulo &s) {
        EXPECT_EQ(s.txtIva->currentText(), QStringLiteral("10"));
        // Chosen after opening, so the form's first proposal of 10 is already out of date when the
        // empty purchase tax is filled in. The surcharge follows the new rate too, 5.2 for 21.
        s.txtIva->setCurrentText(QStringLiteral("21"));
        s.txtNombre[1]->setText(QStringLiteral("agua"));
        s.FpGrabar->click();
    });
    db::Recordset rs = articulo(QStringLiteral("1202"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IVAarticulo")), 21);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IvaCompra")), 21);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("RecargoEquivalencia")), 5.2);
}

// The fast-food builder's "Extra" key creates an extra in the article's group.
TEST_P(FrmNuevoArticuloScreen, TheBuilderCreatesAnExtraInItsGroup)
{
    // BURGER is tied to extras group 7 through Escandallos, which is how the builder knows the
    // group to propose for the new extra.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, TipoArticulo) VALUES ('BURGER', 'burger', 7, 'F')"));
    db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras) VALUES ('BURGER', 7)"));
    // The new extra's family comes from the sales screen's state, as BURGER itself has none here;
    // family 12 leads to code 1202.
    t->state<EstadoPantallaVentas>().FamiliaActual = QStringLiteral("12");
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
        auto &b = static_cast<FrmFastFood &>(d);
        // The inner expectation is registered from within the builder's handler, before the key is
        // pressed, because the click on Command3 returns only after the second form has closed.
        t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &n) {
            auto &s = static_cast<FrmNuevoArticulo &>(n);
            EXPECT_EQ(s.Label5->text(), QStringLiteral("Creación de un nuevo Extra."));
            EXPECT_EQ(s.GExtras->currentText(), QStringLiteral("SALSAS"));
            EXPECT_FALSE(s.Check1->isVisible());
            EXPECT_EQ(s.CMDFamilias->count(), 2);  // every family for an extra
            s.txtNombre[1]->setText(QStringLiteral("BRAVA"));
            s.pvpcero->setChecked(true);
            s.FpGrabar->click();
        });
        b.Command3->click();
        // By now the extra is saved and the builder is back in front, with its panel 1 showing;
        // Command2 then leaves it without a result.
        EXPECT_TRUE(b.Command1->isVisible());
        EXPECT_EQ(b.PanelActual, 1);
        b.Command2->click();
    });
    FrmFastFood b(t.app());
    b.CodigoArticuloEscandallar = QStringLiteral("BURGER");
    t.app().dialogs().show(b);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(b.Resultado());  // the builder was left
    db::Recordset e = db().query(QStringLiteral("SELECT * FROM Extras WHERE CodArticulo = '1202'"));
    ASSERT_EQ(e.recordCount(), 1);
    e.moveFirst();
    EXPECT_EQ(e.integer(QStringLiteral("CodExtras")), 7);
    EXPECT_TRUE(e.yes(QStringLiteral("pvpcero")));
}

TPV_ENGINE_TEST_SUITE(FrmNuevoArticuloScreen);

} // namespace
