/*
 * Watches the till while nobody touches it, and holds three further timed or start-up jobs: the
 * restart for new data, the daily renewal of the till's network entry and an automatic test run. A
 * timer compares the pointer with its last resting place and counts the unmoved seconds; at the
 * configured limit it presses the operator key and then settles the open table. Presses on the
 * sales keys and panels set that count back to zero. The test run has its own timer, which works
 * through the screen step by step and answers the dialogs it meets. conectaSalvapantallas must run
 * before anything uses the idle timer, and ArrancaPruebaAutomatica before the test keys have a
 * timer to act on.
 */
#include "sales/frm_ventas_tactil_super.h"
#include "state/acciones_pantalla_ventas.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/ajustes_maquina.h"
#include "core/energia.h"
#include "core/equipos_red.h"
#include "core/mensajes.h"
#include "platform/cls_timer.h"
#include "startup/secuencia_arranque.h"
#include "state/ajustes_conexion.h"
#include "ui/escala_diseno.h"
#include "ui/dialog_confirmacion.h"
#include "access/login_camarero.h"
#include "catalogue/frm_combinado.h"
#include "orders/frm_plano_grafico.h"
#include "orders/mesa_abierta.h"
#include "sales/panel_articulos.h"
#include "ui/frm_cambia_cantidad.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "core/venta_abierta.h"
#include "state/identificacion_operador.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>

#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <exception>

namespace tpv {

namespace {

// The sales screen is the screen in use, or the graphic table plan shown
// straight over it.
bool pantallaVentasEnUso(App &app)
{
    // With no dialog open the sales screen is in front. With exactly one, only the plan counts,
    // recognised by its object name; a second dialog over the plan already means the screen is not
    // in use.
    const int abiertas = app.dialogs().depth();
    if (abiertas == 0)
        return true;
    if (abiertas > 1)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName().compare(QLatin1String("frmPlanoGrafico"), Qt::CaseInsensitive) == 0;
}

// The restart launcher of the program folder: "sleeplanzadera.bat" is
// started, directly and in that folder, when it and "Sleep.exe" are both
// there; a launcher that does not start is logged.
void LanzaReinicio(App &app)
{
    const QString lanzadera = RutaEnCarpetaPrograma(app, QStringLiteral("sleeplanzadera.bat"));
    if (!QFileInfo(lanzadera).isFile() || !QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("Sleep.exe"))).isFile())
        return;
    // Started detached, because the till itself quits right after this and the launcher has to
    // outlive it. The last argument is the working directory, so the batch file can use relative
    // names.
    if (!QProcess::startDetached(DevuelveRuta(lanzadera), {}, app.folder().path()))
        EscribeLog(app, QStringLiteral("No se ha podido arrancar ") + lanzadera);
}

} // namespace

// Broader than pantallaVentasEnUso in one way and narrower in another: the identification screens
// count here, at any dialog depth, but the table plan does not. A dialog that is open without an
// active modal widget gives false.
bool FrmVentasTactilSuper::PantallaVentasUOperador() const
{
    if (m_app.dialogs().depth() == 0)
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    // Any of the identification screens, or the picture picker.
    return qobject_cast<const FrmLoginCamarero *>(modal) || qobject_cast<const FrmCamareroGrafico *>(modal);
}

// Returns true only once the restart is under way: by then the connections are closed and the
// window has been told to close, so a caller must not go on working with the screen. False means
// carry on as before.
bool FrmVentasTactilSuper::PreguntaNuevosDatos()
{
    if (kAjusteNuevosDatos.lee(m_app) != u"SI")
        return false;
    short &contador = m_app.state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral;
    // The first ten calls with new data waiting only count; the eleventh finds 10 and asks.
    if (contador < 10) {
        ++contador;
        return false;
    }
    if (!Dialog::pregunta(m_app, this,
                          QStringLiteral("Se han descargado datos nuevos desde la central") + QChar(13)
                              + QStringLiteral("Se necesita reiniciar el equipo") + QChar(13)
                              + QStringLiteral("¿Puedo realizarlo en este momento?"),
                          10)) {
        // A refusal starts the count again, so ten more calls pass before the question comes back.
        contador = 0;
        return false;
    }
    // The next start takes the new data; this run ends here.
    kAjusteNuevosDatos.guarda(m_app, QStringLiteral("TURBOAUTO"));
    // No tick of the screen runs on the connections closed next.
    TmrTarifa->stop();
    TmrReloj->stop();
    tmrSalvapantallas->stop();
    ApagandoCerrandoTodo();
    EscribeLog(m_app, QStringLiteral("Reinicio por datos nuevos"));
    LanzaReinicio(m_app);
    // Must be set before close(): closeEvent lets the window go only when Terminando or the
    // granted exit is set, and otherwise ignores the event and opens the exit dialog.
    m_app.state<EstadoEnergia>().Terminando = true;
    close();
    ServicioEnergia(m_app).quit();
    return true;
}

// Renews this till's entry among the network's machines at most once per calendar day, using the
// date kept in the start-up state.
void FrmVentasTactilSuper::RegistroDiarioEquipo()
{
    auto &arranque = m_app.state<EstadoSecuenciaArranque>();
    // Entered at start-up; a till that was not has nothing to renew.
    if (arranque.FechaRegistroEquipo.isEmpty())
        return;
    const QDate hoy = m_app.clock().today();
    QDate ultimo = QDate::fromString(arranque.FechaRegistroEquipo, QStringLiteral("dd/MM/yyyy"));
    if (!ultimo.isValid()) {
        ultimo = QDate::fromString(arranque.FechaRegistroEquipo, QStringLiteral("dd/MM/yy"));
        // A two-digit year is read as 19xx: "05/03/24" fails the first format, gives 1924 with the
        // second and becomes 2024 here.
        if (ultimo.isValid() && ultimo.year() < 2000)
            ultimo = ultimo.addYears(100);
    }
    // Nothing to do on the stored day itself, or if the clock stands before it. A date neither
    // format can read falls through and is renewed.
    if (ultimo.isValid() && hoy < ultimo.addDays(1))
        return;
    // Noted before the offline check, so a till working offline also marks the day as done and
    // does not come back to it until the date changes.
    arranque.FechaRegistroEquipo = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    if (m_app.state<AjustesConexion>().ModoOffline)
        return;
    BorraEquiposAntiguos(m_app);
    RegistraEquipoRed(m_app);
}

// Starting a running QTimer again restarts its second, so the first tick comes a full second after
// the press. This is also where the timer gets its interval.
void FrmVentasTactilSuper::ReiniciaSalvapantallas()
{
    tmrSalvapantallas->setInterval(1000);
    tmrSalvapantallas->start();
    SegundosInactivo = 0;
}

// One tick per second. PosicionReposo equal to (0, 0) stands for "no resting place yet": the next
// tick takes the pointer's position and begins counting.
void FrmVentasTactilSuper::tmrSalvapantallas_Timer()
{
    try {
        auto &venta = m_app.state<EstadoVenta>();
        // Kept before the operator key is pressed, to tell afterwards whether somebody else has
        // identified.
        const QString operadorAntes = venta.CodigoOperadorActual;
        if (!m_cargada || !pantallaVentasEnUso(m_app)) {
            SegundosInactivo = 0;
            PosicionReposo = QPoint(0, 0);
            return;
        }
        auto &identificacion = m_app.state<EstadoIdentificacionOperador>();
        // Keeps the counter bounded: from 4001 it drops to 10 and goes on to 11 without passing
        // through zero. It rises even when the pointer has moved.
        if (identificacion.TicksInactividad > 4000)
            identificacion.TicksInactividad = 10;
        ++identificacion.TicksInactividad;

        const int limite = m_app.state<ParametrosPantallaVentas>().Salvapantallas;
        PosicionActual = PosicionPuntero();
        if (SegundosInactivo > limite)
            SegundosInactivo = limite;
        // The tick that takes the resting place already counts as 1. With a limit of 30 the action
        // comes on the thirtieth tick without movement. With a limit of 0 the count is cut to 0
        // and raised to 1 each time, never equals the limit, and the action does not fire.
        if (PosicionReposo == QPoint(0, 0)) {
            PosicionReposo = PosicionPuntero();
            PosicionActual = PosicionReposo;
            SegundosInactivo = 0;
        } else if (PosicionReposo != PosicionActual) {
            PosicionReposo = QPoint(0, 0);
            SegundosInactivo = 0;
            return;
        }
        ++SegundosInactivo;
        // A forgotten quantity goes back to 1 after a minute even when the limit is longer. With a
        // shorter limit the count never gets here and the same reset below does it.
        if (SegundosInactivo == 60)
            txtCantidad->setText(QStringLiteral("1"));
        if (SegundosInactivo != limite)
            return;

        txtCantidad->setText(QStringLiteral("1"));
        // The pointer is read once more just before acting; a movement since the start of the tick
        // calls the action off.
        PosicionComprobacion = PosicionPuntero();
        if (PosicionComprobacion != PosicionReposo) {
            PosicionReposo = QPoint(0, 0);
            return;
        }
        SegundosInactivo = 0;
        // The operator key asks who is at the till; it parks the counter
        // table's lines of another operator with automatic parking and, in
        // a shop with a table per operator, opens the operator's table.
        const auto &pg = m_app.state<ParametrosPantallaVentas>();
        const auto &caja = m_app.state<AjustesCaja>();
        // Worked out before the click, since the operator key can change the open table.
        const bool barra = venta.MesaActual == caja.MesaDefecto && caja.MesaDefectoBarra;
        CmdOperador->click();
        if (pg.EsTienda)
            return;
        // With automatic parking, lines of the counter table none of which
        // is the operator's now at the till are parked for their operator.
        const auto aparcaAjenas = [&] {
            // Looks at the table open after the click, so nothing is parked if the key has already
            // moved to another table.
            if (!m_app.state<ParametrosCocina>().ParkingAuto || venta.MesaActual != caja.MesaDefecto)
                return;
            if (!OperadorEnMesa(m_app, venta.CodigoOperadorActual))
                AparcaYAbreMesa();
        };
        // Read after the click, unlike barra. On an ordinary table something happens only if the
        // operator changed; these four table codes are left alone even then.
        const QString mesa = venta.MesaActual;
        const bool mesaEspecial = mesa == u"998" || mesa == u"999" || mesa == u"997" || mesa == u"996";
        if (barra) {
            aparcaAjenas();
        } else if (!mesaEspecial && venta.CodigoOperadorActual != operadorAntes) {
            if (m_app.state<AjustesPantallaVentas>().CobrarPlaning)
                CmdPlaning_Click();
            else
                aparcaAjenas();
        }
        PosicionReposo = QPoint(0, 0);
    } catch (const std::exception &) {
        EscribeLog(m_app, QStringLiteral("Error Salvapantallas"));
    }
}

// May be called again: the panel, its keys and the timer are built once, then only shown and set
// back to the first step.
void FrmVentasTactilSuper::ArrancaPruebaAutomatica()
{
    if (!FrameTest) {
        FrameTest = new QWidget(FrameCentrado);
        FrameTest->setObjectName(QStringLiteral("FrameTest"));
        // Design units: 240 wide starting 250 from the right edge, 100 high starting 110 from the
        // bottom, which leaves a margin of 10 on both sides.
        ui::ColocaDiseno(*FrameTest, QRect(kAnchoDiseno - 250, kAltoDiseno - 110, 240, 100));
        FrameTest->setStyleSheet(QStringLiteral("background: #303030; color: white;"));
        auto *titulo = new QLabel(QStringLiteral("Test"), FrameTest);
        ui::ColocaDiseno(*titulo, QRect(8, 2, 220, 20));
        fpBtn3 = new ui::TouchButton(QStringLiteral("Arranca"), FrameTest);
        fpBtn3->setObjectName(QStringLiteral("fpBtn3"));
        ui::ColocaDiseno(*fpBtn3, QRect(8, 26, 108, 66));
        fpBtn4 = new ui::TouchButton(QStringLiteral("Parar"), FrameTest);
        fpBtn4->setObjectName(QStringLiteral("fpBtn4"));
        ui::ColocaDiseno(*fpBtn4, QRect(124, 26, 108, 66));
        connect(fpBtn3, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::fpBtn3_Click);
        connect(fpBtn4, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::fpBtn4_Click);
        UnTimer = new platform::ClsTimer(this);
        UnTimer->setObjectName(QStringLiteral("UnTimer"));
        connect(UnTimer, &platform::ClsTimer::Timer, this, &FrmVentasTactilSuper::UnTimer_Timer);
    }
    // Filled only when empty, so a number source set beforehand is kept and can make a run
    // repeatable.
    if (!AzarPrueba)
        AzarPrueba = [] { return QRandomGenerator::global()->generateDouble(); };
    FrameTest->show();
    FrameTest->raise();
    PasoPrueba = 0;
    TicksPrueba = 0;
    UnTimer->setInterval(500);
    UnTimer->setEnabled(true);
}

// Starts the run from step 0 at one tick per second, and is what turns ModoPruebaAutomatica on.
void FrmVentasTactilSuper::fpBtn3_Click()
{
    if (!UnTimer)
        return;
    UnTimer->setInterval(1000);
    UnTimer->setEnabled(true);
    m_app.state<EstadoSecuenciaArranque>().ModoPruebaAutomatica = true;
    PasoPrueba = 0;
    TicksPrueba = 0;
}

void FrmVentasTactilSuper::fpBtn4_Click()
{
    if (!UnTimer)
        return;
    UnTimer->setEnabled(false);
    UnTimer->setInterval(0);
    m_app.state<EstadoSecuenciaArranque>().ModoPruebaAutomatica = false;
}

// Each tick does one thing: with no dialog open, the current step of the sale; otherwise, an
// answer to the dialog in front. Steps 0 and 1 open the table plan and the operator key, 2 to 10
// add articles, and later ones charge.
void FrmVentasTactilSuper::UnTimer_Timer()
{
    const auto para = [this] {
        UnTimer->setEnabled(false);
        UnTimer->setInterval(0);
    };
    bool articulo = false;
    try {
        // Gives 0 to 29 for a source between 0 and 1; 0.99 gives 28.71 and so 29. The panel may
        // hold fewer families or hide some, hence the checks before the press.
        const int familia = int(std::nearbyint(AzarPrueba() * 29));
        if (m_app.dialogs().depth() == 0) {
            if (PasoPrueba == 0) {
                CmdPlaning_Click();
            } else if (PasoPrueba == 1) {
                CmdOperador->click();
            } else if (PasoPrueba <= 10) {
                // Set before the presses, so a tick that tried to add an article does not also
                // charge below, even if a press throws.
                articulo = true;
                if (familia >= 0 && familia < int(panelFamilias->BtFamilia.size()) && panelFamilias->BtFamilia[size_t(familia)]
                    && panelFamilias->BtFamilia[size_t(familia)]->isVisible())
                    panelFamilias->BtFamilia_Click(familia);
                panelArticulos->BtArticulo_Click(0);
            } else {
                FpContado_Click();
            }
        } else if (QWidget *frente = m_app.dialogs().top() ? m_app.dialogs().top() : QApplication::activeModalWidget()) {
            // Dialogs not named here are left open and untouched, while the step and tick counts
            // still advance.
            const QString nombre = frente->objectName();
            const auto es = [&nombre](const char *n) { return nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
            if (auto *camarero = qobject_cast<FrmCamareroGrafico *>(frente)) {
                camarero->test();
            } else if (auto *plano = qobject_cast<frmPlanoGrafico *>(frente)) {
                plano->test();
            } else if (auto *combinado = qobject_cast<FrmCombinado *>(frente)) {
                combinado->test();
            } else if (auto *cantidad = qobject_cast<FrmCambiaCantidad *>(frente); cantidad && es("FrmCambiaCantidad")) {
                // Only the quantity keypad: its plain twin takes document
                // numbers and postcodes, which the run must not make up.
                cantidad->txtCantidad->setText(QStringLiteral("1"));
                cantidad->accept();
            } else if (es("FrmMovCaja") || es("FrmSalir")) {
                // The test never moves cash nor leaves the program.
                para();
            }
        }
    } catch (const std::exception &e) {
        // Logged and swallowed, so one failed step does not end the run.
        EscribeLog(m_app, QStringLiteral("UnTimer_Timer ") + QString::fromUtf8(e.what()));
    }
    ++PasoPrueba;
    ++TicksPrueba;
    try {
        if (!articulo && PasoPrueba > 10) {
            FpContado_Click();
            // Reached only if the charge did not throw; after a failure the step stays above 10
            // and charging is tried again.
            PasoPrueba = 0;
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("UnTimer_Timer ") + QString::fromUtf8(e.what()));
    }
    // The 301st tick ends the run, about five minutes at one tick per second.
    if (TicksPrueba > 300)
        para();
}

// Creates the timer and its connections but does not start it; ReiniciaSalvapantallas does that.
void FrmVentasTactilSuper::conectaSalvapantallas()
{
    tmrSalvapantallas = new QTimer(this);
    tmrSalvapantallas->setObjectName(QStringLiteral("tmrSalvapantallas"));
    // A pointer source set earlier is kept, as with the test's random numbers; otherwise the real
    // cursor is read.
    if (!PosicionPuntero)
        PosicionPuntero = [] { return QCursor::pos(); };
    connect(tmrSalvapantallas, &QTimer::timeout, this, &FrmVentasTactilSuper::tmrSalvapantallas_Timer);
    // The presses that mean someone is at the till restart the count.
    connect(panelArticulos, &PanelArticulos::actividad, this, &FrmVentasTactilSuper::ReiniciaSalvapantallas);
    connect(panelFamilias, &PanelFamilias::actividad, this, &FrmVentasTactilSuper::ReiniciaSalvapantallas);
    for (ui::TouchButton *tecla : {CmdCaja, CmdF1, CmdF12, Command5, Command7, FpContado, SonicCobroTarjetas})
        connect(tecla, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::ReiniciaSalvapantallas);
    connect(Prueba, &QTableWidget::cellClicked, this, &FrmVentasTactilSuper::ReiniciaSalvapantallas);
}

} // namespace tpv
