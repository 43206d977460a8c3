#include "startup/acceso_inicio.h"

#include "access/accesos_fallidos.h"
#include "printing/cola_impresion.h"
#include "startup/dialogo_acceso.h"
#include "startup/dialogo_acceso_huella.h"
#include "access/frm_apagar.h"
#include "access/frm_control_presencia.h"
#include "access/frm_salir.h"
#include "rights/lector_fprint.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "startup/prepara_base_acceso.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/energia.h"
#include "ui/mensajes_pantalla.h"
#include "ui/pantalla_completa.h"
#include "ui/frm_mensaje.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/error_programa.h"
#include "core/reconexion.h"
#include "core/reintento_conexion.h"
#include "startup/inicio_parametros.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "state/estado_cajon.h"
#include "platform/wait.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/apertura_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/frm_inicio.h"
#include "startup/inicio_sin_clave.h"
#include "startup/secuencia_arranque.h"
#include "state/interruptores_inicio.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "platform/statement_registry.h"

#include <QEvent>
#include <QScopeGuard>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <new>

namespace tpv {

namespace {

const char *const kTecladoConectado = "tecladoAccesoConectado";

// Selects the whole code box whenever it takes the focus.
class SeleccionAlEntrar : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *caja = qobject_cast<QLineEdit *>(watched))
                caja->setSelection(0, int(caja->text().size()));
        return false;
    }
};

// Out of memory: nothing can go on.
[[noreturn]] void sinMemoria(App &app, const std::bad_alloc &e)
{
    CajaSistema(app, QMessageBox::Critical, QStringLiteral("tpv"), TextoError(e));
    CajaSistema(app, QMessageBox::Critical, QStringLiteral("tpv"), QStringLiteral("No se puede continuar con la aplicación"));
    ServicioEnergia(app).quit();
    throw;
}

// One step of ValidaAccesoInicio: a failure is logged and the next step runs.
void paso(App &app, const std::function<void()> &accion)
{
    try {
        IntentaPaso<std::bad_alloc>(app, QString(), accion);
    } catch (const std::bad_alloc &e) {
        sinMemoria(app, e);
    }
}

void muestraApagado(App &app, FrmInicio &form)
{
    FrmApagar apagar(app, &form);
    apagar.NoCopia = false;
    app.dialogs().show(apagar);
}

void conectaTeclado(App &app, FrmInicio &form)
{
    if (form.property(kTecladoConectado).toBool())
        return;
    form.setProperty(kTecladoConectado, true);
    for (short i = 0; i < 10; ++i)
        QObject::connect(form.Numeros[size_t(i)], &QAbstractButton::clicked, &form,
                         [&app, &form, i] { Numeros_Click(app, form, i); });
    for (short i = 0; i < 4; ++i)
        QObject::connect(form.Aceptarr[size_t(i)], &QAbstractButton::clicked, &form,
                         [&app, &form, i] { Aceptarr_Click(app, form, i); });
    QObject::connect(form.txtCantidad, &QLineEdit::returnPressed, &form,
                     [&app, &form] { ValidaAccesoInicio(app, form, QString()); });
    form.txtCantidad->installEventFilter(new SeleccionAlEntrar(form.txtCantidad));
    QObject::connect(form.Command3, &QAbstractButton::clicked, &form, [&app, &form] {
        FrmControlPresencia presencia(app, &form);
        app.dialogs().show(presencia);
    });
}

// The access level of a typed code; kNivelRechazado when refused.
quint8 nivelCodigo(App &app, const QString &codigo)
{
    const QString maestro = DameCodigoMaestro(app);
    if (!maestro.isEmpty() && codigo == maestro)
        return 0;
    if (!EsCodigoNumerico(codigo))
        return kNivelRechazado;
    return DameNivelAcceso(app, codigo);
}

void rechaza(App &app, FrmInicio &form)
{
    short &intentos = app.state<EstadoAccesoInicio>().IntentosInicio;
    ++intentos;
    EscribeLog(app, QStringLiteral("err_acces"));
    RegistraAccesoFallido(app, QStringLiteral("código"), QStringLiteral("la pantalla de inicio"),
                          QStringLiteral("intento ") + QString::number(intentos));
    if (intentos > 7) {
        Aviso(app, QStringLiteral("EL EQUIPO PROCEDE A APAGARSE.") + u'\r'
                       + QStringLiteral("Ha superado en número maximo de intentos de acceder al sistema"));
        muestraApagado(app, form);
        form.close();
        return;
    }
    Aviso(app, QStringLiteral("Clave no valida, Intentelo de nuevo.") + u'\r' + QStringLiteral(" Tiene ")
                   + QString::number(7 - intentos) + QStringLiteral(" intentos antes de que se apage el equipo."));
    form.txtCantidad->setFocus();
    form.txtCantidad->clear();
}

void entra(App &app, FrmInicio &form, bool porDialogo)
{
    auto &st = app.state<EstadoSecuenciaArranque>();
    paso(app, [&] {
        if (porDialogo)
            st.NivelAccesoActual = 0;
    });
    paso(app, [&] {
        form.Frame1->setVisible(false);
        form.Label4->setText(QStringLiteral("Accediendo al sistema, espere por favor ..."));
    });
    CreacionesTrasAcceso(app);
    auto &ventas = app.state<EstadoPantallaVentas>();
    paso(app, [&] {
        ventas.VentasMostrada = false;
        AbrePantallaVentas(app);
        EscribeLog(app, QStringLiteral("acceso correcto"));
    });
    platform::waitUntil([&ventas] { return ventas.VentasMostrada; }, platform::kNoTimeLimit, 250);
    form.close();
}

} // namespace

EstadoAccesoInicio::~EstadoAccesoInicio()
{
    delete PantallaVentas.data();
}

QString DameCodigoMaestro(App &app)
{
    const QString codigo = kAjusteCodigoMaestro.lee(app);
    static const QRegularExpression diezCifras(QStringLiteral("^[0-9]{10}$"));
    return diezCifras.match(codigo).hasMatch() ? codigo : QString();
}

void CreacionesTrasAcceso(App &app)
{
    // A lost link under these steps is not theirs to report: the guarded
    // retry opens the connection again and runs the step again, and a server
    // that stays out of reach is told once with the ways out.
    auto &reconexion = app.state<EstadoReconexion>();
    const bool antes = reconexion.CargaVigilada;
    reconexion.CargaVigilada = true;
    const auto restaura = qScopeGuard([&app, antes] { app.state<EstadoReconexion>().CargaVigilada = antes; });
    const auto enLinea = [&app](const char *nombre, const std::function<void()> &accion) {
        // Closing at the ways out ends the program; any other failure is
        // logged and the next step runs.
        try {
            IntentaPaso<std::bad_alloc, FinPrograma>(app, QString(), [&] {
                ReintentaEnlaceSinVenta(app, accion, QStringLiteral("Acceso sin conexion ") + QLatin1String(nombre) + u' ',
                                        kTextoCargaSinServidor);
            });
        } catch (const std::bad_alloc &e) {
            sinMemoria(app, e);
        }
    };
    enLinea("TiposMovCaja", [&] {
        if (app.state<AjustesConexion>().RutaServidorDatos != QLatin1String("LOCAL"))
            return;
        DataConnection &c1 = BasePrincipal(app);
        if (c1.execute(TPV_SQL("select * from tiposmovcaja where codigo ='DEVOLUCION'")).isEmpty())
            c1.execute(TPV_SQL("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('DEVOLUCION','DEVOLUCION')"));
    });
    enLinea("CreaContadoresCaja", [&] { CreaContadoresCaja(app); });
}

void AbrePantallaVentas(App &app)
{
    auto &st = app.state<EstadoAccesoInicio>();
    if (st.AbreVentas) {
        st.AbreVentas(app);
        return;
    }
    QWidget *ventas = Servicio<AperturaPantallaVentas>(app).CreaPantallaVentas(app);
    // Only a test's stand-in makes none.
    if (!ventas)
        return;
    ventas->setAttribute(Qt::WA_DeleteOnClose);
    // From the sales screen on, a key press leaves its prints to the queue
    // and frees the screen first.
    app.state<ColaImpresion>().Diferida = true;
    st.PantallaVentas = ventas;
    // The till's screen fills the display; its layout scales to it.
    ui::showFilling(*ventas);
}

void MuestraDialogoAcceso(App &app, FrmInicio &form)
{
    conectaTeclado(app, form);
    form.Frame1->setVisible(true);
    QString marca;
    try {
        // The reader restores the stored prints: it is attached first.
        if (ModoHuella(app))
            ConectaLectorHuellas(app);
        CargaOperadoresHuellas(app);
        form.fpEmer->setVisible(false);
        LeeInicioSinClave(app);
        std::unique_ptr<VerificationDialog2Sinhuella> dialogo;
        if (ModoHuella(app)) {
            dialogo = std::make_unique<VerificationDialog2>(app, &form, &form);
            marca = QStringLiteral("HUELLA");
        } else {
            dialogo = std::make_unique<VerificationDialog2Sinhuella>(app, &form, &form);
            marca = QStringLiteral("huella");
        }
        // The articles are read apart while the operator logs in.
        EmpiezaLecturaCatalogoAparte(app);
        app.dialogs().show(*dialogo);
        app.state<EstadoAccesoInicio>().txtClaveHuella = dialogo->Resultado().value_or(QString());
        // Only somebody the dialog accepted enters without a typed code.
        if (!dialogo->EntradaAceptada())
            marca.clear();
    } catch (const std::exception &e) {
        app.state<ParametrosCobro>().HuellaActivo = false;
        EscribeLog(app, QStringLiteral("MuestraDialogoAcceso ") + TextoErrorRegistro(e));
        return;
    }
    ValidaAccesoInicio(app, form, marca);
}

void ValidaAccesoInicio(App &app, FrmInicio &form, const QString &marca)
{
    paso(app, [&] {
        auto &cajon = app.state<EstadoCajon>();
        if (cajon.ConCajonAuto && cajon.FalloArranqueCajon)
            cajon.ConCajonAuto = false;
    });
    paso(app, [&] { PreparaBaseAcceso(app); });
    if (!marca.isEmpty()) {
        entra(app, form, true);
        return;
    }
    const QString codigo = form.txtCantidad->text().trimmed();
    if (codigo.isEmpty()) {
        form.txtCantidad->setSelection(0, int(form.txtCantidad->text().size()));
        return;
    }
    auto &st = app.state<EstadoSecuenciaArranque>();
    quint8 nivel = kNivelRechazado;
    paso(app, [&] { nivel = nivelCodigo(app, codigo); });
    st.NivelAccesoActual = nivel;
    if (nivel == kNivelRechazado) {
        paso(app, [&] { rechaza(app, form); });
        return;
    }
    // A user's code is an operator's: the sales screen opens with him.
    if (codigo != DameCodigoMaestro(app))
        app.state<EstadoVenta>().PonCodigoOperadorActual(codigo);
    entra(app, form, false);
}

void Numeros_Click(App &, FrmInicio &form, short Index)
{
    form.txtCantidad->setText(form.txtCantidad->text() + QString::number(Index));
}

void Aceptarr_Click(App &app, FrmInicio &form, short Index)
{
    auto &pgPantallaVentas = app.state<ParametrosPantallaVentas>();
    auto &moneda = app.state<ParametrosMoneda>();
    if (pgPantallaVentas.EsPeluqueria)
        app.state<InterruptoresInicio>().ConReservas = true;
    if (moneda.TipoMoneda == QLatin1String("SOL") && app.state<AjustesCaja>().SerieTerminal == QLatin1String("C")) {
        app.state<EstadoFrmMensaje>().EsImportante = true;
        Aviso(app, QStringLiteral("Necesita cambiar la serie en parametros locales, no puede usar la serie 'C'"));
        ServicioEnergia(app).quit();
        return;
    }
    switch (Index) {
    case 0:
        ValidaAccesoInicio(app, form, QString());
        break;
    case 1: {
        const QString t = form.txtCantidad->text();
        if (!t.isEmpty())
            form.txtCantidad->setText(t.left(t.size() - 1));
        break;
    }
    case 2: {
        FrmSalir salir(app, &form);
        app.dialogs().show(salir);
        if (!salir.Resultado())
            return;
        if (app.state<EstadoSalida>().TipoSalida == QLatin1String("APAGAR")) {
            EscribeLog(app, QStringLiteral("apagado"));
            muestraApagado(app, form);
            return;
        }
        // The exit dialog has already judged SALIR_WIN2 for leaving the program.
        EscribeLog(app, QStringLiteral("Descargamos"));
        form.close();
        ServicioEnergia(app).quit();
        break;
    }
    case 3:
        form.txtCantidad->setText(form.txtCantidad->text() + u'-');
        break;
    default:
        break;
    }
}

} // namespace tpv
