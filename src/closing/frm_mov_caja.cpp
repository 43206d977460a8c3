#include "closing/frm_mov_caja.h"
#include "backoffice/pago_proveedor.h"
#include "state/ajustes_cajon_automatico.h"

#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "closing/frm_caja.h"
#include "closing/frm_x.h"
#include "closing/frm_zeta.h"
#include "closing/frm_zeta_ciega.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pinpad_tarjeta.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "payment/frm_opciones_cajon.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

namespace tpv {

namespace {

constexpr int kAnchoFrmMovCaja = 2625;
constexpr int kAltoFrmMovCaja = 1305;
constexpr int kHuecoFrmMovCaja = 150;

// The operation password of the code; "0" or blank opens nothing.
bool EsClaveOperacion(App &app, const QString &codigo, const QString &credencial)
{
    return AtrapaPaso([&] { return EsValorDeClave(app, codigo, credencial); }).valorO(false);
}

// Refunds of this till paid back without their rectifying document, or
// left half done: told before the X or the Z, with their amounts.
void AvisaDevolucionesSinDocumento(App &app)
{
    const auto lista = IntentaPaso(app, QStringLiteral("DevolucionesSinDocumento "), [&] { return DevolucionesSinDocumento(app); });
    if (!lista || lista.valor().empty())
        return;
    QStringList lineas;
    for (const OperacionPendientePago &op : lista.valor())
        lineas << op.Referencia + QStringLiteral(": ") + FormateaCentimos(op.Centimos)
                      + (op.Operacion == u"T" ? QStringLiteral(" con tarjeta") : QStringLiteral(" en efectivo"))
                      + (op.Resolucion == u"DEVUELTA"   ? QStringLiteral(" devuelto sin documento")
                         : op.Resolucion == u"A MANO" ? QStringLiteral(" entregado a mano, el cajón no lo pagó")
                                                      : QStringLiteral(" sin saber si se devolvió"));
    EscribeLog(app, QStringLiteral("Devoluciones sin documento: ") + lineas.join(QStringLiteral("; ")));
    Aviso(app, QStringLiteral("Devoluciones sin documento en esta caja:\r") + lineas.join(u'\r'));
}

// Before the X or the Z reads its figures: supplier payouts of this till
// whose cash left without their booking are booked (unheard ones asked),
// then the refunds without their document are told.
void AntesDeLasCifras(App &app)
{
    ResuelvePagosProveedorPendientes(app);
    AvisaDevolucionesSinDocumento(app);
}

} // namespace

FrmMovCaja::FrmMovCaja(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmMovCaja"), QStringLiteral("Operaciones de caja"));
    const int ancho = 3 * kAnchoFrmMovCaja + 4 * kHuecoFrmMovCaja;
    const int alto = 900 + 2 * kAltoFrmMovCaja + 3 * kHuecoFrmMovCaja;
    resize(ui::twips(ancho) + 24, ui::twips(alto) + 24);

    FrameCentrado = ui::MarcoCentrado(*this, QSize(ui::twips(ancho), ui::twips(alto)));

    Label1 = new QLabel(QStringLiteral("Operaciones de caja"), FrameCentrado);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(0, 0, ancho, 600));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ui::dialogFont(18, true));
    {
        // The title in the dialog's light text on its dark ground.
        QPalette letra = Label1->palette();
        letra.setColor(QPalette::WindowText, ui::kDialogText);
        Label1->setPalette(letra);
    }

    Bar1 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("Bar1"));
    Bar1->setGeometry(ui::twipsRect(kHuecoFrmMovCaja, 620, ancho - 2 * kHuecoFrmMovCaja, 200));
    Bar1->hide();

    auto boton = [this](const char *nombre, const QString &texto, int fila, int columna, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(kHuecoFrmMovCaja + columna * (kAnchoFrmMovCaja + kHuecoFrmMovCaja), 900 + kHuecoFrmMovCaja + fila * (kAltoFrmMovCaja + kHuecoFrmMovCaja),
                                     kAnchoFrmMovCaja, kAltoFrmMovCaja));
        b->setFont(ui::dialogFont(13, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    CmdMovCaja = boton("CmdMovCaja", QStringLiteral("Entrada Salida"), 0, 0, ui::FrmDibujosMesas::NuevosimagenBotones48(17));
    Command27 = boton("Command27", QStringLiteral("Cajón Automático"), 0, 1, ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    CmdX = boton("CmdX", QStringLiteral("Saldo parcial"), 0, 2, ui::FrmDibujosMesas::ImageList48(34));
    CmdZeta = boton("CmdZeta", QStringLiteral("Cierre del día"), 1, 0, ui::FrmDibujosMesas::NuevosimagenBotones48(16));
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), 1, 2, ui::FrmDibujosMesas::ImageList48(1));
    Command27->hide();

    // With an automatic cash machine only the terminal that serves it
    // closes, and there the machine's options are offered.
    if (app.state<EstadoCajon>().ConCajonAuto) {
        if (app.state<AjustesCajonAutomatico>().CajonServidor) {
            Command27->show();
        } else {
            CmdX->hide();
            CmdZeta->hide();
        }
    }

    connect(CmdMovCaja, &ui::TouchButton::clicked, this, &FrmMovCaja::CmdMovCaja_Click);
    connect(Command27, &ui::TouchButton::clicked, this, [this] { MenuCajonAutomatico(m_app, this); });
    connect(CmdX, &ui::TouchButton::clicked, this, &FrmMovCaja::CmdX_Click);
    connect(CmdZeta, &ui::TouchButton::clicked, this, &FrmMovCaja::CmdZeta_Click);
    connect(cmdCancelar, &ui::TouchButton::clicked, this, &FrmMovCaja::cmdCancelar_Click);
}

void FrmMovCaja::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

QString FrmMovCaja::Credencial(const QString &prompt, const QString &principal, bool &cancelado)
{
    // Without the rights no credential is asked: the system-wide key of
    // the closing would open it on its own.
    if (!PermisosDisponibles(m_app, principal)) {
        cancelado = true;
        return {};
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = prompt;
    const std::optional<QString> clave = MuestraPantallaClave(m_app);
    cancelado = !clave;
    if (cancelado)
        return {};
    const QString &respuesta = *clave;
    const QString ciega = QStringLiteral("ZCIEGA");
    const auto &pg = m_app.state<ParametrosCobro>();
    m_ramaHuella = pg.HuellaActivo && m_app.state<AjustesConexion>().EsSqlServer;
    m_porClave = false;
    if (m_ramaHuella && respuesta.contains(u'#')) {
        const QString operador = respuesta.section(u'#', 0, 0);
        for (const QString &codigo : {principal, ciega})
            if (DamePermisoOperador(m_app, operador, codigo, true).startsWith(u'1'))
                return codigo;
        return QStringLiteral("#");
    }
    const QString actual = m_app.state<EstadoVenta>().CodigoOperadorActual;
    for (const QString &codigo : {principal, ciega})
        if (CompruebaPermiso(m_app, respuesta, codigo, actual) == QLatin1String("1"))
            return codigo;
    for (const QString &codigo : {principal, ciega})
        if (EsClaveOperacion(m_app, codigo, respuesta)) {
            m_porClave = true;
            return codigo;
        }
    return {};
}

QString FrmMovCaja::LineaSaldoParcial(const QString &concedido) const
{
    const bool completa = concedido == QLatin1String("X");
    if (m_ramaHuella)
        return completa ? QStringLiteral("X completa") : QStringLiteral("X parcial");
    if (completa)
        return QStringLiteral("X OK");
    return m_porClave ? QStringLiteral("x ciega Ok") : QStringLiteral("X ciega Ok");
}

void FrmMovCaja::CmdMovCaja_Click()
{
    MuestraMovimientosCaja(m_app, this);
    accept();
}

void FrmMovCaja::CmdX_Click()
{
    bool cancelado = false;
    const QString concedido =
        Credencial(QStringLiteral("Introduzca las credenciales validas para saldo parcial"), QStringLiteral("X"), cancelado);
    if (cancelado)
        return;
    if (concedido == QLatin1String("X") || concedido == QLatin1String("ZCIEGA")) {
        EscribeLog(m_app, LineaSaldoParcial(concedido));
        AntesDeLasCifras(m_app);
        FrmX x(m_app, this);
        x.Xciega = concedido == QLatin1String("ZCIEGA");
        m_app.dialogs().show(x);
    } else if (concedido == QLatin1String("#")) {
        Aviso(m_app, QStringLiteral("No tiene privilegios para realizar saldo parcial"));
    } else {
        EscribeLog(m_app, QStringLiteral("Fallo x Clave "));
        Aviso(m_app, QStringLiteral("Clave No VALIDA"));
    }
    accept();
}

void FrmMovCaja::CmdZeta_Click()
{
    bool cancelado = false;
    const QString concedido =
        Credencial(QStringLiteral("Introduzca las credenciales validas para Z"), QStringLiteral("Z"), cancelado);
    if (cancelado)
        return;
    if (concedido == QLatin1String("Z")) {
        EscribeLog(m_app, QStringLiteral("z OK"));
        AntesDeLasCifras(m_app);
        FrmZeta z(m_app, this);
        m_app.dialogs().show(z);
        accept();
    } else if (concedido == QLatin1String("ZCIEGA")) {
        // Open web-menu orders must be finished before a closing.
        if (auto abiertos = IntentaPaso(m_app, QStringLiteral("HayAvisosCartaAbiertos "),
                                        [&] { return HayAvisosCartaAbiertos(m_app); });
            abiertos && abiertos.valor()) {
            Aviso(m_app, QStringLiteral("Hay avisos abiertos de las carta virtual. Termine los pedidos para realizar el "
                                        "cierre de caja"));
            accept();
            return;
        }
        EscribeLog(m_app, QStringLiteral("Z ciega Ok"));
        AntesDeLasCifras(m_app);
        FrmZetaCiega z(m_app, this);
        m_app.dialogs().show(z);
        accept();
    } else if (concedido == QLatin1String("#")) {
        Aviso(m_app, QStringLiteral("No tiene privilegios para realizar cierre caja"));
    } else {
        EscribeLog(m_app, QStringLiteral("Fallo Z Clave "));
        Aviso(m_app, QStringLiteral("Clave No VALIDA"));
    }
}

void FrmMovCaja::cmdCancelar_Click() { reject(); }

void MuestraMenuCierres(App &app, QWidget *parent)
{
    FrmMovCaja menu(app, parent);
    app.dialogs().show(menu);
}

} // namespace tpv
