#include "backoffice/frm_buscar.h"

#include "backoffice/busqueda_articulos.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "ui/frm_dibujos_mesas.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "core/formato.h"
#include "state/estado_pantalla_ventas.h"
#include "state/resultados_busqueda.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

FrmBuscar::FrmBuscar(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmBuscar"));
    setWindowTitle(QStringLiteral("Buscar artículos"));
    resize(760, 560);
    auto *titulo = new QLabel(QStringLiteral("Código, descripción, familia o código de barras"), this);
    TxtBuscar = new ui::TouchEdit(this);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    QFont f = TxtBuscar->font();
    f.setPointSize(16);
    TxtBuscar->setFont(f);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setFont(f);
    LblAviso = new QLabel(this);
    LblAviso->setObjectName(QStringLiteral("LblAviso"));
    LblAviso->setWordWrap(true);
    fpAceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    fpAceptar->setObjectName(QStringLiteral("fpAceptar"));
    fpSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    fpSalir->setObjectName(QStringLiteral("fpSalir"));
    Command2 = new ui::TouchButton(QStringLiteral("Solo Compras"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command9 = new ui::TouchButton(QStringLiteral("Editar"), this);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(3));
    SonicClickUltra1 = new ui::TouchButton(QStringLiteral("Eliminar"), this);
    SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(32));
    for (ui::TouchButton *b : {fpAceptar, fpSalir, Command2, Command9, SonicClickUltra1})
        b->setMinimumHeight(70);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(TxtBuscar);
    layout->addWidget(Lista, 1);
    layout->addWidget(LblAviso);
    auto *botones = new QHBoxLayout;
    botones->addWidget(SonicClickUltra1);
    botones->addWidget(Command9);
    botones->addWidget(Command2);
    botones->addWidget(fpAceptar);
    botones->addWidget(fpSalir);
    layout->addLayout(botones);

    connect(TxtBuscar, &QLineEdit::textChanged, this, &FrmBuscar::Busca);
    connect(TxtBuscar, &QLineEdit::returnPressed, this, &FrmBuscar::accept);
    connect(Lista, &QListWidget::itemDoubleClicked, this, &FrmBuscar::accept);
    connect(fpAceptar, &QAbstractButton::clicked, this, &FrmBuscar::accept);
    connect(fpSalir, &QAbstractButton::clicked, this, &FrmBuscar::reject);
    connect(Command9, &QAbstractButton::clicked, this, &FrmBuscar::Editar);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        TxtBuscar->clear();
        TxtBuscar->setFocus();
    });
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        EstamosCompras = !EstamosCompras;
        Command2->setForeColor(EstamosCompras ? QColor(255, 0, 0) : QColor(28, 28, 28));
        Busca();
    });
    // Every showing starts as cancelled: only a choice clears it.
    m_app.state<EstadoDialogos>().DialogoCancelado = true;
    Busca();
}

void FrmBuscar::Busca()
{
    Lista->clear();
    LblAviso->clear();
    m_listados.clear();
    const auto leido = AtrapaPaso([&] { return ArticulosBuscados(m_app, TxtBuscar->text(), EstamosCompras); });
    if (!leido) {
        LblAviso->setText(QStringLiteral("No se pueden buscar los artículos: ") + leido.error());
        return;
    }
    m_listados = leido.valor();
    for (const ArticuloBuscado &articulo : m_listados) {
        const QString &codigo = articulo.Codigo;
        auto *item = new QListWidgetItem(codigo + QStringLiteral("  ") + articulo.Descripcion + QStringLiteral("  ")
                                             + fmt::formatNumber(articulo.PVP1, QStringLiteral("##,##0.00")),
                                         Lista);
        item->setData(Qt::UserRole, codigo);
    }
    if (Lista->count() > 0)
        Lista->setCurrentRow(0);
}

void FrmBuscar::seleccionaArticulo(const QString &codigo)
{
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->data(Qt::UserRole).toString() == codigo) {
            Lista->setCurrentRow(i);
            return;
        }
}

void FrmBuscar::accept()
{
    QListWidgetItem *item = Lista->currentItem();
    if (!item) {
        reject();
        return;
    }
    const QString codigo = item->data(Qt::UserRole).toString();
    m_app.state<EstadoPantallaVentas>().TxtCodigo = codigo;
    rellenaResultados(codigo);
    m_app.state<EstadoDialogos>().DialogoCancelado = false;
    QDialog::accept();
}

void FrmBuscar::rellenaResultados(const QString &codigo)
{
    for (const ArticuloBuscado &a : m_listados)
        if (a.Codigo == codigo) {
            auto &r = m_app.state<ResultadosBusqueda>();
            r.CodigoBuscado = a.Codigo;
            r.DescripcionBuscada = a.Descripcion;
            r.DatoBuscado = EstamosBuscandoVentas ? FormateaDosDecimales(a.PVP1) : a.CodigoFamilia;
            r.IvaCompraBuscado = a.IvaCompra;
            r.IvaBuscado = a.IvaArticulo;
            r.PvpBuscado = a.Pvp;
            r.TipoArticuloBuscado = a.TipoArticulo;
            return;
        }
}

void FrmBuscar::Editar()
{
    QListWidgetItem *item = Lista->currentItem();
    if (!item)
        return;
    const QString codigo = item->data(Qt::UserRole).toString();
    {
        FrmMostrarFichaArticulo ficha(m_app, this);
        ficha.CodigoDelArticuloaModificar = codigo;
        m_app.dialogs().show(ficha);
    }
    if (m_app.state<EstadoDialogos>().DialogoCancelado)
        return;
    if (EstamosBuscarArticulos)
        rellenaResultados(codigo);
    else
        m_app.state<EstadoPantallaVentas>().TxtCodigo = codigo;
}

void FrmBuscar::reject()
{
    m_app.state<EstadoDialogos>().DialogoCancelado = true;
    QDialog::reject();
}

} // namespace tpv
