/*
 * Extends the keypad lock screen with a fingerprint reader, both ending in the same accept step. A
 * recognised print leaves its operator's group in m_resultadoHuella and accepts by itself; without
 * one the typed code is looked up, so the answer is a group either way. An ordinary close waits
 * 200 ms on TmrSalida, leaving the name and picture visible for a moment.
 */
#include "access/frm_apertura_sesion_huella.h"

#include "access/accesos_fallidos.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/temporizador.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QTimer>

namespace tpv {

namespace {

// The result pictures: recognised and not recognised.
QPixmap imagenReconocidaFrmAperturaSesionHuella() { return ui::FrmDibujosMesas::ImageList48(45); }
QPixmap imagenFallidaFrmAperturaSesionHuella() { return ui::FrmDibujosMesas::ImageList48(46); }

} // namespace

// The base constructor has already built the frame, so Label4's place can be reused: the name
// takes x 10 to 377 and the picture starts at 385. Without a reader nothing is connected and only
// typed codes open the session.
FrmAperturaSesionHuella::FrmAperturaSesionHuella(App &app, QWidget *parent)
    : FrmAperturaSesion(app, app.state<EstadoFrmAperturaSesionHuella>(), QStringLiteral("FrmAperturaSesionHuella"),
                        parent)
{
    LblNombre = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("LblNombre"));
    // Under the keypad, where the closing text goes when there is no keypad.
    const QRect abajo = Label4->geometry();
    LblNombre->setGeometry(abajo.x(), abajo.y(), abajo.width() - 56, abajo.height());
    LblNombre->setAlignment(Qt::AlignCenter);
    LblNombre->setWordWrap(true);
    LblNombre->setFont(ui::dialogFont(12, true));
    IMAGE1 = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("IMAGE1"));
    IMAGE1->setGeometry(abajo.right() - 48, abajo.y(), 48, 48);

    TmrSalida = ui::Temporizador(this, QStringLiteral("TmrSalida"), &FrmAperturaSesionHuella::TmrSalida_Timer);

    if (const auto &lector = m_app.state<EstadoLectorHuellas>().Lector)
        connect(lector.get(), &LectorHuellas::capturaCompleta, this, &FrmAperturaSesionHuella::capturaCompleta);
}

FrmAperturaSesionHuella::~FrmAperturaSesionHuella() = default;

// The operator and the group are stored before the accept step, which reads the group to skip the
// typed code. An unknown print only changes the name and picture; the screen stays open and a
// running countdown goes on.
void FrmAperturaSesionHuella::capturaCompleta(const QByteArray &muestra, int *estado)
{
    if (!m_app.state<EstadoLectorHuellas>().Lector)
        return;
    if (const HuellaReconocida huella = ReconoceHuella(m_app, muestra, estado)) {
        auto &operadores = m_app.state<EstadoOperadoresHuella>();
        const OperadorHuella &operador = operadores.ListaOperadoresHuella[huella.Indice];
        LblNombre->setText(operador.Nombre);
        IMAGE1->setPixmap(imagenReconocidaFrmAperturaSesionHuella());
        operadores.OperadorIdentificado = operador;
        m_resultadoHuella = operador.Grupo;
        AceptarAperturaSesion();
        return;
    }
    LblNombre->setText(QStringLiteral("No hay huellas registradas"));
    IMAGE1->setPixmap(imagenFallidaFrmAperturaSesionHuella());
}

// A refused code is recorded as a failed access and stays selected for retyping, with Timer1
// untouched. On success Timer1 must stop, because the delayed close leaves the screen alive and a
// tick could still hand over to the shutdown.
void FrmAperturaSesionHuella::AceptarAperturaSesion()
{
    if (!m_resultadoHuella.isEmpty()) {
        m_resultado.Respuesta = m_resultadoHuella;
    } else {
        const QString grupo = DameGrupoCredenciales(m_app, txtCantidad->text());
        if (grupo.isEmpty()) {
            RegistraAccesoFallido(m_app, QStringLiteral("código"), QStringLiteral("la apertura de sesión"));
            Aviso(m_app, QStringLiteral("Credencial no válida"));
            txtCantidad->selectAll();
            txtCantidad->setFocus();
            return;
        }
        m_resultado.Respuesta = grupo;
    }
    Timer1->stop();
    cierra(QDialog::Accepted, false);
}

// An immediate close cancels a pending delayed one, so done is not called again later. Otherwise
// the result is kept for TmrSalida, and this returns while the dialog is still open.
void FrmAperturaSesionHuella::cierra(int resultado, bool enseguida)
{
    if (enseguida) {
        TmrSalida->stop();
        done(resultado);
        return;
    }
    m_resultadoCierre = resultado;
    TmrSalida->start(200);
}

void FrmAperturaSesionHuella::TmrSalida_Timer()
{
    TmrSalida->stop();
    done(m_resultadoCierre);
}

} // namespace tpv
