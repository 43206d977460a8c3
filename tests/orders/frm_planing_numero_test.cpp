// The table chooser by number on a tables cache of the test's own.
#include "orders/frm_planing_numero.h"

#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "state/catalogo_mesas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>

#include <vector>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Tables come from the cache in CatalogoMesas, filled here by hand, while the places offered come
// from the database: a place or zone inserted by a test shows up in the next chooser without
// reloading anything. A table's key (NMesa) and its number inside the place (NumeroEnLugar) are
// different things, and the tests check the step from the second to the first.
class FrmPlaningNumeroScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, ColorFondo) VALUES "
                                    "('COM', 'Comedor', '0'), ('TER', 'Terraza', '255'), ('000', 'Pedidos', '0')"));
        auto &c = t->state<CatalogoMesas>();
        const auto mesa = [](const char *n, const char *lugar, const char *nombre, const char *numero) {
            DatosMesa m;
            m.NMesa = QString::fromLatin1(n);
            m.Lugar = QString::fromLatin1(lugar);
            m.Nombre = QString::fromLatin1(nombre);
            m.NumeroEnLugar = QString::fromLatin1(numero);
            return m;
        };
        // Fills index 4, so that each table sits at the index equal to its NMesa. It has no
        // number, and looking for 1 in its place XXX must find nothing.
        DatosMesa vacia;
        vacia.Lugar = QStringLiteral("XXX");
        // Table 0 would match "1" in the dining room: it is never returned.
        c.ListaMesas = {mesa("0", "COM", "Comedor", "1"), mesa("1", "COM", "Comedor", "1"),
                        mesa("2", "COM", "Comedor", "1"), mesa("3", "COM", "Comedor", "5"),
                        vacia, mesa("5", "TER", "Terraza", "-1"), mesa("6", "TER", "Terraza", "1")};
        c.ListaLugaresPlano = {{QStringLiteral("X"), QStringLiteral("Todas"), {}, {}, {}},
                               {QStringLiteral("COM"), QStringLiteral("Comedor"), QStringLiteral("SINFOTO"), QStringLiteral("0"), {}},
                               {QStringLiteral("TER"), QStringLiteral("Terraza"), QStringLiteral("SINFOTO"), QStringLiteral("255"), {}}};
    }

    // Presses the keypad as an operator would. Numeros is indexed by digit, so digitos may hold
    // digits only: another character has digitValue -1, which becomes a huge index.
    void teclea(FrmPlaningNumero &f, const QString &digitos)
    {
        for (const QChar c : digitos)
            f.Numeros[size_t(c.digitValue())]->click();
    }

    EstadoDialogos &d() { return t->state<EstadoDialogos>(); }
};

TEST_P(FrmPlaningNumeroScreen, TheNumberInsideThePlaceGivesTheTable)
{
    // The handler runs while show() below holds the chooser open, so it must be registered first.
    // Each notice the chooser raises likewise needs its expectation before the click that raises
    // it.
    t.dialogs().expect(QStringLiteral("FrmPlaningNumero"), [&](QDialog &dialogo) {
        auto &f = static_cast<FrmPlaningNumero &>(dialogo);
        ASSERT_EQ(f.CodigosLista, (QStringList{QStringLiteral("COM"), QStringLiteral("TER")}));
        // Nothing remembered: the first row.
        EXPECT_EQ(f.CodigoElegido, QStringLiteral("COM"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Comedor"));
        // An empty box, then 05 against the table numbered 5: both told.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(d().TextoMensaje, QStringLiteral("La mesa  no existe en Comedor"));
            m.accept();
        });
        f.Aceptarr[0]->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.Resultado().elegida());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(d().TextoMensaje, QStringLiteral("La mesa 05 no existe en Comedor"));
            m.accept();
        });
        // Numbers are compared as text, so 05 does not match table 3, numbered 5. The refused
        // number is wiped, which lets the next one start from an empty box.
        teclea(f, QStringLiteral("05"));
        f.Aceptarr[0]->click();
        EXPECT_TRUE(f.txtCantidad->text().isEmpty());
        EXPECT_TRUE(f.isVisible());
        // On the terrace, 1 is table 6.
        f.LugarServicio_Click(1);
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Terraza"));
        // Key 1 takes off the last digit, so 12 becomes 1, the number of table 6 on the terrace.
        teclea(f, QStringLiteral("12"));
        f.Aceptarr[1]->click();
        f.Aceptar_Click();
    });
    FrmPlaningNumero f(t.app());
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(f.Resultado().Eleccion, ResultadoMesa::Tipo::Mesa);
    EXPECT_EQ(f.Resultado().Mesa, QStringLiteral("6"));
    // The place chosen is remembered for the next chooser and plan.
    EXPECT_EQ(kAjusteLugarServicio.lee(t.app()), QStringLiteral("TER"));

    t.dialogs().expect(QStringLiteral("FrmPlaningNumero"), [](QDialog &dialogo) {
        auto &f = static_cast<FrmPlaningNumero &>(dialogo);
        EXPECT_EQ(f.CodigoElegido, QStringLiteral("TER"));
        f.Aceptarr[3]->click();
    });
    FrmPlaningNumero otra(t.app());
    t->dialogs().show(otra);
    EXPECT_FALSE(otra.Resultado().elegida());
}

TEST_P(FrmPlaningNumeroScreen, TheLookUpIsExactTextLowestTableFirst)
{
    struct Case {
        const char *numero, *lugar, *mesa;
    };
    // "X" means that no table was found: an unknown place, an empty number and a text that
    // differs, such as 05 for 5, all give it. Of two matches the lower table wins.
    const Case cases[] = {
        {"1", "COM", "1"},    // tables 1 and 2 both carry 1; never table 0
        {"5", "COM", "3"},  {"05", "COM", "X"}, {"-1", "TER", "5"},
        {"1", "XXX", "X"},  {"", "COM", "X"},   {"1", "ZZZ", "X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.numero << " in " << c.lugar);
        EXPECT_EQ(FrmPlaningNumero::DameNumeroMesa(t.app(), QString::fromLatin1(c.numero), QString::fromLatin1(c.lugar)),
                  QString::fromLatin1(c.mesa));
    }
    EXPECT_EQ(FrmPlaningNumero::DameNombreLugar(t.app(), QStringLiteral("ZZZ")), QStringLiteral("XXX"));
}

// The chooser lists every service place but the orders place, by name,
// also one the graphic plan does not show; once zones are defined it lists
// the zones instead, coded as the plans remember them.
TEST_P(FrmPlaningNumeroScreen, ItListsEveryPlaceButTheOrdersOneOrElseTheZones)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, VerPlaning) VALUES ('BAR', 'Barra', ?)"),
                 {false});
    // Opens a chooser, copies its codes and leaves by key 3 without choosing. The handler writes
    // to the local codigos by reference, which holds because it runs inside show(), before the
    // lambda returns.
    const auto lista = [this] {
        QStringList codigos;
        t.dialogs().expect(QStringLiteral("FrmPlaningNumero"), [&](QDialog &dialogo) {
            auto &f = static_cast<FrmPlaningNumero &>(dialogo);
            codigos = f.CodigosLista;
            f.Aceptarr[3]->click();
        });
        FrmPlaningNumero f(t.app());
        t->dialogs().show(f);
        t.dialogs().verifyAllShown();
        return codigos;
    };
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("BAR"), QStringLiteral("COM"), QStringLiteral("TER")}));
    // The zones go in as Patio, Interior and come out by name as Interior, Patio, each code with a
    // leading underscore; the service places are gone from the list.
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion) VALUES ('Z2', 'Patio'), ('Z1', 'Interior')"));
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("_Z1"), QStringLiteral("_Z2")}));
}

// Asked for the target of a table transfer the chooser is titled for it,
// and the title covers none of its keys, its list or its number box.
TEST_P(FrmPlaningNumeroScreen, ATransferTitleLeavesTheKeypadFree)
{
    FrmPlaningNumero f(t.app());
    f.ponTitulo(QStringLiteral("Seleccione la mesa destino del traspaso"));
    // The positions read below are settled only once the window is shown and its pending events
    // are handled.
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccione la mesa destino del traspaso"));
    ASSERT_NE(f.LblTitulo, nullptr);
    EXPECT_TRUE(f.LblTitulo->isVisible());
    EXPECT_EQ(f.LblTitulo->text(), QStringLiteral("Seleccione la mesa destino del traspaso"));
    std::vector<QWidget *> controles{f.LblTitulo, f.Label1X, f.Label1, f.txtCantidad, f.LugarServicioNumero, f.Aceptarr[0], f.Aceptarr[1], f.Aceptarr[3]};
    for (auto *n : f.Numeros)
        controles.push_back(n);
    for (QWidget *w : controles) {
        // geometry() is in the parent's coordinates, so this point suits childAt only for direct
        // children of the window. childAt may return a part inside a control, and the loop climbs
        // from it to the direct child. If the title lay over a key's centre, the title would come
        // out instead of the key.
        const QPoint centro = w->geometry().center();
        QWidget *debajo = f.childAt(centro);
        while (debajo && debajo->parentWidget() != &f)
            debajo = debajo->parentWidget();
        EXPECT_EQ(debajo, w) << w->objectName().toStdString();
    }
}

TPV_ENGINE_TEST_SUITE(FrmPlaningNumeroScreen);

} // namespace
} // namespace tpv
