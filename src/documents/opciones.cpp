#include "documents/opciones.h"

#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cierre_venta.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "core/app.h"
#include "core/estado_mesas.h"
#include "core/avisos.h"
#include "documents/camaras_documento.h"
#include "documents/copia_email.h"
#include "documents/copia_puerto_estrecha.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "documents/anulacion_documento.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_opciones.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documentos.h"
#include "documents/presupuestos_opciones.h"
#include "backoffice/frm_traspaso_pedido.h"
#include "documents/recibo_anulacion.h"
#include "state/estado_recever.h"
#include "printing/agrupa_lineas.h"
#include "printing/documento_guardado.h"
#include "payment/control_cajon.h"
#include "state/lineas_impresion.h"
#include "printing/documento_texto.h"
#include "documents/copia_spool_estrecha.h"
#include "printing/ruta_impresion.h"
#include "printing/imprimir_documento.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_caja.h"
#include "state/documento_impreso.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cobro.h"
#include "core/formato.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"

#include "state/ajustes_conexion.h"
#include "state/estado_dispositivos_inicio.h"

namespace tpv {

namespace {

OfertaOpciones ofertaOpciones(App &app)
{
    OfertaOpciones o;
    const auto &pv = app.state<ParametrosPantallaVentas>();
    o.BotonCocina = app.state<ParametrosCocina>().BotonCocina;
    o.MostrarConfigMenus = pv.MostrarConfigMenus;
    o.MostrarNuevoArticulo = pv.MostrarNuevoArticulo;
    o.MostrarPresupuesto = pv.MostrarPresupuesto;
    o.MostrarDesactivaIva = pv.MostrarDesactivaIva;
    o.EsTienda = pv.EsTienda;
    o.MusicaActiva = pv.MusicaActiva;
    const auto &cobro = app.state<ParametrosCobro>();
    o.Camaras = cobro.CamaraSegurTipo == 3
                && !(cobro.Cam01Nombre + cobro.Cam02Nombre + cobro.Cam03Nombre + cobro.Cam04Nombre + cobro.Cam05Nombre
                     + cobro.Cam06Nombre).isEmpty();
    o.MostrarTodasFamilias = app.state<AjustesPantallaVentas>().MostrarTodasFamilias;
    o.CajaLugar = app.state<ParametrosFilasCreadas>().CajaLugar;
    o.ConCajonAuto = app.state<EstadoCajon>().ConCajonAuto;
    o.ConFacturacionCertificada = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    o.ConRepartoOnline = app.state<InterruptoresInicio>().ConRepartoOnline;
    o.EsSqlServerConCorreo = app.state<AjustesConexion>().EsSqlServer && app.state<DispositivosInicio>().EnvioEmailCarpeta;
    return o;
}

// The document names of the prompts, by type letter.
QString nombreTipo(const QString &tipo)
{
    return tipo == u"F" ? QStringLiteral("Factura") : tipo == u"A" ? QStringLiteral("Albaran") : QStringLiteral("Ticket");
}

ResultadoOpciones muestraOpcionesUnaVez(App &app, QWidget *parent, const QString &ultimoDocumento, AtajoOpciones atajo)
{
    ResultadoOpciones resultado;
    AccionOpciones accion = AccionOpciones::Salir;
    {
        // Built afresh at every opening, not kept hidden between them: the
        // offered keys follow the settings as they now stand, and a caption
        // a key changed (all families or the original ones) never shows
        // what it was before the key was pressed.
        FrmOpciones pantalla(app, ofertaOpciones(app), parent);
        pantalla.ClientesAutoMatico = atajo == AtajoOpciones::Clientes;
        pantalla.VerDocEmitidos = atajo == AtajoOpciones::Documentos;
        app.dialogs().show(pantalla);
        accion = pantalla.Accion;
        resultado.Codigo = pantalla.Codigo;
        resultado.DocumentoTraido = pantalla.DocumentoTraer;
        // The back office may have changed operators and rights.
        if (pantalla.RecargarOperadores)
            IntentaPaso(app, QStringLiteral("CargaOperadoresHuellas "), [&] { CargaOperadoresHuellas(app); });
    }
    switch (accion) {
    case AccionOpciones::Repetir:
        CmdRepetirClick(app, parent, ultimoDocumento);
        break;
    case AccionOpciones::Anular:
        CmdAbonoClick(app, parent);
        break;
    case AccionOpciones::Recuperar:
        resultado = TraerDatosDocumento(app, parent, ultimoDocumento);
        break;
    case AccionOpciones::DocumentosSinCierre:
        resultado = DocumentosSinCierre(app, parent);
        break;
    case AccionOpciones::Salir:
        app.state<EstadoVenta>().PonClienteActual({});
        break;
    case AccionOpciones::Fin:
        // A budget brought into the sale with its customer; several, as
        // delivery notes for the sales screen to close.
        if (resultado.Codigo == u"TRAERPRESUPUESTO" && resultado.DocumentoTraido.startsWith(u'#')) {
            for (const QString &n : resultado.DocumentoTraido.split(u'#', Qt::SkipEmptyParts))
                resultado.PresupuestosAlbaran << n.toLongLong();
        } else if (resultado.Codigo == u"TRAERPRESUPUESTO" && !resultado.DocumentoTraido.isEmpty()) {
            const ResultadoOpciones elegido = LineasPresupuestoElegido(app, parent, resultado.DocumentoTraido);
            resultado.LineasTraer = elegido.LineasTraer;
            resultado.PresupuestoTraido = elegido.PresupuestoTraido;
            resultado.DocumentoTraido.clear();
        }
        // A past sale of the chosen customer: its lines go into the sale.
        if (resultado.Codigo == u"TRAERDATOSOLD" && !resultado.DocumentoTraido.isEmpty())
            resultado.LineasTraer = LineasDocumentoTraido(app, resultado.DocumentoTraido);
        break;
    }
    return resultado;
}

} // namespace

ResultadoOpciones LineasPresupuestoElegido(App &app, QWidget *parent, const QString &numero)
{
    ResultadoOpciones resultado;
    const qint64 npre = numero.toLongLong();
    // A budget served already is told before its lines are offered.
    QString rechazo;
    IntentaPaso(app, QStringLiteral("TraePresupuesto "), [&] {
        try {
            CompruebaPresupuestoPendiente(app, npre);
        } catch (const DocumentoYaServido &e) {
            rechazo = e.mensaje();
        }
    });
    QString cliente;
    const auto lineas =
        IntentaPaso(app, QStringLiteral("TraePresupuesto "), [&] { return LineasPresupuestoVenta(app, npre, cliente); });
    if (!rechazo.isEmpty()) {
        Aviso(app, rechazo);
    } else if (!lineas || lineas.valor().isEmpty()) {
        Aviso(app, QStringLiteral("No existe el presupuesto ") + numero);
    } else {
        // Which lines, and how much of each, go into the sale.
        FrmTraspasoPedido picker(app, lineas.valor(), parent);
        app.dialogs().show(picker);
        // They go onto the budget's own table, with its customer.
        if (picker.Resultado() && !picker.Resultado()->isEmpty()) {
            resultado.LineasTraer = *picker.Resultado();
            resultado.PresupuestoTraido = npre;
        }
    }
    return resultado;
}

ResultadoOpciones MuestraOpciones(App &app, QWidget *parent, const QString &ultimoDocumento, AtajoOpciones atajo)
{
    for (;;) {
        ResultadoOpciones r = muestraOpcionesUnaVez(app, parent, ultimoDocumento, atajo);
        // A shortcut ends with its button; the screen itself stays.
        if (!r.SigueEnOpciones || atajo != AtajoOpciones::Ninguno)
            return r;
    }
}

QList<LineaVenta> LineasDocumentoTraido(App &app, const QString &codigo)
{
    const auto doc = IntentaPaso(app, QStringLiteral("TraerDatos "), [&] { return CargaDocumentoEmitido(app, codigo); });
    if (doc && doc.valor())
        return doc.valor()->lineas;
    Aviso(app, QStringLiteral("No existe el documento ") + codigo);
    return {};
}

ResultadoOpciones TraerDatosDocumento(App &app, QWidget *parent, const QString &ultimoDocumento)
{
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("¿Qué Tipo de documento desea Recuperar?");
    QString eleccion;
    {
        FrmTipo tipo(app, false, ultimoDocumento, parent);
        tipo.CmdPuerto->hide();
        tipo.cmdImpresora->hide();
        tipo.Check2->hide();
        app.dialogs().show(tipo);
        if (!tipo.Resultado())
            return {};
        eleccion = *tipo.Resultado();
    }
    const QString tipo = eleccion;
    QString codigo;
    if (tipo == u"U") {
        codigo = ultimoDocumento;
    } else if (tipo == u"T" || tipo == u"F" || tipo == u"A") {
        const QString serie = app.state<AjustesCaja>().SerieTerminal;
        const auto ultimo = IntentaPaso(app, QStringLiteral("TraerDatos "), [&] { return UltimoNumeroDocumento(app, tipo, serie); });
        const auto r = FrmCambiaCantidad2::pide(
            app, parent, QStringLiteral("¿Qué nº de ") + nombreTipo(tipo) + QStringLiteral(" desea Recuperar?"),
            QString::number(ultimo ? ultimo.valor() : 0), QStringLiteral("NONEGATIVOS"));
        if (!r.Aceptado)
            return {};
        bool esNumero = false;
        r.Valor.trimmed().toLongLong(&esNumero);
        codigo = esNumero ? CodigoDocumentoEmitido(tipo, serie, r.Valor) : QString();
    } else {
        return {};
    }
    const auto doc = IntentaPaso(app, QStringLiteral("TraerDatos "), [&] { return CargaDocumentoEmitido(app, codigo); });
    if (!doc || !doc.valor()) {
        const QString t = codigo.isEmpty() ? tipo : codigo.left(1);
        const QString articulo = t == u"F" ? QStringLiteral("la") : QStringLiteral("el");
        Aviso(app, QStringLiteral("No existe ") + articulo + u' ' + nombreTipo(t) + QStringLiteral(", en el resumen de Ventas"));
        return {};
    }
    return {doc.valor()->lineas, codigo};
}

ResultadoOpciones DocumentosSinCierre(App &app, QWidget *parent)
{
    for (;;) {
        ResultadoVerDocumentos elegido;
        {
            FrmVerDocumentos navegador(app, parent);
            app.dialogs().show(navegador);
            elegido = navegador.Resultado();
        }
        const QString &codigo = elegido.Documento;
        switch (elegido.Salida) {
        case SalidaVerDocumentos::Salir:
            return {};
        case SalidaVerDocumentos::Anulacion:
            CmdAbonoClick(app, parent, codigo);
            return {};
        case SalidaVerDocumentos::TraerDatos: {
            // A delivery note reopens into the table only while the table's
            // own document has not been issued.
            if (codigo.startsWith(u'A')
                && IntentaPaso(app, QStringLiteral("TraerDatos "), [&] {
                       return EstaImpresaMesa(app, app.state<EstadoVenta>().MesaActual);
                   }).valorO(false)) {
                Aviso(app, QStringLiteral("No se puede traer datos, Documento emitido"));
                EscribeLog(app, QStringLiteral("intento de traer datos con doc impreso"));
                ResultadoOpciones r;
                r.SigueEnOpciones = true;
                return r;
            }
            const auto doc = IntentaPaso(app, QStringLiteral("TraerDatos "), [&] { return CargaDocumentoEmitido(app, codigo); });
            if (!doc || !doc.valor()) {
                Aviso(app, QStringLiteral("No existe el documento ") + codigo);
                return {};
            }
            return {doc.valor()->lineas, codigo, {}};
        }
        case SalidaVerDocumentos::Repeticion:
            // The copy is the last document: the repeat keys print it again.
            app.state<EstadoCierreVenta>().CodigoDocumento = codigo;
            REpiteUltimoDoc(app, codigo, {}, false, false, false, true);
            break;
        }
    }
}

namespace {

// Prints the document prepared for printing (PreparaDocumentoGuardado) on
// the path of its kind: a short-ticket till prints a copy on a port in the
// narrow layout (one without prices and an annulment keep the receipt's),
// a raw spooler receipt printer its own narrow layout, and everything else
// the layout of its printer.
bool imprimeDocumentoPreparado(App &app, const QString &tipo, bool ivaIncluido)
{
    // Every route of a copy prints the lines in print order, equal ones
    // grouped as the till groups them (the standard routes do it again:
    // a grouped list stays as it is).
    ordenarparaimprimir1(app);
    const auto &d = app.state<DocumentoImpreso>();
    const QString destino = ImpresoraDelTipo(app, tipo);
    const bool corto = app.state<AjustesImpresion>().TicketCorto && !UsaDocumentoTexto(app, tipo, destino);
    const bool estrecha = corto && EsPuertoImpresora(destino) && !d.SinValorar
                          && (d.DocumentoAnulado.isEmpty() || d.DocumentoAnulado == u"0");
    if (estrecha)
        return ImprimeCopiaPuertoEstrecho(app, destino);
    // The customer accounts' document on a print-job printer: its own job.
    if (d.CuentaCliente && RutaDeImpresora(destino) == RutaImpresion::Opos)
        return ImprimeCuentaClienteOpos(app, ivaIncluido);
    if (corto && RutaDeImpresora(destino) == RutaImpresion::Spool)
        return ImprimeCopiaSpoolEstrecho(app, destino, d.SinValorar);
    return ImprimeDocumentoPorTipo(app, tipo, ivaIncluido, false);
}

} // namespace

namespace {

// The copy of a stored document (REpiteUltimoDoc). `repeticion` is the
// repeat command's copy of a ticket, invoice or delivery note: only a
// ticket goes to its receipt identifier (an invoice or delivery note
// prints and the identifier waits for the next receipt), a delivery note
// sends no CCTV event and keeps its mark, an open-period ticket's event
// goes only with its print, and a closed-period ticket's mark is cleared
// in Ventas (a closed invoice's is left).
bool repiteDocumento(App &app, const QString &codigoPedido, const QString &impresora, bool sinValorar, bool regalo,
                     bool desgloseIva, bool avisaSinImpresora, bool repeticion)
{
    // The number may come with or without its leading zeros.
    const QString codigo = CodigoDocumentoEmitido(codigoPedido.left(1), codigoPedido.mid(1, 1), codigoPedido.mid(2));
    const auto r = IntentaPaso(app, QStringLiteral("Repetir doc "), [&]() -> bool {
        // A link lost under a read or a mark is told, got back and the
        // step run again; the print itself is never sent twice.
        std::optional<DocumentoEmitido> doc;
        ReintentaPulsacion(app, [&] { doc = CargaDocumentoEmitido(app, codigo); });
        if (!doc) {
            Aviso(app, QStringLiteral("No existe el documento ") + codigo);
            return false;
        }
        const QString tipo = codigo.left(1);
        // A kind without a printer of its own goes to the receipt printer.
        QString elegida = impresora;
        if (elegida.trimmed().isEmpty() && ImpresoraDelTipo(app, tipo).trimmed().isEmpty())
            elegida = app.state<AjustesImpresoras>().PuertoTicket;
        if (ImpresoraDelTipo(app, tipo).trimmed().isEmpty() && elegida.trimmed().isEmpty()) {
            // A copy someone asked for: the one who waits for it is told.
            EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
            if (avisaSinImpresora)
                Aviso(app, QStringLiteral("No se ha impreso el documento ") + codigo + u'\r'
                               + QStringLiteral("No hay impresora para este tipo de documento"));
            return false;
        }
        const bool ivaIncluido = doc->cabecera.IVA == 0;
        bool preparada = false;
        ReintentaPulsacion(app, [&] { preparada = PreparaCopiaGuardada(app, codigo, ivaIncluido, doc->cerrado); });
        if (!preparada)
            return false;
        const bool conCamaras = !repeticion || tipo != u"A";
        const bool camarasAntes = !repeticion || doc->cerrado;
        if (conCamaras && camarasAntes)
            EnviaCamarasCopia(app, codigo);
        // A ticket or invoice with a receipt identifier typed goes to it,
        // not to the printer; the identifier serves this copy only.
        // A delivery note has no electronic receipt: with an identifier
        // typed it is neither printed nor sent.
        auto &recever = app.state<EstadoRecever>().ClienteRecever;
        const bool conRecibo = !repeticion || tipo == u"T";
        if (conRecibo && !recever.trimmed().isEmpty() && recever.trimmed() != u"0") {
            const QString qr = recever.trimmed();
            recever.clear();
            if (tipo == u"T" || tipo == u"F") {
                GeneraFicheroRecever(app, codigo, qr);
                return true;
            }
            AvisoTemporal(app, QStringLiteral("Los albaranes no tienen recibo electrónico: no se imprime ni se envía"));
            return false;
        }
        if (conCamaras && !camarasAntes)
            EnviaCamarasCopia(app, codigo);
        auto &d = app.state<DocumentoImpreso>();
        d.CodigoDocumentoOrigen = codigo;
        d.FormaPagoActual.clear();
        d.FormaPagoDocumento.clear();
        d.ImprimirEntregado = false;
        d.EntregadoDocumento.reset();
        d.CambioDocumento.reset();
        // The copy shows what was handed over and the change as they were
        // recorded: for a cash document of the open period, and for a closed
        // one where a cash machine of kind 2 or above took the money.
        const bool conCobro =
            doc->cerrado ? app.state<EstadoCajon>().ConCajonAuto
                               && NumeroDeTexto(app.state<ParametrosCobro>().CajonTipo) >= 2
                         : doc->cabecera.FormaPago == u"CON";
        // Both stay empty when no collection was recorded for it.
        if (conCobro) {
            const QString cobro = DameCobroManualDocumento(app, codigo);
            if (cobro != u"#")
                AnotaCobroGuardado(d, cobro);
        }
        d.CambioNoDevuelto = false;
        d.SinValorar = sinValorar || regalo;
        d.DesgloseIvaSolicitado = desgloseIva;
        d.EsCopia = true;
        if (regalo)
            LineaUnicaImpresion(app, app.state<ParametrosDocumentos>().TextoTicketRegalo, 1);
        // The printer chosen for this copy only.
        auto &cobro = app.state<EstadoCobro>();
        const QString anterior = cobro.ImpresoraElegida;
        cobro.ImpresoraElegida = elegida;
        bool impreso = false;
        try {
            impreso = imprimeDocumentoPreparado(app, tipo, ivaIncluido);
        } catch (...) {
            cobro.ImpresoraElegida = anterior;
            d.SinValorar = false;
            d.DesgloseIvaSolicitado = false;
            d.EsCopia = false;
            throw;
        }
        cobro.ImpresoraElegida = anterior;
        d.SinValorar = false;
        d.DesgloseIvaSolicitado = false;
        d.EsCopia = false;
        ReintentaPulsacion(app, [&] {
            const QString &caja = app.state<AjustesCaja>().CajaDefecto;
            if (doc->cerrado) {
                AnotaRepeticion(app, codigo);
                if (repeticion && tipo == u"T")
                    MarcaDocumentoZeta(app, false, codigo, caja);
            }
            // Printed again, the document is no longer marked for this till.
            else if (!repeticion || tipo != u"A")
                MarcaDocumentoVenta(app, false, codigo, caja);
        });
        return impreso;
    });
    // A failure the printing did not tell already.
    if (!r)
        Aviso(app, QStringLiteral("No se ha podido imprimir el documento ") + codigo + QStringLiteral(": ") + r.error());
    return r && r.valor();
}

} // namespace

bool REpiteUltimoDoc(App &app, const QString &codigo, const QString &impresora, bool sinValorar, bool regalo,
                     bool desgloseIva, bool avisaSinImpresora)
{
    return repiteDocumento(app, codigo, impresora, sinValorar, regalo, desgloseIva, avisaSinImpresora, false);
}

bool RepiteDocumentoCajonCobro(App &app, const QString &Tipodocumento, const QString &lASERIE,
                               const QString &numerodocumento, const QString &Pagado, const QString &Devolucion)
{
    Q_UNUSED(Pagado);
    Q_UNUSED(Devolucion);
    const QString codigo = CodigoDocumentoEmitido(Tipodocumento, lASERIE, numerodocumento);
    // The caller's sale goes on undisturbed: its customer and print lines
    // are put back whatever happens here.
    auto &venta = app.state<EstadoVenta>();
    auto &d = app.state<DocumentoImpreso>();
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const QString clienteActual = venta.ClienteActual;
    const QString clienteDocumento = d.ClienteDocumento;
    const QList<LineaTicket> lineasAntes = lineas;
    const auto restaura = [&] {
        venta.PonClienteActual(clienteActual);
        d.ClienteDocumento = clienteDocumento;
        lineas = lineasAntes;
    };
    const auto r = IntentaPaso(app, QStringLiteral("RepiteDocumentoCajonCobro "), [&]() -> bool {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        // Only a document of the open period is collected by a device; one
        // that is not there prints nothing (never the one printed before).
        if (!doc || doc->cerrado) {
            EscribeLog(app, QStringLiteral("No existe el documento cobrado ") + codigo);
            return false;
        }
        const bool ivaIncluido = doc->cabecera.IVA == 0;
        if (!PreparaCopiaGuardada(app, codigo, ivaIncluido, false))
            return false;
        d.CodigoDocumentoOrigen = codigo;
        d.FormaPagoActual.clear();
        d.FormaPagoDocumento.clear();
        d.CambioNoDevuelto = false;
        d.SinValorar = false;
        // Handed over and change as the device's collection recorded them.
        const QString cobro = DameCobroManualDocumento(app, codigo);
        AnotaCobroGuardado(d, cobro);
        d.ImprimirEntregado = d.EntregadoDocumento.has_value();
        // The document's own printer, unless one was chosen for the sale.
        d.EsCopia = true;
        const bool impreso = imprimeDocumentoPreparado(app, Tipodocumento.left(1), ivaIncluido);
        d.EsCopia = false;
        MarcaDocumentoVenta(app, false, codigo, app.state<AjustesCaja>().CajaDefecto);
        return impreso;
    });
    d.ImprimirEntregado = false;
    d.EsCopia = false;
    restaura();
    if (!r)
        EscribeLog(app, QStringLiteral("No se ha podido imprimir el documento cobrado ") + codigo + QStringLiteral(": ")
                            + r.registro());
    return r && r.valor();
}

bool ImprimeDocumentoCobrado(App &app, const QString &codigo, const QString &pagado, const QString &devolucion)
{
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return REpiteUltimoDoc(app, codigo);
    return RepiteDocumentoCajonCobro(app, codigo.left(1), codigo.mid(1, 1), codigo.mid(2), pagado, devolucion);
}

bool ImprimeAlbaranServido(App &app, const QString &codigo, const QString &impresora)
{
    const auto r = IntentaPaso(app, QStringLiteral("Imprimir albaran "), [&]() -> bool {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        if (!doc || doc->cerrado) {
            EscribeLog(app, QStringLiteral("No existe el documento ") + codigo);
            return false;
        }
        const QString tipo = codigo.left(1);
        // A kind without a printer of its own goes to the receipt printer.
        QString elegida = impresora;
        if (elegida.trimmed().isEmpty() && ImpresoraDelTipo(app, tipo).trimmed().isEmpty())
            elegida = app.state<AjustesImpresoras>().PuertoTicket;
        if (ImpresoraDelTipo(app, tipo).trimmed().isEmpty() && elegida.trimmed().isEmpty()) {
            EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
            return false;
        }
        const bool ivaIncluido = doc->cabecera.IVA == 0;
        if (!PreparaCopiaGuardada(app, codigo, ivaIncluido, false))
            return false;
        // Its first print: neither a copy nor the customer accounts' form.
        auto &d = app.state<DocumentoImpreso>();
        d.EsCopia = false;
        d.CuentaCliente = false;
        d.SinValorar = false;
        PeticionImpresion p;
        p.tipo = tipo;
        p.preciosConIva = ivaIncluido;
        p.impresora = impresora;
        const bool impreso = ImprimeDocumentoPorTipo(app, p);
        MarcaDocumentoVenta(app, false, codigo, app.state<AjustesCaja>().CajaDefecto);
        return impreso;
    });
    if (!r)
        Aviso(app, QStringLiteral("No se ha podido imprimir el documento ") + codigo + QStringLiteral(": ") + r.error());
    return r && r.valor();
}

bool ImprimeFacturaImpresora(App &app, const QString &codigo, const QString &impresora)
{
    bool &cuenta = app.state<DocumentoImpreso>().CuentaCliente;
    cuenta = true;
    const bool impreso = REpiteUltimoDoc(app, codigo, impresora, false, false, false, true);
    cuenta = false;
    return impreso;
}

void CmdRepetirClick(App &app, QWidget *parent, const QString &ultimoDocumento)
{
    auto &d = app.state<EstadoDialogos>();
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(app, operador, QStringLiteral("C_REPITE"))
        && !PideClaveOperacion(app, operador, QStringLiteral("C_REPITE"), QStringLiteral("Permisos para repetir documentos"))) {
        Aviso(app, QStringLiteral("No tiene privilegios para repetir Documentos"));
        return;
    }
    d.TextoMensaje = QStringLiteral("¿Qué Tipo de documento desea Repetir?");
    QString impresora;
    bool sinValorar = false;
    bool regalo = false;
    bool desgloseIva = false;
    QString email;
    QString eleccion;
    {
        FrmTipo tipo(app, false, ultimoDocumento, parent);
        app.dialogs().show(tipo);
        if (!tipo.Resultado())
            return;
        eleccion = *tipo.Resultado();
        impresora = tipo.ImpresoraElegida;
        sinValorar = tipo.CopiaSinValorar;
        regalo = tipo.CopiaTicketRegalo;
        desgloseIva = tipo.CopiaDesgloseIva;
        email = tipo.EmailCopia;
    }
    // The printed copy, then the e-mailed one when addresses were given.
    // The last document closed here is copied as any re-issue; a copy by
    // kind and number keeps the kind's own rules (a delivery note is never
    // a gift receipt).
    const QString tipo = eleccion;
    const auto copia = [&](const QString &codigo, bool repeticion) {
        repiteDocumento(app, codigo, impresora, sinValorar, regalo && (!repeticion || tipo != u"A"), desgloseIva, true,
                        repeticion);
        if (!email.isEmpty())
            EnviaCopiaEmail(app, codigo, email);
    };
    if (tipo == u"U") {
        copia(ultimoDocumento, false);
        return;
    }
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    const auto ultimo = IntentaPaso(app, QStringLiteral("Repetir doc "), [&] { return UltimoNumeroDocumento(app, tipo, serie); });
    if (!ultimo)
        return;
    const auto r = FrmCambiaCantidad2::pide(
        app, parent, QStringLiteral("¿Qué nº de ") + nombreTipo(tipo) + QStringLiteral(" desea Repetir?"),
        QString::number(ultimo.valor()), QStringLiteral("NONEGATIVOS"));
    if (!r.Aceptado)
        return;
    const QString numero = r.Valor.trimmed();
    bool esNumero = false;
    numero.toLongLong(&esNumero);
    const QString codigo = CodigoDocumentoEmitido(tipo, serie, numero);
    const auto donde = IntentaPaso(app, QStringLiteral("Repetir doc "), [&] { return DondeEstaDocumento(app, codigo); });
    if (!donde)
        return;
    if (!esNumero || donde.valor() == u"NO") {
        const QString articulo = tipo == u"F" ? QStringLiteral("la") : QStringLiteral("el");
        Aviso(app, QStringLiteral("No existe ") + articulo + u' ' + nombreTipo(tipo) + QStringLiteral(", en el resumen de Ventas"));
        return;
    }
    copia(codigo, true);
}

} // namespace tpv
