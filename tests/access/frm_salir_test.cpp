/*
 * Checks the exit dialog of the till: shutting down, leaving to Windows, locking and cancelling.
 * Tests queue the credential screens and messages they expect, then pulsa() shows the dialog,
 * presses one key and lets the queued answers play in order from inside that click. What remains
 * is compared afterwards: the dialog's answer, the exit type in the shared state, the log and the
 * record of power calls. Further suites check that leaving cuts off the cash machine according to
 * its type, and that a shutdown closes empty tables and removes the till from the online
 * terminals.
 */
#include "access/frm_apertura_sesion.h"
#include "access/frm_apertura_sesion_huella.h"
#include "access/frm_salir.h"
#include "payment/frm_control_cajon_auto.h"
#include "rights/operadores_huella.h"
#include "core/data_environment.h"
#include "rights/grupos_usuarios.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "energia_falsa.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Holds the application, the script and the recorded results. It does not derive from a GoogleTest
// class, so that plain, parameterised and database suites can each combine it with their own base;
// for the same reason the preparation is in the constructor and not in SetUp().
class SalirBase
{
protected:
    SalirBase()
    {
        // Takes the place of the real power control, and is handed the list that the tests expect
        // to stay empty.
        test::EnergiaFalsa::instala(t.app(), registro);
        auto operador = [](short codigo, const char *grupo, bool puedeSalir) {
            OperadorHuella o;
            o.Codigo = codigo;
            o.Grupo = QString::fromUtf8(grupo);
            o.Permisos = {PermisoGrupo{QStringLiteral("SALIR_WIN2"), QString(), puedeSalir, false}};
            return o;
        };
        // Operator 1 holds the exit right and operator 2 has it denied, so typing "1" or "2" picks
        // the outcome.
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {operador(1, "ADMINISTRADORES", true),
                                                                    operador(2, "OPERADORES", false)};
        // The list begins with an empty entry. AVANZADOS, user 7, has no operator above; the
        // unlocking test relies on that user.
        t->state<EstadoGruposUsuarios>().ListaGruposUsuarios = {
            {},
            {{}, {}, QStringLiteral("1"), QStringLiteral("ADMINISTRADORES")},
            {{}, {}, QStringLiteral("2"), QStringLiteral("OPERADORES")},
            {{}, {}, QStringLiteral("7"), QStringLiteral("AVANZADOS")}};
        // The operator at work is the one without the right, so an exit that is granted must come
        // from the credential typed.
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
        // A marker that no exit writes: finding it afterwards means that the choice was left
        // alone.
        t->state<EstadoSalida>().TipoSalida = QStringLiteral("ANTES");
    }

    // The lock screen asked for a credential, answered with a code.
    void credencial(const QString &codigo, const QString &pantalla = QStringLiteral("FrmAperturaSesion"))
    {
        // Nothing is expected yet; pulsa() runs this step later. The code and screen name are
        // captured by copy because the arguments may be gone by then.
        guion.push_back([=, this] { t.dialogs().expect(pantalla, [this, codigo](QDialog &d) {
            auto &f = static_cast<FrmAperturaSesion &>(d);
            titulos << f.lblTitulo->text();
            ocultaSalir << f.OcultaSalir;
            f.txtCantidad->setText(codigo);
            // On the fingerprint screen the slot of the exit timer is then called by hand, so the
            // script does not wait for it.
            f.AceptarAperturaSesion();
            if (auto *huella = qobject_cast<FrmAperturaSesionHuella *>(&d))
                huella->TmrSalida_Timer();
        }); });
    }
    // Serves questions and plain notices alike: `si` accepts the message and false rejects it. The
    // text is compared with the shared state while the message is on screen.
    void mensaje(const QString &texto, bool si)
    {
        guion.push_back([=, this] {
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
                si ? d.accept() : d.reject();
            });
        });
    }
    // Shows the exit dialog, presses a key and, when it stays open, leaves by
    // "Cancelar". The screens queued with credencial() and mensaje() are
    // expected, in order, from inside it.
    bool pulsa(ui::TouchButton *FrmSalir::*tecla)
    {
        bool quedaAbierto = false;
        t.dialogs().expect(QStringLiteral("FrmSalir"), [&](QDialog &d) {
            auto &f = static_cast<FrmSalir &>(d);
            (f.*tecla)->click();
            // The queued screens have been answered during the click, so visibility now tells
            // whether the key ended the dialog. It has to be read before "Cancelar" closes it.
            quedaAbierto = f.isVisible();
            if (quedaAbierto)
                f.Command3->click();
        });
        // Registered after the exit dialog's own expectation, because that dialog is shown first
        // and opens these from its key.
        for (const auto &paso : guion)
            paso();
        // Lets a test call pulsa() again with a new script, as the loops below do.
        guion.clear();
        FrmSalir f(t.app());
        resultado = t->dialogs().show(f);
        salida = f.Resultado();
        return quedaAbierto;
    }
    QString tipoSalida() { return t->state<EstadoSalida>().TipoSalida; }
    // The file name carries the day, month and year of the test date, 5 March 2024. A log that
    // does not exist reads as empty text.
    QString log() const
    {
        return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    }

    // Mutable so that log(), which is const, can use it freely.
    mutable test::TestApp t;
    QStringList registro;
    QStringList titulos;
    QList<bool> ocultaSalir;
    int resultado = -1;
    std::optional<QString> salida;  // the dialog's answer
    std::vector<std::function<void()>> guion;
};

class FrmSalirScreen : public SalirBase, public ::testing::Test {};

const QString kTituloCredencial = QStringLiteral("Introduzca las credenciales validas para salir a Windows");
const QString kSinPrivilegios = QStringLiteral("No tiene privilegios para salir de la aplicación");

TEST_F(FrmSalirScreen, CancelLeavesTheChoiceAsItWas)
{
    // False means that the pressed key closed the dialog itself; here the key is "Cancelar", so
    // pulsa() has no need to press it again.
    EXPECT_FALSE(pulsa(&FrmSalir::Command3));
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(salida, std::nullopt);
    EXPECT_EQ(tipoSalida(), QStringLiteral("ANTES"));
}

// Each key shows its picture of the store: shutdown and lock from the
// less-used list, leaving and cancelling from the 48-pixel one.
TEST_F(FrmSalirScreen, EachKeyShowsItsPicture)
{
    // The dialog is never shown, so the pictures have to be in place once it is built.
    FrmSalir f(t.app());
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } casos[] = {
        {f.Command1, ui::FrmDibujosMesas::Menosusado(1)},
        {f.Command2, ui::FrmDibujosMesas::Menosusado(2)},
        {f.SonicClickUltra1, ui::FrmDibujosMesas::ImageList48(44)},
        {f.Command3, ui::FrmDibujosMesas::ImageList48(34)},
    };
    // Compared as images because QPixmap has no equality operator.
    for (const auto &c : casos)
        EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage()) << c.tecla->objectName().toStdString();
}

TEST_F(FrmSalirScreen, ShutdownWithTheRightLeavesApagar)
{
    // Shutting down asks for the credential first and for confirmation afterwards. Leaving to
    // Windows does it the other way round, so the order of these calls matters.
    credencial(QStringLiteral("1"));
    mensaje(QStringLiteral("¿Esta seguro de apagar el equipo?"), true);
    EXPECT_FALSE(pulsa(&FrmSalir::Command1));
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(tipoSalida(), QStringLiteral("APAGAR"));
    EXPECT_EQ(salida, QStringLiteral("APAGAR"));
    EXPECT_EQ(titulos, QStringList{kTituloCredencial});
    // The exit key of the credential screen stays available here, unlike when the till is locked.
    EXPECT_EQ(ocultaSalir, QList<bool>{false});
    EXPECT_TRUE(log().contains(QStringLiteral("salida")));
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("MUERE_BALANZA")),
              QStringLiteral("SI"));
    EXPECT_TRUE(registro.isEmpty()) << "the dialog never powers off by itself";
}

TEST_F(FrmSalirScreen, ARefusedCredentialOrANoKeepsTheDialogOpen)
{
    const struct {
        const char *nombre;
        ui::TouchButton *FrmSalir::*tecla;
        const char *codigo;
        // Whether the credential passes, which decides the message that follows: the shutdown
        // question, answered no, or the notice of missing rights.
        bool concedido;
    } casos[] = {
        {"apagar sin derecho", &FrmSalir::Command1, "2", false},
        {"apagar con un texto que no es de nadie", &FrmSalir::Command1, "4321", false},
        {"apagar y luego no", &FrmSalir::Command1, "1", true},
        {"windows sin derecho", &FrmSalir::SonicClickUltra1, "2", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool windows = c.tecla == &FrmSalir::SonicClickUltra1;
        // The Windows question comes before the credential, so it must be queued first.
        if (windows)
            mensaje(QStringLiteral("¿Esta seguro de salir a windows?"), true);
        credencial(QString::fromUtf8(c.codigo));
        if (c.concedido)
            mensaje(QStringLiteral("¿Esta seguro de apagar el equipo?"), false);
        else
            mensaje(kSinPrivilegios, true);
        EXPECT_TRUE(pulsa(c.tecla));
        // No row may change the exit type; the rows share one application, so a change would also
        // spoil the following ones.
        EXPECT_EQ(tipoSalida(), QStringLiteral("ANTES"));
        EXPECT_TRUE(log().contains(QStringLiteral("salida")));
        t.dialogs().verifyAllShown();
    }
}

// The credential screen "Apagar equipo" opens cannot power off by itself:
// neither its exit key nor its countdown passes the right by.
TEST_F(FrmSalirScreen, TheCredentialScreenNeverPowersOffWithoutTheRight)
{
    const struct {
        const char *nombre;
        std::function<void(FrmAperturaSesion &)> accion;
    } casos[] = {
        {"tecla de salida", [](FrmAperturaSesion &f) { f.cmdSalir->click(); }},
        {"cuenta atrás",
         [](FrmAperturaSesion &f) {
             EXPECT_FALSE(f.Timer1->isActive()) << "no countdown runs";
             // The slot is called directly although the timer is stopped, to show that ticks
             // reaching it have no effect either. The loop ends early if the screen closes.
             for (int i = 0; i < 25 && f.isVisible(); ++i)
                 f.Timer1_Timer();
             EXPECT_TRUE(f.isVisible()) << "the screen still waits";
             f.cmdSalir->click();
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const bool huella : {false, true}) {
            // Both settings move together because the fingerprint screen needs the two of them;
            // with both off, the plain one is expected.
            t->state<ParametrosCobro>().HuellaActivo = huella;
            t->state<AjustesConexion>().EsSqlServer = huella;
            const QString pantalla = huella ? QStringLiteral("FrmAperturaSesionHuella") : QStringLiteral("FrmAperturaSesion");
            // Queued by hand instead of through credencial(), which would type a code and accept
            // it. The steps here leave the screen without any credential.
            guion.push_back([&, pantalla] {
                t.dialogs().expect(pantalla, [&](QDialog &d) {
                    auto &f = static_cast<FrmAperturaSesion &>(d);
                    c.accion(f);
                    if (auto *h = qobject_cast<FrmAperturaSesionHuella *>(&d))
                        h->TmrSalida_Timer();
                });
            });
            EXPECT_TRUE(pulsa(&FrmSalir::Command1)) << "the exit dialog stays open";
            EXPECT_EQ(tipoSalida(), QStringLiteral("ANTES"));
            EXPECT_TRUE(registro.isEmpty()) << registro.join(u',').toStdString();
            t.dialogs().verifyAllShown();
        }
    }
}

TEST_F(FrmSalirScreen, ARefusedCredentialIsLoggedWithoutTheCode)
{
    // This code belongs to no operator and no group user, and is distinctive enough for its
    // absence from the log to mean something.
    credencial(QStringLiteral("86421"));
    mensaje(kSinPrivilegios, true);
    EXPECT_TRUE(pulsa(&FrmSalir::Command1));
    EXPECT_TRUE(log().contains(QStringLiteral("Acceso fallido (código) en la salida, sin el derecho SALIR_WIN2"))) << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("86421")));
}

TEST_F(FrmSalirScreen, LeavingToWindowsNeedsTheRightToo)
{
    mensaje(QStringLiteral("¿Esta seguro de salir a windows?"), true);
    credencial(QStringLiteral("1"));
    EXPECT_FALSE(pulsa(&FrmSalir::SonicClickUltra1));
    EXPECT_EQ(tipoSalida(), QStringLiteral("WINDOWS"));
    EXPECT_EQ(salida, QStringLiteral("WINDOWS"));
}

// The fingerprint lock screen only with the server database.
TEST_F(FrmSalirScreen, TheFingerprintScreenAsksOnlyWithTheServerDatabase)
{
    // On for both rounds, so the database setting alone decides which screen is expected.
    t->state<ParametrosCobro>().HuellaActivo = true;
    for (const bool servidor : {false, true}) {
        t->state<AjustesConexion>().EsSqlServer = servidor;
        credencial(QStringLiteral("1"), servidor ? QStringLiteral("FrmAperturaSesionHuella") : QStringLiteral("FrmAperturaSesion"));
        mensaje(QStringLiteral("¿Esta seguro de apagar el equipo?"), true);
        EXPECT_FALSE(pulsa(&FrmSalir::Command1));
        EXPECT_EQ(tipoSalida(), QStringLiteral("APAGAR"));
    }
}

TEST_F(FrmSalirScreen, OnlyAPrivilegedUserUnlocks)
{
    mensaje(QStringLiteral("¿Desea bloquear el equipo?"), true);
    // User 2 belongs to OPERADORES and 1234 to nobody, so the lock screen comes up again after
    // each, without a message. User 7, of AVANZADOS, ends the lock: three screens in all.
    credencial(QStringLiteral("2"));
    credencial(QStringLiteral("1234"));
    credencial(QStringLiteral("7"));
    EXPECT_FALSE(pulsa(&FrmSalir::Command2));
    // Locking is no way out of the till: once unlocked, the dialog closes as if cancelled and
    // gives no answer.
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(salida, std::nullopt);
    EXPECT_EQ(titulos.size(), 3);
    for (const QString &titulo : titulos)
        EXPECT_EQ(titulo, QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para desbloquear el equipo"));
    // The exit key is hidden on all three screens, so the lock cannot be left that way.
    EXPECT_EQ(ocultaSalir, (QList<bool>{true, true, true}));
    EXPECT_EQ(tipoSalida(), QStringLiteral("ANTES"));
}

// One kind of cash machine and what leaving to Windows should do to it.
struct CasoCajon {
    // Also becomes the suffix of the test name, so it must be unique and hold no blanks or
    // punctuation.
    const char *nombre;
    const char *tipo;
    // Whether this till is the one serving the cash machine. When false, type 3 gets no order,
    // although the same type does when it is true.
    bool servidor;
    int pregunta;  // -1 none, 0 answered no, 1 answered yes
    const char *orden;  // the order file written in the cash folder, or ""
};

class SalirCajonScreen : public SalirBase, public ::testing::TestWithParam<CasoCajon> {};

TEST_P(SalirCajonScreen, LeavingToWindowsCutsTheCashMachineAsItsTypeSays)
{
    const CasoCajon &c = GetParam();
    t->state<EstadoCajon>().ConCajonAuto = true;
    t->state<ParametrosCobro>().CajonTipo = QString::fromUtf8(c.tipo);
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonServidor = c.servidor;
    aj.CajonRuta = QStringLiteral("cash");
    // Written with a backslash while the file below uses a slash: both must lead to the same
    // folder.
    aj.CajonRutaResult = QStringLiteral("cash\\resul");
    // A leftover result, whose place afterwards tells whether the machine was cut off.
    t.folder().write(QStringLiteral("cash/resul/viejo.txt"), "x");
    // Opened beforehand so that there is a running timer to watch being stopped, or left alone.
    MuestraMonitorCajon(t.app(), nullptr);

    mensaje(QStringLiteral("¿Esta seguro de salir a windows?"), true);
    credencial(QStringLiteral("1"));
    // In this table, type 2 is the one that asks before cutting; it is the third screen, after the
    // Windows question and the credential.
    if (c.pregunta >= 0)
        mensaje(QStringLiteral("¿Desea cortar la comunicación con el cajon?"), c.pregunta == 1);
    EXPECT_FALSE(pulsa(&FrmSalir::SonicClickUltra1));

    EXPECT_EQ(tipoSalida(), QStringLiteral("WINDOWS"));
    // An empty order name stands for a machine left connected. "Tipo2No" has "", so no order is
    // read, the old file stays where it was and the monitor keeps running.
    const bool cortado = *c.orden != '\0';
    if (cortado) {
        EXPECT_EQ(t.folder().read(QStringLiteral("cash/") + QString::fromUtf8(c.orden)), QByteArray("1\r\n"));
    }
    // Cutting off moves the old result to seg_CAJON, so it is found in exactly one of the two
    // places.
    EXPECT_EQ(t.folder().exists(QStringLiteral("seg_CAJON/viejo.txt")), cortado);
    EXPECT_EQ(t.folder().exists(QStringLiteral("cash/resul/viejo.txt")), !cortado);
    // The payment monitor stops watching the folders of a machine cut off.
    EXPECT_EQ(MonitorCajon(t.app())->Timer1->isActive(), !cortado);
    // The monitor was opened by this test, not by the exit dialog, so the test closes it.
    CierraControlCajonAuto(t.app());
}

// Types 3 and 4 use a fixed order name, while type 2 builds it from the date and time:
// X050324_100000 is 5 March 2024 at 10:00:00.
INSTANTIATE_TEST_SUITE_P(Tipos, SalirCajonScreen,
                         ::testing::Values(CasoCajon{"Tipo3SinPreguntar", "3", true, -1, "X_xpoxcag.txt"},
                                           CasoCajon{"Tipo4SinPreguntar", "4", true, -1, "X_xpoxcag.txt"},
                                           CasoCajon{"Tipo2Si", "2", true, 1, "X050324_100000.txt"},
                                           CasoCajon{"Tipo2No", "2", true, 0, ""},
                                           CasoCajon{"Tipo1", "1", true, -1, ""},
                                           CasoCajon{"OtraCajaSirveElCajon", "3", false, -1, ""}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- tables and terminals

class SalirMesasScreen : public test::EngineTest, public SalirBase {};

TEST_P(SalirMesasScreen, EmptyOpenTablesCloseAndTheTillLeavesTheOnlineTerminals)
{
    // Connects the application to the database that db() reads, so the rows checked below are the
    // ones the dialog changed.
    t.connectMain(connectionString());
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('1', 'SALON')"));
    // Tables 1 and 2 are stored open and 3 closed, all with the same operator, time and
    // prepayment, so any difference afterwards comes from the exit.
    for (const char *mesa : {"1", "2", "3"})
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, MesaAbierta, Operador, Fecha, Hora, Prepago) "
                                    "VALUES (?, '1', ?, '5', ?, '13:30', '12')"),
                     {QString::fromUtf8(mesa), QString::fromUtf8(mesa) != u"3", QDate(2024, 3, 5)});
    // Table 1 gets the one line, which leaves table 2 open but empty.
    LineaMesaNueva linea;
    linea.NMESA = QStringLiteral("1");
    linea.Codigo = QStringLiteral("0001");
    linea.Descripcion = QStringLiteral("CAFE");
    linea.Cantidad = 1;
    linea.Caja = QStringLiteral("1");
    linea.Operador = QStringLiteral("5");
    InsertaLineaMesa(t.app(), linea);
    // One row for this machine, under the name the program gives it, and one for another terminal
    // that must survive.
    for (const QString &equipo : {DameNombreEquipo(t.app()), QStringLiteral("OTRA")})
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo) VALUES (?)"), {equipo});

    credencial(QStringLiteral("1"));
    mensaje(QStringLiteral("¿Esta seguro de apagar el equipo?"), true);
    EXPECT_FALSE(pulsa(&FrmSalir::Command1));

    // Sorted by table number, so each moveNext() below goes on to the next of tables 1, 2 and 3.
    db::Recordset mesas = db().query(
        QStringLiteral("SELECT nMesa, MesaAbierta, Operador, Fecha, Hora, Prepago FROM DefMesas ORDER BY nMesa"));
    ASSERT_EQ(mesas.recordCount(), 3);
    EXPECT_TRUE(mesas.yes(QStringLiteral("MesaAbierta"))) << "a table with a line stays open";
    EXPECT_EQ(mesas.text(QStringLiteral("Operador")), QStringLiteral("5"));
    mesas.moveNext();
    EXPECT_FALSE(mesas.yes(QStringLiteral("MesaAbierta")));
    // Closing an empty table also resets what was stored with it: operator 5 becomes 0, the date 1
    // January 2001, the time 00:00 and the prepayment 0.
    EXPECT_EQ(mesas.text(QStringLiteral("Operador")), QStringLiteral("0"));
    EXPECT_EQ(mesas.value(QStringLiteral("Fecha")).toDate(), QDate(2001, 1, 1));
    EXPECT_EQ(mesas.text(QStringLiteral("Hora")), QStringLiteral("00:00"));
    EXPECT_EQ(mesas.text(QStringLiteral("Prepago")), QStringLiteral("0"));
    mesas.moveNext();
    EXPECT_EQ(mesas.text(QStringLiteral("Operador")), QStringLiteral("5")) << "a closed table is not touched";

    const db::Recordset equipos = db().query(QStringLiteral("SELECT NombreEquipo FROM EquiposRedOnline"));
    ASSERT_EQ(equipos.recordCount(), 1);
    EXPECT_EQ(equipos.text(QStringLiteral("NombreEquipo")), QStringLiteral("OTRA"));
}

TPV_ENGINE_TEST_SUITE(SalirMesasScreen);

} // namespace
} // namespace tpv
