#include "access/frm_salir.h"

#include "services/frm_musica.h"

#include "access/accesos_fallidos.h"
#include "rights/clave_operacion.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_apertura_sesion_huella.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/equipos_red.h"
#include "ui/frm_mensaje.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/lineas_mesa.h"
#include "core/estado_mesas.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_cajon.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/programa_cajon.h"
#include "printing/visor_cliente.h"
#include "core/venta_abierta.h"
#include "services/programas_companeros.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>

namespace tpv {

namespace {

constexpr int kAnchoBoton = 170;
constexpr int kAltoBoton = 130;
constexpr int kHuecoFrmSalir = 12;
constexpr int kAnchoMarcoFrmSalir = 4 * kAnchoBoton + 5 * kHuecoFrmSalir;
constexpr int kAltoMarcoFrmSalir = 60 + kAltoBoton + 2 * kHuecoFrmSalir;

const QString kBlancosVisor = QString(40, u' ');

void escribeVisor(App &app, const QString &texto)
{
    if (!app.state<AjustesDispositivos>().VisorActivo)
        return;
    QString t = texto;
    EscribeVisor(app, t);
}

// A window of the program by its name, if it is open.
QWidget *ventana(const QString &nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

} // namespace

FrmSalir::FrmSalir(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmSalir"), QStringLiteral("Salir"));
    resize(kAnchoMarcoFrmSalir + 2 * kHuecoFrmSalir, kAltoMarcoFrmSalir + 2 * kHuecoFrmSalir);

    FrameCentrado = ui::MarcoCentrado(*this, QSize(kAnchoMarcoFrmSalir, kAltoMarcoFrmSalir));

    Label1 = new QLabel(QStringLiteral("Salir de la aplicación"), FrameCentrado);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, kAnchoMarcoFrmSalir, 60);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ui::dialogFont(18, true));

    auto boton = [this](const char *nombre, const QString &texto, int columna, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(kHuecoFrmSalir + columna * (kAnchoBoton + kHuecoFrmSalir), 60 + kHuecoFrmSalir, kAnchoBoton, kAltoBoton);
        b->setFont(ui::dialogFont(13, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Apagar equipo"), 0, ui::FrmDibujosMesas::Menosusado(1));
    Command2 = boton("Command2", QStringLiteral("Bloquear"), 1, ui::FrmDibujosMesas::Menosusado(2));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Salir a Windows"), 2, ui::FrmDibujosMesas::ImageList48(44));
    Command3 = boton("Command3", QStringLiteral("Cancelar"), 3, ui::FrmDibujosMesas::ImageList48(34));
    connect(Command1, &ui::TouchButton::clicked, this, &FrmSalir::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmSalir::Command2_Click);
    connect(SonicClickUltra1, &ui::TouchButton::clicked, this, &FrmSalir::SonicClickUltra1_Click);
    connect(Command3, &ui::TouchButton::clicked, this, &FrmSalir::Command3_Click);
}

void FrmSalir::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

CredencialSalida PideCredencialSalida(App &app, const QString &texto, bool codigoSinGrupo)
{
    if (!PermisosDisponibles(app, QStringLiteral("SALIR_WIN2")))
        return CredencialSalida::Vuelta;
    auto &dialogos = app.state<EstadoDialogos>();
    app.state<EstadoFrmAperturaSesion>().OcultaSalir = false;
    QString credencial;
    bool vuelta = false;
    // The credential screen only asks: its own exit key and countdown must
    // not power the machine off past the check below.
    if (ModoHuella(app)) {
        dialogos.TextoMensaje = QStringLiteral("Introduzca las credenciales validas para salir a Windows");
        FrmAperturaSesionHuella pantalla(app);
        pantalla.SoloCredencial = true;
        app.dialogs().show(pantalla);
        vuelta = pantalla.Resultado().EsSalida();
        credencial = pantalla.Resultado().Respuesta;
    } else {
        dialogos.TextoMensaje = texto;
        QString codigo;
        {
            FrmAperturaSesion pantalla(app);
            pantalla.SoloCredencial = true;
            app.dialogs().show(pantalla);
            vuelta = pantalla.Resultado().EsSalida();
            codigo = pantalla.Resultado().Respuesta;
        }
        const QString grupo = DameGrupoOperador(app, codigo);
        credencial = grupo.isEmpty() && codigoSinGrupo ? codigo : grupo;
    }
    if (vuelta) {
        // The credential screen's way back: nothing was tried.
        EscribeLog(app, QStringLiteral("salida"));
        return CredencialSalida::Vuelta;
    }
    // A code of no operator judged as empty would take the rights of the
    // operator last logged in: it is refused.
    const bool concedido =
        !credencial.isEmpty()
        && CompruebaPermiso(app, credencial, QStringLiteral("SALIR_WIN2"), app.state<EstadoVenta>().CodigoOperadorActual)
               == QLatin1String("1");
    if (!concedido) {
        RegistraAccesoFallido(app, ModoHuella(app) ? QStringLiteral("huella o código") : QStringLiteral("código"),
                              QStringLiteral("la salida"), QStringLiteral("sin el derecho SALIR_WIN2"));
        Aviso(app, QStringLiteral("No tiene privilegios para salir de la aplicación"));
    }
    EscribeLog(app, QStringLiteral("salida"));
    return concedido ? CredencialSalida::Concedida : CredencialSalida::Denegada;
}

bool FrmSalir::PermisoSalida()
{
    return PideCredencialSalida(m_app, QStringLiteral("Introduzca las credenciales validas para salir a Windows"), true)
           == CredencialSalida::Concedida;
}

void FrmSalir::Command1_Click()
{
    if (!PermisoSalida())
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Esta seguro de apagar el equipo?"), true))
        return;
    PasosSalida(QStringLiteral("APAGAR"));
}

void FrmSalir::Command2_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Desea bloquear el equipo?"), false))
        return;
    escribeVisor(m_app, kBlancosVisor);
    escribeVisor(m_app, QStringLiteral("     bloqueado      ") + QStringLiteral("       Equipo       "));
    auto &dialogos = m_app.state<EstadoDialogos>();
    for (;;) {
        dialogos.TextoMensaje =
            QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para desbloquear el equipo");
        m_app.state<EstadoFrmAperturaSesion>().OcultaSalir = true;
        QString codigo;
        {
            FrmAperturaSesion pantalla(m_app);
            m_app.dialogs().show(pantalla);
            codigo = pantalla.Resultado().Respuesta;
        }
        if (EsUsuarioPrivilegiado(m_app, codigo))
            break;
        RegistraAccesoFallido(m_app, QStringLiteral("código"), QStringLiteral("el desbloqueo del equipo"));
    }
    escribeVisor(m_app, kBlancosVisor);
    done(QDialog::Rejected);
}

void FrmSalir::SonicClickUltra1_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Esta seguro de salir a windows?"), false))
        return;
    // The leaving steps below cannot be undone: the right is checked before them.
    if (!PermisoSalida())
        return;
    const QString tipo = m_app.state<ParametrosCobro>().CajonTipo;
    if (m_app.state<EstadoCajon>().ConCajonAuto && tipo != u"1" && m_app.state<AjustesCajonAutomatico>().CajonServidor) {
        const bool cortar = tipo == u"3" || tipo == u"4"
                            || Pregunta(m_app, QStringLiteral("¿Desea cortar la comunicación con el cajon?"), true);
        if (cortar) {
            VaciaCarpetasCajon(m_app);
            DetieneMonitorCajon(m_app);
            QString prefijo = m_app.clock().now().toString(QStringLiteral("ddMMyy_HHmmss"));
            CierraProgramaCajon(m_app, prefijo);
        }
    }
    PasosSalida(QStringLiteral("WINDOWS"));
}

void FrmSalir::Command3_Click()
{
    done(QDialog::Rejected);
}

void FrmSalir::PasosSalida(const QString &tipo)
{
    kAjusteMuereBalanza.guarda(m_app, QStringLiteral("SI"));
    CierraMesasVacias();
    DescargaPantallasAuxiliares();
    BorraPuertosRed(m_app);
    IntentaPaso(m_app, QStringLiteral("No se puede borrar el equipo en linea "), [&] { BorraEquipoOnline(m_app); });
    m_app.state<EstadoSalida>().TipoSalida = tipo;
    m_salida = tipo;
    done(QDialog::Accepted);
}

void FrmSalir::CierraMesasVacias()
{
    QStringList abiertas;
    try {
        abiertas = NumerosMesasAbiertas(m_app);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CierraMesasVacias ") + TextoErrorRegistro(e));
        return;
    }
    for (const QString &mesa : abiertas) {
        try {
            CierraMesaSinLineas(m_app, mesa, QStringLiteral("0"));
        } catch (const std::exception &) {
            // A table that cannot be closed stays open; the walk goes on.
        }
    }
}

void FrmSalir::DescargaPantallasAuxiliares()
{
    try {
        DescargaMusica(m_app);
    } catch (const std::exception &) {
        // The music player's end does not keep the other screens open.
    }
    const QStringList pantallas = m_app.state<ParametrosPantallaVentas>().EsTienda
                                      ? QStringList{QStringLiteral("FrmBuscar"), QStringLiteral("FrmMusica")}
                                      : QStringList{QStringLiteral("FrmMusica")};
    for (const QString &nombre : pantallas) {
        try {
            if (QWidget *w = ventana(nombre))
                w->close();
        } catch (const std::exception &) {
            // One screen that will not close does not keep the other open.
        }
    }
}

} // namespace tpv
