#include "orders/frm_aparcados_pedidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "state/catalogo_cobros.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// The columns of the list; the parking number is the first.
const QStringList kColumnasAparcadosPedidos = {QStringLiteral("Nº"), QStringLiteral("Pedido"),
                                               QStringLiteral("Cliente"), QStringLiteral("Hora"),
                                               QStringLiteral("Importe"), QStringLiteral("Tipo")};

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

    connect(CmdModifica, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("DEVUELVEPEDIDO")); });
    connect(CmdImprime, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("IMPRIMEPEDIDO_ONLINE")); });
    connect(CmdCerrar, &QAbstractButton::clicked, this, &FrmAparcadosPedidos::cierra);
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
}

void FrmAparcadosPedidos::CargaPedidos()
{
    Rejilla->setRowCount(0);
    try {
        const QList<PedidoAparcado> pedidos = ListaAparcadosPedidos(m_app);
        Rejilla->setRowCount(int(pedidos.size()));
        for (int r = 0; r < pedidos.size(); ++r) {
            const PedidoAparcado &p = pedidos.at(r);
            const QStringList celdas = {QString::number(p.Aparcado), p.NPedido, p.Clientes, p.Hora,
                                        FormateaDosDecimales(p.Importe),
                                        p.Llevar ? QStringLiteral("LLEVAR") : QStringLiteral("LOCAL")};
            for (int c = 0; c < celdas.size(); ++c) {
                auto *item = new QTableWidgetItem(celdas.at(c));
                if (c == 0) {
                    item->setData(Qt::UserRole, p.Aparcado);
                    item->setData(Qt::UserRole + 1, p.Online);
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

} // namespace tpv
