// The till session on the demo bar, on both engines: the first start, the
// check when the sales screen loads, the lock after a closing, the opening
// cash and its receipt.
#include "access/energia_falsa.h"
#include "access/frm_apagar.h"
#include "core/energia.h"
#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "access/recibo_inicio_caja.h"
#include "closing/sesion_inicio.h"
#include "closing/frm_cuadre_caja.h"
#include "core/estado_sesion.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "state/identificacion_operador.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "payment/maquina_falsa.h"
#include "platform/machine_settings.h"
#include "state/rutas_opos.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/estado_transferencias.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "support/golden.h"
#include "support/texto_pdf.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "support/servicios_prueba.h"
#include "support/till_test.h"
#include "support/teclea_clave.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <optional>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class SesionCajaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // LUIS's group opens the session with its password 4321 (instead of
        // the demo's); ANA's (ADMINISTRADORES) holds the right without one.
        db().execute(QStringLiteral("DELETE FROM GrupoTablas WHERE IdGrupo = 'OPERADORES' AND IdClaves = 'SESION'"));
        db().execute(QStringLiteral("INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, "
                                    "Descripcion) VALUES ('OPERADORES', 'SESION', '4321', ?, ?, 'Abrir sesion')"),
                     {si(), si()});
        CargaOperadoresPermisos(t.app());
        test::EnergiaFalsa::instala(t.app(), energia);
        ajuste(QStringLiteral("Dinero"), QStringLiteral("NO"));
        ajuste(QStringLiteral("ReciboCaja"), QStringLiteral("NO"));
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        // The receipt printer is a port written into a file.
        ruta = t.folder().file(QStringLiteral("puerto.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("COM1"), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    }

    QVariant si() { return db().engine() == db::Engine::PostgreSQL ? QVariant(1) : QVariant(-1); }

    void ajuste(const QString &clave, const QString &valor)
    {
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"), clave,
                                         valor);
    }

    FilaEstadoSesion sesion() { return LeeEstadoSesion(t.app(), QStringLiteral("1")); }
    void cierraSesion() { CierreSesion(t.app(), false, QDate(2024, 3, 4), QStringLiteral("1")); }

    qlonglong inicios()
    {
        return db()
            .query(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'INICIACAJA' AND Z = 0 "
                                  "AND NCaja = '1' AND Responsable = 'Inicio Caja '"))
            .integer(QStringLiteral("n"));
    }

    // A notice: its text is kept and its key pressed.
    void mensaje(QStringList &textos)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &textos](QDialog &d) {
            textos << t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }
    void clave(const QString &texto)
    {
        test::TecleaClave(t, texto);
    }
    // The opening cash on the keypad; nullopt cancels it.
    void teclado(std::optional<QString> importe)
    {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, importe](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Dinero para iniciar la sesión en TPV1"));
            if (!importe) {
                d.reject();
                return;
            }
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(*importe);
            d.accept();
        });
    }
    // The lock screen answered with what is typed on it.
    void bloqueo(const QString &entrada)
    {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [this, entrada](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Sesión cerrada en TPV1\r Fecha de ultimo Cierre 04/03/2024\r Clave para abrirla"));
            auto &f = static_cast<FrmAperturaSesion &>(d);
            f.Timer1->stop();
            f.txtCantidad->setText(entrada);
            f.AceptarAperturaSesion();
        });
    }
    // The shutdown screen; `abre` opens the session meanwhile, as another
    // way in would; `termina`, the program's end is under way.
    void apagado(bool abre, bool termina = false)
    {
        t.dialogs().expect(QStringLiteral("FrmApagar"), [this, abre, termina](QDialog &d) {
            auto &f = static_cast<FrmApagar &>(d);
            f.Timer1->stop();
            EXPECT_FALSE(f.NoCopia);
            t->state<EstadoEnergia>().Terminando = termina;
            if (abre)
                InicioSesion(t.app(), true, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QStringLiteral("0000"),
                             QStringLiteral("1"));
            d.reject();
        });
    }
    QByteArray impreso()
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList energia;
    QString ruta;
};

TEST_P(SesionCajaTest, TheFirstStartOpensTheSessionWithoutAskingAnything)
{
    db().execute(QStringLiteral("DELETE FROM EstadoSesion"));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    CalculaEstadoSesion(t.app());
    EXPECT_EQ(aviso, QStringLiteral("Sesión abierta por primera Vez"));
    const FilaEstadoSesion s = sesion();
    ASSERT_TRUE(s.Existe);
    EXPECT_TRUE(s.Estado);
    EXPECT_EQ(s.FechaCierre, QDate(2003, 1, 1));
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("0000"));
    EXPECT_EQ(s.FechaInicio, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_EQ(inicios(), 0);
    // The next start finds it open: nothing is shown.
    CalculaEstadoSesion(t.app());
}

TEST_P(SesionCajaTest, AClosedSessionOpensAtTheStartByRightOrPassword)
{
    // ANA's group holds the right: no prompt, then the opening cash.
    cierraSesion();
    teclado(QStringLiteral("150,5"));
    CalculaEstadoSesion(t.app());
    FilaEstadoSesion s = sesion();
    EXPECT_TRUE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("0000"));
    EXPECT_EQ(inicios(), 1);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Importe FROM MovCaja WHERE TMOVIMI = 'INICIACAJA'"))
                         .number(QStringLiteral("Importe")),
                     150.5);

    // LUIS needs the password; the period has its opening cash already.
    cierraSesion();
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QStringList avisos;
    clave(QStringLiteral("1111"));
    mensaje(avisos);  // "Clave No VALIDA"
    mensaje(avisos);
    clave(QStringLiteral("4321"));
    CalculaEstadoSesion(t.app());
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[1], QStringLiteral("Clave erronea para abrir la sesión. Le quedan 6 intentos."));
    EXPECT_TRUE(sesion().Estado);
    EXPECT_EQ(inicios(), 1);
}

TEST_P(SesionCajaTest, SevenWrongPasswordsWarnAndTheEighthShutsTheStationDown)
{
    cierraSesion();
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QStringList avisos;
    for (int i = 0; i < 8; ++i) {
        clave(QStringLiteral("1111"));
        mensaje(avisos);  // "Clave No VALIDA"
        mensaje(avisos);
    }
    apagado(true);
    CalculaEstadoSesion(t.app());
    ASSERT_EQ(avisos.size(), 16);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(avisos[2 * i + 1], QStringLiteral("Clave erronea para abrir la sesión. Le quedan ")
                                         + QString::number(6 - i) + QStringLiteral(" intentos."));
    EXPECT_EQ(avisos[15], QStringLiteral("El equipo se va a apagar. Ha superado en número maximo de intentos para "
                                         "apertura de sesión"));
    // The shutdown screen's own opening ended the lock: no opening cash asked
    // by the loop itself.
    EXPECT_EQ(inicios(), 0);
}

TEST_P(SesionCajaTest, ACheckThatFailsDoesNotOpenTheSession)
{
    // An operator code the check cannot judge: each round counts as refused
    // and the eighth shuts the station down (whose own opening ends the loop).
    cierraSesion();
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("dos"));
    QStringList avisos;
    for (int i = 0; i < 8; ++i)
        mensaje(avisos);
    apagado(true);
    CalculaEstadoSesion(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 8);
    EXPECT_EQ(avisos[0], QStringLiteral("Clave erronea para abrir la sesión. Le quedan 6 intentos."));
    EXPECT_EQ(inicios(), 0);
}

TEST_P(SesionCajaTest, TheLockOpensWithTheOpeningPasswordOrAGroupThatHoldsTheRight)
{
    // Each opening of the lock ends with the operator prompt that leaves
    // the table as it is.
    int operadores = 0;
    test::Ganchos<BotonOperador>(t.app()).Accion = [](App &) { ADD_FAILURE() << "the table changed hands"; };
    test::Ganchos<AccionesPantallaVentas>(t.app()).SolicitaOperador = [&](App &app) {
        ++operadores;
        EXPECT_TRUE(LeeEstadoSesion(app, QStringLiteral("1")).Estado);
    };
    CalculaestadoSesionSalir(t.app());  // open: nothing shown

    // ANA is still at work: her group's standing right does not open the
    // lock; only what is typed on it counts.
    cierraSesion();
    QStringList avisos;
    bloqueo(QStringLiteral("1002"));  // LUIS's card: his group needs the password
    mensaje(avisos);
    bloqueo(QStringLiteral("99"));  // a wrong password counts
    mensaje(avisos);
    bloqueo(QStringLiteral("1234"));  // the opening password
    teclado(QStringLiteral("20"));
    CalculaestadoSesionSalir(t.app());
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("No tiene permisos para abrir sesión"),
                                   QStringLiteral("Clave erronea para abrir la sesión. Le quedan 6 intentos.")}));
    EXPECT_TRUE(sesion().Estado);
    EXPECT_EQ(inicios(), 1);
    EXPECT_EQ(operadores, 1);

    // ANA's card gives her group, which holds the right; the period has
    // its opening cash already.
    cierraSesion();
    bloqueo(QStringLiteral("1001"));
    CalculaestadoSesionSalir(t.app());
    EXPECT_TRUE(sesion().Estado);
    EXPECT_EQ(operadores, 2);

    // Leaving the lock hands over to the shutdown; one that comes back
    // (cancelled, or refused by the system) shows the lock again, and once
    // the program is ending the lock is left with the session closed.
    cierraSesion();
    for (const bool termina : {false, true}) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
            auto &f = static_cast<FrmAperturaSesion &>(d);
            f.Timer1->stop();
            f.salir();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.reject(); });  // "¿Desea apagar el equipo?"
        apagado(false, termina);
    }
    CalculaestadoSesionSalir(t.app());
    EXPECT_FALSE(sesion().Estado);
    EXPECT_EQ(operadores, 2);  // left closed: nobody asked
}

// The lock offers the data transfer on a day of automatic transfers only
// (the fixture's day is a Tuesday, "M").
TEST_P(SesionCajaTest, TheLockOffersTheTransferOnADayOfAutomaticTransfers)
{
    const struct {
        bool automatica;
        const char *dias;
        bool ofrece;
    } casos[] = {{true, "MJ", true}, {true, "LXJVSD", false}, {false, "LMXJVSD", false}};
    bool primera = true;
    for (const auto &caso : casos) {
        auto &transferencias = t->state<EstadoTransferencias>();
        transferencias.TransferenciaAutomatica = caso.automatica;
        transferencias.DiasTransferencia = QString::fromLatin1(caso.dias);
        cierraSesion();
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&caso](QDialog &d) {
            auto &f = static_cast<FrmAperturaSesion &>(d);
            f.Timer1->stop();
            EXPECT_EQ(f.PoderComunicar, caso.ofrece) << caso.dias;
            f.txtCantidad->setText(QStringLiteral("1234"));
            f.AceptarAperturaSesion();
        });
        if (primera)
            teclado(QStringLiteral("20"));
        primera = false;
        CalculaestadoSesionSalir(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(sesion().Estado) << caso.dias;
    }
}

TEST_P(SesionCajaTest, RightsThatCannotBeReadKeepAClosedSessionShutWithoutACountdown)
{
    cierraSesion();
    // The rights table comes back at the end whatever happens (the server's
    // database is shared by the tests).
    bool aparte = true;
    struct Devuelve {
        db::Connection &c;
        bool &aparte;
        ~Devuelve()
        {
            if (aparte)
                c.execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas"));
        }
    };
    db().execute(QStringLiteral("ALTER TABLE GrupoTablas RENAME TO GrupoTablasAparte"));
    Devuelve devuelve{db(), aparte};
    CargaOperadoresPermisos(t.app());
    const QString pregunta = QStringLiteral("No se han podido leer los permisos de los operadores: la sesión no se "
                                            "puede abrir.\r¿Quiere intentarlo de nuevo?");
    // The lock: nothing opens it without the rights, so before anything is
    // typed it asks once a round with the ways out; no try counts. Trying
    // again with the rights back shows the lock, which the opening password
    // opens; declining ends the program once, the session closed.
    QStringList avisos;
    for (int i = 0; i < 3; ++i)
        mensaje(avisos);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &avisos](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    int terminado = 0;
    t->state<EstadoReconexion>().TerminaPrograma = [&](App &) { ++terminado; };
    CalculaestadoSesionSalir(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList(4, pregunta));
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(sesion().Estado);

    avisos.clear();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &avisos, &aparte](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        db().execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas"));
        aparte = false;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    bloqueo(QStringLiteral("1234"));
    teclado(std::nullopt);  // the opening cash, not given
    CalculaestadoSesionSalir(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList{pregunta});
    EXPECT_TRUE(sesion().Estado);
    EXPECT_EQ(terminado, 1);

    // Shut again, the rights away again.
    cierraSesion();
    db().execute(QStringLiteral("ALTER TABLE GrupoTablas RENAME TO GrupoTablasAparte"));
    aparte = true;
    CargaOperadoresPermisos(t.app());

    // At the sales screen's check each round is one question with the ways
    // out (no notice besides it), and the ninth is no shutdown; the session
    // opens once the rights are back and the operator tries again.
    avisos.clear();
    for (int i = 0; i < 9; ++i)
        mensaje(avisos);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &avisos, &aparte](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        db().execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas"));
        aparte = false;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    teclado(std::nullopt);  // the opening cash, not given
    CalculaEstadoSesion(t.app());  // ANA, whose group holds the right without a password
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList(10, pregunta));
    EXPECT_TRUE(sesion().Estado);
}

// The rights unreadable and the operator declining to try again: the one
// question, then the program ends; the session stays closed.
TEST_P(SesionCajaTest, RightsThatCannotBeReadAreToldOnceWithTheWayOut)
{
    cierraSesion();
    db().execute(QStringLiteral("ALTER TABLE GrupoTablas RENAME TO GrupoTablasAparte"));
    struct Devuelve {
        db::Connection &c;
        ~Devuelve() { c.execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas")); }
    } devuelve{db()};
    CargaOperadoresPermisos(t.app());
    int terminado = 0;
    t->state<EstadoReconexion>().TerminaPrograma = [&](App &) { ++terminado; };
    QStringList dichos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &dichos](QDialog &d) {
        dichos << t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    CalculaEstadoSesion(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(dichos.size(), 1);
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(sesion().Estado);
}

TEST_P(SesionCajaTest, TheOpeningCashIsRecordedAboveZeroAndItsReceiptPrinted)
{
    ajuste(QStringLiteral("ReciboCaja"), QStringLiteral("SI"));
    // Cancelled: nothing recorded, nothing printed.
    teclado(std::nullopt);
    DineroInicioSesion(t.app());
    EXPECT_EQ(inicios(), 0);
    EXPECT_TRUE(impreso().isEmpty());
    // Zero: nothing recorded, but the receipt.
    teclado(QStringLiteral("0"));
    DineroInicioSesion(t.app());
    EXPECT_EQ(inicios(), 0);
    EXPECT_TRUE(impreso().contains("INICIO DE CAJA"));
    EXPECT_TRUE(impreso().contains("0,00"));

    // Counted by denomination on the count screen.
    ajuste(QStringLiteral("Dinero"), QStringLiteral("SI"));
    ajuste(QStringLiteral("ReciboCaja"), QStringLiteral("NO"));
    t.dialogs().expect(QStringLiteral("FrmCuadreCaja"), [](QDialog &d) {
        auto &f = static_cast<FrmCuadreCaja &>(d);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Dinero para iniciar la sesión en TPV1"));
        f.PonCantidad(4, QStringLiteral("3"));  // three notes of 20
        f.Command1_Click();
    });
    DineroInicioSesion(t.app());
    EXPECT_EQ(inicios(), 1);
}

// A step that fails is told and the next one runs: with the tills table
// unreadable the amount is still asked and recorded.
TEST_P(SesionCajaTest, AnUnreadableTillDescriptionStillAsksForTheOpeningCash)
{
    db().execute(QStringLiteral("ALTER TABLE Cajas RENAME TO CajasFuera"));
    QStringList avisos;
    mensaje(avisos);
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        auto &f = static_cast<FrmCambiaCantidad &>(d);
        EXPECT_EQ(f.Titulo(), QStringLiteral("Dinero para iniciar la sesión en "));
        f.txtCantidad->setText(QStringLiteral("25,50"));
        d.accept();
    });
    DineroInicioSesion(t.app());
    db().execute(QStringLiteral("ALTER TABLE CajasFuera RENAME TO Cajas"));
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Error al inicio de sesiòn "))) << avisos[0].toStdString();
    EXPECT_EQ(inicios(), 1);
}

TEST_P(SesionCajaTest, ACashMachineWithNothingRecordsAndPrintsNothing)
{
    ajuste(QStringLiteral("ReciboCaja"), QStringLiteral("SI"));
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    aj.CajonRutaResult = QStringLiteral("cash/result");
    aj.IntervaloCajon = 5;
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
    t->state<EstadoCajon>().ConCajonAuto = true;
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "0");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(t->state<EstadoFrmMensaje>().EsImportante);
        d.accept();
    });
    DineroInicioSesion(t.app());
    EXPECT_EQ(aviso, QStringLiteral("El cajon no dispone de dinero para dar cambios"));
    EXPECT_FALSE(t->state<EstadoFrmMensaje>().EsImportante);
    EXPECT_EQ(inicios(), 0);
    EXPECT_TRUE(impreso().isEmpty());
}

// The operator the sales screen opens with becomes the one identified
// last, whoever was identified before (a new table of a key-reader till
// takes him).
TEST_P(SesionCajaTest, TheOperatorTheScreenOpensWithIsTheOneIdentified)
{
    loadTablesAndOperators();
    auto &id = t->state<EstadoIdentificacionOperador>();
    id.CodigoOperadorIdentificado = QStringLiteral("9");
    id.NombreOperadorIdentificado = QStringLiteral("OTRO");
    id.FotoOperadorIdentificado = QStringLiteral("otro.jpg");
    t->state<EstadoOperadoresHuella>().OperadorIdentificado = OperadorHuella{};
    QString codigo = QStringLiteral("1");
    Operador_Apertura(t.app(), codigo);
    EXPECT_EQ(codigo, QStringLiteral("1"));
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
    const NombreFotoOperador ana = DameNombreFotoOperador(t.app(), QStringLiteral("1"));
    EXPECT_EQ(id.CodigoOperadorIdentificado, QStringLiteral("1"));
    EXPECT_EQ(id.NombreOperadorIdentificado, ana.Nombre);
    EXPECT_EQ(id.FotoOperadorIdentificado, ana.Foto);
    EXPECT_EQ(t->state<EstadoOperadoresHuella>().OperadorIdentificado.Codigo, 1);
}

TPV_ENGINE_TEST_SUITE(SesionCajaTest);

// The opening receipt's printed forms.
class ReciboInicioCajaTest : public SesionCajaTest
{
};

TEST_P(ReciboInicioCajaTest, TheReceiptOnAPortAfterTheOpeningAndAfterAClosing)
{
    const auto e = test::EntradaGolden::deRuta(QStringLiteral("recibo_inicio_caja"), QStringLiteral("puerto"));
    t->state<AjustesImpresion>().LineasFinTicket = quint8(e.numero("LineasFinTicket"));
    Imprimerecibo(t.app(), ACentimos(e.texto("Importe")));
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("recibo_inicio_caja/puerto.prn")));
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    const test::EntradaGolden cierre(QStringLiteral("inicio_caja_cierre"));
    t->state<AjustesImpresion>().LineasFinTicket = quint8(cierre.numero("LineasFinTicket"));
    ImprimeInicioCaja(t.app(), ACentimos(cierre.numero("Importe")), cierre.texto("Caja"), QString());
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("inicio_caja_cierre/puerto.prn")));
    // A cash machine prints no opening receipt.
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t->state<EstadoCajon>().ConCajonAuto = true;
    Imprimerecibo(t.app(), ACentimos(e.texto("Importe")));
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(ReciboInicioCajaTest, APrintJobPrinterGetsTheReceiptAsAJobFile)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("caja_opos");
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    QDir().mkpath(carpeta);
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    Imprimerecibo(t.app(), ACentimos(test::EntradaGolden::deRuta(QStringLiteral("recibo_inicio_caja"),
                                                                 QStringLiteral("opos"))
                                          .texto("Importe")));
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}, QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    QFile f(carpeta + u'/' + trabajos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::matchesGolden(f.readAll(), QStringLiteral("recibo_inicio_caja/opos.txt")));
}

// With the tills table unreadable the opening receipt still prints on each
// kind of receipt printer, only without the till's line, and the failure
// goes to the day log.
TEST_P(ReciboInicioCajaTest, AnUnreadableTillDescriptionLeavesOnlyItsLineOut)
{
    const auto golden = [](const QString &nombre) {
        QFile f(test::goldenFolder() + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    QDir().mkpath(carpeta);
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    const QString pdf = t.folder().file(QStringLiteral("recibo.pdf"));
    t->state<ImpresorasSistema>().EstaInstalada = [](const QString &n) { return n == u"RECIBOS_WIN"; };
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    const QString crudo = t.folder().file(QStringLiteral("recibo_ticket.prn"));
    struct Caso {
        const char *impresora;
        const char *importe;
        std::function<QByteArray()> salida;
        QByteArray esperado;  // empty: the printed lines are checked instead
    };
    const auto trabajo = [&] {
        const QStringList t = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}, QDir::Files);
        QFile f(carpeta + u'/' + t.value(0));
        return t.size() == 1 && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto fichero = [](const QString &r) {
        return [r] {
            QFile f(r);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
    };
    const Caso casos[] = {
        {"COM1", "234,5", fichero(ruta),
         QByteArray(golden(QStringLiteral("recibo_inicio_caja/puerto.prn"))).replace(QByteArrayLiteral("\x1b! TPV1\x1b!\0\r\n"), "")},
        {"caja_opos", "0", trabajo,
         QByteArray(golden(QStringLiteral("recibo_inicio_caja/opos.txt"))).replace("1#3#centrado#TPV1\r\n", "")},
        {"", "12,5", fichero(crudo), {}},
        {"RECIBOS_WIN", "12,5", [&] { return test::TextoPdf(pdf).toUtf8(); }, {}},
    };
    t->state<AjustesImpresion>().LineasFinTicket = 2;
    QFile(crudo).open(QIODevice::WriteOnly);
    db().execute(QStringLiteral("ALTER TABLE Cajas RENAME TO CajasFuera"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.impresora);
        t->state<AjustesImpresoras>().PuertoTicket = *c.impresora ? QString::fromLatin1(c.impresora) : crudo;
        t->state<EstadoRegistro>().UltimoTextoLog.clear();
        Imprimerecibo(t.app(), ACentimos(QString::fromLatin1(c.importe)));
        const QByteArray impreso = c.salida();
        if (!c.esperado.isEmpty()) {
            EXPECT_EQ(impreso, c.esperado) << impreso.toHex(' ').toStdString();
        } else {
            EXPECT_TRUE(impreso.contains("INICIO DE CAJA") || impreso.contains("Comprobante de movimientos de la caja"))
                << impreso.toStdString();
            EXPECT_TRUE(impreso.contains("12,50")) << impreso.toStdString();
            EXPECT_TRUE(impreso.contains("Inicio del Dia")) << impreso.toStdString();
        }
        EXPECT_FALSE(impreso.contains("TPV1")) << impreso.toStdString();
        EXPECT_TRUE(t->state<EstadoRegistro>().UltimoTextoLog.startsWith(QStringLiteral("Imprimerecibo ")))
            << t->state<EstadoRegistro>().UltimoTextoLog.toStdString();
    }
    db().execute(QStringLiteral("ALTER TABLE CajasFuera RENAME TO Cajas"));
}

// The till-start receipt after a closing on each kind of receipt printer.
// A weekday with an accent: the raw receipt carries the printer's own byte,
// the drawn page the letter; a port name in small letters is no port and,
// matching no installed printer, leaves the current one.
TEST_P(ReciboInicioCajaTest, TheTillStartDateKeepsItsAccentOnEachPath)
{
    t->clock().set(QDateTime(QDate(2024, 3, 9), QTime(8, 5)));  // a Saturday
    ImprimeInicioCaja(t.app(), Centimos(1850), QStringLiteral("1"), QString());
    EXPECT_TRUE(impreso().contains("s\xA0" "bado 09 marzo 2024\r\n a las 08:05\r\n")) << impreso().toHex().toStdString();

    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QString pdf = t.folder().file(QStringLiteral("inicio_com1.pdf"));
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("ACTUAL");
    sistema.EstaInstalada = [](const QString &n) { return n.compare(u"com1", Qt::CaseInsensitive) == 0; };
    QString usada;
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &impresora) {
        usada = impresora;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("com1");
    ImprimeInicioCaja(t.app(), Centimos(1850), QStringLiteral("1"), QString());
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(usada, QStringLiteral("ACTUAL"));
    EXPECT_TRUE(test::TextoPdf(pdf).contains(QStringLiteral("sábado 09 marzo 2024 a las 08:05")))
        << test::TextoPdf(pdf).toStdString();
}

TEST_P(ReciboInicioCajaTest, TheTillStartAfterAClosingByPrinter)
{
    const QByteArray raya(32, '_');
    // A cash machine: nothing on the port.
    t->state<EstadoCajon>().ConCajonAuto = true;
    ImprimeInicioCaja(t.app(), Centimos(1850), QStringLiteral("1"), QString());
    EXPECT_TRUE(impreso().isEmpty());
    t->state<EstadoCajon>().ConCajonAuto = false;

    // A print-job printer's name takes the raw job: no job file, and two
    // blank lines and LineasFinTicket more before the cut.
    // The raw job's printer is a device file whose name holds "opos".
    ruta = t.folder().file(QStringLiteral("caja_opos.prn"));
    QFile(ruta).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = ruta;
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    QDir().mkpath(carpeta);
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    t->state<AjustesImpresion>().LineasFinTicket = 1;
    ImprimeInicioCaja(t.app(), Centimos(1850), QStringLiteral("1"), QString());
    const QByteArray trabajo = impreso();
    EXPECT_TRUE(trabajo.contains("INICIO DE CAJA")) << trabajo.toStdString();
    EXPECT_TRUE(trabajo.contains("Observaciones :  Inicio del Dia desde Cierre\r\n"));
    const qsizetype fin = trabajo.lastIndexOf(raya) + raya.size();
    EXPECT_TRUE(trabajo.mid(fin).startsWith("\r\n\r\n\r\n\r\n")) << trabajo.mid(fin).toHex().toStdString();
    EXPECT_FALSE(trabajo.mid(fin).startsWith("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());

    // Any other printer: a drawn page with the date and time on one line.
    const QString pdf = t.folder().file(QStringLiteral("inicio.pdf"));
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("RECIBOS_WIN");
    t->state<ImpresorasSistema>().EstaInstalada = [](const QString &n) { return n == u"RECIBOS_WIN"; };
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    ImprimeInicioCaja(t.app(), Centimos(123456), QStringLiteral("1"), QString());
    QStringList lineas = test::TextoPdf(pdf).split(u'\n');
    for (QString &l : lineas)
        l = l.simplified();
    lineas.removeAll(QString());
    ASSERT_EQ(lineas.size(), 5) << lineas.join(u'|').toStdString();
    EXPECT_EQ(lineas[0], QStringLiteral("Comprobante de movimientos de la caja"));
    EXPECT_TRUE(lineas[2].contains(QStringLiteral(" a las "))) << lineas[2].toStdString();
    // The amount with its thousands separator, whatever the engine.
    EXPECT_EQ(lineas[3], QStringLiteral("1.234,56"));
    EXPECT_EQ(lineas[4], QStringLiteral("Observaciones : Inicio del Dia desde Cierre"));
}

TPV_ENGINE_TEST_SUITE(ReciboInicioCajaTest);

} // namespace
} // namespace tpv
