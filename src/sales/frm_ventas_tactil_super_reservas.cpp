// The reservations on the sales screen: the clock and the label that open
// the reservation book, and the completion of the outside service's rows.
#include "sales/cobro_prepago_ventas.h"
#include "sales/frm_ventas_tactil_super.h"

#include "backoffice/frm_reserva.h"
#include "backoffice/reservas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/sistema.h"
#include "documents/acciones_sistema.h"
#include "sales/acciones_reservas_ventas.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace tpv {

namespace {

// A touch on the clock or the reservations label.
class FiltroRelojReservas : public QObject
{
public:
    FiltroRelojReservas(FrmVentasTactilSuper &pantalla) : QObject(&pantalla), m_pantalla(pantalla) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_pantalla.lblclock_Click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FrmVentasTactilSuper &m_pantalla;
};

const QString kParpadeo = QStringLiteral("RESERVA");

} // namespace

void FrmVentasTactilSuper::instalaReservas()
{
    TmrReservas = new QTimer(this);
    TmrReservas->setObjectName(QStringLiteral("TmrReservas"));
    TmrReservas->setInterval(50000);
    timerreservas = new QTimer(this);
    timerreservas->setObjectName(QStringLiteral("timerreservas"));
    timerreservas->setInterval(1000);
    connect(TmrReservas, &QTimer::timeout, this, &FrmVentasTactilSuper::TmrReservas_Timer);
    connect(timerreservas, &QTimer::timeout, this, &FrmVentasTactilSuper::timerreservas_Timer);
    auto *filtro = new FiltroRelojReservas(*this);
    lblclock->installEventFilter(filtro);
    Label5->installEventFilter(filtro);
}

void FrmVentasTactilSuper::TmrReservas_Timer()
{
    int completadas = 0;
    if (const auto r = AtrapaPaso([&] { completadas = CompletaReservasExternas(m_app, m_app.clock().now()); }); !r) {
        EscribeLog(m_app, QStringLiteral("Error TmrReservas en ventas ") + r.registro());
        return;
    }
    if (completadas == 0)
        return;
    lblclock->setProperty("Tag", kParpadeo);
    Label5->setProperty("Tag", kParpadeo);
    timerreservas->start();
}

void FrmVentasTactilSuper::timerreservas_Timer()
{
    const bool rojo = lblclock->property("Tag").toString() == kParpadeo;
    const QString color = rojo ? QStringLiteral("color: rgb(255,0,0);") : QStringLiteral("color: white;");
    lblclock->setStyleSheet(color);
    Label5->setStyleSheet(color);
    lblclock->setProperty("Tag", rojo ? kParpadeo + u'1' : kParpadeo);
}

void FrmVentasTactilSuper::lblclock_Click()
{
    lblclock->setProperty("Tag", QString());
    Label5->setProperty("Tag", QString());
    lblclock->setStyleSheet(QStringLiteral("color: white;"));
    Label5->setStyleSheet(QStringLiteral("color: white;"));
    timerreservas->stop();
    // The outside reservations program, where the site installed its
    // launcher "Reservas.bat" in the program folder: run as a program of
    // its own (never handed to a shell), the till then hides behind its
    // floating button until it is touched. Otherwise the book of the till.
    const QString lanzador = RutaEnCarpetaPrograma(m_app, QStringLiteral("Reservas.bat"));
    if (QFileInfo(lanzador).isFile()) {
        if (IniciaProceso(m_app, lanzador, {}, DameRutaPrograma(m_app)) != 0)
            OcultaTrasOtroPrograma(m_app, this);
        else
            Aviso(m_app, QStringLiteral("No se ha podido arrancar el programa de reservas"));
    } else {
        frmReserva libro(m_app, this, &kCobroPrepagoVentas);
        m_app.dialogs().show(libro);
    }
    Timer4_Timer();
}

} // namespace tpv
