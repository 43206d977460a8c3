// The sales screen's online orders: the synchronisation on the main timer,
// the blinking notice key FpPedidosOnline and what the inbox decided.
#include "sales/frm_ventas_tactil_super.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sesion_libre.h"
#include "orders/avisos_carta.h"
#include "orders/frm_avisos_mesas.h"
#include "orders/frm_avisos_online.h"
#include "orders/pedidos_online.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_ver_documento.h"
#include "payment/avisos_zapper.h"
#include "payment/frm_avisos_zapper.h"
#include "orders/mesa_abierta.h"
#include "core/venta_abierta.h"
#include "services/conector_pedidos.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_conexion.h"
#include "state/plano_grafico.h"
#include "state/avisos_pedidos_online.h"
#include "state/estado_pantalla_ventas.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QScopeGuard>

namespace tpv {

void FrmVentasTactilSuper::conectaPedidosOnline()
{
    auto *parpadeo = new QTimer(this);
    parpadeo->setObjectName(QStringLiteral("Timer6"));
    connect(parpadeo, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer6_Timer);
    ui::ConectaPulsaciones(this, {{FpPedidosOnline, &FrmVentasTactilSuper::FpPedidosOnline_Click},
                                  {FpPedidosMesas, &FrmVentasTactilSuper::FpPedidosMesas_Click},
                                  {SonicClickUltra3, &FrmVentasTactilSuper::SonicClickUltra3_Click},
                                  {SonicClickUltra1, &FrmVentasTactilSuper::SonicClickUltra1_Click}});
}

void FrmVentasTactilSuper::TicPedidosOnline()
{
    // Orders keep coming with another screen over this one (the payment
    // screen): the polls run free of any transaction that screen's flow
    // holds, and leave its message hand-over as they found it.
    const bool encima = m_app.dialogs().depth() != 0;
    const EstadoDialogos dialogos = m_app.state<EstadoDialogos>();
    const EstadoFrmMensaje mensaje = m_app.state<EstadoFrmMensaje>();
    ConSesionPrincipalLibre(m_app, [this] {
        ActualizaPedidosSincro();
        ActualizaPedidosCartaMesas();
    });
    if (encima) {
        m_app.state<EstadoDialogos>() = dialogos;
        m_app.state<EstadoFrmMensaje>() = mensaje;
    }
}

void FrmVentasTactilSuper::Timer6_Timer()
{
    for (ui::TouchButton *aviso : {SonicClickUltra1, FpPedidosOnline, FpPedidosMesas}) {
        if (!aviso->isVisible())
            continue;
        const bool encendido = aviso->foreColor() == QColor(255, 0, 0);
        aviso->setForeColor(encendido ? QColor(28, 28, 28) : QColor(255, 0, 0));
        // The order notices change their picture too.
        if (aviso != SonicClickUltra1)
            aviso->setPicture(ui::FrmDibujosMesas::ImageList2(encendido ? 5 : 3));
    }
}

void FrmVentasTactilSuper::MuestraAvisoZapper()
{
    if (kAlgoZapper.lee(m_app).trimmed() != u"SI")
        return;
    SonicClickUltra1->show();
    SonicClickUltra1->raise();
    // The mobile payment may have closed the open table itself.
    QString mesa = m_app.state<EstadoVenta>().MesaActual;
    if (!mesa.trimmed().isEmpty() && TavaciaMesa(m_app, mesa)) {
        // Its lines were charged there: none stays in memory to be charged
        // again here.
        auto &venta = m_app.state<EstadoVenta>();
        venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
        venta.PonSiguienteLinea(1);
        VaciaGridMesa();
    }
    if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
        parpadeo->start(750);
}

void FrmVentasTactilSuper::SonicClickUltra1_Click()
{
    auto &app = m_app;
    MuestraAvisosZapper(app, this);
    SonicClickUltra1->hide();
    if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
        parpadeo->stop();
    QString mesa = app.state<EstadoVenta>().MesaActual;
    if (IntentaPaso(app, QStringLiteral("SonicClickUltra1 "), [&] { return TavaciaMesa(app, mesa); }).valorO(false)) {
        Prueba->setRowCount(1);
        DimensionarGrid();
        LblTotal->setText(QStringLiteral("0,00"));
        Label10->setText(QStringLiteral("0,00"));
    }
}

void FrmVentasTactilSuper::AgregaAvisoPedidoOnline(const QString &texto)
{
    if (texto.isEmpty() || texto == u"#")
        return;
    auto &aviso = m_app.state<AvisosPedidosOnline>();
    if (aviso.Tag.isEmpty())
        aviso.Tag = texto;
    else if (!aviso.Tag.contains(texto))
        aviso.Tag += texto;
    FpPedidosOnline->show();
    FpPedidosOnline->raise();
    m_app.state<EstadoPantallaVentas>().VisibleAvisos = true;
    if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
        parpadeo->start(500);
}

void FrmVentasTactilSuper::ActualizaPedidosSincro()
{
    auto &app = m_app;
    // Online orders reach the tills through the server database only.
    if (m_sincronizando || !app.state<AjustesConexion>().EsSqlServer || !app.state<InterruptoresInicio>().ConRepartoOnline)
        return;
    // The link's questions and the orders' notices are screens: a tick under
    // them does not start the synchronisation again.
    m_sincronizando = true;
    const auto fin = qScopeGuard([this] { m_sincronizando = false; });
    // The link is checked as soon as online orders are on: its warning and
    // its switch-off come even while no orders are synchronised here.
    if (CompruebaConexionPedidosOnline(app)) {
        SonicClickUltra3->show();
        SonicClickUltra3->raise();
    }
    if (!app.state<ParametrosCocina>().ModoPedidos || !HayConectorPedidos(app))
        return;
    bool sinTratar = false;
    try {
        AgregaAvisoPedidoOnline(SincronizaPedidosOnline(app, &sinTratar));
    } catch (const std::exception &ex) {
        const QString texto = QStringLiteral("Error en Actualiza pedidos sincro. ") + TextoError(ex);
        EscribeLog(app, texto);
        EscribeLogFichero(app, app.folder().file(QStringLiteral("Log_pedidos.dat")), texto);
    }
    // Orders came when the cycle met a line no till had taken yet.
    if (sinTratar)
        AvisoPedidosOnline = true;
    ContarAparcadosPedidos();
}

void FrmVentasTactilSuper::FpPedidosOnline_Click()
{
    auto &app = m_app;
    IntentaPaso(app, QStringLiteral("FpPedidosOnline"), [&] { ContarAparcadosPedidos(); });
    auto &aviso = app.state<AvisosPedidosOnline>();
    const QString pendientes = aviso.Tag;
    aviso.Tag.clear();
    FpPedidosOnline->hide();
    app.state<EstadoPantallaVentas>().VisibleAvisos = false;
    if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
        parpadeo->stop();
    DetenSonidos(app);
    ResultadoAvisosOnline r;
    {
        FrmAvisosOnline inbox(app, pendientes, this);
        app.dialogs().show(inbox);
        r = inbox.Resultado();
    }
    if (!r.Decidido)
        return;
    AceptaPedidosOnline(app, r.Admitidos);
    AceptaPedidosWooCommerce(app, r.AdmitidosTienda);
    CancelaPedidoOnline(app, r.Cancelados);
    ProcesarCanceladosDefinitivos(app, r.Definitivos);
    command3_click();
}

void FrmVentasTactilSuper::SonicClickUltra3_Click()
{
    auto &app = m_app;
    auto &d = app.state<EstadoDialogos>();
    app.state<EstadoFrmMensaje>().EsImportante = true;
    d.TextoMensaje = QStringLiteral("¿Desea Activar los pedidos online?");
    d.TipoMensaje = 2;
    if (!MuestraMensaje(app))
        return;
    app.state<InterruptoresInicio>().ConRepartoOnline = true;
    SonicClickUltra3->hide();
    EscribeLogFichero(app, app.folder().file(QStringLiteral("Log_pedidos.dat")), QStringLiteral("Reactivamos pedidos online"));
}

void FrmVentasTactilSuper::ActualizaPedidosCartaMesas()
{
    auto &app = m_app;
    auto &pantalla = app.state<EstadoPantallaVentas>();
    try {
        const QString lista = ListaAvisosPedidosMesas(app);
        if (lista.isEmpty()) {
            FpPedidosMesas->hide();
            pantalla.VisibleAvisosMesas = false;
            app.state<EstadoPlanoGrafico>().TagAvisosMesas.clear();
            return;
        }
        AvisoPedidosOnline = true;
        // Every poll that finds a request sounds, until it is answered.
        ReproduceSonidoAviso(app);
        FpPedidosMesas->setProperty("Tag", lista);
        app.state<EstadoPlanoGrafico>().TagAvisosMesas = lista;
        FpPedidosMesas->show();
        FpPedidosMesas->raise();
        pantalla.VisibleAvisosMesas = true;
        if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
            parpadeo->start(500);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error en Actualiza pedidos carta mesas. ") + TextoErrorRegistro(e));
    }
}

void FrmVentasTactilSuper::FpPedidosMesas_Click() { AbreAvisosMesas(); }

bool FrmVentasTactilSuper::AbreAvisosMesas()
{
    auto &app = m_app;
    if (auto *parpadeo = findChild<QTimer *>(QStringLiteral("Timer6")))
        parpadeo->stop();
    DetenSonidos(app);
    std::optional<QString> mesa;
    {
        FrmAvisosMesas avisos(app, this);
        avisos.QuePedidosHayPendientes = app.state<AvisosPedidosOnline>().Tag;
        app.dialogs().show(avisos);
        mesa = avisos.Resultado();
    }
    app.state<EstadoPantallaVentas>().VisibleAvisosMesas = false;
    // Left without a table, the notice stays with its requests (on the key
    // and on the plan), without blinking, until the next poll.
    if (!mesa)
        return false;
    FpPedidosMesas->setProperty("Tag", QString());
    app.state<EstadoPlanoGrafico>().TagAvisosMesas.clear();
    FpPedidosMesas->hide();
    abreMesa(*mesa, true);
    return true;
}

} // namespace tpv
