/*
 * Checks how the start form judges typed codes, dialog entries and keypad keys, and what follows
 * from them: the access level, the attempt count, the day log, the opening of sales or the end of
 * the program. InicioDePrueba wraps the form and records what would otherwise open sales or act on
 * the power. The first fixture covers refusals with a user list built in memory; the second writes
 * groups and users to a database and covers accepted entries as well. An expected dialog has to be
 * queued before the call that shows it, because it is answered while that call is still running.
 */
#include "startup/acceso_inicio.h"
#include "rights/grupos_usuarios.h"
#include "energia_falsa.h"
#include "permisos_fixture.h"
#include "platform/wait.h"
#include "state/estado_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"
#include "ui/touch_edit.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::DialogScript;

// The start form with its start-up held back, the sales screen replaced by
// a counter and the power service by a recorder.
struct InicioDePrueba {
    // AbreVentas keeps a pointer to this object, so the object must neither move nor be destroyed
    // while the hook can still be called.
    explicit InicioDePrueba(App &app)
        : form(app)
    {
        // Stopped before any event loop can run, so the timer cannot act on the form in the middle
        // of a test.
        form.Timer2->stop();
        test::EnergiaFalsa::instala(app, energia);
        app.state<EstadoAccesoInicio>().AbreVentas = [this](App &a) {
            ++ventasAbiertas;
            a.state<EstadoPantallaVentas>().VentasMostrada = true;
        };
    }
    FrmInicio form;
    // The words recorded by the fake power service, such as "salir" when the program is to end.
    QStringList energia;
    int ventasAbiertas = 0;
};

void escribeCodigo(FrmInicio &form, const QString &codigo)
{
    // Shown first, so that a later isHidden() proves that the entry itself hid the frame.
    form.Frame1->setVisible(true);
    form.txtCantidad->setText(codigo);
}

QString registroDelDia(test::TestApp &t)
{
    // A log that cannot be opened reads as empty text, so a check that some text is absent also
    // passes when nothing was logged.
    QFile log(DameRutaLogDiario(t.app(), t->clock().today()));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Typed codes refused by the start form, with no database behind it.
class AccesoInicioScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The only known code is 501, so none of the codes typed in these tests can match a user.
        CargaGruposUsuarios(t.app(), db::Recordset({QStringLiteral("Usuario"), QStringLiteral("Grupo")},
                                                   {{QStringLiteral("501"), QStringLiteral("AVANZADOS")}}));
    }
    void esperaAviso(const QString &texto)
    {
        // Queues one answer for one message box: call it once for each message, before the action
        // that brings it. The text is compared while the box is open.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }
    // Declared before the form, which is built from its app and so has to be destroyed first.
    test::TestApp t;
    InicioDePrueba inicio{t.app()};
};

// Three spaces are no attempt: the count stays at 0, sales stay closed and no refusal is logged.
TEST_F(AccesoInicioScreen, BlankCodeOnlySelectsTheBox)
{
    escribeCodigo(inicio.form, QStringLiteral("   "));
    ValidaAccesoInicio(t.app(), inicio.form, QString());
    EXPECT_EQ(t->state<EstadoAccesoInicio>().IntentosInicio, 0);
    EXPECT_EQ(inicio.ventasAbiertas, 0);
    EXPECT_FALSE(registroDelDia(t).contains(QStringLiteral("err_acces")));
}

TEST_F(AccesoInicioScreen, RefusedCodesCountDownAndTheEighthShutsTheMachineDown)
{
    // Taken by intento % 3, so the first attempt types "-", the second "12a" and the third "999";
    // in seven rounds each kind of bad code is refused at least twice.
    const QString codigos[] = {QStringLiteral("999"), QStringLiteral("-"), QStringLiteral("12a")};
    // The message counts 7 - intento: the first refusal leaves 6 attempts and the seventh leaves
    // 0, yet only the eighth ends the program.
    for (short intento = 1; intento <= 7; ++intento) {
        esperaAviso(QStringLiteral("Clave no valida, Intentelo de nuevo.\r Tiene %1 intentos antes de que se apage el equipo.")
                        .arg(7 - intento));
        escribeCodigo(inicio.form, codigos[intento % 3]);
        ValidaAccesoInicio(t.app(), inicio.form, QString());
        EXPECT_EQ(t->state<EstadoSecuenciaArranque>().NivelAccesoActual, kNivelRechazado);
        EXPECT_EQ(t->state<EstadoAccesoInicio>().IntentosInicio, intento);
        // A refused code is wiped from the box, so the next one starts from nothing.
        EXPECT_TRUE(inicio.form.txtCantidad->text().isEmpty());
    }
    EXPECT_TRUE(inicio.energia.isEmpty());

    esperaAviso(QStringLiteral("EL EQUIPO PROCEDE A APAGARSE.\rHa superado en número maximo de intentos de acceder al sistema"));
    t.dialogs().expect(QStringLiteral("FrmApagar"), [this](QDialog &) {
        // Holds the shutdown dialog open until the power service has recorded something. If the
        // wait runs out, the list is still empty and the comparison below fails.
        platform::waitUntil([this] { return !inicio.energia.isEmpty(); }, 3000, 5);
    });
    escribeCodigo(inicio.form, QStringLiteral("999"));
    ValidaAccesoInicio(t.app(), inicio.form, QString());
    // An installation that does not ask for the power-off: the program ends.
    EXPECT_EQ(inicio.energia, QStringList{QStringLiteral("salir")});
    EXPECT_EQ(inicio.ventasAbiertas, 0);
    const QString log = registroDelDia(t);
    EXPECT_TRUE(log.contains(QStringLiteral("err_acces")));
    EXPECT_FALSE(log.contains(QStringLiteral("999")));  // codes are never logged
}

// Each refused code is one day-log line saying how and where, never the code.
TEST_F(AccesoInicioScreen, EachRefusedCodeIsLoggedWithoutTheCode)
{
    // The same code typed twice must still give two lines, told apart by the attempt number.
    for (short intento = 1; intento <= 2; ++intento) {
        esperaAviso(QStringLiteral("Clave no valida, Intentelo de nuevo.\r Tiene %1 intentos antes de que se apage el equipo.")
                        .arg(7 - intento));
        escribeCodigo(inicio.form, QStringLiteral("86420"));
        ValidaAccesoInicio(t.app(), inicio.form, QString());
    }
    const QString log = registroDelDia(t);
    EXPECT_TRUE(log.contains(QStringLiteral("Acceso fallido (código) en la pantalla de inicio, intento 1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Acceso fallido (código) en la pantalla de inicio, intento 2"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("86420")));
}

TEST_F(AccesoInicioScreen, KeypadKeysEditTheCode)
{
    Numeros_Click(t.app(), inicio.form, 4);
    Numeros_Click(t.app(), inicio.form, 2);
    // Key 3 of this group appends a dash and key 1 takes the last character away, so the box goes
    // from "42" to "42-" and back to "42".
    Aceptarr_Click(t.app(), inicio.form, 3);
    EXPECT_EQ(inicio.form.txtCantidad->text(), QStringLiteral("42-"));
    Aceptarr_Click(t.app(), inicio.form, 1);
    EXPECT_EQ(inicio.form.txtCantidad->text(), QStringLiteral("42"));
    // The code is shown as large stars only.
    EXPECT_EQ(inicio.form.txtCantidad->echoMode(), QLineEdit::Password);
    EXPECT_EQ(inicio.form.txtCantidad->font().pointSizeF(), 36.0);
}

TEST_F(AccesoInicioScreen, PeruvianTillOnSeriesCEndsTheProgramBeforeAnyKey)
{
    // The currency and the series are set together because the warning concerns this pair.
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("C");
    esperaAviso(QStringLiteral("Necesita cambiar la serie en parametros locales, no puede usar la serie 'C'"));
    escribeCodigo(inicio.form, QStringLiteral("4"));
    Aceptarr_Click(t.app(), inicio.form, 1);
    // Key 1 would have erased the 4, so the unchanged box shows that the series was checked before
    // the key was handled.
    EXPECT_EQ(inicio.form.txtCantidad->text(), QStringLiteral("4"));
    EXPECT_EQ(inicio.energia, QStringList{QStringLiteral("salir")});
}

// Accepted entries on a real database: the till's rows are made sure of.
class AccesoInicioEntradaScreen : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        // Goes first, because the inserts below need the database it prepares.
        PermisosTest::SetUp();
        for (const char *grupo : {"SUPERUSUARIO", "FRANQUICIADOS", "CAMAREROS"})
            db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromUtf8(grupo)});
        // The last row holds two codes in one user, separated by a comma; either of them has to
        // open the program.
        const std::pair<const char *, const char *> usuarios[] = {
            {"501", "AVANZADOS"}, {"502", "ADMINISTRADORES"}, {"503", "SUPERUSUARIO"},
            {"504", "FRANQUICIADOS"}, {"505,506", "CAMAREROS"}};
        for (const auto &[usuario, grupo] : usuarios)
            db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES (?, ?)"),
                         {QString::fromUtf8(usuario), QString::fromUtf8(grupo)});
        // Loaded after the inserts, since the list is filled from the rows this query returns.
        CargaGruposUsuarios(app(), db().query(QString::fromLatin1(kSqlUsuariosGrupos)));
        app().state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
        inicio = std::make_unique<InicioDePrueba>(app());
    }
    void TearDown() override
    {
        // The form goes before the base fixture takes down the app it was built on.
        inicio.reset();
        PermisosTest::TearDown();
    }
    std::unique_ptr<InicioDePrueba> inicio;
};

TEST_P(AccesoInicioEntradaScreen, TypedCodeEntersAtTheLevelOfItsGroup)
{
    struct Caso {
        const char *codigo;
        quint8 nivel;
    };
    // AVANZADOS gives level 1, ADMINISTRADORES and SUPERUSUARIO 2, FRANQUICIADOS 3 and CAMAREROS
    // 0. The last two cases find each half of "505,506", one of them with spaces around it that
    // have to be ignored.
    const Caso casos[] = {{"501", 1}, {"502", 2}, {"503", 2}, {"504", 3}, {"506", 0}, {" 505 ", 0}};
    int abiertas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Back to the refused level before each case: 502 and 503 both give 2, so a level left
        // over from the case before would otherwise pass as a new one.
        t->state<EstadoSecuenciaArranque>().NivelAccesoActual = kNivelRechazado;
        escribeCodigo(inicio->form, QString::fromUtf8(c.codigo));
        ValidaAccesoInicio(app(), inicio->form, QString());
        EXPECT_EQ(t->state<EstadoSecuenciaArranque>().NivelAccesoActual, c.nivel);
        // Each entry opens sales exactly once.
        EXPECT_EQ(inicio->ventasAbiertas, ++abiertas);
        // isHidden() reads the frame's own state; isVisible() would also be false whenever the
        // form around it is not shown.
        EXPECT_TRUE(inicio->form.Frame1->isHidden());
        EXPECT_EQ(inicio->form.Label4->text(), QStringLiteral("Accediendo al sistema, espere por favor ..."));
    }
    EXPECT_EQ(t->state<EstadoAccesoInicio>().IntentosInicio, 0);
    // The desktop database in the program folder gets its refund movement kind once.
    const auto rs = db().query(QStringLiteral("SELECT count(*) AS n FROM TiposMovCaja WHERE Codigo = 'DEVOLUCION'"));
    // Six entries were made above, so a count of 1 shows that the row is not added again at each
    // one.
    EXPECT_EQ(rs.integer(QStringLiteral("n")), 1);
    EXPECT_GT(db().query(QStringLiteral("SELECT count(*) AS n FROM Cajas")).integer(QStringLiteral("n")), 0);
}

TEST_P(AccesoInicioEntradaScreen, MasterCodeEntersOnlyWhenSet)
{
    // The same text is tried twice: refused as an ordinary wrong code while the setting is absent,
    // then accepted once it is stored.
    const QString maestro = QStringLiteral("0123456789");
    esperaMensaje(QStringLiteral("Clave no valida, Intentelo de nuevo.\r Tiene 6 intentos antes de que se apage el equipo."));
    escribeCodigo(inicio->form, maestro);
    ValidaAccesoInicio(app(), inicio->form, QString());
    EXPECT_EQ(inicio->ventasAbiertas, 0);

    // Saved after the form was built, so the setting has to be read at the moment of entry.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("CodigoMaestro"), maestro);
    escribeCodigo(inicio->form, maestro);
    ValidaAccesoInicio(app(), inicio->form, QString());
    EXPECT_EQ(inicio->ventasAbiertas, 1);
    EXPECT_EQ(t->state<EstadoSecuenciaArranque>().NivelAccesoActual, 0);
}

TEST_P(AccesoInicioEntradaScreen, EntryThroughTheDialogIsLevelZeroWhateverTheBoxHolds)
{
    // Starts at 2 so that the 0 checked below must come from this entry.
    t->state<EstadoSecuenciaArranque>().NivelAccesoActual = 2;
    escribeCodigo(inicio->form, QStringLiteral("no es un código"));
    ValidaAccesoInicio(app(), inicio->form, QStringLiteral("huella"));
    EXPECT_EQ(t->state<EstadoSecuenciaArranque>().NivelAccesoActual, 0);
    EXPECT_EQ(inicio->ventasAbiertas, 1);
}

TEST_P(AccesoInicioEntradaScreen, DialogClosedWithoutAnEntryLeavesTheKeypadWaiting)
{
    // The dialog is accepted with nothing entered in it: accepting alone must not open sales, and
    // the keypad frame has to be showing afterwards.
    t.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), platform::ScriptedDialogs::accept());
    MuestraDialogoAcceso(app(), inicio->form);
    EXPECT_EQ(inicio->ventasAbiertas, 0);
    EXPECT_FALSE(inicio->form.Frame1->isHidden());
}

TPV_ENGINE_TEST_SUITE(AccesoInicioEntradaScreen);

} // namespace
} // namespace tpv
