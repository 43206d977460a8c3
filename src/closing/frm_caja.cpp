/*
 * Records money put into or taken out of a till, with or without an automatic cash machine.
 * Choosing a direction loads its movement types, and choosing a type goes straight on to ask for
 * the amount. Without a machine the amount is typed and the operator accepts it; with one, the
 * machine takes in or pays out the money first and a short timer then launches the save. The
 * amount travels between these steps as the caption of Label2, next to the direction, type and
 * till held in members. Saving writes one row, or two when surplus money was paid back, then opens
 * the drawer, prints and e-mails the receipts and closes the screen.
 */
#include "closing/frm_caja.h"
#include "printing/comprobante_caja.h"

#include "rights/clave_operacion.h"
#include "backoffice/listados.h"
#include "closing/datos_caja.h"
#include "closing/recibo_mov_caja.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/comandos_cajon.h"
#include "payment/programa_cajon.h"
#include "platform/machine_settings.h"
#include "platform/vb_format.h"
#include "printing/cajon_dinero.h"
#include "printing/frm_imprimir.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "services/buzon_email.h"
#include "state/estado_camaras.h"
#include "services/eventos_camaras.h"
#include "startup/secuencia_arranque.h"
#include "state/tipos_movimiento_caja.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>

namespace tpv {

namespace {

// Frame size in twips, as are the positions in the constructor; ui::twips and ui::twipsRect
// convert them.
constexpr int kAnchoFrmCaja = 12600;
constexpr int kAltoFrmCaja = 9300;
const QString kTituloFrmCaja = QStringLiteral("SELECCIONES TIPO MOVIMIENTO");
// The entry and exit texts are more than headings: Label4 shows the one chosen and Command1_Click
// reads it back as the title of a single receipt.
const QString kEntradaFrmCaja = QStringLiteral("Entrada de dinero en Caja");
const QString kSalidaFrmCaja = QStringLiteral("Salida de dinero de Caja");
// Shown for a failed payout as well as for a failed intake.
const QString kFalloCajonFrmCaja = QStringLiteral("Problema en consulta INGRESO del cajon");

QString leeReciboCaja(App &app)
{
    return kAjusteReciboCaja.lee(app);
}

// A machine amount in cents as the screen shows it: units, no padding
// (7000 gives "70", 1250 gives "12,5").
QString textoImporteCajon(Centimos centimos)
{
    // The fixed two decimals guarantee a point in the text, and the point stops the stripping of
    // zeros: "70.00" becomes "70." and then "70", never "7". Zero comes out as "0".
    QString s = QString::number(DeCentimos(centimos), 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

// Whole cents of an amount text, for the machine.
QString centimosFrmCaja(const QString &importe)
{
    return QString::number(ACentimos(importe));
}

} // namespace

// Builds the controls, connects them and only then loads the data. Loading cannot set off the
// handlers of the combo boxes, because QComboBox::activated is emitted for a choice by the user
// and not for setCurrentIndex.
FrmCaja::FrmCaja(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmCaja"), QStringLiteral("Movimientos de caja"));
    // The window is 24 pixels larger than the frame each way; resizeEvent centres the frame, which
    // leaves 12 on each side.
    resize(ui::twips(kAnchoFrmCaja) + 24, ui::twips(kAltoFrmCaja) + 24);

    FrameCentrado = ui::MarcoCentrado(*this, QSize(ui::twips(kAnchoFrmCaja), ui::twips(kAltoFrmCaja)));

    // Each button is a child of FrameCentrado, so hiding the frame while the machine works hides
    // them all at once.
    auto boton = [this](const char *nombre, const QString &texto, int x, int y, int ancho, int alto) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(x, y, ancho, alto));
        b->setFont(ui::dialogFont(12, true));
        return b;
    };

    Label4 = new QLabel(kTituloFrmCaja, FrameCentrado);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(ui::twipsRect(120, 60, 8200, 500));
    Label4->setFont(ui::dialogFont(16, true));
    Cajas = ui::Nombrado<QComboBox>(FrameCentrado, QStringLiteral("Cajas"));
    Cajas->setGeometry(ui::twipsRect(8400, 30, 4080, 600));
    Cajas->setFont(ui::dialogFont(12, true));
    // Parallel to Cajas: row i holds the till number of the description at index i. The two must
    // be filled together and in the same order.
    List2 = ui::Nombrado<QListWidget>(FrameCentrado, QStringLiteral("List2"));
    List2->hide();
    // Its text is saved as the Z of the movement, so "0" marks it with Z 0.
    LblZ = new QLabel(QStringLiteral("0"), FrameCentrado);
    LblZ->setObjectName(QStringLiteral("LblZ"));
    LblZ->hide();

    fpBtn1 = boton("fpBtn1", QStringLiteral("Registro"), 120, 660, 2400, 1200);
    // The index carries the direction: 1 is an entry, 0 an exit. OpTipo_Click depends on it.
    OpTipo[1] = boton("OpTipo1", QStringLiteral("Entrada"), 2640, 660, 2400, 1200);
    OpTipo[0] = boton("OpTipo0", QStringLiteral("Salida"), 5160, 660, 2400, 1200);
    // Stays hidden until OpTipo_Click shows it, which happens for entries on an automatic machine.
    Check1 = boton("Check1", QStringLiteral("Indicar Dinero"), 7680, 660, 2400, 1200);
    Check1->hide();

    MshMov = ui::Nombrado<QTableWidget>(FrameCentrado, QStringLiteral("MshMov"));
    MshMov->setGeometry(ui::twipsRect(120, 1980, 12360, 3900));
    MshMov->horizontalHeader()->hide();
    MshMov->verticalHeader()->hide();
    MshMov->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selection is off because the chosen cell is marked with an icon by MshMov_Click.
    MshMov->setSelectionMode(QAbstractItemView::NoSelection);
    MshMov->setFont(ui::dialogFont(11, true));
    MshMov->hide();
    Combo1 = ui::Nombrado<QComboBox>(FrameCentrado, QStringLiteral("Combo1"));
    Combo1->setPlaceholderText(QStringLiteral("Selecciona un movimiento de caja"));
    // It holds the movement types the grid shows: never on screen.
    Combo1->setGeometry(ui::twipsRect(kAnchoFrmCaja + 200, 60, 3000, 600));
    Combo1->hide();
    // Parallel to Combo1 and to the grid: row i holds the code of the type described at index i.
    List1 = ui::Nombrado<QListWidget>(FrameCentrado, QStringLiteral("List1"));
    List1->hide();

    Label3 = new QLabel(QStringLiteral("Importe "), FrameCentrado);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(ui::twipsRect(120, 6000, 1800, 600));
    Label3->setFont(ui::dialogFont(14, true));
    // A button rather than a label: pressing it asks for the amount again, and its caption is the
    // amount that gets saved.
    Label2 = boton("Label2", QStringLiteral("0,00"), 1980, 6000, 3600, 600);
    Label2->setFont(ui::dialogFont(16, true));
    Label5 = new QLabel(QStringLiteral("Observaciones"), FrameCentrado);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(ui::twipsRect(120, 6720, 2400, 500));
    Label5->setFont(ui::dialogFont(12, true));
    // White on the dark frame, as on the other till screens.
    for (QLabel *l : {Label4, Label3, Label5})
        l->setStyleSheet(QStringLiteral("color: white;"));
    TxtObserva = ui::Nombrado<QLineEdit>(FrameCentrado, QStringLiteral("TxtObserva"));
    TxtObserva->setGeometry(ui::twipsRect(2640, 6720, 9840, 600));
    TxtObserva->setFont(ui::dialogFont(12, false));
    TxtObserva->installEventFilter(this);

    OptRecibo = boton("OptRecibo", QStringLiteral("Imprimir"), 120, 7500, 2400, 1200);
    CmdTeclado = boton("CmdTeclado", QStringLiteral("Concepto"), 2640, 7500, 2400, 1200);
    Command1 = boton("Command1", QStringLiteral("Aceptar"), 7560, 7500, 2400, 1200);
    Command2 = boton("Command2", QStringLiteral("Cancelar"), 10080, 7500, 2400, 1200);

    // Timer1 launches the save after a machine operation and Timer6 watches for a machine that
    // does not finish. Both are repeating timers, so their handlers stop them first.
    Timer1 = new QTimer(this);
    Timer6 = new QTimer(this);

    connect(Cajas, &QComboBox::activated, this, &FrmCaja::Cajas_Click);
    connect(OpTipo[0], &ui::TouchButton::clicked, this, [this] { OpTipo_Click(0); });
    connect(OpTipo[1], &ui::TouchButton::clicked, this, [this] { OpTipo_Click(1); });
    connect(MshMov, &QTableWidget::cellClicked, this, &FrmCaja::MshMov_Click);
    connect(Combo1, &QComboBox::activated, this, &FrmCaja::Combo1_Click);
    connect(Label2, &ui::TouchButton::clicked, this, &FrmCaja::Label2_Click);
    connect(CmdTeclado, &ui::TouchButton::clicked, this, &FrmCaja::CmdTeclado_Click);
    connect(OptRecibo, &ui::TouchButton::clicked, this, &FrmCaja::OptRecibo_Click);
    connect(Check1, &ui::TouchButton::clicked, this, &FrmCaja::Check1_Click);
    connect(Command1, &ui::TouchButton::clicked, this, &FrmCaja::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmCaja::Command2_Click);
    connect(fpBtn1, &ui::TouchButton::clicked, this, &FrmCaja::fpBtn1_Click);
    connect(Timer1, &QTimer::timeout, this, &FrmCaja::timer1);
    connect(Timer6, &QTimer::timeout, this, &FrmCaja::timer6);

    // Loading: each step is logged on failure and the next one runs.
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    // Keeps a failed step, such as a missing picture or an unreadable till list, from stopping the
    // screen from opening.
    auto paso = [this](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("FROM_LOAD CAJA"));
            EscribeLog(m_app, TextoErrorRegistro(e));
        }
    };
    paso([&] {
        if (cajonAuto)
            Label2->hide();
    });
    // Level 0 cannot change whether a receipt is printed; levels 1 and 2 can. Any other level
    // leaves the button as it was built, enabled.
    paso([&] {
        const quint8 nivel = m_app.state<EstadoSecuenciaArranque>().NivelAccesoActual;
        if (nivel == 0)
            OptRecibo->setEnabled(false);
        else if (nivel == 1 || nivel == 2)
            OptRecibo->setEnabled(true);
    });
    paso([&] {
        Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
        Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
        OpTipo[0]->setPicture(ui::FrmDibujosMesas::ImageList128(31));
        OpTipo[1]->setPicture(ui::FrmDibujosMesas::ImageList128(30));
        CmdTeclado->setPicture(ui::FrmDibujosMesas::ImageList128(19));
        fpBtn1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(11));
        Check1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    });
    paso([&] {
        // Only the exact text "SI" turns printing on; an empty or different setting means no
        // receipt.
        ImprimirRecibo = leeReciboCaja(m_app) == QLatin1String("SI");
        ponDibujoRecibo();
    });
    paso([&] { cargaCajas(); });
    // With a machine the till stays at the default one, and the save is launched by timer1 once
    // the money has moved, so Command1 starts hidden.
    paso([&] {
        if (cajonAuto) {
            Cajas->setEnabled(false);
            Command1->hide();
        }
    });
}

// The observations are selected whole whenever their box takes the focus,
// also by a touch, whose press would otherwise place the cursor.
bool FrmCaja::eventFilter(QObject *objeto, QEvent *evento)
{
    // The zero delay runs selectAll after the event in progress, so a press cannot undo the
    // selection. The box is also the timer's context, so nothing runs if it is destroyed first.
    // The event itself goes on to the base filter.
    if (objeto == TxtObserva && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TxtObserva, [caja = TxtObserva] { caja->selectAll(); });
    return QDialog::eventFilter(objeto, evento);
}

void FrmCaja::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

// Fills Cajas and List2 side by side and picks the default till, the first match if it is listed
// twice. If it is not listed, the combo shows no till and CajaMovimiento stays empty, which
// Command1_Click refuses to save.
void FrmCaja::cargaCajas()
{
    const QString defecto = m_app.state<AjustesCaja>().CajaDefecto;
    int elegida = -1;
    for (const CajaListada &c : ListaCajasMovimiento(m_app)) {
        Cajas->addItem(c.DescripcionCaja);
        List2->addItem(c.ncaja);
        if (elegida < 0 && c.ncaja == defecto)
            elegida = List2->count() - 1;
    }
    Cajas->setCurrentIndex(elegida);
    CajaMovimiento = elegida >= 0 ? List2->item(elegida)->text() : QString();
}

// Must run after each change of ImprimirRecibo, since the button shows the state and does not hold
// it.
void FrmCaja::ponDibujoRecibo()
{
    OptRecibo->setPicture(ImprimirRecibo ? ui::FrmDibujosMesas::ImageList128(26) : ui::FrmDibujosMesas::ImageList48(46));
    OptRecibo->setCaption(ImprimirRecibo ? QStringLiteral("Imprimir") : QStringLiteral("No imprimir"));
}

void FrmCaja::Cajas_Click(int indice)
{
    if (indice >= 0 && indice < List2->count())
        CajaMovimiento = List2->item(indice)->text();
}

// Sets the direction and rebuilds the types that go with it. Combo1, List1 and the grid are
// cleared and refilled together because one index serves all three.
void FrmCaja::OpTipo_Click(int indice)
{
    const bool entrada = indice == 1;
    if (m_app.state<EstadoCajon>().ConCajonAuto)
        Check1->setVisible(entrada);
    Combo1->clear();
    List1->clear();
    MshMov->clear();
    const QString sentido = entrada ? QStringLiteral("ENTRADA") : QStringLiteral("SALIDA");
    // Element 0 of the list is skipped, so the types start at element 1. A type marked
    // "ENTRADAYSALIDA" appears in both directions.
    for (const TipoMovCaja &t : m_app.state<TiposMovimientoCaja>().ListaTiposMovCaja.mid(1)) {
        if (t.Sentido == sentido || t.Sentido == QLatin1String("ENTRADAYSALIDA")) {
            Combo1->addItem(t.Descripcion);
            List1->addItem(t.Codigo);
        }
    }
    Label4->setText(entrada ? kEntradaFrmCaja : kSalidaFrmCaja);
    // Lower case here, unlike the upper-case marks of the types: the permission, amount and save
    // steps compare with exactly "entrada" and "salida".
    SentidoMovimiento = entrada ? QStringLiteral("entrada") : QStringLiteral("salida");

    const int n = List1->count();
    // Rounds up to whole rows of five: 7 types give (7 + 4) / 5 = 2 rows, and no types give 0.
    const int filas = (n + 4) / 5;
    MshMov->setColumnCount(5);
    MshMov->setRowCount(filas);
    const int ancho = MshMov->width() / 5 - 1;
    for (int c = 0; c < 5; ++c)
        MshMov->setColumnWidth(c, ancho);
    // Up to six rows share the height of the grid; with more, each keeps a sixth of it and the
    // grid scrolls. The lower bound of 1 keeps the divisor from being zero.
    for (int f = 0; f < filas; ++f)
        MshMov->setRowHeight(f, MshMov->height() / std::max(std::min(filas, 6), 1) - 4);
    // Runs to the end of the last row, so that every cell has an item. With 7 types, items 7 to 9
    // have no text and MshMov_Click ignores them. Item 6 lands in row 1, column 1.
    for (int i = 0; i < filas * 5; ++i) {
        auto *celda = new QTableWidgetItem(i < n ? Combo1->itemText(i) : QString());
        celda->setBackground(QColor(255, 255, 128));
        celda->setTextAlignment(Qt::AlignCenter);
        MshMov->setItem(i / 5, i % 5, celda);
    }
    MshMov->show();
    // An amount already on screen stays valid when the direction changes, so Command1 is offered
    // again. A caption that is not a number counts as 0.
    if (fmt::parseNumber(Label2->caption()).value_or(0) > 0)
        Command1->show();
}

void FrmCaja::MshMov_Click(int fila, int columna)
{
    QTableWidgetItem *pulsada = MshMov->item(fila, columna);
    if (!pulsada || pulsada->text().trimmed().isEmpty())
        return;
    // Clears the mark from the whole grid first, so that one cell at most carries the icon.
    for (int f = 0; f < MshMov->rowCount(); ++f)
        for (int c = 0; c < MshMov->columnCount(); ++c)
            if (QTableWidgetItem *celda = MshMov->item(f, c))
                celda->setIcon(QIcon());
    pulsada->setIcon(QIcon(ui::FrmDibujosMesas::ImageList48(29)));
    DescripcionTipoMovimiento = pulsada->text();
    // Undoes the layout of OpTipo_Click: row 1, column 1 gives 1 * 5 + 1 = 6, the index of the
    // same type in List1.
    EligeTipoMovimiento(fila * 5 + columna);
}

void FrmCaja::Combo1_Click(int indice)
{
    if (indice >= 0)
        DescripcionTipoMovimiento = Combo1->itemText(indice);
    EligeTipoMovimiento(indice);
}

// Common end of both ways to choose a type. It goes on to the amount at once, so on an automatic
// machine touching a type already starts the operation. An index outside List1 changes nothing.
void FrmCaja::EligeTipoMovimiento(int indice)
{
    if (indice < 0 || indice >= List1->count())
        return;
    CodigoTipoMovimiento = List1->item(indice)->text();
    if (!SentidoMovimiento.isEmpty())
        Label2_Click();
}

// Returns whether the text was accepted, not whether it has content. On a cancel the observations
// keep their earlier text, and the machine operations that asked for them stop.
bool FrmCaja::pideConcepto()
{
    const auto texto = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Observaciones"), TxtObserva->text(),
                                            FrmNuevoCliente::kLargoTexto,
                                            ModoCliente::Observaciones);
    if (texto) {
        TxtObserva->setText(*texto);
        TxtObserva->setFocus();
        TxtObserva->selectAll();
    }
    return texto.has_value();
}

void FrmCaja::CmdTeclado_Click() { pideConcepto(); }

void FrmCaja::OptRecibo_Click()
{
    ImprimirRecibo = !ImprimirRecibo;
    ponDibujoRecibo();
}

// The state lives in the "Tag" property: "SI" when on, empty when off, with red text as its sign.
// entradaCajon reads it to decide whether to ask for a stated amount.
void FrmCaja::Check1_Click()
{
    const bool activo = Check1->property("Tag").toString() != QLatin1String("SI");
    Check1->setProperty("Tag", activo ? QStringLiteral("SI") : QString());
    Check1->setForeColor(activo ? QColor(255, 0, 0) : QColor(28, 28, 28));
}

// Gives the machine 30 seconds before timer6 offers a way out. Starting it again restarts the
// count.
void FrmCaja::ArrancaVigilanciaCajon()
{
    Timer6->setInterval(30000);
    Timer6->start();
}

// Anything other than "entrada" is checked as an exit, so callers confirm first that the direction
// is one of the two. The password is asked for only when DebePedirClave says this operator needs
// it for the permission.
bool FrmCaja::permisoMovimiento()
{
    const bool entrada = SentidoMovimiento == QLatin1String("entrada");
    const QString permiso = entrada ? QStringLiteral("ENTRADA_$") : QStringLiteral("SALIDA_$");
    const QString texto = entrada ? QStringLiteral("Permisos para entrada dinero") : QStringLiteral("Permisos para salida dinero");
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    if (!DebePedirClave(m_app, operador, permiso))
        return true;
    return PideClaveOperacion(m_app, operador, permiso, texto);
}

// Asks for the amount and, on an automatic machine, moves the money. The checks run before any
// money moves: type, direction, then permission. The button is disabled meanwhile and finImporte
// enables it again.
void FrmCaja::Label2_Click()
{
    // Forgets a surplus paid back in an earlier attempt; otherwise Command1_Click would write two
    // rows for this one.
    HayDevolucionSobrante = false;
    Label2->setEnabled(false);
    if (CodigoTipoMovimiento.isEmpty()) {
        finImporte(false);
        return;
    }
    const QString titulo = QStringLiteral(" ") + SentidoMovimiento + QStringLiteral(" de fondos");
    Label2->setCaption(QStringLiteral("0"));
    const bool valido = SentidoMovimiento == QLatin1String("entrada") || SentidoMovimiento == QLatin1String("salida");

    // Without a machine the typed amount only goes into the caption; nothing is saved until the
    // operator presses Command1. Here finImporte does no more than enable the button again.
    if (!m_app.state<EstadoCajon>().ConCajonAuto) {
        if (!valido || !permisoMovimiento()) {
            finImporte(false);
            return;
        }
        m_app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
        const QString tecleado =
            FrmCambiaCantidad::pide(m_app, this, titulo, QStringLiteral("0"), QStringLiteral("NONEGATIVOS"))
                .Valor;
        // Text that is no number, or a negative one, is reported and leaves "0,00". Zero is taken
        // without a warning but does not bring up Command1.
        const std::optional<double> importe = fmt::parseNumber(tecleado);
        if (!importe || *importe < 0) {
            Aviso(m_app, QStringLiteral("El importe \"") + tecleado + QStringLiteral("\" no es válido"));
            Label2->setCaption(QStringLiteral("0,00"));
        } else {
            Label2->setCaption(FormateaTextoDosDecimales(m_app, tecleado));
            if (*importe > 0)
                Command1->show();
        }
        finImporte(false);
        return;
    }

    if (SentidoMovimiento.isEmpty()) {
        Aviso(m_app, QStringLiteral("Seleccione Entrada o Salida de dinero"));
        finImporte(false);
        return;
    }
    if (!valido) {
        finImporte(false);
        return;
    }
    // With a machine a refusal is announced and logged, whereas the manual path above ends without
    // a message.
    if (!permisoMovimiento()) {
        Aviso(m_app, QStringLiteral("Clave invalida"));
        EscribeLog(m_app, SentidoMovimiento == QLatin1String("entrada") ? QStringLiteral("Intento entrar fondos clave ")
                                                                        : QStringLiteral("Intento salida fondos clave "));
        finImporte(false);
        return;
    }
    if (SentidoMovimiento == QLatin1String("entrada"))
        entradaCajon(titulo);
    else
        salidaCajon(titulo);
}

// Takes money in through the machine. Without the Check1 mark, whatever is inserted is the amount;
// with it, an amount is stated first and the surplus is paid back. The controls are locked first,
// so that direction and type cannot change while the money goes in.
void FrmCaja::entradaCajon(const QString &titulo)
{
    ArrancaVigilanciaCajon();
    Command2->hide();
    Combo1->setEnabled(false);
    Label2->setEnabled(false);
    OpTipo[0]->setEnabled(false);
    OpTipo[1]->setEnabled(false);
    // Cancelling the observations ends the operation before the machine is called. Command2 is
    // visible again by then, so timer6 finds nothing to do when it expires.
    if (TxtObserva->text().isEmpty() && !pideConcepto()) {
        Command1->hide();
        Command2->show();
        return;
    }
    Command1->hide();
    bool exito = false;
    if (Check1->property("Tag").toString() != QLatin1String("SI")) {
        const QString clave = ClaveCortaCajon(m_app);
        FrameCentrado->hide();
        const Centimos centimos = IngresaFondosCajon(m_app, clave);
        // A negative result means the intake failed; zero or more is the amount inserted, in
        // cents.
        if (centimos < 0) {
            ingresoFallido();
            return;
        }
        // The machine's count, not a typed figure, becomes the amount that timer1 saves shortly
        // after.
        Label2->setCaption(textoImporteCajon(centimos));
        ImporteCajonOperacion = Label2->caption();
        Command2->hide();
        OpTipo[0]->hide();
        OpTipo[1]->hide();
        finImporte(true);
        return;
    }

    // Stated amount: the machine pays back what goes in beyond it.
    m_app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
    const auto tecleado = FrmCambiaCantidad::pide(m_app, this, titulo, QStringLiteral("0"), QStringLiteral("NONEGATIVOS"));
    const bool aceptado = tecleado.Aceptado;
    const QString declarado = tecleado.Valor;
    const Centimos importeDeclarado = ACentimos(declarado);
    // A cancel, or an amount not above 0, ends here with the machine still untouched.
    if (!aceptado || importeDeclarado <= 0) {
        finImporte(false);
        return;
    }
    AvisoTemporal(m_app, QStringLiteral("Indroduzca el dinero y se devolvera el sobrante"));
    FrameCentrado->hide();
    const Centimos centimos = IngresaFondosCajon(m_app, ClaveCortaCajon(m_app));
    if (centimos < 0) {
        ingresoFallido();
        return;
    }
    const Centimos introducido = centimos;
    Label2->setCaption(textoImporteCajon(introducido));
    Command2->hide();
    OpTipo[0]->hide();
    OpTipo[1]->hide();
    exito = true;
    // Kept apart because the caption is overwritten with the surplus below, while the save needs
    // both figures.
    ImporteIntroducido = Label2->caption();
    // Too little money is still a valid entry: the operator is warned and the inserted amount is
    // saved, not the stated one.
    if (introducido < importeDeclarado) {
        Aviso(m_app, QStringLiteral("El dinero introducido es menor que ") + declarado);
        finImporte(exito);
        return;
    }
    // Stated 50 and inserted 70 gives 7000 - 5000 = 2000 cents to pay back. Once paid, the save
    // writes an entry of 70 and an exit of 20, which leaves the stated 50 in the till. The
    // comparison is in whole cents, so no rounding can create a surplus.
    if (introducido > importeDeclarado) {
        const QString clave = ClaveCortaCajon(m_app);
        Label2->setCaption(FormateaDosDecimalesSegunBase(m_app, introducido - importeDeclarado));
        FrameCentrado->hide();
        if (DispensaImporteCajon(m_app, clave, centimosFrmCaja(Label2->caption())) == -1) {
            Aviso(m_app, kFalloCajonFrmCaja);
            ReiniciarCajonAlCancelar = false;
            Command1->hide();
            FrameCentrado->show();
        } else {
            ImporteDevuelto = Label2->caption();
            HayDevolucionSobrante = true;
        }
        Command2->hide();
        OpTipo[0]->hide();
        OpTipo[1]->hide();
    }
    finImporte(exito);
}

// Pays money out through the machine. The order matters: observations, amount, confirmation and
// available cash are all settled before the payout is requested.
void FrmCaja::salidaCajon(const QString &titulo)
{
    if (TxtObserva->text().isEmpty() && !pideConcepto()) {
        Command1->hide();
        Command2->show();
        return;
    }
    Command2->hide();
    Combo1->setEnabled(false);
    Label2->setEnabled(false);
    OpTipo[0]->setEnabled(false);
    OpTipo[1]->setEnabled(false);
    auto &cajon = m_app.state<EstadoCajon>();
    cajon.ClaveComandoCajon = ClaveCortaCajon(m_app);
    Label2->setCaption(QStringLiteral("0"));
    m_app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
    const auto tecleado = FrmCambiaCantidad::pide(m_app, this, titulo, QStringLiteral("0"), QStringLiteral("NONEGATIVOS"));
    const Centimos importe = ACentimos(tecleado.Valor);
    if (!tecleado.Aceptado || importe <= 0) {
        finImporte(false);
        return;
    }
    Label2->setCaption(FormateaTextoDosDecimales(m_app, tecleado.Valor));
    // The last chance to stop: the question shows amount, currency and observations, and a refusal
    // sets the amount back to 0.
    if (!Pregunta(m_app, QStringLiteral("¿Es correcto retirar ") + Label2->caption() +
                             m_app.state<ParametrosMoneda>().SimboloMoneda + QStringLiteral(" ?\r") + TxtObserva->text())) {
        Label2->setCaption(QStringLiteral("0"));
        finImporte(false);
        return;
    }
    // The watch starts only after the confirmation, so time spent typing does not count against
    // the machine.
    ArrancaVigilanciaCajon();
    Command1->hide();
    // For machine type "3" Command1_Click saves this copy as the exit amount, not the caption.
    ImporteCajonOperacion = Label2->caption();
    // Compared in cents. If the machine holds less than was asked for, nothing is paid out and
    // nothing is saved.
    if (importe > ACentimos(ConsultaCirculanteCajonSegunTipo(m_app))) {
        Aviso(m_app, QStringLiteral("El cajon no dispone de tanto dinero para retirar"));
        Command1->hide();
        Command2->show();
        finImporte(false);
        return;
    }
    FrameCentrado->hide();
    bool exito = true;
    // The payout carries the key the cash-available query left (a machine
    // that is not asked keeps the one made above).
    if (DispensaImporteCajon(m_app, cajon.ClaveComandoCajon, centimosFrmCaja(Label2->caption())) == -1) {
        Aviso(m_app, kFalloCajonFrmCaja);
        FrameCentrado->show();
        exito = false;
    }
    // Hidden here in both cases; after a failed payout finImporte shows Command2 again, so the
    // operator can leave.
    Command2->hide();
    OpTipo[0]->hide();
    OpTipo[1]->hide();
    Label2->setEnabled(false);
    finImporte(exito);
}

// Common end of both kinds of failed intake. It brings the frame back, and leaving the screen
// afterwards does not restart the machine's program.
void FrmCaja::ingresoFallido()
{
    Aviso(m_app, kFalloCajonFrmCaja);
    ReiniciarCajonAlCancelar = false;
    Command2->show();
    Command1->hide();
    FrameCentrado->show();
    finImporte(false);
}

// Closes an attempt at the amount. On an automatic machine, success hides both buttons and starts
// the 100 ms timer that saves, so the operator can neither cancel nor accept money already moved.
// Failure leaves only Command2. Without a machine the argument has no effect.
void FrmCaja::finImporte(bool cajonOk)
{
    if (m_app.state<EstadoCajon>().ConCajonAuto) {
        if (cajonOk) {
            Command1->hide();
            Command2->hide();
            Timer1->setInterval(100);
            Timer1->start();
        } else {
            ReiniciarCajonAlCancelar = false;
            Command1->hide();
            Command2->show();
        }
    }
    Label2->setEnabled(true);
}

// Saves after a machine operation. GrabacionLanzada lets this happen once per screen; a later
// expiry is logged and ignored, so the same money is not recorded twice.
void FrmCaja::timer1()
{
    Timer1->stop();
    if (GrabacionLanzada) {
        EscribeLog(m_app, QStringLiteral("Entro en el timer sin permiso frmcaja frmcaja tipocajon 2"));
        return;
    }
    GrabacionLanzada = true;
    Command1_Click();
}

// Acts only if Command2 is still hidden after the wait, that is, if the operation has not given
// the operator a way out. Leaving then also restarts the machine's program. If the button is
// already visible, nothing changes.
void FrmCaja::timer6()
{
    Timer6->stop();
    if (Command2->isHidden()) {
        ReiniciarCajonAlCancelar = true;
        Command2->show();
    }
}

// An error while saving: logged, and told in a critical box titled after
// the save.
void FrmCaja::falloGrabacion(const std::exception &e)
{
    EscribeLog(m_app, QStringLiteral("Command1 _click ") + TextoErrorRegistro(e));
    CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Command1 _click "), TextoError(e));
}

// Saves the movement and finishes the screen; it runs from the button and from timer1. The checks
// come first and return with the screen open. After them come the rows, the drawer, the receipts
// and the e-mail, in that order.
void FrmCaja::Command1_Click()
{
    if (CodigoTipoMovimiento.isEmpty()) {
        Aviso(m_app, QStringLiteral("Necesita seleccionar una tipo de movimiento de caja"));
        return;
    }
    // A movement of no till would count in no closing.
    if (CajaMovimiento.isEmpty()) {
        Aviso(m_app, QStringLiteral("Seleccione la caja del movimiento"));
        return;
    }
    if (!fmt::parseNumber(Label2->caption())) {
        Aviso(m_app, QStringLiteral("El importe \"") + Label2->caption() + QStringLiteral("\" no es válido"));
        return;
    }
    if (TxtObserva->text().isEmpty())
        TxtObserva->setText(QStringLiteral("Sin Observaciones"));
    const QString observaciones = TxtObserva->text();
    const auto &venta = m_app.state<EstadoVenta>();
    const QString completo = venta.NombreOperadorActual + QStringLiteral("-") + observaciones;
    // The cut to 50 characters comes before the " 1 de 2" ending is added, so a long observation
    // cannot push the ending out. The cameras get the uncut text.
    const QString responsable = completo.left(50);
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    const bool salidaTipo3 = cajonAuto && m_app.state<ParametrosCobro>().CajonTipo == QLatin1String("3");
    const QString importeEtiquetaTexto = Label2->caption();

    struct Fila {
        QString importe;
        bool entrada;
        QString sufijo;
    };
    // One row for a plain entry or exit. A surplus paid back gives two, the full intake and the
    // payout, so the till's record shows both movements of money and not just their difference.
    QList<Fila> filas;
    if (SentidoMovimiento == QLatin1String("entrada") && HayDevolucionSobrante) {
        filas = {{ImporteIntroducido, true, QStringLiteral(" 1 de 2")}, {ImporteDevuelto, false, QStringLiteral(" 2 de 2")}};
    } else if (SentidoMovimiento == QLatin1String("entrada")) {
        filas = {{importeEtiquetaTexto, true, QString()}};
    } else {
        filas = {{salidaTipo3 ? ImporteCajonOperacion : importeEtiquetaTexto, false, QString()}};
    }

    // Tells a failure before the first row, where the operator can try again, from one after it,
    // where a second try would repeat a saved row.
    bool grabado = false;
    try {
        // Read once before the loop, so both rows of a paid-back surplus carry the same date and
        // time.
        const QDate hoy = m_app.clock().today();
        const QTime hora = m_app.clock().time();
        for (const Fila &f : filas) {
            MovimientoCaja m;
            m.Z = LblZ->text().toInt();
            m.TMOVIMI = CodigoTipoMovimiento;
            m.NCaja = CajaMovimiento;
            m.Importe = ACentimos(f.importe);
            m.ENTRADA = f.entrada;
            m.Fecha = hoy;
            m.Hora = hora;
            m.Responsable = responsable + f.sufijo;
            GrabaMovimientoCaja(m_app, m);
            // Set right after the write and before the log and the cameras, so that an error in
            // those does not count as an unsaved movement.
            grabado = true;
            // The log and the cameras name an exit by the screen's amount.
            const QString importeLog = f.entrada || !f.sufijo.isEmpty() ? f.importe : importeEtiquetaTexto;
            EscribeLog(m_app, (f.entrada ? QStringLiteral("Mov entrada ") : QStringLiteral("Mov salida ")) + importeLog +
                                  QStringLiteral(" ") + CodigoTipoMovimiento + f.sufijo);
            if (m_app.state<EstadoCamaras>().ConCamaras)
                EnviaEventoCamaras(m_app, f.entrada ? 12 : 13,
                                   {QStringLiteral("0"), importeLog, QStringLiteral("1"), importeLog,
                                    f.entrada ? QStringLiteral("ENTRADA") : QStringLiteral("SALIDA"),
                                    venta.CodigoOperadorActual, QStringLiteral("0"), QStringLiteral("0"), CajaMovimiento,
                                    completo + f.sufijo});
        }
    } catch (const std::exception &e) {
        falloGrabacion(e);
        if (!grabado)
            return;
    }

    // The movement is recorded: what follows never records it again, and a
    // failure is reported without keeping the screen open for a second save.
    QList<ReciboMovimiento> recibos;
    // The receipts follow the rows: two with the same " 1 de 2" and " 2 de 2" endings, or one
    // titled with the direction shown in Label4.
    if (filas.size() == 2) {
        recibos = {{ImporteIntroducido, QStringLiteral("Entrada de dinero en caja"), DescripcionTipoMovimiento,
                    observaciones + QStringLiteral(" 1 de 2"), CajaMovimiento},
                   {ImporteDevuelto, QStringLiteral("Salida de dinero de caja"), DescripcionTipoMovimiento,
                    observaciones + QStringLiteral(" 2 de 2"), CajaMovimiento}};
    } else {
        recibos = {{filas[0].importe, Label4->text(), DescripcionTipoMovimiento, observaciones, CajaMovimiento}};
    }
    // Wraps each remaining step by itself, so that a printer failure, for example, stops neither
    // the next receipt nor the e-mail.
    auto atrapa = [this](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            falloGrabacion(e);
        }
    };
    atrapa([&] { AbreCajonDinero(m_app); });
    if (ImprimirRecibo)
        for (const ReciboMovimiento &r : recibos)
            atrapa([&] { ImprimeReciboMovimiento(m_app, r); });
    // The receipt choice is stored only here, after a save. Changing it and cancelling leaves the
    // stored setting as it was.
    kAjusteReciboCaja.guarda(m_app, ImprimirRecibo ? QStringLiteral("SI") : QStringLiteral("NO"));
    atrapa([&] {
        EnviaComprobanteCajaEmail(m_app, [&] {
            for (const ReciboMovimiento &r : recibos)
                PreparaEmailMovimiento(m_app, r);
        });
    });
    accept();
}

// Leaves without saving. The restart depends on timer6 having set the flag; an ordinary cancel
// skips it.
void FrmCaja::Command2_Click()
{
    // The machine did not answer: its control program starts afresh, for
    // the machine types this screen restarts.
    if (ReiniciarCajonAlCancelar) {
        const QString tipo = m_app.state<ParametrosCobro>().CajonTipo;
        if (tipo == u"2" || tipo == u"3" || tipo == u"4" || tipo == u"5" || tipo == u"6")
            ReiniciaProgramaCajon(m_app, tipo);
    }
    reject();
}

// Lists the movements of the selected till, behind its own permission. It changes nothing in the
// movement being entered, and an error or an empty list ends in a message.
void FrmCaja::fpBtn1_Click()
{
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(m_app, operador, QStringLiteral("VER_MOVIMI")) &&
        !PideClaveOperacion(m_app, operador, QStringLiteral("VER_MOVIMI"), QStringLiteral("Permisos para ver movimientos caja")))
        return;
    QStringList lineas;
    try {
        lineas = ListadoRegistroCaja(m_app, CajaMovimiento);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Listado movimientos caja ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
        return;
    }
    if (lineas.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay ningun registro \rde movimientos en la caja ") + Cajas->currentText());
        return;
    }
    MuestraListadoPreparado(m_app, lineas, this);
}

// The dialog is a local object, so it and its timers are gone once show returns.
void MuestraMovimientosCaja(App &app, QWidget *parent)
{
    FrmCaja caja(app, parent);
    app.dialogs().show(caja);
}

} // namespace tpv
