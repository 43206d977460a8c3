/*
 * Drives the line-modification dialog through scripted modal dialogs. The first tests build the
 * dialog on state alone and check which of its fourteen keys show for each kind of line, its
 * layout, and what one opening leaves for the next. A second group works on stored table lines,
 * with operators whose rights ask for a password. The last group starts from the sales screen and
 * checks the launch and the reload. Inputs travel through shared state: EstadoFrmModificarLinea
 * holds the line and EstadoDialogos::TextoMensaje its kind word, so both must be set before the
 * dialog is shown.
 */
#include "sales/frm_modificar_linea.h"
#include "sales/frm_modificaciones.h"
#include "customers/frm_buscacodigo_puntos.h"

#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_impresion.h"
#include "state/lineas_impresion.h"
#include "state/totales_pantalla_ventas.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/till_test.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::TestApp;
using Dialogs = platform::ScriptedDialogs;

// ---------------------------------------------------------------- keys by line kind and settings

// Each key as the dialog offers it: 'E' shown and enabled, 'D' shown but
// disabled, 'H' hidden; one letter per key 0 to 13.
QString estadoTeclas(const FrmModificarLinea &f)
{
    // Hidden is tested first, so a key that is both hidden and disabled reads 'H'. isHidden()
    // looks at the key's own flag, whereas isVisible() would also depend on its parents being
    // shown.
    QString s;
    for (const ui::TouchButton *b : f.botonmodifica)
        s += b->isHidden() ? u'H' : b->isEnabled() ? u'E' : u'D';
    return s;
}

// One row of the table: the line and settings to start from, then what the dialog must show. The
// texts are UTF-8 literals, so each one with accents has to go through QString::fromUtf8.
struct CasoTeclas {
    const char *nombre;
    const char *palabra;  // kind word in TextoMensaje
    const char *tipo;     // ElTipoArticulo
    const char *producto;
    // Runs after restaurante(), so a row can switch off what that turned on. A row that writes {}
    // leaves it empty, and calling an empty std::function throws, hence the test before the call.
    std::function<void(App &)> ajustes;
    // The position in the string is the key number: in EEEEEEEEEHEEED, key 9 is hidden, key 13 is
    // shown but disabled and the other twelve can be pressed.
    const char *teclas;   // expected, keys 0..13
    const char *tecla3;
    const char *tecla7;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const CasoTeclas &c, std::ostream *os) { *os << c.nombre; }

// A restaurant till with the kitchen key and the line discount on, no
// vouchers and no points cards.
void restaurante(App &app)
{
    app.state<ParametrosCocina>().BotonCocina = true;
    app.state<ParametrosPantallaVentas>().DescuentoLinea = true;
}

// The first row is the baseline and the others are best read as differences from it. PLATO, for
// example, gives DDDEEEDDEHEEED: keys 0, 1, 2, 6 and 7 go dead while the rest stay as they were. A
// type K line loses those five and key 10 as well.
const CasoTeclas kCasosTeclas[] = {
    {"Ordinaria", "NoMENU", "N", "Caña", {}, "EEEEEEEEEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"Recarga", "RECARGA", "E", "Recarga", {}, "EEEEEEEEEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"PlatoDeMenu", "PLATO", "P", "Sopa", {}, "DDDEEEDDEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"CabeceraDeMenu", "MENU", "M", "Menú", {}, "EEEEDDEEEHEEED", "Borrar TODO", "Modifica Menu"},
    {"Temporizador", "TEMPORIZADOR", "J", "Billar", {}, "EEEEEEEEEHEEED", "PARAR TIEMPO ", "Invitación a TODO"},
    {"FastFood", "FASTFOOD", "F", "Combo", {}, "EEEEEEEEEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"ComponenteFastFoodSinExtras", "PLATOFAST", "W", "Patatas",
     [](App &a) { a.state<ParametrosFilasCreadas>().FastFoodModExtra = QStringLiteral("N"); },
     "DEDEEEEEEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"ComponenteFastFoodConExtras", "PLATOFAST", "W", "Patatas",
     [](App &a) { a.state<ParametrosFilasCreadas>().FastFoodModExtra = QStringLiteral("S"); },
     "EEEEEEEEEHEEED", "Borrar TODO", "Invitación a TODO"},
    {"LineaK", "NoMENU", "K", "Vale", {}, "DDDEEEDDEHDEED", "Borrar TODO", "Invitación a TODO"},
    {"BonoVendido", "NoMENU", "N", ".BONO. 10 cafés",
     [](App &a) {
         // With vouchers and points cards both on, key 9 turns from hidden to shown but disabled
         // and key 13 becomes enabled. The voucher line itself loses keys 0 to 2.
         a.state<ParametrosCobro>().UsoBonos = true;
         a.state<AjustesCaja>().TarjetaPuntos = true;
     },
     "DDDEEEEEEDEEEE", "Borrar TODO", "Invitación a TODO"},
    {"PagadaConBonoDeTarjeta", "NoMENU", "N", ".Bono Café",
     [](App &a) {
         // Same settings as the row above; only the product text differs, in letter case and in
         // having no dot after the word, and the same keys are expected.
         a.state<ParametrosCobro>().UsoBonos = true;
         a.state<AjustesCaja>().TarjetaPuntos = true;
     },
     "DDDEEEEEEDEEEE", "Borrar TODO", "Invitación a TODO"},
    {"MonedaSol", "NoMENU", "N", "Caña", [](App &a) { a.state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL"); },
     "EEEEEEEEEHHEED", "Borrar TODO", "Invitación a TODO"},
    {"SinDescuentoLinea", "NoMENU", "N", "Caña", [](App &a) { a.state<ParametrosPantallaVentas>().DescuentoLinea = false; },
     "EEEEEEEEEHHEED", "Borrar TODO", "Invitación a TODO"},
    {"SinTeclaCocina", "NoMENU", "N", "Caña", [](App &a) { a.state<ParametrosCocina>().BotonCocina = false; },
     "EEEEHHEEEHEHHD", "Borrar TODO", "Invitación a TODO"},
    {"Tienda", "NoMENU", "N", "Camisa",
     [](App &a) {
         // A shop keeps keys 4 and 5 even with the kitchen key off, unlike the row above, where
         // they disappear. Keys 11 and 12 are hidden in both.
         a.state<ParametrosPantallaVentas>().EsTienda = true;
         a.state<ParametrosCocina>().BotonCocina = false;
     },
     "EEEEEEEEEHEHHD", "Borrar TODO", "Invitación a TODO"},
    {"RestriccionesLocales", "NoMENU", "N", "Caña",
     [](App &a) {
         // Four flags disable six keys: deleting covers 0 and 3, price 1, quantity 2, and inviting
         // 6 and 7. They are disabled, not hidden, so the layout does not move.
         auto &aj = a.state<AjustesRestricciones>();
         aj.NoBorraLinea = aj.NoModificaPvp = aj.NoModifCant = aj.NoInvita = true;
     },
     "DDDDEEDDEHEEED", "Borrar TODO", "Invitación a TODO"},
};

class FrmModificarLineaTeclasScreen : public ::testing::TestWithParam<CasoTeclas>
{
protected:
    // GoogleTest builds a new fixture for each case, so the settings one row changes do not carry
    // over to the next.
    TestApp t;
};

// The dialog's expectations sit inside the scripted handler because the keys are judged while it
// is showing; what it writes back to shared state is checked after show() returns.
TEST_P(FrmModificarLineaTeclasScreen, KeysFollowTheLineKindAndTheSettings)
{
    const CasoTeclas &c = GetParam();
    restaurante(t.app());
    if (c.ajustes)
        c.ajustes(t.app());
    // Kept as a reference, not a copy: the EsMenu and EsFastFood checks at the end read what the
    // dialog itself wrote here.
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.Producto = QString::fromUtf8(c.producto);
    d.Cantidad = QStringLiteral("2");
    d.PVP = QStringLiteral("3,00");
    d.ElTipoArticulo = QString::fromUtf8(c.tipo);
    // The kind word shares its field with the texts of message and password dialogs, so it is set
    // last, just before the dialog opens.
    t->state<EstadoDialogos>().TextoMensaje = QString::fromUtf8(c.palabra);

    FrmModificarLinea f(t.app());
    // The handler must be queued before show(), which is what runs it.
    t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [&](QDialog &) {
        EXPECT_EQ(estadoTeclas(f), QString::fromUtf8(c.teclas));
        EXPECT_EQ(f.botonmodifica[3]->caption(), QString::fromUtf8(c.tecla3));
        EXPECT_EQ(f.botonmodifica[7]->caption(), QString::fromUtf8(c.tecla7));
        // The caption joins product, quantity and price around a carriage return, as in "Caña\r
        // Cant.: 2 P.V.P: 3,00". The price is shown as the text it was given, decimal comma
        // included.
        EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.producto) + QStringLiteral("\r Cant.: 2 P.V.P: 3,00"));
        EXPECT_TRUE(f.Timer1->isActive());
    });
    t->dialogs().show(f);
    // QByteArray compares the characters; == between two const char pointers would compare
    // addresses. The match is on the whole word, so PLATO and PLATOFAST must leave both flags
    // false.
    EXPECT_EQ(d.EsMenu, QByteArray(c.palabra) == "MENU");
    EXPECT_EQ(d.EsFastFood, QByteArray(c.palabra) == "FASTFOOD");
    // Only the shop row gets here: there keys 4 and 5 carry captions about extra data.
    if (t->state<ParametrosPantallaVentas>().EsTienda) {
        EXPECT_EQ(f.botonmodifica[4]->caption(), QStringLiteral("Añadir + datos"));
        EXPECT_EQ(f.botonmodifica[5]->caption(), QStringLiteral("Eliminar + datos"));
    }
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, FrmModificarLineaTeclasScreen, ::testing::ValuesIn(kCasosTeclas),
                         [](const auto &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- one dialog, several openings

class FrmModificarLineaScreen : public ::testing::Test
{
protected:
    // Starts each test from an ordinary line, one Caña at 2,00, with operator 1 at the till. Tests
    // then change just the fields they are about.
    void SetUp() override
    {
        restaurante(t.app());
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Producto = QStringLiteral("Caña");
        d.Cantidad = QStringLiteral("1");
        d.PVP = QStringLiteral("2,00");
        d.ElTipoArticulo = QStringLiteral("N");
    }

    // Operator 1 with a right that must ask for its password ("1234").
    void conDerecho(const QString &derecho, bool conClave)
    {
        // The code must equal the operator number chosen in SetUp, since that is how this right
        // comes to apply to whoever presses the key.
        OperadorHuella op;
        op.Codigo = 1;
        op.Nombre = QStringLiteral("ANA");
        op.Grupo = QStringLiteral("CAMAREROS");
        op.Permisos.append(PermisoGrupo{derecho, QStringLiteral("1234"), true, conClave});
        // Replaces the whole list, so ANA is the only operator and holds this one right and no
        // other.
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
    }

    // Opens the dialog on a line of that kind and runs `dentro` while shown.
    void abre(FrmModificarLinea &f, const char *palabra, std::function<void()> dentro)
    {
        // Set again for each opening, because a dialog opened from inside the previous one may
        // have left its own text in the field.
        t->state<EstadoDialogos>().TextoMensaje = QString::fromUtf8(palabra);
        // The handler keeps its own copy of the callable. What the callable captures by reference
        // still lives, as show() returns before the test's locals go.
        t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [dentro](QDialog &) { dentro(); });
        t->dialogs().show(f);
    }

    TestApp t;
};

// One dialog object is shown four times in a row, so captions and enabled states changed for one
// kind of line would show up in the next if an opening did not restore them.
TEST_F(FrmModificarLineaScreen, EachOpeningResetsWhatTheLineBeforeChanged)
{
    FrmModificarLinea f(t.app());
    abre(f, "TEMPORIZADOR", [&] { EXPECT_EQ(f.botonmodifica[3]->caption(), QStringLiteral("PARAR TIEMPO ")); });
    abre(f, "MENU", [&] {
        EXPECT_EQ(f.botonmodifica[3]->caption(), QStringLiteral("Borrar TODO"));
        EXPECT_EQ(f.botonmodifica[7]->caption(), QStringLiteral("Modifica Menu"));
    });
    // MENU had disabled key 4, while type K leaves it enabled and disables key 10 instead. One
    // opening therefore checks both that the old change is undone and that the new one is applied.
    t->state<EstadoFrmModificarLinea>().ElTipoArticulo = QStringLiteral("K");
    abre(f, "NoMENU", [&] {
        EXPECT_EQ(f.botonmodifica[7]->caption(), QStringLiteral("Invitación a TODO"));
        EXPECT_TRUE(f.botonmodifica[4]->isEnabled());
        EXPECT_FALSE(f.botonmodifica[10]->isEnabled());
    });
    t->state<EstadoFrmModificarLinea>().ElTipoArticulo = QStringLiteral("N");
    // Set on purpose before opening, to check that a change recorded for an earlier line does not
    // survive into this one.
    t->state<EstadoFrmModificarLinea>().ModificadoAlgo = true;
    abre(f, "NoMENU", [&] { EXPECT_TRUE(f.botonmodifica[10]->isEnabled()); });
    EXPECT_FALSE(t->state<EstadoFrmModificarLinea>().ModificadoAlgo);
}

TEST_F(FrmModificarLineaScreen, VisibleKeysCloseUpInTwoColumnsWithTheCloseKeyLast)
{
    t->state<ParametrosCocina>().BotonCocina = false;  // 4, 5, 11, 12 hidden; 9 hidden without vouchers
    FrmModificarLinea f(t.app());
    abre(f, "NoMENU", [&] {
        // The expected order is by key number with the close key at the end, and the hidden keys
        // leave no gap: key 6 follows key 3 directly.
        const QList<ui::TouchButton *> esperadas = {f.botonmodifica[0], f.botonmodifica[1], f.botonmodifica[2],
                                                     f.botonmodifica[3], f.botonmodifica[6], f.botonmodifica[7],
                                                     f.botonmodifica[8], f.botonmodifica[10], f.botonmodifica[13],
                                                     f.Command2};
        // An assertion that stops the handler, because the loop below only means something if the
        // list is right.
        ASSERT_EQ(f.BotonesVisibles, esperadas);
        for (int k = 0; k < esperadas.size(); ++k) {
            SCOPED_TRACE(k);
            // k % 2 is the column and k - k % 2 the first key of the row. For k = 5 the key shares
            // its x with entry 1 and its y with entry 4.
            EXPECT_EQ(esperadas[k]->x(), esperadas[k % 2]->x());
            EXPECT_EQ(esperadas[k]->y(), esperadas[k - k % 2]->y());
            if (k >= 2) {
                // The key two places back is the one above in the same column. Its last pixel row
                // is y + height - 1, so rows may touch but not overlap.
                EXPECT_GT(esperadas[k]->y(), esperadas[k - 2]->y() + esperadas[k - 2]->height() - 1);
            }
        }
        EXPECT_LT(f.botonmodifica[0]->x(), f.botonmodifica[1]->x());
        // The first row of keys starts below both labels, whose heights add up above it.
        EXPECT_GE(f.botonmodifica[0]->y(), f.Label2->height() + f.Label3->height());
    });
}

TEST_F(FrmModificarLineaScreen, ARefusedRightLeavesTheDialogOpenAndClearsTheDeletePermission)
{
    conDerecho(QStringLiteral("C_B_LINEA"), true);
    // Starts as true so that the final check can tell a cleared permission from one that was never
    // given.
    t->state<AjustesRestricciones>().PermiteBorrado = true;
    FrmModificarLinea f(t.app());
    abre(f, "NoMENU", [&] {
        // Queued from inside the running handler because the password dialog opens on top of this
        // one, during the click. Its question text has by then replaced the kind word in the
        // shared field.
        t.dialogs().expect(QStringLiteral("FrmClave"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Permisos borrar linea"));
            d.reject();
        });
        f.botonmodifica[0]->click();
        // click() returns after the password dialog has closed, so this sees the state the refusal
        // left behind.
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_FALSE(t->state<AjustesRestricciones>().PermiteBorrado);
}

TEST_F(FrmModificarLineaScreen, PointsKeyOnALineWithoutPointsOnlyTellsSo)
{
    t->state<AjustesCaja>().TarjetaPuntos = true;
    // Zero is the edge case: the key is enabled because points cards are in use, and the line is
    // turned down only once it is pressed.
    t->state<EstadoFrmModificarLinea>().LosPuntos = 0;
    FrmModificarLinea f(t.app());
    abre(f, "NoMENU", [&] {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Solo se pueden usar articulos con puntos > 0"));
        });
        f.botonmodifica[13]->click();
        EXPECT_TRUE(f.isVisible());
    });
}

TEST_F(FrmModificarLineaScreen, PointsKeyOpensTheCardScreenForTheLine)
{
    t->state<AjustesCaja>().TarjetaPuntos = true;
    auto &e = t->state<EstadoFrmModificarLinea>();
    // The 24 points expected below are 5 points x 2 units x 2,4. Quantity and Punitario are texts,
    // the latter with a decimal comma, so the result also depends on reading 2,4 as a fraction.
    e.LosPuntos = 5;
    e.CodigoInterno = QStringLiteral("7");
    e.Producto = QStringLiteral("Café");
    e.Cantidad = QStringLiteral("2");
    e.Punitario = QStringLiteral("2,4");
    e.Mesa = QStringLiteral("3");
    FrmModificarLinea f(t.app());
    abre(f, "NoMENU", [&] {
        t.dialogs().expect(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &d) {
            // The cast relies on the dialog name given to expect(): it must be that of the class
            // cast to.
            auto &p = static_cast<FrmBuscacodigoPuntos &>(d);
            EXPECT_EQ(p.Label3->text(), QStringLiteral("Puntos necesarios 24"));
            EXPECT_EQ(p.Mesa, QStringLiteral("3"));
            EXPECT_EQ(p.CodigoInterno, QStringLiteral("7"));
            EXPECT_EQ(p.Producto, QStringLiteral("Café"));
            p.Command1->click();
        });
        f.botonmodifica[13]->click();
    });
    // The checks on the card screen live in a handler, so if that screen never opened they would
    // simply not run. This turns such a silent pass into a failure.
    t.dialogs().verifyAllShown();
}

// The line number is handed over before the modifiers screen shows. Accepting that screen also
// closes the line dialog, and the request for qualifiers is left in Resultado() for the caller to
// read.
TEST_F(FrmModificarLineaScreen, ModifiersKeyHandsTheLineNumberAndReturnsQualifiers)
{
    t->state<EstadoFrmModificarLinea>().CodigoInterno = QStringLiteral("7");
    FrmModificarLinea f(t.app());
    abre(f, "NoMENU", [&] {
        t.dialogs().expect(QStringLiteral("FrmModificaciones"), [&](QDialog &d) {
            EXPECT_EQ(static_cast<FrmModificaciones &>(d).LineaMesa, QStringLiteral("7"));
            d.accept();
        });
        f.botonmodifica[4]->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(f.Resultado().Calificadores);
    // The next showing closed with its close key asks for none.
    abre(f, "NoMENU", [&] { f.Command2->click(); });
    // The same object is reused, so the true left by the first showing must have been reset.
    EXPECT_FALSE(f.Resultado().Calificadores);
}

// ---------------------------------------------------------------- on the database

class FrmModificarLineaDatosScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        restaurante(t.app());
    }

    QString linea(const QString &codigo, const QString &tipo)
    {
        // 30 units at 0.1 each, which is why the line's amount is set to 3 just below. The article
        // code serves as the description too.
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("1"), codigo, codigo, 30, 0.1);
        l.Precio = 3;
        l.Caja = QStringLiteral("1");
        l.TipoArticulo = tipo;
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:00:00");
        // Returns the line number as text, the form in which the dialog's state keeps it.
        return QString::number(InsertaLineaMesa(t.app(), l));
    }

    QString tipoGuardado(const QString &nlinea)
    {
        // Reads the line back from the database, so the tests see what was stored and not what the
        // dialog holds in memory. The table is fixed at 1, as in linea().
        const auto rs = DameLineaMesa(t.app(), QStringLiteral("1"), nlinea);
        return rs.text(QStringLiteral("TipoArticulo"));
    }

    // The line dialog's data for a stored line of ordinary article CAÑA on
    // table 1, as the sales screen would show it: `producto`, `cantidad`
    // and the line's amount `pvp`.
    EstadoFrmModificarLinea &dialogoSobreCana(const QString &producto, const QString &cantidad, const QString &pvp)
    {
        // Each call stores one more line, always of 30 units whatever quantity text is passed. The
        // kind word is left to the caller, who has to set it before each showing.
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Mesa = QStringLiteral("1");
        d.CodigoInterno = linea(QStringLiteral("CAÑA"), QStringLiteral("N"));
        d.Producto = producto;
        d.Cantidad = cantidad;
        d.PVP = pvp;
        d.ElTipoArticulo = QStringLiteral("N");
        return d;
    }
};

TEST_P(FrmModificarLineaDatosScreen, StopTimeMarksTheLineWithoutAQuestionOrARight)
{
    const QString billar = linea(QStringLiteral("BILLAR"), QStringLiteral("J"));
    // A second timed line on the same table, to show that the update picks its line by number and
    // not by table or type.
    const QString otra = linea(QStringLiteral("DARDOS"), QStringLiteral("J"));
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.Mesa = QStringLiteral("1");
    d.CodigoInterno = billar;
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("TEMPORIZADOR");
    FrmModificarLinea f(t.app());
    // The button is found by object name, and no password or question is scripted because none is
    // expected. The line then goes from type J to O and the dialog closes with its timer stopped.
    t.dialogs().expect(QStringLiteral("FrmModificarLinea"), Dialogs::clickButton(QStringLiteral("botonmodifica_3")));
    t->dialogs().show(f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(tipoGuardado(billar), QStringLiteral("O"));
    EXPECT_EQ(tipoGuardado(otra), QStringLiteral("J"));
}

TEST_P(FrmModificarLineaDatosScreen, AWaiterOnAFreshDatabaseIsAskedByEveryGuardedLineKey)
{
    // A database with no groups and no rights yet: the upkeep of the first
    // load gives the default groups their rights.
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('2', 'LUIS')"));
    // Loaded after the insert, so that LUIS is in the list when he is made the current operator.
    CargaOperadoresHuellas(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    t->state<AjustesRestricciones>().PermiteBorrado = true;
    dialogoSobreCana(QStringLiteral("Caña"), QStringLiteral("1"), QStringLiteral("2,00"));
    struct Caso {
        int tecla;
        const char *pregunta;
    };
    // Key numbers with the question each one asks. Keys 0 and 3 share a question, as both delete.
    const Caso casos[] = {
        {0, "Permisos borrar linea"},
        {2, "Permisos modificar cantidad"},
        {3, "Permisos borrar linea"},
        {10, "Permisos DTO linea"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecla);
        // Must be set on every turn: the password request of the previous one left its question in
        // this field.
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("NoMENU");
        FrmModificarLinea f(t.app());
        t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [&](QDialog &) {
            // Left without the password: refused, the dialog stays.
            t.dialogs().expect(QStringLiteral("FrmClave"), [&](QDialog &clave) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.pregunta));
                clave.reject();
            });
            f.botonmodifica[c.tecla]->click();
            EXPECT_TRUE(f.isVisible());
            // The refusal leaves the dialog open, so the handler closes it with its own close key.
            f.Command2->click();
        });
        t->dialogs().show(f);
        t.dialogs().verifyAllShown();
    }
    // The line was stored once, before the loop, so a count of one shows that neither delete key
    // got through.
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), 1);
}

TEST_P(FrmModificarLineaDatosScreen, GuardedKeysGoOnToTheirActionWithThePassword)
{
    auto &d = dialogoSobreCana(QStringLiteral("CAÑA"), QStringLiteral("30"), QStringLiteral("3,00"));
    // Agrees with the other figures: 3,00 for 30 units is 0,10 each.
    d.Punitario = QStringLiteral("0,10");
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    struct Caso {
        int tecla;
        const char *derecho, *pregunta, *siguiente;
        bool quedaAbierto;
    };
    // Each row gives the right, its question, the dialog that follows and whether the line dialog
    // stays open. Only a rejected delete question leaves it open. The invitation has nullptr since
    // it acts at once, and being last it does not alter the line for the other rows.
    const Caso casos[] = {
        {2, "C_M_CANT", "Permisos modificar cantidad", "FrmCambiaCantidad", false},
        {10, "DESCUENTO", "Permisos DTO linea", "FrmCambiaCantidad", false},
        {1, "NUEVO_PVP", "Permisos Modificar Pvp", "FrmCambiaCantidad", false},
        {3, "C_B_LINEA", "Permisos borrar linea", "FrmMensaje", true},
        {6, "C_INVITA", "Permisos invitación linea", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecla);
        // The operator is rebuilt on each turn with a single right that asks for its password.
        OperadorHuella op;
        op.Codigo = 1;
        op.Nombre = QStringLiteral("ANA");
        op.Grupo = QStringLiteral("CAMAREROS");
        op.Permisos.append(PermisoGrupo{QString::fromUtf8(c.derecho), QStringLiteral("1234"), true, true});
        // These two rights are granted with an empty password and without asking, so the one under
        // test accounts for the only password request scripted.
        for (const char *libre : {"B_LINEA_I", "B_LINEA_C"})
            op.Permisos.append(PermisoGrupo{QString::fromUtf8(libre), QString(), true, false});
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("NoMENU");
        FrmModificarLinea f(t.app());
        t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [&](QDialog &) {
            t.dialogs().expect(QStringLiteral("FrmClave"), [&](QDialog &clave) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.pregunta));
                // The password goes in before accept(), so that it is there when the caller
                // examines it.
                static_cast<FrmClave &>(clave).txtCantidad->setText(QStringLiteral("1234"));
                clave.accept();
            });
            // The action follows: its keypad or question, left unanswered.
            if (c.siguiente)
                t.dialogs().expect(QString::fromUtf8(c.siguiente), Dialogs::reject());
            f.botonmodifica[c.tecla]->click();
            EXPECT_EQ(f.isVisible(), c.quedaAbierto);
            if (f.isVisible())
                f.Command2->click();
        });
        t->dialogs().show(f);
        t.dialogs().verifyAllShown();
    }
    // Only the invitation was carried out.
    EXPECT_EQ(DameLineaMesa(t.app(), QStringLiteral("1"), d.CodigoInterno).text(QStringLiteral("Descripcion")),
              QStringLiteral("Invita.CAÑA"));
}

// Runs the TEST_P cases of this fixture on the database engines; without an instantiation they
// would not run.
TPV_ENGINE_TEST_SUITE(FrmModificarLineaDatosScreen);

// ---------------------------------------------------------------- the launch from the sales screen

class LanzamientoLineaScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // The base set-up has to come first, as the screen is opened on the till it prepares.
        // Checking the script right after means a test begins with no dialog left pending from the
        // opening.
        screen = openSalesScreen();
        t.dialogs().verifyAllShown();
    }

    void linea(const QString &codigo, const QString &tipo, double precio)
    {
        // Stores one unit at the given price. The sales screen does not see it until the test
        // calls RecargaMesa.
        LineaMesaNueva l = test::LineaDeCajaUno(QStringLiteral("1"), codigo, codigo, 1, precio);
        l.TipoArticulo = tipo;
        l.CodigoFamilia = QStringLiteral("1");
        InsertaLineaMesa(t.app(), l);
    }

    // Declared here while the application belongs to the base class: derived members are destroyed
    // first, so the screen goes before the application it uses.
    std::unique_ptr<FrmVentasTactilSuper> screen;
};

TEST_P(LanzamientoLineaScreen, GridPressOpensTheDialogOnThePressedLineAndReloads)
{
    linea(QStringLiteral("CANA"), QStringLiteral("N"), 2);
    linea(QStringLiteral("BILLAR"), QStringLiteral("J"), 3);
    linea(QStringLiteral("AGUA"), QStringLiteral("N"), 1);
    QString mesa = QStringLiteral("1");
    RecargaMesa(t.app(), mesa);
    auto &venta = t->state<EstadoVenta>();
    // Three lines give a size of four because entry 0 is unused and lines count from 1. Entry 2 is
    // therefore BILLAR, the second one stored.
    ASSERT_EQ(venta.LineasTicket.size(), 4);
    // A copy, because the reload after the dialog changes LineasTicket.
    const QString nlinea = venta.LineasTicket[2].Nlinea;

    t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
        auto &f = static_cast<FrmModificarLinea &>(d);
        // The screen's timer is paused while the dialog is open, and the last check confirms that
        // it runs again afterwards.
        EXPECT_FALSE(screen->TmrTarifa->isActive());
        EXPECT_EQ(t->state<EstadoFrmModificarLinea>().CodigoInterno, nlinea);
        EXPECT_EQ(t->state<EstadoFrmModificarLinea>().Codigo, QStringLiteral("BILLAR"));
        EXPECT_EQ(t->state<EstadoFrmModificarLinea>().Mesa, QStringLiteral("1"));
        EXPECT_EQ(f.botonmodifica[3]->caption(), QStringLiteral("PARAR TIEMPO "));
        f.botonmodifica[3]->click();  // stops the line's time
    });
    // Deliberately not the pressed line: if the launch used the current line instead of the grid
    // row, it would open on CANA and the checks would fail.
    t->state<EstadoPantallaVentas>().LineaActual = 1;
    screen->Prueba->setCurrentCell(2, 1);
    screen->Prueba_Click();

    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("TEMPORIZADOR"));
    // Reloaded from the database: the changed line, the last line marked.
    EXPECT_EQ(venta.LineasTicket[2].TipoArticulo, QStringLiteral("O"));
    EXPECT_EQ(t->state<EstadoPantallaVentas>().LineaActual, 3);
    EXPECT_TRUE(screen->TmrTarifa->isActive());
}

TEST_P(LanzamientoLineaScreen, PressBelowTheLastLineOpensNothing)
{
    linea(QStringLiteral("CANA"), QStringLiteral("N"), 2);
    QString mesa = QStringLiteral("1");
    RecargaMesa(t.app(), mesa);
    // Only one line is loaded, so row 4 is past the end. No dialog is scripted for this press, and
    // the timer must not stay paused after it.
    screen->Prueba->setCurrentCell(4, 1);
    screen->Prueba_Click();
    EXPECT_TRUE(screen->TmrTarifa->isActive());

    // The modify-line key with no current line tells so and opens nothing.
    t->state<EstadoPantallaVentas>().LineaActual = 0;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay nada que Modificar"));
        d.accept();
    });
    screen->Command7_Click();
    EXPECT_TRUE(screen->TmrTarifa->isActive());
}

// The modify-line key hides the big total, and the dialog gets the open
// table's lines grouped as they print.
TEST_P(LanzamientoLineaScreen, TheModifyLineKeyHidesTheTotalAndPreparesThePrintLines)
{
    linea(QStringLiteral("CANA"), QStringLiteral("N"), 2);
    // A second line equal to the first, so that grouping has something to join.
    linea(QStringLiteral("CANA"), QStringLiteral("N"), 2);
    QString mesa = QStringLiteral("1");
    RecargaMesa(t.app(), mesa);
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    // Turned on beforehand, so that finding it off inside the dialog proves that the key hid it.
    t->state<TotalesPantallaVentas>().FpbTotalVisible = true;
    t->state<EstadoPantallaVentas>().LineaActual = 1;
    t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
        // It opens beside the modify-line key, at the top of the frame, and
        // wholly on the screen.
        const QPoint tecla = screen->FrameCentrado->mapToGlobal(QPoint(screen->Command7->x(), 0));
        const QPoint apertura = static_cast<FrmModificarLinea &>(d).PosicionApertura;
        const QRect libre = screen->screen()->availableGeometry();
        EXPECT_TRUE(libre.contains(QRect(apertura, d.size())));
        // The dialog is moved left if it would pass the screen's edge. QRect::right() is the last
        // pixel inside, hence the + 1: on an area from 0 to 1023 with a dialog 400 wide, the limit
        // is 1023 + 1 - 400 = 624.
        EXPECT_EQ(apertura.x(), std::min(tecla.x(), libre.right() + 1 - d.width()));
        EXPECT_EQ(apertura.y(), std::max(tecla.y(), libre.top()));
        EXPECT_FALSE(t->state<TotalesPantallaVentas>().FpbTotalVisible);
        const auto &imprimir = t->state<EstadoLineasImpresion>().LineasImprimir;
        // Counts the entries that carry an article code, skipping the unused entry 0 and blank
        // ones. Two equal CANA lines must come out as one.
        qsizetype conLinea = 0;
        for (qsizetype i = 1; i < imprimir.size(); ++i)
            conLinea += imprimir[i].Codigo.isEmpty() ? 0 : 1;
        EXPECT_EQ(conLinea, 1);
        d.reject();
    });
    screen->Command7->click();
    t.dialogs().verifyAllShown();
}

TPV_ENGINE_TEST_SUITE(LanzamientoLineaScreen);

} // namespace
} // namespace tpv
