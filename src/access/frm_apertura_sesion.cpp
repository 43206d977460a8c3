/*
 * Runs the keypad lock screen from layout to outcome. The constructor builds the widgets once; the
 * first show runs Form_Load, which reads the flags and decides which key is visible and whether
 * Timer1 counts down. An accepted entry, an exit or a shutdown fills m_resultado before cierra
 * closes the dialog, while a transfer goes to FrmApagar with this dialog still open. The three
 * flags are references into application state, so they are set after construction and before
 * showing. MuestraAperturaSesion keeps that order and turns a typed code into its user's group.
 */
#include "access/frm_apertura_sesion.h"

#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion_huella.h"
#include "rights/lector_huellas.h"
#include "rights/frm_clave.h"
#include "rights/grupos_usuarios.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/equipos_red.h"
#include "core/energia.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "ui/colocados.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "services/internet.h"
#include "services/transferencias.h"
#include "state/parametros_cierre.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/temporizador.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace tpv {

namespace {

constexpr int kMargen = 10;
constexpr int kHueco = 8;
constexpr int kTecla = 100;
constexpr int kAltoTecla = 80;
// Two margins of 10, four keys of 100 and three gaps of 8 make 444. The vertical constants add up
// the same way: the keypad starts at 242, the labels at 594, and the height is 744, so a change of
// key size moves everything below it.
constexpr int kAncho = 2 * kMargen + 4 * kTecla + 3 * kHueco;
constexpr int kArribaSalir = 154;
constexpr int kArribaTeclado = kArribaSalir + kAltoTecla + kHueco;
constexpr int kArribaEtiquetas = kArribaTeclado + 4 * kAltoTecla + 3 * kHueco + kHueco;
constexpr int kAlto = kArribaEtiquetas + 150;
constexpr int kCuenta = 20;

// Place of a key that starts at the given cell and covers `filas` rows. The gaps between covered
// rows belong to the key: celda(2, 3, 2) lies at x 334, y 418 and is 2 * 80 + 8 = 168 high, which
// ends it level with row 3.
QRect celda(int fila, int columna, int filas = 1)
{
    return QRect(kMargen + columna * (kTecla + kHueco), kArribaTeclado + fila * (kAltoTecla + kHueco), kTecla,
                 filas * kAltoTecla + (filas - 1) * kHueco);
}

// The shutdown hours window; its defaults while the transfer settings have
// not given one.
QTime horaVentana(const QString &texto, const QString &defecto)
{
    // Text that is no time, an empty setting included, parses to an invalid QTime, and the default
    // is taken instead.
    const QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t : QTime::fromString(defecto, QStringLiteral("H:mm"));
}

} // namespace

bool EsEntradaNumerica(const QString &texto)
{
    return FrmClave::EsNumerico(texto);
}

FrmAperturaSesion::FrmAperturaSesion(App &app, QWidget *parent)
    : FrmAperturaSesion(app, app.state<EstadoFrmAperturaSesion>(), QStringLiteral("FrmAperturaSesion"), parent)
{
}

// The flags are bound by reference, so a new screen starts with whatever the state already holds
// and a write to OcultaSalir changes that state. `banderas` must outlive the screen. The
// fingerprint screen comes in here with its own state and object name.
FrmAperturaSesion::FrmAperturaSesion(App &app, BanderasAperturaSesion &banderas, const QString &nombre,
                                     QWidget *parent)
    : QDialog(parent)
    , OcultaSalir(banderas.OcultaSalir)
    , PoderComunicar(banderas.PoderComunicar)
    , ESTOYENZETA(banderas.ESTOYENZETA)
    , m_app(app)
{
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Apertura de sesión"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    construye();
}

// PoderComunicar lives in the application state and would otherwise stay true for the next screen;
// a caller that wants communication has to set it again each time.
FrmAperturaSesion::~FrmAperturaSesion()
{
    PoderComunicar = false;
}

void FrmAperturaSesion::construye()
{
    ui::applyDialogStyle(*this, ui::kKeypadBackground);
    // Fills the screen but never gets smaller than the frame: an available area of 1024 x 600
    // gives 1024 x 744. The dialog is still hidden, so Qt delivers the resize event only when it
    // is shown, by which time the FrameCentrado and Timer2 used by resizeEvent exist.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        resize(pantalla->availableGeometry().size().expandedTo(QSize(kAncho, kAlto)));
    else
        resize(kAncho, kAlto);

    FrameCentrado = ui::MarcoCentrado(*this, QSize(kAncho, kAlto));
    FrameCentrado->setVisible(false);

    lblTitulo = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(kMargen, kMargen, kAncho - 2 * kMargen, 76);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);
    lblTitulo->setFont(ui::dialogFont(13, true));

    txtCantidad = ui::Nombrado<ui::TouchEdit>(FrameCentrado, QStringLiteral("txtCantidad"));
    txtCantidad->setGeometry(kMargen, 94, kAncho - 2 * kMargen, 48);
    txtCantidad->setEchoMode(QLineEdit::Password);
    ui::limitToColumns(txtCantidad, QStringLiteral("Operadores"), {QStringLiteral("Codigo"), QStringLiteral("CodigoBarras")});
    txtCantidad->setAlignment(Qt::AlignCenter);
    txtCantidad->setFont(ui::dialogFont(20, true));
    txtCantidad->installEventFilter(this);
    txtCodigo = txtCantidad;

    // Row and column of each digit, indexed by the digit itself: 7, 8 and 9 are on the top row and
    // 0 is alone at the bottom left. Digit 5 has {1, 1}, which celda turns into x 118, y 330.
    static constexpr int kPosicion[10][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    for (int i = 0; i < 10; ++i) {
        // The key's picture shows its digit.
        Numeros[i] = new ui::TouchButton(FrameCentrado);
        Numeros[i]->setObjectName(ui::indexedName(QStringLiteral("Numeros"), i));
        Numeros[i]->setGeometry(celda(kPosicion[i][0], kPosicion[i][1]));
        connect(Numeros[i], &ui::TouchButton::clicked, this, [this, i] { pulsaNumero(i); });
    }
    Aceptarr[0] = new ui::TouchButton(QStringLiteral("Aceptar"), FrameCentrado);
    Aceptarr[0]->setGeometry(celda(2, 3, 2));
    Aceptarr[1] = new ui::TouchButton(QStringLiteral("Borrar"), FrameCentrado);
    Aceptarr[1]->setGeometry(celda(1, 3));
    for (int i = 0; i < 2; ++i)
        Aceptarr[i]->setObjectName(ui::indexedName(QStringLiteral("Aceptarr"), i));
    // The call through the member pointer is virtual, so in the fingerprint screen this key runs
    // that class's accept step although the connection is made here.
    connect(Aceptarr[0], &ui::TouchButton::clicked, this, &FrmAperturaSesion::AceptarAperturaSesion);
    connect(Aceptarr[1], &ui::TouchButton::clicked, this, &FrmAperturaSesion::borraUltimo);

    // The exit and transfer keys share one place above the keypad.
    const QRect arriba(kMargen + 2 * (kTecla + kHueco), kArribaSalir, 2 * kTecla + kHueco, kAltoTecla);
    cmdSalir = ui::TeclaEn(FrameCentrado, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), arriba);
    CmdTrasferencia =
        ui::TeclaEn(FrameCentrado, QStringLiteral("CmdTrasferencia"), QStringLiteral("SALIR Y TRASFERIR"), arriba);
    CmdTrasferencia->setVisible(false);
    connect(cmdSalir, &ui::TouchButton::clicked, this, &FrmAperturaSesion::salir);
    connect(CmdTrasferencia, &ui::TouchButton::clicked, this, &FrmAperturaSesion::CmdTrasferencia_Click);

    auto etiqueta = [this](const char *nombre, int arriba, int alto) {
        auto *l = new QLabel(FrameCentrado);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(kMargen, arriba, kAncho - 2 * kMargen, alto);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    Label1 = etiqueta("Label1", kArribaSalir, kAltoTecla);
    // Narrowed to the two left columns, x 10 to 218, because the exit and transfer keys begin at
    // 226 on the same row.
    Label1->setGeometry(kMargen, kArribaSalir, 2 * kTecla + kHueco, kAltoTecla);
    Label1->setText(QStringLiteral("Si tiene habilitadas las trasferencias automaticas, es conveniente que al cerrar "
                                   "caja pulse el boton \"SALIR Y TRASFERIR\""));
    Label1->setVisible(false);
    Label2 = etiqueta("Label2", kArribaEtiquetas, 36);
    Label2->setFont(ui::dialogFont(14, true));
    Label3 = etiqueta("Label3", kArribaEtiquetas + 40, 36);
    Label3->setFont(ui::dialogFont(14, true));
    Label4 = etiqueta("Label4", kArribaEtiquetas + 80, 60);
    Label4->setText(QStringLiteral("Cerrando la sesión. Espere por favor ..."));
    Label4->setFont(ui::dialogFont(16, true));
    Label4->setVisible(false);

    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmAperturaSesion::Timer1_Timer);
    Timer2 = ui::Temporizador(this, QStringLiteral("Timer2"), &FrmAperturaSesion::Timer2_Timer);
}

void FrmAperturaSesion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; loading again would reset the entry and the countdown.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

// Sets up the screen from the flags and the title. Each of the four cases below sets both cmdSalir
// and CmdTrasferencia, which lie on top of each other, so that one at most is visible; OcultaSalir
// is applied after them and overrides their choice.
void FrmAperturaSesion::Form_Load()
{
    auto &dialogos = m_app.state<EstadoDialogos>();
    ui::CargaImagenesTeclado(*this);
    cmdSalir->setPicture(ui::FrmDibujosMesas::Menosusado(1));
    Label2->clear();
    lblTitulo->setText(dialogos.TextoMensaje);
    txtCantidad->clear();
    txtCantidad->setCursorPosition(0);
    ContadorAutoPulsacion = 1;
    Timer1->stop();
    Label3->clear();

    // Read before ESTOYENZETA is cleared further down. In a quick close nobody has to type, so the
    // entry widgets give way to the closing text.
    const bool cerrando = ESTOYENZETA && m_app.state<ParametrosCierre>().ApagadoRapido;
    if (cerrando) {
        Label4->setVisible(true);
        for (QWidget *w : {static_cast<QWidget *>(lblTitulo), static_cast<QWidget *>(txtCantidad),
                           static_cast<QWidget *>(Label1), static_cast<QWidget *>(Aceptarr[0]),
                           static_cast<QWidget *>(Aceptarr[1])})
            w->setVisible(false);
        for (auto *n : Numeros)
            n->setVisible(false);
    }

    // Timer1_Timer acts on its 20th tick, so an interval of 2000 ms gives about 40 s before the
    // hand-over.
    auto cuentaNormal = [this] {
        Timer1->start(2000);
        Label2->setText(QStringLiteral("Auto pulsacion en 20 segundos"));
    };
    // The countdown that ends in the shutdown runs only where the
    // installation powers the machine off at the end of the day.
    const bool cuentaApagado = ApagadoAlCerrar(m_app);
    m_transferencia = false;
    if (SoloCredencial) {
        // Nothing happens by itself: the screen waits for a credential or the way back.
        CmdTrasferencia->setVisible(false);
        cmdSalir->setVisible(!OcultaSalir);
        Label1->setVisible(false);
    } else if (!PoderComunicar) {
        if (!OcultaSalir && cuentaApagado)
            cuentaNormal();
        CmdTrasferencia->setVisible(false);
        cmdSalir->setVisible(true);
        Label1->setVisible(false);
    } else if (CompruebaInternet(m_app)) {
        m_transferencia = true;
        Label2->setVisible(true);
        CmdTrasferencia->setVisible(true);
        cmdSalir->setVisible(false);
        Label1->setVisible(!cerrando);
        // Within the shutdown hours the countdown runs through at once.
        const QTime ahora = m_app.clock().now().time();
        const QTime minuto(ahora.hour(), ahora.minute());
        const auto &horas = m_app.state<HorasApagado>();
        const QTime desde = horaVentana(horas.HoraInicioApagado, QStringLiteral("20:00"));
        const QTime hasta = horaVentana(horas.HoraFinApagado, QStringLiteral("5:00"));
        // The two comparisons are joined with "or" because the window runs over midnight. With the
        // defaults, 20:01 and 4:59 are inside, 20:00 and 5:00 are outside. Inside it, 20 ticks of
        // 1 ms bring the transfer almost immediately.
        if (m_app.state<EstadoTransferencias>().TrasfCierreCaja && (minuto > desde || minuto < hasta))
            Timer1->start(1);
        else
            cuentaNormal();
    } else {
        Label3->setText(QStringLiteral("Sin conexión a INTERNET"));
        m_app.state<EstadoFrmMensaje>().EsImportante = true;
        Aviso(m_app, QStringLiteral("NO hay internet, no se puede comunicar\rAvisen al S.A.T. lo antes posible"));
        EscribeLog(m_app, QStringLiteral("No hay internet"));
        if (!OcultaSalir && cuentaApagado)
            cuentaNormal();
        CmdTrasferencia->setVisible(false);
        cmdSalir->setVisible(true);
        Label1->setVisible(false);
    }
    if (OcultaSalir)
        cmdSalir->setVisible(false);
    // The hand-over is queued so that showEvent can finish before another modal screen opens. With
    // `this` as context the call is dropped if the screen is destroyed first. Timer1 stops here,
    // or the countdown could start a second hand-over.
    if (cerrando && !SoloCredencial) {
        Timer1->stop();
        ESTOYENZETA = false;
        const bool transferencia = m_transferencia;
        QTimer::singleShot(0, this, [this, transferencia] {
            if (transferencia)
                entregaTransferencia();
            else
                entregaApagado(false);
        });
    }
    ESTOYENZETA = false;
}

void FrmAperturaSesion::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
    // Each resize restarts the 300 ms, so during a burst of them a frame that is still hidden
    // appears only once, already centred, after the last.
    Timer2->start(300);
}

void FrmAperturaSesion::Timer2_Timer()
{
    Timer2->stop();
    FrameCentrado->setVisible(true);
}

// Filters the keyboard while the entry box has the focus: true swallows the key, false lets the
// box have it. Digits, the comma and Backspace pass. Enter accepts and is swallowed, so QDialog
// does not also press a default button; Escape is swallowed as well and cannot reject the dialog
// from the box.
bool FrmAperturaSesion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCantidad && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            AceptarAperturaSesion();
            return true;
        }
        if (tecla->key() == Qt::Key_Backspace)
            return false;
        const QString texto = tecla->text();
        const bool pasa = texto.size() == 1 && (texto[0].isDigit() || texto[0] == u',');
        return !pasa;
    }
    return QDialog::eventFilter(watched, event);
}

// A selection means the entry is to be replaced. The accept step selects a refused entry, so the
// next digit starts a new code: with "12," selected, key 7 leaves "7", not "12,7".
void FrmAperturaSesion::pulsaNumero(int digito)
{
    if (txtCantidad->hasSelectedText())
        txtCantidad->setText(QString::number(digito));
    else
        txtCantidad->setText(txtCantidad->text() + QString::number(digito));
}

void FrmAperturaSesion::borraUltimo()
{
    const QString texto = txtCantidad->text();
    if (!texto.isEmpty())
        txtCantidad->setText(texto.chopped(1));
}

// QDialog's own accept would close the screen with an empty answer; this sends every such call
// through the entry check.
void FrmAperturaSesion::accept()
{
    AceptarAperturaSesion();
}

// An entry that is not numeric keeps the screen open, with the countdown still running. Otherwise
// the answer is stored as typed, without checking whom it belongs to.
void FrmAperturaSesion::AceptarAperturaSesion()
{
    const QString entrada = txtCantidad->text();
    if (!EsEntradaNumerica(entrada)) {
        txtCantidad->selectAll();
        txtCantidad->setFocus();
        return;
    }
    m_resultado.Respuesta = entrada;
    Timer1->stop();
    cierra(QDialog::Accepted, true);
}

// Closes at once whatever the second argument says; the fingerprint screen overrides this and uses
// it to choose between closing now and after a short delay.
void FrmAperturaSesion::cierra(int resultado, bool)
{
    done(resultado);
}

void FrmAperturaSesion::pausa(int milisegundos)
{
    ServicioEnergia(m_app).pause(milisegundos);
}

// The countdown stops first, so it cannot hand over while the question is open. Yes leads to the
// shutdown; no answers "SALIR" and takes this till off the online list. With SoloCredencial
// neither happens.
void FrmAperturaSesion::salir()
{
    Timer1->stop();
    auto &dialogos = m_app.state<EstadoDialogos>();
    if (SoloCredencial) {
        m_resultado.Respuesta = QStringLiteral("SALIR");
        cierra(QDialog::Rejected, false);
        return;
    }
    dialogos.TipoMensaje = 2;
    dialogos.TextoMensaje = ApagadoAlCerrar(m_app) ? QStringLiteral("¿Desea apagar el equipo?")
                                                   : QStringLiteral("¿Desea cerrar el programa?");
    if (MuestraMensaje(m_app)) {
        entregaApagado(false);
        return;
    }
    m_resultado.Respuesta = QStringLiteral("SALIR");
    borraEquipoOnline();
    cierra(QDialog::Rejected, false);
}

void FrmAperturaSesion::CmdTrasferencia_Click()
{
    entregaTransferencia();
}

// One tick of the countdown. The counter goes from 1 to 20: the first 19 ticks show 19 down to 1,
// and the 20th hands over.
void FrmAperturaSesion::Timer1_Timer()
{
    if (SoloCredencial) {
        Timer1->stop();
        return;
    }
    if (ContadorAutoPulsacion == kCuenta) {
        ContadorAutoPulsacion = 1;
        Label2->clear();
        // The countdown ends here: it must not hand over a second time while
        // the shutdown screen is up.
        Timer1->stop();
        if (PoderComunicar)
            entregaTransferencia();
        else
            entregaApagado(true);
        return;
    }
    QPalette colores = Label3->palette();
    // Makes the internet warning blink: white on odd counts, red on even ones.
    colores.setColor(QPalette::WindowText, ContadorAutoPulsacion % 2 ? QColor(Qt::white) : QColor(255, 0, 0));
    Label3->setPalette(colores);
    Label2->setText(QStringLiteral("Auto pulsacion en %1 segundos").arg(kCuenta - ContadorAutoPulsacion));
    ++ContadorAutoPulsacion;
    Label2->repaint();
}

void FrmAperturaSesion::borraEquipoOnline()
{
    IntentaPaso(m_app, QStringLiteral("No se puede borrar el equipo en linea "), [&] { BorraEquipoOnline(m_app); });
}

// Both hand-overs ask here before doing anything else, whichever key or timer started them. On
// refusal m_resultado is left alone, so the caller gets an empty answer with Apagado false.
bool FrmAperturaSesion::entregaPermitida()
{
    if (!SoloCredencial)
        return true;
    // Asked for a credential, this screen has not checked anybody's right to
    // power off or to leave: it only goes back.
    Timer1->stop();
    EscribeLog(m_app, QStringLiteral("Apagado no permitido sin credencial"));
    cierra(QDialog::Rejected, true);
    return false;
}

// Apagado is set before closing so that the caller can tell this from a plain exit. The online
// entry is removed before FrmApagar is shown, since that screen may end the program or the
// machine. The caller's modal call returns only after this method has, so the screen object still
// exists throughout.
void FrmAperturaSesion::entregaApagado(bool desdeCuenta)
{
    if (!entregaPermitida())
        return;
    Timer1->stop();
    m_resultado.Apagado = true;
    cierra(QDialog::Rejected, desdeCuenta);
    borraEquipoOnline();
    FrmApagar apagado(m_app);
    apagado.NoCopia = false;
    m_app.dialogs().show(apagado);
}

// Starts the transfer and gives it a second before the shutdown screen goes up. Unlike
// entregaApagado, it neither closes this dialog nor sets Apagado.
void FrmAperturaSesion::entregaTransferencia()
{
    if (!entregaPermitida())
        return;
    Timer1->stop();
    ArrancaTransferencias(m_app);
    pausa(1000);
    FrmApagar apagado(m_app);
    apagado.SalirTrasferencias = true;
    borraEquipoOnline();
    m_app.dialogs().show(apagado);
}

ResultadoAperturaSesion MuestraAperturaSesion(App &app, bool ocultaSalir, bool cerrando, bool comunicar,
                                              const QString &mensaje)
{
    app.state<EstadoDialogos>().TextoMensaje = mensaje;
    if (ModoHuella(app)) {
        FrmAperturaSesionHuella pantalla(app);
        pantalla.OcultaSalir = ocultaSalir;
        pantalla.ESTOYENZETA = cerrando;
        pantalla.PoderComunicar = comunicar;
        app.dialogs().show(pantalla);
        return pantalla.Resultado();
    }
    ResultadoAperturaSesion resultado;
    {
        // The inner block destroys the screen before the group lookup, so the answer is copied out
        // first; Resultado() returns a reference into the screen.
        FrmAperturaSesion pantalla(app);
        pantalla.OcultaSalir = ocultaSalir;
        pantalla.ESTOYENZETA = cerrando;
        pantalla.PoderComunicar = comunicar;
        app.dialogs().show(pantalla);
        resultado = pantalla.Resultado();
    }
    // Looks up whatever was answered, "SALIR" and an empty answer included. Without a group the
    // answer stays as it was, so a caller can receive either a group or a raw code.
    const QString grupo = DameGrupoOperador(app, resultado.Respuesta);
    if (!grupo.isEmpty())
        resultado.Respuesta = grupo;
    return resultado;
}

} // namespace tpv
