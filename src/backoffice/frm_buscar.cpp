#include "backoffice/frm_buscar.h"

#include "backoffice/busqueda_articulos.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "ui/frm_dibujos_mesas.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/descripcion_familia.h"
#include "core/formato.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/resultados_busqueda.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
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
    SonicClickUltra2 = new ui::TouchButton(QStringLiteral("Artículo"), this);
    SonicClickUltra2->setObjectName(QStringLiteral("SonicClickUltra2"));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    SonicClickUltra3 = new ui::TouchButton(QStringLiteral("Actualizar datos"), this);
    SonicClickUltra3->setObjectName(QStringLiteral("SonicClickUltra3"));
    SonicClickUltra3->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    for (ui::TouchButton *b : {fpAceptar, fpSalir, Command2, Command9, SonicClickUltra1, SonicClickUltra2, SonicClickUltra3})
        b->setMinimumHeight(70);
    Label2 = new QLabel(QStringLiteral("Listar todos los productos"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command4 = new ui::TouchButton(QStringLiteral("Todas las familias"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command4->setMinimumHeight(70);
    Command4->hide();
    {
        const QString codigo = m_app.state<EstadoPantallaVentas>().TxtCodigo.trimmed();
        if (!codigo.isEmpty())
            if (const auto d = AtrapaPaso([&] { return DameDescripcionFamilia(m_app, codigo); });
                d && d.valor() != QStringLiteral("Familia No Codificada")) {
                FiltraPorFamilia = true;
                m_familia = codigo;
                Label2->setText(QStringLiteral("Listar por la Familia ") + d.valor());
                Command4->show();
            }
    }
    CmbOrdenar = new QComboBox(this);
    CmbOrdenar->setObjectName(QStringLiteral("CmbOrdenar"));
    CmbOrdenar->addItems({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Familias"),
                          QStringLiteral("Pvp1")});
    CmbOrdenar->setCurrentIndex(1);
    // The on-screen keyboard types at the end of the search box.
    auto *teclado = new QGridLayout;
    const QString letras = QStringLiteral("QWERTYUIOPASDFGHJKLÑZXCVBNM");
    const auto tecla = [this, teclado](const QString &nombre, const QString &texto, int fila, int col, int ancho = 1) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumHeight(44);
        teclado->addWidget(b, fila, col, 1, ancho);
        return b;
    };
    for (int i = 0; i < letras.size(); ++i) {
        auto *b = tecla(ui::indexedName(QStringLiteral("FbTeclado"), i), letras.mid(i, 1), 1 + (i < 10 ? 0 : i < 20 ? 1 : 2),
                        i < 10 ? i : i < 20 ? i - 10 : i - 20);
        FbTeclado.append(b);
        connect(b, &QAbstractButton::clicked, this, [this, b] { TxtBuscar->setText(TxtBuscar->text() + b->caption()); });
    }
    for (int d = 0; d < 10; ++d) {
        auto *b = tecla(ui::indexedName(QStringLiteral("FpNumeros"), d), QString::number(d), 0, d == 0 ? 9 : d - 1);
        FpNumeros.append(b);
        connect(b, &QAbstractButton::clicked, this, [this, d] { TxtBuscar->setText(TxtBuscar->text() + QString::number(d)); });
    }
    FpEspacio = tecla(QStringLiteral("FpEspacio"), QString(), 4, 0, 7);
    fpBtn3 = tecla(QStringLiteral("fpBtn3"), QStringLiteral("<--"), 4, 7, 3);
    connect(FpEspacio, &QAbstractButton::clicked, this, [this] { TxtBuscar->setText(TxtBuscar->text() + u' '); });
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] {
        if (!TxtBuscar->text().isEmpty())
            TxtBuscar->setText(TxtBuscar->text().chopped(1));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(Label2);
    layout->addWidget(TxtBuscar);
    layout->addWidget(Lista, 1);
    layout->addWidget(LblAviso);
    auto *orden = new QHBoxLayout;
    orden->addWidget(new QLabel(QStringLiteral("Ordenar por...."), this));
    orden->addWidget(CmbOrdenar, 1);
    layout->addLayout(orden);
    layout->addLayout(teclado);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Command4);
    botones->addWidget(SonicClickUltra2);
    botones->addWidget(SonicClickUltra3);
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
    connect(CmbOrdenar, &QComboBox::currentIndexChanged, this, &FrmBuscar::Busca);
    connect(Command4, &QAbstractButton::clicked, this, [this] {
        m_familia.clear();
        Label2->setText(QStringLiteral("Listar todos los productos"));
        Busca();
        TxtBuscar->setFocus();
    });
    // Quick article creation, where the sales screen offers it; the list is not reloaded.
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] {
        const auto &abre = m_app.state<AccionesPantallaVentas>().AbreNuevoArticulo;
        if (!abre) {
            Aviso(m_app, QStringLiteral("Opción no disponible"));
            return;
        }
        abre(m_app, this);
    });
    connect(SonicClickUltra3, &QAbstractButton::clicked, this, [this] { RecargaArticulos(m_app); });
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
    const auto leido = AtrapaPaso([&] { return ArticulosBuscados(m_app, TxtBuscar->text(), EstamosCompras, m_familia); });
    if (!leido) {
        LblAviso->setText(QStringLiteral("No se pueden buscar los artículos: ") + leido.error());
        return;
    }
    m_listados = leido.valor();
    // The order chosen; the statement's own is by description.
    const int orden = CmbOrdenar ? CmbOrdenar->currentIndex() : 1;
    if (orden != 1)
        std::stable_sort(m_listados.begin(), m_listados.end(), [orden](const ArticuloBuscado &a, const ArticuloBuscado &b) {
            switch (orden) {
            case 0: return a.Codigo < b.Codigo;
            case 2: return a.CodigoFamilia < b.CodigoFamilia;
            default: return a.PVP1 < b.PVP1;
            }
        });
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
