#include "services/frm_cerrando_sesion.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/energia.h"
#include "platform/power_service.h"
#include "services/cierre_conexiones.h"
#include "ui/temporizador.h"

#include <QTimer>

namespace tpv {

FrmCerrandoSesion::FrmCerrandoSesion(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmCerrandoSesion"));
    setWindowTitle(QString());
    setModal(true);
    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmCerrandoSesion::Timer1_Timer);
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
}

void FrmCerrandoSesion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

bool FrmCerrandoSesion::LogOffNT(bool Force)
{
    return ServicioEnergia(m_app).logOff(Force);
}

void FrmCerrandoSesion::Timer1_Timer()
{
    Timer1->stop();
    CierraConexionesAbiertas(m_app, 3);
    m_cerrada = LogOffNT(true);
    if (!m_cerrada)
        Aviso(m_app, QStringLiteral("El sistema no ha permitido cerrar la sesión"));
    accept();
}

bool CierraSesionEquipo(App &app)
{
    FrmCerrandoSesion pantalla(app);
    app.dialogs().show(pantalla);
    return pantalla.Cerrada();
}

} // namespace tpv
