/*
 * Offers the operator the maintenance actions of the automatic cash drawer, with the keys chosen
 * by CajonTipo. The constructor decides which keys show, and ColocaBotones packs the ones left
 * into a grid after each change. Most handlers follow the same path: check a right, ask for
 * confirmation, send the command, and close the menu when a positive result comes back.
 * EstadoCajon carries what must outlive one menu, such as hidden keys, the caption of the restart
 * key and the balances. Free functions at the end open the menu and reach it while it is open.
 */
#include "payment/frm_opciones_cajon.h"

#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "payment/comandos_cajon.h"
#include "payment/contado_cajon.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/programa_cajon.h"
#include "platform/vb_format.h"
#include "platform/wait.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "core/rutas_ficheros.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/ventana_dialogo.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tpv {

namespace {

// Lets the free functions find the menu now on screen. QPointer turns null by itself if the dialog
// is destroyed.
struct OpcionesCajonAbiertas {
    QPointer<FrmOpcionesCajon> Abierta;
};

const QString kMarca = QStringLiteral("ESPERANDO POL CAJON");

// The parent owns the key. Its object name matters beyond display: BotonesOcultosCajon stores
// these names to keep keys hidden.
ui::TouchButton *boton(QWidget *padre, const char *nombre, const QString &caption, int ancho = 200, int alto = 100)
{
    auto *b = new ui::TouchButton(caption, padre);
    b->setObjectName(QLatin1String(nombre));
    b->resize(ancho, alto);
    return b;
}

} // namespace

// Does its work once per application state, however many menus are built. Every type but "1" also
// gets the marker in MarcaRelanzarCajon.
void CargaOpcionesCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    if (c.OpcionesCajonCargadas)
        return;
    c.OpcionesCajonCargadas = true;
    EscribeLog(app, QStringLiteral("Opciones Cajon automatico"));
    if (app.state<ParametrosCobro>().CajonTipo != u"1")
        c.MarcaRelanzarCajon = kMarca;
}

FrmOpcionesCajon::FrmOpcionesCajon(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmOpcionesCajon"));
    setModal(true);
    resize(720, 560);
    FrameCentrado = ui::MarcoCentrado(*this, QSize(720, 560));
    Label1 = new QLabel(QStringLiteral("Opciones Cajón Automático"), FrameCentrado);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, 720, 50);
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setPointSize(16);
    f.setBold(true);
    Label1->setFont(f);
    Command1 = boton(FrameCentrado, "Command1", QStringLiteral("Acceso menú cajón automático"));
    CmdRepetir = boton(FrameCentrado, "CmdRepetir", QStringLiteral("Enviar todos los billetes a staker"));
    Command5 = boton(FrameCentrado, "Command5", QStringLiteral("Reactivar cajón automático"));
    SonicClickUltra1 =
        boton(FrameCentrado, "SonicClickUltra1", QStringLiteral("Eliminar descuadre caja automática - Palvó"));
    Command2 = boton(FrameCentrado, "Command2", QStringLiteral("Retirar Staker billetes"));
    Command4 = boton(FrameCentrado, "Command4", QStringLiteral("Desactivar cajón automático hasta proximo reinicio"));
    SonicClickUltra3 = boton(FrameCentrado, "SonicClickUltra3", QStringLiteral("Retirar Staker monedas"));
    SonicClickUltra6 = boton(FrameCentrado, "SonicClickUltra6", QStringLiteral("Recaudación a fondo de caja"));
    SonicClickUltra5 = boton(FrameCentrado, "SonicClickUltra5", QStringLiteral("Hard reset"));
    SonicClickUltra4 = boton(FrameCentrado, "SonicClickUltra4", QStringLiteral("Retirar hopper mixto"));
    Command3 = boton(FrameCentrado, "Command3", QStringLiteral("Salir"));
    SonicClickUltra2 = boton(FrameCentrado, "SonicClickUltra2", QStringLiteral("Enviar todas las monedas a Staker"));

    const auto conecta = [this](ui::TouchButton *b, void (FrmOpcionesCajon::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    conecta(Command1, &FrmOpcionesCajon::Command1_Click);
    conecta(CmdRepetir, &FrmOpcionesCajon::CmdRepetir_Click);
    conecta(Command2, &FrmOpcionesCajon::Command2_Click);
    conecta(Command3, &FrmOpcionesCajon::Command3_Click);
    conecta(Command4, &FrmOpcionesCajon::Command4_Click);
    conecta(Command5, &FrmOpcionesCajon::Command5_Click);
    conecta(SonicClickUltra1, &FrmOpcionesCajon::SonicClickUltra1_Click);
    conecta(SonicClickUltra2, &FrmOpcionesCajon::SonicClickUltra2_Click);
    conecta(SonicClickUltra3, &FrmOpcionesCajon::SonicClickUltra3_Click);
    conecta(SonicClickUltra4, &FrmOpcionesCajon::SonicClickUltra4_Click);
    conecta(SonicClickUltra5, &FrmOpcionesCajon::SonicClickUltra5_Click);
    conecta(SonicClickUltra6, &FrmOpcionesCajon::SonicClickUltra6_Click);

    CargaOpcionesCajon(app);
    // Which keys each machine type offers, and their captions.
    const QString t = app.state<ParametrosCobro>().CajonTipo;
    Command5->setVisible(t != u"1");
    // The five optional keys start hidden and the type tests below bring back the ones that apply.
    // Type "5", for example, gets SonicClickUltra5 and SonicClickUltra2. A new type therefore
    // shows none of them until it has its own test.
    SonicClickUltra3->hide();
    SonicClickUltra6->hide();
    SonicClickUltra5->hide();
    SonicClickUltra4->hide();
    SonicClickUltra2->hide();
    if (t == u"2" || t == u"3" || t == u"9")
        CmdRepetir->hide();
    if (t == u"6")
        CmdRepetir->setCaption(QStringLiteral("Envio billetes a staker"));
    if (t == u"8")
        CmdRepetir->setCaption(QStringLiteral("Retirar fondo caja y quitar staker"));
    if (t == u"3" || t == u"8")
        Command2->hide();
    if (t == u"9")
        Command2->setCaption(QStringLiteral("Retirada stakers"));
    if (t == u"7") {
        SonicClickUltra3->show();
        SonicClickUltra6->show();
    }
    if (t == u"4") {
        SonicClickUltra6->show();
        SonicClickUltra4->show();
    }
    if (t == u"5") {
        SonicClickUltra5->show();
        SonicClickUltra2->show();
    }
    if (t == u"6") {
        SonicClickUltra4->setCaption(QStringLiteral("Abrir tapa billetes"));
        SonicClickUltra4->show();
    }
    if (t == u"8") {
        SonicClickUltra2->setCaption(QStringLiteral("Vaciar staker"));
        SonicClickUltra2->show();
    }
    // RotulaRelanzarCajon may have stored a caption while no menu was open; it is picked up here.
    if (!app.state<EstadoCajon>().RotuloRelanzarCajon.isEmpty())
        Command5->setCaption(app.state<EstadoCajon>().RotuloRelanzarCajon);
    if (app.state<EstadoCajon>().ConCajonAuto && !app.state<AjustesCajonAutomatico>().CajonServidor)
        Command1->hide();
    // Comes after the type rules so that it overrides them: a key put away by ocultaSiempre stays
    // away even where its type would show it. Names that match no key are skipped.
    for (const QString &oculto : app.state<EstadoCajon>().BotonesOcultosCajon)
        if (auto *b = findChild<ui::TouchButton *>(oculto))
            b->hide();
    const QPixmap fondo = ui::FrmDibujosMesas::NuevosimagenBotones128(3);
    for (ui::TouchButton *b : findChildren<ui::TouchButton *>())
        b->setPicture(b == Command3 ? ui::FrmDibujosMesas::ImageList48(1) : fondo);
    // Has to follow all the hiding and showing above, because the grid is built from the keys that
    // remain.
    ColocaBotones();
}

void FrmOpcionesCajon::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ColocaBotones();
}

// The keys are laid out again each time the menu becomes the active window,
// so also when a message screen closes over it.
bool FrmOpcionesCajon::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ColocaBotones();
    return QDialog::event(event);
}

// Fills three columns row by row, with room for four rows, in the order of the list; "Salir" is
// last and so always closes the grid. In a 720 x 560 frame with a 50 title and 200 x 100 keys, the
// gaps are (720 - 600) / 4 = 30 and (560 - 50 - 400) / 5 = 22. The fifth key (n = 4) falls in
// column 1, row 1, at x = 200 + 60 = 260 and y = 50 + 100 + 44 = 194.
void FrmOpcionesCajon::ColocaBotones()
{
    BotonesVisibles.clear();
    // Tests isHidden, not isVisible: until the dialog itself is on screen isVisible is false for
    // every child, and the constructor's call would find no keys.
    for (ui::TouchButton *b : {Command1, Command2, Command4, Command5, SonicClickUltra1, SonicClickUltra2,
                               SonicClickUltra3, SonicClickUltra4, SonicClickUltra5, SonicClickUltra6, CmdRepetir,
                               Command3})
        if (!b->isHidden())
            BotonesVisibles.append(b);
    const int w = Command1->width(), h = Command1->height();
    const int W = FrameCentrado->width(), H = FrameCentrado->height(), T = Label1->height();
    const int gx = (W - 3 * w) / 4;
    const int gy = (H - T - 4 * h) / 5;
    for (int n = 0; n < BotonesVisibles.size(); ++n) {
        ui::TouchButton *b = BotonesVisibles[n];
        const int c = n % 3, r = n / 3;
        b->move(c * b->width() + (c + 1) * gx, T + r * b->height() + (r + 1) * gy);
    }
}

// Does nothing when the menu is not on screen, so handlers and the free function of the same name
// may call it at any moment.
void FrmOpcionesCajon::OcultaOpciones()
{
    if (isVisible())
        accept();
}

// Returns true without asking when the operator needs no password for this right; otherwise the
// outcome of the password request decides. A call may therefore open a screen, so the order of
// these checks is visible to the operator.
bool FrmOpcionesCajon::permitido(const QString &permiso, const QString &textoClave)
{
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    if (!DebePedirClave(m_app, operador, permiso))
        return true;
    return PideClaveOperacion(m_app, operador, permiso, textoClave);
}

void FrmOpcionesCajon::log(const QString &t) { EscribeLog(m_app, t); }

// Hides the key in this menu and, through the list in EstadoCajon, in those built later. The name
// is added once, however often this runs.
void FrmOpcionesCajon::ocultaSiempre(ui::TouchButton *b)
{
    b->hide();
    auto &ocultos = m_app.state<EstadoCajon>().BotonesOcultosCajon;
    if (!ocultos.contains(b->objectName()))
        ocultos.append(b->objectName());
    // The menu may stay open (the command failed): the other keys close up.
    ColocaBotones();
}

Centimos FrmOpcionesCajon::DameSaldoCajon()
{
    // The tpv:: prefix is needed: without it the name would find this member, which takes no
    // argument.
    return tpv::DameSaldoCajon(m_app);
}

// A failed reading warns the operator and returns kSinSaldoCajon, which is a marker and not an
// amount. Callers that calculate with the result must test for it first.
Centimos DameSaldoCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    c.ClaveComandoCajon = ClaveNivelesCajon(app);
    if (ConsultaNivelesCajon(app, c.ClaveComandoCajon) == -1) {
        Aviso(app, QStringLiteral("Problema en consulta niveles del cajon"));
        return kSinSaldoCajon;
    }
    return c.ImporteCajon;
}

// Opens the machine's own menu at the highest access level the credentials allow. The level
// travels in front of the key, separated by '#', so an operator with C_CAJON_2 but not C_CAJON
// sends "NIVEL2#" followed by the key.
void FrmOpcionesCajon::Command1_Click()
{
    if (!PermisosDisponibles(m_app, QStringLiteral("C_CAJON")))
        return;
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Introduzca las credenciales validas para acceso cajon");
    const std::optional<QString> clave = MuestraPantallaClave(m_app);
    if (!clave)
        return;
    const QString &respuesta = *clave;
    // The two arrays are paired by index and ordered from the widest right down; each loop stops
    // at the first right granted.
    const char *derechos[] = {"C_CAJON", "C_CAJON_2", "C_CAJON_3"};
    const char *niveles[] = {"", "NIVEL2", "NIVEL3"};
    // Optional because the first level is an empty string: a plain text could not tell full access
    // from none.
    std::optional<QString> nivel;
    const auto &pg = m_app.state<ParametrosCobro>();
    if (pg.HuellaActivo && m_app.state<AjustesConexion>().EsSqlServer && respuesta.contains(u'#')) {
        // Takes everything after the first '#', so an answer of "12#34" names operator "34". The
        // rights are then those of that operator, not of the one selling.
        const QString operador = respuesta.section(u'#', 1);
        for (int i = 0; i < 3 && !nivel; ++i)
            if (DamePermisoOperador(m_app, operador, QLatin1String(derechos[i]), true).startsWith(u'1'))
                nivel = QLatin1String(niveles[i]);
        if (!nivel)
            Aviso(m_app, QStringLiteral("No tiene privilegios"));
    } else {
        // Here the answer is a password, checked for the current operator against each right in
        // turn.
        const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
        for (int i = 0; i < 3 && !nivel; ++i)
            if (CompruebaPermiso(m_app, respuesta, QLatin1String(derechos[i]), operador) == u"1")
                nivel = QLatin1String(niveles[i]);
    }
    if (!nivel) {
        Aviso(m_app, QStringLiteral("No tiene acceso al modulo"));
        return;
    }
    log(QStringLiteral("Accediendo al menu del cajon automatico"));
    const QString t = pg.CajonTipo;
    if (t == u"1")
        AvisoImportante(m_app, QStringLiteral("Para evitar descuadres no realizar movimientos de caja desde el menu Cashdro") + u'\r'
                                   + QStringLiteral("Para realizar entradas y salidas, acceda a atraves del programa PALVO"));
    if (t == u"3") {
        // The balance is read before the back office opens, since the operator can move cash in
        // there.
        m_app.state<EstadoCajon>().SaldoAntesCajon = DameSaldoCajon();
        m_app.state<VisitaBackofficeCajon>().Visitado = true;
        m_app.state<EstadoFrmMensajeTiempo>().MasTiempo = true;
        d.TextoMensaje = QStringLiteral("Espere a que aparezca el CG backoffice");
        frmmensajetiemposhow(m_app);
        LanzaTecladoPantalla(m_app);
    }
    AbreMenuCajon(m_app, *nivel + u'#' + ClaveLargaCajon(m_app));
    // Type "3" is left with the restart key alone: the monitor is stopped, and the drawer has to
    // be reactivated before the other actions make sense.
    if (t == u"3") {
        DetieneMonitorCajon(m_app);
        for (ui::TouchButton *b : {Command1, CmdRepetir, Command2, Command4, Command3, SonicClickUltra1})
            b->hide();
        Command5->show();
        ColocaBotones();
    }
}

// One key with three jobs, matching the captions set in the constructor: type "8" withdraws the
// cash fund and the cassette, type "6" asks how many notes to send, and the remaining types that
// show it send them all.
void FrmOpcionesCajon::CmdRepetir_Click()
{
    const QString t = m_app.state<ParametrosCobro>().CajonTipo;
    if (t == u"8") {
        if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para retirar staker")))
            return;
        log(QStringLiteral("Inicio fondo caja y retirada cassette"));
        if (RetiraCassetteSinEspera(m_app, ClaveSelloCajon(m_app)) > 0) {
            Aviso(m_app, QStringLiteral("Espere a que termine, los stakers se pondran a cero"));
            OcultaOpciones();
        }
        return;
    }
    if (t == u"6") {
        if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para envio billetes staker")))
            return;
        FrmOpcionesCajonStaker picker(m_app, this);
        m_app.dialogs().show(picker);
        // Empty when the picker was cancelled; nothing is sent then.
        if (!picker.Resultado())
            return;
        const QString opcion = *picker.Resultado();
        if (EnviaBilletesCassette(m_app, ClaveLargaCajon(m_app), opcion) > 0)
            log(QStringLiteral("TraspasoCasseteCashDro. opcion ") + opcion);
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea enviar TODOS los billetes al cassete?") + u'\r'
                         + QStringLiteral("Los billetes en el cassette no son accesibles para dar cambio")))
        return;
    log(QStringLiteral("Enviamos billetes staker"));
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para envio billetes staker")))
        return;
    if (EnviaBilletesCassette(m_app, ClaveLargaCajon(m_app), QStringLiteral("1")) > 0)
        log(QStringLiteral("TraspasoCasseteCashDro"));
}

void FrmOpcionesCajon::Command2_Click()
{
    // With this file present on a type "4" machine the staker is taken out by hand with its key,
    // so the handler explains that and sends no command.
    if (m_app.state<ParametrosCobro>().CajonTipo == u"4"
        && QFile::exists(m_app.folder().file(QStringLiteral("palvoglory_c5.dat")))) {
        Aviso(m_app, QStringLiteral("En el equipo C5 , para retirar el staker , solor tiene que usar la llave, sacar el "
                                    "staker, vaciarlo y volver a introducirlo"));
        OcultaOpciones();
        return;
    }
    log(QStringLiteral("intento retirada de staker"));
    const QString prompt = QStringLiteral("Clave para recaudar staker");
    // Any one of the three rights is enough. Each is tried only after the one before has been
    // refused, so the operator may be asked more than once.
    if (!permitido(QStringLiteral("C_CAJON"), prompt) && !permitido(QStringLiteral("C_CAJON_2"), prompt)
        && !permitido(QStringLiteral("C_CAJON_3"), prompt))
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Desea Retirar/cambiar el cassete?")))
        return;
    log(QStringLiteral("Inicio retirada de cassette"));
    // On a result of zero or less the menu stays open, so the operator can try again.
    if (RetiraCassette(m_app, ClaveSelloCajon(m_app), false) > 0) {
        log(QStringLiteral("retirada de cassette"));
        OcultaOpciones();
    }
}

void FrmOpcionesCajon::Command3_Click() { OcultaOpciones(); }

// GrabaDesactivaCajon records the deactivation and clearing ConCajonAuto applies it in the running
// program. The control programs are ended after that, except for type "9", whose programs are left
// running.
void FrmOpcionesCajon::Command4_Click()
{
    if (!permitido(QStringLiteral("CAJON_OFF"), QStringLiteral("Permisos para desactivar cajón"))) {
        Aviso(m_app, QStringLiteral("Clave no valida"));
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea desactivar el cajon automatico? ") + u'\r'
                         + QStringLiteral("Si hay mas TPV hay que desconectarlos individualmente")))
        return;
    GrabaDesactivaCajon(m_app);
    m_app.state<EstadoCajon>().ConCajonAuto = false;
    log(QStringLiteral("Desactivamos cajon a peticion operador"));
    const QString t = m_app.state<ParametrosCobro>().CajonTipo;
    if (t != u"9")
        for (const QString &p : ProgramasCajonTipo(t))
            TerminaProceso(m_app, p);
    OcultaOpciones();
}

// No right is asked: after a type 3 back office this key is the only way
// on, also for an operator let in at a lower access level.
void FrmOpcionesCajon::Command5_Click()
{
    ReactivaCAjonAuto(m_app);
}

void FrmOpcionesCajon::SonicClickUltra1_Click()
{
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para ajustar cajas"))) {
        log(QStringLiteral("Fallo clave Intento ajuste cajas caja"));
        return;
    }
    log(QStringLiteral("Entramos en ajuste cajas caja"));
    // If the mismatch could not be removed, the menu offers the staker withdrawal in place of the
    // machine's menu, and the grid is rebuilt for the swap.
    if (!EliminaDescuadreCajon(m_app)) {
        Command2->show();
        Command1->hide();
        ColocaBotones();
    }
}

// Type "8" empties the drawer with this key; otherwise it sends all the coins to the staker, where
// they no longer serve as change.
void FrmOpcionesCajon::SonicClickUltra2_Click()
{
    if (m_app.state<ParametrosCobro>().CajonTipo == u"8") {
        if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para vaciado ")))
            return;
        if (!Pregunta(m_app, QStringLiteral("¿Desea vaciar el cajon?")))
            return;
        if (RetiraStakerMonedasSinEspera(m_app, ClaveSelloCajon(m_app)) > 0) {
            Aviso(m_app, QStringLiteral("Espere a que termine, los stakers se pondran a cero"));
            OcultaOpciones();
        }
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea enviar TODAS las monedas al staker?") + u'\r'
                         + QStringLiteral("Las monedas enviadas el staker no son accesibles para dar cambio")))
        return;
    log(QStringLiteral("Enviamos monedas staker"));
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para envio monedas al staker")))
        return;
    if (EnviaMonedasStaker(m_app, ClaveLargaCajon(m_app)) > 0)
        log(QStringLiteral("TraspasoMonedasCasseteCashDro"));
}

// Two confirmations surround the password: the first warns that the physical key is needed, the
// second comes right before the command.
void FrmOpcionesCajon::SonicClickUltra3_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Desea retirar el staker de monedas?") + u'\r'
                         + QStringLiteral("Es muy importante disponer de la llave para sacar el modulo de monedas.")))
        return;
    log(QStringLiteral("Retirada de staker monedas"));
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para recaudar")))
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Desea Retirar el cassete de monedas?")))
        return;
    if (RetiraStakerMonedas(m_app, ClaveSelloCajon(m_app), false) > 0) {
        log(QStringLiteral("retirada de cassette monedas"));
        OcultaOpciones();
    }
}

void FrmOpcionesCajon::SonicClickUltra4_Click()
{
    if (m_app.state<ParametrosCobro>().CajonTipo == u"6") {
        // Opening the notes cover gives access to the cash: it asks for the
        // same right as every other withdrawal key.
        if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para abrir tapa billetes")))
            return;
        if (!Pregunta(m_app, QStringLiteral("¿Desea Abrir la tapa de acceso a billetes?")))
            return;
        // Put away before the command is sent, so the key cannot be pressed again for a cover that
        // is already opening.
        ocultaSiempre(SonicClickUltra4);
        AbreTapaBilletes(m_app, ClaveSelloCajon(m_app));
        log(QStringLiteral("Abriendo tapa de billetes"));
        OcultaOpciones();
        return;
    }
    log(QStringLiteral("Retirada de staker mixto"));
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para hooper mixto")))
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Desea sacar el hopper mixto de monedas?")))
        return;
    // Hidden before the outcome is known, and it stays hidden if the withdrawal fails; in that
    // case the menu remains open without it.
    ocultaSiempre(SonicClickUltra4);
    if (RetiraHopperMixto(m_app, ClaveSelloCajon(m_app)) > 0) {
        log(QStringLiteral("retirada de hopper mixto monedas"));
        OcultaOpciones();
    }
}

void FrmOpcionesCajon::SonicClickUltra5_Click()
{
    // A reset stops the machine for every till it serves: it asks for the
    // machine's right like the other keys that act on it.
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para reset del cajon")))
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Continuar con el reset de la maquina?")))
        return;
    PonPunteroEspera();
    ReiniciaCajon(m_app, ClaveLargaCajon(m_app));
    // The machine gets time to restart before the connection is set up again; reactivating at once
    // would address it in the middle of its reset.
    platform::sleepKeepingAlive(m_app.state<TiemposCajon>().EsperaReinicio);
    ReactivaCAjonAuto(m_app);
    PonPunteroNormal();
}

// For type "4" an outside program does the collecting, so the amount is worked out from the
// balance before and after it. The other types leave the whole job to RecaudaFondoCajaCajon.
void FrmOpcionesCajon::SonicClickUltra6_Click()
{
    if (!permitido(QStringLiteral("C_CAJON"), QStringLiteral("Clave para recaudar fondo de caja")))
        return;
    if (m_app.state<ParametrosCobro>().CajonTipo != u"4") {
        log(QStringLiteral("Realizar cierre hasta fondo de caja"));
        RecaudaFondoCajaCajon(m_app);
        return;
    }
    const QString collect = BuscaRuta(DameRutaPrograma(m_app) + QStringLiteral("/collect.exe"));
    if (collect.isEmpty()) {
        Aviso(m_app, QStringLiteral("Para usar esta función tiene que tener el programa collect.exe"));
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("Se va a recaudar a fondo de caja. ¿Dese continuar?")))
        return;
    auto &c = m_app.state<EstadoCajon>();
    c.SaldoAntesCajon = DameSaldoCajon();
    log(QStringLiteral("Iniciado fondo de caja"));
    log(QStringLiteral("Saldo antes de recaudar fondo ") + TextoNumero(DeCentimos(c.SaldoAntesCajon)));
    IniciaProceso(m_app, DevuelveRuta(collect), {}, DameRutaPrograma(m_app));
    // The operator's confirmation marks the end of the collection; the pause after it lets the
    // machine settle before the second reading.
    AvisoImportante(m_app, QStringLiteral("Pulse continuar cuando se termine de recaudar el fondo de caja"));
    PonPunteroEspera();
    platform::sleepKeepingAlive(m_app.state<TiemposCajon>().EsperaRecaudacion);
    PonPunteroNormal();
    c.SaldoDespuesCajon = DameSaldoCajon();
    log(QStringLiteral("Fondo caja terminado"));
    log(QStringLiteral("Saldo despues fondo ") + TextoNumero(DeCentimos(c.SaldoDespuesCajon)));
    // Must come before the comparison and the subtraction: with a failed reading the difference
    // would be a meaningless amount in the cash records.
    if (c.SaldoAntesCajon == kSinSaldoCajon || c.SaldoDespuesCajon == kSinSaldoCajon)
        return;
    if (c.SaldoAntesCajon == c.SaldoDespuesCajon) {
        log(QStringLiteral("No hubo recaudación a fondo de caja"));
        Aviso(m_app, QStringLiteral("No hay retirada de fondo de caja o no ha terminado el proceso"));
        return;
    }
    // Built before the next statement, which overwrites the earlier balance that this text shows.
    const QString resumen = QStringLiteral("Saldo antes ") + FormateaCentimos(c.SaldoAntesCajon) + u'€' + u'\r'
                            + QStringLiteral("Saldo al finalizar el fondo caja ")
                            + FormateaCentimos(c.SaldoDespuesCajon) + u'€';
    // From here SaldoAntesCajon holds the amount collected, not a balance: 100000 cents before and
    // 30000 after leave 70000, that is 700,00.
    c.SaldoAntesCajon = c.SaldoAntesCajon - c.SaldoDespuesCajon;
    log(resumen);
    AvisoImportante(m_app, resumen);
    const Centimos importe = std::abs(c.SaldoAntesCajon);
    const QString textoImporte = TextoNumero(DeCentimos(importe));
    const QString signo = m_app.state<ParametrosMoneda>().SimboloMoneda;
    log(QStringLiteral("Recaudación a fondo de caja") + textoImporte + u' ' + signo);
    // The clock is read once so that date and time belong together even around midnight.
    const QDateTime ahora = m_app.clock().now();
    MovimientoCaja m;
    m.TMOVIMI = QStringLiteral("MENU_CAJON");
    m.NCaja = m_app.state<AjustesCaja>().CajaDefecto;
    m.Importe = importe;
    // The amount is stored positive; this flag is what makes the movement a withdrawal.
    m.ENTRADA = false;
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    m.Responsable = QStringLiteral("Recaudacion a fondo caja ") + textoImporte + u' ' + signo;
    // The cash has left the machine by now, so a failure to save cannot undo it. The operator is
    // told the amount that went unrecorded, and the cause goes to the log.
    try {
        GrabaMovimientoCaja(m_app, m);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido registrar la recaudación a fondo de caja de ") + textoImporte + u' '
                     + signo);
        log(QStringLiteral("Recaudacion a fondo caja ") + QString::fromUtf8(e.what()));
    }
}

// The menu lives on the stack, and its address is registered only while it is being shown.
void MuestraOpcionesCajon(App &app, QWidget *parent)
{
    FrmOpcionesCajon menu(app, parent);
    app.state<OpcionesCajonAbiertas>().Abierta = &menu;
    app.dialogs().show(menu);
    app.state<OpcionesCajonAbiertas>().Abierta = nullptr;
}

// A type of one digit from "1" to "9" gets this menu; anything else, such as an empty text, "0" or
// "12", goes straight to the machine's own. The length is tested first so that t[0] is not read
// from an empty string.
void MenuCajonAutomatico(App &app, QWidget *parent)
{
    const QString t = app.state<ParametrosCobro>().CajonTipo;
    if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'9') {
        if (t == u"3")
            app.state<EstadoCajon>().AccesoDesdeCaja = false;
        MuestraOpcionesCajon(app, parent);
        return;
    }
    AbreMenuCajon(app, ClaveLargaCajon(app));
}

void OcultaOpciones(App &app)
{
    if (FrmOpcionesCajon *m = app.state<OpcionesCajonAbiertas>().Abierta)
        m->OcultaOpciones();
}

// Stores the caption for menus built later and also changes the key of the one that is open, if
// there is one.
void RotulaRelanzarCajon(App &app, const QString &rotulo)
{
    app.state<EstadoCajon>().RotuloRelanzarCajon = rotulo;
    if (FrmOpcionesCajon *m = app.state<OpcionesCajonAbiertas>().Abierta)
        m->Command5->setCaption(rotulo);
}

// A missing program and one that fails to start (a result of 0) end in the same message, which
// gives the path where it is expected.
void LanzaTecladoPantalla(App &app)
{
    const QString teclado = BuscaRuta(DameRutaPrograma(app) + QStringLiteral("/teclado.exe"));
    if (!teclado.isEmpty() && IniciaProceso(app, teclado, {}, DameRutaPrograma(app)) != 0)
        return;
    CajaSistema(app, QMessageBox::Information, QStringLiteral("Falta teclado"),
                QStringLiteral("No se encuentra el teclado. Coloque el teclado en ") + DameRutaPrograma(app)
                    + QStringLiteral("/teclado.exe"));
}

// Offers how many notes to send and keeps the choice as the text that EnviaBilletesCassette
// receives.
FrmOpcionesCajonStaker::FrmOpcionesCajonStaker(App &, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOpcionesCajonStaker"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Opciones envío billetes a staker"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    l->addWidget(Label1);
    // Each row ties a member pointer to its key's name, caption and option value. Row order is
    // screen order, and a null value marks the cancel key.
    const struct {
        ui::TouchButton **boton;
        const char *nombre;
        const char *caption;
        const char *valor;
    } opciones[] = {
        {&CmdRepetir, "CmdRepetir", "Vaciar todos los billetess a Staker", "1"},
        {&SonicClickUltra1, "SonicClickUltra1", "Enviar billetes hasta nivel base", "2"},
        {&SonicClickUltra2, "SonicClickUltra2", "Enviar billetes hasta nivel trabajo", "3"},
        {&SonicClickUltra4, "SonicClickUltra4", "Enviar billetes hasta cantidad", "4"},
        {&SonicClickUltra3, "SonicClickUltra3", "Cancelar", nullptr},
    };
    // The choices inside the frame, under the title.
    FrameCentrado = new QFrame(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    auto *marco = new QVBoxLayout(FrameCentrado);
    marco->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FrameCentrado);
    for (const auto &o : opciones) {
        *o.boton = boton(FrameCentrado, o.nombre, QString::fromUtf8(o.caption), 300, 70);
        (*o.boton)->setMinimumHeight(70);
        (*o.boton)->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(3));
        marco->addWidget(*o.boton);
        // Copied out because the table is gone once the constructor ends; the pointer itself stays
        // valid, as it refers to a string literal.
        const char *valor = o.valor;
        connect(*o.boton, &QAbstractButton::clicked, this, [this, valor] {
            if (valor)
                m_opcion = QString::fromLatin1(valor);
            else
                m_opcion.reset();
            valor ? accept() : reject();
        });
    }
}

} // namespace tpv
