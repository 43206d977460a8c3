/*
 * Shows the pending online orders in a grid and turns a touch on a row's key into a state sent to
 * the connector. The text in QuePedidosHayPendientes drives it: CargaPedidosOnline splits it,
 * reads the orders, rebuilds the rows with their keys, then starts Timer1, or Timer2 to close when
 * no order is listed. Each tick looks at the shared sales-screen state and, if a new notice is
 * flagged, takes over its list. A decision is first written to a result list, then
 * cierraConDecision closes the dialog, and Resultado() is read after that.
 */
#include "orders/frm_avisos_online.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/panel_avisos.h"
#include "orders/pedidos_online.h"
#include "platform/machine_settings.h"
#include "printing/frm_imprimir.h"
#include "services/conector_pedidos_online.h"
#include "state/avisos_pedidos_online.h"
#include "state/estado_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

// Headings, widths, centring and cells go by the same column index, so a column added or moved
// must change in each table here, in the row builder and in the indexes that id, cliente and
// esTiendaWeb read.
const char *const kCabecerasAvisosOnline[] = {"Id Pedido", "Nombre Cliente", "Empresa Reparto", "Tipo Envio", "Forma Pago",
                                  "Importe", "Pagado", "Fecha envio", "Aceptar", "Cancelar"};
constexpr int kColumnasAvisosOnline = 10;
// Each column's width in halves of the layout unit, and whether its heading
// is centred.
constexpr int kMediosAvisosOnline[] = {1, 6, 2, 1, 2, 1, 1, 2, 2, 2};
constexpr bool kCabeceraCentrada[] = {false, true, true, true, false, true, true, true, true, true};
constexpr int kAltoCabecera = 67; // 1000 twips
constexpr int kAltoFila = 47;     // 700 twips

} // namespace

FrmAvisosOnline::FrmAvisosOnline(App &app, const QString &pendientes, QWidget *parent)
    : QDialog(parent), QuePedidosHayPendientes(pendientes), m_app(app)
{
    setObjectName(QStringLiteral("FrmAvisosOnline"));
    const PanelAvisos panel = MontaPanelAvisos(*this, kColumnasAvisosOnline, "cmdAbajo");
    Traspaso = panel.Traspaso;
    Traspaso->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(224, 224, 224); color: rgb(28, 28, 28); }"));
    Label2 = panel.Label2;
    cmdArriba = panel.cmdArriba;
    cmdAbajo = panel.cmdAbajo;
    Command1 = panel.Command1;
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmAvisosOnline::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &QDialog::reject);
    // Goes through salir(), not straight to reject, so that the handled orders are marked; the
    // close by Timer2 skips that.
    connect(Command1, &QAbstractButton::clicked, this, &FrmAvisosOnline::salir);
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) { Traspaso_Click(fila); });
    // Runs on any close through done() and wipes the shared notice, so its list and flag do not
    // outlast the dialog.
    connect(this, &QDialog::finished, this, [this] {
        Timer1->stop();
        Timer2->stop();
        m_app.state<AvisosPedidosOnline>().Tag.clear();
        m_app.state<EstadoPantallaVentas>().VisibleAvisos = false;
    });
    m_app.state<EstadoPantallaVentas>().VisibleAvisos = false;
    Label2->setText(m_app.clock().now().toString(QStringLiteral("HH:mm")));
    CargaPedidosOnline();
    m_construida = true;
}

void FrmAvisosOnline::RefrescaAvisosOnline()
{
    PreparaRejillaPedidos();
    CargaPedidosOnline();
}

void FrmAvisosOnline::Traspaso_Click(int fila)
{
    QStringList textos;
    for (int c = 0; c < 8; ++c) {
        const QTableWidgetItem *i = Traspaso->item(fila, c);
        textos << (i ? i->text() : QString());
    }
    const QStringList lineas = ListadoPedidoOnline(m_app, textos);
    if (!lineas.isEmpty())
        MuestraListadoPreparado(m_app, lineas, this);
}

// Reads the order number back from the grid, so it gives whatever order stands in that row now.
// The key handlers therefore fetch it once, before any question or wait.
QString FrmAvisosOnline::id(int fila) const
{
    const QTableWidgetItem *i = Traspaso->item(fila, 0);
    return i ? i->text() : QString();
}

QString FrmAvisosOnline::cliente(int fila) const
{
    const QTableWidgetItem *i = Traspaso->item(fila, 1);
    return i ? i->text() : QString();
}

// The web shop is told by the delivery company cell, in any letter case. It changes the state sent
// on accepting and blocks cancelling; a missing cell counts as not the shop.
bool FrmAvisosOnline::esTiendaWeb(int fila) const
{
    const QTableWidgetItem *i = Traspaso->item(fila, 2);
    return i && i->text().toUpper() == u"WOOCOMMERCE";
}

void FrmAvisosOnline::CargaPedidosOnline()
{
    m_tratados.clear();
    const QStringList ids = ElementosListaPedidos(QuePedidosHayPendientes);
    QStringList unicos;
    // The first of each repeat keeps its place: A, B, A becomes A, B. The cleaned text is written
    // back, so the next rebuild starts from it.
    for (const QString &i : ids)
        if (!unicos.contains(i))
            unicos << i;
    QuePedidosHayPendientes = TextoListaPedidos(unicos);
    QList<PedidoOnlineAviso> pedidos;
    try {
        // A failed read is only logged: the build goes on without order data, and since the timers
        // at the end go by the ids, an inbox with ids listed stays open.
        pedidos = DamePedidosOnlineAvisos(m_app, unicos);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaPedidosOnline") + TextoErrorRegistro(e));
    }
    // The earlier rows are emptied of text and keys; a build that adds no
    // row keeps their number.
    Traspaso->clearContents();
    // Spans survive clearContents; one left from a cancelled order would join the key cells of
    // whatever order takes its row.
    Traspaso->clearSpans();
    for (int r = 1; r < Traspaso->rowCount(); ++r)
        for (int c = 8; c < kColumnasAvisosOnline; ++c)
            Traspaso->removeCellWidget(r, c);
    if (!pedidos.isEmpty() || Traspaso->rowCount() == 0)
        Traspaso->setRowCount(int(pedidos.size()) + 1);
    PreparaRejillaPedidos();
    QFont cabecera = Traspaso->font();
    cabecera.setBold(true);
    cabecera.setPointSizeF(12);
    for (int c = 0; c < kColumnasAvisosOnline; ++c) {
        auto *item = new QTableWidgetItem(QString::fromUtf8(kCabecerasAvisosOnline[c]));
        item->setFont(cabecera);
        item->setBackground(QColor(28, 28, 28));
        item->setForeground(Qt::white);
        if (kCabeceraCentrada[c])
            item->setTextAlignment(Qt::AlignCenter);
        Traspaso->setItem(0, c, item);
    }
    Traspaso->setRowHeight(0, kAltoCabecera);
    // setCellWidget moves a key to the grid's viewport, so a key whose parent is still Traspaso is
    // a hidden accept key that no cell holds and removeCellWidget has not disposed of. Cancel keys
    // always get a cell and need no such pass.
    for (ui::TouchButton *b : FpAceptar)
        if (b && b->parentWidget() == Traspaso)
            b->deleteLater();
    FpAceptar = {nullptr};
    FpCancelar = {nullptr};
    // A time stamp that cannot be read leaves its cell empty; the row is
    // still built.
    const auto horaPedido = [this](const PedidoOnlineAviso &p) {
        try {
            return DameHoraPedidoOnline(m_app, p.FechaPedido);
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("CargaPedidosOnline ") + TextoErrorRegistro(e));
            return QString();
        }
    };
    for (int r = 1; r <= pedidos.size(); ++r) {
        const PedidoOnlineAviso &p = pedidos.at(r - 1);
        const QString tipo = p.Tipo.toUpper() == u"DELIVERY"     ? QStringLiteral("Envio")
                             : p.Tipo.toUpper() == u"COLLECTION" ? QStringLiteral("Recoger")
                                                                  : p.Tipo;
        const QString celdas[8] = {p.IdExterno, p.Nombre, p.EmpresaReparto, tipo, p.FormaPago,
                                   FormateaCentimos(p.Total), p.Pagado ? QStringLiteral("Si") : QStringLiteral("No"),
                                   horaPedido(p)};
        for (int c = 0; c < 8; ++c) {
            auto *item = new QTableWidgetItem(celdas[c]);
            if (c >= 1 && c <= 3)
                item->setTextAlignment(Qt::AlignCenter);
            Traspaso->setItem(r, c, item);
        }
        auto *aceptar = new ui::TouchButton(Traspaso);
        aceptar->setObjectName(QStringLiteral("FpAceptar%1").arg(r));
        aceptar->setCaption(QStringLiteral("Acepta Pedido"));
        auto *cancelar = new ui::TouchButton(Traspaso);
        cancelar->setObjectName(QStringLiteral("FpCancelar%1").arg(r));
        cancelar->setCaption(QStringLiteral("Cancelar"));
        // The flags go as text into the key cells: READY gives 1 and 1, ACCEPTED and PREPARATION 1
        // and 0, the cancelled states 0 and 1, any other state 0 and 0.
        QString flagAceptado = QStringLiteral("0"), flagCancelado = QStringLiteral("0");
        const QString estado = p.Estado.toUpper();
        bool aceptarOculto = false;
        // Turns the cancel key into a removal key: unless the row is the web shop's,
        // FpCancelar_Click sees the CANCELADO tag and lists the order as definitive without asking
        // or calling the connector.
        const auto cancelado = [&](const QString &texto) {
            aceptarOculto = true;
            cancelar->setCaption(texto);
            cancelar->setProperty("Tag", QStringLiteral("CANCELADO"));
            flagCancelado = QStringLiteral("1");
        };
        if (estado == u"PENDIENTE_CANCELAR") {
            cancelado(QStringLiteral("C A N C E L A D O"));
            // This state alone gives its key both columns, so the key is put in cell 8 below and
            // the accept key is dropped.
            Traspaso->setSpan(r, 8, 1, 2);
        } else if (estado == u"CANCELLED_BY_CLIENT") {
            cancelado(QStringLiteral("Cancelado cliente"));
        } else if (estado == u"CANCELLED_BY_SP") {
            cancelado(QStringLiteral("Cancelado"));
        } else if (estado == u"CANCELLED_BY_TEAM") {
            cancelado(QStringLiteral("Cancelado sincro"));
        } else if (estado == u"ACCEPTED" || estado == u"PREPARATION" || estado == u"READY") {
            aceptar->setCaption(estado == u"ACCEPTED"      ? QStringLiteral("Aceptado")
                                : estado == u"PREPARATION" ? QStringLiteral("Aceptado Preparando")
                                                           : QStringLiteral("TERMINADO"));
            aceptar->setProperty("Tag", QStringLiteral("NO"));
            aceptar->setEnabled(false);
            flagAceptado = QStringLiteral("1");
            // An order in preparation or ready is noted as handled, so orders 12 and 15 give
            // #12#15. One that is only accepted is not. READY alone locks both keys; the other two
            // can still be cancelled.
            if (estado != u"ACCEPTED")
                m_tratados += u'#' + p.IdExterno;
            if (estado == u"READY") {
                flagCancelado = QStringLiteral("1");
                cancelar->setEnabled(false);
            }
        }
        Traspaso->setItem(r, 8, new QTableWidgetItem(flagAceptado));
        Traspaso->setItem(r, 9, new QTableWidgetItem(flagCancelado));
        if (estado == u"PENDIENTE_CANCELAR") {
            Traspaso->setCellWidget(r, 8, cancelar);
            aceptar->deleteLater();
            aceptar = nullptr;
        } else {
            // The grid shows every key a cell holds each time it lays its
            // cells out: a hidden key is held by no cell.
            if (aceptarOculto)
                aceptar->hide();
            else
                Traspaso->setCellWidget(r, 8, aceptar);
            Traspaso->setCellWidget(r, 9, cancelar);
        }
        if (aceptar)
            connect(aceptar, &QAbstractButton::clicked, this, [this, r] { FpAceptar_Click(r); });
        connect(cancelar, &QAbstractButton::clicked, this, [this, r] { FpCancelar_Click(r); });
        FpAceptar << aceptar;
        FpCancelar << cancelar;
        Traspaso->setRowHeight(r, kAltoFila);
    }
    // The choice rests on the ids, not on the orders read. Closing goes through Timer2 because
    // this also runs in the constructor, before the dialog can be closed.
    if (!unicos.isEmpty())
        Timer1->start(5000);
    else
        Timer2->start(100);
}

void FrmAvisosOnline::PreparaRejillaPedidos()
{
    // A resize can arrive before the constructor has stored the grid.
    if (!Traspaso)
        return;
    // The unit is a tenth of the grid's width less a margin of 20 pixels;
    // the columns take halves of it, rounded half to even.
    const double unidad = (Traspaso->width() - 20) / double(kColumnasAvisosOnline);
    // The halves add up to 20, so the columns fill the width less the margin: at 1020 pixels the
    // unit is 100, the customer column 300 and the order number 50. At 1030 the order number's
    // 50.5 becomes 50. Below 20 pixels the unit turns negative and the widths stay at 0.
    for (int c = 0; c < kColumnasAvisosOnline; ++c)
        Traspaso->setColumnWidth(c, int(std::nearbyint(std::max(0.0, unidad * kMediosAvisosOnline[c] / 2))));
}

void FrmAvisosOnline::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The orders' states may have moved on meanwhile: the rows are read again.
    if (m_construida)
        RefrescaAvisosOnline();
    else
        PreparaRejillaPedidos();
}

void FrmAvisosOnline::Timer1_Timer()
{
    Label2->setText(m_app.clock().now().toString(QStringLiteral("HH:mm")));
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    if (!pantalla.VisibleAvisos)
        return;
    auto &aviso = m_app.state<AvisosPedidosOnline>();
    // The notice's list replaces the one shown, it is not added to it; an empty one makes the
    // rebuild close the inbox. Tag and VisibleAvisos are cleared afterwards, so the next tick does
    // not take the same notice again.
    QuePedidosHayPendientes = aviso.Tag;
    RefrescaAvisosOnline();
    aviso.Tag.clear();
    // The notice is taken down on the sales screen: its key too.
    if (QWidget *ventas = parentWidget())
        if (auto *tecla = ventas->findChild<QWidget *>(QStringLiteral("FpPedidosOnline")))
            tecla->hide();
    pantalla.VisibleAvisos = false;
}

void FrmAvisosOnline::cierraConDecision()
{
    accept();
}

void FrmAvisosOnline::done(int r)
{
    // Only a key's decision accepts; any other close decides nothing.
    m_decidido = r == QDialog::Accepted;
    // m_decidido is set before this call because it emits finished, and a slot there may already
    // read Resultado().
    QDialog::done(r);
}

// Each list is written just before cierraConDecision, so a close without a decision returns all
// four empty.
ResultadoAvisosOnline FrmAvisosOnline::Resultado() const
{
    return {m_decidido, ListaPedidosAdmitidos, ListaPedidosAdmitidosWooCommerce, ListaPedidosCancelados,
            ListaPedidosDefinitivos};
}

void FrmAvisosOnline::FpAceptar_Click(int fila)
{
    if (fila < 1 || fila >= FpAceptar.size() || !FpAceptar.at(fila))
        return;
    // The grid may be rebuilt while the connector's answer is awaited: the
    // key is looked at again only if it still stands.
    const QPointer<ui::TouchButton> tecla = FpAceptar.at(fila);
    EscribeLog(m_app, QStringLiteral("Pulsado"));
    const auto &carpeta = m_app.folder();
    // Either file in the folder empties the key's tag, so the test that follows lets an already
    // marked key through. With neither, a tag such as NO or TEMPORAL ends the touch there.
    if (QFileInfo::exists(carpeta.file(QStringLiteral("qld.dat")))
        || QFileInfo::exists(carpeta.file(QStringLiteral("queleden.dat")))) {
        tecla->setProperty("Tag", QString());
        EscribeLog(m_app, QStringLiteral("Marcado"));
    }
    if (!tecla->property("Tag").toString().isEmpty())
        return;
    const QString pedido = id(fila);
    if (!Pregunta(m_app, QStringLiteral("¿ Aceptar pedido numero ") + pedido + QStringLiteral(" de ") + cliente(fila)
                             + QStringLiteral("?")))
        return;
    int respuesta = -1;
    try {
        respuesta = EnviaEstadoPedidoOnline(m_app, pedido, esTiendaWeb(fila) ? 10 : 1, QStringLiteral("Aceptado"), {});
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
        return;
    }
    // The connector's answer, not the row, picks the list: for order 25, a 0 adds #25 to
    // ListaPedidosAdmitidos and a 10 adds it to ListaPedidosAdmitidosWooCommerce. The other
    // answers leave the inbox open, and one with no case of its own passes without a message.
    switch (respuesta) {
    case 0:
    case 10:
        (respuesta == 0 ? ListaPedidosAdmitidos : ListaPedidosAdmitidosWooCommerce) += u'#' + pedido;
        if (tecla) {
            tecla->setCaption(QStringLiteral("Aceptado"));
            tecla->setProperty("Tag", QStringLiteral("TEMPORAL"));
        }
        cierraConDecision();
        break;
    case 1:
        Aviso(m_app, QStringLiteral("No se acepta el pedido, intentelo mas tarde o cancele el pedido"));
        break;
    case 2:
        Aviso(m_app, QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde o cancele el pedido"));
        break;
    case kPedidoSinEnvio:
        Aviso(m_app, QString::fromUtf8(kTextoPedidoSinEnvio));
        break;
    default:
        break;
    }
}

void FrmAvisosOnline::FpCancelar_Click(int fila)
{
    if (fila < 1 || fila >= FpCancelar.size())
        return;
    const QPointer<ui::TouchButton> tecla = FpCancelar.at(fila);
    if (!tecla)
        return;
    auto &d = m_app.state<EstadoDialogos>();
    // Tested before the tag, so a shop order cannot be removed here even when it is shown as
    // cancelled.
    if (esTiendaWeb(fila)) {
        d.TextoMensaje = QStringLiteral("No se puede borrar los pedidos de la tienda online");
        frmmensajetiemposhow(m_app);
        return;
    }
    const QString tag = tecla->property("Tag").toString();
    const QString pedido = id(fila);
    // The order is already shown as cancelled, so it goes out without a question or a connector
    // call. The list takes this one number, with no # before it.
    if (tag == u"CANCELADO") {
        Aviso(m_app, QStringLiteral("Borrando documento cancelados"));
        ListaPedidosDefinitivos = pedido;
        cierraConDecision();
        return;
    }
    if (!tag.isEmpty())
        return;
    if (!Pregunta(m_app, QStringLiteral("¿ Cancelar pedido numero ") + pedido + QStringLiteral(" de ") + cliente(fila)
                             + QStringLiteral("?")))
        return;
    const auto &carpeta = m_app.folder();
    // Only queleden.dat without qld.dat skips the question and sends Auto as the reason. With both
    // files, or neither, the operator types one.
    const bool pregunta = QFileInfo::exists(carpeta.file(QStringLiteral("qld.dat")))
                          || !QFileInfo::exists(carpeta.file(QStringLiteral("queleden.dat")));
    for (;;) {
        QString razon = QStringLiteral("Auto");
        bool dejado = false;
        if (pregunta) {
            const std::optional<QString> tecleado =
                FrmNuevoCliente::pide(m_app, this, QStringLiteral("Motivo de la cancelación"));
            // No value means the entry was dismissed, which ends the cancellation; an entry of
            // spaces is trimmed to nothing, and the loop asks again.
            dejado = !tecleado;
            razon = tecleado.value_or(QString()).trimmed();
        }
        if (!razon.isEmpty()) {
            int respuesta = -1;
            try {
                respuesta = EnviaEstadoPedidoOnline(m_app, pedido, 4, razon, {});
            } catch (const std::exception &e) {
                Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
                return;
            }
            if (respuesta == 0) {
                // Order 25 with the reason Sin stock is kept as #25|Sin stock.
                ListaPedidosCancelados += u'#' + pedido + u'|' + razon;
                if (tecla) {
                    tecla->setCaption(QStringLiteral("Cancelado"));
                    tecla->setProperty("Tag", QStringLiteral("TEMPORAL"));
                }
                cierraConDecision();
            } else if (respuesta == 1 || respuesta == 2) {
                Aviso(m_app, respuesta == 1 ? QStringLiteral("No puede cancelar el pedido, intentelo mas tarde o envie "
                                                             "un email para anular")
                                            : QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas "
                                                             "tarde o envie un email para anular"));
                // The connector has not confirmed the cancellation, yet a yes here records the
                // order in the same form as a confirmed one and closes with a decision.
                if (Pregunta(m_app, QStringLiteral("¿Quieres eliminar el documento definitivamente?"), true)) {
                    ListaPedidosCancelados += u'#' + pedido + u'|' + razon;
                    cierraConDecision();
                }
            } else if (respuesta == kPedidoSinEnvio) {
                Aviso(m_app, QString::fromUtf8(kTextoPedidoSinEnvio));
            }
            return;
        }
        if (dejado) {
            d.TextoMensaje = QStringLiteral("Se anula la cancelación");
            frmmensajetiemposhow(m_app);
            return;
        }
        Aviso(m_app, QStringLiteral("No puede dejar en blanco el motivo de cancelación"));
    }
}

// Only this way out marks the orders in preparation or ready, as they stood at the last build, and
// writes the setting. The closing timer and the window's own close go straight to reject.
void FrmAvisosOnline::salir()
{
    MarcaPedidosTratados(m_app, m_tratados);
    m_app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                        QStringLiteral("ALGO_ZAPPER"), QStringLiteral("NO"));
    reject();
}

} // namespace tpv
