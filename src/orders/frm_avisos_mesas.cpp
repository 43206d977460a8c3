/*
 * Fills a grid dialog with the tables that have web-menu notices and lets the operator take in an
 * order, drop a call or open a table to collect. CargaAvisosMesas is the centre: it reads the
 * notices into m_avisos, rebuilds the rows with their keys and starts Timer1, whose tick reloads
 * the list. Grid row r stands for element r - 1 of m_avisos, and the key handlers rely on that.
 * They leave the chosen table in ListaMesasAbrir and call cierra, which ends the dialog through
 * Timer2.
 */
#include "orders/frm_avisos_mesas.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "orders/avisos_carta.h"
#include "orders/panel_avisos.h"
#include "printing/frm_imprimir.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QEvent>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

// In column order: the row builder puts texts in columns 0 to 7 and keys in 8 and 9, so a
// reordering must be matched there and in formateaRejilla.
const char *const kCabecerasAvisosMesas[] = {"Id",         "Mesa",   "Lugar",         "Operador", "Importe Total",
                                              "Importe NUEVO", "Fecha hora", "Tiempo", "Estado Pedido", "AVISOS"};

} // namespace

FrmAvisosMesas::FrmAvisosMesas(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAvisosMesas"));
    const PanelAvisos panel = MontaPanelAvisos(*this, 10, "cmdabajo");
    Traspaso = panel.Traspaso;
    Label2 = panel.Label2;
    cmdArriba = panel.cmdArriba;
    cmdabajo = panel.cmdAbajo;
    Command1 = panel.Command1;
    Traspaso->viewport()->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmAvisosMesas::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &QDialog::reject);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) { Traspaso_Click(fila); });
    connect(this, &QDialog::finished, this, [this] {
        Timer1->stop();
        Timer2->stop();
        m_app.state<EstadoPantallaVentas>().VisibleAvisosMesas = false;
    });
    // VisibleAvisosMesas is left as it stands; if it is down at the first tick, 15 seconds on,
    // Timer1_Timer closes the screen.
    m_app.state<EstadoPantallaVentas>().VisibleAvisos = false;
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    Label2->setText(m_app.clock().now().toString(QStringLiteral("HH:mm")));
    // With no notice this already starts Timer2, whose reject can only arrive once an event loop
    // runs, not in the middle of construction.
    CargaAvisosMesas();
    // Raised last, so a resize event during construction does not start a second load.
    m_construida = true;
}

void FrmAvisosMesas::RedibujaAvisosMesas()
{
    formateaRejilla();
    CargaAvisosMesas();
}

void FrmAvisosMesas::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The notices may have moved on meanwhile: the list is read again.
    if (m_construida)
        RedibujaAvisosMesas();
}

void FrmAvisosMesas::formateaRejilla()
{
    // The unit: the grid's width less a margin, by ten.
    const double w = std::max(10.0, (Traspaso->viewport()->width() - ui::twips(300)) / 10.0);
    // The parts add up to 9, leaving a tenth of the width free. With 1000 pixels after the margin,
    // w is 100 and the columns take 50, 100, 100, 200, 100, 100, none, 50, 100 and 100. The floor
    // of 10 for w keeps the shown columns at 5 pixels or more in a very narrow grid.
    constexpr double kPartes[10] = {0.5, 1, 1, 2, 1, 1, 0, 0.5, 1, 1};
    for (int c = 0; c < 10; ++c)
        if (kPartes[c] > 0)
            Traspaso->setColumnWidth(c, int(std::lround(w * kPartes[c])));
    // The date and time are hidden but keep their cell text, which Traspaso_Click still passes on.
    Traspaso->setColumnHidden(6, true);
    if (Traspaso->rowCount() > 0)
        Traspaso->setRowHeight(0, ui::twips(1000));
}

bool FrmAvisosMesas::eventFilter(QObject *objeto, QEvent *evento)
{
    // The grid's own size follows the screen's once its layout is done.
    if (objeto == Traspaso->viewport() && evento->type() == QEvent::Resize)
        formateaRejilla();
    return QDialog::eventFilter(objeto, evento);
}

// Closes a tenth of a second later, so it can be called from the constructor and from a key's own
// click. The dialog ends rejected even with a table chosen, so the outcome has to be read from
// Resultado(), not from the dialog code.
void FrmAvisosMesas::cierra()
{
    Timer1->stop();
    Timer2->start(100);
}

void FrmAvisosMesas::Traspaso_Click(int fila)
{
    if (fila < 1)
        return;
    QStringList textos;
    for (int c = 0; c < 7; ++c) {
        const QTableWidgetItem *i = Traspaso->item(fila, c);
        textos << (i ? i->text() : QString());
    }
    try {
        const QStringList lineas = ListadoAvisoMesa(m_app, textos);
        if (!lineas.isEmpty())
            MuestraListadoPreparado(m_app, lineas, this);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Listado aviso mesa ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
    }
}

void FrmAvisosMesas::CargaAvisosMesas()
{
    Timer1->stop();
    try {
        m_avisos = DameAvisosMesas(m_app);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaAvisosMesas") + TextoErrorRegistro(e));
        // A failed read counts as no notices: the grid is left with its heading and the screen
        // closes.
        m_avisos.clear();
    }
    // The keys of the previous build go, those the cells hold with them.
    for (int r = 1; r < Traspaso->rowCount(); ++r)
        for (int c : {8, 9})
            Traspaso->removeCellWidget(r, c);
    // These keys were never given to a cell, so removeCellWidget does not reach them and they
    // would pile up as children of the grid.
    for (ui::TouchButton *b : std::as_const(m_ocultas))
        b->deleteLater();
    m_ocultas.clear();
    Traspaso->clearContents();
    Traspaso->setRowCount(int(m_avisos.size()) + 1);
    QFont negrita = Traspaso->font();
    negrita.setBold(true);
    for (int c = 0; c < 10; ++c) {
        auto *item = new QTableWidgetItem(QString::fromUtf8(kCabecerasAvisosMesas[c]));
        item->setFont(negrita);
        item->setTextAlignment(Qt::AlignCenter);
        Traspaso->setItem(0, c, item);
    }
    Traspaso->setColumnHidden(6, true);
    // Reset before the early return below, so no pointer to a key of the previous build stays
    // behind.
    FpAceptar = {nullptr};
    FpCancelar = {nullptr};
    if (m_avisos.isEmpty()) {
        cierra();
        return;
    }
    const QDateTime ahora = m_app.clock().now();
    for (int r = 1; r <= m_avisos.size(); ++r) {
        const AvisoMesaCarta &a = m_avisos.at(r - 1);
        const QString celdas[8] = {a.NMesa,
                                   a.Descripcion,
                                   a.NombreLugar,
                                   DameNombreFotoOperador(m_app, a.Operador).Nombre,
                                   FormateaCentimos(a.Total),
                                   FormateaCentimos(a.Nuevo),
                                   a.FechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                   DameTiempoEspera(a.FechaHora, ahora)};
        for (int c = 0; c < 8; ++c) {
            auto *item = new QTableWidgetItem(celdas[c]);
            if (c >= 1 && c <= 3)
                item->setTextAlignment(Qt::AlignCenter);
            Traspaso->setItem(r, c, item);
        }
        auto *pedido = new ui::TouchButton(Traspaso);
        pedido->setObjectName(QStringLiteral("FpAceptar%1").arg(r));
        pedido->setCaption(QStringLiteral("Pedido terminado"));
        auto *aviso = new ui::TouchButton(Traspaso);
        aviso->setObjectName(QStringLiteral("FpCancelar%1").arg(r));
        // Position 1 of the flags shows the order key, 2 is the call and 3 the payment. The tag
        // keeps the last two as digits, call first: a call alone gives 10, payment alone 01, both
        // 11. FpCancelar_Click goes by these digits, not by the caption.
        const bool llamada = PosicionAvisoActiva(a.Flags, 2);
        const bool pago = PosicionAvisoActiva(a.Flags, 3);
        if (pago) {
            aviso->setCaption(llamada ? QStringLiteral("P A G O- S O S") : QStringLiteral("P A G O"));
            aviso->setProperty("Tag", llamada ? QStringLiteral("11") : QStringLiteral("01"));
        } else if (llamada) {
            aviso->setCaption(QStringLiteral("S O S"));
            aviso->setProperty("Tag", QStringLiteral("10"));
        }
        // The grid shows every key a cell holds each time it lays its cells
        // out: a hidden key is held by no cell.
        const auto coloca = [&](ui::TouchButton *b, int columna, bool visible) {
            if (visible) {
                Traspaso->setCellWidget(r, columna, b);
            } else {
                b->hide();
                m_ocultas << b;
            }
        };
        coloca(pedido, 8, PosicionAvisoActiva(a.Flags, 1));
        coloca(aviso, 9, pago || llamada);
        connect(pedido, &QAbstractButton::clicked, this, [this, r] { FpAceptar_Click(r); });
        connect(aviso, &QAbstractButton::clicked, this, [this, r] { FpCancelar_Click(r); });
        FpAceptar << pedido;
        FpCancelar << aviso;
        Traspaso->setRowHeight(r, 47);
    }
    formateaRejilla();
    Timer1->start(15000);
}

// The key handlers also call this directly, to reload at once after a change. Timer1 is started
// again by CargaAvisosMesas, not here.
void FrmAvisosMesas::Timer1_Timer()
{
    Label2->setText(m_app.clock().now().toString(QStringLiteral("HH:mm")));
    if (m_app.state<EstadoPantallaVentas>().VisibleAvisosMesas)
        CargaAvisosMesas();
    else
        cierra();
}

void FrmAvisosMesas::FpAceptar_Click(int fila)
{
    if (fila < 1 || fila > m_avisos.size())
        return;
    // No tick may replace the rows while the question is open; each way out below either starts
    // Timer1 again or leads to closing.
    Timer1->stop();
    // A copy, since a resize can reload m_avisos before this method is done with the row.
    const AvisoMesaCarta a = m_avisos.at(fila - 1);
    if (Pregunta(m_app, QStringLiteral("¿ Acceder a la mesa ") + a.Descripcion + QStringLiteral(" de ") + a.NombreLugar
                            + QStringLiteral(" y quitar el aviso?"))) {
        QString motivo;
        try {
            // An empty answer means the order was taken in; a text is the reason for refusing it,
            // and the list is then reloaded at once. An exception leaves the rows as they are and
            // only resumes the countdown.
            motivo = TomaPedidoCartaMesa(m_app, a.NMesa, m_app.state<EstadoVenta>().CodigoOperadorActual);
        } catch (const std::exception &e) {
            Aviso(m_app, QStringLiteral("No se ha podido tomar el pedido de la mesa. ") + TextoError(e));
            Timer1->start(15000);
            return;
        }
        if (!motivo.isEmpty()) {
            EscribeLog(m_app, QStringLiteral("Pedido de la carta rechazado mesa ") + a.NMesa + QStringLiteral(": ") + motivo);
            Aviso(m_app, QStringLiteral("El pedido de la mesa ") + a.Descripcion + QStringLiteral(" de ") + a.NombreLugar
                             + QStringLiteral(" no se ha aceptado") + u'\r' + motivo);
            Timer1_Timer();
            return;
        }
        ListaMesasAbrir = a.NMesa;
        cierra();
        return;
    }
    Timer1->start(15000);
}

// The tag digits are tried in order. With 11, a yes to the first question removes the call,
// reloads and ends here; a no moves on to the payment question. After a no to whatever is asked,
// or an exception, the screen stays and Timer1 resumes.
void FrmAvisosMesas::FpCancelar_Click(int fila)
{
    if (fila < 1 || fila > m_avisos.size() || fila >= FpCancelar.size())
        return;
    Timer1->stop();
    const AvisoMesaCarta a = m_avisos.at(fila - 1);
    const QString tag = FpCancelar.at(fila)->property("Tag").toString();
    const QString donde = a.Descripcion + QStringLiteral(" de ") + a.NombreLugar;
    try {
        if (tag.left(1) == u"1"
            && Pregunta(m_app, QStringLiteral("¿ Eliminar el aviso de la mesa ") + donde + QStringLiteral(" ?"))) {
            QuitaLlamadaMesa(m_app, a.NMesa);
            Timer1_Timer();
            return;
        }
        if (tag.mid(1, 1) == u"1"
            && Pregunta(m_app, QStringLiteral("¿ Abrir la  mesa ") + donde + QStringLiteral(" para gestionar el cobro?"))) {
            // The notices go first: if that throws, ListaMesasAbrir stays unset and the screen
            // remains open.
            QuitaAvisosMesa(m_app, a.NMesa);
            ListaMesasAbrir = a.NMesa;
            cierra();
            return;
        }
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido quitar el aviso de la mesa. ") + TextoError(e));
    }
    Timer1->start(15000);
}

} // namespace tpv
