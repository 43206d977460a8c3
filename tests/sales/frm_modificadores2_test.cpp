#include "sales/frm_modificadores2.h"

#include "core/articulos.h"
#include "core/mensajes.h"
#include "state/estado_frm_modificar_linea.h"
#include "catalogue/calificadores_linea.h"
#include "catalogue/grupos_modificadores.h"
#include "core/error_programa.h"
#include "catalogue/codigo_libre_calificador.h"
#include "customers/calificador_nuevo.h"
#include "catalogue/acciones_menus.h"
#include "core/servicios.h"
#include "sales/acciones_menus_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "core/lineas_mesa.h"
#include "sales/caja_codigo.h"
#include "sales/frm_modificaciones.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QTableWidget>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Groups "Comidas" (eight qualifiers, codes 1 to 8, "Nota 1" ...),
// "Bebidas" ("Con hielo", 20) and "Todo" (shows every qualifier);
// article CAFE names Bebidas as its mandatory group.
class Modificadores2Test : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (const auto &[nombre, orden, todos] :
             {std::tuple{"Todo", 3, true}, {"Comidas", 1, false}, {"Bebidas", 2, false}})
            db().execute(QStringLiteral("INSERT INTO CalificadorGrupo (descripcion, orden, vertodos) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(nombre), orden, todos});
        comidas = id("Comidas");
        bebidas = id("Bebidas");
        for (int i = 8; i >= 1; --i)
            db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden) VALUES (?, ?, ?, ?)"),
                         {QString::number(i), QStringLiteral("Nota %1").arg(i), comidas.toInt(), i});
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden) VALUES ('20', 'Con hielo', ?, 1)"),
                     {bebidas.toInt()});
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CalificadorObligatorio, CalificadorDefecto) "
                                    "VALUES ('CAFE', 'Café', ?, 0)"),
                     {bebidas.toInt()});
        RecargaArticulos(t.app());
    }

    QString id(const char *grupo)
    {
        return db().query(QStringLiteral("SELECT id FROM CalificadorGrupo WHERE descripcion = ?"), {QString::fromLatin1(grupo)})
            .text(QStringLiteral("id"));
    }

    int cuantos(const QString &codigo)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores WHERE Codigo = ?"), {codigo})
                       .number(QStringLiteral("n")));
    }

    // The screen for a line with these qualifiers, as its opener fills it.
    std::unique_ptr<FRmModificadores2> pantalla(std::array<short, 5> calificadores, const QString &codigoLinea,
                                                const QString &articulo)
    {
        auto f = std::make_unique<FRmModificadores2>(t.app());
        f->CalificadoresLinea = calificadores;
        f->CodigoLinea = codigoLinea;
        f->ArticuloActual = articulo;
        f->Articulo = LeeCalificadoresArticulo(t.app(), articulo);
        f->ListaGruposModificadores = CargaGruposModificadores(t.app());
        f->CargaCalificadores = [this] { return CargaGruposModificadores(t.app()); };
        f->BorraCalificador = [this](const QString &c) { BorraCalificador(t.app(), c.toShort()); };
        f->Inicia();
        return f;
    }

    // The qualifier codes of the grid, row by row ("-" an empty cell).
    static QStringList rejilla(const FRmModificadores2 &f)
    {
        QStringList out;
        for (const QStringList &fila : f.CeldasCalificador) {
            QStringList celdas;
            for (const QString &c : fila)
                celdas << (c.isEmpty() ? QStringLiteral("-") : c);
            out << celdas.join(u' ');
        }
        return out;
    }

    QString comidas, bebidas;
};

TEST_P(Modificadores2Test, GroupsComeInOrderAndANewQualifierTakesTheLowestFreeCode)
{
    QList<GrupoModificadores> grupos = CargaGruposModificadores(t.app());
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos.at(0).Descripcion, QStringLiteral("Comidas"));
    EXPECT_EQ(grupos.at(0).Calificadores.first().Codigo, QStringLiteral("1"));
    EXPECT_EQ(grupos.at(0).Calificadores.size(), 8);
    EXPECT_TRUE(grupos.at(2).VerTodos);
    EXPECT_EQ(grupos.at(2).Calificadores.size(), 9);
    EXPECT_EQ(grupos.at(2).Calificadores.first().Descripcion, QStringLiteral("Con hielo"));  // by description

    // A new qualifier, as the screen's new-qualifier prompt stores it with
    // the groups it shows.
    const auto nuevo = [&](const QString &grupo, const QString &texto) {
        return GrabaNuevoCalificador(t.app(), CargaGruposModificadores(t.app()), grupo, texto);
    };
    BorraCalificador(t.app(), 3);
    EXPECT_EQ(nuevo(bebidas, QStringLiteral("  Sin azúcar y con leche templada ")), ResultadoNuevoCalificador::Creado);
    grupos = CargaGruposModificadores(t.app());
    EXPECT_EQ(grupos.at(1).Calificadores.last().Codigo, QStringLiteral("3"));
    EXPECT_EQ(grupos.at(1).Calificadores.last().Descripcion, QStringLiteral("Sin azúcar y con lec"));
    // The same text in the same group is refused, whatever its case.
    EXPECT_EQ(nuevo(bebidas, QStringLiteral("CON HIELO")), ResultadoNuevoCalificador::Existe);
    EXPECT_EQ(nuevo(comidas, QStringLiteral("Con hielo")), ResultadoNuevoCalificador::Creado);
    // The free code is the one lookup's: a code held that is no whole
    // number is an error, and nothing is stored.
    const int antes = db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores")).text(QStringLiteral("n")).toInt();
    QList<GrupoModificadores> conLetra(1);
    conLetra[0].Calificadores = {{QStringLiteral("1"), QStringLiteral("POCO")}, {QStringLiteral("x"), QStringLiteral("MAL")}};
    EXPECT_THROW(GrabaNuevoCalificador(t.app(), conLetra, comidas, QStringLiteral("Nuevo")), ErrorPrograma);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores")).text(QStringLiteral("n")).toInt(), antes);

    // A leftover row with the free code (in no group) gives way; a
    // qualifier of a group the list did not hold keeps its code.
    QList<GrupoModificadores> enMemoria = CargaGruposModificadores(t.app());
    const QString sobrante = DameCodigoLibreCalificador(enMemoria);
    const auto sinUno = std::remove_if(enMemoria[0].Calificadores.begin(), enMemoria[0].Calificadores.end(),
                                       [](const CalificadorDeGrupo &q) { return q.Codigo == u"1"; });
    ASSERT_NE(sinUno, enMemoria[0].Calificadores.end());
    enMemoria[0].Calificadores.erase(sinUno, enMemoria[0].Calificadores.end());
    db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) "
                                "VALUES (?, 'Viejo', 999, ?, 0)"),
                 {sobrante, false});
    EXPECT_EQ(DameCodigoCalificadorLibre(t.app(), enMemoria), sobrante);
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Codigo FROM Calificadores WHERE Codigo = '1'")).isEmpty());
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Codigo FROM Calificadores WHERE Codigo = ?"), {sobrante}).isEmpty());
}

TEST_P(Modificadores2Test, TheGridFillsSevenARowAndMarksTheLinesQualifiers)
{
    auto f = pantalla({2, 0, 0, 0, 0}, QStringLiteral("CAFE"), QStringLiteral("CAFE"));
    // From the line editor: no mandatory mode, the first group (the
    // default group 0 names none).
    EXPECT_FALSE(f->ObligadoActivo);
    EXPECT_EQ(f->GrupoActual, QStringLiteral("1"));
    EXPECT_EQ(rejilla(*f), (QStringList{QStringLiteral("1 2 3 4 5 6 7"), QStringLiteral("8 - - - - - -")}));
    EXPECT_TRUE(f->Modificadores->item(0, 1)->data(Qt::UserRole).toBool());
    EXPECT_EQ(f->Label1->text(), QStringLiteral("1 de 5"));
    EXPECT_EQ(f->Label22->text(), QStringLiteral("Notas para Café"));
    EXPECT_TRUE(f->Command2->isVisibleTo(f.get()));
    f->CmdCalifica1.at(2)->click();  // the group that shows every qualifier
    EXPECT_FALSE(f->Command2->isVisibleTo(f.get()));
    EXPECT_EQ(f->CeldasCalificador.size(), 2);
}

TEST_P(Modificadores2Test, FiveChosenRefuseASixthAndTheOrderIsTheOrderOfChoice)
{
    auto f = pantalla({1, 2, 3, 4, 5}, QStringLiteral("CAFE"), QStringLiteral("CAFE"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("5 de 5"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se pueden seleccionar mas de 5 calificadores"));
        d.accept();
    });
    f->Modificadores_Click(0, 6);  // code 7
    EXPECT_EQ(f->Label1->text(), QStringLiteral("5 de 5"));
    f->Modificadores_Click(0, 1);  // code 2 off, then on again: now last
    f->Modificadores_Click(0, 1);
    f->Modificadores_Click(1, 3);  // an empty cell changes nothing
    f->Acepta();
    EXPECT_TRUE(f->Resultado.HayEleccion);
    EXPECT_EQ(f->Resultado.Calificadores, (std::array<short, 5>{1, 3, 4, 5, 2}));
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("Modificadores")),
              QStringLiteral("1"));

    // Accepting without a touch leaves the qualifiers as they came.
    auto g = pantalla({7, 0, 0, 0, 0}, QStringLiteral("CAFE"), QStringLiteral("CAFE"));
    g->Acepta();
    EXPECT_FALSE(g->Resultado.HayEleccion);
    EXPECT_EQ(g->Resultado.Calificadores, (std::array<short, 5>{7, 0, 0, 0, 0}));
}

TEST_P(Modificadores2Test, AMandatoryGroupIsTouchedFirstAndItsTouchAccepts)
{
    t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("CAFE");
    auto f = pantalla({}, QString(), QStringLiteral("CAFE"));
    EXPECT_TRUE(f->ObligadoActivo);
    EXPECT_EQ(f->GrupoActual, QStringLiteral("2"));
    EXPECT_FALSE(f->Command1->isVisibleTo(f.get()));
    EXPECT_FALSE(f->SonicClickUltra1->isVisibleTo(f.get()));
    EXPECT_FALSE(f->CmdCalifica1.at(0)->isVisibleTo(f.get()));
    EXPECT_FALSE(f->PanelLateral->isVisibleTo(f.get()));
    f->Modificadores_Click(0, 4);  // even an empty cell
    EXPECT_TRUE(f->Resultado.Aceptado);
    EXPECT_EQ(f->result(), QDialog::Accepted);

    // The article's groups come from the catalogue in memory: a change
    // stored since it was read counts once the catalogue reloads.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CalificadorDefecto = ? WHERE Codigo = 'CAFE'"), {comidas.toInt()});
    EXPECT_EQ(pantalla({}, QString(), QStringLiteral("CAFE"))->GrupoDefecto, QStringLiteral("0"));
    RecargaArticulos(t.app());
    // With a default group the controls come back on that group.
    auto g = pantalla({}, QString(), QStringLiteral("CAFE"));
    // The picker fills the display, its side panel at the right edge.
    EXPECT_EQ(g->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_EQ(g->PanelLateral->geometry().right(), g->width() - 1);
    g->Modificadores_Click(0, 0);
    EXPECT_FALSE(g->Resultado.Aceptado);
    EXPECT_TRUE(g->Command1->isVisibleTo(g.get()));
    EXPECT_EQ(g->GrupoActual, QStringLiteral("1"));
    // Every later touch returns to the default group, also an empty cell
    // touched with retire mode armed (which stays armed).
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    g->Command3->click();
    g->CmdCalifica1.at(1)->click();
    EXPECT_EQ(g->GrupoActual, QStringLiteral("2"));
    g->Modificadores_Click(0, 4);
    EXPECT_TRUE(g->ModoBaja);
    EXPECT_EQ(g->GrupoActual, QStringLiteral("1"));
    // The group buttons are the grid's width shared out, less 20 twips
    // for each group.
    const int n = int(g->ListaGruposModificadores.size());
    EXPECT_EQ(g->CmdCalifica1.at(0)->width(), g->Modificadores->width() / n - qRound(20.0 * n / 15));
}

TEST_P(Modificadores2Test, RetireModeWaitsForAQualifierAndDeletesIt)
{
    auto f = pantalla({}, QStringLiteral("CAFE"), QStringLiteral("CAFE"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Selecciona un descriptor para darlo de baja"));
        d.accept();
    });
    f->Command3->click();
    EXPECT_TRUE(f->ModoBaja);
    f->Modificadores_Click(1, 5);
    EXPECT_TRUE(f->ModoBaja);
    EXPECT_EQ(cuantos(QStringLiteral("8")), 1);
    f->Modificadores_Click(1, 0);
    EXPECT_FALSE(f->ModoBaja);
    EXPECT_EQ(cuantos(QStringLiteral("8")), 0);
    EXPECT_EQ(f->CeldasCalificador.size(), 1);
    EXPECT_FALSE(f->HayEleccion);
}

TEST_P(Modificadores2Test, TheReviewChangesADishsQualifiersOnThisScreen)
{
    t->state<EstadoFrmModificarLinea>().Codigo = QStringLiteral("CAFE");
    RegistraAccionesMenus(t.app());
    auto &preguntas = Servicio<AccionesMenus>(t.app());
    std::array<short, 5> plato{1, 0, 0, 0, 0};
    // A qualifier pressed, then accepted; then another pressed and cancelled:
    // the dish keeps what was accepted.
    struct Caso {
        int columna;
        ui::TouchButton *FRmModificadores2::*tecla;
        bool elegido;
    };
    for (const Caso &c : {Caso{2, &FRmModificadores2::Command1, true}, Caso{0, &FRmModificadores2::SonicClickUltra1, false}}) {
        SCOPED_TRACE(c.columna);
        t.dialogs().expect(QStringLiteral("FRmModificadores2"), [c](QDialog &d) {
            auto &f = static_cast<FRmModificadores2 &>(d);
            f.Modificadores_Click(0, c.columna);
            (f.*c.tecla)->click();
        });
        EXPECT_EQ(preguntas.EligeCalificadores(t.app(), plato), c.elegido);
        EXPECT_EQ(plato, (std::array<short, 5>{1, 3, 0, 0, 0}));
    }
}

// With CALIFICADORES_GRUPOS the code lookup and the line editor choose on
// this picker: a new line takes the choice as its pending qualifiers, a
// line on the table gets its qualifiers written; a cancel changes nothing.
TEST_P(Modificadores2Test, WithTheGroupsSettingNewAndEditedLinesChooseOnThisPicker)
{
    t->state<AjustesPantallaVentas>().CalificadoresGrupos = true;
    auto &p = t->state<EstadoPantallaVentas>();
    p.TxtCodigo = QStringLiteral("CAFE");
    t.dialogs().expect(QStringLiteral("FRmModificadores2"), [](QDialog &d) {
        auto &f = static_cast<FRmModificadores2 &>(d);
        EXPECT_TRUE(f.ObligadoActivo);
        f.Modificadores_Click(0, 0);
    });
    PideCalificadoresLinea(t.app(), QStringLiteral("prueba"));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(p.CalificadoresLinea[1], 20);
    EXPECT_EQ(p.CalificadoresLinea[2], 0);

    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("4"));
    LineaMesaNueva l = test::LineaDeCajaUno(QStringLiteral("4"), QStringLiteral("CAFE"), QStringLiteral("Café"), 1, 1.2);
    const QString nlinea = QString::number(InsertaLineaMesa(t.app(), l));
    const auto columnas = [&] {
        const db::Recordset rs = DameLineaMesa(t.app(), QStringLiteral("4"), nlinea);
        return rs.text(QStringLiteral("calificador1")) + u'|' + rs.text(QStringLiteral("calificador2"));
    };
    auto &editor = t->state<EstadoFrmModificarLinea>();
    editor.Codigo = QStringLiteral("CAFE");
    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta);
        editor.ModificadoAlgo = false;
        p.CalificadoresPendientes = QList<short>{0, 1, 0, 0, 0, 0};
        t.dialogs().expect(QStringLiteral("FRmModificadores2"), [acepta](QDialog &d) {
            auto &f = static_cast<FRmModificadores2 &>(d);
            EXPECT_FALSE(f.ObligadoActivo);
            f.CmdCalifica1_Click(0);
            f.Modificadores_Click(0, 2);
            (acepta ? f.Command1 : f.SonicClickUltra1)->click();
        });
        MuestraModificadores(t.app(), nlinea);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(editor.ModificadoAlgo, acepta);
        EXPECT_EQ(columnas(), acepta ? QStringLiteral("1|3") : QStringLiteral("0|0"));
    }
}

TPV_ENGINE_TEST_SUITE(Modificadores2Test);

} // namespace
} // namespace tpv
