#include "orders/frm_aparcados_pedidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "access/login_camarero.h"
#include "core/nombre_foto_operador.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/pedido_cliente.h"
#include "services/pedidos_online.h"
#include "state/catalogo_cobros.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

namespace tpv {

namespace {

// The columns of the list; the parking number is the first.
const QStringList kColumnasAparcadosPedidos = {QStringLiteral("Nº"), QStringLiteral("Pedido"),
                                               QStringLiteral("Cliente"), QStringLiteral("Hora"),
                                               QStringLiteral("Importe"), QStringLiteral("Tipo"),
                                               QStringLiteral("Repartidor"), QStringLiteral("Hora envío")};

} // namespace

FrmAparcadosPedidos::FrmAparcadosPedidos(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAparcadosPedidos"));
    setWindowTitle(QStringLiteral("Pedidos"));
    resize(720, 520);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Pedidos aparcados"), this);
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    Rejilla = new QTableWidget(0, int(kColumnasAparcadosPedidos.size()), this);
    Rejilla->setObjectName(QStringLiteral("Rejilla"));
    Rejilla->setHorizontalHeaderLabels(kColumnasAparcadosPedidos);
    Rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rejilla->setSelectionMode(QAbstractItemView::MultiSelection);
    Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rejilla->verticalHeader()->hide();
    Rejilla->horizontalHeader()->setStretchLastSection(true);
    f.setPointSize(14);
    f.setBold(false);
    Rejilla->setFont(f);
    layout->addWidget(Rejilla, 1);
    auto *filtros = new QHBoxLayout;
    const char *const textosFiltro[3] = {"Mostrar TODO", "Solo LLEVAR", "SOLO LOCAL"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(textosFiltro[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        filtros->addWidget(Option1[i]);
        connect(Option1[i], &QAbstractButton::clicked, this, [this, i] { FiltraPedidos(i); });
    }
    Option1[0]->setChecked(true);
    filtros->addStretch(1);
    layout->addLayout(filtros);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    layout->addWidget(Label5);
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new ui::TouchButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setCaption(texto);
        b->setMinimumSize(140, 70);
        botones->addWidget(b);
        return b;
    };
    CmdModifica = boton("CmdModifica", QStringLiteral("Modifica PEDIDO"));
    CmdImprime = boton("CmdImprime", QStringLiteral("Imprime Pedido"));
    CmdCerrar = boton("CmdCerrar", QStringLiteral("Cerrar Doc"));
    CmdFCobro = new QComboBox(this);
    CmdFCobro->setObjectName(QStringLiteral("CmdFCobro"));
    CmdFCobro->setMinimumHeight(70);
    for (const FormaPagoLista &f : m_app.state<CatalogoCobros>().ListaFormasPago)
        if (!f.Oculta && f.Codigo != u"ZAP")
            CmdFCobro->addItem(f.Descripcion, f.Codigo);
    botones->addWidget(CmdFCobro);
    CmdSalir = boton("CmdSalir", QStringLiteral("Salir"));
    layout->addLayout(botones);
    auto *reparto = new QHBoxLayout;
    botones = reparto;
    fpBtn1 = boton("fpBtn1", QStringLiteral("Cambia Repartidor"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    reparto->addWidget(Label4);
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Cambia Hora"));
    reparto->addStretch(1);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(f);
    reparto->addWidget(Label7);
    layout->addLayout(reparto);
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *online = new QHBoxLayout(Frame2);
    online->addStretch(1);
    for (auto [b, nombre, texto] : {std::tuple{&BtnMarcaPreparado, "BtnMarcaPreparado", "Marca Pedido Listo"},
                                    std::tuple{&BtnCancelaPedido, "BtnCancelaPedido", "Cancelar PEDIDO"}}) {
        *b = new ui::TouchButton(Frame2);
        (*b)->setObjectName(QString::fromLatin1(nombre));
        (*b)->setCaption(QString::fromUtf8(texto));
        (*b)->setMinimumSize(140, 70);
        online->addWidget(*b);
    }
    layout->addWidget(Frame2);
    Frame2->hide();
    connect(BtnMarcaPreparado, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::MarcaPedidoListo);
    connect(BtnCancelaPedido, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::CancelaPedidoSeleccionado);
    connect(Rejilla, &QTableWidget::itemSelectionChanged, this, &FrmAparcadosPedidos::muestraFrame2);
    connect(Rejilla, &QTableWidget::itemSelectionChanged, this, &FrmAparcadosPedidos::MuestraDatosPedido);

    connect(CmdModifica, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("DEVUELVEPEDIDO")); });
    connect(CmdImprime, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("IMPRIMEPEDIDO_ONLINE")); });
    connect(CmdCerrar, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::cierra);
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::CambiaRepartidor);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::CambiaHora);
    connect(CmdSalir, &QAbstractButton::clicked, this, [this] {
        auto &d = m_app.state<EstadoDialogos>();
        d.TextoMensaje.clear();
        d.ValorDevuelto.clear();
        reject();
    });
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje.clear();
    d.ValorDevuelto.clear();
    CargaPedidos();
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, &FrmAparcadosPedidos::Timer3_Timer);
    Timer3->start();
    Label7->setText(m_app.clock().time().toString(QStringLiteral("HH:mm")));
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setSingleShot(true);
    connect(Timer4, &QTimer::timeout, this, [this] {
        m_app.state<EstadoDialogos>().ValorDevuelto.clear();
        reject();
    });
    if (Rejilla->rowCount() == 0)
        Timer4->start(300);
}

void FrmAparcadosPedidos::FiltraPedidos(int filtro)
{
    Option1[filtro]->setChecked(true);
    if (filtro == FiltroPedidos)
        return;
    FiltroPedidos = filtro;
    CargaPedidos();
}

void FrmAparcadosPedidos::MuestraDatosPedido()
{
    const QList<QTableWidgetItem *> elegidos = Rejilla->selectedItems();
    const QTableWidgetItem *item = elegidos.isEmpty() ? nullptr : Rejilla->item(elegidos.first()->row(), 0);
    if (!item) {
        Label5->clear();
        return;
    }
    const int fila = item->row();
    const QString cliente = DameTextoCliente(m_app, Rejilla->item(fila, 2)->text());
    const QString estado = item->data(Qt::UserRole + 3).toString();
    QString texto;
    if (item->data(Qt::UserRole + 1).toBool())
        texto = QStringLiteral("Referencia ") + QString::number(item->data(Qt::UserRole + 2).toLongLong()) + u' ';
    Label5->setText(texto + cliente + u' ' + estado);
}

void FrmAparcadosPedidos::Timer3_Timer()
{
    Label7->setText(m_app.clock().time().toString(QStringLiteral("HH:mm")));
    // A question or picker of the screen's own is never cut short.
    if (!m_app.state<EstadoPantallaVentas>().VisibleAvisos || (isVisible() && QApplication::activeModalWidget() != this))
        return;
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje.clear();
    d.ValorDevuelto.clear();
    reject();
}

QList<int> FrmAparcadosPedidos::aparcadosElegidos() const
{
    QList<int> lista;
    for (int r = 0; r < Rejilla->rowCount(); ++r)
        if (Rejilla->item(r, 0) && Rejilla->item(r, 0)->isSelected())
            lista << Rejilla->item(r, 0)->data(Qt::UserRole).toInt();
    return lista;
}

void FrmAparcadosPedidos::CambiaRepartidor()
{
    const QList<int> elegidos = aparcadosElegidos();
    if (elegidos.isEmpty() || !Pregunta(m_app, QStringLiteral("¿Desea cambiar el repartidor del pedido seleccionado?")))
        return;
    auto &d = m_app.state<EstadoDialogos>();
    auto &pedido = m_app.state<EstadoPedidoCliente>();
    pedido.SoloRepartidores = true;
    d.ValorDevuelto.clear();
    if (m_app.state<AjustesPantallaVentas>().OperadorGrafico)
        MuestraCamareroGrafico(m_app);
    else
        MuestraLoginCamarero(m_app);
    pedido.SoloRepartidores = false;
    const QString codigo = d.ValorDevuelto.trimmed();
    d.ValorDevuelto.clear();
    if (codigo.isEmpty() || codigo == u"-99")
        return;
    RepartidorNuevo = codigo;
    Label4->setText(DameNombreFotoOperador(m_app, codigo).Nombre);
    for (int aparcado : elegidos)
        IntentaPaso(m_app, QStringLiteral("ModificaPedidoPedido "), [&] { ModificaPedidoPedido(m_app, codigo, aparcado); });
    CargaPedidos();
    Rejilla->clearSelection();
    for (int aparcado : elegidos)
        SeleccionaPedido(aparcado, true);
}

void FrmAparcadosPedidos::CambiaHora()
{
    const QList<int> elegidos = aparcadosElegidos();
    auto &d = m_app.state<EstadoDialogos>();
    if (elegidos.isEmpty()) {
        d.TipoMensaje = 1;
        AvisoTemporal(m_app, QStringLiteral("Seleccione una pedido para poder modificarlo"));
        return;
    }
    const int aparcado = elegidos.first();
    if (!Pregunta(m_app, QStringLiteral("¿ Quiere modificar la hora de envio del pedido ") + QString::number(aparcado)
                             + QStringLiteral(" ?")))
        return;
    QString actual;
    for (int r = 0; r < Rejilla->rowCount(); ++r)
        if (Rejilla->item(r, 0)->data(Qt::UserRole).toInt() == aparcado && Rejilla->item(r, 7))
            actual = Rejilla->item(r, 7)->text().trimmed();
    if (actual.isEmpty())
        actual = m_app.clock().time().toString(QStringLiteral("HH:mm"));
    const QString hora = PideHoraPedido(m_app, actual);
    d.HoraPreparacion = hora;
    IntentaPaso(m_app, QStringLiteral("GrabaHoraPedido "), [&] { GrabaHoraPedido(m_app, hora, aparcado); });
    CargaPedidos();
    Rejilla->clearSelection();
}

void FrmAparcadosPedidos::CargaPedidos()
{
    Rejilla->setRowCount(0);
    try {
        QList<PedidoAparcado> pedidos = ListaAparcadosPedidos(m_app);
        if (FiltroPedidos != 0)
            pedidos.removeIf([this](const PedidoAparcado &p) { return p.Llevar != (FiltroPedidos == 1); });
        Rejilla->setRowCount(int(pedidos.size()));
        for (int r = 0; r < pedidos.size(); ++r) {
            const PedidoAparcado &p = pedidos.at(r);
            const QString repartidor = p.Operador.isEmpty() ? QString() : DameNombreFotoOperador(m_app, p.Operador).Nombre;
            const QStringList celdas = {QString::number(p.Aparcado), p.NPedido, p.Clientes, p.Hora,
                                        FormateaDosDecimales(p.Importe),
                                        p.Llevar ? QStringLiteral("LLEVAR") : QStringLiteral("LOCAL"),
                                        repartidor, p.Prepago};
            for (int c = 0; c < celdas.size(); ++c) {
                auto *item = new QTableWidgetItem(celdas.at(c));
                if (c == 0) {
                    item->setData(Qt::UserRole, p.Aparcado);
                    item->setData(Qt::UserRole + 1, p.Online);
                    item->setData(Qt::UserRole + 2, p.PedidoOnline);
                    item->setData(Qt::UserRole + 3, p.Estado);
                }
                Rejilla->setItem(r, c, item);
            }
        }
        Rejilla->clearSelection();
        if (Rejilla->rowCount() > 0)
            Rejilla->selectionModel()->select(Rejilla->model()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmAparcadosPedidos") + TextoError(e));
    }
}

void FrmAparcadosPedidos::SeleccionaPedido(int aparcado, bool ademas)
{
    if (!ademas)
        Rejilla->clearSelection();
    for (int r = 0; r < Rejilla->rowCount(); ++r)
        if (Rejilla->item(r, 0)->data(Qt::UserRole).toInt() == aparcado)
            Rejilla->selectionModel()->select(Rejilla->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void FrmAparcadosPedidos::cierra()
{
    QStringList numeros;
    for (int r = 0; r < Rejilla->rowCount(); ++r)
        if (Rejilla->item(r, 0) && Rejilla->item(r, 0)->isSelected())
            numeros << Rejilla->item(r, 0)->data(Qt::UserRole).toString();
    if (numeros.isEmpty() || !Pregunta(m_app, QStringLiteral("¿Desea cerrar los pedidos seleccionados ?")))
        return;
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("CERRARPEDIDOS");
    d.ValorDevuelto = numeros.join(u',');
    d.ModoDialogo = CmdFCobro->currentIndex() >= 0 ? CmdFCobro->currentData().toString() : QString();
    accept();
}

void FrmAparcadosPedidos::elige(const QString &accion)
{
    const QList<QTableWidgetItem *> elegidos = Rejilla->selectedItems();
    const QTableWidgetItem *item = elegidos.isEmpty() ? nullptr : Rejilla->item(elegidos.first()->row(), 0);
    if (!item)
        return;
    if (accion == u"DEVUELVEPEDIDO" && item->data(Qt::UserRole + 1).toBool()) {
        Aviso(m_app, QStringLiteral("Pedido online, no puedo modificarlo"));
        return;
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = accion;
    d.ValorDevuelto = item->data(Qt::UserRole).toString();
    accept();
}

int FrmAparcadosPedidos::filaOnlineElegida() const
{
    QList<int> filas;
    for (const QTableWidgetItem *i : Rejilla->selectedItems())
        if (!filas.contains(i->row()))
            filas << i->row();
    if (filas.size() != 1)
        return -1;
    const QTableWidgetItem *item = Rejilla->item(filas.first(), 0);
    return item && item->data(Qt::UserRole + 1).toBool() ? filas.first() : -1;
}

void FrmAparcadosPedidos::muestraFrame2()
{
    const int fila = filaOnlineElegida();
    Frame2->setVisible(fila >= 0);
    if (fila < 0)
        return;
    const bool listo = Rejilla->item(fila, 0)->data(Qt::UserRole + 3).toString() == u"READY";
    BtnMarcaPreparado->setVisible(!listo);
    BtnCancelaPedido->setVisible(!listo);
}

void FrmAparcadosPedidos::MarcaPedidoListo()
{
    const int fila = filaOnlineElegida();
    if (fila < 0)
        return;
    QTableWidgetItem *item = Rejilla->item(fila, 0);
    const QString id = QString::number(item->data(Qt::UserRole + 2).toLongLong());
    const QString numero = Rejilla->item(fila, 1) ? Rejilla->item(fila, 1)->text().trimmed() : QString();
    if (!Pregunta(m_app, QStringLiteral("¿ Marcar el pedido numero ") + numero + QStringLiteral(" como preparado ?")))
        return;
    BtnMarcaPreparado->hide();
    const QString log = m_app.folder().file(QStringLiteral("Log_pedidos.dat"));
    int respuesta = -1;
    try {
        respuesta = EnviaEstadoPedidoOnline(m_app, id, 3, QString(), {});
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
        return;
    }
    if (respuesta == 0) {
        item->setData(Qt::UserRole + 3, QStringLiteral("READY"));
        EscribeLogFichero(m_app, log, QStringLiteral("Preparando pedido online n") + id);
    } else if (respuesta == 1) {
        EscribeLogFichero(m_app, log, QStringLiteral("No acepta la preparacion del pedido online n") + id);
    } else if (respuesta == 2) {
        EscribeLogFichero(m_app, log, QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde "
                                                     "o cancele el pedido"));
    }
}

void FrmAparcadosPedidos::CancelaPedidoSeleccionado()
{
    auto &d = m_app.state<EstadoDialogos>();
    const int fila = filaOnlineElegida();
    if (fila < 0)
        return;
    const QString id = QString::number(Rejilla->item(fila, 0)->data(Qt::UserRole + 2).toLongLong());
    const QString numero = Rejilla->item(fila, 1) ? Rejilla->item(fila, 1)->text().trimmed() : QString();
    if (!Pregunta(m_app, QStringLiteral("¿ Cancelar pedido numero ") + numero + QStringLiteral(" ?"))) {
        d.ValorDevuelto.clear();
        return;
    }
    QString motivo;
    for (;;) {
        d.ValorDevuelto.clear();
        d.TextoMensaje = QStringLiteral("Motivo de la cancelación");
        d.ModoNuevoCliente = 10;
        d.DialogoCancelado = true;
        {
            FrmNuevoCliente prompt(m_app, this);
            connect(&prompt, &QDialog::accepted, this, [&d] { d.DialogoCancelado = false; });
            m_app.dialogs().show(prompt);
        }
        motivo = d.ValorDevuelto;
        if (!motivo.trimmed().isEmpty())
            break;
        if (d.DialogoCancelado) {
            d.TextoMensaje = QStringLiteral("Se anula la cancelación");
            frmmensajetiemposhow(m_app);
            return;
        }
        Aviso(m_app, QStringLiteral("No puede dejar en blanco el motivo de cancelación"));
    }
    BtnCancelaPedido->hide();
    int respuesta = -1;
    try {
        respuesta = EnviaEstadoPedidoOnline(m_app, id, 4, motivo.trimmed(), {});
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
        d.ValorDevuelto.clear();
        return;
    }
    d.ValorDevuelto.clear();
    if (respuesta == 0) {
        Rejilla->item(fila, 0)->setData(Qt::UserRole + 3, QStringLiteral("CANCEL_BY_SP"));
        CancelaPedidoOnline(m_app, u'#' + id + u'|' + motivo);
        d.TextoMensaje.clear();
        reject();
    } else if (respuesta == 1) {
        Aviso(m_app, QStringLiteral("No puede cancelar el pedido, intentelo mas tarde o envie un email para anular"));
    } else if (respuesta == 2) {
        Aviso(m_app, QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde o envie un email "
                                    "para anular"));
    }
}

} // namespace tpv
