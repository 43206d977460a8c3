#include "orders/frm_plano_grafico.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "orders/cronometro_mesas.h"
#include "orders/frm_anade_mesas.h"
#include "orders/plano_mesas.h"
#include "platform/machine_settings.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_mesas.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

constexpr int kAnchoPanel = 240;  // the right-hand panel, in pixels

QColor colorEstado(EstadoMesaPlano e)
{
    switch (e) {
    case EstadoMesaPlano::Impresa:
        return QColor(255, 0, 0);
    case EstadoMesaPlano::Abierta:
        return QColor(255, 255, 0);
    case EstadoMesaPlano::Libre:
        break;
    }
    return QColor(0, 192, 0);
}

// A colour stored as a Windows colour number (red in the low byte).
QColor colorWindows(const QString &texto, const QColor &defecto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return defecto;
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

// The text of a piece: the name a word a line, then amount and sends.
QString textoPieza(const MesaPlano &m, const QString &importe)
{
    QString t = m.Descripcion;
    t.replace(u' ', u'\n');
    if (EstadoDeMesa(m) != EstadoMesaPlano::Libre) {
        if (!importe.isEmpty())
            t += u'\n' + importe;
        if (m.EnvioCocina > 0)
            t += QStringLiteral(" [") + QString::number(m.EnvioCocina) + u']';
    }
    return t;
}

} // namespace

frmPlanoGrafico::frmPlanoGrafico(App &app, QWidget *parent) : FrmPlaning(app, parent)
{
    setObjectName(QStringLiteral("frmPlanoGrafico"));
    setWindowTitle(QStringLiteral("Plano de mesas"));
    resize(1024, 768);
    Lista->hide();
    Aceptar->hide();

    auto *principal = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    Plano = new QWidget(this);
    Plano->setObjectName(QStringLiteral("Plano"));
    Plano->setAutoFillBackground(true);
    Plano->setMinimumSize(200, 200);
    Mesas = new QTableWidget(this);
    Mesas->setObjectName(QStringLiteral("Mesas"));
    Mesas->setColumnCount(10);
    Mesas->horizontalHeader()->hide();
    Mesas->verticalHeader()->hide();
    Mesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Mesas->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(28,28,28); }"));
    Mesas->hide();
    izquierda->addWidget(Plano, 1);
    izquierda->addWidget(Mesas, 1);
    principal->addLayout(izquierda, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Frame2"));
    panel->setFixedWidth(kAnchoPanel);
    auto *derecha = new QVBoxLayout(panel);
    derecha->setContentsMargins(0, 0, 0, 0);
    const auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, panel);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(50);
        return b;
    };
    FpBarra = boton("FpBarra", QStringLiteral("BARRA"));
    fpBtn1 = boton("fpBtn1", QStringLiteral("Busca mesa"));
    derecha->addWidget(FpBarra);
    derecha->addWidget(fpBtn1);
    Command4 = boton("Command4", QStringLiteral("▲"));
    derecha->addWidget(Command4);
    LugarServicio = new QListWidget(panel);
    LugarServicio->setObjectName(QStringLiteral("LugarServicio"));
    QFont f = LugarServicio->font();
    f.setPointSize(14);
    LugarServicio->setFont(f);
    derecha->addWidget(LugarServicio, 1);
    Command3 = boton("Command3", QStringLiteral("▼"));
    derecha->addWidget(Command3);
    ChkAbiertas = new QCheckBox(QStringLiteral("Solo abiertas"), panel);
    ChkAbiertas->setObjectName(QStringLiteral("ChkAbiertas"));
    derecha->addWidget(ChkAbiertas);
    auto *altas = new QHBoxLayout;
    Command2 = boton("Command2", QStringLiteral("Añade mesa"));
    Command5 = boton("Command5", QStringLiteral("Quita mesa"));
    altas->addWidget(Command2);
    altas->addWidget(Command5);
    derecha->addLayout(altas);
    LblOcupacion = new QLabel(panel);
    LblOcupacion->setObjectName(QStringLiteral("LblOcupacion"));
    derecha->addWidget(LblOcupacion);
    principal->addWidget(panel);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, principal, 1);

    namespace D = ui::FrmDibujosMesas;
    FpBarra->setPicture(D::NuevosimagenBotones128(2));
    fpBtn1->setPicture(D::ImageList128(6));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (isActiveWindow() || !isVisible())
            Refresca();
    });
    connect(LugarServicio, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { eligeLugar(item->data(Qt::UserRole).toString()); });
    connect(ChkAbiertas, &QCheckBox::clicked, this, &frmPlanoGrafico::Refresca);
    connect(FpBarra, &QAbstractButton::clicked, this, &frmPlanoGrafico::FpBarra_Click);
    connect(fpBtn1, &QAbstractButton::clicked, this, &frmPlanoGrafico::fpBtn1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &frmPlanoGrafico::Command2_Click);
    connect(Command5, &QAbstractButton::clicked, this, &frmPlanoGrafico::Command5_Click);
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        LugarServicio->verticalScrollBar()->setValue(LugarServicio->verticalScrollBar()->value() + 1);
    });
    connect(Command4, &QAbstractButton::clicked, this, [this] {
        LugarServicio->verticalScrollBar()->setValue(LugarServicio->verticalScrollBar()->value() - 1);
    });
    connect(Mesas, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        if (QTableWidgetItem *item = Mesas->item(fila, columna))
            Mesitas_Click(item->data(Qt::UserRole).toString());
    });
}

void frmPlanoGrafico::showEvent(QShowEvent *event)
{
    FrmPlaning::showEvent(event);
    if (!m_preparado) {
        m_preparado = true;
        PreparaPlano();
        Timer1->start();
    }
}

void frmPlanoGrafico::resizeEvent(QResizeEvent *event)
{
    FrmPlaning::resizeEvent(event);
    if (m_preparado)
        DibujaPlano();
}

void frmPlanoGrafico::done(int r)
{
    Timer1->stop();
    kAjusteLugarServicio.guarda(m_app, LugarSeleccionado);
    FrmPlaning::done(r);
}

void frmPlanoGrafico::PreparaPlano()
{
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    FpBarra->setVisible(!tienda);
    Command2->setVisible(!tienda);
    Command5->setVisible(!tienda);
    LblOcupacion->setVisible(!tienda && m_app.state<AjustesImpresion>().ImprimirComensales);
    LugarSeleccionado = LugarInicialPlano(m_app);
    LlenaLugares();
    Refresca();
}

void frmPlanoGrafico::LlenaLugares()
{
    LugarServicio->clear();
    for (const LugarPlano &l : m_app.state<CatalogoMesas>().ListaLugaresPlano) {
        auto *item = new QListWidgetItem(l.Codigo == u"X" ? QStringLiteral("Todas") : l.Descripcion, LugarServicio);
        item->setData(Qt::UserRole, l.Codigo);
        item->setBackground(colorWindows(l.Color, QColor(0xff, 0x80, 0)));
        item->setSizeHint(QSize(kAnchoPanel - 10, 48));
    }
    if (LugarServicio->count() == 0) {
        auto *item = new QListWidgetItem(QStringLiteral("Todas"), LugarServicio);
        item->setData(Qt::UserRole, QStringLiteral("X"));
    }
}

void frmPlanoGrafico::eligeLugar(const QString &clave)
{
    if (clave.isEmpty())
        return;
    LugarSeleccionado = clave;
    Refresca();
}

void frmPlanoGrafico::Refresca()
{
    // Time-charged lines grow while the plan is on screen.
    RecalculaArticulosCronometro(m_app);
    for (int i = 0; i < LugarServicio->count(); ++i)
        if (LugarServicio->item(i)->data(Qt::UserRole).toString() == LugarSeleccionado)
            LugarServicio->setCurrentRow(i);
    cuentaOcupacion();
    DibujaPlano();
}

void frmPlanoGrafico::cuentaOcupacion()
{
    IntentaPaso(m_app, QStringLiteral("CalculaOcupacion "), [&] {
        const OcupacionPlano o = CuentaOcupacionPlano(m_app);
        LblOcupacion->setText(QStringLiteral("Comensales: %1   Mesas: %2").arg(o.Comensales).arg(o.Mesas));
    });
}

void frmPlanoGrafico::LimpiaPlano()
{
    qDeleteAll(m_piezas);
    m_piezas.clear();
    qDeleteAll(m_adornos);
    m_adornos.clear();
    IntentaPaso(m_app, QStringLiteral("CargaImportesMesas "), [&] { m_importes = CargaImportesMesas(m_app); });
}

void frmPlanoGrafico::DibujaPlano()
{
    if (LugarSeleccionado.isEmpty() || LugarSeleccionado == u"X") {
        LugarSeleccionado = QStringLiteral("X");
        ListaMesasLugares();
        return;
    }
    LimpiaPlano();
    Mesas->hide();
    Plano->show();
    // The scale follows the window: the reference plan fills the area left
    // of the panel.
    EscalaX = double(std::max(Plano->width(), 1)) * 15 / kAnchoPlano;
    EscalaY = double(std::max(Plano->height(), 1)) * 15 / kAltoPlano;
    QStringList lugares;
    QColor fondo(40, 40, 40);
    if (LugarSeleccionado.startsWith(u'_')) {
        IntentaPaso(m_app, QStringLiteral("Error al cargar la imagen del planing grafico. "),
                    [&] { lugares = LugaresDeZona(m_app, LugarSeleccionado.mid(1)); });
    } else {
        lugares << LugarSeleccionado;
    }
    for (const LugarPlano &l : m_app.state<CatalogoMesas>().ListaLugaresPlano)
        if (l.Codigo == LugarSeleccionado)
            fondo = colorWindows(l.Color, fondo);
    QPalette p = Plano->palette();
    p.setColor(QPalette::Window, fondo);
    Plano->setPalette(p);
    for (const QString &lugar : lugares) {
        IntentaPaso(m_app, QStringLiteral("Error al cargar la imagen del planing grafico. "), [&] {
            for (const MesaPlano &m : MesasDeLugar(m_app, lugar, ChkAbiertas->isChecked()))
                ponPieza(m);
        });
        IntentaPaso(m_app, QStringLiteral("Error al cargar la imagen del planing grafico. "), [&] {
            for (const AdornoPlano &a : AdornosDeLugar(m_app, lugar)) {
                auto *w = new QLabel(Plano);
                w->setObjectName(QStringLiteral("Adornos_") + a.nAdorno);
                w->setStyleSheet(QStringLiteral("background: rgb(120,120,120); border-radius: 4px;"));
                w->setGeometry(int(a.PosX * EscalaX / 15), int(a.PosY * EscalaY / 15), int(a.Ancho * EscalaX / 15),
                               int(a.Largo * EscalaY / 15));
                w->show();
                w->raise();
                m_adornos << w;
            }
        });
    }
}

void frmPlanoGrafico::ponPieza(const MesaPlano &m)
{
    auto *b = new ui::TouchButton(textoPieza(m, DameImporteMesa(m_app, m_importes, m.nMesa)), Plano);
    b->setObjectName(QStringLiteral("Mesitas_") + m.nMesa);
    b->setProperty("Tag", m.nMesa);
    b->setBackColor(colorEstado(EstadoDeMesa(m)));
    // A printed table changed after its bill: a blue name.
    b->setForeColor(m.Impreso && m.Modificado ? QColor(0, 0, 255) : QColor(0, 0, 0));
    b->setGeometry(int(m.PosX * EscalaX / 15), int(m.PosY * EscalaY / 15), std::max(1, int(m.Ancho * EscalaX / 15)),
                   std::max(1, int(m.Largo * EscalaY / 15)));
    const QString mesa = m.nMesa;
    connect(b, &QAbstractButton::clicked, this, [this, mesa] { Mesitas_Click(mesa); });
    b->show();
    m_piezas << b;
}

void frmPlanoGrafico::ListaMesasLugares()
{
    QList<MesaPlano> mesas;
    if (!IntentaPaso(m_app, QStringLiteral("ListaMesasLugares "),
                     [&] { mesas = tpv::ListaMesasLugares(m_app, ChkAbiertas->isChecked()); }))
        return;
    if (mesas.isEmpty()) {
        AvisoTemporal(m_app, ChkAbiertas->isChecked() ? QStringLiteral("No hay mesas abiertas")
                                                      : QStringLiteral("No hay mesas en este lugar"));
        return;
    }
    LimpiaPlano();
    Plano->hide();
    Mesas->show();
    Mesas->clearContents();
    Mesas->setRowCount(1);
    const int lado = std::max(40, Mesas->viewport()->width() / 10 - 2);
    for (int c = 0; c < 10; ++c)
        Mesas->setColumnWidth(c, lado);
    int fila = 0, columna = 0;
    QString lugar = mesas.first().Lugar;
    for (const MesaPlano &m : mesas) {
        if (m.Lugar != lugar) {
            lugar = m.Lugar;
            if (columna != 0) {
                ++fila;
                Mesas->setRowCount(fila + 1);
            }
            columna = 0;
        }
        Mesas->setRowHeight(fila, lado);
        QString texto = m.Descripcion;
        const EstadoMesaPlano e = EstadoDeMesa(m);
        if (e != EstadoMesaPlano::Libre) {
            if (m_app.state<AjustesConexion>().EsSqlServer)
                texto += QStringLiteral("\n(") + DameImporteMesa(m_app, m_importes, m.nMesa) + u')';
            if (m.EnvioCocina > 0)
                texto += u'[' + QString::number(m.EnvioCocina) + u']';
        }
        auto *item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(colorEstado(e));
        item->setData(Qt::UserRole, m.nMesa);
        Mesas->setItem(fila, columna, item);
        if (columna == 9) {
            ++fila;
            Mesas->setRowCount(fila + 1);
            columna = 0;
        } else {
            ++columna;
        }
    }
}

ui::TouchButton *frmPlanoGrafico::pieza(const QString &mesa) const
{
    for (ui::TouchButton *b : m_piezas)
        if (b->property("Tag").toString() == mesa)
            return b;
    return nullptr;
}

void frmPlanoGrafico::Mesitas_Click(const QString &mesa)
{
    if (mesa.isEmpty())
        return;
    auto &d = m_app.state<EstadoDialogos>();
    if (ModoBajaMesa) {
        ModoBajaMesa = false;
        IntentaPaso(m_app, QStringLiteral("ActualizMesaVisible "), [&] { ActualizMesaVisible(m_app, false, mesa); });
        Refresca();
        return;
    }
    d.ValorDevuelto = mesa;
    d.DialogoCancelado = false;
    accept();
}

void frmPlanoGrafico::FpBarra_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.ValorDevuelto = m_app.state<AjustesCaja>().MesaDefecto;
    d.DialogoCancelado = false;
    accept();
}

void frmPlanoGrafico::fpBtn1_Click()
{
    if (LugarSeleccionado == u"X" || LugarSeleccionado.startsWith(u'_')) {
        Aviso(m_app, QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        return;
    }
    QString nombreLugar = LugarSeleccionado;
    for (const LugarPlano &l : m_app.state<CatalogoMesas>().ListaLugaresPlano)
        if (l.Codigo == LugarSeleccionado)
            nombreLugar = l.Descripcion;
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

void frmPlanoGrafico::Command2_Click()
{
    if (!Pregunta(m_app, QStringLiteral("Añade una mesa")))
        return;
    {
        FrmAnadeMesas ventana(m_app, this);
        m_app.dialogs().show(ventana);
    }
    Refresca();
}

void frmPlanoGrafico::Command5_Click()
{
    if (Pregunta(m_app, QStringLiteral("Selecciona una mesa para darlo de baja")))
        ModoBajaMesa = true;
}

} // namespace tpv
