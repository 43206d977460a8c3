/*
 * Checks how families and articles are brought into memory at the start: the buttons of each till,
 * the plain list of families and the article cache. Most tests change rows in the demo database,
 * call CargaFamiliasArticulos and compare the lists it leaves in CatalogoInicio and
 * CatalogoArticulos. Failures take three ways: a notice, which the test must queue an answer for
 * before the load, a list emptied in silence, or FinPrograma. The articles may also be read later
 * on a second connection, opened before the load and finished by the first reader. A last fixture
 * runs the load with the start form present to watch its progress bar.
 */
#include "core/articulos.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "startup/avisos_inicio.h"
#include "startup/catalogo_inicio.h"
#include "state/estado_inicio.h"
#include "startup/frm_inicio.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/servicios_inicio.h"
#include "core/data_environment.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using tpv::BotonFamilia;
using tpv::CatalogoInicio;

// The sizes expected below rest on the demo data: five families, 01 to 05, all on till 1, and 45
// articles. A list of families or buttons also has a blank element 0, hence the size 6 that keeps
// coming back.
class CatalogoInicioTest : public tpv::test::DemoAppTest
{
protected:
    // tactil is the button's caption, which also decides the order of buttons that share a
    // position.
    void familia(const QString &codigo, const QString &tactil)
    {
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES (?, ?, ?)"),
                     {codigo, QStringLiteral("Familia ") + codigo, tactil});
    }
    // orden is the button's position on that till. The same family may be placed on several tills,
    // with one row for each.
    void enCaja(int caja, const QString &codigo, int orden)
    {
        db().execute(QStringLiteral("INSERT INTO familiacaja (ncaja, Codigo, norden) VALUES (?, ?, ?)"),
                     {caja, codigo, orden});
    }
    // "caja:codigo" of each per-till slot, slot 0 included.
    QStringList botones()
    {
        QStringList out;
        for (const BotonFamilia &b : t->state<CatalogoInicio>().ListaFamiliasCaja)
            out << (b.Codigo.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(b.NCaja).arg(b.Codigo));
        return out;
    }
    // Notices of the step, answered.
    QStringList *recogeAvisos(int n)
    {
        // One answer is queued per expected notice, so this must be called before the load that
        // shows them. The text is read while the dialog is open and added to avisos, which is not
        // emptied here: a test that collects twice clears it in between.
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        return &avisos;
    }

    QStringList avisos;
};

TEST_P(CatalogoInicioTest, FamilyButtonsComePerTillByPositionThenCaption)
{
    familia(QStringLiteral("06"), QStringLiteral("ZUMOS"));
    familia(QStringLiteral("07"), QStringLiteral("AGUAS"));
    familia(QStringLiteral("08"), QStringLiteral("SIN CAJA"));
    // Till 3 gets three buttons, two of them at position 2. Family 08 is placed on no till.
    enCaja(3, QStringLiteral("06"), 1);
    enCaja(3, QStringLiteral("01"), 2);  // also on till 1
    enCaja(3, QStringLiteral("07"), 2);  // same position: caption order

    tpv::CargaFamiliasArticulos(t.app());

    // On till 3, 06 stands at position 1; 07 and 01 share position 2 and follow their captions,
    // AGUAS before BEBIDAS. Size 9 is the blank slot, five buttons of till 1 and three of till 3.
    EXPECT_EQ(botones(), QStringList({"", "1:01", "1:02", "1:03", "1:04", "1:05", "3:06", "3:07", "3:01"}));
    const auto &familias = t->state<CatalogoInicio>().ListaFamilias;
    // Also 9, but by another sum: the blank element, five demo families and three new ones. Family
    // 01 counts once here although it is on two tills, and 08 is included.
    ASSERT_EQ(familias.size(), 9);
    EXPECT_TRUE(familias.at(0).Codigo.isEmpty());
    EXPECT_EQ(tpv::BuscaDescripcionFamilia(t.app(), QStringLiteral("08")), QStringLiteral("Familia 08"));
    EXPECT_EQ(t->state<tpv::EstadoInicio>().EstadoArranque, QStringLiteral(" "));
}

TEST_P(CatalogoInicioTest, ButtonFieldsTakeTheirNullAndPictureRules)
{
    const QString foto = t.folder().path() + QStringLiteral("/bebidas.png");
    // The file is created empty: the load is checked for keeping the path of a file that exists,
    // not for reading a picture.
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString actualiza = QStringLiteral("UPDATE MaestroFamilia SET Dibujo = ?, Padre = ?, TipoCalifica = ?, "
                                             "Color = ?, ColorTexto = ?, VerEnBarra = ?, Invent = ? WHERE Codigo = ?");
    // Family 01 gets the existing picture and nulls for the parent and the qualifier type; 02 gets
    // a blank picture, and 03 the path of a file that does not exist.
    db().execute(actualiza, {foto, QVariant(), QVariant(), "255", "65535", true, false, "01"});
    db().execute(actualiza, {"   ", "01", "2", "5237992", "0", false, true, "02"});
    db().execute(actualiza, {foto + QStringLiteral(".no"), "01", "0", "5237992", "0", false, false, "03"});

    tpv::CargaFamiliasArticulos(t.app());

    const auto &lista = t->state<CatalogoInicio>().ListaFamiliasCaja;
    ASSERT_EQ(lista.size(), 6);
    const BotonFamilia &bebidas = lista.at(1);
    EXPECT_EQ(bebidas.Codigo, QStringLiteral("01"));
    EXPECT_EQ(bebidas.Descripcion, QStringLiteral("Bebidas"));
    EXPECT_EQ(bebidas.DTactil, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(bebidas.Dibujo, foto);
    EXPECT_EQ(bebidas.Color, QStringLiteral("255"));
    EXPECT_EQ(bebidas.ColorTexto, QStringLiteral("65535"));
    EXPECT_EQ(bebidas.Norden, 1);
    EXPECT_EQ(bebidas.NCaja, 1);
    EXPECT_EQ(bebidas.TipoCalifica, 0);
    // A null parent becomes the mark XX, whereas family 02 below keeps the parent it was given.
    EXPECT_EQ(bebidas.Padre, QStringLiteral("XX"));
    EXPECT_TRUE(bebidas.VerEnBarra);
    EXPECT_FALSE(bebidas.Invent);

    EXPECT_EQ(lista.at(2).Dibujo, QStringLiteral("SINFOTO"));  // blank
    EXPECT_EQ(lista.at(2).TipoCalifica, 2);
    EXPECT_EQ(lista.at(2).Padre, QStringLiteral("01"));
    EXPECT_TRUE(lista.at(2).Invent);
    EXPECT_EQ(lista.at(3).Dibujo, QStringLiteral("SINFOTO"));  // missing file

    // The plain list keeps the qualifier type as text, "0" for null.
    const auto &familias = t->state<CatalogoInicio>().ListaFamilias;
    // Looked up by code, so the check does not depend on the order of the plain list.
    for (qsizetype i = 1; i < familias.size(); ++i) {
        if (familias.at(i).Codigo == u"01") {
            EXPECT_EQ(familias.at(i).TipoCalifica, QStringLiteral("0"));
        }
    }
}

TEST_P(CatalogoInicioTest, ANullInAButtonColumnEmptiesThePerTillListSilently)
{
    // Each case is a statement that puts a null in one column and another that undoes it, so that
    // the next case starts from sound data. The last null is in familiacaja, so the rule covers
    // the till's table as well as the family's.
    const struct {
        const char *anula;
        const char *repone;
    } casos[] = {
        {"UPDATE MaestroFamilia SET Color = NULL WHERE Codigo = '03'",
         "UPDATE MaestroFamilia SET Color = '5237992' WHERE Codigo = '03'"},
        {"UPDATE MaestroFamilia SET Dibujo = NULL WHERE Codigo = '05'",
         "UPDATE MaestroFamilia SET Dibujo = '' WHERE Codigo = '05'"},
        {"UPDATE MaestroFamilia SET VerEnBarra = NULL WHERE Codigo = '01'",
         "UPDATE MaestroFamilia SET VerEnBarra = 0 WHERE Codigo = '01'"},
        {"UPDATE familiacaja SET norden = NULL WHERE Codigo = '02'",
         "UPDATE familiacaja SET norden = 2 WHERE Codigo = '02'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.anula);
        // A good load first, so that the list has buttons to lose. Only then does the blank slot
        // found after the null show that the list was emptied and not just never filled.
        tpv::CargaFamiliasArticulos(t.app());
        ASSERT_EQ(t->state<CatalogoInicio>().ListaFamiliasCaja.size(), 6);

        db().execute(QString::fromLatin1(c.anula));
        tpv::CargaFamiliasArticulos(t.app());  // no notice expected
        // A null in one row costs the buttons of all the families, not just its own, while the
        // plain list and the articles below load as usual.
        EXPECT_EQ(botones(), QStringList({""}));
        EXPECT_EQ(t->state<CatalogoInicio>().ListaFamilias.size(), 6);
        EXPECT_EQ(t->state<tpv::CatalogoArticulos>().RsArticulos.recordCount(), 45);
        db().execute(QString::fromLatin1(c.repone));
    }
}

TEST_P(CatalogoInicioTest, NoFamilyOnAnyTillEndsTheProgramAfterTheImportantNotice)
{
    db().execute(QStringLiteral("DELETE FROM familiacaja"));
    bool importante = false;
    // Importance is read while the dialog is open, together with the text, because both describe
    // the notice being shown.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
        importante = t->state<tpv::EstadoFrmMensaje>().EsImportante;
        d.accept();
    });

    EXPECT_THROW(tpv::CargaFamiliasArticulos(t.app()), tpv::FinPrograma);

    EXPECT_EQ(avisos, QStringList({"No existen familias, el programa no puede arrancar."}));
    EXPECT_TRUE(importante);
    EXPECT_EQ(t->state<CatalogoInicio>().ListaFamilias.size(), 6);  // the families themselves were read
}

TEST_P(CatalogoInicioTest, EachFailingStepIsReportedAndTheLoadGoesOn)
{
    // DTactil is left out and so is null, which is what makes the step report an error. The family
    // is still found by its description below, so the row itself was read.
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('06', 'Sin botón')"));
    recogeAvisos(1);
    tpv::CargaFamiliasArticulos(t.app());

    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Error en cargar articulos. ")))
        << avisos.first().toStdString();
    EXPECT_EQ(tpv::BuscaDescripcionFamilia(t.app(), QStringLiteral("06")), QStringLiteral("Sin botón"));
    EXPECT_EQ(t->state<CatalogoInicio>().ListaFamiliasCaja.size(), 6);
    EXPECT_EQ(t->state<tpv::CatalogoArticulos>().RsArticulos.recordCount(), 45);

    // Without the database: the families and the articles each report once,
    // the lists read before stay, the per-till list is emptied silently.
    avisos.clear();
    // From here each read on the main connection fails, but what the first load left in memory is
    // still there to compare with.
    t->state<tpv::DataEnvironment>().Connection1().close();
    recogeAvisos(2);
    tpv::CargaFamiliasArticulos(t.app());
    EXPECT_EQ(avisos.size(), 2);
    // The blank element, five demo families and the 06 added above, kept from the first load.
    EXPECT_EQ(t->state<CatalogoInicio>().ListaFamilias.size(), 7);
    EXPECT_EQ(botones(), QStringList({""}));
    EXPECT_EQ(t->state<tpv::CatalogoArticulos>().RsArticulos.recordCount(), 45);
}

TEST_P(CatalogoInicioTest, ArticlesComeByFamilyThenCaptionOrDescription)
{
    // Within family 03 the captions and descriptions sort differently.
    const struct {
        // Chooses the second sort key within a family: the button caption when true, the
        // description when false.
        bool porTactil;
        QStringList esperado;
    } casos[] = {
        {false, {"0305", "1122", "0304", "0303", "0302", "0301", "1121", "0306", "03061122", "03061121"}},
        {true, {"0305", "0303", "0302", "1122", "0304", "1121", "0301", "0306", "03061122", "03061121"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porTactil);
        t->state<tpv::ParametrosPantallaVentas>().OrdenacionDtactil = c.porTactil;
        // The load is repeated for each setting because the order is fixed when the articles are
        // read.
        tpv::CargaFamiliasArticulos(t.app());
        QStringList familias, tapas;
        for (const tpv::ArticuloEnMemoria &a : t->state<tpv::CatalogoArticulos>().RsArticulos.filas()) {
            familias << a.CodigoFamilia;
            if (a.CodigoFamilia == u"03")
                tapas << a.Codigo;
        }
        // Comparing the families with a sorted copy of themselves proves that they come in
        // ascending order, each one's articles together, without listing all 45.
        QStringList ordenadas = familias;
        ordenadas.sort();
        EXPECT_EQ(familias, ordenadas);
        // The setting moves 0303, for example, from fourth place by description to second by
        // caption.
        EXPECT_EQ(tapas, c.esperado);
    }
}

TEST_P(CatalogoInicioTest, ExisteArticuloOnlyLooks)
{
    const struct {
        const char *codigo;
        bool existe;
    } casos[] = {{"0101", true}, {"DTO", false}, {"", false}};
    for (const auto &c : casos)
        EXPECT_EQ(tpv::ExisteArticulo(t.app(), QString::fromLatin1(c.codigo)), c.existe) << c.codigo;
    // The lookups of a missing and of an empty code must not have added a row: the table still has
    // its 45 articles.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Codigo FROM MaestroArticulos")).recordCount(), 45);
}

// The start leaves the articles to be read apart while the login shows
// when a second connection to the file was opened ahead; whoever reads the
// catalogue first gets it complete and in order, as a read made then on the
// main connection gives it, and the lists made from it come with it.
TEST_P(CatalogoInicioTest, ArticlesLeftForTheLoginReachTheirFirstReaderComplete)
{
    tpv::App &app = t.app();
    // The main connection's own string, so that the connection opened ahead reaches the same
    // database.
    const QString cadena = t->state<tpv::DataEnvironment>().Connection1().connectionString();
    const auto codigos = [](const tpv::CacheArticulos &c) {
        QStringList out;
        for (const tpv::ArticuloEnMemoria &a : c.filas())
            out << a.Codigo;
        return out;
    };
    // The first case reads apart. The second never starts that reading, and in the third the
    // string names another file, so in both the articles have to come through the main connection.
    const struct {
        const char *caso;
        QString porDelante;  // the connection opened ahead
        bool alAcceso;       // the read started as the login shows
    } casos[] = {
        {"read apart while the login shows", cadena, true},
        {"read by a reader before the login", cadena, false},
        {"a connection ahead on another file", cadena + QStringLiteral(".otro"), true},
    };
    t->state<tpv::ParametrosPantallaVentas>().OrdenacionDtactil = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // An article that sorts among the others, managed by lots.
        db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = '9901'"));
        // Removed and inserted again for each case. It is the article whose lots must raise
        // HayArticulosConLotes, whichever way the catalogue is read.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
                                    "CodigoFamilia, TipoArticulo, PVP1, IVAarticulo, CodigoBarras, TieneLotes) "
                                    "VALUES ('9901', 'Nueva', 'Nueva', '03', 'O', 2, 10, '0', ?)"),
                     {true});
        // Must come before the load, which leaves the articles for later when it finds a
        // connection already open.
        tpv::AbreAntesLecturaCatalogo(app, c.porDelante);
        tpv::CargaFamiliasArticulos(app);
        // The start's own steps write before the login.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Puntos = Puntos WHERE Codigo = '9901'"));
        if (c.alAcceso)
            tpv::EmpiezaLecturaCatalogoAparte(app);
        // Read apart only on a connection of its own to the main database.
        EXPECT_EQ(bool(t->state<tpv::CatalogoArticulos>().LecturaAparte), c.alAcceso && c.porDelante == cadena);
        // Catalogo is the first reader. It has to complete whatever reading is outstanding, so
        // nothing may be pending once it returns.
        const tpv::CatalogoArticulos &catalogo = tpv::Catalogo(app);
        EXPECT_FALSE(catalogo.LecturaPendiente);
        // Codes and flag are copied out now because catalogo refers to the live state, which the
        // reading below replaces.
        const QStringList leidos = codigos(catalogo.RsArticulos);
        const bool conLotes = catalogo.HayArticulosConLotes;
        EXPECT_TRUE(leidos.contains(QStringLiteral("9901")));
        // A fresh reading to compare with; order, contents and the lots flag must match those the
        // first reader got.
        tpv::TomaCacheArticulos(app, nullptr);
        EXPECT_EQ(leidos, codigos(catalogo.RsArticulos));
        EXPECT_EQ(conLotes, catalogo.HayArticulosConLotes);
        EXPECT_TRUE(conLotes);
    }
}

TPV_ENGINE_TEST_SUITE(CatalogoInicioTest);

// The load moves the start form's progress bar and leaves it as it found it.
class CatalogoInicioScreen : public CatalogoInicioTest
{
protected:
    void SetUp() override
    {
        CatalogoInicioTest::SetUp();
        form = std::make_unique<tpv::FrmInicio>(t.app());
        // The form's timer is stopped so that its ticks cannot act on the form while a test is
        // looking at the bar.
        form->Timer2->stop();
        // A maximum and a value set by the test itself, so that a bar put back to some default
        // would not pass for one restored.
        form->Barra->setMaximum(40);
        form->Barra->setValue(7);
    }
    void TearDown() override
    {
        // The form was built on the application, so it goes first, before the base class takes the
        // rest down.
        form.reset();
        CatalogoInicioTest::TearDown();
    }

    std::unique_ptr<tpv::FrmInicio> form;
};

TEST_P(CatalogoInicioScreen, TheProgressBarEndsAsItWasWhateverHappened)
{
    QList<int> maximos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        // Read from inside the notice, the one moment at which the test can see the bar while the
        // load is still under way.
        maximos << form->Barra->maximum();
        d.accept();
    });
    // A null caption makes a step fail, so the bar has to be restored after an error as well.
    db().execute(QStringLiteral("UPDATE MaestroFamilia SET DTactil = NULL WHERE Codigo = '02'"));
    tpv::CargaFamiliasArticulos(t.app());
    // Five families plus 2. It has nothing to do with the value 7 that SetUp gives the bar, which
    // is checked two lines below.
    EXPECT_EQ(maximos, QList<int>({7}));  // the families' count + 2 while they load
    EXPECT_EQ(form->Barra->maximum(), 40);
    EXPECT_EQ(form->Barra->value(), 7);
    EXPECT_TRUE(form->Barra->updatesEnabled());  // the steps painted together leave the bar painting

    // With no connection the families fail before they can be counted, and the bar must still end
    // at 40 and 7.
    t->state<tpv::DataEnvironment>().Connection1().close();
    recogeAvisos(2);
    tpv::CargaFamiliasArticulos(t.app());
    EXPECT_EQ(form->Barra->maximum(), 40);
    EXPECT_EQ(form->Barra->value(), 7);
}

TPV_ENGINE_TEST_SUITE(CatalogoInicioScreen);

} // namespace
