#include "sales/frm_ventas_tactil_super.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/ajustes_maquina.h"
#include "core/energia.h"
#include "core/equipos_red.h"
#include "core/mensajes.h"
#include "startup/secuencia_arranque.h"
#include "state/ajustes_conexion.h"
#include "ui/dialog_confirmacion.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/identificacion_operador.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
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
    const int abiertas = app.dialogs().depth();
    if (abiertas == 0)
        return true;
    if (abiertas > 1)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName().compare(QLatin1String("frmPlanoGrafico"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool FrmVentasTactilSuper::PantallaVentasUOperador() const
{
    if (m_app.dialogs().depth() == 0)
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const QString nombre = modal->objectName();
    return nombre.compare(QLatin1String("FrmLoginCamarero"), Qt::CaseInsensitive) == 0
           || nombre.compare(QLatin1String("FrmCamareroGrafico"), Qt::CaseInsensitive) == 0;
}

bool FrmVentasTactilSuper::PreguntaNuevosDatos()
{
    if (kAjusteNuevosDatos.lee(m_app) != u"SI")
        return false;
    short &contador = m_app.state<EstadoSecuenciaArranque>().ContadorAvisoDatosCentral;
    if (contador < 10) {
        ++contador;
        return false;
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Se han descargado datos nuevos desde la central") + QChar(13)
                     + QStringLiteral("Se necesita reiniciar el equipo") + QChar(13)
                     + QStringLiteral("¿Puedo realizarlo en este momento?");
    {
        Dialog pregunta(m_app, this);
        pregunta.NumeroSegundos = 10;
        m_app.dialogs().show(pregunta);
    }
    if (!d.RespuestaDialogo) {
        contador = 0;
        return false;
    }
    // The next start takes the new data; this run ends here.
    kAjusteNuevosDatos.guarda(m_app, QStringLiteral("TURBOAUTO"));
    ApagandoCerrandoTodo();
    EscribeLog(m_app, QStringLiteral("Reinicio por datos nuevos"));
    m_app.state<EstadoEnergia>().Terminando = true;
    TmrTarifa->stop();
    TmrReloj->stop();
    tmrSalvapantallas->stop();
    close();
    ServicioEnergia(m_app).quit();
    return true;
}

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
        if (ultimo.isValid() && ultimo.year() < 2000)
            ultimo = ultimo.addYears(100);
    }
    if (ultimo.isValid() && hoy < ultimo.addDays(1))
        return;
    arranque.FechaRegistroEquipo = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    if (m_app.state<AjustesConexion>().ModoOffline)
        return;
    BorraEquiposAntiguos(m_app);
    RegistraEquipoRed(m_app);
}

void FrmVentasTactilSuper::ReiniciaSalvapantallas()
{
    tmrSalvapantallas->setInterval(1000);
    tmrSalvapantallas->start();
    SegundosInactivo = 0;
}

void FrmVentasTactilSuper::tmrSalvapantallas_Timer()
{
    try {
        auto &venta = m_app.state<EstadoVenta>();
        const QString operadorAntes = venta.CodigoOperadorActual;
        if (!m_cargada || !pantallaVentasEnUso(m_app)) {
            SegundosInactivo = 0;
            PosicionReposo = QPoint(0, 0);
            return;
        }
        auto &identificacion = m_app.state<EstadoIdentificacionOperador>();
        if (identificacion.TicksInactividad > 4000)
            identificacion.TicksInactividad = 10;
        ++identificacion.TicksInactividad;

        const int limite = m_app.state<ParametrosPantallaVentas>().Salvapantallas;
        PosicionActual = PosicionPuntero();
        if (SegundosInactivo > limite)
            SegundosInactivo = limite;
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
        if (SegundosInactivo == 60)
            txtCantidad->setText(QStringLiteral("1"));
        if (SegundosInactivo != limite)
            return;

        txtCantidad->setText(QStringLiteral("1"));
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
        CmdOperador->click();
        if (pg.EsTienda)
            return;
        const QString mesa = venta.MesaActual;
        const bool mesaEspecial = mesa == u"998" || mesa == u"999" || mesa == u"997" || mesa == u"996";
        if (!mesaEspecial && venta.CodigoOperadorActual != operadorAntes
            && m_app.state<AjustesPantallaVentas>().CobrarPlaning)
            CmdPlaning_Click();
        PosicionReposo = QPoint(0, 0);
    } catch (const std::exception &) {
        EscribeLog(m_app, QStringLiteral("Error Salvapantallas"));
    }
}

void FrmVentasTactilSuper::conectaSalvapantallas()
{
    tmrSalvapantallas = new QTimer(this);
    tmrSalvapantallas->setObjectName(QStringLiteral("tmrSalvapantallas"));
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
