/*
 * Shows the tables of a place or zone as touch keys on a plan scaled to the window, or all of them
 * in a grid when the entry is "X", and closes with what the operator picked. The first show
 * prepares the window once; from then on Refresca marks the entry in the list and DibujaPlano
 * rebuilds the view from fresh reads, so widgets made for a table last until the next drawing.
 * Timer1 repeats that refresh, and the reservation view halts it. A press passes through removal
 * mode, choice for a reservation and the reservation questions before cierraCon ends the window.
 */
#include "orders/frm_plano_grafico.h"

#include "core/datos_operador_mesa.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "core/sistema.h"
#include "core/puntero_raton.h"
#include "backoffice/frm_reserva.h"
#include "orders/cronometro_mesas.h"
#include "orders/frm_anade_mesas.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "orders/plano_mesas.h"
#include "platform/machine_settings.h"
#include "services/avisos_web.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_mesas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "state/totales_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/pantalla_completa.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tpv {

namespace {

constexpr int kAnchoPanel = 240;  // the right-hand panel, in pixels
constexpr int kAltoEntradaLugar = 48;  // an entry of the places list
constexpr int kAltoEtiqueta = 18;
constexpr int kClave = Qt::UserRole;          // the key of a cell or entry
constexpr int kReservada = Qt::UserRole + 1;  // a list cell showing a reservation
// Has the same number as kReservada without clashing: this role is used on entries of
// LugarServicio, the other on cells of Mesas.
constexpr int kCodigos = Qt::UserRole + 1;    // the place codes of an entry

const QString kNoPuedeReservarse =
    QStringLiteral("Esta mesa no puede ser reservada desde palvo. Pruebe a reservarla desde el panel de control del "
                   "gestor de reservas");

QColor colorEstado(EstadoMesaPlano e)
{
    // There is no default branch: a free table, like any value outside the three states, leaves
    // the switch and takes the green below.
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
    // Zero and negative numbers count as no colour, like text that is not a number, so pure black
    // cannot be stored this way. For example 33023 gives red 255, green 128, blue 0, while "0"
    // gives the fallback.
    if (!ok || n <= 0)
        return defecto;
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

// The small marks of the table list: a reservation, a web-menu notice.
QIcon marca(const QColor &fondo, const QString &letra)
{
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(fondo);
    g.setPen(Qt::NoPen);
    // Drawn one pixel inside the picture so that the smoothed edge of the disc is not cut off.
    g.drawEllipse(p.rect().adjusted(1, 1, -1, -1));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, letra);
    return QIcon(p);
}

// Sees each key before the control with the focus does, while the window
// is up: a Dallas key reader types into whichever control has it. The
// window's own keys (no control focused) reach its keyPressEvent instead.
class TeclasVentana : public QObject
{
public:
    // The window is the parent, so the filter is destroyed with it. The function passed in returns
    // true to swallow a key and false to let it go on to the control.
    TeclasVentana(QWidget &ventana, std::function<bool(const QKeyEvent &)> tecla)
        : QObject(&ventana)
        , m_ventana(ventana)
        , m_tecla(std::move(tecla))
    {
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Installed on the whole application, the filter sees a key again for each parent it
        // climbs to when a control ignores it, and for the native window before that. Accepting
        // the focused widget alone handles each press once, and makes the cast below valid.
        if (evento->type() != QEvent::KeyPress || objeto != QApplication::focusWidget())
            return false;
        auto *control = static_cast<QWidget *>(objeto);
        // The window itself is left out because its keyPressEvent calls the same function and
        // would collect the key twice. Controls of other windows, such as a dialog opened over the
        // plan, are left out too.
        if (control == &m_ventana || control->window() != &m_ventana)
            return false;
        return m_tecla(*static_cast<QKeyEvent *>(evento));
    }

private:
    QWidget &m_ventana;
    std::function<bool(const QKeyEvent &)> m_tecla;
};

QLabel *etiquetaPlano(QWidget *plano, const QString &nombre, const QString &mesa, const QString &estilo)
{
    auto *l = new QLabel(plano);
    // The name joins kind and table, as in "LblTotal_7". etiqueta finds labels by it, and
    // eventFilter uses its start to tell the kinds apart and the Mesa property to know the table.
    // Labels start hidden, and ponPieza shows those that have something to say.
    l->setObjectName(nombre + u'_' + mesa);
    l->setProperty("Mesa", mesa);
    l->setStyleSheet(estilo);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

} // namespace

bool NumeroAdornoFueraDeLista(const QString &foto)
{
    bool numero = false;
    const double n = foto.trimmed().toDouble(&numero);
    // Text that is no number is not reported: "0" and "-3" give true, "SINFOTO" and an empty text
    // give false.
    return numero && n < 1;
}

QPixmap DibujoAdorno(const QString &foto)
{
    namespace D = ui::FrmDibujosMesas;
    bool numero = false;
    const double n = foto.trimmed().toDouble(&numero);
    // The template covers both no number and a number below 1. From there on the fraction is
    // dropped, so "2.7" asks for picture 2, and a number past the end of the list takes picture 1.
    if (foto.trimmed().compare(u"SINFOTO", Qt::CaseInsensitive) == 0 || !numero || n < 1)
        return D::PlantillaAdorno();
    return n <= D::ListaAdornosCuenta ? D::ListaAdornos(int(n)) : D::ListaAdornos(1);
}

QPixmap DibujoMesaPlano(EstadoMesaPlano estado, const QString &foto, int tipoMesas)
{
    namespace D = ui::FrmDibujosMesas;
    const bool plano = tipoMesas == 2;
    // Picks the picture set by state and by style; as in colorEstado, the free state falls through
    // to the final return.
    const auto lista = [&](int k) {
        switch (estado) {
        case EstadoMesaPlano::Impresa:
            return plano ? D::MesasImpresas2(k) : D::MesasImpresas(k);
        case EstadoMesaPlano::Abierta:
            return plano ? D::MesasOcupadas2(k) : D::MesasOcupadas(k);
        case EstadoMesaPlano::Libre:
            break;
        }
        return plano ? D::MesasLibres2(k) : D::MesasLibres(k);
    };
    // Just the leading digits count: "12b" asks for picture 12, while "b12" has none and asks for
    // 0. If the set has no picture under that number, picture 1 of the same state and style is
    // used.
    qsizetype digitos = 0;
    while (digitos < foto.size() && foto.at(digitos).isDigit())
        ++digitos;
    const QPixmap elegido = lista(foto.left(digitos).toInt());
    return elegido.isNull() ? lista(1) : elegido;
}

// The timers and the keys of the plan.
void frmPlanoGrafico::conecta()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The regular refresh. ArrancaTimer1 stops it while working and starts it again at the end, so
    // the 30 seconds run from the end of one refresh to the next.
    Timer1->setInterval(30000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);
    Timer2->setSingleShot(true);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, [this] {
        // Red and dark red in turn: the notice marks blink.
        m_avisoOscuro = !m_avisoOscuro;
        const QString estilo = QStringLiteral("color: %1; font-weight: bold; font-size: 28px;")
                                   .arg(m_avisoOscuro ? QStringLiteral("rgb(192,0,0)") : QStringLiteral("rgb(255,0,0)"));
        // m_etiquetas mixes the four kinds of label, so the notice marks are picked out by name.
        // The state colours and the other labels keep their style.
        for (QWidget *w : std::as_const(m_etiquetas))
            if (w->objectName().startsWith(u"LBlAvisos_"))
                w->setStyleSheet(estilo);
    });
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(500);
    // Single shot and restarted at each change, so turning the time through ten values costs one
    // redraw rather than ten.
    Timer4->setSingleShot(true);
    TmrPedido = new QTimer(this);
    TmrPedido->setObjectName(QStringLiteral("TmrPedido"));
    TmrPedido->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &frmPlanoGrafico::ArrancaTimer1);
    connect(Timer2, &QTimer::timeout, FpbTotal, &QWidget::hide);
    connect(Timer4, &QTimer::timeout, this, &frmPlanoGrafico::ArrancaTimer1);
    // Runs also while the reservation view keeps Timer1 stopped, so waiting online orders are
    // still announced then. Unlike ArrancaTimer1 it shows the banner and leaves the plan open.
    connect(TmrPedido, &QTimer::timeout, this, [this] {
        if (!m_app.state<EstadoPantallaVentas>().VisibleAvisos)
            return;
        FpbTotal->setCaption(QStringLiteral("Hay pedidos online !!!"));
        FpbTotal->show();
        FpbTotal->raise();
    });
    connect(FpbTotal, &QAbstractButton::clicked, FpbTotal, &QWidget::hide);

    connect(LugarServicio, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { eligeLugar(item->data(kClave).toString()); });
    connect(ChkAbiertas, &QCheckBox::clicked, this, &frmPlanoGrafico::Refresca);
    connect(FpBarra, &QAbstractButton::clicked, this, &frmPlanoGrafico::FpBarra_Click);
    connect(fpBtn1, &QAbstractButton::clicked, this, &frmPlanoGrafico::fpBtn1_Click);
    connect(Command1, &QAbstractButton::clicked, this, [this] { SalidaOculta(); });
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        if (AnadeMesa())
            Refresca();
    });
    connect(Command5, &QAbstractButton::clicked, this, [this] {
        if (PideBajaMesa())
            ModoBajaMesa = true;
    });
    // The scroll keys double as part of the hidden exit: the list moves when SalidaOculta returns
    // false, and stays put when it has taken the press.
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        if (!SalidaOculta())
            DesplazaFilas(*LugarServicio, 1);
    });
    connect(Command4, &QAbstractButton::clicked, this, [this] {
        if (!SalidaOculta())
            DesplazaFilas(*LugarServicio, -1);
    });
    connect(fpBtn2, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*Mesas, -1); });
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*Mesas, 1); });
    connect(Mesas, &QTableWidget::cellClicked, this, &frmPlanoGrafico::Mesas_Click);
    // clicked comes from the operator and is not emitted by setChecked, so code that ticks this
    // box has to call ActivaVistaReservas itself. On unticking, ArrancaTimer1 refreshes at once,
    // and that refresh brings the date and time back to the present.
    connect(Check1, &QCheckBox::clicked, this, [this](bool marcado) {
        ActivaVistaReservas(marcado);
        if (!marcado) {
            LugarServicio->setFocus();
            ArrancaTimer1();
        }
    });
    // The pickers have no signal for focus, key presses or mouse releases, so eventFilter watches
    // them for those.
    DtReservas->installEventFilter(this);
    // A click on the date's text reaches its edit box, not the picker.
    if (auto *texto = DtReservas->findChild<QLineEdit *>())
        texto->installEventFilter(this);
    DTPicker1->installEventFilter(this);
    connect(DtReservas, &QDateEdit::dateChanged, this, &frmPlanoGrafico::momentoCambiado);
    connect(DTPicker1, &QTimeEdit::timeChanged, this, &frmPlanoGrafico::momentoCambiado);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &frmPlanoGrafico::SonicClickUltra1_Click);
}

frmPlanoGrafico::frmPlanoGrafico(App &app, QWidget *parent, const CobroPrepago *cobroPrepago)
    : FrmPlaning(app, parent, true)
    , CobroPrepagoReserva(cobroPrepago)
{
    setObjectName(QStringLiteral("frmPlanoGrafico"));
    setWindowTitle(QStringLiteral("Plano de mesas"));
    ui::LlenaPantalla(*this);
    Aceptar->hide();

    auto *principal = new QHBoxLayout;
    auto *izquierda = new QHBoxLayout;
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
    Mesas->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Mesas->setWordWrap(true);
    Mesas->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(28,28,28); }"));
    Mesas->hide();
    auto *flechas = new QVBoxLayout;
    fpBtn2 = new ui::TouchButton(QStringLiteral("▲"), this);
    fpBtn2->setObjectName(QStringLiteral("fpBtn2"));
    fpBtn3 = new ui::TouchButton(QStringLiteral("▼"), this);
    fpBtn3->setObjectName(QStringLiteral("fpBtn3"));
    for (ui::TouchButton *b : {fpBtn2, fpBtn3}) {
        b->setFixedSize(56, 56);
        b->hide();
        flechas->addWidget(b);
    }
    flechas->addStretch(1);
    // Plan and grid share this space. One of the two is hidden at any time, and a layout gives no
    // room to a hidden widget, so the visible one fills the area.
    izquierda->addWidget(Plano, 1);
    izquierda->addWidget(Mesas, 1);
    izquierda->addLayout(flechas);
    principal->addLayout(izquierda, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Frame2"));
    panel->setFixedWidth(kAnchoPanel);
    auto *derecha = new QVBoxLayout(panel);
    derecha->setContentsMargins(0, 0, 0, 0);
    const auto boton = [&](const char *nombre, const QString &texto, QWidget *padre) {
        auto *b = new ui::TouchButton(texto, padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(50);
        return b;
    };
    FpBarra = boton("FpBarra", QStringLiteral("BARRA"), panel);
    fpBtn1 = boton("fpBtn1", QStringLiteral("Busca mesa"), panel);
    // Keys side by side where they can: one above the other the panel was
    // taller than a display of 768 pixels.
    auto *barra = new QHBoxLayout;
    barra->addWidget(FpBarra);
    barra->addWidget(fpBtn1);
    derecha->addLayout(barra);
    Command4 = boton("Command4", QStringLiteral("▲"), panel);
    LugarServicio = new QListWidget(panel);
    LugarServicio->setObjectName(QStringLiteral("LugarServicio"));
    LugarServicio->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ui::AgrandaLetra(*LugarServicio, 14);
    // Three entries show at once on the smallest display.
    LugarServicio->setMinimumHeight(3 * kAltoEntradaLugar + 4);
    // The entries share the list's height whatever its size.
    LugarServicio->viewport()->installEventFilter(this);
    derecha->addWidget(LugarServicio, 1);
    Command3 = boton("Command3", QStringLiteral("▼"), panel);
    auto *lugares = new QHBoxLayout;
    lugares->addWidget(Command4);
    lugares->addWidget(Command3);
    derecha->addLayout(lugares);
    ChkAbiertas = new QCheckBox(QStringLiteral("Solo abiertas"), panel);
    ChkAbiertas->setObjectName(QStringLiteral("ChkAbiertas"));
    derecha->addWidget(ChkAbiertas);
    auto *altas = new QHBoxLayout;
    Command2 = boton("Command2", QStringLiteral("Añade mesa"), panel);
    Command5 = boton("Command5", QStringLiteral("Quita mesa"), panel);
    altas->addWidget(Command2);
    altas->addWidget(Command5);
    derecha->addLayout(altas);

    FrameReserva = new QWidget(panel);
    FrameReserva->setObjectName(QStringLiteral("FrameReserva"));
    FrameReserva->setAutoFillBackground(true);
    FrameReserva->setStyleSheet(QStringLiteral("#FrameReserva { background: rgb(28,28,28); }"));
    auto *reservas = new QVBoxLayout(FrameReserva);
    Check1 = new QCheckBox(QStringLiteral("Ver reservas"), FrameReserva);
    Check1->setObjectName(QStringLiteral("Check1"));
    DtReservas = new QDateEdit(FrameReserva);
    DtReservas->setObjectName(QStringLiteral("DtReservas"));
    DtReservas->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtReservas->setCalendarPopup(true);
    DTPicker1 = new QTimeEdit(FrameReserva);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("HH:mm"));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Reservas"), FrameReserva);
    Frame3 = new QGroupBox(QStringLiteral("Ocupación"), FrameReserva);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    LblOcupacion = new QLabel(Frame3);
    LblOcupacion->setObjectName(QStringLiteral("LblOcupacion"));
    ui::AgrandaLetra(*LblOcupacion, 14, true);
    (new QVBoxLayout(Frame3))->addWidget(LblOcupacion);
    reservas->addWidget(Check1);
    auto *momento = new QHBoxLayout;
    momento->addWidget(DtReservas, 3);
    momento->addWidget(DTPicker1, 2);
    reservas->addLayout(momento);
    reservas->addWidget(SonicClickUltra1);
    reservas->addWidget(Frame3);
    derecha->addWidget(FrameReserva);
    // The hidden exit: a plain corner of the panel.
    Command1 = new ui::TouchButton(QString(), panel);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFlat(true);
    Command1->setFixedHeight(ui::kTamanoTactil);
    derecha->addWidget(Command1);
    principal->addWidget(panel);
    // Relies on the base window having a vertical box as its layout; with another type the cast
    // would be invalid. Index 0 puts plan and panel above whatever the base placed there.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, principal, 1);

    // A child of the plan outside any layout: it floats over the tables, disappears when the plan
    // gives way to the grid, and has to be raised after each drawing. It belongs to none of the
    // lists LimpiaPlano empties, so it survives a redraw.
    FpbTotal = new ui::TouchButton(QString(), Plano);
    FpbTotal->setObjectName(QStringLiteral("FpbTotal"));
    FpbTotal->setBackColor(QColor(255, 0, 0));
    FpbTotal->setForeColor(QColor(255, 255, 255));
    FpbTotal->setGeometry(10, 10, 320, 60);
    FpbTotal->hide();

    namespace D = ui::FrmDibujosMesas;
    FpBarra->setPicture(D::NuevosimagenBotones128(2));
    SonicClickUltra1->setPicture(D::NuevosimagenBotones128(2));
    fpBtn1->setPicture(D::ImageList128(6));
    Command2->setPicture(D::Menosusado(21));
    Command5->setPicture(D::Menosusado(22));
    Command1->setPicture(D::Menosusado(23));
    // The scroll keys of the table list and of the places list; the places
    // list's keep their design caption under the picture.
    for (ui::TouchButton *b : {fpBtn2, Command4}) {
        b->setCaption(QString());
        b->setPicture(D::ImageList48(24));
    }
    for (ui::TouchButton *b : {fpBtn3, Command3}) {
        b->setCaption(QString());
        b->setPicture(D::ImageList48(25));
    }
    for (ui::TouchButton *b : {Command3, Command4})
        b->setCaption(QStringLiteral("Acceso a Barra"));
    // Room for the caption under the picture.
    for (ui::TouchButton *b : {FpBarra, SonicClickUltra1, fpBtn1})
        b->setMinimumHeight(64);

    // Comes last because it connects the widgets directly and needs all of them to exist.
    conecta();
}

void frmPlanoGrafico::showEvent(QShowEvent *event)
{
    FrmPlaning::showEvent(event);
    // Made once but installed at every show, as done removes it from the application. Installing
    // it again while present does not make it run twice, since Qt keeps a single entry per filter.
    if (!m_teclas)
        m_teclas = new TeclasVentana(*this, [this](const QKeyEvent &tecla) { return TeclaVentana(tecla); });
    qApp->installEventFilter(m_teclas);
    if (!m_preparado) {
        // Set before the preparation, because ActivaVistaReservas tests it to decide whether
        // Timer1 may run.
        m_preparado = true;
        PreparaPlano();
        Timer2->start();
        // In the reservation view the timer stays off, so that a refresh does not disturb the
        // moment being looked at.
        if (!voydeReservas && !Check1->isChecked())
            Timer1->start();
        TmrPedido->start();
    }
}

// A resize redraws the entry on screen at the new scale. The preparation
// (and the saved place it restores) runs once, as the window is shown: a
// later resize keeps the place the operator chose meanwhile.
void frmPlanoGrafico::resizeEvent(QResizeEvent *event)
{
    FrmPlaning::resizeEvent(event);
    // Resizes that arrive before the first show are passed over: neither the saved entry nor the
    // list of places has been loaded by then.
    if (m_preparado)
        DibujaPlano();
}

void frmPlanoGrafico::done(int r)
{
    if (m_teclas)
        qApp->removeEventFilter(m_teclas);
    // Stopped before closing: ArrancaTimer1 can itself close the window with a table, and a late
    // shot must not do so on top of the result already given. Timer4 counts too, as it leads to
    // the same function.
    Timer1->stop();
    Timer4->stop();
    TmrPedido->stop();
    // Kept for every result, so the plan opens again on the entry last shown even if no table was
    // picked. DibujaPlano turns an empty key into "X", so the entry for everything is stored under
    // that key.
    kAjusteLugarServicio.guarda(m_app, LugarSeleccionado);
    kAjusteAmpliaMenu.guarda(m_app, AmpliaMenu ? QStringLiteral("SI") : QStringLiteral("NO"));
    FrmPlaning::done(r);
}

void frmPlanoGrafico::PreparaPlano()
{
    // The busy pointer the caller may have left gives way to the arrow.
    PonPunteroNormal();
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    FpBarra->setVisible(!tienda);
    Command2->setVisible(!tienda);
    Command5->setVisible(!tienda);
    Frame3->setVisible(!tienda && m_app.state<AjustesImpresion>().ImprimirComensales);
    FrameReserva->setVisible(m_app.state<EstadoPlanoGrafico>().ActivoREservasInicio || voydeReservas);
    if (voydeReservas) {
        // With signals on, setting the date and time would run momentoCambiado and start Timer4,
        // adding a second drawing right after the one made here.
        const QSignalBlocker b1(DtReservas), b2(DTPicker1);
        Check1->setChecked(true);
        DtReservas->setDate(QDate::fromString(ReservaDia, QStringLiteral("dd/MM/yyyy")));
        // Five characters keep hours and minutes: "20:30:00" becomes "20:30", which is what the
        // format expects.
        DTPicker1->setTime(QTime::fromString(ReservaHora.left(5), QStringLiteral("HH:mm")));
    }
    // Sets colour and timer to match the box, whoever ticked it. The call after it moves the
    // pickers to the present when the box is clear and leaves a moment given by the caller alone.
    ActivaVistaReservas(Check1->isChecked());
    ReiniciaFechaReserva();
    // On only for "SI"; any other value is off, and is written back "NO".
    AmpliaMenu = kAjusteAmpliaMenu.lee(m_app) == u"SI";
    // The sales screen's total key, when shown, shows here too until Timer2.
    const auto &totales = m_app.state<TotalesPantallaVentas>();
    if (totales.FpbTotalVisible) {
        // Carriage returns become line feeds so that the count below finds every line.
        const QString texto = QString(totales.FpbTotal).replace(u'\r', u'\n');
        FpbTotal->setCaption(texto);
        // As high as its lines: cut at its foot, the comma of "36,50" read
        // as a point.
        const int lineas = int(texto.count(u'\n')) + 1;
        // At least 60 pixels, otherwise line spacing times lines plus 16: with a spacing of 20,
        // one line gives 36 and stays at 60, while three lines give 76.
        FpbTotal->resize(FpbTotal->width(), std::max(60, FpbTotal->fontMetrics().lineSpacing() * lineas + 16));
        FpbTotal->show();
        FpbTotal->raise();
    }
    // The sales screen's occupancy caption until the plan counts its own.
    LblOcupacion->setText(totales.LblOcupacion);
    // Has to be set before Refresca, which searches the filled list for this key and draws it. The
    // list must likewise be filled before its notice marks are set.
    LugarSeleccionado = LugarInicialPlano(m_app);
    LlenaLugares();
    if (m_app.state<AjustesImpresion>().ImprimirComensales)
        MuestraOcupacion();
    MarcaLugaresConAvisos();
    Refresca();
}

void frmPlanoGrafico::LlenaLugares()
{
    LugarServicio->clear();
    const auto &catalogo = m_app.state<CatalogoMesas>();
    for (const LugarPlano &l : catalogo.ListaLugaresPlano) {
        // The form of the key tells the kind of entry: "X" is everything, a leading underscore is
        // a zone, anything else is one place. "_3" therefore asks for the places of zone "3". The
        // entry for everything carries no place codes.
        const bool todas = l.Codigo == u"X";
        // The places an entry covers: those of its zone, or itself. A zone
        // that cannot be read is told, and the list stops there.
        QStringList codigos;
        if (l.Codigo.startsWith(u'_')) {
            const auto leidos = AtrapaPaso([&] { return LugaresDeZona(m_app, l.Codigo.mid(1)); });
            if (!leidos) {
                Aviso(m_app, QStringLiteral("Error en Planing. Descripcion ") + leidos.error());
                break;
            }
            codigos = leidos.valor();
        } else if (!todas) {
            codigos << l.Codigo;
        }
        auto *item = new QListWidgetItem(todas ? (catalogo.HayZonas ? QStringLiteral("Todas Zonas")
                                                                    : QStringLiteral("Todas los Lugares"))
                                               : l.Descripcion,
                                         LugarServicio);
        item->setData(kClave, l.Codigo);
        item->setData(kCodigos, codigos);
        item->setBackground(colorWindows(l.Color, QColor(0xff, 0x80, 0)));
        item->setTextAlignment(Qt::AlignCenter);
    }
    // Reached when the catalogue has no entries or the very first zone could not be read. One
    // entry for everything keeps the plan usable and gives Refresca a row to select.
    if (LugarServicio->count() == 0) {
        auto *item = new QListWidgetItem(QStringLiteral("Todas los Lugares"), LugarServicio);
        item->setData(kClave, QStringLiteral("X"));
        item->setTextAlignment(Qt::AlignCenter);
    }
    AjustaEntradasLugares();
}

void frmPlanoGrafico::AjustaEntradasLugares()
{
    // Every entry as high as the list's height shared among them: all of
    // them in sight, none taller than its share. A share cut down to whole
    // pixels, so that the last entry never hangs below the list.
    const int entradas = LugarServicio->count();
    if (entradas == 0)
        return;
    // With a height of 300 and 7 entries each gets 42, using 294 and leaving 6 pixels empty at the
    // foot. The minimum of 1 covers a list with more entries than pixels.
    const int alto = std::max(1, LugarServicio->viewport()->height() / entradas);
    for (int i = 0; i < entradas; ++i)
        LugarServicio->item(i)->setSizeHint(QSize(kAnchoPanel - 10, alto));
}

void frmPlanoGrafico::MarcaLugaresConAvisos()
{
    const QIcon aviso = marca(QColor(200, 0, 0), QStringLiteral("*"));
    // The first row takes no mark. For the others one place with a notice is enough, so the search
    // stops there; setting an empty icon otherwise is what removes the mark once the notices are
    // gone.
    for (int i = 1; i < LugarServicio->count(); ++i) {
        QListWidgetItem *item = LugarServicio->item(i);
        bool hay = false;
        for (const QString &codigo : item->data(kCodigos).toStringList())
            if ((hay = TieneAvisoCartaLugar(m_app, codigo)))
                break;
        item->setIcon(hay ? aviso : QIcon());
    }
}

void frmPlanoGrafico::eligeLugar(const QString &clave)
{
    // An entry without a key changes nothing, so the current drawing stays as it is.
    if (clave.isEmpty())
        return;
    LugarSeleccionado = clave;
    Refresca();
}

void frmPlanoGrafico::Refresca()
{
    // Time-charged lines grow while the plan is on screen.
    RecalculaArticulosCronometro(m_app);
    // The entry shown, or the one for everything when the list lacks it.
    int fila = 0;
    for (int i = 0; i < LugarServicio->count(); ++i)
        if (LugarServicio->item(i)->data(kClave).toString() == LugarSeleccionado)
            fila = i;
    // Selecting a row from code does not emit itemClicked, so this does not come back through
    // eligeLugar and draw twice.
    if (LugarServicio->count() > 0)
        LugarServicio->setCurrentRow(fila);
    DibujaPlano();
}

void frmPlanoGrafico::ArrancaTimer1()
{
    // Shared by Timer1, Timer4 and the unticking of the reservation box. The marks of the list are
    // renewed even when a dialog holds back the rest.
    MarcaLugaresConAvisos();
    // Not under a dialog of the plan: the answer it waits for would be lost.
    // The time-charged lines still grow meanwhile.
    QWidget *modal = QApplication::activeModalWidget();
    // Returns without stopping Timer1, so a running timer simply tries again at its next interval,
    // when the dialog may be gone.
    if (modal && modal != this) {
        RecalculaArticulosCronometro(m_app);
        return;
    }
    // Stopped while the work lasts, since reading and drawing can take time and may show messages.
    // The end of the function decides whether it starts again.
    Timer1->stop();
    RevisaAvisosWeb(m_app);
    MuestraOcupacion();
    Refresca();
    if (m_app.state<EstadoPantallaVentas>().VisibleAvisos) {
        // Online orders are waiting: back to the counter table to take them.
        EscribeLog(m_app, QStringLiteral("Hay pedidos y estoy en planing"));
        cierraCon(ResultadoMesa::mesa(m_app.state<AjustesCaja>().MesaDefecto));
        // Leaves before the restart below: the window has its result, and the timer must not go on
        // behind it.
        return;
    }
    // After a redraw asked for by Timer4 the box is ticked as a rule, so the regular refresh stays
    // off until the operator unticks it.
    if (!Check1->isChecked() && !voydeReservas)
        Timer1->start();
}

void frmPlanoGrafico::test() { FpBarra_Click(); }

void frmPlanoGrafico::MuestraOcupacion()
{
    const auto &pantalla = m_app.state<ParametrosPantallaVentas>();
    const bool comensales = m_app.state<AjustesImpresion>().ImprimirComensales;
    // In a shop the occupancy is counted just when diners are in use; otherwise the caption stays
    // as PreparaPlano left it.
    if (pantalla.EsTienda && !comensales)
        return;
    IndicadorOcupacion o;
    if (!AtrapaPaso([&] {
            o = TextoOcupacion(CuentaOcupacionPlano(m_app), m_app.state<ParametrosFilasCreadas>().AforoMaximo);
        })) {
        // A count that fails empties the caption rather than leaving an old figure that looks
        // current.
        LblOcupacion->clear();
        return;
    }
    LblOcupacion->setText(o.Texto);
    LblOcupacion->setStyleSheet(QStringLiteral("color: %1;").arg(o.Color.name()));
}

void frmPlanoGrafico::ReiniciaFechaReserva()
{
    // While the box is ticked the moment belongs to the operator and is kept. Clear, it follows
    // the clock at every drawing.
    if (Check1->isChecked())
        return;
    // Without the blockers the new date would reach momentoCambiado, which ticks the box, and the
    // plan would slip into the reservation view by itself.
    const QSignalBlocker b1(DtReservas), b2(DTPicker1);
    const QDateTime ahora = m_app.clock().now();
    DtReservas->setDate(ahora.date());
    // Seconds are dropped, so 20:30:45 becomes 20:30.
    DTPicker1->setTime(QTime(ahora.time().hour(), ahora.time().minute()));
}

void frmPlanoGrafico::ActivaVistaReservas(bool activa)
{
    // Sets the look of the box and the timer, nothing more: ticking the box and redrawing are left
    // to the caller. The m_preparado test keeps the timer from starting before the window has been
    // shown.
    Check1->setStyleSheet(activa ? QStringLiteral("color: black; background: white;") : QStringLiteral("color: white;"));
    if (activa)
        Timer1->stop();
    else if (m_preparado && !voydeReservas)
        Timer1->start();
}

void frmPlanoGrafico::momentoCambiado()
{
    // The box has to be ticked before the redraw: CargaReservas calls ReiniciaFechaReserva, which
    // would put the pickers back to the present if it were clear and undo the change just made.
    if (!Check1->isChecked()) {
        Check1->setChecked(true);
        ActivaVistaReservas(true);
    }
    Timer4->start();  // restarts: one redraw half a second after the last change
}

QDateTime frmPlanoGrafico::MomentoReservas() const
{
    // Rebuilt from hours and minutes, so seconds still held by the picker do not shift the
    // comparison with the reservations.
    const QTime t = DTPicker1->time();
    return QDateTime(DtReservas->date(), QTime(t.hour(), t.minute()));
}

void frmPlanoGrafico::CargaReservas()
{
    // The order matters: the pickers are brought up to date first because MomentoReservas reads
    // them, and external reservations are completed before the list is loaded. Each step is tried
    // on its own, so a failure in the external part still lets the stored ones load; if the load
    // fails, ReservasPlano keeps its former contents.
    ReiniciaFechaReserva();
    IntentaPaso(m_app, QStringLiteral("CompletaReservasExternas "), [&] { CompletaReservasExternas(m_app, m_app.clock().now()); });
    IntentaPaso(m_app, QStringLiteral("CargaReservasPlano "),
                [&] { ReservasPlano = CargaReservasPlano(m_app, MomentoReservas()); });
}

void frmPlanoGrafico::LimpiaPlano()
{
    // The widgets are deleted at once, so each list is emptied right after, leaving no pointer to
    // a deleted one for pieza, dibujo or etiqueta to find. The background and the banner are in
    // none of these lists and remain.
    qDeleteAll(m_piezas);
    m_piezas.clear();
    qDeleteAll(m_dibujos);
    m_dibujos.clear();
    qDeleteAll(m_etiquetas);
    m_etiquetas.clear();
    qDeleteAll(m_adornos);
    m_adornos.clear();
    // Amounts are read here, together with the clearing, so the tables drawn next show current
    // figures. Code that calls DameImporteMesa for a drawing has to run after this.
    IntentaPaso(m_app, QStringLiteral("CargaImportesMesas "), [&] { m_importes = CargaImportesMesas(m_app); });
}

void frmPlanoGrafico::DibujaPlano()
{
    if (LugarSeleccionado.isEmpty() || LugarSeleccionado == u"X") {
        // Written back, so an empty key becomes the entry for everything also for the search by
        // number and for the setting saved on closing.
        LugarSeleccionado = QStringLiteral("X");
        ListaMesasLugares();
        return;
    }
    LimpiaPlano();
    CargaReservas();
    Mesas->hide();
    fpBtn2->hide();
    fpBtn3->hide();
    Plano->show();
    // The scale follows the window: the reference plan fills the area left
    // of the panel.
    EscalaX = double(std::max(Plano->width(), 1)) * 15 / kAnchoPlano;
    // The 15 cancels against the one the pieces are divided by: a table with PosY at half of
    // kAltoPlano lands halfway down the plan, whatever the window's height. The minimum of 1 keeps
    // the scale above zero while the plan has no height yet.
    EscalaY = double(std::max(Plano->height(), 1)) * 15 / kAltoPlano;
    const bool zona = LugarSeleccionado.startsWith(u'_');
    const QString registroZona = QStringLiteral("Error al cargar la imagen del planing grafico. ");
    // A zone's step whose connection was lost reconnects and runs again.
    const auto conEnlace = [&](const std::function<void()> &hacer) {
        if (zona)
            ReintentaEnlace(m_app, hacer, registroZona);
        else
            hacer();
    };
    // A step that fails is skipped and the drawing goes on: a zone's plan
    // keeps it to the day log, a place's plan tells the operator.
    const auto paso = [&](const auto &hacer) {
        // The retry sits inside the guarded step, so the log gets an entry when the step still
        // fails after reconnecting, not for a loss that the retry mends.
        if (zona)
            return bool(IntentaPaso(m_app, registroZona, [&] { conEnlace(hacer); }));
        const auto hecho = AtrapaPaso(hacer);
        if (!hecho)
            Aviso(m_app, QStringLiteral("Error al cargar la imagen \r") + hecho.error());
        return bool(hecho);
    };
    QStringList lugares;
    if (zona) {
        // If this fails the list of places stays empty, and the drawing goes on with the zone's
        // background alone.
        paso([&] { lugares = LugaresDeZona(m_app, LugarSeleccionado.mid(1)); });
    } else {
        lugares << LugarSeleccionado;
    }
    // Parallel to the places: a list is added for each one, empty when its read fails, because the
    // drawing loop below uses one index for both.
    QList<QList<MesaPlano>> mesasLugares;
    QString fallo;
    for (const QString &lugar : lugares) {
        QList<MesaPlano> mesas;
        const auto leidas =
            AtrapaPaso([&] { conEnlace([&] { mesas = MesasDeLugar(m_app, lugar, ChkAbiertas->isChecked()); }); });
        // The first error is kept and the remaining places are still read. Everything is read
        // before anything is drawn, so a failure leaves a cleared plan and not half of one.
        if (!leidas && fallo.isEmpty())
            fallo = leidas.error();
        mesasLugares << mesas;
    }
    // A read that failed is told as such, not as a place without tables.
    if (!fallo.isEmpty()) {
        if (zona)
            EscribeLog(m_app, registroZona + fallo);
        Aviso(m_app, QStringLiteral("No se han podido leer las mesas: ") + fallo);
        return;
    }
    // Applies to a single place. A zone without tables goes on, to show its background and the
    // decorations of its places.
    if (!zona && mesasLugares.value(0).isEmpty()) {
        // A place with nothing to draw keeps its former background.
        if (ChkAbiertas->isChecked())
            AvisoTemporal(m_app, QStringLiteral("No mesas abiertas"));
        else
            Aviso(m_app, QStringLiteral("No existen mesas, selecciones otro lugar de servicio"));
        return;
    }
    QColor fondo(40, 40, 40);
    QString foto;
    if (zona) {
        // A zone's look is read anew at each drawing; one without a colour,
        // or not stored, takes the colour of the list's keys.
        fondo = colorWindows(QStringLiteral("33023"), fondo);
        // If the zone cannot be read or is not stored, the colour set just above stays and there
        // is no picture.
        paso([&] {
            if (const auto z = DevuelveColorZona(m_app, LugarSeleccionado.mid(1))) {
                fondo = colorWindows(z->Color, fondo);
                foto = z->Foto;
            }
        });
    } else {
        // A place's look is read with its tables at each drawing; one without
        // a colour takes that of its entry in the list.
        for (const LugarPlano &l : m_app.state<CatalogoMesas>().ListaLugaresPlano)
            if (l.Codigo == LugarSeleccionado)
                fondo = colorWindows(l.Color, fondo);
        // There is a first table, since the empty case has returned above. Its colour outranks
        // that of the list entry, which in turn outranks the dark grey.
        const MesaPlano &primera = mesasLugares.at(0).constFirst();
        fondo = colorWindows(primera.ColorFondo, fondo);
        foto = primera.FotoFondo;
    }
    QPalette p = Plano->palette();
    p.setColor(QPalette::Window, fondo);
    Plano->setPalette(p);
    if (m_fondo)
        m_fondo->setGeometry(Plano->rect());
    // The background picture, when its file is there; one that cannot be
    // read is told and the picture stays as it was.
    if (foto.isEmpty() || foto == u"SINFOTO" || !QFileInfo(foto).isFile()) {
        delete m_fondo;
    } else {
        paso([&] {
            const QPixmap dibujo(foto);
            // Thrown rather than told here, so that paso reports it in the way that suits a zone
            // or a place. It comes before the label is touched.
            if (dibujo.isNull())
                throw std::runtime_error(("no se puede leer la imagen " + foto).toStdString());
            if (!m_fondo) {
                m_fondo = new QLabel(Plano);
                m_fondo->setObjectName(QStringLiteral("Image1"));
                m_fondo->setScaledContents(true);
                // The picture covers the whole plan, so it must let touches through, and lowering
                // it afterwards keeps it beneath tables already on screen.
                m_fondo->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            m_fondo->setPixmap(dibujo);
            m_fondo->setGeometry(Plano->rect());
            m_fondo->show();
            m_fondo->lower();
        });
    }
    for (qsizetype i = 0; i < lugares.size(); ++i) {
        // Each table is a step of its own: one that fails is reported and the others are still
        // drawn. The same holds for reading the decorations, whose failure leaves the tables in
        // place.
        for (const MesaPlano &m : mesasLugares.at(i))
            paso([&] { ponPieza(m); });
        QList<AdornoPlano> adornos;
        paso([&] { adornos = AdornosDeLugar(m_app, lugares.at(i)); });
        for (const AdornoPlano &a : std::as_const(adornos)) {
            auto *w = new QLabel(Plano);
            w->setObjectName(QStringLiteral("Adornos_") + a.nAdorno);
            w->setProperty("Tag", a.nAdorno);
            w->setScaledContents(true);
            w->setPixmap(DibujoAdorno(QStringLiteral("SINFOTO")));
            // A picture number below the list's first is told; the
            // decoration keeps the template's picture.
            paso([&] {
                if (NumeroAdornoFueraDeLista(a.Foto))
                    throw std::runtime_error(("El adorno " + a.nAdorno + " pide la imagen " + a.Foto.trimmed()
                                              + ", que no está en la lista")
                                                 .toStdString());
                w->setPixmap(DibujoAdorno(a.Foto));
            });
            w->setGeometry(int(a.PosX * EscalaX / 15), int(a.PosY * EscalaY / 15), int(a.Ancho * EscalaX / 15),
                           int(a.Largo * EscalaY / 15));
            w->show();
            w->raise();
            m_adornos << w;
        }
    }
    // While the sales screen shows table notices their marks blink.
    if (!m_app.state<EstadoPantallaVentas>().VisibleAvisosMesas)
        Timer3->stop();
    else if (!Timer3->isActive())
        Timer3->start();
    // Widgets created later lie above their older siblings, so without this the new tables would
    // cover the banner.
    FpbTotal->raise();
}

void frmPlanoGrafico::ponPieza(const MesaPlano &m)
{
    // Each word of the name on a line of its own.
    const QString nombre = CambiaEspaciosPorSaltos(m.Descripcion).replace(u'\r', u'\n');
    // Made anew at each drawing, so no state is carried over from the last one. The Tag property
    // holds the table number that pieza searches for.
    auto *b = new ui::TouchButton(nombre, Plano);
    b->setObjectName(QStringLiteral("Mesitas_") + m.nMesa);
    b->setProperty("Tag", m.nMesa);
    const EstadoMesaPlano estado = EstadoDeMesa(m);
    // The drawing of the table's shape lies under its name, which carries
    // the state colour and takes the touch.
    b->setBackColor(colorEstado(estado));
    b->setFlat(true);
    // A printed table changed after its bill: a bold, underlined, blue name.
    const bool modificada = estado == EstadoMesaPlano::Impresa && m.Modificado;
    b->setForeColor(modificada ? QColor(0, 0, 255) : QColor(0, 0, 0));
    QFont f = b->font();
    f.setBold(modificada);
    f.setUnderline(modificada);
    b->setFont(f);
    // Stored units become pixels through the scale: with EscalaX at 7.5 a PosX of 300 gives 300 *
    // 7.5 / 15 = 150. Width and height are at least 1, so a very small scale does not make a table
    // vanish.
    const QRect r(int(m.PosX * EscalaX / 15), int(m.PosY * EscalaY / 15), std::max(1, int(m.Ancho * EscalaX / 15)),
                  std::max(1, int(m.Largo * EscalaY / 15)));
    b->setGeometry(r);
    auto *dibujo = new QLabel(Plano);
    dibujo->setObjectName(QStringLiteral("Dibujo_") + m.nMesa);
    dibujo->setScaledContents(true);
    dibujo->setAttribute(Qt::WA_TransparentForMouseEvents);
    dibujo->setPixmap(DibujoMesaPlano(estado, m.Foto, m_app.state<ParametrosFilasCreadas>().TipoMesas));
    dibujo->setGeometry(r);
    dibujo->show();
    // The drawing was created after the key and would lie on top of it; this puts it directly
    // below, where the name stays readable.
    dibujo->stackUnder(b);
    m_dibujos << dibujo;
    // A copy of its own for the click handler: m refers to a list that is gone once DibujaPlano
    // returns.
    const QString mesa = m.nMesa;
    connect(b, &QAbstractButton::clicked, this, [this, mesa] { Mesitas_Click(mesa); });
    b->show();
    m_piezas << b;

    const QString oscuro = QStringLiteral("color: white; background: rgb(28,28,28); font-weight: bold;");
    QLabel *total = etiquetaPlano(Plano, QStringLiteral("LblTotal"), mesa, oscuro);
    QLabel *envios = etiquetaPlano(Plano, QStringLiteral("LBLImpresoveces"), mesa, oscuro);
    QLabel *reserva = etiquetaPlano(Plano, QStringLiteral("LBlReserva"), mesa,
                                    QStringLiteral("color: black; background: white; font-weight: bold;"));
    QLabel *avisos = etiquetaPlano(Plano, QStringLiteral("LBlAvisos"), mesa,
                                   QStringLiteral("color: rgb(255,0,0); font-weight: bold; font-size: 28px;"));
    m_etiquetas << total << envios << reserva << avisos;
    // The labels over the piece let the touch through to it; the amount
    // below it and the notice mark take their own.
    envios->setAttribute(Qt::WA_TransparentForMouseEvents);
    reserva->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A label has no clicked signal, so eventFilter turns the release of the mouse over these two
    // into a press.
    total->installEventFilter(this);
    avisos->installEventFilter(this);

    if (estado != EstadoMesaPlano::Libre) {
        total->setText(DameImporteMesa(m_app, m_importes, mesa));
        // QRect::bottom() is the last row inside the piece, so one more is the first row below it,
        // and the amount touches the table without covering it.
        total->setGeometry(r.left(), r.bottom() + 1, r.width(), kAltoEtiqueta);
        total->setVisible(!total->text().isEmpty());
        if (!m.EnvioCocina.isEmpty()) {
            envios->setText(m.EnvioCocina);
            const int ancho = std::max(kAltoEtiqueta, envios->sizeHint().width());
            // Flush with the right edge of the piece: for one at x = 100 and 80 wide, right() is
            // 179, so a label of 18 starts at 162 and ends at 179. Longer texts widen it to the
            // left.
            envios->setGeometry(r.right() + 1 - ancho, r.top(), ancho, kAltoEtiqueta + 2);
            envios->show();
        }
    }
    const QString texto = DameReservaMesaPlano(ReservasPlano, mesa, MomentoReservas());
    if (!texto.isEmpty()) {
        // The text comes as key and caption joined by "#": "12#20:30" leaves "12" in the Tag,
        // which Mesitas_Click reads back, and shows "20:30".
        reserva->setProperty("Tag", texto.section(u'#', 0, 0));
        reserva->setText(texto.section(u'#', 1, 1));
        reserva->setWordWrap(true);
        // As high as the wrapped text needs at this width, but no higher than the table, and set
        // against its lower edge. heightForWidth gives no positive value when the height does not
        // depend on the width, and then the size hint serves.
        const int alto = std::min(r.height(), reserva->heightForWidth(r.width()) > 0
                                                  ? reserva->heightForWidth(r.width())
                                                  : reserva->sizeHint().height());
        reserva->setGeometry(r.left(), r.bottom() + 1 - alto, r.width(), alto);
        reserva->show();
    }
    avisos->setText(QStringLiteral("*"));
    avisos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    avisos->setGeometry(r.left(), r.top(), 18, 30);
    avisos->setVisible(TieneAvisoCarta(m_app, mesa));
    // Raised in this order, so where labels overlap the notice mark ends on top and can be
    // touched.
    for (QLabel *l : {total, reserva, envios, avisos})
        l->raise();
}

bool frmPlanoGrafico::eventFilter(QObject *objeto, QEvent *evento)
{
    if (LugarServicio && objeto == LugarServicio->viewport() && evento->type() == QEvent::Resize) {
        AjustaEntradasLugares();
        // False lets the list handle its own resize as well; the same goes for the picker events
        // below, which are watched here but not taken away.
        return false;
    }
    // A key pressed in the time picker is a change of the moment, whether
    // or not it changes the time.
    if (objeto == DTPicker1 && evento->type() == QEvent::KeyPress) {
        momentoCambiado();
        return false;
    }
    // No refresh while a reservation picker has the focus: a redraw would
    // move what is being typed.
    if ((objeto == DtReservas || objeto == DTPicker1) &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        const bool entra = evento->type() == QEvent::FocusIn;
        if (entra) {
            // Entering the time alone opens the reservation view. Entering the date just holds the
            // refresh, and the view opens once the date really changes.
            if (objeto == DTPicker1 && !Check1->isChecked()) {
                Check1->setChecked(true);
                ActivaVistaReservas(true);
            }
            Timer1->stop();
        } else if (!Check1->isChecked() && !voydeReservas && m_preparado) {
            // Leaving a picker brings the refresh back under the same conditions as elsewhere: box
            // clear, window not opened for a reservation, and already prepared.
            Timer1->start();
        }
        if (objeto == DtReservas) {
            QFont f = DtReservas->font();
            f.setBold(entra);
            DtReservas->setFont(f);
        }
        return false;
    }
    // A click on the date with "Ver reservas" ticked redraws as a change of
    // the moment does.
    if ((objeto == DtReservas || objeto->parent() == DtReservas) && evento->type() == QEvent::MouseButtonRelease) {
        if (Check1->isChecked())
            Timer4->start();
        return false;
    }
    if (evento->type() == QEvent::MouseButtonRelease) {
        // Empty for objects other than the table labels; those match neither name below and go on
        // to the base class.
        const QString mesa = objeto->property("Mesa").toString();
        if (objeto->objectName().startsWith(u"LBlAvisos_")) {
            cierraCon({ResultadoMesa::Tipo::Avisos, mesa, {}});
            return true;
        }
        if (objeto->objectName().startsWith(u"LblTotal_")) {
            Mesitas_Click(mesa);
            return true;
        }
    }
    return FrmPlaning::eventFilter(objeto, evento);
}

void frmPlanoGrafico::ListaMesasLugares()
{
    // The list takes the plan's place before it is read: with no table to
    // list, the list shows what it held before.
    Plano->hide();
    Mesas->show();
    fpBtn2->show();
    fpBtn3->show();
    // Loaded before the tables are listed, because each cell below asks ReservasPlano for its
    // reservation.
    CargaReservas();
    QList<MesaPlano> mesas;
    if (!IntentaPaso(m_app, QStringLiteral("ListaMesasLugares "),
                     [&] { mesas = tpv::ListaMesasLugares(m_app, ChkAbiertas->isChecked()); }))
        return;
    if (mesas.isEmpty()) {
        AvisoTemporal(m_app, ChkAbiertas->isChecked() ? QStringLiteral("No hay mesas abiertas")
                                                      : QStringLiteral("No hay mesas en este lugar"));
        return;
    }
    const QIcon reservada(ui::FrmDibujosMesas::ImageList2(1));
    const QIcon aviso(ui::FrmDibujosMesas::Menosusado(39));
    // Run once there are tables to list, and before the loop, since it also reads the amounts that
    // the cells show.
    LimpiaPlano();
    const QDateTime momento = MomentoReservas();
    const bool servidor = m_app.state<AjustesConexion>().EsSqlServer;
    QList<CeldaMesa> celdas;
    for (const MesaPlano &m : mesas) {
        // Text and key grow separately: the text may become "Mesa 7", then amount, kitchen mark
        // and reservation, while the key starts as the bare table number that a click needs.
        CeldaMesa c{m.Descripcion, m.nMesa, m.Lugar};
        const EstadoMesaPlano e = EstadoDeMesa(m);
        if (e != EstadoMesaPlano::Libre) {
            if (servidor)
                c.Texto += QStringLiteral("\n(") + DameImporteMesa(m_app, m_importes, m.nMesa) + u')';
            if (!m.EnvioCocina.isEmpty())
                c.Texto += u'[' + m.EnvioCocina + u']';
        }
        const QString reserva = DameReservaMesaPlano(ReservasPlano, m.nMesa, momento);
        if (!reserva.isEmpty()) {
            c.Marca = reservada;
            c.Texto += QStringLiteral("\n[") + reserva.section(u'#', 1, 1) + u']';
            // Table and reservation travel in one key: table 7 with reservation 12 gives "7{12",
            // which Mesas_Click takes apart again with ParteCodigoCelda.
            c.Clave += u'{' + reserva.section(u'#', 0, 0);
            c.Extra = true;  // the cell shows a reservation
        } else if (TieneAvisoCarta(m_app, m.nMesa)) {
            // A cell has room for one mark and the reservation comes first, so a table with both
            // shows the reservation mark.
            c.Marca = aviso;
        }
        c.Fondo = colorEstado(e);
        celdas << c;
    }
    // Ten columns share the width: a viewport of 1000 gives 100 - 2 = 98 each, and one narrower
    // than 420 stays at the minimum of 40.
    LlenaRejillaMesas(*Mesas, celdas, true, std::max(40, Mesas->viewport()->width() / 10 - 2));
}

// Gives nullptr for a table that is not drawn. The pointer is good until the next LimpiaPlano, so
// it should not be kept across a refresh.
ui::TouchButton *frmPlanoGrafico::pieza(const QString &mesa) const
{
    for (ui::TouchButton *b : m_piezas)
        if (b->property("Tag").toString() == mesa)
            return b;
    return nullptr;
}

QLabel *frmPlanoGrafico::dibujo(const QString &mesa) const
{
    for (QLabel *l : m_dibujos)
        if (l->objectName() == QStringLiteral("Dibujo_") + mesa)
            return l;
    return nullptr;
}

QLabel *frmPlanoGrafico::etiqueta(const QString &nombre, const QString &mesa) const
{
    for (QWidget *w : m_etiquetas)
        if (w->objectName() == nombre + u'_' + mesa)
            return static_cast<QLabel *>(w);
    // The cast above is valid because ponPieza puts nothing but labels in this list; adding
    // another kind of widget to it would break that.
    return nullptr;
}

bool frmPlanoGrafico::TeclaVentana(const QKeyEvent &tecla)
{
    // Without the key reader nothing is collected and no key is held back. With it, true is
    // returned just for an Enter that SalidaOculta takes; other keys are added to the shared
    // sequence and still reach their control.
    if (!m_app.state<AjustesDispositivos>().LlaveDallas)
        return false;
    if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter)
        return SalidaOculta();
    // Escape carries a text of its own, a control character, so it has to be excluded by key code
    // to stay out of the sequence.
    if (!tecla.text().isEmpty() && tecla.key() != Qt::Key_Escape)
        m_app.state<SecuenciaTeclado>().SecuenciaTeclas += tecla.text();
    return false;
}

void frmPlanoGrafico::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A key a control of the window let through was collected before it.
    const QWidget *foco = QApplication::focusWidget();
    // isAncestorOf is false for the window itself, so a key pressed with the focus on the window,
    // or nowhere, is collected here, and one that came from a child is not collected a second
    // time.
    if (!(foco && isAncestorOf(foco)))
        TeclaVentana(*event);
    // Enter is kept from the base class, where a dialog would press its default button. The
    // characters of the key reader end here too, while Escape goes on and can close the window.
    if (enter || (m_app.state<AjustesDispositivos>().LlaveDallas && !event->text().isEmpty() &&
                  event->key() != Qt::Key_Escape))
        return;
    FrmPlaning::keyPressEvent(event);
}

// The reservation checks before a table is opened: the reservation it shows
// (seat it, or open the table anyway), or one beginning within the hour.
// True when the press ends here, closed or not.
bool frmPlanoGrafico::eligeParaReserva(const QString &mesa)
{
    // When the window was opened to choose a table for a reservation, the press ends here either
    // way: a suitable table closes the plan, another is refused and the plan stays open.
    if (!voydeReservas)
        return false;
    if (EsMesaReservable(m_app, mesa))
        cierraCon(ResultadoMesa::mesa(mesa));
    else
        Aviso(m_app, kNoPuedeReservarse);
    return true;
}

bool frmPlanoGrafico::preguntaReserva(const QString &mesa, const QString &claveReserva, bool enPieza)
{
    auto &d = m_app.state<EstadoDialogos>();
    // The window lives inside this function, so whether the reservation was seated is read before
    // it is destroyed.
    const auto muestra = [&](const QString &clave) {
        FrmMostrarReservas ventana(m_app, this);
        ventana.LaReserva = clave;
        m_app.dialogs().show(ventana);
        return ventana.Sentada;
    };
    // With a reservation on show there are three ways out: seated closes with table and
    // reservation, a yes to the question closes with the table alone, a no leaves the plan open.
    // All return true, so the caller does not open the table on its own.
    if (!claveReserva.isEmpty()) {
        if (muestra(claveReserva)) {
            d.TextoMensaje.clear();
            cierraCon({ResultadoMesa::Tipo::Reserva, mesa, claveReserva});
            return true;
        }
        if (Pregunta(m_app, enPieza ? QStringLiteral("¿Desea abrir la mesa ?")
                                    : QStringLiteral("¿Desea abrir la mesa de todas formas?"))) {
            d.TextoMensaje.clear();
            cierraCon(ResultadoMesa::mesa(mesa));
        }
        return true;
    }
    const QString proxima = DameReservaProximaMesa(m_app, mesa, m_app.clock().now());
    // Nothing is near, so the caller is free to open the table. Otherwise the text again holds the
    // key before the "#" and the hour after it.
    if (proxima.isEmpty())
        return false;
    if (Pregunta(m_app,
                 QStringLiteral("Esta mesa esta reservada a las ") + proxima.section(u'#', 1, 1) +
                     QStringLiteral(". ¿Desea abrir la mesa de todas formas?"),
                 true)) {
        d.TextoMensaje.clear();
        // A yes opens the table as an ordinary one; the reservation's key is not passed on.
        cierraCon(ResultadoMesa::mesa(mesa));
        return true;
    }
    // On a drawn table a no shows the reservation, which may be seated.
    if (enPieza && muestra(proxima.section(u'#', 0, 0))) {
        d.TextoMensaje.clear();
        cierraCon({ResultadoMesa::Tipo::Reserva, mesa, proxima.section(u'#', 0, 0)});
    }
    // A no in the grid, or a reservation that was not seated, also ends the press and leaves the
    // plan as it was.
    return true;
}

void frmPlanoGrafico::Mesitas_Click(const QString &mesa)
{
    if (mesa.isEmpty())
        return;
    // The result is not used: a press on a table goes on whatever the hidden exit makes of it.
    SalidaOculta();
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje.clear();
    if (ModoBajaMesa) {
        // The refusal leaves removal mode on, so the next press can pick another table.
        if (TieneAvisoCarta(m_app, mesa)) {
            Aviso(m_app, QStringLiteral("No se puede ocultar una mesa con avisos"));
            return;
        }
        // Switched off before the table is hidden, so one request removes one table at most, even
        // if the write fails. The redraw then shows what was really stored.
        ModoBajaMesa = false;
        IntentaPaso(m_app, QStringLiteral("ActualizMesaVisible "), [&] { ActualizMesaVisible(m_app, false, mesa); });
        Refresca();
        return;
    }
    if (eligeParaReserva(mesa))
        return;
    const QLabel *reserva = etiqueta(QStringLiteral("LBlReserva"), mesa);
    // A hidden label means the table shows no reservation, and its Tag was not set. An empty key
    // sends preguntaReserva on to look for one about to begin.
    const QString clave = reserva && !reserva->isHidden() ? reserva->property("Tag").toString() : QString();
    if (preguntaReserva(mesa, clave, true))
        return;
    d.TextoMensaje.clear();
    // A table with a notice closes with a result of its own, so that the caller can tell it from a
    // plain choice.
    cierraCon({TieneAvisoCarta(m_app, mesa) ? ResultadoMesa::Tipo::Avisos : ResultadoMesa::Tipo::Mesa, mesa, {}});
}

void frmPlanoGrafico::Mesas_Click(int fila, int columna)
{
    SalidaOculta();
    const QString codigo = ClaveCelda(fila, columna);
    // A cell without a key has no table behind it, so the press is dropped. The lookup of the item
    // further down depends on this check.
    if (codigo.isEmpty())
        return;
    const QString mesa = ParteCodigoCelda(codigo, QStringLiteral("MESA"));
    if (ModoBajaMesa) {
        // Removal has one path for both views, with the same refusal for tables with notices.
        Mesitas_Click(mesa);
        return;
    }
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    if (eligeParaReserva(mesa))
        return;
    const bool reservada = Mesas->item(fila, columna)->data(kReservada).toBool();
    // The key is passed when the cell is marked as showing a reservation. The last argument,
    // false, marks a press in the grid, where a no is not followed by the reservation window.
    if (preguntaReserva(mesa, reservada ? ParteCodigoCelda(codigo, QStringLiteral("RESERVA")) : QString(), false))
        return;
    cierraCon(ResultadoMesa::mesa(mesa));
}

void frmPlanoGrafico::SonicClickUltra1_Click()
{
    if (SalidaOculta())
        return;
    frmReserva editor(m_app, this, CobroPrepagoReserva);
    // The editor starts at the hour shown in the picker, given as text such as "20:30".
    editor.forzarhora = DTPicker1->time().toString(QStringLiteral("HH:mm"));
    m_app.dialogs().show(editor);
    // A saved reservation reopens the plan to show it.
    if (editor.Resultado()) {
        cierraCon({ResultadoMesa::Tipo::Reabre, {}, {}});
        return;
    }
    // Without a saved reservation the plan closes as well, with no table chosen.
    reject();
}

void frmPlanoGrafico::FpBarra_Click()
{
    SalidaOculta();
    // Gives the same result as ArrancaTimer1 when online orders are waiting: the default table of
    // the till.
    cierraCon(ResultadoMesa::mesa(m_app.state<AjustesCaja>().MesaDefecto));
}

void frmPlanoGrafico::fpBtn1_Click()
{
    // A number identifies a table inside one place, so neither the entry for everything nor a zone
    // will do.
    if (LugarSeleccionado == u"X" || LugarSeleccionado.startsWith(u'_')) {
        AvisoTemporal(m_app, QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        return;
    }
    const QString mesa = PideMesaPorNumero(LugarSeleccionado, DameNombreLugar(m_app, LugarSeleccionado));
    // An empty answer means no table was picked, and the plan stays open.
    if (!mesa.isEmpty())
        cierraCon(ResultadoMesa::mesa(mesa));
}

} // namespace tpv
