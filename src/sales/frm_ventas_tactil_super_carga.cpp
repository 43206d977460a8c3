#include "sales/frm_ventas_tactil_super.h"
#include "startup/secuencia_arranque.h"

#include "printing/inicio_impresoras.h"
#include "state/ajustes_impresoras.h"

#include "services/frm_email_pdf.h"
#include "services/transferencias.h"
#include "services/eventos_camaras.h"
#include "state/estado_camaras.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "sales/balanza_ventas.h"
#include "sales/aviso_cajon.h"
#include "payment/registro_tarjeta.h"
#include "sales/frm_control_tarjeta_auto.h"
#include "payment/tarjetas_tratadas.h"

#include "customers/base_hotel.h"
#include "core/ajustes_maquina.h"
#include "sales/teclas_cocina.h"

#include "payment/frm_cajon_opos.h"
#include "payment/pago_cajon.h"
#include "payment/programa_cajon.h"
#include "payment/ajustes_tarjeta.h"
#include "state/estado_tarjeta.h"
#include "state/identificacion_operador.h"

#include "sales/codigo_tactil.h"
#include "sales/codigo_tactil_multi.h"
#include "sales/puerto_tarjetas.h"

#include "access/boton_operador.h"
#include "state/apertura_sesion.h"
#include "access/puerto_pulsera.h"
#include "closing/sesion_inicio.h"
#include "printing/visor_cliente.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/avisos.h"
#include "fiscal/informacion_certificada.h"
#include "core/conexiones.h"
#include "sales/datos_pantalla_ventas.h"
#include "core/descripcion_caja.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "ui/escala_diseno.h"
#include "ui/frm_mensaje.h"
#include "ui/frm_selecciona_fecha.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/reintento_conexion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_facturacion_certificada.h"
#include "sales/abrir_mesa.h"
#include "orders/aparcados.h"
#include "orders/cargar_mesa.h"
#include "orders/curso_actual.h"
#include "orders/mesa_abierta.h"
#include "orders/selector_mesa.h"
#include "state/estado_cajon.h"
#include "platform/db_error.h"
#include "closing/estado_cajas.h"
#include "platform/vb_format.h"
#include "printing/fichero_opos.h"
#include "services/cola_correo.h"
#include "services/conector_pedidos_online.h"
#include "services/programas_companeros.h"
#include "state/estado_salida.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/touch_edit.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "sales/tarifa_dia.h"
#include "orders/tiempo_mesas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cobro.h"
#include "services/tabla_pincode.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/interruptores_inicio.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "core/servicios.h"

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

// A step cut by the link reconnects (which tells the operator and offers
// the ways out) and runs again, a few times, before it counts as failed;
// only a till with a connection to get back reconnects.
template<class Paso>
void FrmVentasTactilSuper::paso(const char *lugar, Paso &&p)
{
    const QString registro = QStringLiteral("Form_Load ") + QString::fromLatin1(lugar) + u' ';
    const bool conEnlace = !m_app.state<EstadoConexiones>().CadenaConexionPrincipal.isEmpty();
    const auto r = conEnlace ? IntentaPaso(m_app, registro, [&] { ReintentaEnlace(m_app, std::forward<Paso>(p), registro); })
                             : IntentaPaso(m_app, registro, std::forward<Paso>(p));
    if (!r)
        fpBtn4_Click();
}

void FrmVentasTactilSuper::MarcaPantallaMostrada()
{
    m_app.state<EstadoPantallaVentas>().VentasMostrada = true;
    EscribeLog(m_app, QStringLiteral("Me mostre :)"));
}

void FrmVentasTactilSuper::ArrancaTimerPresupuesto()
{
    TmrPresupuesto->setInterval(200);
    TmrPresupuesto->start();
}

void FrmVentasTactilSuper::comprobacionFecha()
{
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    const auto &aj = m_app.state<AjustesConexion>();
    const QDate hoy = m_app.clock().today();

    const QVariant fecha = FechaUltimaVenta(m_app);
    bool conocida = false;
    if (fecha.isNull() || !fecha.isValid()) {
        // No closed sale yet: the last date is unknown and kept as it was.
    } else {
        QDate d = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate();
        if (!d.isValid())
            d = QDate::fromString(fecha.toString().left(10), Qt::ISODate);
        if (d.isValid()) {
            pantalla.UltimaFechaVenta = d;
            conocida = true;
        } else {
            pantalla.UltimaFechaVenta = hoy;
        }
    }

    auto &dialogos = m_app.state<EstadoDialogos>();
    if (aj.ModoOffline) {
        dialogos.TipoMensaje = 1;
        dialogos.TextoMensaje = QStringLiteral("Arrancando la base de datos OFFLINE");
        frmmensajetiemposhow(m_app);
        return;
    }
    if (conocida && hoy >= pantalla.UltimaFechaVenta)
        return;
    dialogos.TipoMensaje = 2;
    dialogos.TextoMensaje = (conocida ? QStringLiteral("Se ha detectado un cambio el la fecha")
                                      : QStringLiteral("Verifique la fecha del sistema"))
                            + QChar(13) + QStringLiteral("¿La fecha ")
                            + fmt::formatVb(hoy, QStringLiteral("dddd, d mmmm yyyy")) + QStringLiteral(" es correcta?");
    if (MuestraMensaje(m_app))
        return;
    if (conocida)
        Aviso(m_app, QStringLiteral("Si persiste este error, Contacte con su distribuidor, posible error en la pila del equipo"));
    FrmSeleccionaFecha selector(m_app, this);
    m_app.dialogs().show(selector);
    if (!selector.Resultado())
        return;
    const QDate elegida = *selector.Resultado();
    if (elegida.isValid()) {
        // The till's clock stands in for the computer's date: the programs
        // around it keep the operating system's own.
        m_app.clock().advance(qint64(hoy.daysTo(elegida)) * 24 * 3600 * 1000);
    }
}

void FrmVentasTactilSuper::operadorCarga()
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &aj = m_app.state<AjustesCaja>();
    QString codigo = venta.CodigoOperadorActual;
    paso("Operador_Apertura", [&] { Operador_Apertura(m_app, codigo); });
    aj.OperadorDefecto = venta.CodigoOperadorActual;

    const std::optional<OperadorPantalla> operador = LeeOperadorPantalla(m_app, aj.OperadorDefecto);
    if (!operador) {
        Aviso(m_app, QStringLiteral("Error en el Operador por defecto"));
    } else {
        venta.PonCodigoOperadorActual(aj.OperadorDefecto);
        venta.PonNombreOperadorActual(operador->Nombre);
        const QString foto = operador->Foto;
        QPixmap dibujo;
        if (foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) != 0 && QFileInfo::exists(foto))
            dibujo.load(foto);
        if (dibujo.isNull()) {
            dibujo = ui::FrmDibujosMesas::ImageList128(15);
            CmdOperador->setCaption(dibujo.isNull() ? venta.NombreOperadorActual.left(1) : QString());
        } else {
            CmdOperador->setCaption(QString());
        }
        CmdOperador->setPicture(dibujo);
    }
    if (m_app.state<ParametrosPantallaVentas>().EsTienda)
        CmdPax->hide();
}

void FrmVentasTactilSuper::comprobacionHotel()
{
    auto &aj = m_app.state<AjustesConexion>();
    if (!aj.ConHotel)
        return;
    auto &pg = m_app.state<ParametrosCobro>();
    paso("AbreBaseDatosMdb", [&] { AbreBaseDatosMdb(m_app, RutaBaseHotel(m_app)); });
    bool tipoFijado = false;
    paso("HotelTipo", [&] { tipoFijado = !pg.HotelTipo.isEmpty() && fmt::parseNumber(pg.HotelTipo).value_or(0) != 0; });
    if (!tipoFijado) {
        for (int i = 1; i <= 5; ++i) {
            paso("NombreServicio", [&] {
                const std::optional<QString> descripcion = DescripcionServicioHotel(m_app, pg.HotelTraspaso[i].Codigo);
                if (!descripcion) {
                    pg.HotelTraspaso[i].Descripcion.clear();
                    if (i == 1) {
                        aj.ConHotel = false;
                        Aviso(m_app, QStringLiteral("El Codigo del traspaso de hotel, no esta bien definido") + QChar(13)
                                         + QStringLiteral("No puede realizar el traspaso del Restaurante al Hotel"));
                    }
                } else {
                    pg.HotelTraspaso[i].Descripcion = *descripcion;
                }
            });
        }
    }
    paso("CierraBaseDatosMdb", [&] { CierraBaseDatosMdb(m_app); });
}

void FrmVentasTactilSuper::abreMesa(const QString &mesa, bool sinPedirOperador)
{
    auto &venta = m_app.state<EstadoVenta>();
    const auto &aj = m_app.state<AjustesCaja>();
    bool abierta = false;
    // A locked table may be swapped for the one the operator chooses.
    QString mesaAbierta = mesa;
    paso("AbrirMesa", [&] {
        AbrirMesa(m_app, mesaAbierta, sinPedirOperador);
        abierta = true;
    });
    // The lines of a table that did not open are not loaded: that would only
    // fail again, with a second message.
    if (abierta) {
        paso("CargarMesa", [&] { CargarMesa(m_app, mesaAbierta); });
        paso("Cargagrid", [&] { Cargagrid(); });
        m_app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
        paso("Colocacursor", [&] { Colocacursor(); });
    }
    if (m_app.state<ParametrosPantallaVentas>().SistemaRed)
        paso("CargaListaMesas", [&] { CargaListaMesas(m_app); });
    paso("ColocaBotonesCobro", [&] { ColocaBotonesCobro(); });
    EnMesaBarra = venta.MesaActual == aj.MesaDefecto && aj.MesaDefectoBarra;
    paso("RefrescaFamilias", [&] { panelFamilias->RefrescaFamilias(EnMesaBarra); });
    TmrTarifa->start();
}

void FrmVentasTactilSuper::primeraMesa()
{
    auto &pg = m_app.state<ParametrosPantallaVentas>();
    auto &ajCaja = m_app.state<AjustesCaja>();
    auto &pantallaLocal = m_app.state<AjustesPantallaVentas>();
    auto &venta = m_app.state<EstadoVenta>();
    auto &pantalla = m_app.state<EstadoPantallaVentas>();

    if (pg.EsTienda) {
        LblZona->hide();
        if (pg.TiendaOperMesa) {
            venta.PonMesaActual(QStringLiteral("100") + venta.CodigoOperadorActual);
            abreMesa(venta.MesaActual, false);
            return;
        }
    }
    if (!EstaDefinidaMesa(m_app, ajCaja.MesaDefecto)) {
        if (pg.EsTienda)
            EscribeLog(m_app, QStringLiteral("Hay un problema con la mesa defecto, no existe o esta dañada"));
        else
            Aviso(m_app, QStringLiteral("Hay un problema con la mesas defecto, no existe o esta dañada"));
        pantallaLocal.CobrarPlaning = true;
    }
    if (!pantallaLocal.CobrarPlaning) {
        abreMesa(ajCaja.MesaDefecto, true);
        return;
    }
    TmrTarifa->stop();
    if (pg.PlaningNumero)
        setCursor(Qt::WaitCursor);
    std::unique_ptr<FrmPlaning> selector = creaSelectorMesa();
    selector->seleccionaMesa(venta.MesaActual);
    unsetCursor();
    m_app.dialogs().show(*selector);
    const ResultadoMesa elegida = selector->Resultado();
    selector.reset();
    // A reservation seated, or a table's notices, open that table.
    pantalla.MesaCambio = elegida.conMesa() ? elegida.Mesa : venta.MesaActual;
    if (!elegida.conMesa()) {
        abreMesa(ajCaja.MesaDefecto, true);
    } else {
        abreMesa(pantalla.MesaCambio, true);
    }
    TmrTarifa->start();
}

// The family panel, the keypad and the settings the screen starts with.
void FrmVentasTactilSuper::cargaPanelesYAjustes()
{
    auto &app = m_app;
    auto &documentos = app.state<ParametrosDocumentos>();
    auto &impresion = app.state<AjustesImpresion>();
    auto &conexion = app.state<AjustesConexion>();
    auto &pantallaLocal = app.state<AjustesPantallaVentas>();
    auto &cajonAuto = app.state<AjustesCajonAutomatico>();
    auto &ajCaja = app.state<AjustesCaja>();
    auto &pantalla = app.state<EstadoPantallaVentas>();

    // Family history, family grid, keypad pictures, second total.
    paso("HistorialFamilias", [&] {
        app.state<EstadoPaneles>().HistorialFamilias = LIFOStack();
        app.state<EstadoPaneles>().HistorialFamilias.setSize(20);
    });
    paso("PreparaBotonesFamilias", [&] { PreparaBotonesFamilias(); });
    paso("CargaImagenesTeclado", [&] {
        // The keypad pictures are chosen by the screen's name.
        const QString nombre = FrameCentrado->objectName();
        FrameCentrado->setObjectName(objectName());
        ui::CargaImagenesTeclado(*FrameCentrado);
        FrameCentrado->setObjectName(nombre);
        // The multiply keys read "x2" to "x5" in large letters: under the
        // picture of the bare digit their caption had no room.
        for (int i = 2; i <= 5; ++i)
            if (ui::TouchButton *b = Numeros[size_t(i)]) {
                b->setPicture({});
                ui::AgrandaLetraDiseno(*b, 16);
            }
    });
    Label10->setText(LblTotal->text());

    // Certified invoicing prints every closed and quick-cash sale.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        impresion.ImprimeTicket = true;
        impresion.ImprimeContado = true;
    }
    // What the tax authority did not accept is told on opening.
    if (const auto &fc = app.state<EstadoFacturacionCertificada>(); fc.ConFacturacionCertificada && fc.FacturacionCertificada)
        if (const QString aviso = DameAvisoDocumentosRechazados(app, true); !aviso.isEmpty())
            AvisoImportante(app, aviso);
    // Pre-ticket key.
    if (documentos.PretiOff.trimmed() == QStringLiteral("S"))
        CmdF1->hide();
    // The e-mail sender, card terminal, QR payments, PIN codes,
    // cash machine switch start with the devices of the sales screen.
    if (app.state<EstadoTarjeta>().ConPagoTarjetas)
        paso("CargaAjustesTarjeta", [&] { CargaAjustesTarjeta(app); });

    // Online orders left waiting for cancellation are cancelled.
    if (conexion.EsSqlServer && app.state<InterruptoresInicio>().ConRepartoOnline) {
        paso("pedidoonline", [&] { CancelaPedidosPendientesCancelar(app); });
    }
    // An offline till always takes payments.
    if (conexion.ModoOffline)
        pantallaLocal.CobrarActivo = true;
    // Till-closing key on a till that does not serve the cash machine.
    if (app.state<EstadoCajon>().ConCajonAuto && !cajonAuto.CajonServidor)
        CmdCierre->hide();
    // Computer name and the registry value DatosLocal.
    paso("DatosLocal", [&] {
        pantalla.NombreEquipo = DameNombreEquipo(app);
        QString descripcion;
        paso("DameDescripcionCaja", [&] { descripcion = DameDescripcionCaja(app, ajCaja.CajaDefecto); });
        kAjusteDatosLocal.guarda(app, pantalla.NombreEquipo + QStringLiteral(" (") + descripcion + u')');
    });
}

// The shop mode, the captions and the offline state.
void FrmVentasTactilSuper::aplicaModoTienda()
{
    auto &app = m_app;
    auto &documentos = app.state<ParametrosDocumentos>();
    auto &pgPantallaVentas = app.state<ParametrosPantallaVentas>();
    auto &cocina = app.state<ParametrosCocina>();
    auto &impresion = app.state<AjustesImpresion>();
    auto &conexion = app.state<AjustesConexion>();
    auto &pantalla = app.state<EstadoPantallaVentas>();

    // Shop mode.
    if (pgPantallaVentas.EsTienda) {
        cocina.BotonCocina = false;
        impresion.ImprimirComensales = false;
        pgPantallaVentas.DescuentoLinea = true;
        pgPantallaVentas.MultiTarifa = true;
        if (pgPantallaVentas.NumeroTarifas == 0)
            pgPantallaVentas.NumeroTarifas = 5;
    }
    // The connection, the code box and the caption font.
    app.state<EstadoReconexion>().ConexionActiva = true;
    TxtCodigo->show();
    {
        QFont f = ui::LetraDiseno(*Prueba);
        f.setBold(!pgPantallaVentas.EsTienda);
        ui::PonLetraDiseno(*Prueba, f);
    }
    EscribeLog(app, QStringLiteral("arrancamos ventas"));
    if (pgPantallaVentas.OcultarMultiplicador)
        for (int i = 2; i <= 5; ++i)
            Numeros[size_t(i)]->hide();
    // Receipt for the customer.
    pantalla.ImprimirReciboCliente = false;
    paso("ImprimirReciboCliente", [&] {
        pantalla.ImprimirReciboCliente =
            kAjusteImprimirReciboCliente.lee(app) != QStringLiteral("NO");
    });
    // The display test line, lock watch, tray icon, camera event,
    // scale port start with the devices of the sales screen.
    // No counter copies in offline mode.
    if (conexion.ModoOffline)
        conexion.CopiaContadoresOffline = false;
    Command8->setVisible(documentos.MostrarRepUltimo);
    MuestraEstadoLinea();
}

void FrmVentasTactilSuper::MuestraEstadoLinea()
{
    const QString correos = TextoCorreosPendientes(m_app);
    QString texto = m_app.state<AjustesConexion>().ModoOffline ? QStringLiteral("OFFLINE") : QString();
    if (!correos.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral(" · ")) + correos;
    Label8->setText(texto);
}

// The reservations, the transient sale state, the date and the tariff.
void FrmVentasTactilSuper::reiniciaEstadoVenta()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();

    // Reservations of the day.
    Timer4->stop();
    Timer4->setInterval(0);
    Label5->setText(QStringLiteral("Reservas"));
    Timer4->setInterval(60000);
    Timer4->start();
    paso("Reservas", [&] { ActualizaReservas(); });
    TmrReservas->start();

    // Transient sale state.
    pantalla.TodasFamilias = false;
    venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
    paso("ActivaModificacion", [&] { ActivaModificacion(false); });
    app.state<EstadoPaneles>().PedidoMultiOperador = false;
    pantalla.ModificadaTrasPreticket = false;
    pantalla.EstePedidoParaLlevar = false;
    app.state<CursoActual>().AsignaGrupoPlatos = false;
    pantalla.SinOpcionRecibo = false;
    AlternaMesaUno = false;
    pantalla.ReenvioCocina = false;
    // Kitchen printers load with the devices.

    // The date check.
    paso("FechaSistema", [&] { comprobacionFecha(); });
    muestraReloj();
    paso("cargagrupoplatos", [&] { cargagrupoplatos(app); });
    paso("AsignacionDearifa", [&] { AsignacionDearifa(app); });
    TmrTarifa->stop();
    // Session screens opened from here offer no exit.
    app.state<EstadoFrmAperturaSesion>().OcultaSalir = true;
    // The cash machine and card terminal controls start with the devices.
    // The start form is closed by the login once VentasMostrada is set.
}

// The serial readers, the devices, the session and the button bar.
void FrmVentasTactilSuper::arrancaLectoresYSesion()
{
    auto &app = m_app;
    auto &documentos = app.state<ParametrosDocumentos>();
    auto &cocina = app.state<ParametrosCocina>();
    auto &ajCaja = app.state<AjustesCaja>();
    auto &dispositivos = app.state<AjustesDispositivos>();
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();

    // Serial readers.
    if (!dispositivos.PuertoPulseraOper.isEmpty()) {
        app.state<PuertoPulsera>().BufferPulsera.clear();
        paso("AbrePuertoPulsera", [&] { AbrePuertoPulsera(app); });
    }
    if (!dispositivos.PuertoScaner.isEmpty()) {
        app.state<PuertoTarjetas>().BufferTarjetas.clear();
        paso("AbrePuertoTarjetas", [&] { AbrePuertoTarjetas(app); });
    }
    // The customer display starts the first sale blank (forty asterisks
    // write forty blanks).
    if (dispositivos.VisorActivo) {
        paso("Visor", [&] {
            QString asteriscos(40, u'*');
            EscribeVisor(app, asteriscos);
        });
    }
    paso("IconoBandeja", [&] { PonIconoBandeja(); });
    if (app.state<EstadoCamaras>().ConCamaras) {
        paso("EventoCamaras", [&] {
            const QString cero = QStringLiteral("0");
            EnviaEventoCamaras(app, 10, {cero, cero, cero, cero, cero, cero, cero, cero, ajCaja.CajaDefecto,
                                         QStringLiteral("EntradaSistema")});
        });
    }
    // The QR payment program, its payment method and its payments table.
    paso("ArrancaProcesoQr", [&] { ArrancaProcesoQr(app); });
    paso("ArrancaEnvioEmail", [&] { ArrancaEnvioEmail(app); });
    paso("InicializaPuertoBalanza", [&] { ArrancaBalanzaVentas(app); });
    paso("EsistePagoTarjeta", [&] { EsistePagoTarjeta(app); });

    // Session. The automatic budget station logs in like any till: the
    // operator of the login runs it.
    paso("CalculaEstadoSesion", [&] { CalculaEstadoSesion(app); });
    venta.PonIvaDefecto(documentos.IvaVenta);
    pantalla.TarifaSeleccionada = 1;

    // Button bar by mode.
    paso("BotonesModo", [&] { botonesPedidosYModos(); });
    pantalla.CalificadoresPendientes = QList<short>(pantalla.CalificadoresPendientes.size() < 6
                                                        ? 6
                                                        : pantalla.CalificadoresPendientes.size(),
                                                    0);
    paso("DimensionarGrid", [&] { DimensionarGrid(); });
    pantalla.LineaActual = 1;
    TmrTarifa->start();

    if (venta.CodigoOperadorActual.isEmpty())
        venta.PonCodigoOperadorActual(ajCaja.OperadorDefecto);
    paso("Operador", [&] { operadorCarga(); });
    paso("Hotel", [&] { comprobacionHotel(); });
    paso("HayAlgoEnParking", [&] { ActualizaAparcados(); });
    if (cocina.ModoPedidos && app.state<ParametrosFilasCreadas>().BotonesPedidos)
        paso("ContarAparcadosPedidos", [&] { ContarAparcadosPedidos(); });
}

// The operator, the first table and the monitors of the devices.
void FrmVentasTactilSuper::primeraMesaYMonitores()
{
    auto &app = m_app;
    auto &pgPantallaVentas = app.state<ParametrosPantallaVentas>();
    auto &cocina = app.state<ParametrosCocina>();
    auto &pantallaLocal = app.state<AjustesPantallaVentas>();

    // The first table.
    paso("PrimeraMesa", [&] { primeraMesa(); });
    if (!pantallaLocal.CobrarActivo) {
        CmdF12->hide();
        CmdParcial->hide();
    }
    if (pantallaLocal.NoOpciones)
        CmdOpciones->hide();
    // Kitchen printers are matched with the devices.
    paso("TextosBotones", [&] { textosYDibujos(); });
    // Screen saver.
    if (pgPantallaVentas.Salvapantallas < 1)
        pgPantallaVentas.Salvapantallas = 900;
    // Parking key.
    if (!app.state<EstadoCajon>().ConCajonAuto && !cocina.ParkingMostrar) {
        Command5->hide();
        Label4->hide();
    }
    // Print-job folders (the rest of the devices start with them).
    paso("EstableceRutasOpos", [&] { EstableceRutasOpos(app); });
    // An OPOS drawer, and the watch of its state.
    if (app.state<AjustesDispositivos>().PuertoCajon.toUpper().contains(QLatin1String("OPOS"))) {
        paso("FrmCajonOpos", [&] { MuestraCajonOpos(app); });
        paso("ControlCajon", [&] { ArrancaControlCajon(app, *this); });
    }
    // The cash machine's configuration file, payment monitor and opening adjustment.
    paso("ControlCajon", [&] { ArrancaControlCajonPantallaVentas(app, this); });
    // The card terminal's result monitor, once the handled-payments list of
    // the day is back (the QR payment intake runs from the start-up).
    const QString resultadosTarjeta = app.state<AjustesDispositivos>().TarjetaRutaResult;
    if (app.state<EstadoTarjeta>().ConPagoTarjetas && resultadosTarjeta != u"-99" && !resultadosTarjeta.isEmpty()) {
        EscribeLog(app, QStringLiteral("Arrancando control tarjetas ..."));
        paso("CargaTarjetasTratadas", [&] { CargaTarjetasTratadas(app); });
        paso("ControlTarjetaAuto", [&] { MuestraMonitorTarjetas(app); });
    }
    // The hand-over of the PDFs the PDF printer leaves for e-mail.
    paso("Frm_EmailPdf", [&] { MuestraEmailPdf(app); });
    // The transfer settings, and the transfers program on a transfer day.
    paso("LeeParametrosTransferencias", [&] { LeeParametrosTransferencias(app); });
    paso("CompruebaTransferenciaAutomatica", [&] { CompruebaTransferenciaAutomatica(app); });
    // The kitchen printers named to wake get their start-up slip.
    if (!app.state<AjustesImpresoras>().ImpresorasRemotasInicio.isEmpty())
        paso("AsociaImpresorasCocina", [&] { AsociaImpresorasCocina(app); });
    // The WiFi code pool is topped up once the devices are up.
    if (!app.state<AjustesDispositivos>().PincodeDireccion.trimmed().isEmpty())
        paso("RellenaPinCodes", [&] { RellenaPinCodes(app); });
    app.state<EstadoPlanoGrafico>().ActivoREservasInicio = true;
    MarcaPantallaMostrada();
    // Automatic budgets.
    if (QFileInfo::exists(app.folder().file(QStringLiteral("PresupuestosAuto.dat")))) {
        ActivaDesgloseAlbPanad(app, true);
        ArrancaTimerPresupuesto();
    }
    // A web-menu request already waiting is flagged now, not on the first tick.
    paso("ActualizaPedidosCartaMesas", [&] { ActualizaPedidosCartaMesas(); });
}

void FrmVentasTactilSuper::Form_Load()
{
    if (m_cargada || m_cargando)
        return;
    m_cargando = true;
    cargaPanelesYAjustes();
    aplicaModoTienda();
    reiniciaEstadoVenta();
    arrancaLectoresYSesion();
    primeraMesaYMonitores();

    m_cargando = false;
    m_cargada = true;
    ReiniciaSalvapantallas();
    if (m_app.state<EstadoSecuenciaArranque>().ModoPruebaAutomatica)
        ArrancaPruebaAutomatica();
}

} // namespace tpv
