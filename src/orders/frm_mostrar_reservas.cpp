/*
 * Shows one reservation and lets the operator seat it. The opener builds the dialog, sets
 * LaReserva and then shows it, since the row is read at showing. The outcome goes back through the
 * shared DialogoCancelado flag, which starts as cancelled and is cleared only after the
 * reservation has been seated.
 */
#include "orders/frm_mostrar_reservas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "orders/reservas_plano.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

FrmMostrarReservas::FrmMostrarReservas(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmMostrarReservas"));
    setWindowTitle(QStringLiteral("Reserva"));
    resize(480, 320);
    auto *layout = new QVBoxLayout(this);
    Datos = new QLabel(this);
    Datos->setObjectName(QStringLiteral("Datos"));
    QFont f = Datos->font();
    f.setPointSize(14);
    Datos->setFont(f);
    Datos->setWordWrap(true);
    layout->addWidget(Datos, 1);
    auto *botones = new QHBoxLayout;
    CmdSentar = new ui::TouchButton(QStringLiteral("Sentar"), this);
    CmdSentar->setObjectName(QStringLiteral("CmdSentar"));
    CmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    for (ui::TouchButton *b : {CmdSentar, CmdSalir}) {
        b->setMinimumHeight(60);
        botones->addWidget(b);
    }
    layout->addLayout(botones);
    // Set before any key is pressed, so leaving by Escape or closing the window also counts as
    // cancelled.
    app.state<EstadoDialogos>().DialogoCancelado = true;
    connect(CmdSentar, &QAbstractButton::clicked, this, &FrmMostrarReservas::CmdSentar_Click);
    connect(CmdSalir, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = true;
        reject();
    });
}

void FrmMostrarReservas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    std::optional<ReservaPlano> r;
    IntentaPaso(m_app, QStringLiteral("FrmMostrarReservas "), [&] { r = DameReserva(m_app, LaReserva); });
    // A failed read and a number that matches nothing both leave r empty and get the same message.
    // "Sentar" is switched off because there is no reservation to act on.
    if (!r) {
        Datos->setText(QStringLiteral("No existe la reserva ") + LaReserva);
        CmdSentar->setEnabled(false);
        return;
    }
    // The first call fills %1 to %5 with texts; the number of people is an integer and fills the
    // remaining %6 in a second call.
    Datos->setText(QStringLiteral("Reserva %1\n%2 %3\nMesa %4\n%5\n%6 personas")
                       .arg(r->nReserva, r->Fecha.toString(QStringLiteral("dd/MM/yyyy")),
                            r->Hora.toString(QStringLiteral("HH:mm")), r->Mesa, r->NombreCliente)
                       .arg(r->Personas));
}

void FrmMostrarReservas::CmdSentar_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Quiere sentar esta reserva?")))
        return;
    // If seating fails the dialog stays open with the flag still at cancelled, so the opener is
    // not told of a seating that did not happen.
    if (!IntentaPaso(m_app, QStringLiteral("Sentar reserva "), [&] { SientaReserva(m_app, LaReserva); }))
        return;
    m_app.state<EstadoDialogos>().DialogoCancelado = false;
    accept();
}

} // namespace tpv
