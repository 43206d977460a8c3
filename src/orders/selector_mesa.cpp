#include "orders/selector_mesa.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "orders/frm_anade_mesas.h"
#include "orders/mesas_selector.h"
#include "orders/plano_grafico_datos.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"

#include <QColor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

FrmPlaning::FrmPlaning(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    construye(false);
}

FrmPlaning::FrmPlaning(App &app, QWidget *parent, bool soloBase) : QDialog(parent), m_app(app)
{
    construye(soloBase);
}

void FrmPlaning::construye(bool soloBase)
{
    m_lista = !soloBase;
    setObjectName(QStringLiteral("FrmPlaning"));
    setWindowTitle(QStringLiteral("Mesas"));
    resize(520, 600);
    auto *layout = new QVBoxLayout(this);
    if (m_lista) {
        LugarServicio = new QListWidget(this);
        LugarServicio->setObjectName(QStringLiteral("LugarServicio"));
        LugarServicio->setFlow(QListView::LeftToRight);
        LugarServicio->setWrapping(true);
        LugarServicio->setResizeMode(QListView::Adjust);
        LugarServicio->setSpacing(2);
        LugarServicio->setFixedHeight(110);
        QFont f = LugarServicio->font();
        f.setPointSize(12);
        LugarServicio->setFont(f);
        layout->addWidget(LugarServicio);
    }
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    QFont f = Lista->font();
    f.setPointSize(16);
    Lista->setFont(f);
    layout->addWidget(Lista, 1);
    auto *botones = new QHBoxLayout;
    Aceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Cancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Aceptar->setMinimumHeight(60);
    Cancelar->setMinimumHeight(60);
    if (m_lista) {
        fpBtn1 = new ui::TouchButton(QStringLiteral("Buscar"), this);
        fpBtn1->setObjectName(QStringLiteral("fpBtn1"));
        Command5 = new ui::TouchButton(QStringLiteral("Añade mesa"), this);
        Command5->setObjectName(QStringLiteral("Command5"));
        Command6 = new ui::TouchButton(QStringLiteral("Quita mesa"), this);
        Command6->setObjectName(QStringLiteral("Command6"));
        for (ui::TouchButton *b : {fpBtn1, Command5, Command6}) {
            b->setMinimumHeight(60);
            botones->addWidget(b);
        }
    }
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    layout->addLayout(botones);

    auto &dialogos = m_app.state<EstadoDialogos>();
    dialogos.DialogoCancelado = true;
    connect(Aceptar, &QAbstractButton::clicked, this, [this] {
        auto &d = m_app.state<EstadoDialogos>();
        QListWidgetItem *item = Lista->currentItem();
        if (!item) {
            d.DialogoCancelado = true;
            reject();
            return;
        }
        d.ValorDevuelto = item->data(Qt::UserRole).toString();
        d.DialogoCancelado = false;
        accept();
    });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = true;
        reject();
    });
    connect(Lista, &QListWidget::itemDoubleClicked, Aceptar, &QAbstractButton::click);
    if (!m_lista)
        return;

    connect(Lista, &QListWidget::itemClicked, this, &FrmPlaning::Mesas_Click);
    connect(LugarServicio, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { eligeLugar(item->data(Qt::UserRole).toString()); });
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmPlaning::fpBtn1_Click);
    connect(Command5, &QAbstractButton::clicked, this, &FrmPlaning::Command5_Click);
    connect(Command6, &QAbstractButton::clicked, this, &FrmPlaning::Command6_Click);
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    Command5->setVisible(!tienda);
    Command6->setVisible(!tienda);
    const QString guardado = kAjusteLugarServicio.lee(m_app);
    LugarSeleccionado = guardado.isEmpty() ? QStringLiteral("X") : guardado;
    MuestraLugares();
    MuestraMesas();
}

void FrmPlaning::done(int r)
{
    if (m_lista)
        kAjusteLugarServicio.guarda(m_app, LugarSeleccionado);
    QDialog::done(r);
}

void FrmPlaning::MuestraLugares()
{
    LugarServicio->clear();
    const auto lugar = [&](const QString &codigo, const QString &nombre) {
        auto *item = new QListWidgetItem(nombre, LugarServicio);
        item->setData(Qt::UserRole, codigo);
        item->setBackground(QColor(255, 128, 0));  // 33023
        item->setSizeHint(QSize(110, 48));
        item->setTextAlignment(Qt::AlignCenter);
    };
    lugar(QStringLiteral("X"), QStringLiteral("Todas Zonas"));
    if (!IntentaPaso(m_app, QStringLiteral("Error en Planing. Descripcion "), [&] {
            for (const auto &[codigo, nombre] : LugaresSelector(m_app))
                lugar(codigo, nombre);
        }))
        return;
}

void FrmPlaning::MuestraMesas()
{
    Lista->clear();
    for (int i = 0; i < LugarServicio->count(); ++i)
        if (LugarServicio->item(i)->data(Qt::UserRole).toString() == LugarSeleccionado)
            LugarServicio->setCurrentRow(i);
    IntentaPaso(m_app, QStringLiteral("FrmPlaning "), [&] {
        for (const MesaSelector &m : MesasSelectorLugar(m_app, LugarSeleccionado)) {
            QString texto = m.nMesa + QStringLiteral(" - ") + m.Descripcion;
            if (m.Abierta)
                texto += QStringLiteral(" (abierta)");
            auto *item = new QListWidgetItem(texto, Lista);
            item->setData(Qt::UserRole, m.nMesa);
            // The state colours of the table choosers: bill printed red,
            // open yellow, any other green.
            item->setBackground(m.Impreso ? QColor(255, 0, 0) : m.Abierta ? QColor(255, 255, 0) : QColor(0, 192, 0));
            item->setForeground(m.Impreso ? QColor(255, 255, 255) : QColor(0, 0, 0));
        }
    });
}

void FrmPlaning::eligeLugar(const QString &clave)
{
    if (clave.isEmpty())
        return;
    LugarSeleccionado = clave;
    MuestraMesas();
}

void FrmPlaning::seleccionaMesa(const QString &mesa)
{
    const auto busca = [&] {
        for (int i = 0; i < Lista->count(); ++i)
            if (Lista->item(i)->data(Qt::UserRole).toString() == mesa) {
                Lista->setCurrentRow(i);
                return true;
            }
        return false;
    };
    if (!busca() && m_lista && LugarSeleccionado != u"X") {
        LugarSeleccionado = QStringLiteral("X");
        MuestraMesas();
        busca();
    }
}

void FrmPlaning::Mesas_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString mesa = item->data(Qt::UserRole).toString();
    if (ModoBajaMesa) {
        ModoBajaMesa = false;
        IntentaPaso(m_app, QStringLiteral("ActualizMesaVisible "), [&] { ActualizMesaVisible(m_app, false, mesa); });
        MuestraMesas();
        return;
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.ValorDevuelto = mesa;
    d.DialogoCancelado = false;
    accept();
}

bool FrmPlaning::SalidaOculta()
{
    if (!m_app.state<AjustesDispositivos>().LlaveDallas)
        return false;
    QString &secuencia = m_app.state<SecuenciaTeclado>().SecuenciaTeclas;
    if (!EsSecuenciaSalida(m_app, secuencia))
        return false;
    secuencia = QStringLiteral("salida por patas");
    // Closed without a choice: the opener's values stay as it left them.
    done(QDialog::Rejected);
    return true;
}

void FrmPlaning::fpBtn1_Click()
{
    if (LugarSeleccionado == u"X") {
        AvisoTemporal(m_app, QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        return;
    }
    QString nombreLugar = LugarSeleccionado;
    for (int i = 0; i < LugarServicio->count(); ++i)
        if (LugarServicio->item(i)->data(Qt::UserRole).toString() == LugarSeleccionado)
            nombreLugar = LugarServicio->item(i)->text();
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Nombre mesa de ") + nombreLugar;
    d.ValorDevuelto.clear();
    d.ModoDialogo = QStringLiteral("NONEGATIVOS");
    d.DialogoCancelado = false;
    {
        FrmCambiaCantidad teclado(m_app, this);
        m_app.dialogs().show(teclado);
    }
    if (d.DialogoCancelado)
        return;
    const QString mesa = BuscaMesaEnLugar(m_app, LugarSeleccionado, d.ValorDevuelto);
    if (mesa.isEmpty()) {
        Aviso(m_app, QStringLiteral("Ese numero de mesa no existe en ") + nombreLugar);
        return;
    }
    d.ValorDevuelto = mesa;
    d.DialogoCancelado = false;
    accept();
}

void FrmPlaning::Command5_Click()
{
    if (SalidaOculta())
        return;
    if (!Pregunta(m_app, QStringLiteral("Añade una mesa")))
        return;
    {
        FrmAnadeMesas ventana(m_app, this);
        m_app.dialogs().show(ventana);
    }
    MuestraMesas();
}

void FrmPlaning::Command6_Click()
{
    if (SalidaOculta())
        return;
    if (Pregunta(m_app, QStringLiteral("Selecciona una mesa para darlo de baja")))
        ModoBajaMesa = true;
}

} // namespace tpv
