/*
 * Checks how the lists of the combined-drinks screen are built from MaestroArticulos: auxiliaries
 * in fixed slots, mixers in order, and drinks that borrow their look from the component whose code
 * ends their own. Each test inserts its rows, runs a load and reads the lists from CatalogoInicio
 * in the app's state. CargaCombinados starts from the table, while CargaCombinadosDelCatalogo
 * needs RecargaArticulos to have filled the catalogue in memory first, as does the look-up of base
 * articles. A failing load answers with a message box, so its handler has to be queued beforehand.
 */
#include "core/articulos.h"
#include "core/totales_documento.h"
#include "startup/catalogo_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using tpv::BotonCombinado;
using tpv::CatalogoInicio;

// An article of the combined-drinks screen; prices on levels 1 and 6 only.
struct Articulo {
    QString codigo;
    QString tipo;
    QString tactil;
    // SINFOTO, a null and a missing file all leave an article without a picture of its own, but
    // they are not equal: see the drinks test for when the component's picture steps in.
    QVariant foto = QStringLiteral("SINFOTO");
    QVariant color = QStringLiteral("5237992");
    QVariant colorTexto = QStringLiteral("0");
    // In whole units, while the lists hold cents: 1.5 here is expected as 150 there.
    double pvp1 = 0;
    double pvp6 = 0;
    bool vendible = true;
};

// Runs each TEST_P once per parameter of the suite. The helpers insert small fixed sets of
// articles whose colours are all different, so an expected colour tells which article it came
// from.
class CombinadosTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        // GoogleTest does not chain an overridden SetUp, so the base one has to be called by hand.
        AppTest::SetUp();
        foto = t.folder().path() + QStringLiteral("/cola.png");
        fotoPropia = t.folder().path() + QStringLiteral("/gintonic.png");
        // Empty files are enough: the tests compare paths and never decode a picture, so what
        // counts is that the file exists.
        for (const QString &ruta : {foto, fotoPropia}) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    void alta(const Articulo &a)
    {
        // Descripcion gets a text no test expects, so a caption taken from the wrong column shows
        // up at once. Price levels other than 1 and 6 are left to the table's defaults.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "DescripcionTactil, TipoArticulo, Foto, Color, ColorTexto, PVP1, PVP6, Vendible) "
                                    "VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a.codigo, QStringLiteral("Artículo ") + a.codigo, a.tactil, a.tipo, a.foto, a.color,
                      a.colorTexto, a.pvp1, a.pvp6, a.vendible});
    }
    void tresAuxiliares()
    {
        // One auxiliary for each picture case: the SINFOTO marker, a real file and a null.
        alta({"0003", "X", "SOLO", QStringLiteral("SINFOTO"), "100", "101"});
        alta({"0001", "X", "HIELO", foto, "110", "111"});
        alta({"0006", "X", "LIMON", QVariant(), "120", "121"});
    }
    void refrescos()
    {
        alta({"0010", "R", "COLA", foto, "200", "201"});
        alta({"0011", "R", "TONICA", QStringLiteral("SINFOTO"), "210", "211"});
    }
    // Message boxes of the step, answered.
    void recogeCaja()
    {
        // Queue one before each load that is meant to fail. The text is kept in `cajas`, so a test
        // can check both how many boxes came and what they said.
        t.dialogs().expect(QStringLiteral("QMessageBox"), [this](QDialog &d) {
            cajas << static_cast<QMessageBox &>(d).text();
            d.accept();
        });
    }
    // Empty slots come out as "", which lets the expected lists show the free places as well as
    // the codes.
    static QStringList codigos(const QList<BotonCombinado> &lista)
    {
        QStringList out;
        for (const BotonCombinado &b : lista)
            out << b.Codigo;
        return out;
    }
    const CatalogoInicio &c() { return t->state<CatalogoInicio>(); }
    // The codes of the catalogue in memory that the combined-drinks screen
    // takes as a base article, in code order.
    QStringList bases()
    {
        QStringList out;
        for (const tpv::ArticuloEnMemoria &a : t->state<tpv::CatalogoArticulos>().RsArticulos.filas())
            if (tpv::DameArticuloBase(t.app(), a.Codigo))
                out << a.Codigo;
        // Plain QString order, by character code: capitals come before small letters. This differs
        // from the order of the lists themselves, which ignores case.
        std::sort(out.begin(), out.end());
        return out;
    }

    QString foto, fotoPropia;
    QStringList cajas;
};

TEST_P(CombinadosTest, AuxiliariesTakeTheirFixedSlotsAndMixersTheirOrder)
{
    tresAuxiliares();
    alta({"0009", "X", "OTRO"});  // no slot of its own
    refrescos();
    alta({"0012", "R", "GASEOSA", QStringLiteral("SINFOTO"), "220", "221", 0, 0, false});  // not sellable

    tpv::CargaCombinados(t.app());

    // Slots 0, 1 and 2 belong to "0003", "0001" and "0006", and slot 3 is the free "X". The list
    // has one place more than there are auxiliaries: "0009" has no slot of its own but still adds
    // an empty one at the end.
    EXPECT_EQ(codigos(c().ListaCombinados), QStringList({"0003", "0001", "0006", "X", ""}));
    const BotonCombinado &solo = c().ListaCombinados.at(0);
    EXPECT_EQ(solo.Descripcion, QStringLiteral("SOLO"));  // no picture: the caption
    EXPECT_EQ(solo.DescripcionTactil, QStringLiteral("SOLO"));
    EXPECT_EQ(solo.Foto, QString());
    EXPECT_EQ(solo.Color, QStringLiteral("100"));
    EXPECT_EQ(solo.ColorTexto, QStringLiteral("101"));
    EXPECT_EQ(c().ListaCombinados.at(1).Descripcion, QString());  // has a picture, shown by none
    EXPECT_EQ(c().ListaCombinados.at(1).Foto, QString());
    EXPECT_EQ(c().ListaCombinados.at(2).Descripcion, QStringLiteral("LIMON"));  // null picture
    EXPECT_TRUE(c().ListaCombinados.at(3).DescripcionTactil.isEmpty());

    // Two sellable mixers and one empty slot; the unsellable "0012" adds no place.
    EXPECT_EQ(codigos(c().ListaRefrescos), QStringList({"0010", "0011", ""}));
    EXPECT_EQ(c().ListaRefrescos.at(0).Foto, foto);
    EXPECT_EQ(c().ListaRefrescos.at(1).Foto, QString());
    EXPECT_EQ(c().ListaRefrescos.at(1).Color, QStringLiteral("210"));
    EXPECT_EQ(c().ListaRefrescos.at(0).Pvp1, 0);
}

TEST_P(CombinadosTest, DrinksTakeTheirComponentsLookAndPrices)
{
    tresAuxiliares();
    refrescos();
    // The ending decides: "01010003" takes the colours of "0003", and "01010010" those of "0010"
    // plus its picture. An auxiliary lends colours but no picture, as "01010001" shows although
    // "0001" has one. A picture that is named but missing gives none at all, not even the
    // component's. "01019999" has no component and gets 5237992 and 0, not its own 9 and 9.
    const struct {
        Articulo articulo;
        const char *foto;  // "" none, "c" the component's file, "p" its own file
        const char *color, *colorTexto;
    } casos[] = {
        {{"01010003", "C", "GIN SOLO", QStringLiteral("SINFOTO"), "9", "9", 6}, "", "100", "101"},
        {{"01010001", "C", "GIN HIELO", QVariant(), "9", "9", 6}, "", "110", "111"},
        {{"01010010", "C", "GIN COLA", QStringLiteral("SINFOTO"), "9", "9", 6}, "c", "200", "201"},
        {{"01020010", "C", "RON COLA", QStringLiteral("/no/existe.png"), "9", "9", 6}, "", "200", "201"},
        {{"01010011", "C", "GIN TONIC", QString(), "9", "9", 6}, "p", "210", "211"},
        {{"01019999", "C", "GIN RARO", QStringLiteral("SINFOTO"), "9", "9", 6}, "", "5237992", "0"},
        {{"0101000X", "F", "GIN LIBRE", QStringLiteral("SINFOTO"), "9", "9"}, "", "5237992", "0"},
    };
    for (const auto &c : casos) {
        // A copy, because the path of the own picture is known at run time and the table is
        // constant. In this loop `c` is the case and hides the fixture's method.
        Articulo a = c.articulo;
        if (QLatin1String(c.foto) == u"p")
            a.foto = fotoPropia;
        alta(a);
    }
    alta({"F123456", "F", "CORTO", QStringLiteral("SINFOTO"), "9", "9", 5});  // 7 characters: not a drink
    alta({"01030010", "C", "SOLO TARIFA 6", QStringLiteral("SINFOTO"), "9", "9", 0, 4});

    tpv::CargaCombinados(t.app());

    const auto &bebidas = c().ListaBebidasCombinadas;
    // In code order a digit sorts before a letter, so "0101000X" stands after "01010003" and
    // before "01010010". That one has no price and is listed all the same, while "01030010",
    // priced on level 6 alone, is not. Two empty slots end this list.
    EXPECT_EQ(codigos(bebidas), QStringList({"01010001", "01010003", "0101000X", "01010010", "01010011",
                                             "01019999", "01020010", "", ""}));
    // The empty slots share the key "" and overwrite one another, which does no harm as the
    // look-ups below use real codes.
    QHash<QString, BotonCombinado> porCodigo;
    for (const BotonCombinado &b : bebidas)
        porCodigo.insert(b.Codigo, b);
    for (const auto &caso : casos) {
        const QString codigo = caso.articulo.codigo;
        SCOPED_TRACE(codigo.toStdString());
        // A missing code yields a default button, so the checks fail on its fields and the test
        // goes on to the next case.
        const BotonCombinado b = porCodigo.value(codigo);
        const QString esperada = QLatin1String(caso.foto) == u"c"   ? foto
                                 : QLatin1String(caso.foto) == u"p" ? fotoPropia
                                                                    : QString();
        EXPECT_EQ(b.Foto, esperada);
        EXPECT_EQ(b.Color, QLatin1String(caso.color));
        EXPECT_EQ(b.ColorTexto, QLatin1String(caso.colorTexto));
        EXPECT_EQ(b.DescripcionTactil, caso.articulo.tactil);
        EXPECT_EQ(b.Pvp1, tpv::ACentimos(caso.articulo.pvp1));
    }

    // Bases: every priced article that is not a mixer, auxiliary, "O" or drink;
    // a price on level 6 alone does not count.
    tpv::RecargaArticulos(t.app());
    EXPECT_EQ(bases(), QStringList({"F123456"}));
    EXPECT_EQ(tpv::DameArticuloBase(t.app(), QStringLiteral("F123456"))->Color, QStringLiteral("5237992"));
}

// The load builds the lists from the catalogue it has just read into
// memory: the same lists as from the table, the auxiliaries and mixers
// still in the database's order.
TEST_P(CombinadosTest, FromTheCatalogueInMemoryTheListsAreTheSame)
{
    tresAuxiliares();
    refrescos();
    alta({"0013", "r", "BITTER", QStringLiteral("SINFOTO"), "230", "231"});  // the type in another case
    alta({"0012", "R", "GASEOSA", QStringLiteral("SINFOTO"), "220", "221", 0, 0, false});
    alta({"01010010", "C", "GIN COLA", QStringLiteral("SINFOTO"), "9", "9", 6});
    alta({"01010011", "c", "GIN TONIC", fotoPropia, "9", "9", 6});
    alta({"0101000X", "F", "GIN LIBRE", QStringLiteral("SINFOTO"), "9", "9"});
    alta({"b123", "N", "BASE", QStringLiteral("SINFOTO"), "9", "9", 3});
    alta({"A124", "n", "OTRA BASE", QStringLiteral("SINFOTO"), "9", "9", 2});
    // Puts the cola last among the mixers although its code is the lowest, so a load that sorted
    // them by code would be noticed.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Orden = 5 WHERE Codigo = '0010'"));

    // Puts every compared field into one text, so two lists are equal when all their buttons
    // match, and a mismatch prints readably.
    const auto resumen = [](const QList<BotonCombinado> &lista) {
        QStringList out;
        for (const BotonCombinado &b : lista)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(b.Codigo, b.Descripcion, b.DescripcionTactil, b.Foto, b.Color, b.ColorTexto)
                       .arg(tpv::DeCentimos(b.Pvp1));
        return out;
    };
    // Reads the state at each call, so the same lambda serves before and after the state is reset.
    const auto todas = [&] {
        return QList<QStringList>{resumen(c().ListaCombinados), resumen(c().ListaRefrescos),
                                  resumen(c().ListaBebidasCombinadas)};
    };
    tpv::CargaCombinados(t.app());
    // Taken as texts, by value, because the lists it comes from are cleared below.
    const QList<QStringList> desdeLaTabla = todas();
    EXPECT_EQ(codigos(c().ListaRefrescos), QStringList({"0011", "0013", "0010", ""}));

    // Without this reset the comparison could pass on the lists the first load left behind.
    t->state<CatalogoInicio>() = CatalogoInicio{};
    // The step from memory reads what this call loads, so the order of the two matters.
    tpv::RecargaArticulos(t.app());
    tpv::CargaCombinadosDelCatalogo(t.app());
    EXPECT_EQ(todas(), desdeLaTabla);
    EXPECT_EQ(bases(), QStringList({"A124", "b123"}));
    // A base has an empty Descripcion even without a picture, unlike an auxiliary, whose caption
    // goes there. Its caption is in DescripcionTactil.
    EXPECT_EQ(resumen({*tpv::DameArticuloBase(t.app(), QStringLiteral("A124"))}),
              QStringList({"A124||OTRA BASE||5237992|0|2"}));
}

// A base article is looked up by its exact code in the catalogue in memory
// when the combined-drinks screen asks for it: its own picture when the file
// is there, else its component's, and the component's colours.
TEST_P(CombinadosTest, TheBaseArticleIsLookedUpByItsCode)
{
    tresAuxiliares();
    refrescos();
    alta({"GIN", "L", "GINEBRA", QStringLiteral("SINFOTO"), "9", "9", 6});
    alta({"GIN0010", "N", "GIN DE COLA", QStringLiteral("SINFOTO"), "9", "9", 3});
    alta({"GIN0011", "N", "GIN DE TONICA", fotoPropia, "9", "9", 3});
    alta({"RON0010", "N", "RON", QStringLiteral("/no/existe.png"), "9", "9", 3});
    alta({"CAFE", "Z", "CAFE", QVariant(), "9", "9", 0, 4});        // level 6 alone
    alta({"OTRO", "o", "OTRO", QStringLiteral("SINFOTO"), "9", "9", 1});
    // Gives "-" for an article that is not a base, so that it cannot be mistaken for a base with
    // empty fields.
    const auto buscado = [&](const char *codigo) {
        const std::optional<BotonCombinado> b = tpv::DameArticuloBase(t.app(), QString::fromUtf8(codigo));
        return b ? QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(b->Codigo, b->DescripcionTactil, b->Foto, b->Color, b->ColorTexto)
                       .arg(tpv::DeCentimos(b->Pvp1))
                 : QStringLiteral("-");
    };
    EXPECT_EQ(buscado("GIN"), QStringLiteral("-"));  // the catalogue is not loaded yet
    tpv::RecargaArticulos(t.app());
    // The look-up takes colours and pictures from the auxiliaries and mixers, so these lists are
    // filled before any component is expected.
    tpv::CargaCombinadosDelCatalogo(t.app());
    // "GIN0010" ends in "0010" and takes the cola's picture and colours but keeps its own price,
    // 3. "GIN0011" keeps its own picture as the file exists. "RON0010" names a missing file, so it
    // has the colours and no picture. "OTRO" shows that type "o" is left out in small letters too.
    const struct {
        const char *codigo;
        QString esperado;
    } casos[] = {
        {"GIN", QStringLiteral("GIN|GINEBRA||5237992|0|6")},
        {"gin", QStringLiteral("-")},  // the code exactly
        {"GIN0010", QStringLiteral("GIN0010|GIN DE COLA|%1|200|201|3").arg(foto)},
        {"GIN0011", QStringLiteral("GIN0011|GIN DE TONICA|%1|210|211|3").arg(fotoPropia)},
        {"RON0010", QStringLiteral("RON0010|RON||200|201|3")},
        {"CAFE", QStringLiteral("-")},
        {"OTRO", QStringLiteral("-")},
        {"0010", QStringLiteral("-")},  // a mixer
        {"NADA", QStringLiteral("-")},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(buscado(caso.codigo), caso.esperado) << caso.codigo;
}

TEST_P(CombinadosTest, TheLookUpStopsAtTheFirstEmptyAuxiliarySlot)
{
    const struct {
        bool cincoAuxiliares;
        const char *esperada;
    } casos[] = {
        {false, "#5237992#0"},  // four slots: the free slot is the last one, never tried
        {true, "##"},           // six slots: the free slot is tried, then slot 4 stops the search
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cincoAuxiliares);
        // The three auxiliaries are inserted again in each round, so the rows of the round before
        // must go first.
        db().execute(QStringLiteral("DELETE FROM MaestroArticulos"));
        tresAuxiliares();
        if (caso.cincoAuxiliares) {
            alta({"0020", "X", "CANELA"});
            alta({"0021", "X", "MENTA"});
        }
        tpv::CargaCombinados(t.app());
        // One place more than the auxiliaries: three give 4, five give 6.
        EXPECT_EQ(c().ListaCombinados.size(), caso.cincoAuxiliares ? 6 : 4);
        EXPECT_EQ(c().ListaRefrescos.size(), 1);  // no mixers: one empty slot
        // The answer is picture, colour and text colour joined by "#". "##" is an empty slot's
        // look, and "#5237992#0" the one used when no component is found.
        EXPECT_EQ(tpv::DameFotoColoresComponente(t.app(), QStringLiteral("0101X")), QLatin1String(caso.esperada));
        EXPECT_EQ(tpv::DameFotoColoresComponente(t.app(), QStringLiteral("01010006")), QStringLiteral("#120#121"));
        // A code of four characters gets the default look in both rounds, even where an empty slot
        // would stop the search for a longer one.
        EXPECT_EQ(tpv::DameFotoColoresComponente(t.app(), QStringLiteral("0101")), QStringLiteral("#5237992#0"));
    }
}

TEST_P(CombinadosTest, AFailureStopsTheLoadWithTheMessageAndKeepsWhatWasDone)
{
    tresAuxiliares();
    alta({"0010", "R", "COLA", foto, "200", "201"});
    // The null text colour is what makes the load fail, on the second mixer.
    alta({"0011", "R", "TONICA", QStringLiteral("SINFOTO"), "210", QVariant()});
    alta({"01010010", "C", "GIN COLA", QStringLiteral("SINFOTO"), "9", "9", 6});
    recogeCaja();

    tpv::CargaCombinados(t.app());

    ASSERT_EQ(cajas.size(), 1);
    const QStringList lineas = cajas.first().split(u'\r');
    // Fatal, as the lines are then read by index. The message separates them with a carriage
    // return, not a newline.
    ASSERT_EQ(lineas.size(), 3) << cajas.first().toStdString();
    EXPECT_EQ(lineas.at(0), QStringLiteral("Fallo en Refrescos o Faltan auxiliares"));
    EXPECT_EQ(lineas.at(1), QStringLiteral("Se recomienda actualizar mediante la opcion del backoffice"));
    EXPECT_FALSE(lineas.at(2).isEmpty());
    EXPECT_EQ(codigos(c().ListaCombinados), QStringList({"0003", "0001", "0006", "X"}));
    // The list gets its full size first, two mixers and one more, and is then filled: "0010" is
    // in, the place of the failing "0011" is still empty.
    EXPECT_EQ(codigos(c().ListaRefrescos), QStringList({"0010", "", ""}));  // as far as it got
    // Drinks come after mixers, so the failure leaves them untouched.
    EXPECT_TRUE(c().ListaBebidasCombinadas.isEmpty());
}

TEST_P(CombinadosTest, TheFreeSlotNeedsThreeAuxiliaries)
{
    // Inserted with the higher code first; each still lands in its own slot, so position depends
    // on the code and not on the order of arrival.
    alta({"0006", "X", "LIMON", QStringLiteral("SINFOTO"), "120", "121"});
    alta({"0001", "X", "HIELO", QStringLiteral("SINFOTO"), "110", "111"});
    refrescos();
    recogeCaja();

    tpv::CargaCombinados(t.app());

    ASSERT_EQ(cajas.size(), 1);
    // Two auxiliaries make three places, 0 to 2, and the free slot belongs at 3. The step fails
    // there, with the place of "0003" left empty, and the mixers are not loaded.
    EXPECT_EQ(codigos(c().ListaCombinados), QStringList({"", "0001", "0006"}));
    EXPECT_TRUE(c().ListaRefrescos.isEmpty());
}

// The drinks are in code order, letter case aside: plain codes
// of any length, codes sharing their first eight letters, and codes beyond
// ASCII among them (the table refuses two codes that differ only in case). The component's colours follow each code, the
// first auxiliary slot before a mixer of the same ending.
TEST_P(CombinadosTest, TheListsAreInCodeOrderWithTiesInTheCataloguesOrder)
{
    const struct {
        const char *nombre;
        QStringList codigos;  // drinks, given captions in reverse order
    } casos[] = {
        {"ascii",
         {"b2", "B1", "a10", "A1", "aB", "A00000019", "a00000002", "A000000021", "a0000000", "z", "_", "0", "A",
          "Z9", "a1b"}},
        {"beyond ascii", {"caña", "CANA", "cañb", "Ábaco", "abaco", "b1", "B2", "a", "ñ", "Ñ1"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().execute(QStringLiteral("DELETE FROM MaestroArticulos"));
        // The state outlives a round of the loop, so it is reset along with the table.
        t->state<CatalogoInicio>() = CatalogoInicio{};
        tresAuxiliares();
        alta({"10001", "R", "COLA", QStringLiteral("SINFOTO"), "200", "201"});  // ends as slot "0001" does
        // Captions run T99, T98 and so on, against the order of the codes given, so sorting by
        // caption would not pass.
        for (qsizetype i = 0; i < caso.codigos.size(); ++i)
            alta({caso.codigos.at(i), "C", QStringLiteral("T%1").arg(99 - i), QStringLiteral("SINFOTO"), "9", "9",
                  1.5});
        // Both drinks end in "10001", the mixer's code, and in "0001", the auxiliary's. Colours
        // 110 and 111 below prove that the auxiliary wins.
        alta({"0110001", "C", "GIN HIELO", QStringLiteral("SINFOTO"), "9", "9", 6});
        alta({"0210001", "c", "RON HIELO", QStringLiteral("SINFOTO"), "9", "9", 6});
        const QStringList conComponente{QStringLiteral("0110001"), QStringLiteral("0210001")};
        tpv::RecargaArticulos(t.app());
        tpv::CargaCombinadosDelCatalogo(t.app());

        // The expected order: the catalogue's rows, stably ordered by code.
        QStringList esperada;
        for (const tpv::ArticuloEnMemoria &a : t->state<tpv::CatalogoArticulos>().RsArticulos.filas())
            if (caso.codigos.contains(a.Codigo) || conComponente.contains(a.Codigo))
                esperada << a.Codigo;
        // Two more for the drinks with a component. It stops the round if the catalogue lost a
        // code, since the expected list is drawn from that same catalogue and would shrink with
        // it.
        ASSERT_EQ(esperada.size(), caso.codigos.size() + 2);
        // Stable, so codes that compare equal keep the catalogue's order. The comparison folds
        // case but uses no language rules.
        std::stable_sort(esperada.begin(), esperada.end(), [](const QString &x, const QString &y) {
            return x.compare(y, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(codigos(c().ListaBebidasCombinadas), esperada + QStringList{QString()});
        // Leaves out the empty slot at the end, which has no colours to check.
        for (const BotonCombinado &b : c().ListaBebidasCombinadas.mid(0, esperada.size())) {
            const bool componente = conComponente.contains(b.Codigo);
            EXPECT_EQ(b.Color, componente ? QStringLiteral("110") : QStringLiteral("5237992")) << b.Codigo.toStdString();
            EXPECT_EQ(b.ColorTexto, componente ? QStringLiteral("111") : QStringLiteral("0")) << b.Codigo.toStdString();
            EXPECT_EQ(b.Pvp1, componente ? 600 : 150) << b.Codigo.toStdString();
        }
    }
}

// A null price fails the load naming the first such column: on a base
// article the drinks stay complete and the bases before it by code are
// there; on a drink the list keeps its slots, filled up to that drink, and
// no base is there.
TEST_P(CombinadosTest, ANullPriceOfAListedArticleIsNamed)
{
    // With "A1" the bases are taken in the order a0, A1, B1: a0 is there, A1 fails and B1 is not
    // reached. With the drink "01020010" the first drink stays, the other two places are empty and
    // the bases are not begun.
    const struct {
        const char *nulo;
        QStringList bebidas;
        QStringList bases;
    } casos[] = {
        {"A1", {"01010010", "01020010", ""}, {"A0"}},
        {"01020010", {"01010010", "", ""}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nulo);
        db().execute(QStringLiteral("DELETE FROM MaestroArticulos"));
        t->state<CatalogoInicio>() = CatalogoInicio{};
        // The boxes are kept in the fixture, which lasts for the whole loop; without this the
        // count of one would fail in the second round.
        cajas.clear();
        tresAuxiliares();
        refrescos();
        alta({"A1", "N", "BASE", QStringLiteral("SINFOTO"), "9", "9", 2});
        alta({"a0", "N", "BASE 0", QStringLiteral("SINFOTO"), "9", "9", 2});
        alta({"B1", "N", "BASE 2", QStringLiteral("SINFOTO"), "9", "9", 2});
        alta({"01010010", "C", "GIN COLA", QStringLiteral("SINFOTO"), "9", "9", 6});
        alta({"01020010", "C", "RON COLA", QStringLiteral("SINFOTO"), "9", "9", 6});
        // Two null columns, so the message has to name the first. PVP1 keeps its price, so the
        // article is still one the load lists.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP4 = NULL, PVP9 = NULL WHERE Codigo = ?"),
                     {QString::fromLatin1(caso.nulo)});
        recogeCaja();
        tpv::RecargaArticulos(t.app());

        tpv::CargaCombinadosDelCatalogo(t.app());

        ASSERT_EQ(cajas.size(), 1);
        EXPECT_TRUE(cajas.first().contains(QStringLiteral("Valor nulo en el campo PVP4 de MaestroArticulos")))
            << cajas.first().toStdString();
        EXPECT_EQ(codigos(c().ListaBebidasCombinadas), caso.bebidas);
        QStringList hay;
        // Asked with the exact letter case of each code, as the look-up requires, and upper-cased
        // just for the comparison.
        for (const char *base : {"a0", "A1", "B1"})
            if (tpv::DameArticuloBase(t.app(), QString::fromLatin1(base)))
                hay << QString::fromLatin1(base).toUpper();
        EXPECT_EQ(hay, caso.bases);
    }
}

// A TEST_P body does not run until its suite is given parameters, so the tests above depend on
// this line.
TPV_ENGINE_TEST_SUITE(CombinadosTest);

} // namespace
