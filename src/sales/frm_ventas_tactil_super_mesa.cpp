// The sales screen's table state: the pre-ticket key's blinking, the
// captions of the open table, the occupancy label, the quantity keys and
// the quantity and price boxes, and the labels that go back to the counter
// table.
#include "sales/frm_ventas_tactil_super.h"
#include "sales/teclas_cocina.h"

#include "core/app.h"
#include "ui/escala_diseno.h"
#include "ui/frm_cambia_cantidad.h"
#include "access/llave_dallas.h"
#include "sales/cambio_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "sales/mete_linea.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/panel_familias.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/totales_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "core/servicios.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tpv {

namespace {

// The pre-ticket key's resting colour, used both for the dark half of the blink and when
// ActivaModificacion stops it, so a stopped key looks the same as a key between two red flashes.
constexpr QRgb kGrisPreticket = qRgb(28, 28, 28);

// Presses of the table labels, and the focus and Enter key of the entry boxes.
class FiltroMesa : public QObject
{
public:
    // The screen is also the filter's parent, so Qt deletes the filter with it and m_pantalla
    // stays valid for the filter's whole life.
    FiltroMesa(FrmVentasTactilSuper *pantalla) : QObject(pantalla), m_pantalla(pantalla) {}

protected:
    // Compares the watched object with the screen's own pointers and calls the matching handler.
    // Mouse and focus events are only observed and still reach the widget; only an Enter key in
    // one of the two entry boxes is consumed.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *p = m_pantalla;
        switch (evento->type()) {
        case QEvent::MouseButtonRelease:
            if (objeto == p->lblMesaActual)
                p->lblMesaActual_Click();
            else if (objeto == p->LblZona)
                p->LblZona_Click();
            else if (objeto == p->LblUltimaVenta)
                p->LblUltimaVenta_Click();
            break;
        case QEvent::FocusIn:
            if (objeto == p->txtCantidad)
                p->txtCantidad_GotFocus();
            else if (objeto == p->txtPrecio)
                p->txtPrecio_GotFocus();
            break;
        case QEvent::FocusOut:
            if (objeto == p->txtCantidad)
                p->txtCantidad_LostFocus();
            else if (objeto == p->txtPrecio)
                p->txtPrecio_LostFocus();
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter)
                break;
            // Return and the keypad's Enter both become 13, the one code the KeyPress handlers act
            // on. It is a variable because they take it by reference.
            int tecla = 13;
            if (objeto == p->txtCantidad) {
                p->txtCantidad_KeyPress(tecla);
                // Stops the event here, so neither the line edit nor a parent widget handles the
                // same Enter a second time.
                return true;
            }
            if (objeto == p->txtPrecio) {
                p->txtPrecio_KeyPress(tecla);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    FrmVentasTactilSuper *m_pantalla;
};

void ponerFocoCodigo(App &app)
{
    // Covers both the lookup of the service and the call itself, so callers can end with this step
    // without a handler of their own.
    try {
        Servicio<AccionesPantallaVentas>(app).PonerFocoCodigo(app);
    } catch (...) {
        // The focus is a convenience; nothing to tell.
    }
}

// The platform's numeric test: a sign, digits and a decimal part as this
// till writes them.
bool esNumerico(const QString &texto) { return fmt::parseNumber(texto).has_value(); }

} // namespace

// Runs once, after LblZona, Timer3, the number keys and both entry boxes have been created. A
// second run would halve LblZona again and connect the keys and Timer3 twice, so one press would
// act twice.
void FrmVentasTactilSuper::conectaMesa()
{
    // The table's description beside its place (LblZona shows " de " + place).
    const QRect zona = ui::RectDiseno(*LblZona);
    // The original rectangle of LblZona is split in two. The right part takes the width minus the
    // left half, so an odd width loses nothing: 101 gives 50 and 51.
    lblMesaActual = etiqueta(QStringLiteral("lblMesaActual"), zona.x(), zona.y(), zona.width() / 2, zona.height(), 11);
    ui::ColocaDiseno(*LblZona, QRect(zona.x() + zona.width() / 2, zona.y(), zona.width() - zona.width() / 2,
                                     zona.height()));
    // Made after the frame was shown: shown by hand.
    lblMesaActual->show();
    // This label and the two operator labels below share one rectangle, so all three start hidden;
    // showing more than one would draw them over each other.
    LblUltimaVenta = etiqueta(QStringLiteral("LblUltimaVenta"), 5, 79, 330, 22, 11);
    LblUltimaVenta->hide();
    LblCamareroApertura = etiqueta(QStringLiteral("LblCamareroApertura"), 5, 79, 330, 22, 10);
    LblCamareroApertura->hide();
    LblCamarero = etiqueta(QStringLiteral("LblCamarero"), 5, 79, 330, 22, 10);
    LblCamarero->hide();

    TmrBotonTarjeta = new QTimer(this);
    TmrBotonTarjeta->setObjectName(QStringLiteral("TmrBotonTarjeta"));
    TmrBotonTarjeta->setSingleShot(true);
    connect(TmrBotonTarjeta, &QTimer::timeout, this, &FrmVentasTactilSuper::TmrBotonTarjeta_Timer);
    Timer7 = new QTimer(this);
    Timer7->setObjectName(QStringLiteral("Timer7"));
    connect(Timer7, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer7_Timer);
    // Timer3 is only connected here, not created or started: ActivaModificacion starts and stops
    // it.
    connect(Timer3, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer3_Timer);

    // Index 1 is left out, as Numeros_Click has no case for it. Empty slots in the array are
    // skipped.
    for (int i : {0, 2, 3, 4, 5}) {
        if (Numeros[size_t(i)])
            connect(Numeros[size_t(i)], &QAbstractButton::clicked, this, [this, i] { Numeros_Click(i); });
    }
    auto *filtro = new FiltroMesa(this);
    // Installed last because the three labels must exist by now; the filter has to be called on
    // real objects.
    for (QObject *o : std::initializer_list<QObject *>{lblMesaActual, LblZona, LblUltimaVenta, txtCantidad, txtPrecio})
        o->installEventFilter(filtro);
}

// ---------------------------------------------------------------- pre-ticket key

void FrmVentasTactilSuper::ActivaModificacion(bool valor)
{
    // Set before the timer is touched, since Timer3_Timer checks this flag on each tick and does
    // nothing while it is false.
    m_app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = valor;
    if (valor) {
        // Each tick changes the phase, so a full blink takes two ticks, 1.5 seconds. Calling this
        // again while blinking restarts the current wait but keeps the phase.
        Timer3->setInterval(750);
        Timer3->start();
    } else {
        Timer3->stop();
        Timer3->setInterval(0);
        CmdF1->setForeColor(QColor::fromRgb(kGrisPreticket));
        // Back to the blink's starting phase.
        m_faseParpadeo = false;
        // Without a recorded column the key has not blinked yet and so has not been shifted. Only
        // x is put back; y is read from the key's present place.
        if (m_conXParpadeo)
            ui::MueveDiseno(*CmdF1, m_xParpadeo, ui::RectDiseno(*CmdF1).y());
    }
}

void FrmVentasTactilSuper::Timer3_Timer()
{
    // A lost connection leaves the key at the phase it had.
    if (!m_app.state<EstadoPantallaVentas>().ModificadaTrasPreticket || !isActiveWindow()
        || !m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    // The column is taken once, on the first effective tick, while the key is still at rest. Later
    // shifts are counted from it and not from the current position, so they never add up: from 100
    // the key goes 101, 100, 101.
    if (!m_conXParpadeo) {
        m_xParpadeo = ui::RectDiseno(*CmdF1).x();
        m_conXParpadeo = true;
    }
    const bool fase = !m_faseParpadeo;
    m_faseParpadeo = fase;
    CmdF1->setForeColor(fase ? QColor(Qt::red) : QColor::fromRgb(kGrisPreticket));
    // 15 twips to and fro.
    ui::MueveDiseno(*CmdF1, m_xParpadeo + (fase ? 1 : 0), ui::RectDiseno(*CmdF1).y());
}

// ---------------------------------------------------------------- the open table's captions

void FrmVentasTactilSuper::MuestraMesaAbierta()
{
    const auto &pg = m_app.state<ParametrosDocumentos>();
    // The fields tested below are optional: an unset one leaves its widget as it was. The plain
    // captions further down are overwritten on every call, even with empty text.
    const PantallaMesaAbierta &v = m_app.state<EstadoMesaAbierta>().Pantalla;
    // The setting wins over the table: with PretiOff at "S", blanks around it ignored, the key is
    // hidden even when the table asks for it.
    if (v.CmdF1Visible)
        CmdF1->setVisible(*v.CmdF1Visible && pg.PretiOff.trimmed() != QStringLiteral("S"));
    // A positive time shows CmdPax in place of SonicCobroTarjetas until the timer swaps them back:
    // 3000 gives three seconds. Zero or less swaps at once and stops a countdown still running
    // from an earlier call.
    if (v.BotonTarjetaMs) {
        if (*v.BotonTarjetaMs > 0) {
            CmdPax->show();
            SonicCobroTarjetas->hide();
            TmrBotonTarjeta->start(*v.BotonTarjetaMs);
        } else {
            TmrBotonTarjeta->stop();
            CmdPax->hide();
            SonicCobroTarjetas->show();
        }
    }
    if (v.CmdPaxTexto)
        CmdPax->setCaption(*v.CmdPaxTexto);
    // Falls back in steps: the operator's photo, then stock picture 15, then the first letter of
    // Label2. A "SINFOTO" mark in any case, a file that does not exist and a file that fails to
    // load all leave the pixmap null and lead to the next step.
    if (v.FotoOperador) {
        QPixmap dibujo;
        if (v.FotoOperador->compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) != 0
            && QFileInfo::exists(*v.FotoOperador))
            dibujo.load(*v.FotoOperador);
        if (dibujo.isNull())
            dibujo = ui::FrmDibujosMesas::ImageList128(15);
        CmdOperador->setPicture(dibujo);
        CmdOperador->setCaption(dibujo.isNull() ? v.Label2.left(1) : QString());
    }
    Label2->setText(v.Label2);
    LblCamareroApertura->setText(v.LblCamareroApertura);
    LblCamarero->setText(v.LblCamarero);
    lblMesaActual->setText(v.lblMesaActual);
    LblZona->setText(v.LblZona);
    LblTiempoMesa->setCaption(v.LblTiempoMesa);
    // Cleared on every call, before either panel call. A refresh takes precedence: when both are
    // requested, the default family is not opened from here.
    panelFamilias->EnSubfamilia = false;
    if (v.RefrescaFamilias)
        panelFamilias->RefrescaFamilias(false);
    else if (v.FamiliaDefecto)
        panelFamilias->pasaaabrirfamiliapordefecto();
}

// Ends the countdown started in MuestraMesaAbierta with the same swap as its zero case.
void FrmVentasTactilSuper::TmrBotonTarjeta_Timer()
{
    TmrBotonTarjeta->stop();
    CmdPax->hide();
    SonicCobroTarjetas->show();
}

void FrmVentasTactilSuper::CuentaComensales()
{
    const auto &pg = m_app.state<ParametrosPantallaVentas>();
    // In a shop that does not print diners, the label is left exactly as it is, neither refreshed
    // nor hidden.
    if (pg.EsTienda && !m_app.state<AjustesImpresion>().ImprimirComensales)
        return;
    try {
        // Only a visible result returns early. A hidden result and an exception both fall through
        // to the end, where the label and its copy in the state are cleared together.
        const Ocupacion o = CalculaOcupacion(m_app);
        if (o.Visible) {
            LblOcupacion->setText(QString::number(o.Mesas));
            LblOcupacion->show();
            m_app.state<TotalesPantallaVentas>().LblOcupacion = LblOcupacion->text();
            return;
        }
    } catch (const std::exception &) {
        // Shown again at the next tick.
    }
    LblOcupacion->hide();
    LblOcupacion->clear();
    m_app.state<TotalesPantallaVentas>().LblOcupacion.clear();
}

// ---------------------------------------------------------------- back to the counter table

void FrmVentasTactilSuper::lblMesaActual_Click()
{
    const auto &pgPantallaVentas = m_app.state<ParametrosPantallaVentas>();
    const auto &cocina = m_app.state<ParametrosCocina>();
    const auto &aj = m_app.state<AjustesCaja>();
    // Shops and hospitals do not go back to a counter table, so the press has no effect there.
    if (pgPantallaVentas.EsTienda || pgPantallaVentas.EsHospital)
        return;
    IntentaPaso(m_app, QStringLiteral("lblmesaactual"), [&] {
        const auto &venta = m_app.state<EstadoVenta>();
        // The orders table is special only while ModoPedidos is on; otherwise it is left like the
        // others, with its new lines sent first. The return below leaves just this step, before
        // the table is changed.
        if (venta.MesaActual == aj.PedidosMesa && cocina.ModoPedidos) {
            // The orders table is left only empty: an order being taken
            // stays there, unsent.
            if (!estalamesavacia(m_app))
                return;
        } else {
            // New lines go to the kitchen by themselves before the table is left.
            EnvioAutococinaPantalla(m_app, *this);
        }
        // A switch: the table left loses its lock holder and is closed
        // when it has no lines.
        cambiomesa(m_app, aj.MesaDefecto);
        ponerFocoCodigo(m_app);
        TmrTarifa->start();
        ponerFocoCodigo(m_app);
    });
}

// The caption is split over two labels, so a press on the zone half does the same as one on the
// table half.
void FrmVentasTactilSuper::LblZona_Click()
{
    IntentaPaso(m_app, QStringLiteral("lblzona_click"), [&] {
        lblMesaActual_Click();
    });
}

// Defers the plan by 200 ms, so the caller finishes first. A repeated call within that time
// restarts the wait, and the plan still opens once.
void FrmVentasTactilSuper::arrancaplaningrafico()
{
    Timer7->setInterval(200);
    Timer7->start();
}

void FrmVentasTactilSuper::Timer7_Timer()
{
    // One-shot: off before the plan opens, so a modal plan does not tick again.
    Timer7->stop();
    Timer7->setInterval(0);
    // Goes through the key itself, so the plan opens by the same path as a press.
    CmdPlaning->click();
}

// ---------------------------------------------------------------- quantity and price entry

void FrmVentasTactilSuper::Numeros_Click(int indice)
{
    // When the operator key check stops the action, it does so before the quantity is touched.
    if (GuardaLlaveDallas(m_app))
        return;
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    try {
        // Key 0 asks for a quantity, with "1" passed to the dialog; keys 2 to 5 stand for their
        // own number, so key 3 writes "3". The state is set first and the box copied from it, so
        // an exception in the dialog leaves both unchanged.
        if (indice == 0) {
            pantalla.txtCantidad =
                FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nueva cantidad"), QStringLiteral("1")).Valor;
        } else if (indice >= 2 && indice <= 5) {
            pantalla.txtCantidad = QString::number(indice);
        }
        txtCantidad->setText(pantalla.txtCantidad);
    } catch (...) {
        // A quantity key never stops the till.
    }
    ponerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::LblUltimaVenta_Click()
{
    // State and box are set together, as in Numeros_Click, so that they do not disagree.
    m_app.state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("1");
    txtCantidad->setText(QStringLiteral("1"));
}

// Enter in the quantity box either selects a non-numeric text for retyping, moves on to the price,
// or enters the line.
void FrmVentasTactilSuper::txtCantidad_KeyPress(int &tecla)
{
    if (tecla != 13)
        return;
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    pantalla.txtCantidad = txtCantidad->text();
    if (!esNumerico(txtCantidad->text())) {
        txtCantidad->setSelection(0, int(txtCantidad->text().size()));
        return;
    }
    IntentaPaso(m_app, QStringLiteral("txtcantidad_keypress"), [&] {
        // The exact text "0" means the price is still to be typed. The line is then entered by
        // txtPrecio_KeyPress, not here.
        if (txtPrecio->text() == QStringLiteral("0")) {
            txtPrecio->setFocus();
            // Offscreen or hidden the focus event may not come: pass it on here.
            if (!txtPrecio->hasFocus())
                txtPrecio_GotFocus();
            return;
        }
        // MeteLineaEnMesa is given only the app, so the quantity and the price must both be in the
        // state before the call.
        pantalla.txtPrecio = txtPrecio->text();
        MeteLineaEnMesa(m_app);
        RefrescaControles();
    });
}

// The second half of the entry, with the same numeric check. It additionally needs a description,
// and without one no line is made.
void FrmVentasTactilSuper::txtPrecio_KeyPress(int &tecla)
{
    if (tecla != 13)
        return;
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    pantalla.txtPrecio = txtPrecio->text();
    if (!esNumerico(txtPrecio->text())) {
        txtPrecio->setSelection(0, int(txtPrecio->text().size()));
        return;
    }
    IntentaPaso(m_app, QStringLiteral("txtprecio_keypress"), [&] {
        if (pantalla.TxtDescripcion.isEmpty()) {
            ponerFocoCodigo(m_app);
            return;
        }
        // Read again from the box, because the quantity may have been typed over without pressing
        // Enter there.
        pantalla.txtCantidad = txtCantidad->text();
        MeteLineaEnMesa(m_app);
        RefrescaControles();
    });
}

namespace {

void colorCaja(QLineEdit *caja, bool conFoco)
{
    // Replaces the box's whole style sheet, so any other rule set directly on the box would be
    // lost at the first focus change. White marks the box with the focus, green the one without.
    caja->setStyleSheet(conFoco ? QStringLiteral("background: rgb(255, 255, 255);")
                                : QStringLiteral("background: rgb(128, 255, 128);"));
}

} // namespace

void FrmVentasTactilSuper::txtCantidad_GotFocus()
{
    colorCaja(txtCantidad, true);
    txtCantidad->selectAll();
    ponerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::txtCantidad_LostFocus() { colorCaja(txtCantidad, false); }

// Also called directly from txtCantidad_KeyPress when the focus did not arrive, so it must not
// rely on a focus event having taken place.
void FrmVentasTactilSuper::txtPrecio_GotFocus()
{
    colorCaja(txtPrecio, true);
    txtPrecio->selectAll();
    ponerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::txtPrecio_LostFocus() { colorCaja(txtPrecio, false); }

} // namespace tpv
