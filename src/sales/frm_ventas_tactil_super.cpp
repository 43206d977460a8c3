#include "sales/frm_ventas_tactil_super.h"
#include "startup/secuencia_arranque.h"

#include "printing/inicio_impresoras.h"
#include "state/ajustes_impresoras.h"

#include "services/frm_email_pdf.h"
#include "services/transferencias.h"
#include "services/eventos_camaras.h"
#include "state/estado_camaras.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "sales/balanza_ventas.h"
#include "sales/aviso_cajon.h"
#include "payment/registro_tarjeta.h"
#include "sales/frm_cajon_zapper_auto.h"
#include "sales/frm_control_tarjeta_auto.h"
#include "payment/tarjetas_tratadas.h"

#include "customers/base_hotel.h"
#include "core/ajustes_maquina.h"
#include "sales/teclas_cocina.h"

#include "payment/pago_cajon.h"
#include "payment/programa_cajon.h"
#include "payment/ajustes_tarjeta.h"
#include "state/estado_tarjeta.h"

#include "sales/codigo_tactil.h"
#include "sales/codigo_tactil_multi.h"
#include "sales/puerto_tarjetas.h"

#include "access/boton_operador.h"
#include "state/apertura_sesion.h"
#include "access/puerto_pulsera.h"
#include "closing/sesion_inicio.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/avisos.h"
#include "fiscal/informacion_certificada.h"
#include "core/conexiones.h"
#include "sales/datos_pantalla_ventas.h"
#include "core/descripcion_caja.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "ui/frm_mensaje.h"
#include "ui/frm_selecciona_fecha.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/reintento_conexion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_facturacion_certificada.h"
#include "sales/abrir_mesa.h"
#include "orders/aparcados.h"
#include "orders/cargar_mesa.h"
#include "orders/curso_actual.h"
#include "orders/selector_mesa.h"

#include <QApplication>
#include "state/estado_cajon.h"
#include "platform/db_error.h"
#include "closing/estado_cajas.h"
#include "platform/vb_format.h"
#include "printing/fichero_opos.h"
#include "services/cola_correo.h"
#include "services/conector_pedidos_online.h"
#include "services/programas_companeros.h"
#include "state/estado_salida.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/touch_edit.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "sales/tarifa_dia.h"
#include "orders/tiempo_mesas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cobro.h"
#include "services/tabla_pincode.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/interruptores_inicio.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/escala_diseno.h"
#include "core/servicios.h"

#include <QPointer>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

// Command bar: two rows of eleven slots under the panels (design pixels).
constexpr int kBarraX = 345;
constexpr int kBarraPaso = 92;
constexpr int kBarraAncho = 88;
constexpr int kBarraAlto = 88;
constexpr int kFila1 = 576;
// The least a finger touches in the design: drawn at 1024 x 768 it is
// still 40 pixels.
constexpr int kTactilDiseno = 54;
// A line of the order grid: five lines fit the grid at 1024 x 768, each
// still a finger's height.
constexpr int kFilaRejilla = 46;
constexpr int kFila2 = 670;
constexpr int slot(int i) { return kBarraX + i * kBarraPaso; }

// The layout rules place and read controls in design pixels.
int izquierda(const QWidget *w) { return ui::RectDiseno(*w).x(); }
int arriba(const QWidget *w) { return ui::RectDiseno(*w).y(); }
void setLeft(QWidget *w, int x) { ui::MueveDiseno(*w, x, arriba(w)); }
void setTop(QWidget *w, int y) { ui::MueveDiseno(*w, izquierda(w), y); }


} // namespace

FrmVentasTactilSuper::FrmVentasTactilSuper(App &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmVentasTactilSuper"));
    setWindowTitle(QStringLiteral("Ventas"));
    setStyleSheet(QStringLiteral("FrmVentasTactilSuper { background: #202020; }"));

    // The design's frame, fitted to the screen whenever it is sized (see
    // Form_Resize): its controls are the screen's own widgets at real size.
    FrameCentrado = new QWidget(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setGeometry(0, 0, kAnchoDiseno, kAltoDiseno);
    FrameCentrado->setStyleSheet(QStringLiteral("#FrameCentrado { background: #3a4a5a; }"));
    creaControles();

    const auto temporizador = [this](const char *nombre) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    Timer1 = temporizador("Timer1");
    Timer3 = temporizador("Timer3");
    Timer4 = temporizador("Timer4");
    Timer5 = temporizador("Timer5");
    TmrTarifa = temporizador("TmrTarifa");
    TmrTarifa->setInterval(60000);
    TmrPresupuesto = temporizador("TmrPresupuesto");
    connect(Timer4, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer4_Timer);
    connect(Timer5, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer5_Timer);
    connect(TmrTarifa, &QTimer::timeout, this, &FrmVentasTactilSuper::TmrTarifa_Timer);
    connect(TmrPresupuesto, &QTimer::timeout, this, &FrmVentasTactilSuper::TmrPresupuesto_Timer);

    resize(1024, 768);
    instalaAcciones();
    instalaReservas();
}

FrmVentasTactilSuper::~FrmVentasTactilSuper()
{
    quitaAcciones();
}

ui::TouchButton *FrmVentasTactilSuper::boton(const QString &nombre, int x, int y, int w, int h)
{
    auto *b = new ui::TouchButton(FrameCentrado);
    b->setObjectName(nombre);
    ui::ColocaDiseno(*b, QRect(x, y, w, h));
    ui::AgrandaLetraDiseno(*b, 10, true);
    return b;
}

QLabel *FrmVentasTactilSuper::etiqueta(const QString &nombre, int x, int y, int w, int h, int puntos)
{
    auto *l = new QLabel(FrameCentrado);
    l->setObjectName(nombre);
    ui::ColocaDiseno(*l, QRect(x, y, w, h));
    ui::AgrandaLetraDiseno(*l, puntos);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

// The two rows of the command bar.
void FrmVentasTactilSuper::creaBarraComandos()
{
    // Command bar, first row.
    CmdParcial = boton(QStringLiteral("CmdParcial"), slot(0), kFila1, kBarraAncho, kBarraAlto);
    CmdF1 = boton(QStringLiteral("CmdF1"), slot(1), kFila1, kBarraAncho, kBarraAlto);
    CmdF12 = boton(QStringLiteral("CmdF12"), slot(2), kFila1, kBarraAncho, kBarraAlto);
    FpContado = boton(QStringLiteral("FpContado"), slot(3), kFila1, kBarraAncho, kBarraAlto);
    CmdPax = boton(QStringLiteral("CmdPax"), slot(4), kFila1, kBarraAncho, kBarraAlto);
    SonicCobroTarjetas = boton(QStringLiteral("SonicCobroTarjetas"), slot(4), kFila1, kBarraAncho, kBarraAlto);
    SonicCobroTarjetas->hide();
    CmdCocina = boton(QStringLiteral("CmdCocina"), slot(5), kFila1, kBarraAncho, kBarraAlto);
    CmdCaja = boton(QStringLiteral("CmdCaja"), slot(6), kFila1, kBarraAncho, kBarraAlto);
    CmdGrupos = boton(QStringLiteral("CmdGrupos"), slot(7), kFila1, kBarraAncho, kBarraAlto);
    Command7 = boton(QStringLiteral("Command7"), slot(8), kFila1, kBarraAncho, kBarraAlto);
    Command2 = boton(QStringLiteral("Command2"), slot(9), kFila1, kBarraAncho, kBarraAlto);
    CmdClientes = boton(QStringLiteral("CmdClientes"), slot(9), kFila1, kBarraAncho, kBarraAlto);
    CmdClientes->hide();
    CmdPlaning = boton(QStringLiteral("CmdPlaning"), slot(10), kFila1, kBarraAncho, kBarraAlto);
    CmdDocEmitidos = boton(QStringLiteral("CmdDocEmitidos"), slot(10), kFila1, kBarraAncho, kBarraAlto);
    CmdDocEmitidos->hide();

    // Second row.
    Command5 = boton(QStringLiteral("Command5"), slot(0), kFila2, kBarraAncho, kBarraAlto);
    Label4 = etiqueta(QStringLiteral("Label4"), slot(0) + 58, kFila2 + 2, 28, 22, 11);
    Command3 = boton(QStringLiteral("Command3"), slot(1), kFila2, kBarraAncho, kBarraAlto);
    Command3->hide();
    Label3 = etiqueta(QStringLiteral("Label3"), slot(1) + 58, kFila2 + 2, 28, 22, 11);
    Label3->hide();
    FpPedidos = boton(QStringLiteral("FpPedidos"), slot(2), kFila2, kBarraAncho, kBarraAlto);
    FpPedidos->hide();
    Command8 = boton(QStringLiteral("Command8"), slot(3), kFila2, kBarraAncho, kBarraAlto);
    SonicClickUltra1 = boton(QStringLiteral("SonicClickUltra1"), slot(4), kFila2, kBarraAncho, kBarraAlto);
    SonicClickUltra1->hide();
    FpPedidosMesas = boton(QStringLiteral("FpPedidosMesas"), slot(5), kFila2, kBarraAncho, kBarraAlto);
    FpPedidosMesas->hide();
    FpPedidosOnline = boton(QStringLiteral("FpPedidosOnline"), slot(6), kFila2, kBarraAncho, kBarraAlto);
    FpPedidosOnline->hide();
    SonicClickUltra3 = boton(QStringLiteral("SonicClickUltra3"), slot(6), kFila2, kBarraAncho, kBarraAlto);
    SonicClickUltra3->setCaption(QStringLiteral("Activar Online"));
    SonicClickUltra3->hide();
    CmdCierre = boton(QStringLiteral("CmdCierre"), slot(7), kFila2, kBarraAncho, kBarraAlto);
    CmdOpciones = boton(QStringLiteral("CmdOpciones"), slot(8), kFila2, kBarraAncho, kBarraAlto);
    Command1 = boton(QStringLiteral("Command1"), slot(10), kFila2, kBarraAncho, kBarraAlto);
    for (QLabel *l : {Label3, Label4}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #c00000; color: white; border-radius: 4px;"));
        l->raise();
    }
}

void FrmVentasTactilSuper::creaControles()
{
    // Left column: operator, totals, line entry, order grid, keypad.
    CmdOperador = boton(QStringLiteral("CmdOperador"), 5, 5, 70, 70);
    Label2 = etiqueta(QStringLiteral("Label2"), 82, 5, 160, 34, 15);
    LblZona = etiqueta(QStringLiteral("LblZona"), 82, 41, 160, 30, 11);
    // The clock beside the operator's name, where no key covers it.
    lblclock = etiqueta(QStringLiteral("lblclock"), 246, 5, 89, 34, 18);
    lblclock->setAlignment(Qt::AlignCenter);
    // The reservations under the clock, which opens the book as well: the
    // row below belongs to the last sale and the waiters' lines.
    Label5 = etiqueta(QStringLiteral("Label5"), 246, 41, 89, 34, 8);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    Label5->setText(QStringLiteral("Reservas"));

    LblTotal = etiqueta(QStringLiteral("LblTotal"), 5, 104, 330, 56, 28);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setStyleSheet(QStringLiteral("background: black; color: #40ff40; padding-right: 8px;"));
    LblTotal->setText(QStringLiteral("0,00"));
    Label7 = boton(QStringLiteral("Label7"), 5, 104, 110, 26);
    Label7->setCaption(QStringLiteral("0,000"));
    // The weight shows in dark green once the scale is started.
    Label7->setForeColor(QColor(0, 128, 0));
    Label7->hide();
    connect(Label7, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::Label7_Click);
    Label10 = etiqueta(QStringLiteral("Label10"), 5, 104, 330, 56, 28);
    Label10->hide();

    TxtDescripcion = etiqueta(QStringLiteral("TxtDescripcion"), 5, 164, 330, 26, 12);
    const auto caja = [this](const QString &nombre, int x, int w) {
        auto *e = new QLineEdit(FrameCentrado);
        e->setObjectName(nombre);
        ui::ColocaDiseno(*e, QRect(x, 192, w, kTactilDiseno));
        ui::AgrandaLetraDiseno(*e, 16);
        return e;
    };
    TxtCodigo = caja(QStringLiteral("TxtCodigo"), 5, 130);
    ui::limitToColumns(TxtCodigo, QStringLiteral("MaestroArticulos"), {QStringLiteral("Codigo"), QStringLiteral("CodigoBarras")});
    TxtCodigo->hide();
    // The quantity box gives up a few pixels so that the accept key holds
    // its caption whole; the price box keeps room for "12,50".
    txtCantidad = caja(QStringLiteral("txtCantidad"), 139, kTactilDiseno);
    txtPrecio = caja(QStringLiteral("txtPrecio"), 197, 69);
    fpBtn2 = boton(QStringLiteral("fpBtn2"), 270, 192, 65, kTactilDiseno);
    {
        ui::AgrandaLetraDiseno(*fpBtn2, 8);
    }

    Prueba = nuevoGrid(FrameCentrado);
    Prueba->setObjectName(QStringLiteral("Prueba"));
    ui::ColocaDiseno(*Prueba, QRect(5, 250, 272, 290));
    ponCabeceraGrid();
    Prueba->setColumnCount(4);
    Prueba->verticalHeader()->hide();
    Prueba->setSelectionBehavior(QAbstractItemView::SelectRows);
    Prueba->setSelectionMode(QAbstractItemView::SingleSelection);
    // The marked line is drawn selected: a pale band under dark text, so that
    // its amounts read as those of any other line.
    {
        QPalette colores = Prueba->palette();
        for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
            colores.setColor(grupo, QPalette::Highlight, QColor(0xCC, 0xE4, 0xF7));
            colores.setColor(grupo, QPalette::HighlightedText, Qt::black);
        }
        Prueba->setPalette(colores);
    }
    Prueba->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Prueba->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its arrow keys scroll it: a bar would only narrow it.
    Prueba->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Prueba->verticalHeader()->setDefaultSectionSize(kFilaRejilla);
    cmdArriba = boton(QStringLiteral("cmdArriba"), 281, 250, kTactilDiseno, 143);
    cmdabajo = boton(QStringLiteral("cmdabajo"), 281, 397, kTactilDiseno, 143);

    for (int i : {2, 3, 4, 5, 0}) {
        const int columna = i == 0 ? 4 : i - 2;
        auto *b = boton(ui::indexedName(QStringLiteral("Numeros"), i), 5 + columna * 66, 544, 62, kTactilDiseno);
        if (i != 0)
            b->setCaption(QStringLiteral("x%1").arg(i));
        Numeros[size_t(i)] = b;
    }

    LblTarifa = etiqueta(QStringLiteral("LblTarifa"), 5, 600, 160, 24, 12);
    LblTarifa->hide();
    Label8 = etiqueta(QStringLiteral("Label8"), 5, 626, 160, 22, 12);
    Label8->setStyleSheet(QStringLiteral("color: #ff6060; font-weight: bold;"));
    LblOcupacion = etiqueta(QStringLiteral("LblOcupacion"), 170, 626, 80, 22, 10);
    FpbTarifas = boton(QStringLiteral("FpbTarifas"), 170, 600, 80, 46);
    FpbTarifas->hide();
    LblTiempoMesa = boton(QStringLiteral("LblTiempoMesa"), 255, 600, 80, 46);
    LblTiempoMesa->hide();
    fpBtn1 = boton(QStringLiteral("fpBtn1"), 5, kFila2, 105, kBarraAlto);
    CmdRapidos = boton(QStringLiteral("CmdRapidos"), 115, kFila2, 105, kBarraAlto);
    Command9 = boton(QStringLiteral("Command9"), 225, kFila2, 110, kBarraAlto);

    // The family and article panels.
    panelArticulos = new PanelArticulos(m_app, FrameCentrado);
    ui::ColocaDiseno(*panelArticulos, QRect(812, 5, 540, 565));
    panelFamilias = new PanelFamilias(m_app, *panelArticulos, FrameCentrado);
    ui::ColocaDiseno(*panelFamilias, QRect(kBarraX, 5, 462, 560));

    creaBarraComandos();

    connect(CmdOperador, &QAbstractButton::clicked, this, [this] { CmdOperador_click(m_app); });
    connect(FpbTarifas, &QAbstractButton::clicked, this, [this] { FpbTarifas_Click(m_app); });
    connect(CmdRapidos, &QAbstractButton::clicked, panelFamilias, &PanelFamilias::CmdRapidos_Click);
    connect(panelArticulos, &PanelArticulos::articuloPulsado, this, [this](const QString &) {
        ArticuloBoton articulo = panelArticulos->entradaPulsada();
        if (m_app.state<EstadoPaneles>().PedidoMultiOperador)
            VerificaCodigoTactilMulti(m_app, articulo);
        else
            VerificaCodigoTactil(m_app, articulo);
        panelArticulos->GuardaEntradaPulsada(articulo);
        Cargagrid();
        // The refill empties the marker column: the current line, the one
        // the press added, takes the marker again.
        Colocacursor();
    });
    connect(panelArticulos, &PanelArticulos::inicioPulsacionArticulo, this, [this] { MuestraFpbTotal(false); });
    connect(panelArticulos, &PanelArticulos::finPulsacionArticulo, this, [this] { Label7->setBackColor(Qt::black); });
    // The secondary press on an article shows its card; the panel reloads
    // the family's page once the card is closed.
    connect(panelArticulos, &PanelArticulos::fichaArticuloPedida, this, [this](const QString &codigo) {
        FrmMostrarFichaArticulo ficha(m_app, this);
        ficha.CodigoDelArticuloaModificar = codigo;
        m_app.dialogs().show(ficha);
    });
}

// ---------------------------------------------------------------- events

void FrmVentasTactilSuper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_cargada && !m_cargando) {
        Form_Load();
        Form_Activate();
    }
}

void FrmVentasTactilSuper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmVentasTactilSuper::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_cargada)
        Form_Activate();
}

void FrmVentasTactilSuper::Form_Resize()
{
    if (size().isEmpty())
        return;
    // The design takes the whole width; a display taller than the design
    // (4:3, 16:10) stretches it to the whole height too, so keys, grids and
    // letters grow taller with it (letters cannot grow wider: the keys keep
    // the width they have). A display wider than the design keeps its
    // proportions, centred.
    const double anchura = double(width()) / kAnchoDiseno;
    const double altura = double(height()) / kAltoDiseno;
    const double escalaX = std::min(anchura, altura);
    const double escalaY = altura;
    const int ancho = qRound(kAnchoDiseno * escalaX);
    FrameCentrado->setGeometry((width() - ancho) / 2, 0, ancho, height());
    if (escalaX == m_escalaX && escalaY == m_escalaY)
        return;
    m_escalaX = escalaX;
    m_escalaY = escalaY;
    aplicaEscala();
}

void FrmVentasTactilSuper::aplicaEscala()
{
    ui::EscalaDiseno(*FrameCentrado, m_escalaX, m_escalaY);
    Prueba->verticalHeader()->setDefaultSectionSize(qRound(kFilaRejilla * m_escalaY));
    if (m_cargada)
        DimensionarGrid(true);
}

QRect FrmVentasTactilSuper::rectanguloDiseno() const
{
    return FrameCentrado->geometry();
}

void FrmVentasTactilSuper::Form_Activate()
{
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    Q_UNUSED(pantalla);
    Label10->setText(LblTotal->text());
    SustituyeBotonesOcultos();
    if (panelArticulos)
        panelArticulos->MueveArticulos();
    muestraReloj();
}

// ---------------------------------------------------------------- layout rules

void FrmVentasTactilSuper::PreparaBotonesFamilias()
{
    auto &p = *panelFamilias;
    p.Frame2->hide();
    panelArticulos->Frame4->hide();
    for (int i = 0; i < 30; ++i)
        p.BtFamilia[size_t(i)]->setCaption(QString::number(i));
    p.Frame2->show();
}

void FrmVentasTactilSuper::ColocaBotonesCobro()
{
    const auto &pantallaLocal = m_app.state<AjustesPantallaVentas>();
    const auto &impresion = m_app.state<AjustesImpresion>();
    if (pantallaLocal.BotonContado) {
        FpContado->show();
        const QPixmap dibujo = ui::FrmDibujosMesas::ImageList128(impresion.ImprimeContado ? 14 : 13);
        FpContado->setPicture(dibujo);
        if (dibujo.isNull())
            FpContado->setCaption(QStringLiteral("Contado"));
    } else {
        FpContado->hide();
        const int izquierdaF12 = izquierda(CmdF12);
        setLeft(CmdF12, izquierda(FpContado));
        setLeft(CmdF1, izquierdaF12);
    }
    if (!impresion.BotonImprimir) {
        CmdF1->hide();
        ui::ColocaDiseno(*CmdParcial, ui::RectDiseno(*CmdF1));
    }
}

void FrmVentasTactilSuper::SustituyeBotonesOcultos()
{
    CmdClientes->setVisible(!Command2->isVisibleTo(FrameCentrado));
    if (CmdClientes->isVisibleTo(FrameCentrado)) {
        CmdClientes->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(4));
        CmdClientes->setCaption(QStringLiteral("Clientes"));
    }
    CmdDocEmitidos->setVisible(!CmdPlaning->isVisibleTo(FrameCentrado));
    if (CmdDocEmitidos->isVisibleTo(FrameCentrado)) {
        CmdDocEmitidos->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(11));
        CmdDocEmitidos->setCaption(QStringLiteral("Doc.Emitidos"));
        CmdDocEmitidos->setToolTip(QStringLiteral("Documentos Emitidos"));
    }
}

void FrmVentasTactilSuper::botonesPedidosYModos()
{
    auto &pgPantallaVentas = m_app.state<ParametrosPantallaVentas>();
    auto &cocina = m_app.state<ParametrosCocina>();
    auto &filasCreadas = m_app.state<ParametrosFilasCreadas>();
    auto &cobro = m_app.state<ParametrosCobro>();
    auto &aj = m_app.state<AjustesImpresion>();

    // Tariff button, hospital and hairdresser layout, course-button tip.
    FpbTarifas->setVisible(pgPantallaVentas.MultiTarifa);
    if (pgPantallaVentas.EsHospital || pgPantallaVentas.EsPeluqueria)
        Command2->hide();
    CmdGrupos->setToolTip(QStringLiteral("Asigna Nº a los platos"));

    Timer5->setInterval(5000);
    Timer5->start();
    if (cocina.ModoPedidos) {
        Command3->setCaption(QStringLiteral("Pedidos"));
        FpPedidos->setToolTip(QStringLiteral("Pedidos Clientes"));
        FpPedidos->show();
        Command3->show();
        Command3->setToolTip(QStringLiteral("Parking pedidos"));
        Label3->show();
        Label3->setText(QStringLiteral("0"));
        if (!filasCreadas.BotonesPedidos) {
            FpPedidos->hide();
            Label3->hide();
            Command3->hide();
        }
        EscribeLog(m_app, QStringLiteral("Pedidos"));
        EscribeLog(m_app, QStringLiteral("Con timer"));
        Timer5->setInterval(10000);
        Timer5->start();
    }

    if (pgPantallaVentas.UsaMultiOperador) {
        FpPedidos->setToolTip(QStringLiteral("Uso de multiples operadores"));
        FpPedidos->show();
        setLeft(Numeros[0], izquierda(Numeros[5]));
        Numeros[5]->hide();
    }

    if (!cocina.BotonCocina) {
        setLeft(CmdCaja, izquierda(CmdCocina));
        CmdCocina->hide();
        CmdGrupos->hide();
        if (!pgPantallaVentas.EsTienda) {
            setLeft(lblclock, izquierda(CmdGrupos));
            setTop(lblclock, arriba(CmdGrupos));
        }
    }

    if (pgPantallaVentas.EsTienda) {
        if (cobro.BotonTarjetas) {
            CmdPax->hide();
            SonicCobroTarjetas->show();
            cobro.BotonTarjetas = false;
            fpBtn1->show();
            fpBtn2->show();
        } else {
            CmdPax->hide();
            Command2->hide();
            // The repeat key takes the place the partial-payment key
            // leaves, in its row: at its left in its own row it would
            // cover the park key.
            ui::MueveDiseno(*Command8, izquierda(CmdParcial), arriba(CmdParcial));
            setLeft(CmdParcial, izquierda(CmdPax));
            fpBtn1->show();
            // The customers key, which stands in for the hidden transfer
            // key, takes the place the search key leaves: in the transfer
            // key's place it would cover the search key.
            ui::ColocaDiseno(*CmdClientes, ui::RectDiseno(*fpBtn1));
            ui::ColocaDiseno(*fpBtn1, ui::RectDiseno(*Command2));
            fpBtn2->show();
        }
        CmdPlaning->setVisible(pgPantallaVentas.EsHospital || (pgPantallaVentas.EsPeluqueria && pgPantallaVentas.NumeroMesasTienda > 1));
    }

    if (!aj.ImprimirComensales) {
        CmdPax->hide();
        if (cobro.BotonTarjetas) {
            SonicCobroTarjetas->show();
            cobro.BotonTarjetas = false;
        }
    }

    LblTiempoMesa->setVisible(pgPantallaVentas.TiempoAperturaMesa);
}

void FrmVentasTactilSuper::textosYDibujos()
{
    const auto &pg = m_app.state<ParametrosPantallaVentas>();
    using Lista = QPixmap (*)(int);
    struct Boton {
        ui::TouchButton *boton;
        const char *texto;  // nullptr: no text
        Lista lista;
        int posicion;
    };
    const bool ticket = m_app.state<AjustesImpresion>().ImprimeTicket;
    namespace D = ui::FrmDibujosMesas;
    const Boton botones[] = {
        {CmdF1, "Imprime", D::ImageList128, 10},
        {CmdF12, "Cerrar Venta", D::ImageList128, ticket ? 11 : 12},
        {CmdParcial, "Parcial", D::ImageList128, 12},
        {SonicCobroTarjetas, "Tarjeta", D::ImageList128, 35},
        {CmdCaja, "Abrir Cajón", D::ImageList128, 4},
        {CmdCocina, "Env Cocina", D::ImageList128, 7},
        {CmdGrupos, "Orden Plato", D::ImageList128, 20},
        {Command2, "Traspaso", D::ImageList128, 5},
        {Command5, "Parking", D::ImageList128, 3},
        {Command3, "Pedidos", D::ImageList128, 3},
        {FpPedidos, "Reparto", D::ImageList128, 18},
        {CmdOpciones, "Opciones", D::ImageList128, 2},
        {Command1, "Salir", D::ImageList128, 1},
        {CmdCierre, "Caja", D::ImageList128, 17},
        {CmdPlaning, "Mesas", D::ImageList128, 9},
        {Command7, "Modifica", D::ImageList128, 8},
        {fpBtn1, "Buscar", D::ImageList128, 6},
        {fpBtn2, nullptr, D::ImageList128, 19},
        {CmdRapidos, "Art. Rapidos", D::ImageList128, 21},
        {CmdPax, nullptr, D::ImageList48, 27},
        {Command8, nullptr, D::NuevosimagenBotones128, 2},
        {SonicClickUltra1, nullptr, D::NuevosimagenBotones128, 2},
        {Command9, nullptr, D::NuevosimagenBotones48, 15},
        {cmdArriba, nullptr, D::ImageList48, 24},
        {cmdabajo, nullptr, D::ImageList48, 25},
        {FpPedidosMesas, nullptr, D::ImageList2, 3},
        {FpPedidosOnline, nullptr, D::ImageList128, 18},
    };
    // Fallback captions for buttons whose picture is not drawn: a touch key
    // with neither picture nor text cannot be told apart.
    const auto sinDibujo = [](ui::TouchButton *b) -> QString {
        static const QHash<QString, QString> textos = {
            {QStringLiteral("fpBtn2"), QStringLiteral("Aceptar")},   {QStringLiteral("CmdPax"), QStringLiteral("Pax")},
            {QStringLiteral("Command8"), QStringLiteral("Repite")}, {QStringLiteral("Command9"), QStringLiteral("Marco")},
            {QStringLiteral("cmdArriba"), QStringLiteral("▲")}, {QStringLiteral("cmdabajo"), QStringLiteral("▼")},
            {QStringLiteral("SonicClickUltra1"), QStringLiteral("Zapper")},
            {QStringLiteral("FpPedidosMesas"), QStringLiteral("Carta")},
            {QStringLiteral("FpPedidosOnline"), QStringLiteral("Online")},
        };
        return textos.value(b->objectName());
    };
    if (pg.TextoBoton) {
        CmdParcial->setCaption(QStringLiteral("Cobro Parc"));
        for (const Boton &b : botones)
            if (b.texto)
                b.boton->setCaption(QString::fromUtf8(b.texto));
        // ColocaBotonesCobro sets the cash key's picture; with the texts on,
        // its caption is set here beside the other keys' captions.
        FpContado->setCaption(QStringLiteral("Contado"));
    }
    // The page keys of the article and family panels: arrows, their
    // written marks kept only where the arrow cannot be drawn.
    for (const auto &[boton, posicion] : {std::pair{panelArticulos->Command6, 22}, std::pair{panelArticulos->command4, 23},
                                          std::pair{panelFamilias->IMAGE1, 22}, std::pair{panelFamilias->IMAGE2, 23}}) {
        const QPixmap flecha = D::ImageList48(posicion);
        boton->setPicture(flecha);
        if (!flecha.isNull())
            boton->setCaption(QString());
    }
    LblOcupacion->hide();
    for (const Boton &b : botones) {
        const QPixmap dibujo = b.lista(b.posicion);
        b.boton->setPicture(dibujo);
        if (dibujo.isNull() && b.boton->caption().isEmpty())
            b.boton->setCaption(b.texto ? QString::fromUtf8(b.texto) : sinDibujo(b.boton));
    }
    CmdParcial->setCaption(QStringLiteral("Parcial"));
}

// The order grid lives in frm_ventas_tactil_super_grid.cpp.

// ActivaModificacion and the table-state labels live in frm_ventas_tactil_super_mesa.cpp.

// ---------------------------------------------------------------- labels fed from the database

void FrmVentasTactilSuper::ActualizaReservas()
{
    // Each part is shown as soon as it is read: a read that fails leaves
    // the label with what came before it, never an earlier tick's count.
    const QDateTime ahora = m_app.clock().now();
    Label5->setText(QStringLiteral("Reservas"));
    const int hoy = CuentaReservasHoy(m_app, ahora);
    if (hoy > 0)
        Label5->setText(QStringLiteral("Reservas hoy ") + QString::number(hoy));
    const int proxima = CuentaReservasProximaHora(m_app, ahora);
    if (proxima > 0)
        Label5->setText(Label5->text() + QStringLiteral(" en 1 hora hay ") + QString::number(proxima));
}

void FrmVentasTactilSuper::ActualizaAparcados()
{
    const int aparcados = HayAlgoEnParking(m_app);
    if (aparcados != 0) {
        Label4->setText(QString::number(aparcados));
        Label4->show();
    } else {
        Label4->hide();
        Label4->clear();
    }
}

void FrmVentasTactilSuper::Timer4_Timer()
{
    if (!m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    // Only while the sales screen itself is the active one.
    if (m_app.dialogs().depth() != 0)
        return;
    // Each tick on the sales screen sets the completion tick going again.
    TmrReservas->start(50000);
    IntentaPaso(m_app, QStringLiteral("Error timer4 en ventas reservas "), [&] {
        ActualizaReservas();
    });
}

void FrmVentasTactilSuper::Timer5_Timer()
{
    if (!m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    // Only while the sales screen itself is the active one.
    if (m_app.dialogs().depth() != 0)
        return;
    IntentaPaso(m_app, QStringLiteral("Error timer5 "), [&] {
        MuestraAvisoZapper();
        // Each count follows its key: a key the load hid keeps its badge
        // hidden too.
        if (Command5->isVisibleTo(FrameCentrado))
            ActualizaAparcados();
        if (Command3->isVisibleTo(FrameCentrado))
            ContarAparcadosPedidos();
    });
}

void FrmVentasTactilSuper::TmrTarifa_Timer()
{
    if (!m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    IntentaPaso(m_app, QStringLiteral("tmrtarifa_timer "), [&] {
        // The time-charged lines of the open table, while the sales screen
        // itself is the one in use.
        if (m_app.dialogs().depth() == 0)
            RecalculaMesa(m_app);
        // The status of every till goes to the outbox when due, from the
        // till whose database is in its own folder, while the sales screen,
        // an operator screen or a table chooser is the one in use.
        const bool planoEncima = qobject_cast<const FrmPlaning *>(QApplication::activeModalWidget()) != nullptr;
        if (m_app.state<AjustesConexion>().RutaServidorDatos == u"LOCAL"
            && fmt::parseNumber(m_app.state<ParametrosFilasCreadas>().EnvioTiempoCajas)
            && (PantallaVentasUOperador() || planoEncima))
            EnviaEstadoCajas(m_app);
        RellenaPoolPinCodes();
        // The rest waits while another screen than the sales screen or an
        // operator screen is over it.
        if (!PantallaVentasUOperador())
            return;
        if (PreguntaNuevosDatos())
            return;
        CalculoTarifa(m_app);
        TickCarpetaCajon(m_app);
        // A connection lost meanwhile leaves the rest for a later tick.
        if (!m_app.state<EstadoReconexion>().ConexionActiva)
            return;
        // The quick panel follows its time slots through the day.
        if (panelFamilias->MuestraRapidos() && !m_app.state<EstadoPaneles>().CargandoRapidos)
            panelFamilias->AbreArticulosRapidos();
        if (PantallaVentasUOperador())
            RegistroDiarioEquipo();
    });
}

void FrmVentasTactilSuper::RellenaPoolPinCodes()
{
    int &contador = m_app.state<EstadoPantallaVentas>().ContadorPinCodes;
    const int limite = m_app.state<ParametrosCobro>().PincodeActualiza;
    if (contador < limite) {
        ++contador;
        return;
    }
    contador = 0;
    RellenaPinCodes(m_app);
}

} // namespace tpv
