/*
 * Watches the cash drawer from the sales screen and covers that screen while the drawer is open.
 * ConectaControlCajon must run first, since it creates the widgets and the timer that the other
 * functions use unchecked. ArrancaControlCajon then starts the polling, and each tick turns the
 * drawer state into a letter on the badge and a shown or hidden cover. The CajonControl setting
 * governs it all: while it is false nothing starts and a tick does nothing. A privileged user can
 * clear it with the key, which also leaves a row in the cancellations record.
 */
#include "sales/aviso_cajon.h"

#include "access/frm_apertura_sesion.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/eventos_anulaciones.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "core/anulaciones.h"
#include "platform/connection.h"
#include "printing/cajon_dinero.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/rutas_opos.h"
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "ui/escala_diseno.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace tpv {

void ConectaControlCajon(App &app, FrmVentasTactilSuper &pantalla)
{
    QWidget *marco = pantalla.FrameCentrado;
    // A badge on the drawer key, as the parked-tickets count on its key.
    pantalla.Label9 = new QLabel(marco);
    pantalla.Label9->setObjectName(QStringLiteral("Label9"));
    const QRect caja = ui::RectDiseno(*pantalla.CmdCaja);
    // QRect::right() is x + width - 1, so a key at x 100 and 80 wide gives 179: the badge starts
    // at 151, ends at 176 and stays inside the key's right edge.
    ui::ColocaDiseno(*pantalla.Label9, QRect(caja.right() - 28, caja.top() + 2, 26, 22));
    pantalla.Label9->setAlignment(Qt::AlignCenter);
    pantalla.Label9->setStyleSheet(QStringLiteral("background: #404040; color: white; border-radius: 4px;"));
    pantalla.Label9->hide();

    pantalla.SonicClickUltra2 = new ui::TouchButton(marco);
    pantalla.SonicClickUltra2->setObjectName(QStringLiteral("SonicClickUltra2"));
    // The free place of the second key row, between the options key and
    // the exit key.
    QRect sitio = ui::RectDiseno(*pantalla.CmdOpciones);
    // Halfway between the left edges of the two keys, keeping the size of the options key: with
    // edges at 600 and 800 it starts at 700.
    sitio.moveLeft((sitio.x() + ui::RectDiseno(*pantalla.Command1).x()) / 2);
    ui::ColocaDiseno(*pantalla.SonicClickUltra2, sitio);
    pantalla.SonicClickUltra2->setCaption(QStringLiteral("Desactivar control apertura cajon"));
    ui::PonLetraDiseno(*pantalla.SonicClickUltra2, ui::LetraDiseno(*pantalla.CmdOpciones));
    pantalla.SonicClickUltra2->hide();

    // No action of its own: shown, it lies over the sales area and blocks it.
    pantalla.FpCerrarCajon = new ui::TouchButton(marco);
    pantalla.FpCerrarCajon->setObjectName(QStringLiteral("FpCerrarCajon"));
    pantalla.FpCerrarCajon->setCaption(QStringLiteral("*** CERRAR CAJÓN ***"));
    ui::AgrandaLetraDiseno(*pantalla.FpCerrarCajon, 28, true);
    pantalla.FpCerrarCajon->hide();

    pantalla.TmrEstadoCajon = new QTimer(&pantalla);
    pantalla.TmrEstadoCajon->setObjectName(QStringLiteral("TmrEstadoCajon"));
    // The screen is both the timer's parent and the context of the connection, so the captured
    // reference to it is not used after the screen is destroyed.
    QObject::connect(pantalla.TmrEstadoCajon, &QTimer::timeout, &pantalla,
                     [&app, &pantalla] { TmrEstadoCajon_Timer(app, pantalla); });
    QObject::connect(pantalla.SonicClickUltra2, &QAbstractButton::clicked, &pantalla,
                     [&app, &pantalla] { SonicClickUltra2_Click(app, pantalla); });
}

void ArrancaControlCajon(App &app, FrmVentasTactilSuper &pantalla)
{
    // With the control off the badge, the key and the cover stay hidden, as they were created, and
    // the timer never starts.
    if (!app.state<AjustesDispositivos>().CajonControl)
        return;
    // An open request left from an earlier run must not open the drawer now.
    const auto &rutas = app.state<RutasOpos>();
    if (rutas.OposCajon) {
        const QString disparo = QDir(rutas.RutaOposCajon).filePath(QStringLiteral("Abreme.txt"));
        if (QFile::exists(disparo))
            QFile::remove(disparo);
    }
    // The cover takes the whole design area, which is what makes it block every key not raised
    // above it.
    ui::ColocaDiseno(*pantalla.FpCerrarCajon,
                     QRect(0, 0, FrmVentasTactilSuper::kAnchoDiseno, FrmVentasTactilSuper::kAltoDiseno));
    pantalla.FpCerrarCajon->hide();
    pantalla.Label9->show();
    pantalla.Label9->raise();
    pantalla.SonicClickUltra2->show();
    pantalla.TmrEstadoCajon->start(250);
    // A first reading at once, so the badge does not stay empty until the first tick 250 ms later.
    TmrEstadoCajon_Timer(app, pantalla);
}

void TmrEstadoCajon_Timer(App &app, FrmVentasTactilSuper &pantalla)
{
    if (!app.state<AjustesDispositivos>().CajonControl)
        return;
    // State 0 is unknown, 1 closed and 2 open; any other value leaves badge and cover as the last
    // tick left them.
    switch (ComoEstaElCajon(app)) {
    case 0:
        pantalla.FpCerrarCajon->hide();
        pantalla.Label9->setText(QStringLiteral("?"));
        break;
    case 1:
        // The badge text is the only memory of the previous state, so it must be read before it is
        // set to "C". Readings 2, 1, 1 record one closing: the second 1 already finds "C". A
        // drawer closed from the start records none.
        if (pantalla.Label9->text() == QLatin1String("A"))  // seen open before: the drawer was closed
            GrabaCierreCajon(app);
        pantalla.FpCerrarCajon->hide();
        pantalla.Label9->setText(QStringLiteral("C"));
        break;
    case 2:
        pantalla.FpCerrarCajon->show();
        pantalla.FpCerrarCajon->raise();
        // The cover blocks the sale, not the key that switches it off nor
        // the state letter.
        pantalla.SonicClickUltra2->raise();
        pantalla.Label9->raise();
        pantalla.Label9->setText(QStringLiteral("A"));
        break;
    default:
        break;
    }
}

// Two steps guard the switch-off, a privileged credential and then a confirmation; failing either
// returns with the control still running.
void SonicClickUltra2_Click(App &app, FrmVentasTactilSuper &pantalla)
{
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para desactivar control de cajon");
    QString codigo;
    {
        FrmAperturaSesion clave(app, &pantalla);
        clave.OcultaSalir = true;
        clave.SoloCredencial = true;
        app.dialogs().show(clave);
        // The answer is copied out while the dialog still exists; the block then destroys it
        // before the question appears.
        codigo = clave.Resultado().Respuesta;
    }
    if (!EsUsuarioPrivilegiado(app, codigo))
        return;
    if (!Pregunta(app, QStringLiteral("¿Desea desactivar el control de la apertura de cajon? ")))
        return;
    GrabaDesactivaControlCajon(app);
    pantalla.FpCerrarCajon->hide();
    // From here a tick and a new call to ArrancaControlCajon both return at once. Only the state
    // in memory changes; no stored setting is written here.
    app.state<AjustesDispositivos>().CajonControl = false;
    pantalla.TmrEstadoCajon->stop();
    pantalla.TmrEstadoCajon->setInterval(0);
    pantalla.SonicClickUltra2->hide();
    EscribeLog(app, QStringLiteral("Desactivamos control cajon a peticion operador"));
}

// A database error is caught here, logged and shown to the user, and gives false, so it does not
// reach the key's click handler.
bool GrabaDesactivaControlCajon(App &app)
{
    const FilaAnulacion fila = FilaAnulacionCaja(app, QStringLiteral("*** DESACTIVA CONTROL cajon"), true, true);
    try {
        GrabaAnulacion(app, fila);
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("GrabaDesactivaControlCajon ") + e.message());
        Aviso(app, QStringLiteral("Fallo al guardar desactiva cajon") + QChar(13) + TextoError(e));
    }
    return false;
}

} // namespace tpv
