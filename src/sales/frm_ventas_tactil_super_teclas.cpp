// The sales screen's command keys: the code box's Enter and OK key, the
// table plan, the exit key, the clock, and the notice of the keys whose
// work this till does not do. Every key on the screen either acts or
// says so; none is left silent.
#include "sales/cobro_prepago_ventas.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/salida_programa.h"

#include "access/boton_operador.h"
#include "access/frm_apagar.h"
#include "access/frm_salir.h"
#include "closing/sesion_inicio.h"
#include "core/avisos.h"
#include "documents/opciones.h"
#include "documents/documentos_emitidos.h"
#include "ui/frm_selecc_tipo_repetir.h"
#include "rights/clave_operacion.h"
#include "core/mensajes.h"
#include "state/documento_impreso.h"
#include "state/parametros_documentos.h"
#include "documents/presupuestos_opciones.h"
#include "orders/mesa_abierta.h"
#include "sales/tarifa_dia.h"
#include "state/estado_mesa_abierta.h"
#include "ui/frm_selecciona_fecha.h"
#include "state/ajustes_impresoras.h"
#include "sales/cierre_venta.h"
#include "payment/frm_control_cajon_auto.h"
#include "state/estado_cajon.h"
#include "sales/caja_codigo.h"
#include "sales/presupuesto_mesa.h"
#include "sales/recupera_lineas.h"
#include "sales/cambio_mesa.h"
#include "state/ajustes_impresion.h"
#include "ui/frm_dibujos_mesas.h"
#include "sales/mete_linea.h"
#include "sales/total_mesa.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/estado_camaras.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_zeta_ciega.h"
#include "core/fechas.h"
#include "state/apertura_sesion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cierre.h"
#include "core/errores.h"
#include "core/app.h"
#include "core/energia.h"
#include "access/boton_operador.h"
#include "access/llave_dallas.h"
#include "printing/visor_totales.h"
#include "state/parametros_moneda.h"
#include "printing/visor_cliente.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "orders/selector_mesa.h"
#include "sales/preticket.h"
#include "sales/caja_codigo.h"
#include "sales/panel_familias.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/panel_articulos.h"
#include "sales/teclas_cocina.h"
#include "startup/conexion_principal.h"
#include "startup/parametros_globales.h"
#include "ui/touch_button.h"
#include "state/parametros_pantalla_ventas.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include "sales/aviso_cajon.h"
#include "sales/borrado_camaras.h"
#include "sales/frm_platos.h"

#include <QTimer>

namespace tpv {

void FrmVentasTactilSuper::conectaTeclas()
{
    connect(TxtCodigo, &QLineEdit::returnPressed, this, &FrmVentasTactilSuper::TxtCodigo_Intro);
    connect(fpBtn2, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::fpBtn2_Click);
    conectaCodigos();
    connect(Command1, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::Command1_Click);
    ConectaTeclasCocina(m_app, *this);
    ConectaControlCajon(m_app, *this);
    ConectaTmrCamara(m_app, *this);
    // The course-group key: new lines take the course chosen.
    connect(CmdGrupos, &QAbstractButton::clicked, this, [this] {
        MuestraFpbTotal(false);
        CmdGrupos_Click(m_app, CmdGrupos);
        RefrescaControles();
    });

    // The closing key opens the closing menu (X report and Z closing);
    // after a Z closing the till stays locked until its session opens again.
    connect(CmdCierre, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::CmdCierre_Click);

    // The pre-ticket key prints the bill of the open table.
    connect(CmdF1, &QAbstractButton::clicked, this, [this] {
        AccionesPreticket acciones;
        acciones.CmdCocina_Click = [this] { CmdCocina->click(); };
        acciones.CmdPlaning_Click = [this] { CmdPlaning_Click(); };
        acciones.Cargagrid = [this] { Cargagrid(); };
        // The bar ticket is parked and the bar opens again, empty, for the
        // same operator: nobody is asked who is at the till.
        acciones.AparcarTicket = [this] { AparcaYAbreMesa(); };
        acciones.ActivaTmrTarifa = [this](bool activa) { activa ? TmrTarifa->start() : TmrTarifa->stop(); };
        tpv::CmdF1_Click(m_app, acciones);
        Cargagrid();
        RefrescaControles();
    });
    conectaPedidos();
    conectaPedidosOnline();
    connect(Command5, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::Command5_Click);
    // Keys whose work (the other payments) this till does not do answer
    // "Opción no disponible".
    connect(Command2, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::Command2_Click);
    connect(Command8, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::RepiteUltimoDocumento);
    // The card key closes the table paid by card without the payment screen.
    connect(SonicCobroTarjetas, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::SonicCobroTarjetas_Click);
    // The options key opens the options screen (copies, annulments and
    // refunds of issued documents).
    connect(CmdOpciones, &QAbstractButton::clicked, this, [this] { CmdOpciones_Click(); });
    connect(CmdClientes, &QAbstractButton::clicked, this, [this] { CmdOpciones_Click(AtajoOpciones::Clientes); });
    connect(CmdDocEmitidos, &QAbstractButton::clicked, this, [this] { CmdOpciones_Click(AtajoOpciones::Documentos); });
    // The article button "NUEVO": the code typed in the box is looked up,
    // and created when no article bears it.
    connect(panelArticulos, &PanelArticulos::nuevoArticuloPulsado, this, [this](const QString &) { TxtCodigo_Intro(); });

    TmrReloj = new QTimer(this);
    TmrReloj->setObjectName(QStringLiteral("TmrReloj"));
    TmrReloj->setInterval(1000);
    connect(TmrReloj, &QTimer::timeout, this, &FrmVentasTactilSuper::muestraReloj);
    TmrReloj->start();
}

void FrmVentasTactilSuper::muestraReloj()
{
    const QString hora = m_app.clock().time().toString(QStringLiteral("HH:mm"));
    if (lblclock->text() != hora)
        lblclock->setText(hora);
}

void FrmVentasTactilSuper::noDisponible()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("Opción no disponible");
    RefrescaControles();
    MuestraMensaje(m_app);
}

void FrmVentasTactilSuper::TxtCodigo_Intro()
{
    auto &pv = m_app.state<EstadoPantallaVentas>();
    pv.TxtCodigo = TxtCodigo->text();
    // The code box looks up only codes of more than two characters; a
    // shorter one is told rather than dropped without a word.
    const bool corto = pv.TxtCodigo.size() <= 2 && !pv.TxtCodigo.trimmed().isEmpty();
    try {
        int tecla = 13;
        TxtCodigo_KeyPress(m_app, tecla);
        Cargagrid();
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Keypress") + TextoErrorRegistro(e));
    }
    RefrescaControles();
    PonerFocoCodigo(m_app);
    if (corto)
        AvisoTemporal(m_app, QStringLiteral("Código no encontrado"));
    // A code the till did not take stays in the box selected, so the next
    // code typed or scanned replaces it instead of being appended to it.
    if (!TxtCodigo->text().isEmpty()) {
        TxtCodigo->setFocus();
        TxtCodigo->selectAll();
    }
}

void FrmVentasTactilSuper::fpBtn2_Click()
{
    auto &pv = m_app.state<EstadoPantallaVentas>();
    pv.TxtCodigo = TxtCodigo->text();
    if (m_app.state<ParametrosPantallaVentas>().EsTienda && pv.TxtCodigo.size() > 2) {
        try {
            TxtCodigo_Click(m_app);
            Cargagrid();
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("TxtCodigo ") + TextoErrorRegistro(e));
        }
        PonerFocoCodigo(m_app);
        return;
    }
    TxtCodigo_Intro();
}

void FrmVentasTactilSuper::AlbaranesPresupuestos(const QList<qint64> &presupuestos)
{
    std::optional<QDateTime> elegido;
    {
        FRmCambioFechaHora fecha(m_app, this);
        m_app.dialogs().show(fecha);
        elegido = fecha.Resultado();
    }
    // The day and the hour of every delivery note.
    if (!elegido || !elegido->date().isValid() || !elegido->time().isValid())
        return;
    const QDateTime momento = *elegido;
    // Each budget is its own delivery note, on credit, made from the budget
    // as stored; the open table is not touched.
    std::optional<Centimos> ultimo;
    for (const qint64 npre : presupuestos) {
        // Each closing counts as someone at the till.
        ReiniciaSalvapantallas();
        const AlbaranConFecha r = CobraConFecha(m_app, npre, momento);
        if (!r.rechazo.isEmpty()) {
            Aviso(m_app, r.rechazo);
            continue;
        }
        if (!r.error.isEmpty()) {
            Aviso(m_app, QStringLiteral("Error pago albaranes ") + r.error);
            break;
        }
        if (!r.codigo.isEmpty())
            ultimo = r.total;
    }
    // The total button shows the last delivery note made, as after any sale.
    if (ultimo) {
        const QString total = FormateaCentimos(*ultimo);
        ImprimeMensajeTotales(m_app, QStringLiteral("Total  ") + total + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda,
                              QStringLiteral("Total  ") + total, QStringLiteral(" "));
        MuestraFpbTotal(true);
    }
    Cargagrid();
}

void FrmVentasTactilSuper::TraePresupuestoElegido(const ResultadoOpciones &r)
{
    if (r.PresupuestoTraido == 0 || r.LineasTraer.isEmpty())
        return;
    QString rechazo;
    QString mesa;
    const auto traido = IntentaPaso(m_app, QStringLiteral("TraePresupuesto "), [&] {
        try {
            mesa = TraePresupuestoAMesa(m_app, r.PresupuestoTraido, r.LineasTraer);
        } catch (const DocumentoYaServido &e) {
            rechazo = e.mensaje();
        } catch (const db::DbError &e) {
            // Another till at the same moment: said plainly, never the engine's text.
            if (e.kind() != db::ErrorKind::Constraint && e.kind() != db::ErrorKind::Conflict)
                throw;
            EscribeLog(m_app, QStringLiteral("TraePresupuesto ") + e.message());
            rechazo = QStringLiteral("Otra caja está trayendo el presupuesto %1 a la vez. Vuelva a intentarlo.")
                          .arg(r.PresupuestoTraido);
        }
    });
    if (!rechazo.isEmpty())
        Aviso(m_app, rechazo);
    else if (!traido)
        Aviso(m_app, QStringLiteral("No se ha podido traer el presupuesto: ") + traido.error());
    else
        cambiomesa(m_app, mesa);
}

void FrmVentasTactilSuper::TmrPresupuesto_Timer()
{
    // One shot: the options screen of the automatic budget station opens its
    // budget search by itself, and its closing arms the timer again while
    // the station is on.
    TmrPresupuesto->stop();
    TmrPresupuesto->setInterval(0);
    CmdOpciones_Click();
}

std::unique_ptr<FrmPlaning> FrmVentasTactilSuper::creaSelectorMesa()
{
    const auto &pg = m_app.state<ParametrosPantallaVentas>();
    if (pg.PlaningNumero)
        return std::make_unique<FrmPlaningNumero>(m_app, this);
    if (pg.PlaningGrafico)
        return std::make_unique<frmPlanoGrafico>(m_app, this, &kCobroPrepagoVentas);
    return std::make_unique<FrmPlaning>(m_app, this);
}

void FrmVentasTactilSuper::CmdOpciones_Click() { CmdOpciones_Click(AtajoOpciones::Ninguno); }

void FrmVentasTactilSuper::CmdOpciones_Click(AtajoOpciones atajo)
{
    try {
        if (m_app.state<EstadoVenta>().MesaActual == m_app.state<AjustesCaja>().PedidosMesa) {
            AvisoTemporal(m_app, QStringLiteral("Deshabilitado desde mesa pedidos"));
            return;
        }
        // Lines waiting for the kitchen go before anything the options do.
        EnvioAutococinaPantalla(m_app, *this);
        if (GuardaLlaveDallas(m_app))
            return;
        if (m_app.state<EstadoCamaras>().ConCamaras) {
            const QString cero = QStringLiteral("0");
            EnviaEventoCamaras(m_app, 15, {cero, cero, cero, cero, QStringLiteral("ACCESSO OPCIONES"),
                                           m_app.state<EstadoVenta>().CodigoOperadorActual, cero, cero,
                                           m_app.state<AjustesCaja>().CajaDefecto, cero});
        }
        MuestraFpbTotal(false);
        const ResultadoOpciones r = MuestraOpciones(m_app, this, m_app.state<EstadoCierreVenta>().CodigoDocumento, atajo);
        // A budget's lines go onto its own table, which the screen opens.
        if (r.PresupuestoTraido != 0 && !r.LineasTraer.isEmpty()) {
            TraePresupuestoElegido(r);
        }
        // The lines of a stored document go into the open table as new lines.
        else if (!r.LineasTraer.isEmpty()) {
            if (m_app.state<EstadoVenta>().LineasTicket.size() <= 1)
                PonerContadoresDeMesaAbierta(m_app);
            TraeLineasMarcadas(m_app, r.LineasTraer);
            Cargagrid();
        }
        // Budgets issued as delivery notes, one after the other on the same
        // table, dated with the day asked once.
        if (!r.PresupuestosAlbaran.isEmpty())
            AlbaranesPresupuestos(r.PresupuestosAlbaran);
        // The automatic budget station's way out: the exit dialog over its
        // budget search granted leaving to Windows.
        if (r.Codigo == u"SALIRAWINDOWS") {
            IntentaPaso(m_app, QStringLiteral("Autococina salida "), [&] { EnvioAutococinaPantalla(m_app, *this); });
            SalidaConcedida();
        }
        // The pay keys show the print switches as they are now.
        if (r.Codigo == u"CAMBIOTICKET" || r.Codigo == u"CAMBIOCONTADO") {
            textosYDibujos();
            FpContado->setPicture(ui::FrmDibujosMesas::ImageList128(m_app.state<AjustesImpresion>().ImprimeContado ? 14 : 13));
        }
        // All families, or back to the till's own group.
        if (r.Codigo == u"TODASFAMILIAS") {
            if (m_app.state<EstadoPantallaVentas>().TodasFamilias)
                panelFamilias->MuestraTodasFamilias();
            else
                panelFamilias->RefrescaFamilias(EnMesaBarra);
        }
        // The tariff mode changed: the tariff button follows it, and the
        // tariff label is worked out afresh ("Normal" and hidden but on a
        // holiday).
        if (r.Codigo == u"CAMBIOTARIFA") {
            FpbTarifas->setVisible(m_app.state<ParametrosPantallaVentas>().MultiTarifa);
            CalculoTarifa(m_app);
        }
        // Every line of the table goes to the kitchen again.
        if (r.Codigo == u"REENVIO")
            CmdCocina->click();
        Cargagrid();
        RefrescaControles();
        // The automatic budget station opens the options again; otherwise
        // a till without the operators' picture grid asks who goes on.
        if (QFileInfo::exists(m_app.folder().file(QStringLiteral("PresupuestosAuto.dat")))) {
            ArrancaTimerPresupuesto();
            return;
        }
        PonerFocoCodigo(m_app);
        if (!m_app.state<AjustesPantallaVentas>().OperadorGrafico)
            CmdOperador_click(m_app);
        return;
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error al pulsar opciones ") + TextoErrorRegistro(e));
    }
    RefrescaControles();
    PonerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::CmdCierre_Click()
{
    try {
        EnvioAutococinaPantalla(m_app, *this);
        if (m_app.state<EstadoVenta>().MesaActual == m_app.state<AjustesCaja>().PedidosMesa) {
            AvisoTemporal(m_app, QStringLiteral("Deshabilitado desde mesa pedidos"));
            return;
        }
        if (GuardaLlaveDallas(m_app))
            return;
        MuestraFpbTotal(false);
        RefrescaControles();
        MuestraMenuCierres(m_app, this);
        PonerFocoCodigo(m_app);
        CalculaestadoSesionSalir(m_app);
        RefrescaControles();
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error en caja ") + TextoErrorRegistro(e));
    }
}

void FrmVentasTactilSuper::Command1_Click()
{
    SalirAplicacion();
}

void FrmVentasTactilSuper::SalirAplicacion()
{
    try {
        // Lines not yet sent reach the kitchen before the way out.
        EnvioAutococinaPantalla(m_app, *this);
        // A Dallas key's exit sequence changes the operator, never leaves.
        if (GuardaLlaveDallas(m_app))
            return;
        // A table changed after its pre-ticket keeps that mark whichever way
        // the dialog goes.
        PonerMesaModificada(m_app);
        RefrescaControles();
        int respuesta = QDialog::Rejected;
        {
            FrmSalir salir(m_app, this);
            respuesta = m_app.dialogs().show(salir);
        }
        // The icon goes whatever the dialog's answer.
        QuitaIconoBandeja();
        // Only a way out the dialog granted leaves: it accepts only after its
        // leaving steps; closed any other way it counts as cancelled.
        if (respuesta != QDialog::Accepted) {
            PonerFocoCodigo(m_app);
            return;
        }
        if (m_app.state<EstadoSalida>().TipoSalida == QLatin1String("APAGAR")) {
            PasosApagado();
            return;
        }
        // The exit dialog has judged SALIR_WIN2 for leaving the program.
        SalidaConcedida();
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Command1_Click ") + TextoErrorRegistro(e));
    }
}

void FrmVentasTactilSuper::SalidaConcedida()
{
    // No tick of the screen runs on the connections closed here; each step
    // goes on whatever the one before met.
    TmrReloj->stop();
    tmrSalvapantallas->stop();
    IntentaPaso(m_app, QStringLiteral("Conexiones salida "), [&] { CierraConexionesSalida(m_app); });
    IntentaPaso(m_app, QStringLiteral("Visor salida "), [&] { DespedidaVisor(m_app); });
    EscribeLog(m_app, QStringLiteral("Descargamos"));
    m_salidaConcedida = true;
    close();
    ServicioEnergia(m_app).quit();
}

void FrmVentasTactilSuper::closeEvent(QCloseEvent *event)
{
    if (m_salidaConcedida || m_app.state<EstadoEnergia>().Terminando) {
        // Every way out ends with the cash machine's monitor.
        if (m_app.state<EstadoCajon>().ConCajonAuto)
            CierraControlCajonAuto(m_app);
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    SalirAplicacion();
}

void FrmVentasTactilSuper::PasosApagado()
{
    DespedidaVisor(m_app);
    // The day's blind Z closing runs by itself inside its hours; once it is
    // done the till is not powered off: the closing also closed the
    // session, so the session check shows the closed-session screen.
    auto &cierre = m_app.state<ParametrosCierre>();
    cierre.ZetaCiegaAutomatica =
        cierre.ZetaCiegaAuto && EstaEnRangoHoras(m_app, m_app.state<AjustesPantallaVentas>().ZCiegaAutoHorario);
    if (cierre.ZetaCiegaAutomatica) {
        EscribeLog(m_app, QStringLiteral("Zeta ciega auto"));
        cierre.ZetaCiegaHecha = false;
        {
            FrmZetaCiega zeta(m_app, this);
            m_app.dialogs().show(zeta);
        }
        if (cierre.ZetaCiegaHecha) {
            cierre.ZetaCiegaAutomatica = false;
            m_app.state<EstadoFrmAperturaSesion>().OcultaSalir = false;
            CalculaestadoSesionSalir(m_app);
            return;
        }
    }
    EscribeLog(m_app, QStringLiteral("apagado"));
    FrmApagar apagar(m_app, this);
    apagar.NoCopia = false;
    m_app.dialogs().show(apagar);
}

void FrmVentasTactilSuper::ApagaFinDeDia()
{
    IntentaPaso(m_app, QStringLiteral("ApagaFinDeDia "), [&] {
        EnvioAutococinaPantalla(m_app, *this);
        QuitaIconoBandeja();
        m_app.state<EstadoSalida>().TipoSalida = QStringLiteral("APAGAR");
        PasosApagado();
    });
}

void FrmVentasTactilSuper::ApagandoCerrandoTodo()
{
    // A restart is no shutdown: the camera link closes without the event.
    IntentaPaso(m_app, QStringLiteral("ApagandoCerrandoTodo "), [&] { CierraConexionesReinicio(m_app); });
}

void FrmVentasTactilSuper::RepiteUltimoDocumento()
{
    App &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    if (venta.MesaActual == app.state<AjustesCaja>().PedidosMesa) {
        AvisoTemporal(app, QStringLiteral("Deshabilitado desde mesa pedidos"));
        return;
    }
    app.state<DocumentoImpreso>().DocumentoAnulado = QStringLiteral("0");
    const QString operador = venta.CodigoOperadorActual;
    if (!DebePedirClave(app, operador, QStringLiteral("C_REPITE"))
        || PideClaveOperacion(app, operador, QStringLiteral("C_REPITE"), QStringLiteral("Permisos para repetir")))
        RepiteDocumentoPermitido();
    // Allowed or not, the screen is handed back for the next sale.
    PonerFocoCodigo(app);
    if (!app.state<AjustesPantallaVentas>().OperadorGrafico)
        CmdOperador_click(app);
}

void FrmVentasTactilSuper::RepiteDocumentoPermitido()
{
    App &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    QString &ultimo = app.state<EstadoCierreVenta>().CodigoDocumento;
    if (!ultimo.isEmpty()) {
        // The sale's own document; a second press repeats it again.
        REpiteUltimoDoc(app, ultimo);
    } else {
        QString clase;
        {
            FrmSeleccTipoRepetir tipo(app, this);
            app.dialogs().show(tipo);
            const QString elegido = tipo.Resultado().value_or(QString());
            clase = elegido == u"1" ? QStringLiteral("T") : elegido == u"2" ? QStringLiteral("F")
                    : elegido == u"3" ? QStringLiteral("A") : QString();
        }
        if (clase == u"T" || clase == u"F" || clase == u"A") {
            const auto &pd = app.state<ParametrosDocumentos>();
            const QString serie = app.state<AjustesCaja>().SerieTerminal;
            const auto numero = IntentaPaso(app, QStringLiteral("Repetir doc "), [&] { return UltimoNumeroDocumento(app, clase, serie); });
            if (numero && numero.valor() > 0) {
                REpiteUltimoDoc(app, CodigoDocumentoEmitido(clase, serie, QString::number(numero.valor())));
            } else if (numero) {
                // Nothing of that kind: said, and nothing else is printed.
                const QString nombre = clase == u"T" ? pd.TextoDocT : clase == u"F" ? pd.TextoDocF : pd.TextoDocA;
                AvisoTemporal(app, QStringLiteral("No existen ") + nombre + QStringLiteral(" para repetir"));
            }
        }
        ultimo.clear();
    }
    venta.PonClienteActual(QStringLiteral("0"));
    app.state<DocumentoImpreso>().ClienteDocumento = QStringLiteral("0");
}

bool FrmVentasTactilSuper::PreguntaApagarOSalir()
{
    if (!Pregunta(m_app, QStringLiteral("¿Desea Apagar el equipo?")))
        return SalirAlEscritorioSesionCerrada();
    PasosApagado();
    // A power-off cancelled or refused comes back to the closed session.
    return m_app.state<EstadoEnergia>().Terminando;
}

bool FrmVentasTactilSuper::SalirAlEscritorioSesionCerrada()
{
    // Asked until a credential holding SALIR_WIN2 is given; the screen's
    // way back returns to the closed session.
    for (;;) {
        const CredencialSalida r = PideCredencialSalida(
            m_app, QStringLiteral("Introduzca clave de Administrador o usuario Avanzado para salir a Windows"), false);
        if (r == CredencialSalida::Vuelta)
            return false;
        if (r == CredencialSalida::Concedida)
            break;
    }
    // No tick of the screen runs on the connections closed here.
    TmrReloj->stop();
    tmrSalvapantallas->stop();
    Timer1->stop();
    IntentaPaso(m_app, QStringLiteral("Conexiones salida "), [&] { CierraConexionesSalida(m_app); });
    DespedidaVisor(m_app);
    EscribeLog(m_app, QStringLiteral("Descargamos"));
    m_salidaConcedida = true;
    close();
    ServicioEnergia(m_app).quit();
    return true;
}

} // namespace tpv
