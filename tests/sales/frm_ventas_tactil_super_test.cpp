#include "sales/frm_ventas_tactil_super.h"
#include "core/avisos.h"
#include "services/conector_pedidos_online.h"
#include "state/plano_grafico.h"

#include "access/frm_apertura_sesion.h"
#include "access/login_camarero.h"
#include "closing/frm_cuadre_caja.h"
#include "core/conexiones.h"
#include "platform/schema.h"
#include "core/data_environment.h"
#include "core/estado_sesion.h"
#include "core/operadores.h"
#include "ui/touch_edit.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_selecciona_fecha.h"
#include "orders/selector_mesa.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/estado_avisos_web.h"
#include "services/tareas_companeros.h"
#include "state/estado_tarjeta.h"
#include "state/ajustes_dispositivos.h"
#include "sales/frm_control_tarjeta_auto.h"
#include "startup/catalogo_inicio.h"
#include "support/servicios_prueba.h"
#include "support/teclea_clave.h"
#include "support/test_app.h"
#include "support/till_test.h"
#include "support/test_database.h"
#include "ui/boton_flotante.h"
#include "ui/touch_button.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QCoreApplication>
#include <QTimer>
#include <QDialog>

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;
using DialogsFrmVentasTactilSuper = tpv::platform::ScriptedDialogs;

// The sales screen on the demo database, the till's clock at 5 March 2024
// 10:00, default table "1" and default operator "1" (ANA).
class FrmVentasTactilSuperScreen : public tpv::test::TillTest
{
protected:

    tpv::DataEnvironment &de() { return t->state<tpv::DataEnvironment>(); }

    void fechaCorrecta() { expectDateCheck(); }

    void reserva(const QString &hora, bool avisado = false, int status = 0)
    {
        de().Connection1().execute(
            QStringLiteral("INSERT INTO Reservas (fecha, hora, avisado, status) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("2024-03-05"), hora, avisado, status});
    }

    std::unique_ptr<tpv::FrmVentasTactilSuper> muestra()
    {
        auto screen = std::make_unique<tpv::FrmVentasTactilSuper>(t.app());
        screen->show();
        return screen;
    }

    QString registro() { return t.dayLog(); }
};

TEST_P(FrmVentasTactilSuperScreen, LoadOpensTheDefaultTableAndSetsTheShownFlagLast)
{
    reserva(QStringLiteral("09:30:00"));        // more than 15 minutes ago: only the local database counts it
    reserva(QStringLiteral("09:50:00"));        // within the 15 minutes back: today's count
    reserva(QStringLiteral("10:40:00"));        // within the hour
    reserva(QStringLiteral("13:00:00"));        // later today
    reserva(QStringLiteral("12:00:00"), true);  // already notified
    reserva(QStringLiteral("12:30:00"), false, 2);  // state 2 is not waiting
    fechaCorrecta();

    auto screen = muestra();

    auto &pantalla = t->state<tpv::EstadoPantallaVentas>();
    auto &venta = t->state<tpv::EstadoVenta>();
    EXPECT_TRUE(pantalla.VentasMostrada);
    EXPECT_TRUE(screen->cargada());
    EXPECT_EQ(venta.MesaActual, QStringLiteral("1"));
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("ANA"));
    EXPECT_EQ(screen->lblMesaActual->text(), QStringLiteral("Mesa 1"));
    EXPECT_TRUE(screen->LblZona->text().startsWith(QStringLiteral(" de ")));
    // The server counts from 15 minutes back, and within the hour from now;
    // the local database every reservation of the day, and before the hour.
    EXPECT_EQ(screen->Label5->text(), engine() == tpv::db::Engine::PostgreSQL
                                          ? QStringLiteral("Reservas hoy 3 en 1 hora hay 1")
                                          : QStringLiteral("Reservas hoy 4 en 1 hora hay 3"));
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(pantalla.LineaActual, 0);
    EXPECT_EQ(screen->CmdParcial->caption(), QStringLiteral("Parcial"));
    EXPECT_TRUE(screen->Timer4->isActive());
    EXPECT_EQ(screen->Timer4->interval(), 60000);
    EXPECT_EQ(screen->Timer5->interval(), 5000);
    EXPECT_TRUE(screen->TmrTarifa->isActive());

    // The default table is marked open by this operator.
    const auto rs = de().Connection1().execute(
        QStringLiteral("SELECT MesaAbierta, Operador, Hora FROM DefMesas WHERE nMesa = '1'"));
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("10:00"));

    const QString log = registro();
    EXPECT_LT(log.indexOf(QStringLiteral("arrancamos ventas")), log.indexOf(QStringLiteral("Me mostre :)")));
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("DatosLocal")),
              pantalla.NombreEquipo + QStringLiteral(" (TPV1)"));
}

// A web-menu request already waiting when the screen loads is flagged at
// once, before the clock's first tick, with the notice sound; only the
// server holds the requests.
TEST_P(FrmVentasTactilSuperScreen, AWaitingWebMenuRequestIsFlaggedAtTheEndOfTheLoad)
{
    de().Connection1().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '01000000' WHERE nMesa = '12'"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("Aviso.WAV"), "RIFF"));
    fechaCorrecta();
    auto screen = muestra();
    EXPECT_EQ(screen->FpPedidosMesas->isVisible(), isServer());
    EXPECT_EQ(t->state<tpv::EstadoPantallaVentas>().VisibleAvisosMesas, isServer());
    EXPECT_EQ(t->state<tpv::SonidosEnCurso>().Reproductores.size(), isServer() ? 1 : 0);
    if (isServer()) {
        EXPECT_TRUE(screen->FpPedidosMesas->property("Tag").toString().startsWith(QStringLiteral("#12#")));
        // Left without a table, the notice stops blinking and keeps its
        // requests, on the key and on the plan, until the next poll.
        auto *parpadeo = screen->findChild<QTimer *>(QStringLiteral("Timer6"));
        ASSERT_NE(parpadeo, nullptr);
        ASSERT_TRUE(parpadeo->isActive());
        t.dialogs().expect(QStringLiteral("FrmAvisosMesas"), [](QDialog &d) { d.reject(); });
        screen->FpPedidosMesas->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(parpadeo->isActive());
        EXPECT_FALSE(t->state<tpv::EstadoPantallaVentas>().VisibleAvisosMesas);
        EXPECT_TRUE(screen->FpPedidosMesas->isVisible());
        EXPECT_TRUE(screen->FpPedidosMesas->property("Tag").toString().startsWith(QStringLiteral("#12#")));
        EXPECT_TRUE(t->state<tpv::EstadoPlanoGrafico>().TagAvisosMesas.startsWith(QStringLiteral("#12#")));
    }
}

// The table-time key runs the clock's tick at once, its web-menu poll
// included: a request that came after the load is flagged there and then.
TEST_P(FrmVentasTactilSuperScreen, TheTableTimeKeyPollsTheWebMenuRequestsAtOnce)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("Aviso.WAV"), "RIFF"));
    fechaCorrecta();
    auto screen = muestra();
    screen->Timer1->stop();
    ASSERT_FALSE(screen->FpPedidosMesas->isVisible());
    de().Connection1().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '01000000' WHERE nMesa = '12'"));
    screen->LblTiempoMesa->click();
    EXPECT_EQ(screen->FpPedidosMesas->isVisible(), isServer());
    EXPECT_EQ(t->state<tpv::EstadoPantallaVentas>().VisibleAvisosMesas, isServer());
}

// With card payments on, the load starts the card monitor and says so in
// the day log; without them neither.
TEST_P(FrmVentasTactilSuperScreen, TheLoadStartsTheCardMonitorOnlyWithCardPayments)
{
    for (const bool tarjetas : {false, true}) {
        SCOPED_TRACE(tarjetas);
        t->state<tpv::EstadoTarjeta>().ConPagoTarjetas = tarjetas;
        t->state<tpv::AjustesDispositivos>().TarjetaRutaResult = t.folder().file(QStringLiteral("tarjetas/result"));
        fechaCorrecta();
        auto screen = muestra();
        EXPECT_EQ(registro().contains(QStringLiteral("Arrancando control tarjetas ...")), tarjetas);
        EXPECT_EQ(tpv::MonitorTarjetas(t.app()) != nullptr, tarjetas);
        tpv::CierraMonitorTarjetas(t.app());
    }
}

// The operator's name shown follows the open sale, whoever sets it.
TEST_P(FrmVentasTactilSuperScreen, TheOperatorsNameShownFollowsTheOpenSale)
{
    fechaCorrecta();
    auto screen = muestra();
    ASSERT_EQ(screen->Label2->text(), QStringLiteral("ANA"));
    t->state<tpv::EstadoVenta>().PonNombreOperadorActual(QStringLiteral("LUIS"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("LUIS"));
    t->state<tpv::EstadoVenta>().PonCliente(QStringLiteral("C1"), QStringLiteral("0"), 0);  // another part
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("LUIS"));
}

TEST_P(FrmVentasTactilSuperScreen, TheClosingKeyLocksAClosedSessionAndIsRefusedAtTheOrdersTable)
{
    fechaCorrecta();
    auto screen = muestra();
    // At the orders table the key opens nothing.
    t->state<tpv::EstadoVenta>().PonMesaActual(t->state<tpv::AjustesCaja>().PedidosMesa);
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    screen->CmdCierre->click();
    EXPECT_EQ(aviso, QStringLiteral("Deshabilitado desde mesa pedidos"));

    // A session a closing closed: the menu, then the lock until it opens.
    t->state<tpv::EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    tpv::CierreSesion(t.app(), false, QDate(2024, 3, 5), QStringLiteral("1"));
    t.dialogs().expect(QStringLiteral("FrmMovCaja"), [](QDialog &d) { d.reject(); });
    t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
        auto &f = static_cast<tpv::FrmAperturaSesion &>(d);
        f.Timer1->stop();
        f.txtCantidad->setText(QStringLiteral("1234"));
        f.AceptarAperturaSesion();
    });
    t.dialogs().expect(QStringLiteral("FrmCuadreCaja"),
                       [](QDialog &d) { static_cast<tpv::FrmCuadreCaja &>(d).Command2_Click(); });
    // The reopened till asks who works at it and shows him; the open table
    // stays whose it was.
    de().Connection1().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '2'"), {true});
    tpv::CargaOperadores(t.app());
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
        auto &picker = static_cast<tpv::FrmCamareroGrafico &>(d);
        picker.seleccionaOperador(QStringLiteral("2"));
        tpv::test::TecleaClave(t, QStringLiteral("1002"));  // his card
        picker.Aceptar->click();
    });
    screen->CmdCierre->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(tpv::LeeEstadoSesion(t.app(), QStringLiteral("1")).Estado);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("LUIS"));
    EXPECT_EQ(de().Connection1().execute(QStringLiteral("SELECT Operador FROM DefMesas WHERE nMesa = '1'"))
                  .text(QStringLiteral("Operador")),
              QStringLiteral("1"));
}

// Asking for the operator again, the table left as it stands, hands the
// code box back for the next code, whether a new operator was chosen or
// the prompt was left without a choice.
TEST_P(FrmVentasTactilSuperScreen, AskingForTheOperatorAgainPutsTheFocusBackOnTheCode)
{
    fechaCorrecta();
    t->state<tpv::AjustesPantallaVentas>().OperadorGrafico = true;
    auto screen = muestra();
    int focos = 0;
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).PonerFocoCodigo = [&focos](tpv::App &) { ++focos; };
    de().Connection1().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '2'"), {true});
    tpv::CargaOperadores(t.app());
    struct Caso {
        const char *nombre;
        bool elige;
        QString operador;
    };
    const Caso casos[] = {
        {"another operator chosen", true, QStringLiteral("2")},
        {"left without a choice", false, QStringLiteral("2")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        focos = 0;
        t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [&c](QDialog &d) {
            auto &picker = static_cast<tpv::FrmCamareroGrafico &>(d);
            if (!c.elige) {
                d.reject();
                return;
            }
            picker.seleccionaOperador(QStringLiteral("2"));
            picker.Aceptar->click();
        });
        if (c.elige)
            tpv::test::TecleaClave(t, QStringLiteral("1002"));
        screen->SolicitaOperador();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(t->state<tpv::EstadoVenta>().CodigoOperadorActual, c.operador);
        EXPECT_EQ(focos, 1);
    }
}

// A closed session at the load with nobody at work yet: only the operator
// prompt is asked (the table is not handed over before it opens), and the
// chosen operator's right opens the session; the screen then loads for him.
TEST_P(FrmVentasTactilSuperScreen, AClosedSessionAtTheLoadAsksWhoWorksAndOpensUnderHisRight)
{
    fechaCorrecta();
    tpv::CierreSesion(t.app(), false, QDate(2024, 3, 4), QStringLiteral("1"));
    t->state<tpv::AjustesPantallaVentas>().OperadorGrafico = true;
    t->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QString());
    QString operadorAlPreguntar = QStringLiteral("?");
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this, &operadorAlPreguntar](QDialog &d) {
        operadorAlPreguntar = t->state<tpv::EstadoVenta>().CodigoOperadorActual;
        auto &picker = static_cast<tpv::FrmCamareroGrafico &>(d);
        picker.seleccionaOperador(QStringLiteral("1"));
        picker.Aceptar->click();
    });
    // ANA's opening password, then the opening cash, not given.
    tpv::test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmCuadreCaja"),
                       [](QDialog &d) { static_cast<tpv::FrmCuadreCaja &>(d).Command2_Click(); });
    auto screen = muestra();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(operadorAlPreguntar.isEmpty());
    EXPECT_TRUE(tpv::LeeEstadoSesion(t.app(), QStringLiteral("1")).Estado);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("ANA"));
    EXPECT_EQ(t->state<tpv::EstadoVenta>().MesaActual, QStringLiteral("1"));
}

TEST_P(FrmVentasTactilSuperScreen, MissingDefaultTableAsksForATable)
{
    struct Caso {
        const char *nombre;
        bool elige;
        QString mesaEsperada;
    };
    const Caso casos[] = {
        {"chosen table opens", true, QStringLiteral("5")},
        // Cancelled: the missing default table is tried and nothing opens.
        {"cancelled chooser", false, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TestApp local(connectionString());
        auto &aj = local->state<tpv::AjustesCaja>();
        aj.CajaDefecto = QStringLiteral("1");
        aj.MesaDefecto = QStringLiteral("99");
        aj.OperadorDefecto = QStringLiteral("1");
        local.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsFrmVentasTactilSuper::clickButton(QStringLiteral("Command1")));
        QString aviso;
        local.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = local->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        local.dialogs().expect(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
            auto &selector = static_cast<tpv::FrmPlaning &>(d);
            if (c.elige) {
                selector.seleccionaMesa(QStringLiteral("5"));
                selector.Aceptar->click();
            } else {
                selector.Cancelar->click();
            }
        });
        if (!c.elige) {
            // The missing table is told, tried once more and given up.
            for (int i = 0; i < 2; ++i)
                local.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                    EXPECT_TRUE(local->state<tpv::EstadoDialogos>().TextoMensaje.startsWith(
                        QStringLiteral("Error al abrir mesas ")));
                    d.accept();
                });
        }
        tpv::FrmVentasTactilSuper screen(local.app());
        screen.show();
        EXPECT_EQ(aviso, QStringLiteral("Hay un problema con la mesas defecto, no existe o esta dañada"));
        EXPECT_EQ(local->state<tpv::EstadoVenta>().MesaActual, c.mesaEsperada);
        EXPECT_TRUE(local->state<tpv::EstadoPantallaVentas>().VentasMostrada);
    }
}

TEST_P(FrmVentasTactilSuperScreen, WrongDateAnsweredNoMovesTheTillsDate)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        const QString texto = t->state<tpv::EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Verifique la fecha del sistema\r¿La fecha ")));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("2024 es correcta?")));
        // The day in words, its number, month and year: "lunes, 8 enero 2024".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("¿La fecha \\S+, \\d+ \\S+ 2024 es correcta\\?$")).match(texto).hasMatch()) << texto.toStdString();
        DialogsFrmVentasTactilSuper::clickButton(QStringLiteral("Command2"))(d);
    });
    t.dialogs().expect(QStringLiteral("FrmSeleccionaFecha"), [this](QDialog &d) {
        auto &f = static_cast<tpv::FrmSeleccionaFecha &>(d);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<tpv::FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("7"));
            k.accept();
        });
        f.Label1->click();
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), DialogsFrmVentasTactilSuper::accept());
        f.Command1->click();
    });
    auto screen = muestra();
    EXPECT_EQ(t->clock().today(), QDate(2024, 3, 7));
}

TEST_P(FrmVentasTactilSuperScreen, LoadWithTheConnectionDownStillFinishes)
{
    de().Connection1().close();
    // Every database step is skipped; the operator cannot be checked, so
    // he is asked for (and the picker is left); the default table cannot be
    // checked, so the notice and the chooser follow (telling it cannot read
    // its places), and the load ends all the same.
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), DialogsFrmVentasTactilSuper::reject());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsFrmVentasTactilSuper::accept());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<tpv::EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error en Planing. Descripcion ")));
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmPlaning"), DialogsFrmVentasTactilSuper::clickButton(QStringLiteral("Cancelar")));
    auto screen = muestra();
    EXPECT_TRUE(t->state<tpv::EstadoPantallaVentas>().VentasMostrada);
    EXPECT_TRUE(t->state<tpv::EstadoVenta>().MesaActual.isEmpty());
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas"));
    EXPECT_TRUE(registro().contains(QStringLiteral("Me mostre :)")));
}

// The link dropped before the load, the connection to get back known: the
// first database step tells the operator, reconnects and runs again, and the
// load ends as it does on a sound link, on the default table.
TEST_P(FrmVentasTactilSuperScreen, ALoadOnADroppedLinkReconnectsAndOpensTheDefaultTable)
{
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = de().Connection1().connectionString();
    // On the server the search looks for its data folder first.
    t->state<tpv::AjustesConexion>().RutaServidorDatos = t.folder().path();
    de().Connection1().close();
    auto &reconexion = t->state<tpv::EstadoReconexion>();
    reconexion.EsperaIntentoMs = 0;
    reconexion.TerminaPrograma = [](tpv::App &) { ADD_FAILURE() << "the till gave up"; };
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), DialogsFrmVentasTactilSuper::accept());  // connection lost
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), DialogsFrmVentasTactilSuper::accept());  // reconnecting
    fechaCorrecta();
    auto screen = muestra();
    EXPECT_TRUE(de().Connection1().isOpen());
    EXPECT_TRUE(t->state<tpv::EstadoPantallaVentas>().VentasMostrada);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().MesaActual, QStringLiteral("1"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("ANA"));
}

TEST_P(FrmVentasTactilSuperScreen, TimersLeaveTheDatabaseAloneWhileReconnecting)
{
    fechaCorrecta();
    auto screen = muestra();
    ASSERT_EQ(screen->Label5->text(), QStringLiteral("Reservas"));
    reserva(QStringLiteral("10:30:00"));
    de().Connection1().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, Codigo) VALUES (1, '1', 'A')"));

    t->state<tpv::EstadoReconexion>().ConexionActiva = false;
    screen->Timer4_Timer();
    screen->Timer5_Timer();
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas"));
    EXPECT_TRUE(screen->Label4->text().isEmpty());

    t->state<tpv::EstadoReconexion>().ConexionActiva = true;
    screen->Timer4_Timer();
    screen->Timer5_Timer();
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas hoy 1 en 1 hora hay 1"));
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("1"));
}

// The reservations label is refreshed only while the sales screen is the
// active screen: a tick under another screen leaves it as it was.
TEST_P(FrmVentasTactilSuperScreen, TheReservationsLabelWaitsWhileAnotherScreenIsOpen)
{
    fechaCorrecta();
    auto screen = muestra();
    reserva(QStringLiteral("10:30:00"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        screen->Timer4_Timer();
        EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas"));
        d.accept();
    });
    tpv::Aviso(t.app(), QStringLiteral("Aviso"));
    t.dialogs().verifyAllShown();
    screen->Timer4_Timer();
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas hoy 1 en 1 hora hay 1"));
}

// Every reservations tick on the sales screen sets the completion tick going
// again (a tick under another screen does not), and the label shows each
// part as it is read: when the reservations cannot be read it says
// "Reservas", not the count of the tick before.
TEST_P(FrmVentasTactilSuperScreen, TheReservationsTickRestartsTheCompletionAndShowsOnlyWhatItRead)
{
    fechaCorrecta();
    auto screen = muestra();
    reserva(QStringLiteral("10:30:00"));
    screen->TmrReservas->stop();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        screen->Timer4_Timer();
        EXPECT_FALSE(screen->TmrReservas->isActive());
        d.accept();
    });
    tpv::Aviso(t.app(), QStringLiteral("Aviso"));
    t.dialogs().verifyAllShown();
    screen->Timer4_Timer();
    EXPECT_TRUE(screen->TmrReservas->isActive());
    EXPECT_EQ(screen->TmrReservas->interval(), 50000);
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas hoy 1 en 1 hora hay 1"));

    db().execute(QStringLiteral("DROP TABLE Reservas"));
    screen->Timer4_Timer();
    EXPECT_EQ(screen->Label5->text(), QStringLiteral("Reservas"));
    EXPECT_TRUE(registro().contains(QStringLiteral("Error timer4 en ventas reservas "))) << registro().toStdString();
    tpv::db::applySchema(db());
}

// A touch on the clock runs the site's outside reservations program when
// its launcher stands in the program folder (in the program folder, with no
// shell), and the till hides behind its floating button: the marker written
// when none stands, one left behind kept as it is. A launcher that cannot be
// run is told and hides nothing; without one the till's own book opens.
TEST_P(FrmVentasTactilSuperScreen, TheClockRunsTheOutsideReservationsProgramAndHidesTheTill)
{
    fechaCorrecta();
    auto screen = muestra();
    const QString lanzador = t.folder().file(QStringLiteral("reservas.BAT"));
    const QString marcador = t.folder().file(QStringLiteral("ocultame.dat"));
    const QString huella = t.folder().file(QStringLiteral("arrancado.txt"));
    const auto instala = [&](bool ejecutable) {
        QFile f(lanzador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\npwd > arrancado.txt\n");
        f.close();
        f.setPermissions(ejecutable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
    };
    const auto marca = [&] {
        QFile f(marcador);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto vigia = [&] { return screen->window()->findChild<tpv::ui::BotonFlotante *>(); };
    const auto vuelve = [&] {
        ASSERT_NE(vigia(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vigia()->VentasOculta(); }, 3000));
        EXPECT_TRUE(screen->isMinimized());
        vigia()->Boton->click();
        EXPECT_FALSE(QFileInfo::exists(marcador));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia()->VentasOculta(); }, 3000));
        EXPECT_FALSE(screen->isMinimized());
    };

    // The launcher runs in the program folder; the marker is written.
    instala(true);
    screen->lblclock_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(huella); }, 3000));
    QTest::qWait(100);
    QFile h(huella);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromUtf8(h.readAll().trimmed())).canonicalPath(), QDir(t.folder().path()).canonicalPath());
    h.close();
    EXPECT_EQ(marca(), QByteArray("Apaga\n"));
    vuelve();

    // A marker left behind is honoured as it stands.
    QFile::remove(huella);
    {
        QFile f(marcador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de antes\n");
    }
    screen->lblclock_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(huella); }, 3000));
    EXPECT_EQ(marca(), QByteArray("de antes\n"));
    vuelve();

    // A launcher that cannot be run.
    QFile::remove(huella);
    instala(false);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<tpv::EstadoDialogos>().TextoMensaje, QStringLiteral("No se ha podido arrancar el programa de reservas"));
        d.accept();
    });
    screen->lblclock_Click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(QFileInfo::exists(marcador));
    EXPECT_FALSE(vigia()->TimrBotonFlotante->isActive());

    // Without a launcher, the book.
    QFile::remove(lanzador);
    t.dialogs().expect(QStringLiteral("frmReserva"), [](QDialog &d) { d.reject(); });
    screen->lblclock_Click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(QFileInfo::exists(marcador));
}

// The clock's connected ticks poll the web notices from the 12th on and keep
// polling on every later tick; a tick under another screen counts but asks
// nothing; a tick while reconnecting does not count. Only the server
// database holds notices for the tills.
TEST_P(FrmVentasTactilSuperScreen, TheClockPollsTheWebNoticesFromItsTwelfthTick)
{
    fechaCorrecta();
    auto screen = muestra();
    screen->Timer1->stop();
    const auto aviso = [&](const char *texto) {
        de().Connection1().execute(
            QStringLiteral("INSERT INTO AvisoWEB (NCAJA, DescripcionCaja, Aviso, Ver_TPV, Ver_Central, FechaEnvio, "
                           "TIPO, LEIDO) VALUES ('0', 'CENTRAL', ?, ?, ?, ?, '3', ?)"),
            {QString::fromUtf8(texto), true, false, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), false});
    };
    const auto pregunta = [&](const char *texto, bool si) {
        if (!isServer())
            return;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<tpv::EstadoDialogos>().TextoMensaje, QString::fromUtf8(texto));
            screen->Timer1_Timer();  // under the question: counted, nothing asked
            if (si)
                d.accept();
            else
                d.reject();
        });
    };
    const int &ticks = t->state<tpv::EstadoAvisosWeb>().ContadorAvisosWeb;
    aviso("Cierre a las 23 h");
    for (int i = 0; i < 11; ++i)
        screen->Timer1_Timer();
    t->state<tpv::EstadoReconexion>().ConexionActiva = false;
    screen->Timer1_Timer();
    t->state<tpv::EstadoReconexion>().ConexionActiva = true;
    EXPECT_EQ(ticks, 11);

    pregunta("Cierre a las 23 h", false);
    screen->Timer1_Timer();
    t.dialogs().verifyAllShown();
    pregunta("Cierre a las 23 h", true);
    screen->Timer1_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(ticks, isServer() ? 15 : 13);
    // Past the first quarter hour the poll goes on.
    for (int i = 0; i < 20; ++i)
        screen->Timer1_Timer();
    aviso("Llega el pedido de bebidas");
    pregunta("Llega el pedido de bebidas", true);
    screen->Timer1_Timer();
    t.dialogs().verifyAllShown();
    const qlonglong leidos = de().Connection1().session().query(QStringLiteral("SELECT COUNT(*) AS n FROM AvisoWEB WHERE LEIDO <> 0"))
                                 .integer(QStringLiteral("n"));
    EXPECT_EQ(leidos, isServer() ? 2 : 0);
}

// The clock watches the main server on every sixth tick once the start-up
// started it, with the database away or another screen open as well; a
// server it did not start is never watched.
TEST_P(FrmVentasTactilSuperScreen, TheClockWatchesTheServerEverySixthTickWhateverIsOpen)
{
    fechaCorrecta();
    auto screen = muestra();
    screen->Timer1->stop();
    const QString linea = QStringLiteral("Server apagado, se intenta volver a arrancar");
    auto &tareas = t->state<tpv::TareasCompaneros>();
    tareas.ProgramasCentralesArrancados = false;
    for (int i = 0; i < 12; ++i)
        screen->Timer1_Timer();
    EXPECT_EQ(t.dayLog().count(linea), 0);

    tareas.ProgramasCentralesArrancados = true;
    auto &conexion = t->state<tpv::EstadoReconexion>().ConexionActiva;
    conexion = false;
    for (int i = 0; i < 3; ++i)
        screen->Timer1_Timer();
    conexion = true;
    EXPECT_EQ(t.dayLog().count(linea), 0);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        for (int i = 0; i < 3; ++i)
            screen->Timer1_Timer();
        d.accept();
    });
    tpv::Aviso(t.app(), QStringLiteral("Cobro en curso"));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t.dayLog().count(linea), 1);
    for (int i = 0; i < 6; ++i)
        screen->Timer1_Timer();
    EXPECT_EQ(t.dayLog().count(linea), 2);
}

// The clock counts the covers of the open tables in a restaurant, never in
// a shop; arming the clock again (after the timed-tables notice) counts them
// in either.
TEST_P(FrmVentasTactilSuperScreen, TheClockCountsCoversOutsideAShopAndItsRestartAlways)
{
    fechaCorrecta();
    auto screen = muestra();
    screen->Timer1->stop();
    de().Connection1().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Comensales = 3 WHERE nMesa = '12'"),
                               {true});
    auto &pantalla = t->state<tpv::ParametrosPantallaVentas>();
    t->state<tpv::AjustesImpresion>().ImprimirComensales = true;
    const auto olvida = [&] { screen->LblOcupacion->clear(); };

    pantalla.EsTienda = true;
    olvida();
    screen->Timer1_Timer();
    EXPECT_TRUE(screen->LblOcupacion->text().isEmpty());
    screen->ArrancaTimer1();
    EXPECT_FALSE(screen->LblOcupacion->text().isEmpty());
    EXPECT_TRUE(screen->Timer1->isActive());
    EXPECT_EQ(screen->Timer1->interval(), 30000);
    screen->Timer1->stop();

    pantalla.EsTienda = false;
    olvida();
    screen->Timer1_Timer();
    EXPECT_FALSE(screen->LblOcupacion->text().isEmpty());
}

// A shop's keys, with and without the card key: each visible key is the one
// a finger finds at its place (no key stands over another), the search key
// stands where the transfer key stood when there is no card key, and the
// search and customers keys, pressed where they are seen, open their screens.
TEST_P(FrmVentasTactilSuperScreen, EachKeyOfAShopIsTheOneTouchedAtItsPlace)
{
    for (const bool tarjetas : {false, true}) {
        SCOPED_TRACE(tarjetas ? "con tecla de tarjeta" : "sin tecla de tarjeta");
        TestApp local(connectionString());
        auto &caja = local->state<tpv::AjustesCaja>();
        caja.CajaDefecto = QStringLiteral("1");
        caja.MesaDefecto = QStringLiteral("1");
        caja.OperadorDefecto = QStringLiteral("1");
        local->state<tpv::ParametrosPantallaVentas>().EsTienda = true;
        local->state<tpv::ParametrosCobro>().BotonTarjetas = tarjetas;
        // The repeat and park keys shown as well.
        local->state<tpv::ParametrosDocumentos>().MostrarRepUltimo = true;
        local->state<tpv::ParametrosCocina>().ParkingMostrar = true;
        local.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsFrmVentasTactilSuper::clickButton(QStringLiteral("Command1")));
        tpv::FrmVentasTactilSuper screen(local.app());
        screen.show();
        screen.Form_Activate();
        local.dialogs().verifyAllShown();
        QWidget *marco = screen.FrameCentrado;
        // The control of the frame a touch at `punto` lands on.
        const auto tocado = [marco](QPoint punto) {
            QWidget *w = marco->childAt(punto);
            while (w && w->parentWidget() != marco)
                w = w->parentWidget();
            return w;
        };
        for (tpv::ui::TouchButton *b : marco->findChildren<tpv::ui::TouchButton *>(Qt::FindDirectChildrenOnly)) {
            if (!b->isVisibleTo(marco))
                continue;
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(tocado(b->geometry().center()), b);
        }
        if (!tarjetas) {
            EXPECT_EQ(screen.fpBtn1->geometry(), screen.Command2->geometry());
        }
        ASSERT_TRUE(screen.Command8->isVisibleTo(marco));
        ASSERT_TRUE(screen.Command5->isVisibleTo(marco));
        // The customers key stands in for the transfer key the shop hides.
        EXPECT_EQ(screen.CmdClientes->isVisibleTo(marco), !tarjetas);
        struct Tecla {
            tpv::ui::TouchButton *tecla;
            QStringList pantallas;
        };
        std::vector<Tecla> teclas{{screen.fpBtn1, {QStringLiteral("FrmBuscar")}}};
        if (!tarjetas)
            teclas.push_back({screen.CmdClientes, {QStringLiteral("frmopciones"), QStringLiteral("FrmAsociaAlbaranCliente")}});
        for (const Tecla &k : teclas) {
            SCOPED_TRACE(k.tecla->objectName().toStdString());
            QSignalSpy pulsada(k.tecla, &QAbstractButton::clicked);
            const QPoint centro = k.tecla->geometry().center();
            QWidget *w = tocado(centro);
            ASSERT_NE(w, nullptr);
            for (const QString &p : k.pantallas)
                local.dialogs().expect(p, DialogsFrmVentasTactilSuper::reject());
            QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(marco, centro));
            local.dialogs().verifyAllShown();
            EXPECT_EQ(pulsada.count(), 1);
        }
    }
}

TEST_P(FrmVentasTactilSuperScreen, LayoutRulesOfTheLoad)
{
    struct Caso {
        const char *nombre;
        std::function<void(TestApp &)> ajusta;
        std::function<void(tpv::FrmVentasTactilSuper &)> comprueba;
    };
    const Caso casos[] = {
        {"no cash key and no print key: pay keys move left",
         [](TestApp &a) {
             a->state<tpv::AjustesPantallaVentas>().BotonContado = false;
             a->state<tpv::AjustesImpresion>().BotonImprimir = false;
         },
         [](tpv::FrmVentasTactilSuper &s) {
             EXPECT_FALSE(s.FpContado->isVisibleTo(s.FrameCentrado));
             EXPECT_FALSE(s.CmdF1->isVisibleTo(s.FrameCentrado));
             EXPECT_EQ(s.CmdF12->x(), s.FpContado->x());
             EXPECT_EQ(s.CmdParcial->geometry(), s.CmdF1->geometry());
         }},
        {"payments off hide the pay keys",
         [](TestApp &a) { a->state<tpv::AjustesPantallaVentas>().CobrarActivo = false; },
         [](tpv::FrmVentasTactilSuper &s) {
             EXPECT_FALSE(s.CmdF12->isVisibleTo(s.FrameCentrado));
             EXPECT_FALSE(s.CmdParcial->isVisibleTo(s.FrameCentrado));
         }},
        {"button texts on: the cash key says Contado too",
         [](TestApp &a) { a->state<tpv::ParametrosPantallaVentas>().TextoBoton = true; },
         [](tpv::FrmVentasTactilSuper &s) {
             EXPECT_EQ(s.FpContado->caption(), QStringLiteral("Contado"));
             EXPECT_EQ(s.CmdF1->caption(), QStringLiteral("Imprime"));
             EXPECT_EQ(s.CmdParcial->caption(), QStringLiteral("Parcial"));
         }},
        {"page keys of both panels show their arrows",
         [](TestApp &) {},
         [](tpv::FrmVentasTactilSuper &s) {
             for (tpv::ui::TouchButton *b : {s.panelArticulos->Command6, s.panelArticulos->command4,
                                             s.panelFamilias->IMAGE1, s.panelFamilias->IMAGE2}) {
                 SCOPED_TRACE(b->objectName().toStdString());
                 EXPECT_FALSE(b->picture().isNull());
                 EXPECT_TRUE(b->caption().isEmpty());
             }
         }},
        {"offline till takes payments and shows OFFLINE",
         [](TestApp &a) {
             a->state<tpv::AjustesPantallaVentas>().CobrarActivo = false;
             a->state<tpv::AjustesConexion>().ModoOffline = true;
         },
         [](tpv::FrmVentasTactilSuper &s) {
             EXPECT_TRUE(s.CmdF12->isVisibleTo(s.FrameCentrado));
             EXPECT_EQ(s.Label8->text(), QStringLiteral("OFFLINE"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TestApp local(connectionString());
        auto &caja = local->state<tpv::AjustesCaja>();
        auto &conexion = local->state<tpv::AjustesConexion>();
        caja.CajaDefecto = QStringLiteral("1");
        caja.MesaDefecto = QStringLiteral("1");
        caja.OperadorDefecto = QStringLiteral("1");
        c.ajusta(local);
        if (conexion.ModoOffline)
            local.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), DialogsFrmVentasTactilSuper::accept());
        else
            local.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsFrmVentasTactilSuper::clickButton(QStringLiteral("Command1")));
        tpv::FrmVentasTactilSuper screen(local.app());
        screen.show();
        c.comprueba(screen);
        // The cleared transfer key is replaced by the customers key.
        EXPECT_NE(screen.Command2->isVisibleTo(screen.FrameCentrado), screen.CmdClientes->isVisibleTo(screen.FrameCentrado));
    }
}

TPV_ENGINE_TEST_SUITE(FrmVentasTactilSuperScreen);

} // namespace
