/*
 * Offers a till's secondary functions as a grid of touch buttons and tells the caller how the
 * screen ended. The constructor creates the buttons, places those that the offer allows, then
 * connects their actions. Some actions open a dialog on top and come back here; others fill Codigo
 * and DocumentoTraer through terminaCon, or set Accion through cierra, and leave the work to the
 * caller. Rights are asked for at the press, not when the grid is built. Flags set before the
 * screen is shown make it press one of its own buttons, and a marker file makes it run the budget
 * search alone.
 */
#include "documents/frm_opciones.h"

#include "backoffice/frm_entradas_mercancia.h"
#include "customers/frm_busca_codigo_bono.h"
#include "customers/frm_control_clientes.h"
#include "core/app.h"
#include "rights/clave_operacion.h"
#include "rights/grupos_usuarios.h"
#include "services/frm_camaras.h"
#include "services/frm_musica.h"
#include "services/asistencia_remota.h"
#include "services/ip_publica.h"
#include "startup/secuencia_arranque.h"
#include "core/mensajes.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "customers/frm_recarga_t_empresa.h"
#include "documents/acciones_opciones.h"
#include "documents/acciones_sistema.h"
#include "documents/configura_menus.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_informacion_software.h"
#include "documents/frm_ver_documento.h"
#include "documents/presupuestos_opciones.h"
#include "payment/frm_avisos_zapper.h"
#include "payment/frm_opciones_cajon.h"
#include "printing/frm_imprimir.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"
#include "state/estado_pantalla_ventas.h"
#include "state/ajustes_impresion.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"
#include "core/servicios.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QFileInfo>
#include <QTimer>

#include <optional>

namespace tpv {

namespace {

// Twips, the unit of the design; at 15 to a pixel the screen is 1020 x 760, a button 175 x 87 and
// the title 33 high.
constexpr int kAnchoOpciones = 15300;  // inside 1024 x 768
constexpr int kAltoOpciones = 11400;
constexpr int kAnchoBoton = 2625;
constexpr int kAltoBoton = 1305;
constexpr int kAltoTitulo = 495;

} // namespace

FrmOpciones::FrmOpciones(App &app, const OfertaOpciones &o, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("frmopciones"), QStringLiteral("Opciones"), QColor(28, 28, 28));
    resize(ui::twips(kAnchoOpciones), ui::twips(kAltoOpciones));

    // The title, the footer and the buttons are children of this frame, so moving it in
    // resizeEvent keeps the whole screen centred, and disabling it blocks the buttons together.
    FrameCentrado = ui::MarcoCentrado(*this, QSize(ui::twips(kAnchoOpciones), ui::twips(kAltoOpciones)));

    Label1 = new QLabel(QStringLiteral("OPCIONES"), FrameCentrado);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect((kAnchoOpciones - 2655) / 2, 0, 2655, kAltoTitulo));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setFont(ui::dialogFont(16, true));

    Label3 = new QLabel(TextoDondeEstanDatos(app), FrameCentrado);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(ui::twipsRect((kAnchoOpciones - 10695) / 2, kAltoOpciones - 255 - 120, 10695, 255));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("color: grey;"));

    // The order matters: the buttons must exist before they are placed and connected, and the last
    // step needs the grid list that ofreceBotones returns.
    creaBotones();
    const QList<ui::TouchButton *> rejilla = ofreceBotones(o);
    conectaCierres();
    conectaAjustes();
    conectaPantallas();
    conectaNoDisponibles(rejilla);
    // A click on the title shows the hidden program's floating button again.
    Label1->installEventFilter(this);

    // The automatic budget station: no grid key can be pressed; the budget
    // search opens by itself a moment after the screen.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &FrmOpciones::Timer1_Timer);
    if (QFileInfo::exists(app.folder().file(QStringLiteral("PresupuestosAuto.dat")))) {
        // Disabling the frame disables its children, so the user can press no button while the
        // timer runs or afterwards.
        FrameCentrado->setEnabled(false);
        Timer1->start();
    }
}

void FrmOpciones::creaBotones()
{
    // Gives a button its name, size, font and picture but no position; the grid places it later. A
    // null picture is skipped, as with the minimise button.
    auto boton = [this](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->resize(ui::twips(kAnchoBoton), ui::twips(kAltoBoton));
        b->setFont(ui::dialogFont(11, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    namespace D = ui::FrmDibujosMesas;
    Command9 = boton("Command9", QStringLiteral("Imprimir contado"), D::ImageList48(13));
    CmdRepetir = boton("CmdRepetir", QStringLiteral("Repetir"), D::Menosusado(4));
    CmdAbono = boton("CmdAbono", QStringLiteral("Anulación"), D::ImageList48(8));
    Command1 = boton("Command1", QStringLiteral("Recupera lineas doc"), D::Menosusado(10));
    fpEmer = boton("fpEmer", QStringLiteral("Soporte"), D::ImageList48(43));
    Command20 = boton("Command20", QStringLiteral("Imprimir al Cerra Venta"), D::ImageList48(12));
    Command2 = boton("Command2", QStringLiteral("Reenviar Orden Cocina"), D::Menosusado(3));
    command4 = boton("command4", QStringLiteral("Ver Documento"), D::ImageList48(6));
    Command8 = boton("Command8", QStringLiteral("Clientes"), D::ImageList48(26));
    Command8->setToolTip(QStringLiteral("Selecciona Cliente"));
    Command10 = boton("Command10", QStringLiteral("Documentos Sin Cierre"), D::Menosusado(5));
    Command24 = boton("Command24", QStringLiteral("Configura Menús"), D::ImageList48(20));
    Command23 = boton("Command23", QStringLiteral("Cambio de tarifa"), D::ImageList48(49));
    Command3 = boton("Command3", QStringLiteral("Bote"), D::ImageList48(28));
    SonicClickUltra8 = boton("SonicClickUltra8", QStringLiteral("Versión"), D::ImageList48(47));
    SonicClickUltra3 = boton("SonicClickUltra3", QStringLiteral("Consulta bonos"), D::NuevosimagenBotones128(3));
    Command12 = boton("Command12", QStringLiteral("Control de Pago Clientes"), D::Menosusado(6));
    Command15 = boton("Command15", QStringLiteral("Descuento"), D::ImageList48(16));
    Command14 = boton("Command14", QStringLiteral("Entradas de Almacén"), D::Menosusado(7));
    Command5 = boton("Command5", QStringLiteral("Nuevo Artículo"), D::NuevosimagenBotones48(1));
    SonicClickUltra5 = boton("SonicClickUltra5", QStringLiteral("Reiniciar IP"), D::NuevosimagenBotones128(3));
    SonicClickUltra6 = boton("SonicClickUltra6", QStringLiteral("Crear aviso"), D::ImageList48(48));
    Command18 = boton("Command18", QStringLiteral("Calculadora"), D::Menosusado(9));
    Command16 = boton("Command16", QStringLiteral("Música"), D::Menosusado(8));
    Command17 = boton("Command17", QStringLiteral("Presupuesto"), D::Menosusado(6));
    SonicClickUltra4 = boton("SonicClickUltra4", QStringLiteral("Tablets web, Carta web"), D::NuevosimagenBotones128(3));
    Command22 = boton("Command22", QStringLiteral("Desactivar pago tarjetas"), D::NuevosimagenBotones128(3));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Reiniciar impresora OPOS"), D::NuevosimagenBotones128(3));
    Command27 = boton("Command27", QStringLiteral("Cajón Automático"), D::NuevosimagenBotones128(3));
    Command13 = boton("Command13", QStringLiteral("Desactiva/Activa IVA"), D::NuevosimagenBotones128(3));
    Command25 = boton("Command25", QStringLiteral("Consulta tarjeta/puntos"), D::NuevosimagenBotones128(3));
    Command19 = boton("Command19", QStringLiteral("Mostrar Todas Las Familias"), D::NuevosimagenBotones128(3));
    SonicClickUltra9 = boton("SonicClickUltra9", QStringLiteral("Reiniciar Dadiva"), D::NuevosimagenBotones128(3));
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Consulta documento cerrados zapper"), D::NuevosimagenBotones128(3));
    CmdCamaras = boton("CmdCamaras", QStringLiteral("Cámaras"), D::ImageList48(47));
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), D::ImageList48(1));
    Command6 = boton("Command6", QStringLiteral("Acceso al BackOffice"), D::Menosusado(11));
    // The small minimise button at the top right, outside the grid.
    // Named, and wide enough for its name.
    SonicClickUltra7 = boton("SonicClickUltra7", QStringLiteral("Minimizar"), QPixmap());
    // Replaces the size given by boton. The button is not in the grid table, so the layout does
    // not move it.
    SonicClickUltra7->setGeometry(ui::twipsRect(kAnchoOpciones - 1800 - 60, 0, 1800, 600));
    SonicClickUltra7->setToolTip(QStringLiteral("Minimizar"));
    // Its design place, kept while fewer than thirteen buttons are offered.
    Command6->move(ui::twips(6120), ui::twips(3240));
}

// Places the offered buttons in the grid and shows the state of the toggles;
// answers every grid button, offered or not, in grid order.
QList<ui::TouchButton *> FrmOpciones::ofreceBotones(const OfertaOpciones &o)
{
    namespace D = ui::FrmDibujosMesas;
    // A shop gets the new article button even when its own setting is off.
    const bool nuevoArticulo = o.MostrarNuevoArticulo || o.EsTienda;
    // Index 0 holds a null entry, so the buttons count from 1. ColocaBotonesOpciones starts there
    // too and must keep doing so.
    BotonesOpciones = {nullptr};
    NumeroBotonesOpciones = 0;
    // The order of this table is the order on the screen. The frame holds 5 x 7 = 35 places.
    // Command3 and Command27 exclude each other, so at most 34 of the 35 entries are offered, and
    // Command6 takes the last place. One more button would start an eighth row, below the frame.
    const std::pair<ui::TouchButton *, bool> rejilla[] = {
        {Command9, true},
        {CmdRepetir, true},
        {CmdAbono, true},
        {Command1, true},
        {fpEmer, true},
        {Command20, true},
        {Command2, o.BotonCocina},
        {command4, true},
        {Command8, true},
        {Command10, true},
        {Command24, o.MostrarConfigMenus},
        {Command23, true},
        {Command3, !o.ConCajonAuto},
        {SonicClickUltra8, o.ConFacturacionCertificada},
        {SonicClickUltra3, true},
        {Command12, true},
        {Command15, true},
        {Command14, true},
        {Command5, nuevoArticulo},
        {SonicClickUltra5, true},
        {SonicClickUltra6, o.EsSqlServerConCorreo},
        {Command18, true},
        {Command16, o.MusicaActiva},
        {Command17, o.EsTienda || o.MostrarPresupuesto},
        {SonicClickUltra4, true},
        {Command22, true},
        {SonicClickUltra1, true},
        {Command27, o.ConCajonAuto},
        {Command13, o.MostrarDesactivaIva && !o.EsTienda},
        {Command25, true},
        {Command19, o.MostrarTodasFamilias || o.CajaLugar},
        {SonicClickUltra9, o.ConRepartoOnline},
        {SonicClickUltra2, true},
        {CmdCamaras, o.Camaras},
        {cmdCancelar, true},
    };
    QList<ui::TouchButton *> botones;
    for (const auto &[b, ofrecido] : rejilla) {
        AgregaBotonOpciones(b, ofrecido);
        // Buttons that are not offered go into the list as well, since the caller connects the
        // whole grid.
        botones << b;
    }
    ColocaBotonesOpciones();
    // Pictures and captions show the settings as they stand when the screen is built.
    Command9->setPicture(D::ImageList48(m_app.state<AjustesImpresion>().ImprimeContado ? 13 : 14));
    Command20->setPicture(D::ImageList48(m_app.state<AjustesImpresion>().ImprimeTicket ? 12 : 11));
    Command19->setCaption(m_app.state<EstadoPantallaVentas>().TodasFamilias ? QStringLiteral("Mostrar Las Familias Originales")
                                                                            : QStringLiteral("Mostrar Todas Las Familias"));
    // The same condition that offers Command13, so the tax state is read only when the button can
    // be seen. If the reading fails, m_iva keeps the value it had, and the caption follows that.
    if (o.MostrarDesactivaIva && !o.EsTienda) {
        if (const auto iva = IntentaPaso(m_app, QStringLiteral("EstaDesactivadoIva "),
                                         [&] { return EstaDesactivadoIva(m_app, m_app.state<EstadoVenta>().MesaActual); }))
            m_iva = iva.valor();
        Command13->setCaption(m_iva.IvaDesactivado ? QStringLiteral("Activar IVA") : QStringLiteral("Desactivar IVA"));
    }
    // Without card payments the button keeps its place in the grid but cannot be pressed.
    if (!m_app.state<EstadoTarjeta>().ConPagoTarjetas)
        Command22->setEnabled(false);
    // The print toggles are not changed while documents are certified.
    if (o.ConFacturacionCertificada) {
        Command9->setEnabled(false);
        Command20->setEnabled(false);
    }
    return botones;
}

// Ends the screen only when the action asks for it; otherwise nothing is stored and the user can
// go on. The code and the document are set before cierra, because the caller reads them once the
// screen has closed.
void FrmOpciones::terminaCon(const FinAccionOpciones &f)
{
    if (!f.cierra)
        return;
    Codigo = f.codigo;
    DocumentoTraer = f.documento;
    cierra(AccionOpciones::Fin);
}

// True when the operator needs no password for this right, or has given a valid one. The password
// dialog appears only in the second case, as the right side of the || is not evaluated otherwise.
bool FrmOpciones::permitido(const QString &derecho, const QString &titulo)
{
    // Read at each press, so the check applies to the operator of that moment.
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    return !DebePedirClave(m_app, operador, derecho) || PideClaveOperacion(m_app, operador, derecho, titulo);
}

// The keys that end the screen with an action for its caller.
void FrmOpciones::conectaCierres()
{
    connect(CmdRepetir, &QAbstractButton::clicked, this, [this] { cierra(AccionOpciones::Repetir); });
    connect(CmdAbono, &QAbstractButton::clicked, this, [this] { cierra(AccionOpciones::Anular); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { cierra(AccionOpciones::Salir); });
    // The customer accounts need the right PAGOS_CLI; refused, the screen
    // stays and says so. The accounts open over this screen, which stays.
    connect(Command12, &QAbstractButton::clicked, this, [this] {
        if (!permitido(QStringLiteral("PAGOS_CLI"), QStringLiteral("Permisos para control de pagos"))) {
            Aviso(m_app, QStringLiteral("No tiene privilegios para acceder a esta zona"));
            return;
        }
        // An optional lets the dialog be built inside the block below and still live after it. The
        // hourglass ends with that block, before the accounts are shown.
        std::optional<FrmControlClientes> cuentas;
        {
            // The hourglass while the accounts load their customers.
            const PunteroEsperaMientras espera;
            cuentas.emplace(m_app, this);
        }
        m_app.dialogs().show(*cuentas);
    });
    // The goods receipts need the right ALMACEN (an operator or right not
    // defined asks the password too); refused, the screen stays.
    connect(Command14, &QAbstractButton::clicked, this, [this] {
        if (!permitido(QStringLiteral("ALMACEN"), QStringLiteral("Permisos para almacen")))
            return;
        // The dialog lives on the stack, as others here do, so show must not return before it is
        // closed.
        FrmEntradasMercancia entradas(m_app, this);
        m_app.dialogs().show(entradas);
    });
    // The card balance query changes nothing; the screen stays.
    connect(Command25, &QAbstractButton::clicked, this, [this] {
        frmRecargaTEmpresaConsulta consulta(m_app, this);
        m_app.dialogs().show(consulta);
    });
    // The set-menu composition opens over this screen, which stays.
    connect(Command24, &QAbstractButton::clicked, this, [this] { AbreConfiguraMenus(m_app, this); });
    // Bringing lines back needs the right TRAER_DTS; refused, the screen stays.
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        if (!permitido(QStringLiteral("TRAER_DTS"), QStringLiteral("Permisos para traer datos")))
            return;
        // Nothing is brought back here; the screen closes and the caller acts on the value in
        // Accion.
        cierra(AccionOpciones::Recuperar);
    });
    // The documents browser needs the right VER_DOC; refused, the screen stays.
    connect(Command10, &QAbstractButton::clicked, this, [this] {
        if (!permitido(QStringLiteral("VER_DOC"), QStringLiteral("Permisos para documentos"))) {
            Aviso(m_app, QStringLiteral("No tiene privilegios para acceder a esta zona"));
            // Opened by the issued-documents key: the screen ends all the same.
            if (CierraTrasDocumentos)
                cierra(AccionOpciones::Fin);
            return;
        }
        cierra(AccionOpciones::DocumentosSinCierre);
    });
}

void FrmOpciones::conectaAjustes()
{
    // The setting buttons act here and end the screen when they say so.
    connect(Command9, &QAbstractButton::clicked, this, [this] { terminaCon(CambiaImprimeContado(m_app)); });
    connect(Command20, &QAbstractButton::clicked, this, [this] { terminaCon(CambiaImprimeTicket(m_app)); });
    connect(Command15, &QAbstractButton::clicked, this, [this] { terminaCon(DescuentoMesaOpciones(m_app, this)); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { terminaCon(AnadeBoteOpciones(m_app, this)); });
    // The button is hidden without placing the grid again, so its place stays empty until the
    // screen is built anew.
    connect(Command22, &QAbstractButton::clicked, this, [this] {
        if (DesactivaPagoTarjetas(m_app)) {
            Command22->setCaption(QStringLiteral("Activar pago tarjetas"));
            Command22->hide();
        }
    });
    // The voucher look-up, to consult only.
    connect(SonicClickUltra3, &QAbstractButton::clicked, this, [this] {
        FrmBuscaCodigoBono consulta(m_app, this);
        // Both fields are set before the dialog is shown: no table is attached, and the look-up is
        // marked as a consultation.
        consulta.Mesa.clear();
        consulta.SoloConsulta = true;
        m_app.dialogs().show(consulta);
    });
    // The open table's lines in the paged print preview; the screen ends
    // with it, without a result.
    connect(command4, &QAbstractButton::clicked, this, [this] {
        // A list with a single entry counts as nothing to show; the preview opens from two entries
        // on.
        if (m_app.state<EstadoVenta>().LineasTicket.size() <= 1) {
            Aviso(m_app, QStringLiteral("No hay nada que visualizar"));
            return;
        }
        MuestraImprimir(m_app, this);
        terminaCon({true, QString(), QString()});
    });
    connect(Command2, &QAbstractButton::clicked, this, [this] { terminaCon(ReenviaOrdenCocina(m_app)); });
    connect(Command23, &QAbstractButton::clicked, this, [this] { terminaCon(CambioTarifaOpciones(m_app, this)); });
    // Works with the tax state read when the grid was built, the one the caption was taken from.
    connect(Command13, &QAbstractButton::clicked, this, [this] { terminaCon(CambiaIvaMesa(m_app, m_iva)); });
    connect(Command19, &QAbstractButton::clicked, this, [this] { terminaCon(CambiaTodasFamilias(m_app)); });
    connect(Command8, &QAbstractButton::clicked, this, [this] {
        terminaCon(OpcionesClientes(m_app, this));
        // Opened by the customers key: the screen ends with the options.
        if (CierraTrasClientes) {
            // The flag serves a single press. Once it is cleared, a later press of Command8 ends
            // the screen only if the action itself asks for it.
            CierraTrasClientes = false;
            // terminaCon may already have closed the screen, and a second cierra would finish the
            // dialog twice.
            if (isVisible())
                cierra(AccionOpciones::Fin);
        }
    });
    // The quick article creation of the catalogue, through the sales screen.
    connect(Command5, &QAbstractButton::clicked, this, [this] {
        Servicio<AccionesPantallaVentas>(m_app).AbreNuevoArticulo(m_app, this);
    });
    // The web menu and tablets control screen, through the sales screen.
    connect(SonicClickUltra4, &QAbstractButton::clicked, this, [this] {
        Servicio<AccionesTabletsWeb>(m_app).AbreTabletsWeb(m_app, this);
    });
}

// The keys that open another screen or service and keep this one.
void FrmOpciones::conectaPantallas()
{
    connect(Command27, &QAbstractButton::clicked, this, [this] { MuestraOpcionesCajon(m_app, this); });
    connect(Command16, &QAbstractButton::clicked, this, [this] { AbreMusica(m_app, this); });
    // The camera playback screen, behind the camera-viewing password;
    // recordings for the privileged groups only.
    connect(CmdCamaras, &QAbstractButton::clicked, this, [this] {
        if (!permitido(QStringLiteral("CAMARAS"), QStringLiteral("Introduzca la clave para acceder al visionado de camaras")))
            return;
        const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
        // A failed look-up counts as not privileged, so an error gives the restricted playback and
        // never the wider one. The restriction is what the second argument below carries, hence
        // the negation.
        const auto privilegiado = IntentaPaso(m_app, QStringLiteral("EsUsuarioPrivilegiado "),
                                              [&] { return EsUsuarioPrivilegiado(m_app, operador); });
        FrmCamaras camaras(m_app, !(privilegiado && privilegiado.valor()), this);
        m_app.dialogs().show(camaras);
    });
    connect(Command18, &QAbstractButton::clicked, this, [this] { AbreCalculadora(m_app); });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] { ReiniciaImpresoraOpos(m_app); });
    connect(SonicClickUltra9, &QAbstractButton::clicked, this, [this] { ReiniciaConectorDadiva(m_app); });
    connect(SonicClickUltra7, &QAbstractButton::clicked, this, [this] {
        // The main window is the one to minimise, with this dialog standing in when it has no
        // parent. The button is hidden only if that worked, and showEvent brings it back.
        if (MinimizaPrograma(m_app, parentWidget() ? parentWidget() : this))
            SonicClickUltra7->hide();
    });
    // The software information screen.
    connect(SonicClickUltra8, &QAbstractButton::clicked, this, [this] {
        FrmInformacionSoftware info(m_app, this);
        m_app.dialogs().show(info);
    });
    // The QR payments of the open period; a touch on one shows its document.
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] { MuestraAvisosZapper(m_app, this); });
    connect(SonicClickUltra6, &QAbstractButton::clicked, this, [this] { EnviaMensajeWeb(m_app, this); });
    // The budgets: one brought into the sale, or several issued as
    // delivery notes, once the screen is closed.
    connect(Command17, &QAbstractButton::clicked, this, &FrmOpciones::Command17_Click);
    // The public address forgotten and reported again at once.
    connect(SonicClickUltra5, &QAbstractButton::clicked, this, [this] {
        ReiniciaIpPublica(m_app, m_app.state<EstadoSecuenciaArranque>().IpPublica);
    });
    // Remote support, after the question.
    connect(fpEmer, &QAbstractButton::clicked, this, [this] {
        if (Pregunta(m_app, QStringLiteral("¿Desea solicitar ayuda online?"), true))
            MuestraAsistenciaRemota(m_app);
    });
    // The screen stays open. The flag tells the caller that the operators have to be loaded again,
    // and it is not reset here if a later access is refused.
    connect(Command6, &QAbstractButton::clicked, this, [this] {
        if (AccesoBackOffice(m_app))
            RecargarOperadores = true;
    });
}

// Gives each grid button without an action a notice, so that no press goes unanswered. A button
// that gets an action elsewhere must also be added to hechos; left out, a press would run its
// action and show the notice as well.
void FrmOpciones::conectaNoDisponibles(const QList<ui::TouchButton *> &rejilla)
{
    const QList<ui::TouchButton *> hechos{CmdRepetir, CmdAbono, cmdCancelar, Command1, Command9, Command10, Command20,
                                          Command15, Command3, Command22, Command12, Command14, Command2, Command13, Command19,
                                          Command27, Command18, Command8, Command24, Command25, command4,
                                          SonicClickUltra3, Command5, SonicClickUltra1, SonicClickUltra9, Command23,
                                          SonicClickUltra4, SonicClickUltra8, SonicClickUltra2, SonicClickUltra6,
                                          Command16, CmdCamaras, Command17, SonicClickUltra5, fpEmer};
    for (ui::TouchButton *b : rejilla) {
        if (hechos.contains(b))
            continue;
        connect(b, &QAbstractButton::clicked, this, [this] { Aviso(m_app, QStringLiteral("Opción no disponible")); });
    }
}

// Turns the choice made in the budget search into a result for the caller. Leaving to Windows goes
// before a chosen budget, and a budget before a list of delivery notes. With nothing chosen the
// method does nothing, and the screen stays open.
void FrmOpciones::Command17_Click()
{
    const PresupuestosElegidos elegidos = AbrePresupuestos(m_app, this);
    if (elegidos.SalirAWindows)
        terminaCon({true, QStringLiteral("SALIRAWINDOWS"), QString()});
    else if (!elegidos.Presupuesto.isEmpty())
        terminaCon({true, QStringLiteral("TRAERPRESUPUESTO"), elegidos.Presupuesto});
    else if (!elegidos.Albaranes.isEmpty()) {
        // Several numbers travel in one string, each after a "#": 12 and 15 become "#12#15". The
        // code is the same as for a single budget, so the two cases differ only in this text.
        QString numeros;
        for (const qint64 n : elegidos.Albaranes)
            numeros += u'#' + QString::number(n);
        terminaCon({true, QStringLiteral("TRAERPRESUPUESTO"), numeros});
    }
}

void FrmOpciones::Timer1_Timer()
{
    Timer1->stop();
    FrameCentrado->setVisible(true);
    // Called directly because the frame is disabled, and click() does nothing on a disabled
    // button. If the choice already ended the screen, Accion is Fin by now, and the test below
    // does not close it a second time.
    Command17_Click();
    // The grid stays blocked: the screen ends with the budget search,
    // whatever was chosen there.
    if (Accion == AccionOpciones::Salir)
        cierra(AccionOpciones::Fin);
}

// Hides a button that is not offered, or adds it to the list in its turn. Command6 goes in just
// before the thirteenth offered button, so it takes index 13, the middle of the third row, and
// pushes that button to 14. It is not included in NumeroBotonesOpciones.
void FrmOpciones::AgregaBotonOpciones(ui::TouchButton *boton, bool ofrecido)
{
    if (!ofrecido) {
        boton->hide();
        return;
    }
    ++NumeroBotonesOpciones;
    // The table offers 22 buttons without condition, so this point is reached whatever the
    // settings are.
    if (NumeroBotonesOpciones == 13)
        BotonesOpciones << Command6;
    BotonesOpciones << boton;
}

// Fills the grid row by row, five to a row, and shares the space left over evenly as gaps. With a
// frame of 1020 x 760, buttons of 175 x 87 and a title of 33, the gaps are (1020 - 875) / 6 = 24
// across and (760 - 33 - 609) / 8 = 14 down. The second button then stands at x = 175 + 2 * 24 =
// 223 and y = 33 + 14 = 47.
void FrmOpciones::ColocaBotonesOpciones()
{
    // Command9 serves as the measure for the gaps, which relies on boton giving the grid buttons
    // one common size.
    const int w = Command9->width();
    const int h = Command9->height();
    const int huecoX = (FrameCentrado->width() - 5 * w) / 6;
    const int huecoY = (FrameCentrado->height() - Label1->height() - 7 * h) / 8;
    int columna = 0;
    int fila = 0;
    // Starts at 1 to pass over the null entry at the front.
    for (qsizetype i = 1; i < BotonesOpciones.size(); ++i) {
        ui::TouchButton *b = BotonesOpciones.at(i);
        b->move(columna * b->width() + (columna + 1) * huecoX, Label1->height() + fila * b->height() + (fila + 1) * huecoY);
        b->show();
        if (++columna == 5) {
            columna = 0;
            ++fila;
        }
    }
}

void FrmOpciones::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Hidden after the program was minimised, the button returns whenever the screen is shown
    // again.
    SonicClickUltra7->show();
    // The shortcuts run once the screen is up, as if their button was pressed.
    if (ClientesAutoMatico) {
        // Cleared before the click is queued, so that showing the screen again does not repeat the
        // shortcut. The zero timer lets this event finish first; a dialog opened from inside it
        // would hold up the display of this screen.
        ClientesAutoMatico = false;
        CierraTrasClientes = true;
        QTimer::singleShot(0, this, [this] { Command8->click(); });
    }
    if (VerDocEmitidos) {
        VerDocEmitidos = false;
        CierraTrasDocumentos = true;
        // Going through the button keeps the check of the VER_DOC right. CierraTrasDocumentos then
        // makes a refusal close the screen instead of leaving the user on a grid that was not
        // asked for.
        QTimer::singleShot(0, this, [this] { Command10->click(); });
    }
}

bool FrmOpciones::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Label1 && evento->type() == QEvent::MouseButtonRelease) {
        MuestraBarraTareas(parentWidget() ? parentWidget() : this);
        // The click is used up here; other events of the label, such as the press, go on to the
        // base class.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Accion is set first, because accept() ends the dialog and the caller reads it afterwards.
// Leaving with cmdCancelar also comes through here and accepts the dialog, so the dialog's own
// result does not tell leaving from acting; Accion does.
void FrmOpciones::cierra(AccionOpciones accion)
{
    Accion = accion;
    accept();
}

void FrmOpciones::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the frame in the middle of the window. A window of 1280 x 1024 puts a frame of 1020 x
    // 760 at (130, 132); in a smaller window the position turns negative and the frame is cut
    // equally on both sides. The resize in the constructor runs before the frame exists, but Qt
    // delays that event until the widget is shown.
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

} // namespace tpv
