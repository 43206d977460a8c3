/*
 * Drives the start of the till on its start form, from the checks that may end the program to the
 * login dialog. Most of the work runs in small steps through PasoSecuenciaArranque, which drops
 * ordinary exceptions; TerminaPrograma ends the program from inside a step or outside one. The
 * order carries meaning: checks that write nothing come first, then the instance lock, the log,
 * the data load, the schema upgrades, the daily tasks and the form's keys. EstadoSecuenciaArranque
 * is shared throughout and holds the lock, the exit code and the flag that makes a second run do
 * nothing.
 */
#include "startup/secuencia_arranque.h"
#include "core/grupos_calificadores.h"
#include "core/lineas_mesa.h"
#include "core/mesas_tienda.h"

#include "core/ajustes_maquina.h"
#include "core/avisos.h"
#include "customers/codigos_postales.h"
#include "payment/programa_cajon.h"
#include "printing/impresora_pdf.h"

#include "startup/avisos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/conexion_principal.h"
#include "startup/frm_inicio.h"
#include "startup/parametros_locales.h"
#include "startup/servicios_arranque.h"
#include "state/interruptores_inicio.h"
#include "startup/tareas_arranque_pendientes.h"

#include "startup/acceso_inicio.h"
#include "core/app.h"
#include "core/conexiones.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/sondas_columnas.h"
#include "core/sondas_base.h"
#include "core/avisos.h"
#include "state/estado_facturacion_certificada.h"
#include "fiscal/programa_firma.h"
#include "payment/arranque_cajon.h"
#include "state/estado_arranque_cajon.h"
#include "state/estado_cajon.h"
#include "payment/version_actualiza.h"
#include "startup/actualiza_esquema.h"
#include "platform/schema.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "core/servicios.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProgressBar>

namespace tpv {

// Constructor and destructor are defined here, where QLockFile is a complete type: the header only
// declares it, and unique_ptr needs the whole class to delete the lock.
EstadoSecuenciaArranque::EstadoSecuenciaArranque() = default;
EstadoSecuenciaArranque::~EstadoSecuenciaArranque() = default;

namespace {

// One step of the sequence: a failure skips it silently; the end of the
// program passes through.
template<class F>
void PasoSecuenciaArranque(F &&paso)
{
    // The order of the handlers matters: should FinPrograma derive from std::exception, the second
    // handler alone would swallow it. Anything thrown outside that family also leaves the step.
    try {
        paso();
    } catch (const FinPrograma &) {
        throw;
    } catch (const std::exception &) {
    }
}

// The exit code travels in the shared state and not in the exception, so it has to be stored
// before the throw.
[[noreturn]] void TerminaPrograma(App &app, int codigo)
{
    PonPunteroNormal();
    app.state<EstadoSecuenciaArranque>().CodigoSalida = codigo;
    throw FinPrograma();
}

void PreparaImagenesTeclado(FrmInicio &form)
{
    namespace dib = ui::FrmDibujosMesas;
    // The general load goes first, so the four pictures set below win over any it put on the same
    // buttons.
    ui::CargaImagenesTeclado(form);
    form.Aceptarr[3]->setPicture(dib::numeros(12));
    form.Aceptarr[2]->setPicture(dib::numeros(13));
    form.Command3->setPicture(dib::Menosusado(14));
    form.fpEmer->setPicture(dib::ImageList128(29));
}

} // namespace

bool HayOtraCopiaEnMarcha(App &app)
{
    auto &st = app.state<EstadoSecuenciaArranque>();
    // This process's own lock has to be recognised first: a second QLockFile on the same path
    // would find it held and report this very program as another copy.
    if (st.BloqueoInstancia && st.BloqueoInstancia->isLocked())
        return false;
    // Without a folder there can be no lock, and the answer is the same as for a lock that cannot
    // be written: no other copy.
    if (!app.folder().ensureExists())
        return false;
    auto bloqueo = std::make_unique<QLockFile>(app.folder().file(QLatin1String(kFicheroBloqueo)));
    // Never stale by age: a copy runs for days; a dead owner frees it.
    bloqueo->setStaleLockTime(0);
    // Zero means a single try without waiting. Only a lock that was really taken moves into the
    // state, which then keeps it held; one that failed is dropped with the local pointer.
    if (bloqueo->tryLock(0)) {
        st.BloqueoInstancia = std::move(bloqueo);
        return false;
    }
    // A lock that cannot be written is no sign of another copy.
    return bloqueo->error() == QLockFile::LockFailedError;
}

// The QPointer turns null by itself when the form is deleted, so callers must test the result each
// time and not keep it.
FrmInicio *FormularioInicio(App &app)
{
    return app.state<EstadoSecuenciaArranque>().Formulario.data();
}

void PonProgresoArranque(App &app, int valor)
{
    // Does nothing without a form, so loading code can report progress without asking whether
    // there is one.
    if (FrmInicio *form = FormularioInicio(app))
        form->MuestraProgreso(valor);
}

QString TextoConexionInicio(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    // ModoOffline is looked at only on the server branch; there it replaces the server's name by
    // this computer's.
    if (aj.EsSqlServer) {
        if (aj.ModoOffline)
            return QStringLiteral("Servidor: ") + DameNombreEquipo(app) + QStringLiteral(" NombreBase: Emergencias");
        return QStringLiteral("Servidor: ") + aj.ServidorSql + QStringLiteral(" NombreBase: ") + aj.NombreBase;
    }
    // "LOCAL" must match exactly and stands for the program folder. With NombreBase "datos.db" it
    // gives that folder plus "/datos.db", while a RutaServidorDatos of "//caja1/tpv" gives
    // "//caja1/tpv/datos.db".
    if (aj.RutaServidorDatos == QLatin1String("LOCAL"))
        return DameRutaPrograma(app) + u'/' + aj.NombreBase;
    return aj.RutaServidorDatos + u'/' + aj.NombreBase;
}

namespace {

// Steps hand their results on through the state objects bound here, so a skipped step leaves its
// values as they were and the later steps work with those. The references also make later tests,
// such as EsTienda, see what the load has put there. Checks made outside a step let ordinary
// exceptions reach the caller.
void Secuencia(App &app, FrmInicio &form)
{
    auto &st = app.state<EstadoSecuenciaArranque>();
    auto &cajonAuto = app.state<AjustesCajonAutomatico>();
    auto &conexion = app.state<AjustesConexion>();
    auto &ajCaja = app.state<AjustesCaja>();
    auto &cobro = app.state<ParametrosCobro>();
    auto &cierre = app.state<ParametrosCierre>();
    auto &pantalla = app.state<ParametrosPantallaVentas>();
    auto &filasCreadas = app.state<ParametrosFilasCreadas>();
    if (st.ArranqueHecho)
        return;
    // A service left unregistered would fail at the first key that needs
    // it: the till does not start without every one.
    if (const QStringList faltan = ServiciosSinRegistrar(app); !faltan.isEmpty()) {
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error de arranque"),
                    QStringLiteral("Faltan servicios del programa: ") + faltan.join(QStringLiteral(", ")));
        TerminaPrograma(app, 1);
    }
    const QString ocultame = app.folder().file(QStringLiteral("ocultame.dat"));

    // A start that cannot go on stops before anything is written: no
    // folder, log or file is made for it.
    if (!QFileInfo(app.folder().path()).isDir()) {
        // The text holds %1 twice, and the one arg() fills both places.
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Falta la carpeta del programa"),
                    QStringLiteral("No existe la carpeta del programa %1. Compruebe la opción --carpeta, o prepare la "
                                   "caja con «tpv --carpeta %1 --crear-base».")
                        .arg(app.folder().path()));
        TerminaPrograma(app, 1);
    }
    if (const FalloFicheroBase fallo = FalloEvidenteFicheroBase(RutaParametrosLocales(app)); fallo != FalloFicheroBase::Ninguno) {
        Aviso(app, TextoFalloFicheroBase(fallo, RutaParametrosLocales(app)));
        TerminaPrograma(app, 1);
    }
    // The keypad's pictures need no file: they are drawn while the desktop
    // files opened ahead are still being keyed.
    PasoSecuenciaArranque([&] { PreparaImagenesTeclado(form); });
    // Nor is anything written beside a main file that will not open.
    try {
        // The probe's own FinPrograma is turned into a call of TerminaPrograma, so that the exit
        // code is set to 1 and the pointer is restored before the program ends.
        SondaFicheroPrincipal(app);
    } catch (const FinPrograma &) {
        TerminaPrograma(app, 1);
    }

    PasoSecuenciaArranque([&] {
        // This field is read again near the end, when GrabaVersionActualiza records it after the
        // schema steps.
        app.state<InterruptoresInicio>().VersionEsquemaPrograma = db::CurrentSchemaVersion;
        st.MaxModificadoresLinea = 5;
    });
    // A copy hidden by the sales screen shows itself again once the marker goes.
    PasoSecuenciaArranque([&] {
        // The order of the two tests counts. With the lock free, the first one takes it and
        // answers false: a leftover marker is then not touched and the start goes on. With another
        // copy running and the marker present, removing the file is all this process does before
        // it ends with code 0.
        if (HayOtraCopiaEnMarcha(app) && QFileInfo::exists(ocultame)) {
            QFile::remove(ocultame);
            TerminaPrograma(app, 0);
        }
    });
    PasoSecuenciaArranque([&] { st.ClaveRegimenIvaTicketBai = QStringLiteral("01"); });
    PasoSecuenciaArranque([&] {
        // Must follow the marker step, or a hidden copy would be answered with this message
        // instead of being brought back. The first copy already holds its lock from that step and
        // passes at once.
        if (HayOtraCopiaEnMarcha(app)) {
            CajaSistema(app, QMessageBox::Information, QStringLiteral("La aplicación ya está abierta"),
                        QStringLiteral("Si la aplicación no aparece. Pinche el la barra de tareas. \nSi esto no es posible\n Reinicie el equipo"));
            TerminaPrograma(app, 1);
        }
    });
    PasoSecuenciaArranque([&] {
        if (!app.state<EstadoFacturacionCertificada>().ConFacturacionCertificada)
            return;
        form.ImagenCertificado->setVisible(true);
        // The path is read before the message below names it. A missing signing program is told,
        // but the start goes on.
        LeerRutaFCertificada(app);
        if (!ExisteProgramaFirma(app))
            AvisoImportante(app,
                            QStringLiteral("Falta el programa de firma. ") + app.state<RutasProgramaFirma>().RutaProgramaFirma
                                + kSaltoLinea + QStringLiteral("solicitelo al distribuidor"));
    });
    PasoSecuenciaArranque([&] { form.Frame1->setVisible(false); });
    // Stands after the test for a second copy, so a copy refused there does not write this line.
    PasoSecuenciaArranque([&] { EscribeLog(app, QStringLiteral("Arrancamos")); });
    PasoSecuenciaArranque([&] { st.ModoPruebaAutomatica = QFileInfo::exists(app.folder().file(QStringLiteral("test.dat"))); });
    PasoSecuenciaArranque([&] { LeeInstanciaSql(app); });
    PasoSecuenciaArranque([&] { LeePuertoSql(app); });
    PasoSecuenciaArranque([&] { EscribeAyudaPdf(app); });
    PasoSecuenciaArranque([&] { ArchivaLogsAnteriores(app); });
    PasoSecuenciaArranque([&] { InstalaImpresoraPdf(app); });
    // These values are set ahead of CargaDatosIniciales; placed after it, they would overwrite
    // whatever the load had put in the same fields. The machine setting counts as yes for "S" or "
    // s ", but not for "SI".
    PasoSecuenciaArranque([&] {
        st.IpPublica = QStringLiteral("127.0.0.1");
        cobro.CajonTipo = QStringLiteral("1");
        cajonAuto.CajonRuta = QStringLiteral("c:\\cash");
        // An installation with an automatic cash machine says so in its
        // machine settings; the type and the till's own switch may still
        // turn it off.
        app.state<EstadoCajon>().ConCajonAuto =
            kAjusteCajonAutomatico.lee(app).trimmed().toUpper() == u"S";
    });
    PasoSecuenciaArranque([&] {
        PonPunteroEspera();
        form.show();
    });

    // The wait pointer is already up at this point; TerminaPrograma puts the normal one back
    // before it throws.
    if (!QFileInfo::exists(RutaParametrosLocales(app))) {
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Faltan datos necesarios"),
                    QStringLiteral("Para que la aplicacion arranque , necesita los PARAMETROSLOCALES.MDB en la misma carpeta que el ejecutable ")
                        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper());
        TerminaPrograma(app, 1);
    }
    // An ordinary failure inside the load is dropped like that of any other step, so the steps
    // below must bear values that were only partly loaded.
    PasoSecuenciaArranque([&] { CargaDatosIniciales(app); });
    PasoSecuenciaArranque([&] { ArrancaEnlaceCamarasInicio(app); });
    PasoSecuenciaArranque([&] { form.Barra->setVisible(false); });

    // Each upgrade is a step of its own, so a failure in one does not keep the others from
    // running. They stand ahead of TareasDiarias, which may then count on the structure they
    // brought.
    PasoSecuenciaArranque([&] { ActualizaEstructuraExtras(app); });
    PasoSecuenciaArranque([&] { ActualizaEstructuraEscandallos(app); });
    PasoSecuenciaArranque([&] { CreaCampoRectificacion(app); });
    PasoSecuenciaArranque([&] { CreaZetaPrepagos(app); });
    PasoSecuenciaArranque([&] {
        // One short notice once the upgrade is done, the day log having the
        // rest; a till still on an older program is told until closed.
        AvisoEsquema aviso;
        // The upgrade reports through aviso: a lasting notice is shown whatever its text, a
        // passing one only when it has a text, so an upgrade with nothing to say stays quiet.
        ActualizaEsquemaArranque(app, &aviso);
        if (aviso.permanece)
            Aviso(app, aviso.texto);
        else if (!aviso.texto.isEmpty())
            AvisoTemporal(app, aviso.texto);
    });
    PasoSecuenciaArranque([&] {
        // The question is handed over as a callback, so the operator is asked only if
        // CargaCodigosPostales calls it.
        CargaCodigosPostales(app, [&] {
            return PreguntaSistema(app, QStringLiteral("Lectura codigos postales"),
                                   QStringLiteral("Se detecto un nuevo listado de codigos postales. ¿desea sustituir los "
                                                  "codigos postales?"));
        });
    });
    PasoSecuenciaArranque([&] { MuestraEstadoArranque(app, QString()); });
    PasoSecuenciaArranque([&] { TareasDiarias(app); });
    PasoSecuenciaArranque([&] { OfreceActualizacion(app); });
    PasoSecuenciaArranque([&] { form.Timer1_Timer(); });
    PasoSecuenciaArranque([&] {
        for (ui::TouchButton *tecla : form.Numeros)
            tecla->setVisible(true);
        for (ui::TouchButton *tecla : form.Aceptarr)
            tecla->setVisible(true);
        form.txtCantidad->setVisible(true);
    });
    PasoSecuenciaArranque([&] { form.Label3->setText(TextoConexionInicio(app)); });
    PasoSecuenciaArranque([&] {
        // No automatic blind Z on the offline database: its closing would
        // not reach the main one.
        if (conexion.ModoOffline) {
            // Done after the load, so that values the load brought are overridden as well.
            cierre.ZetaCiegaAuto = false;
            cierre.ZetaCiegaAutomatica = false;
        }
    });
    PasoSecuenciaArranque([&] { st.ContadorAvisoDatosCentral = 10; });
    PasoSecuenciaArranque([&] {
        // This switch can only turn the cash machine off. An exact "N" does so; an empty or any
        // other value leaves what the machine setting decided earlier.
        if (cajonAuto.CajonAutoOn == QLatin1String("N"))
            app.state<EstadoCajon>().ConCajonAuto = false;
    });
    PasoSecuenciaArranque([&] { form.repaint(); });
    PasoSecuenciaArranque([&] { ActualizaEsquemaTardio(app); });
    PasoSecuenciaArranque([&] {
        // The inner handler exists for the log line: the step's wrapper would drop the same error
        // without a trace.
        try {
            DevuelveReclamosCocina(app);
        } catch (const DbError &e) {
            EscribeLog(app, QStringLiteral("Error al devolver las lineas de cocina sin enviar: ") + e.message());
        }
    });
    PasoSecuenciaArranque([&] { PreparaControlPresencia(app); });
    // The attendance clock's key (the login dialog takes it from here) is
    // offered where the till uses attendance control.
    PasoSecuenciaArranque(
        [&] { form.Command3->setVisible(app.state<InterruptoresInicio>().ConControlPresencia); });
    if (pantalla.EsTienda) {
        PasoSecuenciaArranque([&] { PreparaTablasTienda(app); });
        // Apart from the table step, so the two switches are cleared even when preparing the
        // shop's tables fails.
        PasoSecuenciaArranque([&] {
            filasCreadas.CambiaOperAbre = false;
            ajCaja.MesaDefectoBarra = false;
        });
    }
    PasoSecuenciaArranque([&] { form.fpEmer->setVisible(true); });
    PasoSecuenciaArranque([&] {
        // The restart button as the global parameters left it, while this
        // till still serves a cash machine with a control program.
        const auto &cajon = app.state<ArranqueCajon>();
        form.fpBtn1->setCaption(cajon.fpBtn1Caption);
        form.fpBtn1->setVisible(cajon.fpBtn1Visible && ServimosCajonConPrograma(app));
    });
    PasoSecuenciaArranque([&] { ArrancaProgramasOpcionales(app); });
    PasoSecuenciaArranque([&] { CargaCalificadores(app); });
    PasoSecuenciaArranque([&] { GrabaVersionActualiza(app, app.state<InterruptoresInicio>().VersionEsquemaPrograma); });
    PasoSecuenciaArranque([&] { MuestraDialogoAcceso(app, form); });
    // If the login ends the program, its FinPrograma skips this line and the flag stays false. An
    // ordinary failure in the login step is dropped, and the start still counts as done.
    st.ArranqueHecho = true;
}

} // namespace

void SecuenciaArranque(App &app, FrmInicio &form)
{
    try {
        Secuencia(app, form);
    } catch (const FinPrograma &) {
        // The end may be thrown by code that a step calls, without passing through
        // TerminaPrograma, so the pointer is restored here for that case too.
        PonPunteroNormal();
        throw;
    }
}

} // namespace tpv
