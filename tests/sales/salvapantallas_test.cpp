// The sales screen's screen saver and the end-of-day power-off of its
// 30-second timer, on both engines, with the pointer and the clock in the
// test's hands.
#include "sales/frm_ventas_tactil_super.h"

#include "access/energia_falsa.h"
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "platform/cls_timer.h"
#include "platform/connection.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "startup/secuencia_arranque.h"
#include "ui/dialog_confirmacion.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "sales/salida_programa.h"
#include "services/enlace_camaras.h"
#include "state/estado_camaras.h"
#include "sales/busqueda_codigo.h"
#include "sales/cambio_mesa.h"
#include "sales/cierre_venta.h"
#include "sales/total_mesa.h"
#include "orders/cierra_mesa.h"
#include "core/data_environment.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_filas_creadas.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/accion_boton_operador.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/identificacion_operador.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "core/lineas_mesa.h"
#include "access/login_camarero.h"
#include "access/frm_salir.h"
#include "closing/frm_mov_caja.h"
#include "ui/frm_cambia_cantidad.h"
#include "support/lineas_prueba.h"
#include "state/parametros_pantalla_ventas.h"
#include "mensaje_encima.h"
#include "support/servicio_codigos.h"
#include "support/sesion_que_falla.h"
#include "support/till_test.h"
#include "ui/frm_selecciona_fecha.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class SalvapantallasScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        t->state<ParametrosPantallaVentas>().Salvapantallas = 120;
        screen = openSalesScreen();
        screen->PosicionPuntero = [this] { return puntero; };
        // The operator key records each time it asks for the operator.
        tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [this](App &) { ++preguntas; };
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            screen->tmrSalvapantallas_Timer();
    }

    // The restart launcher in the program folder, a script that leaves the
    // file "lanzado" in the folder it runs in, with "Sleep.exe" beside it
    // or not; answers the path of that file.
    QString ponLanzadera(bool conSleep)
    {
        QFile lanzadera(t.folder().file(QStringLiteral("sleeplanzadera.bat")));
        EXPECT_TRUE(lanzadera.open(QIODevice::WriteOnly));
        lanzadera.write("#!/bin/sh\ntouch lanzado\n");
        lanzadera.close();
        lanzadera.setPermissions(lanzadera.permissions() | QFileDevice::ExeOwner);
        if (conSleep) {
            QFile sleep(t.folder().file(QStringLiteral("Sleep.exe")));
            EXPECT_TRUE(sleep.open(QIODevice::WriteOnly));
        }
        return t.folder().file(QStringLiteral("lanzado"));
    }

    static bool aparece(const QString &fichero, int ms)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!QFile::exists(fichero) && reloj.elapsed() < ms)
            QThread::msleep(20);
        return QFile::exists(fichero);
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    QPoint puntero{400, 300};
    int preguntas = 0;
};

TEST_P(SalvapantallasScreen, AfterTheIdleTimeTheOperatorIsAskedFor)
{
    EXPECT_TRUE(screen->tmrSalvapantallas->isActive());
    EXPECT_EQ(screen->tmrSalvapantallas->interval(), 1000);
    auto &inactividad = t->state<EstadoIdentificacionOperador>().TicksInactividad;
    inactividad = 0;
    screen->txtCantidad->setText(QStringLiteral("5"));
    ticks(59);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("5"));
    ticks(1);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("1"));
    EXPECT_EQ(inactividad, 60);
    ticks(59);
    EXPECT_EQ(preguntas, 0);
    ticks(1);
    EXPECT_EQ(preguntas, 1);
    // A new idle period starts after it.
    ticks(119);
    EXPECT_EQ(preguntas, 1);
    ticks(1);
    EXPECT_EQ(preguntas, 2);
}

TEST_P(SalvapantallasScreen, MovesPressesAndOtherScreensRestartTheCount)
{
    ticks(100);
    puntero += QPoint(1, 0);  // one pixel away
    ticks(1);
    EXPECT_EQ(screen->SegundosInactivo, 0);
    ticks(119);
    EXPECT_EQ(preguntas, 0);
    ticks(1);
    EXPECT_EQ(preguntas, 1);

    // A press on a family button restarts the count.
    ticks(100);
    emit screen->panelFamilias->actividad();
    EXPECT_EQ(screen->SegundosInactivo, 0);
    ticks(119);
    EXPECT_EQ(preguntas, 1);

    // A delivery note closed on a chosen day restarts it too (here a budget
    // that is not there: the closing is tried and told).
    emit screen->panelFamilias->actividad();
    ticks(100);
    t.dialogs().expect(QStringLiteral("FRmCambioFechaHora"),
                       [](QDialog &d) { static_cast<FRmCambioFechaHora &>(d).Command1->click(); });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    screen->AlbaranesPresupuestos({987654});
    t.dialogs().verifyAllShown();
    EXPECT_EQ(screen->SegundosInactivo, 0);
    ticks(119);
    EXPECT_EQ(preguntas, 1);

    // Another screen over the sales screen keeps the count at 0.
    test::ConAvisoEncima(t, [this] {
        ticks(200);
        EXPECT_EQ(screen->SegundosInactivo, 0);
        EXPECT_EQ(screen->PosicionReposo, QPoint(0, 0));
    });
    EXPECT_EQ(preguntas, 1);
}

TEST_P(SalvapantallasScreen, APointerAtTheOriginAndTheTickCounterWrap)
{
    puntero = QPoint(0, 0);
    ticks(300);
    EXPECT_LE(screen->SegundosInactivo, 1);
    EXPECT_EQ(preguntas, 0);

    auto &inactividad = t->state<EstadoIdentificacionOperador>().TicksInactividad;
    inactividad = 4001;
    ticks(1);
    EXPECT_EQ(inactividad, 11);
}

// With automatic parking, the counter table's lines of another operator are
// parked when a new operator takes the idle till (the counter not working
// as a bar, so the operator key leaves them).
TEST_P(SalvapantallasScreen, AnotherOperatorsLinesOnTheCounterTableAreParkedForHim)
{
    auto &venta = t->state<EstadoVenta>();
    ASSERT_EQ(venta.MesaActual, t->state<AjustesCaja>().MesaDefecto);
    t->state<AjustesCaja>().MesaDefectoBarra = false;
    t->state<AjustesPantallaVentas>().CobrarPlaning = false;
    test::LineaDePruebaEnMesa(t, t->state<AjustesCaja>().CajaDefecto, venta.MesaActual);
    QList<LineaTicket> lineas = venta.LineasTicket;
    lineas[1].Operador = QStringLiteral("1");
    venta.SustituyeLineas(lineas);
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [](App &a) {
        a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    };
    for (const bool parkingAuto : {false, true}) {
        SCOPED_TRACE(parkingAuto ? "automatic parking" : "no automatic parking");
        t->state<ParametrosCocina>().ParkingAuto = parkingAuto;
        venta.PonCodigoOperadorActual(QStringLiteral("1"));
        ticks(120);
        EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("2"));
        const int aparcadas =
            int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Aparcados")).integer(QStringLiteral("n")));
        EXPECT_EQ(aparcadas, parkingAuto ? 1 : 0);
        EXPECT_EQ(int(DameLineasMesa(t.app(), venta.MesaActual).recordCount()), parkingAuto ? 0 : 1);
    }
}

// Where the till collects from the table plan, a new operator taking the
// idle till is sent to the plan; not the same operator, not at a table of
// the program's own, not at the counter table working as a bar.
TEST_P(SalvapantallasScreen, ANewOperatorAtTheIdleTillIsSentToTheTablePlan)
{
    auto &venta = t->state<EstadoVenta>();
    auto &caja = t->state<AjustesCaja>();
    t->state<AjustesPantallaVentas>().CobrarPlaning = true;
    t->state<ParametrosPantallaVentas>().PlaningGrafico = false;
    const QString mesaDefecto = caja.MesaDefecto;
    const struct {
        const char *caso;
        const char *nuevoOperador;
        QString mesa;
        bool barra;
        bool plano;
    } casos[] = {
        {"a new operator", "2", mesaDefecto, false, true},
        {"the same operator", "1", mesaDefecto, false, false},
        {"a table of the program's own", "2", QStringLiteral("998"), false, false},
        {"the counter working as a bar", "2", mesaDefecto, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caja.MesaDefectoBarra = c.barra;
        venta.PonMesaActual(c.mesa);
        venta.PonCodigoOperadorActual(QStringLiteral("1"));
        const QString nuevo = QString::fromLatin1(c.nuevoOperador);
        tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [nuevo](App &a) {
            a.state<EstadoVenta>().PonCodigoOperadorActual(nuevo);
        };
        int planos = 0;
        if (c.plano)
            t.dialogs().expect(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                ++planos;
                d.reject();
            });
        ticks(120);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(planos, c.plano ? 1 : 0);
        EXPECT_EQ(venta.CodigoOperadorActual, nuevo);
        EXPECT_EQ(screen->PosicionReposo, QPoint(0, 0));
        EXPECT_EQ(screen->SegundosInactivo, 0);
    }
}

TEST(DentroHorarioApagado, TheWindowOfEachTill)
{
    struct Case {
        const char *inicio, *caja, *ahora;
        bool dentro;
    };
    const Case cases[] = {
        // Till 3 from 22:00: 22:07 to 00:00, across midnight, ends included.
        {"22:00", "3", "22:07", true}, {"22:00", "3", "23:59", true}, {"22:00", "3", "00:00", true},
        {"22:00", "3", "00:01", false}, {"22:00", "3", "22:06", false},
        // Till 1 from 20:00: 20:09 to 22:00, ends excluded.
        {"20:00", "1", "20:09", false}, {"20:00", "1", "20:10", true}, {"20:00", "1", "22:00", false},
        // Till 12 starts two minutes early.
        {"20:00", "12", "19:58", false}, {"20:00", "12", "19:59", true},
        // No window, or one that is no time.
        {"", "1", "20:30", false}, {"xx", "1", "20:30", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inicio << " till " << c.caja << " at " << c.ahora);
        EXPECT_EQ(DentroHorarioApagado(QString::fromLatin1(c.inicio), QString::fromLatin1(c.caja),
                                       QTime::fromString(QString::fromLatin1(c.ahora), QStringLiteral("HH:mm"))),
                  c.dentro);
    }
}

// The 30-second timer powers off only after its first 31 connected ticks,
// and only inside the window.
TEST_P(SalvapantallasScreen, TheMainTimerPowersOffInTheEndOfDayWindow)
{
    QStringList energia;
    test::EnergiaFalsa::instala(t.app(), energia);
    t->state<EstadoTimerPrincipal>().ContadorArranque = 0;
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
    t->state<AjustesPantallaVentas>().ZIniciaApagado = QStringLiteral("10:00");
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    for (int i = 0; i < 31; ++i)
        screen->Timer1_Timer();
    EXPECT_TRUE(energia.isEmpty());
    EXPECT_TRUE(screen->isVisible());

    t.dialogs().expect(QStringLiteral("FrmApagar"), [](QDialog &d) { d.reject(); });
    screen->Timer1_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(energia.value(energia.size() - 1), QStringLiteral("salir"));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("apagado")));
}

// Inside the blind closing's own hours the end-of-day power-off runs that
// closing first: carried out, the machine stays on and the program still
// ends; cancelled, the power-off screen follows. Outside its hours, or with
// no hours set, the closing never runs by itself.
TEST_P(SalvapantallasScreen, TheEndOfDayPowerOffRunsTheBlindClosingInsideItsHours)
{
    struct Caso {
        const char *nombre;
        const char *horario;
        bool realizada;      // what the closing screen leaves
        bool abreZeta, apaga;
    };
    const Caso casos[] = {
        {"carried out", "10:00-11:00", true, true, false},
        {"cancelled", "10:00-11:00", false, true, true},
        {"outside its hours", "12:00-13:00", true, false, true},
        {"no hours", "sin horario", true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        screen = openSalesScreen();
        QStringList energia;
        test::EnergiaFalsa::instala(t.app(), energia);
        auto &cierre = t->state<ParametrosCierre>();
        cierre.ZetaCiegaAuto = true;
        cierre.ZetaCiegaAutomatica = false;
        t->state<AjustesPantallaVentas>().ZCiegaAutoHorario = QString::fromLatin1(c.horario);
        t->state<EstadoTimerPrincipal>().ContadorArranque = 31;
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesPantallaVentas>().ZIniciaApagado = QStringLiteral("10:00");
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
        const qsizetype yaEscrito = t.dayLog().size();
        bool automatica = false;
        if (c.abreZeta)
            t.dialogs().expect(QStringLiteral("FrmZetaCiega"), [&](QDialog &d) {
                automatica = t->state<ParametrosCierre>().ZetaCiegaAutomatica;
                // A closing carried out leaves by accepting; a refused one
                // is cancelled.
                if (c.realizada) {
                    t->state<ParametrosCierre>().ZetaCiegaHecha = true;
                    d.accept();
                } else {
                    d.reject();
                }
            });
        if (c.apaga)
            t.dialogs().expect(QStringLiteral("FrmApagar"), [](QDialog &d) { d.reject(); });
        screen->Timer1_Timer();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(automatica, c.abreZeta);
        const QString registro = t.dayLog().mid(yaEscrito);
        EXPECT_EQ(registro.contains(QStringLiteral("Zeta ciega auto")), c.abreZeta);
        EXPECT_EQ(registro.contains(QStringLiteral("apagado")), c.apaga);
        // A closing carried out is no longer the unattended one.
        EXPECT_EQ(cierre.ZetaCiegaAutomatica, c.abreZeta && !c.realizada);
        EXPECT_EQ(energia.value(energia.size() - 1), QStringLiteral("salir"));
        EXPECT_FALSE(screen->isVisible());
    }
}

// New data from the central office: the tariff timer asks on its eleventh
// tick; no asks again eleven ticks later; yes ends the program for the
// restart.
TEST_P(SalvapantallasScreen, NewCentralDataAsksToRestart)
{
    QStringList energia;
    test::EnergiaFalsa::instala(t.app(), energia);
    kAjusteNuevosDatos.guarda(t.app(), QStringLiteral("SI"));
    t->state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral = 0;
    const auto pregunta = [this](bool si) {
        t.dialogs().expect(QStringLiteral("Dialog"), [this, si](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(
                QStringLiteral("Se han descargado datos nuevos desde la central")));
            auto &confirma = static_cast<Dialog &>(d);
            EXPECT_EQ(confirma.NumeroSegundos, 10);
            if (si)
                confirma.Si();
            else
                confirma.No();
        });
    };
    for (int i = 0; i < 10; ++i)
        screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    pregunta(false);
    screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    for (int i = 0; i < 10; ++i)
        screen->TmrTarifa_Timer();
    EXPECT_TRUE(energia.isEmpty());
    // A launcher without "Sleep.exe" beside it is not started.
    const QString marca = ponLanzadera(false);
    pregunta(true);
    screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(kAjusteNuevosDatos.lee(t.app()), QStringLiteral("TURBOAUTO"));
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_FALSE(aparece(marca, 500));
    EXPECT_FALSE(screen->isVisible());
    // The restart leaves no database connection of the till open.
    auto &de = t->state<DataEnvironment>();
    for (DataConnection *c : {&de.Connection1(), &de.Connection2(), &de.Connection3(), &de.Connection4()})
        EXPECT_FALSE(c->isOpen());
}

// The restart starts the launcher "sleeplanzadera.bat" of the program
// folder, in that folder, when "Sleep.exe" lies beside it.
TEST_P(SalvapantallasScreen, TheRestartStartsTheLauncherBesideSleep)
{
    QStringList energia;
    test::EnergiaFalsa::instala(t.app(), energia);
    const QString marca = ponLanzadera(true);
    kAjusteNuevosDatos.guarda(t.app(), QStringLiteral("SI"));
    t->state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral = 10;
    t.dialogs().expect(QStringLiteral("Dialog"), [](QDialog &d) { static_cast<Dialog &>(d).Si(); });
    screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(aparece(marca, 5000));
}

// With the camera link on, the restart for new central data closes the link
// after giving the camera program its time, without the shutdown event that
// leaving the program sends.
TEST_P(SalvapantallasScreen, TheRestartClosesTheCameraLinkWithoutTheShutdownEvent)
{
    QStringList energia;
    test::EnergiaFalsa::instala(t.app(), energia);
    auto &dispositivos = t->state<AjustesDispositivos>();
    dispositivos.UsaCamaras = true;
    dispositivos.CamarasIp = QStringLiteral("10.0.0.9");
    dispositivos.CamarasPuerto = QStringLiteral("camaras.txt");
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    AbreEnlaceCamaras(t.app());
    ASSERT_TRUE(t->state<EstadoCamaras>().ConCamaras);
    const QString eventos = t.folder().file(QStringLiteral("camaras.txt"));

    kAjusteNuevosDatos.guarda(t.app(), QStringLiteral("SI"));
    t->state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral = 0;
    for (int i = 0; i < 10; ++i)
        screen->TmrTarifa_Timer();
    const auto aviso = [this] {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Cerrando aplicacion ..."));
            d.accept();
        });
    };
    t.dialogs().expect(QStringLiteral("Dialog"), [](QDialog &d) { static_cast<Dialog &>(d).Si(); });
    aviso();
    QElapsedTimer reloj;
    reloj.start();
    screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_GE(reloj.elapsed(), kEsperaCierreCamaras);
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_FALSE(QFile::exists(eventos));
}

// Leaving the program sends the shutdown event while the databases are
// still open, closes them, then waits as long before the link closes.
TEST_P(SalvapantallasScreen, LeavingSendsTheShutdownEventThenClosesTheConnectionsAndTheLink)
{
    auto &dispositivos = t->state<AjustesDispositivos>();
    dispositivos.UsaCamaras = true;
    dispositivos.CamarasIp = QStringLiteral("10.0.0.9");
    dispositivos.CamarasPuerto = QStringLiteral("camaras.txt");
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    AbreEnlaceCamaras(t.app());
    ASSERT_TRUE(t->state<EstadoCamaras>().ConCamaras);
    const QString eventos = t.folder().file(QStringLiteral("camaras.txt"));
    bool abiertaEnAviso = false;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Cerrando aplicacion ..."));
        abiertaEnAviso = t->state<DataEnvironment>().Connection1().isOpen();
        d.accept();
    });
    QElapsedTimer reloj;
    reloj.start();
    CierraConexionesSalida(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_GE(reloj.elapsed(), kEsperaCierreCamaras);
    EXPECT_TRUE(QFile::exists(eventos));
    EXPECT_FALSE(abiertaEnAviso);
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
}

// A connection lost during the tariff tick (here while the restart question
// stands) ends the tick before the quick panel and the daily terminal entry;
// the next connected tick makes the entry.
TEST_P(SalvapantallasScreen, AConnectionLostDuringTheTariffTickLeavesTheTerminalEntry)
{
    kAjusteNuevosDatos.guarda(t.app(), QStringLiteral("SI"));
    t->state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral = 10;
    auto &arranque = t->state<EstadoSecuenciaArranque>();
    arranque.FechaRegistroEquipo = QStringLiteral("04/03/2024");
    t.dialogs().expect(QStringLiteral("Dialog"), [this](QDialog &d) {
        t->state<EstadoReconexion>().ConexionActiva = false;
        static_cast<Dialog &>(d).No();
    });
    screen->TmrTarifa_Timer();
    t.dialogs().verifyAllShown();
    t->state<EstadoReconexion>().ConexionActiva = true;
    EXPECT_EQ(arranque.FechaRegistroEquipo, QStringLiteral("04/03/2024"));
    screen->TmrTarifa_Timer();
    EXPECT_EQ(arranque.FechaRegistroEquipo, QStringLiteral("05/03/2024"));
}

// The all-tills status mail leaves from the tariff timer while the sales
// screen is in use, not while another screen stands over it.
TEST_P(SalvapantallasScreen, TheStatusMailWaitsWhileAnotherScreenIsOverTheSalesScreen)
{
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    QDir().mkpath(carpeta);
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    auto &pf = t->state<ParametrosFilasCreadas>();
    pf.EnvioHorarioCajas = QStringLiteral("00:00-23:59");
    pf.EnvioTiempoCajas = QStringLiteral("3");
    const auto enviados = [&] {
        return QDir(carpeta).entryList({QStringLiteral("Estado caja*.txt")}, QDir::Files).size();
    };
    test::ConAvisoEncima(t, [this] { screen->TmrTarifa_Timer(); });
    EXPECT_EQ(enviados(), 0);
    screen->TmrTarifa_Timer();
    EXPECT_EQ(enviados(), 1);
}

// The tariff timer recomputes the open table's time-charged lines only
// while the sales screen itself is in use, not under an operator screen.
TEST_P(SalvapantallasScreen, TheTariffTimerRecomputesTimedLinesOnlyOnTheSalesScreen)
{
    auto &venta = t->state<EstadoVenta>();
    LineaMesaNueva l = test::LineaDeMesa(venta.MesaActual, QStringLiteral("BILLAR"), QStringLiteral("Billar"), 0, 0.05);
    l.Caja = QStringLiteral("1");
    l.Fecha = QStringLiteral("05/03/24");
    l.Hora = QStringLiteral("10:15:00");
    l.Grupo = QStringLiteral("0");
    l.TipoArticulo = QStringLiteral("J");
    LineaTicket m;
    m.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
    m.TipoArticulo = QStringLiteral("J");
    m.Descripcion = QStringLiteral("Billar");
    m.Punitario = 0.05;
    m.FechaHora = QStringLiteral("05/03/2024-10:15");
    venta.SustituyeLineas({LineaTicket{}, m});
    venta.PonSiguienteLinea(2);
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(11, 0)));

    FrmLoginCamarero login(t.app(), screen.get());
    t.dialogs().expect(QStringLiteral("FrmLoginCamarero"), [this](QDialog &d) {
        screen->TmrTarifa_Timer();
        d.reject();
    });
    t.app().dialogs().show(login);
    t.dialogs().verifyAllShown();
    EXPECT_DOUBLE_EQ(venta.LineasTicket[1].Cantidad, 0);

    screen->TmrTarifa_Timer();
    EXPECT_DOUBLE_EQ(venta.LineasTicket[1].Cantidad, 45);
    EXPECT_DOUBLE_EQ(venta.LineasTicket[1].Precio, 2.25);
}

// The tariff timer tops the WiFi code pool up after PINCODE_ACTUALIZA
// ticks (every sixth tick with 5, every tick with 0), also while another
// screen is over the sales screen.
TEST_P(SalvapantallasScreen, TheTariffTimerTopsUpTheWifiCodePool)
{
    test::ServicioCodigos servicio;  // every request fails, so each top-up asks for the whole pool
    t.dialogs().setStandingAnswer(test::DialogScript::esperaCierre());
    t->state<AjustesDispositivos>().PincodeDireccion = servicio.url();
    t->state<ParametrosCobro>().PincodeActualiza = 5;
    t->state<EstadoPantallaVentas>().ContadorPinCodes = 0;
    for (int i = 0; i < 5; ++i)
        screen->TmrTarifa_Timer();
    EXPECT_EQ(servicio.peticiones, 0);
    screen->TmrTarifa_Timer();
    EXPECT_EQ(servicio.peticiones, 40);
    for (int i = 0; i < 5; ++i)
        screen->TmrTarifa_Timer();
    EXPECT_EQ(servicio.peticiones, 40);

    // With 0, every tick; under another screen too.
    t->state<ParametrosCobro>().PincodeActualiza = 0;
    test::ConAvisoEncima(t, [this] { screen->TmrTarifa_Timer(); });
    EXPECT_EQ(servicio.peticiones, 80);
    screen->TmrTarifa_Timer();
    EXPECT_EQ(servicio.peticiones, 120);
}

// The sales screen tops the pool up when it loads, one download window per
// request (without an address, as in every other test, it asks nothing).
class PinCodesAlCargar : public test::TillTest
{
};

TEST_P(PinCodesAlCargar, TheSalesScreenTopsUpThePoolAtItsLoad)
{
    loadStartupState();
    test::ServicioCodigos servicio;  // every request fails, so each top-up asks for the whole pool
    t->state<AjustesDispositivos>().PincodeDireccion = servicio.url();
    t.dialogs().setStandingAnswer(test::DialogScript::esperaCierre());
    auto screen = openSalesScreen();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(servicio.peticiones, 40);
    EXPECT_EQ(t.dialogs().shown().count(QStringLiteral("FRmCodigoPin")), 40);
}

TPV_ENGINE_TEST_SUITE(PinCodesAlCargar);

// A till started in test mode presses its own keys.
class PruebaAutomaticaScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();  // the run presses the quick cash key
        t->state<EstadoSecuenciaArranque>().ModoPruebaAutomatica = true;
        screen = openSalesScreen();
        screen->AzarPrueba = [] { return 0.99; };  // family 29: none on the demo
        tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [this](App &) { ++operador; };
    }
    std::unique_ptr<FrmVentasTactilSuper> screen;
    int operador = 0;
};

TEST_P(PruebaAutomaticaScreen, TheRunPressesTheCycleAndStopsItself)
{
    ASSERT_TRUE(screen->UnTimer);
    EXPECT_TRUE(screen->UnTimer->Enabled());
    EXPECT_EQ(screen->UnTimer->Interval(), 500);
    EXPECT_TRUE(screen->FrameTest->isVisibleTo(screen->FrameCentrado));
    screen->fpBtn4->click();
    EXPECT_FALSE(screen->UnTimer->Enabled());
    EXPECT_FALSE(t->state<EstadoSecuenciaArranque>().ModoPruebaAutomatica);
    screen->fpBtn3->click();
    EXPECT_EQ(screen->UnTimer->Interval(), 1000);
    EXPECT_TRUE(t->state<EstadoSecuenciaArranque>().ModoPruebaAutomatica);
    screen->UnTimer->setEnabled(false);  // the ticks below are the test's

    // The first tick opens the table plan and the tick that finds it on top
    // answers it with the counter key; the operator key at its step.
    bool respondido = false;
    t.dialogs().expect(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
        screen->UnTimer_Timer();
        respondido = !d.isVisible() || d.result() != 0;
        if (!respondido)
            d.reject();
    });
    screen->UnTimer_Timer();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(respondido);
    EXPECT_EQ(screen->PasoPrueba, 2);  // the nested tick took its step
    screen->PasoPrueba = 1;
    screen->UnTimer_Timer();
    EXPECT_EQ(operador, 1);
    EXPECT_EQ(screen->PasoPrueba, 2);

    // 300 ticks at most.
    screen->UnTimer->setEnabled(true);
    screen->PasoPrueba = 1;
    screen->TicksPrueba = 300;
    screen->UnTimer_Timer();
    EXPECT_EQ(operador, 2);
    EXPECT_FALSE(screen->UnTimer->Enabled());
}

// A tick that finds a screen in front answers the quantity keypad with 1,
// stops the run on the cash movements and the exit dialog, and leaves any
// other screen, the plain keypad of document numbers among them, alone.
TEST_P(PruebaAutomaticaScreen, ATickAnswersOrStopsOnTheScreenInFront)
{
    struct Caso {
        const char *pantalla;
        std::function<QString()> muestra;  // shows it; what it handed back
        bool cerrada;                      // the tick closed it
        bool para;                         // the tick stopped the run
    };
    const Caso casos[] = {
        {"FrmCambiaCantidad",
         [&] {
             const auto r = FrmCambiaCantidad::pide(t.app(), screen.get(), QStringLiteral("Cantidad"), QString(), QString());
             return r.Aceptado ? r.Valor : QString();
         },
         true, false},
        {"FrmCambiaCantidad2",
         [&] {
             const auto r = FrmCambiaCantidad2::pide(t.app(), screen.get(), QStringLiteral("Documento"), QString(),
                                                     QStringLiteral("NONEGATIVOS"));
             return r.Aceptado ? r.Valor : QString();
         },
         false, false},
        {"FrmMovCaja",
         [&] {
             FrmMovCaja d(t.app(), screen.get());
             t->dialogs().show(d);
             return QString();
         },
         false, true},
        {"FrmSalir",
         [&] {
             FrmSalir d(t.app(), screen.get());
             t->dialogs().show(d);
             return QString();
         },
         false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla);
        screen->fpBtn3->click();
        screen->PasoPrueba = 2;  // no quick cash after the tick
        bool cerrada = false;
        t.dialogs().expect(QString::fromLatin1(c.pantalla), [&](QDialog &d) {
            screen->UnTimer_Timer();
            cerrada = !d.isVisible();
            if (!cerrada)
                d.reject();
        });
        const QString valor = c.muestra();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cerrada, c.cerrada);
        EXPECT_EQ(valor, c.cerrada ? QStringLiteral("1") : QString());
        EXPECT_EQ(screen->UnTimer->Enabled(), !c.para);
        EXPECT_EQ(screen->PasoPrueba, 3);
        EXPECT_TRUE(t->state<EstadoSecuenciaArranque>().ModoPruebaAutomatica);  // only "Parar" clears it
    }
}

// Each sale procedure that meets an error stops the run as "Parar" does,
// before its own handling (notice, log, the operation's own end).
TEST_P(PruebaAutomaticaScreen, AnErrorOfASaleProcedureStopsTheRun)
{
    auto &venta = t->state<EstadoVenta>();
    const QString mesa = venta.MesaActual;
    const auto con = [](const char *texto) {
        return [texto](const QString &sql) { return sql.contains(QLatin1String(texto), Qt::CaseInsensitive); };
    };
    const auto insercion = [](const QString &sql) { return sql.startsWith(QLatin1String("INSERT INTO"), Qt::CaseInsensitive); };
    // A line on the table as the article button leaves it.
    const auto conLinea = [&] {
        const qsizetype antes = venta.LineasTicket.size();
        screen->panelArticulos->BtArticulo_Click(0);
        ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
    };
    struct Caso {
        const char *procedimiento;
        std::function<void()> prepara;
        std::function<bool(const QString &)> falla;
        std::function<void()> accion;
    };
    const Caso casos[] = {
        {"FpContado", conLinea, con("INTO VentasSinZeta"), [&] { screen->FpContado->click(); }},
        {"article button line", {}, insercion, [&] { screen->panelArticulos->BtArticulo_Click(0); }},
        {"DameTotalMesa", {}, con("LugaresServicios"), [&] { DameTotalMesa(t.app(), QStringLiteral("7")); }},
        {"CobraConFecha", {}, con("Presupuesto"), [&] { CobraConFecha(t.app(), 1, t->clock().now()); }},
        // The count handles its own error after the run has stopped.
        {"ContarAparcadosPedidos", {}, con("AparcadosPedidos"),
         [&] {
             EXPECT_NO_THROW(screen->ContarAparcadosPedidos());
             EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error parking ")));
         }},
        {"BuscamosUanadimosEscandallosLicor", {}, con("LineasEscandallos"),
         [&] { BuscamosUanadimosEscandallosLicor(t.app(), QStringLiteral("0201")); }},
        {"CierraMesa", {}, con("UPDATE DefMesas"), [&] { CierraMesa(t.app(), mesa); }},
        {"cambiomesa", {}, con("DefMesas"), [&] { cambiomesa(t.app(), QStringLiteral("5")); }},
    };
    t.dialogs().setStandingAnswer(platform::ScriptedDialogs::reject());  // the procedures' notices
    auto &sesion = test::SesionQueFalla::envuelve(t->state<DataEnvironment>().Connection1());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procedimiento);
        if (c.prepara)
            c.prepara();
        screen->fpBtn3->click();
        ASSERT_TRUE(screen->UnTimer->Enabled());
        sesion.fallos = 0;
        sesion.falla = c.falla;
        c.accion();
        sesion.falla = nullptr;
        EXPECT_GT(sesion.fallos, 0);
        EXPECT_FALSE(screen->UnTimer->Enabled());
        EXPECT_FALSE(t->state<EstadoSecuenciaArranque>().ModoPruebaAutomatica);
    }
}

TPV_ENGINE_TEST_SUITE(PruebaAutomaticaScreen);

TPV_ENGINE_TEST_SUITE(SalvapantallasScreen);

} // namespace
} // namespace tpv
