#include "access/frm_apagar.h"

#include "access/fichaje_salida.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/conexiones.h"
#include "core/datos_temporales.h"
#include "customers/clientes_temporales.h"
#include "core/energia.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "services/carta_web.h"
#include "state/estado_cajon.h"
#include "payment/programa_cajon.h"
#include "services/enlace_camaras.h"
#include "services/programas_companeros.h"
#include "services/transferencias.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "state/interruptores_inicio.h"
#include "ui/colocados.h"
#include "ui/dialog_confirmacion.h"
#include "ui/temporizador.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

constexpr int kAnchoMarco = 720;
constexpr int kAltoMarco = 420;
constexpr int kSegundosAvisoApagado = 15;

void guardaValor(App &app, const QString &aplicacion, const QString &clave, const QString &valor)
{
    app.machineSettings().saveSetting(aplicacion, QStringLiteral("ValoresDefecto"), clave, valor);
}

} // namespace

FrmApagar::FrmApagar(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmApagar"), QStringLiteral("Apagar"));
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        resize(pantalla->availableGeometry().size());
    else
        resize(kAnchoMarco, kAltoMarco);

    FrameCentrado = ui::Nombrado<QFrame>(this, QStringLiteral("FrameCentrado"));
    FrameCentrado->resize(kAnchoMarco, kAltoMarco);

    IMAGE2 = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("IMAGE2"));
    Label1 = new QLabel(ApagadoAlCerrar(app) ? QStringLiteral("Apagando equipo ...................")
                                             : QStringLiteral("Cerrando el programa ..................."),
                        FrameCentrado);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(ui::dialogFont(16, true));
    Label2 = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    ProgressBar1 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    txtInfo = ui::Nombrado<QPlainTextEdit>(FrameCentrado, QStringLiteral("txtInfo"));
    txtInfo->setReadOnly(true);
    txtInfo->setVisible(false);

    auto *disposicion = new QVBoxLayout(FrameCentrado);
    disposicion->addWidget(IMAGE2, 0, Qt::AlignHCenter);
    disposicion->addWidget(Label1);
    disposicion->addWidget(Label2);
    disposicion->addWidget(ProgressBar1);
    disposicion->addWidget(txtInfo, 1);

    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmApagar::Timer1_Timer);
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
    centraMarco();
}

FrmApagar::~FrmApagar() = default;

void FrmApagar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_cargado)
        return;
    m_cargado = true;
    Form_Load();
    // The tick comes after the screen has been painted once.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !m_secuenciaHecha)
            Timer1->start();
    });
}

void FrmApagar::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

void FrmApagar::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    centraMarco();
}

void FrmApagar::centraMarco()
{
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void FrmApagar::refresca()
{
    repaint();
}

void FrmApagar::pausa(int milisegundos)
{
    ServicioEnergia(m_app).pause(milisegundos);
}

void FrmApagar::Form_Load()
{
    App &app = m_app;
    // Each order to a companion program is given even when an earlier one failed.
    auto paso = [this](const QString &nombre, const std::function<void()> &accion) {
        IntentaPaso(m_app, QStringLiteral("Apagado, fallo en ") + nombre + QStringLiteral(": "), accion);
    };
    paso(QStringLiteral("MUERE_BALANZA"),
         [&] { kAjusteMuereBalanza.guarda(app, QStringLiteral("SI")); });
    if (app.state<InterruptoresInicio>().ConRepartoOnline)
        paso(QStringLiteral("Conectordadiva"), [&] { TerminaProceso(app, QStringLiteral("Conectordadiva.exe")); });
    if (app.state<EstadoCajon>().ConCajonAuto && app.state<AjustesCajonAutomatico>().CajonServidor) {
        paso(QStringLiteral("cajon"), [&] {
            QString prefijo = app.clock().now().toString(QStringLiteral("ddMMyy_HHmmss"));
            CierraProgramaCajon(app, prefijo);
            pausa(3000);
            const QString tipo = app.state<ParametrosCobro>().CajonTipo;
            if (tipo == u"2")
                TerminaProceso(app, QStringLiteral("cashlogicpalvo.exe"));
            else if (tipo == u"3")
                TerminaProceso(app, QStringLiteral("cashguardpalvo.exe"));
        });
    }
    paso(QStringLiteral("web"), [&] {
        if (ExisteCarpetaWeb(app, true)) {
            TerminaProceso(app, QStringLiteral("centralimpresora.exe"));
            TerminaProceso(app, QStringLiteral("nginx.exe"));
            TerminaProceso(app, QStringLiteral("dozudarizir.exe"));
        }
    });
    paso(QStringLiteral("carta web"), [&] {
        if (TengoCartaWeb(app)) {
            TerminaProceso(app, QStringLiteral("PalvoCartaServer.exe"));
            TerminaProceso(app, QStringLiteral("nginx.exe"));
        }
    });
    paso(QStringLiteral("QR"), [&] { ParaProcesoQr(app); });
}

void FrmApagar::Timer1_Timer()
{
    if (m_secuenciaHecha)
        return;
    m_secuenciaHecha = true;
    Timer1->stop();
    refresca();
    refresca();

    App &app = m_app;
    const auto &aj = app.state<AjustesConexion>();
    auto paso = [this](const QString &nombre, const std::function<void()> &accion) {
        IntentaPaso(m_app, QStringLiteral("Apagado, fallo en ") + nombre + QStringLiteral(": "), accion);
    };

    if (app.state<ParametrosFilasCreadas>().CopiasDeSeguridad) {
        paso(QStringLiteral("shadow"), [&] { aj.EsSqlServer ? RealizaShadowSql() : RealizaShadowLocal(); });
        refresca();
    }
    paso(QStringLiteral("fichaje"), [&] { FichaSalidaCierreCaja(app); });
    paso(QStringLiteral("datos temporales"), [&] {
        BorraClientesTemporales(app);
        BorraDatosTemporales(app);
    });
    if (!NoCopia) {
        paso(QStringLiteral("copias"), [&] { RealizaCopiasSeguridad(); });
        refresca();
    }
    paso(QStringLiteral("aviso copias"), [&] { AvisaFallosCopias(); });
    if (SalirTrasferencias) {
        paso(QStringLiteral("transferencia"), [&] {
            ProgramaTransferencia(app);
            guardaValor(app, QStringLiteral("Transferencias"), QStringLiteral("ActualizaNuevaHora"), QStringLiteral("SI"));
        });
    }
    // Asked for, the power-off is announced first, with a key that cancels
    // it while the connections are still open.
    const bool apagar = !SalirTrasferencias && ApagadoAlCerrar(app);
    if (apagar && !ConfirmaApagado()) {
        EscribeLog(app, QStringLiteral("Apagado cancelado"));
        done(QDialog::Rejected);
        return;
    }
    // Connection6, the clock-in database, is left open.
    QList<int> cerradas;
    for (int n : {1, 2, 3, 4, 5, 7}) {
        paso(QStringLiteral("conexion ") + QString::number(n), [&] {
            if (CierraConexionSiAbierta(app, n))
                cerradas << n;
        });
    }
    if (app.state<EstadoCamaras>().ConCamaras) {
        paso(QStringLiteral("camaras"), [&] {
            pausa(5000);
            CierraEnlaceCamaras(app);
        });
    }
    if (SalirTrasferencias) {
        paso(QStringLiteral("fin"), [&] {
            pausa(100000);
            app.state<EstadoEnergia>().Terminando = true;
            ServicioEnergia(app).quit();
        });
        return;
    }
    if (!apagar) {
        // The machine stays on: the day ends with the program.
        EscribeLog(app, QStringLiteral("Fin del programa sin apagar el equipo"));
        app.state<EstadoEnergia>().Terminando = true;
        ServicioEnergia(app).quit();
        return;
    }
    bool apagado = false;
    paso(QStringLiteral("apagado"), [&] { apagado = IsWinNT() ? ShutDownNT(0) : ApagaEquipo(app); });
    if (apagado) {
        app.state<EstadoEnergia>().Terminando = true;
        return;
    }
    // Refused (no right, no power manager): the till says so, gets its
    // connections back and returns to whoever showed this screen.
    const QString aviso = QStringLiteral("El sistema no ha permitido apagar el equipo");
    EscribeLog(app, aviso);
    for (int n : cerradas)
        paso(QStringLiteral("reabrir conexion ") + QString::number(n),
             [&] { ReabreConexion(app, n); });
    Label2->setText(aviso);
    Aviso(app, aviso);
    done(QDialog::Rejected);
}

bool FrmApagar::ConfirmaApagado()
{
    return Dialog::pregunta(m_app, this, QStringLiteral("Se va a apagar el equipo.\rPulse \"NO\" para cancelar."),
                            kSegundosAvisoApagado);
}

bool FrmApagar::IsWinNT() const
{
    return true;
}

bool FrmApagar::ShutDownNT(short Force)
{
    ActivaPrivilegioApagado(m_app);
    return ServicioEnergia(m_app).powerOff(Force != 0);
}

bool FrmApagar::RebootNT(short Force)
{
    ActivaPrivilegioApagado(m_app);
    return ServicioEnergia(m_app).restart(Force != 0);
}

bool FrmApagar::LogOffNT(short Force)
{
    return ServicioEnergia(m_app).logOff(Force != 0);
}

void ActivaPrivilegioApagado(App &)
{
}

bool ApagaEquipo(App &app)
{
    ActivaPrivilegioApagado(app);
    return ServicioEnergia(app).powerOff(false);
}

} // namespace tpv
