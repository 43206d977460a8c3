// Course types and the course pickers: the list loaded from TiposPlatos,
// the course-group key of the sales screen, FrmPlatos and FRmCambioPlatos,
// on both engines.
#include "sales/frm_platos.h"

#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/curso_actual.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/frm_cambio_platos.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "core/venta_abierta.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Each test runs on an opened till whose start-up state has been loaded on top of the base set-up.
// The helpers turn the course list and a stored line's course into plain text for comparison.
class PlatosScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
    }

    // Joins each course as code|description|colour, such as "1|Primeros|8454143". Entry 0 is
    // skipped, as courses count from 1.
    QStringList lista()
    {
        QStringList out;
        const auto &tipos = t->state<CursoActual>().ListaTiposPlatos;
        for (qsizetype i = 1; i < tipos.size(); ++i)
            out << tipos[i].Codigo + u'|' + tipos[i].Descripcion + u'|' + tipos[i].Color;
        return out;
    }

    // Reads the course stored with the n-th line of the table. n starts at 1, so for n = 1 the
    // record set does not advance; the table must have at least n lines.
    QString grupoLinea(const QString &mesa, int n)
    {
        db::Recordset rs = DameLineasMesa(t.app(), mesa);
        rs.moveFirst();
        for (int i = 1; i < n; ++i)
            rs.moveNext();
        return rs.text(QStringLiteral("Grupo"));
    }
};

TEST_P(PlatosScreen, CourseTypesLoadInCodeOrderAndFallBackToOneBlankCourse)
{
    auto &c = t->state<DataEnvironment>().Connection1();
    // Stored last but expected first, which shows that the load sorts by code. No colour is given,
    // and the list is expected to fill in 16777215.
    c.execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion) VALUES ('0', 'Entrantes')"));
    cargagrupoplatos(t.app());
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("0|Entrantes|16777215"), QStringLiteral("1|Primeros|8454143"),
                                    QStringLiteral("2|Segundos|8454016"), QStringLiteral("3|Postres|16744703")}));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("cargagrupoplatos")));
    // An empty list is a failed load: the day log says so.
    c.execute(QStringLiteral("DELETE FROM TiposPlatos"));
    cargagrupoplatos(t.app());
    EXPECT_EQ(lista(), QStringList{QStringLiteral("000|---|16777215")});
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No hay tipos de platos cargagrupoplatos"))) << t.dayLog().toStdString();
}

TEST_P(PlatosScreen, TheCourseKeyGivesNewLinesTheCourseUntilItsAssignmentIsCancelled)
{
    auto screen = openSalesScreen();
    const QString mesa = t->state<EstadoVenta>().MesaActual;
    // The picker's rows count from 0, unlike the course list, so row 1 is the second course, code
    // 2. Its colour number 8454016 is 128 x 65536 + 255 x 256 + 128, which matches the QColor
    // checked here.
    t.dialogs().expect(QStringLiteral("FrmPlatos"), [](QDialog &d) {
        auto &f = static_cast<FrmPlatos &>(d);
        EXPECT_TRUE(f.Command1->isVisibleTo(&f));
        ASSERT_EQ(f.MSHPlatos->rowCount(), 3);
        EXPECT_EQ(f.MSHPlatos->item(1, 1)->text(), QStringLiteral("Segundos"));
        EXPECT_EQ(f.MSHPlatos->item(1, 1)->background().color(), QColor(128, 255, 128));
        f.pulsaFila(1);
    });
    screen->CmdGrupos->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(t->state<CursoActual>().AsignaGrupoPlatos);
    EXPECT_EQ(screen->CmdGrupos->foreColor(), QColor(255, 0, 0));
    screen->panelArticulos->BtArticulo[0]->click();
    EXPECT_EQ(grupoLinea(mesa, 1), QStringLiteral("2"));

    // The same key opens the picker again, and Command1 ends the assignment. The next line sold
    // must then be stored without course 2.
    t.dialogs().expect(QStringLiteral("FrmPlatos"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    screen->CmdGrupos->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(t->state<CursoActual>().AsignaGrupoPlatos);
    EXPECT_EQ(screen->CmdGrupos->foreColor(), QColor(28, 28, 28));
    EXPECT_EQ(t->state<CursoActual>().GrupoPlatoActual, QStringLiteral("2"));  // kept, no longer applied
    screen->panelArticulos->BtArticulo[0]->click();
    EXPECT_NE(grupoLinea(mesa, 2), QStringLiteral("2"));
}

TEST_P(PlatosScreen, FromASetMenuThePickerIsCentredWithoutCancel)
{
    cargagrupoplatos(t.app());
    for (const bool desdeMenus : {true, false}) {
        FrmPlatos f(t.app(), nullptr, desdeMenus);
        // The picker is never shown here, so isVisible() would be false either way; isVisibleTo()
        // tells whether the key would appear with its parent.
        EXPECT_EQ(f.Command1->isVisibleTo(&f), !desdeMenus);
    }
}

TEST_P(PlatosScreen, ChangingADishCourseOrTakingItsCourseAway)
{
    cargagrupoplatos(t.app());
    auto &d = t->state<EstadoDialogos>();
    // The shared message text carries the dish name that the label starts with.
    d.TextoMensaje = QStringLiteral("Ensalada");
    {
        FRmCambioPlatos f(t.app(), QStringLiteral("1"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Ensalada que esta en los Primeros"));
        // Row 2 is the third course, code 3. Choosing it also flags the line as modified.
        f.pulsaFila(f.MSHPlatos, 2);
        EXPECT_EQ(t->state<CursoActual>().GrupoPlatoActual, QStringLiteral("3"));
        EXPECT_TRUE(t->state<EstadoFrmModificarLinea>().ModificadoAlgo);
    }
    // No course has code 9, so the label ends after "los " with no name, and the form still works.
    FRmCambioPlatos f(t.app(), QStringLiteral("9"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Ensalada que esta en los "));
    // The separate one-row grid takes the course away: it sets code 0 with a description of its
    // own.
    f.pulsaFila(f.MsAnulacion, 0);
    const auto &c = t->state<CursoActual>();
    EXPECT_EQ(c.GrupoPlatoActual, QStringLiteral("0"));
    EXPECT_EQ(c.DescripcionPlatoActual, QStringLiteral("Anular Grupo"));
    EXPECT_EQ(c.ColorPlatoActual, QStringLiteral("8454143"));
}

// Instantiates the fixture's cases for the database engines.
TPV_ENGINE_TEST_SUITE(PlatosScreen);

} // namespace
} // namespace tpv
